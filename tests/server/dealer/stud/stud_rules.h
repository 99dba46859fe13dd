// The rules of a Seven Card Stud hand as the scripted dealer plays it, as pure functions: who
// brings it in, who acts first on a later street, what a player is offered under fixed-limit
// betting, how the chips put in split into a main pot and side pots, and who wins a pot.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tests/server/dealer/deck.h"
#include "tests/server/dealer/hand_rank.h"

namespace stud {

constexpr int kSeats = 8;
// The pots the table shows: the main pot and two side pots.
constexpr int kMaxPots = 3;
// The levels of the chips put in, each a pot of its own: a seat's all-in cuts one, so there are at
// most as many as seats.
constexpr int kMaxLevels = kSeats;

// The pot the table shows a level in: the main pot, the first side pot, and the second side pot,
// which shows the chips of every later level too. Each level is still paid on its own, only to
// the seats that put in that much.
inline int ShownPot(int level) { return level < kMaxPots - 1 ? level : kMaxPots - 1; }

// The seat with the lowest up card (by rank, ace high, then by suit: clubs lowest) among
// `up_cards` (-1 for a seat not in the hand).
int BringInSeat(const std::array<dealer::Card, kSeats>& up_cards);

// The seat whose up cards show the best poker hand (pairs and trips count, then high cards);
// ties go to the first seat from seat 0. `up` lists each seat's up cards (empty: not in the hand).
int BestShowingSeat(const std::array<std::vector<dealer::Card>, kSeats>& up);

// A seat's best five of its (up to seven) cards.
dealer::BestHand BestOfSeven(const std::vector<dealer::Card>& cards);

// The betting of one street under fixed limits. Amounts are the seat's total for the street.
struct StreetBetting {
  int street = 3;             // 3 to 7
  uint32_t bet_size = 0;      // the small bet on third and fourth street, the big bet later
  uint32_t current_bet = 0;   // the street's bet every player must match
  int bets = 0;               // bets, completions and raises so far (at most 4)
  bool brought_in = false;    // third street: the bring-in was posted
};

// What a seat with `own` in front and `chips` behind may do (the wire's mask bits) and what each
// choice puts in.
struct StudOffer {
  uint32_t mask = 0;
  int32_t call_or_bet = 0;  // the chips a call adds, or the bet's (bring-in's) size
  int32_t raise_to = 0;     // the seat's street total after a complete or a raise
};
StudOffer OfferFor(const StreetBetting& street, uint32_t bring_in, uint32_t own, uint32_t chips);

// Applies an action code: the chips it adds to the seat's street total, or -1 when the offer
// does not allow it (a re-raise or cap code stands for the raise the offer names).
int32_t ApplyAction(StreetBetting* street, uint32_t bring_in, uint8_t code, uint32_t own, uint32_t chips);

// The pots of the chips put in, by levels: per seat, what it has in each level (main first), and
// who may win each. Seats not `in_hand` (folded) count their chips but win nothing. Each all-in
// seat's total cuts a level; the chips above the last level of the seats in the hand (a folded
// seat's larger bet) go to the last level.
struct PotSplit {
  int count = 0;  // levels
  std::array<std::array<int64_t, kMaxLevels>, kSeats> shares{};
  std::array<int64_t, kMaxLevels> totals{};
  std::array<std::array<bool, kSeats>, kMaxLevels> eligible{};
  // The three pots as the table shows them, and a seat's part of each (`ShownPot`).
  std::array<int64_t, kMaxPots> ShownTotals() const;
  std::array<int64_t, kMaxPots> ShownShares(int seat) const;
};
PotSplit SplitPots(const std::array<int64_t, kSeats>& put_in, const std::array<bool, kSeats>& in_hand,
                   const std::array<bool, kSeats>& all_in);

// The winners of a pot among the eligible seats by their best five of seven (ties split).
std::vector<int> PotWinners(const std::array<std::vector<dealer::Card>, kSeats>& cards,
                            const std::array<bool, kSeats>& eligible);

}  // namespace stud
