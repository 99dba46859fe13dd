#include "cclient/games/stud/stud_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Box {
  int32_t left, top, right, bottom;  // inclusive
};

bool Overlap(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// In the closed layout the first two gaps of a hand of five or more cards are 6 pixels (the
// hidden cards overlap) and the others 12; the open layout keeps 12 throughout, but for seat 7's
// seven cards, 11 apart.
int32_t ExpectedGap(int32_t seat, bool closed, int32_t size, int32_t gap) {
  if (closed) return size >= 5 && gap < 2 ? 6 : 12;
  return seat == 7 && size == 7 ? 11 : 12;
}

TEST(StudLayout, card_rows_keep_the_gaps_of_their_layout_and_stay_on_the_table) {
  for (int32_t seat = 0; seat < SevenCardsAnimator::kSeats; ++seat) {
    for (const bool closed : {true, false}) {
      const SevenCardsSeatLayout layout = StudLayout_Cards(seat, closed);
      for (int32_t size = 1; size <= 7; ++size) {
        for (int32_t card = 0; card < size; ++card) {
          const platform::POINT at = layout.rows[size - 1][card];
          EXPECT_EQ(at.y, kStudCardRows[seat].y);
          EXPECT_GE(at.x, 0) << seat << " " << closed << " " << size;
          EXPECT_LE(at.x + 56, 800) << seat << " " << closed << " " << size;
          EXPECT_LE(at.y + 78, 560) << seat;
          if (card == 0) continue;
          EXPECT_EQ(at.x - layout.rows[size - 1][card - 1].x, ExpectedGap(seat, closed, size, card - 1))
              << "seat " << seat << (closed ? " closed" : " open") << " size " << size << " gap " << card - 1;
        }
      }
    }
  }
}

TEST(StudLayout, hands_of_up_to_four_cards_lie_alike_in_both_layouts) {
  for (int32_t seat = 0; seat < SevenCardsAnimator::kSeats; ++seat) {
    for (int32_t size = 1; size <= 4; ++size) {
      for (int32_t card = 0; card < size; ++card) {
        EXPECT_EQ(kStudCardRows[seat].closed[size - 1][card], kStudCardRows[seat].open[size - 1][card])
            << seat << " " << size << " " << card;
      }
    }
  }
}

// A seat plate (91 x 35) lies where no card of any seat lies, in either layout and lifted or
// sunk by its seat's showdown lift, clear of the top bar's buttons, the chat box, the check boxes
// and the other plates. One exception: seat 0's plate, in the top left
// corner, covers the top border (3 rows) of seat 1's cards that reach past x 119.
TEST(StudLayout, seat_plates_keep_clear_of_every_card_place_the_buttons_the_chat_box_and_each_other) {
  // The top bar's buttons, the chat box, and the column of check boxes (x 8, 130 wide, from the
  // top of the highest at y 416).
  const Box kFixed[] = {{353, 9, 446, 26}, {569, 9, 780, 22}, {538, 387, 766, 489}, {8, 416, 137, 467}};
  for (int32_t seat = 0; seat < SevenCardsAnimator::kSeats; ++seat) {
    const platform::POINT at = kStudPlates[seat];
    const Box plate{at.x, at.y, at.x + 90, at.y + 34};
    EXPECT_GE(plate.left, 0) << seat;
    EXPECT_GE(plate.top, 0) << seat;
    EXPECT_LE(plate.right, 799) << seat;
    EXPECT_LT(plate.bottom, 436) << "above the console, seat " << seat;
    for (const Box& fixed : kFixed) EXPECT_FALSE(Overlap(plate, fixed)) << "seat " << seat << " at " << fixed.left;
    for (int32_t other = 0; other < SevenCardsAnimator::kSeats; ++other) {
      if (other != seat) {
        const platform::POINT o = kStudPlates[other];
        EXPECT_FALSE(Overlap(plate, Box{o.x, o.y, o.x + 90, o.y + 34})) << seat << " and " << other;
      }
      for (const bool closed : {true, false}) {
        const SevenCardsSeatLayout layout = StudLayout_Cards(other, closed);
        for (int32_t size = 1; size <= 7; ++size) {
          for (int32_t card = 0; card < size; ++card) {
            const platform::POINT c = layout.rows[size - 1][card];
            // A lift moves a card one way: a positive lift raises the winning cards, a negative
            // one lowers the others.
            const int32_t shift = kStudShowdownLifts[other];
            Box face{c.x, c.y - std::max(shift, 0), c.x + 55, c.y + 77 + std::max(-shift, 0)};
            if (seat == 0 && other == 1) face.top += 3;
            EXPECT_FALSE(Overlap(plate, face))
                << "plate " << seat << ", cards of seat " << other << " size " << size << " card " << card;
          }
        }
      }
    }
  }
}

}  // namespace
