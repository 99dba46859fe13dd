// Big 2 as the scripted server rules it: what a set of cards is worth as a play, which play beats
// which, and the robots' choice, the lowest play that beats the table.
//
// Cards are 0-51: rank index = card mod 13 (0 ace, 1 two, 2 three ... 12 king), suit index =
// card div 13. Ranks run three, four ... king, ace, two; suits run index 1, 0, 2, 3. A play is
// one card, a pair, three of a kind, or five cards: a straight (counted with aces and twos high,
// three to seven up to jack to two, or low, ace to five and two to six), a flush, a full house,
// four of a kind with one more card, or a straight flush, in that order of strength.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace big2 {

using Cards = std::vector<uint8_t>;

enum class Kind : int { kSingle = 1, kPair = 2, kTriple = 3, kStraight = 5, kFlush, kFullHouse, kFourOfAKind,
                        kStraightFlush };

// A play's strength: plays of one size compare by kind first, then by the keys in order.
struct Strength {
  Kind kind = Kind::kSingle;
  std::vector<int> keys;
};

// 0 (three) ... 10 (king), 11 (ace), 12 (two).
int RankOrder(uint8_t card);
// 0 (suit index 1), 1 (suit index 0), 2, 3.
int SuitRank(uint8_t card);
// The card's place in the deck's order, 0 (the three of suit index 1) to 51 (the two of suit index 3).
int CardOrder(uint8_t card);

// The strength of the cards as a play; none when they are no play.
std::optional<Strength> Evaluate(const Cards& cards);
// True when `play` may follow `table`: a lead (an empty table) takes any play; otherwise the
// play has the table's size and is stronger.
bool Beats(const Cards& play, const Cards& table);
// True when a hand of `hand_size` cards has no answer to `table` that the table's own rules let
// the player try: it holds fewer cards than the play, or the play is the single two of suit
// index 3 (the highest card) or a pair or three of a kind that holds it. The table then offers
// neither a play nor a pass, so the server passes for the player at once.
bool MustPass(size_t hand_size, const Cards& table);
// The weakest play from `hand` that may follow `table`: on a lead the lowest card alone; none
// when nothing beats the table.
std::optional<Cards> LowestBeating(const Cards& hand, const Cards& table);

}  // namespace big2
