// Where the Chinese Poker table puts each seat, by screen position (0 bottom, 1 left, 2 top,
// 3 right). The own arrangement's places are CPokerHand's.
#pragma once

#include <cstdint>

namespace cpoker_layout {

// Outside building: a seat's three rows, the front row's first card at (x, y), the middle row 44
// and the back row 88 lower, cards 20 pixels apart; the name plate stands in the 33 pixels above.
constexpr int32_t kRowsX[4] = {324, 133, 324, 515};
constexpr int32_t kRowsY[4] = {300, 166, 71, 166};
constexpr int32_t kRowsWidth = 152;
constexpr int32_t kPlateHeight = 33;
constexpr int32_t kRowStep = 44;
constexpr int32_t kCardStep = 20;
// While building: the other seats' panels, 88 x 140.
constexpr int32_t kPanelX[4] = {520, 520, 632, 632};
constexpr int32_t kPanelY[4] = {230, 84, 84, 230};
constexpr int32_t kPanelWidth = 88;
constexpr int32_t kPanelHeight = 140;

}  // namespace cpoker_layout
