// What a game frame's erase pass leaves behind it: the areas restored from the table picture this
// frame, listed for presenting, and the marking of every widget they touch so that what lay under
// or over an erased widget is painted again in drawing order.
//
// A frame's erase pass calls Begin, then NoteErased for each area a widget gave back, then
// MarkOverlaps with the game's own two hooks: one marks the game's widgets that touch an area, the
// other lists the areas of the widgets that are now to be painted again. Those areas mark their
// neighbours in turn (twice by default, which reaches every widget of a table's small stacks).
//
// Some areas of the table host's status strip are fixed: an erased area that touches one of them
// asks the host to repaint its whole strip in that frame (FixedAreaTouched).
//
// Rectangles here are inclusive (right = x + width - 1); one with right < left or bottom < top is
// none. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "cclient/widgets/button_list.h"
#include "cclient/widgets/chip_stack.h"
#include "cclient/widgets/holdem_player_seat.h"
#include "platform/draw/gdi.h"

class GameFrame;

// True when an inclusive rectangle holds no pixel.
bool EraseMarks_IsNone(const platform::RECT& rect);
// Copies the inclusive rectangle from `background` to `destination`.
void EraseMarks_Restore(platform::HDC destination, platform::HDC background, const platform::RECT& rect);
// True when the chips or the label of `stack` (where it stands now) touch `area`.
bool EraseMarks_StackTouches(const ChipStack& stack, const platform::RECT& area);
// The inclusive rectangle of a seat plate where it stands now.
platform::RECT EraseMarks_PlateRect(const HoldemPlayerSeat& plate);
// Marks for painting the shown buttons 0 .. count - 1 of `list` that touch `area`.
void EraseMarks_MarkButtons(ButtonList* list, int32_t count, const platform::RECT& area);
// The paint pass of a pile: a pile marked for painting is painted on the frame's back buffer and
// its chips and label are listed in the frame's dirty list.
void EraseMarks_DrawStack(GameFrame* frame, ChipStack& stack);

class EraseMarks {
 public:
  // Marks one area: the game marks each of its widgets that touches it for painting again.
  using MarkHook = std::function<void(const platform::RECT& area)>;
  // Lists the areas of the widgets that are to be painted again this frame.
  using RepaintedHook = std::function<void(std::vector<platform::RECT>* out)>;

  // `frame` gets every erased area in its dirty list; it must outlive this object.
  explicit EraseMarks(GameFrame* frame, std::initializer_list<platform::RECT> fixed_areas = {});

  // The start of a frame's erase pass: nothing erased, no fixed area touched.
  void Begin();
  // An area restored from the background: listed for presenting and kept for marking. None is
  // ignored.
  void NoteErased(const platform::RECT& area);
  // Marks what the erased areas touch, then, `rounds` times, what touches the widgets that are to
  // be painted again; each distinct area marks once. With 0 rounds only the erased areas mark, and
  // `repainted` is not called (it may be empty). An area the hooks erase meanwhile (NoteErased)
  // marks in turn, so whatever it touches is painted again too.
  void MarkOverlaps(const MarkHook& mark, const RepaintedHook& repainted, int32_t rounds = 2);
  // Marks `stack` for painting again in the marking pass. A stack not erased this frame is erased
  // first (its chips and label restored from the table picture and noted here): painted over its
  // own old pixels, its label would thicken.
  void MarkStack(ChipStack& stack);

  // True when an area erased since Begin touches one of the fixed areas.
  bool FixedAreaTouched() const;
  const std::vector<platform::RECT>& Erased() const { return erased_; }

 private:
  GameFrame* frame_;
  std::vector<platform::RECT> fixed_areas_;
  std::vector<uint8_t> fixed_touched_;
  std::vector<platform::RECT> erased_;
};
