/*
 * Draws and animates the seat plates around a card table. Every seat shares one plate image, its
 * fonts, text rectangles, action timing and one off-screen work surface, all held in a
 * function-local static; the first seat's constructor starts this state and the last seat's
 * destructor frees it. Setters and mouse handlers raise a redraw level and set a dirty flag. Each
 * tick, Update advances the turn blink and the action iris and forgets the last paint, then Draw
 * paints the plate, then GetDirtyRect reports the area Draw touched. An open plate is copied
 * straight from the image, while a taken plate's cell and texts are first composed on the work
 * surface; Hide defers clearing to Erase, which restores the area from a background DC.
 */
#include "cclient/widgets/holdem_player_seat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "cclient/base/player_flags.h"
#include "cclient/widgets/bitmap_file.h"
#include "cclient/widgets/fitting_font.h"

namespace {

using platform::HDC;
using platform::RECT;

constexpr platform::COLORREF kTextColour = platform::RGB(250, 250, 250);

// What every seat shares.
struct SharedSeatState {
  // Count of constructed seats; the first creates the reserved font and the last frees everything
  // below.
  int32_t live_seats = 0;
  // Set by the first LoadSharedImage and cleared by the last destructor; while it is set, further
  // loads change nothing.
  bool image_loaded = false;
  BitmapFile plate;
  // Both sizes start equal, since LoadSharedImage sets both; PaintOpen takes cells at x 0 and
  // open_width, PaintTaken takes cells from 2 x taken_width on.
  int32_t taken_width = 0, taken_height = 0;
  int32_t open_width = 0, open_height = 0;
  // Columns at each side of a plate that may hold the key colour; with zero, every column is
  // copied keyed on every draw.
  int32_t taken_inset = 0, open_inset = 0;
  platform::COLORREF key = platform::RGB(255, 255, 255);
  RECT text_rect{0, 0, 0, 0};
  RECT name_rect{0, 0, 0, 0};
  // Seconds of the action animation: the name closing into the action, the action alone, the name
  // opening again.
  float grow = 0.5f, hold = 1.0f, shrink = 0.5f;
  platform::HFONT name_font = nullptr;
  platform::HFONT winner_font = nullptr;
  platform::HFONT action_font = nullptr;
  // Bold 18-pixel font made by the first seat, used for "Reserved" and selected first while
  // composing texts.
  platform::HFONT reserved_font = nullptr;
  // The name, winner and action fonts with smaller sizes of the same faces for texts that are
  // wider than their rectangle in the given size (by FontKind).
  FittingFont fitting[3];
  // Made on the first taken paint by any seat and sized for the larger of the two plate sizes.
  HDC work_dc = nullptr;
  platform::HBITMAP work_bitmap = nullptr;
};

SharedSeatState& Shared() {
  static SharedSeatState state;
  return state;
}

// The name and chips keep the text rectangle's rows but span the whole taken plate, columns 0 to
// taken_width - 1, once a width is known.
void UpdateNameRect() {
  SharedSeatState& s = Shared();
  s.name_rect = s.text_rect;
  if (s.taken_width > 0) {
    s.name_rect.left = 0;
    s.name_rect.right = s.taken_width - 1;
  }
}

void DrawLine(HDC dc, const char* text, RECT rect, uint32_t format) {
  platform::DrawText(dc, text, static_cast<int32_t>(std::strlen(text)), &rect, format);
}

// The font kinds whose descriptions are kept.
enum FontKind : int32_t { kNameFont = 0, kWinnerFont = 1, kActionFont = 2 };

// Selects the font of `kind` into the DC, or, when `text` is wider than `width` in it, the largest
// smaller size of the same face in which it fits.
void SelectFitting(HDC dc, int32_t kind, const char* text, int32_t width) {
  Shared().fitting[kind].SelectFor(dc, text, -1, width);
}

// Right minus left, one less than the inclusive width that Update computes.
int32_t RectWidth(const RECT& rect) { return rect.right - rect.left; }

// Restricts drawing to the ellipse inscribed in `rect` (minus the ellipse in `hole` when given),
// offset by the work surface's origin.
void ClipToEllipse(HDC dc, const RECT& rect, const RECT* hole) {
  const platform::HRGN region = platform::CreateEllipticRgnIndirect(&rect);
  if (hole != nullptr) {
    const platform::HRGN inner = platform::CreateEllipticRgnIndirect(hole);
    platform::CombineRgn(region, region, inner, platform::RGN_DIFF);
    platform::DeleteObject(inner);
  }
  // GDI selects a copy of the clip region, so the region is deleted as soon as the clip is set.
  platform::SelectClipRgn(dc, region);
  platform::DeleteObject(region);
}

}  // namespace

// ---- Shared -----------------------------------------------------------------------------------

bool HoldemPlayerSeat::LoadSharedImage(const char* file_name, int32_t width, int32_t height,
                                       platform::COLORREF key, int32_t inset) {
  SharedSeatState& s = Shared();
  // Only the first load counts; the load's result is ignored and the image is marked loaded
  // regardless.
  if (s.image_loaded) return true;
  (void)LoadBitmapFile(file_name, &s.plate);
  s.taken_width = s.open_width = width;
  s.taken_height = s.open_height = height;
  s.taken_inset = s.open_inset = inset;
  s.key = key;
  s.image_loaded = true;
  UpdateNameRect();
  return true;
}

void HoldemPlayerSeat::SetTextRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Shared().text_rect = {left, top, right, bottom};
  UpdateNameRect();
}

void HoldemPlayerSeat::SetActionTiming(float grow, float hold, float shrink) {
  SharedSeatState& s = Shared();
  s.grow = grow;
  s.hold = hold;
  s.shrink = shrink;
}

void HoldemPlayerSeat::CreateFonts(platform::LOGFONT name_font, platform::LOGFONT winner_font,
                                   platform::LOGFONT action_font) {
  SharedSeatState& s = Shared();
  // Fonts are made only once; later calls with other descriptions keep the first fonts, though the
  // fitting fonts are pointed at them again.
  if (s.name_font == nullptr) s.name_font = platform::CreateFontIndirect(&name_font);
  if (s.winner_font == nullptr) s.winner_font = platform::CreateFontIndirect(&winner_font);
  if (s.action_font == nullptr) s.action_font = platform::CreateFontIndirect(&action_font);
  s.fitting[kNameFont].SetFont(s.name_font);
  s.fitting[kWinnerFont].SetFont(s.winner_font);
  s.fitting[kActionFont].SetFont(s.action_font);
}

int32_t HoldemPlayerSeat::LiveSeats() { return Shared().live_seats; }

// ---- One seat -------------------------------------------------------------------------------

HoldemPlayerSeat::HoldemPlayerSeat() {
  SharedSeatState& s = Shared();
  // Only the first live seat creates the reserved font, and only if none is left.
  if (s.live_seats++ == 0 && s.reserved_font == nullptr) {
    s.reserved_font = platform::CreateFont(18, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, platform::VARIABLE_PITCH, "Arial");
  }
}

HoldemPlayerSeat::~HoldemPlayerSeat() {
  SharedSeatState& s = Shared();
  // Only the last seat to go frees the shared resources; clearing the handles and image_loaded
  // lets a later first seat load and create them anew.
  if (--s.live_seats > 0) return;
  ReleaseBitmapFile(&s.plate);
  for (FittingFont& fitting : s.fitting) fitting.SetFont(nullptr);
  for (platform::HFONT* font : {&s.name_font, &s.winner_font, &s.action_font, &s.reserved_font}) {
    platform::DeleteObject(*font);
    *font = nullptr;
  }
  platform::DeleteDC(s.work_dc);
  platform::DeleteObject(s.work_bitmap);
  s.work_dc = nullptr;
  s.work_bitmap = nullptr;
  s.image_loaded = false;
}

void HoldemPlayerSeat::CopyText(char* out, int32_t size, const char* text) {
  if (text == nullptr) text = "";
  // size must be at least 1; longer texts are cut to size - 1 characters, so size 4 keeps "abc" of
  // "abcdef".
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(size - 1));
  std::memcpy(out, text, length);
  out[length] = '\0';
}

void HoldemPlayerSeat::SetTransparentDraw(TransparentDraw* drawer) {
  drawer_ = drawer;
  if (drawer_ == nullptr) return;
  const SharedSeatState& s = Shared();
  // The drawer is sized once for the larger of the taken and open plates.
  drawer_->Reserve(std::max(s.taken_width, s.open_width), std::max(s.taken_height, s.open_height));
}

void HoldemPlayerSeat::SetPositions(int32_t taken_x, int32_t taken_y, int32_t open_x, int32_t open_y) {
  taken_x_ = taken_x;
  taken_y_ = taken_y;
  open_x_ = open_x;
  open_y_ = open_y;
}

void HoldemPlayerSeat::SetOpen(bool open) {
  // A hidden seat, or a change between open and taken, is fully repainted and made visible; the
  // same state on a visible seat repaints nothing.
  if (!(visible_ && open_ == open)) {
    redraw_level_ = kFullRedraw;
    dirty_ = true;
    visible_ = true;
    open_ = open;
  }
  // Opening always wipes the player's texts and stops the blink, action and winner display, even
  // with no change of state.
  if (open) {
    turn_blink_ = false;
    action_showing_ = false;
    winner_ = false;
    name_[0] = chips_[0] = action_[0] = '\0';
  }
}

void HoldemPlayerSeat::TextsChanged() {
  // A pending full repaint is never lowered to a text-only one.
  if (redraw_level_ != kFullRedraw) redraw_level_ = kTextRedraw;
  dirty_ = true;
}

void HoldemPlayerSeat::SetName(const char* text) {
  char copy[kTextSize];
  CopyText(copy, kTextSize, text);
  // The truncated copy is compared, so setting the same text again causes no redraw.
  if (std::strcmp(copy, name_) == 0) return;
  std::memcpy(name_, copy, sizeof name_);
  TextsChanged();
}

void HoldemPlayerSeat::SetChipsText(const char* text) {
  char copy[kTextSize];
  CopyText(copy, kTextSize, text);
  if (std::strcmp(copy, chips_) == 0) return;
  std::memcpy(chips_, copy, sizeof chips_);
  TextsChanged();
}

void HoldemPlayerSeat::SetActionText(const char* text) {
  // Not compared with the old text; a pending text-only repaint stays text-only, and nothing
  // pending becomes a full repaint.
  CopyText(action_, kTextSize, text);
  if (redraw_level_ == kNoRedraw) redraw_level_ = kFullRedraw;
  dirty_ = true;
}

void HoldemPlayerSeat::SetUserName(const char* name) {
  // A name too long for the buffer is dropped rather than cut, so PaintTaken then passes an empty
  // name to PlayerFlagsGet.
  if (name == nullptr || std::strlen(name) >= static_cast<size_t>(kUserNameSize)) {
    user_name_[0] = '\0';
    return;
  }
  CopyText(user_name_, kUserNameSize, name);
}

void HoldemPlayerSeat::SetReserved(bool reserved) {
  if (reserved_ == reserved) return;
  reserved_ = reserved;
  // An open seat switches between the open plate and the taken picture with "Reserved", so the
  // whole plate is repainted; a taken seat only changes its texts.
  if (open_) {
    redraw_level_ = kFullRedraw;
  } else {
    TextsChanged();
  }
  dirty_ = true;
}

void HoldemPlayerSeat::SetWinner() {
  winner_ = true;
  TextsChanged();
}

void HoldemPlayerSeat::ClearWinner() {
  winner_ = false;
  TextsChanged();
}

bool HoldemPlayerSeat::StartTurnBlink() {
  // Hidden and open seats never blink, and a running action display blocks the blink.
  if (!visible_ || open_ || action_showing_) {
    turn_blink_ = false;
    return false;
  }
  // A second start while blinking keeps the phase and still returns true; a first start begins
  // unlit, with the first change after 0.5 s.
  if (!turn_blink_) {
    turn_blink_ = true;
    blink_lit_ = false;
    blink_timer_ = 0;
    redraw_level_ = kFullRedraw;
    dirty_ = true;
  }
  return true;
}

void HoldemPlayerSeat::StopTurnBlink() {
  turn_blink_ = false;
  // Leaves the plate lit, repainting only if the blink had left it unlit.
  if (!open_ && !blink_lit_) {
    blink_lit_ = true;
    redraw_level_ = kFullRedraw;
    dirty_ = true;
  }
}

bool HoldemPlayerSeat::ShowAction() {
  // The animation then runs in Update, which also marks the seat for a full repaint on every tick.
  if (!visible_ || open_ || action_showing_) return false;
  action_elapsed_ = 0;
  turn_blink_ = false;
  action_showing_ = true;
  return true;
}

void HoldemPlayerSeat::HideAction() {
  if (!action_showing_) return;
  action_showing_ = false;
  redraw_level_ = kFullRedraw;
  dirty_ = true;
}

void HoldemPlayerSeat::Hide() {
  visible_ = false;
  // The plate stays on screen until Erase copies the background over it.
  erase_pending_ = true;
}

void HoldemPlayerSeat::Show() {
  visible_ = true;
  redraw_level_ = kFullRedraw;
  dirty_ = true;
}

bool HoldemPlayerSeat::GetIris(platform::RECT* out) const {
  if (!iris_active_) return false;
  *out = iris_;
  return true;
}

int32_t HoldemPlayerSeat::GetWidth() const { return open_ ? Shared().open_width : Shared().taken_width; }
int32_t HoldemPlayerSeat::GetHeight() const { return open_ ? Shared().open_height : Shared().taken_height; }

// ---- Mouse ----------------------------------------------------------------------------------

int32_t HoldemPlayerSeat::HitTest(int32_t x, int32_t y) {
  const SharedSeatState& s = Shared();
  // Always tests the open position and size with strict bounds, so the outer pixels miss: open_x_
  // 100 and width 50 hit x 101 to 149.
  const bool over = open_x_ < x && x < open_x_ + s.open_width && open_y_ < y && y < open_y_ + s.open_height;
  // Only an entry or exit changes the hover state, and only an open unreserved seat repaints for
  // it.
  if (over != hover_) {
    hover_ = over;
    InvalidateOpenSeat();
  }
  // Leaving the seat cancels a press, so a later release outside reports nothing.
  if (!over) {
    pressed_ = false;
    return 0;
  }
  // Over the seat: -1 when hidden, 2 when taken or reserved, 1 when open.
  if (!visible_) return -1;
  if (!open_ || reserved_) return 2;
  return 1;
}

bool HoldemPlayerSeat::OnMouseDown(int32_t x, int32_t y) {
  const int32_t hit = HitTest(x, y);
  // Only a hit on a visible seat starts a press, though a hidden seat's -1 still returns true.
  pressed_ = hit > 0;
  return hit != 0;
}

bool HoldemPlayerSeat::OnMouseUp(int32_t x, int32_t y) {
  if (!pressed_) return false;
  // A press counts when released anywhere over the seat.
  return HitTest(x, y) != 0;
}

// ---- Frame ----------------------------------------------------------------------------------

void HoldemPlayerSeat::Update(float seconds) {
  // A hidden seat paints nothing, so nothing of an earlier frame stays to report.
  painted_ = 0;
  // The iris exists only on ticks that compute one below.
  iris_active_ = false;
  if (!visible_) return;
  const SharedSeatState& s = Shared();
  if (action_showing_) {
    action_elapsed_ += seconds;
    redraw_level_ = kFullRedraw;
    dirty_ = true;
    const float total = s.grow + s.hold + s.shrink;
    if (action_elapsed_ >= total) {
      action_showing_ = false;
    } else {
      // f is how far the name has closed: 0 the iris is the whole text rectangle, 1 it is gone.
      float f = -1;
      // With grow 0.5, hold 1 and shrink 0.5: at 0.25 s f is 0.5; from 0.5 to 1.5 s f stays -1 and
      // there is no iris; at 1.75 s f is (2 - 1.75) / 0.5 = 0.5.
      if (action_elapsed_ < s.grow) {
        f = s.grow > 0 ? action_elapsed_ / s.grow : 1;
      } else if (action_elapsed_ > s.grow + s.hold) {
        f = s.shrink > 0 ? (total - action_elapsed_) / s.shrink : 0;
      }
      if (f >= 0) {
        // Inclusive size: for a text rectangle 0..99, f 0.5 gives dx 25 and an iris of 25..74,
        // while f 1 gives 50..49, which counts as no iris.
        const int32_t w = s.text_rect.right - s.text_rect.left + 1;
        const int32_t h = s.text_rect.bottom - s.text_rect.top + 1;
        const int32_t dx = static_cast<int32_t>(std::trunc(w * f * 0.5));
        const int32_t dy = static_cast<int32_t>(std::trunc(h * f * 0.5));
        iris_ = {s.text_rect.left + dx, s.text_rect.top + dy, s.text_rect.right - dx, s.text_rect.bottom - dy};
        iris_active_ = iris_.left < iris_.right && iris_.top < iris_.bottom;
      }
    }
  }
  if (!open_ && !action_showing_) {
    if (!turn_blink_) {
      blink_lit_ = true;
    } else {
      blink_timer_ += seconds;
      // At most one toggle per tick; subtracting keeps the remainder, so a 0.6 s tick leaves 0.1 s
      // toward the next toggle.
      if (blink_timer_ >= 0.5f) {
        blink_lit_ = !blink_lit_;
        redraw_level_ = kFullRedraw;
        dirty_ = true;
        blink_timer_ -= 0.5f;
      }
    }
  }
  // An open reserved seat is always lit and never shows an action.
  if (open_ && reserved_) {
    blink_lit_ = true;
    action_showing_ = false;
  }
}

bool HoldemPlayerSeat::Draw(HDC dc) {
  const SharedSeatState& s = Shared();
  // Nothing is painted for a hidden seat or before the plate image has a DC.
  if (!visible_ || s.plate.dc == nullptr) return false;
  if (!always_redraw_ && redraw_level_ == kNoRedraw) return false;
  const bool full = always_redraw_ || redraw_level_ == kFullRedraw;
  if (open_ && !reserved_) {
    PaintOpen(dc, full);
  } else {
    PaintTaken(dc, full);
  }
  const int32_t inset = open_ ? s.open_inset : s.taken_inset;
  // A text-only repaint of an inset plate skipped the edges, and GetDirtyRect narrows its
  // rectangle by reading this value.
  painted_ = (inset > 0 && !full) ? kTextRedraw : kFullRedraw;
  redraw_level_ = kNoRedraw;
  return true;
}

void HoldemPlayerSeat::CopyPlate(HDC source, int32_t source_x, HDC dc, bool full) {
  const SharedSeatState& s = Shared();
  const int32_t width = GetWidth();
  const int32_t height = GetHeight();
  // The inset is capped at half the width so the middle copy never has negative width; with width
  // 120 and inset 10, a full draw keys columns 0..9 and 110..119, and every draw copies the middle
  // 100 columns.
  const int32_t inset = std::min(open_ ? s.open_inset : s.taken_inset, width / 2);
  auto keyed = [&](int32_t from, int32_t columns) {
    if (columns <= 0) return;
    if (drawer_ != nullptr) {
      // A drawer set by SetTransparentDraw takes the place of DrawTransparentBitmap.
      drawer_->Draw(source, source_x + from, 0, columns, height, dc, GetX() + from, GetY(), s.key);
    } else {
      DrawTransparentBitmap(source, source_x + from, 0, columns, height, dc, GetX() + from, GetY(), s.key);
    }
  };
  if (inset <= 0) {
    keyed(0, width);
    return;
  }
  // The edges may hold the key colour (rounded corners) and are redrawn only with the whole
  // plate; the middle is copied as it is.
  if (full) {
    keyed(0, inset);
    keyed(width - inset, inset);
  }
  platform::BitBlt(dc, GetX() + inset, GetY(), width - 2 * inset, height, source, source_x + inset, 0,
                   platform::SRCCOPY);
}

void HoldemPlayerSeat::PaintOpen(HDC dc, bool full) {
  const SharedSeatState& s = Shared();
  // The cell at x 0 is the normal look, the cell at open_width the hovered one.
  CopyPlate(s.plate.dc, hover_ ? s.open_width : 0, dc, full);
}

void HoldemPlayerSeat::PaintTaken(HDC dc, bool full) {
  SharedSeatState& s = Shared();
  const int32_t width = std::max(s.taken_width, s.open_width);
  const int32_t height = std::max(s.taken_height, s.open_height);
  if (s.work_dc == nullptr) {
    s.work_dc = platform::CreateCompatibleDC(dc);
    s.work_bitmap = platform::CreateCompatibleBitmap(dc, width, height);
    platform::SelectObject(s.work_dc, s.work_bitmap);
    // The plate DC is given the target's mapping mode once, when the work surface is made.
    platform::SetMapMode(s.plate.dc, platform::GetMapMode(dc));
  }
  // Two bits of the player's flags pick one of four cell pairs after the open pair: taken_width
  // 100, flags 1 and unlit give 2 x 2 x 100 + 100 = 500.
  const int32_t flags = PlayerFlagsGet(user_name_) & 3;
  const bool lit = action_showing_ || blink_lit_;
  const int32_t cell_x = (flags + 1) * 2 * s.taken_width + (lit ? 0 : s.taken_width);
  platform::BitBlt(s.work_dc, 0, 0, GetWidth(), GetHeight(), s.plate.dc, cell_x, 0, platform::SRCCOPY);
  // Texts go onto the work copy, so the shared plate image stays unchanged.
  ComposeTexts(s.work_dc);
  CopyPlate(s.work_dc, 0, dc, full);
}

void HoldemPlayerSeat::ComposeTexts(HDC work) {
  using namespace platform;
  const SharedSeatState& s = Shared();
  SetBkMode(work, TRANSPARENT);
  SetTextColor(work, kTextColour);
  // Selecting the reserved font first captures the previous font, which is put back at the end.
  const HFONT old_font = SelectObject(work, s.reserved_font);
  // A name or an amount wider than the plate is drawn in a smaller size of its font.
  auto name_and_chips = [&]() {
    // Fitted 6 pixels narrower than the name rectangle; the name sits at its top and the chips at
    // its bottom.
    SelectFitting(work, kNameFont, name_, RectWidth(s.name_rect) - 6);
    DrawLine(work, name_, s.name_rect, DT_TOP | DT_CENTER | DT_SINGLELINE);
    SelectFitting(work, kNameFont, chips_, RectWidth(s.name_rect) - 6);
    DrawLine(work, chips_, s.name_rect, DT_BOTTOM | DT_CENTER | DT_SINGLELINE);
  };
  if (action_showing_) {
    // The name draws inside the iris and the action in the text ellipse outside it, so the name
    // closes into the action and later opens out of it; with no iris, during the hold, the action
    // fills the whole ellipse.
    if (iris_active_) {
      ClipToEllipse(work, iris_, nullptr);
      name_and_chips();
    }
    ClipToEllipse(work, s.text_rect, iris_active_ ? &iris_ : nullptr);
    SelectFitting(work, kActionFont, action_, RectWidth(s.text_rect));
    DrawLine(work, action_, s.text_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Clipping is removed so that later drawing on the shared work surface is not cut.
    SelectClipRgn(work, nullptr);
  } else if (open_ && reserved_) {
    if (s.reserved_font != nullptr) SelectObject(work, s.reserved_font);
    DrawLine(work, "Reserved", s.text_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else if (winner_) {
    SelectFitting(work, kWinnerFont, "Winner", RectWidth(s.text_rect));
    DrawLine(work, "Winner", s.text_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else if (name_[0] != '\0') {
    name_and_chips();
  }
  if (old_font != nullptr) SelectObject(work, old_font);
}

bool HoldemPlayerSeat::Erase(HDC destination, HDC background, platform::RECT* out) {
  // Acts once per Hide, using the size that matches the current open state.
  if (!erase_pending_) return false;
  erase_pending_ = false;
  const int32_t width = GetWidth();
  const int32_t height = GetHeight();
  platform::BitBlt(destination, GetX(), GetY(), width, height, background, GetX(), GetY(), platform::SRCCOPY);
  *out = {GetX(), GetY(), GetX() + width - 1, GetY() + height - 1};
  // The reported rectangle is inclusive; a zero size returns false.
  return width > 0 && height > 0;
}

bool HoldemPlayerSeat::GetDirtyRect(platform::RECT* out) const {
  // Reports only after a Draw since the last Update and while dirty_ is set; a text-only paint
  // leaves out the inset columns on each side.
  if (painted_ == 0 || !dirty_) return false;
  const int32_t inset = painted_ == kTextRedraw ? (open_ ? Shared().open_inset : Shared().taken_inset) : 0;
  *out = {GetX() + inset, GetY(), GetX() + GetWidth() - 1 - inset, GetY() + GetHeight() - 1};
  return true;
}

void HoldemPlayerSeat::RequestFullRedraw() {
  // With nothing pending, the coming full repaint is not reported by GetDirtyRect; if a repaint is
  // already pending, dirty_ keeps its value.
  if (redraw_level_ == kNoRedraw) dirty_ = false;
  redraw_level_ = kFullRedraw;
}

void HoldemPlayerSeat::Invalidate() {
  redraw_level_ = kFullRedraw;
  dirty_ = true;
}

void HoldemPlayerSeat::InvalidateOpenSeat() {
  // Only open unreserved seats show the hover cell, so only they repaint on a hover change.
  if (open_ && !reserved_) Invalidate();
}
