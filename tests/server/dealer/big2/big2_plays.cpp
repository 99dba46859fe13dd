/*
 * Values Big 2 plays and picks the robots' answer to the table. Evaluate rejects bad or repeated
 * cards. It then turns a single, pair or triple into a Strength directly and passes five cards to
 * EvaluateFive. EvaluateFive tries a straight with aces and twos high and then low, before
 * counting ranks for four of a kind, a full house or a flush. Beats compares two plays of one size
 * with Weaker. LowestBeating walks every same-sized subset of a hand through Choose and keeps the
 * weakest one that Beats accepts.
 */
#include "tests/server/dealer/big2/big2_plays.h"

#include <algorithm>
#include <array>
#include <functional>

namespace big2 {

namespace {

// Indexed by suit index: suit 1 ranks lowest (0), then suit 0 (1), then suits 2 and 3.
constexpr std::array<int, 4> kSuitRank = {1, 0, 2, 3};

bool IsCard(uint8_t card) { return card < 52; }

// A run of five ranks, each one below the last, read highest first.
bool IsRun(std::vector<int> ranks) {
  // Sorting a copy leaves the caller's order alone; a repeated rank then sits where a rank one
  // lower is expected, so a pair never passes as a run.
  std::sort(ranks.begin(), ranks.end(), std::greater<int>());
  for (size_t i = 1; i < ranks.size(); ++i) {
    if (ranks[i] != ranks[0] - static_cast<int>(i)) return false;
  }
  return true;
}

// The card of the five with the highest `rank_of`, ties broken by suit.
uint8_t TopCard(const Cards& cards, int (*rank_of)(uint8_t)) {
  uint8_t top = cards[0];
  for (uint8_t card : cards) {
    if (rank_of(card) > rank_of(top) || (rank_of(card) == rank_of(top) && SuitRank(card) > SuitRank(top))) top = card;
  }
  return top;
}

// Ranks with aces and twos high: the three 2 ... the king 12, the ace 13, the two 14.
int HighRank(uint8_t card) { return RankOrder(card) + 2; }
// Ranks with aces and twos low: the ace 0, the two 1 ... the king 12.
int LowRank(uint8_t card) { return card % 13; }

std::optional<Strength> EvaluateFive(const Cards& cards) {
  std::vector<int> high, low;
  std::array<int, 15> counts{};
  bool one_suit = true;
  for (uint8_t card : cards) {
    high.push_back(HighRank(card));
    low.push_back(LowRank(card));
    // Counted by HighRank, so slots 2 to 14 are used and the two lands in the last of the 15.
    ++counts[static_cast<size_t>(HighRank(card))];
    one_suit = one_suit && card / 13 == cards[0] / 13;
  }
  const bool high_run = IsRun(high);
  // The low reading is tried only when the high one fails, so only ace-to-five and two-to-six take
  // it; three-to-seven and up read high. Their tops read 4 and 5, against 6 for three-to-seven up
  // to 14 for jack-to-two, which makes ace-to-five the weakest straight.
  const bool low_run = !high_run && IsRun(low);
  if (high_run || low_run) {
    const uint8_t top = high_run ? TopCard(cards, &HighRank) : TopCard(cards, &LowRank);
    const int top_rank = high_run ? HighRank(top) : LowRank(top);
    return Strength{one_suit ? Kind::kStraightFlush : Kind::kStraight, {top_rank, SuitRank(top)}};
  }
  // With distinct cards, one triple plus one pair is the full house, while two pairs or a lone
  // pair fall through to no play.
  int quad = -1, triple = -1, pairs = 0;
  for (int rank = 0; rank < 15; ++rank) {
    if (counts[static_cast<size_t>(rank)] == 4) quad = rank;
    if (counts[static_cast<size_t>(rank)] == 3) triple = rank;
    if (counts[static_cast<size_t>(rank)] == 2) ++pairs;
  }
  if (quad >= 0) return Strength{Kind::kFourOfAKind, {quad}};
  if (triple >= 0 && pairs == 1) return Strength{Kind::kFullHouse, {triple}};
  if (one_suit) {
    std::sort(high.begin(), high.end(), std::greater<int>());
    // The keys are all five high ranks, highest first, and only then the top card's suit, so
    // flushes compare card by card before suit.
    Strength flush{Kind::kFlush, high};
    flush.keys.push_back(SuitRank(TopCard(cards, &HighRank)));
    return flush;
  }
  return std::nullopt;
}

// Every way of choosing `size` cards of `hand`, in hand order.
void Choose(const Cards& hand, size_t size, size_t from, Cards* chosen, const std::function<void(const Cards&)>& each) {
  if (chosen->size() == size) {
    each(*chosen);
    return;
  }
  // Stops once too few cards remain to fill the play: with 10 cards and 5 to choose, the first
  // pick runs over indexes 0 to 5 only. A size above the hand's never calls `each`.
  for (size_t i = from; i + (size - chosen->size()) <= hand.size(); ++i) {
    chosen->push_back(hand[i]);
    Choose(hand, size, i + 1, chosen, each);
    chosen->pop_back();
  }
}

bool Weaker(const Strength& a, const Strength& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  // Vectors compare element by element; keys of one kind have one length, so rank decides first,
  // then suit or the next ranks.
  return a.keys < b.keys;
}

}  // namespace

// Rotates the rank index so the three is 0: ace 0 becomes 11, two 1 becomes 12, king 12 becomes
// 10.
int RankOrder(uint8_t card) { return (card % 13 + 11) % 13; }

// The % 4 keeps the table index in range even for a byte of 52 or more.
int SuitRank(uint8_t card) { return kSuitRank[static_cast<size_t>(card / 13 % 4)]; }

// Rank first, suit breaks ties: the three of suit index 0 is 0*4+1 = 1, the two of suit index 3 is
// 12*4+3 = 51.
int CardOrder(uint8_t card) { return RankOrder(card) * 4 + SuitRank(card); }

std::optional<Strength> Evaluate(const Cards& cards) {
  // Any card outside 0-51, or any card given twice, makes the set no play whatever its size.
  for (uint8_t card : cards) {
    if (!IsCard(card)) return std::nullopt;
  }
  for (size_t i = 0; i < cards.size(); ++i) {
    for (size_t j = i + 1; j < cards.size(); ++j) {
      if (cards[i] == cards[j]) return std::nullopt;
    }
  }
  switch (cards.size()) {
    case 1: return Strength{Kind::kSingle, {RankOrder(cards[0]), SuitRank(cards[0])}};
    case 2:
      if (RankOrder(cards[0]) != RankOrder(cards[1])) return std::nullopt;
      // A pair's key is its rank and its higher suit, so nines of suits 0 and 3 (suit rank 3) beat
      // nines of suits 1 and 2 (suit rank 2).
      return Strength{Kind::kPair, {RankOrder(cards[0]), std::max(SuitRank(cards[0]), SuitRank(cards[1]))}};
    case 3:
      if (RankOrder(cards[0]) != RankOrder(cards[1]) || RankOrder(cards[1]) != RankOrder(cards[2])) {
        return std::nullopt;
      }
      return Strength{Kind::kTriple, {RankOrder(cards[0])}};
    case 5: return EvaluateFive(cards);
    default: return std::nullopt;
  }
}

bool Beats(const Cards& play, const Cards& table) {
  const std::optional<Strength> mine = Evaluate(play);
  if (!mine) return false;
  // A lead needs only a valid play. Otherwise sizes must match, and a table that is itself no play
  // is beaten by any valid play of its size. Equal strengths do not beat.
  if (table.empty()) return true;
  if (play.size() != table.size()) return false;
  const std::optional<Strength> theirs = Evaluate(table);
  return !theirs || Weaker(*theirs, *mine);
}

bool MustPass(size_t hand_size, const Cards& table) {
  constexpr uint8_t kHighestCard = 40;  // the two of suit index 3
  if (table.empty()) return false;
  if (hand_size < table.size()) return true;
  // Five-card plays never force a pass here; a single, pair or triple does only when all its cards
  // share a rank and one of them is card 40.
  if (table.size() > 3) return false;
  for (uint8_t card : table) {
    if (card % 13 != table[0] % 13) return false;
  }
  return std::find(table.begin(), table.end(), kHighestCard) != table.end();
}

std::optional<Cards> LowestBeating(const Cards& hand, const Cards& table) {
  // An empty hand gives none, even on a lead.
  if (hand.empty()) return std::nullopt;
  if (table.empty()) {
    // On a lead the answer is always one card, the one with the lowest CardOrder.
    return Cards{*std::min_element(hand.begin(), hand.end(),
                                   [](uint8_t a, uint8_t b) { return CardOrder(a) < CardOrder(b); })};
  }
  std::optional<Cards> best;
  std::optional<Strength> best_strength;
  Cards chosen;
  Choose(hand, table.size(), 0, &chosen, [&](const Cards& play) {
    if (!Beats(play, table)) return;
    // Beats accepts only a play that Evaluate can value, so this dereference always has a value.
    const Strength strength = *Evaluate(play);
    // Only a strictly weaker play replaces the best, so among equal strengths the first in hand
    // order is kept.
    if (!best_strength || Weaker(strength, *best_strength)) {
      best = play;
      best_strength = strength;
    }
  });
  return best;
}

}  // namespace big2
