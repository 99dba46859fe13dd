/*
 * Turns amounts and seat states into the short strings a Hold'em table paints. The two money
 * functions write into a buffer the caller supplies, with its size. The two word functions return
 * fixed strings, or nullptr when there is nothing to show.
 */
#include "cclient/games/holdem/holdem_draw_layout.h"

#include <cinttypes>
#include <cstdio>

#include "cclient/widgets/money_text.h"

void HoldemDraw_BetTotalText(char* out, size_t size, uint64_t amount, bool whole_units) {
  // A whole-units amount is scaled to cents, so 3 becomes 300 before the shared money label
  // formats it.
  const uint64_t cents = whole_units ? amount * 100 : amount;
  MoneyText_Label(out, size, static_cast<int64_t>(cents));
}

void HoldemDraw_ChipsText(char* out, size_t size, uint32_t chips, bool whole_units) {
  if (whole_units) {
    std::snprintf(out, size, "$%" PRIu32, chips);
  } else {
    // Cents are split into dollars and a two-digit remainder, so 1250 prints as $12.50 and 5 as
    // $0.05.
    std::snprintf(out, size, "$%" PRIu32 ".%02" PRIu32, chips / 100, chips % 100);
  }
}

const char* HoldemDraw_StatusText(uint32_t status, bool hovered) {
  if (hovered) return nullptr;
  switch (status) {
    case 30:
      return "Sitting Out";
    case 20:
      return "Leaving";
    case 60:
      return "All-In";
    default:
      return nullptr;
  }
}

const char* HoldemDraw_SeatActionText(HoldemSeatAction action) {
  switch (action) {
    case HoldemSeatAction::kCheck:
      return "Check";
    case HoldemSeatAction::kSmallBlind:
      return "Sml Blind";
    case HoldemSeatAction::kBigBlind:
      return "Big Blind";
    case HoldemSeatAction::kPost:
      return "Post";
    case HoldemSeatAction::kBet:
      return "Bet";
    case HoldemSeatAction::kCall:
      return "Call";
    case HoldemSeatAction::kRaise:
      return "Raise";
    case HoldemSeatAction::kReraise:
      return "Reraise";
    case HoldemSeatAction::kComplete:
      return "Complete";
    case HoldemSeatAction::kFold:
      return "Fold";
  }
  return "";
}

