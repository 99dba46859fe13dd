/*
 * Keeps, for every seat and card slot, the card's face, face-up state, whether it has arrived, its
 * flags and the rectangle it was last painted at, and animates deals and raises over those slots.
 * StartDeal or DealMore gives each card a departure time through ScheduleDeal. Update then moves
 * the deal (UpdateDealing), the raise (UpdateRaising) or a finished deal's settling (Settle)
 * forward. Each step marks the cards that moved, so that EraseCards clears their old rectangles
 * and Draw repaints them and records their new ones. The flags on each slot link those calls:
 * erase_pending drives erasing, redraw_pending drives painting, and changed tells the owner which
 * rectangles to present until ClearChangedFlags.
 */
#include "cclient/widgets/card_dealer.h"

#include <algorithm>
#include <cmath>

#include "cclient/widgets/card_bevel.h"
#include "platform/window/message_queue.h"

namespace {

// Its left equals its right, so IsEmptyRect counts it as empty; slots whose painted place is
// unknown hold it, and EraseCards and GetSeatEraseRect skip them.
constexpr platform::RECT kNoRect{-1, -1, -1, -1};

// Only the x edges are tested, and left == right already counts as empty, which is what makes
// kNoRect empty.
bool IsEmptyRect(const platform::RECT& rect) { return rect.left >= rect.right; }

// Edges are inclusive, so two rectangles that share only a border row or column still intersect.
bool Intersect(const platform::RECT& a, const platform::RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// A negative count gives an empty vector; a null source gives `count` zeros rather than failing.
std::vector<int32_t> CopyOf(const int32_t* values, int32_t count) {
  std::vector<int32_t> copy(static_cast<size_t>(std::max(count, 0)), 0);
  if (values != nullptr) std::copy(values, values + copy.size(), copy.begin());
  return copy;
}

}  // namespace

CardDealer::CardDealer(const CardDealerSetup& setup)
    : more_deals_allowed_(setup.more_deals_allowed),
      deck_origin_count_(setup.deck_origin_count),
      seat_count_(std::max(setup.seat_count, 0)),
      step_x_(setup.step_x),
      step_y_(setup.step_y),
      alt_y_is_seat_y_(setup.alt_y == nullptr),
      alt_step_x_(setup.alt_step_x),
      alt_step_y_(setup.alt_step_y),
      cards_per_seat_(std::max(setup.cards_per_seat, 0)),
      deal_passes_(std::max(setup.deal_passes, 1)),
      flight_time_(setup.flight_time),
      card_gap_(setup.card_gap),
      pass_gap_(setup.pass_gap),
      seat_gap_(setup.seat_gap),
      fly_face_down_(setup.fly_face_down),
      stop_at_end_(setup.stop_at_end),
      reverse_order_(setup.reverse_order),
      constant_flight_(setup.constant_flight) {
  // The deck arrays hold one entry when every seat shares one deck origin, else one per seat;
  // DeckIndex picks the entry the same way.
  deck_x_ = CopyOf(setup.deck_x, deck_origin_count_ == 1 ? 1 : seat_count_);
  deck_y_ = CopyOf(setup.deck_y, deck_origin_count_ == 1 ? 1 : seat_count_);
  seat_x_ = CopyOf(setup.seat_x, seat_count_);
  seat_y_ = CopyOf(setup.seat_y, seat_count_);
  clip_bottom_.assign(static_cast<size_t>(seat_count_), -1);
  if (setup.alt_x != nullptr) {
    alt_x_ = CopyOf(setup.alt_x, seat_count_);
  } else {
    alt_x_.resize(static_cast<size_t>(seat_count_));
    for (int32_t seat = 0; seat < seat_count_; ++seat) {
      // For example, a seat at x 500 with its deck at x 300 and an alternative step of 20 gets
      // alternative x 480. A seat at or left of its deck keeps its own x.
      const int32_t deck = deck_x_[static_cast<size_t>(DeckIndex(seat))];
      alt_x_[seat] = seat_x_[seat] > deck ? seat_x_[seat] - alt_step_x_ : seat_x_[seat];
    }
  }
  // Without alt_y the vector stays empty and AltY reads seat_y_ in its place.
  if (!alt_y_is_seat_y_) alt_y_ = CopyOf(setup.alt_y, seat_count_);
  // Slots are seat-major: the slot of (seat, card) is seat * cards_per_seat_ + card, as At
  // computes.
  slots_.resize(static_cast<size_t>(seat_count_) * static_cast<size_t>(cards_per_seat_));
  seat_flight_.assign(static_cast<size_t>(seat_count_), 0.0f);
  // Runs last because it reads the deck and seat arrays filled above.
  ComputeFlightTimes();
}

// ---- Geometry -------------------------------------------------------------------------------

void CardDealer::ComputeFlightTimes() {
  // In constant mode every seat's flight takes flight_time_, whatever the distance.
  if (constant_flight_) {
    std::fill(seat_flight_.begin(), seat_flight_.end(), flight_time_);
    return;
  }
  std::vector<double> distance(static_cast<size_t>(seat_count_));
  double largest = 0.0;
  for (int32_t seat = 0; seat < seat_count_; ++seat) {
    // The differences are widened to 64 bits so that squaring large coordinates cannot overflow.
    const int64_t dx = int64_t{seat_x_[seat]} - deck_x_[static_cast<size_t>(DeckIndex(seat))];
    const int64_t dy = int64_t{seat_y_[seat]} - deck_y_[static_cast<size_t>(DeckIndex(seat))];
    distance[seat] = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    largest = std::max(largest, distance[seat]);
  }
  for (int32_t seat = 0; seat < seat_count_; ++seat) {
    // Flight time scales with distance, with the farthest seat taking the full flight_time_. For
    // example, distances 100 and 50 with 0.4 s give 0.4 s and 0.2 s. If all seats sit on their
    // decks, each gets the full time.
    seat_flight_[seat] =
        largest == 0.0 ? flight_time_ : static_cast<float>(flight_time_ * distance[seat] / largest);
  }
}

bool CardDealer::SetDeckOrigins(const int32_t* x, const int32_t* y) {
  // Copies exactly as many entries as the constructor sized, then re-derives flight times because
  // distances changed.
  if (x != nullptr) std::copy(x, x + deck_x_.size(), deck_x_.begin());
  if (y != nullptr) std::copy(y, y + deck_y_.size(), deck_y_.begin());
  ComputeFlightTimes();
  return true;
}

bool CardDealer::SetSeatOrigins(const int32_t* x, const int32_t* y) {
  if (x != nullptr) std::copy(x, x + seat_x_.size(), seat_x_.begin());
  if (y != nullptr) std::copy(y, y + seat_y_.size(), seat_y_.begin());
  ComputeFlightTimes();
  return true;
}

bool CardDealer::SetAltSeatOrigins(const int32_t* x, const int32_t* y) {
  if (x != nullptr) std::copy(x, x + alt_x_.size(), alt_x_.begin());
  // Without alternative y values of its own the dealer shares the seats' y array.
  std::vector<int32_t>& alt_y = alt_y_is_seat_y_ ? seat_y_ : alt_y_;
  // When the alternative y is shared, writing it also moves the seats' normal y.
  if (y != nullptr) std::copy(y, y + alt_y.size(), alt_y.begin());
  return true;
}

bool CardDealer::SetFlightTime(float seconds) {
  flight_time_ = seconds;
  ComputeFlightTimes();
  return true;
}

void CardDealer::SetSeatClipY(int32_t seat, int32_t y) {
  // An out-of-range seat is ignored without any report.
  if (SeatInRange(seat)) clip_bottom_[seat] = y;
}

// ---- Hands ----------------------------------------------------------------------------------

void CardDealer::SetHands(const uint8_t* face_up, const int32_t* faces, const uint8_t* empty) {
  // Each table that is given must hold seat_count * cards_per_seat entries; a missing table leaves
  // every slot face down, with face -1, and empty.
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].face_up = face_up != nullptr ? face_up[i] : 0;
    slots_[i].face = faces != nullptr ? faces[i] : -1;
    slots_[i].empty = empty != nullptr ? empty[i] : 1;
  }
  // New hands drop any forced alternative layout and any running deal, and go back to deal mode.
  force_alt_layout_ = false;
  hands_set_ = true;
  started_ = false;
  mode_ = 0;
}

void CardDealer::ScheduleDeal(int32_t start_seat) {
  // The default start is the first seat in the dealing direction.
  if (start_seat == -1) start_seat = reverse_order_ ? seat_count_ - 1 : 0;
  const int32_t direction = reverse_order_ ? -1 : 1;
  float t = 0.0f;
  for (int32_t pass = 0; pass < deal_passes_; ++pass) {
    // Integer division shares the cards out among the passes. For example, 5 cards in 2 passes
    // give slots 0..1 in pass 0 and slots 2..4 in pass 1.
    const int32_t first = cards_per_seat_ * pass / deal_passes_;
    const int32_t end = cards_per_seat_ * (pass + 1) / deal_passes_;
    for (int32_t i = 0; i < seat_count_; ++i) {
      // Wraps around in either direction. For example, with 4 seats, reverse order and start seat
      // 2, the order is 2, 1, 0, 3; the second modulo turns -1 into 3.
      const int32_t seat = ((start_seat + direction * i) % seat_count_ + seat_count_) % seat_count_;
      bool dealt = false;
      for (int32_t card = first; card < end; ++card) {
        Slot& slot = At(seat, card);
        // Empty slots and cards already in place take no time, so gaps are added only for cards
        // that actually fly.
        if (slot.empty || slot.arrived) continue;
        // Stored negated: UpdateDealing adds it to the clock, so this card leaves once elapsed_
        // passes delay_ + t.
        slot.start_offset = -t;
        t += card_gap_;
        dealt = true;
      }
      // The seat gap follows only seats that got a card in this pass.
      if (dealt) t += seat_gap_;
    }
    t += pass_gap_;
  }
}

void CardDealer::StoreEndMessage(bool post, platform::HWND window, uint32_t message, platform::WPARAM wparam,
                                 platform::LPARAM lparam) {
  post_ = post;
  window_ = window;
  message_ = message;
  wparam_ = wparam;
  lparam_ = lparam;
}

bool CardDealer::StartDeal(int32_t start_seat, float delay, bool post, platform::HWND window, uint32_t message,
                           platform::WPARAM wparam, platform::LPARAM lparam, bool repaint_present) {
  // Refused while started, even after the deal finished; Stop must come first.
  if (!hands_set_ || started_ || seat_count_ == 0) return false;
  if (start_seat != -1 && !SeatInRange(start_seat)) return false;
  started_ = true;
  mode_ = 0;
  if (delay >= 0.0f) {
    delay_ = delay;
    elapsed_ = 0.0f;
    // Every card is reset to not arrived before scheduling, so a restart flies all present cards
    // again.
    for (Slot& slot : slots_) slot.arrived = 0;
    ScheduleDeal(start_seat);
    StoreEndMessage(post, window, message, wparam, lparam);
    finished_ = false;
  } else {
    // With a negative delay, every present card counts as arrived at once, and settled_ false
    // makes the next Update run Settle.
    for (Slot& slot : slots_) {
      if (!slot.empty) slot.arrived = 1;
    }
    finished_ = true;
    settled_ = false;
    post_ = false;
  }
  for (Slot& slot : slots_) {
    if (repaint_present) {
      if (!slot.empty) {
        slot.redraw_pending = 1;
        slot.changed = 1;
      }
    } else {
      slot.redraw_pending = 0;
      slot.erase_pending = 0;
      // Forgetting the rectangle means nothing from an earlier deal is erased.
      slot.rect = kNoRect;
    }
  }
  return true;
}

bool CardDealer::DealMore(int32_t count, const int32_t* seats, const int32_t* first_cards, const int32_t* last_cards,
                          int32_t start_seat, float delay, bool post, platform::HWND window, uint32_t message,
                          platform::WPARAM wparam, platform::LPARAM lparam) {
  // Only after a deal has finished, so ScheduleDeal never overlaps a running deal's timing.
  if (!more_deals_allowed_ || !started_ || !finished_ || count < 0 || (count > 0 && seats == nullptr)) return false;
  if (start_seat != -1 && !SeatInRange(start_seat)) return false;
  const auto first_of = [&](int32_t i) { return first_cards != nullptr ? first_cards[i] : 0; };
  const auto last_of = [&](int32_t i) { return last_cards != nullptr ? last_cards[i] : cards_per_seat_ - 1; };
  // Every entry is checked before anything changes.
  for (int32_t i = 0; i < count; ++i) {
    // Every entry is checked before any slot changes, so a refused call leaves all slots as they
    // were.
    if (!SeatInRange(seats[i]) || first_of(i) < 0 || last_of(i) >= cards_per_seat_) return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t card = first_of(i); card <= last_of(i); ++card) {
      Slot& slot = At(seats[i], card);
      slot.empty = 0;
      // With a negative delay the new cards are placed at once. Their rectangle is kNoRect, so
      // Settle, run by the next Update, marks them for painting.
      slot.arrived = delay < 0.0f ? 1 : 0;
      slot.redraw_pending = 0;
      slot.erase_pending = 0;
      slot.changed = 0;
      slot.rect = kNoRect;
    }
  }
  mode_ = 0;
  if (delay >= 0.0f) {
    delay_ = delay;
    elapsed_ = 0.0f;
    ScheduleDeal(start_seat);
    StoreEndMessage(post, window, message, wparam, lparam);
    finished_ = false;
  } else {
    post_ = false;
    // finished_ stays true here, so Update goes straight to Settle.
    settled_ = false;
  }
  return true;
}

void CardDealer::Stop(bool repaint) {
  if (!started_) return;
  if (repaint) {
    for (int32_t seat = 0; seat < seat_count_; ++seat) {
      for (int32_t card = 0; card < cards_per_seat_; ++card) {
        // Marking sets erase_pending, so the next EraseCards clears the cards even though the
        // dealer is stopped.
        if (!At(seat, card).empty) MarkCardDirty(seat, card);
      }
    }
  }
  started_ = false;
  // With drawn_once_ false, one more erase pass runs before Draw, seeing started_ false, clears
  // erase flags and sets it back.
  drawn_once_ = false;
}

void CardDealer::Finish() {
  if (!started_) return;
  // Cards still in flight are put in place by Settle on the next Update, and EndDeal is not
  // reached, so nothing is posted.
  finished_ = true;
  settled_ = false;
}

bool CardDealer::PlaceCards(int32_t seat, int32_t first, int32_t last) {
  if (!hands_set_ || DealRunning() || !SeatInRange(seat) || first < 0 || last >= cards_per_seat_) return false;
  // Cards fill slots in order; a gap before `first` refuses the call.
  for (int32_t card = 0; card < first; ++card) {
    if (At(seat, card).empty) return false;
  }
  for (int32_t card = first; card <= last; ++card) {
    Slot& slot = At(seat, card);
    // Slots that already hold a card are left alone, so they keep their state.
    if (!slot.empty) continue;
    slot.empty = 0;
    slot.arrived = 1;
    slot.redraw_pending = 1;
    slot.changed = 1;
  }
  return true;
}

bool CardDealer::RemoveCards(int32_t seat, int32_t from_card) {
  if (!hands_set_ || DealRunning() || !SeatInRange(seat) || from_card < 0) return false;
  // A from_card at or past cards_per_seat_ leaves nothing to do, yet still returns true.
  for (int32_t card = from_card; card < cards_per_seat_; ++card) {
    Slot& slot = At(seat, card);
    if (slot.empty) continue;
    slot.empty = 1;
    slot.arrived = 0;
    MarkCardDirty(seat, card);
  }
  return true;
}

void CardDealer::SetCardFace(int32_t seat, int32_t card, int32_t face) {
  if (!CardInRange(seat, card) || At(seat, card).face == face) return;
  Slot& slot = At(seat, card);
  slot.face = face;
  slot.redraw_pending = 1;
  slot.changed = 1;
  // Later cards lie on top of this one.
  for (int32_t later = card + 1; later < cards_per_seat_ && !At(seat, later).empty; ++later) {
    At(seat, later).redraw_pending = 1;
  }
}

void CardDealer::TurnSeat(int32_t seat, bool face_up) {
  if (!SeatInRange(seat)) return;
  for (int32_t card = 0; card < cards_per_seat_; ++card) {
    // Only cards whose state really changes are marked, so turning a seat to the state it already
    // has repaints nothing.
    if (static_cast<bool>(At(seat, card).face_up) == face_up) continue;
    At(seat, card).face_up = face_up ? 1 : 0;
    MarkCardDirty(seat, card);
  }
}

bool CardDealer::IsFaceUp(int32_t seat, int32_t card) const {
  return CardInRange(seat, card) && At(seat, card).face_up != 0;
}

int32_t CardDealer::GetCard(int32_t seat, int32_t card) const {
  if (!CardInRange(seat, card) || At(seat, card).empty) return -1;
  return At(seat, card).face;
}

bool CardDealer::HasCard(int32_t seat, int32_t card) const {
  return started_ && CardInRange(seat, card) && !At(seat, card).empty;
}

int32_t CardDealer::GetCardCount(int32_t seat) const {
  if (!SeatInRange(seat)) return 0;
  for (int32_t card = 0; card < cards_per_seat_; ++card) {
    // The count is the number of filled slots before the first empty one; cards after a gap are
    // not counted.
    if (At(seat, card).empty) return card;
  }
  return cards_per_seat_;
}

bool CardDealer::UsesAltLayout(int32_t seat) const {
  if (force_alt_layout_) return true;
  if (!SeatInRange(seat)) return false;
  for (int32_t card = 0; card < cards_per_seat_; ++card) {
    // A seat uses the alternative layout as soon as any of its cards is face up.
    if (At(seat, card).face_up) return true;
  }
  return false;
}

int32_t CardDealer::GetCardX(int32_t seat, int32_t card) const {
  if (!CardInRange(seat, card)) return -1;
  // For example, a seat at x 100 with step 15 puts card 2 at x 130 on the normal layout.
  return UsesAltLayout(seat) ? alt_x_[seat] + alt_step_x_ * card : seat_x_[seat] + step_x_ * card;
}

int32_t CardDealer::GetCardY(int32_t seat, int32_t card) const {
  if (!CardInRange(seat, card)) return -1;
  return UsesAltLayout(seat) ? AltY(seat) + alt_step_y_ * card : seat_y_[seat] + step_y_ * card;
}

bool CardDealer::IsCardInFlight(int32_t seat, int32_t card) const {
  return CardInRange(seat, card) && !At(seat, card).arrived;
}

bool CardDealer::IsHiddenCardAtRest(int32_t seat, int32_t card) const {
  return CardInRange(seat, card) && At(seat, card).arrived && !UsesAltLayout(seat) && At(seat, card).face == -1;
}

// ---- Update ---------------------------------------------------------------------------------

void CardDealer::Update(float seconds) {
  if (!started_) return;
  if (!finished_) {
    if (mode_ == 1) {
      UpdateRaising(seconds);
    } else {
      UpdateDealing(seconds);
    }
  } else if (!settled_) {
    Settle();
  }
}

void CardDealer::UpdateDealing(float seconds) {
  elapsed_ += seconds;
  bool all_arrived = true;
  for (int32_t seat = 0; seat < seat_count_; ++seat) {
    for (int32_t card = 0; card < cards_per_seat_; ++card) {
      Slot& slot = At(seat, card);
      if (slot.empty || slot.arrived) continue;
      // The card's own clock since it left the deck; it is at or below zero while the card still
      // waits on the deck.
      const float clock = elapsed_ - delay_ + slot.start_offset;
      if (clock <= 0.0f) {
        // A waiting card that no one asked to repaint has its flags cleared, so it is neither
        // erased nor presented.
        if (!slot.redraw_pending) ClearCardFlags(seat, card);
        all_arrived = false;
        continue;
      }
      // A card in flight moves every tick, so its old rectangle is erased and it is repainted.
      MarkCardDirty(seat, card);
      // A flight of no length has arrived as soon as the card leaves the deck.
      if (clock >= seat_flight_[seat]) {
        slot.arrived = 1;
      } else {
        all_arrived = false;
      }
    }
  }
  if (!redraw_all_) {
    for (Slot& slot : slots_) {
      // Unless all cards are redrawn each frame, arrived cards that have no pending repaint are
      // not presented as changed.
      if (slot.arrived && !slot.redraw_pending) slot.changed = 0;
    }
  }
  if (all_arrived) EndDeal();
}

void CardDealer::EndDeal() {
  finished_ = true;
  settled_ = false;
  // The stop marks every card for repaint and happens before the post, so the owner's handler sees
  // a stopped dealer.
  if (stop_at_end_) Stop(true);
  if (post_) platform::PostMessage(window_, message_, wparam_, lparam_);
}

void CardDealer::Settle() {
  for (int32_t seat = 0; seat < seat_count_; ++seat) {
    for (int32_t card = 0; card < cards_per_seat_; ++card) {
      Slot& slot = At(seat, card);
      if (slot.empty) continue;
      slot.arrived = 1;
      // A card whose recorded rectangle is not at its resting place is repainted; a kNoRect
      // rectangle always differs unless the resting place is (-1, -1).
      if (slot.rect.left != GetCardX(seat, card) || slot.rect.top != GetCardY(seat, card)) {
        MarkCardDirty(seat, card);
      }
    }
  }
  settled_ = true;
}

void CardDealer::UpdateRaising(float seconds) {
  elapsed_ += seconds;
  // The fraction may exceed 1 on the last tick; a zero duration finishes at once.
  const double f = raise_duration_ > 0.0 ? elapsed_ / raise_duration_ : 1.0;
  const bool done = elapsed_ >= raise_duration_;
  for (int32_t seat = 0; seat < seat_count_; ++seat) {
    // Only seats whose first card is present and face up take part in the raise.
    if (cards_per_seat_ == 0 || At(seat, 0).empty || !At(seat, 0).face_up) continue;
    SeatRaise& raise = raise_[seat];
    raise.active = 1;
    for (int32_t card = 0; card < cards_per_seat_; ++card) {
      if (At(seat, card).empty) continue;
      const int32_t base_x = alt_x_[seat] + alt_step_x_ * card;
      const int32_t base_y = AltY(seat) + alt_step_y_ * card;
      int32_t from = 0;
      int32_t to = 0;
      if (raise.marks[card]) {
        // For example, with a base y of 300 and a distance of 10, a marked card raised up goes
        // from 300 to 290 and sits at 295 halfway through. Unmarked cards with others_down go from
        // 300 to 310.
        from = raise.marked_up ? base_y : base_y + raise_distance_;
        to = raise.marked_up ? base_y - raise_distance_ : base_y;
      } else {
        from = raise.others_down ? base_y : base_y - raise_distance_;
        to = raise.others_down ? base_y + raise_distance_ : base_y;
      }
      platform::POINT& position = raise.positions[card];
      const platform::POINT old = position;
      // The position is eased only while the card sits at its resting x; otherwise, or once f
      // reaches 1, it jumps to the end row.
      if (f < 1.0 && position.x == base_x) {
        position.y = from + static_cast<int32_t>((to - from) * f);
      } else {
        position = {base_x, to};
      }
      if (old.x != position.x || old.y != position.y) MarkCardDirty(seat, card);
    }
  }
  if (done) EndDeal();
}

// ---- Painting -------------------------------------------------------------------------------

int32_t CardDealer::EraseCards(platform::HDC destination, platform::HDC background) {
  // After Stop, one erase pass still runs until Draw sets drawn_once_ again; before that, nothing
  // is erased.
  if (!started_ && drawn_once_) return 0;
  int32_t erased = 0;
  for (int32_t seat = 0; seat < seat_count_; ++seat) {
    for (int32_t card = 0; card < cards_per_seat_; ++card) {
      const Slot& slot = At(seat, card);
      if (!slot.erase_pending || IsEmptyRect(slot.rect)) continue;
      // Inclusive rectangles give a width of right - left + 1.
      platform::BitBlt(destination, slot.rect.left, slot.rect.top, slot.rect.right - slot.rect.left + 1,
                       slot.rect.bottom - slot.rect.top + 1, background, slot.rect.left, slot.rect.top,
                       platform::SRCCOPY);
      // Copying the background also wiped parts of any cards this rectangle overlapped, so they
      // are marked for repaint.
      MarkOverlappingCards(seat, card);
      ++erased;
    }
  }
  return erased;
}

bool CardDealer::GetSeatEraseRect(int32_t seat, platform::RECT* out) const {
  if (!SeatInRange(seat) || (!started_ && drawn_once_)) return false;
  bool any = false;
  platform::RECT all{};
  for (int32_t card = 0; card < cards_per_seat_; ++card) {
    const Slot& slot = At(seat, card);
    if (!slot.erase_pending || IsEmptyRect(slot.rect)) continue;
    // The result is the union of the seat's pending erase rectangles; the first one seeds it.
    if (!any) {
      all = slot.rect;
    } else {
      all = {std::min(all.left, slot.rect.left), std::min(all.top, slot.rect.top),
             std::max(all.right, slot.rect.right), std::max(all.bottom, slot.rect.bottom)};
    }
    any = true;
  }
  if (any) *out = all;
  return any;
}

bool CardDealer::GetCardEraseRect(int32_t seat, int32_t card, platform::RECT* out) const {
  if (!CardInRange(seat, card) || !At(seat, card).erase_pending) return false;
  *out = At(seat, card).rect;
  return true;
}

float CardDealer::FlightFraction(int32_t seat, const Slot& slot) const {
  const float clock = elapsed_ - delay_ + slot.start_offset;
  // A zero-length flight jumps from the deck to the resting place as soon as the card leaves.
  if (seat_flight_[seat] <= 0.0f) return clock > 0.0f ? 1.0f : 0.0f;
  return std::clamp(clock / seat_flight_[seat], 0.0f, 1.0f);
}

CardDealer::Placement CardDealer::PlaceFor(int32_t seat, int32_t card) const {
  const Slot& slot = At(seat, card);
  Placement place;
  place.clip = clip_bottom_[seat];
  const int32_t rest_x = GetCardX(seat, card);
  const int32_t rest_y = GetCardY(seat, card);
  if (!slot.arrived) {
    const float f = FlightFraction(seat, slot);
    const int32_t deck = DeckIndex(seat);
    place.kind = 0;
    // A flying card shows its face only if it is face up and flying face down is off.
    place.face = fly_face_down_ || !slot.face_up ? -1 : slot.face;
    place.sheet_back = force_alt_layout_;
    // Linear from deck to resting place. For example, deck x 100, resting x 300 and f 0.25 give x
    // 150.
    place.x = static_cast<int32_t>(deck_x_[deck] + (rest_x - deck_x_[deck]) * f);
    place.y = static_cast<int32_t>(deck_y_[deck] + (rest_y - deck_y_[deck]) * f);
    return place;
  }
  place.x = rest_x;
  place.y = rest_y;
  // A face-up card whose face is not a card face is painted as a back.
  if (slot.face_up && IsCardFace(slot.face)) {
    place.kind = 1;
    place.face = slot.face;
    place.sheet_back = UsesAltLayout(seat);
  } else {
    place.kind = 2;
    place.face = -1;
  }
  return place;
}

void CardDealer::RecordPainted(Slot& slot, int32_t x, int32_t y, platform::SIZE size) {
  // The painter's size is turned into an inclusive rectangle, and the card no longer needs
  // painting.
  slot.rect = {x, y, x + size.cx - 1, y + size.cy - 1};
  slot.redraw_pending = 0;
}

bool CardDealer::Draw(platform::HDC dc, const CardPainter* painter, bool draw_moving, bool draw_face_up,
                      bool draw_face_down, const int32_t* seat_order) {
  if (!started_) {
    // A stopped dealer drops every pending erase once and paints nothing.
    if (!drawn_once_) {
      for (Slot& slot : slots_) slot.erase_pending = 0;
      drawn_once_ = true;
    }
    return false;
  }
  if (painter == nullptr) return false;
  // During a raise, DrawRaising paints every card, and the draw_* filters do not apply.
  if (mode_ == 1) return DrawRaising(dc, painter, seat_order);
  bool painted = false;
  for (int32_t i = 0; i < seat_count_; ++i) {
    const int32_t seat = seat_order != nullptr ? seat_order[i] : i;
    if (!SeatInRange(seat)) continue;
    for (int32_t card = 0; card < cards_per_seat_; ++card) {
      Slot& slot = At(seat, card);
      slot.erase_pending = 0;
      if (slot.empty) {
        slot.rect = kNoRect;
        slot.redraw_pending = 0;
        slot.changed = 0;
        continue;
      }
      // Only cards marked for repaint are painted, unless redraw_all_ repaints every present card.
      if (!redraw_all_ && !slot.redraw_pending) continue;
      const Placement place = PlaceFor(seat, card);
      // The kind from PlaceFor picks which of the three filters applies.
      const bool wanted = place.kind == 0 ? draw_moving : place.kind == 1 ? draw_face_up : draw_face_down;
      if (!wanted) continue;
      const platform::SIZE size = painter->Draw(dc, place.x, place.y, place.face, place.sheet_back, place.clip);
      RecordPainted(slot, place.x, place.y, size);
      painted = true;
    }
  }
  return painted;
}

bool CardDealer::DrawRaising(platform::HDC dc, const CardPainter* painter, const int32_t* seat_order) {
  bool painted = false;
  for (int32_t i = 0; i < seat_count_; ++i) {
    const int32_t seat = seat_order != nullptr ? seat_order[i] : i;
    if (!SeatInRange(seat)) continue;
    // raise_ may still be empty if no raise state was ever made.
    const bool active = !raise_.empty() && raise_[seat].active;
    const bool alt = UsesAltLayout(seat);
    for (int32_t card = 0; card < cards_per_seat_; ++card) {
      Slot& slot = At(seat, card);
      slot.erase_pending = 0;
      if (slot.empty) {
        slot.rect = kNoRect;
        slot.redraw_pending = 0;
        slot.changed = 0;
        continue;
      }
      if (!redraw_all_ && !slot.redraw_pending) continue;
      int32_t x = GetCardX(seat, card);
      int32_t y = GetCardY(seat, card);
      platform::SIZE size{};
      if (active) {
        x = raise_[seat].positions[card].x;
        y = raise_[seat].positions[card].y;
        size = painter->Draw(dc, x, y, slot.face, true, -1);
      } else {
        // Seats not being raised paint faces on the alternative layout and backs elsewhere, with
        // no clip.
        size = painter->Draw(dc, x, y, alt ? slot.face : -1, alt, -1);
      }
      RecordPainted(slot, x, y, size);
      painted = true;
    }
  }
  return painted;
}

bool CardDealer::GetChangedCardRect(int32_t seat, int32_t card, platform::RECT* out) const {
  if (!CardInRange(seat, card) || !At(seat, card).changed) return false;
  *out = At(seat, card).rect;
  return true;
}

void CardDealer::ClearChangedFlags() {
  for (Slot& slot : slots_) slot.changed = 0;
}

void CardDealer::MarkCardDirty(int32_t seat, int32_t card) {
  if (!CardInRange(seat, card)) return;
  Slot& slot = At(seat, card);
  // A card already waiting to be erased keeps the place it was drawn at: taking it away after a
  // stop must still erase it, or its picture stays on the table.
  const bool erase_was_pending = slot.erase_pending != 0;
  slot.erase_pending = 1;
  slot.redraw_pending = 1;
  slot.changed = 1;
  if (!started_ && !erase_was_pending) slot.rect = kNoRect;
}

void CardDealer::ClearCardFlags(int32_t seat, int32_t card) {
  if (!CardInRange(seat, card)) return;
  Slot& slot = At(seat, card);
  slot.erase_pending = 0;
  slot.redraw_pending = 0;
  slot.changed = 0;
}

void CardDealer::MarkOverlappingCards(int32_t seat, int32_t card) {
  if (!CardInRange(seat, card)) return;
  const platform::RECT erased = At(seat, card).rect;
  for (int32_t other_seat = 0; other_seat < seat_count_; ++other_seat) {
    // Within each seat only the filled slots up to the first empty one are tested.
    for (int32_t other = 0; other < cards_per_seat_ && !At(other_seat, other).empty; ++other) {
      if (other_seat == seat && other == card) continue;
      const Slot& slot = At(other_seat, other);
      // Cards already waiting to be erased or repainted are skipped, and so are cards that do not
      // overlap the erased rectangle.
      if (slot.erase_pending || slot.redraw_pending || !Intersect(erased, slot.rect)) continue;
      // The later cards of that seat lie on top of it.
      for (int32_t later = other; later < cards_per_seat_ && !At(other_seat, later).empty; ++later) {
        At(other_seat, later).redraw_pending = 1;
      }
    }
  }
}

void CardDealer::MarkSeatDirty(int32_t seat) {
  if (!SeatInRange(seat)) return;
  for (int32_t card = 0; card < cards_per_seat_; ++card) At(seat, card).redraw_pending = 1;
}

bool CardDealer::IsSeatDirty(int32_t seat) const {
  if (!SeatInRange(seat)) return false;
  for (int32_t card = 0; card < cards_per_seat_; ++card) {
    // A seat counts as dirty only when every slot, empty ones included, waits for repaint; a seat
    // with no slots counts as dirty.
    if (!At(seat, card).redraw_pending) return false;
  }
  return true;
}

bool CardDealer::IsCardDirty(int32_t seat, int32_t card) const {
  return CardInRange(seat, card) && !At(seat, card).empty && At(seat, card).redraw_pending;
}

bool CardDealer::GetCardRect(platform::RECT* out, int32_t seat, int32_t card) const {
  if (!CardInRange(seat, card)) return false;
  *out = At(seat, card).rect;
  return true;
}

void CardDealer::SetCardRect(int32_t seat, int32_t card, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (CardInRange(seat, card)) At(seat, card).rect = {left, top, right, bottom};
}

bool CardDealer::GetCardScreenRect(int32_t seat, int32_t card, platform::RECT* out) const {
  if (!hands_set_ || !started_ || !CardInRange(seat, card) || At(seat, card).empty) return false;
  Placement place = PlaceFor(seat, card);
  // A placement built as Draw would paint it keeps this rectangle in step with what is on screen.
  if (mode_ == 1) {
    // While raising, every card is painted whole, as DrawRaising paints it: a raised seat's cards
    // where the raise put them, with their faces; the others at rest, faces on the alternative
    // layout and backs elsewhere.
    const bool alt = UsesAltLayout(seat);
    place.x = GetCardX(seat, card);
    place.y = GetCardY(seat, card);
    place.face = alt ? At(seat, card).face : -1;
    place.sheet_back = alt;
    place.clip = -1;
    if (!raise_.empty() && raise_[seat].active) {
      place.x = raise_[seat].positions[card].x;
      place.y = raise_[seat].positions[card].y;
      place.face = At(seat, card).face;
      place.sheet_back = true;
    }
  }
  // The size comes from the painter for this row, face, sheet and clip, so a clipped card gives a
  // shorter rectangle.
  const platform::SIZE size =
      UnpackDrawSize(CardPainter::GetDrawSize(place.y, place.face, place.sheet_back, place.clip));
  *out = {place.x, place.y, place.x + size.cx - 1, place.y + size.cy - 1};
  return true;
}

// ---- Raising --------------------------------------------------------------------------------

void CardDealer::SetRaiseParams(int32_t pixels, double seconds) {
  raise_distance_ = pixels;
  raise_duration_ = seconds;
}

void CardDealer::MakeRaiseState() {
  // Made once at the current seat and card counts and reused by every later raise.
  if (!raise_.empty()) return;
  raise_.resize(static_cast<size_t>(seat_count_));
  for (SeatRaise& raise : raise_) {
    raise.marks.assign(static_cast<size_t>(cards_per_seat_), 0);
    raise.positions.assign(static_cast<size_t>(cards_per_seat_), platform::POINT{0, 0});
  }
}

void CardDealer::SetSeatRaise(int32_t seat, bool marked_up, bool others_down) {
  if (!SeatInRange(seat)) return;
  MakeRaiseState();
  raise_[seat].marked_up = marked_up ? 1 : 0;
  raise_[seat].others_down = others_down ? 1 : 0;
}

void CardDealer::ClearRaiseMarks() {
  for (SeatRaise& raise : raise_) std::fill(raise.marks.begin(), raise.marks.end(), 0);
}

void CardDealer::SetRaiseMarks(int32_t seat, const uint8_t* marks) {
  if (!SeatInRange(seat) || marks == nullptr) return;
  MakeRaiseState();
  std::copy(marks, marks + cards_per_seat_, raise_[seat].marks.begin());
}

bool CardDealer::StartRaise() {
  // Raising needs a finished deal and at least one seat.
  if (!started_ || !finished_ || seat_count_ == 0) return false;
  MakeRaiseState();
  mode_ = 1;
  // Only the seats this raise moves draw at raised places (a seat raised in an earlier hand no
  // longer does).
  for (SeatRaise& raise : raise_) raise.active = 0;
  for (int32_t seat = 0; seat < seat_count_; ++seat) {
    if (cards_per_seat_ == 0 || At(seat, 0).empty || !At(seat, 0).face_up) continue;
    for (int32_t card = 0; card < cards_per_seat_; ++card) {
      // Each raised card starts from where it was last painted, so a card painted away from its
      // alternative resting x jumps in UpdateRaising instead of easing.
      raise_[seat].positions[card] = {At(seat, card).rect.left, At(seat, card).rect.top};
    }
  }
  // With post_ cleared, the EndDeal that ends the raise posts nothing.
  post_ = false;
  elapsed_ = 0.0f;
  finished_ = false;
  return true;
}
