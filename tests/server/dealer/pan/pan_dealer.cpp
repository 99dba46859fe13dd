/*
 * Runs Panguingue hands at one table as a state machine: Step, OnPlayerPacket and
 * ActForPlayerOnTimeout each move phase_ on and return milliseconds to rest, 0 to call again at
 * once, or -1 to wait for the player. Step starts a hand (robot refills and antes), deals, then
 * hands each turn in seat order to RobotTurn or to the player, whose turn is granted as a move
 * mask and answered by PlayerPicks and PlayerSubmits. Konditions move from pot_ to a seat through
 * PayKonditions; GoOut moves the whole pot. Every change goes out through SendState as one
 * game-state packet built from the seats, pot, muck and mask_.
 */
#include "tests/server/dealer/pan/pan_dealer.h"

#include <algorithm>

#include "tests/server/dealer/pan/pan_meld.h"

namespace pan {

namespace {

// Bits of mask_, the moves the player may make now; tests compare raw values such as 0x3 (post or
// sit out) and 0x280 (meld or discard the held card).
constexpr uint32_t kMovePost = 0x1;
constexpr uint32_t kMoveSitOut = 0x2;
constexpr uint32_t kMoveSitIn = 0x4;
constexpr uint32_t kMovePick = 0x20;
constexpr uint32_t kMoveTakeMuck = 0x40;
constexpr uint32_t kMoveDiscardHeld = 0x80;
constexpr uint32_t kMoveDiscardHand = 0x100;
constexpr uint32_t kMoveMeld = 0x200;
constexpr uint32_t kMoveFinish = 0x400;

// Going out needs an empty hand and at least this many melded cards.
constexpr int kGoingOutCards = 11;

// Takes a copy, so callers can compare two card lists as multisets without disturbing either.
std::vector<int> Sorted(std::vector<int> cards) {
  std::sort(cards.begin(), cards.end());
  return cards;
}

// True when every card of `part` is in `whole` (as many times as it appears).
bool Within(const std::vector<int>& part, const std::vector<int>& whole) {
  // Each match is erased from a copy, so a card twice in `part` needs two copies in `whole`: {5,5}
  // within {5,7} fails on the second 5. An empty `part` is always within.
  std::vector<int> left = whole;
  for (int card : part) {
    const auto it = std::find(left.begin(), left.end(), card);
    if (it == left.end()) return false;
    left.erase(it);
  }
  return true;
}

// Flattens hand and melds into one list; order does not matter because callers compare sorted
// copies.
std::vector<int> AllCards(const std::vector<int>& hand, const pan_wire::Melds& melds) {
  std::vector<int> cards = hand;
  for (const std::vector<int>& meld : melds) cards.insert(cards.end(), meld.begin(), meld.end());
  return cards;
}

size_t MeldedCards(const pan_wire::Melds& melds) {
  size_t count = 0;
  for (const std::vector<int>& meld : melds) count += meld.size();
  return count;
}

}  // namespace

// The generator is seeded from the config, so one seed always yields the same shuffles.
PanDealer::PanDealer(DealerConfig config, Send send)
    : config_(config), send_(std::move(send)), random_(config.seed) {}

std::unique_ptr<dealer::TableDealer> MakePanTableDealer(const dealer::TableSetup& setup,
                                                        dealer::TableDealer::Send send) {
  DealerConfig config;
  config.seed = setup.seed;
  config.first_hand = setup.first_hand;
  // The table's ante becomes the kondition; an ante of zero falls back to 25 cents, while 50 gives
  // a kondition of 50.
  config.kondition = static_cast<int32_t>(setup.stakes.ante_cents > 0 ? setup.stakes.ante_cents : 25);
  config.turn_seconds = setup.turn_seconds;
  return std::make_unique<PanDealer>(config, std::move(send));
}

// ---- Seats -----------------------------------------------------------------------------------------------

bool PanDealer::SeatRobot(int seat, const std::string& name, uint32_t chips) {
  // Refuses seats out of range or taken; the whole Seat is reset so nothing from an earlier
  // occupant remains.
  if (seat < 0 || seat >= kSeats || seats_[static_cast<size_t>(seat)].occupied) return false;
  Seat& s = seats_[static_cast<size_t>(seat)];
  s = Seat{};
  s.occupied = true;
  s.robot = true;
  s.name = name;
  s.chips = static_cast<int32_t>(chips);
  return true;
}

bool PanDealer::SeatPlayer(int seat, const std::string& name, uint32_t chips) {
  // Only one player per table: this fails while player_seat_ is set.
  if (player_seat_ >= 0 || seat < 0 || seat >= kSeats || seats_[static_cast<size_t>(seat)].occupied) return false;
  Seat& s = seats_[static_cast<size_t>(seat)];
  s = Seat{};
  s.occupied = true;
  s.name = name;
  s.chips = static_cast<int32_t>(chips);
  player_seat_ = seat;
  return true;
}

uint32_t PanDealer::UnseatPlayer() {
  if (player_seat_ < 0) return 0;
  Seat& s = seats_[static_cast<size_t>(player_seat_)];
  // Negative chips are returned as zero.
  const uint32_t chips = static_cast<uint32_t>(std::max(0, s.chips));
  const bool was_acting = acting_ == player_seat_;
  // Resetting the seat also clears in_hand, so the NextInHand call below skips this seat; the ante
  // stays in the pot.
  s = Seat{};
  player_seat_ = -1;
  mask_ = 0;
  if (was_acting) {
    plucked_ = -1;
    // The turn passes on; with nobody left in the hand the table goes idle.
    acting_ = NextInHand(acting_);
    phase_ = acting_ >= 0 ? Phase::kTurn : Phase::kIdle;
  } else if (phase_ == Phase::kPosting) {
    // The hand no longer waits for this player's ante.
    phase_ = Phase::kDeal;
  }
  return chips;
}

int64_t PanDealer::AccountedCents() const {
  int64_t total = pot_;
  // Only occupied seats count; the pot is added whether or not a hand is running.
  for (const Seat& s : seats_) total += s.occupied ? s.chips : 0;
  return total;
}

dealer::SeatView PanDealer::SeatAt(int seat) const {
  if (seat < 0 || seat >= kSeats) return {};
  const Seat& s = seats_[static_cast<size_t>(seat)];
  // An out-of-range seat gives an empty view; chips below zero show as zero.
  return {s.occupied, s.robot, s.name, static_cast<uint32_t>(std::max(0, s.chips))};
}

void PanDealer::StackStock(const std::vector<int>& cards) { stock_.insert(stock_.end(), cards.begin(), cards.end()); }

// ---- The hand --------------------------------------------------------------------------------------------

int PanDealer::CountReady() const {
  int ready = 0;
  // Counts the player before any ante is posted, so a player who may still sit out can make up the
  // two a hand needs.
  for (const Seat& s : seats_) ready += s.occupied && !s.sitting_out && s.chips >= config_.kondition ? 1 : 0;
  return ready;
}

int PanDealer::NextInHand(int after) const {
  // Scans the seats after `after`, wrapping round, so `after` itself is checked last; with seven
  // seats, after 5 checks 6, 0, 1 ... 5. Gives -1 when no seat is in the hand.
  for (int step = 1; step <= kSeats; ++step) {
    const int seat = (after + step) % kSeats;
    if (seats_[static_cast<size_t>(seat)].in_hand) return seat;
  }
  return -1;
}

int PanDealer::Step() {
  switch (phase_) {
    case Phase::kIdle:
    case Phase::kHandOver:
      return StartHand();
    case Phase::kDeal:
      return Deal();
    case Phase::kTurn:
      // An empty stock ends the hand with no winner and no payout, so the pot carries over to the
      // next hand.
      if (acting_ < 0 || stock_.empty()) {
        phase_ = Phase::kHandOver;
        acting_ = -1;
        SendState();
        return 3000;
      }
      if (acting_ == player_seat_) {
        GrantPlayerTurn();
        return -1;
      }
      return RobotTurn(acting_);
    case Phase::kTurnGoesOn:
      // Handing the turn back after a rest of -1 makes the owner start waiting again, which
      // restarts the player's clock.
      phase_ = Phase::kPlayerTurn;
      return -1;
    case Phase::kPosting:
    case Phase::kPlayerTurn:
      return -1;
  }
  return -1;
}

int PanDealer::StartHand() {
  for (Seat& s : seats_) {
    // Robots are refilled before readiness is counted, so a broke robot still plays; refilled_
    // lets tests account for the new money.
    if (s.robot && s.chips < config_.kondition) {
      s.chips += config_.robot_refill;
      refilled_ += config_.robot_refill;
    }
    s.in_hand = false;
    s.hand.clear();
    s.melds = {};
  }
  acting_ = -1;
  mask_ = 0;
  plucked_ = -1;
  // With fewer than two ready the table idles, and the next Step tries StartHand again.
  if (CountReady() < 2) {
    phase_ = Phase::kIdle;
    return -1;
  }
  // Zero means no hand yet: the first hand takes config_.first_hand (500 in the tests), later
  // hands count up from it.
  hand_number_ = hand_number_ == 0 ? config_.first_hand : hand_number_ + 1;
  for (Seat& s : seats_) {
    if (!s.occupied || !s.robot || s.chips < config_.kondition) continue;
    s.chips -= config_.kondition;
    pot_ += config_.kondition;
    s.in_hand = true;
  }
  const Seat* me = player_seat_ >= 0 ? &seats_[static_cast<size_t>(player_seat_)] : nullptr;
  // Robots ante at once; the player must post, so the hand waits in kPosting with post or sit out
  // offered.
  if (me != nullptr && !me->sitting_out && me->chips >= config_.kondition) {
    phase_ = Phase::kPosting;
    mask_ = kMovePost | kMoveSitOut;
    SendState();
    return -1;
  }
  phase_ = Phase::kDeal;
  SendState();
  return 500;
}

int PanDealer::Deal() {
  int in_hand = 0;
  for (const Seat& s : seats_) in_hand += s.in_hand ? 1 : 0;
  // The hand number has already advanced, so a hand that fails here still uses a number.
  if (in_hand < 2) {
    // Too few posted: the antes stay in the pot for the next hand.
    for (Seat& s : seats_) s.in_hand = false;
    phase_ = Phase::kIdle;
    SendState();
    return 2000;
  }
  // Hands from the last hand stay until this point, so SendState can still show them between
  // hands.
  stock_ = ShuffledDeck(config_.packs, random_);
  muck_.clear();
  uint8_t dealt = 0;
  for (int seat = 0; seat < kSeats; ++seat) {
    Seat& s = seats_[static_cast<size_t>(seat)];
    if (!s.in_hand) continue;
    dealt = static_cast<uint8_t>(dealt | (1u << seat));
    for (int i = 0; i < kHandCards; ++i) s.hand.push_back(Draw());
    // Dealt in rank order, as a player would first arrange them.
    std::sort(s.hand.begin(), s.hand.end(), [](int a, int b) { return a % 13 * 4 + a / 13 < b % 13 * 4 + b / 13; });
  }
  // The dealer moves to the next seat in the hand and the seat after it acts first.
  dealer_seat_ = NextInHand(dealer_seat_);
  acting_ = NextInHand(dealer_seat_);
  mask_ = 0;
  phase_ = Phase::kTurn;
  SendState(std::nullopt, std::nullopt, true);
  return 2600;
}

int PanDealer::Draw() {
  // -1 on an empty stock; callers check for it.
  if (stock_.empty()) return -1;
  const int card = stock_.back();
  stock_.pop_back();
  return card;
}

void PanDealer::Discard(int card) { muck_.push_back(card); }

int32_t PanDealer::MeldTotal(const pan_wire::Melds& melds) {
  int32_t total = 0;
  for (const std::vector<int>& meld : melds) {
    // A negative value from MeldKonditions counts as zero, and empty meld slots add nothing.
    if (!meld.empty()) total += std::max(0, MeldKonditions(meld));
  }
  return total;
}

int32_t PanDealer::PayKonditions(int seat, int32_t konditions_before) {
  Seat& s = seats_[static_cast<size_t>(seat)];
  // Only the konditions gained since `konditions_before` are owed: a meld total going from 0 to 2
  // at a kondition of 25 owes 50.
  int32_t owed = (MeldTotal(s.melds) - konditions_before) * config_.kondition;
  // The player's baseline is fixed for the whole turn while a turn may be submitted more than
  // once, so what was already collected this turn is taken off; after 50 collected, the same melds
  // owe 0.
  if (seat == player_seat_) owed -= collected_;
  // Never more than the pot holds, and never negative.
  const int32_t paid = std::clamp(owed, 0, pot_);
  s.chips += paid;
  pot_ -= paid;
  return paid;
}

// A robot plucks, melds the card when it makes or extends a meld, and discards.
int PanDealer::RobotTurn(int seat) {
  Seat& s = seats_[static_cast<size_t>(seat)];
  const int card = Draw();
  const int32_t before = MeldTotal(s.melds);
  bool melded = false;
  // First tries to extend an existing meld with the plucked card, up to eleven cards; only the
  // first meld that accepts it grows.
  for (std::vector<int>& meld : s.melds) {
    if (melded || meld.empty()) continue;
    std::vector<int> longer = meld;
    longer.push_back(card);
    if (longer.size() <= 11 && IsMeld(longer)) {
      meld = longer;
      melded = true;
    }
  }
  // Otherwise looks for two hand cards that make a three-card meld with the plucked card, placed
  // in the first empty meld slot; with no empty slot nothing is melded.
  for (size_t i = 0; !melded && i < s.hand.size(); ++i) {
    for (size_t j = i + 1; !melded && j < s.hand.size(); ++j) {
      const auto empty = std::find_if(s.melds.begin(), s.melds.end(), [](const auto& m) { return m.empty(); });
      if (empty == s.melds.end() || !IsMeld({s.hand[i], s.hand[j], card})) continue;
      *empty = {s.hand[i], s.hand[j], card};
      // j is greater than i, so erasing j first keeps index i pointing at the same card.
      s.hand.erase(s.hand.begin() + static_cast<std::ptrdiff_t>(j));
      s.hand.erase(s.hand.begin() + static_cast<std::ptrdiff_t>(i));
      melded = true;
    }
  }
  // The konditions section is sent only when something was paid.
  std::optional<std::pair<int, std::array<int32_t, kSeats>>> konditions;
  if (melded) {
    const int32_t paid = PayKonditions(seat, before);
    if (paid > 0) {
      std::array<int32_t, kSeats> amounts{};
      amounts[static_cast<size_t>(seat)] = paid;
      konditions = std::make_pair(seat, amounts);
    }
    if (s.hand.empty() && MeldedCards(s.melds) >= kGoingOutCards) return GoOut(seat);
    // The card with the fewest mates of its rank goes.
    size_t worst = 0;
    // Mates count the card itself and go by card % 13; the strict < keeps the earliest card on
    // ties, so in {5,5,9} the 9 goes.
    int fewest = 99;
    for (size_t i = 0; i < s.hand.size(); ++i) {
      const int mates = static_cast<int>(
          std::count_if(s.hand.begin(), s.hand.end(), [&](int c) { return c % 13 == s.hand[i] % 13; }));
      if (mates < fewest) fewest = mates, worst = i;
    }
    // A robot that melded its last cards without going out has nothing left to discard.
    if (!s.hand.empty()) {
      Discard(s.hand[worst]);
      s.hand.erase(s.hand.begin() + static_cast<std::ptrdiff_t>(worst));
    }
  } else if (card >= 0) {
    // An unmelded plucked card goes straight to the muck, so the robot's hand does not change.
    Discard(card);
  }
  acting_ = NextInHand(seat);
  SendState(konditions);
  return 1200;
}

void PanDealer::GrantPlayerTurn() {
  phase_ = Phase::kPlayerTurn;
  plucked_ = -1;
  collected_ = 0;
  // The meld total at the start of the turn is the baseline every submit of this turn pays
  // against.
  turn_melds_before_ = MeldTotal(seats_[static_cast<size_t>(player_seat_)].melds);
  // Picking is always offered; taking the muck top only when there is one.
  mask_ = kMovePick | (muck_.empty() ? 0 : kMoveTakeMuck);
  SendState();
}

int PanDealer::PlayerPicks() {
  // The pick bit is gone once a card is plucked, so a second pick is refused.
  if (phase_ != Phase::kPlayerTurn || (mask_ & kMovePick) == 0) return -1;
  plucked_ = Draw();
  if (plucked_ < 0) {
    // With no card to pluck the turn goes back to Step, which ends the hand on the empty stock.
    phase_ = Phase::kTurn;
    return 100;
  }
  // The plucked card goes to the player before the state that offers its moves.
  send_(pan_wire::kShowPluck, {static_cast<uint8_t>(plucked_)});
  mask_ = kMoveDiscardHeld | kMoveMeld;
  SendState();
  // Set after SendState, so that state still says kPlayerTurn and carries the held card.
  phase_ = Phase::kTurnGoesOn;
  return 0;
}

int PanDealer::PlayerSubmits(const pan_wire::SubmitTurn& turn) {
  // OnPlayerPacket has already checked that a player is seated.
  Seat& me = seats_[static_cast<size_t>(player_seat_)];
  // Any move but the pick or ante makes a submit acceptable.
  const bool granted = (mask_ & (kMoveDiscardHeld | kMoveDiscardHand | kMoveMeld | kMoveFinish | kMoveTakeMuck)) != 0;
  const bool players_turn = phase_ == Phase::kPlayerTurn || phase_ == Phase::kTurnGoesOn;
  if (!players_turn || !granted) return -1;
  // The turn's extra card: the plucked one, or the muck top the player took.
  std::vector<int> before = AllCards(me.hand, me.melds);
  bool took_muck = false;
  if (plucked_ >= 0) {
    before.push_back(plucked_);
  } else if ((mask_ & kMoveTakeMuck) != 0 && !muck_.empty()) {
    before.push_back(muck_.back());
    took_muck = true;
  }
  std::vector<int> after = AllCards(turn.hand, turn.melds);
  // A choice of 0 or more is the card discarded; -1 finishes (the hand must be empty); -2 sends it
  // and keeps the turn.
  if (turn.choice >= 0) after.push_back(turn.choice);
  // Sending it while the plucked card is still held keeps that card held for the rest of the turn.
  const bool still_held = turn.choice == -2 && plucked_ >= 0 && Sorted(before) != Sorted(after);
  if (still_held) after.push_back(plucked_);
  std::vector<int> old_meld_cards = AllCards({}, me.melds);
  const bool valid_melds = std::all_of(turn.melds.begin(), turn.melds.end(),
                                       [](const std::vector<int>& m) { return m.empty() || IsMeld(m); });
  // Requires the same cards before and after, a hand drawn only from the old hand (the extra card
  // cannot stay in the hand), every old melded card still melded, every non-empty meld valid, -1
  // only with an empty hand, -2 only with cards left, and an extra card or a discard from the hand
  // allowed.
  const bool sound = Sorted(before) == Sorted(after) && Within(turn.hand, me.hand) &&
                     Within(old_meld_cards, AllCards({}, turn.melds)) && valid_melds &&
                     (turn.choice != -1 || turn.hand.empty()) && (turn.choice != -2 || !turn.hand.empty()) &&
                     (took_muck || plucked_ >= 0 || (mask_ & kMoveDiscardHand) != 0);
  if (!sound) {
    // The arrangement goes back to what the server holds; the player tries again.
    SendState();
    return -1;
  }
  if (took_muck) muck_.pop_back();
  me.hand = turn.hand;
  me.melds = turn.melds;
  // A held card stays plucked for the rest of the turn.
  if (!still_held) plucked_ = -1;
  const int32_t paid = PayKonditions(player_seat_, turn_melds_before_);
  std::optional<std::pair<int, std::array<int32_t, kSeats>>> konditions;
  if (paid > 0) {
    std::array<int32_t, kSeats> amounts{};
    amounts[static_cast<size_t>(player_seat_)] = paid;
    konditions = std::make_pair(player_seat_, amounts);
    collected_ += paid;
  }
  if (turn.choice >= 0) Discard(turn.choice);
  // A -1 with an empty hand but fewer than eleven melded cards skips going out and ends the turn
  // below without a discard.
  if (me.hand.empty() && MeldedCards(me.melds) >= kGoingOutCards) return GoOut(player_seat_);
  if (turn.choice == -2 || (turn.choice == -1 && !me.hand.empty())) {
    // Sent it: collected, and the turn goes on to a discard.
    mask_ = kMoveDiscardHand | kMoveMeld | (me.hand.empty() ? kMoveFinish : 0) | (still_held ? kMoveDiscardHeld : 0);
    SendState(konditions);
    phase_ = Phase::kTurnGoesOn;
    return 0;
  }
  mask_ = 0;
  // A discard ends the turn and it passes to the next seat in the hand.
  acting_ = NextInHand(player_seat_);
  phase_ = Phase::kTurn;
  SendState(konditions);
  return 900;
}

int PanDealer::GoOut(int seat) {
  std::array<int32_t, kSeats> amounts{};
  // The whole pot goes to the seat that went out, reported in the result section.
  amounts[static_cast<size_t>(seat)] = pot_;
  seats_[static_cast<size_t>(seat)].chips += pot_;
  pot_ = 0;
  mask_ = 0;
  acting_ = -1;
  // Hands stay on the table until the next StartHand.
  phase_ = Phase::kHandOver;
  SendState(std::nullopt, std::make_pair(seat, amounts));
  return 5000;
}

// ---- The player ------------------------------------------------------------------------------------------

int PanDealer::OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) {
  // Without a seated player every packet is ignored.
  if (player_seat_ < 0) return -1;
  Seat& me = seats_[static_cast<size_t>(player_seat_)];
  switch (type) {
    case pan_wire::kPost:
      // The ante is refused outside posting, with a payload, or when the player cannot cover a
      // kondition.
      if (phase_ != Phase::kPosting || !payload.empty() || me.chips < config_.kondition) return -1;
      me.chips -= config_.kondition;
      pot_ += config_.kondition;
      me.in_hand = true;
      mask_ = 0;
      phase_ = Phase::kDeal;
      SendState();
      return 300;
    case pan_wire::kSitOut:
      // Sitting out is recorded in any phase and keeps the player out of later antes; only during
      // posting does the hand go on to the deal, here without a state packet.
      me.sitting_out = true;
      if (phase_ != Phase::kPosting) return -1;
      mask_ = 0;
      phase_ = Phase::kDeal;
      return 300;
    case pan_wire::kSitIn:
      me.sitting_out = false;
      // The state goes out again so the mask no longer offers sitting in.
      SendState();
      return -1;
    case pan_wire::kPickCard:
      return PlayerPicks();
    case pan_wire::kSubmitTurn: {
      const std::optional<pan_wire::SubmitTurn> turn = pan_wire::ReadSubmitTurn(payload);
      // A payload that does not parse is refused without resending the state.
      if (!turn) return -1;
      return PlayerSubmits(*turn);
    }
    default:
      return -1;
  }
}

int PanDealer::ActForPlayerOnTimeout() {
  if (player_seat_ < 0) return -1;
  Seat& me = seats_[static_cast<size_t>(player_seat_)];
  if (phase_ == Phase::kPosting) {
    // The ante is not posted and the hand deals without the player.
    mask_ = 0;
    phase_ = Phase::kDeal;
    return 100;
  }
  // Only kPlayerTurn acts; during kTurnGoesOn the timeout does nothing until Step hands the turn
  // back.
  if (phase_ != Phase::kPlayerTurn) return -1;
  // A player who has not plucked yet plucks now, shown like a pick.
  if (plucked_ < 0 && (mask_ & kMovePick) != 0) {
    plucked_ = Draw();
    if (plucked_ >= 0) send_(pan_wire::kShowPluck, {static_cast<uint8_t>(plucked_)});
  }
  if (plucked_ >= 0) {
    Discard(plucked_);
  } else if ((mask_ & kMoveDiscardHand) != 0 && !me.hand.empty()) {
    Discard(me.hand.back());
    me.hand.pop_back();
  }
  plucked_ = -1;
  mask_ = 0;
  acting_ = NextInHand(player_seat_);
  phase_ = Phase::kTurn;
  SendState();
  return 900;
}

// ---- The game state --------------------------------------------------------------------------------------

void PanDealer::SendState(std::optional<std::pair<int, std::array<int32_t, kSeats>>> konditions,
                          std::optional<std::pair<int, std::array<int32_t, kSeats>>> result, bool deal) {
  pan_wire::GameState state;
  state.hand = hand_number_;
  // Every packet carries a new sequence number.
  state.sequence = ++sequence_;
  const bool between_hands = phase_ == Phase::kIdle || phase_ == Phase::kHandOver || phase_ == Phase::kPosting;
  state.game_flags = between_hands ? 1 : 0;
  state.kondition = config_.kondition;
  state.tops_pot = pot_;
  state.acting = acting_;
  // The held card shows only while the player is to act on it.
  state.held = phase_ == Phase::kPlayerTurn ? plucked_ : -1;
  state.muck_count = static_cast<uint8_t>(std::min<size_t>(muck_.size(), 255));
  // Up to the last eight muck cards, top card at index 7: with a muck a, b, c, muck[7] is c,
  // muck[6] b and muck[5] a.
  for (size_t i = 0; i < 8 && i < muck_.size(); ++i) state.muck[7 - i] = muck_[muck_.size() - 1 - i];
  uint8_t dealt = 0;
  for (int seat = 0; seat < kSeats; ++seat) {
    const Seat& s = seats_[static_cast<size_t>(seat)];
    pan_wire::SeatState& out = state.seats[static_cast<size_t>(seat)];
    if (!s.occupied) continue;
    // Occupied is 0x1, in the hand 0x2, and not sitting out 0x4.
    out.flags = static_cast<uint8_t>(0x1 | (s.sitting_out ? 0 : 0x4) | (s.in_hand ? 0x2 : 0));
    out.amount = s.chips;
    // Other seats show only how many cards they hold; the player's own cards go in the local
    // section.
    out.cards = static_cast<int>(s.hand.size());
    out.melds = s.melds;
    if (s.in_hand) dealt = static_cast<uint8_t>(dealt | (1u << seat));
  }
  state.konditions = konditions;
  state.result = result;
  // The deal section names the dealt seats as bits and the first seat to act, 0 when none.
  if (deal) state.deal = std::make_pair(dealt, static_cast<uint8_t>(NextInHand(dealer_seat_) < 0 ? 0 : NextInHand(dealer_seat_)));
  if (player_seat_ >= 0) {
    // A player sitting out may always sit in again.
    state.mask = mask_ != 0 || !seats_[static_cast<size_t>(player_seat_)].sitting_out ? mask_ : kMoveSitIn;
    // The clock runs only while the player has a move.
    state.clock_seconds = mask_ != 0 ? config_.turn_seconds : 0;
    const Seat& me = seats_[static_cast<size_t>(player_seat_)];
    // The player's cards are sent while in the hand and also after it ends, until StartHand clears
    // them.
    if (me.in_hand || !me.hand.empty()) {
      state.local_cards = true;
      state.hand_cards = me.hand;
      state.local_melds = me.melds;
      state.collected = collected_;
    }
  }
  send_(pan_wire::kGameState, pan_wire::GameStateBytes(state));
}

}  // namespace pan
