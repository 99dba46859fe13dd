/*
 * Exercises the card-arranging hand of the cpoker game without a window: each test deals cards
 * given by name, drives the hand with presses, drops, double clicks, undos, sorts and fills at
 * pixel points, and reads back its thirteen slots and its remaining hand as text. Helpers turn
 * names like "Qh" into card numbers (13 times the suit index plus the rank index) and back, so
 * expected layouts can be written as strings. The slot text splits the slots into rows of three,
 * five and five. After every step a check confirms that no card was lost or duplicated between the
 * hand and the slots. Further tests pin the two sorts, the submit bytes, the limits on the dealt
 * count, the edges of the hit-test boxes, and the contents of the draw and hit lists.
 */
#include "cclient/games/cpoker/cpoker_hand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Cards by name: rank "A23456789TJQK" (rank index 0-12), suit "cdhs" (suit index 0-3).
int32_t Card(const std::string& name) {
  // Both lookups use the character's position in the string: "Qh" gives rank index 11 and suit
  // index 2, so the card is 13 * 2 + 11 = 37.
  const std::string ranks = "A23456789TJQK";
  const std::string suits = "cdhs";
  return static_cast<int32_t>(13 * suits.find(name[1]) + ranks.find(name[0]));
}

// Inverts Card: card 37 gives rank 37 % 13 = 11 ("Q") and suit 37 / 13 = 2 ("h"). The empty-slot
// marker prints as "--", so empty slots line up with filled ones in the text.
std::string Name(int32_t card) {
  if (card == kCPokerNoCard) return "--";
  return std::string(1, "A23456789TJQK"[card % 13]) + "cdhs"[card / 13];
}

// Splits on any run of whitespace; an empty string yields no words, which is how an empty hand is
// written.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Each name becomes one byte, the form that Deal takes and SubmitPayload produces.
std::vector<uint8_t> Bytes(const std::string& names) {
  std::vector<uint8_t> bytes;
  for (const std::string& name : Words(names)) bytes.push_back(static_cast<uint8_t>(Card(name)));
  return bytes;
}

// Slots 0-2 are the front row, 3-7 the middle row and 8-12 the back row; a bar goes before slots 3
// and 8 so the text matches the kEmpty pattern.
std::string SlotsText(const CPokerHand& hand) {
  std::string text;
  for (int32_t slot = 0; slot < kCPokerSlots; ++slot) {
    text += (slot == 0 ? "" : slot == 3 || slot == 8 ? " | " : " ") + Name(hand.Slot(slot));
  }
  return text;
}

// Hand cards in their current order, joined by single spaces; an empty hand gives "", which the
// cases that finish an arrangement expect.
std::string HandText(const CPokerHand& hand) {
  std::string text;
  for (int32_t i = 0; i < hand.HandCount(); ++i) text += (i == 0 ? "" : " ") + Name(hand.HandCard(i));
  return text;
}

// Every dealt card is in exactly one place: the hand or a slot.
void ExpectCardsKept(const CPokerHand& hand, std::vector<int32_t> dealt, const std::string& step) {
  // `dealt` is taken by value, so the sort below leaves the caller's list alone. Gathering the
  // hand and every filled slot, then comparing the sorted lists, catches any card lost, duplicated
  // or invented by a move; the count check also ties the hand's own counters to what it actually
  // holds.
  std::vector<int32_t> held;
  for (int32_t i = 0; i < hand.HandCount(); ++i) held.push_back(hand.HandCard(i));
  for (int32_t slot = 0; slot < kCPokerSlots; ++slot) {
    if (hand.Slot(slot) != kCPokerNoCard) held.push_back(hand.Slot(slot));
  }
  std::sort(held.begin(), held.end());
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(hand.HandCount() + hand.PlacedCount(), hand.DealtCount()) << step;
  EXPECT_EQ(held, dealt) << step;
}

// Points on the table: inside hand card i where no later card covers it, and a slot's middle.
struct Point {
  int32_t x, y;
};
// The point sits 2 pixels into card i, inside the strip that card i + 1, drawn on top of it,
// leaves visible; y 420 lies inside the hand area, which ends at y 480.
Point HandCardAt(int32_t i) { return {CPokerHand::kHandX + CPokerHand::kHandStep * i + 2, 420}; }
// The offsets aim inside the slot's card box; 36 is half of the 72-pixel width that the hit test
// below pins.
Point SlotAt(int32_t slot) { return {CPokerHand::SlotX(slot) + 36, CPokerHand::SlotY(slot) + 50}; }
constexpr Point kHandAreaEnd{495, 420};  // the hand area right of every card of a shortened hand
// Far from every slot and from the hand area, so a drop there lands on nothing.
constexpr Point kOffTable{5, 5};

// The undo, sort and fill kinds take no point.
enum class Do { kPress, kDrop, kDoubleClick, kPlaceFirst, kUndoFront, kUndoMiddle, kUndoBack, kUndoAll,
                kSortValue, kSortSuit, kFill };
struct Step {
  Do what;
  Point at{0, 0};
  // Only PlaceFirst sets more than one; Apply repeats the action this many times.
  int32_t times = 1;
};
Step Press(Point at) { return {Do::kPress, at}; }
Step Drop(Point at) { return {Do::kDrop, at}; }
Step DoubleClick(Point at) { return {Do::kDoubleClick, at}; }
// Each repeat presses hand card 0. A new hand is sorted by value, so each press places the lowest
// remaining card.
Step PlaceFirst(int32_t times) { return {Do::kPlaceFirst, {}, times}; }
Step Just(Do what) { return {what}; }

// The results of Press, Drop and DoubleClick are dropped, because the cases judge only the final
// slots and hand.
void Apply(CPokerHand& hand, const Step& step) {
  for (int32_t n = 0; n < step.times; ++n) {
    switch (step.what) {
      case Do::kPress: (void)hand.Press(step.at.x, step.at.y); break;
      case Do::kDrop: (void)hand.Drop(step.at.x, step.at.y); break;
      case Do::kDoubleClick: (void)hand.DoubleClick(step.at.x, step.at.y); break;
      // As the cases show, placed cards fill the back row from slot 12 leftward and then the
      // middle row from slot 7; after the tenth card, the last three go to the front row.
      case Do::kPlaceFirst: (void)hand.Press(HandCardAt(0).x, HandCardAt(0).y); break;
      case Do::kUndoFront: hand.UndoRow(CPOKER_FRONT_ROW); break;
      case Do::kUndoMiddle: hand.UndoRow(CPOKER_MIDDLE_ROW); break;
      case Do::kUndoBack: hand.UndoRow(CPOKER_BACK_ROW); break;
      case Do::kUndoAll: hand.UndoAll(); break;
      case Do::kSortValue: hand.SortByValue(); break;
      case Do::kSortSuit: hand.SortBySuit(); break;
      case Do::kFill: hand.FillFromEnd(); break;
    }
  }
}

// Thirteen cards of thirteen ranks, dealt out of order; sorted by value they run 2c 3d ... Ks Ac.
const char* const kDealt = "Ks 7d 2c Ac Jd 5s 9s 3d Qh 6c Th 4h 8h";
// kDealt sorted by value: ranks ascend with the ace last.
const char* const kSorted = "2c 3d 4h 5s 6c 7d 8h 9s Th Jd Qh Ks Ac";
// All thirteen slots empty, as SlotsText prints them.
const char* const kEmpty = "-- -- -- | -- -- -- -- -- | -- -- -- -- --";

// One scripted sequence: its steps, then the expected SlotsText and HandText after all of them.
struct Case {
  const char* name;
  std::vector<Step> steps;
  const char* slots;
  const char* hand;
};

TEST(CPokerHand, building_steps_move_cards_as_the_player_asks) {
  // Worked fill: after two cards are placed and 2c is moved to slot 1, the hand is 4h ... Ks Ac.
  // FillFromEnd then gives the empty slots 0, 2, 3 ... 10, 12 the cards Ac, Ks, Qh ... 5s, 4h,
  // taken from the hand's end, while 2c and 3d stay where they were.
  const Case cases[] = {
      {"a new hand is sorted by value and nothing is placed", {}, kEmpty, kSorted},
      {"a click places the card in the back row's right end",
       {PlaceFirst(1)},
       "-- -- -- | -- -- -- -- -- | -- -- -- -- 2c",
       "3d 4h 5s 6c 7d 8h 9s Th Jd Qh Ks Ac"},
      {"where cards overlap the one drawn last is clicked",
       {Press({CPokerHand::kHandX + 65, 420})},  // over cards 0 to 3: card 3 is on top
       "-- -- -- | -- -- -- -- -- | -- -- -- -- 5s",
       "2c 3d 4h 6c 7d 8h 9s Th Jd Qh Ks Ac"},
      {"placing the tenth card sends the last three into the empty front row",
       {PlaceFirst(10)},
       "Qh Ks Ac | Jd Th 9s 8h 7d | 6c 5s 4h 3d 2c",
       ""},
      {"a row card dragged onto a filled slot sends that slot's card to the hand's end",
       {PlaceFirst(2), Press(SlotAt(12)), Drop(SlotAt(11))},
       "-- -- -- | -- -- -- -- -- | -- -- -- 2c --",
       "4h 5s 6c 7d 8h 9s Th Jd Qh Ks Ac 3d"},
      {"a row card dropped on its own slot stays as it was",
       {PlaceFirst(2), Press(SlotAt(12)), Drop(SlotAt(12))},
       "-- -- -- | -- -- -- -- -- | -- -- -- 3d 2c",
       "4h 5s 6c 7d 8h 9s Th Jd Qh Ks Ac"},
      {"a row card dropped on an empty slot moves there",
       {PlaceFirst(1), Press(SlotAt(12)), Drop(SlotAt(0))},
       "2c -- -- | -- -- -- -- -- | -- -- -- -- --",
       "3d 4h 5s 6c 7d 8h 9s Th Jd Qh Ks Ac"},
      {"a row card dropped on the hand area goes to the hand's end",
       {PlaceFirst(2), Press(SlotAt(11)), Drop(kHandAreaEnd)},
       "-- -- -- | -- -- -- -- -- | -- -- -- -- 2c",
       "4h 5s 6c 7d 8h 9s Th Jd Qh Ks Ac 3d"},
      {"a row card dropped on a hand card goes to the hand's end",
       {PlaceFirst(1), Press(SlotAt(12)), Drop(HandCardAt(4))},
       kEmpty,
       "3d 4h 5s 6c 7d 8h 9s Th Jd Qh Ks Ac 2c"},
      {"a drop off the table moves nothing",
       {PlaceFirst(1), Press(SlotAt(12)), Drop(kOffTable)},
       "-- -- -- | -- -- -- -- -- | -- -- -- -- 2c",
       "3d 4h 5s 6c 7d 8h 9s Th Jd Qh Ks Ac"},
      {"a second press during a drag cancels it without moving anything",
       {PlaceFirst(2), Press(SlotAt(12)), Press(SlotAt(11)), Drop(SlotAt(11))},
       "-- -- -- | -- -- -- -- -- | -- -- -- 3d 2c",
       "4h 5s 6c 7d 8h 9s Th Jd Qh Ks Ac"},
      {"a drop that empties the front row with three cards left fills it from the hand",
       {PlaceFirst(10), Just(Do::kUndoFront), Press(SlotAt(12)), Drop(SlotAt(0)), Press(SlotAt(0)),
        Drop(SlotAt(12))},
       "Qh Ks Ac | Jd Th 9s 8h 7d | 6c 5s 4h 3d 2c",
       ""},
      {"undoing a row leaves three cards in the hand and the front row empty",
       {PlaceFirst(10), Just(Do::kUndoFront)},
       "-- -- -- | Jd Th 9s 8h 7d | 6c 5s 4h 3d 2c",
       "Qh Ks Ac"},
      {"undoing a row returns its cards in slot order",
       {PlaceFirst(10), Just(Do::kUndoBack)},
       "Qh Ks Ac | Jd Th 9s 8h 7d | -- -- -- -- --",
       "6c 5s 4h 3d 2c"},
      {"undoing the middle row leaves the others",
       {PlaceFirst(10), Just(Do::kUndoMiddle)},
       "Qh Ks Ac | -- -- -- -- -- | 6c 5s 4h 3d 2c",
       "Jd Th 9s 8h 7d"},
      {"undo all returns every slot in slot order",
       {PlaceFirst(10), Just(Do::kUndoAll)},
       kEmpty,
       "Qh Ks Ac Jd Th 9s 8h 7d 6c 5s 4h 3d 2c"},
      {"a double click on a row card sends it to the hand's end",
       {PlaceFirst(3), DoubleClick(SlotAt(11))},
       "-- -- -- | -- -- -- -- -- | -- -- 4h -- 2c",
       "5s 6c 7d 8h 9s Th Jd Qh Ks Ac 3d"},
      {"a double click on a hand card places it",
       {DoubleClick(HandCardAt(12))},
       "-- -- -- | -- -- -- -- -- | -- -- -- -- Ac",
       "2c 3d 4h 5s 6c 7d 8h 9s Th Jd Qh Ks"},
      {"a double click with every slot full takes the row card back",
       {PlaceFirst(10), DoubleClick(SlotAt(5))},
       "Qh Ks Ac | Jd Th -- 8h 7d | 6c 5s 4h 3d 2c",
       "9s"},
      {"a double click on nothing with every slot full changes nothing",
       {PlaceFirst(10), DoubleClick(kHandAreaEnd)},
       "Qh Ks Ac | Jd Th 9s 8h 7d | 6c 5s 4h 3d 2c",
       ""},
      {"a natural with nothing placed fills slot 0 from the hand's last card",
       {Just(Do::kFill)},
       "Ac Ks Qh | Jd Th 9s 8h 7d | 6c 5s 4h 3d 2c",
       ""},
      {"a natural with rows partly filled fills only the empty slots",
       {PlaceFirst(2), Press(SlotAt(12)), Drop(SlotAt(1)), Just(Do::kFill)},
       "Ac 2c Ks | Qh Jd Th 9s 8h | 7d 6c 5s 3d 4h",
       ""},
      {"sort by suit orders suits 1, 0, 2, 3 with the two lowest and the ace highest",
       {Just(Do::kSortSuit)},
       "-- -- -- | -- -- -- -- -- | -- -- -- -- --",
       "3d 7d Jd 2c 6c Ac 4h 8h Th Qh 5s 9s Ks"},
  };
  // A fresh hand per case keeps the cases independent. RebuildLists(true) comes before Deal, as in
  // every test here; the test of presses outside building shows that false stops all moves.
  for (const Case& c : cases) {
    CPokerHand hand;
    hand.RebuildLists(true);
    const std::vector<uint8_t> dealt = Bytes(kDealt);
    hand.Deal(dealt.data(), static_cast<int32_t>(dealt.size()));
    // Widened to int32_t so it compares directly with what Slot and HandCard return.
    const std::vector<int32_t> dealt_cards(dealt.begin(), dealt.end());
    int n = 0;
    for (const Step& step : c.steps) {
      Apply(hand, step);
      // Conservation is checked after each step, not only at the end; the message names the case
      // and the 1-based step number.
      ExpectCardsKept(hand, dealt_cards, std::string(c.name) + ", step " + std::to_string(++n));
    }
    EXPECT_EQ(SlotsText(hand), c.slots) << c.name;
    EXPECT_EQ(HandText(hand), c.hand) << c.name;
    // Every case ends with no drag left open, including the one where a second press cancels a
    // drag.
    EXPECT_FALSE(hand.Dragging()) << c.name;
  }
}

// Seven cards with repeated ranks. Sorting by value puts the ace highest and breaks ties by suit
// index: c, h, s (0, 2, 3). Sorting by suit puts d first, then c, h and s, each low to high with
// the ace last. Sorting by value again restores the first order.
TEST(CPokerHand, sorts_use_rank_then_suit_index_for_equal_ranks) {
  CPokerHand hand;
  hand.RebuildLists(true);
  const std::vector<uint8_t> dealt = Bytes("As 2s Ac 2h 2c Kd Kc");
  hand.Deal(dealt.data(), static_cast<int32_t>(dealt.size()));
  EXPECT_EQ(HandText(hand), "2c 2h 2s Kc Kd Ac As");
  hand.SortBySuit();
  EXPECT_EQ(HandText(hand), "Kd 2c Kc Ac 2h 2s As");
  hand.SortByValue();
  EXPECT_EQ(HandText(hand), "2c 2h 2s Kc Kd Ac As");
}

// The payload is the first argument as four big-endian bytes (0x01020304 gives 1, 2, 3, 4), then
// the second argument likewise, then one choice byte (2 for surrender, 1 for natural here), then
// the thirteen slots in slot order with 255 for empty: 4 + 4 + 1 + 13 = 22 bytes.
TEST(CPokerHand, submit_bytes_carry_the_slots_with_255_for_empty) {
  CPokerHand hand;
  hand.RebuildLists(true);
  const std::vector<uint8_t> dealt = Bytes(kDealt);
  hand.Deal(dealt.data(), 13);
  Apply(hand, PlaceFirst(1));
  const std::vector<uint8_t> sent = hand.SubmitPayload(0x01020304, 0xA0B0C0D0, CPOKER_CHOICE_SURRENDER);
  std::vector<uint8_t> expected = {1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0, 2};
  for (int32_t slot = 0; slot < 12; ++slot) expected.push_back(255);
  expected.push_back(static_cast<uint8_t>(Card("2c")));
  EXPECT_EQ(sent, expected);

  // After the fill every slot is set, so no 255 remains and the row bytes follow the filled layout
  // in slot order.
  Apply(hand, Just(Do::kFill));
  const std::vector<uint8_t> natural = hand.SubmitPayload(7, 9, CPOKER_CHOICE_NATURAL);
  ASSERT_EQ(natural.size(), 22u);
  EXPECT_EQ(natural[8], 1);
  const std::vector<uint8_t> rows(natural.begin() + 9, natural.end());
  EXPECT_EQ(rows, Bytes("Ac Ks Qh Jd Th 9s 8h 7d 6c 5s 4h 3d 2c"));
}

TEST(CPokerHand, a_dealt_count_above_thirteen_takes_thirteen_and_no_card_bytes_are_left_out) {
  const struct {
    const char* name;
    std::vector<uint8_t> cards;
    int32_t count;
    int32_t held;
  } rows[] = {
      {"count 200 is taken as 13", std::vector<uint8_t>(Bytes(kDealt)), 200, 13},
      {"a count below the cards takes that many", Bytes(kDealt), 4, 4},
      {"255 and 52 are no cards", {0, 255, 5, 52, 7}, 5, 3},
  };
  for (const auto& row : rows) {
    CPokerHand hand;
    hand.RebuildLists(true);
    std::vector<uint8_t> cards = row.cards;
    // Padding to 13 bytes with 255 gives Deal thirteen readable bytes whatever count is passed. In
    // the last row, 255 and 52 are skipped, so the five counted bytes leave the three cards 0, 5
    // and 7.
    cards.resize(13, 255);
    hand.Deal(cards.data(), row.count);
    EXPECT_EQ(hand.HandCount(), row.held) << row.name;
    EXPECT_EQ(hand.DealtCount(), row.held) << row.name;
    EXPECT_EQ(hand.PlacedCount(), 0) << row.name;
  }
}

TEST(CPokerHand, hit_tests_use_half_open_boxes_and_the_last_entry_wins) {
  // Presses on a full arrangement pick up a row card; which one says where the boxes end.
  const struct {
    const char* name;
    Point at;
    int32_t slot;  // -1: no card there
  } presses[] = {
      {"slot 0's left edge", {132, 60}, 0},
      {"slot 0's last column", {203, 100}, 0},
      {"slot 1's first column", {204, 100}, 1},
      {"slot 0's last row", {150, 159}, 0},
      {"the gap between front and middle rows", {150, 160}, -1},
      {"slot 3's first row", {150, 161}, 3},
      {"left of slot 0", {131, 100}, -1},
      {"right of the front row", {348, 100}, -1},
      {"slot 7's last column", {491, 200}, 7},
      {"slot 12's bottom right corner", {491, 361}, 12},
      {"below the back row", {491, 362}, -1},
  };
  // Each press gets a fresh full arrangement. A hit must start a drag from that slot, with the
  // grab offset measured from the slot's top-left corner. Worked edges: slot 0 covers x 132 to 203
  // (72 columns) and slot 1 starts at 204; the front row's three slots end at 132 + 3 * 72 = 348,
  // which is outside them.
  for (const auto& press : presses) {
    CPokerHand hand;
    hand.RebuildLists(true);
    const std::vector<uint8_t> dealt = Bytes(kDealt);
    hand.Deal(dealt.data(), 13);
    Apply(hand, PlaceFirst(10));
    const CPokerPress result = hand.Press(press.at.x, press.at.y);
    if (press.slot < 0) {
      EXPECT_EQ(result, CPokerPress::kNothing) << press.name;
      continue;
    }
    ASSERT_EQ(result, CPokerPress::kDragStarted) << press.name;
    EXPECT_EQ(hand.DragSlot(), press.slot) << press.name;
    EXPECT_EQ(hand.GrabX(), press.at.x - CPokerHand::SlotX(press.slot)) << press.name;
    EXPECT_EQ(hand.GrabY(), press.at.y - CPokerHand::SlotY(press.slot)) << press.name;
  }

  // Hand cards overlap by 52 pixels: a point on card i's left edge is card i, one left of it is
  // card i - 1; the last card reaches 72 pixels, the hand area (for drops) 312.
  const struct {
    const char* name;
    int32_t x;
    const char* placed;  // the card the press placed, "" when none
  } hand_presses[] = {
      {"card 5's left edge", 188 + 100, "7d"},
      {"one left of card 5", 188 + 99, "6c"},
      {"card 0's left edge", 188, "2c"},
      {"left of the hand", 187, ""},
      {"the last card's right column", 188 + 240 + 71, "Ac"},
      {"right of the last card", 188 + 240 + 72, ""},
  };
  // Hand cards start at x 188 and step by 20, so card 5's left edge is at 288. The last card, card
  // 12, starts at 188 + 240 = 428, and its 72 columns end at 499. A press at y 380 places the card
  // it hits into slot 12; an empty slot 12 is mapped to "" so the rows with no hit compare.
  for (const auto& press : hand_presses) {
    CPokerHand hand;
    hand.RebuildLists(true);
    const std::vector<uint8_t> dealt = Bytes(kDealt);
    hand.Deal(dealt.data(), 13);
    (void)hand.Press(press.x, 380);
    EXPECT_EQ(Name(hand.Slot(12)) == "--" ? "" : Name(hand.Slot(12)), press.placed) << press.name;
  }

  // Drops: the hand area ends at x 500 and y 480.
  const struct {
    const char* name;
    Point at;
    bool returned;
  } drops[] = {
      {"the hand area's last column", {499, 479}, true},
      {"right of the hand area", {500, 400}, false},
      {"below the hand area", {300, 480}, false},
  };
  // One card is placed and then dragged from slot 12. Drop returns true in each row because a drag
  // was under way. Only a drop inside the hand area, which spans 312 pixels from x 188 to 500 and
  // ends at y 480, puts the card back, giving 13 hand cards.
  for (const auto& drop : drops) {
    CPokerHand hand;
    hand.RebuildLists(true);
    const std::vector<uint8_t> dealt = Bytes(kDealt);
    hand.Deal(dealt.data(), 13);
    Apply(hand, PlaceFirst(1));
    ASSERT_EQ(hand.Press(SlotAt(12).x, SlotAt(12).y), CPokerPress::kDragStarted);
    EXPECT_TRUE(hand.Drop(drop.at.x, drop.at.y));
    EXPECT_EQ(hand.HandCount(), drop.returned ? 13 : 12) << drop.name;
  }
}

TEST(CPokerHand, nothing_can_be_picked_up_outside_building) {
  CPokerHand hand;
  hand.RebuildLists(true);
  const std::vector<uint8_t> dealt = Bytes(kDealt);
  hand.Deal(dealt.data(), 13);
  Apply(hand, PlaceFirst(2));
  ASSERT_EQ(hand.Press(SlotAt(12).x, SlotAt(12).y), CPokerPress::kDragStarted);
  hand.RebuildLists(false);  // the hand was submitted, or the show-down came
  // Turning building off ends the drag. Afterward every input is refused, and the slots keep what
  // was placed, with the dragged card still in slot 12.
  EXPECT_FALSE(hand.Dragging());
  EXPECT_FALSE(hand.Drop(SlotAt(0).x, SlotAt(0).y));
  EXPECT_EQ(hand.Press(HandCardAt(0).x, HandCardAt(0).y), CPokerPress::kNothing);
  EXPECT_FALSE(hand.DoubleClick(SlotAt(11).x, SlotAt(11).y));
  EXPECT_EQ(SlotsText(hand), "-- -- -- | -- -- -- -- -- | -- -- -- 3d 2c");
  // Both lists are empty outside building, so there is nothing to draw or hit.
  EXPECT_TRUE(hand.DrawList().empty());
  EXPECT_TRUE(hand.HitList().empty());
}

TEST(CPokerHand, lists_hold_the_hand_then_the_filled_slots) {
  CPokerHand hand;
  hand.RebuildLists(true);
  const std::vector<uint8_t> dealt = Bytes(kDealt);
  hand.Deal(dealt.data(), 13);
  Apply(hand, PlaceFirst(3));
  // With three cards placed, the draw list holds the ten hand cards first (card 9 at 188 + 9 * 20
  // = 368, y 380) and then only the filled slots, starting with slot 10 at (276, 262).
  const std::vector<CPokerDrawEntry>& draw = hand.DrawList();
  ASSERT_EQ(draw.size(), 13u);
  EXPECT_TRUE(draw[0].from_hand);
  EXPECT_EQ(draw[9].x, 188 + 180);
  EXPECT_EQ(draw[9].y, 380);
  EXPECT_FALSE(draw[10].from_hand);
  EXPECT_EQ(draw[10].index, 10);
  EXPECT_EQ(draw[10].x, 276);
  EXPECT_EQ(draw[10].y, 262);
  // The hit list holds one hand-area entry (312 wide, with index 10 while ten cards are left),
  // then the ten hand cards, then all thirteen slots whether filled or not: 24 entries. Slot 12
  // sits two 72-pixel steps right of slot 10, at x 420.
  const std::vector<CPokerHitEntry>& hits = hand.HitList();
  ASSERT_EQ(hits.size(), 1u + 10u + 13u);
  EXPECT_TRUE(hits[0].hand);
  EXPECT_EQ(hits[0].index, 10);
  EXPECT_EQ(hits[0].width, 312);
  EXPECT_FALSE(hits[11].hand);
  EXPECT_EQ(hits[11].index, 0);
  EXPECT_EQ(hits[23].x, 420);
  EXPECT_EQ(hits[23].y, 262);
}

}  // namespace
