// The Stud table's packet loop: the head packet handled by game state and step, each handling
// ending in one of the kit's four outcomes (next, yield through the instant timer, again, wait for
// an animation or a timer).
#include <algorithm>
#include <climits>

#include "cclient/games/stud/stud.h"
#include "cclient/table/table.h"

namespace {

// Guards seat numbers read from records before they index seats_, blocks_ or a record's per-seat
// arrays.
bool ValidSeat(int32_t seat) { return seat >= 0 && seat < kStudSeats; }

// Sums and differences of amounts from the wire are worked in 64 bits and kept within an amount's
// range, so a hostile server cannot overflow them.
int32_t Amount(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

// Returns false and touches nothing when the hand matches. Otherwise it drops the old hand: the
// turn clock and sound timer stop, the hand's state resets, the new number is adopted and the
// instant timer starts. Every caller here then returns kWait, so the loop waits on that timer
// before going on.
bool SevenCardsClass::CheckHandNumber(uint32_t hand) {
  if (hand == hand_) return false;
  log_.LabelNumber("\t\tget unexpected hand number", hand);
  turn_clock_.Stop();
  sound_timer_.Stop();
  ResetForNextHand();
  TakeHand(hand);
  log_.Line("start instant timer...");
  (void)StartInstant();
  // A finishing table stays in the finish state; any other state, including an error state,
  // becomes the in-game state.
  if (game_state_ != SEVENCARDS_FINISH_GAME) game_state_ = SEVENCARDS_INSIDE_GAME;
  return true;
}

// Only a changed number is stored and forwarded, and the table is told only when one is attached.
void SevenCardsClass::TakeHand(uint32_t hand) {
  if (hand == hand_) return;
  hand_ = hand;
  if (table_ != nullptr) table_->SetHandNumber(hand);
}

LoopOutcome SevenCardsClass::ProcessHead(uint32_t type, GameRecord* record) {
  // A game state, collection or final packet ends any ante round. The phase and pending flag are
  // cleared before any handler sees the packet, so a later ante notify is discarded.
  if (type == SEVENCARDS_PACKET_GAME_STATE || type == SEVENCARDS_PACKET_COLLECTION || type == SEVENCARDS_PACKET_FINAL) {
    ante_phase_ = 0;
    ante_pending_ = 0;
  }
  // Pile styles are picked once, on the first packet processed; the flag keeps later packets from
  // picking them again.
  if (pile_styles_chosen_ == 0) {
    ChoosePileStyles();
    pile_styles_chosen_ = 1;
  }
  bool handled = false;
  const LoopOutcome any = HandleAnyState(type, record, &handled);
  if (handled) return any;
  switch (game_state_) {
    case SEVENCARDS_FIRST_JOIN_TABLE:
      log_.Line("gameState = SEVENCARDS_FIRST_JOIN_TABLE:");
      return StateFirstJoin(type, record);
    case SEVENCARDS_READY_FOR_NEXT_HAND:
      log_.Line("gameState = SEVENCARDS_READY_FOR_NEXT_HAND:");
      return StateReady(type, record);
    case SEVENCARDS_INSIDE_GAME:
      log_.Line("gameState = SEVENCARDS_INSIDE_GAME:");
      return StateInside(type, record);
    case SEVENCARDS_FINISH_GAME:
      return StateFinal(type, record);
    default:
      return LoopOutcome::kNext;
  }
}

// Handles the packets that mean the same in every game state. handled starts true and is cleared
// only by the default branch, so ProcessHead falls through to the per-state handlers just for the
// other packet types.
LoopOutcome SevenCardsClass::HandleAnyState(uint32_t type, GameRecord* record, bool* handled) {
  *handled = true;
  switch (type) {
    case SEVENCARDS_PACKET_ERROR: {
      const auto& r = *static_cast<StudErrorRecord*>(record);
      game_state_ = GAMESTATE_ERROR;
      if (table_ != nullptr) table_->AddDealerSummary("An error has occurred at this table.  Please contact support.");
      log_.Line("SevenCards enters Error status");
      log_.LabelNumber("Current handNumber", r.hand);
      log_.LabelNumber("Error Code", r.code);
      turn_clock_.Stop();
      sound_timer_.Stop();
      ResetForNextHand();
      return LoopOutcome::kNext;
    }
    case SEVENCARDS_PACKET_OPTION_INDICATE: {
      const auto& r = *static_cast<StudHandRecord*>(record);
      log_.Line("Received Option indicate packet...");
      // Options apply only to the current hand; a packet naming another hand triggers a resync and
      // a wait instead.
      if (r.hand == hand_) {
        ApplyOptionIndicate(r);
        return LoopOutcome::kNext;
      }
      (void)CheckHandNumber(r.hand);
      return LoopOutcome::kWait;
    }
    case SEVENCARDS_PACKET_DISPLAY_I_AM_BACK: {
      const auto& r = *static_cast<StudHandRecord*>(record);
      log_.Line("\tReceive Display I am back Packet");
      if (r.hand != hand_) {
        (void)CheckHandNumber(r.hand);
        return LoopOutcome::kWait;
      }
      round_ = r.round;
      // Only a local player who holds a seat gets the button, and the pending request flag is
      // cleared with it.
      if (local_seat_ >= 0) {
        ShowIAmBackButton();
        i_am_back_requested_ = 0;
      }
      return LoopOutcome::kNext;
    }
    case SEVENCARDS_PACKET_PLAYER_STATUS:
      return PlayerStatus(*static_cast<StudPlayerStatusRecord*>(record));
    case SEVENCARDS_PACKET_ANTE_NOTIFY:
      return AnteNotify(*static_cast<StudAnteNotifyRecord*>(record));
    default:
      *handled = false;
      return LoopOutcome::kNext;
  }
}

// A ring_.step of -1 marks that no multi-step handling is under way; any other step makes this
// packet a no-op. The step is claimed (set to 0) before the status is applied, and kWait is
// returned only when ApplyPlayerStatus reports that it started something.
LoopOutcome SevenCardsClass::PlayerStatus(const StudPlayerStatusRecord& record) {
  log_.Line("\tReceive Player Status Packet");
  if (ring_.step != -1) return LoopOutcome::kNext;
  ring_.step = 0;
  const bool started = ApplyPlayerStatus(record);
  if (game_state_ == SEVENCARDS_FIRST_JOIN_TABLE) UpdateSeatsFromTable(false);
  // The ante is offered only when one is pending, automatic answers are allowed, the local player
  // is seated with state 40 or more, and the balance covers the ante amount.
  if (ante_pending_ != 0 && auto_ante_allowed_ != 0 && local_seat_ >= 0 && seats_[local_seat_].state >= 40 &&
      seats_[local_seat_].balance >= ante_amount_) {
    OfferAnte();
  }
  return started ? LoopOutcome::kWait : LoopOutcome::kNext;
}

// Skipped mid-step, and discarded outside an ante phase, which the packets named in ProcessHead
// clear. A valid seat with a positive amount gets the ante chip animation and its new balance.
// Whatever the seat, the animator then stops, every hand place including the community place is
// emptied, and the pots are zeroed.
LoopOutcome SevenCardsClass::AnteNotify(const StudAnteNotifyRecord& record) {
  log_.LabelNumber("\tReceive Ante Notify Packet, current step", ring_.step);
  if (ring_.step != -1) return LoopOutcome::kNext;
  if (ante_phase_ == 0) {
    log_.Line("Discard this Ante Notify packet");
    return LoopOutcome::kNext;
  }
  bool started = false;
  if (ValidSeat(record.seat) && record.amount > 0) {
    ring_.step = 0;
    started = ShowAnteChips(record.seat, record.amount);
    seats_[record.seat].balance = record.balance;
    CopyBalanceToTable(record.seat);
    UpdateSeatTexts(false, true);
  }
  animator_.Stop();
  for (int32_t place = 0; place <= SevenCardsAnimator::kCommunityPlace; ++place) animator_.SetHand(place, 0, nullptr);
  SetPots(0, 0, 0, false);
  // kWait lets the ante chip animation finish; without one the loop yields through the instant
  // timer.
  if (started) return LoopOutcome::kWait;
  log_.Line("Ante Packet does not work");
  log_.Line("start instant timer...");
  return LoopOutcome::kYield;
}

LoopOutcome SevenCardsClass::StateFirstJoin(uint32_t type, GameRecord* record) {
  switch (type) {
    case SEVENCARDS_PACKET_GAME_STATE: {
      auto& r = *static_cast<StudGameStateRecord*>(record);
      log_.Line("\tReceive GameState Packet");
      HideAnteBar();
      // If applying the seat status starts an animation, the packet waits and nothing else is
      // applied yet.
      if (ApplySeatStatus(r.status, true)) return LoopOutcome::kWait;
      UpdateSeatsFromTable(false);
      // Every part flag is set, so the whole game state is painted in a single ApplyGameState
      // call.
      Parts all;
      all.balances = all.cards = all.new_cards = all.community = all.bets = all.pots = all.turn = true;
      ApplyGameState(r, all);
      PromptNextPlayer(r);
      game_state_ = SEVENCARDS_INSIDE_GAME;
      log_.Line("start instant timer...");
      return LoopOutcome::kYield;
    }
    case SEVENCARDS_PACKET_COLLECTION:
      log_.Line("Receive collection packet");
      HideAnteBar();
      return LoopOutcome::kNext;
    // The state switches to finish before kAgain, so the next pass goes through StateFinal.
    case SEVENCARDS_PACKET_FINAL:
      log_.Line("\tReceive FinalState Packet");
      game_state_ = SEVENCARDS_FINISH_GAME;
      return LoopOutcome::kAgain;
    default:
      log_.LabelNumber("\tReceive Unexpected Packet", type);
      return LoopOutcome::kNext;
  }
}

// Between hands, only a game state packet starts the next hand.
LoopOutcome SevenCardsClass::StateReady(uint32_t type, GameRecord* record) {
  switch (type) {
    case SEVENCARDS_PACKET_GAME_STATE: {
      const auto& r = *static_cast<StudGameStateRecord*>(record);
      log_.Line("\tReceive GameState Packet");
      HideAnteBar();
      turn_clock_.Stop();
      (void)HideActionBar(false);
      game_state_ = SEVENCARDS_INSIDE_GAME;
      // The step is reset to -1 and the hand adopted before kAgain. On the next pass
      // GameStateInside therefore sees a matching hand number and starts its steps from the
      // beginning.
      ring_.step = -1;
      TakeHand(r.hand);
      return LoopOutcome::kAgain;
    }
    case SEVENCARDS_PACKET_COLLECTION:
      log_.Line("Receive collection packet");
      HideAnteBar();
      return LoopOutcome::kNext;
    case SEVENCARDS_PACKET_FINAL:
      log_.Line("\tReceive FinalState Packet");
      log_.Line("\tReceive FinalState Packet");
      game_state_ = SEVENCARDS_FINISH_GAME;
      return LoopOutcome::kAgain;
    default:
      log_.LabelNumber("\tReceive Unexpected Packet", type);
      return LoopOutcome::kNext;
  }
}

LoopOutcome SevenCardsClass::StateInside(uint32_t type, GameRecord* record) {
  switch (type) {
    case SEVENCARDS_PACKET_GAME_STATE:
      log_.Line("\tReceive GameState Packet");
      return GameStateInside(*static_cast<StudGameStateRecord*>(record));
    case SEVENCARDS_PACKET_COLLECTION:
      return CollectionInside(*static_cast<StudCollectionRecord*>(record));
    case SEVENCARDS_PACKET_FINAL:
      // Before entering the finish state, turn blinks stop, the option selection and both bars go
      // away, and the sit-out setting is synced.
      StopAllTurnBlinks();
      log_.Line("\tReceive FinalState Packet");
      (void)option_bar_.ClearSelection();
      (void)HideActionBar(false);
      HideOptionBar();
      game_state_ = SEVENCARDS_FINISH_GAME;
      SyncSitOutNextHand(false);
      return LoopOutcome::kAgain;
    case SEVENCARDS_PACKET_ASK_SHOW_MUCK:
      return AskShowMuck(*static_cast<StudAskShowMuckRecord*>(record));
    case SEVENCARDS_PACKET_REFUND:
      return RefundInside(*static_cast<StudRefundRecord*>(record));
    case SEVENCARDS_PACKET_ANTE_REJECT:
      log_.Line("Receive Ante Reject packet");
      if (ante_pending_ != 0 && local_seat_ >= 0 && seats_[local_seat_].state >= 40 &&
          seats_[local_seat_].balance >= ante_amount_) {
        // The server refused the ante: it is asked again, and a new answer may go out.
        auto_ante_allowed_ = 1;
        ante_sent_this_hand_ = 0;
        OfferAnte();
      }
      return LoopOutcome::kNext;
    default:
      return LoopOutcome::kNext;
  }
}

// A game state for another hand is painted whole and yields at once, with no animation step. For
// the current hand, the turn clock stops and a seat status animation takes precedence. The rest is
// split around one animation: the parts needed before it are applied, the animation starts only
// when ring_.step is -1, and the remaining parts are applied when the call comes back with the
// step at 0.
LoopOutcome SevenCardsClass::GameStateInside(StudGameStateRecord& record) {
  Parts all;
  all.balances = all.cards = all.new_cards = all.community = all.bets = all.pots = all.turn = true;
  if (record.hand != hand_) {
    ApplyGameState(record, all);
    PromptNextPlayer(record);
    log_.Line("start instant timer...");
    return LoopOutcome::kYield;
  }
  turn_clock_.Stop();
  if (ApplySeatStatus(record.status, true)) return LoopOutcome::kWait;
  if (ring_.step == -1) ApplyGameState(record, Parts{});
  StopAllTurnBlinks();
  // Dealing means new community cards or any seat with new cards.
  bool dealing = record.community_new > 0;
  for (int32_t s = 0; s < kStudSeats; ++s) dealing = dealing || record.new_count[s] > 0;
  if (dealing) {
    log_.LabelNumber("\t\tDealer Deals cards, Current Step", ring_.step);
    Parts first;
    first.balances = first.bets = first.pots = true;
    ApplyGameState(record, first);
    if (ring_.step == -1) {
      ring_.step = 0;
      // A packet with new community cards takes the community branch even if seats also got cards.
      if (record.community_new == 0) {
        bool first_deal = true;
        // A first deal is one where every seat's new count equals its total, for example new {3,
        // 3, 0, ...} with totals {3, 3, 0, ...}. A seat with no cards at all counts as matching.
        for (int32_t s = 0; s < kStudSeats; ++s) first_deal = first_deal && record.new_count[s] == record.total_count[s];
        if (StartDealAnimation(first_deal, record.total_count, record.new_count, record.cards)) return LoopOutcome::kWait;
      } else if (StartCommunityCardAnimation(record.community_card)) {
        return LoopOutcome::kWait;
      }
    }
    Parts then;
    then.cards = then.new_cards = then.community = then.turn = true;
    ApplyGameState(record, then);
    PromptNextPlayer(record);
    SyncSitOutNextHand(false);
    log_.Line("start instant timer...");
    return LoopOutcome::kYield;
  }
  // When no cards are dealt, balances, community and pots come first, then the previous player's
  // action is shown, and cards, bets and turn follow it.
  log_.LabelNumber("\t\tswitch among players, currentStep", ring_.step);
  Parts first;
  first.balances = first.community = first.pots = true;
  ApplyGameState(record, first);
  if (ring_.step == -1) {
    ring_.step = 0;
    if (ShowPreviousAction(record)) return LoopOutcome::kWait;
  }
  Parts then;
  then.cards = then.new_cards = then.bets = then.turn = true;
  ApplyGameState(record, then);
  PromptNextPlayer(record);
  log_.Line("start instant timer...");
  return LoopOutcome::kYield;
}

// Moves bets into the pots in up to three passes keyed on ring_.step. At -1 the bets fly, at 0 the
// pots show with the house parts added and a 0.3 s pause runs, and at 1 the pots show without them
// while the house parts fly off. With pots {100, 0, 0} and house parts {5, 0, 0}, the first pot
// reads 105 and then 100. With no house parts, step 0 is skipped.
LoopOutcome SevenCardsClass::CollectionInside(const StudCollectionRecord& record) {
  log_.LabelNumber("\tReceive Collection Packet, currentStep", ring_.step);
  if (record.hand != hand_) {
    (void)CheckHandNumber(record.hand);
    return LoopOutcome::kWait;
  }
  StopAllTurnBlinks();
  (void)option_bar_.ClearSelection();
  HideOptionBar();
  (void)HideActionBar(false);
  // Summed in 64 bits so three wire values cannot overflow; only its zero and positive tests are
  // used.
  const int64_t house_parts =
      static_cast<int64_t>(record.house_parts[0]) + record.house_parts[1] + record.house_parts[2];
  if (ring_.step == -1) {
    log_.LabelNumber("Collection", -1);
    // A seat that leaves folds first; the bets fly once its cards are gone.
    if (ApplySeatStatus(record.status, true)) return LoopOutcome::kWait;
    seat_to_act_ = -1;
    for (int32_t s = 0; s < kStudSeats; ++s) {
      // Each seat's chips in front of it are laid as the sum of its three towards amounts, clamped
      // to the int32 range.
      LaySeatAmount(s, Amount(static_cast<int64_t>(record.towards[s][0]) + record.towards[s][1] + record.towards[s][2]));
    }
    const bool started = StartBetsToPots(record, 0);
    ring_.step = house_parts == 0 ? 1 : 0;
    // Returns kAgain when no bet animation started, so the next step runs without waiting.
    return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
  }
  if (ring_.step == 0) {
    log_.LabelNumber("Collection", 0);
    SetPots(Amount(static_cast<int64_t>(record.pots[0]) + record.house_parts[0]),
            Amount(static_cast<int64_t>(record.pots[1]) + record.house_parts[1]),
            Amount(static_cast<int64_t>(record.pots[2]) + record.house_parts[2]), record.pots[1] > 0);
    (void)StartDelay(0.3);
    ring_.step = 1;
    return LoopOutcome::kWait;
  }
  if (ring_.step == 1) {
    log_.LabelNumber("Collection", 1);
    SetPots(record.pots[0], record.pots[1], record.pots[2], record.pots[1] > 0);
    ring_.step = 2;
    // Without house parts, or if their animation does not start, the step falls through to the
    // closing part in this same call.
    if (house_parts > 0 && StartHouseTakeChips(record, 0)) return LoopOutcome::kWait;
  }
  log_.LabelNumber("Collection", ring_.step);
  (void)house_take_.SetAmount(record.house_take);
  TakeHand(record.hand);
  log_.Line("start instant timer...");
  return LoopOutcome::kYield;
}

// Returns refunded chips from a seat's piles, and changes nothing when the seat is invalid or the
// piles show less than 1 or less than the refund. If the sent piles plus the refund add up to what
// is shown, the piles take the sent amounts; otherwise the seat is laid as shown minus refund.
// With 50 shown and 20 refunded, sent piles totalling 30 are used as sent, while sent piles
// totalling 25 lay the seat at 30.
LoopOutcome SevenCardsClass::RefundInside(const StudRefundRecord& record) {
  log_.Line("\tReceive chip refund packet");
  if (record.hand != hand_) {
    (void)CheckHandNumber(record.hand);
    return LoopOutcome::kWait;
  }
  if (!ValidSeat(record.seat)) return LoopOutcome::kYield;
  StudSeatBlock& block = blocks_[BlockOf(record.seat)];
  int64_t shown = 0;
  for (const ChipStack& pile : block.piles) shown += pile.GetAmount();
  if (shown < 1 || shown < record.amount) return LoopOutcome::kYield;
  const int64_t sent = static_cast<int64_t>(record.piles[0]) + record.piles[1] + record.piles[2] + record.piles[3];
  if (sent + record.amount == shown) {
    // A block drawn as one pile puts the whole sent total in pile 1 and empties the others.
    if (block.single_pile != 0) {
      for (int32_t k = 0; k < 4; ++k) (void)block.piles[k].SetAmount(k == 1 ? Amount(sent) : 0);
    } else {
      for (int32_t k = 0; k < 4; ++k) (void)block.piles[k].SetAmount(record.piles[k]);
    }
  } else {
    LaySeatAmount(record.seat, Amount(std::max<int64_t>(0, shown - record.amount)));
  }
  // The seat and balance are stored rather than applied here. The return animation's start result
  // is ignored, and the loop yields either way.
  refund_seat_ = record.seat;
  refund_balance_ = record.balance;
  (void)StartReturnChips(record.seat, record.amount);
  log_.Line("start instant timer...");
  return LoopOutcome::kYield;
}

// Answers the show-or-muck question. With auto muck on and mucking offered, the muck command goes
// straight out and no buttons appear. Otherwise the offered buttons are shown and the turn clock
// restarts with the packet's seconds, with negative values treated as 0.
LoopOutcome SevenCardsClass::AskShowMuck(const StudAskShowMuckRecord& record) {
  log_.Line("\tReceive Asking Show Muck Packet");
  if (record.hand != hand_) {
    (void)CheckHandNumber(record.hand);
    return LoopOutcome::kWait;
  }
  StopAllTurnBlinks();
  ApplyAskShowMuck(record);
  if (auto_muck_ != 0 && record.muck == 1) {
    (void)SendShowMuck(STUDCMD_MUCK);
    return LoopOutcome::kNext;
  }
  ShowShowMuckButtons(record.show == 1, record.muck == 1);
  // No hurry warning for the show-or-muck question.
  turn_clock_.Stop();
  (void)turn_clock_.Start(record.seconds > 0 ? record.seconds : 0, false, &log_);
  return LoopOutcome::kNext;
}

// In the finish state, only the current hand's final packet runs the payout steps. Game state,
// collection and refund packets of the current hand are dropped, and any packet of another hand
// triggers a resync back to the in-game state.
LoopOutcome SevenCardsClass::StateFinal(uint32_t type, GameRecord* record) {
  switch (type) {
    case SEVENCARDS_PACKET_FINAL: {
      auto& r = *static_cast<StudFinalRecord*>(record);
      log_.Line("gameState = SEVENCARDS_FINISH_GAME");
      if (r.hand != hand_) {
        (void)CheckHandNumber(r.hand);
        return LoopOutcome::kWait;
      }
      log_.LabelNumber("Packet current step", ring_.step);
      (void)HideActionBar(false);
      return FinalSteps(r);
    }
    case SEVENCARDS_PACKET_GAME_STATE:
    case SEVENCARDS_PACKET_COLLECTION:
    case SEVENCARDS_PACKET_REFUND: {
      uint32_t hand = 0;
      if (type == SEVENCARDS_PACKET_GAME_STATE) {
        log_.Line("\t\tReceive GameState packet at Final Game state");
        hand = static_cast<StudGameStateRecord*>(record)->hand;
      } else {
        log_.Line("\t\tReceive Collection packet at Final Game state");
        hand = type == SEVENCARDS_PACKET_COLLECTION ? static_cast<StudCollectionRecord*>(record)->hand
                                                    : static_cast<StudRefundRecord*>(record)->hand;
      }
      if (hand == hand_) return LoopOutcome::kNext;
      (void)CheckHandNumber(hand);
      // The state is forced in-game after the resync, even though CheckHandNumber leaves a
      // finishing table in the finish state.
      game_state_ = SEVENCARDS_INSIDE_GAME;
      return LoopOutcome::kWait;
    }
    case SEVENCARDS_PACKET_ASK_SHOW_MUCK:
      return AskShowMuck(*static_cast<StudAskShowMuckRecord*>(record));
    default:
      return LoopOutcome::kNext;
  }
}

// Runs the end of a hand as a chain of steps on ring_.step, from -1 up to the closing default.
// Each case sets the next step before starting its animation, so after kWait or kAgain the next
// call resumes at the following step, and kAgain moves straight on when nothing started. The
// winner count is capped at kStudMaxWinners before any per-winner array is read.
LoopOutcome SevenCardsClass::FinalSteps(StudFinalRecord& r) {
  const int32_t count = std::min(r.winner_count, kStudMaxWinners);
  switch (ring_.step) {
    case -1: {
      if (ApplySeatStatus(r.status, true)) return LoopOutcome::kWait;
      ApplyFinal(r, true, false);
      const bool started = StartShowCardsAnimation(r, 0);
      ring_.step = 0;
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    // Chooses the path after the cards show. No winners skips to 5, and a result not to be shown
    // skips the showdown and goes to 2. A shown result with no chips paid runs the showdown here,
    // without winner highlights, and goes to 2; otherwise the step becomes 1. Every path waits a
    // one-second delay.
    case 0: {
      bool anyone_paid = false;
      for (int32_t i = 0; i < count; ++i) anyone_paid = anyone_paid || r.chips[i] > 0;
      if (count == 0) {
        ring_.step = 5;
      } else if (r.show_result != 1) {
        ring_.step = 2;
      } else if (!anyone_paid) {
        (void)StartShowdownAnimation(r);
        ring_.step = 2;
      } else {
        ring_.step = 1;
      }
      (void)StartDelay(1.0);
      return LoopOutcome::kWait;
    }
    // The winners' plates blink and are marked only when the showdown animation started, and only
    // for winners who were paid chips.
    case 1: {
      const bool started = StartShowdownAnimation(r);
      if (started) {
        (void)StartDelay(1.0);
        for (int32_t i = 0; i < count; ++i) {
          if (r.chips[i] <= 0 || !ValidSeat(r.winners[i])) continue;
          HoldemPlayerSeat& plate = blocks_[BlockOf(r.winners[i])].plate;
          plate.HideAction();
          (void)plate.StartTurnBlink();
          plate.SetWinner();
        }
      }
      ring_.step = 2;
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case 2: {
      log_.LabelNumber("last show hand grey card", animator_.GetLastDimmedIndex());
      ring_.step = 3;
      for (int32_t i = 0; i < count; ++i) {
        if (!ValidSeat(r.winners[i])) continue;
        HoldemPlayerSeat& plate = blocks_[BlockOf(r.winners[i])].plate;
        plate.StopTurnBlink();
        plate.ClearWinner();
      }
      // A pot byte beyond the second side pot names no pot: nothing flies.
      if (r.pot_kind > 2) return LoopOutcome::kAgain;
      // pot_kind indexes r.pots directly, while StartWinnerChips takes the kind plus one, so pot 0
      // is passed as 1.
      const bool started = StartWinnerChips(r.pot_kind + 1, r.pots[r.pot_kind], count, r.winners, r.chips, 0);
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case 3: {
      for (int32_t i = 0; i < count; ++i) {
        const int32_t seat = r.winners[i];
        if (!ValidSeat(seat)) continue;
        // Balances first show without the rake. A balance of 500 with rake 5 reads 495 here and
        // 500 at step 4, after the rake chips return.
        seats_[seat].balance = Amount(static_cast<int64_t>(r.balance[seat]) - (r.rake[i] > 0 ? r.rake[i] : 0));
        CopyBalanceToTable(seat);
      }
      UpdateSeatTexts(false, true);
      for (int32_t i = 0; i < count; ++i) {
        (void)won_[i].SetAmount(0);
      }
      ring_.step = 4;
      const bool started = StartRakeReturnChips(r.house_take, count, r.winners, r.rake);
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case 4: {
      for (int32_t i = 0; i < count; ++i) {
        const int32_t seat = r.winners[i];
        if (!ValidSeat(seat)) continue;
        seats_[seat].balance = r.balance[seat];
        CopyBalanceToTable(seat);
      }
      UpdateSeatTexts(false, true);
      ring_.step = 5;
      const bool started =
          won_[0].StartSink(0.0, 0.02, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE, 0xB0000, 0);
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    case 5:
      ring_.step = 6;
      // The fold-all animation and the house take collection run only on the last packet (last ==
      // 1); otherwise steps 5 and 6 lead straight to the close.
      if (r.last == 1 && StartFoldAllAnimation(true, 0)) return LoopOutcome::kWait;
      return LoopOutcome::kAgain;
    case 6:
      if (r.last != 1) {
        ring_.step = 8;
        return LoopOutcome::kAgain;
      }
      if (house_take_.StartCollect(0.09f, 0.0f, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE, 0x100000, 100)) {
        ring_.step = 7;
        return LoopOutcome::kWait;
      }
      ring_.step = 8;
      return LoopOutcome::kAgain;
    case 7: {
      ring_.step = 8;
      const int32_t chips = house_take_.GetChipCount();
      // The sink time per chip shrinks as the pile grows: 0.02 for 3 chips or fewer, 0.015 for 4
      // or 5, and 0.012 for more.
      const double per_chip = chips <= 3 ? 0.02 : chips <= 5 ? 0.015 : 0.012;
      const bool started =
          house_take_.StartSink(0.0, per_chip, true, Window(), TABLEMSG_CHIP_ANIMATION_DONE, 0x100000, 0);
      return started ? LoopOutcome::kWait : LoopOutcome::kAgain;
    }
    // The closing step applies the final state for good and stops all three timers. On the last
    // packet the finish message goes out and the table returns to waiting for the next hand;
    // otherwise only the won piles are emptied and the state stays final.
    default:
      ApplyFinal(r, false, true);
      turn_clock_.Stop();
      delay_timer_.Stop();
      sound_timer_.Stop();
      if (r.last == 1) {
        (void)SendFinishGame();
        game_state_ = SEVENCARDS_READY_FOR_NEXT_HAND;
        ResetForNextHand();
      } else {
        for (ChipStack& pile : won_) (void)pile.SetAmount(0);
      }
      SyncSitOutNextHand(false);
      log_.Line("start instant timer...");
      return LoopOutcome::kYield;
  }
}
