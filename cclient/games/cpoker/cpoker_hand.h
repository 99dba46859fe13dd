// The player's Chinese Poker arrangement while a hand is being built: the thirteen row slots (a
// front row of 3, a middle and a back row of 5), the cards not yet placed, the card being dragged,
// and the lists that say where each card lies on the table (what is drawn, and what a drop or a
// click hits). A plain object: it draws nothing and sends nothing; the table asks it what a click
// does and draws what its lists hold.
//
// Cards are 0-51 (rank card % 13 with 0 the ace and 1 the two, suit card / 13); an empty slot is
// -1 and goes out as 255. The invariant every operation keeps: the unplaced count plus the filled
// slots equals the number of cards dealt.
//
// UI thread only.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t kCPokerSlots = 13;
constexpr int32_t kCPokerFrontSlots = 3;  // slots 0-2; the middle row is 3-7, the back row 8-12
constexpr int32_t kCPokerCardWidth = 72;
constexpr int32_t kCPokerCardHeight = 100;
constexpr int32_t kCPokerNoCard = -1;

// Rows, as the undo-row commands name them.
enum CPokerRow : int32_t { CPOKER_FRONT_ROW = 0, CPOKER_MIDDLE_ROW = 1, CPOKER_BACK_ROW = 2 };

// The choice byte of the submitted hand.
enum CPokerChoice : uint8_t { CPOKER_CHOICE_NORMAL = 0, CPOKER_CHOICE_NATURAL = 1, CPOKER_CHOICE_SURRENDER = 2 };

// One card as drawn: from the hand (index into the unplaced cards) or from a slot.
struct CPokerDrawEntry {
  int32_t card = kCPokerNoCard;
  bool from_hand = false;
  int32_t index = 0;
  int32_t x = 0, y = 0, width = kCPokerCardWidth, height = kCPokerCardHeight;
};

// One place a press or a drop can hit: the hand (the whole area, index = unplaced count, or one
// card) or a slot, filled or not.
struct CPokerHitEntry {
  bool hand = false;
  int32_t index = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool Contains(int32_t px, int32_t py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

// What a press on the table did.
enum class CPokerPress { kNothing, kDragCancelled, kDragStarted, kCardPlaced };

class CPokerHand {
 public:
  static constexpr int32_t kHandX = 188, kHandY = 380, kHandStep = 20, kHandAreaWidth = 312;

  // Where slot `slot` (0-12) lies on the table.
  static int32_t SlotX(int32_t slot);
  static int32_t SlotY(int32_t slot);

  // A new hand: every slot empty, the first `count` of `cards` unplaced (at most 13; bytes that are
  // no card are left out), sorted by value. Ends any drag.
  void Deal(const uint8_t* cards, int32_t count);
  // Nothing dealt, nothing placed.
  void Clear();

  // The lists follow the arrangement while `building` (a hand being built); otherwise both are
  // empty, so nothing on the table can be picked up.
  void RebuildLists(bool building);

  // A left-button press at (x, y) from a seated player. While dragging, the press cancels the drag
  // (nothing moves). Otherwise the topmost card under the point decides: a row card starts a drag;
  // a hand card is placed.
  CPokerPress Press(int32_t x, int32_t y);
  // Ends a drag with a drop at (x, y): the topmost hit entry under the point decides. False when
  // no drag was on.
  bool Drop(int32_t x, int32_t y);
  // A double click from a seated player: a row card goes back to the hand, a hand card is placed.
  // True when a card was found under the point.
  bool DoubleClick(int32_t x, int32_t y);

  // The hand card `index` goes to the highest-numbered empty slot; false when there is none or the
  // index is not an unplaced card.
  bool PlaceHandCard(int32_t index);
  // When exactly three cards are unplaced and the front row is empty, they fill it in hand order.
  void AutoFillFrontRow();
  // Every filled slot of the row (or of all rows), in slot order, goes back to the end of the hand.
  void UndoRow(CPokerRow row);
  void UndoAll();
  // Reorders the unplaced cards: by value (two lowest, ace highest, equal ranks by suit index) or
  // by suit (suits in the game's order, two lowest and ace highest within a suit).
  void SortByValue();
  void SortBySuit();
  // For a natural or a surrender: every empty slot, in slot order, takes the last unplaced card.
  void FillFromEnd();

  // The submitted hand's bytes: table id, hand number, choice, the 13 slots (255 for empty).
  std::vector<uint8_t> SubmitPayload(uint32_t table_id, uint32_t hand_number, CPokerChoice choice) const;

  int32_t Slot(int32_t slot) const { return slots_[slot]; }
  const int32_t* Slots() const { return slots_; }
  int32_t HandCount() const { return hand_count_; }
  int32_t HandCard(int32_t index) const { return hand_[index]; }
  int32_t DealtCount() const { return dealt_count_; }
  int32_t PlacedCount() const;
  bool RowHasCard(CPokerRow row) const;
  bool AnySlotFilled() const;

  bool Dragging() const { return dragging_; }
  int32_t DraggedCard() const { return drag_card_; }
  // The slot the dragged card was picked up from (only row cards are dragged; a press on a hand
  // card places it).
  int32_t DragSlot() const { return drag_slot_; }
  int32_t GrabX() const { return grab_x_; }
  int32_t GrabY() const { return grab_y_; }

  const std::vector<CPokerDrawEntry>& DrawList() const { return draw_list_; }
  const std::vector<CPokerHitEntry>& HitList() const { return hit_list_; }

 private:
  void RebuildDrawList();
  void RebuildHitList();
  void RemoveHandCard(int32_t index);
  bool AppendToHand(int32_t card);
  // The topmost draw-list entry under the point below position `below`, or -1.
  int32_t FindDrawEntry(int32_t x, int32_t y, int32_t below) const;

  int32_t slots_[kCPokerSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t hand_[kCPokerSlots] = {};
  int32_t hand_count_ = 0;
  int32_t dealt_count_ = 0;
  bool building_ = false;

  bool dragging_ = false;
  int32_t drag_card_ = kCPokerNoCard;
  int32_t drag_slot_ = 0;
  int32_t grab_x_ = 0, grab_y_ = 0;

  std::vector<CPokerDrawEntry> draw_list_;
  std::vector<CPokerHitEntry> hit_list_;
};
