// Big 2's card rules as the client needs them: the orders of ranks and suits, the value of a play
// of one, two, three or five cards, whether a selection may be submitted against the play on the
// table, whether the pass button may be offered, and the two sorts of the own hand. The server
// rules the game; these only decide what the player is offered. Pure functions, no drawing.
//
// A card is a signed byte 0-51: rank index = card mod 13 (0 ace, 1 two, 2 three ... 12 king),
// suit index = card div 13. Anything else is no card (the wire sends 255 for an empty byte).
// Ranks run three (lowest) ... king, ace, two (highest); suits run index 1, 0, 2, 3.
#pragma once

#include <cstdint>

class Big2Rules {
 public:
  // Card 40, the two of suit index 3: the highest card of the deck.
  static constexpr int8_t kHighestCard = 40;
  // Five-card classes, in the top four bits of a five-card value.
  static constexpr int32_t kStraight = 0x10000000;
  static constexpr int32_t kFlush = 0x20000000;
  static constexpr int32_t kFullHouse = 0x30000000;
  static constexpr int32_t kFourOfAKind = 0x40000000;
  static constexpr int32_t kStraightFlush = 0x50000000;

  static bool IsCard(int32_t card) { return card >= 0 && card <= 51; }
  // 2 (three) ... 12 (king), 13 (ace), 14 (two); the card must be 0-51.
  static int32_t RankValue(int32_t card);
  // 0 (suit index 1), 1 (suit index 0), 2, 3; the card must be 0-51.
  static int32_t SuitOrder(int32_t card);

  // The value of a play; -1 when it is no legal play of that size.
  static int32_t PlayValue(int8_t card);
  static int32_t PlayValue(int8_t first, int8_t second);
  static int32_t PlayValue(int8_t first, int8_t second, int8_t third);
  static int32_t PlayValue(const int8_t (&cards)[5]);
  // The value of `count` cards (1, 2, 3 or 5; -1 for any other count).
  static int32_t PlayValueOf(int32_t count, const int8_t* cards);

  // 0 when `count` selected cards may be submitted against the play of `table_count` cards on the
  // table (0 when the player leads), else 1.
  static int32_t CheckPlay(int32_t count, const int8_t* selected, int32_t table_count, const int8_t* table_play);
  // 0 when the pass button may be offered; 1 the player holds fewer cards than the play, 2 the
  // play is the single highest card, 3 it is a pair or three of a kind holding it.
  static int32_t PassTest(int32_t table_count, const int8_t* table_play, int32_t own_count);

  // Sort the first `count` cards of the hand in place, each selection flag moving with its card.
  // By value: threes first, twos last, equal ranks by suit order. By suit: suit by suit in suit
  // order, within a suit three ... king, ace, two. No-card bytes go last.
  static void SortByValue(int8_t* cards, uint8_t* selected, int32_t count);
  static void SortBySuit(int8_t* cards, uint8_t* selected, int32_t count);
};
