// The Big 2 table's countdowns and scenes: seat plates, the other players' card backs, the own
// hand, the play on the table sliding in, the move labels, the dealer button and the direction
// arrow.
#include <string>

#include "cclient/base/lobby_sounds.h"
#include "cclient/games/big2/big2.h"
#include "cclient/games/big2/big2_layout.h"
#include "cclient/table/table.h"
#include "cclient/widgets/card_images.h"
#include "cclient/widgets/transparent_draw.h"

namespace {

// Plates of states 1 and 3, by screen position: centre x and top y; 200 x 40.
constexpr int32_t kPlateCentreX[4] = {350, 550, 350, 170};
constexpr int32_t kPlateTop[4] = {402, 262, 132, 262};
// Dealer button corners by screen position; DrawDealerButton picks one through
// PositionOf(dealer_).
constexpr platform::POINT kDealerButton[4] = {{282, 448}, {632, 262}, {282, 72}, {70, 262}};
constexpr platform::COLORREF kPlateText = 0xFFFFFF;
constexpr platform::COLORREF kHouseTakeText = 0xC0C0C0;
// The most backs a fan shows: a count past the hand's size draws as a full hand.
constexpr int32_t kMostBacks = 13;

}  // namespace

// Each countdown runs only while it is non-negative, and -1 means idle. The your-turn sound plays
// once, on the step that takes it below zero. After that it stays negative, so the sound does not
// repeat.
void Big2Class::AdvanceTimers(float seconds) {
  if (your_turn_seconds_ >= 0.0f) {
    your_turn_seconds_ -= seconds;
    if (your_turn_seconds_ < 0.0f) Main_PlayYourTurnSound();
  }
  pulse_seconds_ -= seconds;
  // The pulse never idles: every time it passes zero it restarts at 0.93.
  if (pulse_seconds_ < 0.0f) pulse_seconds_ = 0.93f;
  if (play_seconds_ >= 0.0f) {
    play_seconds_ -= seconds;
    // Parking at -1 keeps the slide idle, so DrawInPlay falls back to drawing only the resting
    // play.
    if (play_seconds_ < 0.0f) play_seconds_ = -1.0f;
  }
  if (label_seconds_ >= 0.0f) {
    label_seconds_ -= seconds;
    if (label_seconds_ < 0.0f) label_seconds_ = -1.0f;
  }
}

// ---- Scenes ------------------------------------------------------------------------------------------

void Big2Class::DrawScene(platform::HDC back) {
  if (arrow_.dc != nullptr) {
    // The upper 27-row half of the arrow strip is drawn when direction_ is non-zero, the lower
    // half otherwise.
    platform::BitBlt(back, 509, 61, 33, 27, arrow_.dc, 0, direction_ != 0 ? 0 : 27, platform::SRCCOPY);
  }
  // In the error state, neither plates nor cards are drawn; only the arrow and dealer button.
  switch (state_) {
    case BIG2_PREGAME:
    case BIG2_HAND_ENDED:
      DrawPlates(back);
      break;
    case BIG2_IN_PLAY:
      DrawInPlay(back);
      break;
    default:
      break;
  }
  DrawDealerButton(back);
}

std::string Big2Class::PlateText(int32_t seat) const {
  // A seated plate reads the name (plus " *" for the marked seat in play), then the amount in
  // parentheses, then a state-specific tail. For example, a seat in the hand holding 4 cards reads
  // "name\n(amount)  4 Cards".
  if (SeatIsFree(seat)) return FreeSeatText(seat);
  std::string text = table_->seat_names[seat];
  if (state_ == BIG2_IN_PLAY && seat == marked_seat_) text += " *";
  text += "\n(";
  AppendAmount(&text, table_->seat_amounts[seat]);
  const uint32_t flags = table_->seat_flags[seat];
  if (state_ == BIG2_IN_PLAY) {
    if ((flags & kCardSeatInHand) != 0) {
      // Exactly one card takes the singular form.
      text += card_counts_[seat] == 1 ? ")  1 Card" : ")  " + std::to_string(card_counts_[seat]) + " Cards";
      if ((flags & kCardSeatPresent) == 0) text += "\nAbsent";
    } else {
      text += ")  Waiting For Next Hand";
    }
    return text;
  }
  // Results show only for seats whose bit is set in dealt_in_; seat 2 tests bit 4.
  if (state_ == BIG2_HAND_ENDED && (dealt_in_ & (1u << seat)) != 0) {
    const int32_t result = results_by_seat_[seat];
    text += result >= 0 ? ")  win +" : ")  lose ";
    // A loss is negated in 64 bits so AppendAmount receives its size: -150 reads "lose 150".
    AppendAmount(&text, result >= 0 ? result : -static_cast<int64_t>(result));
  } else {
    text += ")";
  }
  // Never reached in play, since that branch has already returned.
  if (seat == own_seat_ && ready_accepted_) text += "\nWaiting For Others";
  return text;
}

void Big2Class::DrawPlates(platform::HDC back) const {
  for (int32_t seat = 0; seat < kBig2Seats; ++seat) {
    const int32_t p = PositionOf(seat);
    // A 200-wide rect centred on the plate's x: position 1 gives {450, 262, 650, 302}.
    const platform::RECT rect{kPlateCentreX[p] - 100, kPlateTop[p], kPlateCentreX[p] + 100, kPlateTop[p] + 40};
    DrawCentredText(back, PlateText(seat), rect, kPlateText);
  }
  if (state_ == BIG2_HAND_ENDED) {
    std::string take = "House Take:\n";
    AppendAmount(&take, house_take_);
    DrawCentredText(back, take, {62, 72, 188, 111}, kHouseTakeText);
  }
}

void Big2Class::DrawInPlay(platform::HDC back) const {
  const BigCardImages& cards = GlobalBigCardImages();
  for (int32_t seat = 0; seat < kBig2Seats; ++seat) {
    const int32_t p = PositionOf(seat);
    // n is capped at 13. The fan is 10(n-1) + 72 = 10n + 62 wide, and half is half of that: 96 for
    // 13 cards.
    const int32_t n = static_cast<int32_t>(card_counts_[seat] > kMostBacks ? kMostBacks : card_counts_[seat]);
    const int32_t half = (10 * n + 62) / 2;
    platform::RECT plate{};
    switch (p) {
      case 0: plate = {240, 448, 480, 488}; break;
      case 2: plate = {240, 76, 480, 116}; break;
      // Side plates sit just above their fan: for 13 cards the top is 276 - 96 - 30 = 150.
      case 1: plate = {528 - 70, 276 - half - 30, 528 + 170, 276 - half + 10}; break;
      default: plate = {92 - 70, 276 - half - 30, 92 + 170, 276 - half + 10}; break;
    }
    DrawCentredText(back, PlateText(seat), plate, kPlateText);
    const bool in_hand = !SeatIsFree(seat) && (table_->seat_flags[seat] & kCardSeatInHand) != 0;
    // Every seat gets a plate, but cards are drawn only for occupied seats flagged in the hand.
    if (!in_hand) continue;
    if (seat == own_seat_) {
      // The own hand uses own_count_ rather than the capped n, drawing faces and lifting selected
      // cards by kSelectedLift.
      for (int32_t i = 0; i < own_count_; ++i) {
        const int32_t top = big2_layout::kOwnCardTop - (selected_[i] != 0 ? big2_layout::kSelectedLift : 0);
        cards.DrawCard(back, big2_layout::OwnCardX(own_count_, i), top, own_cards_[i]);
      }
      continue;
    }
    for (int32_t i = 0; i < n; ++i) {
      switch (p) {
        case 0: cards.DrawCard(back, 360 - half + 10 * i, 345, -1); break;
        // The top fan runs right to left: for 13 cards the first back is at 360 + 24 = 384 and the
        // last at 264.
        case 2: cards.DrawCard(back, 360 + (10 * n - 82) / 2 - 10 * i, 106, -1); break;
        case 1:
          if (lying_back_.dc != nullptr) {
            // The right fan steps upward from 276 + (10n - 82)/2, while the left fan steps
            // downward from 276 - half.
            platform::BitBlt(back, 528, 276 + (10 * n - 82) / 2 - 10 * i, 100, 72, lying_back_.dc, 0, 0,
                             platform::SRCCOPY);
          }
          break;
        default:
          if (lying_back_.dc != nullptr) {
            platform::BitBlt(back, 92, 276 - half + 10 * i, 100, 72, lying_back_.dc, 0, 0, platform::SRCCOPY);
          }
          break;
      }
    }
  }
  // The play on the table; while a new one slides in, the play it covered stays under it.
  if (play_seconds_ >= 0.0f) {
    DrawPlay(back, previous_play_, 0, 0);
    // share is 4 times the time left, so at 0.25 s left the new play sits at play_origin_. It
    // reaches its resting place as the countdown nears zero; at 0.125 s left it is halfway.
    const float share = 4.0f * play_seconds_;
    const int32_t dx = static_cast<int32_t>(static_cast<float>(play_origin_.x - big2_layout::kPlayCentre.x) * share);
    const int32_t dy = static_cast<int32_t>(static_cast<float>(play_origin_.y - big2_layout::kPlayCentre.y) * share);
    DrawPlay(back, table_play_, dx, dy);
  } else {
    DrawPlay(back, table_play_, 0, 0);
  }
  DrawLabel(back);
}

void Big2Class::DrawPlay(platform::HDC back, const Big2Play& play, int32_t offset_x, int32_t offset_y) const {
  const BigCardImages& cards = GlobalBigCardImages();
  const int32_t first = big2_layout::PlayFirstX(play.count);
  // The loop never draws past kBig2PlayCards, even if count is larger.
  for (int32_t i = 0; i < play.count && i < kBig2PlayCards; ++i) {
    cards.DrawCard(back, first + 20 * i + offset_x, big2_layout::kPlayTop + offset_y, play.cards[i]);
  }
}

void Big2Class::DrawLabel(platform::HDC back) const {
  // A label shows only while its countdown runs; label_index_ picks one of the four 17-row strips.
  if (label_seconds_ < 0.0f || move_labels_.dc == nullptr) return;
  platform::BitBlt(back, label_point_.x, label_point_.y, 64, 17, move_labels_.dc, 0, 17 * label_index_,
                   platform::SRCCOPY);
}

void Big2Class::DrawDealerButton(platform::HDC back) const {
  // Nothing is drawn while dealer_ is outside 0..3, for example the initial -1.
  if (dealer_ < 0 || dealer_ >= kBig2Seats || dealer_button_.dc == nullptr) return;
  const platform::POINT at = kDealerButton[PositionOf(dealer_)];
  // White pixels of the button bitmap are left transparent.
  DrawTransparentBitmap(dealer_button_.dc, 0, 0, 17, 17, back, at.x, at.y, 0xFFFFFF);
}
