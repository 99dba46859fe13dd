// What each Stud packet does to the table: seat states and balances, cards, bet piles, pots, the
// turn, the seats from the table host's list, the reset between hands and the statistics.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "cclient/games/stud/stud.h"
#include "cclient/table/table.h"

namespace {

// Seat indexes run 0 to kStudSeats - 1; local_seat_ is -1 while the local player has no seat,
// which this test refuses.
bool ValidSeat(int32_t seat) { return seat >= 0 && seat < kStudSeats; }

// Only seats in these two states keep their cards; the packet appliers clear the counts and cards
// of every other seat before using a record.
bool HoldsCards(int32_t state) { return state == STUD_SEAT_PLAYING || state == STUD_SEAT_ALL_IN; }

// Ends a stack's move; a stack at rest is left alone (stopping lays its chips out anew).
void StopIfMoving(ChipStack& stack) {
  if (!stack.IsIdle()) stack.StopMove();
}

// Amounts are in hundredths unless whole_units is set: 12345 gives "$123.45", or "$12345" in whole
// units, and 5 gives "$0.05".
void SeatMoney(char* out, size_t size, int64_t amount, bool whole_units) {
  if (whole_units) {
    std::snprintf(out, size, "$%lld", static_cast<long long>(amount));
  } else {
    std::snprintf(out, size, "$%4.2f", static_cast<double>(amount) * 0.01);
  }
}

}  // namespace

// ---- Seats --------------------------------------------------------------------------------------------

bool SevenCardsClass::ApplySeatStatus(const uint8_t* status, bool animate) {
  // Holds block numbers, not seat numbers, because the fold animation works on blocks.
  int32_t leaving[kStudSeats];
  int32_t count = 0;
  for (int32_t s = 0; s < kStudSeats; ++s) {
    seats_[s].state = Stud_SeatState(status[s]);
    const int32_t state = seats_[s].state;
    if (state == STUD_SEAT_EMPTY || state == STUD_SEAT_LEAVING || state == STUD_SEAT_SITTING_OUT) {
      leaving[count++] = BlockOf(s);
    }
  }
  // Every seat's state is stored even when no fold runs. The result is true only when a fold
  // animation was actually started.
  if (!animate || count == 0) return false;
  return StartFoldSeatsAnimation(count, leaving, true, 0);
}

bool SevenCardsClass::IsLocalPlayerInHand() const {
  if (!ValidSeat(local_seat_)) return false;
  const int32_t state = seats_[local_seat_].state;
  // A seat out of the hand still counts, so statistics keep counting after the local player folds.
  return state == STUD_SEAT_PLAYING || state == STUD_SEAT_ALL_IN || state == STUD_SEAT_OUT_OF_HAND;
}

void SevenCardsClass::CopyBalanceToTable(int32_t seat) {
  // Only states 11 and above reach the table. A negative balance is clamped to 0 before the
  // unsigned store.
  if (table_ == nullptr || !ValidSeat(seat) || seats_[seat].state < 11) return;
  table_->seat_amounts[seat] = static_cast<uint32_t>(std::max(0, seats_[seat].balance));
}

// This applies only in tournaments. A sit-out flag of 3 for the local seat either sends a pending
// I-am-back request or shows its button; any other value clears the request, so a later 3 shows
// the button again.
void SevenCardsClass::ApplyIAmBackRule(const uint8_t* sit_out) {
  if (tournament_ == 0 || !ValidSeat(local_seat_)) return;
  if (sit_out[local_seat_] == 3) {
    if (i_am_back_requested_ != 0) {
      (void)SendIAmBack();
    } else {
      ShowIAmBackButton();
    }
  } else {
    i_am_back_requested_ = 0;
  }
}

// This walks blocks, each naming its seat record. A seat below state 10 that the table also sees
// as free shows as an open plate when the local player has no seat or the seat is reserved, unless
// the table keeps no waiting list; otherwise its plate is hidden.
void SevenCardsClass::UpdateSeatTexts(bool names_changed, bool show_money) {
  const bool whole = whole_units_ != 0;
  for (int32_t b = 0; b < kStudSeats; ++b) {
    StudSeatBlock& block = blocks_[b];
    const int32_t s = block.record;
    StudSeatRecord& seat = seats_[s];
    const bool table_taken = table_ != nullptr && (table_->seat_flags[s] & kSeatOccupied) != 0;
    if (seat.state < 10 && !table_taken) {
      const bool reserved = table_ != nullptr && table_->seat_reserved[s] != 0;
      const bool no_open_seats = table_ != nullptr && (table_->table_flags & kTableFlagNoWaitingList) != 0;
      if ((local_seat_ < 0 || reserved) && !no_open_seats) {
        if (!block.plate.IsOpenSeat()) {
          block.plate.Show();
          block.plate.SetOpen(true);
        }
      } else if (block.plate.IsVisible()) {
        block.plate.Hide();
      }
      // The name is emptied here, so a seat shown as open or hidden keeps no stale name.
      seat.name[0] = '\0';
      continue;
    }
    if (!block.plate.IsVisible() || block.plate.IsOpenSeat()) {
      block.plate.Show();
      block.plate.SetOpen(false);
    }
    if (names_changed && seat.name[0] != '\0') {
      block.plate.SetName(seat.name);
      block.plate.SetUserName(seat.name);
    }
    char money[32];
    SeatMoney(money, sizeof money, seat.balance, whole);
    // Sitting-out, leaving and all-in seats show their label, and show their balance while the
    // mouse is over the plate.
    const bool over = block.plate.IsMouseOver();
    if (seat.state == STUD_SEAT_SITTING_OUT) {
      block.plate.SetChipsText(over ? money : "Sitting Out");
    } else if (seat.state == STUD_SEAT_LEAVING) {
      block.plate.SetChipsText(over ? money : "Leaving");
    } else if (seat.state == STUD_SEAT_ALL_IN) {
      block.plate.SetChipsText(over ? money : "All-In");
    } else if (seat.state >= 11) {
      if (show_money) block.plate.SetChipsText(money);
    } else {
      // States from 10 up to 11, and free states the table reports as occupied, show the table
      // host's amount rather than the record's balance.
      SeatMoney(money, sizeof money, table_ != nullptr ? table_->seat_amounts[s] : 0, whole);
      block.plate.SetChipsText(money);
    }
  }
}

// The table host's player list: the local seat, the names (the seat records take them, so a player
// named in a refresh is found on his plate), reservations and, when asked, the balances.
void SevenCardsClass::UpdateSeatsFromTable(bool refresh_balances) {
  if (table_ == nullptr) return;
  // When the table names a winner, only that seat's plate is shown, marked "Winner", and the
  // function returns without touching the local seat, names or balances.
  if (table_->winner_seat >= 0 && table_->winner_seat < kStudSeats && table_->winner_name[0] != '\0') {
    for (int32_t b = 0; b < kStudSeats; ++b) {
      HoldemPlayerSeat& plate = blocks_[b].plate;
      if (blocks_[b].record != table_->winner_seat) {
        plate.Hide();
        continue;
      }
      plate.Show();
      plate.SetOpen(false);
      plate.SetName(table_->winner_name);
      plate.SetChipsText("Winner");
    }
    return;
  }
  int32_t mine = table_->FindMySeat();
  // A seat number beyond the Stud seats counts as no seat.
  if (mine >= kStudSeats) mine = -1;
  bool newly_seated = false;
  if (mine != local_seat_) {
    log_.Line("localPlayerIndex does not equal to localPlayerID");
    log_.LabelNumber("localPlayerIndex", mine);
    log_.LabelNumber("localPlayerID", local_seat_);
    // Going from no seat to a seat starts the option bar. Any other change, including losing the
    // seat, hides the option, action and ante bars.
    if (local_seat_ < 0) {
      local_seat_ = mine;
      newly_seated = true;
      seat_clicked_ = 0;
      log_.Line("choiceBar is started!");
      (void)option_bar_.Slide(false, -1.0f);
    } else {
      local_seat_ = mine;
      HideOptionBar();
      (void)HideActionBar(true);
      HideAnteBar();
    }
    // The local player's hand lies open; the others closed.
    const int32_t open_block = local_seat_ >= 0 ? BlockOf(local_seat_) : -1;
    for (int32_t b = 0; b < kStudSeats; ++b) {
      // Layout select 0 is open, 1 is closed. The layouts stay unchanged while an animation runs;
      // with no local seat, open_block is -1 and every block closes.
      if (!animator_.IsAnimating()) animator_.SetSeatLayout(b, b == open_block ? 0 : 1);
    }
  }
  for (int32_t s = 0; s < kStudSeats; ++s) {
    StudSeatRecord& seat = seats_[s];
    const bool taken = (table_->seat_flags[s] & kSeatOccupied) != 0;
    std::snprintf(seat.name, sizeof seat.name, "%s", taken ? table_->seat_names[s] : "");
    if (refresh_balances || (newly_seated && s == local_seat_)) {
      // Balances are clamped to the int32 range, e.g. 0x80000000 becomes 0x7FFFFFFF. They are
      // taken on a refresh, or only for the local seat when it was just taken.
      seat.balance = static_cast<int32_t>(std::min<uint32_t>(table_->seat_amounts[s], 0x7FFFFFFF));
    }
    blocks_[BlockOf(s)].plate.SetReserved(table_->seat_reserved[s] != 0);
  }
  UpdateSeatTexts(true, true);
  if (newly_seated && ValidSeat(local_seat_)) {
    // The automatic ante goes out for a player who sits down with the box on, once per hand.
    if (auto_ante_ != 0 && ante_pending_ != 0 && seats_[local_seat_].balance >= ante_amount_ &&
        ante_sent_this_hand_ == 0) {
      (void)SendAnte(STUDCMD_ANTE);
      game_state_ = SEVENCARDS_INSIDE_GAME;
    }
  }
}

// ---- Piles and pots -------------------------------------------------------------------------------

void SevenCardsClass::SetSeatPiles(int32_t block, const int32_t* parts) {
  // highest is the index of the last positive part, -1 when none is. One part goes to pile 1, two
  // to piles 1 and 2, three to piles 0 to 2; four or none are laid as given. For example, {30, 20,
  // 0, 0} becomes {0, 30, 20, 0}.
  int32_t highest = -1;
  for (int32_t k = 0; k < 4; ++k) {
    if (parts[k] > 0) highest = k;
  }
  int32_t piles[4] = {};
  switch (highest) {
    case 0: piles[1] = parts[0]; break;
    case 1: piles[1] = parts[0]; piles[2] = parts[1]; break;
    case 2: piles[0] = parts[0]; piles[1] = parts[1]; piles[2] = parts[2]; break;
    case 3: for (int32_t k = 0; k < 4; ++k) piles[k] = parts[k]; break;
    default: for (int32_t k = 0; k < 4; ++k) piles[k] = parts[k]; break;
  }
  for (int32_t k = 0; k < 4; ++k) (void)blocks_[block].piles[k].SetAmount(piles[k]);
}

void SevenCardsClass::LaySeatAmount(int32_t seat, int32_t amount) {
  if (!ValidSeat(seat)) return;
  const int32_t b = BlockOf(seat);
  StudSeatBlock& block = blocks_[b];
  // Single-pile blocks put the whole amount on pile 1. Otherwise pile 0 splits it into four parts,
  // which SetSeatPiles rearranges.
  if (amount < 0) amount = 0;
  if (block.single_pile != 0) {
    for (int32_t k = 0; k < 4; ++k) (void)block.piles[k].SetAmount(k == 1 ? amount : 0);
  } else {
    int32_t parts[4] = {};
    (void)block.piles[0].SplitAmount(amount, 4, parts);
    SetSeatPiles(b, parts);
  }
  // The record copies what the piles hold after laying.
  for (int32_t k = 0; k < 4; ++k) seats_[seat].piles[k] = block.piles[k].GetAmount();
}

void SevenCardsClass::SetPots(int32_t main, int32_t first, int32_t second, bool spread) {
  // With a second side pot the three pots sit at x 514, 390 and 276. With only spread set, pots 0
  // and 1 sit at 390 and 276. Otherwise pots 0 and 1 keep their last positions; pot 2 is always at
  // 276. Negative amounts become 0.
  if (second >= 1) {
    (void)pots_[0].SetPosition(514, 240);
    (void)pots_[1].SetPosition(390, 240);
  } else if (spread) {
    (void)pots_[0].SetPosition(390, 240);
    (void)pots_[1].SetPosition(276, 240);
  }
  (void)pots_[2].SetPosition(276, 240);
  (void)pots_[0].SetAmount(std::max(0, main));
  (void)pots_[1].SetAmount(std::max(0, first));
  (void)pots_[2].SetAmount(std::max(0, second));
}

void SevenCardsClass::ResetForNextHand() {
  for (StudSeatBlock& block : blocks_) {
    for (ChipStack& pile : block.piles) {
      // A move is stopped before the amount is zeroed and the pile sent home.
      StopIfMoving(pile);
      (void)pile.SetAmount(0);
      (void)pile.ReturnHome();
    }
    block.moving_in = 0;
    block.gathered = 0;
  }
  for (StudSeatRecord& seat : seats_) {
    for (int32_t& pile : seat.piles) pile = 0;
  }
  for (ChipStack* pile : {&player_chips_, &return_chips_}) {
    StopIfMoving(*pile);
    (void)pile->SetAmount(0);
    (void)pile->ReturnHome();
  }
  player_chips_seat_ = -1;
  return_chips_seat_ = -1;
  SetPots(0, 0, 0, false);
  StopIfMoving(house_take_);
  (void)house_take_.SetAmount(0);
  house_take_.ShowLabel(true);
  (void)house_take_.SetPosition(322, 107);
  for (ChipStack& pile : won_) {
    StopIfMoving(pile);
    (void)pile.SetAmount(0);
  }
  // Stop comes first because SetHand is ignored while an animation runs, so the hands would
  // otherwise stay on the table.
  animator_.Stop();
  for (int32_t place = 0; place <= SevenCardsAnimator::kCommunityPlace; ++place) animator_.SetHand(place, 0, nullptr);
  winner_count_ = 0;
  seat_to_act_ = -1;
  sit_out_clock_ = 0;
  ante_pending_ = 0;
  auto_ante_allowed_ = 1;
  ante_sent_this_hand_ = 0;
  pile_styles_chosen_ = 0;
  ante_phase_ = 1;
}

void SevenCardsClass::ChoosePileStyles() {
  // Seeded with the time in seconds, so two calls within the same second choose the same styles.
  // Block 0 is always single-pile.
  std::minstd_rand draw(static_cast<uint32_t>(std::time(nullptr)));
  for (int32_t b = 0; b < kStudSeats; ++b) {
    StudSeatBlock& block = blocks_[b];
    block.single_pile = b == 0 ? 1 : (draw() % 2 == 0 ? 1 : 0);
    if (block.single_pile != 0) {
      // A single-pile block turns multiples off only on pile 1, the pile LaySeatAmount uses.
      block.piles[1].SetUseMultiples(false);
    } else {
      for (ChipStack& pile : block.piles) pile.SetUseMultiples(true);
    }
  }
}

// ---- Packets ------------------------------------------------------------------------------------------

void SevenCardsClass::ApplyGameState(StudGameStateRecord& r, Parts parts) {
  // The record itself is changed: a seat not holding cards (except a leaving seat in a tournament)
  // gets zero counts and no-card values, and later steps see those.
  for (int32_t s = 0; s < kStudSeats; ++s) {
    const int32_t state = seats_[s].state;
    if (HoldsCards(state) || (tournament_ != 0 && state == STUD_SEAT_LEAVING)) continue;
    r.total_count[s] = 0;
    r.new_count[s] = 0;
    std::memset(r.cards[s], kStudNoCard, sizeof r.cards[s]);
  }
  // The community card counts only when the flag is exactly 1; any other value is cleared.
  if (r.community_present != 1) {
    r.community_present = 0;
    r.community_new = 0;
  }
  ApplyIAmBackRule(r.sit_out);
  if (parts.balances) {
    for (int32_t s = 0; s < kStudSeats; ++s) {
      seats_[s].balance = r.balance[s];
      seats_[s].all_in_remaining = r.all_in[s];
      CopyBalanceToTable(s);
    }
    UpdateSeatTexts(false, true);
  }
  if (parts.cards && !animator_.IsAnimating()) {
    for (int32_t s = 0; s < kStudSeats; ++s) {
      // Without new_cards the newly dealt cards are left out, so with a total of 5 and 1 new, 4
      // are laid at rest.
      const int32_t count = parts.new_cards ? r.total_count[s] : r.total_count[s] - r.new_count[s];
      animator_.SetHand(BlockOf(s), HoldsCards(seats_[s].state) ? std::max(0, count) : 0, r.cards[s]);
    }
  }
  if (parts.community && !animator_.IsAnimating()) {
    animator_.SetHand(SevenCardsAnimator::kCommunityPlace, r.community_present == 1 ? 1 : 0, &r.community_card);
  }
  if (parts.bets) {
    for (int32_t s = 0; s < kStudSeats; ++s) LaySeatAmount(s, r.bet[s]);
  }
  if (parts.pots) {
    // The pots spread whenever the first side pot holds anything.
    SetPots(r.pots[0], r.pots[1], r.pots[2], r.pots[1] > 0);
    (void)house_take_.SetAmount(std::max(0, r.house_take));
  }
  if (parts.turn) {
    seat_to_act_ = ValidSeat(r.next_player) ? r.next_player : -1;
    TakeHand(r.hand);
    round_ = r.round;
    SetPreTurnState(r);
  }
  CountStatistics(r);
}

void SevenCardsClass::SetPreTurnState(const StudGameStateRecord& r) {
  if (local_seat_ < 0) return;
  // The next-action mask is always decoded. The pre-turn mask is replaced only when another seat
  // acts next, so on the local turn it keeps its last value.
  offer_.next = Stud_DecodeMask(r.next_mask, false);
  offer_.bet_amount = r.bet_amount;
  offer_.raise_amount = r.raise_amount;
  offer_.double_amount = r.double_amount;
  if (r.next_player != local_seat_) offer_.pre_turn = Stud_DecodeMask(r.pre_turn_mask, true);
}

void SevenCardsClass::ApplyFinal(StudFinalRecord& r, bool show, bool balances) {
  for (int32_t s = 0; s < kStudSeats; ++s) {
    const int32_t state = Stud_SeatState(r.status[s]);
    // Seats are judged by this record's own status, not the stored seat states.
    if (HoldsCards(state) || (tournament_ != 0 && state == STUD_SEAT_LEAVING)) continue;
    r.count[s] = 0;
  }
  ApplyIAmBackRule(r.sit_out);
  TakeHand(r.hand);
  round_ = r.round;
  const int32_t count = std::min(r.winner_count, kStudMaxWinners);
  if (show) {
    if (!animator_.IsAnimating()) {
      animator_.SetHand(SevenCardsAnimator::kCommunityPlace, r.community_present > 0 ? 1 : 0, &r.community_card);
    }
    for (StudSeatBlock& block : blocks_) {
      for (ChipStack& pile : block.piles) (void)pile.SetAmount(0);
    }
    winner_count_ = count;
    // The community card is taken out of each winning hand and the later cards shift left, so {a,
    // b, c, d, e, f, g} with c as community becomes {a, b, d, e, f, g, none}.
    if (r.community_present > 0) {
      for (int32_t i = 0; i < count; ++i) {
        uint8_t* cards = r.winner_cards[i];
        for (int32_t c = 0; c < kStudCards; ++c) {
          if (cards[c] != r.community_card) continue;
          std::memmove(cards + c, cards + c + 1, static_cast<size_t>(kStudCards - 1 - c));
          cards[kStudCards - 1] = kStudNoCard;
          break;
        }
      }
    }
    int64_t rake = 0;
    int64_t paid = 0;
    // The house take shows with the absolute rakes added, and the chips paid to winners are added
    // back into the pot that pot_kind names; all values are clamped to 0 to 0x7FFFFFFF.
    for (int32_t i = 0; i < count; ++i) {
      rake += std::llabs(static_cast<long long>(r.rake[i]));
      paid += r.chips[i];
    }
    (void)house_take_.SetAmount(static_cast<int32_t>(std::clamp<int64_t>(r.house_take + rake, 0, 0x7FFFFFFF)));
    int64_t pots[3] = {r.pots[0], r.pots[1], r.pots[2]};
    if (r.pot_kind < 3) pots[r.pot_kind] += paid;
    for (int64_t& pot : pots) pot = std::clamp<int64_t>(pot, 0, 0x7FFFFFFF);
    SetPots(static_cast<int32_t>(pots[0]), static_cast<int32_t>(pots[1]), static_cast<int32_t>(pots[2]), pots[1] > 0);
  }
  // When balances come too, the pots and house take are set again from the record alone, replacing
  // the totals the show step built.
  if (balances) {
    for (int32_t s = 0; s < kStudSeats; ++s) {
      seats_[s].balance = r.balance[s];
      seats_[s].all_in_remaining = r.all_in[s];
      CopyBalanceToTable(s);
    }
    UpdateSeatTexts(false, true);
    SetPots(r.pots[0], r.pots[1], r.pots[2], r.pots[1] > 0);
    (void)house_take_.SetAmount(std::max(0, r.house_take));
  }
  // Bet piles and their record copies are zeroed whether or not anything was shown.
  for (StudSeatBlock& block : blocks_) {
    for (ChipStack& pile : block.piles) (void)pile.SetAmount(0);
  }
  for (StudSeatRecord& seat : seats_) {
    for (int32_t& pile : seat.piles) pile = 0;
  }
  CountFinalStatistics(r);
}

bool SevenCardsClass::ApplyPlayerStatus(const StudPlayerStatusRecord& r) {
  ApplyIAmBackRule(r.sit_out);
  const bool started = ApplySeatStatus(r.status, true);
  for (int32_t s = 0; s < kStudSeats; ++s) {
    seats_[s].balance = r.total[s];
    seats_[s].all_in_remaining = r.all_in[s];
    CopyBalanceToTable(s);
  }
  UpdateSeatTexts(false, true);
  for (int32_t s = 0; s < kStudSeats; ++s) LaySeatAmount(s, r.ante[s]);
  // timer_ms becomes seconds, e.g. 15000 gives 15.0; a negative time becomes 0.
  if (ante_bar_.IsButtonShown(STUDCMD_ANTE)) {
    // The ante's time leaves the hurry warning as the last turn left it.
    turn_clock_.Stop();
    (void)turn_clock_.Start(std::max(0, r.timer_ms) * 0.001, turn_clock_.WarningArmed(), &log_);
  }
  // This arms the automatic ante that UpdateSeatsFromTable may send for a newly seated player.
  if (r.new_game != 0) {
    ante_pending_ = 1;
    ante_amount_ = r.ante_amount;
  }
  return started;
}

void SevenCardsClass::ApplyAskShowMuck(const StudAskShowMuckRecord& r) {
  TakeHand(r.hand);
  round_ = r.round;
  (void)ApplySeatStatus(r.status, false);
}

void SevenCardsClass::ApplyOptionIndicate(const StudHandRecord& r) {
  TakeHand(r.hand);
  round_ = r.round;
  // In a tournament the option sets the sit-out flag; at a cash table it turns the automatic ante
  // off.
  if (tournament_ != 0) {
    tournament_sit_out_ = 1;
  } else {
    auto_ante_ = 0;
  }
}

// ---- Statistics ---------------------------------------------------------------------------------------

void SevenCardsClass::CountStatistics(const StudGameStateRecord& r) {
  // A new hand number decides once whether this hand is counted: only if the local player is in
  // it. The marks are cleared only then.
  if (r.hand != stats_.last_hand) {
    stats_.counted = IsLocalPlayerInHand() ? 1 : 0;
    if (stats_.counted != 0) {
      for (uint8_t& mark : stats_.marks) mark = 0;
    }
    stats_.last_hand = r.hand;
    log_.LabelNumber("=====================sevenCardsStatistics.sessionHands1", stats_.counted);
  }
  if (stats_.counted == 0) return;
  // Outside tournaments, counting stops for the rest of the hand once the local player leaves it.
  if (!IsLocalPlayerInHand() && tournament_ == 0) {
    stats_.counted = 0;
    return;
  }
  if (r.previous_player == local_seat_ && r.previous_action == STUD_ACTION_FOLD) {
    // The street is the largest card count, plus one with a community card; a fold with at most 5
    // cards and no community card marks street 5.
    int32_t street = 0;
    for (int32_t count : r.total_count) street = std::max(street, count);
    if (r.community_present == 1) ++street;
    stats_.MarkFold(street);
  }
}

void SevenCardsClass::CountFinalStatistics(const StudFinalRecord& r) {
  if (stats_.counted == 0) return;
  if (!IsLocalPlayerInHand() && tournament_ == 0) return;
  const int32_t count = std::min(r.winner_count, kStudMaxWinners);
  if (count > 0) {
    if (!stats_.AnyFold()) stats_.marks[StudStatistics::NO_FOLD] = 1;
    bool won = false;
    // A win counts as a showdown when any other seat still holds cards by the final status;
    // otherwise everyone else folded.
    for (int32_t i = 0; i < count; ++i) won = won || r.winners[i] == local_seat_;
    if (won) {
      bool others = false;
      for (int32_t s = 0; s < kStudSeats; ++s) {
        const int32_t state = Stud_SeatState(r.status[s]);
        if (s != local_seat_ && HoldsCards(state)) others = true;
      }
      stats_.marks[others ? StudStatistics::WON_SHOWDOWN : StudStatistics::WON_ALL_FOLDED] = 1;
    }
  }
  // Only the record marked last ends the hand and forces the text.
  if (r.last == 1) {
    stats_.EndHand();
    UpdateStatisticsText(true);
  }
}

void SevenCardsClass::UpdateStatisticsText(bool force) {
  if (table_ == nullptr) return;
  // Taking the request consumes it. The reset keeps last_hand, so the hand under way is not
  // treated as a new one.
  const bool reset = table_->TakeStatsResetRequest();
  if (reset) {
    log_.Line("Call Reset");
    const uint32_t last = stats_.last_hand;
    stats_.Reset();
    stats_.last_hand = last;
  }
  // Texts are rebuilt only when forced or after a reset.
  if (!force && !reset) return;
  char summary[128], pots[64], folds[128];
  StudStatistics_Texts(stats_, table_->table_name, summary, sizeof summary, pots, sizeof pots, folds, sizeof folds);
  table_->SetStatsTexts(kStudStatisticsTitle, summary, kStudFoldLabels, folds, kStudPotLabels, pots);
}
