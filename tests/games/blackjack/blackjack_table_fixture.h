// A Black Jack table in the program's list of open tables, run on the fake clock, for the table's
// tests: the pictures it loads, a robot at seat 0 and (when seated) the player "me" at seat 2,
// the scripted server's Black Jack dealer or hand-written packets to feed it, and clicks on its
// controls.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cclient/games/blackjack/blackjack.h"
#include "cclient/table/table.h"
#include "tests/cclient/widgets/card_fixtures.h"
#include "tests/cclient/widgets/image_fixtures.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/blackjack/blackjack_dealer.h"
#include "tests/server/dealer/blackjack/blackjack_wire.h"
#include "tools/widget-gallery/blackjack_art.h"
#include "tools/widget-gallery/table_art.h"

namespace blackjack_table_test {

namespace bw = blackjack_wire;

// Cards by rank (1 ace ... 13 king): clubs and spades.
constexpr uint8_t C(int rank) { return static_cast<uint8_t>(rank - 1); }
constexpr uint8_t S(int rank) { return static_cast<uint8_t>(39 + rank - 1); }

constexpr int kRobotSeat = 0;
constexpr int kMySeat = 2;
constexpr uint32_t kStartChips = 50000;

// Where the player clicks: the tray's chips (each 32 x 29, 11 above the tray at y 464), and the
// middle of each bar's button.
constexpr platform::POINT TrayChip(int chip) { return {154 + 39 + 38 * chip + 16, 464 - 11 + 14}; }
constexpr platform::POINT kFiveDollarChip = TrayChip(1);
constexpr platform::POINT kDealButton{432 + 46, 464 + 14};
constexpr platform::POINT kRebetButton{432 + 46, 464 + 14};
constexpr platform::POINT kHitButton{430 + 46, 464 + 14};
constexpr platform::POINT kStandButton{338 + 46, 464 + 14};
constexpr platform::POINT kDoubleButton{246 + 46, 464 + 14};
constexpr platform::POINT kSplitButton{154 + 46, 464 + 14};
constexpr platform::POINT kInsuranceButton{238 + 8 + 46, 464 + 14};
constexpr platform::POINT kPassButton{238 + 100 + 46, 464 + 14};
// The centre of seat 2's betting circle.
constexpr platform::POINT kMyCircle{402, 355};

}  // namespace blackjack_table_test

class BlackJackTableTest : public GameModuleHarness {
 protected:
  void SetUp() override;

  BlackJackClass* BlackJack() const { return dynamic_cast<BlackJackClass*>(Game()); }

  // Opens the table with a robot at seat 0 and, with `seated`, the player "me" at seat 2, and runs
  // it until the game has started. `table_flags` are the host's flags before the game starts.
  void OpenTable(bool seated, uint32_t table_flags = 0);
  // The scripted server's dealer for the open table; what it sends reaches the table.
  void StartDealer();
  static blackjack::DealerConfig Config();
  // Hands what the table sent since the last call to the dealer.
  void ForwardSent();
  // Steps the dealer, letting the table play each step out, until it waits for the player or
  // `scores` score packets went out.
  void RunDealer(int scores = 1000, int limit = 200);
  int Count(uint16_t type) const;
  // The packets of `type` (2802, 2803 or 2807) the table sent, read back; one that does not read
  // fails the test and comes back empty.
  std::vector<blackjack_wire::ClientPacket> ClientPackets(uint16_t type) const;
  void ClickAt(platform::POINT at);
  void RightClickAt(platform::POINT at);
  // Frames enough for bars and the tray to finish sliding.
  void Settle();
  // Opens the table with the player seated and the dealer running, stacks `deal` for the first
  // round, bets $5 from the tray, deals, and runs the dealer until it waits for the player.
  void SitBetFiveAndDeal(const blackjack::Cards& deal);

  // ---- Hand-written packets ----
  // Feeds a packet and expects the table to take it.
  void FeedPacket(const blackjack_wire::Packet& packet);
  // A new game (2800) of `hand` with seats 0 and 2 taken, each holding `chips`, limits as given.
  blackjack_wire::PlayerStatus NewGame(uint32_t hand, uint32_t min_bet = 100, uint32_t max_bet = 10000,
                                       uint32_t chips = blackjack_table_test::kStartChips) const;
  // An action (2801) of `hand` with seats 0 and 2 dealt in and nobody's turn.
  blackjack_wire::Action ActionOf(uint32_t hand) const;
  // The deal of `hand`: robot 10 7, me `mine` (two cards), the dealer `up` and the hole card, each
  // seat betting 500; nobody's turn yet.
  blackjack_wire::Action DealOf(uint32_t hand, const std::vector<uint8_t>& mine, uint8_t up) const;
  // The score (2806) that ends the hand `dealt` dealt with the dealer's cards `dealer`: the robot
  // holds the button, each seat keeps the cards it was dealt, and the balances are the starting
  // chips (no results); tests set what their hand needs.
  blackjack_wire::Score ScoreOf(const blackjack_wire::Action& dealt, const blackjack_wire::Cards& dealer) const;
  // Opens the seated table and deals a new game of `hand` with me holding `mine` against the dealer's `up`
  // while it is the robot's turn, the robot allowed to stand or hit; returns the deal.
  blackjack_wire::Action DealWhileTheRobotActs(uint32_t hand, const std::vector<uint8_t>& mine, uint8_t up);
  // The sub-steps of the action packets in the order the loop took them (its log).
  std::vector<int> ActionSteps() const;

  std::unique_ptr<blackjack::BlackJackDealer> dealer_;
  std::vector<uint16_t> server_types_;
  // While set, the dealer's score packets are kept back here instead of reaching the table.
  bool hold_scores_ = false;
  std::vector<std::vector<uint8_t>> held_;
  bool seated_ = false;
};
