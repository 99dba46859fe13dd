/*
 * Scores Chinese Poker hands laid out in a 13-slot arrangement: a three-card front row valued here
 * by packing its category and ranks into one number, and two five-card rows valued by
 * dealer::EvaluateFive. Fouled and Units build on RowValues, and Units settles surrenders,
 * naturals and fouls by outcome before it compares rows. NaturalName counts ranks for the two
 * count-based naturals and searches every 3-5-5 layout for flushes and straights. ArrangeByRule
 * fills the back and then the middle by trying every five-card subset, and RowTexts names the same
 * values for display.
 */
#include "tests/server/dealer/chinese_poker/chinese_poker_rules.h"

#include <algorithm>

namespace chinese_poker {

namespace {

using dealer::Category;
using dealer::RankOf;
using dealer::SuitOf;

// Packs the category into the top, then each rank into a following 4-bit nibble, then shifts in
// zero nibbles until five ranks are placed, so a front row's missing kickers count as zero.
// Example: Value(kPair, {9, 14}) gives, nibble by nibble, the category, 9, 14, 0, 0, 0. Ranks go
// up to 14, which fits in four bits.
HandValue Value(Category category, std::initializer_list<int> ranks) {
  uint32_t value = static_cast<uint32_t>(category);
  int count = 0;
  for (int rank : ranks) {
    value = (value << 4) | static_cast<uint32_t>(rank);
    ++count;
  }
  for (; count < 5; ++count) value <<= 4;
  return HandValue{value};
}

std::array<Card, 5> Five(const Arrangement& rows, int first) {
  std::array<Card, 5> five{};
  std::copy_n(rows.begin() + first, 5, five.begin());
  return five;
}

// Checks of a row of `n` cards (3 or 5), on plain arrays: the search over every layout of a hand
// (below) checks up to some hundred thousand rows, and building a vector for each made every
// robot's turn slow.
bool AllOneSuit(const Card* cards, int n) {
  for (int i = 1; i < n; ++i) {
    if (SuitOf(cards[i]) != SuitOf(cards[0])) return false;
  }
  return true;
}

// Ranks running one by one, the ace high or low (A-2-3 and Q-K-A for three cards).
bool Straight(const Card* cards, int n) {
  // Ranks are sorted ascending first, so a repeated rank breaks the run and a row holding a pair
  // is never a straight.
  std::array<int, 5> ranks{};
  for (int i = 0; i < n; ++i) ranks[static_cast<size_t>(i)] = RankOf(cards[i]);
  std::sort(ranks.begin(), ranks.begin() + n);
  const auto runs = [&ranks, n] {
    for (int i = 1; i < n; ++i) {
      if (ranks[static_cast<size_t>(i)] != ranks[static_cast<size_t>(i - 1)] + 1) return false;
    }
    return true;
  };
  if (runs()) return true;
  // Only an ace on top can play low. Example: 2, 3, 14 does not run, so the ranks shift right and
  // the ace becomes 1, giving 1, 2, 3, which runs.
  if (ranks[static_cast<size_t>(n - 1)] != 14) return false;
  // The ace low: it goes before the rest as a one.
  for (int i = n - 1; i > 0; --i) ranks[static_cast<size_t>(i)] = ranks[static_cast<size_t>(i - 1)];
  ranks[0] = 1;
  return runs();
}

// True when the cards can be laid out as rows of 3, 5 and 5 that all pass `test`.
template <typename Test>
bool ThreeRowsPass(const std::vector<Card>& cards, Test test) {
  const int n = static_cast<int>(cards.size());
  if (n != 13) return false;
  // Tries each of the 286 front triples; only a front that passes goes on to the split of the
  // other ten cards.
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      for (int c = b + 1; c < n; ++c) {
        const Card front[3] = {cards[a], cards[b], cards[c]};
        if (!test(front, 3)) continue;
        Card rest[10];
        int left = 0;
        for (int i = 0; i < n; ++i) {
          if (i != a && i != b && i != c) rest[left++] = cards[i];
        }
        // Every choice of five of the ten left for the middle row: the rest is the back row.
        for (uint32_t mask = 0; mask < (1u << 10); ++mask) {
          // Keeping rest[0] in the middle skips each split's mirror image, since swapping middle
          // and back changes neither test. That leaves 126 splits per front instead of 252.
          if (__builtin_popcount(mask) != 5 || (mask & 1u) == 0) continue;  // the first card's row: middle
          Card middle[5], back[5];
          int in_middle = 0, in_back = 0;
          for (int i = 0; i < 10; ++i) {
            if ((mask >> i) & 1u) {
              middle[in_middle++] = rest[i];
            } else {
              back[in_back++] = rest[i];
            }
          }
          if (test(middle, 5) && test(back, 5)) return true;
        }
      }
    }
  }
  return false;
}

const char* CategoryName(Category category) {
  switch (category) {
    case Category::kHighCard: return "High Card";
    case Category::kPair: return "Pair";
    case Category::kTwoPair: return "Two Pair";
    case Category::kThreeOfAKind: return "Trips";
    case Category::kStraight: return "Straight";
    case Category::kFlush: return "Flush";
    case Category::kFullHouse: return "Full House";
    case Category::kFourOfAKind: return "Quads";
    case Category::kStraightFlush: return "Straight Flush";
  }
  return "";
}

// The best five of `cards` (at least five), and the cards left over.
std::array<Card, 5> BestFive(const std::vector<Card>& cards, std::vector<Card>* left) {
  // Tries every subset through a bitmask, so n must stay below 32; with 13 cards that is 8192
  // masks, 1287 of them with five cards. The strict > keeps the first of equal best hands. With
  // fewer than five cards nothing is found, best stays default and every card goes to `left`.
  const int n = static_cast<int>(cards.size());
  std::array<Card, 5> best{};
  HandValue best_value;
  uint32_t best_mask = 0;
  bool found = false;
  for (uint32_t mask = 0; mask < (1u << n); ++mask) {
    if (__builtin_popcount(mask) != 5) continue;
    std::array<Card, 5> five{};
    int k = 0;
    for (int i = 0; i < n; ++i) {
      if ((mask >> i) & 1u) five[k++] = cards[i];
    }
    const HandValue value = dealer::EvaluateFive(five);
    if (!found || value > best_value) {
      best = five;
      best_value = value;
      best_mask = mask;
      found = true;
    }
  }
  left->clear();
  for (int i = 0; i < n; ++i) {
    if (((best_mask >> i) & 1u) == 0) left->push_back(cards[i]);
  }
  return best;
}

}  // namespace

HandValue FrontValue(const std::array<Card, 3>& cards) {
  // Sorting high to low always puts a pair's rank in slot 1. Example: 9, 9, A sorts to 14, 9, 9,
  // fails the trips test and the first pair test, matches the second and yields Value(kPair, {9,
  // 14}), the pair rank before the kicker.
  std::array<int, 3> ranks = {RankOf(cards[0]), RankOf(cards[1]), RankOf(cards[2])};
  std::sort(ranks.begin(), ranks.end(), std::greater<int>());
  if (ranks[0] == ranks[2]) return Value(Category::kThreeOfAKind, {ranks[0]});
  if (ranks[0] == ranks[1]) return Value(Category::kPair, {ranks[0], ranks[2]});
  if (ranks[1] == ranks[2]) return Value(Category::kPair, {ranks[1], ranks[0]});
  return Value(Category::kHighCard, {ranks[0], ranks[1], ranks[2]});
}

std::array<HandValue, 3> RowValues(const Arrangement& rows) {
  return {FrontValue({rows[0], rows[1], rows[2]}), dealer::EvaluateFive(Five(rows, 3)),
          dealer::EvaluateFive(Five(rows, 8))};
}

bool Fouled(const Arrangement& rows) {
  const std::array<HandValue, 3> values = RowValues(rows);
  return values[kFront] > values[kMiddle] || values[kMiddle] > values[kBack];
}

int Units(const SeatHand& a, const SeatHand& b) {
  const auto is = [](const SeatHand& hand, Outcome outcome) { return hand.outcome == outcome; };
  // Decided by outcomes alone, in the order surrender, natural, foul; the rows of a kNormal hand
  // are not checked for a foul here. Every branch flips its sign when the seats swap, so Units(b,
  // a) is always -Units(a, b).
  if (is(a, Outcome::kSurrendered) || is(b, Outcome::kSurrendered)) {
    return is(a, Outcome::kSurrendered) == is(b, Outcome::kSurrendered) ? 0 : is(a, Outcome::kSurrendered) ? -2 : 2;
  }
  if (is(a, Outcome::kNatural) || is(b, Outcome::kNatural)) {
    return is(a, Outcome::kNatural) == is(b, Outcome::kNatural) ? 0 : is(a, Outcome::kNatural) ? 3 : -3;
  }
  if (is(a, Outcome::kFouled) || is(b, Outcome::kFouled)) {
    return is(a, Outcome::kFouled) == is(b, Outcome::kFouled) ? 0 : is(a, Outcome::kFouled) ? -3 : 3;
  }
  // Each row won adds 1 and each row lost takes 1, so the total is between -3 and 3.
  const std::array<HandValue, 3> mine = RowValues(a.rows);
  const std::array<HandValue, 3> theirs = RowValues(b.rows);
  int units = 0;
  for (int row = 0; row < 3; ++row) units += mine[row] > theirs[row] ? 1 : mine[row] < theirs[row] ? -1 : 0;
  return units;
}

std::string NaturalName(const std::vector<Card>& cards) {
  if (cards.size() != 13) return "";
  // Indexed by rank, so ranks must fall in 0 through 14. Trips count as one pair and quads as two,
  // so five pairs plus trips make six.
  int counts[15] = {};
  for (Card card : cards) ++counts[RankOf(card)];
  int pairs = 0;
  int ranks = 0;
  for (int count : counts) {
    pairs += count / 2;
    ranks += count > 0 ? 1 : 0;
  }
  if (ranks == 13) return "Dragon";
  if (pairs >= 6) return "Six Pairs";
  if (ThreeRowsPass(cards, AllOneSuit)) return "Three Flushes";
  if (ThreeRowsPass(cards, Straight)) return "Three Straights";
  return "";
}

Arrangement ArrangeByRule(const std::vector<Card>& cards) {
  // The middle five were among the candidates when the back was chosen, in the same relative
  // order, so the back ranks at least as high as the middle. Exactly 13 cards are needed so that
  // three remain for the front.
  Arrangement rows{};
  std::vector<Card> after_back, after_middle;
  const std::array<Card, 5> back = BestFive(cards, &after_back);
  const std::array<Card, 5> middle = BestFive(after_back, &after_middle);
  std::copy_n(after_middle.begin(), 3, rows.begin());
  std::copy(middle.begin(), middle.end(), rows.begin() + 3);
  std::copy(back.begin(), back.end(), rows.begin() + 8);
  return rows;
}

std::array<std::string, 3> RowTexts(const SeatHand& hand) {
  // A surrender and a natural get no row values; a natural's name goes in the middle slot.
  switch (hand.outcome) {
    case Outcome::kSurrendered: return {"Surrendered", "", ""};
    case Outcome::kNatural:
      return {"Natural", NaturalName(std::vector<Card>(hand.rows.begin(), hand.rows.end())), ""};
    case Outcome::kNormal:
    case Outcome::kFouled: break;
  }
  const std::array<HandValue, 3> values = RowValues(hand.rows);
  std::array<std::string, 3> texts;
  for (int row = 0; row < 3; ++row) {
    texts[row] = CategoryName(values[row].category());
    if (hand.outcome == Outcome::kFouled) texts[row] += " (foul)";
  }
  return texts;
}

}  // namespace chinese_poker
