/*
 * Ranks five-card poker hands by packing each into one number, and picks the best five from larger
 * sets. EvaluateFive groups the ranks by count, then by rank, and chooses a category; Make packs
 * that category and the deciding ranks. BestOfAny tries every five-card choice, while
 * BestOfTwoAndThree tries only those with exactly two hole cards and three board cards; both pass
 * each choice through Consider. HandName and ResultLine build the winning text.
 */
#include "tests/server/dealer/hand_rank.h"

#include <algorithm>
#include <cstdio>

namespace dealer {

namespace {

// Puts the category above five 4-bit ranks and pads missing ranks with zeros, so numbers compare
// by category first and then by ranks in the given order. A pair of kings with 9-5-2 packs as
// category, 13, 9, 5, 2 and one zero nibble.
HandValue Make(Category category, std::initializer_list<int> ranks) {
  uint32_t value = static_cast<uint32_t>(category);
  int count = 0;
  for (int rank : ranks) {
    value = (value << 4) | static_cast<uint32_t>(rank);
    ++count;
  }
  for (; count < 5; ++count) value <<= 4;
  return HandValue{value};
}

// Keeps `candidate` in `best` when it beats what is there.
void Consider(BestHand* best, bool* found, const std::array<Card, 5>& candidate) {
  const HandValue value = EvaluateFive(candidate);
  // The first candidate is always kept, and on equal values the earlier one stays because the test
  // is strict.
  if (!*found || value > best->value) {
    best->value = value;
    best->cards = candidate;
    *found = true;
  }
}

}  // namespace

HandValue EvaluateFive(const std::array<Card, 5>& cards) {
  int counts[15] = {};
  bool flush = true;
  for (Card card : cards) {
    ++counts[RankOf(card)];
    flush = flush && SuitOf(card) == SuitOf(cards[0]);
  }
  // Ranks ordered by how often they occur, then by rank: the order ties are decided in. At most
  // five groups, kept on the stack: showdowns weigh every choice of five cards.
  std::array<std::pair<int, int>, 5> groups{};  // (count, rank)
  size_t group_count = 0;
  // Only ranks 2 to 14 are counted. Scanning down from the ace lets the insertion below keep
  // higher ranks first among equal counts: K-K-9-9-5 gives (2,13), (2,9), (1,5).
  for (int rank = 14; rank >= 2; --rank) {
    if (counts[rank] == 0) continue;
    // Insertion behind every group that occurs at least as often: ranks met earlier are higher.
    size_t at = group_count++;
    while (at > 0 && groups[at - 1].first < counts[rank]) {
      groups[at] = groups[at - 1];
      --at;
    }
    groups[at] = {counts[rank], rank};
  }

  int straight_high = 0;
  // A straight needs five distinct ranks spanning four. The wheel's groups are 14, 5, 4, 3, 2, so
  // straight_high becomes 5 and the wheel ranks under a six-high straight.
  if (group_count == 5) {
    if (groups[0].second - groups[4].second == 4) straight_high = groups[0].second;
    // The wheel: A-2-3-4-5, the ace playing low.
    if (groups[0].second == 14 && groups[1].second == 5) straight_high = 5;
  }
  if (straight_high != 0) return Make(flush ? Category::kStraightFlush : Category::kStraight, {straight_high});
  if (groups[0].first == 4) return Make(Category::kFourOfAKind, {groups[0].second, groups[1].second});
  if (groups[0].first == 3 && groups[1].first == 2) {
    return Make(Category::kFullHouse, {groups[0].second, groups[1].second});
  }
  const int r0 = groups[0].second;
  const int r1 = group_count > 1 ? groups[1].second : 0;
  const int r2 = group_count > 2 ? groups[2].second : 0;
  if (flush) return Make(Category::kFlush, {r0, r1, r2, groups[3].second, groups[4].second});
  if (groups[0].first == 3) return Make(Category::kThreeOfAKind, {r0, r1, r2});
  if (groups[0].first == 2 && groups[1].first == 2) return Make(Category::kTwoPair, {r0, r1, r2});
  if (groups[0].first == 2) return Make(Category::kPair, {r0, r1, r2, groups[3].second});
  return Make(Category::kHighCard, {r0, r1, r2, groups[3].second, groups[4].second});
}

BestHand BestOfAny(const std::vector<Card>& hole, const std::vector<Card>& board) {
  std::vector<Card> all(hole);
  all.insert(all.end(), board.begin(), board.end());
  BestHand best;
  bool found = false;
  const int n = static_cast<int>(all.size());
  // Every choice of five: leave out the cards whose bits are set in a mask of n - 5 bits.
  for (uint32_t mask = 0; mask < (1u << n); ++mask) {
    // Set bits mark the cards kept. Seven cards give 128 masks, and 21 of them have five bits;
    // with fewer than five cards no mask qualifies and the default BestHand is returned.
    if (__builtin_popcount(mask) != 5) continue;
    std::array<Card, 5> five{};
    int k = 0;
    for (int i = 0; i < n; ++i) {
      if (mask & (1u << i)) five[k++] = all[i];
    }
    Consider(&best, &found, five);
  }
  return best;
}

BestHand BestOfTwoAndThree(const std::vector<Card>& hole, const std::vector<Card>& board) {
  BestHand best;
  bool found = false;
  const size_t h = hole.size();
  const size_t b = board.size();
  // Four hole cards and five board cards give 6 × 10 = 60 candidates. Fewer than two hole cards or
  // three board cards give none, and the default BestHand is returned.
  for (size_t h1 = 0; h1 < h; ++h1) {
    for (size_t h2 = h1 + 1; h2 < h; ++h2) {
      for (size_t b1 = 0; b1 < b; ++b1) {
        for (size_t b2 = b1 + 1; b2 < b; ++b2) {
          for (size_t b3 = b2 + 1; b3 < b; ++b3) {
            Consider(&best, &found, {hole[h1], hole[h2], board[b1], board[b2], board[b3]});
          }
        }
      }
    }
  }
  return best;
}

const char* HandName(Category category) {
  switch (category) {
    case Category::kHighCard: return "High Card";
    case Category::kPair: return "Pair";
    case Category::kTwoPair: return "Two Pair";
    case Category::kThreeOfAKind: return "Three of a Kind";
    case Category::kStraight: return "Straight";
    case Category::kFlush: return "Flush";
    case Category::kFullHouse: return "Full House";
    case Category::kFourOfAKind: return "Four of a Kind";
    case Category::kStraightFlush: return "Straight Flush";
  }
  return "";
}

std::string ResultLine(const std::string& name, uint32_t cents, std::optional<Category> hand) {
  char line[128];
  // Text is cut to 127 characters. For example, Ann with 285 cents gives "Ann wins $2.85", and
  // with a pair "Ann wins $2.85 with a Pair".
  std::snprintf(line, sizeof line, "%s wins $%4.2f", name.c_str(), static_cast<double>(cents) / 100.0);
  std::string text = line;
  if (hand.has_value()) text += std::string(" with a ") + HandName(*hand);
  return text;
}

}  // namespace dealer
