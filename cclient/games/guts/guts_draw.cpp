// How the Guts table paints itself each frame: every widget advances (UpdateFrame), erases what it
// left (EraseFrame) and is painted again when it changed or when something under or over it was
// erased (DrawFrame). Only the changed rectangles go to the window (GameFrame::Present), unless
// the whole picture is to be copied.
//
// Overlaps: every erased rectangle marks the widgets it touches for repainting, so that what lay
// under or over a changed widget is painted again in drawing order.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cclient/games/guts/guts.h"
#include "cclient/table/table.h"
#include "cclient/widgets/table_layout.h"

namespace {

// The order in which the seats' ante stacks are painted.
constexpr int32_t kBetOrder[GutsClass::kSeats] = {0, 9, 1, 8, 2, 7, 5, 6, 3, 4};

constexpr platform::COLORREF kTextColour = 0xEEEEEE;
constexpr platform::COLORREF kNoticeColour = 0xEEEEEE;
// The turn clock's bar is drawn in this colour.
constexpr platform::COLORREF kClockBar = platform::RGB(200, 0, 0);
// The overlay's box is black; its text takes the table's text colour.
constexpr platform::COLORREF kOverlayFill = 0;

// The notice's two lines, centred on x = 337.
constexpr platform::RECT kNoticeLines[2] = {{137, 477, 537, 497}, {137, 497, 537, 517}};

}  // namespace

// With holding_cards_only, the main dealer is listed only after its deal has started, and each
// muck dealer only when it has been used. Otherwise, every dealer that exists is listed. Erasing
// uses every dealer, and overlap marking uses only those holding cards.
GutsClass::DealerList GutsClass::Dealers(bool holding_cards_only) const {
  DealerList dealers;
  if (main_dealer_ != nullptr && (main_deal_started_ || !holding_cards_only)) {
    dealers.items[dealers.count++] = main_dealer_.get();
  }
  for (int32_t s = 0; s < kSeats; ++s) {
    if (muck_dealers_[s] != nullptr && (muck_used_[s] || !holding_cards_only)) {
      dealers.items[dealers.count++] = muck_dealers_[s].get();
    }
  }
  return dealers;
}

void GutsClass::RedrawAll() {
  // Without surfaces there is nothing to paint.
  if (!frame_.HasSurfaces()) return;
  for (ChipStack* stack : {&pot_, &house_}) stack->MarkDirty();
  for (ChipStack& payout : payouts_) payout.MarkDirty();
  for (GutsSeatView& seat : seats_) {
    seat.bet.MarkDirty();
    seat.plate.RequestFullRedraw();
    RefreshPlayer(seat.plate.GetUserName());
  }
  for (CardDealer* dealer : Dealers()) {
    for (int32_t s = 0; s < dealer->SeatCount(); ++s) dealer->MarkSeatDirty(s);
  }
  for (ButtonBar& bar : bars_) bar.RequestFullRedraw();
  for (int32_t id = GUTSBOX_AUTO_ANTE_OFF; id <= GUTSBOX_SIT_OUT_ON; ++id) boxes_.InvalidateButton(id);
  // -1 never equals a notice kind, so DrawNotice paints the notice again on the next frame.
  notice_drawn_kind_ = -1;
  overlay_.RequestRedraw();
  tooltip_.RequestRedraw();
  frame_.RedrawEverything();
}

// ---- Update ----

void GutsClass::UpdateFrame(float seconds) {
  // Every animation advances by the same elapsed seconds. The bars also get the pointer position,
  // for hover.
  house_.Update(seconds);
  if (main_dealer_ != nullptr) main_dealer_->Update(seconds);
  for (ChipStack& payout : payouts_) payout.Update(seconds);
  for (GutsSeatView& seat : seats_) seat.bet.Update(seconds);
  pot_.Update(seconds);
  for (auto& muck : muck_dealers_) {
    if (muck != nullptr) muck->Update(seconds);
  }
  for (ButtonBar& bar : bars_) bar.Update(seconds, mouse_x_, mouse_y_);
  for (GutsSeatView& seat : seats_) seat.plate.Update(seconds);
  // The warning fires once, for a seated player, when a running turn clock has 5 seconds or less
  // left. ArmTimeWarning re-arms it, and HideChoiceBars or a button click silences it.
  if (!time_warning_given_ && local_seat_ >= 0 && turn_clock_.Timer().IsRunning() &&
      turn_clock_.Timer().Remaining() <= 5.0) {
    time_warning_given_ = true;
    PlaySound(GUTSSOUND_TIME_WARNING);
    if (table_ != nullptr) {
      table_->AddDealerSummary("Time is running out.");
      table_->AddDealerSummary("Please make your selection.");
    }
  }
  // The check boxes are brought into line with the option flags on every frame.
  UpdateOptionBoxes();
  if (table_ != nullptr) overlay_.Update(table_->overlay_text);
  // The tooltip of the seat under the pointer; it goes when the seat empties.
  const int32_t hovered = tooltip_.HoveredSeat();
  if (hovered >= 0) {
    const HoldemPlayerSeat& plate = seats_[hovered].plate;
    tooltip_.Update(seconds, plate.IsVisible() && !plate.IsOpenSeat(),
                    table_ != nullptr ? table_->seat_names[hovered] : "",
                    frame_.HasSurfaces() ? frame_.BackBuffer() : nullptr, fonts_[0], mouse_x_, mouse_y_);
  }
}

// ---- Erase ----

void GutsClass::EraseFrame() {
  if (!frame_.HasSurfaces()) return;
  // Each widget restores its old area from the background onto the back buffer and reports the
  // rectangle. Every rectangle is noted so that anything it uncovered can be repainted.
  platform::HDC back = frame_.BackBuffer();
  platform::HDC background = frame_.Background();
  erase_marks_.Begin();
  platform::RECT r, label;
  auto erase_stack = [&](ChipStack& stack) {
    if (stack.Erase(back, background, &r, &label)) {
      erase_marks_.NoteErased(r);
      erase_marks_.NoteErased(label);
    }
  };
  erase_stack(house_);
  erase_stack(pot_);
  for (ChipStack& payout : payouts_) erase_stack(payout);
  for (GutsSeatView& seat : seats_) erase_stack(seat.bet);
  for (CardDealer* dealer : Dealers()) {
    // Card rectangles are collected before EraseCards runs.
    for (int32_t s = 0; s < dealer->SeatCount(); ++s) {
      for (int32_t c = 0; c < dealer->CardsPerSeat(); ++c) {
        if (dealer->GetCardEraseRect(s, c, &r)) erase_marks_.NoteErased(r);
      }
    }
    (void)dealer->EraseCards(back, background);
  }
  for (ButtonBar& bar : bars_) {
    if (bar.EraseUncovered(back, background, &r)) erase_marks_.NoteErased(r);
  }
  for (GutsSeatView& seat : seats_) {
    if (seat.plate.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  }
  // The notice is erased only when its kind has changed since it was drawn. Its area is then
  // cleared so it is not restored twice.
  if (notice_drawn_kind_ != notice_kind_ && !EraseMarks_IsNone(notice_drawn_)) {
    EraseMarks_Restore(back, background, notice_drawn_);
    erase_marks_.NoteErased(notice_drawn_);
    notice_drawn_ = platform::RECT{0, 0, -1, -1};
  }
  if (overlay_.Erase(back, background, fonts_[0], &r)) erase_marks_.NoteErased(r);
  if (tooltip_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  // A whole repaint (the window's paint, or the program's after a new card deck) paints every
  // widget again: on the clean table picture, or each label would be drawn over its own old pixels.
  if (frame_.RedrawAllPending()) {
    (void)platform::BitBlt(back, 0, 0, GameFrame::kWidth, GameFrame::kHeight, background, 0, 0, platform::SRCCOPY);
    RedrawAll();
    return;
  }
  // Each erased rectangle is passed to MarkOverlapping, which flags for repainting whatever lies
  // under or over it.
  erase_marks_.MarkOverlaps([this](const platform::RECT& area) { MarkOverlapping(area); }, {}, 0);
}

void GutsClass::MarkOverlapping(const platform::RECT& area) {
  // A stack painted again is erased first, never painted over itself.
  auto mark = [this, &area](ChipStack& stack) {
    if (EraseMarks_StackTouches(stack, area)) erase_marks_.MarkStack(stack);
  };
  mark(pot_);
  mark(house_);
  for (ChipStack& payout : payouts_) mark(payout);
  for (GutsSeatView& seat : seats_) {
    mark(seat.bet);
    // A visible plate whose rectangle meets the erased area is repainted in full.
    if (seat.plate.IsVisible() && Rect_Overlaps(EraseMarks_PlateRect(seat.plate), area)) seat.plate.RequestFullRedraw();
  }
  platform::RECT r;
  for (CardDealer* dealer : Dealers(true)) {
    for (int32_t s = 0; s < dealer->SeatCount(); ++s) {
      for (int32_t c = 0; c < dealer->CardsPerSeat(); ++c) {
        // Only cards that exist, have a real rectangle, meet the area and are not already dirty
        // are marked.
        if (dealer->HasCard(s, c) && dealer->GetCardRect(&r, s, c) && !EraseMarks_IsNone(r) && Rect_Overlaps(r, area) &&
            !dealer->IsCardDirty(s, c)) {
          dealer->MarkCardDirty(s, c);
        }
      }
    }
  }
  // An erased area that reaches the band from y = 488 to the bottom repaints all the bars
  // together.
  const platform::RECT bar_band{0, 488, GameFrame::kWidth - 1, GameFrame::kHeight - 1};
  if (Rect_Overlaps(bar_band, area)) {
    for (ButtonBar& bar : bars_) bar.RequestFullRedraw();
  }
  for (int32_t id = GUTSBOX_AUTO_ANTE_OFF; id <= GUTSBOX_SIT_OUT_ON; ++id) {
    if (boxes_.IsButtonShown(id) && boxes_.GetButtonRect(id, &r) && Rect_Overlaps(r, area)) boxes_.InvalidateButton(id);
  }
  // A notice that was covered is repainted by forgetting which kind is on screen.
  if (!EraseMarks_IsNone(notice_drawn_) && Rect_Overlaps(notice_drawn_, area)) notice_drawn_kind_ = -1;
  overlay_.MarkIfTouched(area);
  tooltip_.MarkIfTouched(area);
}

// ---- Draw ----

void GutsClass::DrawStack(ChipStack& stack) {
  if (!stack.NeedsRedraw()) {
    (void)stack.Draw(frame_.BackBuffer());  // closes the stack's frame
    return;
  }
  (void)stack.Draw(frame_.BackBuffer());
  platform::RECT chips, label;
  // Only non-empty chip and label rectangles go to the window.
  if (stack.GetDirtyRects(&chips, &label)) {
    if (!EraseMarks_IsNone(chips)) frame_.AddDirty(chips);
    if (!EraseMarks_IsNone(label)) frame_.AddDirty(label);
  }
}

void GutsClass::DrawDealer(CardDealer* dealer) {
  if (dealer == nullptr) return;
  (void)dealer->Draw(frame_.BackBuffer(), &card_painter_, true, true, true, nullptr);
  platform::RECT r;
  for (int32_t s = 0; s < dealer->SeatCount(); ++s) {
    for (int32_t c = 0; c < dealer->CardsPerSeat(); ++c) {
      if (dealer->GetChangedCardRect(s, c, &r) && !EraseMarks_IsNone(r)) frame_.AddDirty(r);
    }
  }
  dealer->ClearChangedFlags();
}

void GutsClass::DrawNotice() {
  // Kind 0 means no notice, which is recorded as drawn. A notice is painted only when its kind
  // differs from the one on screen.
  if (notice_drawn_kind_ == notice_kind_ || notice_kind_ == 0) {
    if (notice_kind_ == 0) notice_drawn_kind_ = 0;
    return;
  }
  platform::HDC back = frame_.BackBuffer();
  // The old notice is restored from the background first, so the new text is not drawn over it.
  if (!EraseMarks_IsNone(notice_drawn_)) EraseMarks_Restore(back, frame_.Background(), notice_drawn_);
  char second[96];
  // Kind 1 asks for enough to join the hand, and any other kind asks for enough to remain in it.
  // The minimum is in cents: 250 prints as "$2.50".
  std::snprintf(second, sizeof second,
                notice_kind_ == 1 ? "to at least $%4.2f to join this hand." : "to at least $%4.2f to remain in the hand.",
                notice_minimum_ / 100.0);
  const char* lines[2] = {"Click [$] button to increase your balance", second};
  (void)platform::SetTextColor(back, kNoticeColour);
  for (int32_t i = 0; i < 2; ++i) {
    platform::RECT box = kNoticeLines[i];
    (void)platform::DrawText(back, lines[i], -1, &box, platform::DT_CENTER | platform::DT_SINGLELINE);
  }
  // The recorded area spans both lines with inclusive corners, from (137, 477) to (536, 516).
  notice_drawn_ = platform::RECT{kNoticeLines[0].left, kNoticeLines[0].top, kNoticeLines[1].right - 1,
                                 kNoticeLines[1].bottom - 1};
  frame_.AddDirty(notice_drawn_);
  notice_drawn_kind_ = notice_kind_;
}

void GutsClass::DrawFrame(float seconds) {
  if (!frame_.HasSurfaces()) return;
  platform::HDC back = frame_.BackBuffer();
  (void)platform::SelectObject(back, fonts_[0]);
  if (table_ != nullptr) {
    // The status area is painted in full when the whole picture is pending or an erase touched the
    // fixed area.
    const bool full = frame_.RedrawAllPending() || erase_marks_.FixedAreaTouched();
    // room is how many more dirty rectangles fit under kMaxDirty. The buffer holds one more, and
    // only the first room rectangles are added.
    const int32_t room = std::max(0, GameFrame::kMaxDirty - frame_.Dirty().Count());
    std::vector<platform::RECT> rects(static_cast<size_t>(room) + 1);
    int32_t count = 0;
    table_->PaintStatus(back, seconds, chat_line_ != nullptr ? chat_line_->GetText() : "", frame_.Background(), full,
                        rects.data(), &count, room);
    for (int32_t i = 0; i < count && i < room; ++i) frame_.AddDirty(rects[static_cast<size_t>(i)]);
  }
  (void)platform::SetTextColor(back, kTextColour);
  DrawNotice();
  (void)platform::SelectObject(back, fonts_[0]);
  // Painting order decides what lies on top: stacks, then dealers, payouts, bars, plates, boxes,
  // the clock, the overlay and the tooltip last.
  DrawStack(house_);
  DrawStack(pot_);
  for (int32_t i = 0; i < kSeats; ++i) DrawStack(seats_[kBetOrder[i]].bet);
  DrawDealer(main_dealer_.get());
  for (ChipStack& payout : payouts_) DrawStack(payout);
  for (auto& muck : muck_dealers_) DrawDealer(muck.get());
  platform::RECT r;
  for (ButtonBar& bar : bars_) {
    if (bar.Draw(back) && bar.GetDrawnRect(&r)) frame_.AddDirty(r);
  }
  for (GutsSeatView& seat : seats_) {
    if (!seat.plate.NeedsRedraw()) continue;
    if (seat.plate.Draw(back) && seat.plate.GetDirtyRect(&r)) frame_.AddDirty(r);
  }
  boxes_.Draw(back, frame_.Background(), frame_.RedrawAllPending(), &frame_.Dirty());
  // Timers are serviced here, once per drawn frame, before the turn clock is painted.
  ServiceTimers(seconds);
  if (turn_clock_.Draw(back, frame_.Background(), kClockBar, &r)) frame_.AddDirty(r);
  if (overlay_.Draw(back, kOverlayFill, &r)) frame_.AddDirty(r);
  if (tooltip_.Draw(back, &r)) frame_.AddDirty(r);
}
