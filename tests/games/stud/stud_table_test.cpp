// A Seven Card Stud table in the program's list of open tables, fed hand-written server packets
// and run on the fake clock: a whole hand seen from the rail, a new hand arriving mid-hand, the
// error state, a seated player's choices and the packets they send, and hostile packets.
#include "cclient/games/stud/stud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cclient/table/table.h"
#include "tests/cclient/widgets/card_fixtures.h"
#include "tests/cclient/widgets/image_fixtures.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/stud/stud_dealer.h"
#include "tests/server/dealer/stud/stud_wire.h"
#include "tools/widget-gallery/table_art.h"

namespace sw = stud_wire;

namespace {

constexpr uint32_t kHand = 31;

sw::Hand Cards(std::initializer_list<uint8_t> values) {
  sw::Hand hand = sw::kNoCards;
  size_t i = 0;
  for (uint8_t value : values) hand[i++] = value;
  return hand;
}

}  // namespace

class StudTableTest : public GameModuleHarness {
 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    WriteFelt("8table.a", 22, 104, 74);
    ASSERT_TRUE(WriteTableArt(folder_.Path()));
    ASSERT_TRUE(WriteStudArt(folder_.Path()));
    folder_.WriteFile("cardbacs.b", BackBmp(56, 78).Bytes());
  }

  SevenCardsClass* Stud() const { return dynamic_cast<SevenCardsClass*>(Game()); }

  // Ann at seat 0, Bob at 3, Cy at 5 (short-stacked); with `me`, the player "me" at seat 6.
  void OpenTable(bool me) {
    std::vector<SeatSpec> seats = {{0, "ann", 10000}, {3, "bob", 10000}, {5, "cy", 300}};
    if (me) seats.push_back({6, "me", 10000});
    ASSERT_NE(OpenGame(GAMETYPE_SEVEN_CARD_STUD, seats, me ? "me" : ""), nullptr);
    ASSERT_NE(Stud(), nullptr);
    ASSERT_GE(RunUntilIdle(), 0);
    ASSERT_TRUE(Stud()->GameStarted());
  }

  void Send(uint16_t type, const std::vector<uint8_t>& bytes) {
    EXPECT_EQ(Feed(type, bytes), 0) << type;
    ASSERT_GE(RunUntilIdle(), 0) << "the table came to rest after " << type;
  }

  // The picture the frames drew bit by bit equals the one a whole repaint draws: nothing was left
  // behind, and nothing was painted over itself.
  void ExpectSameAsRepaint(const char* when) {
    SevenCardsClass& game = *Stud();
    const auto picture = [&game] {
      std::vector<platform::COLORREF> pixels;
      pixels.reserve(static_cast<size_t>(800) * 436);
      for (int32_t y = 0; y < 436; ++y) {
        for (int32_t x = 0; x < 800; ++x) pixels.push_back(platform::GetPixel(game.GetBackBufferDC(), x, y));
      }
      return pixels;
    };
    const std::vector<platform::COLORREF> drawn = picture();
    game.RedrawAll();
    Frame(0.0f);
    const std::vector<platform::COLORREF> repainted = picture();
    size_t differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != repainted[i];
    EXPECT_EQ(differing, 0u) << when;
  }

  // The table as the server sees it; each packet is made from it.
  struct Seats {
    sw::SeatBytes status{};
    sw::SeatAmounts balance{};
    sw::SeatAmounts bet{};
    std::array<sw::Hand, sw::kSeats> cards{sw::kNoCards, sw::kNoCards, sw::kNoCards, sw::kNoCards,
                                           sw::kNoCards, sw::kNoCards, sw::kNoCards, sw::kNoCards};
    std::array<int32_t, 3> pots{};
    int32_t house = 0;
  };
  sw::GameState State(const Seats& t, uint32_t round, uint8_t total, uint8_t fresh) const {
    sw::GameState state;
    state.hand = kHand;
    state.round = round;
    state.status = t.status;
    state.balance = t.balance;
    state.total_cards = total;
    state.new_cards = fresh;
    state.cards = t.cards;
    state.bet = t.bet;
    state.pots = t.pots;
    state.house_take = t.house;
    state.timer = 20;
    return state;
  }

  // Antes and every street up to the seventh for Ann, Bob and Cy; Cy goes all in on seventh
  // street, so the hand ends with a side pot (to Ann) and the main pot (to Bob).
  void PlayObservedHand() {
    const size_t finished_before = Sent(sw::kFinishGame).size();
    Seats t;
    t.status[0] = t.status[3] = t.status[5] = sw::kPlaying;
    t.balance[0] = 10000;
    t.balance[3] = 10000;
    t.balance[5] = 300;
    sw::PlayerStatus status;
    status.status = t.status;
    status.total = t.balance;
    status.new_game = 1;
    status.ante_amount = 25;
    status.timer_ms = 10000;
    Send(sw::kPlayerStatus, status.Bytes());
    for (uint8_t seat : {0, 3, 5}) {
      t.balance[seat] -= 25;
      Send(sw::kAnteNotify, sw::AnteNotify{seat, 25, t.balance[seat]}.Bytes());
    }
    // Third street: two down, one up.
    t.pots[0] = 75;
    t.cards[0] = Cards({255, 255, 12});
    t.cards[3] = Cards({255, 255, 30});
    t.cards[5] = Cards({255, 255, 1});
    sw::GameState deal = State(t, 1, 3, 3);
    deal.next_player = 5;
    deal.next_mask = sw::kMaskBringIn | sw::kMaskFirstComplete;
    Send(sw::kGameState, deal.Bytes());
    EXPECT_EQ(Stud()->Animator().GetCardCount(5), 3);
    ExpectSameAsRepaint("third street");
    // Cy brings it in, Ann and Bob call.
    const struct {
      uint8_t seat;
      uint8_t action;
      uint8_t next;
    } kThird[] = {{5, sw::kBringIn, 0}, {0, sw::kCall, 3}, {3, sw::kCall, sw::kNoSeat}};
    for (const auto& act : kThird) {
      t.balance[act.seat] -= 25;
      t.bet[act.seat] = 25;
      sw::GameState state = State(t, 1, 3, 0);
      state.previous_player = act.seat;
      state.previous_action = act.action;
      state.previous_amount = 25;
      state.next_player = act.next;
      state.next_mask = sw::kMaskCall | sw::kMaskFold;
      Send(sw::kGameState, state.Bytes());
    }
    EXPECT_EQ(Stud()->Block(3).piles[0].GetAmount() + Stud()->Block(3).piles[1].GetAmount() +
                  Stud()->Block(3).piles[2].GetAmount() + Stud()->Block(3).piles[3].GetAmount(),
              25);
    // The bets go to the pot, 10 to the house (round 1: the collection has its four extra bytes).
    sw::Collection collection;
    collection.hand = kHand;
    collection.round = 1;
    collection.status = t.status;
    for (int s : {0, 3, 5}) collection.towards[s][0] = 25;
    collection.pots = {140, 0, 0};
    collection.house_parts = {10, 0, 0};
    collection.house_take = 10;
    collection.padded = true;
    Send(sw::kCollection, collection.Bytes());
    t.bet = {};
    t.pots = {140, 0, 0};
    t.house = 10;
    EXPECT_EQ(Stud()->Pot(0).GetAmount(), 140);
    EXPECT_EQ(Stud()->HouseTake().GetAmount(), 10);
    // The cents that no chip makes stand as one marker: $1 and 25 cents and the marker; the
    // house's 10 cents the marker alone.
    EXPECT_EQ(Stud()->Pot(0).GetChipCount(), 3);
    EXPECT_EQ(Stud()->HouseTake().GetChipCount(), 1);
    ExpectSameAsRepaint("the first collection");
    // Fourth to sixth street: one card up each, everybody checks.
    const uint8_t kUp[3][3] = {{13, 31, 2}, {14, 32, 3}, {15, 33, 4}};
    for (int street = 0; street < 3; ++street) {
      const uint8_t total = static_cast<uint8_t>(4 + street);
      t.cards[0][total - 1] = kUp[street][0];
      t.cards[3][total - 1] = kUp[street][1];
      t.cards[5][total - 1] = kUp[street][2];
      sw::GameState dealt = State(t, 2 + street, total, 1);
      dealt.next_player = 0;
      dealt.next_mask = sw::kMaskCheck | sw::kMaskBet;
      Send(sw::kGameState, dealt.Bytes());
      EXPECT_EQ(Stud()->Animator().GetCardCount(0), total);
      const uint8_t order[3][2] = {{0, 3}, {3, 5}, {5, sw::kNoSeat}};
      for (const auto& step : order) {
        sw::GameState check = State(t, 2 + street, total, 0);
        check.previous_player = step[0];
        check.previous_action = sw::kCheck;
        check.next_player = step[1];
        check.next_mask = sw::kMaskCheck | sw::kMaskBet;
        Send(sw::kGameState, check.Bytes());
      }
    }
    // Seventh street, face down; Ann bets 500, Cy is all in for 250, Bob calls.
    for (int s : {0, 3, 5}) t.cards[s][6] = 255;
    sw::GameState seventh = State(t, 5, 7, 1);
    seventh.next_player = 0;
    seventh.next_mask = sw::kMaskCheck | sw::kMaskBet;
    Send(sw::kGameState, seventh.Bytes());
    const struct {
      uint8_t seat;
      uint8_t action;
      int32_t amount;
      uint8_t next;
    } kSeventh[] = {{0, sw::kBet, 500, 5}, {5, sw::kCall, 250, 3}, {3, sw::kCall, 500, sw::kNoSeat}};
    for (const auto& act : kSeventh) {
      t.balance[act.seat] -= act.amount;
      t.bet[act.seat] = act.amount;
      if (act.seat == 5) t.status[5] = sw::kAllIn;
      sw::GameState state = State(t, 5, 7, 0);
      state.previous_player = act.seat;
      state.previous_action = act.action;
      state.previous_amount = act.amount;
      state.next_player = act.next;
      state.next_mask = sw::kMaskCall | sw::kMaskFold;
      Send(sw::kGameState, state.Bytes());
    }
    sw::Collection last;
    last.hand = kHand;
    last.round = 5;
    last.status = t.status;
    last.towards[0] = {250, 250, 0};
    last.towards[3] = {250, 250, 0};
    last.towards[5] = {250, 0, 0};
    last.pots = {890, 500, 0};
    last.house_take = 10;
    Send(sw::kCollection, last.Bytes());
    EXPECT_EQ(Stud()->Pot(0).GetAmount(), 890);
    EXPECT_EQ(Stud()->Pot(1).GetAmount(), 500);
    EXPECT_EQ(Stud()->Pot(0).GetChipCount(), 1 + 3 + 3 + 1) << "$5, three $1, three quarters and the marker";
    EXPECT_EQ(Stud()->Pot(1).GetChipCount(), 1) << "$5 leaves nothing over: no marker";
    // The side pot to Ann (not the last packet), then the main pot to Bob.
    sw::Final side;
    side.hand = kHand;
    side.round = 5;
    side.last = 0;
    side.status = t.status;
    side.card_count = 7;
    side.cards[0] = Cards({40, 41, 12, 13, 14, 15, 42});
    side.cards[3] = Cards({20, 21, 30, 31, 32, 33, 22});
    side.cards[5] = Cards({5, 6, 1, 2, 3, 4, 7});
    t.balance[0] += 500;
    side.balance = t.balance;
    side.pot_kind = 1;
    side.winners.push_back(sw::Winner{0, 500, 0, Cards({40, 41, 12, 13, 14})});
    side.pots = {890, 0, 0};
    side.house_take = 10;
    Send(sw::kFinal, side.Bytes());
    EXPECT_EQ(Sent(sw::kFinishGame).size(), finished_before) << "not the last packet";
    ExpectSameAsRepaint("the side pot paid");
    sw::Final main = side;
    main.last = 1;
    t.balance[3] += 890;
    main.balance = t.balance;
    main.pot_kind = 0;
    main.winners = {sw::Winner{3, 890, 0, Cards({20, 21, 30, 31, 32})}};
    main.pots = {0, 0, 0};
    Send(sw::kFinal, main.Bytes());
    EXPECT_EQ(Sent(sw::kFinishGame).size(), finished_before + 1);
    ExpectSameAsRepaint("the hand over");
  }
};

TEST_F(StudTableTest, an_observer_sees_a_whole_hand_with_a_side_pot_and_finishes_it_once) {
  OpenTable(false);
  PlayObservedHand();
  SevenCardsClass* game = Stud();
  EXPECT_EQ(Sent(sw::kFinishGame).size(), 1u);
  EXPECT_EQ(game->GameState(), SEVENCARDS_READY_FOR_NEXT_HAND);
  EXPECT_TRUE(game->IsIdle());
  EXPECT_EQ(game->HandNumber(), kHand);
  EXPECT_EQ(game->Seat(0).balance, 9950);
  EXPECT_EQ(game->Seat(3).balance, 10340);
  EXPECT_EQ(game->Seat(5).balance, 0);
  EXPECT_EQ(table_->seat_amounts[3], 10340u);
  for (int b = 0; b < kStudSeats; ++b) EXPECT_EQ(game->Animator().GetCardCount(b), 0) << "cleared, seat " << b;
  for (int pot = 0; pot < 3; ++pot) EXPECT_EQ(game->Pot(pot).GetAmount(), 0);
  EXPECT_EQ(CountLog("Finish Game Packet is sent"), 1);
  EXPECT_FALSE(LogHas("Wrong Size"));
  EXPECT_FALSE(LogHas("Error status"));
  EXPECT_FALSE(LogHas("Unknow packet"));
  EXPECT_FALSE(LogHas("Force to enter PacketLoop")) << "every animation reported its end";
}

TEST_F(StudTableTest, a_game_state_of_another_hand_resets_the_table_and_is_played_from_its_start) {
  OpenTable(false);
  Seats t;
  t.status[0] = t.status[3] = sw::kPlaying;
  t.balance[0] = t.balance[3] = 5000;
  t.cards[0] = Cards({255, 255, 12});
  t.cards[3] = Cards({255, 255, 30});
  t.bet[0] = 50;
  Send(sw::kGameState, State(t, 1, 3, 3).Bytes());
  EXPECT_EQ(Stud()->HandNumber(), kHand);
  sw::GameState next = State(t, 1, 3, 3);
  next.hand = kHand + 1;
  next.bet = {};
  next.cards[0] = Cards({255, 255, 44});
  Send(sw::kGameState, next.Bytes());
  SevenCardsClass* game = Stud();
  EXPECT_EQ(game->HandNumber(), kHand + 1);
  EXPECT_EQ(table_->current_hand, kHand + 1);
  EXPECT_EQ(game->Animator().GetCardValue(0, 2), 44);
  EXPECT_EQ(game->Block(0).piles[1].GetAmount(), 0) << "the old hand's bet is gone";
  EXPECT_TRUE(game->IsIdle());
}

// A card in flight is drawn over the chips: a card dealt across the pot passes over its piles.
TEST_F(StudTableTest, a_card_dealt_across_the_pot_passes_over_its_chips) {
  OpenTable(false);
  // Seat 4's cards fly from the deck above the table to the bottom right, across the pot.
  Seats t;
  t.status[0] = t.status[4] = sw::kPlaying;
  t.balance[0] = t.balance[4] = 5000;
  t.pots[0] = 987650;  // many piles wide
  Send(sw::kGameState, State(t, 1, 0, 0).Bytes());
  platform::RECT chips, label;
  Stud()->Pot(0).GetRects(&chips, &label);
  ASSERT_LT(chips.left, chips.right);
  // Third street face down: a card back is blue 250 all over (card_fixtures.h).
  for (int s : {0, 4}) t.cards[s] = Cards({255, 255, 255});
  ASSERT_EQ(Feed(sw::kGameState, State(t, 1, 3, 3).Bytes()), 0);
  const SevenCardsAnimator& cards = Stud()->Animator();
  int over_pot = 0, chips_on_top = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    Frame(0.01f);
    for (int32_t place = 0; place < kStudSeats; ++place) {
      for (int32_t c = 0; c < cards.GetCardCount(place); ++c) {
        platform::RECT card;
        if (cards.GetCardState(place, c) != 2 || !cards.GetCardRect(place, c, &card) || card.left < 0) continue;
        // Inside both, away from the card's rounded corners.
        for (int32_t y = std::max(card.top + 3, chips.top); y <= std::min(card.bottom - 3, chips.bottom); ++y) {
          for (int32_t x = std::max(card.left + 3, chips.left); x <= std::min(card.right - 3, chips.right); ++x) {
            ++over_pot;
            chips_on_top += platform::GetBValue(platform::GetPixel(Stud()->GetBackBufferDC(), x, y)) != 250;
          }
        }
      }
    }
    if (Stud()->IsIdle()) break;
  }
  EXPECT_GT(over_pot, 100) << "some card flew across the pot";
  EXPECT_EQ(chips_on_top, 0);
}

TEST_F(StudTableTest, an_error_packet_freezes_the_table) {
  OpenTable(false);
  Send(sw::kError, sw::ErrorBytes(kHand, 3));
  EXPECT_EQ(Stud()->GameState(), GAMESTATE_ERROR);
  EXPECT_NE(ChatSince(table_, 0).find("An error has occurred at this table.  Please contact support."),
            std::string::npos);
  Seats t;
  t.status[0] = sw::kPlaying;
  t.cards[0] = Cards({255, 255, 12});
  Send(sw::kGameState, State(t, 1, 3, 3).Bytes());
  EXPECT_EQ(Stud()->Animator().GetCardCount(0), 0) << "nothing is applied any more";
  EXPECT_TRUE(LogHas("SevenCards is in Error status"));
}

TEST_F(StudTableTest, hostile_packets_are_refused_or_skipped_and_the_next_hand_plays_right) {
  OpenTable(false);
  // Wrong lengths of every type the table takes.
  for (uint16_t type : {sw::kError, sw::kGameState, sw::kCollection, sw::kFinal, sw::kRefund, sw::kOptionIndicate,
                        sw::kDisplayIAmBack, sw::kAskShowMuck, sw::kPlayerStatus, sw::kAnteNotify}) {
    for (size_t length : {size_t{0}, size_t{4}, size_t{99}, size_t{203}, size_t{400}}) {
      EXPECT_EQ(Feed(type, std::vector<uint8_t>(length, 0xEE)), 1) << type << " " << length;
    }
  }
  // Seat bytes beyond the table (8, 127, 255) in every seat field of an accepted packet.
  for (uint8_t seat : {uint8_t{8}, uint8_t{127}, uint8_t{255}}) {
    Seats t;
    t.status[0] = sw::kPlaying;
    t.cards[0] = Cards({255, 255, 12});
    sw::GameState state = State(t, 2, 3, 0);
    state.previous_player = seat;
    state.previous_action = sw::kBet;
    state.previous_amount = 100;
    state.next_player = seat;
    state.next_mask = 0x7FFFFFFF;
    EXPECT_EQ(Feed(sw::kGameState, state.Bytes()), 0);
    EXPECT_EQ(Feed(sw::kAnteNotify, sw::AnteNotify{seat, 25, 100}.Bytes()), 0);
    sw::Refund refund;
    refund.hand = kHand;
    refund.seat = seat;
    refund.amount = 50;
    EXPECT_EQ(Feed(sw::kRefund, refund.Bytes()), 0);
    sw::Final final;
    final.hand = kHand;
    final.round = 3;
    final.pot_kind = seat;
    final.winners = {sw::Winner{seat, 100, -5, sw::kNoCards}};
    EXPECT_EQ(Feed(sw::kFinal, final.Bytes()), 0);
    ASSERT_GE(RunUntilIdle(), 0);
  }
  // Amounts at the ends of their range: what the table sums of them stays in range.
  {
    constexpr int32_t kMost = 0x7FFFFFFF;
    constexpr int32_t kLeast = -0x7FFFFFFF - 1;
    Seats t;
    for (uint8_t& status : t.status) status = sw::kPlaying;
    for (int32_t& bet : t.bet) bet = kMost;
    EXPECT_EQ(Feed(sw::kGameState, State(t, 3, 0, 0).Bytes()), 0);
    sw::Collection collection;
    collection.hand = kHand;
    collection.round = 3;
    collection.status = t.status;
    for (auto& towards : collection.towards) towards = {kMost, kMost, kMost};
    collection.pots = {kMost, kMost, kMost};
    collection.house_parts = {kMost, kMost, kMost};
    collection.house_take = kMost;
    EXPECT_EQ(Feed(sw::kCollection, collection.Bytes()), 0);
    sw::Final final;
    final.hand = kHand;
    final.round = 1;
    final.with_rake = true;
    final.status = t.status;
    for (int32_t& balance : final.balance) balance = kLeast;
    final.winners = {sw::Winner{0, kMost, kMost, sw::kNoCards}, sw::Winner{1, kMost, kLeast, sw::kNoCards}};
    final.pots = {kMost, kMost, kMost};
    final.house_take = kMost;
    EXPECT_EQ(Feed(sw::kFinal, final.Bytes()), 0);
    ASSERT_GE(RunUntilIdle(), 0);
  }
  // The next valid hand plays out as usual.
  PlayObservedHand();
  EXPECT_EQ(Stud()->Seat(3).balance, 10340);
  EXPECT_TRUE(Stud()->IsIdle());
}

TEST_F(StudTableTest, a_seat_or_pot_byte_out_of_range_skips_that_field_and_the_rest_of_the_packet_applies) {
  OpenTable(false);
  SevenCardsClass& game = *Stud();
  Seats t;
  t.status[0] = t.status[3] = sw::kPlaying;
  t.balance[0] = 4000;
  t.balance[3] = 6000;
  t.cards[0] = Cards({255, 255, 12});
  t.cards[3] = Cards({255, 255, 30});
  // The deal with a previous player of 127 and a next player of 8: the cards, balances and the
  // hand arrive; nobody is to act.
  sw::GameState deal = State(t, 1, 3, 3);
  deal.previous_player = 127;
  deal.previous_action = sw::kBet;
  deal.previous_amount = 100;
  deal.next_player = 8;
  deal.next_mask = sw::kMaskCheck;
  Send(sw::kGameState, deal.Bytes());
  EXPECT_EQ(game.Animator().GetCardCount(0), 3);
  EXPECT_EQ(game.Animator().GetCardValue(3, 2), 30);
  EXPECT_EQ(game.Seat(3).balance, 6000);
  EXPECT_EQ(game.HandNumber(), kHand);
  EXPECT_EQ(game.SeatToAct(), -1);
  // A refund for seat 8 names nobody: it is passed over.
  sw::Refund refund;
  refund.hand = kHand;
  refund.round = 1;
  refund.seat = 8;
  refund.amount = 50;
  Send(sw::kRefund, refund.Bytes());
  // The final's first winner sits at seat 9 and its pot byte is 7: that winner and the pot's
  // chips are skipped; the second winner, the balances and the end of the hand are not.
  sw::Final final;
  final.hand = kHand;
  final.round = 2;
  final.last = 1;
  final.show_result = 1;
  final.status = t.status;
  final.card_count = 3;
  final.cards[0] = Cards({40, 41, 12});
  final.cards[3] = Cards({20, 21, 30});
  final.balance = t.balance;
  final.balance[3] = 6400;
  final.pot_kind = 7;
  final.winners = {sw::Winner{9, 300, 0, Cards({40, 41, 12})}, sw::Winner{3, 400, 0, Cards({20, 21, 30})}};
  final.pots = {0, 0, 0};
  Send(sw::kFinal, final.Bytes());
  EXPECT_EQ(Sent(sw::kFinishGame).size(), 1u);
  EXPECT_EQ(game.GameState(), SEVENCARDS_READY_FOR_NEXT_HAND);
  EXPECT_EQ(game.Seat(3).balance, 6400);
  EXPECT_EQ(table_->seat_amounts[3], 6400u);
  EXPECT_TRUE(game.IsIdle());
}

TEST_F(StudTableTest, a_player_who_leaves_in_the_collection_folds_first_and_the_bets_still_go_to_the_pot) {
  OpenTable(false);
  SevenCardsClass& game = *Stud();
  Seats t;
  t.status[0] = t.status[3] = t.status[5] = sw::kPlaying;
  t.balance[0] = t.balance[3] = t.balance[5] = 1000;
  t.cards[0] = Cards({255, 255, 12});
  t.cards[3] = Cards({255, 255, 30});
  t.cards[5] = Cards({255, 255, 1});
  t.bet[0] = t.bet[3] = t.bet[5] = 50;
  Send(sw::kGameState, State(t, 2, 3, 3).Bytes());
  ASSERT_EQ(game.Animator().GetCardCount(5), 3);
  // Cy leaves as the bets are collected: the status byte says so.
  sw::Collection collection;
  collection.hand = kHand;
  collection.round = 2;
  collection.status = t.status;
  collection.status[5] = sw::kLeaving;
  for (int s : {0, 3, 5}) collection.towards[s][0] = 50;
  collection.pots = {150, 0, 0};
  Send(sw::kCollection, collection.Bytes());
  EXPECT_EQ(game.Animator().GetCardCount(5), 0) << "the leaving seat's cards went back to the deck";
  EXPECT_EQ(game.Pot(0).GetAmount(), 150) << "the bets reached the pot";
  for (int b = 0; b < kStudSeats; ++b) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(game.Block(b).piles[k].GetAmount(), 0) << b << " " << k;
  }
  EXPECT_EQ(CountLog("Collection = 1"), 1) << "the collection went on past its first step";
  EXPECT_TRUE(game.IsIdle());
}

TEST_F(StudTableTest, a_full_ring_drops_the_packet_with_a_log_line_and_the_seats_carry_the_tables_names) {
  // Before the first frame the game has not started: every packet waits in the ring.
  ASSERT_NE(OpenGame(GAMETYPE_SEVEN_CARD_STUD, {{0, "ann", 10000}, {3, "bob", 10000}}), nullptr);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(Feed(sw::kOptionIndicate, sw::HandBytes(kHand, 1)), 0);
  EXPECT_EQ(Stud()->Ring().Count(), 64);
  EXPECT_EQ(Feed(sw::kOptionIndicate, sw::HandBytes(kHand, 1)), 0);
  EXPECT_EQ(Stud()->Ring().Count(), 64);
  EXPECT_EQ(CountLog("Packet ring is full, packet dropped = 2907"), 1);
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(Stud()->Ring().Count(), 0);
  // The plates know their players by the table's seat list, so a refreshed name finds its plate.
  EXPECT_STREQ(Stud()->Seat(3).name, "bob");
  EXPECT_STREQ(Stud()->Block(3).plate.GetUserName(), "bob");
}

TEST_F(StudTableTest, eight_robots_from_the_rail_see_the_community_card_when_the_deck_runs_short) {
  std::vector<SeatSpec> seats;
  for (uint8_t s = 0; s < 8; ++s) seats.push_back({s, "robot" + std::to_string(s), 3000});
  ASSERT_NE(OpenGame(GAMETYPE_SEVEN_CARD_STUD, seats), nullptr);
  ASSERT_GE(RunUntilIdle(), 0);
  stud::DealerConfig config;
  config.seed = 29;
  bool community_fed = false;
  bool community_shown = false;
  stud::StudDealer dealer(config, [&](uint16_t type, std::vector<uint8_t> payload) {
    EXPECT_EQ(Feed(type, payload), 0) << type;
    if (type == sw::kGameState && payload[122] == 1 && payload[123] > 0) community_fed = true;
  });
  for (uint8_t s = 0; s < 8; ++s) dealer.SeatRobot(s, "robot" + std::to_string(s), 3000);
  for (int step = 0; step < 4000 && !community_shown; ++step) {
    (void)dealer.Step();
    ASSERT_GE(RunUntilIdle(), 0);
    if (community_fed && Stud()->Animator().GetCardCount(SevenCardsAnimator::kCommunityPlace) == 1) {
      community_shown = true;
    }
  }
  EXPECT_TRUE(community_shown);
  EXPECT_FALSE(LogHas("Error status"));
  EXPECT_FALSE(LogHas("Wrong"));
}

namespace {

// The pixels of an area that differ from the felt under them.
int PaintedOverFelt(const SevenCardsClass& game, const platform::RECT& area) {
  int painted = 0;
  for (int32_t y = area.top; y <= area.bottom; ++y) {
    for (int32_t x = area.left; x <= area.right; ++x) {
      painted += platform::GetPixel(game.GetBackBufferDC(), x, y) != platform::GetPixel(game.GetBackgroundDC(), x, y);
    }
  }
  return painted;
}

}  // namespace

TEST_F(StudTableTest, the_hosts_overlay_text_and_a_players_name_under_the_pointer_come_and_go) {
  OpenTable(false);
  SevenCardsClass& game = *Stud();
  // The host's overlay text: a black box from y 176, centred across the table, the text inside.
  std::snprintf(table_->overlay_text, sizeof table_->overlay_text, "%s", "Waiting for players");
  Frame();
  const platform::RECT box = game.Overlay().Box();
  EXPECT_EQ(box.top, 176);
  EXPECT_LE(std::abs(box.left - (799 - box.right)), 2) << "centred";
  EXPECT_EQ(platform::GetPixel(game.GetBackBufferDC(), box.left, box.top), platform::RGB(0, 0, 0));
  EXPECT_EQ(platform::GetPixel(game.GetBackBufferDC(), box.right, box.bottom), platform::RGB(0, 0, 0));
  const platform::RECT inside{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4};
  int text = 0;
  for (int32_t x = inside.left; x <= inside.right; ++x) {
    for (int32_t y = inside.top; y <= inside.bottom; ++y) {
      text += platform::GetPixel(game.GetBackBufferDC(), x, y) != platform::RGB(0, 0, 0);
    }
  }
  EXPECT_GT(text, 20) << "the text is drawn in the box";
  table_->overlay_text[0] = '\0';
  Frame();
  EXPECT_EQ(PaintedOverFelt(game, box), 0) << "no text: the felt is back";

  // Ann's plate (block 0 at 120, 0): her name shows under the pointer after half a second.
  const platform::RECT under{60, 30, 260, 70};
  const int before = PaintedOverFelt(game, under);
  ASSERT_EQ(game.OnMouseMove(120 + 40, 15, 0), 0);
  for (int i = 0; i < 10; ++i) Frame(0.04f);
  EXPECT_FALSE(game.Tooltip().Showing());
  EXPECT_EQ(PaintedOverFelt(game, under), before);
  for (int i = 0; i < 5; ++i) Frame(0.04f);
  EXPECT_STREQ(game.Tooltip().Text(), "ann");
  EXPECT_GT(PaintedOverFelt(game, under), before + 50);
  // The pointer moves to the felt: the tooltip goes.
  EXPECT_EQ(game.OnMouseMove(400, 300, 0), -1);
  Frame();
  EXPECT_EQ(PaintedOverFelt(game, under), before);
}
