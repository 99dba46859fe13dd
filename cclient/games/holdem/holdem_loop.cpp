// The Hold'em packet loop: what each packet does in each game state, the final and clear-table
// steps, the hand-number check, the per-frame tick, the software timers and the window messages.
#include <cstring>

#include "cclient/games/holdem/holdem.h"
#include "cclient/table/table.h"

// Each packet handler that completes ends here. A seated player gets SendSitOutNotice(false)
// before the loop yields. FrameAfterSteps makes the same call with true on every frame.
LoopOutcome HoldemClass::FinishPacket() {
  if (local_player_id_ >= 0) SendSitOutNotice(false);
  return LoopOutcome::kYield;
}

// Returns false when the hand matches. Otherwise timers stop, the table resets to the packet's
// hand and an instant start is made. The state becomes INSIDE_GAME unless it is FINISH_GAME.
// Callers then return kWait.
bool HoldemClass::CheckHandNumber(uint32_t hand) {
  if (hand == hand_number_) return false;
  log_.LabelNumber("\t\tget unexpected hand number", hand);
  StopInTurnTimer();
  sound_timer_.Stop();
  ResetTable();
  SetHand(hand);
  (void)StartInstant();
  if (game_state_ != HOLDEM_FINISH_GAME) game_state_ = HOLDEM_INSIDE_GAME;
  return true;
}

// Stops every seat's blink, mapped through display_position, except the seat given. Passing -1
// stops all of them and the turn timer too.
void HoldemClass::StopAllTurnBlinks(int32_t except_seat) {
  for (int32_t s = 0; s < kHoldemSeats; ++s) {
    if (s != except_seat) seats_[players_[s].display_position].plate.StopTurnBlink();
  }
  if (except_seat < 0) StopInTurnTimer();
}

// HandleAnyState gets the first try at every packet. The state's own handler runs only when it
// leaves handled false, and an unknown state skips the packet with kNext.
LoopOutcome HoldemClass::ProcessHead(uint32_t type, GameRecord* record) {
  bool handled = false;
  const LoopOutcome outcome = HandleAnyState(type, record, &handled);
  if (handled) return outcome;
  switch (game_state_) {
    case HOLDEM_INIT_TABLE:
      return HandleInitTable(type, record);
    case HOLDEM_IDLE:
      return HandleIdle(type, record);
    case HOLDEM_INSIDE_GAME:
      return HandleInsideGame(type, record);
    case HOLDEM_FINISH_GAME:
      return HandleFinishGame(type, record);
    default:
      return LoopOutcome::kNext;
  }
}

// Packets that mean the same in every state. handled starts true, and only the default case clears
// it.
LoopOutcome HoldemClass::HandleAnyState(uint32_t type, GameRecord* record, bool* handled) {
  *handled = true;
  switch (type) {
    case HOLDEM_PACKET_ERROR: {
      const auto& r = *static_cast<HoldemErrorRecord*>(record);
      // An error sets the error state, tells the table summary, and stops the timers before
      // resetting the table.
      game_state_ = GAMESTATE_ERROR;
      if (table_ != nullptr) table_->AddDealerSummary("An error has occurred at this table.  Please contact support.");
      LogNamed("%s enters Error status", game_name_);
      log_.LabelNumber("Current handNumber", r.hand);
      log_.LabelNumber("Error Code", r.code);
      StopInTurnTimer();
      sound_timer_.Stop();
      ResetTable();
      return LoopOutcome::kNext;
    }
    case HOLDEM_PACKET_MOVE_D_BUTTON: {
      const auto& r = *static_cast<HoldemMoveButtonRecord*>(record);
      log_.LabelNumber("Get move D packet with target", r.to);
      // Different endpoints animate the button, along a path when along_path is nonzero. Equal
      // endpoints place it without motion.
      if (r.from != r.to) {
        (void)MoveDealerButton(r.to, r.along_path != 0);
      } else {
        (void)PlaceDealerButton(r.to);
      }
      return LoopOutcome::kNext;
    }
    case HOLDEM_PACKET_SHOW_PLAY_NOW: {
      const auto& r = *static_cast<HoldemShowPlayNowRecord*>(record);
      log_.LabelNumber("Get show play now packet with show flag", r.show);
      if (r.show != 0) {
        ApplyShowPlayNow(r);
      } else {
        log_.Line("***--- push play now by server request");
        WithdrawPlayNow();
      }
      return LoopOutcome::kNext;
    }
    case HOLDEM_OPTION_INDICATE: {
      const auto& r = *static_cast<HoldemHandRecord*>(record);
      log_.Line("Received Option indicate packet...");
      // A packet for another hand is not applied. CheckHandNumber resets to that hand and kWait is
      // returned.
      if (r.hand == hand_number_) {
        ApplyOptionIndicate(r);
        return LoopOutcome::kNext;
      }
      (void)CheckHandNumber(r.hand);
      return LoopOutcome::kWait;
    }
    case HOLDEM_PACKET_DISPLAY_I_AM_BACK: {
      const auto& r = *static_cast<HoldemHandRecord*>(record);
      log_.Line("\tReceive Display I am back Packet");
      if (r.hand == hand_number_) {
        ApplyDisplayIAmBack(r);
        if (local_player_id_ >= 0) ShowIAmBack();
        return LoopOutcome::kNext;
      }
      (void)CheckHandNumber(r.hand);
      return LoopOutcome::kWait;
    }
    case HOLDEM_PACKET_LOCAL_PLAYER_STATUS_NOTIFICATION:
      log_.Line("\tReceive player status notification packet");
      ApplyLocalPlayerStatus(static_cast<HoldemLocalStatusRecord*>(record)->status);
      return LoopOutcome::kNext;
    case HOLDEM_PACKET_FORCE_TO_SHOW_BUY_MORE_WINDOW: {
      log_.Line("\tReceive force to show buy more window packet");
      const uint32_t amount = static_cast<HoldemBuyMoreRecord*>(record)->amount;
      // The buy-more window is posted only when the local player's chips are below the amount in
      // the packet. OnMessage opens it.
      if (local_player_id_ >= 0 && players_[local_player_id_].chips < amount) Post(TABLEMSG_SHOW_BUY_MORE, 0, 0);
      return LoopOutcome::kNext;
    }
    case HOLDEM_PACKET_PLAYER_STATUS:
      log_.Line("\tReceive Player Status Packet");
      ApplyPlayerStatus(*static_cast<HoldemPlayerStatusRecord*>(record));
      // While the table is still initialising, the seats are synced right away.
      if (game_state_ == HOLDEM_INIT_TABLE) SyncSeats(false);
      return LoopOutcome::kNext;
    default:
      *handled = false;
      return LoopOutcome::kNext;
  }
}

// Before the first game state, only GAME_STATE and FINAL change anything. Collect and clear-table
// packets are skipped.
LoopOutcome HoldemClass::HandleInitTable(uint32_t type, GameRecord* record) {
  LogNamed("gameState = %s_INIT_TABLE:", state_prefix_);
  switch (type) {
    case HOLDEM_PACKET_GAME_STATE: {
      const auto& r = *static_cast<HoldemGameStateRecord*>(record);
      log_.Line("\tReceive GameState Packet");
      UpdateSeatStatus(r.status, r.sit_out);
      SyncSeats(false);
      // A dealer index of kHoldemSeats or more means no dealer, and the button is left alone.
      if (r.dealer < kHoldemSeats) {
        dealer_seat_ = r.dealer;
        (void)PlaceDealerButton(r.dealer);
      }
      ApplyGameState(r, ApplyParts{});
      OfferNextPlayerChoices(r);
      game_state_ = HOLDEM_INSIDE_GAME;
      return LoopOutcome::kYield;
    }
    case HOLDEM_PACKET_FINAL:
      log_.Line("\tReceive FinalState Packet");
      game_state_ = HOLDEM_FINISH_GAME;
      SendSitOutNotice(false);
      return LoopOutcome::kAgain;
    case HOLDEM_COLLECT_PACKET:
    case HOLDEM_PACKET_CLEAR_TABLE:
      return LoopOutcome::kNext;
    default:
      log_.LabelNumber("\tReceive Unexpected Packet", type);
      return LoopOutcome::kNext;
  }
}

// Every seat's chips come from the packet. The host's seat amounts change only for seats whose
// status is 11 or above.
void HoldemClass::ClearTableChips(const HoldemClearTableRecord& record) {
  for (int32_t s = 0; s < kHoldemSeats; ++s) {
    players_[s].chips = record.chips[s];
    if (table_ != nullptr && players_[s].status >= 11) table_->seat_amounts[s] = record.chips[s];
  }
  UpdateSeats(false, true);
}

LoopOutcome HoldemClass::HandleIdle(uint32_t type, GameRecord* record) {
  LogNamed("gameState = %s_IDLE:", state_prefix_);
  switch (type) {
    case HOLDEM_PACKET_GAME_STATE: {
      const auto& r = *static_cast<HoldemGameStateRecord*>(record);
      log_.Line("\tReceive GameState Packet");
      UpdateSeatStatus(r.status, r.sit_out);
      StopInTurnTimer();
      HideLocalChoices();
      game_state_ = HOLDEM_INSIDE_GAME;
      // dealer_status_ goes back to -1 here, so GameStateInsideGame reads a dealer status of 0 as
      // the hole-deal step.
      dealer_seat_ = r.dealer < kHoldemSeats ? r.dealer : -1;
      dealer_status_ = -1;
      next_player_ = -1;
      previous_player_ = -1;
      SetHand(r.hand);
      (void)PlaceDealerButton(r.dealer);
      return LoopOutcome::kAgain;
    }
    case HOLDEM_PACKET_FINAL:
      log_.Line("\tReceive unexpected FinalState Packet");
      game_state_ = HOLDEM_FINISH_GAME;
      return LoopOutcome::kAgain;
    case HOLDEM_PACKET_CLEAR_TABLE:
      ClearTableChips(*static_cast<HoldemClearTableRecord*>(record));
      return LoopOutcome::kNext;
    default:
      log_.Line("\tReceive Unexpected Packet");
      return LoopOutcome::kNext;
  }
}

LoopOutcome HoldemClass::HandleInsideGame(uint32_t type, GameRecord* record) {
  LogNamed("gameState = %s_INSIDE_GAME:", state_prefix_);
  switch (type) {
    case HOLDEM_PACKET_GAME_STATE:
      return GameStateInsideGame(*static_cast<HoldemGameStateRecord*>(record));
    case HOLDEM_COLLECT_PACKET: {
      const auto& r = *static_cast<HoldemCollectRecord*>(record);
      // A collection for another hand also drops the option selection before the hand is reset.
      if (r.hand != hand_number_) {
        ClearOptionSelection();
        (void)CheckHandNumber(r.hand);
        return LoopOutcome::kWait;
      }
      return CollectionInsideGame(r);
    }
    case HOLDEM_PACKET_FINAL:
      StopAllTurnBlinks(-1);
      log_.Line("\tReceive FinalState Packet");
      ClearOptionSelection();
      HideLocalChoices();
      HidePreActionBar();
      game_state_ = HOLDEM_FINISH_GAME;
      SendSitOutNotice(false);
      return LoopOutcome::kAgain;
    case HOLDEM_PACKET_ASK_SHOW_MUCK: {
      const auto& r = *static_cast<HoldemAskShowMuckRecord*>(record);
      log_.Line("\tReceive Asking Show Muck Packet");
      if (r.hand != hand_number_) {
        (void)CheckHandNumber(r.hand);
        return LoopOutcome::kWait;
      }
      return AskShowMuck(r, true);
    }
    case HOLDEM_PACKET_REFUND: {
      const auto& r = *static_cast<HoldemRefundRecord*>(record);
      log_.Line("\tReceive chip refund packet");
      if (r.hand != hand_number_) {
        (void)CheckHandNumber(r.hand);
        return LoopOutcome::kWait;
      }
      ApplyRefund(r);
      return LoopOutcome::kYield;
    }
    case HOLDEM_PACKET_CLEAR_TABLE:
      return ClearTableSteps(*static_cast<HoldemClearTableRecord*>(record));
    default:
      return LoopOutcome::kNext;
  }
}

// Shared by INSIDE_GAME, which stops blinks, and FINISH_GAME. With auto-muck on and mucking
// allowed, the answer is sent at once. Otherwise show or muck is offered under a fresh turn timer
// of r.timer seconds.
LoopOutcome HoldemClass::AskShowMuck(const HoldemAskShowMuckRecord& r, bool stop_blinks) {
  if (stop_blinks) StopAllTurnBlinks(-1);
  ApplyAskShowMuck(r);
  if (auto_muck_ != 0 && r.muck != 0) {
    (void)SendShowMuck(34);
    return LoopOutcome::kNext;
  }
  ShowShowMuck(r.show != 0, r.muck != 0);
  StopInTurnTimer();
  (void)StartInTurnTimer(r.timer, false);
  return LoopOutcome::kNext;
}

// A changed dealer status counts as a deal step from 1 or 2 to anything, or along -1→0, 0→3, 3→4
// and 4→5. Nothing counts from 5. A step to a status above 0 is still applied in full if any seat
// has a bet. Example: held 3, now 4 with no bets deals one board card; held 3, now 5 is applied in
// full.
LoopOutcome HoldemClass::GameStateInsideGame(const HoldemGameStateRecord& r) {
  log_.Line("\tReceive GameState Packet");
  StopInTurnTimer();
  // A new hand, or a change of the board that is not a step of the deal, is applied in full.
  bool full = r.hand != hand_number_;
  const bool status_changed = r.dealer_status != dealer_status_;
  if (!full && status_changed) {
    const int32_t held = dealer_status_;
    const int32_t now = r.dealer_status;
    bool step = false;
    if (held == 1 || held == 2) {
      step = true;
    } else if (held != 5) {
      step = (held == -1 && now == 0) || (held == 0 && now == 3) || (held == 3 && now == 4) || (held == 4 && now == 5);
    }
    if (step && now > 0) {
      for (int32_t s = 0; s < kHoldemSeats && step; ++s) {
        for (uint32_t bet : r.bets[s]) {
          if (bet > 0) step = false;
        }
      }
    }
    full = !step;
  }
  if (full) {
    ClearOptionSelection();
    UpdateSeatStatus(r.status, r.sit_out);
    ApplyGameState(r, ApplyParts{});
    OfferNextPlayerChoices(r);
    return LoopOutcome::kYield;
  }
  UpdateSeatStatus(r.status, r.sit_out);
  // From here the hand and board are unchanged or one step on, and only the next player keeps
  // blinking.
  StopAllTurnBlinks(r.next_player < kHoldemSeats ? r.next_player : -1);
  if (!status_changed) {
    // The same status and the same players mean nothing moved on, so everything is reapplied.
    if (r.next_player == next_player_ && r.previous_player == previous_player_) {
      log_.Line("\t\tmight be in case of post blind");
      ApplyGameState(r, ApplyParts{});
      OfferNextPlayerChoices(r);
      return LoopOutcome::kYield;
    }
    log_.LabelNumber("\t\tgo to next player, currentStep", ring_.step);
    // The selection survives only when the previous actor is the player who was next.
    if (next_player_ != r.previous_player) ClearOptionSelection();
    // The first apply updates seats only, leaving out hole cards, board, bet piles, pots and the
    // turn. That lets ShowPreviousAction animate the last action before the rest is applied.
    ApplyParts seats_only;
    seats_only.hole_cards = seats_only.board = seats_only.bet_piles = seats_only.pots = seats_only.turn = false;
    ApplyGameState(r, seats_only);
    // ring_.step is -1 on the first pass. It is set to 0 before the animation, so a later pass at
    // step 0 goes straight to the full apply.
    if (ring_.step == -1) {
      ring_.step = 0;
      if (ShowPreviousAction(r)) return LoopOutcome::kWait;
    }
    ApplyGameState(r, ApplyParts{});
    OfferNextPlayerChoices(r);
    return LoopOutcome::kYield;
  }
  log_.LabelNumber("\t\tDealer Deals Cards, currentStep", ring_.step);
  ClearOptionSelection();
  if (ring_.step == -1) {
    ring_.step = 0;
    // Status 0 deals the hole cards and 3 deals board cards 0 to 2. Statuses 4 and 5 deal the
    // single card at status minus one, index 3 or 4. A started deal returns kWait.
    switch (r.dealer_status) {
      case 0:
        // The hole deal starts from the dealer seat: without a known dealer the cards are placed.
        if (dealer_seat_ >= 0 || r.dealer < kHoldemSeats) {
          // A dealer from the packet fills in a missing dealer_seat_.
          if (dealer_seat_ < 0) dealer_seat_ = r.dealer;
          (void)DealHoleCards(r);
          return LoopOutcome::kWait;
        }
        break;
      case 3:
        if (DealBoardCards(0, 2, r.board)) return LoopOutcome::kWait;
        break;
      case 4:
      case 5:
        if (DealBoardCards(r.dealer_status - 1, r.dealer_status - 1, r.board)) return LoopOutcome::kWait;
        break;
      default:
        log_.Line("\t\t\tUnexpected Dealer status changes");
        break;
    }
  }
  ApplyGameState(r, ApplyParts{});
  OfferNextPlayerChoices(r);
  SendSitOutNotice(false);
  return LoopOutcome::kYield;
}

// ring_.step -1 moves bets to pots. Step 0 shows the pots with the house share still in them and
// waits 0.3 s. Step 1 shows the net pots and moves the share to the house. Example: pots 100,0,0
// with to_house 5,0,0 show 105, then 100 while 5 goes to the house.
LoopOutcome HoldemClass::CollectionInsideGame(const HoldemCollectRecord& r) {
  StopAllTurnBlinks(-1);
  log_.LabelNumber("\tReceive Collection Packet, currentStep", ring_.step);
  ClearOptionSelection();
  HideLocalChoices();
  HidePreActionBar();
  const uint32_t to_house = r.to_house[0] + r.to_house[1] + r.to_house[2];
  if (ring_.step == -1) {
    UpdateSeatStatus(r.status, nullptr);
    // The player markers are cleared only when a next player was set.
    if (next_player_ >= 0) next_player_ = previous_player_ = -1;
    const bool started = AnimateBetsToPots(r, 0);
    if (started && to_house > 0) {
      ring_.step = 0;
      return LoopOutcome::kWait;
    }
    // Without a house share, step 0 is skipped. If no bet animation started, step 1 runs at once.
    ring_.step = 1;
    if (started) return LoopOutcome::kWait;
  }
  if (ring_.step == 0) {
    SetPots(r.pots[0] + r.to_house[0], r.pots[1] + r.to_house[1], r.pots[2] + r.to_house[2]);
    (void)pots_[3].SetAmount(0);
    (void)StartDelay(0.3);
    ring_.step = 1;
    return LoopOutcome::kWait;
  }
  if (ring_.step == 1) {
    SetPots(r.pots[0], r.pots[1], r.pots[2]);
    (void)pots_[3].SetAmount(0);
    ring_.step = 2;
    if (to_house > 0 && AnimatePotsToHouse(r.to_house[0], r.to_house[1], r.to_house[2], 0)) return LoopOutcome::kWait;
  }
  ApplyCollection(r, false);
  // pots_total_ keeps the net pots after the collection.
  pots_total_ = r.pots[0] + r.pots[1] + r.pots[2];
  return LoopOutcome::kYield;
}

LoopOutcome HoldemClass::HandleFinishGame(uint32_t type, GameRecord* record) {
  switch (type) {
    case HOLDEM_PACKET_FINAL: {
      auto& r = *static_cast<HoldemFinalRecord*>(record);
      LogNamed("gameState = %s_FINISH_GAME", state_prefix_);
      log_.LabelNumber("Packet current step", ring_.step);
      if (r.hand != hand_number_) {
        (void)CheckHandNumber(r.hand);
        return LoopOutcome::kWait;
      }
      return FinalSteps(r);
    }
    case HOLDEM_PACKET_GAME_STATE:
    case HOLDEM_PACKET_REFUND: {
      // A game state or refund for the current hand is ignored here. One for another hand resets
      // the table and moves the state back to INSIDE_GAME.
      const uint32_t hand = type == HOLDEM_PACKET_GAME_STATE ? static_cast<HoldemGameStateRecord*>(record)->hand
                                                             : static_cast<HoldemRefundRecord*>(record)->hand;
      log_.Line(type == HOLDEM_PACKET_GAME_STATE ? "\t\tReceive GameState packet at Final Game state"
                                                 : "\t\tReceive Chip Refund packet at Final Game state");
      if (hand == hand_number_) return LoopOutcome::kNext;
      (void)CheckHandNumber(hand);
      game_state_ = HOLDEM_INSIDE_GAME;
      return LoopOutcome::kWait;
    }
    case HOLDEM_COLLECT_PACKET: {
      const auto& r = *static_cast<HoldemCollectRecord*>(record);
      log_.Line("\t\tReceive Collection packet at Final Game state");
      log_.LabelNumber("Packet current step", ring_.step);
      if (r.hand != hand_number_) {
        (void)CheckHandNumber(r.hand);
        game_state_ = HOLDEM_INSIDE_GAME;
        return LoopOutcome::kWait;
      }
      // Only the first pass sets the pots and starts the house animation. Later passes go straight
      // to ApplyCollection.
      if (ring_.step == -1) {
        ring_.step = 0;
        SetPots(r.pots[0], r.pots[1], r.pots[2]);
        (void)pots_[3].SetAmount(0);
        if (r.to_house[0] + r.to_house[1] + r.to_house[2] > 0 &&
            AnimatePotsToHouse(r.to_house[0], r.to_house[1], r.to_house[2], 0)) {
          return LoopOutcome::kWait;
        }
      }
      ApplyCollection(r, false);
      pots_total_ = r.pots[0] + r.pots[1] + r.pots[2];
      return LoopOutcome::kYield;
    }
    case HOLDEM_PACKET_ASK_SHOW_MUCK: {
      const auto& r = *static_cast<HoldemAskShowMuckRecord*>(record);
      log_.Line("\tReceive Asking Show Muck Packet");
      if (r.hand != hand_number_) {
        (void)CheckHandNumber(r.hand);
        game_state_ = HOLDEM_INSIDE_GAME;
        return LoopOutcome::kWait;
      }
      return AskShowMuck(r, false);
    }
    case HOLDEM_PACKET_CLEAR_TABLE:
      return ClearTableSteps(*static_cast<HoldemClearTableRecord*>(record));
    default:
      log_.Line("\t\tReceive Unexpected Packet");
      return LoopOutcome::kNext;
  }
}

// The board is raised only for a single seated winner and only at dealer status 5, after the last
// board card's step.
void HoldemClass::RaiseWinningCards(const HoldemFinalRecord& r) {
  if (r.Winners() == 1 && r.winners[0] >= 0 && r.dealer_status == 5) {
    board_raise_state_ = 1;
    RaiseWinningBoardCards();
  }
}

// The packet's show_card_seconds, which step -4 may have lowered by one for each replayed deal.
double HoldemClass::WinnerWaitSeconds(const HoldemFinalRecord& r) const { return r.show_card_seconds; }

// Loops over ring_.step, running steps in order until one starts an animation or delay and returns
// kWait. The negative steps first bring the table level with the packet, then come back to -1.
// Steps 0 to 5 pay the pot, return rake, sink chips, muck cards and collect the house pile, and
// the default ends the packet.
LoopOutcome HoldemClass::FinalSteps(HoldemFinalRecord& r) {
  const int32_t n = r.Winners();
  // A negative winner entry is seatless and becomes -1.
  auto winner_seat = [&](int32_t i) -> int32_t { return r.winners[i] >= 0 ? r.winners[i] : -1; };
  // A single seatless winner skips the pot and rake animations.
  const bool one_seatless = n == 1 && r.winners[0] < 0;
  for (;;) {
    switch (ring_.step) {
      case -1: {
        bool differs;
        int32_t klass = 0;
        // With no winners shown yet, only a packet that is neither last nor has winners is
        // classified. Otherwise it differs when the count or any seat differs from winner_seats_.
        if (winner_count_ == 0) {
          differs = n > 0;
          if (r.last_packet == 0 && n == 0) klass = ClassifyFinalPacket(r);
        } else {
          differs = n != winner_count_;
          for (int32_t i = 0; i < n && !differs; ++i) differs = r.winners[i] != winner_seats_[i];
        }
        // Class 1 runs -5, -4, -2; class 3 runs -5, -4, -3, -2; any other nonzero class runs -3,
        // -2. Every path returns to -1.
        if (klass != 0) {
          UpdateSeatStatus(r.status, r.sit_out);
          ring_.step = (klass == 1 || klass == 3) ? -5 : -3;
          final_class_ = klass;
          continue;
        }
        if (differs) {
          // A lone winner's raised board is lowered when several winners follow. New winners blink
          // and are marked only when the first winner's chips are above 0.
          if (winner_count_ == 1 && n >= 2) (void)LowerWinningBoardCards();
          UpdateSeatStatus(r.status, r.sit_out);
          ApplyFinalState(r, 1, true);
          if (n > 0 && r.winning_chips[0] > 0) {
            RaiseWinningCards(r);
            for (int32_t i = 0; i < n; ++i) {
              const int32_t seat = winner_seat(i);
              if (seat < 0) continue;
              HoldemPlayerSeat& plate = seats_[players_[seat].display_position].plate;
              plate.HideAction();
              (void)plate.StartTurnBlink();
              plate.SetWinner();
            }
          }
          if (n != 0) StopInTurnTimer();
        } else {
          // With the same winners already shown, the state is reapplied and the winners blink
          // again, without raising the board.
          UpdateSeatStatus(r.status, r.sit_out);
          ApplyFinalState(r, 1, true);
          for (int32_t i = 0; i < n; ++i) {
            const int32_t seat = winner_seat(i);
            if (seat < 0 || r.winning_chips[0] < 1) continue;
            HoldemPlayerSeat& plate = seats_[players_[seat].display_position].plate;
            plate.HideAction();
            (void)plate.StartTurnBlink();
            plate.SetWinner();
          }
        }
        ring_.step = 0;
        const double wait = WinnerWaitSeconds(r);
        // A wait under one second is skipped, and step 0 runs at once.
        if (wait >= 1) {
          (void)StartDelay(wait);
          return LoopOutcome::kWait;
        }
        continue;
      }
      case -5:
        // Each seat's cards are removed first. An in-hand or all-in seat with no card below -1
        // gets all its cards back: face up when every card is 0 or more, else face down with
        // hidden faces.
        if (r.dealer_status >= 1) {
          for (int32_t s = 0; s < kHoldemSeats; ++s) {
            const uint32_t code = Holdem_StatusCode(r.status[s]);
            (void)hole_dealer_->RemoveCards(s, 0);
            bool absent = false, known = true;
            for (int32_t c = 0; c < hole_layout_.cards; ++c) {
              absent = absent || r.cards[s][c] < -1;
              known = known && r.cards[s][c] >= 0;
            }
            if ((code != SEAT_IN_HAND && code != SEAT_ALL_IN) || absent) continue;
            (void)hole_dealer_->PlaceAllCards(s);
            for (int32_t c = 0; c < hole_layout_.cards; ++c) hole_dealer_->SetCardFace(s, c, known ? r.cards[s][c] : -1);
            if (known) {
              hole_dealer_->TurnFaceUp(s);
            } else {
              hole_dealer_->TurnFaceDown(s);
            }
          }
          RedrawInPlace(hole_dealer_.get());
        }
        ring_.step = -4;
        continue;
      case -4: {
        // Replays the packet's deal with the same status mapping as GameStateInsideGame. A hole
        // deal counts as started only when the hole dealer has a pending message.
        dealer_status_ = r.dealer_status;
        bool started = false;
        bool dealt = true;
        switch (r.dealer_status) {
          case 0:
            started = DealHoleCardsFromFinal(r) >= 0 && hole_dealer_->HasPendingMessage();
            break;
          case 3:
            started = DealBoardCards(0, 2, r.board);
            break;
          case 4:
          case 5:
            started = DealBoardCards(r.dealer_status - 1, r.dealer_status - 1, r.board);
            break;
          default:
            dealt = false;
            break;
        }
        // Each replayed deal takes a second off the winner wait, which stops falling at -128.
        if (dealt && r.show_card_seconds > -128) --r.show_card_seconds;
        ring_.step = final_class_ == 1 ? -2 : -3;
        if (started) return LoopOutcome::kWait;
        continue;
      }
      case -3: {
        // Only what a pot shows above the packet's amount goes to the house, and a pot at or below
        // it adds 0. Example: shown 120, wanted 100 sends 20.
        const auto diff = [](int32_t shown, uint32_t wanted) -> uint32_t {
          return shown > static_cast<int32_t>(wanted) ? static_cast<uint32_t>(shown) - wanted : 0;
        };
        const uint32_t d0 = diff(pots_[0].GetAmount(), r.pots[0]);
        const uint32_t d1 = diff(pots_[1].GetAmount(), r.pots[1]);
        const uint32_t d2 = diff(pots_[2].GetAmount(), r.pots[2]);
        const bool started = AnimatePotsToHouse(d0, d1, d2, 0);
        SetPots(r.pots[0], r.pots[1], r.pots[2]);
        ring_.step = -2;
        if (started) return LoopOutcome::kWait;
        continue;
      }
      case -2:
        (void)pots_[4].SetAmount(static_cast<int32_t>(r.house_take));
        // Classified once more, the packet now matches what is shown.
        ring_.step = -1;
        continue;
      case 0: {
        // Show or muck is offered only when the packet gives it time, and auto-muck answers at
        // once.
        if (r.show_muck_seconds > 0) {
          if (auto_muck_ != 0) {
            (void)SendShowMuck(34);
          } else {
            ShowShowMuck(true, true);
            StopInTurnTimer();
            (void)StartInTurnTimer(r.show_muck_seconds, false);
          }
        }
        ring_.step = 1;
        // A final that named no pot of the three pays its winners without the pot's move.
        if (n == 0 || one_seatless || r.paying_pot > 2) continue;
        // The whole shown amount of pots_[paying_pot] is passed, with each winner's share in
        // winning_chips.
        if (AnimatePotToWinners(r.paying_pot + 1, pots_[r.paying_pot].GetAmount(), r.winning_chips, n, r.winners, 1000)) {
          return LoopOutcome::kWait;
        }
        continue;
      }
      case 1: {
        for (int32_t i = 0; i < n; ++i) {
          const int32_t seat = winner_seat(i);
          if (seat < 0) continue;
          // Winners first get their chips minus the rake returned to them, never below 0, so the
          // return can be animated in. Example: 500 chips with 5 returned shows 495 until step 2
          // sets 500.
          const uint32_t chips = r.chips[seat] > r.rake_returns[i] ? r.chips[seat] - r.rake_returns[i] : 0;
          players_[seat].chips = chips;
          if (table_ != nullptr) table_->seat_amounts[seat] = chips;
          (void)working_[i].SetAmount(0);
        }
        UpdateSeats(false, true);
        ring_.step = 2;
        if (n == 0 || one_seatless) continue;
        // This waits only when the rake animation started and working_[0] is still moving.
        if (AnimateRakeReturn(r.house_take, n, r.winners, r.rake_returns) && !working_[0].IsIdle()) {
          return LoopOutcome::kWait;
        }
        continue;
      }
      case 2: {
        for (int32_t i = 0; i < n; ++i) {
          const int32_t seat = winner_seat(i);
          if (seat < 0) continue;
          players_[seat].chips = r.chips[seat];
        }
        UpdateSeats(false, true);
        ring_.step = 3;
        // The winners' full chips are set, then whatever remains in working_[0] sinks away.
        if (working_[0].GetAmount() > 0 &&
            working_[0].StartSink(0.0, 0.02, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE, 13 << 16, 0)) {
          return LoopOutcome::kWait;
        }
        continue;
      }
      case 3: {
        // Clears the winners' piles, blinks and marks. Only the last packet mucks the cards. The
        // first flag is true for the first seat that mucks, and the board gets it, with 500
        // instead of 0, only when no seat did.
        for (int32_t i = 0; i < n; ++i) {
          (void)working_[i].SetAmount(0);
          const int32_t seat = winner_seat(i);
          if (seat < 0) continue;
          HoldemPlayerSeat& plate = seats_[players_[seat].display_position].plate;
          plate.StopTurnBlink();
          plate.ClearWinner();
        }
        ring_.step = 4;
        if (r.last_packet == 0) continue;
        bool any_seat = false;
        for (int32_t s = 0; s < kHoldemSeats; ++s) {
          if (MuckSeatCards(s, !any_seat, 0)) any_seat = true;
        }
        const bool board = MuckBoard(!any_seat, any_seat ? 0 : 500);
        if (!any_seat && !board) continue;
        return LoopOutcome::kWait;
      }
      case 4:
        // The last packet collects the house pile and goes to step 5. Otherwise it goes straight
        // to 6.
        if (r.last_packet != 0 &&
            pots_[4].StartCollect(0.09f, 0.0f, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE, 20 << 16, 100)) {
          ring_.step = 5;
          return LoopOutcome::kWait;
        }
        ring_.step = 6;
        continue;
      case 5: {
        ring_.step = 6;
        const int32_t chips = pots_[4].GetChipCount();
        // Sink time per chip follows the pile size: 0.02 under 4 chips, 0.015 for 4 or 5, 0.012
        // above.
        const double per_chip = chips < 4 ? 0.02 : chips <= 5 ? 0.015 : 0.012;
        if (pots_[4].StartSink(0.0, per_chip, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE, 20 << 16, 0)) {
          return LoopOutcome::kWait;
        }
        continue;
      }
      default: {
        // Any step past 5 ends the packet. A final that is not the last empties the working piles
        // and keeps the state. The last one sends finish-game for a seated player whose status
        // byte is not negative, then goes IDLE and resets the table.
        ApplyFinalState(r, 0, true);
        delay_timer_.Stop();
        sound_timer_.Stop();
        if (r.last_packet == 0) {
          for (ChipStack& pile : working_) (void)pile.SetAmount(0);
          return FinishPacket();
        }
        StopInTurnTimer();
        if (local_player_id_ >= 0 && static_cast<int8_t>(r.status[local_player_id_]) >= 0) (void)SendFinishGame();
        game_state_ = HOLDEM_IDLE;
        ResetTable();
        return FinishPacket();
      }
    }
  }
}

// Step -1 empties every chip stack, takes chips from the packet, hides choices and waits one
// second. Step 0 mucks seat and board cards as FinalSteps does. The last step stops the timers,
// goes IDLE and resets the table.
LoopOutcome HoldemClass::ClearTableSteps(const HoldemClearTableRecord& r) {
  log_.LabelNumber("Packet current step", ring_.step);
  if (ring_.step == -1) {
    for (ChipStack& pot : pots_) (void)pot.SetAmount(0);
    for (ChipStack& pile : working_) (void)pile.SetAmount(0);
    for (HoldemSeatRecord& seat : seats_) {
      for (ChipStack& pile : seat.bets) (void)pile.SetAmount(0);
      (void)seat.combined.SetAmount(0);
      seat.plate.StopTurnBlink();
      seat.plate.ClearWinner();
    }
    (void)deal_pile_.SetAmount(0);
    (void)refund_pile_.SetAmount(0);
    ClearTableChips(r);
    HideLocalChoices();
    HidePreActionBar();
    StopInTurnTimer();
    (void)StartDelay(1.0);
    ring_.step = 0;
    return LoopOutcome::kWait;
  }
  if (ring_.step == 0) {
    ring_.step = 1;
    bool any_seat = false;
    for (int32_t s = 0; s < kHoldemSeats; ++s) {
      if (MuckSeatCards(s, !any_seat, 0)) any_seat = true;
    }
    const bool board = MuckBoard(!any_seat, any_seat ? 0 : 500);
    if (any_seat || board) return LoopOutcome::kWait;
  }
  StopInTurnTimer();
  delay_timer_.Stop();
  sound_timer_.Stop();
  game_state_ = HOLDEM_IDLE;
  ResetTable();
  return FinishPacket();
}

// ---- Timers ----

bool HoldemClass::StartInTurnTimer(double seconds, bool warning) {
  return turn_clock_.Start(seconds, warning, &log_);
}

void HoldemClass::StopInTurnTimer() {
  turn_clock_.Stop();
}

bool HoldemClass::StartSoundTimer(double seconds, uint32_t slot) { return sound_timer_.Start(seconds, slot, &log_); }

// Called on each frame. The turn clock and refund timer post their own slots. The sound timer's
// slot is read before Stop, then posted, so one timer serves several sound slots.
void HoldemClass::TimerStep(double seconds) {
  if (turn_clock_.Countdown(seconds)) Post(TABLEMSG_TIMER, TIMERSLOT_IN_TURN, 0);
  if (sound_timer_.Countdown(seconds)) {
    const uint32_t slot = sound_timer_.Slot();
    sound_timer_.Stop();
    Post(TABLEMSG_TIMER, slot, 0);
  }
  if (refund_timer_.Countdown(seconds)) Post(TABLEMSG_TIMER, TIMERSLOT_REFUND, 0);
  CountDownLoopTimers(seconds);
}

void HoldemClass::OnTimerExpired(uint32_t slot) {
  switch (slot) {
    case TIMERSLOT_IN_TURN:
      turn_clock_.EraseFace();
      (void)PushButtonBar(false);
      break;
    case TIMERSLOT_SOUND_REFUND:
      PlayTableSound(SOUND_REFUND);
      break;
    case TIMERSLOT_SOUND_POT:
      PlayTableSound(SOUND_POT);
      break;
    case TIMERSLOT_SOUND_DEAL_TICK:
      // The deal tick repeats every 0.06 s while the hole dealer is moving.
      if (hole_dealer_ != nullptr && !hole_dealer_->IsIdle()) {
        PlayTableSound(SOUND_DEAL_TICK);
        (void)StartSoundTimer(0.06, TIMERSLOT_SOUND_DEAL_TICK);
      }
      break;
    case TIMERSLOT_REFUND:
      // A refund expiry that arrives after the timer was freed is ignored.
      if (refund_timer_.IsFree()) break;
      refund_timer_.Stop();
      (void)refund_pile_.SetAmount(0);
      refund_plate_ = -1;
      break;
    default:
      break;
  }
}

// True when nothing moves: every card dealer, pot, working pile and seat bet pile, plus the deal
// and refund piles while they belong to a plate. A missing hole dealer counts as at rest without
// checking the rest.
bool HoldemClass::AnimationsAtRest() const {
  if (hole_dealer_ == nullptr) return true;
  for (const CardDealer* dealer : {hole_dealer_.get(), board_dealer_.get(), board_copy_dealer_.get(),
                                   board_muck_dealer_.get()}) {
    if (!dealer->IsIdle()) return false;
  }
  for (const auto& dealer : seat_muck_dealers_) {
    if (!dealer->IsIdle()) return false;
  }
  for (const ChipStack& pot : pots_) {
    if (!pot.IsIdle()) return false;
  }
  for (const ChipStack& pile : working_) {
    if (!pile.IsIdle()) return false;
  }
  if (deal_plate_ >= 0 && !deal_pile_.IsIdle()) return false;
  if (refund_plate_ >= 0 && !refund_pile_.IsIdle()) return false;
  for (const HoldemSeatRecord& seat : seats_) {
    for (const ChipStack& pile : seat.bets) {
      if (!pile.IsIdle()) return false;
    }
  }
  return true;
}

// Jumps every animation to its end: bet piles return home, the loose piles empty, and the dealers
// finish and stop.
void HoldemClass::ForceEndAnimations() {
  for (HoldemSeatRecord& seat : seats_) {
    for (ChipStack& pile : seat.bets) {
      pile.StopMove();
      (void)pile.ReturnHome();
    }
    if (seat.hand_flags[0] != 0) {
      seat.hand_flags[1] = 1;
      seat.hand_flags[0] = 0;
    }
  }
  for (ChipStack& pile : working_) {
    pile.StopMove();
    (void)pile.SetAmount(0);
  }
  deal_pile_.StopMove();
  (void)deal_pile_.SetAmount(0);
  deal_plate_ = -1;
  refund_pile_.StopMove();
  (void)refund_pile_.SetAmount(0);
  refund_plate_ = -1;
  // A pot at rest keeps its label (stopping hides a stack's label).
  for (ChipStack& pot : pots_) {
    if (!pot.IsIdle()) pot.StopMove();
  }
  for (CardDealer* dealer : {hole_dealer_.get(), board_dealer_.get(), board_copy_dealer_.get(),
                             board_muck_dealer_.get()}) {
    dealer->Finish();
    dealer->Stop(true);
  }
  for (auto& dealer : seat_muck_dealers_) {
    dealer->Finish();
    dealer->Stop(true);
  }
}

// ---- The frame and the messages ----

void HoldemClass::Tick(platform::HWND table_window, float seconds) { RunFrame(table_window, seconds); }

const TableClass* HoldemClass::HostTable() const { return table_; }

bool HoldemClass::FrameReady() const { return frame_.HasSurfaces(); }

void HoldemClass::FrameBeforeWatchdog(float seconds) {
  (void)seconds;
  SyncSeats(false);
}

// Timers count down after the picture is drawn, so an expiry posts its message after this frame's
// paint.
void HoldemClass::FrameSteps(float seconds) {
  FrameChoices(seconds);
  UpdateFrame(seconds);
  EraseFrame();
  DrawFrame(seconds);
  TimerStep(seconds);
}

// The same frame without a picture: everything moves and the timers run; nothing is erased or
// painted.
void HoldemClass::FrameStepsUndrawn(float seconds) {
  FrameChoices(seconds);
  UpdateFrame(seconds);
  TimerStep(seconds);
}

// While button 32 shows, a seated player who is not sitting out gets the bar pushed. Otherwise the
// I-am-back countdown runs and shows the button at 0 if the player still sits out. Sitting out
// means the sit_out flag on tournaments and the status elsewhere.
void HoldemClass::FrameChoices(float seconds) {
  if (action_bar_.IsButtonShown(32)) {
    const bool sitting_out = tournament_ != 0
                                 ? (local_player_id_ >= 0 && players_[local_player_id_].sit_out != 0)
                                 : (local_player_id_ >= 0 && players_[local_player_id_].status == SEAT_SITTING_OUT);
    if (local_player_id_ >= 0 && !sitting_out) {
      (void)PushButtonBar(false);
    }
  } else if (i_am_back_seconds_ >= 0) {
    i_am_back_seconds_ -= seconds;
    if (i_am_back_seconds_ <= 0 && local_player_id_ >= 0 && players_[local_player_id_].status == SEAT_SITTING_OUT) {
      ShowIAmBack();
    }
  }
  if (auto_post_asked_ == 0 && auto_post_countdown_ > 0) {
    // The question is asked once, when its countdown passes from above 0 to 0 or below.
    if (auto_post_blind_ != 0) {
      // An auto-post setting that is already on marks the question as asked without asking it.
      auto_post_asked_ = 1;
    } else {
      auto_post_countdown_ -= seconds;
      if (auto_post_countdown_ <= 0) {
        auto_post_asked_ = 1;
        Post(TABLEMSG_ASK_AUTO_POST, 0, 0);
      }
    }
  }
}

// The whole-units flag reaches every chip stack so their labels match the table's money format.
void HoldemClass::OnTableJoined(bool tournament, bool whole_units) {
  tournament_ = tournament ? 1 : 0;
  whole_units_ = whole_units ? 1 : 0;
  for (ChipStack& pot : pots_) pot.SetWholeUnits(whole_units);
  for (ChipStack& pile : working_) pile.SetWholeUnits(whole_units);
  for (HoldemSeatRecord& seat : seats_) {
    for (ChipStack& pile : seat.bets) pile.SetWholeUnits(whole_units);
    seat.combined.SetWholeUnits(whole_units);
  }
  deal_pile_.SetWholeUnits(whole_units);
  refund_pile_.SetWholeUnits(whole_units);
}

void HoldemClass::FrameAfterSteps(float seconds) {
  // sit_out_clock_ grows on each frame, and SendSitOutNotice(true) runs every time.
  sit_out_clock_ += seconds;
  SendSitOutNotice(true);
}

void HoldemClass::PresentFrame(platform::HWND table_window) { Present(table_window); }

void HoldemClass::OnGameStart() {
  log_.Line("Game start right now");
  SyncSeats(true);
}

// Loop messages are tried first. The result is 1 for a handled message and 0 otherwise.
int HoldemClass::OnMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
  if (OnLoopMessage(message, wParam, lParam)) return 1;
  switch (message) {
    case TABLEMSG_TIMER:
      OnTimerExpired(static_cast<uint32_t>(wParam));
      return 1;
    case TABLEMSG_DEALER_BUTTON_DONE:
      return 1;
    case TABLEMSG_CARD_ANIMATION_DONE:
      OnCardAnimationDone(wParam, lParam);
      return 1;
    case TABLEMSG_CHIP_ANIMATION_DONE:
      OnChipAnimationDone(wParam, lParam);
      return 1;
    case TABLEMSG_SHOW_BUY_MORE:
      if (table_ != nullptr) table_->OpenMoreCashDialog();
      return 1;
    case TABLEMSG_AUTO_POST_ACCEPTED:
      // An accepted auto-post acts like a click on seat option 0.
      OnSeatOptionClick(0);
      return 1;
    default:
      return 0;
  }
}
