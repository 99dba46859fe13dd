// How the Stud table paints itself each frame (every widget advances, erases what it left and is
// painted again when it changed or when something under or over it was erased; only the changed
// rectangles reach the window), and its mouse and keyboard input.
#include <algorithm>
#include <cstdio>

#include "cclient/games/stud/stud.h"
#include "cclient/games/stud/stud_layout.h"
#include "cclient/table/table.h"
#include "cclient/widgets/card_sheet.h"
#include "cclient/widgets/table_layout.h"
#include "platform/window/activation.h"

namespace {

// Colour for the all-ins text and for whatever DrawText the status area draws after it.
constexpr platform::COLORREF kTextColour = 0xEEEEEE;
constexpr platform::COLORREF kOverlayFill = 0;
constexpr platform::COLORREF kClockBar = platform::RGB(200, 0, 0);
// Carriage return, which sends the chat line in OnChar.
constexpr int kEnter = 13;
// The blocks visited when their piles are drawn, and which side of the table each block is on.
constexpr int32_t kPileVisit[kStudSeats] = {0, 7, 1, 6, 2, 5, 3, 4};
// Right and bottom are exclusive here; the erase and mark code takes one off each to build an
// inclusive rectangle.
const platform::RECT kStatusRect{342, 0, 460, 60};
// The all-ins text is centred over the part of that rectangle that the top seats' cards leave free
// (seat 7's six and seven open cards begin at x 448), in a font small enough to fit there.
constexpr int32_t kStatusTextRight = 446;

// Rectangles that IsNone reports are never listed or restored.
bool IsNone(const platform::RECT& r) { return EraseMarks_IsNone(r); }

}  // namespace

// ---- The frame's steps (the kit calls them) -----------------------------------------------------------

void SevenCardsClass::FrameBeforeWatchdog(float seconds) {
  (void)seconds;
  // Seats are read from the table before the frame's steps, so update, erase and paint all see the
  // same seat records.
  UpdateSeatsFromTable(false);
}

// The order matters. Update moves everything, erase restores the background under old positions
// and marks neighbours, and paint then draws only what was marked. Painting before erasing would
// leave stale pixels.
void SevenCardsClass::FrameSteps(float seconds) {
  UpdateFrame(seconds);
  EraseFrame();
  PaintFrame(seconds);
}

void SevenCardsClass::OnTableJoined(bool tournament, bool whole_units) {
  tournament_ = tournament ? 1 : 0;
  whole_units_ = whole_units ? 1 : 0;
  // Every chip stack gets the same unit mode as the table's money texts.
  for (ChipStack& pot : pots_) pot.SetWholeUnits(whole_units);
  house_take_.SetWholeUnits(whole_units);
  player_chips_.SetWholeUnits(whole_units);
  return_chips_.SetWholeUnits(whole_units);
  for (ChipStack& pile : won_) pile.SetWholeUnits(whole_units);
  for (StudSeatBlock& block : blocks_) {
    for (ChipStack& pile : block.piles) pile.SetWholeUnits(whole_units);
  }
}

void SevenCardsClass::FrameAfterSteps(float seconds) {
  // The periodic sit-out sync runs once per frame with the frame's seconds.
  SyncSitOutNextHand(true, seconds);
  UpdateStatisticsText(false);
}

// ---- Whole-picture redraw -------------------------------------------------------------------------------

void SevenCardsClass::RedrawAll() {
  // Without surfaces there is nothing to mark.
  if (!frame_.HasSurfaces()) return;
  for (ChipStack& pot : pots_) pot.MarkDirty();
  house_take_.MarkDirty();
  for (StudSeatBlock& block : blocks_) {
    for (ChipStack& pile : block.piles) pile.MarkDirty();
    block.plate.RequestFullRedraw();
  }
  for (ChipStack& pile : won_) pile.MarkDirty();
  player_chips_.MarkDirty();
  return_chips_.MarkDirty();
  const platform::RECT all{0, 0, GameFrame::kWidth - 1, GameFrame::kHeight - 1};
  // Every card place up to and including the community place is marked, as well as everything the
  // animator holds.
  for (int32_t place = 0; place <= SevenCardsAnimator::kCommunityPlace; ++place) animator_.MarkOverlapping(place, all);
  animator_.MarkAll();
  option_bar_.InvalidateOptions();
  fold_confirm_.Invalidate();
  action_bar_.RequestFullRedraw();
  ante_bar_.RequestFullRedraw();
  for (int32_t id = 0; id < 8; ++id) check_boxes_.InvalidateButton(id);
  for (const StudSeatRecord& seat : seats_) RefreshPlayer(seat.name);
  // The all-ins text is redrawn only when a count is being shown.
  all_ins_draw_ = all_ins_shown_ >= 0;
  overlay_.RequestRedraw();
  tooltip_.RequestRedraw();
  frame_.RedrawEverything();
}

// ---- Update ---------------------------------------------------------------------------------------------

void SevenCardsClass::UpdateFrame(float seconds) {
  // In the error state nothing moves, and the erase and paint steps see no changes from this
  // frame.
  if (game_state_ == GAMESTATE_ERROR) return;
  house_take_.Update(seconds);
  animator_.Step(frame_.BackBuffer(), seconds);
  for (ChipStack& pile : won_) pile.Update(seconds);
  for (int32_t b = 0; b < kStudSeats; ++b) {
    for (ChipStack& pile : blocks_[b].piles) pile.Update(seconds);
    // The player's and the returned chips advance only while their seat index names a block. A
    // seat of -1 freezes them.
    if (player_chips_seat_ == b) player_chips_.Update(seconds);
    if (return_chips_seat_ == b) return_chips_.Update(seconds);
  }
  for (ChipStack& pot : pots_) pot.Update(seconds);
  (void)option_bar_.Update(seconds, -1, -1);
  action_bar_.Update(seconds, mouse_x_, mouse_y_);
  ante_bar_.Update(seconds, mouse_x_, mouse_y_);
  fold_confirm_.Update(seconds, mouse_x_, mouse_y_);
  for (StudSeatBlock& block : blocks_) block.plate.Update(seconds);
  UpdateCheckBoxes();
  if (table_ != nullptr) overlay_.Update(table_->overlay_text);
  // The tooltip of the seat under the pointer; it goes when the seat empties.
  const int32_t hovered = tooltip_.HoveredSeat();
  if (hovered >= 0) {
    // The tooltip asks the table's seat flags as well as the seat state. It stays while the table
    // still marks the seat taken.
    const int32_t s = blocks_[hovered].record;
    const bool taken =
        seats_[s].state != STUD_SEAT_EMPTY || (table_ != nullptr && (table_->seat_flags[s] & kSeatOccupied) != 0);
    tooltip_.Update(seconds, taken, table_ != nullptr ? table_->seat_names[s] : "",
                    frame_.HasSurfaces() ? frame_.BackBuffer() : nullptr, fonts_[0], mouse_x_, mouse_y_);
  }
}

// ---- Erase ----------------------------------------------------------------------------------------------

void SevenCardsClass::EraseFrame() {
  if (!frame_.HasSurfaces()) return;
  platform::HDC back = frame_.BackBuffer();
  platform::HDC background = frame_.Background();
  // Erased areas gathered from here on decide what is painted again this frame.
  erase_marks_.Begin();
  platform::RECT r, label;
  const auto erase_stack = [&](ChipStack& stack) {
    // A stack gives back both its chips rectangle and its label rectangle, and both are noted.
    if (stack.Erase(back, background, &r, &label)) {
      erase_marks_.NoteErased(r);
      erase_marks_.NoteErased(label);
    }
  };
  erase_stack(house_take_);
  for (ChipStack& pile : won_) erase_stack(pile);
  erase_stack(player_chips_);
  erase_stack(return_chips_);
  for (StudSeatBlock& block : blocks_) {
    for (ChipStack& pile : block.piles) erase_stack(pile);
  }
  for (ChipStack& pot : pots_) erase_stack(pot);
  if (action_bar_.EraseUncovered(back, background, &r)) erase_marks_.NoteErased(r);
  if (ante_bar_.EraseUncovered(back, background, &r)) erase_marks_.NoteErased(r);
  for (StudSeatBlock& block : blocks_) {
    if (block.plate.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  }
  if (fold_confirm_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  // The cards' old places.
  if (animator_.DirtyListOverflowed()) frame_.RedrawEverything();
  animator_.EraseDirtyRects(back, background);
  for (int32_t i = 0; i < animator_.GetDirtyCount(); ++i) {
    int32_t place = 0;
    bool erase_only = false;
    if (animator_.GetDirtyRect(i, &r, &place, &erase_only)) erase_marks_.NoteErased(r);
  }
  // The all-ins text.
  int32_t all_ins = -1;
  // Tournaments and tables without a local seat use -1, which clears the text and stops it being
  // drawn.
  if (tournament_ == 0 && local_seat_ >= 0) all_ins = seats_[local_seat_].all_in_remaining;
  // The area is restored and the text rebuilt only when the count changed. An unchanged count
  // costs nothing.
  if (all_ins != all_ins_shown_) {
    const platform::RECT area{kStatusRect.left, kStatusRect.top, kStatusRect.right - 1, kStatusRect.bottom - 1};
    EraseMarks_Restore(back, background, area);
    erase_marks_.NoteErased(area);
    all_ins_shown_ = all_ins;
    all_ins_text_[0] = '\0';
    if (all_ins >= 0) std::snprintf(all_ins_text_, sizeof all_ins_text_, "All-Ins Remaining:%d", all_ins);
    all_ins_draw_ = all_ins >= 0;
  }
  if (overlay_.Erase(back, background, fonts_[0], &r)) erase_marks_.NoteErased(r);
  if (tooltip_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  // A pending full redraw copies the whole background to the back buffer and remarks everything.
  // The overlap marking below is then pointless, so the step ends here.
  if (frame_.RedrawAllPending()) {
    (void)platform::BitBlt(back, 0, 0, GameFrame::kWidth, GameFrame::kHeight, background, 0, 0, platform::SRCCOPY);
    RedrawAll();
    return;
  }
  // What an erased area touches is painted again, and what lies over a widget painted again (a
  // plate over a card in flight) is painted again after it.
  erase_marks_.MarkOverlaps([this](const platform::RECT& area) { MarkOverlapping(area); },
                            [this](std::vector<platform::RECT>* out) { CollectRepainted(out); });
}

// Lists the rectangles of everything that will be painted this frame: stacks and visible plates
// that need a redraw, and dirty seat cards. Anything lying over these must then be painted after
// them.
void SevenCardsClass::CollectRepainted(std::vector<platform::RECT>* out) const {
  platform::RECT r, label;
  const auto stack = [&](const ChipStack& s) {
    if (!s.NeedsRedraw()) return;
    s.GetRects(&r, &label);
    if (!IsNone(r)) out->push_back(r);
    if (!IsNone(label)) out->push_back(label);
  };
  stack(house_take_);
  for (const ChipStack& pot : pots_) stack(pot);
  for (const ChipStack& pile : won_) stack(pile);
  stack(player_chips_);
  stack(return_chips_);
  for (const StudSeatBlock& block : blocks_) {
    for (const ChipStack& pile : block.piles) stack(pile);
    if (block.plate.IsVisible() && block.plate.NeedsRedraw()) out->push_back(EraseMarks_PlateRect(block.plate));
  }
  // The community place is left out of this list, whereas MarkOverlapping includes it.
  for (int32_t place = 0; place < SevenCardsAnimator::kCommunityPlace; ++place) {
    for (int32_t c = 0; c < SevenCardsAnimator::kMaxCards; ++c) {
      if (animator_.IsCardDirty(place, c) && animator_.GetCardRect(place, c, &r) && !IsNone(r)) out->push_back(r);
    }
  }
}

void SevenCardsClass::MarkOverlapping(const platform::RECT& area) {
  // A stack painted again is erased first, never painted over itself.
  const auto mark_stack = [this, &area](ChipStack& stack) {
    if (EraseMarks_StackTouches(stack, area)) erase_marks_.MarkStack(stack);
  };
  mark_stack(house_take_);
  for (ChipStack& pot : pots_) mark_stack(pot);
  for (ChipStack& pile : won_) mark_stack(pile);
  mark_stack(player_chips_);
  mark_stack(return_chips_);
  for (StudSeatBlock& block : blocks_) {
    for (ChipStack& pile : block.piles) mark_stack(pile);
    if (block.plate.IsVisible() && Rect_Overlaps(EraseMarks_PlateRect(block.plate), area)) block.plate.RequestFullRedraw();
  }
  for (int32_t place = 0; place <= SevenCardsAnimator::kCommunityPlace; ++place) animator_.MarkOverlapping(place, area);
  platform::RECT r;
  if (fold_confirm_.GetRect(&r) && Rect_Overlaps(r, area)) fold_confirm_.Invalidate();
  option_bar_.GetRect(&r);
  if (!IsNone(r) && Rect_Overlaps(r, area)) option_bar_.InvalidateOptions();
  // The bars' band runs the full width, from the higher of the two bars' tops to the bottom of the
  // frame. Any touch redraws both bars.
  const platform::RECT bars{0, std::min(action_bar_.GetY(), ante_bar_.GetY()), GameFrame::kWidth - 1,
                            GameFrame::kHeight - 1};
  if (Rect_Overlaps(bars, area)) {
    action_bar_.RequestFullRedraw();
    ante_bar_.RequestFullRedraw();
  }
  EraseMarks_MarkButtons(&check_boxes_, 8, area);
  tooltip_.MarkIfTouched(area);
  overlay_.MarkIfTouched(area);
  const platform::RECT status{kStatusRect.left, kStatusRect.top, kStatusRect.right - 1, kStatusRect.bottom - 1};
  // The text is marked only while a count is shown.
  if (all_ins_shown_ >= 0 && Rect_Overlaps(status, area)) all_ins_draw_ = 1;
}

// ---- Paint ----------------------------------------------------------------------------------------------

void SevenCardsClass::ListDrawn(bool drawn, const platform::RECT& r) {
  // Only painted widgets with a real rectangle reach the window's dirty list.
  if (drawn && !IsNone(r)) frame_.AddDirty(r);
}

// A label is drawn with soft edges over what lies under it, so painted again over itself its
// letters thicken: a pile painted again because a neighbour was erased gets the place of its label
// back from the table picture first.
void SevenCardsClass::DrawStack(ChipStack& stack) {
  // Only a stack about to be painted with a visible label needs the background under its label
  // restored.
  if (stack.NeedsRedraw() && stack.IsLabelVisible()) {
    platform::RECT chips, label;
    stack.GetRects(&chips, &label);
    if (!IsNone(label)) EraseMarks_Restore(frame_.BackBuffer(), frame_.Background(), label);
  }
  EraseMarks_DrawStack(&frame_, stack);
}

void SevenCardsClass::DrawSeatPiles(int32_t side) {
  // Blocks are visited in kPileVisit order and kept only when their pile side matches, so each
  // side is drawn in its own fixed order.
  for (int32_t b : kPileVisit) {
    if (kStudPileSide[b] != side) continue;
    StudSeatBlock& block = blocks_[b];
    // The player's and the returned chips are drawn before the block's own piles, so the piles lie
    // over them.
    if (player_chips_seat_ == b) DrawStack(player_chips_);
    if (return_chips_seat_ == b) DrawStack(return_chips_);
    // pile_order picks the direction: piles 0 to 3, or 3 to 0. Later piles cover earlier ones.
    if (block.pile_order != 0) {
      for (int32_t k = 0; k < 4; ++k) DrawStack(block.piles[k]);
    } else {
      for (int32_t k = 3; k >= 0; --k) DrawStack(block.piles[k]);
    }
  }
}

void SevenCardsClass::PaintFrame(float seconds) {
  if (!frame_.HasSurfaces()) return;
  platform::HDC back = frame_.BackBuffer();
  (void)platform::SelectObject(back, fonts_[0]);
  if (table_ != nullptr) {
    // The status strip repaints in full when a full redraw is pending or an erase touched its
    // fixed area.
    const bool full = frame_.RedrawAllPending() || erase_marks_.FixedAreaTouched();
    // room is the number of dirty slots left, never below 0. The loop adds at most that many of
    // the strip's rectangles.
    const int32_t room = std::max(0, GameFrame::kMaxDirty - frame_.Dirty().Count());
    platform::RECT rects[GameFrame::kMaxDirty + 1];
    int32_t count = 0;
    table_->PaintStatus(back, seconds, chat_line_ != nullptr ? chat_line_->GetText() : "", frame_.Background(), full,
                        rects, &count, room);
    for (int32_t i = 0; i < count && i < room; ++i) frame_.AddDirty(rects[i]);
  }
  platform::RECT r;
  // In the error state the table widgets are skipped. The all-ins text, clock, overlay and tooltip
  // are still painted.
  if (game_state_ != GAMESTATE_ERROR) {
    DrawStack(house_take_);
    // The cards at rest lie under the chips; the cards in flight and the community card are drawn
    // after them, so a dealt card passes over the pots and bets.
    const CardSheet* sheet = FaceSheet();
    (void)animator_.Draw(back, sheet, false, false, SevenCardsAnimator::SeatCards::kSettled);
    // Side-1 piles lie under the pots and side-0 piles over them, all between the settled cards
    // and the cards in flight.
    DrawSeatPiles(1);
    for (ChipStack& pot : pots_) DrawStack(pot);
    DrawSeatPiles(0);
    (void)animator_.Draw(back, sheet, true, true, SevenCardsAnimator::SeatCards::kInFlight);
    for (int32_t place = 0; place <= SevenCardsAnimator::kCommunityPlace; ++place) {
      for (int32_t c = 0; c < SevenCardsAnimator::kMaxCards; ++c) {
        // Only cards whose rectangle changed are listed. The changed flags are then cleared so the
        // next frame starts fresh.
        if (animator_.GetChangedCardRect(place, c, &r)) ListDrawn(true, r);
      }
    }
    animator_.ClearChangedFlags();
    // Won piles are drawn after the cards in flight, so they stay on top of them.
    for (ChipStack& pile : won_) DrawStack(pile);
    ListDrawn(option_bar_.Draw(back) && option_bar_.GetShownRect(&r), r);
    ListDrawn(action_bar_.Draw(back) && action_bar_.GetDrawnRect(&r), r);
    ListDrawn(ante_bar_.Draw(back) && ante_bar_.GetDrawnRect(&r), r);
    for (StudSeatBlock& block : blocks_) {
      if (!block.plate.NeedsRedraw()) continue;
      ListDrawn(block.plate.Draw(back) && block.plate.GetDirtyRect(&r), r);
    }
    {
      // While the confirmation is closing it is still drawn, but its rectangle is not added to the
      // dirty list.
      const bool closing = fold_confirm_.GetTransition() == -1;
      const bool drawn = fold_confirm_.NeedsRedraw() && fold_confirm_.Draw(back);
      if (!closing) ListDrawn(drawn && fold_confirm_.GetDirtyRect(&r), r);
    }
    // The check boxes add their own rectangles to the frame's dirty list.
    check_boxes_.Draw(back, frame_.Background(), frame_.RedrawAllPending(), &frame_.Dirty());
  }
  (void)platform::SetTextColor(back, kTextColour);
  if (all_ins_draw_ != 0 && all_ins_shown_ >= 0) {
    // The text is drawn on a clean background (drawn twice, its letters would thicken); only its
    // own box is restored, which keeps clear of the status strip's button above it.
    if (status_font_ != nullptr) (void)platform::SelectObject(back, status_font_);
    platform::RECT measure{0, 0, 0, 0};
    (void)platform::DrawText(back, all_ins_text_, -1, &measure, platform::DT_CALCRECT | platform::DT_SINGLELINE);
    // The text is centred within a band from the status rectangle's left edge to kStatusTextRight
    // inclusive: 446 + 1 - 342 = 105 pixels. Text 95 wide starts at 342 + (105 - 95) / 2 = 347.
    // Wider text is clipped to the band for the restored box.
    const int32_t band = kStatusTextRight + 1 - kStatusRect.left;
    const int32_t w = std::min<int32_t>(measure.right - measure.left, band);
    const int32_t h = measure.bottom - measure.top;
    const int32_t left = kStatusRect.left + (band - w) / 2;
    // The box sits on the status rectangle's bottom edge and is as tall as the measured text.
    const platform::RECT box{left, kStatusRect.bottom - h, left + w - 1, kStatusRect.bottom - 1};
    EraseMarks_Restore(back, frame_.Background(), box);
    platform::RECT area{kStatusRect.left, kStatusRect.top, kStatusTextRight + 1, kStatusRect.bottom};
    (void)platform::DrawText(back, all_ins_text_, -1, &area,
                             platform::DT_CENTER | platform::DT_BOTTOM | platform::DT_SINGLELINE);
    (void)platform::SelectObject(back, fonts_[0]);
    ListDrawn(true, box);
  }
  // Cleared every frame, so the text is drawn only on frames that ask for it.
  all_ins_draw_ = 0;
  CountDownTimers(seconds);
  // The clock is drawn after the timers count down, and the warning is checked after that. The
  // overlay and tooltip come last so they lie on top.
  ListDrawn(turn_clock_.Draw(back, frame_.Background(), kClockBar, &r), r);
  CheckTurnWarning();
  ListDrawn(overlay_.Draw(back, kOverlayFill, &r), r);
  ListDrawn(tooltip_.Draw(back, &r), r);
}

// ---- Input ----------------------------------------------------------------------------------------------

int32_t SevenCardsClass::BlockAt(int32_t x, int32_t y) const {
  // Returns the first visible plate whose rectangle holds the point, with right and bottom edges
  // exclusive, or -1 when no plate does.
  for (int32_t b = 0; b < kStudSeats; ++b) {
    const HoldemPlayerSeat& plate = blocks_[b].plate;
    if (!plate.IsVisible()) continue;
    if (x >= plate.GetX() && x < plate.GetX() + plate.GetWidth() && y >= plate.GetY() &&
        y < plate.GetY() + plate.GetHeight()) {
      return b;
    }
  }
  return -1;
}

int SevenCardsClass::OnMouseMove(int32_t x, int32_t y, int left_button_held) {
  // The tooltip is dropped on every move and only set again below, over another player's plate.
  tooltip_.Leave(true);
  (void)platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_ARROW));
  mouse_x_ = x;
  mouse_y_ = y;
  (void)check_boxes_.OnMouseMove(x, y, left_button_held != 0);
  // A return of 0 means a widget took the move; -1 means the pointer is over no plate.
  if (game_started_ != 0 && (ante_bar_.HitTest(x, y) >= 0 || action_bar_.HitTest(x, y) >= 0)) return 0;
  if (fold_confirm_.HitTest(x, y) != -1) return 0;
  const int32_t b = BlockAt(x, y);
  if (b < 0) return -1;
  const int32_t s = blocks_[b].record;
  const HoldemPlayerSeat& plate = blocks_[b].plate;
  // Open seats and the player's own seat get no tooltip.
  if (plate.IsOpenSeat() || s == local_seat_) return 0;
  tooltip_.Hover(b, table_ != nullptr ? table_->seat_names[s] : "");
  return 0;
}

int SevenCardsClass::OnLButtonDown(int32_t x, int32_t y) {
  // Any earlier press is cancelled first, so only this press can become a click on release.
  check_boxes_.CancelPress();
  (void)check_boxes_.OnMouseDown(x, y);
  for (int32_t id = 0; id < 8; ++id) {
    platform::RECT r;
    // Box edges count as inside here, unlike BlockAt. A press on a shown box stops every widget
    // below it.
    if (check_boxes_.IsButtonShown(id) && check_boxes_.GetButtonRect(id, &r) && x >= r.left && x <= r.right &&
        y >= r.top && y <= r.bottom) {
      return 0;
    }
  }
  // The bars take presses only once the game has started.
  if (game_started_ != 0 && (ante_bar_.OnMouseDown(x, y) >= 0 || action_bar_.OnMouseDown(x, y) >= 0)) return 0;
  if (fold_confirm_.OnMouseDown(mouse_x_, mouse_y_) >= 0) return 0;
  if (ClickOptionBar(&option_bar_, x, y)) return 0;
  for (StudSeatBlock& block : blocks_) {
    if (block.plate.OnMouseDown(x, y)) return 0;
  }
  return -1;
}

int SevenCardsClass::OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) {
  (void)table_window;
  // Releases are tried in this order: check boxes, the confirmation, the action bar, the ante bar,
  // then the seats. The first that takes the release ends the handling.
  const int32_t box = check_boxes_.OnMouseUp(x, y);
  if (box >= 0 && box < 8) {
    // Ids 3 and above are the checked boxes of each pair. OnCheckBoxClick tells the pairs apart by
    // id alone.
    OnCheckBoxClick(box, box >= 3);
    return 0;
  }
  const int32_t confirm = fold_confirm_.OnMouseUp(x, y);
  if (confirm == STUDCMD_FOLD_POPUP || confirm == STUDCMD_CHECK_POPUP) {
    OnPopUpClick(confirm);
    return 0;
  }
  if (game_started_ != 0) {
    const int32_t action = action_bar_.OnMouseUp(x, y);
    if (action >= 0) {
      OnActionClick(action);
      return 0;
    }
    const int32_t ante = ante_bar_.OnMouseUp(x, y);
    if (ante == STUDCMD_ANTE || ante == STUDCMD_ANTE_SECOND) {
      OnAnteClick(ante);
      return 0;
    }
  }
  // Without a seat, releasing over the first open plate asks the table for that seat. Seated
  // players' plates still get the release for their own state.
  if (local_seat_ < 0) {
    for (StudSeatBlock& block : blocks_) {
      if (block.plate.OnMouseUp(x, y) && block.plate.IsOpenSeat()) {
        if (table_ != nullptr) table_->RequestSeat(block.record);
        seat_clicked_ = 1;
        break;
      }
    }
  } else {
    for (StudSeatBlock& block : blocks_) (void)block.plate.OnMouseUp(x, y);
  }
  return -1;
}

void SevenCardsClass::OnRButtonUp(platform::HINSTANCE instance, platform::HWND table_window, int32_t x, int32_t y) {
  (void)x;
  (void)y;
  // Uses the last position seen by OnMouseMove rather than the release point.
  const int32_t b = BlockAt(mouse_x_, mouse_y_);
  if (b < 0 || table_ == nullptr) return;
  const int32_t s = blocks_[b].record;
  if (blocks_[b].plate.IsOpenSeat() || s == local_seat_) return;
  const char* name = table_->seat_names[s];
  // A seat without a name opens no notes.
  if (name[0] == '\0') return;
  table_->OpenPlayerNotes(instance, table_window, name);
}

void SevenCardsClass::OnChar(int character) {
  // Only a seated player with a chat line can type.
  if (local_seat_ < 0 || chat_line_ == nullptr) return;
  if (character == kEnter) {
    // Enter sends a non-empty line when there is a table. The line is cleared in every case, sent
    // or not.
    if (chat_line_->GetLength() > 0 && table_ != nullptr) (void)table_->SendChat(chat_line_->GetText());
    chat_line_->Clear();
    return;
  }
  chat_line_->AddChar(character);
}
