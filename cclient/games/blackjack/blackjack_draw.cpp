// The Black Jack frame: every widget advanced, the places of what moved or vanished restored from
// the table picture, what changed drawn again bottom to top, and the rectangles handed to the frame
// for presenting.
#include <algorithm>

#include "cclient/games/blackjack/blackjack.h"
#include "cclient/games/kit/erase_marks.h"
#include "cclient/table/table.h"
#include "cclient/widgets/dirty_rect_list.h"
#include "cclient/widgets/table_layout.h"

namespace {

bool IsNone(const platform::RECT& rect) { return DirtyRectList::IsEmpty(rect); }

}  // namespace

void BlackJackClass::RedrawAll() {
  if (!frame_.HasSurfaces()) return;
  tray_.Invalidate({0, 0, 800, 560});
  animator_.Invalidate({0, 0, 799, 559});
  for (int32_t p = 0; p < kPositions; ++p) {
    BlackJackPosition& position = positions_[p];
    for (int32_t h = 0; h < 2; ++h) {
      animator_.MarkHandDirty(p, h);
      position.bets[h].MarkDirty();
      position.labels[h].Invalidate();
    }
    position.insurance.MarkDirty();
    position.plate.RequestFullRedraw();
    position.special_dirty = position.special;
    if (p < kSeats) RefreshPlayer(seats_[p].user_name);
  }
  for (ButtonBar& bar : bars_) bar.RequestFullRedraw();
  flying_.MarkDirty();
  dealer_sprite_.Invalidate();
  option_bar_.InvalidateOptions();
  lights_.Invalidate({0, 0, 800, 560});
  marker_.Invalidate();
  tooltip_.RequestRedraw();
  frame_.RedrawEverything();
}

// The frame runs on in the error state: the reset that the error made (the bars and the tray
// sliding away, the cards and chips taken off) plays out and leaves the bare table; the input and
// the loop are what the error stops.
void BlackJackClass::UpdateFrame(float seconds) {
  if (!frame_.HasSurfaces()) return;
  animator_.Step(frame_.BackBuffer(), seconds);
  lights_.Update(seconds);
  tray_.Update(seconds);
  marker_.Update(seconds);
  for (ButtonBar& bar : bars_) bar.Update(seconds, mouse_x_, mouse_y_);
  (void)option_bar_.Update(seconds, -1, -1);
  for (BlackJackPosition& position : positions_) {
    position.plate.Update(seconds);
    for (ChipStack& bet : position.bets) bet.Update(seconds);
    position.insurance.Update(seconds);
  }
  dealer_sprite_.Update(seconds);
  flying_.Update(seconds);
  // The name under the pointer goes when its seat empties.
  const int32_t hovered = tooltip_.HoveredSeat();
  if (hovered >= 0 && hovered < kSeats) {
    const HoldemPlayerSeat& plate = positions_[hovered].plate;
    tooltip_.Update(seconds, plate.IsVisible() && !plate.IsOpenSeat(),
                    table_ != nullptr ? table_->seat_names[hovered] : "", frame_.BackBuffer(), fonts_[0], mouse_x_,
                    mouse_y_);
  }
}

// Marks every widget that the rectangle touches for drawing: it lay under or over something that
// was erased or will be painted again.
void BlackJackClass::MarkOverlapping(const platform::RECT& area) {
  platform::RECT r;
  if (dealer_sprite_.GetRect(&r) && Rect_Overlaps(r, area)) dealer_sprite_.Invalidate();
  lights_.Invalidate(area);
  // A card in flight painted again is erased first, never painted over itself.
  animator_.Invalidate(area, [this](const platform::RECT& card) {
    EraseMarks_Restore(frame_.BackBuffer(), frame_.Background(), card);
    erase_marks_.NoteErased(card);
  });
  for (BlackJackPosition& position : positions_) {
    for (HandLabel& label : position.labels) label.Invalidate(area);
    if (position.plate.IsVisible() && Rect_Overlaps(EraseMarks_PlateRect(position.plate), area)) position.plate.RequestFullRedraw();
    if (position.special && !IsNone(position.special_rect) && Rect_Overlaps(position.special_rect, area)) {
      position.special_dirty = true;
    }
    for (ChipStack& bet : position.bets) {
      if (EraseMarks_StackTouches(bet, area)) erase_marks_.MarkStack(bet);
    }
    if (EraseMarks_StackTouches(position.insurance, area)) erase_marks_.MarkStack(position.insurance);
  }
  // A stack painted again is erased first, never painted over itself.
  if (EraseMarks_StackTouches(flying_, area)) erase_marks_.MarkStack(flying_);
  tray_.Invalidate(area);
  for (ButtonBar& bar : bars_) {
    const platform::RECT band{0, bar.GetY(), 799, 559};
    if (Rect_Overlaps(band, area)) bar.RequestFullRedraw();
  }
  option_bar_.GetRect(&r);
  if (!IsNone(r) && Rect_Overlaps(r, area)) option_bar_.InvalidateOptions();
  marker_.Invalidate(area);
  tooltip_.MarkIfTouched(area);
}

void BlackJackClass::EraseFrame() {
  if (!frame_.HasSurfaces()) return;
  platform::HDC back = frame_.BackBuffer();
  platform::HDC background = frame_.Background();
  erase_marks_.Begin();
  platform::RECT r, label;
  if (animator_.DirtyListOverflowed()) {
    // More went on than the list holds: the whole table is laid again.
    platform::BitBlt(back, 0, 0, GameFrame::kWidth, GameFrame::kHeight, background, 0, 0, platform::SRCCOPY);
    RedrawAll();
  } else {
    animator_.EraseDirtyRects(back, background);
    for (int32_t i = 0; i < animator_.GetDirtyCount(); ++i) {
      if (animator_.GetDirtyRect(i, &r, nullptr, nullptr)) erase_marks_.NoteErased(r);
    }
  }
  if (dealer_sprite_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  if (lights_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  for (BlackJackPosition& position : positions_) {
    for (HandLabel& hand_label : position.labels) {
      if (hand_label.Erase(back, background, &r)) erase_marks_.NoteErased(r);
    }
    if (position.plate.Erase(back, background, &r)) erase_marks_.NoteErased(r);
    if (position.special_dirty && !IsNone(position.special_rect)) {
      const platform::RECT& s = position.special_rect;
      EraseMarks_Restore(back, background, s);
      erase_marks_.NoteErased(s);
      position.special_rect = {-1, -1, -1, -1};
    }
    for (ChipStack& bet : position.bets) {
      if (bet.Erase(back, background, &r, &label)) {
        erase_marks_.NoteErased(r);
        erase_marks_.NoteErased(label);
      }
    }
    if (position.insurance.Erase(back, background, &r, &label)) {
      erase_marks_.NoteErased(r);
      erase_marks_.NoteErased(label);
    }
  }
  if (flying_.Erase(back, background, &r, &label)) {
    erase_marks_.NoteErased(r);
    erase_marks_.NoteErased(label);
  }
  for (ButtonBar& bar : bars_) {
    if (bar.EraseUncovered(back, background, &r)) erase_marks_.NoteErased(r);
  }
  if (tray_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  if (marker_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  if (tooltip_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  // The option bar paints only where it stands: where it stood goes back to the table when it
  // slides or goes, and it is painted whole at its new place.
  option_bar_.GetRect(&r);
  if (!IsNone(option_bar_drawn_) && (IsNone(r) || r.left != option_bar_drawn_.left || r.top != option_bar_drawn_.top ||
                                     r.right != option_bar_drawn_.right || r.bottom != option_bar_drawn_.bottom)) {
    EraseMarks_Restore(back, background, option_bar_drawn_);
    erase_marks_.NoteErased(option_bar_drawn_);
    option_bar_drawn_ = {-1, -1, -1, -1};
    option_bar_.InvalidateOptions();
  }
  // What will be painted again marks what lies over it: the dirty cards, the hand labels, the
  // stacks and the seat plates (a bet's chips reach over its plate).
  erase_marks_.MarkOverlaps([this](const platform::RECT& area) { MarkOverlapping(area); },
                            [this](std::vector<platform::RECT>* repainted) {
                              platform::RECT card;
                              for (int32_t p = 0; p < kPositions; ++p) {
                                for (int32_t h = 0; h < 2; ++h) {
                                  for (int32_t c = 0; c < animator_.GetCardCount(p, h); ++c) {
                                    if (animator_.IsCardDirty(p, h, c) && animator_.GetCardRect(p, h, c, &card)) {
                                      repainted->push_back(card);
                                    }
                                  }
                                  const HandLabel& label = positions_[p].labels[h];
                                  if (label.NeedsRedraw() && label.GetRect(&card)) repainted->push_back(card);
                                }
                                const HoldemPlayerSeat& plate = positions_[p].plate;
                                if (plate.IsVisible() && plate.NeedsRedraw()) {
                                  repainted->push_back(EraseMarks_PlateRect(plate));
                                }
                                // A stack painted again marks the label over it.
                                for (const ChipStack* stack : {&positions_[p].bets[0], &positions_[p].bets[1],
                                                               &positions_[p].insurance}) {
                                  if (stack->NeedsRedraw() && stack->GetStackRect(&card)) repainted->push_back(card);
                                }
                              }
                            });
}

void BlackJackClass::DrawFrame(float seconds) {
  if (!frame_.HasSurfaces()) return;
  platform::HDC back = frame_.BackBuffer();
  platform::RECT r, label;
  // 1. The table's status strip and chat.
  if (table_ != nullptr) {
    const int32_t room = std::max(0, GameFrame::kMaxDirty - frame_.Dirty().Count());
    std::vector<platform::RECT> rects(static_cast<size_t>(room) + 1);
    int32_t count = 0;
    table_->PaintStatus(back, seconds, chat_line_ != nullptr ? chat_line_->GetText() : "", frame_.Background(),
                        frame_.RedrawAllPending(), rects.data(), &count, room);
    for (int32_t i = 0; i < count && i < room; ++i) frame_.AddDirty(rects[static_cast<size_t>(i)]);
  }
  // 2. The widgets, bottom to top.
  if (dealer_sprite_.NeedsRedraw() && dealer_sprite_.Draw(back) && dealer_sprite_.GetDirtyRect(&r)) frame_.AddDirty(r);
  if (lights_.NeedsRedraw()) {
    lights_.Draw(back);
    if (lights_.GetDirtyRect(&r)) frame_.AddDirty(r);
  }
  animator_.Draw(back);
  for (int32_t i = 0; i < animator_.DrawnCount(); ++i) frame_.AddDirty(animator_.DrawnAt(i));
  animator_.ClearDirtyList();
  animator_.ClearChangedFlags();
  for (BlackJackPosition& position : positions_) {
    if (position.plate.NeedsRedraw() && position.plate.Draw(back) && position.plate.GetDirtyRect(&r)) {
      frame_.AddDirty(r);
    }
  }
  const auto draw_stack = [this, back](ChipStack& stack) {
    if (!stack.NeedsRedraw()) return;
    (void)stack.Draw(back);
    platform::RECT chips, text;
    if (stack.GetDirtyRects(&chips, &text)) {
      if (!IsNone(chips)) frame_.AddDirty(chips);
      if (!IsNone(text)) frame_.AddDirty(text);
    }
  };
  const platform::HFONT old_font = platform::SelectObject(back, fonts_[0]);
  for (BlackJackPosition& position : positions_) {
    for (ChipStack& bet : position.bets) draw_stack(bet);
    draw_stack(position.insurance);
  }
  // A hand's total stands over its bet: a tall stack reaches up to the label's row, and the total
  // is what the player reads (the plates below keep clear of the chips).
  for (BlackJackPosition& position : positions_) {
    for (HandLabel& hand_label : position.labels) {
      if (!hand_label.NeedsRedraw()) continue;
      hand_label.Draw(back);
      if (hand_label.GetDirtyRect(&r)) frame_.AddDirty(r);
    }
  }
  // The blackjack picture over a position: centred over its total label.
  for (int32_t p = 0; p < kPositions; ++p) {
    BlackJackPosition& position = positions_[p];
    if (!position.special_dirty) continue;
    position.special_dirty = false;
    if (!position.special || special_picture_.dc == nullptr) continue;
    const platform::SIZE size = GetBitmapFileSize(special_picture_);
    const int32_t x = position.labels[0].GetX() + 35 - size.cx / 2;
    const int32_t y = position.labels[0].GetY();
    drawer_.Draw(special_picture_.dc, 0, 0, size.cx, size.cy, back, x, y, 0xFFFFFF);
    position.special_rect = {x, y, x + size.cx - 1, y + size.cy - 1};
    frame_.AddDirty(position.special_rect);
  }
  for (ButtonBar& bar : bars_) {
    if (bar.Draw(back) && bar.GetDrawnRect(&r)) frame_.AddDirty(r);
  }
  draw_stack(flying_);
  (void)platform::SelectObject(back, old_font);
  if (tray_.NeedsRedraw()) {
    tray_.Draw(back);
    if (tray_.GetDirtyRect(&r)) frame_.AddDirty(r);
  }
  if (option_bar_.Draw(back) && option_bar_.GetShownRect(&r)) {
    frame_.AddDirty(r);
    option_bar_.GetRect(&option_bar_drawn_);
  }
  // 3. The software timers, and the decision clock's face.
  ServiceTimers(seconds);
  if (turn_clock_.Draw(back, frame_.Background(), 200, &r)) frame_.AddDirty(r);
  // 4. The turn marker, and over everything the name under the pointer.
  if (marker_.NeedsRedraw()) {
    marker_.Draw(back);
    if (marker_.GetDirtyRect(&r)) frame_.AddDirty(r);
  }
  const platform::HFONT tooltip_font = platform::SelectObject(back, fonts_[0]);
  if (tooltip_.Draw(back, &r)) frame_.AddDirty(r);
  (void)platform::SelectObject(back, tooltip_font);
  (void)label;
}
