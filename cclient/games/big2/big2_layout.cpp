/*
 * Pure screen geometry for the Big 2 table, with no state of its own. Seats map to screen
 * positions counted from the own seat: position 0 is the bottom, 2 the top, 1 the right side and 3
 * the left. With the swap flag, the two side positions are exchanged. Clicks map back through the
 * same tables to a seat or to an own card. The own hand and the play on the table are laid out
 * with cards 20 px apart, centred near x 360.
 */
#include "cclient/games/big2/big2_layout.h"

namespace big2_layout {

namespace {

// Swaps only positions 1 and 3 and is its own inverse, so both directions of the mapping can use
// it.
int32_t Exchange(int32_t position, bool swap) {
  if (!swap) return position;
  if (position == 1) return 3;
  if (position == 3) return 1;
  return position;
}

struct Area {
  int32_t left, top, right, bottom;  // right and bottom exclusive
};
// By screen position; area 3 takes its right and bottom edges in.
constexpr Area kAreas[4] = {{230, 342, 489, 480}, {506, 143, 648, 380}, {256, 72, 467, 213}, {71, 143, 208, 381}};

constexpr platform::POINT kSeatPoints[4] = {{359, 345}, {578, 222}, {359, 106}, {142, 222}};

}  // namespace

int32_t PositionOfSeat(int32_t seat, int32_t own_seat, bool swap) {
  // The +4 keeps the modulo non-negative: seat 1 with own seat 3 gives (1 - 3 + 4) % 4 = 2, the
  // top. With no own seat, positions equal seats.
  const int32_t position = own_seat >= 0 ? (seat - own_seat + 4) % 4 : seat;
  return Exchange(position, swap);
}

int32_t SeatOfPosition(int32_t position, int32_t own_seat, bool swap) {
  const int32_t exchanged = Exchange(position, swap);
  // Inverse of PositionOfSeat: position 2 with own seat 3 gives (3 + 2) % 4 = 1.
  return own_seat >= 0 ? (own_seat + exchanged) % 4 : exchanged;
}

int32_t AreaAtPoint(int32_t x, int32_t y) {
  for (int32_t position = 0; position < 4; ++position) {
    const Area& a = kAreas[position];
    if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return position;
  }
  return -1;
}

int32_t SeatAtPoint(int32_t x, int32_t y, int32_t own_seat, bool swap) {
  const int32_t area = AreaAtPoint(x, y);
  return area < 0 ? -1 : SeatOfPosition(area, own_seat, swap);
}

// The & 3 folds any value into 0..3, so an out-of-range position cannot read past the table.
platform::POINT SeatPoint(int32_t position) { return kSeatPoints[position & 3]; }

platform::POINT LabelPoint(int32_t position) {
  const platform::POINT point = SeatPoint(position);
  // The label is 64 wide, so moving 32 left centres it on the seat point. It sits 42 below the
  // point for top and bottom and 28 below for the sides; position 1 gives (546, 250).
  return {point.x - 32, point.y + ((position & 1) == 0 ? 42 : 28)};
}

// A hand of n cards is 20(n-1) + 72 = 20n + 52 wide and is centred on 360. With 13 cards, card 0
// is at 204 and card 12 at 444.
int32_t OwnCardX(int32_t count, int32_t index) { return 360 - (20 * count + 52) / 2 + 20 * index; }

int32_t OwnCardAtPoint(int32_t x, int32_t y, int32_t count, const uint8_t* selected) {
  int32_t hit = -1;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t left = OwnCardX(count, i);
    const int32_t top = kOwnCardTop - (selected[i] != 0 ? kSelectedLift : 0);
    // Later cards overlap earlier ones, so the loop keeps the last hit, which is the card drawn on
    // top.
    if (x >= left && x < left + 72 && y >= top && y < top + 100) hit = i;
  }
  return hit;
}

// Same fan width as the own hand, but centred on 359.
int32_t PlayFirstX(int32_t count) { return 359 - (20 * count + 52) / 2; }

}  // namespace big2_layout
