/*
 * Runs a scripted blackjack table with robot seats and at most one player, as a phase machine that
 * Step drives through idle, betting, deal, insurance, play, score, finish and back to idle. Each
 * step acts, sends an encoded packet through Emit and returns how many milliseconds to rest before
 * the next, or -1 while the player is awaited. Player packets arrive through OnPlayerPacket, are
 * checked against PlayerOptions or InsuranceOptions, and feed the same Apply path the robots use.
 * ActForPlayerOnTimeout acts when the player is slow. Chips move between seat chips, bets, hands,
 * insurance and house_result_, which AccountedCents sums.
 */
#include "tests/server/dealer/blackjack/blackjack_dealer.h"

#include <algorithm>
#include <utility>

namespace blackjack {

namespace bw = blackjack_wire;

namespace {

// Rests that let the client play each packet out before the next arrives.
constexpr int kAfterStatusMs = 1500;
constexpr int kAfterDealMs = 2600;
constexpr int kAfterPeekMs = 3200;
constexpr int kAfterActionMs = 1400;
constexpr int kAfterBustOrSplitMs = 2600;
constexpr int kAfterRoundMs = 1200;
// With no player to say the round's display is over, the robots' rounds follow at this pace.
constexpr int kRobotRoundMs = 7000;

}  // namespace

BlackJackDealer::BlackJackDealer(DealerConfig config, Send send)
    : config_(config), send_(std::move(send)), shoe_(config.decks, config.seed) {
  // StartRound increments hand_ before its first status, so first_hand 5 sends 5 first; zero or
  // less starts the count at 1.
  hand_ = config_.first_hand > 0 ? config_.first_hand - 1 : 0;
}

bool BlackJackDealer::SeatRobot(int seat, const std::string& name, uint32_t chips) {
  // Only an empty seat index in 0..kSeats-1 is taken. The seat starts from a fresh Seat with robot
  // left at its default, and last_bet is what StartRound bets for it each round.
  if (seat < 0 || seat >= kSeats || seats_[seat].occupied) return false;
  seats_[seat] = Seat{};
  seats_[seat].occupied = true;
  seats_[seat].name = name;
  seats_[seat].chips = chips;
  seats_[seat].last_bet = config_.robot_bet;
  return true;
}

bool BlackJackDealer::SeatPlayer(int seat, const std::string& name, uint32_t chips) {
  // Only one player may sit: a second call fails while player_seat_ is set.
  if (player_seat_ >= 0 || seat < 0 || seat >= kSeats || seats_[seat].occupied) return false;
  seats_[seat] = Seat{};
  seats_[seat].occupied = true;
  seats_[seat].robot = false;
  seats_[seat].name = name;
  seats_[seat].chips = chips;
  player_seat_ = seat;
  return true;
}

uint32_t BlackJackDealer::UnseatPlayer() {
  if (player_seat_ < 0) return 0;
  Seat& seat = seats_[player_seat_];
  // The player takes back their chips and any bet not yet dealt; bets already in hands stay on the
  // table.
  const uint32_t taken = seat.chips + seat.bet;
  seat.chips = 0;
  seat.bet = 0;
  if (seat.dealt_in && phase_ != Phase::kIdle) {
    // The hands stand when their turn comes; the seat empties at the round's end.
    seat.leaving = true;
  } else {
    seat = Seat{};
  }
  // Cleared at once, so WaitingForPlayer stops waiting and PlayRobot stands the leaving seat's
  // hands.
  player_seat_ = -1;
  return taken;
}

int64_t BlackJackDealer::AccountedCents() const {
  // Play only shifts cents between house_result_, seat chips, pending bets, hand bets and
  // insurance, so this sum is unchanged by it. For example, a 100 bet moves from chips to bet to
  // hands[0].bet and, if lost, to house_result_. Refills, AddPlayerChips and UnseatPlayer change
  // the sum.
  int64_t total = house_result_;
  for (const Seat& seat : seats_) {
    total += (seat.occupied ? seat.chips : 0) + seat.bet;
    // The score pays the hands at once; their bets are cleared when the round ends.
    if (phase_ == Phase::kFinish) continue;
    for (const Hand& hand : seat.hands) total += hand.bet;
    total += seat.insurance;
  }
  return total;
}

bool BlackJackDealer::AddPlayerChips(uint32_t cents) {
  if (player_seat_ < 0) return false;
  seats_[player_seat_].chips += cents;
  return true;
}

dealer::SeatView BlackJackDealer::SeatAt(int seat) const {
  if (seat < 0 || seat >= kSeats || !seats_[seat].occupied) return {};
  const Seat& s = seats_[seat];
  return {true, s.robot, s.name, s.chips};
}

int BlackJackDealer::OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) {
  const std::optional<bw::ClientPacket> packet = bw::DecodeClient(type, payload);
  if (!packet.has_value()) return -1;
  return OnClientPacket(*packet);
}

bw::SeatBytes BlackJackDealer::StatusBytes() const {
  bw::SeatBytes status{};
  for (int s = 0; s < kSeats; ++s) {
    if (!seats_[s].occupied) continue;
    // A seat shows as taken, and also as dealt in once Deal has given it cards this round.
    status[s] = bw::kTaken | (seats_[s].dealt_in ? bw::kDealtIn : 0);
  }
  return status;
}

void BlackJackDealer::SendPlayerStatus() {
  bw::PlayerStatus packet;
  packet.hand = hand_;
  packet.game_type = config_.game_type;
  packet.status = StatusBytes();
  packet.total_hands = 0;
  for (int s = 0; s < kSeats; ++s) {
    packet.balance[s] = seats_[s].chips;
    // A split seat counts two hands.
    if (seats_[s].dealt_in) packet.total_hands = static_cast<uint8_t>(packet.total_hands + (seats_[s].split ? 2 : 1));
  }
  packet.button = button_;
  // new_game is set only for the betting status that StartRound sends.
  packet.new_game = phase_ == Phase::kBetting;
  packet.limit_1 = config_.min_bet;
  packet.limit_2 = config_.max_bet;
  Emit(bw::Encode(packet));
}

bool BlackJackDealer::WaitingForPlayer() const {
  if (player_seat_ < 0) return false;
  const Seat& player = seats_[player_seat_];
  switch (phase_) {
    // In betting the wait lasts until the player's bet arrives or they leave. In finish a seated
    // player is always awaited, until their finish packet or a timeout ends the round.
    case Phase::kBetting: return !player.leaving && player.bet == 0;
    case Phase::kInsurance: return player.dealt_in && !player.insurance_answer.has_value();
    case Phase::kPlay: return turn_seat_ == player_seat_ && !player.leaving;
    case Phase::kFinish: return true;
    default: return false;
  }
}

int BlackJackDealer::Step() {
  // Nothing is done while the player is awaited.
  if (WaitingForPlayer()) return -1;
  switch (phase_) {
    case Phase::kIdle: return StartRound();
    case Phase::kBetting:
    // Betting falls through to dealing: once nobody is awaited, the bets placed so far are dealt.
    case Phase::kDeal: return Deal();
    case Phase::kInsurance: return FinishInsurance();
    case Phase::kPlay: return PlayRobot();
    case Phase::kScore: return Score();
    case Phase::kFinish:
      EndRound();
      return kAfterRoundMs;
  }
  return -1;
}

int BlackJackDealer::StartRound() {
  bool anyone = false;
  for (Seat& seat : seats_) {
    if (!seat.occupied) continue;
    anyone = true;
    if (!seat.robot) continue;
    // A robot short of its bet is first topped up by robot_refill; refilled_ counts the cents
    // created this way.
    if (seat.chips < seat.last_bet) {
      seat.chips += config_.robot_refill;
      refilled_ += config_.robot_refill;
    }
    seat.bet = seat.last_bet;
    seat.chips -= seat.bet;
  }
  // With no occupied seat the table stays idle and hand_ is not advanced.
  if (!anyone) return -1;
  ++hand_;
  phase_ = Phase::kBetting;
  SendPlayerStatus();
  return kAfterStatusMs;
}

int BlackJackDealer::Deal() {
  bool any_bet = false;
  for (const Seat& seat : seats_) any_bet = any_bet || (seat.occupied && seat.bet > 0);
  // With no bets at all the round ends at once and the table returns to idle.
  if (!any_bet) {
    EndRound();
    return kAfterRoundMs;
  }
  if (shoe_.NeedsShuffle()) shoe_.Shuffle();
  for (Seat& seat : seats_) {
    // Only seats with a bet are dealt in; the bet moves into the first hand and is kept as
    // last_bet for the robots' next round.
    seat.dealt_in = seat.occupied && seat.bet > 0;
    if (!seat.dealt_in) continue;
    seat.hands[0].bet = seat.bet;
    seat.last_bet = seat.bet;
    seat.bet = 0;
  }
  dealer_.clear();
  // Two passes, each seat in turn and then the dealer, so dealer_[0] is the up card and dealer_[1]
  // the hole card.
  for (int round = 0; round < 2; ++round) {
    for (Seat& seat : seats_) {
      if (!seat.dealt_in) continue;
      seat.hands[0].cards.push_back(shoe_.Deal());
      ++seat.hands[0].new_cards;
    }
    dealer_.push_back(shoe_.Deal());
  }
  dealer_new_ = 2;
  for (Seat& seat : seats_) {
    // A natural is done at once, so MoveTurn skips it.
    if (seat.dealt_in && IsBlackjack(seat.hands[0].cards, false)) seat.hands[0].done = true;
  }

  const uint8_t up = dealer_[0];
  if (IsAce(up)) {
    phase_ = Phase::kInsurance;
    turn_seat_ = -1;
    for (Seat& seat : seats_) {
      // Robots always pass on insurance; only the player's answer is awaited.
      if (seat.dealt_in && seat.robot) seat.insurance_answer = bw::kPass;
    }
    Emit(bw::Encode(ActionPacket(-1, 0, bw::kDealt)));
    ClearNewCards();
    return WaitingForPlayer() ? -1 : kAfterDealMs;
  }
  // A ten-value up card lets the dealer peek now; with a blackjack, play is skipped and the round
  // goes straight to scoring.
  const bool peek = IsTenValue(up);
  phase_ = Phase::kPlay;
  if (peek && DealerBlackjack()) {
    phase_ = Phase::kScore;
    turn_seat_ = -1;
  } else {
    turn_seat_ = 0;
    turn_hand_ = 0;
    // MoveTurn from seat 0 lands on the first unfinished hand, or on -1 when every hand is a
    // natural.
    MoveTurn();
  }
  bw::Action packet = ActionPacket(-1, 0, bw::kDealt);
  packet.check_blackjack = peek;
  packet.dealer_blackjack = peek && DealerBlackjack();
  Emit(bw::Encode(packet));
  // Called after Emit so the packet still carries the new-card counts and any bust hand before it
  // is collected.
  ClearNewCards();
  if (WaitingForPlayer()) return -1;
  return peek ? kAfterPeekMs : kAfterDealMs;
}

int BlackJackDealer::FinishInsurance() {
  bool even_money = false;
  for (Seat& seat : seats_) {
    if (!seat.dealt_in) continue;
    const uint8_t answer = seat.insurance_answer.value_or(bw::kPass);
    // Insurance costs half the first hand's bet, rounded down: a 250 bet insures for 125, while a
    // bet of 1 cannot insure since half is 0.
    const uint32_t half = seat.hands[0].bet / 2;
    if (answer == bw::kInsurance && half > 0 && seat.chips >= half) {
      seat.insurance = half;
      seat.chips -= half;
    } else if (answer == bw::kEvenMoney && IsBlackjack(seat.hands[0].cards, false)) {
      seat.even_money = true;
      even_money = true;
    }
  }
  const bool dealer_blackjack = DealerBlackjack();
  if (dealer_blackjack) {
    phase_ = Phase::kScore;
    turn_seat_ = -1;
  } else {
    phase_ = Phase::kPlay;
    turn_seat_ = 0;
    turn_hand_ = 0;
    MoveTurn();
  }
  // The action reported is even money if any seat took it, else insurance.
  bw::Action packet = ActionPacket(-1, 0, even_money ? bw::kEvenMoney : bw::kInsurance);
  packet.check_blackjack = true;
  packet.dealer_blackjack = dealer_blackjack;
  Emit(bw::Encode(packet));
  // Lost insurance is taken by the dealer as the client plays this packet.
  if (!dealer_blackjack) {
    for (Seat& seat : seats_) {
      house_result_ += seat.insurance;
      seat.insurance = 0;
    }
  }
  if (WaitingForPlayer()) return -1;
  return kAfterPeekMs;
}

bool BlackJackDealer::DealerBlackjack() const { return IsBlackjack(dealer_, false); }

bool BlackJackDealer::Finished(int seat, int hand) const {
  const Seat& s = seats_[seat];
  // A seat not dealt in or paid even money has nothing left to play; an unsplit seat's second hand
  // is always finished.
  if (!s.dealt_in || s.even_money) return true;
  if (hand == 1 && !s.split) return true;
  return s.hands[hand].done;
}

void BlackJackDealer::MoveTurn() {
  // Checks the current position first, then advances seat by seat, visiting a split seat's second
  // hand before the next seat, and stops on the first unfinished hand. Leaving the loop means no
  // hand is left, so turn_seat_ becomes -1.
  while (turn_seat_ >= 0 && turn_seat_ < kSeats) {
    if (!Finished(turn_seat_, turn_hand_)) return;
    if (turn_hand_ == 0 && seats_[turn_seat_].split) {
      turn_hand_ = 1;
    } else {
      ++turn_seat_;
      turn_hand_ = 0;
    }
  }
  turn_seat_ = -1;
  turn_hand_ = 0;
}

void BlackJackDealer::Hit(int seat, int hand) {
  Hand& h = seats_[seat].hands[hand];
  h.cards.push_back(shoe_.Deal());
  ++h.new_cards;
  // A total of 21 or more, bust or not, ends the hand without asking.
  if (ValueOf(h.cards).total >= 21) FinishHand(seat, hand);
}

// A split's second hand gets its second card when the first is finished.
void BlackJackDealer::FinishHand(int seat, int hand) {
  Seat& s = seats_[seat];
  Hand& h = s.hands[hand];
  // The done check makes repeat calls harmless, as when Apply finishes a doubled hand that Hit
  // already finished at 21.
  if (h.done) return;
  h.done = true;
  if (hand == 0 && s.split && s.hands[1].cards.size() == 1) {
    const bool aces = IsAce(s.hands[1].cards[0]);
    // Split aces get one card each, so the second hand is finished right after its card; if Hit
    // already finished it at 21, the done check absorbs the repeat.
    Hit(seat, 1);
    if (aces) FinishHand(seat, 1);
  }
}

uint32_t BlackJackDealer::PlayerOptions(int seat, int hand) const {
  const Seat& s = seats_[seat];
  const Hand& h = s.hands[hand];
  if (Finished(seat, hand)) return 0;
  uint32_t allowed = bw::kAllowStand | bw::kAllowHit;
  // Doubling and splitting need exactly two cards and chips that cover the hand's bet; a seat may
  // split only once, on two cards of equal points.
  if (h.cards.size() == 2 && s.chips >= h.bet) {
    allowed |= bw::kAllowDouble;
    if (!s.split && CardPoints(h.cards[0]) == CardPoints(h.cards[1])) allowed |= bw::kAllowSplit;
  }
  return allowed;
}

uint32_t BlackJackDealer::InsuranceOptions(int seat) const {
  const Seat& s = seats_[seat];
  if (!s.dealt_in || s.insurance_answer.has_value()) return 0;
  if (IsBlackjack(s.hands[0].cards, false)) return bw::kAllowEvenMoney | bw::kAllowPass;
  // Insurance needs a bet of at least 2 so that its half is above 0, as FinishInsurance requires.
  return s.chips >= s.hands[0].bet / 2 && s.hands[0].bet >= 2 ? bw::kAllowInsurance | bw::kAllowPass
                                                                : bw::kAllowPass;
}

bw::Action BlackJackDealer::ActionPacket(int previous_seat, int previous_hand, uint8_t previous_action) {
  bw::Action packet;
  packet.hand = hand_;
  packet.status = StatusBytes();
  packet.button = button_;
  packet.dealer_new = dealer_new_;
  // The hole card is always sent face down here; Score sends the whole dealer hand.
  packet.dealer = {dealer_[0], bw::kFaceDown};
  packet.turn_seat = turn_seat_ >= 0 ? static_cast<uint8_t>(turn_seat_) : bw::kNobody;
  packet.turn_hand = static_cast<uint8_t>(turn_hand_);
  packet.previous_seat = previous_seat >= 0 ? static_cast<uint8_t>(previous_seat) : bw::kNobody;
  packet.previous_hand = static_cast<uint8_t>(previous_hand);
  packet.previous_action = previous_action;
  if (player_seat_ >= 0) {
    if (phase_ == Phase::kInsurance) {
      packet.allowed = InsuranceOptions(player_seat_);
    } else {
      // On another seat's turn, what the player may pre-select for their own next decision.
      const int hand = turn_seat_ == player_seat_ ? turn_hand_ : (Finished(player_seat_, 0) ? 1 : 0);
      packet.allowed = PlayerOptions(player_seat_, hand);
    }
    // The decision clock is sent only when the player truly has a choice: their own turn, or an
    // insurance question.
    if (packet.allowed != 0 && (turn_seat_ == player_seat_ || phase_ == Phase::kInsurance)) {
      packet.decision_seconds = config_.decision_seconds;
    }
  }
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    for (int h = 0; h < 2; ++h) {
      const Hand& hand = seat.hands[h];
      packet.new_cards[s][h] = hand.new_cards;
      packet.cards[s][h] = hand.cards;
      packet.bets[s][h] = hand.bet;
    }
    packet.insurance[s] = seat.insurance;
    packet.balance[s] = seat.chips;
  }
  return packet;
}

void BlackJackDealer::ClearNewCards() {
  dealer_new_ = 0;
  for (Seat& seat : seats_) {
    for (Hand& hand : seat.hands) {
      hand.new_cards = 0;
      // A bust hand is collected as the client plays the packet that busted it.
      if (!hand.collected && ValueOf(hand.cards).bust) {
        // Its cards are cleared too, so Score skips the hand, and collected stops it being taken
        // twice.
        hand.collected = true;
        hand.cards.clear();
        house_result_ += hand.bet;
        hand.bet = 0;
      }
    }
  }
}

int BlackJackDealer::PlayRobot() {
  // With no hand left to play, scoring follows in the same step.
  if (turn_seat_ < 0) {
    phase_ = Phase::kScore;
    return Score();
  }
  const Seat& seat = seats_[turn_seat_];
  if (!seat.robot) return Apply(turn_seat_, bw::kStand);  // a player who left stands
  const Hand& hand = seat.hands[turn_hand_];
  const bool two_cards = hand.cards.size() == 2;
  const bool covers = seat.chips >= hand.bet;
  const bool pair = two_cards && CardPoints(hand.cards[0]) == CardPoints(hand.cards[1]);
  // The double and split flags mirror PlayerOptions, so robots make only moves a player could.
  switch (BasicStrategy(hand.cards, dealer_[0], two_cards && covers, pair && covers && !seat.split)) {
    case Move::kStand: return Apply(turn_seat_, bw::kStand);
    case Move::kHit: return Apply(turn_seat_, bw::kHit);
    case Move::kDouble: return Apply(turn_seat_, bw::kDouble);
    case Move::kSplit: return Apply(turn_seat_, bw::kSplit);
  }
  return -1;
}

int BlackJackDealer::Apply(int seat_index, uint8_t code) {
  Seat& seat = seats_[seat_index];
  // Acts on turn_hand_; each caller passes the seat whose turn it is.
  const int hand_index = turn_hand_;
  Hand& hand = seat.hands[hand_index];
  bool slow = false;
  switch (code) {
    case bw::kStand:
      FinishHand(seat_index, hand_index);
      break;
    case bw::kHit:
      Hit(seat_index, hand_index);
      slow = ValueOf(hand.cards).bust;
      break;
    case bw::kDouble:
      // The extra stake comes from chips: a 200 bet becomes 400 with 200 more taken. One card is
      // dealt and the hand ends.
      seat.chips -= hand.bet;
      hand.bet *= 2;
      Hit(seat_index, hand_index);
      FinishHand(seat_index, hand_index);
      slow = true;
      break;
    case bw::kSplit: {
      seat.split = true;
      Hand& second = seat.hands[1];
      // The second card moves to a second hand with an equal bet paid from chips. The first hand
      // gets a new card at once, and the second hand gets its own when the first is finished.
      second.cards = {hand.cards[1]};
      second.bet = hand.bet;
      seat.chips -= hand.bet;
      hand.cards.pop_back();
      const bool aces = IsAce(hand.cards[0]);
      Hit(seat_index, 0);
      // With aces, finishing hand 0 also deals hand 1 its card and finishes it.
      if (aces) FinishHand(seat_index, 0);
      slow = true;
      break;
    }
    default: return -1;
  }
  // A bust on either hand, including one caused when FinishHand deals the second hand, slows the
  // next step.
  for (const Hand& h : seat.hands) slow = slow || ValueOf(h.cards).bust;
  MoveTurn();
  // With no hand left, the next Step scores the round.
  if (turn_seat_ < 0) phase_ = Phase::kScore;
  Emit(bw::Encode(ActionPacket(seat_index, hand_index, code)));
  ClearNewCards();
  if (WaitingForPlayer()) return -1;
  return slow ? kAfterBustOrSplitMs : kAfterActionMs;
}

int BlackJackDealer::OnClientPacket(const bw::ClientPacket& packet) {
  if (player_seat_ < 0) return -1;
  Seat& player = seats_[player_seat_];
  switch (packet.type) {
    case bw::kDeal:
      if (phase_ != Phase::kBetting || player.bet > 0 || player.leaving) return WaitingForPlayer() ? -1 : 0;
      if (packet.bet < config_.min_bet || packet.bet > config_.max_bet || packet.bet > player.chips) {
        Emit(bw::EncodeDealReject());
        return -1;
      }
      // The bet leaves the chips now; Deal moves it into the hand, and EndRound returns it if it
      // was never dealt.
      player.bet = packet.bet;
      player.chips -= packet.bet;
      return 300;
    case bw::kResponse:
      if (phase_ == Phase::kInsurance && player.dealt_in && !player.insurance_answer.has_value()) {
        const uint32_t allowed = InsuranceOptions(player_seat_);
        // Pass is always accepted; insurance and even money only when InsuranceOptions offers
        // them.
        const bool ok = (packet.code == bw::kInsurance && (allowed & bw::kAllowInsurance)) ||
                        (packet.code == bw::kEvenMoney && (allowed & bw::kAllowEvenMoney)) ||
                        packet.code == bw::kPass;
        if (!ok) return -1;
        player.insurance_answer = packet.code;
        return 200;
      }
      if (phase_ == Phase::kPlay && turn_seat_ == player_seat_) {
        const uint32_t allowed = PlayerOptions(player_seat_, turn_hand_);
        // An unknown code maps to 0, so it is rejected here before reaching Apply.
        const uint32_t wanted = packet.code == bw::kStand    ? bw::kAllowStand
                                : packet.code == bw::kHit    ? bw::kAllowHit
                                : packet.code == bw::kDouble ? bw::kAllowDouble
                                : packet.code == bw::kSplit  ? bw::kAllowSplit
                                                             : 0;
        if ((allowed & wanted) == 0) return -1;
        return Apply(player_seat_, packet.code);
      }
      // Packets that fit no phase are ignored; the return then tells only whether the player is
      // still awaited.
      return WaitingForPlayer() ? -1 : 0;
    case bw::kFinishHand:
      if (phase_ != Phase::kFinish) return WaitingForPlayer() ? -1 : 0;
      EndRound();
      return kAfterRoundMs;
    default: return WaitingForPlayer() ? -1 : 0;
  }
}

int BlackJackDealer::ActForPlayerOnTimeout() {
  if (player_seat_ < 0) return 0;
  Seat& player = seats_[player_seat_];
  switch (phase_) {
    case Phase::kBetting:
      // kDeal is not a waiting phase, so the next Step deals without the player's bet.
      phase_ = Phase::kDeal;  // the round goes on without the player's bet
      return 0;
    case Phase::kInsurance:
      if (!player.insurance_answer.has_value()) player.insurance_answer = bw::kPass;
      return 0;
    case Phase::kPlay:
      // Stands only the hand in turn; a split player's next hand waits for its own answer or
      // timeout.
      if (turn_seat_ == player_seat_) return Apply(player_seat_, bw::kStand);
      return 0;
    case Phase::kFinish:
      EndRound();
      return kAfterRoundMs;
    default: return 0;
  }
}

int BlackJackDealer::Score() {
  // The dealer draws only while a hand that is not a blackjack or paid even money is live.
  bool live = false;
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (!seat.dealt_in || seat.even_money) continue;
    for (int h = 0; h < (seat.split ? 2 : 1); ++h) {
      const Hand& hand = seat.hands[h];
      // If every dealt hand is collected, a natural or paid even money, live stays false and the
      // dealer keeps two cards.
      live = live || (!hand.collected && !IsBlackjack(hand.cards, seat.split));
    }
  }
  if (live && !DealerBlackjack()) {
    while (DealerDraws(dealer_)) dealer_.push_back(shoe_.Deal());
  }

  bw::Score packet;
  packet.hand = hand_;
  packet.status = StatusBytes();
  packet.button = button_;
  packet.dealer = dealer_;
  packet.timer = 10;
  const bool dealer_blackjack = DealerBlackjack();
  for (int s = 0; s < kSeats; ++s) {
    Seat& seat = seats_[s];
    uint32_t back = 0;
    for (int h = 0; h < 2 && seat.dealt_in; ++h) {
      Hand& hand = seat.hands[h];
      packet.cards[s][h] = hand.cards;
      packet.bets[s][h] = hand.bet;
      // Collected hands were bust and already went to the house; an unsplit seat's empty second
      // hand is skipped too.
      if (hand.collected || hand.cards.empty()) continue;
      Payment payment = Settle(hand.cards, seat.split, dealer_, hand.bet);
      // Even money overrides the settlement: a 100 natural is paid 100 whatever the dealer holds.
      if (h == 0 && seat.even_money) payment = {bw::kPlayerWins, hand.bet};
      packet.results[s][h] = payment.result;
      packet.pays[s][h] = payment.pay;
      // A hand that is not lost returns its bet plus its pay to the seat, while a lost bet is
      // counted to the house.
      if (payment.result != bw::kDealerWins) back += hand.bet + payment.pay;
      house_result_ += payment.result == bw::kDealerWins ? static_cast<int64_t>(hand.bet) : -static_cast<int64_t>(payment.pay);
    }
    packet.insurance[s] = seat.insurance;
    packet.insurance_pays[s] = InsurancePay(seat.insurance, dealer_blackjack);
    if (packet.insurance_pays[s] > 0) back += seat.insurance + packet.insurance_pays[s];
    // When the dealer had no blackjack, FinishInsurance already zeroed the insurance, so nothing
    // more is added here.
    house_result_ += packet.insurance_pays[s] > 0 ? -static_cast<int64_t>(packet.insurance_pays[s]) : seat.insurance;
    if (seat.leaving) {
      // The player left with their chips while their hands stood: what the hands win back stays
      // with the house as their bets did, for the seat is emptied at the round's end.
      house_result_ += back;
      back = 0;
    }
    seat.chips += back;
    packet.final_balance[s] = seat.chips;
  }
  Emit(bw::Encode(packet));
  // From here the round waits for the player's finish packet or a timeout; with no player, the
  // robots' round simply rests.
  phase_ = Phase::kFinish;
  if (WaitingForPlayer()) return -1;
  return kRobotRoundMs;
}

void BlackJackDealer::EndRound() {
  for (int s = 0; s < kSeats; ++s) {
    Seat& seat = seats_[s];
    if (seat.bet > 0) seat.chips += seat.bet;  // a bet never dealt goes back
    seat.bet = 0;
    seat.dealt_in = false;
    seat.split = false;
    seat.hands = {};
    seat.insurance = 0;
    seat.even_money = false;
    seat.insurance_answer.reset();
    // A leaving seat is emptied only now, after its hands were scored.
    if (seat.leaving) seat = Seat{};
  }
  dealer_.clear();
  turn_seat_ = -1;
  phase_ = Phase::kIdle;
}

std::unique_ptr<dealer::TableDealer> MakeBlackJackTableDealer(const dealer::TableSetup& setup,
                                                              dealer::TableDealer::Send send) {
  DealerConfig config;
  config.seed = setup.seed;
  config.first_hand = setup.first_hand;
  // Stakes of 0 give a 100-cent minimum, and max is raised to min if lower. Small 100 and big 2000
  // give robot bets of 500 and refills of 20000; small 500 and big 1000 cap the robot bet at 1000.
  config.min_bet = setup.stakes.small_cents > 0 ? setup.stakes.small_cents : 100;
  config.max_bet = std::max(setup.stakes.big_cents, config.min_bet);
  config.decision_seconds = setup.turn_seconds;
  config.robot_bet = std::min(config.max_bet, 5 * config.min_bet);
  config.robot_refill = 40 * config.robot_bet;
  return std::make_unique<BlackJackDealer>(config, std::move(send));
}

}  // namespace blackjack
