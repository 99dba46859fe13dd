// The local player's choices at a Guts table: the seat the player holds, the ante, in/out and
// I-am-back bars, the automatic-ante and sit-out check boxes, the sitting-out option sent to the
// server, the senders, and the mouse and keyboard.
#include <cstdio>
#include <cstring>

#include "cclient/games/guts/guts.h"
#include "cclient/games/kit/packet_writer.h"
#include "cclient/table/table.h"
#include "platform/window/activation.h"
#include "platform/window/window.h"

namespace {

// Every bar slides in or out over this many seconds, whether it is brought up by BringUpBar or
// sent away by HideChoiceBars.
constexpr float kSlideSeconds = 0.1f;
// A point off every plate.
constexpr int32_t kNowhere = -100000;

}  // namespace

// ---- The local player ----

void GutsClass::UpdateLocalPlayer(bool change) {
  // With no table there are no seat names, flags or amounts to read, so nothing is updated.
  if (table_ == nullptr) return;
  // In a tournament that has a winner, the table shows only that winner. The local seat is
  // dropped, every other plate is hidden, and the winner's plate shows the name with "Winner" in
  // place of chips. The method returns before any seating logic runs.
  if (tournament_ && Guts_IsSeat(table_->winner_seat)) {
    local_seat_ = -1;
    for (int32_t s = 0; s < kSeats; ++s) {
      HoldemPlayerSeat& plate = seats_[s].plate;
      if (s != table_->winner_seat) {
        plate.Hide();
        continue;
      }
      plate.Show();
      plate.SetOpen(false);
      plate.SetName(table_->winner_name);
      plate.SetChipsText("Winner");
    }
    return;
  }
  // FindMySeat's answer is narrowed so that any value that is not a valid seat becomes -1, which
  // is how the rest of the class means "not seated".
  int32_t mine = table_->FindMySeat();
  if (!Guts_IsSeat(mine)) mine = -1;
  bool newly_seated = false;
  // Only a change of seat is handled here. When the player was unseated, SeatLocalPlayer takes the
  // seat if a seat was requested or this is a tournament. Otherwise the seat is adopted as it is,
  // and the ante and bet are not reset.
  if (mine != local_seat_) {
    log_.Line("localPlayerIndex does not equal to localPlayerID");
    log_.LabelNumber("localPlayerIndex", mine);
    log_.LabelNumber("localPlayerID", local_seat_);
    if (local_seat_ < 0) {
      if (!SeatLocalPlayer(mine)) local_seat_ = mine;
      // A new seat whose ante is allowed gets the ante offer once. OnlyOffer sets ante_offered_
      // itself when it acts, and the BarUp check also marks the offer as made when the ante bar is
      // already up after an early return.
      if (local_seat_ >= 0) {
        newly_seated = true;
        if (ante_allowed_[local_seat_] != 0 && !ante_offered_) {
          OfferAnte();
          if (BarUp(GUTSBAR_ANTE)) ante_offered_ = true;
        } else {
          log_.Line("oh 2");
        }
      } else {
        log_.Line("oh 1");
      }
      // Passing false sends the sitting-out flag without the change and timing checks, so the
      // server hears the new seat's current state at once.
      SendOptionFlagIfChanged(false);
    } else {
      // The player moved to another seat or left, so every bar, including I-am-back, is sent away
      // before the new value is taken.
      HideChoiceBars(true);
      local_seat_ = mine;
    }
  }
  // Names are copied for every occupied seat. Balances are copied only on a full change, or for
  // the seat just taken; otherwise the amounts already in players_ are kept.
  for (int32_t s = 0; s < kSeats; ++s) {
    const bool occupied = (table_->seat_flags[s] & kSeatOccupied) != 0;
    if (occupied) {
      std::snprintf(players_[s].name, sizeof players_[s].name, "%s", table_->seat_names[s]);
      if (change || (newly_seated && s == local_seat_)) players_[s].balance = table_->seat_amounts[s];
    }
    // Only open plates show whether the seat is reserved.
    if (seats_[s].plate.IsOpenSeat()) seats_[s].plate.SetReserved(table_->seat_reserved[s] != 0);
  }
  RefreshSeats(true, change);
  // A seat that was just taken shows its balance in dollars. For example, 12345 cents becomes
  // "$123.45".
  if (newly_seated) {
    char money[32];
    std::snprintf(money, sizeof money, "$%4.2f", players_[local_seat_].balance / 100.0);
    seats_[local_seat_].plate.SetChipsText(money);
  }
}

// The seat is taken only when the player is unseated, the seat is valid, and either this is a
// tournament or a click in OnLButtonUp asked for a seat. The request is used up, and the seat's
// ante and bet start at zero.
bool GutsClass::SeatLocalPlayer(int32_t seat) {
  if (local_seat_ >= 0 || !Guts_IsSeat(seat) || !(tournament_ || seat_requested_)) return false;
  seat_requested_ = false;
  local_seat_ = seat;
  players_[seat].ante = 0;
  (void)seats_[seat].bet.SetAmount(0);
  return true;
}

// ---- Bars ----

bool GutsClass::BarUp(GutsBar bar) const {
  // A bar sliding in (state 1) counts as up, and one sliding out (-1) as down. A settled bar is up
  // only when it is fully shown with its first button visible. kFirstButton is indexed by the bar,
  // so its entries follow GutsBar's order.
  const ButtonBar& b = bars_[bar];
  const int32_t slide = b.GetSlideState();
  if (slide == 1) return true;
  if (slide == -1) return false;
  static constexpr int32_t kFirstButton[kGutsBars] = {GUTSBUTTON_ANTE, GUTSBUTTON_IN, GUTSBUTTON_I_AM_BACK};
  return b.IsFullyShown() && b.IsButtonShown(kFirstButton[bar]);
}

// Any running slide is finished first, so the new state starts from a settled bar. A bar already
// on screen is only repainted, because its buttons may have changed; otherwise it slides in.
void GutsClass::BringUpBar(GutsBar bar) {
  ButtonBar& b = bars_[bar];
  if (b.GetSlideState() != 0) b.FinishSlide();
  if (b.IsFullyShown()) {
    b.RequestFullRedraw();
  } else {
    (void)b.Slide(false, kSlideSeconds);
  }
}

// Clearing the flag lets UpdateFrame play the time warning once, when a running turn clock reaches
// 5 seconds.
void GutsClass::ArmTimeWarning() { time_warning_given_ = false; }

// Whole dollars drop the cents, amounts of a dollar or more show two decimals, and smaller amounts
// drop the leading zero. For example, 500 gives "$5", 250 gives "$2.50" and 25 gives "$.25".
void GutsClass::AnteLabel(uint32_t cents, char* out, size_t size) {
  if (cents % 100 == 0) {
    std::snprintf(out, size, "$%d", static_cast<int32_t>(cents / 100));
  } else if (cents >= 100) {
    std::snprintf(out, size, "$%4.2f", cents / 100.0);
  } else {
    std::snprintf(out, size, "$.%02d", static_cast<int32_t>(cents));
  }
}

// The offer is skipped before the game starts, when it was already made this round, or while the
// I-am-back bar is up. The in/out and ante bars are hidden, but the back bar is kept.
void GutsClass::OfferAnte() {
  if (game_started_ == 0 || ante_offered_ || BarUp(GUTSBAR_BACK)) return;
  HideChoiceBars(false);
  ante_offered_ = true;
  // Automatic ante, or a tournament seat that is sitting out, antes at once without showing a bar.
  // A cash seat that is sitting out declines at once.
  if (auto_ante_ || tourney_sitting_out_) {
    (void)SendAnte(GUTSBUTTON_ANTE);
    return;
  }
  if (sit_out_) {
    (void)SendAnte(GUTSBUTTON_DECLINE);
    return;
  }
  // Only Ante and Decline are left on the bar, and Ante is labelled with the standard ante through
  // AnteLabel.
  ButtonBar& bar = bars_[GUTSBAR_ANTE];
  bar.HideAllButtons();
  (void)bar.ShowButton(GUTSBUTTON_ANTE);
  (void)bar.ShowButton(GUTSBUTTON_DECLINE);
  char label[32];
  AnteLabel(standard_ante_, label, sizeof label);
  (void)bar.SetButtonText(GUTSBUTTON_ANTE, label);
  BringUpBar(GUTSBAR_ANTE);
  // The turn's time warning is armed again for this choice.
  if (table_ != nullptr) table_->BringForwardForTurn();
  ArmTimeWarning();
}

// Only the buttons the server allows are shown. If neither is allowed, the bar still comes up with
// no buttons.
void GutsClass::ShowInOutBar(bool in_allowed, bool out_allowed) {
  if (game_started_ == 0) return;
  ButtonBar& bar = bars_[GUTSBAR_IN_OUT];
  bar.HideAllButtons();
  if (in_allowed) (void)bar.ShowButton(GUTSBUTTON_IN);
  if (out_allowed) (void)bar.ShowButton(GUTSBUTTON_OUT);
  BringUpBar(GUTSBAR_IN_OUT);
  if (table_ != nullptr) table_->BringForwardForTurn();
  ArmTimeWarning();
}

// Besides showing the I-am-back button, this turns automatic ante off and marks the player as
// sitting out: the tournament flag at a tournament, the cash flag otherwise.
// SendOptionFlagIfChanged later reports that flag.
void GutsClass::ShowBackBar() {
  if (game_started_ == 0) return;
  ButtonBar& bar = bars_[GUTSBAR_BACK];
  (void)bar.ShowButton(GUTSBUTTON_I_AM_BACK);
  BringUpBar(GUTSBAR_BACK);
  auto_ante_ = false;
  if (tournament_) {
    tourney_sitting_out_ = true;
  } else {
    sit_out_ = true;
  }
}

void GutsClass::HideChoiceBars(bool with_back_bar) {
  // The warning is silenced even before the game starts, so no sound plays once the choices have
  // gone.
  time_warning_given_ = true;
  if (game_started_ == 0) return;
  // Each bar's slide is finished before it slides out. When with_back_bar is false, the I-am-back
  // bar stays up.
  for (GutsBar bar : {GUTSBAR_ANTE, GUTSBAR_IN_OUT, GUTSBAR_BACK}) {
    if (bar == GUTSBAR_BACK && !with_back_bar) continue;
    bars_[bar].FinishSlide();
    (void)bars_[bar].Slide(true, kSlideSeconds);
  }
}

void GutsClass::SlideAllBarsAway() { HideChoiceBars(true); }

// ---- The sitting-out option ----

void GutsClass::SendOptionFlagIfChanged(bool when_changed) {
  // Only a seated player has an option to send. The flag is the tournament sitting-out flag at a
  // tournament, and the cash one otherwise.
  if (local_seat_ < 0) return;
  const uint8_t flag = (tournament_ ? tourney_sitting_out_ : sit_out_) ? 1 : 0;
  // With when_changed set, the flag is sent only if it differs from the last one sent, at least
  // 0.5 on option_flag_seconds_ has passed since that send, and no hand or result is in progress.
  if (when_changed) {
    if (flag == last_option_flag_ || option_flag_seconds_ < 0.5) return;
    if (game_state_ == GutsGameStateInsideGame || game_state_ == GutsGameStateShowResult) return;
  }
  (void)SendOptionFlag(flag);
  last_option_flag_ = flag;
  option_flag_seconds_ = 0;
}

// ---- Check boxes ----

void GutsClass::UpdateOptionBoxes() {
  // A box is shown or hidden only when its state differs, so unchanged boxes are left alone.
  auto show = [this](int32_t id, bool shown) {
    if (shown == boxes_.IsButtonShown(id)) return;
    if (shown) {
      boxes_.ShowButton(id);
    } else {
      boxes_.HideButton(id);
    }
  };
  // An unseated player sees none of the boxes. The loop covers every id from GUTSBOX_AUTO_ANTE_OFF
  // to GUTSBOX_SIT_OUT_ON, the same range the mouse handlers and RedrawAll use.
  if (local_seat_ < 0) {
    for (int32_t id = GUTSBOX_AUTO_ANTE_OFF; id <= GUTSBOX_SIT_OUT_ON; ++id) show(id, false);
    return;
  }
  // At a tournament, automatic ante is forced on and shown as on, and the sit-out boxes are
  // hidden.
  if (tournament_) {
    auto_ante_ = true;
    show(GUTSBOX_AUTO_ANTE_OFF, false);
    show(GUTSBOX_AUTO_ANTE_ON, true);
    show(GUTSBOX_SIT_OUT_OFF, false);
    show(GUTSBOX_SIT_OUT_ON, false);
    return;
  }
  // At a cash table, each option shows either its off box or its on box, never both.
  show(GUTSBOX_AUTO_ANTE_OFF, !auto_ante_);
  show(GUTSBOX_AUTO_ANTE_ON, auto_ante_);
  show(GUTSBOX_SIT_OUT_OFF, !sit_out_);
  show(GUTSBOX_SIT_OUT_ON, sit_out_);
}

// The id is the box that was clicked, which shows the option's current state, so clicking an off
// box turns the option on. Turning automatic ante on clears both sit-out flags. Turning sit-out on
// turns automatic ante off and declines an ante that is waiting on the bar.
void GutsClass::OnCheckBox(int32_t id) {
  switch (id) {
    case GUTSBOX_AUTO_ANTE_OFF:
      auto_ante_ = true;
      sit_out_ = false;
      tourney_sitting_out_ = false;
      break;
    case GUTSBOX_SIT_OUT_OFF:
      sit_out_ = true;
      auto_ante_ = false;
      if (BarUp(GUTSBAR_ANTE)) {
        (void)SendAnte(GUTSBUTTON_DECLINE);
        SlideAllBarsAway();
      }
      return;
    case GUTSBOX_AUTO_ANTE_ON:
      auto_ante_ = false;
      return;
    case GUTSBOX_SIT_OUT_ON:
      sit_out_ = false;
      break;
    default:
      return;
  }
  // Turning automatic ante on or sit-out off while the I-am-back bar is up counts as coming back.
  // The bars go, I-am-back is sent, and ante_offered_ is cleared so that the next OfferAnte can
  // act. Otherwise, an ante waiting on the bar is paid as soon as automatic ante is turned on.
  if (BarUp(GUTSBAR_BACK)) {
    SlideAllBarsAway();
    (void)SendIAmBack();
    ante_offered_ = false;
  } else if (id == GUTSBOX_AUTO_ANTE_OFF && BarUp(GUTSBAR_ANTE)) {
    (void)SendAnte(GUTSBUTTON_ANTE);
    SlideAllBarsAway();
  }
}

void GutsClass::OnBarButton(GutsBar bar, int32_t id) {
  // On the back bar, both sit-out flags are cleared and the next ante can be offered again. On the
  // other two bars, the turn warning is silenced before the chosen button's id is sent.
  switch (bar) {
    case GUTSBAR_BACK:
      (void)SendIAmBack();
      sit_out_ = false;
      tourney_sitting_out_ = false;
      if (tournament_) auto_i_am_back_ = true;
      SlideAllBarsAway();
      ante_offered_ = false;
      return;
    case GUTSBAR_IN_OUT:
      time_warning_given_ = true;
      (void)SendAction(id);
      SlideAllBarsAway();
      return;
    case GUTSBAR_ANTE:
      time_warning_given_ = true;
      (void)SendAnte(id);
      SlideAllBarsAway();
      return;
    default:
      return;
  }
}

// ---- Senders ----

int GutsClass::SendAnte(int32_t button_id) {
  // The payload is the table id, then 2 for Decline and 1 for any other button, then a zero byte.
  PacketWriter w;
  w.U32(GamePacket_TableId(table_)).U8(button_id == GUTSBUTTON_DECLINE ? 2 : 1).U8(0);
  return GamePacket_Send(table_, GUTS_PACKET_ANTE_CHOICE, w.Payload());
}

int GutsClass::SendAction(int32_t button_id) {
  PacketWriter w;
  // The hand number lets the choice be matched to its hand. The choice byte is 2 for Out and 1
  // otherwise.
  w.U32(GamePacket_TableId(table_)).U32(hand_number_).U8(button_id == GUTSBUTTON_OUT ? 2 : 1).U8(0);
  return GamePacket_Send(table_, GUTS_PACKET_ACTION, w.Payload());
}

int GutsClass::SendFinishGame() {
  PacketWriter w;
  // The payload is the table id and the hand number, followed by a zero byte.
  w.U32(GamePacket_TableId(table_)).U32(hand_number_).U8(0);
  log_.Line("Finish Game Packet is sent");
  return GamePacket_Send(table_, GUTS_PACKET_FINISH_GAME, w.Payload());
}

int GutsClass::SendIAmBack() {
  PacketWriter w;
  w.U32(GamePacket_TableId(table_)).U8(0);
  log_.Line("I am back packet is sent");
  return GamePacket_Send(table_, GUTS_PACKET_I_AM_BACK, w.Payload());
}

int GutsClass::SendOptionFlag(uint8_t flag) {
  PacketWriter w;
  // A flag of 1 means sitting out, and 0 means playing.
  w.U32(GamePacket_TableId(table_)).U8(flag).U8(0);
  return GamePacket_Send(table_, GUTS_PACKET_OPTION_FLAG, w.Payload());
}

// ---- Mouse and keyboard ----

void GutsClass::OnChar(int character) {
  // Typing is ignored before the game starts, while unseated, or when there is no chat line.
  if (game_started_ == 0 || local_seat_ < 0 || chat_line_ == nullptr) return;
  // Character 13 is the carriage return. It sends a non-empty line to the table, and the line is
  // cleared even when nothing was sent.
  if (character == 13) {
    if (chat_line_->GetLength() > 0 && table_ != nullptr) (void)table_->SendChat(chat_line_->GetText());
    chat_line_->Clear();
    return;
  }
  chat_line_->AddChar(character);
}

int32_t GutsClass::PlateAt(int32_t x, int32_t y) const {
  // The first visible plate whose rectangle holds the point is returned, with the right and bottom
  // edges excluded. -1 means the point is over no plate.
  for (int32_t s = 0; s < kSeats; ++s) {
    const HoldemPlayerSeat& plate = seats_[s].plate;
    if (!plate.IsVisible()) continue;
    if (x >= plate.GetX() && x < plate.GetX() + plate.GetWidth() && y >= plate.GetY() &&
        y < plate.GetY() + plate.GetHeight()) {
      return s;
    }
  }
  return -1;
}

int GutsClass::OnLButtonDown(int32_t x, int32_t y) {
  // The position is kept for OnRButtonUp and for the bars' hover in UpdateFrame. Any earlier box
  // press is cancelled before the new one.
  if (game_started_ == 0) return -1;
  mouse_x_ = x;
  mouse_y_ = y;
  boxes_.CancelPress();
  bool taken = false;
  // A shown check box counts as taking the click when the point lies within its rectangle, edges
  // included.
  for (int32_t id = GUTSBOX_AUTO_ANTE_OFF; id <= GUTSBOX_SIT_OUT_ON; ++id) {
    platform::RECT r;
    if (boxes_.IsButtonShown(id) && boxes_.GetButtonRect(id, &r) && x >= r.left && x <= r.right && y >= r.top &&
        y <= r.bottom) {
      taken = true;
    }
  }
  (void)boxes_.OnMouseDown(x, y);
  // The call is written before "|| taken", so every bar and plate receives the press even after an
  // earlier widget has taken it.
  for (ButtonBar& bar : bars_) taken = bar.OnMouseDown(x, y) >= 0 || taken;
  for (GutsSeatView& seat : seats_) taken = seat.plate.OnMouseDown(x, y) || taken;
  return taken ? 0 : -1;
}

int GutsClass::OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) {
  (void)table_window;
  if (game_started_ == 0) return -1;
  // A released box is handled first, then the bars in the order I-am-back, in/out, ante. The first
  // one that reports a button consumes the click.
  const int32_t box = boxes_.OnMouseUp(x, y);
  if (box >= 0) {
    OnCheckBox(box);
    return 0;
  }
  for (GutsBar bar : {GUTSBAR_BACK, GUTSBAR_IN_OUT, GUTSBAR_ANTE}) {
    const int32_t id = bars_[bar].OnMouseUp(x, y);
    if (id >= 0) {
      OnBarButton(bar, id);
      return 0;
    }
  }
  for (GutsSeatView& seat : seats_) (void)seat.plate.OnMouseUp(x, y);
  // An unseated player who clicks an open plate asks the table for that seat. seat_requested_ lets
  // SeatLocalPlayer accept the seat once UpdateLocalPlayer sees it, and the method still returns
  // -1.
  if (local_seat_ < 0 && table_ != nullptr) {
    const int32_t seat = PlateAt(x, y);
    if (seat >= 0 && seats_[seat].plate.IsOpenSeat()) {
      table_->RequestSeat(seat);
      seat_requested_ = true;
    }
  }
  return -1;
}

int GutsClass::OnMouseMove(int32_t x, int32_t y, int left_button_held) {
  if (game_started_ == 0) return -1;
  // Each move ends the current tooltip and resets the cursor to the arrow. A plate below the
  // pointer starts the tooltip again.
  tooltip_.Leave(true);
  (void)platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_ARROW));
  mouse_x_ = x;
  mouse_y_ = y;
  (void)boxes_.OnMouseMove(x, y, left_button_held != 0);
  bool over_widget = false;
  for (int32_t id = GUTSBOX_AUTO_ANTE_OFF; id <= GUTSBOX_SIT_OUT_ON; ++id) {
    platform::RECT r;
    if (boxes_.IsButtonShown(id) && boxes_.GetButtonRect(id, &r) && x >= r.left && x <= r.right && y >= r.top &&
        y <= r.bottom) {
      over_widget = true;
    }
  }
  for (ButtonBar& bar : bars_) over_widget = bar.HitTest(x, y) >= 0 || over_widget;
  // Every plate is told where the pointer is, so that the one it left ends its hover look; under a
  // check box or a bar no plate counts as hovered.
  const int32_t plate_x = over_widget ? kNowhere : x;
  const int32_t plate_y = over_widget ? kNowhere : y;
  for (int32_t s = 0; s < kSeats; ++s) (void)seats_[s].plate.HitTest(plate_x, plate_y);
  if (over_widget) return 0;
  const int32_t seat = PlateAt(x, y);
  if (seat < 0) return -1;
  // Tooltips show other players' names only, never for open seats or the player's own seat.
  if (!seats_[seat].plate.IsOpenSeat() && seat != local_seat_ && table_ != nullptr) {
    tooltip_.Hover(seat, table_->seat_names[seat]);
  }
  return 0;
}

void GutsClass::OnRButtonUp(platform::HINSTANCE instance, platform::HWND table_window, int32_t x, int32_t y) {
  (void)x;
  (void)y;
  // The seat comes from the last position recorded by a move or a press, not from this event's
  // coordinates.
  const int32_t seat = PlateAt(mouse_x_, mouse_y_);
  if (seat < 0 || seat == local_seat_ || seats_[seat].plate.IsOpenSeat() || table_ == nullptr) return;
  const char* name = seats_[seat].plate.GetUserName();
  if (name[0] != '\0') table_->OpenPlayerNotes(instance, table_window, name);
}
