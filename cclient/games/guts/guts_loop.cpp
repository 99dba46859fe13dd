// The Guts packet loop: what each packet does in each game state, step by step, and the
// resynchronisation on a packet of another hand.
//
// The kit's outcomes stand for the loop's moves: kNext pops and goes on, kYield pops and goes on
// at the next frame (the instant timer), kAgain runs the same packet again at once, kWait leaves
// the loop until the animation or timer just started re-enters it.
#include <cstdio>

#include "cclient/games/guts/guts.h"
#include "cclient/table/table.h"

// kYield pops the packet and resumes at the next frame.
LoopOutcome GutsClass::Yield() { return LoopOutcome::kYield; }

LoopOutcome GutsClass::ProcessHead(uint32_t type, GameRecord* record) {
  // These four packets are handled in any game state before the state's own handler runs. The
  // balance notice only stores the kind and minimum for DrawNotice.
  switch (type) {
    case GUTS_PACKET_ERROR:
      EnterErrorState(*static_cast<GutsErrorRecord*>(record));
      return LoopOutcome::kNext;
    case GUTS_PACKET_SHOW_I_AM_BACK:
      log_.Line("\tReceive show-I-am-back Packet");
      // An unseated observer gets no I-am-back bar.
      if (local_seat_ >= 0) {
        ShowBackBar();
        auto_i_am_back_ = false;
      }
      return LoopOutcome::kNext;
    case GUTS_PACKET_PLAYER_STATUS_CHANGED:
      log_.Line("\tReceive player-status-changed Packet");
      ApplyPlayerStatusChanged(*static_cast<GutsStatusRecord*>(record));
      return LoopOutcome::kNext;
    case GUTS_PACKET_NOT_ENOUGH_BALANCE_NOTIFY: {
      log_.Line("\tReceive Not Enough Balance Notification Packet");
      const auto& notice = *static_cast<GutsBalanceNoticeRecord*>(record);
      notice_kind_ = notice.kind;
      notice_minimum_ = notice.minimum;
      return LoopOutcome::kNext;
    }
    default:
      break;
  }
  switch (game_state_) {
    case GutsGameStateFirstJoin: return FirstJoin(type, record);
    case GutsGameStateInsideGame: return InsideGame(type, record);
    case GutsGameStateShowResult: return ShowResult(type, record);
    // Any other state, including the error state, leaves the packet at the head of the queue.
    default: return LoopOutcome::kWait;  // not started: the packet waits for the game start
  }
}

void GutsClass::EnterErrorState(const GutsErrorRecord& record) {
  // The error state is matched by none of ProcessHead's state cases, so every later packet waits.
  // The turn and sound timers stop and the table is reset.
  game_state_ = GAMESTATE_ERROR;
  if (table_ != nullptr) table_->AddDealerSummary("An error has occurred at this table.  Please contact support.");
  log_.Line("Guts enters Error status");
  log_.LabelNumber("Error Code", record.code);
  StopTimer(GUTSTIMER_TURN);
  StopTimer(GUTSTIMER_SOUND);
  ResetTable();
}

// The first packets after joining bring the table up to date without animation.
LoopOutcome GutsClass::FirstJoin(uint32_t type, GameRecord* record) {
  log_.Line("gameState = GutsGameStateFirstJoin:");
  switch (type) {
    // Each state packet is applied without its animation, then the loop moves inside the game and
    // yields.
    case GUTS_PACKET_PREGAME_STATE:
      log_.Line("receive pregame-state packet");
      ApplyPregameState(*static_cast<GutsPregameRecord*>(record), true);
      game_state_ = GutsGameStateInsideGame;
      return Yield();
    case GUTS_PACKET_COLLECTION:
      log_.Line("Receive collection packet");
      ApplyCollection(*static_cast<GutsCollectionRecord*>(record), false, true);
      game_state_ = GutsGameStateInsideGame;
      return Yield();
    case GUTS_PACKET_GAME_STATE:
      log_.Line("\tReceive game-state Packet");
      ApplyGameState(*static_cast<GutsGameStateRecord*>(record), false);
      UpdateLocalPlayer(false);
      game_state_ = GutsGameStateInsideGame;
      return Yield();
    // The final-state and action-notify packets switch state, set the step to -1 and return
    // kAgain. The same packet then runs at once through its new state's handler, from the first
    // step.
    case GUTS_PACKET_STATE:
      log_.Line("\tReceive final Packet");
      game_state_ = GutsGameStateShowResult;
      ring_.step = -1;
      return LoopOutcome::kAgain;
    case GUTS_PACKET_ANTE_REFUND:
      log_.Line("\tReceive ante-refund Packet");
      ApplyAnteRefund(*static_cast<GutsAnteRefundRecord*>(record), true);
      game_state_ = GutsGameStateInsideGame;
      return Yield();
    case GUTS_PACKET_ACTION_NOTIFY:
      log_.Line("\tReceive ante-notify Packet");
      game_state_ = GutsGameStateInsideGame;
      ring_.step = -1;
      return LoopOutcome::kAgain;
    case GUTS_PACKET_CLEAR_TABLE:
      return LoopOutcome::kNext;
    default:
      log_.LabelNumber("\tReceive Unexpected Packet", type);
      return LoopOutcome::kNext;
  }
}

// Only these five packet types belong to a hand. For any other type, 0 is returned.
uint32_t GutsClass::HandOf(uint32_t type, const GameRecord* record) {
  switch (type) {
    case GUTS_PACKET_COLLECTION: return static_cast<const GutsCollectionRecord*>(record)->block.hand_number;
    case GUTS_PACKET_GAME_STATE: return static_cast<const GutsGameStateRecord*>(record)->block.hand_number;
    case GUTS_PACKET_STATE: return static_cast<const GutsFinalRecord*>(record)->block.hand_number;
    case GUTS_PACKET_ANTE_REFUND: return static_cast<const GutsAnteRefundRecord*>(record)->block.hand_number;
    case GUTS_PACKET_ACTION_NOTIFY: return static_cast<const GutsActionNotifyRecord*>(record)->block.hand_number;
    default: return 0;
  }
}

LoopOutcome GutsClass::InsideGame(uint32_t type, GameRecord* record) {
  log_.Line("gameState = GutsGameStateInsideGame:");
  // A hand-bound packet from another hand resets the table and waits, so OnUnexpectedHand's
  // instant timer runs the packet again.
  switch (type) {
    case GUTS_PACKET_COLLECTION:
    case GUTS_PACKET_GAME_STATE:
    case GUTS_PACKET_ANTE_REFUND:
    case GUTS_PACKET_ACTION_NOTIFY:
      if (OnUnexpectedHand(HandOf(type, record))) return LoopOutcome::kWait;
      break;
    default:
      break;
  }
  switch (type) {
    case GUTS_PACKET_PREGAME_STATE:
      log_.Line("receive pregame-state packet");
      return PregameSteps(*static_cast<GutsPregameRecord*>(record));
    case GUTS_PACKET_COLLECTION:
      return CollectionSteps(*static_cast<GutsCollectionRecord*>(record));
    case GUTS_PACKET_GAME_STATE:
      return GameStateSteps(*static_cast<GutsGameStateRecord*>(record));
    case GUTS_PACKET_STATE:
      // The in/out and ante bars go, but the I-am-back bar stays. The packet then runs again
      // through ShowResult from step -1.
      log_.Line("\tReceive FinalState Packet");
      HideChoiceBars(false);
      StopTimer(GUTSTIMER_TURN);
      game_state_ = GutsGameStateShowResult;
      ring_.step = -1;
      SendOptionFlagIfChanged(false);
      return LoopOutcome::kAgain;
    case GUTS_PACKET_ANTE_REFUND:
      return AnteRefundSteps(*static_cast<GutsAnteRefundRecord*>(record));
    case GUTS_PACKET_ACTION_NOTIFY:
      return ActionNotifySteps(*static_cast<GutsActionNotifyRecord*>(record));
    case GUTS_PACKET_CLEAR_TABLE:
      return ClearTableSteps(*static_cast<GutsClearTableRecord*>(record));
    default:
      return LoopOutcome::kNext;
  }
}

LoopOutcome GutsClass::ShowResult(uint32_t type, GameRecord* record) {
  log_.Line("gameState = GutsGameStateShowResult");
  log_.LabelNumber("Packet current step", ring_.step);
  // Only clear-table and final-state packets are handled while showing results; any other packet
  // is dropped.
  if (type == GUTS_PACKET_CLEAR_TABLE) return ClearTableSteps(*static_cast<GutsClearTableRecord*>(record));
  if (type != GUTS_PACKET_STATE) {
    log_.LabelNumber("\t\tReceive Unexpected Packet", type);
    return LoopOutcome::kNext;
  }
  if (OnUnexpectedHand(HandOf(type, record))) return LoopOutcome::kWait;
  return FinalSteps(*static_cast<GutsFinalRecord*>(record));
}

// ---- One packet, step by step ----

LoopOutcome GutsClass::PregameSteps(const GutsPregameRecord& record) {
  // Step -1 means the packet has not run yet. Any other step means its animations have ended, so
  // yielding pops it.
  if (ring_.step != -1) return Yield();
  ApplyPregameState(record, false);
  bool started = false;
  for (int32_t s = 0; s < kSeats; ++s) {
    ChipStack& bet = seats_[s].bet;
    const uint32_t ante = record.current_ante[s];
    // A refunded seat with chips on its bet animates them back. An unrefunded seat with an empty
    // bet animates its new ante in. Every other seat simply shows its ante.
    if (record.refund[s] != 0 && bet.GetAmount() > 0) {
      if (ante != 0) (void)bet.SetAmount(static_cast<int32_t>(ante));
      // Only the first animation to start gets true, and once any animation has started the packet
      // waits.
      if (ReturnAnte(s, !started)) started = true;
    } else if (record.refund[s] == 0 && bet.GetAmount() < 1 && ante != 0) {
      if (MoveAnteToBet(s, ante, !started)) started = true;
    } else {
      (void)bet.SetAmount(static_cast<int32_t>(ante));
    }
  }
  ring_.step = 0;
  return started ? LoopOutcome::kWait : Yield();
}

LoopOutcome GutsClass::CollectionSteps(const GutsCollectionRecord& record) {
  log_.Line("Receive collection Packet");
  log_.LabelNumber("current step", ring_.step);
  HideChoiceBars(false);
  StopTimer(GUTSTIMER_TURN);
  // Each step is stored before its animation starts, so re-entry resumes at the next step. For
  // example, with a final pot of 0 and no house take, only the step that moves the antes to the
  // house animates.
  if (ring_.step == -1) {
    ApplyCollection(record, true, true);
    ring_.step = 0;
    if (record.main_pot_final > 0 && CollectAntesToPot(0)) return LoopOutcome::kWait;
  }
  if (ring_.step == 0) {
    ring_.step = 1;
    (void)pot_.SetAmount(static_cast<int32_t>(record.main_pot_final));
    if (record.to_house_take > 0 && MoveRakeToHouse(record.to_house_take, true, 500)) return LoopOutcome::kWait;
  }
  if (ring_.step == 1) {
    ring_.step = 2;
    if (record.main_pot_final == 0 && record.to_house_take == 0) {
      house_take_final_ = record.house_take_final;
      if (CollectAntesToHouse(500)) return LoopOutcome::kWait;
    }
  }
  // The collection is applied a final time, without animation, before yielding.
  ApplyCollection(record, false, false);
  return Yield();
}

LoopOutcome GutsClass::GameStateSteps(const GutsGameStateRecord& record) {
  log_.Line("\tReceive game-state Packet");
  log_.LabelNumber("current step", ring_.step);
  StopTimer(GUTSTIMER_TURN);
  if (ring_.step == -1) {
    ApplyGameState(record, true);
    ring_.step = 0;
    // If cards are dealt, the packet waits for the deal. Re-entry at step 0 skips the apply and
    // goes on to the bars.
    if (record.deal_card != 0 && DealHands(record.card_count, record.local_cards)) return LoopOutcome::kWait;
  }
  if (record.allow_in || record.allow_out) {
    ShowInOutBar(record.allow_in, record.allow_out);
  } else {
    HideChoiceBars(false);
  }
  (void)StartTimer(GUTSTIMER_TURN, record.timer_ms / 1000.0);
  return Yield();
}

LoopOutcome GutsClass::AnteRefundSteps(const GutsAnteRefundRecord& record) {
  log_.Line("\tReceive ante-refund Packet");
  log_.LabelNumber("current step", ring_.step);
  if (ring_.step != -1) return Yield();
  ApplyAnteRefund(record, false);
  bool started = false;
  for (int32_t s = 0; s < kSeats; ++s) {
    ChipStack& bet = seats_[s].bet;
    // A refunded seat animates its bet back only when chips are on it. Other seats show their
    // current ante.
    if (record.refund[s] != 0) {
      if (bet.GetAmount() > 0 && ReturnAnte(s, !started)) started = true;
    } else {
      (void)bet.SetAmount(static_cast<int32_t>(record.current_ante[s]));
    }
  }
  ring_.step = 0;
  return started ? LoopOutcome::kWait : Yield();
}

// The decisions are shown in two steps a second apart: each player's "In" or "Out" with the
// folded hands leaving, then every remaining hand face up.
LoopOutcome GutsClass::ActionNotifySteps(const GutsActionNotifyRecord& record) {
  log_.Line("\tReceive action-notify Packet");
  log_.LabelNumber("current step", ring_.step);
  StopTimer(GUTSTIMER_TURN);
  // An in/out bar still up when the notice arrives means the player made no choice, so automatic
  // ante is turned off.
  if (local_seat_ >= 0 && BarUp(GUTSBAR_IN_OUT)) auto_ante_ = false;
  HideChoiceBars(false);
  // Without a dealt hand there is nothing to show, so the packet is dropped.
  if (main_dealer_ == nullptr || !main_deal_started_) return LoopOutcome::kNext;
  if (ring_.step == -1) {
    ApplyActionNotify(record, true);
    (void)StartDelay(1.0);
    ring_.step = 0;
    return LoopOutcome::kWait;
  }
  if (ring_.step == 0) {
    ApplyActionNotify(record, false);
    (void)StartDelay(1.0);
    ring_.step = 1;
    return LoopOutcome::kWait;
  }
  // Once the second delay has ended, the packet is popped.
  return Yield();
}

LoopOutcome GutsClass::ClearTableSteps(const GutsClearTableRecord& record) {
  log_.LabelNumber("Packet current step", ring_.step);
  // Every stack stops its move and empties. Winner looks, ante permissions and every bar,
  // including I-am-back, are cleared, and balances are applied before a one-second pause.
  if (ring_.step == -1) {
    for (ChipStack* stack : {&pot_, &house_}) {
      stack->StopMove();
      (void)stack->SetAmount(0);
    }
    for (ChipStack& payout : payouts_) {
      payout.StopMove();
      (void)payout.SetAmount(0);
    }
    for (GutsSeatView& seat : seats_) {
      seat.bet.StopMove();
      (void)seat.bet.SetAmount(0);
      seat.plate.StopTurnBlink();
      seat.plate.ClearWinner();
    }
    for (uint8_t& allowed : ante_allowed_) allowed = 0;
    ApplyBalances(record.balance);
    RefreshSeats(false, true);
    HideChoiceBars(true);
    StopTimer(GUTSTIMER_TURN);
    (void)StartDelay(1.0);
    ring_.step = 0;
    return LoopOutcome::kWait;
  }
  if (ring_.step == 0) {
    // With no cards on the table nothing re-enters the loop: the force timer brings it back.
    (void)MuckAllSeats();
    ring_.step = 1;
    return LoopOutcome::kWait;
  }
  // The last step runs after mucking or after the force timer. It stops every timer, goes back
  // inside the game, resets the table and sends the sitting-out flag.
  StopTimer(GUTSTIMER_TURN);
  StopTimer(GUTSTIMER_DELAY);
  StopTimer(GUTSTIMER_SOUND);
  game_state_ = GutsGameStateInsideGame;
  ResetTable();
  SendOptionFlagIfChanged(false);
  return Yield();
}

LoopOutcome GutsClass::FinalSteps(const GutsFinalRecord& record) {
  const int32_t n = record.winner_count;
  switch (ring_.step) {
    case -1: {
      StopTimer(GUTSTIMER_TURN);
      ApplyFinal(record, true);
      bool again = true;
      // Shown winners blink for a pause computed from timer_ms and the seats holding cards. With
      // no winner shown, kAgain moves on to payment at once.
      if (record.show_winner == 1 && n > 0) {
        for (int32_t k = 0; k < n; ++k) {
          const int32_t seat = record.winner_seats[k];
          if (!Guts_IsSeat(seat)) continue;
          HoldemPlayerSeat& plate = seats_[seat].plate;
          plate.HideAction();
          (void)plate.StartTurnBlink();
          plate.SetWinner();
        }
        (void)StartDelay(Guts_RevealPause(record.timer_ms, SeatsHoldingCards()));
        again = false;
      }
      if (record.winning_text[0] != '\0' && table_ != nullptr) {
        for (int32_t k = 0; k < n; ++k) {
          const int32_t seat = record.winner_seats[k];
          if (!Guts_IsSeat(seat)) continue;
          const int32_t rake = static_cast<int32_t>(record.rake_return[k]);
          // The amount announced is the winner's chips plus any positive rake return. For example,
          // 1000 and 50 give "$10.50".
          const double dollars = (static_cast<double>(record.winner_chips[k]) + (rake > 0 ? rake : 0)) / 100.0;
          char line[96];
          std::snprintf(line, sizeof line, "%s wins $%4.2f with a %s", players_[seat].name, dollars,
                        record.winning_text);
          table_->AddDealerSummary(line);
        }
      }
      ring_.step = 0;
      return again ? LoopOutcome::kAgain : LoopOutcome::kWait;
    }
    case 0:
      ring_.step = 1;
      // If payment animates, the house take moves alongside it without being waited on. Otherwise,
      // the loop waits only on the house take's own move.
      if (PayWinners(n, record.winner_seats, record.winner_chips, record.main_pot, 2000)) {
        (void)MoveHouseTake(record.to_house_take, false, 0);
        return LoopOutcome::kWait;
      }
      return MoveHouseTake(record.to_house_take, true, 1000) ? LoopOutcome::kWait : LoopOutcome::kAgain;
    case 1:
      for (int32_t k = 0; k < n; ++k) {
        const int32_t seat = record.winner_seats[k];
        if (!Guts_IsSeat(seat)) continue;
        const int32_t rake = static_cast<int32_t>(record.rake_return[k]);
        // Winners first show their balance minus the rake still to return. For example, 5000 with
        // 50 shows 4950, and step 2 shows the full 5000 once the rake has come back.
        players_[seat].balance = record.block.balance[seat] - static_cast<uint32_t>(rake > 0 ? rake : 0);
      }
      RefreshSeats(false, true);
      for (int32_t k = 0; k < n; ++k) {
        payouts_[k].StopMove();
        (void)payouts_[k].SetAmount(0);
      }
      ring_.step = 2;
      // With no rake returned, the loop jumps to step 3, skipping step 2's balances and
      // SinkHouseTake.
      if (ReturnRake(record.house_taken, n, record.winner_seats, record.rake_return)) return LoopOutcome::kWait;
      ring_.step = 3;
      return LoopOutcome::kAgain;
    case 2:
      for (int32_t k = 0; k < n; ++k) {
        const int32_t seat = record.winner_seats[k];
        if (Guts_IsSeat(seat)) players_[seat].balance = record.block.balance[seat];
      }
      RefreshSeats(false, true);
      ring_.step = 3;
      return SinkHouseTake() ? LoopOutcome::kWait : LoopOutcome::kAgain;
    case 3:
      ApplyFinal(record, false);
      for (int32_t k = 0; k < n; ++k) {
        const int32_t seat = record.winner_seats[k];
        if (Guts_IsSeat(seat)) {
          seats_[seat].plate.StopTurnBlink();
          seats_[seat].plate.ClearWinner();
        }
        payouts_[k].StopMove();
        (void)payouts_[k].SetAmount(0);
      }
      ring_.step = 4;
      return MuckAllSeats() ? LoopOutcome::kWait : LoopOutcome::kAgain;
    case 4: {
      // The house stack at (311, 86) counts as already at its slot. A stack elsewhere that holds
      // chips taken by the house is placed and collected, then sunk at step 5.
      const bool at_slot = house_.GetX() == 311 && house_.GetY() == 86;
      if (record.house_taken != 0 && !at_slot && house_.GetAmount() > 0) {
        (void)house_.SetPosition(322, 107);
        house_.ShowLabel(false);
        if (CollectHouseStack()) {
          ring_.step = 5;
          return LoopOutcome::kWait;
        }
      }
      // If nothing was collected, a stack at its slot still sinks at step 5, and any other stack
      // goes straight to the finish.
      ring_.step = at_slot ? 5 : 6;
      return LoopOutcome::kAgain;
    }
    case 5:
      ring_.step = 6;
      return SinkHouseTake() ? LoopOutcome::kWait : LoopOutcome::kAgain;
    default:
      StopTimer(GUTSTIMER_TURN);
      StopTimer(GUTSTIMER_DELAY);
      StopTimer(GUTSTIMER_SOUND);
      // Only a seated player tells the server that the hand has finished. The pot shows the
      // record's main pot after the reset.
      if (local_seat_ >= 0) (void)SendFinishGame();
      game_state_ = GutsGameStateInsideGame;
      ResetTable();
      (void)pot_.SetAmount(static_cast<int32_t>(record.main_pot));
      SendOptionFlagIfChanged(false);
      return Yield();
  }
}

// A packet of another hand than the table's: the table is reset to that hand and the packet runs
// again at the next frame.
bool GutsClass::OnUnexpectedHand(uint32_t hand) {
  // A matching hand lets the packet go on.
  if (hand == hand_number_) return false;
  log_.LabelNumber("\t\tget unexpected hand number", hand);
  StopTimer(GUTSTIMER_TURN);
  StopTimer(GUTSTIMER_SOUND);
  ResetTable();
  SetHand(hand);
  (void)StartInstant();
  // A table that is showing results stays in that state, so the final packet reruns through
  // ShowResult; any other state moves inside the game.
  if (game_state_ != GutsGameStateShowResult) game_state_ = GutsGameStateInsideGame;
  return true;
}
