// A dealer that runs Panguingue hands at one table for the scripted game server, in a small form:
// up to seven seats of robots and at most one player (the connection the packets are for), a deck
// of several 40-card Pan packs, ten cards each, an ante of one kondition into the tops pot, turns
// of plucking from the stock (or taking the muck top), melding and discarding, konditions paid from
// the pot by meld value times the kondition, and going out with eleven cards melded, which takes
// the pot. A hand also ends when the stock runs out; the pot then carries over.
//
//   ante (2700 with the post move; the player's 2701 or 2702) -> deal (2700 with the deal section)
//   -> turns: robots pluck and discard; the player's 2706 (2707 shows the card) or a muck take,
//   then 2709 -> going out (2700 with the hand's result) -> the next ante
//
// Every change goes out as one 2700 carrying the moves the player may make now. Robots pluck
// always, meld the plucked card when it makes or extends a meld, and discard the card with the
// fewest mates. The dealer has no clock: its owner calls Step and rests as long as it asks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/server/dealer/pan/pan_wire.h"
#include "tests/server/dealer/table_dealer.h"

namespace pan {

struct DealerConfig {
  uint32_t seed = 1;
  uint32_t first_hand = 1;
  // Two packs keep a demo hand to a minute or so: the stock runs out after some fifty plucks.
  int packs = 2;
  int32_t kondition = 25;  // cents; also the ante
  uint32_t turn_seconds = 20;
  int32_t robot_refill = 5000;  // robots short of an ante get this many cents again
};

class PanDealer final : public dealer::TableDealer {
 public:
  static constexpr int kSeats = pan_wire::kSeats;
  static constexpr int kHandCards = 10;

  PanDealer(DealerConfig config, Send send);

  bool SeatRobot(int seat, const std::string& name, uint32_t chips) override;
  bool SeatPlayer(int seat, const std::string& name, uint32_t chips) override;
  // The player leaves: a hand in play is given up (the cards leave the game).
  uint32_t UnseatPlayer() override;
  void OnPlayerJoined() override { SendState(); }

  int Step() override;
  // 2701 post, 2702 sit out, 2703 sit in, 2706 pick a card, 2709 the turn.
  int OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) override;
  bool WaitingForPlayer() const override { return phase_ == Phase::kPosting || phase_ == Phase::kPlayerTurn; }
  // The ante is not posted (the player sits this hand out); a turn discards the plucked card, or
  // plucks and discards it.
  int ActForPlayerOnTimeout() override;
  int PlayerSeat() const override { return player_seat_; }
  dealer::SeatView SeatAt(int seat) const override;
  uint32_t HandNumber() const override { return hand_number_; }

  // What tests look at.
  uint32_t Mask() const { return mask_; }
  int Acting() const { return acting_; }
  int32_t Pot() const { return pot_; }
  // Tests: every cent the table holds (the seated players' chips and the pot). It changes only by
  // what a player brings to the table or takes away (and by robots' refills).
  int64_t AccountedCents() const;
  // Tests: what robots' refills brought to the table since it opened, in cents.
  int64_t RefilledCents() const { return refilled_; }
  size_t StockLeft() const { return stock_.size(); }
  const std::vector<int>& HandOf(int seat) const { return seats_[static_cast<size_t>(seat)].hand; }
  const pan_wire::Melds& MeldsOf(int seat) const { return seats_[static_cast<size_t>(seat)].melds; }
  int MuckTop() const { return muck_.empty() ? -1 : muck_.back(); }
  // Puts `cards` on top of the stock (the next pluck takes the last one): for tests.
  void StackStock(const std::vector<int>& cards);
  // Replaces a seat's hand in play: for tests.
  void GiveHand(int seat, const std::vector<int>& cards) { seats_[static_cast<size_t>(seat)].hand = cards; }

 private:
  // kTurnGoesOn: the player plucked (or sent it) and the turn stays his; the next step hands it
  // back, so that his clock starts again as the state sent with the move says.
  enum class Phase { kIdle, kPosting, kDeal, kTurn, kPlayerTurn, kTurnGoesOn, kHandOver };
  struct Seat {
    bool occupied = false;
    bool robot = false;
    std::string name;
    int32_t chips = 0;
    bool in_hand = false;
    bool sitting_out = false;
    std::vector<int> hand;
    pan_wire::Melds melds;
  };

  int StartHand();
  int Deal();
  int RobotTurn(int seat);
  void GrantPlayerTurn();
  int PlayerPicks();
  int PlayerSubmits(const pan_wire::SubmitTurn& turn);
  // Pays the melds' new konditions from the pot to `seat`; the amount paid.
  int32_t PayKonditions(int seat, int32_t konditions_before);
  int EndTurn();
  int GoOut(int seat);
  int NextInHand(int after) const;
  int CountReady() const;
  int Draw();
  void Discard(int card);
  void SendState(std::optional<std::pair<int, std::array<int32_t, kSeats>>> konditions = std::nullopt,
                 std::optional<std::pair<int, std::array<int32_t, kSeats>>> result = std::nullopt,
                 bool deal = false);
  static int32_t MeldTotal(const pan_wire::Melds& melds);

  DealerConfig config_;
  Send send_;
  std::mt19937 random_;
  std::array<Seat, kSeats> seats_;
  int player_seat_ = -1;
  Phase phase_ = Phase::kIdle;
  uint32_t hand_number_ = 0;
  int16_t sequence_ = 0;
  int dealer_seat_ = 0;
  int acting_ = -1;
  uint32_t mask_ = 0;
  int32_t pot_ = 0;
  int32_t collected_ = 0;  // paid to the player this turn
  std::vector<int> stock_;
  std::vector<int> muck_;
  int plucked_ = -1;  // the player's plucked card, until the turn is submitted
  int32_t turn_melds_before_ = 0;
  int64_t refilled_ = 0;  // by robots' refills, since the table opened
};

std::unique_ptr<dealer::TableDealer> MakePanTableDealer(const dealer::TableSetup& setup, dealer::TableDealer::Send send);

}  // namespace pan
