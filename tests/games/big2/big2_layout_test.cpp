/*
 * Checks the pure functions of big2_layout: mapping seats to screen positions for a given own seat
 * and exchange flag, and back again; hit-testing a point against the four seat areas, the seats
 * and the player's own cards; and the x positions of own cards and of a played card.
 */
#include "cclient/games/big2/big2_layout.h"

#include <gtest/gtest.h>

namespace {

namespace layout = big2_layout;

// Without the exchange, position = (seat - own seat) mod 4, with not seated (-1) behaving like
// seat 0; the exchange then swaps positions 1 and 3. Seated at 1 with it: seat 0 gives 3, swapped
// to 1.
TEST(Big2Layout, seats_map_to_screen_positions_with_the_exchange) {
  const struct {
    int32_t own_seat;
    bool swap;
    int32_t positions[4];  // of seats 0-3
  } rows[] = {
      {-1, false, {0, 1, 2, 3}},
      {-1, true, {0, 3, 2, 1}},
      {0, false, {0, 1, 2, 3}},
      {0, true, {0, 3, 2, 1}},
      {1, false, {3, 0, 1, 2}},
      {1, true, {1, 0, 3, 2}},
      {2, true, {2, 1, 0, 3}},
      {3, false, {1, 2, 3, 0}},
      {3, true, {3, 2, 1, 0}},
  };
  for (const auto& row : rows) {
    for (int32_t seat = 0; seat < 4; ++seat) {
      const int32_t position = layout::PositionOfSeat(seat, row.own_seat, row.swap);
      // Each seat is checked both ways, so SeatOfPosition must undo PositionOfSeat in every row.
      EXPECT_EQ(position, row.positions[seat]) << "own " << row.own_seat << " swap " << row.swap << " seat " << seat;
      // The way back: the seat shown at that position.
      EXPECT_EQ(layout::SeatOfPosition(position, row.own_seat, row.swap), seat);
    }
  }
}

// Edges are inclusive: area 0 spans x 230 to 488 and y 342 to 479, area 1 x 506 to 647 and y 143
// to 379, area 3 x 71 to 207 and y 143 to 380. One pixel past an edge gives -1, and so does the
// middle of the table.
TEST(Big2Layout, click_areas_and_their_edges) {
  const struct {
    int32_t x, y;
    int32_t area;
  } rows[] = {
      {230, 342, 0}, {488, 479, 0}, {229, 400, -1}, {489, 400, -1}, {300, 480, -1}, {300, 341, -1},
      {506, 143, 1}, {647, 379, 1}, {648, 200, -1}, {505, 200, -1}, {600, 380, -1},
      {256, 72, 2},  {466, 212, 2}, {467, 100, -1}, {300, 213, -1}, {300, 71, -1},
      {71, 143, 3},  {207, 380, 3}, {208, 200, -1}, {70, 200, -1},  {100, 381, -1}, {100, 142, -1},
      {360, 300, -1},
  };
  for (const auto& row : rows) EXPECT_EQ(layout::AreaAtPoint(row.x, row.y), row.area) << row.x << ", " << row.y;
}

TEST(Big2Layout, the_seat_under_a_point_follows_the_own_seat_and_the_exchange) {
  // The right-hand area (position 1) while seated at 1 with the exchange: (1 + 3) mod 4 = seat 0.
  EXPECT_EQ(layout::SeatAtPoint(600, 200, 1, true), 0);
  // Without the exchange the area is position 1 itself: (1 + 1) mod 4 = seat 2.
  EXPECT_EQ(layout::SeatAtPoint(600, 200, 1, false), 2);
  // Not seated: the area itself, after the exchange.
  EXPECT_EQ(layout::SeatAtPoint(600, 200, -1, true), 3);
  EXPECT_EQ(layout::SeatAtPoint(600, 200, -1, false), 1);
  EXPECT_EQ(layout::SeatAtPoint(300, 100, -1, true), 2);
  // A point outside every area gives -1 whatever the seat.
  EXPECT_EQ(layout::SeatAtPoint(10, 10, 2, true), -1);
}

TEST(Big2Layout, the_last_card_under_the_point_wins_and_selected_cards_stand_higher) {
  const uint8_t none[13] = {};
  // 13 cards: the first at 360 - (260 + 52) / 2 = 204, then every 20 pixels, 72 wide.
  EXPECT_EQ(layout::OwnCardX(13, 0), 204);
  // Unlifted cards span rows 345 to 444; where cards overlap, the later one, drawn on top, is the
  // one hit.
  EXPECT_EQ(layout::OwnCardAtPoint(204, 345, 13, none), 0);
  EXPECT_EQ(layout::OwnCardAtPoint(230, 400, 13, none), 1) << "cards 0 and 1 overlap there";
  // Column 204 + 240 + 71 = 515 is the last column of card 12; one more is past the hand.
  EXPECT_EQ(layout::OwnCardAtPoint(204 + 12 * 20 + 71, 444, 13, none), 12);
  EXPECT_EQ(layout::OwnCardAtPoint(204 + 12 * 20 + 72, 400, 13, none), -1);
  EXPECT_EQ(layout::OwnCardAtPoint(204, 344, 13, none), -1);
  EXPECT_EQ(layout::OwnCardAtPoint(204, 445, 13, none), -1);
  uint8_t first[13] = {1};
  // A selected card is drawn kSelectedLift rows higher, so row 325 hits it, while row 430 of that
  // column no longer does.
  EXPECT_EQ(layout::OwnCardAtPoint(204, 325, 13, first), 0);
  EXPECT_EQ(layout::OwnCardAtPoint(210, 430, 13, first), -1) << "the lifted card's foot is free";
  EXPECT_EQ(layout::PlayFirstX(5), 359 - 76);
}

}  // namespace
