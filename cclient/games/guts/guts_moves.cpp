// The Guts table's card and chip moves that the packet loop starts and waits for, and what the end
// of each chip move does. Every move that the loop waits for ends in a message to the table
// window: 9000 for cards, 10000 for chips, whose lParam says whether (bit 16) and after how many
// milliseconds (low 16 bits) the loop goes on.
#include <algorithm>

#include "cclient/games/guts/guts.h"
#include "cclient/table/table.h"

namespace {

// Pot centre. The collection code centres each stack on x = 400. The rake and house-take moves
// start at (390, 201), which is half a chip left of the centre and one chip height up.
constexpr platform::POINT kPot{400, 220};
constexpr platform::POINT kHouseSpot{322, 107};
constexpr int32_t kChipWidth = 20;
constexpr int32_t kChipHeight = 19;
// Bit 16 of a chip message's lParam. When it is set, the done handler resumes the packet loop
// after the low 16 bits' milliseconds; when it is clear, the handler returns without resuming.
// Example: kResume + 100 is 0x10064, a resume after 100 ms.
constexpr platform::LPARAM kResume = 0x10000;

// Where each seat's chips leave or reach the player, and where won chips land.
constexpr platform::POINT kChipOrigin[GutsClass::kSeats] = {{285, 81},  {159, 97},  {85, 186}, {121, 294},
                                                            {287, 325}, {475, 326}, {656, 300}, {694, 186},
                                                            {627, 103}, {496, 82}};
constexpr platform::POINT kBetSpot[GutsClass::kSeats] = {{285, 100}, {172, 112}, {105, 186}, {135, 281},
                                                         {287, 306}, {475, 307}, {644, 284}, {659, 186},
                                                         {612, 115}, {496, 101}};
constexpr platform::POINT kWinnings[GutsClass::kSeats] = {{285, 102}, {178, 116}, {132, 201}, {157, 274},
                                                          {293, 304}, {482, 305}, {620, 282}, {661, 208},
                                                          {623, 121}, {503, 104}};
// Payment order: seats at the top of the table first.
constexpr int32_t kSeatWeight[GutsClass::kSeats] = {9, 7, 5, 3, 1, 0, 2, 4, 6, 8};
// The rake return's flight from the house spot to each seat.
constexpr float kRakeFlight[GutsClass::kSeats] = {0.075f, 0.15f, 0.225f, 0.2625f, 0.225f,
                                                  0.2625f, 0.3f, 0.3f, 0.2625f, 0.225f};

// Packs a wParam with high in bits 16 and up and low in bits 0 to 15. Seat moves pass the seat as
// high and a GUTSANTE kind as low; other moves pass a GUTSCHIPS kind as high and 0 as low.
// OnChipAnimationDone tells them apart by whether the high part is below kSeats.
platform::WPARAM Kind(uint32_t high, uint32_t low = 0) { return static_cast<platform::WPARAM>((high << 16) | low); }

}  // namespace

// ---- Pure rules ----

void GutsClass::PaymentOrder(int32_t count, const uint8_t* seats, int32_t* order) {
  // Fills order with the indices 0..count-1 and sorts them by falling kSeatWeight of their seat.
  // stable_sort keeps packet order among equal weights, and an entry that is not a seat gets -1
  // and goes last. Example: seats {4, 0, 7} weigh 1, 9 and 4, giving order {1, 2, 0}.
  for (int32_t k = 0; k < count; ++k) order[k] = k;
  std::stable_sort(order, order + count, [seats](int32_t a, int32_t b) {
    const int32_t wa = Guts_IsSeat(seats[a]) ? kSeatWeight[seats[a]] : -1;
    const int32_t wb = Guts_IsSeat(seats[b]) ? kSeatWeight[seats[b]] : -1;
    return wa > wb;
  });
}

// The first winner with a rake return at seat 6 or 7; else the one with the longest flight: among
// seats 3, 5 and 8 the last such winner, otherwise the first winner with a rake return.
int32_t GutsClass::PostingRakeMove(int32_t count, const uint8_t* seats, const uint32_t* rake_returns) {
  // Both hold indices into seats and rake_returns, not seat numbers. The result is -1 when no
  // entry is a seat with a positive rake return.
  int32_t first = -1, longest = -1;
  for (int32_t k = 0; k < count; ++k) {
    // Because of the cast to int32_t, a rake return of 2^31 or more counts as not positive and is
    // skipped.
    if (!Guts_IsSeat(seats[k]) || static_cast<int32_t>(rake_returns[k]) <= 0) continue;
    const int32_t seat = seats[k];
    // Seats 6 and 7 fly 0.3 in kRakeFlight, the most of any seat, so the first of them ends the
    // search at once. Seats 3, 5 and 8 follow at 0.2625.
    if (seat == 6 || seat == 7) return k;
    if (first < 0) first = k;
    if (seat == 3 || seat == 5 || seat == 8) longest = k;
  }
  return longest >= 0 ? longest : first;
}

// ---- Chip moves ----

bool GutsClass::ChipsMoving() const {
  // Covers the pot, the house stack, every pay-out stack and every seat's bet. Any of them still
  // owing its done message counts as moving.
  if (pot_.HasPendingMessage() || house_.HasPendingMessage()) return true;
  for (const ChipStack& payout : payouts_) {
    if (payout.HasPendingMessage()) return true;
  }
  for (const GutsSeatView& seat : seats_) {
    if (seat.bet.HasPendingMessage()) return true;
  }
  return false;
}

void GutsClass::PlaceBetOnSpot(int32_t seat) {
  ChipStack& bet = seats_[seat].bet;
  // A bet still in flight is stopped before it is put on its seat's bet spot with its label shown.
  if (!bet.IsIdle()) bet.StopMove();
  bet.SetPileMode(false, true);
  (void)bet.SetPosition(kBetSpot[seat].x, kBetSpot[seat].y);
  bet.ShowLabel(true);
}

// Clears the seat's chips and leaves the empty stack on its bet spot.
void GutsClass::EmptyBet(int32_t seat) {
  ChipStack& bet = seats_[seat].bet;
  if (!bet.IsIdle()) bet.StopMove();
  (void)bet.SetAmount(0);
  PlaceBetOnSpot(seat);
}

// Shows an ante leaving the player: the stack gets the amount, starts on the seat's chip origin
// and flies to its bet spot. With resume the lParam is kResume + 100, so the loop goes on 100 ms
// after landing. Without resume it is 100 alone, and the handler does not resume.
bool GutsClass::MoveAnteToBet(int32_t seat, uint32_t amount, bool resume) {
  if (!Guts_IsSeat(seat)) return false;
  ChipStack& bet = seats_[seat].bet;
  bet.StopMove();
  bet.SetPileMode(true, true);
  (void)bet.SetAmount(static_cast<int32_t>(amount));
  (void)bet.SetPosition(kChipOrigin[seat].x, kChipOrigin[seat].y);
  bet.ShowLabel(true);
  const bool started = bet.StartMove(kBetSpot[seat].x, kBetSpot[seat].y, 0.08f, 0.0f, true, Window(),
                                     TABLEMSG_CHIP_ANIMATION_DONE, Kind(static_cast<uint32_t>(seat), GUTSANTE_TO_BET),
                                     resume ? kResume + 100 : 100, false, true);
  // When the move cannot start, the ante is put straight on its spot so the amount still shows.
  // Returning false tells the caller that no message will come.
  if (!started) {
    PlaceBetOnSpot(seat);
    return false;
  }
  (void)StartTimer(GUTSTIMER_SOUND, 0.0, 0);
  return true;
}

// Flies the bet from wherever it is back to the seat's chip origin, where the GUTSANTE_RETURNED
// handler empties it. Resume here adds no pause.
bool GutsClass::ReturnAnte(int32_t seat, bool resume) {
  if (!Guts_IsSeat(seat)) return false;
  ChipStack& bet = seats_[seat].bet;
  const bool started = bet.StartMove(kChipOrigin[seat].x, kChipOrigin[seat].y, 0.08f, 0.0f, true, Window(),
                                     TABLEMSG_CHIP_ANIMATION_DONE, Kind(static_cast<uint32_t>(seat), GUTSANTE_RETURNED),
                                     resume ? kResume : 0, false, true);
  if (started) (void)StartTimer(GUTSTIMER_SOUND, 0.0, 0);
  return started;
}

bool GutsClass::CollectAntesToPot(uint32_t pause_ms) {
  bool started = false;
  for (int32_t s = 0; s < kSeats; ++s) {
    ChipStack& bet = seats_[s].bet;
    platform::RECT chips;
    // Centres each stack on the pot. The rect is inclusive, so its width is right - left + 1; a
    // stack with no rect uses one chip's width. Example: a 20-pixel stack aims at x = 390.
    const int32_t width = bet.GetStackRect(&chips) ? chips.right - chips.left + 1 : kChipWidth;
    // Only the first stack that starts gets true for the posting flag, so the whole collection
    // ends in one message resuming after pause_ms.
    if (bet.StartMove(kPot.x - width / 2, kPot.y, 0.4f, 0.0f, !started, Window(), TABLEMSG_CHIP_ANIMATION_DONE,
                      Kind(static_cast<uint32_t>(s), GUTSANTE_TO_POT), kResume + pause_ms, false, false)) {
      started = true;
    }
  }
  if (started) (void)StartTimer(GUTSTIMER_SOUND, 0.0, 1);
  return started;
}

bool GutsClass::CollectAntesToHouse(uint32_t pause_ms) {
  bool started = false;
  for (int32_t s = 0; s < kSeats; ++s) {
    // Sends every bet to (311, 86) the same way, with one message for the group.
    if (seats_[s].bet.StartMove(311, 86, 0.4f, 0.0f, !started, Window(), TABLEMSG_CHIP_ANIMATION_DONE,
                                Kind(static_cast<uint32_t>(s), GUTSANTE_TO_HOUSE), kResume + pause_ms, false, false)) {
      started = true;
    }
  }
  // The house stack is stopped and put on the same point the antes fly to.
  if (started) {
    house_.StopMove();
    (void)house_.SetPosition(311, 86);
    (void)StartTimer(GUTSTIMER_SOUND, 0.0, 1);
  }
  return started;
}

bool GutsClass::MoveRakeToHouse(uint32_t amount, bool resume, uint32_t pause_ms) {
  // payouts_[0] carries the rake. When its message arrives, the GUTSCHIPS_RAKE_TO_HOUSE handler
  // moves its amount into house_ and empties it.
  ChipStack& chips = payouts_[0];
  chips.StopMove();
  chips.SetPileMode(true, true);
  (void)chips.SetAmount(static_cast<int32_t>(amount));
  (void)chips.SetPosition(kPot.x - kChipWidth / 2, kPot.y - kChipHeight);
  chips.ShowLabel(false);
  const bool started = chips.StartMove(kHouseSpot.x, kHouseSpot.y, 0.15f, 0.2f, true, Window(),
                                       TABLEMSG_CHIP_ANIMATION_DONE, Kind(GUTSCHIPS_RAKE_TO_HOUSE),
                                       (resume ? kResume : 0) + pause_ms, false, false);
  // The sound timer waits the same 0.2 that the move gets as its fourth argument.
  if (started) (void)StartTimer(GUTSTIMER_SOUND, 0.2, 0);
  return started;
}

bool GutsClass::MoveHouseTake(uint32_t amount, bool resume, uint32_t pause_ms) {
  house_.StopMove();
  house_.SetPileMode(true, true);
  (void)house_.SetAmount(static_cast<int32_t>(amount));
  (void)house_.SetPosition(kPot.x - kChipWidth / 2, kPot.y - kChipHeight);
  house_.ShowLabel(true);
  const bool started = house_.StartMove(kHouseSpot.x, kHouseSpot.y, 0.15f, 0.2f, true, Window(),
                                        TABLEMSG_CHIP_ANIMATION_DONE, Kind(GUTSCHIPS_HOUSE_TAKE),
                                        (resume ? kResume : 0) + pause_ms, false, true);
  // When the move fails, house_ is put on the house spot at once, where the move would have ended.
  if (!started) (void)house_.SetPosition(kHouseSpot.x, kHouseSpot.y);
  if (started) (void)StartTimer(GUTSTIMER_SOUND, 0.2, 0);
  return started;
}

bool GutsClass::PayWinners(int32_t count, const uint8_t* seats, const uint32_t* chips, uint32_t main_pot,
                           uint32_t pause_ms) {
  // Clamped to 0..kSeats because order and payouts_ hold kSeats entries.
  count = std::clamp(count, 0, kSeats);
  if (!pot_.IsIdle()) pot_.StopMove();
  (void)pot_.SetAmount(static_cast<int32_t>(main_pot));
  pot_.ShowLabel(true);
  int32_t order[kSeats];
  PaymentOrder(count, seats, order);
  bool started = false;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t winner = order[k];
    const int32_t seat = seats[winner];
    // Pay-out stacks are taken in payment order, so payouts_[k] carries the chips of the k-th
    // winner to be paid, not of packet entry k.
    ChipStack& payout = payouts_[k];
    payout.StopMove();
    (void)payout.SetAmount(0);
    // An entry that is not a seat leaves its pay-out empty and unmoved.
    if (!Guts_IsSeat(seat)) continue;
    payout.SetPileMode(false, true);
    payout.SetLabelSide(0, -1, true);  // below the chips
    (void)payout.SetAmount(static_cast<int32_t>(chips[winner]));
    (void)payout.SetPosition(kPot.x, kPot.y - (count / 2) * kChipHeight + k * kChipHeight);
    payout.ShowLabel(true);
    // Only the first move that starts posts, resuming the loop after pause_ms.
    if (payout.StartMove(kWinnings[seat].x, kWinnings[seat].y, 0.5f, 0.0f, !started, Window(),
                         TABLEMSG_CHIP_ANIMATION_DONE, Kind(GUTSCHIPS_POT_TO_WINNERS), kResume + pause_ms, true,
                         true)) {
      started = true;
    }
  }
  // Pay-out stacks past count are stopped and emptied, so no older pay-out stays on the table.
  for (int32_t k = count; k < kSeats; ++k) {
    payouts_[k].StopMove();
    (void)payouts_[k].SetAmount(0);
  }
  if (started) (void)StartTimer(GUTSTIMER_SOUND, 0.0, 1);
  return started;
}

bool GutsClass::ReturnRake(uint32_t house_value, int32_t count, const uint8_t* seats, const uint32_t* rake_returns) {
  count = std::clamp(count, 0, kSeats);
  house_.StopMove();
  (void)house_.SetAmount(static_cast<int32_t>(house_value));
  // Here payouts_ is indexed by packet entry k, unlike PayWinners' payment order. So
  // payouts_[posting] is exactly the stack that posts.
  const int32_t posting = PostingRakeMove(count, seats, rake_returns);
  bool started = false;
  for (int32_t k = 0; k < count; ++k) {
    ChipStack& payout = payouts_[k];
    payout.StopMove();
    (void)payout.SetAmount(0);
    const int32_t seat = seats[k];
    const auto rake = static_cast<int32_t>(rake_returns[k]);
    if (!Guts_IsSeat(seat) || rake <= 0) continue;
    payout.SetPileMode(true, true);
    payout.SetLabelSide((seat >= 1 && seat <= 4) || seat == 9 ? 1 : -1, 0, false);
    (void)payout.SetAmount(rake);
    (void)payout.SetPosition(kHouseSpot.x, kHouseSpot.y);
    // Labels stay hidden in flight; the GUTSCHIPS_RAKE_RETURNS handler shows them on each
    // non-empty pay-out.
    payout.ShowLabel(false);
    const bool post = k == posting;
    // Each rake return flies from the house spot to the seat's winnings spot with its kRakeFlight
    // value. The posting move resumes the loop 1000 ms later when the house keeps chips, and 1500
    // ms later when it does not.
    if (payout.StartMove(kWinnings[seat].x, kWinnings[seat].y, kRakeFlight[seat], 0.2f, post, Window(),
                         TABLEMSG_CHIP_ANIMATION_DONE, Kind(GUTSCHIPS_RAKE_RETURNS),
                         kResume + (house_value > 0 ? 1000 : 1500), false, false)) {
      started = true;
    }
  }
  // The house collect posts only when no rake move will, so at most one of the two sends the
  // message.
  const bool rake_posts = posting >= 0 && payouts_[posting].HasPendingMessage();
  if (house_.GetAmount() > 0 &&
      house_.StartCollect(0.0375f, 0.2f, !rake_posts, Window(), TABLEMSG_CHIP_ANIMATION_DONE,
                          Kind(GUTSCHIPS_HOUSE_COLLECTED), kResume + 100)) {
    started = true;
  }
  // True only when a message is really pending. started alone can be true with no poster when the
  // posting move did not start, and the caller must then not wait.
  return started && (rake_posts || house_.HasPendingMessage());
}

bool GutsClass::SinkHouseTake() {
  const int32_t chips = house_.GetChipCount();
  // Per-chip time falls as the stack grows: under 4 chips 0.02, 4 or 5 chips 0.015, and 6 or more
  // 0.012. Example: 5 chips take 0.015 each.
  const double per_chip = chips < 4 ? 0.02 : (chips <= 5 ? 0.015 : 0.012);
  // Resumes the loop with no pause once the house stack has sunk.
  return house_.StartSink(0.0, per_chip, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE,
                          Kind(GUTSCHIPS_HOUSE_COLLECTED), kResume);
}

bool GutsClass::CollectHouseStack() {
  // Collects house_ and resumes the loop 100 ms later.
  return house_.StartCollect(0.09f, 0.0f, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE,
                             Kind(GUTSCHIPS_HOUSE_COLLECTED), kResume + 100);
}

void GutsClass::OnChipAnimationDone(platform::WPARAM wparam, platform::LPARAM lparam) {
  // Splits wParam as Kind packed it: the high half is the kind, the low half the sub-kind.
  const auto kind = static_cast<uint32_t>(wparam >> 16) & 0xFFFF;
  const auto sub = static_cast<uint32_t>(wparam) & 0xFFFF;
  if (kind < static_cast<uint32_t>(kSeats)) {
    const auto seat = static_cast<int32_t>(kind);
    switch (sub) {
      case GUTSANTE_TO_HOUSE:
        // One message stands for the whole group, so every seat's bet is cleared here. house_ then
        // takes the stored house_take_final_.
        for (int32_t s = 0; s < kSeats; ++s) EmptyBet(s);
        (void)house_.SetAmount(static_cast<int32_t>(house_take_final_));
        break;
      case GUTSANTE_TO_POT:
        for (int32_t s = 0; s < kSeats; ++s) EmptyBet(s);
        break;
      case GUTSANTE_TO_BET:
        for (int32_t s = 0; s < kSeats; ++s) {
          ChipStack& bet = seats_[s].bet;
          // Re-places each bet that is still moving or idle on its chip origin. A bet idle
          // anywhere else is already placed and is left alone.
          if (bet.IsIdle() && !(bet.GetX() == kChipOrigin[s].x && bet.GetY() == kChipOrigin[s].y)) continue;
          PlaceBetOnSpot(s);
        }
        break;
      case GUTSANTE_RETURNED:
        EmptyBet(seat);
        break;
      default:
        break;
    }
  } else {
    switch (kind) {
      case GUTSCHIPS_RAKE_TO_HOUSE:
        // Hands the rake carried by payouts_[0] to house_ and empties the carrier, as
        // MoveRakeToHouse set up.
        payouts_[0].StopMove();
        (void)house_.SetAmount(payouts_[0].GetAmount());
        (void)payouts_[0].SetAmount(0);
        break;
      case GUTSCHIPS_RAKE_RETURNS:
        for (ChipStack& payout : payouts_) {
          if (payout.GetAmount() > 0) payout.ShowLabel(true);
        }
        break;
      default:
        break;
    }
  }
  const auto low = static_cast<uint32_t>(lparam) & 0xFFFF;
  // Without bit 16 the loop is not resumed. Example: lParam 0x10064 resumes after 100 ms, while
  // lParam 100 stops here.
  if (static_cast<uint32_t>(lparam) < 0x10000u) return;
  // Seat moves, whose kind is below 10, pass a log text with the resume; the other kinds pass
  // none.
  ResumeAfter(low, kind < 10 ? "Chip Animation sotpped leads to PacketLoop()" : nullptr, nullptr);
}

// ---- Cards ----

bool GutsClass::DealHands(const uint8_t* counts, const uint8_t* local_cards) {
  // Any deal still running is finished, updated and stopped before the new hand is laid out.
  if (main_dealer_ == nullptr) return false;
  main_dealer_->Finish();
  main_dealer_->Update(0.0f);
  main_dealer_->Stop(false);
  bool any = false;
  for (int32_t s = 0; s < kSeats; ++s) {
    // Every seat is cleared and turned face down first, even one with no cards, so no earlier card
    // stays.
    const int32_t count = Guts_CardCount(counts[s]);
    (void)main_dealer_->RemoveCards(s, 0);
    main_dealer_->TurnFaceDown(s);
    if (count == 0) continue;
    any = true;
    (void)main_dealer_->PlaceCards(s, 0, count - 1);
    const bool mine = s == local_seat_;
    for (int32_t c = 0; c < count; ++c) {
      // Only the local seat gets real faces, and only for values below 52; every other card gets
      // -1.
      const int32_t face = mine && local_cards[c] < 52 ? local_cards[c] : -1;
      main_dealer_->SetCardFace(s, c, face);
    }
    if (mine) main_dealer_->TurnFaceUp(s);
  }
  // With no seat holding cards, no deal starts and main_deal_started_ is left as it was.
  if (!any) return false;
  const bool started =
      main_dealer_->StartDeal(0, 1.1f, true, Window(), TABLEMSG_CARD_ANIMATION_DONE, 0, 1, false);
  // Set even when StartDeal fails. The sound timer's 1.1 matches the deal's 1.1.
  main_deal_started_ = true;
  sound_timer_.Stop();
  (void)StartTimer(GUTSTIMER_SOUND, 1.1, 2);
  PlaySound(GUTSSOUND_DEAL_START);
  return started;
}

bool GutsClass::MuckSeatCards(int32_t seat, bool resume, uint32_t pause_ms) {
  // Needs a seat whose first card is still in the main dealer. The seat's own muck dealer then
  // takes the cards over from where they lie.
  if (!Guts_IsSeat(seat) || main_dealer_ == nullptr || !main_dealer_->HasCard(seat, 0)) return false;
  CardDealer& muck = *muck_dealers_[seat];
  muck_used_[seat] = true;
  muck.Finish();
  muck.Update(0.0f);
  muck.Stop(false);
  // The muck keeps the cards' face state: face-up cards head to (372, -78) and face-down ones to
  // (391, -25).
  const bool face_up = main_dealer_->IsFaceUp(seat, 0);
  int32_t from_x = main_dealer_->GetCardX(seat, 0);
  int32_t from_y = main_dealer_->GetCardY(seat, 0);
  (void)muck.SetDeckOrigins(&from_x, &from_y);
  int32_t to_x = face_up ? 372 : 391;
  int32_t to_y = face_up ? -78 : -25;
  (void)muck.SetSeatOrigins(&to_x, &to_y);
  (void)muck.SetAltSeatOrigins(&to_x, &to_y);
  (void)muck.RemoveCards(0, 0);
  for (int32_t c = 0; c < kGutsHandCards; ++c) {
    // Copies cards up to the first missing one, so a seat holding two cards mucks two.
    if (!main_dealer_->HasCard(seat, c)) break;
    (void)muck.PlaceCards(0, c, c);
    muck.SetCardFace(0, c, main_dealer_->GetCard(seat, c));
  }
  if (face_up) {
    muck.TurnFaceUp(0);
  } else {
    muck.TurnFaceDown(0);
  }
  (void)main_dealer_->RemoveCards(seat, 0);
  const platform::LPARAM lparam = resume ? static_cast<platform::LPARAM>((pause_ms << 16) | 1u) : 0;
  // The cards are painted where they lie from this frame on, over the place the main dealer's
  // cards are erased from: until they leave they are the same cards, and a whole repaint shows them.
  const bool started = muck.StartDeal(0, 0.0f, resume, Window(), TABLEMSG_CARD_ANIMATION_DONE, 1, lparam, true);
  if (started) PlaySound(GUTSSOUND_MUCK);
  return started;
}

bool GutsClass::MuckAllSeats() {
  bool started = false;
  for (int32_t s = 0; s < kSeats; ++s) {
    // Only the first seat whose muck starts gets resume, so one message carries the loop on, with
    // no pause.
    if (MuckSeatCards(s, !started, 0)) started = true;
  }
  return started;
}

// ---- The watchdog's view ----

bool GutsClass::AnimationsAtRest() const {
  // At rest means no dealer and no chip stack still owes a message.
  if (main_dealer_ != nullptr && main_dealer_->HasPendingMessage()) return false;
  for (const auto& muck : muck_dealers_) {
    if (muck != nullptr && muck->HasPendingMessage()) return false;
  }
  return !ChipsMoving();
}

// The force timer: every ante back on its spot, the pay-out stacks emptied.
void GutsClass::ForceEndAnimations() {
  // The pot, the house stack and the dealers are left untouched.
  for (int32_t s = 0; s < kSeats; ++s) PlaceBetOnSpot(s);
  for (ChipStack& payout : payouts_) {
    payout.StopMove();
    (void)payout.SetAmount(0);
  }
}
