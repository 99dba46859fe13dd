// A dealer that runs Guts hands at one table for the scripted game server: up to ten seats of
// robots and at most one player (the connection the packets are for). Every seat antes, three
// cards are dealt, every seat goes in or out, those who went in show down by the three-card
// ranking (straight flush, three of a kind, straight, flush, pair, high card; the ace only high),
// and the best hand takes the pot less the house's rake. A winner against no other hand gets the
// rake back. When nobody goes in the pot stays for the next hand. Every fifth hand ends with a
// clear-table packet (or the first hand after it that leaves no pot on the table). The packets go out in the order the client shows a hand:
//
//   3001 (antes asked) -> the player's 3020 -> 3001 (antes on the table) -> 3002 collection ->
//   3003 deal -> the player's 3021 -> 3008 decisions -> 3004 final -> the player's 3022 ->
//   [3018 now and then] -> 3001 (next hand)
//
// A hand needs two antes; with fewer the antes go back (3007) and the table waits. Robots always
// ante and go in by a seeded rule on their hand's strength. The dealer has no clock: its owner
// calls Step for each next move and rests between steps as long as Step asks.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/server/dealer/deck.h"
#include "tests/server/dealer/guts/guts_wire.h"
#include "tests/server/dealer/table_dealer.h"

namespace guts {

struct DealerConfig {
  uint32_t seed = 1;
  uint32_t first_hand = 1;
  uint32_t ante = 100;
  uint32_t rake_percent = 5;
  uint32_t decision_ms = 15000;
  int clear_every = 5;
  // Robots below one ante get this many cents again before a hand.
  uint32_t robot_refill = 5000;
};

// The strength of a three-card hand: higher is better. Its class (5 straight flush ... 0 high card)
// is the value / 1,000,000.
uint32_t HandStrength(const guts_wire::Hand& cards);
// The hand's name for the winning text ("Straight Flush", "Pair" ...).
const char* HandName(uint32_t strength);

class GutsDealer final : public dealer::TableDealer {
 public:
  static constexpr int kSeats = guts_wire::kSeats;

  GutsDealer(DealerConfig config, Send send);

  bool SeatRobot(int seat, const std::string& name, uint32_t chips) override;
  bool SeatPlayer(int seat, const std::string& name, uint32_t chips) override;
  uint32_t UnseatPlayer() override;
  bool AddPlayerChips(uint32_t cents) override;
  void OnPlayerJoined() override;
  int Step() override;
  int OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) override;
  bool WaitingForPlayer() const override;
  int ActForPlayerOnTimeout() override;
  int PlayerSeat() const override { return player_seat_; }
  dealer::SeatView SeatAt(int seat) const override;
  uint32_t HandNumber() const override { return hand_; }

  // Tests: the next hand's cards, seat by seat (seats with cards in seat order), instead of the deck.
  void StackNextDeal(std::vector<guts_wire::Hand> hands) { stacked_ = std::move(hands); }
  uint32_t ChipsAt(int seat) const { return seats_[seat].chips; }
  uint32_t Pot() const { return pot_; }
  // Tests: every cent the table holds (the seated players' chips, bets and antes in front, pots,
  // chips brought for the next hand) plus what the house has taken so far. It changes only by
  // what a player brings to the table or takes away (and by robots' refills).
  int64_t AccountedCents() const;
  // Tests: what robots' refills brought to the table since it opened, in cents.
  int64_t RefilledCents() const { return refilled_; }

 private:
  enum class Phase { kIdle, kAntes, kCollect, kDeal, kDecide, kShow, kFinal, kFinish, kClear };

  struct Seat {
    bool occupied = false;
    bool robot = true;
    std::string name;
    uint32_t chips = 0;
    bool asked = false;     // the ante was asked for this hand
    bool answered = false;  // posted or declined
    bool anted = false;
    bool sitting_out = false;
    bool leaving = false;
    guts_wire::Hand cards{};
    bool dealt = false;
    bool decided = false;
    bool in = false;
  };

  int StartHand();
  int TakeAntes();
  int Collect();
  int DealCards();
  int Decide();
  int Show();
  int Finish();
  int NextHand();
  int Clear();
  void Ante(int seat, bool post);

  guts_wire::Players PlayersBlock() const;
  guts_wire::SeatAmounts CurrentAntes() const;
  guts_wire::Pregame PregamePacket() const;
  bool AllAnswered() const;
  bool AllDecided() const;
  void Emit(const guts_wire::Packet& packet) { send_(packet.type, packet.bytes); }

  DealerConfig config_;
  Send send_;
  dealer::Deck deck_;
  std::mt19937 robots_;
  std::array<Seat, kSeats> seats_{};
  std::vector<guts_wire::Hand> stacked_;
  int player_seat_ = -1;
  Phase phase_ = Phase::kIdle;
  uint32_t hand_ = 0;
  uint32_t hands_played_ = 0;
  bool clear_due_ = false;  // a clear-table is owed; it goes out after the next hand without a pot
  uint32_t pot_ = 0;  // carried from a hand nobody went in
  uint32_t rake_ = 0;
  int64_t house_total_ = 0;  // the house's take since the table opened
  int64_t refilled_ = 0;     // by robots' refills, since the table opened
  bool player_finished_ = false;
};

// The maker the demo room's registry names for Guts tables: the stakes' ante cents are the ante.
std::unique_ptr<dealer::TableDealer> MakeGutsTableDealer(const dealer::TableSetup& setup,
                                                         dealer::TableDealer::Send send);

}  // namespace guts
