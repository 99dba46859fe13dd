// The Chinese Poker table's scenes: the seat plates before a hand, the own rows and hand with the
// other seats' panels while building, every seat's rows while waiting and at the show-down.
#include <string>

#include "cclient/games/cpoker/cpoker.h"
#include "cclient/games/cpoker/cpoker_layout.h"
#include "cclient/table/table.h"
#include "cclient/widgets/card_images.h"
#include "cclient/widgets/transparent_draw.h"
#include "platform/text/text.h"

namespace {

using namespace cpoker_layout;

constexpr platform::COLORREF kPlateText = 0xFFFFFF;
constexpr platform::COLORREF kSittingOutText = 0xDDDDDD;
constexpr platform::COLORREF kRowText = 0xB0B0B0;
constexpr platform::COLORREF kHouseTakeText = 0xC0C0C0;
constexpr platform::COLORREF kSubmittedText = 0x2766BB;
// The small backs of a panel: the most drawn, and how far apart.
constexpr int32_t kMostBacks = 13;
constexpr int32_t kBackStep = 3;

// Where a seat's three row texts stand, where no other seat's rows, the chat box or the buttons
// are: left of the bottom and left seats' rows (ending at the rows), right of the top and right
// seats' rows.
platform::RECT RowTextRect(int32_t position) {
  const int32_t x = kRowsX[position];
  const int32_t y = kRowsY[position];
  switch (position) {
    case 0: return {x - 164, y + 100, x - 4, y + 152};
    case 1: return {0, y, x - 4, y + 52};
    case 2: return {x + kRowsWidth + 4, y, x + kRowsWidth + 164, y + 52};
    default: return {x + kRowsWidth + 4, y, 800, y + 52};
  }
}

// Texts left of their rows end at the rows.
platform::UINT RowTextAlignment(int32_t position) {
  return position == 0 || position == 1 ? platform::DT_RIGHT : platform::DT_LEFT;
}

void DrawRowTexts(platform::HDC dc, const std::string& text, int32_t position, platform::COLORREF colour) {
  const platform::COLORREF old = platform::SetTextColor(dc, colour);
  platform::RECT area = RowTextRect(position);
  platform::DrawText(dc, text.c_str(), -1, &area, RowTextAlignment(position) | platform::DT_WORDBREAK);
  platform::SetTextColor(dc, old);
}

}  // namespace

void CPokerClass::DrawScene(platform::HDC back) {
  switch (state_) {
    case CPOKER_PREGAME: DrawPlates(back); break;
    case CPOKER_BUILDING: DrawBuilding(back); break;
    case CPOKER_WAITING:
    case CPOKER_SHOWDOWN: DrawRows(back); break;
    default: break;
  }
}

std::string CPokerClass::NameAndBalance(int32_t seat) const {
  std::string text = table_->seat_names[seat];
  text += "\n(";
  AppendAmount(&text, table_->seat_amounts[seat]);
  return text;
}

void CPokerClass::DrawDealerButton(platform::HDC back, int32_t x, int32_t y) const {
  if (dealer_button_.dc == nullptr) return;
  DrawTransparentBitmap(dealer_button_.dc, 0, 0, 17, 17, back, x, y, 0xFFFFFF);
}

void CPokerClass::DrawPlates(platform::HDC back) const {
  for (int32_t seat = 0; seat < kCPokerSeats; ++seat) {
    const int32_t p = PositionOf(seat);
    const platform::RECT plate{kRowsX[p], kRowsY[p] - kPlateHeight, kRowsX[p] + kRowsWidth, kRowsY[p] + 40};
    if (SeatIsFree(seat)) {
      DrawCentredText(back, FreeSeatText(seat), plate, kPlateText);
      continue;
    }
    std::string text = NameAndBalance(seat) + ")";
    if (seat == own_seat_ && ready_accepted_) text += "\nWaiting For Others";
    DrawCentredText(back, text, plate, kPlateText);
  }
  if (dealer_ >= 0) DrawDealerButton(back, kRowsX[PositionOf(dealer_)] - 23, kRowsY[PositionOf(dealer_)] - 23);
}

void CPokerClass::DrawBuilding(platform::HDC back) const {
  const CardImages& small_cards = GlobalCardImages();
  for (int32_t seat = 0; seat < kCPokerSeats; ++seat) {
    if (seat == own_seat_) continue;
    const int32_t p = PositionOf(seat);
    const platform::RECT panel{kPanelX[p], kPanelY[p], kPanelX[p] + kPanelWidth, kPanelY[p] + kPanelHeight};
    if (SeatIsFree(seat)) {
      DrawCentredText(back, FreeSeatText(seat), panel, kPlateText);
      continue;
    }
    const bool submitted = (submitted_ & (1u << seat)) != 0;
    if (submitted && submitted_brush_ != nullptr) platform::FillRect(back, &panel, submitted_brush_);
    DrawCentredText(back, NameAndBalance(seat) + ")", panel, kPlateText);
    if ((sitting_in_ & (1u << seat)) == 0) {
      DrawCentredText(back, "Sitting Out", {panel.left, panel.top + 56, panel.right, panel.bottom}, kSittingOutText);
    } else {
      const int32_t n = static_cast<int32_t>(counts_[seat] > kMostBacks ? kMostBacks : counts_[seat]);
      for (int32_t i = 0; i < n; ++i) small_cards.DrawCard(back, panel.left + 2 + kBackStep * i, panel.top + 40, -1);
    }
    if (seat == dealer_) DrawDealerButton(back, panel.left - 23, panel.top + 108);
  }
  // The own rows' empty places are outlined, so that the player sees the three rows to fill; the
  // place a card is dragged from counts as empty while it follows the pointer.
  const platform::HBRUSH line = platform::CreateSolidBrush(kEmptySlotLine);
  for (int32_t slot = 0; slot < kCPokerSlots; ++slot) {
    const bool lifted = hand_.Dragging() && slot == hand_.DragSlot();
    if (hand_.Slot(slot) != kCPokerNoCard && !lifted) continue;
    const int32_t x = CPokerHand::SlotX(slot), y = CPokerHand::SlotY(slot);
    const platform::RECT place{x + kEmptySlotInset, y + kEmptySlotInset, x + kCPokerCardWidth - kEmptySlotInset,
                               y + kCPokerCardHeight - kEmptySlotInset};
    platform::FrameRect(back, &place, line);
  }
  platform::DeleteObject(line);
  // The own hand, then the own rows; the card being dragged follows the pointer instead of its slot.
  const BigCardImages& cards = GlobalBigCardImages();
  for (const CPokerDrawEntry& entry : hand_.DrawList()) {
    if (hand_.Dragging() && !entry.from_hand && entry.index == hand_.DragSlot()) continue;
    cards.DrawCard(back, entry.x, entry.y, entry.card);
  }
  if (hand_.Dragging()) cards.DrawCard(back, mouse_x_ - kDragOffsetX, mouse_y_ - kDragOffsetY, hand_.DraggedCard());
}

void CPokerClass::DrawRows(platform::HDC back) const {
  const BigCardImages& cards = GlobalBigCardImages();
  for (int32_t seat = 0; seat < kCPokerSeats; ++seat) {
    const int32_t p = PositionOf(seat);
    const int32_t x = kRowsX[p];
    const int32_t y = kRowsY[p];
    const platform::RECT plate{x, y - kPlateHeight, x + kRowsWidth, y};
    if (SeatIsFree(seat)) {
      DrawCentredText(back, FreeSeatText(seat), plate, kPlateText);
      continue;
    }
    const bool in_hand = (sitting_in_ & (1u << seat)) != 0;
    std::string text = NameAndBalance(seat);
    if (state_ == CPOKER_SHOWDOWN && in_hand) {
      const int32_t result = results_by_seat_[seat];
      text += result >= 0 ? ")  win +" : ")  lose ";
      AppendAmount(&text, result >= 0 ? result : -static_cast<int64_t>(result));
    } else {
      text += ")";
    }
    const bool submitted = state_ == CPOKER_WAITING && (submitted_ & (1u << seat)) != 0;
    DrawCentredText(back, text, plate, submitted ? kSubmittedText : kPlateText);
    if (!in_hand) {
      DrawCentredText(back, "Sitting Out", {x, y + 20, x + kRowsWidth, y + 60}, kSittingOutText);
      continue;
    }
    for (int32_t slot = 0; slot < kCPokerRowCards; ++slot) {
      const int32_t row = slot < 3 ? 0 : slot < 8 ? 1 : 2;
      const int32_t first = row == 0 ? 0 : row == 1 ? 3 : 8;
      cards.DrawCard(back, x + kCardStep * (slot - first), y + kRowStep * row, rows_[seat][slot]);
    }
    if (state_ == CPOKER_SHOWDOWN) {
      const std::string texts =
          std::string(texts_[seat][0]) + "\n" + texts_[seat][1] + "\n" + texts_[seat][2];
      DrawRowTexts(back, texts, p, kRowText);
    }
  }
  if (state_ == CPOKER_SHOWDOWN) {
    std::string take = "House Take:\n";
    AppendAmount(&take, house_take_);
    DrawCentredText(back, take, {62, 72, 188, 111}, kHouseTakeText);
  }
  if (dealer_ >= 0) DrawDealerButton(back, kRowsX[PositionOf(dealer_)] - 23, kRowsY[PositionOf(dealer_)] - 23);
}
