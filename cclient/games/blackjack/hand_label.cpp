/*
 * Draws one hand's label, either a capped plate picture or a plain coloured box, with centred
 * text. Every label shares one plate, a minimum body width and a table of registered states,
 * counted by the live labels. Register adds a shared state or the label's own state. SetState
 * picks a state, and Apply sets id, text and width, then tells frame_ whether the label Moved
 * (place or visibility changed) or only Changed its look. Draw paints the label and reports its
 * rectangle to frame_ through Painted.
 */
#include "cclient/games/blackjack/hand_label.h"

#include <algorithm>

#include "cclient/games/blackjack/capped_picture.h"
#include "cclient/widgets/table_layout.h"

namespace {

// One shared state: its id, its body width and its default text.
struct RegisteredState {
  int32_t id = HandLabel::kHidden;
  int32_t width = 0;
  std::string text;
};

// What every label shares; the last label's destructor empties it. Never destroyed itself, so that
// labels that outlive the statics (a table still open at exit) can still reach it.
struct SharedPart {
  CappedPicture plate;
  int32_t min_width = 0;
  RegisteredState states[HandLabel::kMaxStates];
  int32_t state_count = 0;
  int32_t live = 0;
};

SharedPart& Shared() {
  static SharedPart& shared = *new SharedPart;
  return shared;
}

const RegisteredState* FindState(int32_t id) {
  const SharedPart& shared = Shared();
  // A linear search in which the first match wins; Register refuses duplicate ids anyway.
  for (int32_t i = 0; i < shared.state_count; ++i) {
    if (shared.states[i].id == id) return &shared.states[i];
  }
  return nullptr;
}

}  // namespace

HandLabel::HandLabel() {
  ++Shared().live;
  frame_.SetAlwaysRedraw(false);
}

HandLabel::~HandLabel() {
  SharedPart& shared = Shared();
  // Only the last label clears the shared part. A label made later needs LoadShared and the shared
  // Register calls again.
  if (--shared.live > 0) return;
  ReleaseCappedPicture(&shared.plate);
  for (RegisteredState& state : shared.states) state = RegisteredState{};
  shared.state_count = 0;
  shared.min_width = 0;
}

bool HandLabel::LoadShared(const char* file, platform::COLORREF key, int32_t left_cap, int32_t right_cap,
                           int32_t min_width) {
  SharedPart& shared = Shared();
  // Only the first load counts: later calls with other caps or another minimum return true and
  // change nothing.
  if (shared.plate.Loaded()) return true;
  if (!LoadCappedPicture(file, left_cap, right_cap, key, &shared.plate)) return false;
  // A negative minimum becomes 0.
  shared.min_width = std::max(min_width, 0);
  return true;
}

int32_t HandLabel::LiveCount() { return Shared().live; }

bool HandLabel::Register(int32_t id, bool own, int32_t width, const char* text) {
  // The own state is kept per label and is not checked for kHidden or duplicates. SetState tries
  // it before the shared table, so an own id equal to a shared id hides the shared one for this
  // label.
  if (own) {
    own_id_ = id;
    own_width_ = width;
    return true;
  }
  SharedPart& shared = Shared();
  // Refused for the hidden id, an id already registered, or a full table of kMaxStates entries.
  if (id == kHidden || FindState(id) != nullptr || shared.state_count >= kMaxStates) return false;
  RegisteredState& entry = shared.states[shared.state_count++];
  entry.id = id;
  entry.width = width;
  entry.text = text != nullptr ? text : "";
  return true;
}

bool HandLabel::SetState(int32_t id, bool redraw, const char* text) {
  if (id == kHidden) {
    // Hiding keeps the body width and leaves text_ alone, because Apply replaces them only for a
    // shown id; GetText still returns "" while hidden.
    Apply(kHidden, body_width_, std::string(), redraw);
    return true;
  }
  if (id == own_id_) {
    // A null text keeps the label's current text; for a shared state it falls back to the
    // registered default.
    Apply(id, own_width_, text != nullptr ? std::string(text) : text_, redraw);
    return true;
  }
  const RegisteredState* state = FindState(id);
  if (state == nullptr) return false;
  Apply(id, state->width, text != nullptr ? std::string(text) : state->text, redraw);
  return true;
}

void HandLabel::Apply(int32_t id, int32_t width, const std::string& text, bool redraw) {
  const bool was_shown = IsShown();
  const platform::RECT before = RectNow();
  // Compared before text_ is replaced, so a text change counts as a new look.
  const bool same_look = id == shown_id_ && text == text_;
  shown_id_ = id;
  if (id != kHidden) {
    text_ = text;
    // The body never drops below the shared minimum: a width of 40 with a minimum of 60 gives 60.
    body_width_ = std::max(width, Shared().min_width);
  }
  const platform::RECT after = RectNow();
  const bool same_place = was_shown == IsShown() && before.left == after.left && before.top == after.top &&
                          before.right == after.right && before.bottom == after.bottom;
  // A move, resize or visibility change means both the old and the new area need repainting.
  // Otherwise a new look or a forced redraw repaints in place.
  if (!same_place) {
    frame_.Moved();
  } else if (!same_look || redraw) {
    frame_.Changed();
  }
}

const char* HandLabel::GetText() const { return IsShown() ? text_.c_str() : ""; }

void HandLabel::SetStyle(bool picture, platform::COLORREF box_colour, int32_t box_height) {
  picture_style_ = picture;
  box_colour_ = box_colour;
  box_height_ = box_height;
  if (IsShown()) frame_.Moved();
}

void HandLabel::SetTextColour(platform::COLORREF colour) {
  if (colour == text_colour_) return;
  text_colour_ = colour;
  frame_.Changed();
}

void HandLabel::SetPosition(int32_t x, int32_t y) {
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  if (IsShown()) frame_.Moved();
}

void HandLabel::SetWidth(int32_t width) {
  const int32_t body = std::max(width, Shared().min_width);
  if (body == body_width_) return;
  body_width_ = body;
  if (IsShown()) frame_.Moved();
}

platform::RECT HandLabel::RectNow() const {
  if (!IsShown()) return {-1, -1, -1, -1};
  const CappedPicture& plate = Shared().plate;
  if (!picture_style_) {
    // The box adds kBoxMargin on each side: with x 100 and body 50, it spans 100 - kBoxMargin to
    // 149 + kBoxMargin inclusive.
    return {x_ - kBoxMargin, y_, x_ + body_width_ + kBoxMargin - 1, y_ + box_height_ - 1};
  }
  // Picture style without a loaded plate falls back to the bare body at the box height.
  if (!plate.Loaded()) return {x_, y_, x_ + body_width_ - 1, y_ + box_height_ - 1};
  return {x_, y_, x_ + plate.WidthFor(body_width_) - 1, y_ + plate.height - 1};
}

bool HandLabel::GetRect(platform::RECT* out) const {
  if (!IsShown()) return false;
  *out = RectNow();
  return true;
}

void HandLabel::Invalidate(const platform::RECT& rect) {
  if (IsShown() && Rect_Overlaps(RectNow(), rect)) frame_.Invalidate();
}

void HandLabel::Draw(platform::HDC dc) {
  if (!IsShown()) {
    // A hidden label reports an empty paint so that frame_ holds no old rectangle.
    frame_.Painted({-1, -1, -1, -1});
    return;
  }
  const platform::RECT rect = RectNow();
  const CappedPicture& plate = Shared().plate;
  // DrawText takes an exclusive right and bottom, so there is no minus one here.
  platform::RECT text_rect{x_, y_, x_ + body_width_, y_ + box_height_};
  if (!picture_style_) {
    const platform::HBRUSH brush = platform::CreateSolidBrush(box_colour_);
    // FillRect excludes the right and bottom, so one is added to the inclusive rectangle.
    const platform::RECT box{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    platform::FillRect(dc, &box, brush);
    platform::DeleteObject(brush);
  } else if (plate.Loaded()) {
    DrawCappedPicture(plate, drawer_, dc, x_, y_, body_width_);
    // With a plate, the text is centred between the caps at the plate's height.
    text_rect = {x_ + plate.left_cap, y_, x_ + plate.left_cap + body_width_, y_ + plate.height};
  }
  // The font, colour and background mode are restored afterwards, so the dc is left as it was
  // found.
  const platform::HFONT old_font = font_ != nullptr ? platform::SelectObject(dc, font_) : nullptr;
  const platform::COLORREF old_colour = platform::SetTextColor(dc, text_colour_);
  const int32_t old_mode = platform::SetBkMode(dc, platform::TRANSPARENT);
  platform::DrawText(dc, text_.c_str(), -1, &text_rect,
                     platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
  platform::SetBkMode(dc, old_mode);
  platform::SetTextColor(dc, old_colour);
  if (font_ != nullptr) platform::SelectObject(dc, old_font);
  frame_.Painted(rect);
}
