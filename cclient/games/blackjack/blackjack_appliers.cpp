// What the Black Jack packets do to the table: seat statuses, the dealer button, balances, the
// hands with their cards, stacks and labels, the previous player's action, the score's table view,
// and the reset between hands.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cclient/games/blackjack/blackjack.h"
#include "cclient/games/blackjack/blackjack_hand_total.h"
#include "cclient/games/blackjack/blackjack_layout.h"
#include "cclient/table/table.h"

namespace {

namespace layout = blackjack_layout;

// Only player seats pass; the dealer's position (kDealer) lies past kSeats but inside kPositions,
// so stacks, split layouts and pointing skip it.
bool IsSeat(int32_t seat) { return seat >= 0 && seat < BlackJackClass::kSeats; }

// Label states.
constexpr int32_t kLabelTotal = 1;
constexpr int32_t kLabelBlackjack = 2;
constexpr int32_t kLabelBust = 3;

}  // namespace

// ---- Seats and balances ------------------------------------------------------------------------------

void BlackJackClass::ApplySeatStatus(const uint8_t* status) {
  for (int32_t s = 0; s < kSeats; ++s) {
    BlackJackSeat& seat = seats_[s];
    // Bit 0 set means the seat is occupied; bit 1 then picks dealt in over merely seated, and
    // nothing of the table is touched.
    if ((status[s] & 1) != 0) {
      seat.status = (status[s] & 2) != 0 ? kBlackJackSeatDealtIn : kBlackJackSeatSeated;
      continue;
    }
    // Only a seat going from occupied to empty is cleared; an empty seat reported empty again
    // costs nothing.
    if (seat.status == kBlackJackSeatEmpty) continue;
    // The player left: nothing of theirs stays on the table.
    BlackJackPosition& position = positions_[s];
    for (int32_t h = 0; h < 2; ++h) {
      (void)animator_.SetHand(s, h, 0, nullptr);
      (void)position.labels[h].SetState(HandLabel::kHidden, false, nullptr);
      (void)position.bets[h].SetAmount(0);
    }
    (void)position.insurance.SetAmount(0);
    seat.status = kBlackJackSeatEmpty;
  }
}

// A seat out of range hides the button and stores -1, so the next valid seat always counts as a
// change and flies the button.
void BlackJackClass::SetDealerButton(int32_t seat) {
  if (!IsSeat(seat)) {
    (void)dealer_sprite_.Hide();
    dealer_button_ = -1;
    return;
  }
  // The same seat again neither moves the button nor plays the chips sound.
  if (seat == dealer_button_) return;
  dealer_button_ = seat;
  // The seat is recorded for every table kind, but only kind 1 shows the button and flies it.
  if (table_kind_ != 1) return;
  // The button flies to the seat's bet point at 600 pixels a second, never longer than 0.2 s.
  const int32_t x = BetPointX(seat, 0);
  const int32_t y = BetPointY(seat, 0);
  dealer_sprite_.Show();
  // The time is distance over 600, capped at 0.2 s: 90 pixels take 0.15 s, 300 pixels would take
  // 0.5 s and take 0.2 s instead.
  const double distance = std::hypot(x - dealer_sprite_.GetX(), y - dealer_sprite_.GetY());
  (void)dealer_sprite_.MoveTo(x, y, std::min(distance / 600.0, 0.2), false, nullptr, 0, 0, 0);
  PlaySound(BJSOUND_DEALER_CHIPS);
}

void BlackJackClass::ApplyPlayerStatus(const BlackJackPlayerStatusRecord& record) {
  ApplySeatStatus(record.seat_status);
  SetDealerButton(record.dealer_button);
  if (table_kind_ == 0) {
    // Game types 0 to 3 give kinds 3, 4, 2 and 1; a type of 4 or more leaves the kind at 0, so a
    // later packet can still set it.
    static const int32_t kKinds[4] = {3, 4, 2, 1};
    if (record.game_type < 4) table_kind_ = kKinds[record.game_type];
  }
  hand_number_ = record.hand_number;
  if (table_ != nullptr) table_->SetHandNumber(record.hand_number);
  for (int32_t s = 0; s < kSeats; ++s) {
    // Known balances are taken; otherwise only the change since the last packet is added, so
    // that chips in flight keep their share.
    if (balances_known_) {
      seats_[s].balance = record.balance[s];
    } else {
      // Worked: the server said 500 last time and 450 now, the local balance is 480 with 20 in
      // flight; it becomes 430.
      seats_[s].balance += static_cast<int64_t>(record.balance[s]) - server_balances_[s];
    }
    // Stored in every case, so the next delta is taken against this packet's figure.
    server_balances_[s] = record.balance[s];
  }
  UpdateSeatTexts();
  total_hands_ = record.total_hands;
  // A new game is noted only between hands; ResetTable clears hand_under_way_ and new_game_seen_.
  if (record.new_game && !hand_under_way_) new_game_seen_ = true;
  min_bet_ = record.min_bet;
  max_bet_ = record.max_bet;
  // Called whenever stats_recording_ is false, which ResetTable sets.
  if (!stats_recording_) StartStatistics();
}

void BlackJackClass::UpdateSeatTexts() {
  for (int32_t s = 0; s < kSeats; ++s) SetSeatText(s);
}

void BlackJackClass::SetSeatText(int32_t seat) {
  HoldemPlayerSeat& plate = positions_[seat].plate;
  // An open seat shows no chips text, so its plate is left alone.
  if (plate.IsOpenSeat()) return;
  char text[32];
  if (whole_units_) {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(seats_[seat].balance));
  } else {
    // Balances are in cents here: 12345 prints "$123.45", 5 prints "$0.05".
    std::snprintf(text, sizeof text, "$%4.2f", static_cast<double>(seats_[seat].balance) / 100.0);
  }
  plate.SetChipsText(text);
}

void BlackJackClass::ShowActionText(int32_t seat, const char* text) {
  HoldemPlayerSeat& plate = positions_[seat].plate;
  plate.HideAction();
  plate.SetActionText(text);
  (void)plate.ShowAction();
}

// ---- Hands, stacks and labels --------------------------------------------------------------------------

int32_t BlackJackClass::BetPointX(int32_t seat, int32_t hand) const {
  const layout::SeatAnchors& a = layout::kSeatAnchors[seat];
  // A split seat has a bet point per hand; an unsplit seat uses its one bet point and ignores
  // `hand`.
  return positions_[seat].split ? a.split_bet[hand].x : a.bet.x;
}

int32_t BlackJackClass::BetPointY(int32_t seat, int32_t hand) const {
  const layout::SeatAnchors& a = layout::kSeatAnchors[seat];
  return positions_[seat].split ? a.split_bet[hand].y : a.bet.y;
}

platform::POINT BlackJackClass::BetStackAt(int32_t seat, int32_t hand) const {
  return layout::StackAt({BetPointX(seat, hand), BetPointY(seat, hand)});
}

ChipStack& BlackJackClass::Stack(int32_t position, int32_t slot) {
  // A position out of range yields the flying stack, so every caller gets a stack to work on.
  if (position < 0 || position >= kPositions) return flying_;
  BlackJackPosition& p = positions_[position];
  if (slot == kBlackJackInsuranceSlot) return p.insurance;
  // Any slot other than the insurance slot and 1 means the first hand's bet.
  return p.bets[slot == 1 ? 1 : 0];
}

void BlackJackClass::PlaceStacks(int32_t position) {
  if (!IsSeat(position)) return;
  BlackJackPosition& p = positions_[position];
  const layout::SeatAnchors& a = layout::kSeatAnchors[position];
  for (int32_t h = 0; h < 2; ++h) {
    const platform::POINT at = BetStackAt(position, h);
    // A stack that is not idle keeps its place; only idle stacks are moved to the layout's point.
    if (p.bets[h].IsIdle()) (void)p.bets[h].SetPosition(at.x, at.y);
  }
  const platform::POINT insurance = layout::StackAt(a.insurance);
  if (p.insurance.IsIdle()) (void)p.insurance.SetPosition(insurance.x, insurance.y);
}

void BlackJackClass::PlaceLabels(int32_t position) {
  BlackJackPosition& p = positions_[position];
  // The dealer has one label point, used by both of its labels.
  if (position == kDealer) {
    for (HandLabel& label : p.labels) label.SetPosition(layout::kDealerLabel.x, layout::kDealerLabel.y);
    return;
  }
  const layout::SeatAnchors& a = layout::kSeatAnchors[position];
  for (int32_t h = 0; h < 2; ++h) {
    if (!p.split) {
      p.labels[h].SetPosition(a.label.x, a.label.y);
      continue;
    }
    // A split hand's label sits across from that hand's place for a one-card hand in the split
    // layout, shifted, and at the seat's usual label height.
    const platform::POINT first = layout::CardPlace(layout::CardTables(position).split[h], 1, 0);
    p.labels[h].SetPosition(first.x + layout::kSplitLabelShift, a.label.y);
  }
}

void BlackJackClass::SetSplitLayout(int32_t position, bool split) {
  if (!IsSeat(position)) return;
  BlackJackPosition& p = positions_[position];
  // No change, no work: the animator, stacks and labels are re-laid only when the layout flips.
  if (p.split == split) return;
  p.split = split;
  (void)animator_.SetSplit(position, split);
  PlaceStacks(position);
  PlaceLabels(position);
}

// Lays a hand's cards at rest but for its last `hold_back` (they come by animation).
void BlackJackClass::SetHandCards(int32_t position, int32_t hand, const BlackJackCards& cards, int32_t hold_back) {
  // Worked: a hand of 4 cards with hold_back 1 lays 3; a negative hold_back counts as 0 and the
  // result never leaves 0 to kBlackJackHandCards.
  const int32_t count = std::clamp(cards.count - std::max(hold_back, 0), 0, kBlackJackHandCards);
  (void)animator_.SetHand(position, hand, count, cards.cards);
}

void BlackJackClass::SetSpecialPicture(int32_t position, bool shown) {
  BlackJackPosition& p = positions_[position];
  // special_dirty is raised only on a change, so the picture is redrawn only when it appears or
  // goes.
  if (p.special == shown) return;
  p.special = shown;
  p.special_dirty = true;
}

void BlackJackClass::UpdateHandTotal(int32_t position, int32_t hand, bool soft) {
  BlackJackPosition& p = positions_[position];
  HandLabel& label = p.labels[hand];
  int32_t cards[kBlackJackHandCards];
  const int32_t count = std::min(animator_.GetCardCount(position, hand), kBlackJackHandCards);
  // Places past the hand's count are filled with -1, the face-down value, before the total is
  // counted.
  for (int32_t i = 0; i < kBlackJackHandCards; ++i) cards[i] = i < count ? animator_.GetCard(position, hand, i) : -1;
  // A hand shows its total from its second card on. While the dealer's hole card lies face down
  // the total is that of the cards before it (the count stops at a face-down card): the up card's.
  if (count < 2) {
    (void)label.SetState(HandLabel::kHidden, false, nullptr);
    // A dealer hand below two cards also takes down the dealer's special picture.
    if (position == kDealer) SetSpecialPicture(position, false);
    return;
  }
  // Labels are placed again first, since the seat may have changed between split and single.
  PlaceLabels(position);
  char text[16];
  const int32_t total = BlackJack_HandTotal(cards, text, sizeof text, soft);
  if (total > 21) {
    char bust[24];
    // A total of 23 reads "Bust (23)".
    std::snprintf(bust, sizeof bust, "Bust (%d)", static_cast<int>(total));
    (void)label.SetState(kLabelBust, false, bust);
  } else if (total == 21 && count == 2 && !p.split) {
    // The dealer's blackjack shows the special picture in place of its label when that picture
    // loaded.
    if (position == kDealer && special_loaded_) {
      (void)label.SetState(HandLabel::kHidden, false, nullptr);
      SetSpecialPicture(position, true);
    } else {
      (void)label.SetState(kLabelBlackjack, false, nullptr);
    }
  } else {
    (void)label.SetState(kLabelTotal, false, text);
  }
}

void BlackJackClass::ShowHandResult(int32_t position, int32_t hand, int32_t result) {
  PlaceLabels(position);
  // Results 1, 2 and 3 give label states 5, 6 and 8; any other result leaves the label as it is.
  static const int32_t kResultStates[4] = {HandLabel::kHidden, 5, 6, 8};
  if (result >= 1 && result <= 3) (void)positions_[position].labels[hand].SetState(kResultStates[result], true, nullptr);
}

bool BlackJackClass::DealCard(int32_t position, int32_t hand, int32_t value) {
  // Position in the high 16 bits, hand in the low: position 2, hand 1 gives 0x20001, posted with
  // BLACKJACK_CARDS_DONE when the card lands.
  const platform::LPARAM where = (static_cast<platform::LPARAM>(position) << 16) | static_cast<platform::LPARAM>(hand);
  if (!animator_.StartAddCard(hand == 1, position, value, true, Window(), BLACKJACK_CARDS_DONE, BJCARDS_ONE_CARD,
                              where)) {
    // A refused start (animator busy or index out of range) plays no sound.
    return false;
  }
  PlaySound(BJSOUND_DEAL);
  return true;
}

void BlackJackClass::PointAtHand(int32_t seat, int32_t hand) {
  if (!IsSeat(seat)) return;
  const bool split = positions_[seat].split;
  // At least 1, so an empty hand still points at its first card's place.
  const int32_t count = std::max(animator_.GetCardCount(seat, hand), 1);
  const int32_t centre = animator_.GetHandCentreX(split, seat, hand);
  const platform::POINT top = animator_.PlaceOf(seat, hand, count, 0);
  // The single hand's marker stands 8 pixels left of its middle; a split hand's over its own.
  const int32_t x = centre - 8 - (split ? 0 : 8);
  const int32_t y = top.y - 18;
  marker_.Hide();
  (void)marker_.Show(x, y, x, y - 8, 0.5);
}

// ---- The action record ---------------------------------------------------------------------------------

void BlackJackClass::ApplyAction(const BlackJackActionRecord& record, ActionMode mode) {
  // A player who sits but was not dealt in takes any bet back from the circle at once.
  if (local_seat_ >= 0 && seats_[local_seat_].status != kBlackJackSeatDealtIn) {
    ChipStack& bet = positions_[betting_seat_].bets[0];
    const int32_t amount = bet.GetAmount();
    // Only a stack at rest holding chips is emptied and sent back to the seat.
    if (amount >= 1 && bet.IsIdle()) {
      (void)bet.SetAmount(0);
      (void)ReturnBetToSeat(betting_seat_, amount, false, true);
    }
  }
  // From here the player-status packet adds balance changes instead of taking balances outright.
  balances_known_ = false;
  hand_under_way_ = true;
  SetDealerButton(record.dealer_button);
  // The server figures are kept so those changes are counted from this packet.
  for (int32_t s = 0; s < kSeats; ++s) server_balances_[s] = record.balance[s];
  // Money mode sets only bets, insurance and balances; the cards and labels stay as they are.
  if (mode == ActionMode::kMoney) {
    hand_number_ = record.hand_number;
    cursor_seat_ = record.turn_seat;
    cursor_hand_ = record.turn_hand;
    for (int32_t s = 0; s < kSeats; ++s) {
      BlackJackPosition& p = positions_[s];
      for (int32_t h = 0; h < 2; ++h) {
        if (p.bets[h].IsIdle()) (void)p.bets[h].SetAmount(static_cast<int32_t>(record.bet[s][h]));
      }
      if (p.insurance.IsIdle()) (void)p.insurance.SetAmount(static_cast<int32_t>(record.insurance_bet[s]));
      seats_[s].balance = record.balance[s];
    }
    UpdateSeatTexts();
    return;
  }
  // Step mode holds back each hand's new cards for animation and keeps the hand number and turn;
  // the other modes take those and lay every card at once.
  const bool step = mode == ActionMode::kStep;
  if (!step) {
    hand_number_ = record.hand_number;
    cursor_seat_ = record.turn_seat;
    cursor_hand_ = record.turn_hand;
  }
  SetHandCards(kDealer, 0, record.dealer, step ? record.dealer_new_cards : 0);
  UpdateHandTotal(kDealer, 0, true);
  const int32_t previous = record.previous_seat;
  for (int32_t s = 0; s < kSeats; ++s) {
    BlackJackPosition& p = positions_[s];
    const bool second_hand = record.hands[s][1].count > 0;
    // Right after a reset the layout follows the packet; after that a split seat stays split until
    // the next reset.
    const bool split = first_layout_after_reset_ ? second_hand : (p.split || second_hand);
    SetSplitLayout(s, split);
    for (int32_t h = 0; h < 2; ++h) {
      SetHandCards(s, h, record.hands[s][h], step ? record.new_cards[s][h] : 0);
      UpdateHandTotal(s, h, true);
    }
    int64_t balance = record.balance[s];
    uint32_t bets[2] = {record.bet[s][0], record.bet[s][1]};
    uint32_t insurance = record.insurance_bet[s];
    // The chips the previous player just moved stay with the player until they fly.
    if (step && s == previous) {
      const int32_t h = record.previous_hand == 1 ? 1 : 0;
      if (record.double_down) {
        // Worked: a doubled bet of 200 shows 100 and adds 100 to the balance until the second half
        // flies; an odd 25 shows 13 and adds 12.
        const uint32_t half = bets[h] / 2;
        bets[h] -= half;
        balance += half;
      } else if (record.split) {
        // The split's second bet stays in the balance until MoveBetFromSeat flies it out.
        balance += bets[1];
        bets[1] = 0;
      }
    }
    // Insurance just placed likewise stays with the player until it flies.
    if (step && record.insurance) {
      balance += insurance;
      insurance = 0;
    }
    // Stacks in flight keep their amounts; only idle stacks take the packet's.
    for (int32_t h = 0; h < 2; ++h) {
      if (p.bets[h].IsIdle()) (void)p.bets[h].SetAmount(static_cast<int32_t>(bets[h]));
    }
    if (p.insurance.IsIdle()) (void)p.insurance.SetAmount(static_cast<int32_t>(insurance));
    seats_[s].balance = balance;
  }
  first_layout_after_reset_ = false;
  UpdateSeatTexts();
}

bool BlackJackClass::ShowPreviousAction(const BlackJackActionRecord& record) {
  NoteAction(record);
  // A deal sets the money, empties every hand, unsplits every seat and deals up to two cards to
  // the dealer and to each seat's first hand.
  if (record.deal) {
    ApplyAction(record, ActionMode::kMoney);
    animator_.ClearAllHands();
    for (int32_t s = 0; s < kSeats; ++s) SetSplitLayout(s, false);
    int32_t counts[kPositions] = {};
    int32_t values[kPositions][kBlackJackHandCards] = {};
    int32_t cards = 0;
    for (int32_t p = 0; p < kPositions; ++p) {
      const BlackJackCards& hand = p == kDealer ? record.dealer : record.hands[p][0];
      // More than two cards in the record still deals two to that hand.
      counts[p] = std::min(hand.count, 2);
      for (int32_t i = 0; i < counts[p]; ++i) values[p][i] = hand.cards[i];
      cards += counts[p];
    }
    // Dealing starts at the dealer button's seat, or seat 0 when no button is set.
    const int32_t start = IsSeat(dealer_button_) ? dealer_button_ : 0;
    if (!animator_.StartDeal(counts, values, false, start, 0.0, true, Window(), BLACKJACK_CARDS_DONE, BJCARDS_DEAL,
                             0)) {
      return false;
    }
    (void)StartSoundTimer(0.05, 1, cards);
    return true;
  }
  if (record.insurance || record.even_money) {
    bool started = false;
    for (int32_t s = 0; s < kSeats; ++s) {
      // Seats without cards are neither labelled nor charged insurance.
      if (record.hands[s][0].count < 1) continue;
      if (record.even_money) {
        ShowActionText(s, "EvenMoney");
      } else if (record.insurance_bet[s] != 0) {
        // Only the first flight that starts reports its end: the loop goes on once.
        started = PlaceInsurance(s, static_cast<int32_t>(record.insurance_bet[s]), !started) || started;
        seats_[s].balance = record.balance[s];
        SetSeatText(s);
        ShowActionText(s, "Insurance");
      } else {
        ShowActionText(s, "Pass");
      }
    }
    return started;
  }
  const int32_t seat = record.previous_seat;
  if (!IsSeat(seat)) return false;
  // The hand is 1 only when the record says exactly 1; any other value means the first hand.
  const int32_t hand = record.previous_hand == 1 ? 1 : 0;
  positions_[seat].plate.HideAction();
  bool started = false;
  // Standing starts no animation, so it reports false.
  if (record.stand) {
    UpdateHandTotal(seat, hand, false);
    ShowActionText(seat, "Stand");
    return false;
  }
  if (record.hit) {
    ShowActionText(seat, "Hit");
    const BlackJackCards& cards = record.hands[seat][hand];
    const int32_t fresh = record.new_cards[seat][hand];
    // Worked: a hand now of 3 cards with 1 new flies the card at index 2; the check keeps the
    // index from falling below 0.
    if (fresh > 0 && cards.count - fresh >= 0) started = DealCard(seat, hand, cards.cards[cards.count - fresh]);
    return started;
  }
  if (record.double_down) {
    ShowActionText(seat, "Double");
    started = DoubleBet(seat, hand);
  } else if (record.split) {
    // The layout is split before the bet moves, so the bet points used are the split ones.
    SetSplitLayout(seat, true);
    ShowActionText(seat, "Split");
    started = MoveBetFromSeat(seat, 1, static_cast<int32_t>(record.bet[seat][1]), true);
  } else {
    return false;
  }
  // After a double or split the record's balance is shown at once.
  seats_[seat].balance = record.balance[seat];
  SetSeatText(seat);
  return started;
}

// ---- The score record ------------------------------------------------------------------------------

void BlackJackClass::ApplyScore(const BlackJackScoreRecord& record, bool with_view) {
  // Like an action, a score makes the next player-status packet add changes rather than take
  // balances.
  balances_known_ = false;
  hand_number_ = record.hand_number;
  SetDealerButton(record.dealer_button);
  if (table_ != nullptr) table_->SetHandNumber(record.hand_number);
  marker_.Hide();
  // Without the table view only the final balances are shown; hands, stacks and labels are
  // untouched.
  if (!with_view) {
    for (int32_t s = 0; s < kSeats; ++s) seats_[s].balance = record.final_balance[s];
    UpdateSeatTexts();
    return;
  }
  if (record.dealer.count >= 1) {
    // The dealer shows its first card and one face-down card, never more than two, whatever the
    // record holds.
    const int32_t shown[2] = {record.dealer.cards[0], BlackJackAnimator::kFaceDown};
    (void)animator_.SetHand(kDealer, 0, std::min(record.dealer.count, 2), shown);
  } else {
    (void)animator_.SetHand(kDealer, 0, 0, nullptr);
  }
  UpdateHandTotal(kDealer, 0, false);
  for (int32_t s = 0; s < kSeats; ++s) {
    BlackJackPosition& p = positions_[s];
    const bool second_hand = record.hands[s][1].count > 0;
    SetSplitLayout(s, first_layout_after_reset_ ? second_hand : (p.split || second_hand));
    int64_t to_come = 0;
    for (int32_t h = 0; h < 2; ++h) {
      SetHandCards(s, h, record.hands[s][h], 0);
      UpdateHandTotal(s, h, false);
      if (p.bets[h].IsIdle()) (void)p.bets[h].SetAmount(static_cast<int32_t>(record.bet[s][h]));
      // Worked: final balance 1000, a winning bet of 100 paying 150 makes 250 to come, so the seat
      // shows 750 until the chips arrive; result 3 brings only the bet back.
      if (record.result[s][h] == 2) to_come += static_cast<int64_t>(record.bet[s][h]) + record.pay[s][h];
      if (record.result[s][h] == 3) to_come += record.bet[s][h];
    }
    // Insurance pay is held back whenever the first hand has a result.
    if (record.result[s][0] != 0) to_come += record.insurance_pay[s];
    if (p.insurance.IsIdle()) (void)p.insurance.SetAmount(static_cast<int32_t>(record.insurance_bet[s]));
    seats_[s].balance = static_cast<int64_t>(record.final_balance[s]) - to_come;
  }
  first_layout_after_reset_ = false;
  UpdateSeatTexts();
}

// ---- Between hands -----------------------------------------------------------------------------------

void BlackJackClass::ResetTable() {
  for (int32_t p = 0; p < kPositions; ++p) {
    BlackJackPosition& position = positions_[p];
    // Only player seats have a split layout; the dealer's position is cleared but never unsplit.
    if (p < kSeats) {
      position.split = false;
      (void)animator_.SetSplit(p, false);
    }
    for (ChipStack& bet : position.bets) {
      bet.StopMove();
      (void)bet.SetAmount(0);
      (void)bet.ReturnHome();
    }
    position.insurance.StopMove();
    (void)position.insurance.SetAmount(0);
    (void)position.insurance.ReturnHome();
    PlaceStacks(p);
    for (HandLabel& label : position.labels) (void)label.SetState(HandLabel::kHidden, false, nullptr);
    PlaceLabels(p);
    SetSpecialPicture(p, false);
  }
  // The dealer's first stack is set apart, since PlaceStacks skips the dealer's position.
  const platform::POINT dealer = layout::StackAt(layout::kDealerStack);
  (void)positions_[kDealer].bets[0].SetPosition(dealer.x, dealer.y);
  flying_.StopMove();
  (void)flying_.SetAmount(0);
  animator_.ClearAllHands();
  for (SoftTimer* timer : {&chips_timer_, &sound_timer_, &auto_timer_, &delay_timer_, &instant_timer_}) timer->Stop();
  turn_clock_.Stop();
  marker_.Hide();
  hand_under_way_ = false;
  new_game_seen_ = false;
  // Until the next action or score, player-status packets take balances outright.
  balances_known_ = true;
  HideAllControls();
  option_bar_.FoldOptions(0.0f);
  (void)option_bar_.Slide(true, 0.3f);
  stats_recording_ = false;
  // The first hand laid out after this follows the packet's layout exactly.
  first_layout_after_reset_ = true;
  hand_started_ = false;
}

// The bars and the tray go. The option bar stays as it is: an option ticked during another
// player's turn must live until the packet that gives the local player the turn is shown (the
// choices fold it when they no longer apply, and a reset puts it away).
void BlackJackClass::HideAllControls() {
  // Every button bar and the tray slide out over 0.3 s; the automatic timer stops with them.
  for (ButtonBar& bar : bars_) (void)bar.Slide(true, 0.3f);
  (void)tray_.Slide(true, 0.3);
  auto_timer_.Stop();
}
