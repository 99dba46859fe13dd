// The Pan table's frame. Every element remembers the rectangle it last covered and what it showed;
// when that changes it is erased from the back buffer with the clean background, every other
// element overlapping the erased rectangle is marked to be drawn again, and only the rectangles
// that changed are copied to the window.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cclient/games/pan/pan.h"
#include "cclient/table/table.h"
#include "cclient/widgets/card_images.h"
#include "cclient/widgets/money_text.h"
#include "platform/text/text.h"

namespace {

// Cards are 48 by 66 pixels; CardRect makes inclusive rectangles, so a card placed at x covers x
// through x + 47.
constexpr int32_t kCardWidth = 48;
constexpr int32_t kCardHeight = 66;
constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kBlack = 0x000000;
constexpr platform::COLORREF kGreen = 0x0AFF0A;
constexpr platform::COLORREF kRed = 0x0A0AFF;
constexpr platform::COLORREF kGrey = 0xDDDDDD;
constexpr platform::COLORREF kDarkText = 0x0E0E0E;

// The table host's own areas (status strip, chat, clock, link): an element erased over one of
// them makes the host repaint it.
constexpr platform::RECT kHostAreas[] = {{537, 386, 768, 490}, {543, 500, 780, 515}, {131, 523, 754, 537},
                                         {64, 9, 213, 25}};

// Fixed regions in inclusive coordinates; ElementRect hands them out unchanged, so each is exactly
// what its element erases and copies to the window.
constexpr platform::RECT kMuckRegion{311, 81, 383, 168};
constexpr platform::RECT kStockRegion{385, 79, 445, 188};
constexpr platform::RECT kZoneRegion{300, 266, 500, 414};
constexpr platform::RECT kPromptRegion{339, 187, 475, 296};

// Right and bottom below left and top make this rectangle empty, so IsEmpty, Overlaps and Union
// all treat it as nothing.
constexpr platform::RECT kNoRect{0, 0, -1, -1};

// Edges are inclusive, so a rectangle with right equal to left is one pixel wide, not empty.
bool IsEmpty(const platform::RECT& r) { return r.right < r.left || r.bottom < r.top; }

// Touching edges count as overlap: {0,0,10,10} and {10,10,20,20} share the pixel (10,10). An empty
// side never overlaps anything.
bool Overlaps(const platform::RECT& a, const platform::RECT& b) {
  if (IsEmpty(a) || IsEmpty(b)) return false;
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The bounding box of both. An empty side is ignored, so a union started from kNoRect grows from
// the first real rectangle.
platform::RECT Union(const platform::RECT& a, const platform::RECT& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// For example, (376,196) gives {376,196,423,261}.
platform::RECT CardRect(int32_t x, int32_t y) { return {x, y, x + kCardWidth - 1, y + kCardHeight - 1}; }

// Each edge is clamped on its own, so a rectangle lying wholly past the right edge ends with right
// below left and reads as empty.
platform::RECT ClipToFrame(platform::RECT r) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, GameFrame::kWidth - 1);
  r.bottom = std::min(r.bottom, GameFrame::kHeight - 1);
  return r;
}

// What an element shows, folded into one number: a change of any part redraws it.
class Key {
 public:
  // One FNV-1a step per byte, lowest byte first: xor the byte in, then multiply by the 64-bit FNV
  // prime. Every value adds exactly eight bytes, whatever its size.
  Key& Add(int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= static_cast<uint8_t>(value >> (8 * i));
      hash_ *= 1099511628211ull;
    }
    return *this;
  }
  // Each character is added, then -1 as a terminator, so "ab" followed by "c" hashes differently
  // from "a" followed by "bc".
  Key& Add(const char* text) {
    for (; *text != '\0'; ++text) Add(static_cast<int64_t>(*text));
    return Add(-1);
  }
  // All four edges go in, so a move or a resize changes the key even when the content is the same.
  Key& Add(const platform::RECT& r) { return Add(r.left).Add(r.top).Add(r.right).Add(r.bottom); }
  uint64_t Value() const { return hash_; }

 private:
  // The 64-bit FNV-1a offset basis. Every Key starts from it, so equal inputs give equal values
  // from frame to frame.
  uint64_t hash_ = 1469598103934665603ull;
};

// Whole-unit tables print the raw number; other tables have MoneyText_Label format the value as
// cents.
void Money(char* out, size_t size, int64_t cents, bool whole_units) {
  if (whole_units) {
    std::snprintf(out, size, "%lld", static_cast<long long>(cents));
  } else {
    MoneyText_Label(out, size, cents);
  }
}

// Without a DC the size stays 0 by 0, so element rectangles can still be worked out before the
// back buffer exists.
platform::SIZE TextSize(platform::HDC dc, const char* text) {
  platform::SIZE size{0, 0};
  if (dc != nullptr) (void)platform::GetTextExtentPoint32(dc, text, static_cast<int32_t>(std::strlen(text)), &size);
  return size;
}

// The layout rectangle is one pixel larger than the text, and DT_NOCLIP keeps the text from being
// cut at its edge anyway.
void DrawTextAt(platform::HDC dc, const char* text, int32_t x, int32_t y, platform::COLORREF colour) {
  platform::SIZE size = TextSize(dc, text);
  platform::RECT r{x, y, x + size.cx + 1, y + size.cy + 1};
  (void)platform::SetTextColor(dc, colour);
  (void)platform::DrawText(dc, text, -1, &r, platform::DT_NOCLIP | platform::DT_SINGLELINE);
}

// Black, then the colour one pixel up and left: legible on any felt.
void DrawShadowed(platform::HDC dc, const char* text, int32_t x, int32_t y, platform::COLORREF colour) {
  // The shadow goes first so the coloured text lands on top of it.
  DrawTextAt(dc, text, x + 1, y + 1, kBlack);
  DrawTextAt(dc, text, x, y, colour);
}

}  // namespace

// ---- What each element shows and where -------------------------------------------------------------------

void PanClass::ResetDrawState() {
  // Every element forgets its last rectangle, so the next frame erases nothing and only draws.
  // Phase 3 with deal_running false is the resting state StepDeal ignores.
  for (PanElement& element : elements_) element = PanElement{};
  for (PanDealSprite& sprite : sprites_) sprite = PanDealSprite{};
  model_.deal_running = false;
  model_.deal_phase = 3;
}

// Both surfaces must exist. The loop invalidates the sit buttons 0 to 6, bounded by how many
// buttons the list holds.
void PanClass::RedrawAll() {
  if (frame_.BackBuffer() == nullptr || frame_.Background() == nullptr) return;
  for (int32_t id = 0; id < buttons_.Count() && id < kPanSeats; ++id) buttons_.InvalidateButton(id);
  // The auto-post buttons stand over the table host's strip; a full redraw paints them too.
  buttons_.InvalidateButton(PANBUTTON_AUTO_POST_OFF);
  buttons_.InvalidateButton(PANBUTTON_AUTO_POST_ON);
  // The slide rectangles are folded into one bounding box and invalidated once. A slide counts
  // only when GetSlideRect returns 0.
  platform::RECT all = kNoRect;
  for (int32_t i = 0; i < slides_.Count(); ++i) {
    platform::RECT r;
    if (slides_.GetSlideRect(i, &r) == 0) all = Union(all, r);
  }
  if (!IsEmpty(all)) slides_.InvalidateArea(all.left, all.top, all.right, all.bottom);
  // The flag makes the next Tick copy the whole background over the back buffer and mark every
  // element for drawing.
  redraw_requested_ = true;
  frame_.RedrawEverything();
}

// The key starts with the element's current rectangle and then folds in every model field its
// drawing reads. UpdateSeats compares it with the key stored at the last draw to decide whether to
// erase and redraw.
uint64_t PanClass::ElementKey(int32_t id) const {
  const PanModel& m = model_;
  Key key;
  key.Add(ElementRect(id));
  switch (id) {
    case PANEL_POT:
      return key.Add(m.tops_pot).Add(m.house_take).Value();
    case PANEL_KONDITION:
      return key.Add(m.kondition_value).Value();
    case PANEL_MUCK:
      // Every muck slot goes in, empty ones included, and so does muck_count, because the count
      // chooses which scatter point each slot is drawn at.
      for (int32_t card : m.muck) key.Add(card);
      return key.Add(m.muck_count).Add(m.hover_muck).Value();
    case PANEL_STOCK:
      return key.Add(m.hover_stock).Value();
    case PANEL_HELD:
      return key.Add(m.held_card).Value();
    case PANEL_DRAGGED:
      return key.Add(m.drag_card).Value();
    case PANEL_ZONES:
      for (int32_t k = 0; k < kPanMelds; ++k) {
        key.Add(m.melds.counts[k]).Add(m.scores[k]);
        for (int32_t j = 0; j < m.melds.counts[k]; ++j) key.Add(m.melds.cards[k][j]);
      }
      // zone_under counts only while dragging, just as DrawZones uses the black pen only then.
      return key.Add(m.dragging ? m.zone_under : -1).Value();
    case PANEL_HAND:
      for (int32_t i = 0; i < m.hand_count; ++i) key.Add(m.hand[i]);
      // DrawElement skips the hand card being dragged, so the dragged index is part of what the
      // hand shows.
      return key.Add(m.dragging && m.drag_kind == PANAREA_HAND ? m.drag_index : -1).Value();
    case PANEL_PROMPT:
      // SEND_IT is in the key although ElementShown ignores it, because DrawPrompt picks its text
      // and rectangle by it.
      return key.Add(m.mask & (PANMOVE_DISCARD_HAND | PANMOVE_FINISH | PANMOVE_SEND_IT))
          .Add(m.hand_count == 0)
          .Add(m.scores[0] < 0 || m.scores[1] < 0 || m.scores[2] < 0)
          .Value();
    case PANEL_HOVER:
      return key.Add(m.hover_text).Value();
    case PANEL_WINNER:
      return key.Add(table_ != nullptr ? table_->winner_name : "").Value();
    case PANEL_OVERLAY:
      return key.Add(table_ != nullptr ? table_->overlay_text : "").Value();
    case PANEL_DEAL:
      // The clock is counted in milliseconds, so every tick of a running deal changes this key and
      // the flying cards are erased and drawn again.
      return key.Add(static_cast<int64_t>(m.deal_clock * 1000.0f)).Add(m.deal_phase).Value();
    // Seat elements are numbered by display position; SeatOfPosition maps the position to the
    // server's seat before reading its state.
    default: {
      const int32_t position = id - PANEL_SEAT_FIRST;
      const int32_t seat = SeatOfPosition(position);
      const PanSeatState& state = m.seats[seat];
      key.Add(state.flags).Add(state.amount).Add(state.cards_in_hand).Add(m.game_flags & 1);
      for (int32_t k = 0; k < kPanMelds; ++k) {
        key.Add(state.melds.counts[k]);
        for (int32_t j = 0; j < state.melds.counts[k]; ++j) key.Add(state.melds.cards[k][j]);
      }
      if (table_ != nullptr) {
        key.Add(table_->seat_names[seat]).Add(table_->seat_flags[seat]).Add(table_->seat_reserved[seat]);
        key.Add(table_->seat_amounts[seat]);
      }
      key.Add(m.kondition_value).Add(m.local_seat >= 0);
      // The result amount counts only while result_seconds is positive. The sentinel otherwise
      // makes the moment it expires a change of its own.
      key.Add(m.result_seconds > 0.0f ? m.result_amounts[seat] : 0x7FFFFFFF);
      // The seat's two mark bits are packed into 0 to 3 while marks are timed, and 0 otherwise.
      key.Add(m.mark_seconds > 0.0f ? ((m.mark_masks[0] >> seat) & 1) * 2 + ((m.mark_masks[1] >> seat) & 1) : 0);
      key.Add(m.deal_running);
      // The same brightness DrawSeat computes for the acting seat. Each change of blink level
      // redraws that seat, and below 0.465 s the level holds at 255.
      if (seat == m.acting_seat) key.Add(static_cast<int64_t>(blink_seconds_ < 0.465f ? 255 : blink_seconds_ * 274.19354f));
      return key.Value();
    }
  }
}

platform::RECT PanClass::ElementRect(int32_t id) const {
  const PanModel& m = model_;
  switch (id) {
    case PANEL_POT:
      return {420, 36, 790, 57};
    case PANEL_KONDITION:
      return {20, 36, 380, 57};
    case PANEL_MUCK:
      return kMuckRegion;
    case PANEL_STOCK:
      return kStockRegion;
    case PANEL_HELD: {
      // The fly offset shrinks with fly_progress. With fly_x -60 and progress 0.5, x is 376 - 30 =
      // 346; at progress 0 the card sits at (376,196).
      const int32_t x = 376 + static_cast<int32_t>(std::lround(m.fly_x * m.fly_progress));
      const int32_t y = 196 + static_cast<int32_t>(std::lround(m.fly_y * m.fly_progress));
      return ClipToFrame(CardRect(x, y));
    }
    case PANEL_DRAGGED:
      // The dragged card stands 10 pixels above the mouse; DrawElement draws it at the same
      // offset.
      return ClipToFrame(CardRect(m.mouse_x, m.mouse_y - 10));
    case PANEL_ZONES:
      return kZoneRegion;
    case PANEL_HAND: {
      // The hand fans out in 14-pixel steps. With 10 cards the span is 14 × 9 + 48 = 174 pixels,
      // so right is left + 173.
      if (m.hand_count == 0) return kNoRect;
      const platform::RECT first = HandCardRect(0, m.hand_count);
      return {first.left, 414, first.left + 14 * (m.hand_count - 1) + kCardWidth - 1, 414 + kCardHeight - 1};
    }
    case PANEL_PROMPT:
      return kPromptRegion;
    case PANEL_HOVER: {
      // The box is two pixels outside the hover point on the left and top, and wider than the text
      // on the right and bottom.
      const platform::SIZE size = TextSize(frame_.BackBuffer(), m.hover_text);
      return ClipToFrame({m.hover_at.x - 2, m.hover_at.y - 2, m.hover_at.x + size.cx + 6, m.hover_at.y + size.cy + 4});
    }
    case PANEL_WINNER:
      return {160, 412, 560, 440};
    case PANEL_OVERLAY: {
      platform::RECT r = kNoRect;
      // The table host measures the overlay with the same origin and spacing (400, 170, 4) that
      // DrawOverlay draws with.
      if (table_ != nullptr && frame_.BackBuffer() != nullptr) table_->GetOverlayRect(&r, frame_.BackBuffer(), 400, 170, 4);
      return r;
    }
    case PANEL_DEAL: {
      platform::RECT all = kNoRect;
      for (const PanDealSprite& sprite : sprites_) {
        if (!sprite.active) continue;
        const platform::POINT at = sprite.At(m.deal_clock);
        all = Union(all, CardRect(at.x, at.y));
      }
      // The union of where each active flying card is now; it stays empty when no sprite is
      // active.
      return IsEmpty(all) ? all : ClipToFrame(all);
    }
    default: {
      // The local player's own panel stands left of his hand, clear of the meld zones.
      if (id == PANEL_SEAT_FIRST && Seated()) return {40, 418, 300, 478};
      const platform::POINT anchor = SeatAnchor(id - PANEL_SEAT_FIRST);
      // The name line above the anchor, the card row from it, the status line under the row; a long
      // row of melds widens it.
      const PanSeatState& state = m.seats[SeatOfPosition(id - PANEL_SEAT_FIRST)];
      // One step per hidden card, capped at 20, plus a gap, and for each non-empty meld its cards
      // plus a gap. Fifteen hidden cards and a meld of 7 give 16 + 8 = 24 steps, so half is (336 +
      // 34) / 2 + 2 = 187. Ten hidden cards give only 96, so the minimum of 150 applies.
      int32_t steps = std::clamp(state.cards_in_hand, 0, 20) + 1;
      for (int32_t k = 0; k < kPanMelds; ++k) steps += state.melds.counts[k] > 0 ? state.melds.counts[k] + 1 : 0;
      const int32_t half = std::max(150, (14 * steps + kCardWidth - 14) / 2 + 2);
      // 22 pixels above the anchor for the name line, then the card row, then 18 pixels for the
      // status line.
      return ClipToFrame({anchor.x - half, anchor.y - 22, anchor.x + half, anchor.y + kCardHeight + 18});
    }
  }
}

bool PanClass::ElementShown(int32_t id) const {
  const PanModel& m = model_;
  switch (id) {
    case PANEL_POT:
      // The pot line shows while either amount is positive; DrawElement writes only the parts that
      // are positive.
      return m.tops_pot > 0 || m.house_take > 0;
    case PANEL_KONDITION:
      return m.kondition_value > 0;
    case PANEL_STOCK:
      return true;
    case PANEL_ZONES:
      // The zones hold the local player's melds; without a seat they stay empty, and the seat
      // shown at the bottom lays its name and cards across them.
      return Seated();
    case PANEL_HELD:
      // The held card hides while it is the card being dragged: dragged from the held area, or
      // from the muck pick while the held card came from the muck.
      return m.held_card >= 0 && !(m.dragging && (m.drag_kind == PANAREA_HELD ||
                                                   (m.drag_kind == PANAREA_MUCK && m.held_state == kPanHeldFromMuck)));
    case PANEL_DRAGGED:
      return m.dragging;
    case PANEL_HAND:
      return m.hand_count > 0;
    case PANEL_PROMPT:
      return (m.mask & (PANMOVE_DISCARD_HAND | PANMOVE_FINISH)) != 0;
    case PANEL_HOVER:
      return m.hover_text[0] != '\0';
    case PANEL_WINNER:
      return table_ != nullptr && table_->winner_name[0] != '\0';
    case PANEL_OVERLAY:
      return table_ != nullptr && table_->overlay_text[0] != '\0';
    case PANEL_DEAL:
      return m.deal_running;
    default:
      // Seats are always shown, since empty and reserved seats draw a label.
      return true;
  }
}

// ---- The erase pass --------------------------------------------------------------------------------------

void PanClass::AddDirty(const platform::RECT& rect) {
  // Empty rectangles add nothing. Once 200 rectangles are listed, the whole frame is marked
  // instead.
  if (IsEmpty(rect)) return;
  // A full list means more changed than is worth listing: the whole table goes out instead.
  if (frame_.Dirty().Count() >= kMaxDirty) {
    frame_.RedrawEverything();
    return;
  }
  frame_.AddDirty(rect);
}

// An element is erased at most once a frame. Its last rectangle, inclusive hence the +1 sizes, is
// restored from the background and recorded. It joins the dirty list only when no full redraw is
// pending, since a full redraw sends everything anyway.
void PanClass::EraseElement(int32_t id) {
  PanElement& element = elements_[id];
  if (element.erased || IsEmpty(element.last)) return;
  element.erased = true;
  const platform::RECT& r = element.last;
  if (frame_.BackBuffer() != nullptr) {
    platform::BitBlt(frame_.BackBuffer(), r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1,
                     frame_.Background(), r.left, r.top, platform::SRCCOPY);
  }
  last_erased_.push_back(r);
  if (!frame_.RedrawAllPending()) AddDirty(r);
  MarkOverlapping(r, id);
}

// This recurses through EraseElement. Each erase sets erased first, and elements already erased,
// drawn or flagged are skipped, so the chain ends within kPanElements steps.
void PanClass::MarkOverlapping(const platform::RECT& erased, int32_t except) {
  for (int32_t id = 0; id < kPanElements; ++id) {
    PanElement& other = elements_[id];
    if (id == except || !other.shown || other.erased || other.drawn || other.redraw) continue;
    if (!Overlaps(other.last, erased)) continue;
    // Drawn again over itself, smoothed text would thicken: what is redrawn is erased whole first
    // (each element at most once a frame, so this ends).
    other.redraw = true;
    EraseElement(id);
  }
  // The buttons stand on the table too: what was wiped under them is painted again.
  for (int32_t id : {0, 1, 2, 3, 4, 5, 6, static_cast<int32_t>(PANBUTTON_AUTO_POST_OFF),
                     static_cast<int32_t>(PANBUTTON_AUTO_POST_ON)}) {
    platform::RECT button;
    if (buttons_.IsButtonShown(id) && buttons_.GetButtonRect(id, &button) && Overlaps(button, erased)) {
      buttons_.InvalidateButton(id);
    }
  }
  // The slides get the erased area invalidated whether or not they overlap it; what that redraws
  // is the slide list's own business.
  slides_.InvalidateArea(erased.left, erased.top, erased.right, erased.bottom);
  // The first erase that touches a host area sets the flag for the rest of the frame. DrawTable
  // passes it to PaintStatus so the host repaints its strips, and Tick clears it.
  if (host_areas_touched_) return;
  for (const platform::RECT& area : kHostAreas) {
    if (Overlaps(area, erased)) {
      host_areas_touched_ = true;
      buttons_.InvalidateButton(PANBUTTON_AUTO_POST_OFF);
      buttons_.InvalidateButton(PANBUTTON_AUTO_POST_ON);
      break;
    }
  }
}

// erased is set so nothing blits again over the background Tick just copied; redraw is set so
// DrawTable draws every element.
void PanClass::MarkAllForRedraw() {
  for (PanElement& element : elements_) {
    element.erased = true;
    element.drawn = false;
    element.redraw = true;
  }
}

// The per-frame change pass. It runs after Tick has cleared the flags and before DrawTable, and it
// decides what gets erased and drawn.
void PanClass::UpdateSeats(float seconds) {
  // Without a seat the local hand and working melds are emptied, so the hand and zone elements
  // have nothing to draw.
  if (!Seated()) {
    model_.hand_count = 0;
    for (int32_t& count : model_.melds.counts) count = 0;
  }
  StepDeal(seconds);
  // The held card flies in over a quarter of a second.
  if (model_.fly_progress > 0.0f) model_.fly_progress = std::max(0.0f, model_.fly_progress - 4.0f * seconds);
  PanElement& winner = elements_[PANEL_WINNER];
  const bool winner_shown = ElementShown(PANEL_WINNER);
  // When the winner line disappears nothing is erased piece by piece. The element is forgotten and
  // a full redraw is requested, and the early return skips the comparison for this tick because
  // Tick's full redraw draws everything.
  if (!winner_shown && winner.shown) {
    // While the winner line stood, the table under it was neither erased nor drawn: it comes
    // back whole.
    winner.shown = false;
    winner.last = kNoRect;
    redraw_requested_ = true;
    return;
  }
  for (int32_t id = 0; id < kPanElements; ++id) {
    // While the table host shows a winner, the winner line is all that changes.
    if (winner_shown && id != PANEL_WINNER) continue;
    PanElement& element = elements_[id];
    const bool shown = ElementShown(id);
    // Three cases: an element now hidden is erased and forgotten; one still shown with a changed
    // key is erased and drawn again; one newly shown is only drawn. Unchanged elements are left
    // alone unless MarkOverlapping flags them.
    if (element.shown && !shown) {
      EraseElement(id);
      element.shown = false;
      element.last = kNoRect;
    } else if (element.shown && ElementKey(id) != element.key) {
      EraseElement(id);
      element.redraw = true;
    } else if (!element.shown && shown) {
      element.redraw = true;
    }
  }
}

// ---- Drawing ---------------------------------------------------------------------------------------------

void PanClass::DrawCard(int32_t x, int32_t y, int32_t card) const {
  GlobalCardImages().DrawCard(frame_.BackBuffer(), x, y, card);
}

// The shown state, key and rectangle are refreshed from the same model state the drawing reads.
// Setting drawn keeps MarkOverlapping from wiping this element again later in the frame.
void PanClass::DrawElement(int32_t id, float seconds) {
  PanElement& element = elements_[id];
  element.shown = ElementShown(id);
  element.redraw = false;
  if (!element.shown) {
    element.last = kNoRect;
    return;
  }
  element.drawn = true;
  element.key = ElementKey(id);
  element.last = ElementRect(id);
  const platform::HDC dc = frame_.BackBuffer();
  const PanModel& m = model_;
  const bool whole_units = table_ != nullptr && (table_->table_flags & kTableFlagWholeUnits) != 0;
  char text[160];
  char money[40];
  switch (id) {
    case PANEL_POT: {
      // The text starts empty so that house take can be appended with or without a tops pot. The
      // result is right-aligned at x 786 and centred on y 46.
      text[0] = '\0';
      if (m.tops_pot > 0) {
        Money(money, sizeof money, m.tops_pot, whole_units);
        std::snprintf(text, sizeof text, "Tops Pot: %s", money);
      }
      if (m.house_take > 0) {
        Money(money, sizeof money, m.house_take, whole_units);
        const size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, "    House Take: %s", money);
      }
      const platform::SIZE size = TextSize(dc, text);
      DrawTextAt(dc, text, 786 - size.cx, 46 - size.cy / 2, kWhite);
      break;
    }
    case PANEL_KONDITION: {
      Money(money, sizeof money, m.kondition_value, whole_units);
      std::snprintf(text, sizeof text, "%s per Kondition", money);
      const platform::SIZE size = TextSize(dc, text);
      DrawTextAt(dc, text, 26, 46 - size.cy / 2, kWhite);
      break;
    }
    case PANEL_MUCK: {
      for (int32_t i = 0; i < kPanMuckCards; ++i) {
        const int32_t card = m.muck[i];
        // Slots outside 0 to 51 are skipped, which covers the -1 of an empty slot.
        if (card < 0 || card > 51) continue;
        // The scatter point is offset by muck_count, so adding a card moves every slot to the next
        // point. With muck_count 9, slot 7 uses scatter[0].
        const platform::POINT at = m.scatter[(m.muck_count + i) % 16];
        DrawCard(at.x, at.y, card);
      }
      if (m.hover_muck && green_brush_ != nullptr) {
        // FrameRect leaves out the right and bottom edges, so one is added to frame the whole
        // inclusive region.
        const platform::RECT frame{kMuckRegion.left, kMuckRegion.top, kMuckRegion.right + 1, kMuckRegion.bottom + 1};
        (void)platform::FrameRect(dc, &frame, green_brush_);
      }
      break;
    }
    case PANEL_STOCK: {
      // The stock is one card drawn with -1, the same value the face-down rows and the deal
      // sprites use.
      DrawCard(396, 116, -1);
      if (m.hover_stock && green_brush_ != nullptr) {
        const platform::RECT frame{kStockRegion.left, kStockRegion.top, kStockRegion.right + 1,
                                   kStockRegion.bottom + 1};
        (void)platform::FrameRect(dc, &frame, green_brush_);
      }
      break;
    }
    case PANEL_HELD:
      // Drawing at the clipped rectangle keeps the card inside the area that is erased next time.
      DrawCard(element.last.left, element.last.top, m.held_card);
      break;
    case PANEL_DRAGGED:
      DrawCard(m.mouse_x, m.mouse_y - 10, m.drag_card);
      break;
    case PANEL_ZONES:
      DrawZones();
      break;
    case PANEL_HAND:
      for (int32_t i = 0; i < m.hand_count; ++i) {
        if (m.dragging && m.drag_kind == PANAREA_HAND && m.drag_index == i) continue;
        const platform::RECT r = HandCardRect(i, m.hand_count);
        DrawCard(r.left, r.top, m.hand[i]);
      }
      break;
    case PANEL_PROMPT:
      DrawPrompt();
      break;
    case PANEL_HOVER: {
      // The fill starts at the hover point and stops one pixel inside the element's right and
      // bottom, and FillRect leaves out that far edge too. This leaves a border of untouched table
      // inside the erased rectangle.
      const platform::RECT box{m.hover_at.x, m.hover_at.y, element.last.right - 1, element.last.bottom - 1};
      (void)platform::FillRect(dc, &box, green_brush_);
      DrawTextAt(dc, m.hover_text, m.hover_at.x + 2, m.hover_at.y + 1, kBlack);
      break;
    }
    case PANEL_WINNER: {
      // The name is centred on x 360 inside the fixed winner rectangle.
      std::snprintf(text, sizeof text, "%s (winner)", table_->winner_name);
      const platform::SIZE size = TextSize(dc, text);
      DrawShadowed(dc, text, 360 - (size.cx + 1) / 2, 419, kWhite);
      break;
    }
    case PANEL_OVERLAY:
      table_->DrawOverlay(dc, 400, 170, kWhite, 4);
      break;
    case PANEL_DEAL:
      for (const PanDealSprite& sprite : sprites_) {
        if (!sprite.active) continue;
        const platform::POINT at = sprite.At(m.deal_clock);
        DrawCard(at.x, at.y, -1);
      }
      break;
    default:
      DrawSeat(id - PANEL_SEAT_FIRST);
      break;
  }
  // The rectangle goes to the dirty list after drawing; for a hidden element the early return
  // above has already skipped this.
  AddDirty(element.last);
  (void)seconds;
}

void PanClass::DrawSeat(int32_t position) {
  const PanModel& m = model_;
  const platform::HDC dc = frame_.BackBuffer();
  const platform::POINT anchor = SeatAnchor(position);
  const int32_t seat = SeatOfPosition(position);
  const PanSeatState& state = m.seats[seat];
  const bool whole_units = table_ != nullptr && (table_->table_flags & kTableFlagWholeUnits) != 0;
  char text[160];
  char money[40];
  const bool occupied = table_ != nullptr && (table_->seat_flags[seat] & kSeatOccupied) != 0;
  if (!occupied) {
    // An unoccupied seat shows only its label; when the local player is seated, the label moves 24
    // pixels lower.
    const char* label = table_ != nullptr && table_->seat_reserved[seat] != 0 ? "Reserved Seat" : "Empty Seat";
    const platform::SIZE size = TextSize(dc, label);
    DrawTextAt(dc, label, anchor.x - (size.cx + 1) / 2, anchor.y - 20 + (Seated() ? 24 : 0), kGrey);
    return;
  }
  // Position 0 while seated is the local player, whose text goes at (170,440) inside his fixed
  // panel {40,418,300,478}.
  const bool local = position == 0 && Seated();
  const platform::POINT text_anchor = local ? platform::POINT{170, 440} : anchor;
  const char* name = table_->seat_names[seat];
  const int64_t amount = static_cast<int32_t>(table_->seat_amounts[seat]);
  // Chips use integer division toward zero. A balance of 2500 with a kondition of 1000 gives "2
  // chips"; a result of -1500 gives -1 and "-1 chip".
  const int64_t unit = m.kondition_value;
  // While results are timed, a non-zero amount replaces the balance: the absolute value goes after
  // "win (+" or "lose (", and the format closes the bracket.
  if (m.result_seconds > 0.0f && m.result_amounts[seat] != 0) {
    const int64_t result = m.result_amounts[seat];
    Money(money, sizeof money, result < 0 ? -result : result, whole_units);
    std::snprintf(text, sizeof text, "%s  %s%s)", name, result >= 0 ? "win (+" : "lose (", money);
    if (unit > 0) {
      const int64_t chips = result / unit;
      const size_t used = std::strlen(text);
      // A result under one chip in either direction adds no chip text.
      if (chips == 1) {
        std::snprintf(text + used, sizeof text - used, "  1 chip");
      } else if (chips == -1) {
        std::snprintf(text + used, sizeof text - used, "  -1 chip");
      } else if (chips > 1) {
        std::snprintf(text + used, sizeof text - used, "  +%ld chips", static_cast<long>(chips));
      } else if (chips < -1) {
        std::snprintf(text + used, sizeof text - used, "  %ld chips", static_cast<long>(chips));
      }
    }
  } else {
    Money(money, sizeof money, amount, whole_units);
    std::snprintf(text, sizeof text, "%s  (%s)", name, money);
    if (unit > 0) {
      const int64_t chips = amount / unit;
      const size_t used = std::strlen(text);
      if (chips == 1) {
        std::snprintf(text + used, sizeof text - used, "  1 chip");
      } else {
        std::snprintf(text + used, sizeof text - used, "  %ld chips", static_cast<long>(chips));
      }
    }
  }
  platform::COLORREF colour = kWhite;
  if (seat == m.acting_seat) {
    // The level falls from about 255 at 0.93 s to about 127 at 0.465 s, then holds at 255 until
    // Tick wraps the timer, giving a pulse. ElementKey folds in the same value.
    const int32_t v = blink_seconds_ < 0.465f ? 255 : static_cast<int32_t>(blink_seconds_ * 274.19354f);
    const int32_t level = std::clamp(v, 0, 255);
    colour = (31u << 16) | (static_cast<uint32_t>(level) << 8) | static_cast<uint32_t>(level);
  }
  const platform::SIZE size = TextSize(dc, text);
  // The name line is centred on the anchor and vertically centred in the 20-pixel band above it.
  DrawShadowed(dc, text, text_anchor.x - (size.cx + 1) / 2, text_anchor.y - 20 + (20 - size.cy) / 2, colour);

  // The status line under the panel.
  const uint8_t flags = state.flags;
  const bool in_hand = (flags & kPanSeatInHand) != 0;
  const bool present = (flags & kPanSeatPresent) != 0;
  const char* status = nullptr;
  // Sitting out needs neither flag and no cards; the local player's variants are padded with
  // spaces.
  if (!in_hand && !present && state.cards_in_hand == 0) {
    status = local ? "  Sitting Out  " : "Sitting Out";
  } else if (in_hand && !present) {
    const platform::SIZE marks = GetBitmapFileSize(marks_picture_);
    const int32_t x = local ? text_anchor.x - 38 : anchor.x - 38;
    const int32_t y = local ? text_anchor.y + 2 : anchor.y + 32;
    // The absent mark is copied from the marks picture only if the picture is at least 51 pixels
    // tall; otherwise the word is written.
    if (marks.cy >= 51) {
      platform::BitBlt(dc, x, y, 77, 17, marks_picture_.dc, 0, 34, platform::SRCCOPY);
    } else {
      status = local ? "  Absent  " : "Absent";
    }
  } else if (present && !in_hand && (m.game_flags & 1) == 0) {
    status = local ? "  Waiting For Next Hand  " : "Waiting For Next Hand";
  }
  const int32_t status_y = local ? text_anchor.y + 2 : anchor.y + kCardHeight;
  if (status != nullptr) {
    const platform::SIZE line = TextSize(dc, status);
    DrawShadowed(dc, status, text_anchor.x - (line.cx + 1) / 2, status_y, kWhite);
  }
  // The tops-only label goes in a filled box on the status line, so it can overwrite a status
  // drawn there.
  if (in_hand && (flags & kPanSeatTopsOnly) != 0) {
    const char* tops = " In For Tops Only ";
    const platform::SIZE line = TextSize(dc, tops);
    const platform::RECT box{text_anchor.x - (line.cx + 1) / 2 - 2, status_y, text_anchor.x + line.cx / 2 + 2,
                             status_y + line.cy + 4};
    (void)platform::FillRect(dc, &box, green_brush_);
    DrawTextAt(dc, tops, box.left + 2, box.top + 2, kDarkText);
  }
  // Seat marks for the seats the server points out.
  if (m.mark_seconds > 0.0f && marks_picture_.dc != nullptr) {
    // Up to two marks, 18 pixels apart, beside the name; each is copied from its own 17-pixel row
    // of the picture.
    for (int32_t which = 0; which < 2; ++which) {
      if (((m.mark_masks[which] >> seat) & 1) == 0) continue;
      platform::BitBlt(dc, text_anchor.x + 110, text_anchor.y - 20 + which * 18, 17, 17, marks_picture_.dc, 30,
                       which * 17, platform::SRCCOPY);
    }
  }
  // The local player's cards belong to the hand and zone elements, and during the deal the sprites
  // stand in for every row.
  if (local || m.deal_running) return;
  // The card row: face-down cards and the melds on the table, the side nearer the middle first.
  int32_t width_steps = std::clamp(state.cards_in_hand, 0, 20) + 1;
  for (int32_t k = 0; k < kPanMelds; ++k) {
    if (state.melds.counts[k] > 0) width_steps += state.melds.counts[k] + 1;
  }
  int32_t x = anchor.x - (14 * width_steps + kCardWidth - 14) / 2;
  const auto draw_hidden = [&]() {
    for (int32_t i = 0; i < state.cards_in_hand && i < 20; ++i, x += 14) DrawCard(x, anchor.y, -1);
    x += 14;
  };
  const auto draw_melds = [&]() {
    for (int32_t k = 0; k < kPanMelds; ++k) {
      if (state.melds.counts[k] == 0) continue;
      for (int32_t j = 0; j < state.melds.counts[k]; ++j, x += 14) DrawCard(x, anchor.y, state.melds.cards[k][j]);
      x += 14;
    }
  };
  // Positions 4 and up lay the hidden cards first and the melds after; the lower positions lay the
  // melds first.
  if (position >= 4) {
    draw_hidden();
    draw_melds();
  } else {
    draw_melds();
    draw_hidden();
  }
}

void PanClass::DrawZones() {
  const PanModel& m = model_;
  const platform::HDC dc = frame_.BackBuffer();
  const bool all_empty = m.melds.counts[0] == 0 && m.melds.counts[1] == 0 && m.melds.counts[2] == 0;
  for (int32_t k = 0; k < kPanMelds; ++k) {
    // Three bands 37 pixels tall from y 268. The last band runs to 410 and is the only one closed
    // at the bottom, since each open band's bottom is the next band's top line.
    const int32_t top = 268 + 37 * k;
    const int32_t bottom = k == 2 ? 410 : top + 37;
    // pens_ holds black, red and green: red for a meld scored negative, green otherwise, and black
    // for the zone under a dragged card.
    platform::HPEN pen = m.scores[k] < 0 ? pens_[1] : pens_[2];
    if (m.dragging && m.zone_under == k) pen = pens_[0];
    const platform::HPEN old = platform::SelectObject(dc, pen);
    (void)platform::MoveToEx(dc, 303, bottom, nullptr);
    (void)platform::LineTo(dc, 303, top);
    (void)platform::LineTo(dc, 497, top);
    (void)platform::LineTo(dc, 497, bottom);
    if (k == 2) (void)platform::LineTo(dc, 303, bottom);
    (void)platform::SelectObject(dc, old);
    char text[32];
    // The zone labels appear only while all three zones are empty.
    if (all_empty) {
      std::snprintf(text, sizeof text, "Meld Zone #%ld", static_cast<long>(k + 1));
      const platform::SIZE size = TextSize(dc, text);
      DrawShadowed(dc, text, 400 - (size.cx + 1) / 2, top + (37 - size.cy) / 2, kGreen);
    }
  }
  for (int32_t k = 0; k < kPanMelds; ++k) {
    for (int32_t j = 0; j < m.melds.counts[k]; ++j) {
      const platform::RECT r = MeldCardRect(k, j, m.melds.counts[k]);
      // The dragged meld card is left out. Its index is zone × 256 + position, so card 3 of zone 1
      // is 259.
      if (m.dragging && m.drag_kind == PANAREA_MELD && m.drag_index == k * 256 + j) continue;
      DrawCard(r.left, r.top, m.melds.cards[k][j]);
    }
  }
  // Scores last so that the cards never hide them.
  for (int32_t k = 0; k < kPanMelds; ++k) {
    // A score of 0 shows nothing; a negative score shows "Invalid" in red.
    if (m.scores[k] == 0) continue;
    char text[32];
    if (m.scores[k] < 0) {
      std::snprintf(text, sizeof text, "Invalid");
    } else {
      std::snprintf(text, sizeof text, "+%ld", static_cast<long>(m.scores[k]));
    }
    const platform::SIZE size = TextSize(dc, text);
    DrawShadowed(dc, text, 493 - size.cx, 268 + 37 * k + 6, m.scores[k] < 0 ? kRed : kGreen);
  }
}

void PanClass::DrawPrompt() {
  const PanModel& m = model_;
  const platform::HDC dc = frame_.BackBuffer();
  // The text is chosen in order of priority: invalid melds, then SEND_IT, then an empty hand, then
  // the plain discard prompt.
  const bool invalid = m.scores[0] < 0 || m.scores[1] < 0 || m.scores[2] < 0;
  const char* text;
  platform::RECT r{339, 207, 475, 296};
  if (invalid) {
    text = "Arrange your melds so they are valid.  If unable to do so, click REVERT.";
  } else if ((m.mask & PANMOVE_SEND_IT) != 0) {
    text =
        "To complete your turn, drag a discard from your hand to the muck.\nClick SEND IT to collect before "
        "continuing.";
    // The two-paragraph text starts at the top of the prompt region; the others start 20 pixels
    // lower. Both stay inside kPromptRegion.
    r = {339, 187, 475, 276};
  } else if (m.hand_count == 0) {
    text = "To complete your turn, click Finish.";
  } else {
    text = "To complete your turn, drag a discard from your hand to the muck.";
  }
  (void)platform::SetTextColor(dc, kWhite);
  (void)platform::DrawText(dc, text, -1, &r, platform::DT_CENTER | platform::DT_WORDBREAK);
}

// ---- The deal --------------------------------------------------------------------------------------------

platform::POINT PanDealSprite::At(float clock) const {
  // Delays are negative, so each card starts moving only once the clock passes its delay. For
  // order 2 and card 3 the delay is -(14 + 3) × 0.025 = -0.425; at clock 0.5, t is 0.075.
  const float t = std::clamp(clock + delay, 0.0f, 1.0f);
  return {static_cast<int32_t>(start_x + (end_x - start_x) * t), static_cast<int32_t>(start_y + (end_y - start_y) * t)};
}

void PanClass::StepDeal(float seconds) {
  PanModel& m = model_;
  if (!m.deal_running) return;
  // Seats are taken in dealing order from deal_first, wrapping around. Each seat in deal_mask gets
  // five sprites at slots seat × 10 + first_card onward, ending 14 pixels apart from its anchor
  // plus x_offset.
  const auto deal_five = [this, &m](int32_t first_card, int32_t x_offset) {
    for (int32_t order = 0; order < kPanSeats; ++order) {
      const int32_t seat = (m.deal_first + order) % kPanSeats;
      if (((m.deal_mask >> seat) & 1) == 0) continue;
      // Positions turn with the local seat. With local_seat 3, seat 1 is at position (1 - 3 + 7) %
      // 7 = 5.
      const int32_t position = Seated() ? (seat - m.local_seat + kPanSeats) % kPanSeats : seat;
      const platform::POINT anchor = SeatAnchor(position);
      for (int32_t i = 0; i < 5; ++i) {
        PanDealSprite& sprite = sprites_[seat * 10 + first_card + i];
        sprite.active = true;
        sprite.start_x = 390;
        sprite.start_y = 120;
        sprite.end_x = static_cast<float>(anchor.x + x_offset + 14 * i);
        sprite.end_y = static_cast<float>(anchor.y);
        // The delay grows with the seat's order around the table, counting seats left out of the
        // mask, so a skipped seat still leaves a pause.
        sprite.delay = -static_cast<float>(7 * order + i) * 0.025f;
      }
    }
  };
  // Phase 0 clears every sprite and lays out the first five cards, 70 pixels left of each anchor,
  // without advancing the clock.
  if (m.deal_phase == 0) {
    for (PanDealSprite& sprite : sprites_) sprite = PanDealSprite{};
    m.deal_clock = 0.0f;
    deal_five(0, -70);
    m.deal_phase = 1;
    return;
  }
  // The clock runs at twice real time: phase 1 lasts until 1.8 (0.9 s) and phase 2 until 2.0 (1
  // s).
  m.deal_clock += 2.0f * seconds;
  if (m.deal_phase == 1 && m.deal_clock >= 1.8f) {
    // The clock starts again for the second five; the first five have landed and stay where
    // they are, whatever their delays would say at the new clock.
    for (PanDealSprite& sprite : sprites_) {
      if (!sprite.active) continue;
      sprite.start_x = sprite.end_x;
      sprite.start_y = sprite.end_y;
    }
    m.deal_clock = 0.0f;
    deal_five(5, 0);
    m.deal_phase = 2;
  } else if (m.deal_phase == 2 && m.deal_clock >= 2.0f) {
    m.deal_phase = 3;
    m.deal_running = false;
    // At the end every sprite goes inactive and deal_running turns off, which hides the deal
    // element and lets the seat rows draw.
    for (PanDealSprite& sprite : sprites_) sprite.active = false;
  }
}

// ---- The frame -------------------------------------------------------------------------------------------

void PanClass::DrawTable(float seconds) {
  // The host's status areas are painted first, then the buttons, then the elements, and the slides
  // last so they stand on top.
  const platform::HDC back = frame_.BackBuffer();
  const bool full = frame_.RedrawAllPending();
  if (table_ != nullptr) {
    // The host may report only as many rectangles as the dirty list still has room for. The buffer
    // holds one more, and the count is bounded again when read.
    const int32_t room = std::max(0, kMaxDirty - frame_.Dirty().Count());
    std::vector<platform::RECT> rects(static_cast<size_t>(room) + 1);
    int32_t count = 0;
    table_->PaintStatus(back, seconds, model_.chat, frame_.Background(), full || host_areas_touched_, rects.data(),
                        &count, room);
    for (int32_t i = 0; i < count && i < room; ++i) AddDirty(rects[static_cast<size_t>(i)]);
  }
  // Unless the whole frame is going out, the buttons are drawn against the dirty list.
  buttons_.Draw(back, frame_.Background(), full, full ? nullptr : &frame_.Dirty());
  // While a winner is shown, only the winner line and the slides are drawn, matching UpdateSeats,
  // which compares only that element.
  if (table_ != nullptr && table_->winner_name[0] != '\0') {
    if (full || elements_[PANEL_WINNER].redraw || !elements_[PANEL_WINNER].drawn) DrawElement(PANEL_WINNER, seconds);
    slides_.Draw(back, seconds, frame_.Background(), full, full ? nullptr : &frame_.Dirty());
    return;
  }
  // Back to front: the other seats before the local one, the table cards, then the deal, the
  // overlay, the dragged card and the hover text, which no later element may cover.
  static const int32_t kOrder[] = {PANEL_POT,       PANEL_KONDITION,     PANEL_SEAT_FIRST + 1, PANEL_SEAT_FIRST + 2,
                                   PANEL_SEAT_FIRST + 3, PANEL_SEAT_FIRST + 4, PANEL_SEAT_FIRST + 5,
                                   PANEL_SEAT_FIRST + 6, PANEL_SEAT_FIRST, PANEL_MUCK,  PANEL_STOCK,
                                   PANEL_HELD,      PANEL_ZONES,         PANEL_HAND,     PANEL_PROMPT,
                                   PANEL_DEAL,      PANEL_OVERLAY,       PANEL_DRAGGED,  PANEL_HOVER};
  for (int32_t id : kOrder) {
    PanElement& element = elements_[id];
    if (full || element.redraw) DrawElement(id, seconds);
  }
  slides_.Draw(back, seconds, frame_.Background(), full, full ? nullptr : &frame_.Dirty());
}

void PanClass::Present(platform::HWND window) {
  // The whole frame goes out on a full redraw, an overflowed dirty list, or when there is no
  // window DC.
  last_present_.whole = frame_.RedrawAllPending() || frame_.Dirty().Overflowed() || frame_.WindowDC() == nullptr;
  last_present_.rects.clear();
  if (!last_present_.whole) {
    for (int32_t i = 0; i < frame_.Dirty().Count(); ++i) last_present_.rects.push_back(frame_.Dirty()[i]);
  }
  // Only presents that sent something are counted.
  if (last_present_.whole || !last_present_.rects.empty()) ++present_count_;
  frame_.Present(window);
}

void PanClass::Tick(platform::HWND table_window, float seconds) {
  PanModel& m = model_;
  // The joined state is read from the table until it turns non-zero; the first non-zero value
  // updates the buttons once the game is created.
  if (joined_ == 0 && table_ != nullptr) {
    joined_ = table_->joined;
    if (joined_ != 0 && created_) UpdateButtons();
  }
  blink_seconds_ -= seconds;
  // The blink timer counts down from 0.93 s and wraps there, driving the acting seat's pulse.
  if (blink_seconds_ < 0.0f) blink_seconds_ = 0.93f;
  if (m.result_seconds > 0.0f) m.result_seconds -= seconds;
  if (m.mark_seconds > 0.0f) m.mark_seconds -= seconds;
  // ShowSeatInfo fires once when the hover timer crosses 0.5 s; the timer then stops until
  // something sets it below 0.5 again.
  if (m.hover_seconds < 0.5f) {
    m.hover_seconds += seconds;
    if (m.hover_seconds >= 0.5f) ShowSeatInfo();
  }
  RefreshLocalSeat();
  // The per-frame lists and flags are cleared before UpdateSeats, which builds them anew.
  frame_.Dirty().Clear();
  host_areas_touched_ = false;
  last_erased_.clear();
  for (PanElement& element : elements_) {
    element.erased = false;
    element.drawn = false;
    element.redraw = false;
  }
  UpdateSeats(seconds);
  // After the change pass, a requested redraw overwrites its erasures: the dirty list is cleared,
  // the back buffer becomes the background, the whole frame is flagged and every element is marked
  // for drawing.
  if (redraw_requested_) {
    frame_.Dirty().Clear();
    if (frame_.HasSurfaces()) {
      platform::BitBlt(frame_.BackBuffer(), 0, 0, GameFrame::kWidth, GameFrame::kHeight, frame_.Background(), 0, 0,
                       platform::SRCCOPY);
    }
    frame_.RedrawEverything();
    MarkAllForRedraw();
    redraw_requested_ = false;
  }
  // Drawing needs both surfaces, but Present runs each tick regardless.
  if (frame_.HasSurfaces()) DrawTable(seconds);
  Present(table_window);
  UpdateStatistics(seconds);
}
