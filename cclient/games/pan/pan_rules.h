// The Panguingue card rules the table needs without drawing anything: the value of a meld, the
// orders the hand and the melds are sorted in, and when "send it" may be offered.
//
// Cards are 0-51: rank card % 13 (0 ace ... 6 seven, 10 jack, 11 queen, 12 king; a Pan deck has
// no eights, nines or tens), suit card / 13. Suit 3 is the suit whose melds pay double.
#pragma once

#include <cstdint>

constexpr int32_t kPanMaxMeldCards = 11;
constexpr int32_t kPanMaxHandCards = 10;
constexpr int32_t kPanMelds = 3;

// A meld's value: 0 or more for a valid meld (the konditions it pays), negative for an invalid one:
// -1 fewer than 3 or more than 11 cards, -1000 a card outside 0-51, -200 a group of one rank in too
// few suits, -10 a sequence over several suits, -20 a sequence with a rank twice, -30 a sequence
// with a gap.
int32_t Pan_MeldValue(const int32_t* cards, int32_t count);
// The two kinds of meld, for cards already checked and mapped: rank indexes 0-9 (ace ... seven,
// jack, queen, king) and suits 0-3.
int32_t Pan_GroupValue(int32_t rank_index, const int32_t* suits, int32_t count);
int32_t Pan_SequenceValue(const int32_t* rank_indexes, const int32_t* suits, int32_t count);

// Ascending by rank, then suit (equal cards of several decks in no particular order).
void Pan_SortByValue(int32_t* cards, int32_t count);
// Ascending by card number: suit, then rank.
void Pan_SortBySuit(int32_t* cards, int32_t count);

// Whether "send it" (collect before going on) may be offered: every meld valid, what the melds pay
// (kondition value x the sum of the scores) more than was collected already this turn, a card
// still in the hand, and the server did not forbid it (mask bit 0x10000).
bool Pan_SendItAllowed(const int32_t scores[kPanMelds], int64_t kondition_value, int64_t collected,
                       int32_t hand_count, uint32_t mask);
