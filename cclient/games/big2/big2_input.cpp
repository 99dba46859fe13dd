// The Big 2 table's mouse: selecting cards, the buttons' commands, submitting a play and passing.
#include <cstring>

#include "cclient/base/debug_log.h"
#include "cclient/games/big2/big2.h"
#include "cclient/games/big2/big2_layout.h"
#include "cclient/games/kit/packet_writer.h"
#include "cclient/table/table.h"

int32_t Big2Class::OwnCardUnderPoint(int32_t x, int32_t y) const {
  // Cards are hit only in play with an own seat; the layout tests against the lifted tops of
  // selected cards.
  if (state_ != BIG2_IN_PLAY || own_seat_ < 0) return -1;
  return big2_layout::OwnCardAtPoint(x, y, own_count_, selected_);
}

int Big2Class::OnLButtonDown(int32_t x, int32_t y) {
  // Any pending button or slide press is dropped first. A card hit then toggles that card and
  // takes the click (return 0); otherwise the controls decide.
  buttons_.CancelPress();
  slides_.ClearPressed();
  const int32_t card = OwnCardUnderPoint(x, y);
  if (card >= 0) {
    selected_[card] = selected_[card] != 0 ? 0 : 1;
    RefreshButtons();
    return 0;
  }
  return PressControls(x, y) ? 0 : 1;
}

int Big2Class::OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) {
  (void)table_window;
  // The button list first, then the slide list.
  const int32_t button = ReleaseButton(x, y);
  // Both lists are released even when the button list already matched.
  const int32_t slide = ReleaseSlide(x, y);
  const bool taken = button >= 0 && RunSharedButton(button);
  // Without a slide, the result reports only whether a shared button ran.
  if (slide < 0) return taken ? 0 : 1;
  if (RunSharedSlide(slide)) return 0;
  // A sixth selected card leaves a submit untaken.
  if (slide == BIG2BUTTON_SUBMIT) {
    int8_t cards[6];
    // CollectSelection looks at no more than six cards, so a count above 5 means six or more are
    // selected. The submit is then dropped without running.
    if (CollectSelection(cards) > 5) return taken ? 0 : 1;
  }
  RunSlide(slide);
  return 0;
}

void Big2Class::RunSlide(int32_t id) {
  switch (id) {
    case BIG2BUTTON_SORT_VALUE:
    case BIG2BUTTON_SORT_SUIT:
      sort_mode_ = id == BIG2BUTTON_SORT_VALUE ? kBig2SortByValue : kBig2SortBySuit;
      // Outside play, only the mode is stored.
      if (state_ == BIG2_IN_PLAY) SortHand();
      break;
    case BIG2BUTTON_UNDO_ALL:
      // Clears every selection flag, including slots past own_count_.
      if (state_ == BIG2_IN_PLAY && own_count_ >= 1) std::memset(selected_, 0, sizeof selected_);
      break;
    case BIG2BUTTON_SUBMIT:
      Submit();
      break;
    case BIG2BUTTON_PASS:
      Pass();
      break;
    default:
      break;
  }
  RefreshButtons();
}

void Big2Class::Submit() {
  if (!IsMyTurn()) return;
  int8_t cards[6];
  const int32_t count = CollectSelection(cards);
  // A non-zero CheckPlay means the selection does not beat table_play_; nothing is sent and the
  // selection stays.
  if (count > 5 || CheckPlay(count, cards, table_play_.count, table_play_.cards) != 0) return;
  SendTurn(static_cast<uint8_t>(count), cards);
}

void Big2Class::Pass() {
  if (!IsMyTurn()) return;
  SendTurn(0, nullptr);
}

void Big2Class::SendTurn(uint8_t kind, const int8_t* cards) {
  // hand falls back to 0 with no table; hand and round_ tag the turn sent to the server.
  const uint32_t hand = table_ != nullptr ? table_->current_hand : 0;
  (void)GamePacket_Send(table_, PACKETTYPE_B2SUBMITTURN,
                        Big2_SubmitTurnBytes(GamePacket_TableId(table_), hand, round_, kind, cards));
  DebugLog_WriteLevel(1, "Submitting B2 turn (Hand %ld Round %ld)\n", static_cast<long>(hand),
                      static_cast<long>(round_));
  // Only turns made onto an empty table count as leads; kind is the number of cards, and 0 is a
  // pass.
  if (table_play_.count == 0) {
    ++leads_.leads;
    switch (kind) {
      case 0: ++leads_.passes; break;
      case 1: ++leads_.ones; break;
      case 2: ++leads_.twos; break;
      case 3: ++leads_.threes; break;
      case 5: ++leads_.fives; break;
      default: break;
    }
  }
  // Clearing the seat in turn makes IsMyTurn false, so a second submit or pass is ignored.
  seat_in_turn_ = -1;
  RefreshButtons();
}
