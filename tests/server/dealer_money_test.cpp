// Money is kept at every dealt table: robots and a player who sits down, acts, sits out, brings
// more chips, stands up and sits down again at random points of a hand (while antes are asked,
// while bets are made, between the deal and the showdown), over many hands and seeds. After every
// step of the table, what the dealer holds (chips, bets and antes in front, pots) plus what the
// house took equals what was bought in less what the player took away.
//
// Black Jack's house is the bank: its result (what it won less what it paid) counts with the house
// take, so the same sum holds there. Play money tables count the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/server/dealer/big2/big2_dealer.h"
#include "tests/server/dealer/blackjack/blackjack_dealer.h"
#include "tests/server/dealer/chinese_poker/chinese_poker_dealer.h"
#include "tests/server/dealer/dealer.h"
#include "tests/server/dealer/guts/guts_dealer.h"
#include "tests/server/dealer/pan/pan_dealer.h"
#include "tests/server/dealer/stud/stud_dealer.h"
#include "tests/server/dealt_tables.h"

namespace {

// Robots sit with so much that they never run short: a robot's refill would bring money the
// table did not buy in.
constexpr uint32_t kRobotChips = 1000000;
constexpr uint32_t kSeeds = 16;
constexpr int kMaxSteps = 40000;

std::vector<uint8_t> U32(uint32_t value) {
  return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
          static_cast<uint8_t>(value)};
}
std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What the test needs of one game's dealer besides `TableDealer`: the money it accounts for, and
// a move of the player's own (a packet the game's client sends, some of them out of turn or not
// allowed; the dealer must refuse those without losing a cent).
struct Game {
  int game_type;
  const char* name;
  uint32_t hands;  // played from each seed (Chinese Poker's robots take long to build their rows)
  std::function<int64_t(dealer::TableDealer&)> accounted;
  std::function<void(dealer::TableDealer&, std::mt19937&)> move;
};

template <typename T>
T& As(dealer::TableDealer& table) {
  return dynamic_cast<T&>(table);
}

uint32_t Pick(std::mt19937& random, uint32_t below) { return below == 0 ? 0 : random() % below; }

void HoldemMove(dealer::TableDealer& table, std::mt19937& random, bool omaha) {
  auto& d = As<dealer::Dealer>(table);
  holdem_wire::ClientPacket packet;
  packet.hand = d.hand_number();
  const uint16_t shift = omaha ? 100 : 0;
  switch (Pick(random, 8)) {
    case 0:
      packet.type = holdem_wire::kSitOutNextHand + shift;
      packet.code = static_cast<uint8_t>(Pick(random, 2));
      break;
    case 1: packet.type = holdem_wire::kIAmBack + shift; break;
    default: {
      static constexpr uint8_t kCodes[] = {holdem_wire::kPostSmall, holdem_wire::kPostBig, holdem_wire::kCheck,
                                           holdem_wire::kBet,       holdem_wire::kCall,    holdem_wire::kRaise,
                                           holdem_wire::kFold,      holdem_wire::kSitOut};
      packet.type = holdem_wire::kAction + shift;
      packet.code = kCodes[Pick(random, std::size(kCodes))];
      const uint32_t chips = d.PlayerSeat() >= 0 ? d.ChipsAt(d.PlayerSeat()) : 0;
      packet.amount = Pick(random, 2) == 0 ? chips : Pick(random, chips + 1);
      break;
    }
  }
  (void)d.OnClientPacket(packet);
}

void StudMove(dealer::TableDealer& table, std::mt19937& random) {
  auto& d = As<stud::StudDealer>(table);
  const std::vector<uint8_t> hand = U32(d.HandNumber());
  switch (Pick(random, 6)) {
    case 0:
      (void)d.OnPlayerPacket(stud_wire::kAnteAction, Join(hand, {static_cast<uint8_t>(1 + Pick(random, 2)), 0}));
      break;
    case 1:
      (void)d.OnPlayerPacket(stud_wire::kSitOutNextHand,
                             Join(Join(hand, U32(0)), {static_cast<uint8_t>(Pick(random, 2)), 0}));
      break;
    case 2: (void)d.OnPlayerPacket(stud_wire::kIAmBack, {}); break;
    default: {
      static constexpr uint8_t kCodes[] = {stud_wire::kCheck, stud_wire::kBet,  stud_wire::kCall,
                                           stud_wire::kRaise, stud_wire::kFold, stud_wire::kBringIn,
                                           stud_wire::kCompleteTo};
      std::vector<uint8_t> action = Join(hand, U32(0));
      action.push_back(kCodes[Pick(random, std::size(kCodes))]);
      action = Join(action, U32(0));
      action.push_back(0);
      (void)d.OnPlayerPacket(stud_wire::kAction, action);
      break;
    }
  }
}

void GutsMove(dealer::TableDealer& table, std::mt19937& random) {
  const std::vector<uint8_t> hand = U32(table.HandNumber());
  switch (Pick(random, 3)) {
    case 0:
      (void)table.OnPlayerPacket(guts_wire::kAnteChoice,
                                 {Pick(random, 4) == 0 ? guts_wire::kDeclineAnte : guts_wire::kPostAnte, 0});
      break;
    case 1:
      (void)table.OnPlayerPacket(guts_wire::kAction,
                                 Join(hand, {Pick(random, 2) == 0 ? guts_wire::kIn : guts_wire::kOut, 0}));
      break;
    default: (void)table.OnPlayerPacket(guts_wire::kFinishGame, Join(hand, {0})); break;
  }
}

void BlackJackMove(dealer::TableDealer& table, std::mt19937& random) {
  auto& d = As<blackjack::BlackJackDealer>(table);
  namespace bw = blackjack_wire;
  bw::ClientPacket packet;
  packet.hand = d.HandNumber();
  switch (Pick(random, 3)) {
    case 0:
      packet.type = bw::kDeal;
      packet.bet = 100 * (1 + Pick(random, 20));
      break;
    case 1: {
      static constexpr uint8_t kCodes[] = {bw::kStand,  bw::kHit,  bw::kDouble,   bw::kSplit,
                                           bw::kInsurance, bw::kPass, bw::kEvenMoney};
      packet.type = bw::kResponse;
      packet.code = kCodes[Pick(random, std::size(kCodes))];
      break;
    }
    default: packet.type = bw::kFinishHand; break;
  }
  (void)d.OnClientPacket(packet);
}

void Big2Move(dealer::TableDealer& table, std::mt19937& random) {
  (void)table.OnPlayerPacket(Pick(random, 5) == 0 ? big2::kSitOut : big2::kDealReady, {});
}

void ChinesePokerMove(dealer::TableDealer& table, std::mt19937& random) {
  auto& d = As<chinese_poker::ChinesePokerDealer>(table);
  namespace cw = chinese_poker_wire;
  switch (Pick(random, 4)) {
    case 0: (void)d.OnPlayerPacket(cw::kSitOut, {}); break;
    case 1: {
      // The player gives the hand up (or calls the cards as dealt a natural).
      if (d.PlayerSeat() < 0) return;
      cw::ClientPacket packet;
      packet.type = cw::kSubmitHand;
      packet.hand = d.HandNumber();
      packet.choice = Pick(random, 2) == 0 ? cw::kSurrender : cw::kNatural;
      const auto& cards = d.CardsOf(d.PlayerSeat());
      for (size_t i = 0; i < cards.size() && i < packet.rows.size(); ++i) packet.rows[i] = static_cast<uint8_t>(cards[i]);
      (void)d.OnPlayerPacket(cw::kSubmitHand, cw::EncodeClient(packet));
      break;
    }
    default: (void)d.OnPlayerPacket(cw::kDealReady, {}); break;
  }
}

void PanMove(dealer::TableDealer& table, std::mt19937& random) {
  static constexpr uint16_t kTypes[] = {pan_wire::kPost, pan_wire::kPost, pan_wire::kSitOut, pan_wire::kSitIn,
                                        pan_wire::kPickCard};
  (void)table.OnPlayerPacket(kTypes[Pick(random, std::size(kTypes))], {});
}

const std::vector<Game>& Games() {
  static const std::vector<Game> games = {
      {demo::kHoldem, "Hold'em", 40, [](auto& t) { return As<dealer::Dealer>(t).AccountedCents(); },
       [](auto& t, auto& r) { HoldemMove(t, r, false); }},
      {demo::kOmaha, "Omaha", 40, [](auto& t) { return As<dealer::Dealer>(t).AccountedCents(); },
       [](auto& t, auto& r) { HoldemMove(t, r, true); }},
      {demo::kSevenCardStud, "Seven Card Stud", 40, [](auto& t) { return As<stud::StudDealer>(t).AccountedCents(); },
       StudMove},
      {demo::kGuts, "Guts", 40, [](auto& t) { return As<guts::GutsDealer>(t).AccountedCents(); }, GutsMove},
      {demo::kBlackJack, "Black Jack", 40,
       [](auto& t) { return As<blackjack::BlackJackDealer>(t).AccountedCents(); }, BlackJackMove},
      {demo::kBig2, "Big 2", 40, [](auto& t) { return As<big2::Big2Dealer>(t).AccountedCents(); }, Big2Move},
      {demo::kChinesePoker, "Chinese Poker", 6,
       [](auto& t) { return As<chinese_poker::ChinesePokerDealer>(t).AccountedCents(); }, ChinesePokerMove},
      {demo::kPan, "Pan", 40, [](auto& t) { return As<pan::PanDealer>(t).AccountedCents(); }, PanMove},
  };
  return games;
}

// The game's tables that differ in what counts for money: real or play money, the limit, the
// variant.
std::vector<const demo::DealtTable*> TablesOf(int game_type) {
  std::vector<const demo::DealtTable*> tables;
  std::set<std::tuple<bool, dealer::Limit, int>> seen;
  for (const demo::DealtTable& row : demo::DealtTables()) {
    if (row.game_type != game_type) continue;
    if (seen.insert({row.real_money, row.stakes.limit, row.variant}).second) tables.push_back(&row);
  }
  return tables;
}

// How the table is played from a seed: with all its robots or only its first (the player is then
// often the last one in a hand), and how often the player stands up between two steps.
struct Play {
  bool heads_up = false;
  uint32_t stand_up_percent = 5;
};

// Plays one table from `seed` and checks the money after every step. Returns the hands played, or
// nothing at the first step whose money does not add up (one failure tells it).
std::optional<uint32_t> PlayTable(const Game& game, const demo::DealtTable& row, uint32_t seed, Play play) {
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
  std::unique_ptr<dealer::TableDealer> table = row.make(setup, [](uint16_t, std::vector<uint8_t>) {});

  int64_t bought_in = 0;  // robots' chips and the player's buy-ins and top-ups, less what they took away
  for (const demo::Robot& robot : row.robots) {
    if (table->SeatRobot(robot.seat, robot.name, kRobotChips)) bought_in += kRobotChips;
    if (play.heads_up) break;
  }
  const uint32_t buy_in_range = row.maximum_buy_in - row.minimum_buy_in;
  for (int step = 0; step < kMaxSteps && table->HandNumber() < game.hands; ++step) {
    std::string events;  // what happened in this step, for the failure message
    const auto note = [&events](const std::string& event) { events += (events.empty() ? "" : ", then ") + event; };
    const uint32_t roll = Pick(random, 100);
    if (table->PlayerSeat() < 0) {
      if (roll < 2 * play.stand_up_percent) {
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
    } else if (roll < play.stand_up_percent + 2) {
      const uint32_t more = 1 + Pick(random, row.minimum_buy_in);
      if (table->AddPlayerChips(more)) {
        bought_in += more;
        note("the player brought " + std::to_string(more));
      }
    } else if (roll < play.stand_up_percent + 12) {
      game.move(*table, random);
      note("a move of the player's");
    }
    if (table->WaitingForPlayer() && Pick(random, 2) == 0) {
      if (Pick(random, 2) == 0) {
        game.move(*table, random);
        note("a move of the player's on their turn");
        // Standing up right after a move, before the dealer takes its next step (an ante posted and
        // not yet collected, a bet not yet called).
        if (Pick(random, 3) == 0) {
          const uint32_t taken = table->UnseatPlayer();
          bought_in -= taken;
          note("the player stood up with " + std::to_string(taken));
        }
      } else {
        (void)table->ActForPlayerOnTimeout();
        note("the player's clock ran out");
      }
    } else {
      (void)table->Step();
      note("a step");
    }
    const int64_t accounted = game.accounted(*table);
    if (accounted != bought_in) {
      ADD_FAILURE() << row.name << " (" << game.name << (play.heads_up ? ", heads up" : "") << "), seed " << seed
                    << ", hand " << table->HandNumber() << ", step " << step << ": the table accounts for "
                    << accounted << " cents of " << bought_in << " bought in (" << accounted - bought_in
                    << ") after: " << events;
      return std::nullopt;
    }
  }
  return table->HandNumber();
}

TEST(DealerMoneyTest, every_cent_bought_in_is_at_the_table_or_with_the_house_after_every_step) {
  for (const Game& game : Games()) {
    const std::vector<const demo::DealtTable*> tables = TablesOf(game.game_type);
    ASSERT_FALSE(tables.empty()) << game.name << " has no dealt table";
    for (const demo::DealtTable* row : tables) {
      for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const Play play{seed % 3 != 0, seed % 3 == 2 ? 30u : 5u};
        SCOPED_TRACE(std::string(game.name) + " at " + row->name + (play.heads_up ? " heads up" : "") +
                     ", standing up " + std::to_string(play.stand_up_percent) + "% of steps, seed " +
                     std::to_string(seed));
        const std::optional<uint32_t> hands = PlayTable(game, *row, seed, play);
        // One leak of a game's is enough to show: the other games go on.
        if (!hands.has_value()) break;
        // The table kept dealing: the random player never stalled it.
        EXPECT_GE(*hands, game.hands / 2);
      }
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
