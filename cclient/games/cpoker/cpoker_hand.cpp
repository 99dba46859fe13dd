/*
 * Keeps the player's thirteen row slots and the unplaced cards, and answers presses, drops and
 * double clicks by moving cards between them. Each change ends in RebuildLists, so the draw list
 * (what the table paints) and the hit list (where a drop lands) match the arrangement. Both lists
 * stay empty unless the last RebuildLists call passed true, and Deal, Clear and the sorts keep
 * that flag. A drag never takes the card out of its slot until the drop, so cancelling one just
 * clears the flag. SubmitPayload turns the slots into the submit packet's bytes.
 */
#include "cclient/games/cpoker/cpoker_hand.h"

#include <utility>

#include "cclient/games/kit/packet_writer.h"

namespace {

// A slot's x is 132 plus 72 per place within its row: slot 5 is the third place of the middle row
// (which starts at 3), so x = 132 + 72 * 2 = 276 and y = 161.
constexpr int32_t kSlotLeft = 132;
constexpr int32_t kSlotStep = 72;
constexpr int32_t kRowTops[3] = {60, 161, 262};
// The first slot of each row and one past its last.
constexpr int32_t kRowBegin[3] = {0, 3, 8};
constexpr int32_t kRowEnd[3] = {3, 8, 13};
// The game's suit order by suit index: suit index 1 is the lowest suit, 3 the highest.
constexpr int32_t kSuitOrder[4] = {1, 0, 2, 3};

bool IsCard(int32_t card) { return card >= 0 && card <= 51; }

// Ace ranks above king and the suit index breaks ties: card 13 (ace, suit 1) gives 0 + 1 + 1300 =
// 1301, card 1 (two, suit 0) gives 100, and any king stays at most 1203.
int32_t ValueKey(int32_t card) {
  const int32_t rank = card % 13;
  return 100 * rank + card / 13 + (rank == 0 ? 1300 : 0);
}

// Card 13 (ace, suit 1) gives 13 * 0 + 0 + 13 = 13, above that suit's king at 12 and below the
// lowest card of the next suit, 13 * 1 + 1 = 14.
int32_t SuitKey(int32_t card) {
  const int32_t rank = card % 13;
  return 13 * kSuitOrder[card / 13] + rank + (rank == 0 ? 13 : 0);
}

// The in-place exchange sort the table has always used: every later card with a smaller key is
// swapped into the position being settled.
template <typename Key>
void ExchangeSort(int32_t* cards, int32_t count, Key key) {
  // Both key functions give every card a different key, so the result does not depend on the
  // starting order; at most 13 cards, so the quadratic cost is small.
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t j = i + 1; j < count; ++j) {
      if (key(cards[j]) < key(cards[i])) std::swap(cards[i], cards[j]);
    }
  }
}

}  // namespace

int32_t CPokerHand::SlotX(int32_t slot) {
  const int32_t row = slot < 3 ? 0 : slot < 8 ? 1 : 2;
  return kSlotLeft + kSlotStep * (slot - kRowBegin[row]);
}

int32_t CPokerHand::SlotY(int32_t slot) { return kRowTops[slot < 3 ? 0 : slot < 8 ? 1 : 2]; }

// building_ is kept, so while building the hit list still holds the hand area and all 13 slots.
void CPokerHand::Clear() {
  for (int32_t& slot : slots_) slot = kCPokerNoCard;
  hand_count_ = 0;
  dealt_count_ = 0;
  dragging_ = false;
  RebuildLists(building_);
}

// Count is capped at 13 and bytes outside 0-51 are skipped, so hand_count_ can end below count.
void CPokerHand::Deal(const uint8_t* cards, int32_t count) {
  for (int32_t& slot : slots_) slot = kCPokerNoCard;
  if (count > kCPokerSlots) count = kCPokerSlots;
  hand_count_ = 0;
  for (int32_t i = 0; i < count; ++i) {
    // A byte that is no card would look like an empty slot once placed; it is not taken.
    if (IsCard(cards[i])) hand_[hand_count_++] = cards[i];
  }
  // dealt_count_ counts only the cards actually taken, which keeps the unplaced-plus-placed
  // invariant.
  dealt_count_ = hand_count_;
  dragging_ = false;
  SortByValue();
}

int32_t CPokerHand::PlacedCount() const {
  int32_t placed = 0;
  for (int32_t slot : slots_) placed += slot != kCPokerNoCard ? 1 : 0;
  return placed;
}

bool CPokerHand::RowHasCard(CPokerRow row) const {
  for (int32_t slot = kRowBegin[row]; slot < kRowEnd[row]; ++slot) {
    if (slots_[slot] != kCPokerNoCard) return true;
  }
  return false;
}

bool CPokerHand::AnySlotFilled() const { return PlacedCount() > 0; }

void CPokerHand::RebuildLists(bool building) {
  building_ = building;
  // Outside building nothing can be picked up, and a drag in progress is over.
  if (!building) dragging_ = false;
  RebuildDrawList();
  RebuildHitList();
}

// Hand cards go in first and slot cards after, so a backward search finds row cards above hand
// cards; hand cards overlap (step 20, width 72), and later ones lie on top.
void CPokerHand::RebuildDrawList() {
  draw_list_.clear();
  if (!building_) return;
  for (int32_t i = 0; i < hand_count_; ++i) {
    draw_list_.push_back({hand_[i], true, i, kHandX + kHandStep * i, kHandY});
  }
  for (int32_t slot = 0; slot < kCPokerSlots; ++slot) {
    if (slots_[slot] != kCPokerNoCard) draw_list_.push_back({slots_[slot], false, slot, SlotX(slot), SlotY(slot)});
  }
}

void CPokerHand::RebuildHitList() {
  hit_list_.clear();
  if (!building_) return;
  // The whole hand area is first, so Drop's backward search prefers a single hand card or a slot;
  // its index is the unplaced count.
  hit_list_.push_back({true, hand_count_, kHandX, kHandY, kHandAreaWidth, kCPokerCardHeight});
  for (int32_t i = 0; i < hand_count_; ++i) {
    hit_list_.push_back({true, i, kHandX + kHandStep * i, kHandY, kCPokerCardWidth, kCPokerCardHeight});
  }
  for (int32_t slot = 0; slot < kCPokerSlots; ++slot) {
    hit_list_.push_back({false, slot, SlotX(slot), SlotY(slot), kCPokerCardWidth, kCPokerCardHeight});
  }
}

// Searches downward from below - 1, so the first match is the topmost entry; DoubleClick passes
// the last match to look beneath it.
int32_t CPokerHand::FindDrawEntry(int32_t x, int32_t y, int32_t below) const {
  for (int32_t i = below - 1; i >= 0; --i) {
    const CPokerDrawEntry& entry = draw_list_[i];
    if (x >= entry.x && x < entry.x + entry.width && y >= entry.y && y < entry.y + entry.height) return i;
  }
  return -1;
}

// Shifts later cards left, keeping the hand's order.
void CPokerHand::RemoveHandCard(int32_t index) {
  for (int32_t i = index; i + 1 < hand_count_; ++i) hand_[i] = hand_[i + 1];
  --hand_count_;
}

bool CPokerHand::AppendToHand(int32_t card) {
  if (hand_count_ >= kCPokerSlots) return false;
  hand_[hand_count_++] = card;
  return true;
}

bool CPokerHand::PlaceHandCard(int32_t index) {
  if (index < 0 || index >= hand_count_) return false;
  // Searches from slot 12 down, so the back row fills first. Pressing ten hand cards out of
  // thirteen fills slots 12 to 3, and AutoFillFrontRow then moves the last three into the front
  // row.
  for (int32_t slot = kCPokerSlots - 1; slot >= 0; --slot) {
    if (slots_[slot] != kCPokerNoCard) continue;
    slots_[slot] = hand_[index];
    RemoveHandCard(index);
    AutoFillFrontRow();
    RebuildLists(building_);
    return true;
  }
  return false;
}

void CPokerHand::AutoFillFrontRow() {
  // Copies hand_[0..2] into slots 0-2 only when exactly three are unplaced and no front slot is
  // filled.
  if (hand_count_ != kCPokerFrontSlots) return;
  for (int32_t slot = 0; slot < kCPokerFrontSlots; ++slot) {
    if (slots_[slot] != kCPokerNoCard) return;
  }
  for (int32_t slot = 0; slot < kCPokerFrontSlots; ++slot) slots_[slot] = hand_[slot];
  hand_count_ = 0;
}

CPokerPress CPokerHand::Press(int32_t x, int32_t y) {
  if (dragging_) {
    // The drag ends where nothing can take the card.
    dragging_ = false;
    RebuildLists(building_);
    return CPokerPress::kDragCancelled;
  }
  const int32_t found = FindDrawEntry(x, y, static_cast<int32_t>(draw_list_.size()));
  if (found < 0) return CPokerPress::kNothing;
  const CPokerDrawEntry entry = draw_list_[found];
  if (entry.from_hand) {
    (void)PlaceHandCard(entry.index);
    return CPokerPress::kCardPlaced;
  }
  // The card stays in its slot during the drag; the table skips drawing it there and draws it at
  // the pointer.
  dragging_ = true;
  drag_card_ = entry.card;
  drag_slot_ = entry.index;
  grab_x_ = x - entry.x;
  grab_y_ = y - entry.y;
  // Only the hit list is rebuilt, since nothing moved.
  RebuildHitList();
  return CPokerPress::kDragStarted;
}

bool CPokerHand::Drop(int32_t x, int32_t y) {
  if (!dragging_) return false;
  dragging_ = false;
  // The card must still be where it was picked up; anything else leaves the rows alone.
  if (slots_[drag_slot_] != drag_card_) {
    RebuildLists(building_);
    return true;
  }
  // A point that hits no entry leaves the card in its slot.
  for (int32_t i = static_cast<int32_t>(hit_list_.size()) - 1; i >= 0; --i) {
    const CPokerHitEntry& entry = hit_list_[i];
    if (!entry.Contains(x, y)) continue;
    if (entry.hand) {
      slots_[drag_slot_] = kCPokerNoCard;
      (void)AppendToHand(drag_card_);
    } else {
      // The source is emptied first, so a drop on the card's own slot puts it back unchanged.
      slots_[drag_slot_] = kCPokerNoCard;
      // A card already in the target slot goes to the end of the hand, not to the emptied source.
      // Dropping slot 4's card on slot 9 holding X empties slot 4, sends X to the hand and puts
      // the dragged card in slot 9.
      if (slots_[entry.index] != kCPokerNoCard) (void)AppendToHand(slots_[entry.index]);
      slots_[entry.index] = drag_card_;
      AutoFillFrontRow();
    }
    break;
  }
  RebuildLists(building_);
  return true;
}

bool CPokerHand::DoubleClick(int32_t x, int32_t y) {
  if (dragging_) return Drop(x, y);
  bool found_card = false;
  int32_t below = static_cast<int32_t>(draw_list_.size());
  for (;;) {
    const int32_t found = FindDrawEntry(x, y, below);
    if (found < 0) break;
    found_card = true;
    const CPokerDrawEntry entry = draw_list_[found];
    if (!entry.from_hand) {
      // The slot is emptied only after the hand took the card, so no card is lost when the append
      // fails.
      if (AppendToHand(entry.card)) slots_[entry.index] = kCPokerNoCard;
      break;
    }
    if (PlacedCount() < kCPokerSlots) {
      (void)PlaceHandCard(entry.index);
      break;
    }
    AutoFillFrontRow();
    below = found;
  }
  RebuildLists(building_);
  return found_card;
}

void CPokerHand::UndoRow(CPokerRow row) {
  for (int32_t slot = kRowBegin[row]; slot < kRowEnd[row]; ++slot) {
    if (slots_[slot] == kCPokerNoCard) continue;
    if (AppendToHand(slots_[slot])) slots_[slot] = kCPokerNoCard;
  }
  RebuildLists(building_);
}

// The hand receives front cards, then middle, then back, each row in slot order.
void CPokerHand::UndoAll() {
  UndoRow(CPOKER_FRONT_ROW);
  UndoRow(CPOKER_MIDDLE_ROW);
  UndoRow(CPOKER_BACK_ROW);
}

void CPokerHand::SortByValue() {
  ExchangeSort(hand_, hand_count_, ValueKey);
  RebuildLists(building_);
}

void CPokerHand::SortBySuit() {
  ExchangeSort(hand_, hand_count_, SuitKey);
  RebuildLists(building_);
}

void CPokerHand::FillFromEnd() {
  // Slot 0 takes the last unplaced card, slot 1 the one before, and so on, so thirteen unplaced
  // cards land in the slots in reverse hand order.
  for (int32_t slot = 0; slot < kCPokerSlots && hand_count_ > 0; ++slot) {
    if (slots_[slot] == kCPokerNoCard) slots_[slot] = hand_[--hand_count_];
  }
  RebuildLists(building_);
}

std::vector<uint8_t> CPokerHand::SubmitPayload(uint32_t table_id, uint32_t hand_number, CPokerChoice choice) const {
  PacketWriter writer;
  // Four bytes of table id, four of hand number and one of choice, then one byte per slot: 22
  // bytes in all.
  writer.U32(table_id).U32(hand_number).U8(choice);
  for (int32_t slot : slots_) writer.U8(slot == kCPokerNoCard ? 255 : static_cast<uint8_t>(slot));
  return writer.Take();
}
