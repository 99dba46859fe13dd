/*
 * Runs Chinese Poker hands as a phase machine of waiting, countdown and building, driven by Step.
 * Each Step makes one move, emits packets through the send callback, and returns how many
 * milliseconds the owner should rest, or -1 when nothing happens until the player acts or a seat
 * changes. All state lives in seats_. The step methods share it with the player's packet and
 * timeout handlers, which set the ready, sitting_out and submitted flags that later steps read.
 * The show-down settles every pair of dealt-in seats, capping each payment at the loser's chips
 * and raking each seat's net winnings.
 */
#include "tests/server/dealer/chinese_poker/chinese_poker_dealer.h"

#include <algorithm>
#include <utility>

namespace chinese_poker {

namespace cw = chinese_poker_wire;

namespace {

// Rests that let the client show each step before the next arrives.
constexpr int kAfterPreGameMs = 1000;
// StartCountdown sends these seconds in 2209 and rests 3 * 1000 = 3000 ms before the deal.
constexpr uint32_t kCountdownSeconds = 3;
constexpr int kAfterDealMs = 2500;
constexpr int kBetweenRobotsMs = 1500;
constexpr int kAfterSubmitMs = 800;
// With no player to say ready, the show-down stays this long before the next countdown.
constexpr int kShowDownMs = 6000;
constexpr int kAfterReadyMs = 500;
// A seat plays only with enough chips to pay a few units to each of the others.
constexpr uint32_t kUnitsToPlay = 6;
// A robot holding under ten units (1000 cents at unit 100) is topped up to robot_refill at the
// next deal.
constexpr uint32_t kRobotRefillBelowUnits = 10;
// The code sent in 2205 when the submitted rows are not the cards dealt or the choice is unknown.
constexpr uint8_t kBadHandError = 1;

}  // namespace

ChinesePokerDealer::ChinesePokerDealer(DealerConfig config, Send send)
    : config_(config), send_(std::move(send)), deck_(config.seed) {
  // Deal increments before use, so the first hand dealt is numbered first_hand. first_hand 100
  // leaves 99 here and deals hand 100; first_hand 0 leaves 0 and deals hand 1.
  hand_ = config_.first_hand > 0 ? config_.first_hand - 1 : 0;
}

// Fails on a seat outside 0..kSeats-1 or one already taken. The seat is reset to a fresh Seat so
// that no flags or cards from an earlier occupant remain; robot keeps its default of true.
bool ChinesePokerDealer::SeatRobot(int seat, const std::string& name, uint32_t chips) {
  if (seat < 0 || seat >= kSeats || seats_[seat].occupied) return false;
  seats_[seat] = Seat{};
  seats_[seat].occupied = true;
  seats_[seat].name = name;
  seats_[seat].chips = chips;
  return true;
}

bool ChinesePokerDealer::SeatPlayer(int seat, const std::string& name, uint32_t chips) {
  // Only one player may sit at a time. player_seat_ records the seat that the player's packets and
  // timeouts act on.
  if (player_seat_ >= 0 || seat < 0 || seat >= kSeats || seats_[seat].occupied) return false;
  seats_[seat] = Seat{};
  seats_[seat].occupied = true;
  seats_[seat].robot = false;
  seats_[seat].name = name;
  seats_[seat].chips = chips;
  player_seat_ = seat;
  return true;
}

// Returns the chips the player takes away, or 0 when no player is seated.
uint32_t ChinesePokerDealer::UnseatPlayer() {
  if (player_seat_ < 0) return 0;
  Seat& player = seats_[player_seat_];
  // Leaving a hand before its show-down surrenders it to every other seat, rows submitted or not
  // (the table warns the player so while they build and while they wait for the others): the seat
  // is emptied now, so a submitted hand would otherwise drop out of the show-down unpaid.
  if (phase_ == Phase::kBuilding && player.dealt_in) {
    const SeatHand surrender{Outcome::kSurrendered, {}};
    for (int s = 0; s < kSeats; ++s) {
      if (s == player_seat_ || !seats_[s].dealt_in) continue;
      // Each other seat's hand is scored against a surrender. A positive count is what that seat
      // wins; a count of zero or below moves nothing. Each payment is capped at what the player
      // still holds. In the tests, with two robots and unit 100, a 20000-cent stack pays 200 to
      // each robot and leaves with 19600.
      const int units = Units(seats_[s].hand, surrender);
      const uint32_t paid = std::min(player.chips, static_cast<uint32_t>(std::max(units, 0)) * config_.unit_cents);
      player.chips -= paid;
      seats_[s].chips += paid;
    }
  }
  const uint32_t chips = player.chips;
  // Resetting the seat clears dealt_in as well, so the show-down skips this seat and reports no
  // result for it.
  player = Seat{};
  player_seat_ = -1;
  return chips;
}

int64_t ChinesePokerDealer::AccountedCents() const {
  // Empty seats add nothing. Robot refills raise this total, because they bring chips in from
  // outside the table.
  int64_t total = house_total_;
  for (const Seat& seat : seats_) total += seat.occupied ? seat.chips : 0;
  return total;
}

bool ChinesePokerDealer::AddPlayerChips(uint32_t cents) {
  if (player_seat_ < 0) return false;
  seats_[player_seat_].chips += cents;
  return true;
}

dealer::SeatView ChinesePokerDealer::SeatAt(int seat) const {
  // An empty SeatView is returned for a seat that is out of range or not occupied.
  if (seat < 0 || seat >= kSeats || !seats_[seat].occupied) return {};
  const Seat& s = seats_[seat];
  return {true, s.robot, s.name, s.chips};
}

bool ChinesePokerDealer::Plays(int seat) const {
  const Seat& s = seats_[seat];
  // A seat below kUnitsToPlay units is never counted. Above that, robots always play, while the
  // player must have said ready and must not be sitting out.
  if (!s.occupied || s.chips < kUnitsToPlay * config_.unit_cents) return false;
  return s.robot || (s.ready && !s.sitting_out);
}

int ChinesePokerDealer::CountPlayers() const {
  int count = 0;
  for (int s = 0; s < kSeats; ++s) count += Plays(s) ? 1 : 0;
  return count;
}

cw::SeatAmounts ChinesePokerDealer::Balances() const {
  cw::SeatAmounts balances{};
  // Includes every seat's chips. Empty seats read zero because their Seat was reset or never set.
  for (int s = 0; s < kSeats; ++s) balances[s] = seats_[s].chips;
  return balances;
}

void ChinesePokerDealer::SendPreGame() {
  // dealer_seat_ is -1 before the first deal, so seat 0 goes out as the dealer until then.
  Emit(cw::EncodePreGameState(static_cast<uint8_t>(dealer_seat_ < 0 ? 0 : dealer_seat_), Balances()));
  // pregame_sent_ stops Step and Deal from repeating 2206 while too few can play. Clearing
  // ready_clocked_ marks that no ready clock is running, so a timeout now does not sit the player
  // out.
  pregame_sent_ = true;
  ready_clocked_ = false;
}

bool ChinesePokerDealer::WaitingForPlayer() const {
  if (player_seat_ < 0) return false;
  const Seat& player = seats_[player_seat_];
  switch (phase_) {
    // Plays does not count the unready player, so CountPlayers() >= 1 means at least one other
    // seat would play.
    case Phase::kWaiting:
      // Worth waiting for only when someone else would play.
      return opened_ && !player.sitting_out && !player.ready && CountPlayers() >= 1;
    case Phase::kBuilding:
      // While building, the player is waited for only after every dealt-in robot has submitted.
      // This lets Step submit the robots one by one first.
      if (!player.dealt_in || player.submitted) return false;
      for (const Seat& seat : seats_) {
        if (seat.robot && seat.dealt_in && !seat.submitted) return false;
      }
      return true;
    case Phase::kCountdown: return false;
  }
  return false;
}

int ChinesePokerDealer::Step() {
  // A -1 here tells the owner to rest until the player's packet or timeout handler runs.
  if (WaitingForPlayer()) return -1;
  switch (phase_) {
    case Phase::kWaiting:
      // The first Step only opens the table with 2206 and asks for a 1000 ms rest before players
      // are counted.
      if (!opened_) {
        opened_ = true;
        SendPreGame();
        return kAfterPreGameMs;
      }
      if (CountPlayers() < 2) {
        // Too few to play: the table goes back to its pre-game state, once.
        if (!pregame_sent_) SendPreGame();
        return -1;
      }
      // Two or more playing seats start the countdown.
      return StartCountdown();
    case Phase::kCountdown: return Deal();
    case Phase::kBuilding:
      // Each Step submits one unsubmitted robot, so the client sees each 2204 with a rest between
      // them. Once none remain, the next Step shows the hands down.
      for (const Seat& seat : seats_) {
        if (seat.robot && seat.dealt_in && !seat.submitted) return SubmitNextRobot();
      }
      return ShowDown();
  }
  return -1;
}

int ChinesePokerDealer::StartCountdown() {
  Emit(cw::EncodeAlmostStart(kCountdownSeconds));
  phase_ = Phase::kCountdown;
  // Converts seconds to milliseconds: 3 gives 3000.
  return static_cast<int>(kCountdownSeconds * 1000);
}

cw::BuildHandState ChinesePokerDealer::DealPacket() const {
  cw::BuildHandState packet;
  packet.hand = hand_;
  packet.dealer_seat = static_cast<uint8_t>(dealer_seat_);
  packet.options = cw::kSurrenderAllowed;
  // Own cards stay kNoCard unless the player is dealt in; robots' cards never go into this field.
  packet.own_cards.fill(cw::kNoCard);
  for (int s = 0; s < kSeats; ++s) {
    if (!seats_[s].dealt_in) continue;
    // Bit s marks seat s as in the hand. Robots on seats 0 and 2 give 0b0101.
    packet.sitting_in = static_cast<uint8_t>(packet.sitting_in | (1u << s));
    packet.counts[s] = static_cast<uint8_t>(seats_[s].cards.size());
  }
  const bool builds = player_seat_ >= 0 && seats_[player_seat_].dealt_in;
  if (builds) {
    const std::vector<Card>& cards = seats_[player_seat_].cards;
    for (size_t i = 0; i < cards.size(); ++i) packet.own_cards[i] = static_cast<uint8_t>(cards[i]);
  }
  packet.balances = Balances();
  // The table's turn clock shows these seconds, so only a player with a hand to build is given
  // time; one who watches or sits this hand out sees no clock.
  packet.seconds = builds ? config_.decision_seconds : 0;
  return packet;
}

int ChinesePokerDealer::Deal() {
  for (Seat& seat : seats_) {
    // Refills happen before the count, so a robot low on chips is topped up rather than left out.
    // refilled_ records the cents added: 400 chips topped up to 50000 adds 49600.
    if (seat.occupied && seat.robot && seat.chips < kRobotRefillBelowUnits * config_.unit_cents) {
      refilled_ += static_cast<int64_t>(config_.robot_refill) - seat.chips;
      seat.chips = config_.robot_refill;
    }
  }
  // The count is taken again because the player may have sat out or left during the countdown.
  // With fewer than two players the table returns to waiting and sends 2206 only if it has not
  // been sent since the last deal.
  if (CountPlayers() < 2) {
    phase_ = Phase::kWaiting;
    if (!pregame_sent_) SendPreGame();
    return -1;
  }
  ++hand_;
  for (int step = 1; step <= kSeats; ++step) {
    // The button moves to the next occupied seat after the current one; from -1 the first seat
    // tried is seat 0. If no seat is occupied, the button stays where it is.
    const int seat = (dealer_seat_ + step + kSeats) % kSeats;
    if (seats_[seat].occupied) {
      dealer_seat_ = seat;
      break;
    }
  }
  deck_.Shuffle();
  for (int s = 0; s < kSeats; ++s) {
    Seat& seat = seats_[s];
    // Who plays is fixed here for the whole hand. Every seat, dealt in or not, loses the flags,
    // cards and hand of the last hand.
    seat.dealt_in = Plays(s);
    seat.submitted = false;
    seat.hand = SeatHand{};
    seat.cards.clear();
    if (seat.dealt_in) {
      for (int c = 0; c < cw::kCards; ++c) seat.cards.push_back(deck_.Deal());
    }
  }
  // The seat flags come first: the client builds only when its seat is in the hand and present.
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (!seat.occupied) continue;
    // Robots always count as present; the player counts as present unless sitting out.
    const bool present = seat.robot || !seat.sitting_out;
    Emit(cw::EncodeSeatFlags(static_cast<uint8_t>(s), cw::kSeatOccupied | (seat.dealt_in ? cw::kSeatInHand : 0) |
                                                          (present ? cw::kSeatPresent : 0)));
  }
  Emit(cw::Encode(DealPacket()));
  // The player's ready is used up by this hand, so the next hand needs a fresh ready.
  if (player_seat_ >= 0) seats_[player_seat_].ready = false;
  phase_ = Phase::kBuilding;
  // Cleared so that 2206 goes out once again if the next hand cannot start.
  pregame_sent_ = false;
  return kAfterDealMs;
}

void ChinesePokerDealer::Submit(int seat, SeatHand hand) {
  seats_[seat].hand = hand;
  seats_[seat].submitted = true;
  // 2204 names only the hand and the seat; the rows stay unseen until the show-down.
  Emit(cw::EncodeSubmitNotification(hand_, static_cast<uint8_t>(seat)));
}

int ChinesePokerDealer::SubmitNextRobot() {
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (!seat.robot || !seat.dealt_in || seat.submitted) continue;
    // A robot holding a natural declares it. Any other robot submits the rule layout as a normal
    // hand.
    const bool natural = !NaturalName(seat.cards).empty();
    Submit(s, {natural ? Outcome::kNatural : Outcome::kNormal, ArrangeByRule(seat.cards)});
    return kBetweenRobotsMs;
  }
  return kAfterSubmitMs;
}

void ChinesePokerDealer::SubmitForPlayer(const cw::ClientPacket& packet) {
  const std::vector<Card>& dealt = seats_[player_seat_].cards;
  Arrangement rows{};
  for (int i = 0; i < cw::kCards; ++i) rows[i] = static_cast<Card>(packet.rows[i]);
  std::vector<Card> sorted_rows(rows.begin(), rows.end());
  std::vector<Card> sorted_dealt = dealt;
  std::sort(sorted_rows.begin(), sorted_rows.end());
  std::sort(sorted_dealt.begin(), sorted_dealt.end());
  // Sorting both sides compares the rows as multisets. A card sent twice with another card missing
  // fails, even though the count is still thirteen.
  const bool same_cards = sorted_rows == sorted_dealt;
  Arrangement as_dealt{};
  // The cards in dealt order are the fallback rows, used whenever the player's rows are not the
  // dealt cards.
  std::copy_n(dealt.begin(), std::min<size_t>(dealt.size(), as_dealt.size()), as_dealt.begin());

  // The surrender is checked before the card check, so a surrender draws no 2205 even with wrong
  // rows. The rows shown are the player's own when they match the deal, and the dealt order
  // otherwise.
  if (packet.choice == cw::kSurrender) {
    Submit(player_seat_, {Outcome::kSurrendered, same_cards ? rows : as_dealt});
    return;
  }
  // Choices above kSurrender are unknown. Both they and wrong cards get 2205 with kBadHandError
  // and are scored as a surrender.
  if (!same_cards || packet.choice > cw::kSurrender) {
    Emit(cw::EncodeServerError(hand_, kBadHandError));
    Submit(player_seat_, {Outcome::kSurrendered, as_dealt});
    return;
  }
  if (packet.choice == cw::kNatural) {
    // The natural is judged on the dealt cards, not on the rows sent; declaring a natural the deal
    // does not hold fouls the hand.
    Submit(player_seat_, {NaturalName(dealt).empty() ? Outcome::kFouled : Outcome::kNatural, rows});
    return;
  }
  // Otherwise the rows stand as sent: a normal hand unless Fouled reports them fouled.
  Submit(player_seat_, {Fouled(rows) ? Outcome::kFouled : Outcome::kNormal, rows});
}

int ChinesePokerDealer::ShowDown() {
  cw::BuildShowState packet;
  packet.hand = hand_;
  packet.dealer_seat = static_cast<uint8_t>(dealer_seat_);
  // Holds the net cents each seat won or lost this hand, summed over all its pairings.
  std::array<int64_t, kSeats> results{};
  for (int a = 0; a < kSeats; ++a) {
    for (int b = a + 1; b < kSeats; ++b) {
      if (!seats_[a].dealt_in || !seats_[b].dealt_in) continue;
      // Each unordered pair is scored once. A positive count means seat a wins that many units
      // from seat b; a negative count means b wins from a.
      const int units = Units(seats_[a].hand, seats_[b].hand);
      if (units == 0) continue;
      const int winner = units > 0 ? a : b;
      const int loser = units > 0 ? b : a;
      // Payment is capped at the loser's chips, so no balance goes below zero. For example, 3
      // units at 100 against a seat holding 250 moves 250.
      const uint32_t paid =
          std::min(seats_[loser].chips, static_cast<uint32_t>(units > 0 ? units : -units) * config_.unit_cents);
      seats_[loser].chips -= paid;
      seats_[winner].chips += paid;
      results[loser] -= paid;
      results[winner] += paid;
    }
  }
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    // Seats out of the hand keep kNoCard rows and get no texts and no result.
    packet.rows[s].fill(cw::kNoCard);
    if (!seat.dealt_in) continue;
    packet.sitting_in = static_cast<uint8_t>(packet.sitting_in | (1u << s));
    packet.counts[s] = static_cast<uint8_t>(seat.cards.size());
    if (results[s] > 0) {
      // Only a positive net is raked, rounded down: 400 won at 5 percent takes 20 and reports 380.
      // Losers' results stay whole units.
      const uint32_t take = static_cast<uint32_t>(results[s]) * config_.rake_percent / 100;
      seats_[s].chips -= take;
      results[s] -= take;
      packet.house_take += take;
      house_total_ += take;
    }
    for (int i = 0; i < cw::kCards; ++i) packet.rows[s][i] = static_cast<uint8_t>(seat.hand.rows[i]);
    const std::array<std::string, 3> texts = RowTexts(seat.hand);
    packet.texts[s] = {texts[0], texts[1], texts[2]};
    packet.results[s] = static_cast<int32_t>(results[s]);
  }
  packet.balances = Balances();
  packet.seconds = config_.decision_seconds;
  Emit(cw::Encode(packet));
  // From here the player's ready runs on the clock, so a timeout before the next deal sits the
  // player out.
  ready_clocked_ = true;
  if (player_seat_ >= 0) seats_[player_seat_].ready = false;
  phase_ = Phase::kWaiting;
  // 6000 ms is the show-down's display time. The next Step still returns -1 while WaitingForPlayer
  // holds for the player's ready.
  return kShowDownMs;
}

int ChinesePokerDealer::OnDealReady() {
  if (player_seat_ < 0) return -1;
  Seat& player = seats_[player_seat_];
  // Below kUnitsToPlay units the ready is refused with reply 1, and the player stays unready.
  if (player.chips < kUnitsToPlay * config_.unit_cents) {
    Emit(cw::EncodeReplyDealReady(1));
    return -1;
  }
  player.ready = true;
  // Saying ready also ends sitting out.
  player.sitting_out = false;
  Emit(cw::EncodeReplyDealReady(0));
  // In the waiting phase the owner is asked to step again after 500 ms so that the countdown can
  // start. In the other phases -1 is returned, because the next Step is already scheduled.
  return phase_ == Phase::kWaiting ? kAfterReadyMs : -1;
}

int ChinesePokerDealer::OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) {
  const std::optional<cw::ClientPacket> packet = cw::DecodeClient(type, payload);
  // Packets that do not decode are dropped with no reply.
  if (!packet.has_value()) return -1;
  switch (packet->type) {
    case cw::kDealReady: return OnDealReady();
    case cw::kSitOut:
      if (player_seat_ >= 0) {
        // Sitting out clears ready too, so the player is not dealt into the next hand.
        seats_[player_seat_].sitting_out = true;
        seats_[player_seat_].ready = false;
      }
      return -1;
    case cw::kSubmitHand: {
      // A submit is ignored, and nothing is sent, if it names another hand, arrives outside
      // building, or comes from a player who is not dealt in or has already submitted.
      if (phase_ != Phase::kBuilding || player_seat_ < 0 || packet->hand != hand_) return -1;
      const Seat& player = seats_[player_seat_];
      if (!player.dealt_in || player.submitted) return -1;
      SubmitForPlayer(*packet);
      return kAfterSubmitMs;
    }
    default: return -1;
  }
}

int ChinesePokerDealer::ActForPlayerOnTimeout() {
  // With no player there is nothing to time out, and the owner rests 500 ms.
  if (player_seat_ < 0) return kAfterReadyMs;
  Seat& player = seats_[player_seat_];
  if (phase_ == Phase::kBuilding && player.dealt_in && !player.submitted) {
    // An unsubmitted hand gets the robots' rule layout as a normal hand.
    Submit(player_seat_, {Outcome::kNormal, ArrangeByRule(player.cards)});
    return kAfterSubmitMs;
  }
  if (phase_ == Phase::kWaiting) {
    // A pre-game state shows the player no clock: nothing has run out.
    if (!ready_clocked_) return -1;
    player.sitting_out = true;
    player.ready = false;
    // After a show-down the player sits out, and 2210 clears the client's automatic ready.
    Emit(cw::EncodeCancelAutoReady());
  }
  return kAfterReadyMs;
}

void ChinesePokerDealer::OnPlayerJoined() {
  // Outside building, a joining client gets the current pre-game state, but only once the table
  // has opened.
  if (phase_ != Phase::kBuilding) {
    if (opened_) SendPreGame();
    return;
  }
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (!seat.occupied) continue;
    // Every occupied seat is reported present here, even a player who is sitting out; this differs
    // from the flags Deal sends.
    Emit(cw::EncodeSeatFlags(static_cast<uint8_t>(s),
                             cw::kSeatOccupied | (seat.dealt_in ? cw::kSeatInHand : 0) | cw::kSeatPresent));
  }
  Emit(cw::Encode(DealPacket()));
  for (int s = 0; s < kSeats; ++s) {
    // Replays 2204 for each submitted seat, so a client joining mid-hand sees who has already
    // submitted.
    if (seats_[s].dealt_in && seats_[s].submitted) Emit(cw::EncodeSubmitNotification(hand_, static_cast<uint8_t>(s)));
  }
}

std::unique_ptr<dealer::TableDealer> MakeChinesePokerTableDealer(const dealer::TableSetup& setup,
                                                                 dealer::TableDealer::Send send) {
  DealerConfig config;
  config.seed = setup.seed;
  config.first_hand = setup.first_hand;
  // The unit is the ante, else the small stake, else 100 cents. Ante 0 and small 50 give a unit of
  // 50 and a robot refill of 100 * 50 = 5000.
  config.unit_cents = setup.stakes.ante_cents > 0    ? setup.stakes.ante_cents
                      : setup.stakes.small_cents > 0 ? setup.stakes.small_cents
                                                     : 100;
  config.decision_seconds = setup.turn_seconds;
  config.robot_refill = 100 * config.unit_cents;
  return std::make_unique<ChinesePokerDealer>(config, std::move(send));
}

}  // namespace chinese_poker
