// A dealer that runs Chinese Poker hands at one four-seat table for the scripted game server:
// robots and at most one player (the connection the packets are for). Every seat that is ready
// gets thirteen cards; robots lay them out by a simple legal rule (or declare a natural they
// hold) and submit one after another; the player submits, declares a natural or surrenders; then
// every two seats in the hand are scored against each other (chinese_poker_rules.h) and the rows,
// their texts and the results go out. The packets, in the order the client sees them:
//
//   2206 (before the first hand, and whenever too few can play)
//   [player's 2203 -> 2208]  2209 (a short countdown)  2124 per seat  2200 (the deal)
//   2204 per submitted hand  2202 (the show-down)  [player's 2203 -> 2208]  2209  2124 ...  2200 ...
//
// A player who does not say ready in time after a show-down (whose ready decision runs on the
// table's clock) sits out (2210 clears the client's automatic ready) until they say ready again;
// at a pre-game state the table shows no clock, so the dealer waits for the ready however long it
// takes. A player who does not submit in time gets the robots' layout. A
// submitted hand that is not the cards dealt is answered with 2205 and counts as a surrender.
//
// The dealer has no clock: its owner calls Step for each next move and rests between steps as
// long as Step asks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/server/dealer/chinese_poker/chinese_poker_rules.h"
#include "tests/server/dealer/chinese_poker/chinese_poker_wire.h"
#include "tests/server/dealer/deck.h"
#include "tests/server/dealer/table_dealer.h"

namespace chinese_poker {

struct DealerConfig {
  uint32_t seed = 1;
  uint32_t first_hand = 1;
  uint32_t unit_cents = 100;      // one unit of the score
  uint32_t decision_seconds = 60;  // to build a hand, and to say ready
  uint32_t rake_percent = 5;       // of each seat's winnings, the house take
  // Robots below ten units get this many cents again before a hand.
  uint32_t robot_refill = 10000;
};

class ChinesePokerDealer final : public dealer::TableDealer {
 public:
  static constexpr int kSeats = chinese_poker_wire::kSeats;

  ChinesePokerDealer(DealerConfig config, Send send);

  bool SeatRobot(int seat, const std::string& name, uint32_t chips) override;
  bool SeatPlayer(int seat, const std::string& name, uint32_t chips) override;
  // A player who leaves a hand before its show-down (building their rows, or waiting for the
  // others after submitting them) surrenders: the surrender is paid at once.
  uint32_t UnseatPlayer() override;
  bool AddPlayerChips(uint32_t cents) override;
  // The table as it stands: the deal in progress (who submitted), or the table before a hand.
  void OnPlayerJoined() override;

  int Step() override;
  int OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) override;
  // True while the player is to say ready (and robots would play), or to submit once every robot
  // has.
  bool WaitingForPlayer() const override;
  int ActForPlayerOnTimeout() override;
  int PlayerSeat() const override { return player_seat_; }
  dealer::SeatView SeatAt(int seat) const override;
  uint32_t HandNumber() const override { return hand_; }

  bool Building() const { return phase_ == Phase::kBuilding; }
  uint32_t ChipsAt(int seat) const { return seats_[seat].chips; }
  // Tests: every cent the table holds (the seated players' chips) plus what the house has taken
  // so far. It changes only by what a player brings to the table or takes away (and by robots'
  // refills).
  int64_t AccountedCents() const;
  // Tests: what robots' refills brought to the table since it opened, in cents.
  int64_t RefilledCents() const { return refilled_; }
  // The next deal's cards come from this deck (tests stack it through the seed).
  const std::vector<Card>& CardsOf(int seat) const { return seats_[seat].cards; }

 private:
  enum class Phase { kWaiting, kCountdown, kBuilding };

  struct Seat {
    bool occupied = false;
    bool robot = true;
    std::string name;
    uint32_t chips = 0;
    bool ready = false;        // the player said ready for the next hand (robots always are)
    bool sitting_out = false;  // the player sits out until they say ready
    bool dealt_in = false;
    bool submitted = false;
    std::vector<Card> cards;  // as dealt
    SeatHand hand;
  };

  bool Plays(int seat) const;
  int CountPlayers() const;
  int StartCountdown();
  int Deal();
  int SubmitNextRobot();
  int ShowDown();
  void Submit(int seat, SeatHand hand);
  void SubmitForPlayer(const chinese_poker_wire::ClientPacket& packet);
  int OnDealReady();
  void SendPreGame();
  chinese_poker_wire::BuildHandState DealPacket() const;
  chinese_poker_wire::SeatAmounts Balances() const;
  void Emit(const chinese_poker_wire::Packet& packet) { send_(packet.type, packet.bytes); }

  DealerConfig config_;
  Send send_;
  dealer::Deck deck_;
  std::array<Seat, kSeats> seats_{};
  int player_seat_ = -1;
  Phase phase_ = Phase::kWaiting;
  bool opened_ = false;        // the first pre-game state went out
  bool pregame_sent_ = false;  // since the last deal
  bool ready_clocked_ = false;  // the ready asked for now runs on the table's clock (a show-down's)
  uint32_t hand_ = 0;
  int dealer_seat_ = -1;
  int64_t house_total_ = 0;  // since the table opened
  int64_t refilled_ = 0;     // by robots' refills, since the table opened
};

// The maker the demo room's registry names for Chinese Poker tables: the stakes' ante cents are
// one unit (small cents when no ante is set); the table has four seats.
std::unique_ptr<dealer::TableDealer> MakeChinesePokerTableDealer(const dealer::TableSetup& setup,
                                                                 dealer::TableDealer::Send send);

}  // namespace chinese_poker
