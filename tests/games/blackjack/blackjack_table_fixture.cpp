/*
 * Drives a headless blackjack table against the in-process test dealer. SetUp writes the art the
 * table loads, and OpenTable seats the robot, plus the local player when asked, and waits for the
 * game to start. StartDealer then wires the dealer's packets into the table. RunDealer alternates
 * dealer steps with forwarding the client's packets back. The other helpers build wire packets for
 * feeding a table directly, click and settle the window, and read back sent packets and logged
 * action steps.
 */
#include "tests/games/blackjack/blackjack_table_fixture.h"

#include <cstdlib>
#include <optional>

#include "platform/window/headless.h"

using namespace blackjack_table_test;

void BlackJackTableTest::SetUp() {
  GameModuleHarness::SetUp();
  WriteFelt("bjtable.a", 20, 100, 50);
  ASSERT_TRUE(blackjack_art::WriteBlackJackArt(folder_.Path()));
  ASSERT_TRUE(WriteTableArt(folder_.Path()));
  folder_.WriteFile("cardbacs.b", BackBmp(56, 78).Bytes());
}

// seated_ is stored first because StartDealer, NewGame, ActionOf and DealOf all read it, and a
// watching table opens with an empty local name. The extra flags are ORed in after opening and
// before the idle run, and the game must have started by its end.
void BlackJackTableTest::OpenTable(bool seated, uint32_t table_flags) {
  seated_ = seated;
  std::vector<SeatSpec> seats = {{kRobotSeat, "robbie", kStartChips}};
  if (seated) seats.push_back({kMySeat, "me", kStartChips});
  ASSERT_NE(OpenGame(GAMETYPE_BLACKJACK, seats, seated ? "me" : ""), nullptr);
  ASSERT_NE(BlackJack(), nullptr);
  table_->table_flags |= table_flags;
  RunUntilIdle();
  ASSERT_TRUE(BlackJack()->GameStarted());
}

void BlackJackTableTest::StartDealer() {
  // Every server packet type is recorded first. While hold_scores_ is set, Score payloads go into
  // held_ instead of being fed, so a test can deliver them later. Any other packet must feed with
  // a result of 0.
  dealer_ = std::make_unique<blackjack::BlackJackDealer>(Config(), [this](uint16_t type, std::vector<uint8_t> payload) {
    server_types_.push_back(type);
    if (hold_scores_ && type == bw::kScore) {
      held_.push_back(std::move(payload));
      return;
    }
    EXPECT_EQ(Feed(type, payload), 0) << type;
  });
  // The dealer's seats mirror OpenTable's, so this call must follow OpenTable, which sets seated_.
  dealer_->SeatRobot(kRobotSeat, "robbie", kStartChips);
  if (seated_) dealer_->SeatPlayer(kMySeat, "me", kStartChips);
}

// Hands start at 31, and the robot bets 500, the amount ActionOf takes from each balance.
blackjack::DealerConfig BlackJackTableTest::Config() {
  blackjack::DealerConfig config;
  config.first_hand = 31;
  config.min_bet = 100;
  config.max_bet = 10000;
  config.robot_bet = 500;
  return config;
}

void BlackJackTableTest::ForwardSent() {
  // Only deal, response and finish-hand packets from the table reach the dealer, and its return
  // value is ignored.
  ForwardSentPackets({bw::kDeal, bw::kResponse, bw::kFinishHand}, [this](uint16_t type, std::vector<uint8_t> payload) {
    (void)dealer_->OnPlayerPacket(type, std::move(payload));
  });
}

// Loops until scores Score packets have been sent or limit steps have passed. Packets are
// forwarded both before each step and after the table runs idle, so what the table sends during
// that run reaches the dealer in the same pass. A negative step result while the dealer waits for
// a player ends the run early.
void BlackJackTableTest::RunDealer(int scores, int limit) {
  for (int step = 0; step < limit && Count(bw::kScore) < scores; ++step) {
    ForwardSent();
    const int rest = dealer_->Step();
    ASSERT_GE(RunUntilIdle(), 0) << "the table came to rest";
    ForwardSent();
    if (rest < 0 && dealer_->WaitingForPlayer()) return;
  }
}

int BlackJackTableTest::Count(uint16_t type) const {
  int count = 0;
  for (uint16_t t : server_types_) count += t == type ? 1 : 0;
  return count;
}

// Skips each payload's four-byte table prefix before decoding. A packet that will not decode
// records a failure and is kept as a default ClientPacket, so the result lines up with Sent(type)
// by index.
std::vector<bw::ClientPacket> BlackJackTableTest::ClientPackets(uint16_t type) const {
  std::vector<bw::ClientPacket> packets;
  for (const SentPacket& sent : Sent(type)) {
    std::optional<bw::ClientPacket> packet;
    if (sent.payload.size() >= 4) {
      packet = bw::DecodeClient(type, std::vector<uint8_t>(sent.payload.begin() + 4, sent.payload.end()));
    }
    if (!packet.has_value()) ADD_FAILURE() << "packet " << type << " does not read";
    packets.push_back(packet.value_or(bw::ClientPacket{}));
  }
  return packets;
}

void BlackJackTableTest::ClickAt(platform::POINT at) {
  Click(at.x, at.y);
  Settle();
}

void BlackJackTableTest::RightClickAt(platform::POINT at) {
  platform::headless::InjectMouse(table_->Window(), platform::WM_RBUTTONDOWN, at.x, at.y);
  platform::headless::InjectMouse(table_->Window(), platform::WM_RBUTTONUP, at.x, at.y);
  platform::headless::RunUntilIdle();
  Settle();
}

void BlackJackTableTest::Settle() {
  for (int i = 0; i < 20; ++i) Frame();
}

// The shoe is stacked before the first dealer run so the given cards are the ones dealt. The
// five-dollar chip and the Deal button are clicked only after that run, and the dealer then runs
// again to deal.
void BlackJackTableTest::SitBetFiveAndDeal(const blackjack::Cards& deal) {
  OpenTable(true);
  StartDealer();
  dealer_->shoe().StackNext(deal);
  RunDealer();
  Settle();
  ClickAt(kFiveDollarChip);
  ClickAt(kDealButton);
  RunDealer();
  Settle();
}

void BlackJackTableTest::FeedPacket(const bw::Packet& packet) { EXPECT_EQ(Feed(packet.type, packet.bytes), 0); }

// Both seats start with the same chips. The limits go in as limit_1 and limit_2, and since the
// parser takes the smaller as the minimum, their order does not matter.
bw::PlayerStatus BlackJackTableTest::NewGame(uint32_t hand, uint32_t min_bet, uint32_t max_bet, uint32_t chips) const {
  bw::PlayerStatus status;
  status.hand = hand;
  status.status[kRobotSeat] = bw::kTaken;
  if (seated_) status.status[kMySeat] = bw::kTaken;
  status.balance[kRobotSeat] = chips;
  if (seated_) status.balance[kMySeat] = chips;
  status.button = kRobotSeat;
  status.new_game = true;
  status.limit_1 = min_bet;
  status.limit_2 = max_bet;
  return status;
}

bw::Action BlackJackTableTest::ActionOf(uint32_t hand) const {
  bw::Action action;
  action.hand = hand;
  action.button = kRobotSeat;
  action.status[kRobotSeat] = bw::kTaken | bw::kDealtIn;
  action.balance[kRobotSeat] = kStartChips - 500;
  action.bets[kRobotSeat][0] = 500;
  if (seated_) {
    action.status[kMySeat] = bw::kTaken | bw::kDealtIn;
    action.balance[kMySeat] = kStartChips - 500;
    action.bets[kMySeat][0] = 500;
  }
  return action;
}

// The dealer shows the up card and a face-down card, both counted as new, and the robot holds 10
// and 7. The local hand's new-card count is its own size.
bw::Action BlackJackTableTest::DealOf(uint32_t hand, const std::vector<uint8_t>& mine, uint8_t up) const {
  bw::Action deal = ActionOf(hand);
  deal.previous_action = bw::kDealt;
  deal.dealer = {up, bw::kFaceDown};
  deal.dealer_new = 2;
  deal.cards[kRobotSeat][0] = {C(10), C(7)};
  deal.new_cards[kRobotSeat][0] = 2;
  if (seated_) {
    deal.cards[kMySeat][0] = mine;
    deal.new_cards[kMySeat][0] = static_cast<uint8_t>(mine.size());
  }
  return deal;
}

// Both final balances are set back to the starting chips, including the local seat when nobody
// sits there.
bw::Score BlackJackTableTest::ScoreOf(const bw::Action& dealt, const bw::Cards& dealer) const {
  bw::Score score;
  score.hand = dealt.hand;
  score.status = dealt.status;
  score.button = kRobotSeat;
  score.dealer = dealer;
  score.cards = dealt.cards;
  score.final_balance[kRobotSeat] = kStartChips;
  score.final_balance[kMySeat] = kStartChips;
  return score;
}

// The deal names the robot as the seat to act, with only stand and hit allowed, so the local
// player waits on the robot.
bw::Action BlackJackTableTest::DealWhileTheRobotActs(uint32_t hand, const std::vector<uint8_t>& mine, uint8_t up) {
  OpenTable(true);
  FeedPacket(bw::Encode(NewGame(hand)));
  bw::Action dealt = DealOf(hand, mine, up);
  dealt.turn_seat = kRobotSeat;
  dealt.allowed = bw::kAllowStand | bw::kAllowHit;
  FeedPacket(bw::Encode(dealt));
  EXPECT_GE(RunUntilIdle(), 0);
  Settle();
  return dealt;
}

// Reads the number after each log line that begins with the prefix. rfind at position 0 tests only
// the start of the line, and atoi yields 0 when no number follows.
std::vector<int> BlackJackTableTest::ActionSteps() const {
  static const std::string kLine = "Handle Action packet, status = ";
  std::vector<int> steps;
  for (const std::string& line : LogLines()) {
    if (line.rfind(kLine, 0) == 0) steps.push_back(std::atoi(line.c_str() + kLine.size()));
  }
  return steps;
}
