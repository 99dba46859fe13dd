/*
 * Runs Big 2 hands at one table, driven from outside: each Step moves the phase from waiting to
 * countdown to deal, then through the moves, then to the hand's end, and returns how many
 * milliseconds to rest, or -1 to wait for the player or a time-out. Every move passes through
 * Apply, which updates the table, then either ends the hand or calls NextTurn, which in turn calls
 * CheckAutomaticPass. The seats array, the table and the turn are shared by the robot path, the
 * player's packets and the time-out path. Packets go out through the send callback, built by
 * StateBytes and the other Send helpers.
 */
#include "tests/server/dealer/big2/big2_dealer.h"

#include <algorithm>
#include <utility>

namespace big2 {

namespace {

// Rests in milliseconds, returned by Step and Apply to the table runner.
constexpr int kDealRest = 800;
constexpr int kMoveRest = 1100;
constexpr int kCountdownSeconds = 2;
constexpr int kHandEndRest = 4000;
// Byte sent in a seat field when no seat applies.
constexpr uint8_t kNoSeat = 255;
constexpr int kHandSize = 13;

// Writes big-endian, so 2 becomes 00 00 00 02.
void Put32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

// Pads to a fixed width with 0xFF and drops cards past `size`; a table of {15} at width 5 is
// written as 15 FF FF FF FF.
void PutCards(std::vector<uint8_t>* out, const Cards& cards, size_t size) {
  for (size_t i = 0; i < size; ++i) out->push_back(i < cards.size() ? cards[i] : 0xFF);
}

// The caller must hold at least at + 4 bytes; OnPlayerPacket checks the payload size before
// calling this.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

}  // namespace

Big2Dealer::Big2Dealer(DealerConfig config, Send send)
    : config_(config), send_(std::move(send)), deck_(config.seed), hand_(config.first_hand - 1) {}

bool Big2Dealer::SeatRobot(int seat, const std::string& name, uint32_t chips) {
  if (seat < 0 || seat >= kSeats || seats_[static_cast<size_t>(seat)].occupied) return false;
  Seat& s = seats_[static_cast<size_t>(seat)];
  // Resets the whole seat so cards or flags from an earlier occupant do not carry over.
  s = Seat{};
  s.occupied = true;
  s.robot = true;
  s.name = name;
  s.chips = chips;
  return true;
}

bool Big2Dealer::SeatPlayer(int seat, const std::string& name, uint32_t chips) {
  // Only one player seat exists; a second SeatPlayer is refused until UnseatPlayer runs.
  if (player_seat_ >= 0 || seat < 0 || seat >= kSeats || seats_[static_cast<size_t>(seat)].occupied) return false;
  Seat& s = seats_[static_cast<size_t>(seat)];
  s = Seat{};
  s.occupied = true;
  s.robot = false;
  s.name = name;
  s.chips = chips;
  player_seat_ = seat;
  if (phase_ != Phase::kPlay) SendPreGame();
  return true;
}

uint32_t Big2Dealer::UnseatPlayer() {
  if (player_seat_ < 0) return 0;
  const int seat = player_seat_;
  Seat& s = seats_[static_cast<size_t>(seat)];
  // Surrendering first means the returned chips are already reduced by what the player paid the
  // others.
  if (phase_ == Phase::kPlay && s.in_hand && !s.left) Surrender(seat);
  const uint32_t chips = s.chips;
  s.occupied = false;
  s.chips = 0;
  s.name.clear();
  player_seat_ = -1;
  return chips;
}

int64_t Big2Dealer::AccountedCents() const {
  int64_t total = house_total_;
  for (const Seat& s : seats_) total += s.occupied ? s.chips : 0;
  return total;
}

bool Big2Dealer::AddPlayerChips(uint32_t cents) {
  // Refused during play so a seat's chips cannot change between the deal's stake check and the
  // settlement.
  if (player_seat_ < 0 || phase_ == Phase::kPlay) return false;
  seats_[static_cast<size_t>(player_seat_)].chips += cents;
  return true;
}

void Big2Dealer::OnPlayerJoined() {
  if (phase_ == Phase::kPlay) {
    SendFlags();
    SendGameState();
  } else {
    SendPreGame();
  }
}

// ---- Steps ---------------------------------------------------------------------------------------------

bool Big2Dealer::PlayerHolds() const {
  if (player_seat_ < 0) return false;
  const Seat& s = seats_[static_cast<size_t>(player_seat_)];
  // True while the seated player has neither readied nor sat out; this blocks the countdown.
  return !s.ready && !s.sitting_out;
}

int Big2Dealer::Step() {
  switch (phase_) {
    case Phase::kEnded:
      // Moving to waiting first makes a finished hand wait for ready again, since EndHand cleared
      // every ready flag.
      phase_ = Phase::kWaiting;
      return PlayerHolds() ? -1 : StartCountdown();
    case Phase::kWaiting:
      return PlayerHolds() ? -1 : StartCountdown();
    case Phase::kAlmost:
      return Deal();
    case Phase::kPlay:
      // The pass was held back one step so the state with no seat in turn went out first.
      if (auto_pass_pending_) {
        auto_pass_pending_ = false;
        return Apply(player_seat_, {}, kAutoPassed);
      }
      // The player's own turn waits for a packet or ActForPlayerOnTimeout.
      if (turn_ == player_seat_) return -1;
      return PlayRobot();
  }
  return -1;
}

int Big2Dealer::StartCountdown() {
  int players = 0;
  for (const Seat& s : seats_) {
    // Robots always count; a human counts only when ready and not sitting out.
    if (s.occupied && (s.robot || (s.ready && !s.sitting_out))) ++players;
  }
  if (players < 2) return -1;
  std::vector<uint8_t> payload;
  // Payload: four bytes of seconds, then one zero byte.
  Put32(&payload, kCountdownSeconds);
  payload.push_back(0);
  send_(kAlmostStart, payload);
  phase_ = Phase::kAlmost;
  return kCountdownSeconds * 1000;
}

int Big2Dealer::Deal() {
  // The stake covers the worst loss, all 13 cards: at 10 cents a card it is 130.
  const uint32_t stake = kHandSize * config_.cents_per_card;
  dealt_in_ = 0;
  for (int seat = 0; seat < kSeats; ++seat) {
    Seat& s = seats_[static_cast<size_t>(seat)];
    s.cards.clear();
    s.left = false;
    s.result = 0;
    if (s.occupied && s.robot && s.chips < stake) {
      s.chips += config_.robot_refill;
      refilled_ += config_.robot_refill;
    }
    s.in_hand = s.occupied && (s.robot || (s.ready && !s.sitting_out)) && s.chips >= stake;
    // One bit per seat: seats 0, 1 and 3 give 0x0B.
    if (s.in_hand) dealt_in_ |= static_cast<uint8_t>(1u << seat);
  }
  // The hand number is not advanced when the deal is called off.
  if (__builtin_popcount(dealt_in_) < 2) {
    phase_ = Phase::kWaiting;
    return -1;
  }
  ++hand_;
  round_ = 1;
  do {
    // Ends because at least two seats are in the hand.
    dealer_ = (dealer_ + 1) % kSeats;
  } while (!seats_[static_cast<size_t>(dealer_)].in_hand);
  deck_.Shuffle();
  for (int seat = 0; seat < kSeats; ++seat) {
    Seat& s = seats_[static_cast<size_t>(seat)];
    if (!s.in_hand) continue;
    // A script replaces the shuffled cards once; the flag is cleared below so the next deal
    // shuffles.
    if (has_script_) {
      s.cards = scripted_[static_cast<size_t>(seat)];
      continue;
    }
    for (int i = 0; i < kHandSize; ++i) s.cards.push_back(static_cast<uint8_t>(deck_.Deal()));
  }
  has_script_ = false;
  // The holder of the lowest card dealt leads.
  int lowest = 52;
  // Seats out of the hand hold no cards (cleared above), so only dealt seats can lead.
  for (int seat = 0; seat < kSeats; ++seat) {
    for (uint8_t card : seats_[static_cast<size_t>(seat)].cards) {
      if (CardOrder(card) < lowest) {
        lowest = CardOrder(card);
        turn_ = seat;
      }
    }
  }
  table_.clear();
  previous_.clear();
  table_owner_ = -1;
  passes_ = 0;
  last_seat_ = -1;
  last_move_ = kNoMove;
  house_take_ = 0;
  auto_pass_pending_ = false;
  phase_ = Phase::kPlay;
  // Flags go out before the state so the client knows who is in the hand.
  SendFlags();
  SendGameState();
  return kDealRest;
}

int Big2Dealer::PlayRobot() {
  const int seat = turn_;
  // No beating play means a pass.
  const std::optional<Cards> play = LowestBeating(seats_[static_cast<size_t>(seat)].cards, table_);
  return Apply(seat, play ? *play : Cards{}, kPassed);
}

int Big2Dealer::Apply(int seat, const Cards& cards, Move move) {
  Seat& s = seats_[static_cast<size_t>(seat)];
  if (!cards.empty()) {
    // Each card is erased once; callers must make sure the seat holds every card, as
    // OnPlayerPacket does.
    for (uint8_t card : cards) s.cards.erase(std::find(s.cards.begin(), s.cards.end(), card));
    previous_ = table_;
    table_ = cards;
    table_owner_ = seat;
    passes_ = 0;
    last_move_ = kPlayed;
  } else {
    ++passes_;
    last_move_ = move;
  }
  last_seat_ = seat;
  // Every move, passes included, advances the round, so a submission echoing an older round is
  // refused.
  ++round_;
  if (s.cards.empty()) {
    EndHand(seat);
    // EndHand sends the hand end, so no game state is sent here.
    return kHandEndRest;
  }
  NextTurn();
  SendGameState();
  return kMoveRest;
}

int Big2Dealer::ActiveCount() const {
  int count = 0;
  for (const Seat& s : seats_) count += s.in_hand && !s.left ? 1 : 0;
  return count;
}

void Big2Dealer::NextTurn() {
  const auto active = [this](int seat) {
    const Seat& s = seats_[static_cast<size_t>(seat)];
    return s.in_hand && !s.left;
  };
  int next = turn_;
  // Looks at up to four seats past the current turn for one still in the hand.
  for (int i = 0; i < kSeats; ++i) {
    next = (next + 1) % kSeats;
    if (active(next)) break;
  }
  // Everyone else passed: the table is cleared and the last to play (or, when they are gone, the
  // next seat) leads.
  if (table_owner_ >= 0 && (next == table_owner_ || (!active(table_owner_) && passes_ >= ActiveCount()))) {
    table_.clear();
    previous_.clear();
    table_owner_ = -1;
    passes_ = 0;
  }
  turn_ = next;
  CheckAutomaticPass();
}

void Big2Dealer::CheckAutomaticPass() {
  auto_pass_pending_ = player_seat_ >= 0 && turn_ == player_seat_ &&
                       MustPass(seats_[static_cast<size_t>(player_seat_)].cards.size(), table_);
}

void Big2Dealer::EndHand(int winner) {
  uint32_t won = 0;
  for (int seat = 0; seat < kSeats; ++seat) {
    Seat& s = seats_[static_cast<size_t>(seat)];
    if (seat == winner || !s.in_hand || s.left) continue;
    // Each loser pays for their remaining cards, capped at their chips; surrendered seats are
    // skipped because Surrender already charged them.
    const uint32_t owed = std::min<uint32_t>(static_cast<uint32_t>(s.cards.size()) * config_.cents_per_card, s.chips);
    s.chips -= owed;
    s.result -= static_cast<int32_t>(owed);
    won += owed;
  }
  // The house keeps 5%, capped at 100 cents: a win of 520 gives 26, a win of 4000 gives 100.
  house_take_ = std::min<uint32_t>(won / 20, 100);
  house_total_ += house_take_;
  Seat& w = seats_[static_cast<size_t>(winner)];
  w.chips += won - house_take_;
  w.result += static_cast<int32_t>(won - house_take_);
  turn_ = -1;
  auto_pass_pending_ = false;
  phase_ = Phase::kEnded;
  for (Seat& s : seats_) s.ready = false;
  SendHandEnd();
}

void Big2Dealer::Surrender(int seat) {
  Seat& s = seats_[static_cast<size_t>(seat)];
  // Example: five cards left at 10 cents pays 50 to each other active seat, capped by whatever
  // chips remain, so later seats may get less.
  const uint32_t per_seat = static_cast<uint32_t>(s.cards.size()) * config_.cents_per_card;
  for (int other = 0; other < kSeats; ++other) {
    Seat& o = seats_[static_cast<size_t>(other)];
    if (other == seat || !o.in_hand || o.left) continue;
    const uint32_t paid = std::min(per_seat, s.chips);
    s.chips -= paid;
    s.result -= static_cast<int32_t>(paid);
    o.chips += paid;
    o.result += static_cast<int32_t>(paid);
  }
  s.left = true;
  s.cards.clear();
  // With one seat left, that seat wins the hand at once.
  if (ActiveCount() == 1) {
    for (int other = 0; other < kSeats; ++other) {
      const Seat& o = seats_[static_cast<size_t>(other)];
      if (o.in_hand && !o.left) EndHand(other);
    }
    return;
  }
  // When the leaver held the turn, the move is recorded as absent and the turn moves on.
  if (turn_ == seat) {
    last_seat_ = seat;
    last_move_ = kAbsent;
    NextTurn();
  }
  SendGameState();
}

// ---- The player's packets ------------------------------------------------------------------------------

int Big2Dealer::OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) {
  if (player_seat_ < 0) return -1;
  Seat& me = seats_[static_cast<size_t>(player_seat_)];
  switch (type) {
    case kDealReady: {
      if (!payload.empty()) return -1;
      // Reply byte 0 accepts; 1 means the chips do not cover a 13-card stake, and the player stays
      // unready.
      const bool can_pay = me.chips >= kHandSize * config_.cents_per_card;
      send_(kReplyDealReady, {static_cast<uint8_t>(can_pay ? 0 : 1)});
      if (!can_pay) return -1;
      me.ready = true;
      me.sitting_out = false;
      // A short rest lets Step start the countdown soon.
      return phase_ == Phase::kWaiting || phase_ == Phase::kEnded ? 300 : -1;
    }
    case kSitOut:
      if (!payload.empty()) return -1;
      me.sitting_out = true;
      me.ready = false;
      return -1;
    case kSubmitTurn: {
      // Layout: 4 bytes hand, 4 bytes round, a kind byte (0 pass, otherwise the number of cards),
      // then 5 card bytes padded.
      if (payload.size() != 14) return -1;
      const uint32_t hand = Read32(payload, 0);
      const uint32_t round = Read32(payload, 4);
      const uint8_t kind = payload[8];
      if (phase_ != Phase::kPlay || turn_ != player_seat_ || auto_pass_pending_ || hand != hand_ ||
          round != round_) {
        SendGameState();
        return -1;
      }
      if (kind == 0) return Apply(player_seat_, {}, kPassed);
      // Capping at 5 keeps the slice inside the 14 bytes; a kind above 5 is still refused by
      // `held`.
      const Cards cards(payload.begin() + 9, payload.begin() + 9 + std::min<uint8_t>(kind, 5));
      bool held = kind <= 5;
      for (uint8_t card : cards) held = held && std::count(me.cards.begin(), me.cards.end(), card) == 1;
      if (!held || !Beats(cards, table_)) {
        SendGameState();
        return -1;
      }
      return Apply(player_seat_, cards, kPlayed);
    }
    default:
      return -1;
  }
}

bool Big2Dealer::WaitingForPlayer() const {
  if (player_seat_ < 0) return false;
  // During an automatic pass nothing is asked of the player.
  if (phase_ == Phase::kPlay) return turn_ == player_seat_ && !auto_pass_pending_;
  return phase_ == Phase::kWaiting && PlayerHolds();
}

int Big2Dealer::ActForPlayerOnTimeout() {
  if (player_seat_ < 0) return -1;
  Seat& me = seats_[static_cast<size_t>(player_seat_)];
  if (phase_ == Phase::kPlay && turn_ == player_seat_ && !auto_pass_pending_) {
    // On a lead, the beating play against an empty table is played.
    if (table_.empty()) return Apply(player_seat_, *LowestBeating(me.cards, table_), kPlayed);
    return Apply(player_seat_, {}, kTimedOut);
  }
  if (PlayerHolds()) {
    // Sitting out lets the countdown start without this player.
    me.sitting_out = true;
    return 200;
  }
  return -1;
}

dealer::SeatView Big2Dealer::SeatAt(int seat) const {
  // An out-of-range seat gets a default, empty view.
  if (seat < 0 || seat >= kSeats) return {};
  const Seat& s = seats_[static_cast<size_t>(seat)];
  return {s.occupied, s.robot, s.name, s.chips};
}

// ---- Packets -------------------------------------------------------------------------------------------

std::vector<uint8_t> Big2Dealer::StateBytes(bool hand_end) const {
  std::vector<uint8_t> out;
  Put32(&out, hand_);
  Put32(&out, round_);
  out.push_back(static_cast<uint8_t>(dealer_));
  if (hand_end) out.push_back(dealt_in_);
  for (const Seat& s : seats_) out.push_back(static_cast<uint8_t>(s.in_hand ? s.cards.size() : 0));
  const Cards none;
  PutCards(&out, player_seat_ >= 0 ? seats_[static_cast<size_t>(player_seat_)].cards : none, 17);
  for (const Seat& s : seats_) Put32(&out, s.chips);
  if (hand_end) {
    for (const Seat& s : seats_) Put32(&out, static_cast<uint32_t>(s.result));
    Put32(&out, house_take_);
  }
  out.push_back(1);  // play goes round in seat order
  // A turn to be passed for the player is nobody's yet: the table must not run its clock.
  out.push_back(turn_ >= 0 && !auto_pass_pending_ ? static_cast<uint8_t>(turn_) : kNoSeat);
  out.push_back(static_cast<uint8_t>(table_.size()));
  PutCards(&out, table_, 5);
  // The hand end carries the ready clock, while a game state carries the turn clock.
  Put32(&out, hand_end ? config_.ready_seconds : config_.turn_seconds);
  out.push_back(last_seat_ >= 0 ? static_cast<uint8_t>(last_seat_) : kNoSeat);
  out.push_back(last_move_);
  out.push_back(static_cast<uint8_t>(previous_.size()));
  PutCards(&out, previous_, 5);
  // The table owner is sent only in a game state.
  if (!hand_end) out.push_back(table_owner_ >= 0 ? static_cast<uint8_t>(table_owner_) : kNoSeat);
  return out;
}

void Big2Dealer::SendGameState() { send_(kGameState, StateBytes(false)); }

void Big2Dealer::SendHandEnd() { send_(kHandEnd, StateBytes(true)); }

void Big2Dealer::SendPreGame() {
  // Payload: the dealer's seat, then four 32-bit chip counts.
  std::vector<uint8_t> payload{static_cast<uint8_t>(dealer_)};
  for (const Seat& s : seats_) Put32(&payload, s.chips);
  send_(kPreGame, payload);
}

void Big2Dealer::SendFlags() {
  for (int seat = 0; seat < kSeats; ++seat) {
    const Seat& s = seats_[static_cast<size_t>(seat)];
    if (!s.occupied) continue;
    std::vector<uint8_t> payload{static_cast<uint8_t>(seat)};
    // Occupied, in the hand, present.
    Put32(&payload, s.in_hand ? 7u : 5u);
    send_(kUpdatePlayerFlags, payload);
  }
}

std::unique_ptr<dealer::TableDealer> MakeBig2TableDealer(const dealer::TableSetup& setup,
                                                         dealer::TableDealer::Send send) {
  DealerConfig config;
  config.seed = setup.seed;
  config.first_hand = setup.first_hand;
  // The stakes' ante is taken as the price per card, with 25 cents when no ante is set.
  config.cents_per_card = setup.stakes.ante_cents > 0 ? setup.stakes.ante_cents : 25;
  config.turn_seconds = setup.turn_seconds;
  // A refill is forty full stakes: at 25 cents a card, 13000 cents.
  config.robot_refill = 40 * kHandSize * config.cents_per_card;
  return std::make_unique<Big2Dealer>(config, std::move(send));
}

}  // namespace big2
