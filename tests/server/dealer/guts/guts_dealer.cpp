/*
 * Runs a three-card Guts table as a state machine: Step dispatches on phase_ through idle, antes,
 * collect, deal, decide, show, final, finish and an optional clear. Each handler emits an encoded
 * packet through Emit and returns the delay in ms before the next Step, or -1 when nothing can
 * happen until outside input arrives. One seat may hold the human player, whose answers come
 * through OnPlayerPacket or ActForPlayerOnTimeout; robots answer inside the handlers. Chips move
 * between the seats, pot_ and house_total_. HandStrength packs a hand into one comparable number,
 * used both for robot choices and for picking winners.
 */
#include "tests/server/dealer/guts/guts_dealer.h"

#include <algorithm>
#include <utility>

namespace guts {

namespace gw = guts_wire;

namespace {

// The pace of the client's animations, so that each packet is shown before the next comes.
constexpr int kAntesMs = 700;
constexpr int kCollectMs = 2500;
constexpr int kDealMs = 3000;
constexpr int kShowMs = 2800;
constexpr int kFinalMs = 9000;
constexpr int kNextHandMs = 1500;
constexpr int kClearMs = 3000;
constexpr int kRefundMs = 3000;

}  // namespace

// Packs the hand as class * 1000000 plus the three ranks, highest first, as two decimal digits
// each. The packing holds only while ranks stay below 100. Classes run: straight flush 5, three of
// a kind 4, straight 3, flush 2, pair 1, high card 0.
uint32_t HandStrength(const gw::Hand& cards) {
  int ranks[3];
  int suits[3];
  for (int i = 0; i < 3; ++i) {
    ranks[i] = dealer::RankOf(static_cast<dealer::Card>(cards[i]));
    suits[i] = dealer::SuitOf(static_cast<dealer::Card>(cards[i]));
  }
  std::sort(ranks, ranks + 3, [](int a, int b) { return a > b; });
  const bool flush = suits[0] == suits[1] && suits[1] == suits[2];
  // Only three consecutive ranks count as a straight, checked in descending sorted order.
  const bool straight = ranks[1] == ranks[0] - 1 && ranks[2] == ranks[1] - 1;
  uint32_t hand_class = 0;
  if (straight && flush) {
    hand_class = 5;
  } else if (ranks[0] == ranks[2]) {
    hand_class = 4;
  } else if (straight) {
    hand_class = 3;
  } else if (flush) {
    hand_class = 2;
  } else if (ranks[0] == ranks[1] || ranks[1] == ranks[2]) {
    hand_class = 1;
    // The pair's rank counts first, then the odd card.
    if (ranks[1] == ranks[2]) std::swap(ranks[0], ranks[2]);
  }
  return hand_class * 1000000u + static_cast<uint32_t>(ranks[0] * 10000 + ranks[1] * 100 + ranks[2]);
}

// Recovers the class from the millions digit. A class of 6 or more yields an empty string.
const char* HandName(uint32_t strength) {
  static const char* const kNames[6] = {"High Card", "Pair", "Flush", "Straight", "Three of a Kind",
                                        "Straight Flush"};
  const uint32_t hand_class = strength / 1000000u;
  return hand_class < 6 ? kNames[hand_class] : "";
}

// The robots' generator gets a seed derived from the deck's, so robot choices draw from a separate
// stream.
GutsDealer::GutsDealer(DealerConfig config, Send send)
    : config_(config), send_(std::move(send)), deck_(config.seed), robots_(config.seed * 7919u + 1) {
  // StartHand increments hand_ before each hand, so first_hand 5 makes the first hand number 5. A
  // first_hand of 0 or less starts at 1.
  hand_ = config_.first_hand > 0 ? config_.first_hand - 1 : 0;
}

// Fails on an out-of-range or occupied seat. Otherwise it resets every per-hand field before
// filling in the name and chips.
bool GutsDealer::SeatRobot(int seat, const std::string& name, uint32_t chips) {
  if (seat < 0 || seat >= kSeats || seats_[seat].occupied) return false;
  seats_[seat] = Seat{};
  seats_[seat].occupied = true;
  seats_[seat].name = name;
  seats_[seat].chips = chips;
  return true;
}

// Only one player seat may exist at a time. It reuses SeatRobot's checks, then marks the seat as
// not a robot.
bool GutsDealer::SeatPlayer(int seat, const std::string& name, uint32_t chips) {
  if (player_seat_ >= 0 || !SeatRobot(seat, name, chips)) return false;
  seats_[seat].robot = false;
  player_seat_ = seat;
  return true;
}

// Returns the player's remaining chips to the caller, or 0 when no player is seated. Chips already
// in the pot stay there.
uint32_t GutsDealer::UnseatPlayer() {
  if (player_seat_ < 0) return 0;
  Seat& seat = seats_[player_seat_];
  const uint32_t chips = seat.chips;
  // An ante in play stays in the pot; the hand goes on without the player. One posted and not yet
  // collected lies in front of the seat, which is emptied now: it goes into the pot at once (it
  // stays there for the next hand should this one not be dealt).
  if (phase_ == Phase::kAntes && seat.anted) pot_ += config_.ante;
  seat = Seat{};
  player_seat_ = -1;
  return chips;
}

bool GutsDealer::AddPlayerChips(uint32_t cents) {
  // Chips may only be added between hands, so balances shown in a hand's packets do not change
  // mid-hand.
  if (player_seat_ < 0 || phase_ != Phase::kIdle) return false;
  seats_[player_seat_].chips += cents;
  return true;
}

void GutsDealer::OnPlayerJoined() {
  gw::StatusChanged status;
  const gw::Players players = PlayersBlock();
  status.status = players.status;
  status.sit_out = players.sit_out;
  status.balance = players.balance;
  Emit(gw::Encode(status));
}

// Returns an empty view for an out-of-range or empty seat.
dealer::SeatView GutsDealer::SeatAt(int seat) const {
  if (seat < 0 || seat >= kSeats || !seats_[seat].occupied) return {};
  const Seat& s = seats_[seat];
  return {true, s.robot, s.name, s.chips};
}

// Sums every cent held by seats, the pot and the house. Chips added by robot refills enter this
// total and are counted separately in refilled_.
int64_t GutsDealer::AccountedCents() const {
  int64_t total = pot_ + house_total_;
  for (const Seat& seat : seats_) {
    if (seat.occupied) total += seat.chips;
    // Antes lie in front of their seats until the collection puts them in the pot.
    if (phase_ == Phase::kAntes && seat.anted) total += config_.ante;
  }
  return total;
}

// ---- Packets ----

gw::Players GutsDealer::PlayersBlock() const {
  gw::Players p;
  p.hand = hand_;
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (!seat.occupied) continue;
    p.status[s] = gw::kSeated;
    if (seat.sitting_out) {
      p.status[s] |= gw::kSittingOut;
      p.sit_out[s] = 1;
    }
    p.balance[s] = seat.chips;
  }
  return p;
}

gw::SeatAmounts GutsDealer::CurrentAntes() const {
  gw::SeatAmounts antes{};
  for (int s = 0; s < kSeats; ++s) antes[s] = seats_[s].anted ? config_.ante : 0;
  return antes;
}

gw::Pregame GutsDealer::PregamePacket() const {
  gw::Pregame p;
  p.players = PlayersBlock();
  // A seat may ante only while it has been asked and has not yet answered.
  for (int s = 0; s < kSeats; ++s) p.ante_allowed[s] = seats_[s].asked && !seats_[s].answered ? 1 : 0;
  p.standard_ante = config_.ante;
  p.current_ante = CurrentAntes();
  p.pot = pot_;
  p.timer_ms = config_.decision_ms;
  // Only the player's seat gets a visible decision timer.
  if (player_seat_ >= 0 && seats_[player_seat_].asked && !seats_[player_seat_].answered) p.timer_flags[player_seat_] = 1;
  return p;
}

// Empty seats and seats never asked are ignored, so a table with nobody asked counts as all
// answered.
bool GutsDealer::AllAnswered() const {
  for (const Seat& seat : seats_) {
    if (seat.occupied && seat.asked && !seat.answered) return false;
  }
  return true;
}

bool GutsDealer::AllDecided() const {
  for (const Seat& seat : seats_) {
    if (seat.occupied && seat.dealt && !seat.decided) return false;
  }
  return true;
}

// A post succeeds only with enough chips. Example: ante 100 and 80 chips means the seat is neither
// anted nor charged, and it sits out. A posted ante leaves the seat's chips at once but reaches
// the pot only in Collect.
void GutsDealer::Ante(int seat, bool post) {
  Seat& s = seats_[seat];
  s.answered = true;
  s.anted = post && s.chips >= config_.ante;
  s.sitting_out = !s.anted;
  if (s.anted) s.chips -= config_.ante;
}

// ---- The hand ----

int GutsDealer::Step() {
  switch (phase_) {
    case Phase::kIdle: return StartHand();
    case Phase::kAntes: return TakeAntes();
    case Phase::kCollect: return Collect();
    case Phase::kDeal: return DealCards();
    case Phase::kDecide: return Decide();
    case Phase::kShow: return Show();
    case Phase::kFinal: return Finish();
    case Phase::kFinish:
      // The finish phase holds until the player acknowledges the result, either by FinishGame or
      // by timeout.
      if (player_seat_ >= 0 && !player_finished_) return -1;
      return NextHand();
    case Phase::kClear: return Clear();
  }
  return -1;
}

// Robots short of the ante are topped up first. A hand needs at least two seats that can afford
// the ante, otherwise it returns -1 and stays idle.
int GutsDealer::StartHand() {
  int able = 0;
  for (Seat& seat : seats_) {
    if (!seat.occupied) continue;
    if (seat.robot && seat.chips < config_.ante) {
      seat.chips += config_.robot_refill;
      refilled_ += config_.robot_refill;
    }
    if (seat.chips >= config_.ante) ++able;
  }
  if (able < 2) return -1;
  ++hand_;
  // Clears all per-hand state (ante, cards, decision, sitting out) but keeps identity and chips.
  // Only seats that can afford the ante are asked.
  for (Seat& seat : seats_) {
    const bool occupied = seat.occupied;
    const bool robot = seat.robot;
    const std::string name = seat.name;
    const uint32_t chips = seat.chips;
    seat = Seat{};
    seat.occupied = occupied;
    seat.robot = robot;
    seat.name = name;
    seat.chips = chips;
    seat.asked = occupied && chips >= config_.ante;
  }
  player_finished_ = false;
  Emit(gw::Encode(PregamePacket()));
  phase_ = Phase::kAntes;
  return kAntesMs;
}

int GutsDealer::TakeAntes() {
  bool robots_anted = false;
  for (int s = 0; s < kSeats; ++s) {
    Seat& seat = seats_[s];
    // All pending robots post together. The packet and delay let the client show their antes
    // before the player's answer or the collection.
    if (seat.occupied && seat.robot && seat.asked && !seat.answered) {
      Ante(s, true);
      robots_anted = true;
    }
  }
  if (robots_anted) {
    Emit(gw::Encode(PregamePacket()));
    return kAntesMs;
  }
  // With robots done, this waits on the player. Once everyone has answered, it moves straight into
  // collection in the same step.
  if (!AllAnswered()) return -1;
  phase_ = Phase::kCollect;
  return Collect();
}

int GutsDealer::OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) {
  if (player_seat_ < 0) return -1;
  Seat& me = seats_[player_seat_];
  switch (type) {
    case gw::kAnteChoice: {
      const auto choice = gw::DecodeAnteChoice(payload);
      // Ante choices are ignored outside the ante phase or after the player has already answered.
      if (!choice || phase_ != Phase::kAntes || !me.asked || me.answered) return -1;
      Ante(player_seat_, choice->choice == gw::kPostAnte);
      Emit(gw::Encode(PregamePacket()));
      return kAntesMs;
    }
    case gw::kAction: {
      const auto action = gw::DecodeAction(payload);
      // The hand number must match, so an action meant for an earlier hand is rejected.
      if (!action || phase_ != Phase::kDecide || action->hand != hand_ || !me.dealt || me.decided) return -1;
      if (action->decision != gw::kIn && action->decision != gw::kOut) return -1;
      me.decided = true;
      me.in = action->decision == gw::kIn;
      // A short delay, after which Step runs Decide and finds everyone decided.
      return 300;
    }
    case gw::kFinishGame: {
      const auto finish = gw::DecodeFinishGame(payload);
      if (!finish || phase_ != Phase::kFinish || finish->hand != hand_) return -1;
      player_finished_ = true;
      return kNextHandMs;
    }
    default:
      return -1;
  }
}

int GutsDealer::Collect() {
  int anted = 0;
  uint32_t antes = 0;
  for (const Seat& seat : seats_) {
    if (seat.anted) {
      ++anted;
      antes += config_.ante;
    }
  }
  // Refunded seats go back to idle with pot_ untouched, so any pot carried from an earlier hand
  // waits for the next one.
  if (anted < 2) {
    // Too few antes for a hand: they go back.
    gw::AnteRefund refund;
    for (int s = 0; s < kSeats; ++s) {
      Seat& seat = seats_[s];
      if (!seat.anted) continue;
      refund.refund[s] = 1;
      refund.current_ante[s] = config_.ante;
      seat.chips += config_.ante;
      seat.anted = false;
    }
    refund.players = PlayersBlock();
    refund.pot = pot_;
    Emit(gw::Encode(refund));
    phase_ = Phase::kIdle;
    return kRefundMs;
  }
  const uint32_t total = pot_ + antes;
  // Rake comes only from this hand's antes, never from a carried pot, and rounds down. Example: 4
  // antes of 100 at 5% give rake 20, so an empty pot becomes 380.
  rake_ = antes * config_.rake_percent / 100;
  gw::Collection c;
  c.players = PlayersBlock();
  c.current_ante = CurrentAntes();
  c.main_pot_final = total - rake_;
  c.to_house_take = rake_;
  c.house_take_final = rake_;
  Emit(gw::Encode(c));
  pot_ = total - rake_;
  house_total_ += rake_;
  phase_ = Phase::kDeal;
  return kCollectMs;
}

int GutsDealer::DealCards() {
  deck_.Shuffle();
  gw::GameState g;
  size_t stacked = 0;
  for (int s = 0; s < kSeats; ++s) {
    Seat& seat = seats_[s];
    if (!seat.anted) continue;
    seat.dealt = true;
    // Stacked hands replace deck cards for anted seats in seat order. The list is cleared
    // afterwards, so they apply to one hand only.
    if (stacked < stacked_.size()) {
      seat.cards = stacked_[stacked++];
    } else {
      for (uint8_t& card : seat.cards) card = static_cast<uint8_t>(deck_.Deal());
    }
    g.card_count[s] = 3;
    // Robots decide at the deal, so only the player can hold up the decide phase.
    if (seat.robot) {
      // Robots go in on a pair or better, and on a queen high or better half of the time.
      const uint32_t strength = HandStrength(seat.cards);
      const bool strong = strength >= 1000000u;
      // A high-card hand reaches this bound when its top rank is 12 or more. Example: ranks 12,7,3
      // give 120703.
      const bool fair = strength >= 12u * 10000u;
      seat.decided = true;
      seat.in = strong || (fair && (robots_() & 1u) == 0);
    }
  }
  stacked_.clear();
  g.players = PlayersBlock();
  g.main_pot = pot_;
  g.house_taken = rake_;
  g.deal_card = 1;
  if (player_seat_ >= 0 && seats_[player_seat_].dealt) {
    // Only the player's own cards are sent face up. Other seats get just a card count.
    g.local_cards = seats_[player_seat_].cards;
    g.allowed = 3;
  }
  g.timer_ms = config_.decision_ms;
  Emit(gw::Encode(g));
  phase_ = Phase::kDecide;
  return kDealMs;
}

int GutsDealer::Decide() {
  if (!AllDecided()) return -1;
  phase_ = Phase::kShow;
  return Show();
}

// Seats that went in show their cards. Folded seats stay face down and are marked mucked.
int GutsDealer::Show() {
  gw::ActionNotify a;
  for (auto& hand : a.cards) hand = {gw::kFaceDown, gw::kFaceDown, gw::kFaceDown};
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (!seat.dealt) continue;
    a.decision[s] = seat.in ? gw::kIn : gw::kOut;
    a.muck[s] = seat.in ? 0 : 1;
    if (seat.in) {
      a.card_count[s] = 3;
      a.cards[s] = seat.cards;
    }
  }
  a.players = PlayersBlock();
  a.main_pot = pot_;
  a.house_taken = rake_;
  Emit(gw::Encode(a));
  phase_ = Phase::kFinal;
  return kShowMs;
}

int GutsDealer::Finish() {
  uint32_t best = 0;
  int ins = 0;
  for (const Seat& seat : seats_) {
    if (!seat.dealt || !seat.in) continue;
    ++ins;
    best = std::max(best, HandStrength(seat.cards));
  }
  gw::Final f;
  for (auto& hand : f.cards) hand = {gw::kFaceDown, gw::kFaceDown, gw::kFaceDown};
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (!seat.dealt || !seat.in) continue;
    f.card_count[s] = 3;
    f.cards[s] = seat.cards;
  }
  f.timer_ms = 4000;
  // The rake is reset below even here, so a carried pot loses nothing further.
  if (ins == 0) {
    // Nobody went in: the pot stays for the next hand.
    f.show_winner = 0;
    f.main_pot = pot_;
    f.house_taken = rake_;
  } else {
    std::vector<int> winners;
    for (int s = 0; s < kSeats; ++s) {
      // Suits never break ties: equal packed strengths split the pot.
      if (seats_[s].dealt && seats_[s].in && HandStrength(seats_[s].cards) == best) winners.push_back(s);
    }
    // A winner against no other hand gets the house's rake back.
    const uint32_t rake_back = ins == 1 ? rake_ : 0;
    const uint32_t share = pot_ / static_cast<uint32_t>(winners.size());
    for (size_t k = 0; k < winners.size(); ++k) {
      // The remainder goes to the lowest winning seat. Example: pot 380 and three winners give 126
      // each, and the first gets 128.
      const uint32_t chips = share + (k == 0 ? pot_ % static_cast<uint32_t>(winners.size()) : 0);
      seats_[winners[k]].chips += chips + rake_back;
      f.winner_seats.push_back(static_cast<uint8_t>(winners[k]));
      f.winner_chips.push_back(chips);
      f.rake_returns.push_back(rake_back);
    }
    f.per_winner = rake_back > 0 || winners.size() > 1;
    f.winning_text = HandName(best);
    f.show_winner = 1;
    f.main_pot = 0;
    // The rake given back leaves the house total, keeping AccountedCents consistent.
    f.house_taken = rake_ - rake_back;
    house_total_ -= rake_back;
    pot_ = 0;
  }
  f.players = PlayersBlock();
  Emit(gw::Encode(f));
  rake_ = 0;
  phase_ = Phase::kFinish;
  return kFinalMs;
}

int GutsDealer::NextHand() {
  ++hands_played_;
  // The clear flag stays set across hands until one ends with an empty pot.
  if (config_.clear_every > 0 && hands_played_ % static_cast<uint32_t>(config_.clear_every) == 0) clear_due_ = true;
  // A clear takes every chip off the table, so it waits for a hand that leaves no pot behind.
  if (clear_due_ && pot_ == 0) {
    clear_due_ = false;
    phase_ = Phase::kClear;
    return kNextHandMs;
  }
  phase_ = Phase::kIdle;
  return kNextHandMs;
}

// Sends each seat's balance to the client. Balances themselves are not changed.
int GutsDealer::Clear() {
  gw::SeatAmounts balances{};
  for (int s = 0; s < kSeats; ++s) balances[s] = seats_[s].occupied ? seats_[s].chips : 0;
  Emit(gw::EncodeClearTable(balances));
  phase_ = Phase::kIdle;
  return kClearMs;
}

bool GutsDealer::WaitingForPlayer() const {
  if (player_seat_ < 0) return false;
  const Seat& me = seats_[player_seat_];
  switch (phase_) {
    case Phase::kAntes: {
      // The robots answer first: until they have, the dealer has a step of its own to take.
      for (const Seat& seat : seats_) {
        if (seat.occupied && seat.robot && seat.asked && !seat.answered) return false;
      }
      return me.asked && !me.answered;
    }
    case Phase::kDecide: return me.dealt && !me.decided;
    // Waiting lasts until the player finishes the hand.
    case Phase::kFinish: return !player_finished_;
    default: return false;
  }
}

// Applies the default answer for the player: declining the ante (which sits the seat out), going
// out, or finishing the hand.
int GutsDealer::ActForPlayerOnTimeout() {
  if (player_seat_ < 0) return -1;
  Seat& me = seats_[player_seat_];
  switch (phase_) {
    case Phase::kAntes:
      if (me.asked && !me.answered) Ante(player_seat_, false);
      Emit(gw::Encode(PregamePacket()));
      return kAntesMs;
    case Phase::kDecide:
      if (me.dealt && !me.decided) {
        me.decided = true;
        me.in = false;
      }
      return 300;
    case Phase::kFinish:
      player_finished_ = true;
      return kNextHandMs;
    default:
      return -1;
  }
}

// A non-positive ante falls back to 100 cents. Robots refill by fifty antes, and the turn time
// converts from seconds to ms.
std::unique_ptr<dealer::TableDealer> MakeGutsTableDealer(const dealer::TableSetup& setup,
                                                         dealer::TableDealer::Send send) {
  DealerConfig config;
  config.seed = setup.seed;
  config.first_hand = setup.first_hand;
  config.ante = setup.stakes.ante_cents > 0 ? setup.stakes.ante_cents : 100;
  config.decision_ms = setup.turn_seconds * 1000;
  config.robot_refill = 50 * config.ante;
  return std::make_unique<GutsDealer>(config, std::move(send));
}

}  // namespace guts
