// Money is kept at every dealt table: robots and a player who sits down, acts, sits out, brings
// more chips, stands up and sits down again at random points of a hand (while antes are asked,
// while bets are made, between the deal and the showdown), over many hands and seeds. After every
// step of the table, what the dealer holds (chips, bets and antes in front, pots) plus what the
// house took equals what was bought in (robots' refills too) less what the player took away.
//
// Every dealt table of the demo room is played from a few seeds: its robots at the stacks the room
// seats them with, or all but one of them at short stacks (just above where the game refills a
// robot), so that hands have players all in at different levels and a player betting above them.
// On their turn the player mostly makes the choice a player would, with the amounts a player would
// choose (posts, bets and raises up to all in, doubles and splits, melds, rows), and now and then
// sends any packet at all, out of turn or not allowed; from some seeds the player is eager: they
// sit throughout, bet or raise whenever they may and never fold, so they reach the ends of hands.
// At every step where the player sits, a copy of the table stands the player up and plays on to its
// next hand, the money checked after each of its steps: the player leaves at every point of every
// hand played. Over each game's run the test counts what its money went through (all-ins, side
// pots and third pots, refills, doubles and splits, konditions...) and expects each to have
// happened.
//
// Black Jack's house is the bank: its result (what it won less what it paid) counts with the house
// take, so the same sum holds there. Play money tables count the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/server/dealer/big2/big2_dealer.h"
#include "tests/server/dealer/big2/big2_plays.h"
#include "tests/server/dealer/blackjack/blackjack_dealer.h"
#include "tests/server/dealer/chinese_poker/chinese_poker_dealer.h"
#include "tests/server/dealer/dealer.h"
#include "tests/server/dealer/guts/guts_dealer.h"
#include "tests/server/dealer/pan/pan_dealer.h"
#include "tests/server/dealer/pan/pan_meld.h"
#include "tests/server/dealer/stud/stud_dealer.h"
#include "tests/server/dealt_tables.h"

namespace {

// A robot that never runs short.
constexpr uint32_t kRobotChips = 1000000;
constexpr int kMaxSteps = 20000;
// A copy the player left reaches its next hand within this many steps (a Pan hand, the longest,
// takes some hundred).
constexpr int kCopySteps = 2000;

std::vector<uint8_t> U32(uint32_t value) {
  return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
          static_cast<uint8_t>(value)};
}
std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
  if (bytes.size() < at + 4) return 0;
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

uint32_t Pick(std::mt19937& random, uint32_t below) { return below == 0 ? 0 : random() % below; }

template <typename T>
T& As(dealer::TableDealer& table) {
  return dynamic_cast<T&>(table);
}
template <typename T>
const T& As(const dealer::TableDealer& table) {
  return dynamic_cast<const T&>(table);
}

// What happened over the run, by name: each game names what its money must have gone through
// (an all-in, a side pot, a refill...) and the test expects every one of them.
using Tally = std::map<std::string, int>;

// The packets the table under test sent in one step. Copies of the table send through the same
// function; they are not watched.
struct Wire {
  struct Sent {
    uint16_t type;
    std::vector<uint8_t> bytes;
  };
  bool watching = true;
  std::vector<Sent> sent;                          // in this step
  std::map<uint16_t, std::vector<uint8_t>> last;  // by type, since the table opened

  void Take(uint16_t type, std::vector<uint8_t> bytes) {
    if (!watching) return;
    last[type] = bytes;
    sent.push_back({type, std::move(bytes)});
  }
  const std::vector<uint8_t>* Last(uint16_t type) const {
    const auto found = last.find(type);
    return found != last.end() ? &found->second : nullptr;
  }
};

// One step of the player's: the table, the run's random numbers, what the table sent, and the tally.
struct Turn {
  dealer::TableDealer& table;
  std::mt19937& random;
  const Wire& wire;
  Tally& tally;
  const demo::DealtTable& row;
  bool eager = false;  // the player bets or raises whenever they may, and never folds
};

// What the test needs of one game's dealer besides `TableDealer`.
struct Game {
  int game_type;
  const char* name;
  uint32_t seeds;        // per table
  uint32_t hands;        // played from each seed with the robots at the room's stacks
  uint32_t short_hands;  // played from each seed with robots short
  // The money the dealer accounts for, and what robots' refills brought.
  std::function<int64_t(const dealer::TableDealer&)> accounted;
  std::function<int64_t(const dealer::TableDealer&)> refilled;
  // A copy of the table, to be played apart.
  std::function<std::unique_ptr<dealer::TableDealer>(const dealer::TableDealer&)> copy;
  // A short stack for a robot: just above the chips below which the game refills it, so that it
  // runs out of chips within a hand or two.
  std::function<uint32_t(const demo::DealtTable&, std::mt19937&)> short_stack;
  // Any packet the game's client sends, some of them out of turn or not allowed: the dealer must
  // refuse those without losing a cent.
  std::function<void(Turn&)> any_move;
  // A choice a player makes on their turn, with sensible amounts.
  std::function<void(Turn&)> choice;
  // Counts what the step's packets show.
  std::function<void(const Wire&, const Turn&)> watch;
  // What must have happened over all of the game's tables and seeds.
  std::vector<std::string> expected;
};

template <typename T>
Game Dealt(int game_type, const char* name, uint32_t hands) {
  static_assert(std::is_copy_constructible_v<T>, "a dealer is copied to be played apart");
  Game game;
  game.game_type = game_type;
  game.name = name;
  game.seeds = 6;
  game.hands = hands;
  game.short_hands = hands;
  game.accounted = [](const dealer::TableDealer& t) { return As<T>(t).AccountedCents(); };
  game.refilled = [](const dealer::TableDealer& t) { return As<T>(t).RefilledCents(); };
  game.copy = [](const dealer::TableDealer& t) -> std::unique_ptr<dealer::TableDealer> {
    return std::make_unique<T>(As<T>(t));
  };
  game.watch = [](const Wire&, const Turn&) {};
  return game;
}

// ---- Hold'em and Omaha ----------------------------------------------------------------------------

namespace hw = holdem_wire;

void HoldemAnyMove(Turn& turn, bool omaha) {
  auto& d = As<dealer::Dealer>(turn.table);
  hw::ClientPacket packet;
  packet.hand = d.hand_number();
  const uint16_t shift = omaha ? 100 : 0;
  switch (Pick(turn.random, 8)) {
    case 0:
      packet.type = hw::kSitOutNextHand + shift;
      packet.code = static_cast<uint8_t>(Pick(turn.random, 2));
      break;
    case 1: packet.type = hw::kIAmBack + shift; break;
    default: {
      static constexpr uint8_t kCodes[] = {hw::kPostSmall, hw::kPostBig, hw::kCheck, hw::kBet,
                                           hw::kCall,      hw::kRaise,   hw::kFold,  hw::kSitOut};
      packet.type = hw::kAction + shift;
      packet.code = kCodes[Pick(turn.random, std::size(kCodes))];
      const uint32_t chips = d.PlayerSeat() >= 0 ? d.ChipsAt(d.PlayerSeat()) : 0;
      packet.amount = Pick(turn.random, 2) == 0 ? chips : Pick(turn.random, chips + 1);
      break;
    }
  }
  (void)d.OnClientPacket(packet);
}

// On their turn the player reads the offer of the last game state (its last fields are the same
// in Hold'em's and Omaha's): what may be done, the call or smallest bet, the smallest raise and
// the most the player may put in. Mostly (an eager player always) they bet or raise, from the
// smallest amount to all in, else call, check or fold; a choice the dealer refuses is followed by a
// call or check.
void HoldemChoice(Turn& turn, bool omaha) {
  auto& d = As<dealer::Dealer>(turn.table);
  const std::vector<uint8_t>* state = turn.wire.Last(omaha ? hw::kGameState + 100 : hw::kGameState);
  const int me = d.PlayerSeat();
  if (state == nullptr || state->size() < 30 || me < 0) return;
  const size_t end = state->size();
  const uint8_t next = (*state)[end - 27];
  const uint32_t mask = U32At(*state, end - 26);
  const uint32_t bet_or_call = U32At(*state, end - 17);
  const uint32_t raise_to = U32At(*state, end - 13);
  const uint32_t maximum = U32At(*state, end - 9);
  hw::ClientPacket packet;
  packet.type = static_cast<uint16_t>(hw::kAction + (omaha ? 100 : 0));
  packet.hand = d.hand_number();
  const auto send = [&](uint8_t code, uint32_t amount) {
    packet.code = code;
    packet.amount = amount;
    return d.OnClientPacket(packet) >= 0;
  };
  if (next != me) {
    (void)send(hw::kCheck, 0);
    return;
  }
  if ((mask & (hw::MaskOf(hw::kPostSmall) | hw::MaskOf(hw::kPostBig))) != 0) {
    if (Pick(turn.random, 10) == 0) {
      (void)send(hw::kSitOut, 0);
    } else {
      (void)send((mask & hw::MaskOf(hw::kPostSmall)) != 0 ? hw::kPostSmall : hw::kPostBig, 0);
    }
    return;
  }
  const bool can_bet = (mask & hw::MaskOf(hw::kBet)) != 0;
  const bool can_raise = (mask & (hw::MaskOf(hw::kRaise) | hw::MaskOf(hw::kReRaise) | hw::MaskOf(hw::kCap))) != 0;
  const uint32_t smallest = can_bet ? bet_or_call : raise_to;
  const uint32_t roll = Pick(turn.random, 100);
  bool done = false;
  if ((can_bet || can_raise) && (roll < 70 || turn.eager)) {
    uint32_t amount = smallest;
    if (roll < 30) {
      amount = maximum;  // all in (the pot at a pot limit)
    } else if (roll < 45 && maximum > smallest) {
      amount = smallest + Pick(turn.random, maximum - smallest + 1);
    }
    if (send(can_bet ? hw::kBet : hw::kRaise, amount)) {
      ++turn.tally[amount == maximum ? "the player bet or raised the most allowed" : "the player bet or raised"];
      done = true;
    }
  } else if (roll >= 95 && !turn.eager) {
    done = send(hw::kFold, 0);
  }
  if (!done && !send(hw::kCheck, 0)) (void)send(hw::kCall, 0);
}

// A final packet's seats all in and the pot it pays: a side pot, or the third pot.
void WatchHoldemFinals(const Wire& wire, const Turn& turn, bool omaha) {
  for (const Wire::Sent& sent : wire.sent) {
    if (sent.type != (omaha ? hw::kFinal + 100 : hw::kFinal)) continue;
    const size_t paying_at = omaha ? 146 : 110;
    if (sent.bytes.size() <= paying_at) continue;
    for (size_t seat = 0; seat < hw::kSeats; ++seat) {
      if ((sent.bytes[8 + seat] & hw::kStatusAllIn) != 0) ++turn.tally["a seat all in at a final"];
    }
    const uint8_t paying = sent.bytes[paying_at];
    if (paying == 1) ++turn.tally["a side pot paid"];
    if (paying == 2) ++turn.tally["a third pot paid"];
  }
}

// ---- Seven Card Stud ------------------------------------------------------------------------------

namespace sw = stud_wire;

void StudAction(dealer::TableDealer& table, uint8_t code) {
  auto& d = As<stud::StudDealer>(table);
  std::vector<uint8_t> action = Join(U32(d.HandNumber()), U32(0));
  action.push_back(code);
  action = Join(action, U32(0));
  action.push_back(0);
  (void)d.OnPlayerPacket(sw::kAction, action);
}

void StudAnyMove(Turn& turn) {
  auto& d = As<stud::StudDealer>(turn.table);
  const std::vector<uint8_t> hand = U32(d.HandNumber());
  switch (Pick(turn.random, 6)) {
    case 0:
      (void)d.OnPlayerPacket(sw::kAnteAction, Join(hand, {static_cast<uint8_t>(1 + Pick(turn.random, 2)), 0}));
      break;
    case 1:
      (void)d.OnPlayerPacket(sw::kSitOutNextHand,
                             Join(Join(hand, U32(0)), {static_cast<uint8_t>(Pick(turn.random, 2)), 0}));
      break;
    case 2: (void)d.OnPlayerPacket(sw::kIAmBack, {}); break;
    default: {
      static constexpr uint8_t kCodes[] = {sw::kCheck, sw::kBet,      sw::kCall,      sw::kRaise,
                                           sw::kFold,  sw::kBringIn, sw::kCompleteTo};
      StudAction(d, kCodes[Pick(turn.random, std::size(kCodes))]);
      break;
    }
  }
}

// The player antes (now and then not), and at a bet mostly bets, completes or raises (an eager
// player always), else calls or checks, now and then folds. The first choice the offer allows is
// taken.
void StudChoice(Turn& turn) {
  auto& d = As<stud::StudDealer>(turn.table);
  if (d.ToAct() != d.PlayerSeat()) {
    const uint8_t answer = Pick(turn.random, 10) == 0 ? 2 : 1;
    (void)d.OnPlayerPacket(sw::kAnteAction, Join(U32(d.HandNumber()), {answer, 0}));
    return;
  }
  const uint32_t roll = Pick(turn.random, 100);
  std::vector<uint8_t> codes;
  if (roll < 60 || turn.eager) {
    codes = {sw::kRaise, sw::kBet, sw::kCompleteTo, sw::kCall, sw::kCheck, sw::kBringIn};
  } else if (roll < 95) {
    codes = {sw::kCheck, sw::kCall, sw::kBringIn};
  } else {
    codes = {sw::kFold};
  }
  for (uint8_t code : codes) {
    if (!d.WaitingForPlayer() || d.ToAct() != d.PlayerSeat()) break;
    const uint32_t chips = d.ChipsAt(d.PlayerSeat());
    StudAction(d, code);
    if (d.PlayerSeat() >= 0 && d.ChipsAt(d.PlayerSeat()) != chips && (code == sw::kRaise || code == sw::kBet)) {
      ++turn.tally["the player bet or raised"];
    }
  }
}

void WatchStudFinals(const Wire& wire, const Turn& turn) {
  for (const Wire::Sent& sent : wire.sent) {
    if (sent.type != sw::kFinal || sent.bytes.size() <= 125) continue;
    for (size_t seat = 0; seat < sw::kSeats; ++seat) {
      if (sent.bytes[10 + seat] == sw::kAllIn) ++turn.tally["a seat all in at a final"];
    }
    const uint8_t pot = sent.bytes[125];
    if (pot == 1) ++turn.tally["a side pot paid"];
    if (pot == 2) ++turn.tally["a third pot paid"];
  }
}

// ---- Guts -----------------------------------------------------------------------------------------

namespace gw = guts_wire;

void GutsAnyMove(Turn& turn) {
  const std::vector<uint8_t> hand = U32(turn.table.HandNumber());
  switch (Pick(turn.random, 3)) {
    case 0:
      (void)turn.table.OnPlayerPacket(gw::kAnteChoice,
                                      {Pick(turn.random, 4) == 0 ? gw::kDeclineAnte : gw::kPostAnte, 0});
      break;
    case 1:
      (void)turn.table.OnPlayerPacket(gw::kAction, Join(hand, {Pick(turn.random, 2) == 0 ? gw::kIn : gw::kOut, 0}));
      break;
    default: (void)turn.table.OnPlayerPacket(gw::kFinishGame, Join(hand, {0})); break;
  }
}

// The player antes (now and then not), goes in or out, and finishes the hand's display: whichever
// the table waits for is the one it takes.
void GutsChoice(Turn& turn) {
  const std::vector<uint8_t> hand = U32(turn.table.HandNumber());
  (void)turn.table.OnPlayerPacket(gw::kAnteChoice, {Pick(turn.random, 8) == 0 ? gw::kDeclineAnte : gw::kPostAnte, 0});
  (void)turn.table.OnPlayerPacket(gw::kAction, Join(hand, {Pick(turn.random, 3) == 0 ? gw::kOut : gw::kIn, 0}));
  (void)turn.table.OnPlayerPacket(gw::kFinishGame, Join(hand, {0}));
}

// Antes that went back (fewer than two posted), a pot nobody went in for (it stays for the next
// hand), and a pot the player took.
void WatchGuts(const Wire& wire, const Turn& turn) {
  for (const Wire::Sent& sent : wire.sent) {
    if (sent.type == gw::kAnteRefund) ++turn.tally["antes went back"];
    if (sent.type != gw::kFinal || sent.bytes.size() <= 83) continue;
    if (sent.bytes[5] == 0) ++turn.tally["a pot stayed for the next hand"];
    const uint8_t winners = sent.bytes[78];
    for (size_t k = 0; k < winners && 83 + k < sent.bytes.size(); ++k) {
      if (sent.bytes[83 + k] == turn.table.PlayerSeat()) ++turn.tally["the player took a pot"];
    }
  }
}

// ---- Black Jack -----------------------------------------------------------------------------------

namespace bw = blackjack_wire;

void BlackJackAnyMove(Turn& turn) {
  auto& d = As<blackjack::BlackJackDealer>(turn.table);
  bw::ClientPacket packet;
  packet.hand = d.HandNumber();
  switch (Pick(turn.random, 3)) {
    case 0:
      packet.type = bw::kDeal;
      packet.bet = 100 * (1 + Pick(turn.random, 20));
      break;
    case 1: {
      static constexpr uint8_t kCodes[] = {bw::kStand,     bw::kHit,  bw::kDouble,   bw::kSplit,
                                           bw::kInsurance, bw::kPass, bw::kEvenMoney};
      packet.type = bw::kResponse;
      packet.code = kCodes[Pick(turn.random, std::size(kCodes))];
      break;
    }
    default: packet.type = bw::kFinishHand; break;
  }
  (void)d.OnClientPacket(packet);
}

// The player bets from the smallest bet to the largest (or all they have), takes insurance or
// even money when offered, doubles and splits when allowed, else hits or stands, and finishes the
// round's display. Offers the dealer does not make are refused; the choices are tried in turn.
void BlackJackChoice(Turn& turn) {
  auto& d = As<blackjack::BlackJackDealer>(turn.table);
  const int me = d.PlayerSeat();
  if (me < 0) return;
  const uint32_t low = turn.row.stakes.small_cents, high = std::max(turn.row.stakes.big_cents, low);
  bw::ClientPacket packet;
  packet.hand = d.HandNumber();
  const auto send = [&](uint16_t type, uint8_t code, uint32_t bet) {
    packet.type = type;
    packet.code = code;
    packet.bet = bet;
    return d.OnClientPacket(packet);
  };
  const uint32_t chips = d.ChipsAt(me);
  const uint32_t bets[] = {low, 2 * low, 5 * low, high, std::min(chips, high)};
  (void)send(bw::kDeal, 0, bets[Pick(turn.random, std::size(bets))]);
  if (!d.WaitingForPlayer()) return;
  const uint32_t roll = Pick(turn.random, 100);
  const uint8_t insurance = roll < 50 ? bw::kInsurance : roll < 75 ? bw::kEvenMoney : bw::kPass;
  if (send(bw::kResponse, insurance, 0) >= 0 && insurance != bw::kPass) {
    ++turn.tally[insurance == bw::kInsurance ? "the player took insurance" : "the player took even money"];
    return;
  }
  for (uint8_t code : {roll < 40 ? bw::kSplit : bw::kDouble, roll < 40 ? bw::kDouble : bw::kSplit}) {
    if (!d.WaitingForPlayer() || d.PlayerSeat() < 0) return;
    const uint32_t before = d.ChipsAt(me);
    if (Pick(turn.random, 2) == 0) continue;
    (void)send(bw::kResponse, code, 0);
    if (d.ChipsAt(me) < before) {
      ++turn.tally[code == bw::kSplit ? "the player split" : "the player doubled"];
      return;
    }
  }
  if (d.WaitingForPlayer()) (void)send(bw::kResponse, Pick(turn.random, 2) == 0 ? bw::kHit : bw::kStand, 0);
  if (d.WaitingForPlayer()) (void)send(bw::kFinishHand, 0, 0);
}

// ---- Big 2 ----------------------------------------------------------------------------------------

void Big2AnyMove(Turn& turn) {
  (void)turn.table.OnPlayerPacket(Pick(turn.random, 5) == 0 ? big2::kSitOut : big2::kDealReady, {});
}

// The player says ready, and on their turn plays the lowest cards that beat the table, or passes.
void Big2Choice(Turn& turn) {
  auto& d = As<big2::Big2Dealer>(turn.table);
  const int me = d.PlayerSeat();
  if (me < 0) return;
  if (!d.InHand()) {
    (void)d.OnPlayerPacket(big2::kDealReady, {});
    return;
  }
  const std::vector<uint8_t>* state = turn.wire.Last(big2::kGameState);
  if (state == nullptr || d.SeatInTurn() != me) return;
  std::vector<uint8_t> submit = Join(U32(d.HandNumber()), U32(U32At(*state, 4)));
  const std::optional<big2::Cards> play = big2::LowestBeating(d.HandOf(me), d.TablePlay());
  if (!play.has_value()) {
    submit.push_back(0);
  } else {
    submit.push_back(static_cast<uint8_t>(play->size()));
  }
  for (size_t i = 0; i < 5; ++i) submit.push_back(submit[8] != 0 && i < play->size() ? (*play)[i] : 0xFF);
  (void)d.OnPlayerPacket(big2::kSubmitTurn, submit);
}

// A hand's end the player won or lost (their result in it).
void WatchBig2(const Wire& wire, const Turn& turn) {
  const int me = turn.table.PlayerSeat();
  for (const Wire::Sent& sent : wire.sent) {
    if (sent.type != big2::kHandEnd || sent.bytes.size() < 63 || me < 0) continue;
    const int32_t result = static_cast<int32_t>(U32At(sent.bytes, 47 + 4 * static_cast<size_t>(me)));
    if (result > 0) ++turn.tally["the player won a hand"];
    if (result < 0) ++turn.tally["the player lost a hand"];
  }
}

// ---- Chinese Poker --------------------------------------------------------------------------------

namespace cw = chinese_poker_wire;

void ChinesePokerSubmit(chinese_poker::ChinesePokerDealer& d, uint8_t choice, const chinese_poker::Arrangement& rows) {
  cw::ClientPacket packet;
  packet.type = cw::kSubmitHand;
  packet.hand = d.HandNumber();
  packet.choice = choice;
  for (size_t i = 0; i < rows.size() && i < packet.rows.size(); ++i) packet.rows[i] = static_cast<uint8_t>(rows[i]);
  (void)d.OnPlayerPacket(cw::kSubmitHand, cw::EncodeClient(packet));
}

void ChinesePokerAnyMove(Turn& turn) {
  auto& d = As<chinese_poker::ChinesePokerDealer>(turn.table);
  switch (Pick(turn.random, 4)) {
    case 0: (void)d.OnPlayerPacket(cw::kSitOut, {}); break;
    case 1: {
      // The player gives the hand up (or calls the cards as dealt a natural).
      if (d.PlayerSeat() < 0) return;
      const auto& cards = d.CardsOf(d.PlayerSeat());
      chinese_poker::Arrangement rows{};
      std::copy_n(cards.begin(), std::min(cards.size(), rows.size()), rows.begin());
      ChinesePokerSubmit(d, Pick(turn.random, 2) == 0 ? cw::kSurrender : cw::kNatural, rows);
      break;
    }
    default: (void)d.OnPlayerPacket(cw::kDealReady, {}); break;
  }
}

// The player says ready, and lays out the rows: mostly legally, now and then fouled (the back and
// middle rows changed over), a natural claimed, or a surrender.
void ChinesePokerChoice(Turn& turn) {
  auto& d = As<chinese_poker::ChinesePokerDealer>(turn.table);
  const int me = d.PlayerSeat();
  if (me < 0) return;
  if (!d.Building()) {
    (void)d.OnPlayerPacket(cw::kDealReady, {});
    return;
  }
  chinese_poker::Arrangement rows = chinese_poker::ArrangeByRule(d.CardsOf(me));
  const uint32_t roll = Pick(turn.random, 10);
  uint8_t choice = cw::kNormal;
  if (roll == 0) {
    std::swap_ranges(rows.begin() + 3, rows.begin() + 8, rows.begin() + 8);
  } else if (roll == 1) {
    choice = cw::kNatural;
  } else if (roll == 2) {
    choice = cw::kSurrender;
    ++turn.tally["the player surrendered"];
  }
  ChinesePokerSubmit(d, choice, rows);
}

void WatchChinesePoker(const Wire& wire, const Turn& turn) {
  for (const Wire::Sent& sent : wire.sent) {
    if (sent.type != cw::kBuildShowState) continue;
    const std::optional<cw::BuildShowState> show = cw::DecodeBuildShowState(sent.bytes);
    const int me = turn.table.PlayerSeat();
    if (!show.has_value() || me < 0) continue;
    if (show->results[static_cast<size_t>(me)] > 0) ++turn.tally["the player won a hand"];
    if (show->results[static_cast<size_t>(me)] < 0) ++turn.tally["the player lost a hand"];
  }
}

// ---- Pan ------------------------------------------------------------------------------------------

// The moves a Pan game state grants (the dealer's mask bits).
constexpr uint32_t kPanPost = 0x1, kPanPick = 0x20, kPanDiscardHeld = 0x80;

void PanAnyMove(Turn& turn) {
  static constexpr uint16_t kTypes[] = {pan_wire::kPost, pan_wire::kPost, pan_wire::kSitOut, pan_wire::kSitIn,
                                        pan_wire::kPickCard};
  (void)turn.table.OnPlayerPacket(kTypes[Pick(turn.random, std::size(kTypes))], {});
}

// The player antes, plucks, and melds the plucked card when it extends a meld or makes one with two
// cards of the hand (the melds' konditions are paid from the pot), then discards; else discards
// the plucked card.
void PanChoice(Turn& turn) {
  auto& d = As<pan::PanDealer>(turn.table);
  const int me = d.PlayerSeat();
  if (me < 0) return;
  if ((d.Mask() & kPanPost) != 0) {
    (void)d.OnPlayerPacket(Pick(turn.random, 8) == 0 ? pan_wire::kSitOut : pan_wire::kPost, {});
    return;
  }
  if ((d.Mask() & kPanPick) != 0) {
    (void)d.OnPlayerPacket(pan_wire::kPickCard, {});
    return;
  }
  const std::vector<uint8_t>* pluck = turn.wire.Last(pan_wire::kShowPluck);
  if ((d.Mask() & kPanDiscardHeld) == 0 || pluck == nullptr || pluck->empty()) return;
  const int card = (*pluck)[0];
  std::vector<int> hand = d.HandOf(me);
  pan_wire::Melds melds = d.MeldsOf(me);
  bool melded = false;
  for (std::vector<int>& meld : melds) {
    std::vector<int> longer = meld;
    longer.push_back(card);
    if (!melded && !meld.empty() && longer.size() <= 11 && pan::IsMeld(longer)) {
      meld = longer;
      melded = true;
    }
  }
  for (size_t i = 0; !melded && i < hand.size(); ++i) {
    for (size_t j = i + 1; !melded && j < hand.size(); ++j) {
      const auto empty = std::find_if(melds.begin(), melds.end(), [](const auto& m) { return m.empty(); });
      if (empty == melds.end() || !pan::IsMeld({hand[i], hand[j], card})) continue;
      *empty = {hand[i], hand[j], card};
      hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(j));
      hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(i));
      melded = true;
    }
  }
  if (!melded) {
    (void)d.OnPlayerPacket(pan_wire::kSubmitTurn, pan_wire::SubmitTurnBytes(card, hand, melds));
    return;
  }
  const uint32_t chips = d.SeatAt(me).chips;
  int choice = -1;
  if (!hand.empty()) {
    choice = hand.back();
    hand.pop_back();
  }
  (void)d.OnPlayerPacket(pan_wire::kSubmitTurn, pan_wire::SubmitTurnBytes(choice, hand, melds));
  if (d.PlayerSeat() == me && d.SeatAt(me).chips > chips) ++turn.tally["the player was paid for a meld"];
}

// A Pan game state's tops pot and its sections (konditions paid, a deal, a hand's result); nothing
// when it does not read that far.
std::optional<std::pair<int32_t, uint32_t>> PanPotAndSections(const std::vector<uint8_t>& state) {
  size_t at = 4 + 2 + 4 * 4 + 4 + 8;  // hand, sequence, four words, four bytes, the muck
  const auto u8 = [&]() -> uint32_t { return at < state.size() ? state[at++] : 0; };
  if (u8() != pan_wire::kSeats) return std::nullopt;
  std::array<uint32_t, pan_wire::kSeats> flags{};
  for (uint32_t& f : flags) f = u8();
  for (uint32_t f : flags) {
    if ((f & 1) == 0) continue;
    at += 5;
    for (int meld = 0; meld < 3; ++meld) at += u8();
  }
  if (at + 4 > state.size()) return std::nullopt;
  return std::make_pair(static_cast<int32_t>(U32At(state, 14)), U32At(state, at));
}

// Konditions paid from the tops pot (the whole of what was left of it, now and then), and a hand
// won by going out.
void WatchPan(const Wire& wire, const Turn& turn) {
  for (const Wire::Sent& sent : wire.sent) {
    if (sent.type != pan_wire::kGameState) continue;
    const auto pot_and_sections = PanPotAndSections(sent.bytes);
    if (!pot_and_sections.has_value()) continue;
    const auto [pot, sections] = *pot_and_sections;
    if ((sections & 0x1) != 0) ++turn.tally[pot == 0 ? "konditions paid what was left of the pot" : "konditions paid"];
    if ((sections & 0x20) != 0) ++turn.tally["a hand won by going out"];
  }
}

const std::vector<Game>& Games() {
  static const std::vector<Game> games = [] {
    std::vector<Game> all;
    // Hold'em and Omaha refill a robot below one big blind: a short stack is a few blinds.
    for (const bool omaha : {false, true}) {
      Game g = Dealt<dealer::Dealer>(omaha ? demo::kOmaha : demo::kHoldem, omaha ? "Omaha" : "Hold'em", 12);
      g.short_stack = [](const demo::DealtTable& row, std::mt19937& r) {
        return row.stakes.big_cents * (1 + Pick(r, 8)) + Pick(r, row.stakes.big_cents);
      };
      g.any_move = [omaha](Turn& t) { HoldemAnyMove(t, omaha); };
      g.choice = [omaha](Turn& t) { HoldemChoice(t, omaha); };
      g.watch = [omaha](const Wire& w, const Turn& t) { WatchHoldemFinals(w, t, omaha); };
      g.expected = {"a seat all in at a final", "a side pot paid", "a third pot paid", "a robot refilled",
                    "the player bet or raised", "the player bet or raised the most allowed"};
      all.push_back(std::move(g));
    }
    // Stud refills a robot below twenty antes (a fifth of the smallest buy-in) to fifty big bets,
    // and at a fixed limit a robot is all in only while it is short: in the first hand or two. A
    // side pot that only players who left or folded paid into needs two robots all in and a third
    // who bet above them and folded later, which happens in one first hand of some fifty at the
    // table of three robots: Stud plays many short runs.
    Game stud = Dealt<stud::StudDealer>(demo::kSevenCardStud, "Seven Card Stud", 24);
    stud.seeds = 150;
    stud.short_hands = 2;
    stud.short_stack = [](const demo::DealtTable& row, std::mt19937& r) {
      return 20 * row.stakes.ante_cents + 1 + Pick(r, 2 * row.stakes.small_cents);
    };
    stud.any_move = StudAnyMove;
    stud.choice = StudChoice;
    stud.watch = WatchStudFinals;
    stud.expected = {"a seat all in at a final", "a side pot paid", "a third pot paid", "a robot refilled",
                     "the player bet or raised"};
    all.push_back(std::move(stud));
    // Guts refills a robot below one ante.
    Game guts = Dealt<guts::GutsDealer>(demo::kGuts, "Guts", 12);
    guts.short_stack = [](const demo::DealtTable& row, std::mt19937& r) {
      return row.stakes.ante_cents * (1 + Pick(r, 3));
    };
    guts.any_move = GutsAnyMove;
    guts.choice = GutsChoice;
    guts.watch = WatchGuts;
    guts.expected = {"antes went back", "a pot stayed for the next hand", "the player took a pot", "a robot refilled"};
    all.push_back(std::move(guts));
    // Black Jack refills a robot that cannot cover its bet (five of the smallest bets).
    Game blackjack = Dealt<blackjack::BlackJackDealer>(demo::kBlackJack, "Black Jack", 12);
    blackjack.short_stack = [](const demo::DealtTable& row, std::mt19937& r) {
      return row.stakes.small_cents * (5 + Pick(r, 10));
    };
    blackjack.any_move = BlackJackAnyMove;
    blackjack.choice = BlackJackChoice;
    blackjack.expected = {"the player took insurance", "the player doubled", "the player split", "a robot refilled"};
    all.push_back(std::move(blackjack));
    // Big 2 refills a robot that cannot pay for thirteen cards.
    Game big2 = Dealt<big2::Big2Dealer>(demo::kBig2, "Big 2", 12);
    big2.short_stack = [](const demo::DealtTable& row, std::mt19937& r) {
      return row.stakes.ante_cents * (13 + Pick(r, 6));
    };
    big2.any_move = Big2AnyMove;
    big2.choice = Big2Choice;
    big2.watch = WatchBig2;
    big2.expected = {"the player won a hand", "the player lost a hand", "a robot refilled"};
    all.push_back(std::move(big2));
    // Chinese Poker refills a robot below ten units.
    Game cpoker = Dealt<chinese_poker::ChinesePokerDealer>(demo::kChinesePoker, "Chinese Poker", 5);
    cpoker.short_stack = [](const demo::DealtTable& row, std::mt19937& r) {
      return row.stakes.ante_cents * (10 + Pick(r, 6));
    };
    cpoker.any_move = ChinesePokerAnyMove;
    cpoker.choice = ChinesePokerChoice;
    cpoker.watch = WatchChinesePoker;
    cpoker.expected = {"the player won a hand", "the player lost a hand", "the player surrendered", "a robot refilled"};
    all.push_back(std::move(cpoker));
    // Pan refills a robot below one kondition.
    Game pan = Dealt<pan::PanDealer>(demo::kPan, "Pan", 8);
    pan.short_stack = [](const demo::DealtTable& row, std::mt19937& r) {
      return row.stakes.ante_cents * (1 + Pick(r, 3));
    };
    pan.any_move = PanAnyMove;
    pan.choice = PanChoice;
    pan.watch = WatchPan;
    pan.expected = {"konditions paid", "konditions paid what was left of the pot", "a hand won by going out",
                    "the player was paid for a meld", "a robot refilled"};
    all.push_back(std::move(pan));
    return all;
  }();
  return games;
}

// How a table is played from a seed: its robots at the room's stacks or short, all of them or only
// the first (the player is then often the last one in a hand), and how often the player stands up
// between two steps.
struct Play {
  bool short_stacks = false;
  bool heads_up = false;
  uint32_t stand_up_percent = 1;
  // The player sits throughout, plays every turn (betting and raising, never folding) and sends
  // nothing else: they reach the ends of hands, where the robots are all in.
  bool eager = false;
  std::string Name() const {
    return std::string(short_stacks ? "robots short but one" : "robots at the room's stacks") +
           (heads_up ? ", heads up" : "") +
           (eager ? ", an eager player" : ", standing up " + std::to_string(stand_up_percent) + "% of steps");
  }
};

// The money of a table: what it accounts for against what was bought in, refills counted.
std::string Mismatch(const Game& game, const dealer::TableDealer& table, int64_t bought_in) {
  const int64_t held = game.accounted(table);
  const int64_t brought = bought_in + game.refilled(table);
  if (held == brought) return "";
  return "the table accounts for " + std::to_string(held) + " cents of " + std::to_string(brought) +
         " bought in (" + std::to_string(held - brought) + ")";
}

// Stands the player up in a copy of the table and plays the copy on until its next hand begins (or
// nothing more can happen), checking the money after every step. Returns what went wrong, or "".
std::string StandUpInCopy(const Game& game, const dealer::TableDealer& table, int64_t bought_in, Wire& wire) {
  const int64_t held = game.accounted(table);
  const int seat = table.PlayerSeat();
  const uint32_t at_hand = table.HandNumber();
  wire.watching = false;
  const std::unique_ptr<dealer::TableDealer> copy = game.copy(table);
  const uint32_t taken = copy->UnseatPlayer();
  bought_in -= taken;
  std::string wrong = Mismatch(game, *copy, bought_in);
  const uint32_t hand = copy->HandNumber();
  int step = 0;
  for (; wrong.empty() && step < kCopySteps && copy->HandNumber() == hand; ++step) {
    if (copy->Step() < 0) break;
    wrong = Mismatch(game, *copy, bought_in);
  }
  wire.watching = true;
  if (wrong.empty() && step == kCopySteps) wrong = "the table never reached its next hand";
  // The copy was played apart: the table is as it was.
  if (wrong.empty() && (game.accounted(table) != held || table.PlayerSeat() != seat || table.HandNumber() != at_hand)) {
    wrong = "the table itself changed while its copy was played";
  }
  if (wrong.empty()) return "";
  return "in a copy where the player stood up with " + std::to_string(taken) + ", after " + std::to_string(step) +
         " steps: " + wrong;
}

// Plays one table from `seed` and checks the money after every step, and in a copy where the
// player stands up. Returns the hands played, or nothing at the first step whose money does not
// add up (one failure tells it).
std::optional<uint32_t> PlayTable(const Game& game, const demo::DealtTable& row, uint32_t seed, const Play& play,
                                  Tally& tally) {
  std::mt19937 random(seed);
  dealer::TableSetup setup;
  setup.table_id = row.table_id;
  setup.seats = row.seats;
  setup.stakes = row.stakes;
  setup.variant = row.variant;
  setup.seed = seed;
  setup.first_hand = 1;
  setup.turn_seconds = row.turn_seconds;
  setup.table_flags = row.table_flags;
  Wire wire;
  std::unique_ptr<dealer::TableDealer> table =
      row.make(setup, [&wire](uint16_t type, std::vector<uint8_t> bytes) { wire.Take(type, std::move(bytes)); });

  int64_t bought_in = 0;  // robots' chips and the player's buy-ins and top-ups, less what they took away
  // Short stacks for every robot but one (when more than one sits): a hand then has players all in
  // at different levels and a player who can still bet (and fold) above them.
  const size_t robots = play.heads_up ? 1 : row.robots.size();
  const size_t deep = robots > 1 ? Pick(random, static_cast<uint32_t>(robots)) : robots;
  for (size_t r = 0; r < robots; ++r) {
    const demo::Robot& robot = row.robots[r];
    const uint32_t chips = play.short_stacks && r != deep ? game.short_stack(row, random) : robot.chips;
    if (table->SeatRobot(robot.seat, robot.name, chips)) bought_in += chips;
  }
  Turn turn{*table, random, wire, tally, row, play.eager};
  const uint32_t buy_in_range = row.maximum_buy_in - row.minimum_buy_in;
  int refused = 0;  // choices of the player's in a row, with no step of the table's between
  const uint32_t hands = play.short_stacks ? game.short_hands : game.hands;
  for (int step = 0; step < kMaxSteps && table->HandNumber() < hands; ++step) {
    std::string events;  // what happened in this step, for the failure message
    const auto note = [&events](const std::string& event) { events += (events.empty() ? "" : ", then ") + event; };
    const int64_t refilled = game.refilled(*table);
    wire.sent.clear();
    const uint32_t roll = Pick(random, 100);
    if (play.eager) {
      // Sits down at once (again after going broke), and does nothing but play.
      if (table->PlayerSeat() < 0) {
        const int seat = static_cast<int>(Pick(random, static_cast<uint32_t>(row.seats)));
        const uint32_t chips = row.minimum_buy_in + Pick(random, buy_in_range + 1);
        if (table->SeatPlayer(seat, "You", chips)) {
          bought_in += chips;
          note("the player sat down at seat " + std::to_string(seat) + " with " + std::to_string(chips));
        }
      }
    } else if (table->PlayerSeat() < 0) {
      if (roll < 20) {
        const int seat = static_cast<int>(Pick(random, static_cast<uint32_t>(row.seats)));
        // Now and then the player sits down short, to be all in or unable to pay.
        const uint32_t chips = Pick(random, 4) == 0 ? 1 + Pick(random, row.minimum_buy_in)
                                                    : row.minimum_buy_in + Pick(random, buy_in_range + 1);
        if (table->SeatPlayer(seat, "You", chips)) {
          bought_in += chips;
          note("the player sat down at seat " + std::to_string(seat) + " with " + std::to_string(chips));
        }
      }
    } else if (roll < play.stand_up_percent) {
      const uint32_t taken = table->UnseatPlayer();
      bought_in -= taken;
      note("the player stood up with " + std::to_string(taken));
    } else if (roll < play.stand_up_percent + 1) {
      const uint32_t more = 1 + Pick(random, row.minimum_buy_in);
      if (table->AddPlayerChips(more)) {
        bought_in += more;
        note("the player brought " + std::to_string(more));
      }
    } else if (roll < play.stand_up_percent + 4) {
      game.any_move(turn);
      note("a packet of the player's");
    }
    if (table->WaitingForPlayer() && (play.eager || Pick(random, 10) != 0)) {
      // An eager player's choice the table keeps refusing (a bet they cannot cover) runs out on
      // the clock.
      const uint32_t how = !play.eager ? Pick(random, 10) : refused < 10 ? 0 : 9;
      ++refused;
      if (how < 8) {
        game.choice(turn);
        note("the player's choice on their turn");
      } else if (how < 9) {
        game.any_move(turn);
        note("a packet of the player's on their turn");
      } else {
        (void)table->ActForPlayerOnTimeout();
        note("the player's clock ran out");
      }
      // Standing up right after a move, before the dealer takes its next step (an ante posted and
      // not yet collected, a bet not yet called).
      if (!play.eager && how < 9 && Pick(random, 10) == 0) {
        const uint32_t taken = table->UnseatPlayer();
        bought_in -= taken;
        note("the player stood up with " + std::to_string(taken));
      }
    } else {
      refused = 0;
      note("a step");
      if (table->Step() < 0 && play.eager && table->PlayerSeat() >= 0 && !table->WaitingForPlayer()) {
        // Nothing can happen: the eager player has too few chips to play (or sits out). They
        // stand up, to sit down again with a new buy-in.
        const uint32_t taken = table->UnseatPlayer();
        bought_in -= taken;
        note("the player stood up with " + std::to_string(taken));
      }
    }
    if (game.refilled(*table) > refilled) ++tally["a robot refilled"];
    game.watch(wire, turn);
    std::string wrong = Mismatch(game, *table, bought_in);
    if (wrong.empty() && table->PlayerSeat() >= 0) wrong = StandUpInCopy(game, *table, bought_in, wire);
    if (!wrong.empty()) {
      ADD_FAILURE() << row.name << " (" << game.name << ", " << play.Name() << "), seed " << seed << ", hand "
                    << table->HandNumber() << ", step " << step << ": " << wrong << "; the step: " << events;
      return std::nullopt;
    }
  }
  return table->HandNumber();
}

// Every dealt table, from fixed seeds (told with any failure).
TEST(DealerMoneyTest, every_cent_bought_in_is_at_the_table_or_with_the_house_after_every_step) {
  for (const Game& game : Games()) {
    Tally tally;
    int tables = 0;
    bool leaked = false;
    for (const demo::DealtTable& row : demo::DealtTables()) {
      if (row.game_type != game.game_type) continue;
      ++tables;
      const uint32_t seeds = game.seeds;
      for (uint32_t k = 0; k < seeds; ++k) {
        const uint32_t seed = row.table_id * 1000 + k;
        // The room's stacks first and last (the last with a restless player), short stacks between,
        // mostly with an eager player, now and then heads up.
        Play play;
        play.short_stacks = k != 0 && k != seeds - 1;
        play.heads_up = k % 6 == 3;
        play.eager = play.short_stacks && k % 3 != 0;
        play.stand_up_percent = k == seeds - 1 ? 5 : 1;
        SCOPED_TRACE(std::string(game.name) + " at " + row.name + ", " + play.Name() + ", seed " +
                     std::to_string(seed));
        const std::optional<uint32_t> hands = PlayTable(game, row, seed, play, tally);
        // One leak of a table's is enough to show: the other tables go on.
        if (!hands.has_value()) {
          leaked = true;
          break;
        }
        // The table kept dealing: the player never stalled it.
        EXPECT_GE(*hands, (play.short_stacks ? game.short_hands : game.hands) / 2);
      }
    }
    EXPECT_GT(tables, 0) << game.name << " has no dealt table";
    // A table cut short by a leak did not play all it would have.
    if (leaked) continue;
    std::string seen;
    for (const auto& [event, count] : tally) seen += "\n  " + event + ": " + std::to_string(count);
    for (const std::string& event : game.expected) {
      EXPECT_GT(tally[event], 0) << game.name << ": never " << event << "; seen over the run:" << seen;
    }
  }
}

}  // namespace

// Heads up at Stud, a player who bets whenever they can stands up as soon as a betting round is
// over (now and then the robot has just folded, and the player, the last one in the hand, leaves
// before the pot is paid), or right after their own bet (now and then the robot folds to it). The
// pot must go to whoever is left in the hand, the player who left included, and not vanish.
TEST(DealerMoneyTest, a_stud_pot_is_paid_when_the_player_leaves_heads_up) {
  int left = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const bool after_own_bet = seed % 2 == 1;
    SCOPED_TRACE("seed " + std::to_string(seed) + (after_own_bet ? ", standing up after a bet" : ""));
    stud::DealerConfig config;
    config.seed = seed;
    stud::StudDealer table(config, [](uint16_t, std::vector<uint8_t>) {});
    ASSERT_TRUE(table.SeatRobot(0, "Ann", kRobotChips));
    ASSERT_TRUE(table.SeatPlayer(1, "You", 5000));
    int64_t bought_in = kRobotChips + 5000;
    for (int step = 0; step < 400 && table.PlayerSeat() >= 0; ++step) {
      if (table.WaitingForPlayer()) {
        const std::vector<uint8_t> hand = U32(table.HandNumber());
        (void)table.OnPlayerPacket(stud_wire::kAnteAction, Join(hand, {1, 0}));
        for (uint8_t code : {stud_wire::kBet, stud_wire::kRaise, stud_wire::kCall, stud_wire::kBringIn,
                             stud_wire::kCheck}) {
          if (!table.WaitingForPlayer()) break;
          (void)table.OnPlayerPacket(stud_wire::kAction, Join(Join(Join(hand, U32(0)), {code}), {0, 0, 0, 0, 0}));
        }
        if (after_own_bet && table.ToAct() == 0) {
          bought_in -= table.UnseatPlayer();
          ++left;
        }
        continue;
      }
      const bool robot_to_act = table.ToAct() == 0;
      (void)table.Step();
      if (!after_own_bet && robot_to_act && table.ToAct() < 0) {
        bought_in -= table.UnseatPlayer();
        ++left;
      }
      ASSERT_EQ(table.AccountedCents(), bought_in) << "step " << step;
    }
    for (int step = 0; step < 20; ++step) {
      (void)table.Step();
      ASSERT_EQ(table.AccountedCents(), bought_in) << "after the player left, step " << step;
    }
  }
  EXPECT_GT(left, 0);
}
