// The scripted server's Seven Card Stud dealer: antes, third street (two down, one up) with the
// bring-in, fourth to sixth street up, seventh street down, fixed-limit betting (the small bet on
// third and fourth street, the big bet from fifth on, four bets a street), robots that check,
// call or fold by a seeded rule, side pots when a seat is all in, a community card when the deck
// cannot give every seat its seventh card, a refund of a bet nobody called, the house take, and a
// showdown by the best five of seven. It sends every packet of the Stud block to one player's connection, in the order the
// client plays them, with the other seats' hidden cards face down, and after each final packet the
// chat's line of who won what (a dealer summary). A hand opens with a game state of its number
// before the deal, the antes in front of the seats until the third-street collection.
//
// A small, readable test tool: no clock, no threads; the runner calls Step and rests as asked.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/server/dealer/deck.h"
#include "tests/server/dealer/stud/stud_rules.h"
#include "tests/server/dealer/stud/stud_wire.h"
#include "tests/server/dealer/table_dealer.h"

namespace stud {

struct DealerConfig {
  uint32_t seed = 1;
  uint32_t first_hand = 1;
  uint32_t ante = 25;
  uint32_t bring_in = 50;
  uint32_t small_bet = 100;
  uint32_t big_bet = 200;
  uint32_t turn_seconds = 20;
  uint32_t house_cap = 50;  // the house takes a tenth of each street's main pot up to this a hand
  uint32_t robot_refill = 5000;
};

class StudDealer final : public dealer::TableDealer {
 public:
  StudDealer(DealerConfig config, Send send);

  bool SeatRobot(int seat, const std::string& name, uint32_t chips) override;
  bool SeatPlayer(int seat, const std::string& name, uint32_t chips) override;
  uint32_t UnseatPlayer() override;
  void OnPlayerJoined() override { SendPlayerStatus(false); }
  int Step() override;
  // 2901 action, 2910 ante, 2906 sit out next hand, 2912 I am back, 2911 and 2914 (noted only).
  int OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) override;
  bool WaitingForPlayer() const override;
  // The player's clock ran out: no ante (the hand is dealt without them), or check, else fold.
  int ActForPlayerOnTimeout() override;
  int PlayerSeat() const override { return player_seat_; }
  dealer::SeatView SeatAt(int seat) const override;
  uint32_t HandNumber() const override { return hand_; }

  // Tests: the next cards the deck deals, in order (after the shuffle of the next hand).
  void StackNext(std::vector<dealer::Card> cards) { stacked_ = std::move(cards); }
  uint32_t ChipsAt(int seat) const { return seats_[seat].chips; }
  int ToAct() const { return to_act_; }
  // Tests: every cent the table holds (the seated players' chips, bets and antes in front, pots,
  // chips brought for the next hand) plus what the house has taken so far. It changes only by
  // what a player brings to the table or takes away (and by robots' refills).
  int64_t AccountedCents() const;
  // Tests: what robots' refills brought to the table since it opened, in cents.
  int64_t RefilledCents() const { return refilled_; }
  // The player's last answer to the show-or-muck question (1 show, 2 muck; 0 none).
  uint8_t ShowMuckAnswer() const { return show_muck_answer_; }

 private:
  enum class Phase { kIdle, kAntes, kDeal, kBetting, kCollect, kFinals };
  struct Seat {
    bool occupied = false;
    bool robot = true;
    std::string name;
    uint32_t chips = 0;
    bool sitting_out = false;
    bool in_hand = false;
    bool anted = false;
    bool folded = false;
    bool all_in = false;
    bool acted = false;
    uint32_t street_bet = 0;
    int64_t put_in = 0;
    std::vector<dealer::Card> cards;
  };

  int StartHand();
  int TakeAntes();
  int DealStreet();
  int PlayTurn();
  int Act(int seat, uint8_t code);
  // Gives back the part of the largest bet that no other seat matched (a refund packet); false
  // when every bet was matched.
  bool ReturnUncalledBet();
  int Collect();
  int SendFinals();
  void EndHand();
  dealer::Card DealCard();
  bool IsFaceUp(int card_index) const { return card_index >= 2 && card_index <= 5; }
  int NextToAct(int after) const;
  int Active() const;     // seats in the hand, not folded
  int CanAct() const;     // of those, not all in
  int FirstToAct() const;

  uint8_t Status(int seat) const;
  stud_wire::SeatBytes Statuses() const;
  stud_wire::GameState StateFor(uint8_t new_cards) const;
  void SendPlayerStatus(bool new_game);
  void SendGameState(uint8_t new_cards, int previous, uint8_t action, int32_t amount);
  void Emit(uint16_t type, std::vector<uint8_t> bytes) { send_(type, std::move(bytes)); }

  DealerConfig config_;
  Send send_;
  dealer::Deck deck_;
  std::mt19937 robots_;
  std::vector<dealer::Card> stacked_;
  std::array<Seat, kSeats> seats_{};
  int player_seat_ = -1;
  uint32_t hand_ = 0;
  Phase phase_ = Phase::kIdle;
  StreetBetting street_;
  int to_act_ = -1;
  bool waiting_ante_ = false;
  uint32_t house_taken_ = 0;
  int64_t house_total_ = 0;  // the house's take of the hands paid out since the table opened
  int64_t refilled_ = 0;     // by robots' refills, since the table opened
  int64_t pots_shown_[3] = {};
  PotSplit collected_;
  std::array<int64_t, kSeats> collected_in_{};
  bool community_ = false;
  dealer::Card community_card_ = -1;
  std::vector<std::vector<uint8_t>> finals_;
  std::vector<std::vector<std::string>> final_lines_;  // the chat's result lines of each final
  bool asked_show_muck_ = false;
  uint8_t show_muck_answer_ = 0;
};

std::unique_ptr<dealer::TableDealer> MakeStudTableDealer(const dealer::TableSetup& setup,
                                                         dealer::TableDealer::Send send);

}  // namespace stud
