/*
 * Scores Panguingue melds from card numbers and builds Pan decks. MeldKonditions checks the size
 * and card range, reduces each card to a rung, and passes a one-rung meld to GroupKonditions or a
 * one-suit meld to SequenceKonditions; each returns a pay or -1. ShuffledDeck repeats the 40 cards
 * IsPanCard accepts once per pack, then shuffles them with the caller's engine.
 */
#include "tests/server/dealer/pan/pan_meld.h"

#include <algorithm>
#include <array>

namespace pan {

namespace {

// Ace, 2 ... 7, jack, queen, king as 0-9.
int Rung(int card) {
  const int rank = card % 13;
  // Jack, queen and king (ranks 10-12) drop to rungs 7-9, so seven (rung 6) and jack (rung 7)
  // count as neighbours in a sequence; for example card 25 has rank 12 and rung 9.
  return rank >= 10 ? rank - 3 : rank;
}

int GroupKonditions(int rung, const std::array<int, 4>& per_suit) {
  int suits = 0;
  int largest = 0;
  for (int n : per_suit) {
    suits += n > 0;
    largest = std::max(largest, n);
  }
  const bool ace_or_king = rung == 0 || rung == 9;
  // Only aces and kings may group with no suit holding three and fewer than three suits; for
  // example threes with counts {2,1,0,0} have largest 2 and suits 2, so the result is -1.
  if (!ace_or_king && largest < 3 && suits < 3) return -1;
  const bool valuable = rung == 2 || rung == 4 || rung == 6;
  int pay = 0;
  std::array<int, 4> left = per_suit;
  for (int suit = 0; suit < 4; ++suit) {
    if (left[suit] < 3) continue;
    // Spades pay double; a suit of valuable cards pays one more for each card past two.
    const int base = valuable ? left[suit] - 1 : left[suit] - 2;
    pay += suit == 3 ? 2 * base : base;
    if (valuable) left[suit] = 0;
  }
  if (!valuable) return pay;
  // Each set of three different suits among the rest pays one; suits holding two give first.
  for (;;) {
    // Taking the suits that hold two first yields more sets: counts {2,2,1,1} pay 2 (suits 0,1,2,
    // then 0,1,3), while taking singles first would leave {1,2,0,0} and pay 1.
    std::array<bool, 4> used{};
    int taken = 0;
    for (int suit = 0; suit < 4 && taken < 3; ++suit) {
      if (left[suit] == 2) used[suit] = true, ++taken;
    }
    for (int suit = 0; suit < 4 && taken < 3; ++suit) {
      if (left[suit] == 1 && !used[suit]) used[suit] = true, ++taken;
    }
    if (taken < 3) return pay;
    for (int suit = 0; suit < 4; ++suit) left[suit] -= used[suit] ? 1 : 0;
    ++pay;
  }
}

int SequenceKonditions(std::vector<int> rungs, int suit) {
  // Sorting lets the cards arrive in any order; a repeated rung breaks the +1 step, so a pair
  // inside a run is no meld.
  std::sort(rungs.begin(), rungs.end());
  for (size_t i = 1; i < rungs.size(); ++i) {
    if (rungs[i] != rungs[i - 1] + 1) return -1;
  }
  const bool from_ace = rungs.front() == 0;
  const bool to_king = rungs.back() == 9;
  // Spades pay 4 for ace-to-king and 2 when a run reaches only one end; other suits pay 1 for each
  // end reached.
  if (suit == 3) return to_king ? (from_ace ? 4 : 2) : (from_ace ? 2 : 0);
  return (from_ace ? 1 : 0) + (to_king ? 1 : 0);
}

}  // namespace

bool IsPanCard(int card) { return card >= 0 && card < 52 && (card % 13 < 7 || card % 13 >= 10); }

int MeldKonditions(const std::vector<int>& cards) {
  // The size is checked before cards[0] is read, so an empty list never reaches Rung and
  // SequenceKonditions always gets at least three rungs.
  if (cards.size() < 3 || cards.size() > 11) return -1;
  for (int card : cards) {
    if (card < 0 || card > 51) return -1;
  }
  const int rung = Rung(cards[0]);
  std::array<int, 4> per_suit{};
  bool one_rung = true;
  bool one_suit = true;
  std::vector<int> rungs;
  for (int card : cards) {
    ++per_suit[static_cast<size_t>(card / 13)];
    one_rung = one_rung && Rung(card) == rung;
    one_suit = one_suit && card / 13 == cards[0] / 13;
    rungs.push_back(Rung(card));
  }
  // A one-rung meld is scored as a group even when every card shares a suit, so three equal fives
  // of suit 3 score as a group.
  if (one_rung) return GroupKonditions(rung, per_suit);
  if (!one_suit) return -1;
  return SequenceKonditions(rungs, cards[0] / 13);
}

bool IsMeld(const std::vector<int>& cards) { return MeldKonditions(cards) >= 0; }

std::vector<int> ShuffledDeck(int packs, std::mt19937& random) {
  std::vector<int> deck;
  for (int pack = 0; pack < packs; ++pack) {
    for (int card = 0; card < 52; ++card) {
      if (IsPanCard(card)) deck.push_back(card);
    }
  }
  // Each pack adds its 40 cards in order before a single shuffle, so packs = 0 returns an empty
  // deck.
  std::shuffle(deck.begin(), deck.end(), random);
  return deck;
}

}  // namespace pan
