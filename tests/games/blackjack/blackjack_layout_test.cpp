/*
 * Checks the Black Jack table's geometry from the layout tables alone, without drawing. For each
 * position it builds the rectangle of every card any hand could hold, at every card count, and
 * tests these against the window, the felt, the shoe and discard areas, and other positions'
 * circles, labels and cards. Small helpers turn a top-left point into an inclusive rectangle,
 * build a seat label's box, and test rectangle overlap and rectangle-disc contact. Further tests
 * check split labels, how a hand grows toward its label, seat plates against the chat box, and bet
 * stacks against their circle and the plate's text.
 */
#include "cclient/games/blackjack/blackjack_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using blackjack_layout::CardPlace;
using blackjack_layout::CardTables;
using blackjack_layout::HandTable;
using blackjack_layout::kSeatAnchors;
using platform::RECT;

constexpr int32_t kResultLabelWidth = 74;  // "Dealer wins", "Player wins": the widest seat label
// Width of a split hand's total label, used for both split label boxes of a seat.
constexpr int32_t kTotalLabelWidth = 40;

struct Card {
  RECT rect;
  std::string what;
};

// Rectangles are inclusive at both ends: a card at (100, 50) ends at column 100 + kCardWidth - 1.
RECT CardRect(platform::POINT at) {
  return {at.x, at.y, at.x + blackjack_layout::kCardWidth - 1, at.y + blackjack_layout::kCardHeight - 1};
}

// A seat's label box: 3 pixels past the body on both sides, 14 rows.
RECT LabelBox(int32_t x, int32_t y, int32_t width) { return {x - 3, y, x + width + 2, y + 13}; }

// Because edges are inclusive, rectangles that share a single column or row count as overlapping,
// e.g. a.right == b.left == 10.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Clamping the centre into the rectangle gives its nearest point; its squared distance is compared
// in 64 bits. A centre inside the rectangle gives distance 0 and always touches. Example: left
// edge 10, centre x 0 within the rows, radius 10 gives 100 <= 100, touching.
bool TouchesDisc(const RECT& r, platform::POINT centre, int32_t radius) {
  const int64_t nx = std::clamp<int64_t>(centre.x, r.left, r.right) - centre.x;
  const int64_t ny = std::clamp<int64_t>(centre.y, r.top, r.bottom) - centre.y;
  return nx * nx + ny * ny <= static_cast<int64_t>(radius) * radius;
}

// Every card any hand of the position can hold: each hand layout at every count from 1 to 15.
std::vector<Card> AllCards(int32_t position) {
  const blackjack_layout::PositionCards& tables = CardTables(position);
  const struct {
    const HandTable* table;
    const char* name;
  } hands[] = {{&tables.single, "single"}, {&tables.split[0], "split 0"}, {&tables.split[1], "split 1"}};
  std::vector<Card> cards;
  for (const auto& hand : hands) {
    // Each count is laid out separately because CardPlace takes the count: card i may sit
    // elsewhere in a hand of 3 than in a hand of 5.
    for (int32_t count = 1; count <= blackjack_layout::kMaxCards; ++count) {
      for (int32_t i = 0; i < count; ++i) {
        cards.push_back({CardRect(CardPlace(*hand.table, count, i)), "position " + std::to_string(position) + " " +
                                                                         hand.name + " card " + std::to_string(i) +
                                                                         " of " + std::to_string(count)});
      }
    }
  }
  return cards;
}

TEST(BlackJackLayout, every_card_lies_on_the_felt) {
  for (int32_t position = 0; position < blackjack_layout::kPositions; ++position) {
    for (const Card& card : AllCards(position)) {
      const RECT& r = card.rect;
      // The back buffer is 800 x 560; only the four corners are tested against the felt.
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right < 800 && r.bottom < 560) << card.what;
      EXPECT_TRUE(blackjack_layout::OnFelt(r.left, r.top) && blackjack_layout::OnFelt(r.right, r.top) &&
                  blackjack_layout::OnFelt(r.left, r.bottom) && blackjack_layout::OnFelt(r.right, r.bottom))
          << card.what;
      // Only the dealer's cards may lie over the shoe and discard areas.
      if (position != blackjack_layout::kDealer) {
        EXPECT_FALSE(Overlap(r, blackjack_layout::kShoeArea)) << card.what;
        EXPECT_FALSE(Overlap(r, blackjack_layout::kDiscardArea)) << card.what;
      }
    }
  }
}

TEST(BlackJackLayout, no_card_covers_another_positions_cards_circle_or_label) {
  // The dealer's label at its widest ("Bust (%d)": a 56-pixel body between caps of 15) on its
  // 20-row plate.
  const RECT dealer_label{blackjack_layout::kDealerLabel.x, blackjack_layout::kDealerLabel.y,
                          blackjack_layout::kDealerLabel.x + 15 + 56 + 15 - 1, blackjack_layout::kDealerLabel.y + 19};
  std::vector<std::vector<Card>> cards;
  for (int32_t position = 0; position < blackjack_layout::kPositions; ++position) cards.push_back(AllCards(position));

  for (int32_t position = 0; position < blackjack_layout::kPositions; ++position) {
    for (const Card& card : cards[static_cast<size_t>(position)]) {
      for (int32_t other = 0; other < blackjack_layout::kPositions; ++other) {
        // A position's own cards are skipped: its hands at different counts overlap one another by
        // design.
        if (other == position) continue;
        if (other == blackjack_layout::kDealer) {
          EXPECT_FALSE(Overlap(card.rect, dealer_label)) << card.what << " on the dealer's label";
        } else {
          const blackjack_layout::SeatAnchors& seat = kSeatAnchors[other];
          EXPECT_FALSE(TouchesDisc(card.rect, seat.circle, seat.radius)) << card.what << " on circle " << other;
          EXPECT_FALSE(Overlap(card.rect, LabelBox(seat.label.x, seat.label.y, kResultLabelWidth)))
              << card.what << " on the label of seat " << other;
          // Both split label boxes of the other seat are checked, each placed from the first card
          // of its split hand.
          for (int32_t hand = 0; hand < 2; ++hand) {
            const platform::POINT first = CardPlace(CardTables(other).split[hand], 1, 0);
            EXPECT_FALSE(Overlap(card.rect, LabelBox(first.x + blackjack_layout::kSplitLabelShift, seat.label.y,
                                                     kTotalLabelWidth)))
                << card.what << " on split label " << hand << " of seat " << other;
          }
        }
        for (const Card& theirs : cards[static_cast<size_t>(other)]) {
          // One failure per pair of cards and other position is enough; the break keeps a bad
          // table from flooding the output.
          if (Overlap(card.rect, theirs.rect)) {
            ADD_FAILURE() << card.what << " covers " << theirs.what;
            break;
          }
        }
      }
    }
  }
}

TEST(BlackJackLayout, split_labels_stand_apart_and_inside_the_window) {
  for (int32_t seat = 0; seat < blackjack_layout::kSeats; ++seat) {
    RECT boxes[2];
    for (int32_t hand = 0; hand < 2; ++hand) {
      // The first card of a one-card split hand anchors that hand's total label.
      const platform::POINT first = CardPlace(CardTables(seat).split[hand], 1, 0);
      boxes[hand] = LabelBox(first.x + blackjack_layout::kSplitLabelShift, kSeatAnchors[seat].label.y,
                             kTotalLabelWidth);
      // Results are shown one hand at a time, at their full width.
      const RECT widest = LabelBox(boxes[hand].left + 3, boxes[hand].top, kResultLabelWidth);
      EXPECT_TRUE(widest.left >= 0 && widest.right < 800) << "seat " << seat << " hand " << hand;
    }
    EXPECT_FALSE(Overlap(boxes[0], boxes[1])) << "seat " << seat;
    EXPECT_LT(boxes[1].left, boxes[0].left) << "the second hand lies left, as its bet does";
  }
}

TEST(BlackJackLayout, a_hand_keeps_its_last_row_above_its_label_as_it_grows) {
  for (int32_t seat = 0; seat < blackjack_layout::kSeats; ++seat) {
    const HandTable& table = CardTables(seat).single;
    for (int32_t count = 1; count <= blackjack_layout::kMaxCards; ++count) {
      const RECT last = CardRect(CardPlace(table, count, count - 1));
      // As cards are added the hand keeps its last card's bottom exactly 4 rows above the seat
      // label: a label at y 400 puts the bottom at 396.
      EXPECT_EQ(last.bottom, kSeatAnchors[seat].label.y - 4) << "seat " << seat << ", " << count << " cards";
      if (count > 1) {
        const RECT before = CardRect(CardPlace(table, count, count - 2));
        EXPECT_TRUE(last.left > before.left || last.top > before.top)
            << "a later card lies right of or below the one before, showing its corner";
      }
    }
  }
}

// Every seat plate (91 x 35) lies inside the back buffer and clear of the table's chat box: its
// lines at (538, 381), 231 x 109, with its scroll bar of 15 to their right. The chat box repaints
// its area over whatever lies there.
TEST(BlackJackLayout, every_plate_is_on_the_table_and_clear_of_the_chat_box) {
  // Columns 538 to 783 (lines plus scroll bar) and rows 381 to 489, inclusive.
  const RECT chat{538, 381, 538 + 231 + 15 - 1, 381 + 109 - 1};
  for (int32_t seat = 0; seat < blackjack_layout::kSeats; ++seat) {
    const platform::POINT at = kSeatAnchors[seat].plate;
    // 91 x 35 inclusive: right is x + 90, bottom is y + 34.
    const RECT plate{at.x, at.y, at.x + 91 - 1, at.y + 35 - 1};
    EXPECT_TRUE(plate.left >= 0 && plate.top >= 0 && plate.right < 800 && plate.bottom < 560) << "seat " << seat;
    EXPECT_FALSE(Overlap(plate, chat)) << "seat " << seat;
  }
}

}  // namespace

namespace {

// A bet stands inside its betting circle and leaves the seat's name and balance readable: a chip
// may rest on the plate's rim, reaching down to the first row of the plate's text box (7, 3)-(83, 31)
// at most.
TEST(BlackJackLayout, a_bet_stands_in_its_circle_clear_of_the_plates_text) {
  for (int32_t seat = 0; seat < blackjack_layout::kSeats; ++seat) {
    const blackjack_layout::SeatAnchors& a = kSeatAnchors[seat];
    const platform::POINT bets[3] = {a.bet, a.split_bet[0], a.split_bet[1]};
    const RECT text{a.plate.x + 7, a.plate.y + 3, a.plate.x + 83, a.plate.y + 31};
    for (const platform::POINT bet : bets) {
      const platform::POINT at = blackjack_layout::StackAt(bet);
      // A chip is 32 columns wide (x to x + 31) and kChipHeight rows tall.
      const RECT chip{at.x, at.y, at.x + 31, at.y + blackjack_layout::kChipHeight - 1};
      // The chip's centre comes from its inclusive edges by integer halving: left 100, right 131
      // gives 115.
      const int64_t dx = (chip.left + chip.right) / 2 - a.circle.x;
      const int64_t dy = (chip.top + chip.bottom) / 2 - a.circle.y;
      EXPECT_LE(dx * dx + dy * dy, static_cast<int64_t>(a.radius) * a.radius) << "seat " << seat << " bet " << bet.x;
      // The test passes if the chip ends on or above the text box's first row, or misses the text
      // box entirely.
      EXPECT_TRUE(chip.bottom <= text.top || !Overlap(chip, text)) << "seat " << seat << " bet " << bet.x;
    }
  }
}

}  // namespace
