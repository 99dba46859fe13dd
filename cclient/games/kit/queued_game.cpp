/*
 * Runs a table game's queued packet loop. Parsed records go into a ring, and PacketLoop handles
 * the head record by record, popping it or keeping it according to ProcessHead's outcome. Three
 * SoftTimers resume a loop that stopped: the delay timer after a requested pause, the instant
 * timer after a yield, and the leave timer as a watchdog when nothing else is pending. Their
 * expiries come back as TABLEMSG_TIMER messages posted to the table window and handled by
 * OnLoopMessage. RunFrame drives the per-frame hooks and posts the game start once the host table
 * is joined.
 */
#include "cclient/games/kit/queued_game.h"

#include "cclient/table/table.h"
#include "cclient/widgets/holdem_option_bar.h"
#include "platform/window/message_queue.h"

QueuedGame::QueuedGame(const QueuedGamePolicy& policy)
    : policy_(policy),
      ring_(&log_, policy.ring_slots),
      delay_timer_(policy.delay_slot, "delay timer is in use"),
      leave_timer_(policy.leave_slot, "leavePacket timer is in use"),
      instant_timer_(policy.instant_slot, "instant timer is in use") {
  // Every timer takes the policy's restart rule.
  for (SoftTimer* timer : {&delay_timer_, &leave_timer_, &instant_timer_}) {
    timer->SetRestartTakesTime(policy.restart_takes_time);
  }
}
QueuedGame::~QueuedGame() = default;

bool QueuedGame::Post(platform::UINT message, platform::WPARAM wparam, platform::LPARAM lparam) const {
  // Nothing can be posted until RunFrame has recorded the window.
  if (window_ == nullptr) return false;
  return platform::PostMessage(window_, message, wparam, lparam);
}

int QueuedGame::HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) {
  std::unique_ptr<GameRecord> record = ParsePacket(type, payload, length);
  // A packet that does not parse is answered by RefusedPacketAnswer and never queued.
  if (record == nullptr) return RefusedPacketAnswer(type);
  (void)ring_.Push(type, std::move(record));
  // The loop runs on arrival only after the start, when this is the only record, the loop is not
  // already running, and the game allows it; otherwise it waits for a timer or message.
  if (game_started_ != 0 && ring_.Count() == 1 && !in_loop_ && MayRunOnArrival()) PacketLoop();
  return 0;
}

int32_t QueuedGame::PacketLoop() {
  // A nested call only reports the count, so the outer loop keeps the head.
  if (in_loop_) return ring_.Count();
  loop_waiting_ = 0;
  // Entering the loop stops the watchdog's countdown.
  leave_timer_.Stop();
  if (ring_.Empty()) return 0;
  in_loop_ = true;
  while (ring_.Count() > 0) {
    delay_timer_.Stop();
    log_.Line("================= Enter Packet loop ===================");
    log_.LabelNumber("LocalPlayerID", LocalSeatForLog());
    const uint32_t type = ring_.HeadType();
    GameRecord* record = ring_.HeadRecord();
    // The dump runs only on the first visit, so a head rerun after kAgain is not dumped twice.
    if (ring_.FirstVisit()) DumpPacket(type, record);
    LoopOutcome outcome;
    // In the error state each record is logged and dropped.
    if (game_state_ == GAMESTATE_ERROR) {
      log_.Line(ErrorStatusLine());
      outcome = LoopOutcome::kNext;
    } else {
      outcome = ProcessHead(type, record);
    }
    log_.Line("================= Exit Packet loop ===================");
    log_.Line("");
    log_.Line("");
    bool carry_on = false;
    switch (outcome) {
      case LoopOutcome::kNext:
        // kNext pops the head and goes on to the next record.
        ring_.Pop();
        carry_on = true;
        break;
      case LoopOutcome::kYield:
        // kYield pops the head and stops; the instant timer runs the loop again.
        ring_.Pop();
        (void)StartInstant();
        break;
      case LoopOutcome::kAgain:
        // kAgain keeps the head and processes it again.
        carry_on = true;
        break;
      case LoopOutcome::kWait:
        // kWait keeps the head until ResumeAfter, a timer or the watchdog resumes.
        break;
    }
    // A stop leaves loop_waiting_ at 1, even after kYield emptied the ring.
    loop_waiting_ = carry_on ? 0 : 1;
    if (!carry_on) break;
    if (policy_.recall_line != nullptr) log_.Line(policy_.recall_line);
    loop_waiting_ = 0;
    leave_timer_.Stop();
  }
  in_loop_ = false;
  return ring_.Count();
}

void QueuedGame::ResumeAfter(uint32_t pause_ms, const char* at_once, const char* delayed) {
  // A loop that is not waiting has nothing to resume (an end message that arrives after the
  // watchdog moved the loop on, for one).
  if (loop_waiting_ == 0) return;
  // With no pause the loop resumes now; otherwise 1500 ms becomes a 1.5-second delay.
  if (pause_ms == 0) {
    if (at_once != nullptr) log_.Line(at_once);
    PacketLoop();
    return;
  }
  if (delayed != nullptr) log_.Line(delayed);
  (void)StartDelay(pause_ms / 1000.0);
}

void QueuedGame::CountDownLoopTimers(double seconds) {
  // Expiries are posted so the loop runs from message handling, not inside this call.
  if (delay_timer_.Countdown(seconds)) Post(TABLEMSG_TIMER, policy_.delay_slot, 0);
  if (instant_timer_.Countdown(seconds)) Post(TABLEMSG_TIMER, policy_.instant_slot, 0);
}

void QueuedGame::Watchdog(double seconds) {
  if (loop_waiting_ == 0) return;
  // The watchdog arms only when no timer or animation can resume the loop on its own.
  if (delay_timer_.IsFree() && instant_timer_.IsFree() && AnimationsAtRest()) {
    if (leave_timer_.IsFree()) {
      log_.Line(policy_.watchdog_line);
      (void)leave_timer_.Start(0.2, &log_);
    } else if (leave_timer_.Countdown(seconds)) {
      Post(TABLEMSG_TIMER, policy_.leave_slot, 0);
    }
  } else {
    // Any pending timer or moving animation disarms the watchdog.
    leave_timer_.Stop();
  }
}

void QueuedGame::ResetToCreated() {
  ring_.Clear();
  delay_timer_.Stop();
  leave_timer_.Stop();
  instant_timer_.Stop();
  game_state_ = GAMESTATE_INIT_TABLE;
  loop_waiting_ = 0;
  // Clearing the start lets RunFrame start the game again after the next join.
  game_started_ = 0;
  OnResetToCreated();
}

void QueuedGame::StartGame() {
  // A repeated start message is ignored.
  if (game_started_ != 0) return;
  game_started_ = 1;
  loop_waiting_ = 0;
  OnGameStart();
  PacketLoop();
}

bool QueuedGame::OnLoopMessage(platform::UINT message, platform::WPARAM wparam, platform::LPARAM lparam) {
  (void)lparam;
  if (message == TABLEMSG_GAME_START) {
    StartGame();
    return true;
  }
  if (message != TABLEMSG_TIMER) return false;
  const auto slot = static_cast<uint32_t>(wparam);
  if (slot == policy_.delay_slot) {
    // A delay posts at every frame until handled: a second post finds the timer freed.
    if (delay_timer_.IsFree()) return true;
    delay_timer_.Stop();
    log_.Line("delay timer leads to packetLoop");
    PacketLoop();
    return true;
  }
  if (slot == policy_.instant_slot) {
    if (instant_timer_.IsFree()) return true;
    instant_timer_.Stop();
    log_.Line("instant timer leads to packetLoop");
    PacketLoop();
    return true;
  }
  if (slot == policy_.leave_slot) {
    if (leave_timer_.IsFree()) return true;
    log_.Line("Force to enter PacketLoop");
    // Animations are ended before the forced loop runs.
    ForceEndAnimations();
    leave_timer_.Stop();
    PacketLoop();
    return true;
  }
  return false;
}

void QueuedGame::RunFrame(platform::HWND table_window, float seconds) {
  if (window_ == nullptr) window_ = table_window;
  if (!FrameReady()) return;
  // In the error state the pre-watchdog hook and the watchdog are skipped.
  const bool running = game_started_ != 0 && game_state_ != GAMESTATE_ERROR;
  if (running) {
    FrameBeforeWatchdog(seconds);
    Watchdog(seconds);
  }
  if (game_started_ != 0) {
    if (frames_drawn_) {
      FrameSteps(seconds);
    } else {
      FrameStepsUndrawn(seconds);
    }
  } else if (game_state_ != GAMESTATE_ERROR) {
    const TableClass* table = HostTable();
    // The start is posted on every frame until StartGame runs; StartGame ignores the repeats.
    if (table != nullptr && table->joined != 0) {
      OnTableJoined((table->table_flags & kTableFlagTournament) != 0,
                    (table->table_flags & kTableFlagWholeUnits) != 0);
      Post(TABLEMSG_GAME_START, 0, 0);
    }
  }
  if (game_started_ != 0 && game_state_ != GAMESTATE_ERROR) FrameAfterSteps(seconds);
  // Nothing is presented until frames are drawn.
  if (frames_drawn_) PresentFrame(table_window);
}

bool QueuedGame::ClickOptionBar(HoldemOptionBar* bar, int32_t x, int32_t y) {
  // A negative click result means no option was hit.
  if (game_started_ == 0 || bar->OnClick(x, y) < 0) return false;
  log_.Line("Select / unselect an option!");
  const int32_t selected = bar->GetSelectedOption();
  log_.LabelText("Your current option choice", selected >= 0 ? bar->GetOptionText(selected) : "None");
  return true;
}
