/*
 * Scores Big 2 plays as single integers that compare directly, and sorts the own hand. Singles and
 * pairs score 4 x rank value + suit order and triples score their rank value alone. Five-card
 * hands score a class constant in the top bits plus a base-15 tie-break of their sorted ranks, so
 * every higher class outscores every lower one. CheckPlay and PassTest build on PlayValueOf, which
 * dispatches on the card count. The two hand sorts share one exchange sort that differs only in
 * its key.
 */
#include "cclient/games/big2/big2_rules.h"

#include <utility>

#include "cclient/base/debug_log.h"

namespace {

// By rank index 0-12 (ace, two, three ... king).
constexpr int32_t kRankValue[13] = {13, 14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// By suit index 0-3.
constexpr int32_t kSuitOrder[4] = {1, 0, 2, 3};
// A sort key above every card's, so that a no-card byte ends up behind the cards.
constexpr int32_t kNoCardKey = 1000000;

struct RankSuit {
  int32_t rank;
  int32_t suit;
};

// Five (rank, suit order) pairs sorted highest first by 4 x rank + suit order.
void SortDescending(RankSuit (&view)[5]) {
  for (int32_t i = 0; i < 5; ++i) {
    for (int32_t j = i + 1; j < 5; ++j) {
      if (4 * view[j].rank + view[j].suit > 4 * view[i].rank + view[i].suit) std::swap(view[i], view[j]);
    }
  }
}

int32_t TieBreak(const RankSuit (&view)[5]) {
  // The five ranks as base-15 digits, highest first. Ranks stop at 14, so even 4 x 759374 + 3
  // stays far below kStraight and never reaches the class bits.
  int32_t t = 0;
  for (const RankSuit& card : view) t = t * 15 + card.rank;
  return t;
}

bool RunsDown(const RankSuit (&view)[5]) {
  for (int32_t i = 1; i < 5; ++i) {
    if (view[i].rank != view[0].rank - i) return false;
  }
  return true;
}

int32_t ValueKey(int8_t card) {
  return Big2Rules::IsCard(card) ? 100 * Big2Rules::RankValue(card) + Big2Rules::SuitOrder(card) : kNoCardKey;
}

int32_t SuitKey(int8_t card) {
  if (!Big2Rules::IsCard(card)) return kNoCardKey;
  const int32_t rank = card % 13;
  // Within suit order s, three ... king take 13s+2 ... 13s+12 and ace and two take 13s+13 and
  // 13s+14, still below the next suit's three at 13s+15.
  return 13 * Big2Rules::SuitOrder(card) + rank + (rank <= 1 ? 13 : 0);
}

void ExchangeSort(int8_t* cards, uint8_t* selected, int32_t count, int32_t (*key)(int8_t)) {
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t j = i + 1; j < count; ++j) {
      // Swaps only on a strictly smaller later key, and carries the selection flag with its card
      // when flags are given.
      if (key(cards[j]) >= key(cards[i])) continue;
      std::swap(cards[i], cards[j]);
      if (selected != nullptr) std::swap(selected[i], selected[j]);
    }
  }
}

}  // namespace

int32_t Big2Rules::RankValue(int32_t card) { return kRankValue[card % 13]; }

int32_t Big2Rules::SuitOrder(int32_t card) { return kSuitOrder[card / 13]; }

int32_t Big2Rules::PlayValue(int8_t card) {
  if (!IsCard(card)) return -1;
  // Card 40 (two, suit index 3) scores 3 + 4 x 14 = 59, the top; card 15 (three, suit index 1)
  // scores 0 + 4 x 2 = 8.
  return SuitOrder(card) + 4 * RankValue(card);
}

int32_t Big2Rules::PlayValue(int8_t first, int8_t second) {
  if (!IsCard(first) || !IsCard(second) || RankValue(first) != RankValue(second)) return -1;
  // Decided by the pair's higher suit, on the same scale as a single of that card.
  const int32_t suit = SuitOrder(first) > SuitOrder(second) ? SuitOrder(first) : SuitOrder(second);
  return 4 * RankValue(first) + suit;
}

int32_t Big2Rules::PlayValue(int8_t first, int8_t second, int8_t third) {
  if (!IsCard(first) || !IsCard(second) || !IsCard(third)) return -1;
  if (RankValue(first) != RankValue(second) || RankValue(second) != RankValue(third)) return -1;
  // No suit is added: a triple is worth its rank value alone.
  return RankValue(first);
}

int32_t Big2Rules::PlayValue(const int8_t (&cards)[5]) {
  for (int8_t card : cards) {
    if (!IsCard(card)) return -1;
  }
  RankSuit v[5], r[5];
  for (int32_t i = 0; i < 5; ++i) {
    v[i] = {RankValue(cards[i]), SuitOrder(cards[i])};
    // v holds rank values with ace and two high, and r holds raw rank indexes with ace 0 and two
    // 1. A-2-3-4-5 sorts to 4,3,2,1,0 in r and runs, but not in v.
    r[i] = {cards[i] % 13, SuitOrder(cards[i])};
  }
  SortDescending(v);
  SortDescending(r);
  bool one_suit = true;
  for (int32_t i = 1; i < 5; ++i) one_suit = one_suit && v[i].suit == v[0].suit;
  if (one_suit && RunsDown(v)) {
    DebugLog_WriteLevel(3, "it is a royal flush (A and 2 high)!\n");
    return kStraightFlush + 4 * TieBreak(v) + v[0].suit;
  }
  // Only reached when v does not run, so the run holds an ace or two and tops out at raw 5. It
  // scores below the lowest run in v, which tops out at 7.
  if (one_suit && RunsDown(r)) {
    DebugLog_WriteLevel(3, "it is a royal flush (A and 2 low)!!\n");
    return kStraightFlush + 4 * TieBreak(r) + r[0].suit;
  }
  // Once sorted, the four are either the first four cards or the last four; v[2] lies among them
  // in both cases.
  if (v[0].rank == v[1].rank && v[1].rank == v[2].rank && v[2].rank == v[3].rank) {
    DebugLog_WriteLevel(3, "it is AAAAB, so four of a kind!\n");
    return kFourOfAKind + v[2].rank;
  }
  if (v[1].rank == v[2].rank && v[2].rank == v[3].rank && v[3].rank == v[4].rank) {
    DebugLog_WriteLevel(3, "it is BAAAA, so four of a kind!\n");
    return kFourOfAKind + v[2].rank;
  }
  if (v[0].rank == v[1].rank && v[1].rank == v[2].rank && v[3].rank == v[4].rank) {
    DebugLog_WriteLevel(3, "it is AAABB, so full house!\n");
    return kFullHouse + v[2].rank;
  }
  // Example: 9,9,5,5,5 matches here with v[2] = 5, the triple's rank, which alone ranks a full
  // house.
  if (v[0].rank == v[1].rank && v[2].rank == v[3].rank && v[3].rank == v[4].rank) {
    DebugLog_WriteLevel(3, "it is BBBAA, so full house!\n");
    return kFullHouse + v[2].rank;
  }
  if (one_suit) {
    DebugLog_WriteLevel(3, "it is a flush!\n");
    return kFlush + 4 * TieBreak(v) + v[0].suit;
  }
  if (RunsDown(v)) {
    DebugLog_WriteLevel(3, "it is a straight (aces and twos high)!\n");
    return kStraight + 4 * TieBreak(v) + v[0].suit;
  }
  if (RunsDown(r)) {
    DebugLog_WriteLevel(3, "it is a straight (aces and twos low)!\n");
    return kStraight + 4 * TieBreak(r) + r[0].suit;
  }
  return -1;
}

int32_t Big2Rules::PlayValueOf(int32_t count, const int8_t* cards) {
  switch (count) {
    case 1: return PlayValue(cards[0]);
    case 2: return PlayValue(cards[0], cards[1]);
    case 3: return PlayValue(cards[0], cards[1], cards[2]);
    case 5: {
      const int8_t five[5] = {cards[0], cards[1], cards[2], cards[3], cards[4]};
      return PlayValue(five);
    }
    default: return -1;
  }
}

int32_t Big2Rules::CheckPlay(int32_t count, const int8_t* selected, int32_t table_count, const int8_t* table_play) {
  if (table_count == 0) {
    if (count != 1 && count != 2 && count != 3 && count != 5) return 1;
    return PlayValueOf(count, selected) != -1 ? 0 : 1;
  }
  if (table_count != 1 && table_count != 2 && table_count != 3 && table_count != 5) return 1;
  if (count != table_count) return 1;
  // A selection worth -1 never passes, since no table value is lower; the class bits make a flush
  // beat any straight.
  return PlayValueOf(table_count, table_play) < PlayValueOf(count, selected) ? 0 : 1;
}

int32_t Big2Rules::PassTest(int32_t table_count, const int8_t* table_play, int32_t own_count) {
  if (table_count < 1) return 0;
  if (own_count < table_count) return 1;
  if (table_count == 1) return table_play[0] == kHighestCard ? 2 : 0;
  if (table_count == 2 || table_count == 3) {
    bool holds_highest = false;
    for (int32_t i = 0; i < table_count; ++i) {
      // A byte that is no card, or that differs in rank from the first, means no plain pair or
      // triple, and the button is offered.
      if (!IsCard(table_play[i]) || table_play[i] % 13 != table_play[0] % 13) return 0;
      holds_highest = holds_highest || table_play[i] == kHighestCard;
    }
    return holds_highest ? 3 : 0;
  }
  return 0;
}

void Big2Rules::SortByValue(int8_t* cards, uint8_t* selected, int32_t count) {
  ExchangeSort(cards, selected, count, &ValueKey);
}

void Big2Rules::SortBySuit(int8_t* cards, uint8_t* selected, int32_t count) {
  ExchangeSort(cards, selected, count, &SuitKey);
}
