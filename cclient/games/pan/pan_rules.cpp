/*
 * Scores and sorts Pan cards, where a card 0..51 has suit card / 13 and rank card % 13.
 * Pan_MeldValue checks a meld's size and cards, then scores it as a one-rank group through
 * Pan_GroupValue or as a same-suit run through Pan_SequenceValue; a negative result marks the meld
 * invalid. Pan_SendItAllowed sums three such scores. Suit 3 doubles every score except the
 * different-suit sets.
 */
#include "cclient/games/pan/pan_rules.h"

#include <algorithm>

namespace {

constexpr int32_t kAce = 0;
constexpr int32_t kKing = 9;
constexpr int32_t kPayingSuit = 3;

// Ace 0 ... seven 6, then jack 7, queen 8, king 9: seven and jack are neighbours.
int32_t RankIndex(int32_t card) {
  // Example: card 24 has rank 11 and index 8.
  const int32_t rank = card % 13;
  return rank > 6 ? rank - 3 : rank;
}

bool IsThreeFiveOrSeven(int32_t rank_index) { return rank_index == 2 || rank_index == 4 || rank_index == 6; }

// Threes, fives and sevens pay for sets of three different suits too: each pass takes suits
// holding two cards first (in suit order), then fills up with suits holding one; a pass that
// gathers three pays one, and a suit that gave from its two keeps one for the next pass.
int32_t DifferentSuitSets(int32_t per_suit[4]) {
  // Example: counts {2, 2, 2, 0} give one set from the three pairs, leaving {1, 1, 1, 0}, then a
  // second from those ones, so the result is 2.
  int32_t score = 0;
  for (;;) {
    int32_t taken = 0;
    bool marked[4] = {false, false, false, false};
    for (int32_t suit = 0; suit < 4 && taken < 3; ++suit) {
      if (per_suit[suit] == 2) {
        marked[suit] = true;
        ++taken;
      }
    }
    for (int32_t suit = 0; suit < 4 && taken < 3; ++suit) {
      if (per_suit[suit] == 1 && !marked[suit]) {
        per_suit[suit] = 0;
        ++taken;
      }
    }
    // A failing pass runs this too, so the caller's array is left changed.
    for (int32_t suit = 0; suit < 4; ++suit) {
      if (marked[suit]) per_suit[suit] = 1;
    }
    if (taken < 3) return score;
    ++score;
  }
}

// Sorts by rank first, with suit breaking ties: card 14 (rank 1, suit 1) keys 101 and sorts after
// card 1, which keys 100.
int32_t SortKeyByValue(int32_t card) { return (card % 13) * 100 + card / 13; }

}  // namespace

int32_t Pan_GroupValue(int32_t rank_index, const int32_t* suits, int32_t count) {
  int32_t per_suit[4] = {0, 0, 0, 0};
  for (int32_t i = 0; i < count; ++i) ++per_suit[suits[i]];
  // Aces and kings skip this test; other ranks need three cards of one suit or cards in three
  // suits, so a four with suits {0, 0, 1} gets -200.
  if (rank_index != kAce && rank_index != kKing) {
    int32_t suits_used = 0;
    bool three_of_a_suit = false;
    for (int32_t n : per_suit) {
      suits_used += n > 0 ? 1 : 0;
      three_of_a_suit = three_of_a_suit || n >= 3;
    }
    if (!three_of_a_suit && suits_used < 3) return -200;
  }
  int32_t score = 0;
  if (!IsThreeFiveOrSeven(rank_index)) {
    for (int32_t suit = 0; suit < 4; ++suit) {
      // Each suit holding three or more cards pays n - 2, doubled in suit 3: four kings of suit 3
      // score 4.
      if (per_suit[suit] >= 3) score += suit == kPayingSuit ? 2 * per_suit[suit] - 4 : per_suit[suit] - 2;
    }
    return score;
  }
  for (int32_t suit = 0; suit < 4; ++suit) {
    if (per_suit[suit] >= 3) {
      // Such suits pay n - 1 and are then cleared, so only the remaining cards go to
      // different-suit sets; threes in suits {0, 1, 2} score 0 here plus 1 from those sets.
      score += suit == kPayingSuit ? 2 * per_suit[suit] - 2 : per_suit[suit] - 1;
      per_suit[suit] = 0;
    }
  }
  return score + DifferentSuitSets(per_suit);
}

int32_t Pan_SequenceValue(const int32_t* rank_indexes, const int32_t* suits, int32_t count) {
  bool seen[10] = {};
  int32_t low = rank_indexes[0];
  int32_t high = rank_indexes[0];
  for (int32_t i = 0; i < count; ++i) {
    if (suits[i] != suits[0]) return -10;
  }
  for (int32_t i = 0; i < count; ++i) {
    if (seen[rank_indexes[i]]) return -20;
    seen[rank_indexes[i]] = true;
    low = std::min(low, rank_indexes[i]);
    high = std::max(high, rank_indexes[i]);
  }
  // With distinct ranks, a span of count - 1 means no gaps: indexes 7, 8, 9 pass, while 4, 5, 7
  // give -30.
  if (high - low != count - 1) return -30;
  const int32_t from_ace = low == kAce ? 1 : 0;
  const bool paying_suit = suits[0] == kPayingSuit;
  // Only runs from the ace or up to the king score: ace to king in suit 3 gives 4, 7 to 9 in suit
  // 0 gives 1, and 2 to 4 gives 0.
  if (high != kKing) return paying_suit ? 2 * from_ace : from_ace;
  if (paying_suit) return from_ace != 0 ? 4 : 2;
  return from_ace + 1;
}

int32_t Pan_MeldValue(const int32_t* cards, int32_t count) {
  // Both refusals here are negative, like the scorers' own.
  if (count < 3 || count > kPanMaxMeldCards) return -1;
  int32_t ranks[kPanMaxMeldCards];
  int32_t suits[kPanMaxMeldCards];
  for (int32_t i = 0; i < count; ++i) {
    if (cards[i] < 0 || cards[i] > 51) return -1000;
    ranks[i] = RankIndex(cards[i]);
    suits[i] = cards[i] / 13;
  }
  bool one_rank = true;
  for (int32_t i = 1; i < count; ++i) one_rank = one_rank && ranks[i] == ranks[0];
  return one_rank ? Pan_GroupValue(ranks[0], suits, count) : Pan_SequenceValue(ranks, suits, count);
}

void Pan_SortByValue(int32_t* cards, int32_t count) {
  if (count <= 1) return;
  std::sort(cards, cards + count, [](int32_t a, int32_t b) { return SortKeyByValue(a) < SortKeyByValue(b); });
}

void Pan_SortBySuit(int32_t* cards, int32_t count) {
  if (count <= 1) return;
  // Plain numeric order is suit first, since suit is card / 13.
  std::sort(cards, cards + count);
}

bool Pan_SendItAllowed(const int32_t scores[kPanMelds], int64_t kondition_value, int64_t collected,
                       int32_t hand_count, uint32_t mask) {
  int64_t sum = 0;
  for (int32_t k = 0; k < kPanMelds; ++k) {
    if (scores[k] < 0) return false;
    sum += scores[k];
  }
  // Example: a kondition value of 5 and scores {1, 0, 2} give 15, which beats 12 collected,
  // provided the hand is not empty and mask bit 0x10000 is clear.
  return kondition_value * sum > collected && hand_count > 0 && (mask & 0x10000u) == 0;
}
