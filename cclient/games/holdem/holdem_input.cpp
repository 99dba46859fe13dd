// Mouse and keyboard input of the Hold'em table, and the question before leaving. Each event is
// offered to the table's widgets in a fixed order; the first that takes it ends the handling.
#include <cstring>

#include "cclient/games/holdem/holdem.h"
#include "cclient/games/holdem/holdem_choices.h"
#include "cclient/table/table.h"
#include "platform/window/activation.h"
#include "platform/window/message_box.h"

namespace {

constexpr int32_t kBetWindowStep = 25;  // cents, or whole chips on a whole-units table
// Character code of the Enter key; it submits the bet window, or sends the chat line when no bet
// window is open.
constexpr int kEnter = 13;

}  // namespace

// Returns the first display position whose plate reports a hit, or -1 when the point is over no
// plate.
int32_t HoldemClass::SeatAt(int32_t x, int32_t y) {
  for (int32_t p = 0; p < kHoldemSeats; ++p) {
    if (seats_[p].plate.HitTest(x, y) > 0) return p;
  }
  return -1;
}

// True only for a visible, taken plate whose server seat, wrapped by the seat count, is not the
// local player's. Out-of-range positions, including the -1 from SeatAt, give false.
bool HoldemClass::IsOtherPlayersSeat(int32_t position) const {
  if (position < 0 || position >= kHoldemSeats) return false;
  const int32_t s = static_cast<int32_t>(seats_[position].server_seat % kHoldemSeats);
  const bool taken = seats_[position].plate.IsVisible() && !seats_[position].plate.IsOpenSeat();
  return taken && s != local_player_id_;
}

// ---- Choices carried out ----

void HoldemClass::ActAndPush(const HoldemChoice& choice) {
  // The shared tail for choices that end the local turn: the choice is carried out, then the bar
  // is pushed and the local turn stopped.
  CarryOut(choice);
  (void)PushButtonBar(true);
  StopTurn(local_player_id_);
}

void HoldemClass::OpenBetWindow(bool raise) {
  // A request while the window is already open is ignored, so its range and start value stay as
  // they are.
  if (bet_window_.IsOpen()) return;
  (void)fold_confirm_.Close();
  // Only the matching submit button is enabled, which lets OnLButtonUp tell a bet from a raise by
  // the id it gets back.
  if (raise) {
    bet_window_.EnableButton(HOLDEM_BETWINDOW_RAISE);
    bet_window_.DisableButton(HOLDEM_BETWINDOW_BET);
  } else {
    bet_window_.EnableButton(HOLDEM_BETWINDOW_BET);
    bet_window_.DisableButton(HOLDEM_BETWINDOW_RAISE);
  }
  bet_window_.EnableButton(HOLDEM_BETWINDOW_CLOSE);
  // The slider runs from the raise or bet minimum up to max_amount_. It starts at
  // bet_window_start_, index 0 for a raise and 1 for a bet.
  const uint32_t minimum = raise ? raise_amount_ : bet_amount_;
  bet_window_.SetRange(static_cast<int32_t>(minimum), static_cast<int32_t>(max_amount_), kBetWindowStep);
  (void)bet_window_.Open(static_cast<int32_t>(bet_window_start_[raise ? 0 : 1]));
}

void HoldemClass::OnActionBarClick(int32_t id) {
  log_.LabelNumber("Current mouseX", mouse_x_);
  log_.LabelNumber("Current mouseY", mouse_y_);
  LogButtonClick(id);
  // HoldemChoices_ActionBarClick maps the button id, the turn offer and whether Check is showing
  // to one command. Commands not listed below are ignored.
  const HoldemChoice choice =
      HoldemChoices_ActionBarClick(id, TurnOffer(), action_bar_.IsButtonShown(HOLDEM_BUTTON_CHECK));
  switch (choice.command) {
    case HoldemCommand::kOpenRaiseWindow:
    case HoldemCommand::kOpenBetWindow:
      OpenBetWindow(choice.command == HoldemCommand::kOpenRaiseWindow);
      return;
    // A fold is not sent at once: any open bet window closes and the confirm pop-up opens. Its
    // answer arrives in OnLButtonUp.
    case HoldemCommand::kFoldConfirm:
      (void)bet_window_.Close();
      (void)fold_confirm_.Open();
      log_.Line("Pop Up fold confirm dialog box");
      return;
    case HoldemCommand::kSendPlayNow:
      CarryOut(choice);
      log_.Line("********** push playe now button is called");
      // When no bar could be pushed, only the Play Now button is hidden.
      if (!PushButtonBar(true)) (void)action_bar_.HideButton(HOLDEM_BUTTON_PLAY_NOW);
      StopTurn(local_player_id_);
      return;
    case HoldemCommand::kSendIAmBack:
    case HoldemCommand::kSendShowMuck:
    case HoldemCommand::kSendAction:
      ActAndPush(choice);
      // Of all the actions sent, only Check plays the click sound.
      if (choice.command == HoldemCommand::kSendAction && choice.button == HOLDEM_BUTTON_CHECK) {
        PlayTableSound(SOUND_CLICK);
      }
      return;
    default:
      return;
  }
}

// A click on a button of an add-more-money window (10 bring more money, 11 sit out, 12 post the
// small blind).
void HoldemClass::OnMoreMoneyClick(HoldemPopUpWindow& window, int32_t id) {
  // Pop-up clicks carry no amount, so 0 is passed.
  const HoldemChoice choice = HoldemChoices_PopUpClick(id, TurnOffer(), 0);
  if (choice.command == HoldemCommand::kMoreMoney) {
    // A table flagged with kTableFlagNoMoreMoney refuses with a message and leaves the pop-up
    // open.
    if (table_ != nullptr && (table_->table_flags & kTableFlagNoMoreMoney) != 0) {
      (void)table_->MessageBox("You are not permitted to bring more money to a tournament table.");
      return;
    }
    // The cash dialog needs a host table, but the pop-up closes either way.
    if (table_ != nullptr) table_->OpenMoreCashDialog();
    (void)window.Close();
    return;
  }
  CarryOut(choice);
  (void)window.Close();
}

// ---- Mouse ----

int HoldemClass::OnMouseMove(int32_t x, int32_t y, int left_button_held) {
  // The tooltip is told whether it still rests on another player's seat before the new position is
  // stored.
  tooltip_.Leave(tooltip_.Showing() && IsOtherPlayersSeat(tooltip_.HoveredSeat()));
  (void)platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_ARROW));
  mouse_x_ = x;
  mouse_y_ = y;
  (void)seat_options_.OnMouseMove(x, y, left_button_held != 0);
  // Widgets are tested front to back, and the first one under the cursor ends the move with 0, so
  // no seat tooltip shows through a widget. The action bar counts only once the game has started.
  if (game_started_ != 0 && action_bar_.HitTest(x, y) >= 0) return 0;
  for (HoldemPopUpWindow* window : {&fold_confirm_, &more_money3_, &more_money2_}) {
    if (window->HitTest(x, y) != -1) return 0;
  }
  bet_window_.OnMouseMove(x, y);
  if (bet_window_.HitTest(x, y) != HoldemBetAmountWindow::kOutside) return 0;
  const int32_t position = SeatAt(x, y);
  // Over the player's own seat or an open seat the result is 0, and over nothing it is -1. Only
  // another player's seat shows a tooltip, named from the host table when there is one, else from
  // players_.
  if (!IsOtherPlayersSeat(position)) return position >= 0 ? 0 : -1;
  const int32_t s = static_cast<int32_t>(seats_[position].server_seat % kHoldemSeats);
  tooltip_.Hover(position, table_ != nullptr ? table_->seat_names[s] : players_[s].name);
  return 0;
}

int HoldemClass::OnLButtonDown(int32_t x, int32_t y) {
  // Any earlier press on the seat options is cancelled before the new one is tested.
  seat_options_.CancelPress();
  (void)seat_options_.OnMouseDown(x, y);
  // The result of OnMouseDown is discarded. A press is consumed when it falls inside the rectangle
  // of any of the eight shown option buttons, edges included.
  for (int32_t id = 0; id < 8; ++id) {
    platform::RECT r;
    if (seat_options_.IsButtonShown(id) && seat_options_.GetButtonRect(id, &r) && x >= r.left && x <= r.right &&
        y >= r.top && y <= r.bottom) {
      return 0;
    }
  }
  if (game_started_ != 0 && action_bar_.OnMouseDown(x, y) >= 0) return 0;
  for (HoldemPopUpWindow* window : {&fold_confirm_, &more_money3_, &more_money2_}) {
    // The pop-ups and the bet window are tested at mouse_x_ and mouse_y_ from the last move, not
    // at this event's x and y.
    if (window->OnMouseDown(mouse_x_, mouse_y_) >= 0) return 0;
  }
  if (bet_window_.OnMouseDown(mouse_x_, mouse_y_)) return 0;
  if (ClickOptionBar(&option_bar_, x, y)) return 0;
  for (HoldemSeatRecord& seat : seats_) {
    if (seat.plate.OnMouseDown(x, y)) return 0;
  }
  return -1;
}

int HoldemClass::OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) {
  // Releases go to the seat options, then fold confirm, the two money pop-ups, the bet window, the
  // action bar, and last the seats. The first handler that acts returns 0.
  const int32_t option = seat_options_.OnMouseUp(x, y);
  if (option >= 0 && option < 8) {
    OnSeatOptionClick(option);
    return 0;
  }
  const int32_t confirm = fold_confirm_.OnMouseUp(x, y);
  if (confirm == HOLDEM_POPUP_FOLD || confirm == HOLDEM_POPUP_CHECK) {
    ActAndPush(HoldemChoices_PopUpClick(confirm, TurnOffer(), 0));
    return 0;
  }
  for (HoldemPopUpWindow* window : {&more_money3_, &more_money2_}) {
    const int32_t id = window->OnMouseUp(x, y);
    if (id == HOLDEM_POPUP_MORE_MONEY || id == HOLDEM_POPUP_SIT_OUT ||
        (id == HOLDEM_POPUP_POST_SMALL && window == &more_money3_)) {
      OnMoreMoneyClick(*window, id);
      return 0;
    }
  }
  const int32_t bet = bet_window_.OnMouseUp(x, y);
  if (bet == HOLDEM_BETWINDOW_BET || bet == HOLDEM_BETWINDOW_RAISE) {
    // The bet window's current amount travels with the Bet or Raise choice.
    ActAndPush(HoldemChoices_PopUpClick(bet, TurnOffer(), static_cast<uint32_t>(bet_window_.GetAmount())));
    return 0;
  }
  if (bet == HOLDEM_BETWINDOW_CLOSE) {
    (void)bet_window_.Close();
    return 0;
  }
  if (game_started_ != 0) {
    const int32_t id = action_bar_.OnMouseUp(x, y);
    if (id >= 0) {
      OnActionBarClick(id);
      return 0;
    }
  }
  // Without a seat, a release on an open plate asks the host table for that server seat and marks
  // the request pending. With a seat, the plates only get the release.
  if (local_player_id_ < 0) {
    for (HoldemSeatRecord& seat : seats_) {
      if (seat.plate.OnMouseUp(x, y) && seat.plate.IsOpenSeat()) {
        if (table_ != nullptr) table_->RequestSeat(static_cast<int32_t>(seat.server_seat));
        seat_request_pending_ = 1;
        seat_clicked_ = 1;
        break;
      }
    }
  } else {
    for (HoldemSeatRecord& seat : seats_) (void)seat.plate.OnMouseUp(x, y);
  }
  // The result is -1 even after a seat request.
  return -1;
}

void HoldemClass::OnRButtonUp(platform::HINSTANCE instance, platform::HWND table_window, int32_t x, int32_t y) {
  // Uses the last move's position rather than this event's x and y.
  const int32_t position = SeatAt(mouse_x_, mouse_y_);
  if (!IsOtherPlayersSeat(position) || table_ == nullptr) return;
  const char* name = table_->seat_names[seats_[position].server_seat % kHoldemSeats];
  // An empty name opens no notes.
  if (name[0] == '\0') return;
  table_->OpenPlayerNotes(instance, table_window, name);
}

// ---- Keyboard ----

void HoldemClass::OnChar(int character) {
  // Keys are ignored until the widgets are built.
  if (widgets_built_ == 0) return;
  if (bet_window_.IsOpen()) {
    bet_window_.OnChar(character);
    // The character reaches the window first; Enter submits only if the typed amount lay inside
    // the window's range.
    if (character == kEnter && bet_window_.WasAmountInRange()) {
      ActAndPush(HoldemChoices_BetWindowEnter(TurnOffer(), static_cast<uint32_t>(bet_window_.GetAmount())));
    }
    return;
  }
  // Chat needs a seat and a chat line. Enter sends a non-empty line to the host table and clears
  // the line either way.
  if (local_player_id_ < 0 || chat_line_ == nullptr) return;
  if (character == kEnter) {
    if (chat_line_->GetLength() > 0 && table_ != nullptr) (void)table_->SendChat(chat_line_->GetText());
    chat_line_->Clear();
    return;
  }
  chat_line_->AddChar(character);
}

// ---- Leaving ----

int HoldemClass::ConfirmLeave() {
  log_.Line("Want to leave table");
  // Only a seated player is asked. A player in the hand sees the fold warning, anyone else the
  // plain question. Choosing to stay returns 1 and skips the cleanup.
  if (local_player_id_ >= 0) {
    const char* text = players_[local_player_id_].status == SEAT_IN_HAND
                           ? "You have chosen to leave the table.\nYour cards will be folded when it is your turn."
                           : kLeaveQuestionPlain;
    if (leave_question_.AskStays(Window(), text, leave_caption_)) return 1;
  }
  // When leaving, the largest dirty count is logged and the ring cleared before 0 is returned.
  log_.LabelNumber("The maximum active redraw count", frame_.LargestDirtyCount());
  ring_.Clear();
  return 0;
}
