// The scripted dealer's own reading of Panguingue melds and the Pan deck, written apart from the
// client's so that each checks the other.
//
// Cards are 0-51 (rank card % 13: 0 ace ... 6 seven, 10 jack, 11 queen, 12 king; suit card / 13);
// a Pan pack has no eights, nines or tens, so it holds 40 cards.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace pan {

// What a meld pays in konditions (0 or more), or -1 when it is no meld.
int MeldKonditions(const std::vector<int>& cards);
bool IsMeld(const std::vector<int>& cards);

// `packs` Pan packs shuffled by `random`.
std::vector<int> ShuffledDeck(int packs, std::mt19937& random);
bool IsPanCard(int card);

}  // namespace pan
