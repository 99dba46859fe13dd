// The Chinese Poker table's mouse: placing cards by clicking, moving them by dragging, sending
// them back by double-click, the hand-building commands and the submit.
#include "cclient/games/cpoker/cpoker.h"
#include "cclient/games/kit/packet_writer.h"
#include "cclient/table/table.h"
#include "platform/window/activation.h"

// The base handler runs first and its result is dropped. The pointer is kept in mouse_x_/mouse_y_
// for use while a card is dragged, and the function always returns 1.
int CPokerClass::OnMouseMove(int32_t x, int32_t y, int left_button_held) {
  (void)CardTableGame::OnMouseMove(x, y, left_button_held);
  // The dragged card stands in for the pointer.
  if (hand_.Dragging()) platform::SetCursor(nullptr);
  mouse_x_ = x;
  mouse_y_ = y;
  return 1;
}

int CPokerClass::OnLButtonDown(int32_t x, int32_t y) {
  // Any half-finished press on a button or slide is cancelled before the click is examined, so a
  // click aimed at the hand never leaves a control pressed.
  buttons_.CancelPress();
  slides_.ClearPressed();
  // While a card is dragged, the press goes to the hand whatever it returns and the controls are
  // never consulted.
  if (hand_.Dragging()) {
    (void)hand_.Press(x, y);
    RefreshButtons();
    return 0;
  }
  // Only a seated player's click reaches the hand; a kNothing result falls through to the controls
  // below.
  if (Seated()) {
    switch (hand_.Press(x, y)) {
      case CPokerPress::kDragStarted:
        // The pointer is recorded at drag start so the card has a position before any mouse move
        // arrives.
        mouse_x_ = x;
        mouse_y_ = y;
        platform::SetCursor(nullptr);
        return 0;
      case CPokerPress::kCardPlaced:
      case CPokerPress::kDragCancelled:
        RefreshButtons();
        return 0;
      case CPokerPress::kNothing:
        break;
    }
  }
  // Returns 0 when PressControls takes the press, 1 when nothing did.
  return PressControls(x, y) ? 0 : 1;
}

int CPokerClass::OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) {
  (void)table_window;
  // Releasing during a drag drops the card, clears both lists' presses and brings back the arrow
  // cursor hidden when the drag began.
  if (hand_.Dragging()) {
    (void)hand_.Drop(x, y);
    buttons_.CancelPress();
    slides_.ClearPressed();
    platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_ARROW));
    RefreshButtons();
    return 0;
  }
  // The button list first, then the slide list.
  const int32_t button = ReleaseButton(x, y);
  // Both release calls run every time, whether or not the first one hit.
  const int32_t slide = ReleaseSlide(x, y);
  // A button counts as taken only when RunSharedButton accepts it.
  const bool taken = button >= 0 && RunSharedButton(button);
  // With no slide hit, the result follows the button: for example, button -1 and slide -1 give 1,
  // while a taken button gives 0.
  if (slide < 0) return taken ? 0 : 1;
  // A slide the shared handler accepts stops here; any other slide goes to RunSlide. Either way
  // the release is reported as handled.
  if (RunSharedSlide(slide)) return 0;
  RunSlide(slide);
  return 0;
}

void CPokerClass::OnLButtonDblClk(int32_t x, int32_t y) {
  // A double-click either ends a drag or goes to the seated player's hand; the buttons are
  // refreshed in every case.
  if (hand_.Dragging()) {
    (void)hand_.Drop(x, y);
  } else if (Seated()) {
    (void)hand_.DoubleClick(x, y);
  }
  RefreshButtons();
}

void CPokerClass::RunSlide(int32_t id) {
  // Every command acts only in CPOKER_BUILDING. Lists and buttons are rebuilt after any id,
  // unknown ones included.
  const bool building = state_ == CPOKER_BUILDING;
  switch (id) {
    case CPOKERBUTTON_SORT_VALUE:
      if (building) hand_.SortByValue();
      break;
    case CPOKERBUTTON_SORT_SUIT:
      if (building) hand_.SortBySuit();
      break;
    case CPOKERBUTTON_UNDO_ALL:
      if (building) hand_.UndoAll();
      break;
    case CPOKERBUTTON_UNDO_FRONT:
      if (building) hand_.UndoRow(CPOKER_FRONT_ROW);
      break;
    case CPOKERBUTTON_UNDO_MIDDLE:
      if (building) hand_.UndoRow(CPOKER_MIDDLE_ROW);
      break;
    case CPOKERBUTTON_UNDO_BACK:
      if (building) hand_.UndoRow(CPOKER_BACK_ROW);
      break;
    case CPOKERBUTTON_SUBMIT:
      // A hand with a card not placed is never sent.
      if (building && Seated() && hand_.HandCount() == 0) Submit(CPOKER_CHOICE_NORMAL);
      break;
    case CPOKERBUTTON_NATURAL:
      if (building && Seated()) {
        // Natural and surrender fill the hand with FillFromEnd before sending, so unlike a normal
        // submit they need no fully placed arrangement.
        hand_.FillFromEnd();
        Submit(CPOKER_CHOICE_NATURAL);
      }
      break;
    case CPOKERBUTTON_SURRENDER:
      // The surrender permission is cleared on any press of this slide, even outside building or
      // when not seated.
      surrender_allowed_ = false;
      if (building && Seated()) {
        hand_.FillFromEnd();
        Submit(CPOKER_CHOICE_SURRENDER);
      }
      break;
    default:
      break;
  }
  RebuildLists();
  RefreshButtons();
}

void CPokerClass::Submit(CPokerChoice choice) {
  // The hand number falls back to 0 without a table, and the send result is ignored.
  if (!Seated()) return;
  const uint32_t hand = table_ != nullptr ? table_->current_hand : 0;
  (void)GamePacket_Send(table_, PACKETTYPE_CPOKERSUBMITHAND, hand_.SubmitPayload(GamePacket_TableId(table_), hand, choice));
  // All 13 slots of the arrangement are copied into the own seat's row, so it is shown with the
  // others while waiting.
  for (int32_t slot = 0; slot < kCPokerRowCards; ++slot) rows_[own_seat_][slot] = hand_.Slot(slot);
  ++submissions_.submitted;
  switch (choice) {
    case CPOKER_CHOICE_NORMAL: ++submissions_.normal; break;
    case CPOKER_CHOICE_NATURAL: ++submissions_.natural; break;
    case CPOKER_CHOICE_SURRENDER: ++submissions_.surrendered; break;
  }
  state_ = CPOKER_WAITING;
  RefreshButtons();
  RebuildLists();
}
