// With which text a Hold'em table paints its own small things: the bet totals beside the piles,
// the seat plates' chip texts and the seats' action words. Pure formatting: the game object
// (holdem_draw.cpp) does the painting.
#pragma once

#include <cstddef>
#include <cstdint>

// The sum of a seat's bet piles as its label reads ("$.50", "$3", "$2.50"); whole units are
// shown as dollars.
void HoldemDraw_BetTotalText(char* out, size_t size, uint64_t amount, bool whole_units);
// A seat plate's chips: "$%d" of the raw number on a whole-units table, else dollars with two
// decimals ("$12.00").
void HoldemDraw_ChipsText(char* out, size_t size, uint32_t chips, bool whole_units);
// The chips text of a taken seat by its player status, or nullptr when the chips are to show
// (status 30 "Sitting Out", 20 "Leaving", 60 "All-In", unless the mouse is over the seat).
const char* HoldemDraw_StatusText(uint32_t status, bool hovered);

// The word a seat shows for a seat action ("Check", "Sml Blind", ...).
enum class HoldemSeatAction : int32_t {
  kCheck,
  kSmallBlind,
  kBigBlind,
  kPost,
  kBet,
  kCall,
  kRaise,
  kReraise,
  kComplete,
  kFold,
};
const char* HoldemDraw_SeatActionText(HoldemSeatAction action);

// What the table's own painting keeps between frames: the "All-Ins Remaining" line and the bet
// totals (the seat tooltip and the overlay text are the kit's).
struct HoldemDrawState {
  // "All-Ins Remaining:%d" of the local player.
  char all_ins_text[64] = {};
  int32_t all_ins_shown = -1;
  bool all_ins_erase = false;
  bool all_ins_draw = false;
  // Per display position: the bet total last drawn beside the piles (0 none, also while the chips
  // fly), whether it was drawn on a box (a bottom seat of another player holding cards), and
  // whether to draw it again.
  uint64_t bet_label_amount[10] = {};
  bool bet_label_boxed[10] = {};
  bool bet_label_redraw[10] = {};
};
