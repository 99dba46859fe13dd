// What each Guts packet does to the players, the seat plates, the chip stacks and the cards; the
// reset at the end of a hand; the seat texts.
#include <cstdio>
#include <cstring>

#include "cclient/games/guts/guts.h"
#include "cclient/table/table.h"

namespace {

// A stack that flies or sinks stops where it is first (a resting stack keeps its label as it is).
void StopIfMoving(ChipStack& stack) {
  // A stack still flying or sinking is halted where it is before its amount changes; a stack at
  // rest is left alone, so its label stays as it is.
  if (!stack.IsIdle()) stack.StopMove();
}

// Empties the stack at once. Any move is stopped first, so the zero lands on a still stack.
void EmptyStack(ChipStack& stack) {
  StopIfMoving(stack);
  (void)stack.SetAmount(0);
}

// Jumps the stack straight to `cents`. Any move is stopped first, as in EmptyStack.
void SetStack(ChipStack& stack, uint32_t cents) {
  StopIfMoving(stack);
  (void)stack.SetAmount(static_cast<int32_t>(cents));
}

}  // namespace

// ---- The player block ----

void GutsClass::SetHand(uint32_t hand) {
  // Only a new hand number reaches the table host, so repeated blocks of the same hand don't call
  // SetHandNumber again.
  if (hand == hand_number_) return;
  hand_number_ = hand;
  if (table_ != nullptr) table_->SetHandNumber(hand);
}

void GutsClass::SetStatusCodes(const uint8_t* status) {
  // Every seat's raw status byte goes through Guts_StatusCode. If the server now shows the local
  // seat empty, the player has no choice to make, so every bar goes away, the back bar included.
  for (int32_t s = 0; s < kSeats; ++s) players_[s].status = Guts_StatusCode(status[s]);
  if (local_seat_ >= 0 && players_[local_seat_].status == GUTS_STATUS_EMPTY) HideChoiceBars(true);
}

// Tournament tables only: the server asks a sitting-out player to come back.
void GutsClass::ApplySitOutFlags(const uint8_t* flags) {
  // Nothing happens off tournament tables or before the local seat is known; only the local seat's
  // flag is read.
  if (!tournament_ || local_seat_ < 0) return;
  if (Guts_FlagSet(flags[local_seat_])) {
    // With auto_i_am_back_ set, the answer goes out at once; otherwise the player is asked with
    // the back bar.
    if (auto_i_am_back_) {
      (void)SendIAmBack();
    } else {
      ShowBackBar();
    }
  } else {
    // A clear flag ends the automatic answer, so the next request shows the bar instead of
    // answering.
    auto_i_am_back_ = false;
  }
}

void GutsClass::ApplyBalances(const uint32_t* balances) {
  for (int32_t s = 0; s < kSeats; ++s) {
    // players_ takes every seat's balance, but the host's seat_amounts takes only occupied seats'.
    // An empty seat keeps the amount the host already has, which SetPlateChips draws for it.
    players_[s].balance = balances[s];
    if (table_ != nullptr && players_[s].status != GUTS_STATUS_EMPTY) table_->seat_amounts[s] = balances[s];
  }
}

void GutsClass::ApplyInfo(const GutsPlayerBlock& block, bool with_balances) {
  // Statuses are set before the balances, which read them to skip empty seats, and the plates are
  // redrawn last from the finished players_.
  game_type_ = block.game_type;
  SetHand(block.hand_number);
  SetStatusCodes(block.status);
  ApplySitOutFlags(block.sit_out);
  if (with_balances) ApplyBalances(block.balance);
  RefreshSeats(true, true);
}

// ---- Cards ----

// Ends any deal, empties and turns down every seat, and stops the main dealer. A dealer that has
// held no card since it was last emptied is already so.
void GutsClass::EmptyMainDealer() {
  // A dealer not dealt since the last reset is already empty and face down, so it is skipped.
  // Finish and a zero-time Update settle a running deal before each seat is emptied from card 0.
  if (main_dealer_ == nullptr || !main_deal_started_) return;
  main_dealer_->Finish();
  main_dealer_->Update(0.0f);
  for (int32_t s = 0; s < kSeats; ++s) {
    (void)main_dealer_->RemoveCards(s, 0);
    main_dealer_->TurnFaceDown(s);
  }
  main_dealer_->Stop(false);
  main_deal_started_ = false;
}

// Puts every seat's cards in place at once: `cards` (or, for the local seat without `all_face_up`,
// face down unless given) with each seat's count; seats without cards are emptied. A dealer that
// is not dealing starts a deal without a message so that the cards show where they lie.
void GutsClass::PlaceHands(const uint8_t* counts, const uint8_t (*cards)[kGutsHandCards], bool all_face_up) {
  if (main_dealer_ == nullptr) return;
  // A deal still in motion is finished and settled with a zero-time update before the seats are
  // rewritten.
  if (main_dealer_->IsStarted() && !main_dealer_->IsIdle()) {
    main_dealer_->Finish();
    main_dealer_->Update(0.0f);
  }
  for (int32_t s = 0; s < kSeats; ++s) {
    const int32_t count = Guts_CardCount(counts[s]);
    (void)main_dealer_->RemoveCards(s, 0);
    if (count == 0) continue;
    (void)main_dealer_->PlaceCards(s, 0, count - 1);
    // With all_face_up every seat shows its faces; otherwise only the local seat does, and only
    // when cards are given. E.g. with local seat 3, seat 3 gets its faces and seat 5 gets -1 for
    // each card.
    const bool face_up = all_face_up || (s == local_seat_ && cards != nullptr);
    for (int32_t c = 0; c < count; ++c) {
      const int32_t face = cards != nullptr && face_up ? cards[s][c] : -1;
      // A face of 52 or more is no card and becomes -1, the same value a face-down card gets.
      main_dealer_->SetCardFace(s, c, face < 52 ? face : -1);
    }
    if (face_up) {
      main_dealer_->TurnFaceUp(s);
    } else {
      main_dealer_->TurnFaceDown(s);
    }
  }
  // A dealer not yet started gets a deal with no end message; the flag is set either way, so the
  // next reset empties it.
  if (!main_dealer_->IsStarted()) {
    (void)main_dealer_->StartDeal(0, -1.0f, false, Window(), 0, 0, 0, true);
  }
  main_deal_started_ = true;
}

int32_t GutsClass::SeatsHoldingCards() const {
  int32_t count = 0;
  // Counts the seats whose first card slot is filled; 0 when there is no main dealer.
  for (int32_t s = 0; s < kSeats; ++s) count += main_dealer_ != nullptr && main_dealer_->HasCard(s, 0) ? 1 : 0;
  return count;
}

// ---- Appliers ----

void GutsClass::ApplyPregameState(const GutsPregameRecord& record, bool first_join) {
  ApplyInfo(record.block, true);
  if (first_join) {
    // Only on joining do the bet spots take the server's current antes. A refunded seat shows 0,
    // and a refunded local seat may be offered the ante again.
    for (int32_t s = 0; s < kSeats; ++s) {
      ChipStack& bet = seats_[s].bet;
      PlaceBetOnSpot(s);
      (void)bet.SetAmount(record.refund[s] != 0 ? 0 : static_cast<int32_t>(record.current_ante[s]));
      if (record.refund[s] != 0 && s == local_seat_) ante_offered_ = false;
    }
  }
  standard_ante_ = record.standard_ante;
  std::memcpy(ante_allowed_, record.ante_allowed, sizeof ante_allowed_);
  // ante_offered_ is set only if the bar really came up, so an offer that failed is made again by
  // the next pregame packet.
  const bool may_ante = local_seat_ >= 0 && ante_allowed_[local_seat_] != 0;
  if (may_ante) {
    if (!ante_offered_) {
      OfferAnte();
      if (BarUp(GUTSBAR_ANTE)) ante_offered_ = true;
    } else {
      log_.Line("Ante has already been posted...");
    }
  } else {
    // An ante bar still up when the seat loses the right to ante is withdrawn, so the offer counts
    // as not made.
    if (BarUp(GUTSBAR_ANTE)) ante_offered_ = false;
    HideChoiceBars(false);
  }
  SetStack(pot_, record.pot);
  // The turn clock runs only for the local seat, with a timer flag of exactly 1 and at least 1 ms.
  // E.g. timer_ms 15000 starts it at 15.0 seconds; a running clock only takes the new time.
  if (local_seat_ >= 0 && record.timer_ms >= 1 && record.timer_flags[local_seat_] == 1) {
    (void)StartTimer(GUTSTIMER_TURN, record.timer_ms / 1000.0);
  } else {
    StopTimer(GUTSTIMER_TURN);
  }
  // Before the deal the house is empty and no cards lie on the table.
  SetStack(house_, 0);
  EmptyMainDealer();
}

void GutsClass::ApplyCollection(const GutsCollectionRecord& record, bool show_antes, bool with_info) {
  // Game type and hand come from the block even when with_info skips the rest of it.
  game_type_ = record.block.game_type;
  SetHand(record.block.hand_number);
  if (with_info) ApplyInfo(record.block, true);
  // With show_antes the antes still sit on the bet spots. Without it they are gathered already:
  // the bets empty, and the pot and house show their final amounts.
  if (show_antes) {
    for (int32_t s = 0; s < kSeats; ++s) SetStack(seats_[s].bet, record.current_ante[s]);
  } else {
    for (int32_t s = 0; s < kSeats; ++s) EmptyBet(s);
    SetStack(pot_, record.main_pot_final);
    SetStack(house_, record.house_take_final);
  }
  EmptyMainDealer();
}

void GutsClass::ApplyGameState(const GutsGameStateRecord& record, bool animate) {
  ApplyInfo(record.block, true);
  SetStack(pot_, record.main_pot);
  SetStack(house_, record.house_taken);
  // Cards are placed directly unless this packet's deal is to be animated. Only the local hand is
  // known, so every other seat's cards lie face down.
  if (!(animate && record.deal_card != 0)) {
    uint8_t cards[kSeats][kGutsHandCards] = {};
    if (Guts_IsSeat(local_seat_)) std::memcpy(cards[local_seat_], record.local_cards, kGutsHandCards);
    PlaceHands(record.card_count, cards, false);
  }
  // The hand counts for statistics only if the local player is playing and may go in; `players`
  // counts every playing seat, the local one included.
  if (local_seat_ >= 0 && players_[local_seat_].status == GUTS_STATUS_PLAYING && record.allow_in) {
    hand_stats_.counted = true;
    hand_stats_.players = 0;
    for (const GutsPlayer& player : players_) hand_stats_.players += player.status == GUTS_STATUS_PLAYING ? 1 : 0;
  }
  // By this state every ante has left the bet spots.
  for (GutsSeatView& seat : seats_) EmptyStack(seat.bet);
}

void GutsClass::ApplyActionNotify(const GutsActionNotifyRecord& record, bool first_part) {
  // The first part shows each seat's decision (1 In, 2 Out; any other value leaves the plate as it
  // is) and mucks the seats the server marks.
  if (first_part) {
    ApplyInfo(record.block, true);
    SetStack(pot_, record.main_pot);
    SetStack(house_, record.house_taken);
    for (int32_t s = 0; s < kSeats; ++s) {
      const uint8_t decision = record.decision[s];
      if (decision != 1 && decision != 2) continue;
      HoldemPlayerSeat& plate = seats_[s].plate;
      plate.HideAction();
      plate.SetActionText(decision == 1 ? "In" : "Out");
      (void)plate.ShowAction();
    }
    // Those who stay keep their hands as they lie: the local hand face up, the others face down.
    for (int32_t s = 0; s < kSeats; ++s) {
      if (record.muck[s] != 0) (void)MuckSeatCards(s, false, 0);
    }
  } else {
    // The second part turns up the hands of the seats still holding cards. A mucked seat gets
    // count 0, so PlaceHands leaves it empty.
    uint8_t counts[kSeats];
    for (int32_t s = 0; s < kSeats; ++s) {
      const bool holds = main_dealer_ != nullptr && main_dealer_->HasCard(s, 0);
      counts[s] = holds ? record.card_count[s] : 0;
    }
    PlaceHands(counts, record.cards, true);
  }
  // all_out holds when no other playing seat went in. E.g. local In with seats 2 and 7 both Out
  // gives all_out true.
  if (hand_stats_.counted && Guts_IsSeat(local_seat_)) {
    hand_stats_.went_in = record.decision[local_seat_] == 1;
    bool other_in = false;
    for (int32_t s = 0; s < kSeats; ++s) {
      if (s != local_seat_ && players_[s].status == GUTS_STATUS_PLAYING && record.decision[s] == 1) other_in = true;
    }
    hand_stats_.all_out = !other_in;
  }
  for (GutsSeatView& seat : seats_) EmptyStack(seat.bet);
}

void GutsClass::ApplyAnteRefund(const GutsAnteRefundRecord& record, bool first_join) {
  ApplyInfo(record.block, true);
  for (int32_t s = 0; s < kSeats; ++s) {
    ChipStack& bet = seats_[s].bet;
    PlaceBetOnSpot(s);
    // A refunded local seat may be offered the ante again. Its bet clears here only on joining;
    // every other seat's bet takes the server's current ante.
    if (record.refund[s] == 1) {
      if (s == local_seat_) ante_offered_ = false;
      if (first_join) (void)bet.SetAmount(0);
    } else {
      (void)bet.SetAmount(static_cast<int32_t>(record.current_ante[s]));
    }
  }
  SetStack(pot_, record.pot);
  SetStack(house_, 0);
  EmptyMainDealer();
}

void GutsClass::ApplyFinal(const GutsFinalRecord& record, bool first_part) {
  const int32_t n = record.winner_count;
  if (first_part) {
    game_type_ = record.block.game_type;
    SetHand(record.block.hand_number);
    SetStatusCodes(record.block.status);
    ApplySitOutFlags(record.block.sit_out);
    PlaceHands(record.card_count, record.cards, true);
    winner_count_ = n;
    // The plates show the balances before the winnings arrive; the table keeps the server's.
    for (int32_t s = 0; s < kSeats; ++s) {
      players_[s].balance = record.block.balance[s];
      if (table_ != nullptr) table_->seat_amounts[s] = record.block.balance[s];
    }
    // won sums every winner's chips, off-table seats included, while only real seats' balances are
    // lowered by chips plus any positive rake return. E.g. 1000 less 300 chips and 20 rake shows
    // 680.
    uint64_t won = 0;
    for (int32_t k = 0; k < n; ++k) {
      won += record.winner_chips[k];
      const int32_t seat = record.winner_seats[k];
      if (!Guts_IsSeat(seat)) continue;
      const int32_t rake = static_cast<int32_t>(record.rake_return[k]);
      players_[seat].balance -= record.winner_chips[k] + static_cast<uint32_t>(rake > 0 ? rake : 0);
    }
    RefreshSeats(true, true);
    CountFinal(record);
    // The pot shows everything to be handed out: house take, main pot and winners' chips, e.g. 50
    // + 0 + 300 = 350.
    SetStack(pot_, static_cast<uint32_t>(record.house_taken + record.main_pot + won));
    SetStack(house_, 0);
    return;
  }
  // The second part shows the server's balances, an empty pot when anyone won, and the house take;
  // then the hand is added to the session and the statistics are shown.
  ApplyBalances(record.block.balance);
  RefreshSeats(true, true);
  SetStack(pot_, n > 0 ? 0 : record.main_pot);
  SetStack(house_, record.house_taken);
  AddHandToSession();
  ShowStatistics(true);
}

void GutsClass::ApplyPlayerStatusChanged(const GutsStatusRecord& record) {
  game_type_ = record.game_type;
  SetStatusCodes(record.status);
  ApplySitOutFlags(record.sit_out);
  ApplyBalances(record.balance);
  RefreshSeats(true, true);
}

// The end of a hand, an unexpected hand or an error: nothing of the hand stays on the table.
void GutsClass::ResetTable() {
  // Every stack empties and both labels show again; the house returns to its place at 322, 107.
  for (int32_t s = 0; s < kSeats; ++s) EmptyBet(s);
  EmptyStack(pot_);
  pot_.ShowLabel(true);
  for (ChipStack& payout : payouts_) EmptyStack(payout);
  EmptyStack(house_);
  house_.ShowLabel(true);
  (void)house_.SetPosition(322, 107);
  // No seat may ante until the next pregame packet sets ante_allowed_.
  for (uint8_t& allowed : ante_allowed_) allowed = 0;
  EmptyMainDealer();
  // Only muck dealers used since the last reset are settled, emptied, turned down and stopped, and
  // their flags cleared.
  for (int32_t s = 0; s < kSeats; ++s) {
    CardDealer* muck = muck_dealers_[s].get();
    if (muck == nullptr || !muck_used_[s]) continue;
    muck_used_[s] = false;
    muck->Finish();
    muck->Update(0.0f);
    (void)muck->RemoveCards(0, 0);
    muck->TurnFaceDown(0);
    muck->Stop(false);
  }
  winner_count_ = 0;
  ante_offered_ = false;
  option_flag_seconds_ = 0;
  // The hand's statistics start over; the session sums are kept.
  hand_stats_ = GutsHandStats{};
  notice_kind_ = 0;
}

// ---- Seat texts ----

void GutsClass::MoneyText(uint32_t amount, char* out, size_t size) const {
  // Tables in whole units show the amount as it is, others as cents: 250 shows as $250 or $2.50.
  if (whole_units_) {
    std::snprintf(out, size, "$%d", static_cast<int32_t>(amount));
  } else {
    std::snprintf(out, size, "$%4.2f", amount / 100.0);
  }
}

void GutsClass::SetPlateChips(int32_t seat, bool amounts) {
  HoldemPlayerSeat& plate = seats_[seat].plate;
  const GutsPlayer& player = players_[seat];
  char money[32];
  // Sitting-out and leaving plates show their word, or the balance while the mouse is over them.
  // An empty seat shows the host's amount; other seats change only when `amounts` is asked for.
  switch (player.status) {
    case GUTS_STATUS_SITTING_OUT:
    case GUTS_STATUS_LEAVING:
      if (plate.IsMouseOver()) {
        MoneyText(player.balance, money, sizeof money);
        plate.SetChipsText(money);
      } else {
        plate.SetChipsText(player.status == GUTS_STATUS_SITTING_OUT ? "Sitting Out" : "Leaving");
      }
      return;
    case GUTS_STATUS_EMPTY:
      MoneyText(table_ != nullptr ? table_->seat_amounts[seat] : 0, money, sizeof money);
      plate.SetChipsText(money);
      return;
    default:
      if (!amounts) return;
      MoneyText(player.balance, money, sizeof money);
      plate.SetChipsText(money);
      return;
  }
}

void GutsClass::RefreshSeats(bool names, bool amounts) {
  for (int32_t s = 0; s < kSeats; ++s) {
    HoldemPlayerSeat& plate = seats_[s].plate;
    GutsPlayer& player = players_[s];
    const bool occupied = table_ != nullptr && (table_->seat_flags[s] & kSeatOccupied) != 0;
    if (player.status == GUTS_STATUS_EMPTY && !occupied) {
      const bool reserved = table_ != nullptr && table_->seat_reserved[s] != 0;
      const bool no_waiting_list = table_ != nullptr && (table_->table_flags & kTableFlagNoWaitingList) != 0;
      // An empty seat is hidden when the local player is seated and the seat isn't reserved, or
      // when the table has no waiting list; otherwise it shows as open, marked if reserved.
      if ((local_seat_ >= 0 && !reserved) || no_waiting_list) {
        plate.Hide();
      } else {
        plate.Show();
        plate.SetOpen(true);
        plate.SetReserved(reserved);
      }
      // Clearing the name keeps SetName from giving the old name to the next player in this seat.
      player.name[0] = '\0';
      continue;
    }
    plate.Show();
    plate.SetOpen(false);
    plate.SetReserved(false);
    if (names && player.name[0] != '\0') plate.SetName(player.name);
    // The user name prefers the host's seat name whenever the host marks the seat occupied.
    plate.SetUserName(table_ != nullptr && occupied ? table_->seat_names[s] : player.name);
    SetPlateChips(s, amounts);
  }
}
