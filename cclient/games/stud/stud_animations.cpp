// The Stud table's animations: the card animator's deals, folds, shows and the community card,
// the chip moves between seats, pots, winners and the house take, and the two handlers that turn
// the end of an animation (messages 9000 and 10000) into the next step of the packet loop.
//
// The animator and the bet piles are addressed by seat block (the screen position); the loop
// speaks of server seats and maps them with BlockOf.
#include <algorithm>
#include <cmath>

#include "cclient/games/stud/stud.h"
#include "cclient/games/stud/stud_layout.h"
#include "cclient/table/table.h"

namespace {

// Pixel size of one chip stack. The width spaces stacks side by side around a pot, and the height
// stacks winner piles vertically and lowers the drop point on tall pots.
constexpr int32_t kChipWidth = 20;
constexpr int32_t kChipHeight = 19;

// A server seat index must pass this before BlockOf or any seats_ index is used with it.
bool ValidSeat(int32_t seat) { return seat >= 0 && seat < kStudSeats; }

// Packs a card-animation resume request into one value: the wait flag in the low 16 bits and the
// delay in the high 16 bits, which OnCardAnimationDone unpacks. For example, wait true with 1500
// ms gives (1500 << 16) | 1 = 0x05DC0001. Only the low 16 bits of delay_ms survive the shift. With
// wait false the result is 0, which means do not resume.
platform::LPARAM Resume(bool wait, uint32_t delay_ms) {
  return wait ? static_cast<platform::LPARAM>((delay_ms << 16) | 1u) : 0;
}

}  // namespace

// ---- End messages ---------------------------------------------------------------------------------

void SevenCardsClass::OnCardAnimationDone(platform::WPARAM wParam, platform::LPARAM lParam) {
  (void)wParam;
  // A low half of zero means the starter passed wait false (Resume returned 0), so the packet loop
  // is not resumed from here. Otherwise the high half is the delay.
  const auto resume = static_cast<uint32_t>(lParam);
  if ((resume & 0xFFFF) == 0) return;
  ResumeAfter(resume >> 16, "Enter packetLoop by cardAnimation...", nullptr);
}

// The wParam high half is either an end-of-sequence kind (8 and up) or, for bet moves, the seat
// block. The low half picks the bet move: 0 from StartBetsToPots, 4 from StartPlayerBetChips, 5
// from StartReturnChips. The kind >= 8 test relies on block indices staying below 8.
void SevenCardsClass::OnChipAnimationDone(platform::WPARAM wParam, platform::LPARAM lParam) {
  const auto kind = static_cast<uint32_t>(wParam) >> 16;
  const auto low = static_cast<uint32_t>(wParam) & 0xFFFF;
  const auto value = static_cast<uint32_t>(lParam);
  if (kind >= 8) {
    if (kind == 9) {
      // House-take flights (kind 9) used won_[0..2]. Those stacks are emptied once their chips
      // have reached the house-take point.
      for (int32_t k = 0; k < 3; ++k) (void)won_[k].SetAmount(0);
    }
    if (kind == 10) {
      // Rake-return flights (kind 10) start with labels hidden. The labels are turned back on
      // after landing.
      for (ChipStack& pile : won_) pile.ShowLabel(true);
    }
    switch (kind) {
      // Posted by StartWinnerChips with (8 << 16) + pot, so the low half holds the pot number 1 to
      // 3.
      case 8:
        ResumeAfter(value, "Winner chip animation leads to packetLoop",
                    "Winner chip animation starts delay timer that will lead to packetLoop");
        return;
      // Posted by StartHouseTakeChips. The value is the lparam its caller supplied.
      case 9:
        ResumeAfter(value, "chip to houseTake animation leads to packetLoop",
                    "chip to houseTake animation starts delay timer that will lead to packetLoop");
        return;
      // Posted by StartRakeReturnChips. The value is its pause: 1500 or 750 from a returning
      // stack, or 100 from the sink.
      case 10:
        ResumeAfter(value, "rakes return animation leads to packetLoop",
                    "rake return chip animation starts delay timer that will lead to packetLoop");
        return;
      case 11:
        ResumeAfter(value, nullptr, "rake return chip sink animation starts delay timer that will lead to packetLoop");
        return;
      case 16:
        ResumeAfter(value, "house take to slot + sink animation leads to packetLoop",
                    "house take to slot + sink animation starts delay timer that will lead to packetLoop");
        return;
      default:
        ResumeAfter(value, nullptr, nullptr);
        return;
    }
  }
  // Reached by the bets-to-pots sweep, which posts (b << 16) with low 0. Only one stack of the
  // sweep posts, so this runs once and clears every block that StartBetsToPots marked moving_in.
  // Those piles are emptied and sent home, because their chips now belong to the pots.
  if (low <= 3) {
    for (StudSeatBlock& block : blocks_) {
      if (block.moving_in == 0) continue;
      for (ChipStack& pile : block.piles) {
        pile.StopMove();
        (void)pile.SetAmount(0);
        (void)pile.ReturnHome();
      }
      block.moving_in = 0;
      block.gathered = 1;
    }
    ResumeAfter(value, "chip towards center animation leads to packetLoop",
                "chip animation(towards ports) starts delay timer that will lead to packetLoop");
    return;
  }
  // Player bet landed. The high half is the block and the value's low half is the pile. The bet
  // amount is added onto that pile, and the shared flying stack is emptied for the next bet.
  if (low == 4) {
    const int32_t pile = static_cast<int32_t>(value & 0xFFFF);
    const auto block = static_cast<int32_t>(kind);
    if (block < kStudSeats && pile >= 0 && pile < 4) {
      (void)blocks_[block].piles[pile].AddAmount(player_chips_.GetAmount());
      // record maps the screen block back to its server seat, so seats_ mirrors the pile amount on
      // screen.
      const int32_t seat = blocks_[block].record;
      seats_[seat].piles[pile] = blocks_[block].piles[pile].GetAmount();
    }
    (void)player_chips_.SetAmount(0);
    player_chips_seat_ = -1;
    // The value's high half is 1 when the bet was started with direct false and 0 when direct. For
    // example, pile 2 not direct arrives as 0x10002, so pile 2 is filled and ResumeAfter gets 1.
    ResumeAfter(value >> 16, "player deals chips leads to packetLoop", nullptr);
    return;
  }
  // Return-chip landing. StartReturnChips posts 400, so the first arrival restarts refund_timer_
  // for 0.4 seconds and stops. A zero value finishes the refund: it clears the flying stack and
  // applies the stored balance to refund_seat_.
  if (low == 5) {
    if (value != 0) {
      refund_timer_.Stop();
      (void)refund_timer_.Start(value / 1000.0, &log_);
      return;
    }
    (void)return_chips_.SetAmount(0);
    return_chips_seat_ = -1;
    if (ValidSeat(refund_seat_)) {
      seats_[refund_seat_].balance = refund_balance_;
      UpdateSeatTexts(false, true);
    }
  }
}

// ---- Cards --------------------------------------------------------------------------------------------

bool SevenCardsClass::StartCommunityCardAnimation(uint8_t card) {
  // Any running card animation is cancelled first, so the animator only ever drives one sequence.
  animator_.Stop();
  const bool started = animator_.StartCommunityCard(card, true, Window(), TABLEMSG_CARD_ANIMATION_DONE, 1, 1);
  PlaySound(STUDSOUND_CARD);
  log_.Line(started ? "Deal card to Deck animation starts..." : "Can not start Card animation dealing cards to deck");
  return started;
}

// Inputs are indexed by server seat and are copied into block order for the animator. This needs
// BlockOf to be a one-to-one mapping over all seats, otherwise some block entries stay unset.
// Layout 0 marks the local player's block and 1 marks every other block.
bool SevenCardsClass::StartDealAnimation(bool delayed, const int32_t* counts, const int32_t* new_counts,
                                         const uint8_t (*cards)[kStudCards]) {
  animator_.Stop();
  int32_t block_counts[kStudSeats] = {};
  int32_t block_new[kStudSeats] = {};
  uint8_t block_cards[kStudSeats][kStudCards];
  uint8_t layouts[kStudSeats];
  for (int32_t s = 0; s < kStudSeats; ++s) {
    const int32_t b = BlockOf(s);
    block_counts[b] = counts[s];
    block_new[b] = new_counts[s];
    for (int32_t c = 0; c < kStudCards; ++c) block_cards[b][c] = cards[s][c];
    layouts[b] = s == local_seat_ ? 0 : 1;
  }
  // The deal waits 1.1 seconds when delayed. The trailing 0, 1 pair tags the end message the same
  // way the community card's 1, 1 does.
  const bool started = animator_.StartDeal(layouts, block_counts, block_new, block_cards, 7, delayed ? 1.1 : 0.0, true,
                                           Window(), TABLEMSG_CARD_ANIMATION_DONE, 0, 1);
  sound_timer_.Stop();
  // The deal sound plays at once and the sound timer fires with parameter 2 as the delayed deal
  // begins. Without the delay, the timer fires after 0.1 seconds.
  if (delayed) {
    PlaySound(STUDSOUND_DEAL);
    sound_parameter_ = 2;
    (void)sound_timer_.Start(1.1, &log_);
  } else {
    sound_parameter_ = 2;
    (void)sound_timer_.Start(0.1, &log_);
  }
  if (!started) log_.Line("Can not start Card animation dealing cards to player");
  return started;
}

// Returns true only when the fold started and will post a resume, so the caller knows to stop the
// packet loop and wait. Sound parameter 3 fires 0.55 seconds in.
bool SevenCardsClass::StartFoldAllAnimation(bool wait, uint32_t delay_ms) {
  const bool started =
      animator_.StartFoldAll(0.0, wait, Window(), TABLEMSG_CARD_ANIMATION_DONE, 2, Resume(wait, delay_ms));
  if (started) {
    sound_timer_.Stop();
    sound_parameter_ = 3;
    (void)sound_timer_.Start(0.55, &log_);
  }
  return started && wait;
}

// blocks already holds screen blocks, so no BlockOf mapping is applied here.
bool SevenCardsClass::StartFoldSeatsAnimation(int32_t count, const int32_t* blocks, bool wait, uint32_t delay_ms) {
  const bool started = animator_.StartFoldSeats(count, blocks, 0.0, wait, Window(), TABLEMSG_CARD_ANIMATION_DONE, 2,
                                                Resume(wait, delay_ms));
  if (started) {
    sound_timer_.Stop();
    sound_parameter_ = 3;
    (void)sound_timer_.Start(0.55, &log_);
  }
  return started && wait;
}

// A single folding seat is mapped from server seat to block. An out-of-range seat starts nothing.
bool SevenCardsClass::StartFoldSeatAnimation(int32_t seat, bool wait, uint32_t delay_ms) {
  if (!ValidSeat(seat)) return false;
  const bool started = animator_.StartFoldSeat(BlockOf(seat), 0.0, wait, Window(), TABLEMSG_CARD_ANIMATION_DONE, 2,
                                               Resume(wait, delay_ms));
  if (started) {
    sound_timer_.Stop();
    sound_parameter_ = 3;
    (void)sound_timer_.Start(0.55, &log_);
  }
  return started && wait;
}

// Showing cards always asks for a resume after delay_ms, so a true result means the loop will be
// re-entered by the card end message.
bool SevenCardsClass::StartShowCardsAnimation(const StudFinalRecord& record, uint32_t delay_ms) {
  int32_t counts[kStudSeats] = {};
  uint8_t cards[kStudSeats][kStudCards];
  for (int32_t s = 0; s < kStudSeats; ++s) {
    const int32_t b = BlockOf(s);
    counts[b] = record.count[s];
    for (int32_t c = 0; c < kStudCards; ++c) cards[b][c] = record.cards[s][c];
  }
  const bool started =
      animator_.StartShowCards(counts, cards, true, Window(), TABLEMSG_CARD_ANIMATION_DONE, 3, Resume(true, delay_ms));
  if (started) log_.Line("show card succeed!");
  return started;
}

bool SevenCardsClass::StartShowdownAnimation(const StudFinalRecord& record) {
  // Winners with invalid seats are skipped and the rest are packed to the front, so the animator
  // gets exactly `listed` entries. A negative winner_count yields none.
  const int32_t count = std::min(record.winner_count, kStudMaxWinners);
  int32_t blocks[kStudMaxWinners];
  uint8_t cards[kStudMaxWinners][kStudCards];
  int32_t listed = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!ValidSeat(record.winners[i])) continue;
    blocks[listed] = BlockOf(record.winners[i]);
    for (int32_t c = 0; c < kStudCards; ++c) cards[listed][c] = record.winner_cards[i][c];
    ++listed;
  }
  const bool started = animator_.StartShowdown(Window(), listed, blocks, cards);
  log_.LabelNumber("Show Hand Reason", animator_.GetShowdownReason());
  return started;
}

// ---- Chips --------------------------------------------------------------------------------------------

int32_t SevenCardsClass::PileLayoutFor(int32_t seat) const {
  // The result is used as the pile index for the seat's next chips. A single-pile block always
  // uses 1. Otherwise the count of non-empty piles picks it: 1→2, 2→0, 3→3, and 0 or 4→1. For
  // example, with piles 1 and 2 filled, the next bet goes to pile 0.
  const StudSeatBlock& block = blocks_[BlockOf(seat)];
  if (block.single_pile != 0) return 1;
  int32_t filled = 0;
  for (const ChipStack& pile : block.piles) filled += pile.GetAmount() > 0 ? 1 : 0;
  switch (filled) {
    case 1: return 2;
    case 2: return 0;
    case 3: return 3;
    default: return 1;
  }
}

bool SevenCardsClass::StartPlayerBetChips(int32_t seat, int32_t pile, int32_t cents, bool direct) {
  // Zero or negative amounts, bad seats and piles outside 0..3 start nothing.
  if (cents <= 0 || !ValidSeat(seat) || pile < 0 || pile > 3) return false;
  const int32_t b = BlockOf(seat);
  // player_chips_ is one shared stack, so starting a bet cancels any bet still in flight.
  player_chips_.StopMove();
  (void)player_chips_.SetAmount(cents);
  (void)player_chips_.SetPosition(kStudChipPoints[b].x, kStudChipPoints[b].y);
  player_chips_seat_ = b;
  const ChipStack& target = blocks_[b].piles[pile];
  // The chips fly from the seat's chip point to the target pile's home. The wParam (b << 16) | 4
  // and the lParam (pile, plus 0x10000 when not direct) are decoded by OnChipAnimationDone.
  const bool started = player_chips_.StartMove(
      target.GetHomeX(), target.GetHomeY(), 0.08f, 0.0f, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE,
      static_cast<platform::WPARAM>((b << 16) | 4), static_cast<platform::LPARAM>(pile + (direct ? 0 : 0x10000)), true,
      true);
  if (started) {
    PlaySound(STUDSOUND_CHIPS);
  } else {
    (void)player_chips_.SetAmount(0);
    player_chips_seat_ = -1;
  }
  return started;
}

bool SevenCardsClass::ShowAnteChips(int32_t seat, int32_t amount) {
  // The ante goes to whichever pile PileLayoutFor picks for the seat now.
  return StartPlayerBetChips(seat, PileLayoutFor(seat), amount, false);
}

bool SevenCardsClass::StartReturnChips(int32_t seat, int32_t cents) {
  if (!ValidSeat(seat) || cents <= 0) return false;
  // A per-block factor that scales how far past the last filled pile the returned chips appear.
  static const double kStep[kStudSeats] = {0.8, 0.7, 1.0, 0.85, 0.9, 0.9, 0.8, 1.0};
  const int32_t b = BlockOf(seat);
  StudSeatBlock& block = blocks_[b];
  const platform::POINT chip = kStudChipPoints[b];
  int32_t last = -1;
  for (int32_t k = 0; k < 4; ++k) {
    if (block.piles[k].GetAmount() > 0) last = k;
  }
  // With no chips on the table, the stack starts at pile 1's home.
  platform::POINT from{block.piles[1].GetHomeX(), block.piles[1].GetHomeY()};
  if (last >= 0) {
    // One chip past the last pile, on the line through the piles.
    const platform::POINT a{block.piles[0].GetHomeX(), block.piles[0].GetHomeY()};
    const platform::POINT z{block.piles[3].GetHomeX(), block.piles[3].GetHomeY()};
    // One pile spacing along the line from pile 0 to pile 3. For example, homes at x 100 and 160
    // give dx 20. With pile 2 last at x 140 and block factor 0.8, the start is 140 + 16 = 156.
    const double dx = (z.x - a.x) / 3.0;
    const double dy = (z.y - a.y) / 3.0;
    const double step = kStep[b];
    from.x = block.piles[last].GetHomeX() + static_cast<int32_t>(std::lround(dx * step));
    from.y = block.piles[last].GetHomeY() + static_cast<int32_t>(std::lround(dy * step));
  }
  return_chips_.StopMove();
  (void)return_chips_.SetAmount(cents);
  (void)return_chips_.SetPosition(from.x, from.y);
  return_chips_seat_ = b;
  // Flies to the seat's chip point after 0.3 seconds. The value 400 makes the end handler defer
  // the refund by 0.4 seconds.
  const bool started = return_chips_.StartMove(chip.x, chip.y, 0.1f, 0.3f, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE,
                                               static_cast<platform::WPARAM>((b << 16) | 5), 400, true, true);
  // Sound parameter 0 is timed to the 0.3-second start delay.
  sound_timer_.Stop();
  sound_parameter_ = 0;
  (void)sound_timer_.Start(0.3, &log_);
  PlaySound(STUDSOUND_CHIPS);
  if (!started) {
    (void)return_chips_.SetAmount(0);
    return_chips_seat_ = -1;
  }
  return started;
}

bool SevenCardsClass::StartBetsToPots(const StudCollectionRecord& record, platform::LPARAM lparam) {
  // Splits each seat's chips among the three pots, highest pot first. Each share is clamped to
  // what is still on the seat's piles, so the shares never exceed the chips drawn. For example,
  // with 50 on the piles and towards {30, 40, 0}: pot 2 gets 0, pot 1 gets 40, and pot 0 is
  // clamped to 10.
  int32_t shares[kStudSeats][3] = {};
  int64_t totals[3] = {};  // eight seats' shares of one pot may pass the range of one amount
  for (int32_t s = 0; s < kStudSeats; ++s) {
    const StudSeatBlock& block = blocks_[BlockOf(s)];
    int64_t left = 0;
    for (const ChipStack& pile : block.piles) left += pile.GetAmount();
    for (int32_t pot = 2; pot >= 0; --pot) {
      const int64_t share = std::clamp<int64_t>(record.towards[s][pot], 0, left);
      shares[s][pot] = static_cast<int32_t>(share);
      left -= share;
      totals[pot] += shares[s][pot];
    }
  }
  // A third pot moves pots 0 and 1 to fixed positions before any target is read from them.
  if (totals[2] > 0) {
    (void)pots_[0].SetPosition(514, 240);
    (void)pots_[1].SetPosition(390, 240);
  }
  const int32_t receiving = (totals[0] > 0) + (totals[1] > 0) + (totals[2] > 0);
  if (receiving == 0) return false;
  // A single receiving pot gets a 0.3-second start delay and several pots get 0.2 seconds. The
  // sound timer uses the same value.
  const float delay = receiving == 1 ? 0.3f : 0.2f;
  bool any = false;
  // Tall pot piles (more than four stacks) lower the drop point by half a chip.
  const auto pot_y = [this](int32_t pot) {
    return pots_[pot].GetY() + (pots_[pot].GetPileCount() > 4 ? kChipHeight / 2 : 0);
  };
  for (int32_t s = 0; s < kStudSeats; ++s) {
    const int32_t b = BlockOf(s);
    StudSeatBlock& block = blocks_[b];
    const int32_t hit = (shares[s][0] > 0) + (shares[s][1] > 0) + (shares[s][2] > 0);
    if (hit == 0) continue;
    const bool side = kStudPileSide[b] != 0;
    // Only the first stack that starts posts the end message (!any), so the sweep resumes the loop
    // once. moving_in marks the block for clearing in OnChipAnimationDone.
    const auto start = [&](ChipStack& pile, int32_t x, int32_t y) {
      if (pile.StartMove(x, y, 0.4f, delay, !any, Window(), TABLEMSG_CHIP_ANIMATION_DONE,
                         static_cast<platform::WPARAM>(b << 16), lparam, true, true)) {
        block.moving_in = 1;
        any = true;
      }
    };
    // Chips bound for one pot keep their piles and land side by side, centred on the pot's x. For
    // n = 3 on a side block they land at x0-30, x0-10 and x0+10. Other blocks fill the same slots
    // from right to left.
    if (hit == 1) {
      const int32_t pot = shares[s][0] > 0 ? 0 : shares[s][1] > 0 ? 1 : 2;
      int32_t filled[4];
      int32_t n = 0;
      for (int32_t k = 0; k < 4; ++k) {
        if (block.piles[k].GetAmount() > 0) filled[n++] = k;
      }
      const int32_t x0 = pots_[pot].GetX();
      if (side) {
        int32_t x = x0 - (n / 2) * kChipWidth - (n % 2 != 0 ? kChipWidth / 2 : 0);
        for (int32_t i = 0; i < n; ++i, x += kChipWidth) start(block.piles[filled[i]], x, pot_y(pot));
      } else {
        int32_t x = n % 2 == 0 ? x0 + (n / 2 - 1) * kChipWidth : x0 + (n / 2) * kChipWidth - kChipWidth / 2;
        for (int32_t i = 0; i < n; ++i, x -= kChipWidth) start(block.piles[filled[i]], x, pot_y(pot));
      }
      continue;
    }
    // Chips split over several pots are re-piled as one pile per pot, in the block's order, so at
    // most piles 0 to 2 are refilled and the rest stay empty.
    for (ChipStack& pile : block.piles) (void)pile.SetAmount(0);
    static const int32_t kSideOrder[3] = {1, 0, 2};
    static const int32_t kOtherOrder[3] = {2, 0, 1};
    const int32_t* order = side ? kSideOrder : kOtherOrder;
    int32_t next = 0;
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t pot = order[i];
      if (shares[s][pot] == 0) continue;
      ChipStack& pile = block.piles[next++];
      (void)pile.SetAmount(shares[s][pot]);
      start(pile, pots_[pot].GetX() - kChipWidth / 2, pot_y(pot));
    }
  }
  // Sound parameter 1 is timed to the shared start delay and is only armed when some stack moved.
  if (any) {
    sound_timer_.Stop();
    sound_parameter_ = 1;
    (void)sound_timer_.Start(delay, &log_);
  }
  return any;
}

bool SevenCardsClass::StartWinnerChips(int32_t pot, int32_t pot_cents, int32_t count, const uint8_t* seats,
                                       const int32_t* cents, platform::LPARAM lparam) {
  // pot is 1-based, so pot 1 uses pots_[0].
  if (pot < 1 || pot > 3) return false;
  ChipStack& source = pots_[pot - 1];
  (void)source.SetAmount(std::max(0, pot_cents));
  count = std::clamp(count, 0, kStudMaxWinners);
  int32_t order[kStudMaxWinners];
  for (int32_t i = 0; i < count; ++i) order[i] = i;
  const auto rank = [&](int32_t i) { return ValidSeat(seats[i]) ? kStudPayoutOrder[BlockOf(seats[i])] : -1; };
  // Winners are stably ordered by their block's payout rank, highest first. Invalid seats rank -1
  // and go last.
  std::stable_sort(order, order + count, [&](int32_t a, int32_t b) { return rank(a) > rank(b); });
  bool any = false;
  int64_t paid = 0;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = order[k];
    ChipStack& pile = won_[k];
    pile.StopMove();
    (void)pile.SetAmount(std::max(0, cents[i]));
    pile.ShowLabel(true);
    (void)pile.SetPosition(source.GetX(), source.GetY() - (count / 2) * kChipHeight + k * kChipHeight);
    paid += std::max(0, cents[i]);
    // An invalid seat's amount still counts as paid, but its stack does not move.
    if (!ValidSeat(seats[i])) continue;
    const platform::POINT target = kStudPayoutPoints[BlockOf(seats[i])];
    if (pile.StartMove(target.x, target.y, 0.5f, 0.0f, !any, Window(), TABLEMSG_CHIP_ANIMATION_DONE,
                       static_cast<platform::WPARAM>((8 << 16) + pot), lparam, true, true)) {
      any = true;
    }
  }
  (void)source.SetAmount(static_cast<int32_t>(std::max<int64_t>(0, pot_cents - paid)));
  if (any) PlaySound(STUDSOUND_WINNER);
  return any;
}

// Each non-zero house part of pot k flies from just above pots_[k] to the fixed house-take point,
// using won_[k] with its label hidden. The first stack that starts posts kind 9 and arms sound
// parameter 0 at its 0.2-second delay.
bool SevenCardsClass::StartHouseTakeChips(const StudCollectionRecord& record, platform::LPARAM lparam) {
  bool any = false;
  for (int32_t k = 0; k < 3; ++k) {
    if (record.house_parts[k] <= 0) continue;
    ChipStack& pile = won_[k];
    pile.StopMove();
    (void)pile.SetAmount(record.house_parts[k]);
    pile.ShowLabel(false);
    (void)pile.SetPosition(pots_[k].GetX() - kChipWidth / 2, pots_[k].GetY() - kChipHeight);
    if (pile.StartMove(322, 107, 0.3f, 0.2f, !any, Window(), TABLEMSG_CHIP_ANIMATION_DONE, 9 << 16, lparam, false,
                       false)) {
      if (!any) {
        sound_timer_.Stop();
        sound_parameter_ = 0;
        (void)sound_timer_.Start(0.2, &log_);
      }
      any = true;
    }
  }
  return any;
}

bool SevenCardsClass::StartRakeReturnChips(int32_t take, int32_t count, const uint8_t* seats, const int32_t* cents) {
  static const float kFlight[kStudSeats] = {0.075f, 0.15f, 0.225f, 0.225f, 0.2625f, 0.3f, 0.2625f, 0.15f};
  (void)house_take_.SetAmount(std::max(0, take));
  count = std::clamp(count, 0, kStudMaxWinners);
  // Negative amounts are summed for the sink. Only positive amounts with valid seats fly back to a
  // seat.
  int64_t negative = 0;
  int32_t chosen = -1;  // the winner index whose stack posts: the longest flight
  for (int32_t i = 0; i < count; ++i) {
    if (cents[i] < 0) negative += cents[i];
    if (cents[i] <= 0 || !ValidSeat(seats[i])) continue;
    const int32_t b = BlockOf(seats[i]);
    const int32_t c = chosen >= 0 ? BlockOf(seats[chosen]) : -1;
    // Picks the winner whose block has the longest kFlight, so its end message comes last. Once
    // block 5 is chosen it stays. Blocks 5, 4 and 6 always take over. Blocks 2 and 3 replace
    // anything outside 4 to 6. Blocks 1 and 7 replace only block 0.
    if (c == 5) continue;
    if (chosen < 0 || b == 5 || b == 4 || b == 6 || ((b == 2 || b == 3) && (c < 4 || c > 6)) ||
        ((b == 1 || b == 7) && c == 0)) {
      chosen = i;
    }
  }
  // When there is a sink it uses won_[0], so returning stacks shift up by one. The resume pause
  // also drops from 1500 to 750.
  const int32_t offset = negative < 0 ? 1 : 0;
  const platform::LPARAM pause = negative < 0 ? 750 : 1500;
  bool posted = false;
  // The bound keeps i + offset below kStudSeats.
  for (int32_t i = 0; i < count && i + offset < kStudSeats; ++i) {
    if (cents[i] <= 0 || !ValidSeat(seats[i])) continue;
    const int32_t b = BlockOf(seats[i]);
    ChipStack& pile = won_[i + offset];
    pile.StopMove();
    (void)pile.SetAmount(cents[i]);
    (void)pile.SetPosition(house_take_.GetX(), house_take_.GetY());
    // Each returning stack lands midway between the block's pile 0 and pile 3 homes.
    const int32_t x = (blocks_[b].piles[0].GetHomeX() + blocks_[b].piles[3].GetHomeX()) / 2;
    const int32_t y = (blocks_[b].piles[0].GetHomeY() + blocks_[b].piles[3].GetHomeY()) / 2;
    const bool post = i == chosen;
    const bool started = pile.StartMove(x, y, kFlight[b], 0.2f, post, Window(), TABLEMSG_CHIP_ANIMATION_DONE, 10 << 16,
                                        pause, false, true);
    if (post) posted = started;
  }
  if (negative < 0) {
    ChipStack& sink = won_[0];
    sink.StopMove();
    (void)sink.SetAmount(static_cast<int32_t>(std::max<int64_t>(-negative, 0)));
    (void)sink.SetPosition(house_take_.GetX(), house_take_.GetY());
    // The sink posts only when no winner was chosen to post.
    const bool post = chosen < 0;
    const bool started =
        sink.StartCollect(0.0375f, 0.2f, post, Window(), TABLEMSG_CHIP_ANIMATION_DONE, 10 << 16, 100);
    if (post) posted = started;
  }
  // True only if the one posting animation started, so the caller should wait for the kind 10
  // message only then.
  return posted;
}

// ---- Seat actions ---------------------------------------------------------------------------------

void SevenCardsClass::ShowSeatAction(int32_t seat, const char* text, int32_t layout, int32_t amount, bool chips) {
  (void)layout;
  (void)amount;
  (void)chips;
  // Only the text is used. The action label is hidden, set and shown again so a new text replaces
  // the previous one.
  HoldemPlayerSeat& plate = blocks_[BlockOf(seat)].plate;
  plate.HideAction();
  plate.SetActionText(text);
  (void)plate.ShowAction();
}

// Returns true only when a started animation will resume the loop: a waiting fold or a bet flight.
// A sit-out folds without waiting, and a check animates nothing.
bool SevenCardsClass::ShowPreviousAction(const StudGameStateRecord& record) {
  const int32_t seat = record.previous_player;
  if (!ValidSeat(seat)) return false;
  if (seat == local_seat_) (void)HideActionBar(false);
  const uint8_t code = record.previous_action;
  switch (code) {
    case STUD_ACTION_SIT_OUT:
      (void)StartFoldSeatAnimation(seat, false, 0);
      if (seat == local_seat_) HideOptionBar();
      return false;
    case STUD_ACTION_FOLD: {
      ShowSeatAction(seat, "Fold", 0, 0, false);
      const bool started = StartFoldSeatAnimation(seat, true, 0);
      if (seat == local_seat_) HideOptionBar();
      return started;
    }
    case STUD_ACTION_CHECK:
      ShowSeatAction(seat, "Check", 0, 0, false);
      return false;
    default:
      break;
  }
  // Any other action code without a label shows nothing.
  const char* label = Stud_ActionLabel(code);
  if (label == nullptr) return false;
  // The same pile choice is passed to the label and used as the bet's target pile.
  const int32_t layout = PileLayoutFor(seat);
  ShowSeatAction(seat, label, layout, record.previous_amount, true);
  return StartPlayerBetChips(seat, layout, record.previous_amount, false);
}

// The previous seat's blink and the clock stop before the next seat starts.
void SevenCardsClass::StartTurn(int32_t next, int32_t previous, double seconds) {
  StopTurnBlink(previous);
  if (!ValidSeat(next)) return;
  HoldemPlayerSeat& plate = blocks_[BlockOf(next)].plate;
  plate.HideAction();
  (void)plate.StartTurnBlink();
  if (seconds > 0) {
    // The hurry warning is armed by the caller (PromptNextPlayer).
    turn_clock_.Stop();
    (void)turn_clock_.Start(seconds, turn_clock_.WarningArmed(), &log_);
  }
}

void SevenCardsClass::StopTurnBlink(int32_t seat) {
  // A negative seat stops nothing, not even the clock. Any other seat stops the running clock,
  // even when it is out of range.
  if (seat < 0) return;
  if (ValidSeat(seat)) blocks_[BlockOf(seat)].plate.StopTurnBlink();
  if (turn_clock_.Timer().IsRunning()) turn_clock_.Stop();
}

void SevenCardsClass::StopAllTurnBlinks() {
  // Stops every plate's blink but leaves the turn clock running.
  for (StudSeatBlock& block : blocks_) block.plate.StopTurnBlink();
}
