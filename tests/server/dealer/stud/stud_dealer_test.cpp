// The Stud dealer's hands: the packets of a hand in the order the client plays them, chips kept,
// and the player's ante and actions.
#include "tests/server/dealer/stud/stud_dealer.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace sw = stud_wire;

namespace {

struct Sent {
  uint16_t type;
  std::vector<uint8_t> bytes;
};

int32_t I32At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3]);
}

std::vector<dealer::Card> Cards(const std::string& names) {
  std::vector<dealer::Card> cards;
  for (size_t at = 0; at + 1 < names.size(); at += 3) cards.push_back(dealer::CardOf(names.substr(at, 2)));
  return cards;
}

// The deal of a hand in which no seat folds: each seat's first three cards on third street, a seat
// after the other, then one card a seat on each later street.
std::vector<dealer::Card> DealOrder(const std::vector<std::vector<dealer::Card>>& seats) {
  std::vector<dealer::Card> deal;
  for (const auto& cards : seats) deal.insert(deal.end(), cards.begin(), cards.begin() + 3);
  for (size_t card = 3; card < 7; ++card) {
    for (const auto& cards : seats) deal.push_back(cards[card]);
  }
  return deal;
}

class StudDealerTest : public ::testing::Test {
 protected:
  void Make(uint32_t seed) {
    stud::DealerConfig config;
    config.seed = seed;
    config.first_hand = 40;
    dealer_ = std::make_unique<stud::StudDealer>(config, [this](uint16_t type, std::vector<uint8_t> bytes) {
      sent_.push_back({type, std::move(bytes)});
    });
  }
  // Steps until `finals_wanted` last finals went out or the dealer waits for the player.
  void Run(int hands, int limit = 4000) {
    for (int step = 0; step < limit && LastFinals() < hands; ++step) {
      if (dealer_->Step() < 0 && dealer_->WaitingForPlayer()) return;
    }
  }
  int LastFinals() const {
    int count = 0;
    for (const Sent& s : sent_) count += s.type == sw::kFinal && s.bytes.size() > 8 && s.bytes[8] == 1 ? 1 : 0;
    return count;
  }
  int64_t TableChips() const {
    int64_t total = 0;
    for (int s = 0; s < stud::kSeats; ++s) total += dealer_->ChipsAt(s);
    return total;
  }
  const std::vector<uint8_t>& LastOf(uint16_t type) const {
    static const std::vector<uint8_t> none;
    for (size_t i = sent_.size(); i-- > 0;) {
      if (sent_[i].type == type) return sent_[i].bytes;
    }
    return none;
  }
  // The player's ante, or their turn: complete, raise or bet whenever offered, else call, else check.
  void PlayerPlays() {
    if (dealer_->ToAct() != dealer_->PlayerSeat()) {
      ASSERT_GT(dealer_->OnPlayerPacket(sw::kAnteAction, {0, 0, 0, 0, 1, 0}), 0);
      return;
    }
    const uint32_t mask = static_cast<uint32_t>(I32At(LastOf(sw::kGameState), 180));
    uint8_t code = sw::kCheck;
    if (mask & sw::kMaskFirstComplete) {
      code = sw::kFirstComplete;
    } else if (mask & sw::kMaskCompleteTo) {
      code = sw::kCompleteTo;
    } else if (mask & (sw::kMaskRaise | sw::kMaskReRaise | sw::kMaskCap)) {
      code = sw::kRaise;
    } else if (mask & sw::kMaskBet) {
      code = sw::kBet;
    } else if (mask & sw::kMaskCall) {
      code = sw::kCall;
    }
    const uint32_t hand = dealer_->HandNumber();
    const std::vector<uint8_t> action{static_cast<uint8_t>(hand >> 24), static_cast<uint8_t>(hand >> 16),
                                      static_cast<uint8_t>(hand >> 8), static_cast<uint8_t>(hand), 0, 0, 0, 1, code,
                                      0, 0, 0, 0, 0};
    ASSERT_GT(dealer_->OnPlayerPacket(sw::kAction, action), 0) << "code " << int{code};
  }
  // Plays on until the hand's last final packet went out, the player acting by `PlayerPlays`, or
  // until `stop` says so before a step.
  void PlayHand(const std::function<bool()>& stop = {}) {
    const int finals = LastFinals();
    for (int step = 0; step < 2000 && LastFinals() == finals; ++step) {
      if (stop && stop()) return;
      if (dealer_->Step() >= 0 || !dealer_->WaitingForPlayer()) continue;
      PlayerPlays();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // True when the table's next step sends the hand's results (its final packets, or first the
  // show-or-muck question): a copy of the table takes that step.
  bool ResultsNext() {
    const size_t before = sent_.size();
    stud::StudDealer copy = *dealer_;
    copy.Step();
    bool results = false;
    for (size_t i = before; i < sent_.size(); ++i) {
      results = results || sent_[i].type == sw::kFinal || sent_[i].type == sw::kAskShowMuck;
    }
    sent_.erase(sent_.begin() + static_cast<std::ptrdiff_t>(before), sent_.end());
    return results;
  }
  // Every final packet of the hand shows each seat's chips once its winners are paid and the pots
  // still to pay: together they are the table's chips (`table_chips`, the house's take left out).
  void CheckFinals(int64_t table_chips, const std::string& name) const {
    int finals = 0;
    for (const Sent& s : sent_) {
      if (s.type != sw::kFinal) continue;
      ++finals;
      int64_t chips = 0;
      for (int seat = 0; seat < stud::kSeats; ++seat) chips += I32At(s.bytes, 34 + 4 * seat);
      // The pots, the house take and the timer end the packet.
      const size_t pots_at = s.bytes.size() - 20;
      int64_t pots = 0;
      for (int pot = 0; pot < 3; ++pot) pots += I32At(s.bytes, pots_at + 4 * pot);
      EXPECT_EQ(chips + pots, table_chips) << name << ": final " << finals << ", paying pot " << int{s.bytes[125]};
    }
    EXPECT_GT(finals, 0) << name;
  }
  std::unique_ptr<stud::StudDealer> dealer_;
  std::vector<Sent> sent_;
};

}  // namespace

TEST_F(StudDealerTest, a_robots_hand_goes_out_in_the_order_the_client_plays_it) {
  Make(5);
  ASSERT_TRUE(dealer_->SeatRobot(0, "ann", 5000));
  ASSERT_TRUE(dealer_->SeatRobot(3, "bob", 5000));
  ASSERT_TRUE(dealer_->SeatRobot(5, "cy", 5000));
  Run(1);
  ASSERT_EQ(LastFinals(), 1);
  ASSERT_GE(sent_.size(), 8u);
  EXPECT_EQ(sent_[0].type, sw::kPlayerStatus);
  EXPECT_EQ(sent_[0].bytes.size(), 98u);
  EXPECT_EQ(sent_[0].bytes[88], 1) << "a new game";
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(sent_[i].type, sw::kAnteNotify);
  EXPECT_EQ(sent_[4].type, sw::kGameState) << "the hand opens";
  EXPECT_EQ(sent_[4].bytes[65], 0) << "no card yet";
  EXPECT_EQ(sent_[5].type, sw::kGameState);
  EXPECT_EQ(sent_[5].bytes[64], 3) << "third street: three cards";
  EXPECT_EQ(sent_[5].bytes[65], 3);
  // Each final packet is followed by the dealer's word in the chat of who won what.
  size_t last_final = 0;
  for (size_t i = 0; i < sent_.size(); ++i) last_final = sent_[i].type == sw::kFinal ? i : last_final;
  ASSERT_LT(last_final + 1, sent_.size());
  for (size_t i = last_final + 1; i < sent_.size(); ++i) {
    ASSERT_EQ(sent_[i].type, 2103) << "a dealer summary line";
    const std::string line(sent_[i].bytes.begin(), sent_[i].bytes.end() - 1);
    EXPECT_EQ(sent_[i].bytes.back(), 0);
    EXPECT_NE(line.find(" wins $"), std::string::npos) << line;
  }
  for (const Sent& s : sent_) {
    if (s.type == sw::kGameState) {
      EXPECT_EQ(s.bytes.size(), 204u);
    }
    if (s.type == sw::kCollection) {
      EXPECT_TRUE(s.bytes.size() == 140u || s.bytes.size() == 144u);
    }
  }
  // Nobody watches from a seat: every seat's hole cards stay face down until the showdown.
  EXPECT_EQ(sent_[5].bytes[66], 255);
  EXPECT_NE(sent_[5].bytes[66 + 2], 255) << "the up card";
}

TEST_F(StudDealerTest, chips_are_kept_over_many_hands_but_for_the_house_take) {
  Make(11);
  for (int s : {0, 2, 4, 6}) ASSERT_TRUE(dealer_->SeatRobot(s, "robot", 3000));
  const int64_t before = TableChips();
  Run(1);
  ASSERT_EQ(LastFinals(), 1);
  int32_t house = 0;
  for (const Sent& s : sent_) {
    if (s.type == sw::kCollection) house = static_cast<int32_t>(s.bytes[136] << 24 | s.bytes[137] << 16 | s.bytes[138] << 8 | s.bytes[139]);
  }
  EXPECT_EQ(TableChips() + house, before);
  CheckFinals(before - house, "the first hand");
  for (int hand = 2; hand <= 12; ++hand) {
    sent_.clear();
    Run(1);
    ASSERT_EQ(LastFinals(), 1);
    CheckFinals(TableChips(), "hand " + std::to_string(hand));
  }
  EXPECT_EQ(dealer_->HandNumber(), 51u);
}

// Robots all in for 525 and 725 and one of 5000 that calls a bet above them and folds to the
// next: the side pot above 725 has only the player left to win it. The player stands up after the
// seventh-street collection, and counts as folded: that pot goes to the one below, whose seats
// are a wider set, and is paid with it, to Bob.
TEST_F(StudDealerTest, a_side_pot_whose_players_all_left_is_paid_with_the_pot_below) {
  const std::vector<dealer::Card> ann = Cards("As Ah 2c 3c 4c 6c 7d");  // aces; the bring-in
  const std::vector<dealer::Card> bob = Cards("Ks Kh 2d 3d 5c 6d 8c");  // kings
  const std::vector<dealer::Card> cy = Cards("Js 9h 3h 5s Td 7s 4h");   // jack high: Cy may fold
  const std::vector<dealer::Card> me = Cards("Qs Qh 2h 4d 5d 7c 8d");
  // The robots call or fold by a seeded rule: the first seed at which the hand comes to the
  // finals so plays the case.
  bool found = false;
  for (uint32_t seed = 1; seed <= 3000 && !found; ++seed) {
    sent_.clear();
    Make(seed);
    ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", 525));
    ASSERT_TRUE(dealer_->SeatRobot(1, "Bob", 725));
    ASSERT_TRUE(dealer_->SeatRobot(2, "Cy", 5000));
    ASSERT_TRUE(dealer_->SeatPlayer(3, "me", 5000));
    dealer_->StackNext(DealOrder({ann, bob, cy, me}));
    PlayHand([this] { return ResultsNext(); });
    ASSERT_FALSE(HasFatalFailure());
    if (LastFinals() > 0 || !ResultsNext()) continue;
    const std::vector<uint8_t>& state = LastOf(sw::kGameState);
    const std::vector<uint8_t>& collection = LastOf(sw::kCollection);
    found = state[8 + 0] == sw::kAllIn && state[8 + 1] == sw::kAllIn && state[8 + 2] == sw::kFolded &&
            state[8 + 3] == sw::kPlaying && I32At(collection, 120) > 0;
  }
  ASSERT_TRUE(found) << "no seed plays the case";
  const uint32_t taken = dealer_->UnseatPlayer();
  PlayHand();
  ASSERT_EQ(LastFinals(), 1);
  // The house took its most, 50, out of the main pot at third street. Ann's aces take the main
  // pot: 525 from each of the four seats. Bob takes the first side pot, 200 from each of the
  // three others, and what Cy and the player put in above 725.
  const int64_t cy_put_in = 5000 - dealer_->ChipsAt(2);
  const int64_t my_put_in = 5000 - static_cast<int64_t>(taken);
  EXPECT_EQ(dealer_->ChipsAt(0), 4 * 525 - 50u);
  EXPECT_EQ(static_cast<int64_t>(dealer_->ChipsAt(1)), 3 * 200 + (cy_put_in - 725) + (my_put_in - 725));
  const int64_t brought = 525 + 725 + 5000 + 5000;
  EXPECT_EQ(dealer_->AccountedCents(), brought - taken) << "every cent at the table or the house's";
  CheckFinals(brought - 50 - taken, "the player left");
}

// Short stacks all in at four and more levels: each level is paid only to the seats that put in
// that much, also a level the table shows within the second side pot. Each row deals one-pair
// hands, aces best, to the seats by the row's order: short stacks (all in: a seat in the hand to
// the end puts in at least 825), then Cy, a robot with 5000, then the player, who bets or raises
// on every street and never folds. Cy and the player put in alike, the top level being theirs.
TEST_F(StudDealerTest, each_all_in_level_is_paid_only_to_the_seats_that_put_in_that_much) {
  const std::vector<dealer::Card> hands[] = {
      Cards("As Ah 2c 3c 4c 6c 7d"), Cards("Ks Kh 2d 3d 5c 6d 8c"), Cards("Qs Qh 2h 4d 5d 7c 8d"),
      Cards("Js Jh 3h 4h 6h 7s 8s"), Cards("Ts Th 2s 3s 5h 7h 8h"), Cards("9s 9h 4s 5s 6s Ac Qd"),
  };
  struct Row {
    const char* name;
    std::vector<uint32_t> stacks;    // the short stacks, seats 0 up
    std::vector<int> hand;           // the hand of each seat (0 aces ... 5 nines): short stacks, Cy, the player
    std::vector<int64_t> wins;       // what each seat wins below the top level
    int top;                         // who wins the top level: Cy or the player
    std::vector<uint8_t> paying;     // the pot each final packet pays, in order
  };
  // The levels: the main pot is every seat's first 525 (or 500) less the house's 50; each level
  // above it is its step from each seat that reached it. (A robot below 20 antes, 500, would be
  // given 5000 before the hand.)
  const Row rows[] = {
      {"four levels, the third short stack best", {525, 625, 725}, {4, 3, 0, 2, 1},
       {0, 0, 5 * 525 - 50 + 4 * 100 + 3 * 100, 0, 0}, 4, {2, 2, 1, 0}},
      {"five levels, the third short stack best, the fourth next", {500, 575, 650, 725}, {5, 4, 0, 1, 2, 3},
       {0, 0, 6 * 500 - 50 + 5 * 75 + 4 * 75, 3 * 75, 0, 0}, 4, {2, 2, 2, 1, 0}},
      {"five levels, the shortest best, the fourth next", {500, 575, 650, 725}, {0, 2, 3, 1, 5, 4},
       {6 * 500 - 50, 0, 0, 5 * 75 + 4 * 75 + 3 * 75, 0, 0}, 5, {2, 2, 2, 1, 0}},
  };
  // The hands rank by their pairs, as the rows' expectations read them.
  for (size_t hand = 0; hand < std::size(hands); ++hand) {
    const dealer::HandValue value = stud::BestOfSeven(hands[hand]).value;
    ASSERT_EQ(value.category(), dealer::Category::kPair) << "hand " << hand;
    if (hand > 0) {
      ASSERT_LT(value, stud::BestOfSeven(hands[hand - 1]).value) << "hand " << hand;
    }
  }
  for (const Row& row : rows) {
    const int shorts = static_cast<int>(row.stacks.size());
    const int cy = shorts, me = shorts + 1;
    std::vector<std::vector<dealer::Card>> deal;
    for (int hand : row.hand) deal.push_back(hands[hand]);
    // The robots call or fold by a seeded rule (a pair does not keep a robot in before fifth
    // street): the first seed at which every robot stays in plays the row.
    bool everybody_in = false;
    for (uint32_t seed = 1; seed <= 1000 && !everybody_in; ++seed) {
      sent_.clear();
      Make(seed);
      for (int s = 0; s < shorts; ++s) ASSERT_TRUE(dealer_->SeatRobot(s, "robot", row.stacks[s]));
      ASSERT_TRUE(dealer_->SeatRobot(cy, "Cy", 5000));
      ASSERT_TRUE(dealer_->SeatPlayer(me, "me", 5000));
      dealer_->StackNext(DealOrder(deal));
      PlayHand([this] { return ResultsNext(); });
      ASSERT_FALSE(HasFatalFailure()) << row.name;
      everybody_in = true;
      for (int s = 0; s <= me; ++s) everybody_in = everybody_in && LastOf(sw::kGameState)[8 + s] != sw::kFolded;
    }
    ASSERT_TRUE(everybody_in) << row.name << ": no seed keeps every robot in";
    const std::vector<uint8_t> before_finals = LastOf(sw::kGameState);
    for (int s = 0; s < shorts; ++s) ASSERT_EQ(before_finals[8 + s], sw::kAllIn) << row.name << ": seat " << s;
    const int64_t top = 5000 - I32At(before_finals, 32 + 4 * cy);
    ASSERT_EQ(I32At(before_finals, 32 + 4 * me), 5000 - top) << row.name;
    PlayHand();
    ASSERT_EQ(LastFinals(), 1) << row.name;
    for (int s = 0; s <= me; ++s) {
      int64_t expected = row.wins[s];
      if (s >= cy) expected += 5000 - top + (s == row.top ? 2 * (top - row.stacks.back()) : 0);
      EXPECT_EQ(static_cast<int64_t>(dealer_->ChipsAt(s)), expected) << row.name << ": seat " << s;
    }
    std::vector<uint8_t> paying;
    for (const Sent& s : sent_) {
      if (s.type == sw::kFinal) paying.push_back(s.bytes[125]);
    }
    EXPECT_EQ(paying, row.paying) << row.name;
    int64_t table = 10000 - 50;
    for (uint32_t stack : row.stacks) table += stack;
    CheckFinals(table, row.name);
  }
}

TEST_F(StudDealerTest, the_player_antes_and_acts_in_turn) {
  Make(3);
  ASSERT_TRUE(dealer_->SeatRobot(0, "ann", 5000));
  ASSERT_TRUE(dealer_->SeatPlayer(4, "me", 5000));
  Run(1);
  ASSERT_TRUE(dealer_->WaitingForPlayer()) << "the ante";
  ASSERT_EQ(dealer_->HandNumber(), 40u);
  EXPECT_EQ(dealer_->OnPlayerPacket(sw::kAnteAction, {0, 0, 0, 39, 1}), -1) << "a packet of another size";
  EXPECT_GT(dealer_->OnPlayerPacket(sw::kAnteAction, {0, 0, 0, 40, 1, 0}), 0);
  EXPECT_EQ(dealer_->ChipsAt(4), 5000u - 25);
  EXPECT_EQ(dealer_->OnPlayerPacket(sw::kAnteAction, {0, 0, 0, 40, 1, 0}), -1) << "one ante a hand";
  // Play on: the player checks or calls whenever asked, until the hand ends.
  for (int step = 0; step < 400 && LastFinals() < 1; ++step) {
    if (dealer_->Step() >= 0 || !dealer_->WaitingForPlayer()) continue;
    ASSERT_EQ(dealer_->ToAct(), 4);
    EXPECT_GT(dealer_->ActForPlayerOnTimeout(), 0);
  }
  EXPECT_EQ(LastFinals(), 1);
}

// The hand opens with a game state of its number before the deal, the antes in front of the
// seats: a seated player who answered the ante learns the hand's number from it and so sees third
// street dealt. The antes stay in front of the seats until the third-street bets are collected
// with them. A seat that did not ante sits the hand out.
TEST_F(StudDealerTest, the_hand_opens_with_the_antes_in_front_of_the_seats_before_the_deal) {
  const auto u32_at = [](const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
  };
  for (const bool antes : {true, false}) {
    SCOPED_TRACE(antes ? "the player antes" : "the player lets the ante pass");
    sent_.clear();
    Make(3);
    ASSERT_TRUE(dealer_->SeatRobot(0, "ann", 5000));
    ASSERT_TRUE(dealer_->SeatRobot(2, "bob", 5000));
    ASSERT_TRUE(dealer_->SeatPlayer(4, "me", 5000));
    Run(1);
    ASSERT_TRUE(dealer_->WaitingForPlayer()) << "the ante";
    if (antes) {
      // The table does not know the hand yet: it answers with the last one it saw (none).
      ASSERT_GT(dealer_->OnPlayerPacket(sw::kAnteAction, {0, 0, 0, 0, 1, 0}), 0);
    } else {
      ASSERT_GT(dealer_->ActForPlayerOnTimeout(), 0);
    }
    // On to the first collection; the player checks, brings in or folds when asked.
    const auto collected = [this] {
      for (const Sent& s : sent_) {
        if (s.type == sw::kCollection) return true;
      }
      return false;
    };
    for (int step = 0; step < 200 && !collected(); ++step) {
      if (dealer_->Step() < 0 && dealer_->WaitingForPlayer()) {
        ASSERT_GT(dealer_->ActForPlayerOnTimeout(), 0);
      }
    }
    std::vector<size_t> states;
    for (size_t i = 0; i < sent_.size(); ++i) {
      if (sent_[i].type == sw::kGameState) states.push_back(i);
    }
    ASSERT_GE(states.size(), 2u);
    const std::vector<uint8_t>& opening = sent_[states[0]].bytes;
    const std::vector<uint8_t>& deal = sent_[states[1]].bytes;
    for (size_t i = 0; i < states[0]; ++i) EXPECT_NE(sent_[i].type, sw::kCollection);
    EXPECT_EQ(u32_at(opening, 0), 40) << "the new hand";
    EXPECT_EQ(opening[65], 0) << "no card yet";
    EXPECT_EQ(deal[65], 3) << "then three cards each";
    EXPECT_EQ(u32_at(deal, 0), 40);
    for (const std::vector<uint8_t>* state : {&opening, &deal}) {
      EXPECT_EQ(u32_at(*state, 125 + 4 * 0), 25) << "ann's ante in front of her";
      EXPECT_EQ(u32_at(*state, 125 + 4 * 4), antes ? 25 : 0);
      EXPECT_EQ(u32_at(*state, 157), 0) << "nothing in the pot yet";
      // Status bits: 1 seated, 2 out of the hand, 4 sitting out.
      EXPECT_EQ((*state)[8 + 4], antes ? sw::kPlaying : sw::kSittingOut);
    }
    EXPECT_EQ(deal[66 + 7 * 4 + 2] != 255, antes) << "cards only for who anted";
    // The first collection takes the antes with the third-street bets, from every seat that
    // anted; until then each game state shows them in front of the seats.
    size_t collection = 0;
    for (size_t i = 0; i < sent_.size() && collection == 0; ++i) collection = sent_[i].type == sw::kCollection ? i : 0;
    ASSERT_GT(collection, states[1]);
    for (size_t i : states) {
      if (i > collection) break;
      EXPECT_GE(u32_at(sent_[i].bytes, 125 + 4 * 2), 25) << "bob's ante at packet " << i;
    }
    EXPECT_GE(u32_at(sent_[collection].bytes, 16 + 4 * 2), 25) << "bob's ante goes in";
  }
}

TEST_F(StudDealerTest, eight_seats_at_seventh_street_share_one_community_card) {
  Make(29);
  for (int s = 0; s < stud::kSeats; ++s) ASSERT_TRUE(dealer_->SeatRobot(s, "robot", 3000));
  bool shared = false;
  for (int hand = 1; hand <= 30 && !shared; ++hand) {
    sent_.clear();
    Run(1);
    for (const Sent& s : sent_) {
      // A game state with a new community card: present (122), new (123), a card (124).
      if (s.type == sw::kGameState && s.bytes[122] == 1 && s.bytes[123] > 0 && s.bytes[124] < 52) shared = true;
    }
    ASSERT_EQ(LastFinals(), 1);
  }
  EXPECT_TRUE(shared) << "some hand kept eight players to seventh street";
}

TEST_F(StudDealerTest, a_bet_nobody_calls_comes_back_in_a_refund_before_the_bets_are_collected) {
  Make(11);
  for (int s : {0, 2, 4, 6}) ASSERT_TRUE(dealer_->SeatRobot(s, "robot", 3000));
  Run(12);
  ASSERT_EQ(LastFinals(), 12);
  const auto u32_at = [](const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
  };
  int refunds = 0;
  for (size_t i = 0; i + 1 < sent_.size(); ++i) {
    if (sent_[i].type != sw::kRefund) continue;
    ++refunds;
    const std::vector<uint8_t>& refund = sent_[i].bytes;
    ASSERT_EQ(refund.size(), 33u);
    const uint8_t seat = refund[8];
    EXPECT_LT(seat, stud::kSeats);
    EXPECT_GT(u32_at(refund, 9), 0) << "something comes back";
    // The bettor's last game state showed the bet the refund takes back a part of.
    for (size_t j = i; j-- > 0;) {
      if (sent_[j].type != sw::kGameState) continue;
      EXPECT_GE(u32_at(sent_[j].bytes, 125 + 4 * seat), u32_at(refund, 9));
      EXPECT_EQ(u32_at(sent_[j].bytes, 32 + 4 * seat) + u32_at(refund, 9), u32_at(refund, 13)) << "balance after";
      break;
    }
    // The bets go in after it.
    EXPECT_TRUE(sent_[i + 1].type == sw::kCollection || sent_[i + 1].type == sw::kFinal) << sent_[i + 1].type;
  }
  EXPECT_GT(refunds, 0) << "robots fold to bets in twelve hands";
}
