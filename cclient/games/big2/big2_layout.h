// Where the Big 2 table puts things: the screen position of each seat, the click area of each
// position, the seat points plays slide from, and the own hand's card places. Pure functions.
//
// Screen positions: 0 bottom, 1 right, 2 top, 3 left. A seated player sees the own seat at the
// bottom; a player who is not seated sees seat n at position n. While the seat-swap flag is set
// positions 1 and 3 are exchanged.
#pragma once

#include <cstdint>

#include "platform/draw/gdi_types.h"

namespace big2_layout {

// The screen position of `seat` (0-3) for a player at `own_seat` (-1 not seated).
int32_t PositionOfSeat(int32_t seat, int32_t own_seat, bool swap);
// The seat shown at screen position `position`.
int32_t SeatOfPosition(int32_t position, int32_t own_seat, bool swap);
// The click area (a screen position 0-3) under the point, -1 for none.
int32_t AreaAtPoint(int32_t x, int32_t y);
// The seat under the point, -1 for none.
int32_t SeatAtPoint(int32_t x, int32_t y, int32_t own_seat, bool swap);

// The point a play leaves from, by screen position.
platform::POINT SeatPoint(int32_t position);
// The top-left corner of a move label at that position.
platform::POINT LabelPoint(int32_t position);

// The own hand of `count` cards: the left edge of card `index`; cards are 72 x 100, rows 345-444
// (325-424 while selected).
int32_t OwnCardX(int32_t count, int32_t index);
constexpr int32_t kOwnCardTop = 345;
constexpr int32_t kSelectedLift = 20;
// The card of the hand under the point (the last of those it covers), -1 for none.
int32_t OwnCardAtPoint(int32_t x, int32_t y, int32_t count, const uint8_t* selected);

// The play on the table: the left edge of its first card (cards 20 apart) at y 222.
int32_t PlayFirstX(int32_t count);
constexpr int32_t kPlayTop = 222;
constexpr platform::POINT kPlayCentre{359, 222};

}  // namespace big2_layout
