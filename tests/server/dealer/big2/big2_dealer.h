// A dealer that runs Big 2 hands at one four-seat table for the scripted game server: robots and
// at most one player (the connection the packets are for).
//
// A hand: every seat that is ready gets thirteen cards; the holder of the lowest card (the three
// of suit index 1 when it is dealt) leads; in turn each seat plays a single, a pair, three of a
// kind or five cards that beat the play on the table, or passes; when all the others have passed,
// the last to play leads afresh. The first to run out of cards wins the hand, and every other
// seat pays the table's stake for each card left in its hand (the house keeps 5% of the win, at
// most $1). Robots play the weakest play that beats the table, and lead their lowest card.
//
// Packets, in the order the client sees a hand:
//   2607 pre-game (to a newcomer and a player who sits) -> the player's 2603 ready -> 2605 reply
//   -> 2608 almost start -> 2124 seat flags -> 2600 game state after the deal and after every
//   move -> 2602 hand end -> the player's 2603 (or a time-out) -> the next hand.
// The player's 2601 plays (or passes) on their turn; a play that is not theirs to make, or that
// does not beat the table, is answered with the game state again. 2606 sits the player out.
// When the player's turn comes to a play they may neither answer nor pass (MustPass), the state
// of the move before goes out with no seat in turn, and at the next step the player passes
// automatically (move 3) without waiting for the turn clock.
//
// The dealer has no clock: the demo room's table runner calls Step and rests as long as it asks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/server/dealer/big2/big2_plays.h"
#include "tests/server/dealer/deck.h"
#include "tests/server/dealer/table_dealer.h"

namespace big2 {

constexpr uint16_t kGameState = 2600;
constexpr uint16_t kSubmitTurn = 2601;
constexpr uint16_t kHandEnd = 2602;
constexpr uint16_t kDealReady = 2603;
constexpr uint16_t kError = 2604;
constexpr uint16_t kReplyDealReady = 2605;
constexpr uint16_t kSitOut = 2606;
constexpr uint16_t kPreGame = 2607;
constexpr uint16_t kAlmostStart = 2608;
constexpr uint16_t kUpdatePlayerFlags = 2124;

// Moves as the game state reports the previous one.
enum Move : uint8_t { kNoMove = 0, kPlayed = 1, kPassed = 2, kAutoPassed = 3, kTimedOut = 4, kAbsent = 5 };

struct DealerConfig {
  uint32_t seed = 1;
  uint32_t first_hand = 1;
  uint32_t cents_per_card = 25;
  uint32_t turn_seconds = 20;
  uint32_t ready_seconds = 15;
  uint32_t robot_refill = 10000;  // a robot that cannot pay for 13 cards gets this again
};

class Big2Dealer final : public dealer::TableDealer {
 public:
  static constexpr int kSeats = 4;

  Big2Dealer(DealerConfig config, Send send);

  bool SeatRobot(int seat, const std::string& name, uint32_t chips) override;
  bool SeatPlayer(int seat, const std::string& name, uint32_t chips) override;
  // A player leaving a hand in play surrenders: they pay every other seat in the hand for the
  // cards they still hold, and the hand goes on without them.
  uint32_t UnseatPlayer() override;
  bool AddPlayerChips(uint32_t cents) override;
  void OnPlayerJoined() override;

  int Step() override;
  int OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) override;
  bool WaitingForPlayer() const override;
  // On the player's turn: the lowest card on a lead, else a pass; before a hand: the player sits
  // this hand out.
  int ActForPlayerOnTimeout() override;
  int PlayerSeat() const override { return player_seat_; }
  dealer::SeatView SeatAt(int seat) const override;
  uint32_t HandNumber() const override { return hand_; }

  // For tests.
  bool InHand() const { return phase_ == Phase::kPlay; }
  int SeatInTurn() const { return turn_; }
  bool AutomaticPassPending() const { return auto_pass_pending_; }
  const Cards& HandOf(int seat) const { return seats_[static_cast<size_t>(seat)].cards; }
  const Cards& TablePlay() const { return table_; }
  uint32_t ChipsAt(int seat) const { return seats_[static_cast<size_t>(seat)].chips; }
  // Tests: every cent the table holds (the seated players' chips) plus what the house has taken
  // so far. It changes only by what a player brings to the table or takes away (and by robots'
  // refills).
  int64_t AccountedCents() const;
  // Tests: what robots' refills brought to the table since it opened, in cents.
  int64_t RefilledCents() const { return refilled_; }
  // Deals these hands (13 cards each, by seat; an empty one for a seat out of the hand) at the
  // next deal instead of shuffling.
  void ScriptDeal(const std::array<Cards, kSeats>& hands) { scripted_ = hands; has_script_ = true; }

 private:
  enum class Phase { kWaiting, kAlmost, kPlay, kEnded };

  struct Seat {
    bool occupied = false;
    bool robot = true;
    std::string name;
    uint32_t chips = 0;
    Cards cards;
    bool in_hand = false;
    bool left = false;  // the player surrendered this hand
    bool ready = false;
    bool sitting_out = false;
    int32_t result = 0;
  };

  bool PlayerHolds() const;
  int StartCountdown();
  int Deal();
  int PlayRobot();
  // Applies a move of `seat`: `cards` played (empty: the pass of `move`). Then the next turn or
  // the hand's end.
  int Apply(int seat, const Cards& cards, Move move);
  void NextTurn();
  int ActiveCount() const;
  // After the turn moved: whether the player's turn is to be passed for them.
  void CheckAutomaticPass();
  void EndHand(int winner);
  void Surrender(int seat);

  void SendGameState();
  void SendHandEnd();
  void SendPreGame();
  void SendFlags();
  std::vector<uint8_t> StateBytes(bool hand_end) const;

  DealerConfig config_;
  Send send_;
  dealer::Deck deck_;
  std::array<Seat, kSeats> seats_{};
  int player_seat_ = -1;
  Phase phase_ = Phase::kWaiting;
  bool shown_end_ = false;
  uint32_t hand_ = 0;
  uint32_t round_ = 0;
  int dealer_ = 0;
  int turn_ = -1;
  Cards table_;
  Cards previous_;
  int table_owner_ = -1;
  int passes_ = 0;
  int last_seat_ = -1;
  Move last_move_ = kNoMove;
  bool auto_pass_pending_ = false;  // the turn is the player's, to be passed for them
  uint8_t dealt_in_ = 0;
  uint32_t house_take_ = 0;
  int64_t house_total_ = 0;  // since the table opened
  int64_t refilled_ = 0;     // by robots' refills, since the table opened
  std::array<Cards, kSeats> scripted_{};
  bool has_script_ = false;
};

std::unique_ptr<dealer::TableDealer> MakeBig2TableDealer(const dealer::TableSetup& setup, dealer::TableDealer::Send send);

}  // namespace big2
