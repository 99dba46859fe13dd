// How the Hold'em table paints itself each frame: every widget advances (UpdateFrame), erases
// what it left (EraseFrame) and is painted again when it changed or when something under or over
// it was erased (DrawFrame). Only the changed rectangles go to the window (GameFrame::Present),
// unless the whole picture is to be copied.
//
// Overlaps (the kit's erase marks): every erased rectangle marks the widgets it touches for
// repainting; then every widget that will be repainted marks the widgets it touches in turn, so
// that what lay under or over a changed widget is painted again in drawing order.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cclient/games/holdem/holdem.h"
#include "cclient/games/holdem/holdem_draw_layout.h"
#include "cclient/table/table.h"
#include "cclient/widgets/table_layout.h"

namespace {

// The order in which the seats' bet piles are painted; the first six positions (the top of the
// table) before the pots, the last four after the working stacks.
constexpr int32_t kPileOrder[kHoldemSeats] = {0, 9, 1, 8, 2, 7, 5, 6, 3, 4};
// The first six entries of kPileOrder are painted before the pots, the remaining four after the
// working stacks.
constexpr int32_t kTopPileSeats = 6;

// The side of its piles on which each position's bet total stands: the label side its bet piles
// are given (read as the piles read it), which points from the piles towards the middle of the
// table.
constexpr int32_t kLabelSide[kHoldemSeats][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},  {0, 1},
                                                 {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};

constexpr platform::COLORREF kTextColour = 0xEEEEEE;
constexpr platform::COLORREF kOverlayFill = platform::RGB(21, 78, 57);
constexpr platform::COLORREF kClockBar = platform::RGB(200, 0, 0);
// The fill behind a bet total while BetLabelBoxed holds for that position.
constexpr platform::COLORREF kLabelBox = 0x606060;

bool IsNone(const platform::RECT& r) { return EraseMarks_IsNone(r); }

// The brush is created and deleted on every fill.
void FillColour(platform::HDC dc, const platform::RECT& r, platform::COLORREF colour) {
  platform::HBRUSH brush = platform::CreateSolidBrush(colour);
  (void)platform::FillRect(dc, &r, brush);
  (void)platform::DeleteObject(brush);
}

}  // namespace

// ---- Whole-picture redraw ----

void HoldemClass::RedrawAll() {
  // Flags every widget for a full repaint; without drawing surfaces nothing happens. Each seat's
  // bet total is flagged too. The plate's player details are refreshed only while the plate's name
  // still matches the player at that server seat.
  if (!frame_.HasSurfaces()) return;
  auto mark_stack = [](ChipStack& stack) { stack.MarkDirty(); };
  for (ChipStack& pot : pots_) mark_stack(pot);
  for (HoldemSeatRecord& seat : seats_) {
    for (ChipStack& pile : seat.bets) mark_stack(pile);
    mark_stack(seat.combined);
    seat.plate.RequestFullRedraw();
    if (std::strcmp(seat.plate.GetUserName(), players_[seat.server_seat % kHoldemSeats].name) == 0) {
      RefreshPlayer(seat.plate.GetUserName());
    }
    // The pointer difference gives the seat's position index, 0 to 9.
    draw_.bet_label_redraw[&seat - seats_] = true;
  }
  for (ChipStack& pile : working_) mark_stack(pile);
  mark_stack(deal_pile_);
  mark_stack(refund_pile_);
  for (CardDealer* dealer : Dealers()) {
    for (int32_t s = 0; s < dealer->SeatCount(); ++s) dealer->MarkSeatDirty(s);
  }
  dealer_button_.Invalidate();
  option_bar_.InvalidateOptions();
  for (HoldemPopUpWindow* window : {&fold_confirm_, &more_money3_, &more_money2_}) window->Invalidate();
  bet_window_.Invalidate();
  action_bar_.RequestFullRedraw();
  // The seat-option bar has eight buttons, ids 0 to 7.
  for (int32_t id = 0; id < 8; ++id) seat_options_.InvalidateButton(id);
  overlay_.RequestRedraw();
  // The all-ins text is repainted only if a count has been shown (all_ins_shown starts negative
  // until then).
  draw_.all_ins_draw = draw_.all_ins_shown >= 0;
  tooltip_.RequestRedraw();
  frame_.RedrawEverything();
}

// Collects the non-null dealers in a fixed order (hole, board, board copy, board muck, then each
// seat's muck). The update, erase, mark and collect passes all walk them in this order.
std::vector<CardDealer*> HoldemClass::Dealers() const {
  std::vector<CardDealer*> dealers;
  for (CardDealer* dealer : {hole_dealer_.get(), board_dealer_.get(), board_copy_dealer_.get(),
                             board_muck_dealer_.get()}) {
    if (dealer != nullptr) dealers.push_back(dealer);
  }
  for (const auto& dealer : seat_muck_dealers_) {
    if (dealer != nullptr) dealers.push_back(dealer.get());
  }
  return dealers;
}

// ---- Update ----

void HoldemClass::UpdateFrame(float seconds) {
  // Nothing advances before the game starts or once it is in error.
  if (game_started_ == 0 || game_state_ == GAMESTATE_ERROR) return;
  dealer_button_.Update(seconds);
  // pots_[4] steps apart from the other four pots, early in the pass as in EraseFrame.
  pots_[4].Update(seconds);
  for (CardDealer* dealer : Dealers()) dealer->Update(seconds);
  for (ChipStack& pile : working_) pile.Update(seconds);
  for (int32_t p = 0; p < kHoldemSeats; ++p) {
    HoldemSeatRecord& seat = seats_[p];
    for (ChipStack& pile : seat.bets) pile.Update(seconds);
    seat.combined.Update(seconds);
    // The deal and refund piles advance inside the loop turn of the seat their plate index names,
    // so each steps at most once per frame, and not at all when that index is outside 0 to 9.
    if (deal_plate_ == p) deal_pile_.Update(seconds);
    if (refund_plate_ == p) refund_pile_.Update(seconds);
  }
  for (int32_t i = 0; i < 4; ++i) pots_[i].Update(seconds);
  if (widgets_built_ != 0) {
    (void)option_bar_.Update(seconds, -1, -1);
    action_bar_.Update(seconds, mouse_x_, mouse_y_);
  }
  for (HoldemSeatRecord& seat : seats_) seat.plate.Update(seconds);
  for (HoldemPopUpWindow* window : {&fold_confirm_, &more_money3_, &more_money2_}) {
    window->Update(seconds, mouse_x_, mouse_y_);
  }
  bet_window_.Update(seconds, mouse_x_, mouse_y_);
  UpdateSeatOptionButtons();
  UpdateAllInsText();
  if (table_ != nullptr) overlay_.Update(table_->overlay_text);
  UpdateTooltip(seconds);
}

void HoldemClass::UpdateAllInsText() {
  // Cash games only, and only with a local player. A negative count, or one already shown, changes
  // nothing. The old text is erased only if something was shown before. Example: shown 2, count 3
  // writes "All-Ins Remaining:3" and sets both erase and draw.
  if (tournament_ != 0 || local_player_id_ < 0) return;
  const int32_t count = players_[local_player_id_].all_ins_remaining;
  if (count < 0 || count == draw_.all_ins_shown) return;
  std::snprintf(draw_.all_ins_text, sizeof draw_.all_ins_text, "All-Ins Remaining:%d", count);
  draw_.all_ins_erase = draw_.all_ins_shown >= 0;
  draw_.all_ins_shown = count;
  draw_.all_ins_draw = true;
}

void HoldemClass::UpdateTooltip(float seconds) {
  // Only while a seat is hovered. The name comes from the table host's seat names when there is a
  // table, otherwise from the player record.
  const int32_t position = tooltip_.HoveredSeat();
  if (position < 0) return;
  const int32_t s = static_cast<int32_t>(seats_[position].server_seat % kHoldemSeats);
  const char* name = table_ != nullptr ? table_->seat_names[s] : players_[s].name;
  tooltip_.Update(seconds, players_[s].status != SEAT_EMPTY, name, frame_.HasSurfaces() ? frame_.BackBuffer() : nullptr,
                  fonts_[1], mouse_x_, mouse_y_);
}

// ---- Erase ----

void HoldemClass::EraseFrame() {
  // Restores the background under every widget that will change this frame and notes each restored
  // rect. MarkOverlaps then spreads repaint marks to whatever lies under or over those rects.
  if (game_started_ == 0 || game_state_ == GAMESTATE_ERROR || !frame_.HasSurfaces()) return;
  platform::HDC back = frame_.BackBuffer();
  platform::HDC background = frame_.Background();
  erase_marks_.Begin();
  platform::RECT r, label;
  auto erase_stack = [&](ChipStack& stack) {
    // A stack reports both its own rect and its label's rect.
    if (stack.Erase(back, background, &r, &label)) {
      erase_marks_.NoteErased(r);
      erase_marks_.NoteErased(label);
    }
  };
  if (dealer_button_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  erase_stack(pots_[4]);
  for (CardDealer* dealer : Dealers()) {
    for (int32_t s = 0; s < dealer->SeatCount(); ++s) {
      for (int32_t c = 0; c < dealer->CardsPerSeat(); ++c) {
        // Card rects are noted before EraseCards restores them, while the dealer still knows where
        // each card was painted.
        if (dealer->GetCardEraseRect(s, c, &r)) erase_marks_.NoteErased(r);
      }
    }
    (void)dealer->EraseCards(back, background);
  }
  for (ChipStack& pile : working_) erase_stack(pile);
  erase_stack(deal_pile_);
  erase_stack(refund_pile_);
  for (int32_t p = 0; p < kHoldemSeats; ++p) {
    HoldemSeatRecord& seat = seats_[p];
    // Counting noted rects before and after this seat's piles shows whether any of them was
    // erased; if so, its bet total must be redrawn.
    const size_t before = erase_marks_.Erased().size();
    for (ChipStack& pile : seat.bets) erase_stack(pile);
    erase_stack(seat.combined);
    if (erase_marks_.Erased().size() != before) draw_.bet_label_redraw[p] = true;
    // Called for every seat, so a total whose amount or box changed is erased even when its piles
    // did not move.
    EraseBetLabel(p);
  }
  for (int32_t i = 0; i < 4; ++i) erase_stack(pots_[i]);
  if (action_bar_.EraseUncovered(back, background, &r)) erase_marks_.NoteErased(r);
  for (HoldemSeatRecord& seat : seats_) {
    if (seat.plate.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  }
  for (HoldemPopUpWindow* window : {&fold_confirm_, &more_money3_, &more_money2_}) {
    if (window->Erase(back, background, &r)) erase_marks_.NoteErased(r);
  }
  if (bet_window_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  if (draw_.all_ins_erase && tournament_ == 0) {
    // Right and bottom are pulled in by one, as every rect noted here and in the dirty list is
    // stored (see bet_label_rects_).
    const platform::RECT area{all_ins_rect_.left, all_ins_rect_.top, all_ins_rect_.right - 1, all_ins_rect_.bottom - 1};
    EraseMarks_Restore(back, background, area);
    erase_marks_.NoteErased(area);
    // One-shot: set by UpdateAllInsText only when the count changes.
    draw_.all_ins_erase = false;
  }
  if (overlay_.Erase(back, background, fonts_[1], &r)) erase_marks_.NoteErased(r);
  if (tooltip_.Erase(back, background, &r)) erase_marks_.NoteErased(r);
  // What lay under or over an erased area, then what lies over a widget that is repainted.
  erase_marks_.MarkOverlaps([this](const platform::RECT& area) { MarkOverlapping(area); },
                            [this](std::vector<platform::RECT>* out) { CollectRepainted(out); });
}

// A total is redrawn when its amount or boxed state differs from what was painted, or when it was
// flagged. In that case its old rect is restored and noted. The rect is then reset to none so it
// is not erased twice before DrawBetLabel records a new one.
void HoldemClass::EraseBetLabel(int32_t position) {
  const uint64_t amount = ShownBetTotal(position);
  if (amount != draw_.bet_label_amount[position]) draw_.bet_label_redraw[position] = true;
  if (BetLabelBoxed(position) != draw_.bet_label_boxed[position]) draw_.bet_label_redraw[position] = true;
  if (!draw_.bet_label_redraw[position]) return;
  platform::RECT& old = bet_label_rects_[position];
  if (old.left >= 0 && !IsNone(old)) {
    EraseMarks_Restore(frame_.BackBuffer(), frame_.Background(), old);
    erase_marks_.NoteErased(old);
  }
  old = platform::RECT{-1, -1, -1, -1};
}

// The totals of the two bottom positions stand on a dark box while another player there holds
// cards (their backs lie just below those piles).
bool HoldemClass::BetLabelBoxed(int32_t position) const {
  // Only positions 4 and 5 sit above the face-down hole cards.
  if (position != 4 && position != 5) return false;
  const int32_t s = static_cast<int32_t>(seats_[position].server_seat % kHoldemSeats);
  // Boxed when that seat is not the local player and the hole dealer holds its first card.
  return s != local_player_id_ && hole_dealer_ != nullptr && hole_dealer_->HasCard(s, 0);
}

// The seat's combined pile plus each of its bet piles.
uint64_t HoldemClass::BetTotal(int32_t position) const {
  const HoldemSeatRecord& seat = seats_[position];
  uint64_t total = seat.combined.GetAmount();
  for (const ChipStack& pile : seat.bets) total += pile.GetAmount();
  return total;
}

// The total stands beside the piles where they rest: while a seat's chips are on their way to the
// pots they carry no total, as a chip stack's own label is hidden in flight (else every seat's
// total would travel with its chips and pile up over the others at the pot).
uint64_t HoldemClass::ShownBetTotal(int32_t position) const {
  const HoldemSeatRecord& seat = seats_[position];
  auto away = [](const ChipStack& pile) {
    // A pile is away when it holds chips but is not at its home position.
    return pile.GetAmount() > 0 && (pile.GetX() != pile.GetHomeX() || pile.GetY() != pile.GetHomeY());
  };
  if (away(seat.combined)) return 0;
  for (const ChipStack& pile : seat.bets) {
    if (away(pile)) return 0;
  }
  return BetTotal(position);
}

// Called for each erased or repainted area, it flags every widget whose rect touches that area. A
// touched bet total is also erased at once, since text is never painted over itself.
void HoldemClass::MarkOverlapping(const platform::RECT& area) {
  platform::RECT r;
  if (dealer_button_.GetRect(&r) && Rect_Overlaps(r, area)) dealer_button_.Invalidate();
  // A stack or a bet total painted again is erased first, never painted over itself.
  auto mark_stack = [this, &area](ChipStack& stack) {
    if (EraseMarks_StackTouches(stack, area)) erase_marks_.MarkStack(stack);
  };
  for (ChipStack& pot : pots_) mark_stack(pot);
  for (ChipStack& pile : working_) mark_stack(pile);
  mark_stack(deal_pile_);
  mark_stack(refund_pile_);
  for (int32_t p = 0; p < kHoldemSeats; ++p) {
    HoldemSeatRecord& seat = seats_[p];
    for (ChipStack& pile : seat.bets) mark_stack(pile);
    mark_stack(seat.combined);
    if (bet_label_rects_[p].left >= 0 && Rect_Overlaps(bet_label_rects_[p], area)) {
      draw_.bet_label_redraw[p] = true;
      EraseBetLabel(p);
    }
    // Hidden plates are skipped; the plate rect is the one the erase kit computes.
    if (seat.plate.IsVisible() && Rect_Overlaps(EraseMarks_PlateRect(seat.plate), area)) seat.plate.RequestFullRedraw();
  }
  for (CardDealer* dealer : Dealers()) {
    for (int32_t s = 0; s < dealer->SeatCount(); ++s) {
      for (int32_t c = 0; c < dealer->CardsPerSeat(); ++c) {
        // Only cards that are present, placed on screen and not already dirty are marked.
        if (dealer->HasCard(s, c) && dealer->GetCardRect(&r, s, c) && !IsNone(r) && Rect_Overlaps(r, area) &&
            !dealer->IsCardDirty(s, c)) {
          dealer->MarkCardDirty(s, c);
        }
      }
    }
  }
  for (HoldemPopUpWindow* window : {&fold_confirm_, &more_money3_, &more_money2_}) {
    if (window->GetRect(&r) && Rect_Overlaps(r, area)) window->Invalidate();
  }
  if (bet_window_.GetRect(&r) && Rect_Overlaps(r, area)) bet_window_.Invalidate();
  if (widgets_built_ != 0) {
    // The returned flag is not checked; a none rect simply fails the test below.
    option_bar_.GetRect(&r);
    if (!IsNone(r) && Rect_Overlaps(r, area)) option_bar_.InvalidateOptions();
    // The action bar's area runs the full frame width from its top edge to the bottom of the
    // frame.
    const platform::RECT bar{0, action_bar_.GetY(), GameFrame::kWidth - 1, GameFrame::kHeight - 1};
    if (Rect_Overlaps(bar, area)) action_bar_.RequestFullRedraw();
  }
  EraseMarks_MarkButtons(&seat_options_, 8, area);
  tooltip_.MarkIfTouched(area);
  overlay_.MarkIfTouched(area);
  const platform::RECT all_ins{all_ins_rect_.left, all_ins_rect_.top, all_ins_rect_.right - 1, all_ins_rect_.bottom - 1};
  // The all-ins text is repainted only once a count has been shown.
  if (draw_.all_ins_shown >= 0 && Rect_Overlaps(all_ins, area)) draw_.all_ins_draw = true;
}

// Gathers the rects of every widget flagged to repaint. MarkOverlaps marks what touches them, so
// widgets above are painted again after them.
void HoldemClass::CollectRepainted(std::vector<platform::RECT>* out) {
  platform::RECT r, label;
  auto stack = [&](const ChipStack& s) {
    if (!s.NeedsRedraw()) return;
    s.GetRects(&r, &label);
    if (!IsNone(r)) out->push_back(r);
    if (!IsNone(label)) out->push_back(label);
  };
  // Only counted when the button will redraw and reports a rect.
  if (dealer_button_.NeedsRedraw() && dealer_button_.GetRect(&r)) out->push_back(r);
  for (const ChipStack& pot : pots_) stack(pot);
  for (const ChipStack& pile : working_) stack(pile);
  stack(deal_pile_);
  stack(refund_pile_);
  for (const HoldemSeatRecord& seat : seats_) {
    for (const ChipStack& pile : seat.bets) stack(pile);
    stack(seat.combined);
    if (seat.plate.IsVisible() && seat.plate.NeedsRedraw()) out->push_back(EraseMarks_PlateRect(seat.plate));
  }
  for (CardDealer* dealer : Dealers()) {
    for (int32_t s = 0; s < dealer->SeatCount(); ++s) {
      for (int32_t c = 0; c < dealer->CardsPerSeat(); ++c) {
        if (!dealer->HasCard(s, c) || !dealer->IsCardDirty(s, c)) continue;
        if (dealer->GetCardRect(&r, s, c) && !IsNone(r)) out->push_back(r);
        // Where the card is painted this frame (a card in flight, or one that has just landed,
        // lies elsewhere than last drawn): what lies over it there is painted after it.
        if (dealer->GetCardScreenRect(s, c, &r) && !IsNone(r)) out->push_back(r);
      }
    }
  }
  for (HoldemPopUpWindow* window : {&fold_confirm_, &more_money3_, &more_money2_}) {
    if (window->NeedsRedraw() && window->GetRect(&r)) out->push_back(r);
  }
  if (bet_window_.NeedsRedraw() && bet_window_.GetRect(&r)) out->push_back(r);
}

// ---- Draw ----

void HoldemClass::ListDrawn(bool drawn, const platform::RECT& r) {
  // Adds a rect to the frame's dirty list only when something was drawn and the rect is real.
  if (drawn && !IsNone(r)) frame_.AddDirty(r);
}

// Painting goes through the erase kit so a marked stack is redrawn after being erased.
void HoldemClass::DrawStack(ChipStack& stack) { EraseMarks_DrawStack(&frame_, stack); }

// Draws only the cards the flags select. When list is set, each changed card's rect joins the
// dirty list and the changed flags are cleared. When list is not set, the flags survive for the
// listed draw later in the frame, which is how the hole dealer is painted in two passes.
void HoldemClass::DrawDealer(CardDealer* dealer, bool moving, bool face_up, bool face_down, bool list) {
  if (dealer == nullptr) return;
  (void)dealer->Draw(frame_.BackBuffer(), &card_painter_, moving, face_up, face_down, nullptr);
  if (!list) return;
  platform::RECT r;
  for (int32_t s = 0; s < dealer->SeatCount(); ++s) {
    for (int32_t c = 0; c < dealer->CardsPerSeat(); ++c) {
      if (dealer->GetChangedCardRect(s, c, &r)) ListDrawn(true, r);
    }
  }
  dealer->ClearChangedFlags();
}

// When both plate indices name this seat, the refund pile wins. The mover is painted under the bet
// piles when layout_flags[1] is set and over them otherwise. layout_flags[0] picks whether the bet
// piles are painted 0 to 3 or 3 to 0.
void HoldemClass::DrawSeatPiles(int32_t position) {
  HoldemSeatRecord& seat = seats_[position];
  ChipStack* mover = nullptr;
  if (deal_plate_ == position) mover = &deal_pile_;
  if (refund_plate_ == position) mover = &refund_pile_;
  if (mover != nullptr && seat.layout_flags[1] != 0) DrawStack(*mover);
  if (seat.layout_flags[0] != 0) {
    for (int32_t k = 0; k < 4; ++k) DrawStack(seat.bets[k]);
  } else {
    for (int32_t k = 3; k >= 0; --k) DrawStack(seat.bets[k]);
  }
  DrawStack(seat.combined);
  if (mover != nullptr && seat.layout_flags[1] == 0) DrawStack(*mover);
  // The total is painted last, over the piles.
  DrawBetLabel(position);
}

void HoldemClass::DrawBetLabel(int32_t position) {
  // The amount and boxed state painted are recorded so the next EraseBetLabel can tell whether
  // they changed. A total of 0 records the change but paints nothing.
  if (!draw_.bet_label_redraw[position]) return;
  draw_.bet_label_redraw[position] = false;
  const uint64_t amount = ShownBetTotal(position);
  draw_.bet_label_amount[position] = amount;
  draw_.bet_label_boxed[position] = BetLabelBoxed(position);
  if (amount == 0) return;
  HoldemSeatRecord& seat = seats_[position];
  // Starts empty; if no pile reports a rect, no total is painted.
  platform::RECT piles{0, 0, -1, -1};
  auto add = [&piles](const ChipStack& pile) {
    platform::RECT r;
    if (pile.GetStackRect(&r)) Rect_Union(&piles, r);
  };
  for (const ChipStack& pile : seat.bets) add(pile);
  add(seat.combined);
  if (IsNone(piles)) return;
  char text[32];
  HoldemDraw_BetTotalText(text, sizeof text, amount, whole_units_ != 0);
  platform::HDC dc = frame_.BackBuffer();
  platform::HFONT old = platform::SelectObject(dc, fonts_[1]);
  platform::RECT measure{0, 0, 0, 0};
  (void)platform::DrawText(dc, text, -1, &measure, platform::DT_CALCRECT);
  const int32_t w = measure.right - measure.left;
  const int32_t h = measure.bottom - measure.top;
  // ChipStack_LabelBox places a w×h box beside the piles' union, on the side kLabelSide gives for
  // this position.
  platform::RECT box = ChipStack_LabelBox(piles, kLabelSide[position][0], kLabelSide[position][1], w, h);
  if (draw_.bet_label_boxed[position]) FillColour(dc, box, kLabelBox);
  (void)platform::DrawText(dc, text, -1, &box, 0);
  (void)platform::SelectObject(dc, old);
  // Stored with inclusive edges so the next EraseBetLabel restores exactly this area.
  bet_label_rects_[position] = platform::RECT{box.left, box.top, box.right - 1, box.bottom - 1};
  ListDrawn(true, bet_label_rects_[position]);
}

void HoldemClass::DrawFrame(float seconds) {
  // Needs the table host and drawing surfaces; steps 1 and 3 to 8 run even before the game starts.
  if (table_ == nullptr || !frame_.HasSurfaces()) return;
  platform::HDC back = frame_.BackBuffer();
  // The table font stays selected after the frame (`KeepTableFont`).
  (void)platform::SelectObject(back, fonts_[1]);
  // 1. The table host's status strip.
  {
    // The strip is painted whole while a full redraw is pending or when an erase touched its fixed
    // area.
    const bool full = frame_.RedrawAllPending() || erase_marks_.FixedAreaTouched();
    // The host may fill only the dirty slots left in the frame. The buffer holds one extra entry
    // so it is never empty when room is 0.
    const int32_t room = std::max(0, GameFrame::kMaxDirty - frame_.Dirty().Count());
    std::vector<platform::RECT> rects(static_cast<size_t>(room) + 1);
    int32_t count = 0;
    table_->PaintStatus(back, seconds, chat_line_ != nullptr ? chat_line_->GetText() : "", frame_.Background(), full,
                        rects.data(), &count, room);
    for (int32_t i = 0; i < count && i < room; ++i) frame_.AddDirty(rects[static_cast<size_t>(i)]);
  }
  (void)platform::SetTextColor(back, kTextColour);
  platform::RECT r;
  if (game_started_ != 0 && game_state_ != GAMESTATE_ERROR) {
    // 2. The widgets, bottom to top.
    if (dealer_button_.NeedsRedraw()) ListDrawn(dealer_button_.Draw(back) && dealer_button_.GetDirtyRect(&r), r);
    {
      platform::HFONT label_font = platform::SelectObject(back, fonts_[0]);
      DrawStack(pots_[4]);
      (void)platform::SelectObject(back, label_font);
    }
    // Face-down hole cards at rest go first, under everything; the moving and face-up ones follow
    // at 763, which also lists and clears their changed flags.
    DrawDealer(hole_dealer_.get(), false, false, true, false);
    DrawDealer(board_dealer_.get(), true, true, true, true);
    DrawDealer(board_copy_dealer_.get(), true, true, true, true);
    DrawDealer(board_muck_dealer_.get(), true, true, true, true);
    // Top-of-table piles go first; then the pots and working stacks are painted over them, and the
    // bottom four piles after those.
    for (int32_t i = 0; i < kTopPileSeats; ++i) DrawSeatPiles(kPileOrder[i]);
    for (int32_t i = 0; i < 4; ++i) DrawStack(pots_[i]);
    for (ChipStack& pile : working_) DrawStack(pile);
    for (int32_t i = kTopPileSeats; i < kHoldemSeats; ++i) DrawSeatPiles(kPileOrder[i]);
    DrawDealer(hole_dealer_.get(), true, true, false, true);
    for (auto& dealer : seat_muck_dealers_) DrawDealer(dealer.get(), true, true, true, true);
    if (widgets_built_ != 0) {
      ListDrawn(option_bar_.Draw(back) && option_bar_.GetShownRect(&r), r);
      ListDrawn(action_bar_.Draw(back) && action_bar_.GetDrawnRect(&r), r);
    }
    for (HoldemSeatRecord& seat : seats_) {
      if (!seat.plate.NeedsRedraw()) continue;
      ListDrawn(seat.plate.Draw(back) && seat.plate.GetDirtyRect(&r), r);
    }
    for (HoldemPopUpWindow* window : {&fold_confirm_, &more_money3_, &more_money2_}) {
      // A closing window still paints, but its rect is not listed here.
      const bool closing = window->GetTransition() == -1;
      const bool drawn = window->NeedsRedraw() && window->Draw(back);
      if (!closing) ListDrawn(drawn && window->GetDirtyRect(&r), r);
    }
    {
      const bool closing = bet_window_.GetTransition() == -1;
      const bool drawn = bet_window_.NeedsRedraw() && bet_window_.Draw(back);
      if (!closing) ListDrawn(drawn && bet_window_.GetDirtyRect(&r), r);
    }
    // The seat-option buttons add their own dirty rects to the frame.
    seat_options_.Draw(back, frame_.Background(), frame_.RedrawAllPending(), &frame_.Dirty());
  }
  // 3. "All-Ins Remaining".
  if (tournament_ == 0 && draw_.all_ins_draw && draw_.all_ins_shown >= 0) {
    platform::RECT area = all_ins_rect_;
    (void)platform::DrawText(back, draw_.all_ins_text, -1, &area, all_ins_format_);
    ListDrawn(true, platform::RECT{all_ins_rect_.left, all_ins_rect_.top, all_ins_rect_.right - 1,
                                   all_ins_rect_.bottom - 1});
  }
  // Cleared every frame, so the text is only repainted when something asks again.
  draw_.all_ins_draw = false;
  // 4. The overlay text.
  ListDrawn(overlay_.Draw(back, kOverlayFill, &r), r);
  // 5. Statistics.
  RefreshStatistics(seconds, false);
  // 6. The tooltip.
  if (tooltip_.Draw(back, &r)) {
    (void)platform::SetTextColor(back, kTextColour);
    ListDrawn(true, r);
  }
  // 7. The in-turn clock.
  DrawInTurnClock();
  // 8. The low-time warning, once per turn.
  if (turn_clock_.TakeHurryWarning()) {
    // The warning lines go to chat only when the table has a chat.
    PlayTableSound(SOUND_HURRY);
    if (table_->Chat() != nullptr) {
      table_->Chat()->AddLine(back, "Time is running out.", kDealerChatColour);
      table_->Chat()->AddLine(back, "Please make your selection.", kDealerChatColour);
    }
  }
}

// The clock's rect joins the dirty list only when it was painted.
void HoldemClass::DrawInTurnClock() {
  platform::RECT drawn;
  if (turn_clock_.Draw(frame_.BackBuffer(), frame_.Background(), kClockBar, &drawn)) ListDrawn(true, drawn);
}
