// A Black Jack table in the program's list of open tables, fed by the scripted server's Black
// Jack dealer and by hand-written packets, run on the fake clock: rounds observed and played by
// clicking, the packets the player's choices send, and the loop's answers to hostile packets.
#include "cclient/games/blackjack/blackjack.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cclient/base/debug_log.h"
#include "cclient/table/table.h"
#include "cclient/table/table_list.h"
#include "platform/window/headless.h"
#include "tests/cclient/widgets/card_fixtures.h"
#include "tests/cclient/widgets/image_fixtures.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/blackjack/blackjack_dealer.h"
#include "tests/server/dealer/blackjack/blackjack_wire.h"
#include "tools/widget-gallery/blackjack_art.h"
#include "tools/widget-gallery/table_art.h"

namespace bw = blackjack_wire;

namespace {

// Cards by rank (1 ace ... 13 king): clubs and spades.
constexpr uint8_t C(int rank) { return static_cast<uint8_t>(rank - 1); }
constexpr uint8_t S(int rank) { return static_cast<uint8_t>(39 + rank - 1); }

constexpr int kRobotSeat = 0;
constexpr int kMySeat = 2;

// Where the player clicks: the tray's $5 chip, and the middle of each bar's button.
constexpr platform::POINT kFiveDollarChip{154 + 77 + 16, 464 - 11 + 14};
constexpr platform::POINT kDealButton{432 + 46, 464 + 14};
constexpr platform::POINT kHitButton{430 + 46, 464 + 14};
constexpr platform::POINT kStandButton{338 + 46, 464 + 14};
constexpr platform::POINT kDoubleButton{246 + 46, 464 + 14};
constexpr platform::POINT kSplitButton{154 + 46, 464 + 14};
constexpr platform::POINT kInsuranceButton{238 + 8 + 46, 464 + 14};
constexpr platform::POINT kPassButton{238 + 100 + 46, 464 + 14};

}  // namespace

class BlackJackTableTest : public GameModuleHarness {
 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    std::vector<uint8_t> felt(static_cast<size_t>(800) * 560 * 3);
    for (size_t i = 0; i < felt.size(); i += 3) {
      felt[i] = 20;
      felt[i + 1] = 100;
      felt[i + 2] = 50;
    }
    folder_.WriteFile("bjtable.a", EncodeJpeg(JpegKind::kColour, 800, 560, felt, 60));
    ASSERT_TRUE(blackjack_art::WriteBlackJackArt(folder_.Path()));
    ASSERT_TRUE(WriteTableArt(folder_.Path()));
    folder_.WriteFile("cardbacs.b", BackBmp(56, 78).Bytes());
  }

  BlackJackClass* BlackJack() const { return dynamic_cast<BlackJackClass*>(Game()); }

  // Opens the table with a robot at seat 0 and, with `seated`, the player "me" at seat 2.
  void OpenTable(bool seated) {
    std::vector<SeatSpec> seats = {{kRobotSeat, "robbie", 50000}};
    if (seated) seats.push_back({kMySeat, "me", 50000});
    ASSERT_NE(OpenGame(GAMETYPE_BLACKJACK, seats, seated ? "me" : ""), nullptr);
    ASSERT_NE(BlackJack(), nullptr);
    RunUntilIdle();
    dealer_ = std::make_unique<blackjack::BlackJackDealer>(
        Config(), [this](uint16_t type, std::vector<uint8_t> payload) {
          server_types_.push_back(type);
          EXPECT_EQ(Feed(type, payload), 0) << type;
        });
    dealer_->SeatRobot(kRobotSeat, "robbie", 50000);
    if (seated) dealer_->SeatPlayer(kMySeat, "me", 50000);
  }
  static blackjack::DealerConfig Config() {
    blackjack::DealerConfig config;
    config.first_hand = 31;
    config.min_bet = 100;
    config.max_bet = 10000;
    config.robot_bet = 500;
    return config;
  }
  // Hands what the table sent since the last call to the dealer.
  void ForwardSent() {
    for (uint16_t type : {bw::kDeal, bw::kResponse, bw::kFinishHand}) {
      const std::vector<SentPacket> sent = Sent(type);
      size_t& seen = forwarded_[type];
      for (; seen < sent.size(); ++seen) {
        const std::vector<uint8_t>& payload = sent[seen].payload;
        ASSERT_GE(payload.size(), 4u);
        (void)dealer_->OnPlayerPacket(type, std::vector<uint8_t>(payload.begin() + 4, payload.end()));
      }
    }
  }
  // Steps the dealer, letting the table play each step out, until it waits for the player or
  // `scores` score packets went out.
  void RunDealer(int scores = 1000, int limit = 200) {
    for (int step = 0; step < limit && Count(bw::kScore) < scores; ++step) {
      ForwardSent();
      const int rest = dealer_->Step();
      ASSERT_GE(RunUntilIdle(), 0) << "the table came to rest";
      ForwardSent();
      if (rest < 0 && dealer_->WaitingForPlayer()) return;
    }
  }
  int Count(uint16_t type) const {
    int count = 0;
    for (uint16_t t : server_types_) count += t == type ? 1 : 0;
    return count;
  }
  void ClickAt(platform::POINT at) {
    Click(at.x, at.y);
    Settle();
  }
  // Frames enough for bars and the tray to finish sliding.
  void Settle() {
    for (int i = 0; i < 20; ++i) Frame();
  }

  std::unique_ptr<blackjack::BlackJackDealer> dealer_;
  std::vector<uint16_t> server_types_;
  std::map<uint16_t, size_t> forwarded_;
};

TEST_F(BlackJackTableTest, robots_rounds_play_out_for_an_observer) {
  OpenTable(false);
  RunDealer(3);
  EXPECT_GE(Count(bw::kScore), 3);
  BlackJackClass* game = BlackJack();
  EXPECT_FALSE(LogHas("Wrong size"));
  EXPECT_FALSE(LogHas("Error status"));
  EXPECT_FALSE(LogHas("Unknown packet"));
  EXPECT_EQ(game->LocalSeat(), -1);
  EXPECT_TRUE(game->IsIdle());
  EXPECT_GE(game->HandNumber(), 33u);
}

TEST_F(BlackJackTableTest, a_seated_player_bets_with_the_tray_and_stands_by_clicking) {
  OpenTable(true);
  dealer_->shoe().StackNext({C(10), C(10), C(6), S(8), C(9), S(10)});  // robot 18, me 19, dealer 16
  RunDealer();
  Settle();
  BlackJackClass* game = BlackJack();
  ASSERT_EQ(game->LocalSeat(), kMySeat);
  ASSERT_TRUE(game->Tray().IsShown()) << "betting";
  ClickAt(kFiveDollarChip);
  EXPECT_EQ(game->Position(kMySeat).bets[0].GetAmount(), 500);
  ClickAt(kDealButton);
  ASSERT_EQ(Sent(bw::kDeal).size(), 1u);
  RunDealer();
  Settle();
  ASSERT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND)) << "my turn";
  dealer_->shoe().StackNext({C(2)});  // the dealer draws to 18
  ClickAt(kStandButton);
  RunDealer(1);
  EXPECT_EQ(Count(bw::kScore), 1);
  RunUntilIdle();
  EXPECT_EQ(Sent(bw::kFinishHand).size(), 1u);
  EXPECT_EQ(game->Seat(kMySeat).balance, 50000 + 500);
  EXPECT_FALSE(LogHas("Error status"));
}
