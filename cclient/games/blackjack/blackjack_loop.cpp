// The Black Jack packet loop: what each packet does in each game state, the action sub-machine
// that plays a 2801 out step by step, the dealer's cards and the result walk of a 2806, the
// hand-number check and the re-entry after card animations.
#include <cstring>

#include "cclient/games/blackjack/blackjack.h"
#include "cclient/table/table.h"

namespace {

// The sub-steps of the action sub-machine and of the result walk.
constexpr int32_t kFirstLook = -1;
constexpr int32_t kOptions = 0;
constexpr int32_t kPeek = 100;
constexpr int32_t kInsuranceLost = 101;
constexpr int32_t kInsuranceCleared = 102;
constexpr int32_t kHandCards = 200;
constexpr int32_t kBust = 250;
constexpr int32_t kBustDiscard = 251;
constexpr int32_t kBustCleared = 252;
constexpr int32_t kSplit = 300;
constexpr int32_t kSecondHand = 400;

constexpr int32_t kWalkNext = 0;
constexpr int32_t kWalkShow = 1;
constexpr int32_t kWalkPay = 2;
constexpr int32_t kWalkPause = 3;
constexpr int32_t kWalkInsurance = 4;
constexpr int32_t kWalkDone = 5;
constexpr int32_t kWalkSweep = 10;
constexpr int32_t kWalkFinish = 11;

bool IsSeat(int32_t seat) { return seat >= 0 && seat < BlackJackClass::kSeats; }

}  // namespace

LoopOutcome BlackJackClass::ProcessHead(uint32_t type, GameRecord* record) {
  if (type == BLACKJACK_PACKET_SERVER_FATAL_ERROR) {
    EnterErrorState(*static_cast<BlackJackFatalErrorRecord*>(record));
    return LoopOutcome::kNext;
  }
  switch (game_state_) {
    case BLACKJACK_FIRST_JOIN: return FirstJoin(type, record);
    case BLACKJACK_BEGINNING_NEXT_HAND: return BeginningNextHand(type, record);
    case BLACKJACK_INSIDE_GAME: return InsideGame(type, record);
    case BLACKJACK_SHOW_DEALER_CARDS:
      log_.Line("gameState = GameStateShowDealerCards");
      log_.LabelNumber("packet, step", ring_.step);
      if (type != BLACKJACK_PACKET_SCORE) {
        log_.LabelNumber("Unknown packet, packetID", type);
        return LoopOutcome::kNext;
      }
      return ShowDealerCards(*static_cast<BlackJackScoreRecord*>(record));
    case BLACKJACK_SHOW_RESULT:
      log_.Line("GameState = GameStateShowResult");
      log_.LabelNumber("current step", ring_.step);
      if (type != BLACKJACK_PACKET_SCORE) {
        log_.LabelNumber("Unknown packet, packetID", type);
        return LoopOutcome::kNext;
      }
      return ShowResult(*static_cast<BlackJackScoreRecord*>(record));
    default:
      return LoopOutcome::kNext;
  }
}

void BlackJackClass::EnterErrorState(const BlackJackFatalErrorRecord& record) {
  game_state_ = GAMESTATE_ERROR;
  if (table_ != nullptr) table_->AddDealerSummary("An error has occurred at this table.  Please contact support.");
  log_.Line("BlackJack enters Error status on receving server fatal error packet.");
  log_.LabelNumber("Current handNumber", record.hand_number);
  log_.LabelNumber("Error Code", record.error_code);
  turn_clock_.Stop();
  sound_timer_.Stop();
  ResetTable();
}

// Betting starts when no hand is under way, a new game was announced, the local player sits at a
// taken seat and nothing lies in the betting circle yet.
bool BlackJackClass::RestartBettingWhenDue() {
  if (hand_under_way_ || !new_game_seen_ || local_seat_ < 0 || seats_[local_seat_].status == kBlackJackSeatEmpty) {
    return false;
  }
  if (positions_[betting_seat_].bets[0].GetAmount() >= 1) return false;
  StartBetting();
  return true;
}

// A rejected deal: the bet goes back to the seat (betting starts again when it is home), or, with
// nothing on the circle, betting starts again at once.
//
// Handled in every state the player bets in, not only inside a hand: the deal is sent while the
// table waits for the next hand (joining or between hands), so that is where its reject comes.
// Dropped there as an unknown packet, the rejected bet would stay on the circle, out of the
// player's balance, with the tray gone.
LoopOutcome BlackJackClass::DealRejected() {
  log_.Line("Receive Deal Reject packet");
  ChipStack& bet = positions_[betting_seat_].bets[0];
  const int32_t amount = bet.GetAmount();
  (void)bet.SetAmount(0);
  if (amount >= 1) {
    (void)ReturnBetToSeat(betting_seat_, amount, true, false);
  } else {
    (void)RestartBettingWhenDue();
  }
  return LoopOutcome::kYield;
}

// A 2806 met while joining: the table shows the showdown as it stands, and the same packet is then
// played by the dealer's cards and the result walk.
LoopOutcome BlackJackClass::JoinAtShowdown(BlackJackScoreRecord& record) {
  HideAllControls();
  hand_under_way_ = true;
  hand_started_ = true;
  ApplySeatStatus(record.seat_status);
  ApplyScore(record, true);
  game_state_ = BLACKJACK_SHOW_DEALER_CARDS;
  (void)StartInstant();
  return LoopOutcome::kWait;
}

LoopOutcome BlackJackClass::FirstJoin(uint32_t type, GameRecord* record) {
  log_.Line("Game state = GameStateFirstJoin");
  switch (type) {
    case BLACKJACK_PACKET_PLAYER_STATUS:
      ApplyPlayerStatus(*static_cast<BlackJackPlayerStatusRecord*>(record));
      (void)RestartBettingWhenDue();
      game_state_ = BLACKJACK_BEGINNING_NEXT_HAND;
      return LoopOutcome::kNext;
    case BLACKJACK_PACKET_ACTION: {
      auto& r = *static_cast<BlackJackActionRecord*>(record);
      HideAllControls();
      hand_under_way_ = true;
      hand_started_ = true;
      ApplySeatStatus(r.seat_status);
      ApplyAction(r, ActionMode::kFull);
      ShowOptions(r);
      game_state_ = BLACKJACK_INSIDE_GAME;
      return LoopOutcome::kYield;
    }
    case BLACKJACK_PACKET_SCORE: return JoinAtShowdown(*static_cast<BlackJackScoreRecord*>(record));
    case BLACKJACK_PACKET_DEAL_REJECT: return DealRejected();  // deliberately here too (see DealRejected)
    default:
      log_.LabelNumber("Unknown packet, packetID", type);
      return LoopOutcome::kNext;
  }
}

LoopOutcome BlackJackClass::BeginningNextHand(uint32_t type, GameRecord* record) {
  log_.Line("Game state = GameStateBeginningNextHand");
  switch (type) {
    case BLACKJACK_PACKET_PLAYER_STATUS:
      ApplyPlayerStatus(*static_cast<BlackJackPlayerStatusRecord*>(record));
      (void)RestartBettingWhenDue();
      return LoopOutcome::kNext;
    case BLACKJACK_PACKET_ACTION:
      HideAllControls();
      hand_under_way_ = true;
      game_state_ = BLACKJACK_INSIDE_GAME;
      return LoopOutcome::kAgain;
    case BLACKJACK_PACKET_SCORE: return JoinAtShowdown(*static_cast<BlackJackScoreRecord*>(record));
    case BLACKJACK_PACKET_DEAL_REJECT: return DealRejected();  // deliberately here too (see DealRejected)
    default:
      log_.LabelNumber("Unknown or unexpected packet, packetID", type);
      return LoopOutcome::kNext;
  }
}

LoopOutcome BlackJackClass::InsideGame(uint32_t type, GameRecord* record) {
  log_.Line("GameState = GameStateInsideGame");
  if (type == BLACKJACK_PACKET_ACTION || type == BLACKJACK_PACKET_SCORE) {
    turn_clock_.Stop();
    HideAllControls();
    hand_under_way_ = true;
    marker_.Hide();
  }
  switch (type) {
    case BLACKJACK_PACKET_PLAYER_STATUS: {
      const auto& r = *static_cast<BlackJackPlayerStatusRecord*>(record);
      if (r.hand_number == hand_number_) {
        ApplyPlayerStatus(r);
        return LoopOutcome::kNext;
      }
      (void)CheckHandNumber(r.hand_number);
      return LoopOutcome::kWait;
    }
    case BLACKJACK_PACKET_SCORE: {
      auto& r = *static_cast<BlackJackScoreRecord*>(record);
      hand_started_ = true;
      option_bar_.FoldOptions(0.0f);
      if (r.hand_number != hand_number_) {
        (void)CheckHandNumber(r.hand_number);
        return LoopOutcome::kWait;
      }
      ApplySeatStatus(r.seat_status);
      ApplyScore(r, true);
      game_state_ = BLACKJACK_SHOW_DEALER_CARDS;
      RecordHandStatistics(r);
      (void)StartInstant();
      return LoopOutcome::kWait;
    }
    case BLACKJACK_PACKET_DEAL_REJECT: return DealRejected();
    case BLACKJACK_PACKET_ACTION: return ActionSteps(*static_cast<BlackJackActionRecord*>(record));
    default:
      log_.LabelNumber("Unknown packet, packetID", type);
      return LoopOutcome::kNext;
  }
}

// A packet of another hand: the table view is reset and the packet plays again under its number.
bool BlackJackClass::CheckHandNumber(uint32_t hand) {
  if (hand == hand_number_) return false;
  log_.LabelNumber("\t\tget unexpected hand number", hand);
  turn_clock_.Stop();
  sound_timer_.Stop();
  ResetTable();
  hand_number_ = hand;
  if (table_ != nullptr) table_->SetHandNumber(hand);
  game_state_ = BLACKJACK_INSIDE_GAME;
  ring_.step = kFirstLook;
  (void)StartInstant();
  return true;
}

// ---- The action sub-machine --------------------------------------------------------------------------

LoopOutcome BlackJackClass::ActionSteps(BlackJackActionRecord& record) {
  log_.LabelNumber("Handle Action packet, status", ring_.step);
  // Only the deal of a hand not yet played may bring a new hand number.
  if (!(record.deal && !hand_started_) && record.hand_number != hand_number_) {
    (void)CheckHandNumber(record.hand_number);
    return LoopOutcome::kWait;
  }
  if (record.hand_number != hand_number_) {
    hand_number_ = record.hand_number;
    if (table_ != nullptr) table_->SetHandNumber(hand_number_);
  }
  if (static_cast<int32_t>(record.turn_seat) != local_seat_) HideDecisionBars();
  const int32_t seat = record.previous_seat;
  switch (ring_.step) {
    case kFirstLook: {
      // A previous hand that is neither hand leaves the action without a seat: the packet plays on,
      // with no card or chip of that seat flying (its hands show as the packet has them).
      if (IsSeat(seat) && record.previous_hand > 1) {
        log_.LabelNumber("\t\tprevious hand out of range", record.previous_hand);
        record.new_cards[seat][0] = record.new_cards[seat][1] = 0;
        record.previous_seat = 0xFF;
        return LoopOutcome::kAgain;
      }
      ApplySeatStatus(record.seat_status);
      ApplyAction(record, ActionMode::kStep);
      const bool started = ShowPreviousAction(record);
      hand_started_ = true;
      const bool peek = (record.insurance || record.even_money || record.deal) && record.check_blackjack;
      if (peek) {
        ring_.step = kPeek;
      } else if (started) {
        ring_.step = record.hit || record.double_down ? kHandCards : record.split ? kSplit : kOptions;
      } else if (IsSeat(seat)) {
        if (record.double_down) {
          ring_.step = kHandCards;
        } else if (record.split) {
          ring_.step = kSplit;
        } else if (record.stand && record.previous_hand == 0 && record.new_cards[seat][1] > 0) {
          ring_.step = kSecondHand;
        } else {
          ring_.step = kOptions;
        }
      } else {
        ring_.step = kOptions;
      }
      if (!started) (void)StartInstant();
      return LoopOutcome::kWait;
    }
    case kOptions:
      LayMissingCards(record);
      ApplyAction(record, ActionMode::kMoney);
      ShowOptions(record);
      return LoopOutcome::kYield;
    case kPeek: {
      const bool started = animator_.StartPeek(0.2, 2.2, true, Window(), BLACKJACK_CARDS_DONE, BJCARDS_PEEK, 0);
      if (started) (void)lights_.Start(record.dealer_blackjack, 0.4, 1.0, 1.0);
      ring_.step = record.dealer_blackjack ? kOptions : kInsuranceLost;
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case kInsuranceLost: {
      // Of several collections only the first posts: one re-entry, not one per seat.
      bool started = false;
      for (int32_t s = 0; s < kSeats; ++s) {
        if (record.insurance_bet[s] != 0) started = CollectInsurance(s, !started) || started;
      }
      ring_.step = kInsuranceCleared;
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case kInsuranceCleared:
      for (uint32_t& insurance : record.insurance_bet) insurance = 0;
      ring_.step = kOptions;
      return LoopOutcome::kAgain;
    case kBust: {
      const int32_t hand = record.previous_hand;
      (void)positions_[seat].labels[hand].SetState(HandLabel::kHidden, false, nullptr);
      const bool started = CollectBet(seat, hand);
      ring_.step = kBustDiscard;
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case kBustDiscard: {
      const int32_t hand = record.previous_hand;
      record.bet[seat][hand] = 0;
      const bool started =
          animator_.StartCollectHand(seat, hand, true, Window(), BLACKJACK_CARDS_DONE, BJCARDS_SWEEP, 0);
      if (started) (void)StartSoundTimer(0.3, 5, 0);
      ring_.step = kBustCleared;
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case kBustCleared: {
      const int32_t hand = record.previous_hand;
      record.new_cards[seat][hand] = 0;
      record.hands[seat][hand].count = 0;
      (void)animator_.SetHand(seat, hand, 0, nullptr);
      return AfterHandCards(record);
    }
    case kSplit:
      record.previous_hand = 0;
      ring_.step = kHandCards;
      return LoopOutcome::kAgain;
    case kSecondHand:
      record.hit = false;
      record.previous_hand = 1;
      ring_.step = kHandCards;
      return LoopOutcome::kAgain;
    default:
      if (ring_.step >= kHandCards && ring_.step < kBust) return PreviousHandCards(record);
      ring_.step = kOptions;
      return LoopOutcome::kAgain;
  }
}

// The new cards of the previous player's hand, one animation each; a bust ends them.
LoopOutcome BlackJackClass::PreviousHandCards(BlackJackActionRecord& record) {
  const int32_t seat = record.previous_seat;
  const int32_t hand = record.previous_hand;
  if (!IsSeat(seat) || hand < 0 || hand > 1) {
    ring_.step = kOptions;
    return LoopOutcome::kAgain;
  }
  if (positions_[seat].labels[hand].GetState() == 3) {
    ring_.step = kBust;
    NoteAction(record);
    (void)StartDelay(1.0);
    return LoopOutcome::kWait;
  }
  // The first card of a hit was dealt with the previous action.
  const int32_t k = ring_.step - kHandCards + (record.hit ? 1 : 0);
  const BlackJackCards& cards = record.hands[seat][hand];
  const int32_t fresh = record.new_cards[seat][hand];
  if (k < fresh && cards.count - fresh + k >= 0 && cards.count - fresh + k < cards.count) {
    if (DealCard(seat, hand, cards.cards[cards.count - fresh + k])) {
      ++ring_.step;
      return LoopOutcome::kWait;
    }
  }
  return AfterHandCards(record);
}

// At the end of an action every hand shows the packet's cards: cards that no step dealt (new cards
// of a seat the packet does not name as the previous one, for one) are laid at rest, so the table
// never goes on without a card the server dealt. Hands already showing them are left as they are.
void BlackJackClass::LayMissingCards(const BlackJackActionRecord& record) {
  const auto lay = [this](int32_t position, int32_t hand, const BlackJackCards& cards) {
    bool same = animator_.GetCardCount(position, hand) == cards.count;
    for (int32_t i = 0; same && i < cards.count; ++i) same = animator_.GetCard(position, hand, i) == cards.cards[i];
    if (same) return;
    SetHandCards(position, hand, cards, 0);
    UpdateHandTotal(position, hand, true);
  };
  lay(kDealer, 0, record.dealer);
  for (int32_t s = 0; s < kSeats; ++s) {
    if (record.hands[s][1].count > 0) SetSplitLayout(s, true);
    for (int32_t h = 0; h < 2; ++h) lay(s, h, record.hands[s][h]);
  }
}

LoopOutcome BlackJackClass::AfterHandCards(BlackJackActionRecord& record) {
  const int32_t seat = record.previous_seat;
  ring_.step = IsSeat(seat) && record.previous_hand == 0 && record.new_cards[seat][1] > 0 ? kSecondHand : kOptions;
  return LoopOutcome::kAgain;
}

// ---- The dealer's cards and the result walk ------------------------------------------------------------

LoopOutcome BlackJackClass::ShowDealerCards(BlackJackScoreRecord& record) {
  const BlackJackCards& dealer = record.dealer;
  if (ring_.step == kFirstLook) {
    ApplySeatStatus(record.seat_status);
    if (dealer.count >= 2) {
      const int32_t shown[2] = {dealer.cards[0], BlackJackAnimator::kFaceDown};
      (void)animator_.SetHand(kDealer, 0, 2, shown);
      if (animator_.StartReveal(dealer.cards[1], true, Window(), BLACKJACK_CARDS_DONE, BJCARDS_REVEAL, 0)) {
        ring_.step = dealer.count < 3 ? 0 : 2;
        return LoopOutcome::kWait;
      }
    }
    ring_.step = 0;
    return LoopOutcome::kAgain;
  }
  if (ring_.step == 0) {
    UpdateHandTotal(kDealer, 0, false);
    game_state_ = BLACKJACK_SHOW_RESULT;
    ring_.step = kFirstLook;
    return LoopOutcome::kAgain;
  }
  if (ring_.step < dealer.count && DealCard(kDealer, 0, dealer.cards[ring_.step])) {
    ++ring_.step;
    if (ring_.step >= dealer.count) ring_.step = 0;
    return LoopOutcome::kWait;
  }
  ring_.step = 0;
  return LoopOutcome::kAgain;
}

// Moves the result cursor to the next hand with a result, in the order (seat, 0), (seat, 1),
// (seat + 1, 0) ... from the walk's start seat; false when the walk came round to its start.
bool BlackJackClass::NextResultHand(bool include_current) {
  int32_t seat = cursor_seat_;
  int32_t hand = cursor_hand_;
  for (int32_t i = include_current ? 0 : 1; i <= 2 * kSeats; ++i) {
    if (i > 0) {
      hand = 1 - hand;
      if (hand == 0) seat = (seat + 1) % kSeats;
      if (seat == walk_start_seat_ && hand == 0) return false;
    }
    if (walk_results_[seat][hand] >= 1) {
      cursor_seat_ = seat;
      cursor_hand_ = hand;
      return true;
    }
  }
  return false;
}

LoopOutcome BlackJackClass::ShowResult(BlackJackScoreRecord& record) {
  const int32_t seat = cursor_seat_;
  const int32_t hand = cursor_hand_;
  switch (ring_.step) {
    case kFirstLook:
      walk_start_seat_ = IsSeat(dealer_button_) ? dealer_button_ : 0;
      cursor_seat_ = walk_start_seat_;
      cursor_hand_ = 0;
      for (int32_t s = 0; s < kSeats; ++s) {
        for (int32_t h = 0; h < 2; ++h) walk_results_[s][h] = record.result[s][h];
      }
      if (NextResultHand(true)) {
        ring_.step = kWalkShow;
        return LoopOutcome::kAgain;
      }
      ring_.step = kWalkSweep;
      (void)StartDelay(0.5);
      return LoopOutcome::kWait;
    case kWalkNext:
      ring_.step = NextResultHand(false) ? kWalkShow : kWalkSweep;
      return LoopOutcome::kAgain;
    case kWalkShow: {
      ring_.step = kWalkPay;
      ShowHandResult(seat, hand, record.result[seat][hand]);
      PointAtHand(seat, hand);
      // The balance after this hand: hand 1's share still to come is what it brings back (a win
      // its bet and pay, a push its bet, a loss nothing), as ApplyScore counts it.
      noted_balance_ = record.final_balance[seat];
      if (hand == 0) {
        const int32_t later = record.result[seat][1];
        if (later == 2) noted_balance_ -= static_cast<int64_t>(record.bet[seat][1]) + record.pay[seat][1];
        if (later == 3) noted_balance_ -= record.bet[seat][1];
      }
      (void)StartDelay(1.0);
      return LoopOutcome::kWait;
    }
    case kWalkPay: {
      (void)positions_[seat].labels[hand].SetState(HandLabel::kHidden, false, nullptr);
      bool started = false;
      switch (record.result[seat][hand]) {
        case 1: started = CollectBet(seat, hand); break;
        case 2: started = PayBet(seat, hand, static_cast<int32_t>(record.pay[seat][hand])); break;
        case 3:
          started = ReturnBet(seat, hand);
          seats_[seat].balance = noted_balance_;
          SetSeatText(seat);
          break;
        default: break;
      }
      ring_.step = started ? kWalkPause : kWalkInsurance;
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case kWalkPause:
      (void)StartDelay(0.5);
      ring_.step = record.insurance_pay[seat] == 0 ? kWalkDone : kWalkInsurance;
      return LoopOutcome::kWait;
    case kWalkInsurance: {
      // A seat's insurance is paid once, with the first of its hands walked.
      const int32_t amount = static_cast<int32_t>(record.insurance_pay[seat]);
      record.insurance_pay[seat] = 0;
      const bool started = amount >= 1 && PayInsurance(seat, amount);
      ring_.step = kWalkDone;
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case kWalkDone:
      (void)positions_[seat].labels[hand].SetState(HandLabel::kHidden, false, nullptr);
      marker_.Hide();
      ring_.step = kWalkNext;
      return LoopOutcome::kAgain;
    case kWalkSweep: {
      bool two_hands = false;
      for (int32_t p = 0; p < kPositions; ++p) {
        for (HandLabel& label : positions_[p].labels) (void)label.SetState(HandLabel::kHidden, false, nullptr);
        if (p < kSeats && animator_.GetCardCount(p, 0) > 0 && animator_.GetCardCount(p, 1) > 0) two_hands = true;
        SetSpecialPicture(p, false);
      }
      const bool started = animator_.StartCollect(nullptr, true, Window(), BLACKJACK_CARDS_DONE, BJCARDS_SWEEP, 0);
      if (started) (void)StartSoundTimer(two_hands ? 0.5 : 0.3, 5, 0);
      ring_.step = kWalkFinish;
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case kWalkFinish:
      UpdateStatistics();
      SendFinishHand();
      ApplyScore(record, false);
      ResetTable();
      game_state_ = BLACKJACK_BEGINNING_NEXT_HAND;
      return LoopOutcome::kYield;
    default:
      ring_.step = kWalkSweep;
      return LoopOutcome::kAgain;
  }
}

// ---- Re-entry after card animations ----------------------------------------------------------------------

void BlackJackClass::ResumeLoop(uint32_t pause_ms) {
  ResumeAfter(pause_ms, "card animation done leads to packetLoop()", "card animation done starts the delay timer");
}

void BlackJackClass::OnCardAnimationDone(uint32_t kind, platform::LPARAM lparam) {
  switch (kind) {
    case BJCARDS_REVEAL:
      UpdateHandTotal(kDealer, 0, true);
      [[fallthrough]];
    case BJCARDS_DEAL:
      sound_timer_.Stop();
      for (int32_t p = 0; p < kPositions; ++p) {
        for (int32_t h = 0; h < 2; ++h) UpdateHandTotal(p, h, true);
      }
      ResumeLoop(static_cast<uint32_t>(lparam));
      return;
    case BJCARDS_ONE_CARD: {
      const int32_t position = static_cast<int32_t>((lparam >> 16) & 0xFFFF);
      const int32_t hand = static_cast<int32_t>(lparam & 0xFFFF);
      const bool dealer_turning = position == kDealer && game_state_ == BLACKJACK_SHOW_DEALER_CARDS && ring_.step == 0;
      if (position >= 0 && position < kPositions && hand >= 0 && hand < 2) UpdateHandTotal(position, hand, !dealer_turning);
      ResumeLoop(position == kDealer ? 500 : 0);
      return;
    }
    default:
      ResumeLoop(static_cast<uint32_t>(lparam));
      return;
  }
}

bool BlackJackClass::AnimationsAtRest() const {
  if (!animator_.IsIdle() || !chips_timer_.IsFree()) return false;
  if (flying_.HasPendingMessage()) return false;
  for (const BlackJackPosition& position : positions_) {
    for (const ChipStack& bet : position.bets) {
      if (bet.HasPendingMessage()) return false;
    }
    if (position.insurance.HasPendingMessage()) return false;
  }
  return true;
}
