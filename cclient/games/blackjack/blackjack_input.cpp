// The mouse at the Black Jack table: the chip tray, the bars, the option bar, the seat plates and
// the betting circle.
#include "cclient/games/blackjack/blackjack.h"
#include "cclient/table/table.h"
#include "platform/window/activation.h"

namespace {

// Half-open hit test: a point on the plate's right or bottom edge (x equal to GetX() + GetWidth())
// counts as outside, and a hidden plate never matches.
bool Inside(const HoldemPlayerSeat& plate, int32_t x, int32_t y) {
  return plate.IsVisible() && x >= plate.GetX() && x < plate.GetX() + plate.GetWidth() && y >= plate.GetY() &&
         y < plate.GetY() + plate.GetHeight();
}

}  // namespace

// Returns the lowest seat index whose visible plate holds the point, or -1; only the kSeats seats
// are tested, never the dealer's position.
int32_t BlackJackClass::PlateAt(int32_t x, int32_t y) const {
  for (int32_t s = 0; s < kSeats; ++s) {
    if (Inside(positions_[s].plate, x, y)) return s;
  }
  return -1;
}

int BlackJackClass::OnMouseMove(int32_t x, int32_t y, int left_button_held) {
  (void)left_button_held;
  (void)platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_ARROW));
  // Before the game starts or in the error state, the pointer is not recorded and no widget sees
  // the move; 1 is returned, as when nothing takes the pointer.
  if (!GameStarted() || game_state_ == GAMESTATE_ERROR) return 1;
  mouse_x_ = x;
  mouse_y_ = y;
  bool taken = tray_.OnMouseMove(x, y) != ChipTray::kNoChip;
  // The hit test is written before `|| taken` so that every bar and every plate still gets its
  // hover test after an earlier widget has taken the pointer.
  for (ButtonBar& bar : bars_) taken = bar.HitTest(x, y) >= 0 || taken;
  for (int32_t s = 0; s < kSeats; ++s) taken = positions_[s].plate.HitTest(x, y) != 0 || taken;
  // Over another player's seat the pointer shows that player's name (the table's seat name).
  tooltip_.Leave(true);
  const int32_t plate = PlateAt(x, y);
  if (plate >= 0 && plate != local_seat_ && !positions_[plate].plate.IsOpenSeat() && table_ != nullptr) {
    tooltip_.Hover(plate, table_->seat_names[plate]);
  }
  return taken ? 0 : 1;
}

int BlackJackClass::OnLButtonDown(int32_t x, int32_t y) {
  if (!GameStarted() || game_state_ == GAMESTATE_ERROR) return 1;
  // Presses go in this order: option bar, tray, bars, plates, then the betting circle; the first
  // one to take the press ends the search.
  if (option_bar_.OnClick(x, y) >= 0) return 0;
  if (tray_.OnMouseDown(x, y) != ChipTray::kNoChip) return 0;
  for (ButtonBar& bar : bars_) {
    if (bar.OnMouseDown(x, y) >= 0) return 0;
  }
  for (int32_t s = 0; s < kSeats; ++s) {
    if (positions_[s].plate.OnMouseDown(x, y)) return 0;
  }
  if (tray_.IsShown() && InBettingCircle(x, y)) {
    OnCirclePress(true);
    return 0;
  }
  return 1;
}

int BlackJackClass::OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) {
  (void)table_window;
  if (!GameStarted() || game_state_ == GAMESTATE_ERROR) return 1;
  const int32_t chip = tray_.OnMouseUp(x, y);
  if (chip >= 0) {
    OnTrayChip(chip);
    return 0;
  }
  // The deal bar acts only on its deal button's id; any other id falls through to the later bars.
  if (bars_[BJBAR_DEAL].OnMouseUp(x, y) == BJBUTTON_DEAL) {
    OnDealButton();
    return 0;
  }
  for (BlackJackBar bar : {BJBAR_HIT, BJBAR_STAND, BJBAR_DOUBLE, BJBAR_SPLIT}) {
    const int32_t id = bars_[bar].OnMouseUp(x, y);
    if (id >= 0) {
      OnDecisionButton(id);
      return 0;
    }
  }
  if (bars_[BJBAR_REBET].OnMouseUp(x, y) == BJBUTTON_REBET) {
    OnRebetButton();
    return 0;
  }
  const int32_t insurance = bars_[BJBAR_INSURANCE].OnMouseUp(x, y);
  if (insurance >= 0) {
    OnInsuranceButton(insurance);
    return 0;
  }
  // A seat is requested only when the local player has no seat yet and the plate that was clicked
  // is open.
  for (int32_t s = 0; s < kSeats; ++s) {
    HoldemPlayerSeat& plate = positions_[s].plate;
    const bool clicked = plate.OnMouseUp(x, y);
    if (clicked && local_seat_ < 0 && plate.IsOpenSeat() && table_ != nullptr) {
      table_->RequestSeat(s);
      return 0;
    }
  }
  return 1;
}

void BlackJackClass::OnRButtonUp(platform::HINSTANCE instance, platform::HWND table_window, int32_t x, int32_t y) {
  if (!GameStarted() || game_state_ == GAMESTATE_ERROR) return;
  // The right button on the betting circle calls OnCirclePress(false), where the left press calls
  // it with true.
  if (tray_.IsShown() && InBettingCircle(x, y)) {
    OnCirclePress(false);
    return;
  }
  const int32_t plate = PlateAt(x, y);
  if (plate < 0 || plate == local_seat_ || positions_[plate].plate.IsOpenSeat() || table_ == nullptr) return;
  // An empty seat name opens no notes.
  if (table_->seat_names[plate][0] == '\0') return;
  table_->OpenPlayerNotes(instance, table_window, table_->seat_names[plate]);
}
