/*
 * Fixed geometry of the stud table and the wiring of its card animator. kStudCardRows holds one y
 * and two sets of card x positions for each seat, and StudLayout_Cards flattens the chosen set
 * into the animator's point rows. StudLayout_SetUpAnimator feeds both sets for every seat, the
 * per-seat mirror, flight and lift tables and the shared parameters into the animator in one pass.
 * The remaining point tables are per-block data that this file only defines.
 */
#include "cclient/games/stud/stud_layout.h"

// Entries follow seat index 0-7. A row for n cards fills only its first n slots, and the rest are
// zero by aggregate initialisation. From five cards on, the closed rows tighten the leftmost cards
// to 6 px steps while the open rows mostly keep 12. For example, seat 0 at five cards is closed
// 248, 254, 260, 272, 284 against open 236, 248, 260, 272, 284.
const StudSeatCardRows kStudCardRows[SevenCardsAnimator::kSeats] = {
    {4,
     {{264},
      {264, 276},
      {258, 270, 282},
      {248, 260, 272, 284},
      {248, 254, 260, 272, 284},
      {236, 242, 248, 260, 272, 284},
      {224, 230, 236, 248, 260, 272, 284}},
     {{264},
      {264, 276},
      {258, 270, 282},
      {248, 260, 272, 284},
      {236, 248, 260, 272, 284},
      {224, 236, 248, 260, 272, 284},
      {212, 224, 236, 248, 260, 272, 284}}},
    {32,
     {{49},
      {49, 61},
      {43, 55, 67},
      {37, 49, 61, 73},
      {37, 43, 49, 61, 73},
      {25, 31, 37, 49, 61, 73},
      {13, 19, 25, 37, 49, 61, 73}},
     {{49},
      {49, 61},
      {43, 55, 67},
      {37, 49, 61, 73},
      {25, 37, 49, 61, 73},
      {13, 25, 37, 49, 61, 73},
      {1, 13, 25, 37, 49, 61, 73}}},
    {277,
     {{17},
      {17, 29},
      {11, 23, 35},
      {5, 17, 29, 41},
      {5, 11, 17, 29, 41},
      {1, 7, 13, 25, 37, 49},
      {1, 7, 13, 25, 37, 49, 61}},
     {{17},
      {17, 29},
      {11, 23, 35},
      {5, 17, 29, 41},
      {1, 13, 25, 37, 49},
      {1, 13, 25, 37, 49, 61},
      {1, 13, 25, 37, 49, 61, 73}}},
    {348,
     {{256},
      {256, 268},
      {250, 262, 274},
      {244, 256, 268, 280},
      {244, 250, 256, 268, 280},
      {238, 244, 250, 262, 274, 286},
      {232, 238, 244, 256, 268, 280, 292}},
     {{256},
      {256, 268},
      {250, 262, 274},
      {244, 256, 268, 280},
      {238, 250, 262, 274, 286},
      {232, 244, 256, 268, 280, 292},
      {226, 238, 250, 262, 274, 286, 298}}},
    {351,
     {{453},
      {453, 465},
      {447, 459, 471},
      {441, 453, 465, 477},
      {441, 447, 453, 465, 477},
      {429, 435, 441, 453, 465, 477},
      {417, 423, 429, 441, 453, 465, 477}},
     {{453},
      {453, 465},
      {447, 459, 471},
      {441, 453, 465, 477},
      {429, 441, 453, 465, 477},
      {417, 429, 441, 453, 465, 477},
      {405, 417, 429, 441, 453, 465, 477}}},
    {277,
     {{707},
      {707, 719},
      {701, 713, 725},
      {696, 708, 720, 732},
      {696, 702, 708, 720, 732},
      {692, 698, 704, 716, 728, 740},
      {680, 686, 692, 704, 716, 728, 740}},
     {{707},
      {707, 719},
      {701, 713, 725},
      {696, 708, 720, 732},
      {692, 704, 716, 728, 740},
      {680, 692, 704, 716, 728, 740},
      {668, 680, 692, 704, 716, 728, 740}}},
    {32,
     {{682},
      {682, 694},
      {676, 688, 700},
      {671, 683, 695, 707},
      {671, 677, 683, 695, 707},
      {671, 677, 683, 695, 707, 719},
      {671, 677, 683, 695, 707, 719, 731}},
     {{682},
      {682, 694},
      {676, 688, 700},
      {671, 683, 695, 707},
      {671, 683, 695, 707, 719},
      {671, 683, 695, 707, 719, 731},
      {668, 680, 692, 704, 716, 728, 740}}},
    {4,
     {{472},
      {472, 484},
      {466, 478, 490},
      {460, 472, 484, 496},
      {460, 466, 472, 484, 496},
      {460, 466, 472, 484, 496, 508},
      {450, 456, 462, 474, 486, 498, 510}},
     {{472},
      {472, 484},
      {466, 478, 490},
      {460, 472, 484, 496},
      {460, 472, 484, 496, 508},
      {448, 460, 472, 484, 496, 508},
      {448, 459, 470, 481, 492, 503, 514}}},
};

// The first four seats are 1 and the last four are 0; the table is passed unchanged to
// SetTurnMirror.
const uint8_t kStudTurnMirror[SevenCardsAnimator::kSeats] = {1, 1, 1, 1, 0, 0, 0, 0};
// Symmetric about the middle of the seat order: 0.1 at seats 0 and 7, rising to 0.25 at seats 3
// and 4.
const double kStudFlightTimes[SevenCardsAnimator::kSeats] = {0.1, 0.15, 0.2, 0.25, 0.25, 0.2, 0.15, 0.1};
// Negative for seats 0, 1, 6 and 7 and positive for seats 2 to 5; handed to SetShowdownLifts
// together with kStudLiftTime and kStudDimDelay.
const int32_t kStudShowdownLifts[SevenCardsAnimator::kSeats] = {-10, -10, 10, 10, 10, 10, -10, -10};

// A seat outside 0-7 gets the value-initialised layout, with every point zero. Otherwise only the
// used prefix of each row is written, and each point takes the row's x and the seat's single y.
// For example, seat 1 closed at three cards yields (43, 32), (55, 32), (67, 32).
SevenCardsSeatLayout StudLayout_Cards(int32_t seat, bool closed) {
  SevenCardsSeatLayout layout{};
  if (seat < 0 || seat >= SevenCardsAnimator::kSeats) return layout;
  const StudSeatCardRows& rows = kStudCardRows[seat];
  for (int32_t size = 1; size <= 7; ++size) {
    for (int32_t card = 0; card < size; ++card) {
      layout.rows[size - 1][card] = {closed ? rows.closed[size - 1][card] : rows.open[size - 1][card], rows.y};
    }
  }
  return layout;
}

// Builds a fresh copy on each call. The deck point's y of -40 lies above every seat's card row,
// the highest of which is seat 0 at y 4.
SevenCardsAnimatorParameters StudLayout_AnimatorParameters() {
  SevenCardsAnimatorParameters parameters;
  parameters.card_gap = 0.1;
  parameters.round_gap = 0.15;
  parameters.turn_time = 0.3;
  parameters.show_pause = 0.5;
  parameters.show_slide = 0.2;
  parameters.gather_time = 0.2;
  parameters.pile_pause = 0.2;
  parameters.community_time = 0.2;
  parameters.deck_x = 385;
  parameters.deck_y = -40;
  parameters.community_x = 372;
  parameters.community_y = 132;
  parameters.start_size = 50.0;
  parameters.skew_angle = 25.0;
  parameters.turn_start = 60.0;
  parameters.turn_span = 20.0;
  return parameters;
}

bool StudLayout_SetUpAnimator(SevenCardsAnimator* animator, TransparentDraw* draw, platform::HDC dc,
                              const CardSheet* sheet) {
  animator->SetTransparentDraw(draw);
  // Setup's result is only remembered. The layout and parameter calls below still run when it
  // fails, and the caller learns of the failure only from the return value.
  const bool loaded = animator->Setup(dc, sheet, kStudWorkWidth, kStudWorkHeight);
  for (int32_t seat = 0; seat < SevenCardsAnimator::kSeats; ++seat) {
    // Each seat's closed table is passed before its open one, and both are built from
    // kStudCardRows.
    animator->SetSeatLayoutTables(seat, StudLayout_Cards(seat, true), StudLayout_Cards(seat, false));
  }
  animator->SetTurnMirror(kStudTurnMirror);
  animator->SetFlightTimes(kStudFlightTimes);
  animator->SetShowdownLifts(kStudShowdownLifts, kStudLiftTime, kStudDimDelay);
  const uint8_t all_closed[SevenCardsAnimator::kSeats] = {1, 1, 1, 1, 1, 1, 1, 1};
  animator->SetSeatLayouts(all_closed);
  animator->SetParameters(StudLayout_AnimatorParameters());
  return loaded;
}

// The plates sit beside each hand, where no seat's cards lie (lifted or sunk at a showdown too),
// clear of the top bar's buttons, the check boxes and the chat box. Only seat 0's plate, in the one corner the
// top bar leaves it, lies over the top border (3 rows) of the last cards of seat 1.
const platform::POINT kStudPlates[SevenCardsAnimator::kSeats] = {{120, 0},   {1, 120},   {1, 228},   {135, 380},
                                                                 {540, 340}, {700, 228}, {700, 120}, {575, 40}};
const platform::POINT kStudPayoutPoints[SevenCardsAnimator::kSeats] = {{281, 105}, {171, 124}, {149, 264}, {295, 299},
                                                                       {487, 299}, {640, 262}, {630, 129}, {504, 106}};
const platform::POINT kStudChipPoints[SevenCardsAnimator::kSeats] = {{285, 83},  {139, 112}, {91, 256},  {282, 325},
                                                                     {479, 326}, {690, 256}, {639, 112}, {498, 83}};
// Four piles per block, spaced evenly outward. Seat 0 steps 20 px left along y 113 (297 down to
// 237), seat 7 steps 20 px right (468 to 528), and the side seats step along diagonals.
const platform::POINT kStudBetPiles[SevenCardsAnimator::kSeats][4] = {
    {{297, 113}, {277, 113}, {257, 113}, {237, 113}}, {{183, 120}, {165, 131}, {149, 144}, {137, 161}},
    {{112, 228}, {124, 245}, {138, 261}, {154, 274}}, {{260, 299}, {280, 299}, {300, 299}, {320, 299}},
    {{502, 300}, {482, 300}, {462, 300}, {442, 300}}, {{629, 273}, {646, 259}, {662, 245}, {672, 227}},
    {{647, 155}, {631, 141}, {614, 129}, {594, 121}}, {{468, 113}, {488, 113}, {508, 113}, {528, 113}},
};
// The value is 1 for blocks 0, 1, 6 and 7, the same blocks whose showdown lift is negative.
const uint8_t kStudPileSide[SevenCardsAnimator::kSeats] = {1, 1, 0, 0, 0, 0, 1, 1};
// Each of the eight indices appears once: odd blocks from 7 down to 1, then even blocks from 0 up
// to 6.
const int32_t kStudPayoutOrder[SevenCardsAnimator::kSeats] = {7, 5, 3, 1, 0, 2, 4, 6};
