// The local player's choices at the Stud table: the action and ante bars, the pre-turn options
// and the automatic action they lead to, the fold confirmation, the four check boxes, the
// sit-out-next-hand notice, the turn warning, and the packets the table sends.
#include <cstdio>
#include <cstring>

#include "cclient/games/kit/packet_writer.h"
#include "cclient/games/stud/stud.h"
#include "cclient/table/table.h"
#include "platform/window/window.h"

namespace {

// Duration passed to every slide and fold of the action bar, the ante bar and the option bar, so
// all of them move at the same speed.
constexpr float kBarSeconds = 0.1f;

// Keeps seat indexes in range for seats_. A next_player outside 0 to kStudSeats-1 makes
// PromptNextPlayer do nothing at all.
bool ValidSeat(int32_t seat) { return seat >= 0 && seat < kStudSeats; }

// A bar shows the button when the button is on it and the bar is up or coming up.
bool BarShows(const ButtonBar& bar, int32_t id) {
  // A bar whose slide state is -1 never counts. At state 0 the bar counts only when it is fully
  // shown, so a bar parked part-way does not count either.
  if (!bar.IsButtonShown(id)) return false;
  const int32_t slide = bar.GetSlideState();
  return slide == 1 || (slide == 0 && bar.IsFullyShown());
}

// These are exactly the options BuildPreTurnOptions labels with a money amount. Their automatic
// action goes ahead only while the amount on the label still equals the amount in the current
// offer.
bool NeedsAmountMatch(int32_t option) {
  switch (option) {
    case 36: case 39: case 42: case 43: case 46: case 47: case 48: case 49: return true;
    default: return false;
  }
}

// In whole units the amount is printed as it stands, so 5 gives "$5". Otherwise Stud_MoneyText
// treats it as hundredths, so 250 gives "$2.50".
void ButtonMoney(char* out, size_t size, int32_t amount, bool whole_units) {
  if (whole_units) {
    std::snprintf(out, size, "$%d", amount);
  } else {
    Stud_MoneyText(out, size, "", amount, false);
  }
}

}  // namespace

// The amount is in hundredths unless whole_units is set, in which case it is scaled by 100 first.
// For example, 50 gives "$.50", 300 gives "$3" and 1250 gives "$12.50". In whole units, 5 becomes
// 500 and prints "$5". The third branch only sees amounts of 101 or more, so its width of 4 never
// pads.
void Stud_MoneyText(char* out, size_t size, const char* prefix, int64_t amount, bool whole_units) {
  if (whole_units) amount *= 100;
  if (amount < 100) {
    std::snprintf(out, size, "%s$.%02lld", prefix, static_cast<long long>(amount));
  } else if (amount % 100 == 0) {
    std::snprintf(out, size, "%s$%lld", prefix, static_cast<long long>(amount / 100));
  } else {
    std::snprintf(out, size, "%s$%4.2f", prefix, static_cast<double>(amount) * 0.01);
  }
}

// Turns the pre-turn option chosen on the option bar into a command and amount, using the actions
// and amounts of the turn that has just come. A result with command 0 and no confirm means nothing
// is sent, and the player acts by hand.
StudChoice Stud_AutoActionChoice(int32_t option, int32_t option_amount, int32_t units, const StudOffer& offer) {
  const StudActions& a = offer.next;
  StudChoice choice;
  switch (option) {
    case 32:
      if (a.fold) {
        // When check is also on offer, the confirm flag is set and no command is sent. AutoAction
        // then opens the fold confirmation instead of folding.
        choice = {26, 0, a.check};
      }
      break;
    case 33:
      if (a.check) choice = {15, 0};
      break;
    case 34:
      if (a.check) {
        choice = {15, 0};
      } else if (a.fold) {
        choice = {26, 0};
      }
      break;
    case 35:
      if (a.call) {
        // Check wins over call when both are offered. A call sends the offer's bet_amount.
        choice = a.check ? StudChoice{15, 0} : StudChoice{18, offer.bet_amount};
      } else if (a.check) {
        choice = {15, 0};
      }
      break;
    case 36:
      if (a.bet) {
        choice = {16, offer.bet_amount};
      } else if (a.bet_double) {
        choice = {17, offer.double_amount};
      }
      break;
    case 39:
      if (a.raise_double) {
        choice = {20, offer.double_amount};
      } else if (a.raise || a.reraise || a.cap) {
        // Without a plain raise, command 21 goes for reraise and cap alike. Options 40 and 41 send
        // 22 for a cap.
        choice = {a.raise ? 19 : 21, offer.raise_amount};
      }
      break;
    case 40:
    case 41:
      // Bet or raise any: a bet first, then (without a double bet on offer) any raise as raise
      // any does, else the double bet.
      if (option == 41 && a.bet) {
        choice = {16, offer.bet_amount};
      } else if (option == 41 && a.bet_double) {
        choice = {17, offer.double_amount};
      } else if (a.raise_double) {
        choice = {20, offer.double_amount};
      } else if (a.raise) {
        choice = {19, offer.raise_amount};
      } else if (a.reraise) {
        choice = {21, offer.raise_amount};
      } else if (a.cap) {
        choice = {22, offer.raise_amount};
      }
      break;
    case 42:
    case 48:
      // Options 42 and 48 are the two labels BuildPreTurnOptions gives the complete; both send
      // command 25 with the raise amount.
      if (a.complete_to) choice = {25, offer.raise_amount};
      break;
    case 43:
    case 44:
      if (a.call) choice = {18, offer.bet_amount};
      break;
    case 46:
      if (a.bet_double) choice = {17, offer.double_amount};
      break;
    case 47:
      if (a.raise_double) choice = {20, offer.double_amount};
      break;
    case 49:
      if (a.complete_double) choice = {31, offer.double_amount};
      break;
    default:
      break;  // 37, 38 and 45 send nothing
  }
  // The option's stored amount is divided by units (100 in whole mode), and units of 0 or less
  // count as 1. For example, a label amount of 500 in whole mode gives 5. If the offer's amount is
  // now 10, the choice is dropped so a changed bet is never sent automatically.
  if (choice.command != 0 && NeedsAmountMatch(option) && option_amount / (units > 0 ? units : 1) != choice.amount) {
    return StudChoice{};
  }
  return choice;
}

// Turns a click on an action-bar button into a command and amount from offer_. BET and CALL send
// their own id as the command.
StudChoice Stud_ClickChoice(int32_t id, const StudOffer& offer, bool check_shown) {
  const StudActions& a = offer.next;
  switch (id) {
    case STUDCMD_BET:
    case STUDCMD_CALL:
      return {id, offer.bet_amount};
    case STUDCMD_BET_DOUBLE:
    case STUDCMD_RAISE_DOUBLE:
    case STUDCMD_COMPLETE_DOUBLE:
      return {id, offer.double_amount};
    case STUDCMD_RAISE:
      // The single raise button covers raise, reraise and cap: it picks 19, 21 or 22 from what the
      // offer allows, and falls back to 19 when none is set.
      return {a.raise ? 19 : a.reraise ? 21 : a.cap ? 22 : 19, offer.raise_amount};
    case STUDCMD_FOLD:
      // With the check button on the bar, fold only asks for confirmation. OnPopUpClick then sends
      // either fold or check.
      if (check_shown) return {0, 0, true};
      return {26, 0};
    case STUDCMD_COMPLETE:
      // The complete button sends 24 when the offer marks a first complete, else 25. COMPLETE_BOTH
      // always sends 25.
      return {a.first_complete ? 24 : 25, offer.raise_amount};
    case STUDCMD_COMPLETE_BOTH:
      return {25, offer.raise_amount};
    default:
      // Any other id, such as STUDCMD_CHECK or STUDCMD_BRING_IN, is sent as its own command with
      // amount 0.
      return {id, 0};
  }
}

// ---- Senders ------------------------------------------------------------------------------------------

int SevenCardsClass::SendAction(int32_t command, int32_t amount) {
  // Stud_ActionOfCommand gives both the wire code and a log line. A null line is how an unknown
  // command is recognised.
  const char* line = nullptr;
  const uint8_t code = Stud_ActionOfCommand(command, &line);
  if (line == nullptr) {
    // An id outside the table sends nothing.
    log_.LabelNumber("Unknown action is sent. Crazy!", command);
    return -1;
  }
  log_.Line(line);
  // Every action packet carries the table id and the current hand_ and round_, so these must
  // already belong to the turn being answered.
  return GamePacket_Send(table_, SEVENCARDS_PACKET_ACTION,
                         Stud_ActionPacket(GamePacket_TableId(table_), hand_, round_, code, static_cast<uint32_t>(amount)));
}

int SevenCardsClass::SendSitOutNextHand(uint8_t flag) {
  // Any nonzero flag is sent as 1.
  log_.Line(flag != 0 ? "sit out next hand notification is sent" : "do not sit out next hand notification is sent");
  return GamePacket_Send(table_, SEVENCARDS_PACKET_SIT_OUT_NEXT_HAND,
                         Stud_SitOutPacket(GamePacket_TableId(table_), hand_, round_, flag != 0 ? 1 : 0));
}

int SevenCardsClass::SendAnte(int32_t command) {
  // One answer per hand: the ante bar, the automatic ante and sitting down with the box on all
  // lead here.
  if (ante_sent_this_hand_ != 0) return -1;
  // The flag is set before sending, so even a failed send still counts as this hand's only ante
  // answer.
  ante_sent_this_hand_ = 1;
  const int result = GamePacket_Send(table_, SEVENCARDS_PACKET_ANTE_ACTION,
                                     Stud_AntePacket(GamePacket_TableId(table_), hand_, command == STUDCMD_ANTE_SECOND ? 2 : 1));
  log_.Line("Ante action has been sent");
  return result;
}

int SevenCardsClass::SendFinishGame() {
  log_.Line("Finish Game Packet is sent");
  return GamePacket_Send(table_, SEVENCARDS_PACKET_FINISH_GAME, Stud_HandPacket(GamePacket_TableId(table_), hand_, round_));
}

int SevenCardsClass::SendIAmBack() {
  log_.Line("I am back packet is sent");
  return GamePacket_Send(table_, SEVENCARDS_PACKET_I_AM_BACK, Stud_HandPacket(GamePacket_TableId(table_), hand_, round_));
}

int SevenCardsClass::SendShowMuck(int32_t command) {
  log_.Line("show muck response packet is sent");
  // Anything other than STUDCMD_SHOW is sent as a muck (2).
  const uint8_t choice = command == STUDCMD_SHOW ? 1 : 2;
  log_.Line(choice == 1 ? "Show Card packet is sent" : "Muck Card packet is sent");
  return GamePacket_Send(table_, SEVENCARDS_PACKET_SHOW_MUCK_RESPONSE,
                         Stud_ShowMuckPacket(GamePacket_TableId(table_), hand_, round_, choice));
}

// ---- The turn -----------------------------------------------------------------------------------------

void SevenCardsClass::PromptNextPlayer(const StudGameStateRecord& record) {
  // Called for each game state record. It decides whether the local player acts automatically,
  // gets action buttons or gets the pre-turn options. It then starts the turn clock for the seat
  // to act.
  const int32_t next = record.next_player;
  // Also guards the seats_[next] index below.
  if (!ValidSeat(next)) return;
  const StudActions a = Stud_DecodeMask(record.next_mask, false);
  // On the local player's turn, a pre-turn choice is tried first. The selection is cleared either
  // way, so a choice made for this turn never carries over to the next one.
  if (next == local_seat_) {
    const bool acted = AutoAction(record);
    (void)option_bar_.ClearSelection();
    // An automatic action skips the buttons, StartTurn and the warning. A fold that only needs
    // confirmation returns false, so the buttons still come up under the dialog.
    if (acted) return;
    if (table_ != nullptr) table_->BringForwardForTurn();
    HideOptionBar();
    if (a.Any()) {
      char bet_text[32] = "", raise_text[32] = "", double_text[32] = "";
      const bool whole = whole_units_ != 0;
      // Each button group gets its own money text: bet, call and bring-in share the bet amount,
      // the raise and complete buttons the raise amount, and the double buttons the double amount.
      if (a.bet || a.call || a.bring_in) ButtonMoney(bet_text, sizeof bet_text, record.bet_amount, whole);
      if (a.raise || a.reraise || a.cap || a.complete_to || a.first_complete) {
        ButtonMoney(raise_text, sizeof raise_text, record.raise_amount, whole);
      }
      if (a.bet_double || a.raise_double || a.complete_double) {
        ButtonMoney(double_text, sizeof double_text, record.double_amount, whole);
      }
      ShowActionButtons(a, bet_text, raise_text, double_text);
      PlaySound(STUDSOUND_YOUR_TURN);
    }
  } else if (local_seat_ >= 0 && seats_[local_seat_].state == STUD_SEAT_PLAYING) {
    BuildPreTurnOptions();
    ShowOptionBar();
  }
  if (seats_[next].state == STUD_SEAT_PLAYING) {
    // Only the local seat's turn uses the record's timer. Other seats start with 0.
    StartTurn(next, record.previous_player, next == local_seat_ ? record.timer : 0);
  }
  if (next == local_seat_) {
    // The turn warning is armed only when one of these actions is on offer. An offer of, for
    // example, only cap or first_complete leaves it off.
    const bool asked = a.fold || a.check || a.bet || a.bet_double || a.call || a.raise || a.raise_double ||
                       a.bring_in || a.complete_to;
    turn_clock_.SetWarning(asked);
  }
}

void SevenCardsClass::ShowActionButtons(const StudActions& a, const char* bet_text, const char* raise_text,
                                        const char* double_text) {
  // Does nothing before the game has started, which keeps stale buttons off the table.
  if (game_started_ == 0) return;
  HideOptionBar();
  HideAnteBar();
  // Any slide in progress is finished first, so hiding the buttons and sliding in start from a
  // settled bar.
  action_bar_.FinishSlide();
  action_bar_.HideAllButtons();
  // A null text keeps whatever text the button already had.
  const auto show = [this](int32_t id, const char* text) {
    if (text != nullptr) (void)action_bar_.SetButtonText(id, text);
    (void)action_bar_.ShowButton(id);
  };
  if (a.fold) show(STUDCMD_FOLD, nullptr);
  if (a.check) show(STUDCMD_CHECK, nullptr);
  if (a.bet) show(STUDCMD_BET, bet_text);
  if (a.bet_double) show(STUDCMD_BET_DOUBLE, double_text);
  if (a.call) show(STUDCMD_CALL, bet_text);
  // One button serves raise, reraise and cap. Stud_ClickChoice picks the command when it is
  // clicked.
  if (a.raise || a.reraise || a.cap) show(STUDCMD_RAISE, raise_text);
  if (a.raise_double) show(STUDCMD_RAISE_DOUBLE, double_text);
  if (a.bring_in) show(STUDCMD_BRING_IN, bet_text);
  const bool complete = a.complete_to || a.first_complete;
  // When a double complete is also offered, the complete button shows as COMPLETE_BOTH, which
  // always sends 25.
  if (complete) show(a.complete_double ? STUDCMD_COMPLETE_BOTH : STUDCMD_COMPLETE, raise_text);
  if (a.complete_double) show(STUDCMD_COMPLETE_DOUBLE, double_text);
  (void)action_bar_.Slide(false, kBarSeconds);
}

void SevenCardsClass::BuildPreTurnOptions() {
  if (game_started_ == 0) return;
  // The selection is read before everything is disabled, so that a choice the new offer no longer
  // allows can move to its nearest relative below.
  const int32_t selected = option_bar_.GetSelectedOption();
  option_bar_.DisableAllOptions();
  const StudActions& p = offer_.pre_turn;
  const bool whole = whole_units_ != 0;
  char label[48];
  // Every labelled option shares the one label buffer, which is formatted by Stud_MoneyText and
  // then enabled.
  const auto labelled = [&](int32_t id, const char* prefix, int32_t amount) {
    Stud_MoneyText(label, sizeof label, prefix, amount, whole);
    (void)option_bar_.SetOptionText(id, label);
    (void)option_bar_.EnableOption(id);
  };
  if (p.check) {
    (void)option_bar_.EnableOption(33);
    (void)option_bar_.EnableOption(35);
  }
  if (p.bet) {
    // Amount options appear only when the offer carries an amount above 0. Options 41, 44 and 40,
    // which take any amount, are enabled without one.
    if (offer_.bet_amount > 0) labelled(36, "Bet ", offer_.bet_amount);
    (void)option_bar_.EnableOption(41);
  }
  if (p.call) {
    if (offer_.bet_amount > 0) labelled(43, "Call ", offer_.bet_amount);
    (void)option_bar_.EnableOption(44);
    // Option 35 takes check or call. When check is no longer offered, the selection moves to 44,
    // which calls any amount.
    if (selected == 35 && !p.check) option_bar_.SelectOption(44, -1);
  }
  if (p.raise || p.reraise || p.cap) {
    if (offer_.raise_amount > 0) labelled(39, "Raise To ", offer_.raise_amount);
    (void)option_bar_.EnableOption(40);
    // Option 41 tries a bet first. Without a bet on offer, the selection moves to 40, which only
    // raises.
    if (selected == 41 && !p.bet) option_bar_.SelectOption(40, -1);
  }
  if (p.fold) {
    (void)option_bar_.EnableOption(32);
    if (p.check) (void)option_bar_.EnableOption(34);
    // Option 34 checks, else folds. Without check it becomes the plain fold option 32.
    if (selected == 34 && !p.check) option_bar_.SelectOption(32, -1);
  }
  if (p.bet_double && offer_.double_amount > 0) labelled(46, "Bet Dbl ", offer_.double_amount);
  if (p.raise_double) labelled(47, "R Dbl To ", offer_.double_amount);
  // With a double complete also offered, the complete goes on option 48 under the longer label;
  // otherwise it goes on 42. Both send command 25.
  if (p.complete_to && offer_.raise_amount > 0) {
    if (p.complete_double) {
      labelled(48, "Complete To ", offer_.raise_amount);
    } else {
      labelled(42, "Cmplt To ", offer_.raise_amount);
    }
  }
  if (p.complete_double && offer_.double_amount > 0) labelled(49, "C Dbl To ", offer_.double_amount);
}

bool SevenCardsClass::AutoAction(const StudGameStateRecord& record) {
  // Only the local seat's own turn can act automatically.
  if (record.next_player != local_seat_ || local_seat_ < 0) return false;
  // A tournament player sitting out whose I-am-back button is up, or already clicked, gets no
  // buttons. Returning true makes PromptNextPlayer skip the buttons, StartTurn and the warning.
  if (tournament_ != 0 && tournament_sit_out_ != 0 &&
      (action_bar_.IsButtonShown(STUDCMD_I_AM_BACK) || i_am_back_requested_ != 0)) {
    log_.Line("Enter special case");
    HideOptionBar();
    return true;
  }
  const int32_t option = option_bar_.GetSelectedOption();
  // A negative selection means no option was chosen, so the normal buttons come up.
  if (option < 0) {
    log_.Line("You did not choose any options");
    return false;
  }
  // Used only for the log line. Ids missing here, such as 34 and the double options, are logged as
  // UNKNOWN with their number.
  static const struct {
    int32_t id;
    const char* line;
  } kChoices[] = {{32, "Your option choice is: FOLD"},
                  {33, "Your option choice is: CHECK"},
                  {35, "Your option choice is: CHECK/CALL ANY"},
                  {36, "Your option choice is: BET  amount"},
                  {37, "Your option choice is: BET-ALL-IN  amount"},
                  {38, "Your option choice is: BRING-IN  amount"},
                  {39, "Your option choice is: RAISE  amount"},
                  {40, "Your option choice is: RAISE ANY"},
                  {41, "Your option choice is: BET/RAISE ANY"},
                  {42, "Your option choice is: COMPLETE TO  amount"},
                  {43, "Your option choice is: CALL  amount"},
                  {44, "Your option choice is: CALL ANY"},
                  {45, "Your option choice is: CALL ALL-IN  amount"}};
  const char* line = nullptr;
  for (const auto& choice : kChoices) {
    if (choice.id == option) line = choice.line;
  }
  if (line != nullptr) {
    log_.Line(line);
  } else {
    log_.LabelNumber("Your option choice is: UNKNOWN  itemID", option);
  }
  // offer_ is copied so pre_turn stays intact, and the record's actions and amounts are laid over
  // the copy. The choice then reflects this turn and not the figures the options were built from.
  StudOffer offer = offer_;
  offer.next = Stud_DecodeMask(record.next_mask, false);
  offer.bet_amount = record.bet_amount;
  offer.raise_amount = record.raise_amount;
  offer.double_amount = record.double_amount;
  const StudChoice choice =
      Stud_AutoActionChoice(option, option_bar_.GetOptionAmount(option), whole_units_ != 0 ? 100 : 1, offer);
  // Nothing applicable returns false, and the selection stays for PromptNextPlayer to clear.
  if (choice.command == 0 && !choice.confirm) return false;
  (void)option_bar_.ClearSelection();
  HideOptionBar();
  // Confirmation returns false, so PromptNextPlayer still shows the action bar behind the dialog.
  if (choice.confirm) {
    (void)fold_confirm_.Open();
    log_.Line("Pop Up fold confirm dialog box");
    return false;
  }
  (void)SendAction(choice.command, choice.amount);
  return true;
}

// ---- Bars ---------------------------------------------------------------------------------------------

void SevenCardsClass::OfferAnte() {
  // auto_ante_allowed_ acts as a one-shot gate. It is cleared here and set again by an I-am-back
  // click, so the ante is offered once per opening.
  if (auto_ante_allowed_ == 0) return;
  // While an I-am-back bar is up and not sliding away, the offer waits and the gate stays set for
  // a later call.
  if (action_bar_.IsButtonShown(STUDCMD_I_AM_BACK) && action_bar_.GetSlideState() != -1) return;
  (void)HideActionBar(false);
  auto_ante_allowed_ = 0;
  // With the automatic ante on, the ante is sent at once and no bar is shown. The game state moves
  // inside the game just as after a click.
  if (auto_ante_ != 0) {
    (void)SendAnte(STUDCMD_ANTE);
    game_state_ = SEVENCARDS_INSIDE_GAME;
    return;
  }
  char text[32];
  // The ante button shows ante_amount_ in the table's unit mode. The second ante button keeps its
  // own text.
  Stud_MoneyText(text, sizeof text, "", ante_amount_, whole_units_ != 0);
  ante_bar_.FinishSlide();
  ante_bar_.HideAllButtons();
  (void)ante_bar_.SetButtonText(STUDCMD_ANTE, text);
  (void)ante_bar_.ShowButton(STUDCMD_ANTE);
  (void)ante_bar_.ShowButton(STUDCMD_ANTE_SECOND);
  (void)ante_bar_.Slide(false, kBarSeconds);
  PlaySound(STUDSOUND_YOUR_TURN);
}

void SevenCardsClass::HideAnteBar() {
  // Nothing to do when the bar is empty or already sliding out (state -1).
  if (ante_bar_.NoButtonShown() || ante_bar_.GetSlideState() == -1) return;
  // Finishing the current slide first lets IsFullyShown describe where the bar has come to rest.
  ante_bar_.FinishSlide();
  // A fully shown bar slides away. A partly shown one loses its buttons at once.
  if (ante_bar_.IsFullyShown()) {
    (void)ante_bar_.Slide(true, kBarSeconds);
  } else {
    ante_bar_.HideAllButtons();
  }
}

// Returns false when it leaves the bar up: before the game starts, or when an I-am-back bar is
// fully shown and not forced. The fold confirmation closes in every case once the game has
// started.
bool SevenCardsClass::HideActionBar(bool force) {
  if (game_started_ == 0) return false;
  (void)fold_confirm_.Close();
  if (!force && action_bar_.IsButtonShown(STUDCMD_I_AM_BACK) && action_bar_.GetSlideState() != -1 &&
      action_bar_.IsFullyShown()) {
    return false;
  }
  // An empty bar or one already sliding out counts as hidden.
  if (action_bar_.NoButtonShown() || action_bar_.GetSlideState() == -1) return true;
  action_bar_.FinishSlide();
  if (action_bar_.IsFullyShown()) {
    (void)action_bar_.Slide(true, kBarSeconds);
  } else {
    action_bar_.HideAllButtons();
  }
  return true;
}

void SevenCardsClass::ShowShowMuckButtons(bool show, bool muck) {
  HideOptionBar();
  HideAnteBar();
  action_bar_.FinishSlide();
  action_bar_.HideAllButtons();
  // The caller chooses which of the two buttons appears. With both false, an empty bar slides in.
  if (show) (void)action_bar_.ShowButton(STUDCMD_SHOW);
  if (muck) (void)action_bar_.ShowButton(STUDCMD_MUCK);
  (void)action_bar_.Slide(false, kBarSeconds);
}

void SevenCardsClass::ShowIAmBackButton() {
  // Sitting out stops the turn clock and replaces every bar with the single I-am-back button.
  turn_clock_.Stop();
  HideOptionBar();
  HideAnteBar();
  action_bar_.FinishSlide();
  action_bar_.HideAllButtons();
  (void)action_bar_.ShowButton(STUDCMD_I_AM_BACK);
  (void)action_bar_.Slide(false, kBarSeconds);
  // The automatic ante goes off. In a tournament the tournament sit-out flag is set, elsewhere the
  // sit-out-next-hand flag is set. SyncSitOutNextHand and UpdateCheckBoxes pick these up.
  auto_ante_ = 0;
  sit_out_next_hand_ = tournament_ != 0 ? 0 : 1;
  tournament_sit_out_ = tournament_ != 0 ? 1 : 0;
}

void SevenCardsClass::HideOptionBar() {
  // Both option-bar calls do nothing before the game has started.
  if (game_started_ != 0) option_bar_.FoldOptions(kBarSeconds);
}

void SevenCardsClass::ShowOptionBar() {
  if (game_started_ != 0) option_bar_.UnfoldOptions(kBarSeconds);
}

// ---- Check boxes and the sit-out notice ---------------------------------------------------------------

void SevenCardsClass::UpdateCheckBoxes() {
  // The eight boxes form four pairs, and exactly one box of each pair is shown. The pairs are 0/3
  // for the automatic ante, 2/5 for auto muck, 1/4 for sit out next hand and 6/7 for tournament
  // sit-out. The higher id shows when its flag is on. Without a seat, every box is hidden.
  bool shown[8] = {};
  if (local_seat_ >= 0) {
    // In a tournament the automatic ante is forced back on at every call. UpdateFrame calls this
    // each frame, so turning it off lasts only until the next frame.
    if (tournament_ != 0) auto_ante_ = 1;
    shown[auto_ante_ != 0 ? 3 : 0] = true;
    shown[auto_muck_ != 0 ? 5 : 2] = true;
    if (tournament_ == 0) {
      shown[sit_out_next_hand_ != 0 ? 4 : 1] = true;
    } else {
      shown[tournament_sit_out_ != 0 ? 7 : 6] = true;
    }
  }
  for (int32_t id = 0; id < 8; ++id) {
    // Only boxes whose state changed are shown or hidden, which keeps them from redrawing every
    // frame.
    if (shown[id] == check_boxes_.IsButtonShown(id)) continue;
    if (shown[id]) {
      check_boxes_.ShowButton(id);
    } else {
      check_boxes_.HideButton(id);
    }
  }
}

void SevenCardsClass::OnCheckBoxClick(int32_t id, bool was_checked) {
  (void)was_checked;
  // Read before any flag changes, since coming back depends on the bar as it stood at the click.
  const bool i_am_back = BarShows(action_bar_, STUDCMD_I_AM_BACK);
  const auto come_back = [&] {
    if (!i_am_back) return;
    (void)HideActionBar(true);
    (void)SendIAmBack();
  };
  switch (id) {
    case 0:
      // Turning the automatic ante on also ends both kinds of sitting out. The player either comes
      // back at once or, if the ante bar is up, antes straight away.
      auto_ante_ = 1;
      sit_out_next_hand_ = 0;
      tournament_sit_out_ = 0;
      if (i_am_back) {
        come_back();
      } else if (BarShows(ante_bar_, STUDCMD_ANTE)) {
        HideAnteBar();
        (void)SendAnte(STUDCMD_ANTE);
        game_state_ = SEVENCARDS_INSIDE_GAME;
      }
      break;
    case 1:
      // Sitting out next hand also turns the automatic ante off.
      sit_out_next_hand_ = 1;
      auto_ante_ = 0;
      break;
    case 2:
      auto_muck_ = 1;
      break;
    case 3:
      auto_ante_ = 0;
      break;
    case 4:
      sit_out_next_hand_ = 0;
      // Clearing sit-out sends I-am-back too, but only while that button is on the bar.
      come_back();
      break;
    case 5:
      auto_muck_ = 0;
      break;
    case 6:
      tournament_sit_out_ = 1;
      auto_ante_ = 0;
      break;
    case 7:
      tournament_sit_out_ = 0;
      come_back();
      break;
    default:
      break;
  }
  // Redraws the pairs at once rather than waiting for the next frame.
  UpdateCheckBoxes();
}

void SevenCardsClass::SyncSitOutNextHand(bool periodic, float seconds) {
  if (local_seat_ < 0) return;
  // A tournament syncs its own sit-out flag. Other tables sync the sit-out-next-hand flag.
  const uint8_t wanted = tournament_ != 0 ? tournament_sit_out_ : sit_out_next_hand_;
  if (periodic) {
    // The clock keeps running when nothing is pending, so a change after a long quiet spell goes
    // out on the next frame.
    sit_out_clock_ += seconds;
    // A periodic send waits for a changed flag, at least 0.5 s since the last send, and a game
    // state other than inside or finishing the game. For example, a flag flipped 0.2 s after a
    // send waits another 0.3 s.
    if (wanted == sit_out_last_sent_ || sit_out_clock_ < 0.5f || game_state_ == SEVENCARDS_INSIDE_GAME ||
        game_state_ == SEVENCARDS_FINISH_GAME) {
      return;
    }
  } else if (wanted == sit_out_last_sent_) {
    return;
  }
  // The last sent value and the clock are updated before sending. A failed send is not retried
  // unless the flag changes again.
  sit_out_last_sent_ = wanted;
  sit_out_clock_ = 0;
  (void)SendSitOutNextHand(wanted);
}

// ---- Clicks -------------------------------------------------------------------------------------------

void SevenCardsClass::OnActionClick(int32_t id) {
  switch (id) {
    case STUDCMD_I_AM_BACK:
      (void)SendIAmBack();
      // Coming back clears both sit-out flags. It also reopens the ante offer through
      // auto_ante_allowed_.
      sit_out_next_hand_ = 0;
      tournament_sit_out_ = 0;
      // AutoAction reads this flag to keep a tournament player's turn quiet until the return takes
      // effect.
      if (tournament_ != 0) i_am_back_requested_ = 1;
      auto_ante_allowed_ = 1;
      break;
    case STUDCMD_SHOW:
    case STUDCMD_MUCK:
      (void)SendShowMuck(id);
      break;
    default: {
      const StudChoice choice = Stud_ClickChoice(id, offer_, action_bar_.IsButtonShown(STUDCMD_CHECK));
      // A fold that needs confirming returns here. The action bar stays up and nothing is logged
      // or hidden.
      if (choice.confirm) {
        (void)fold_confirm_.Open();
        log_.Line("Pop Up fold confirm dialog box");
        return;
      }
      (void)SendAction(choice.command, choice.amount);
      break;
    }
  }
  log_.LabelNumber("Current mouseX", mouse_x_);
  log_.LabelNumber("Current mouseY", mouse_y_);
  // Used only for logging. Clicks with other ids are logged as UNKNOWN with their number.
  static const struct {
    int32_t id;
    const char* line;
  } kClicks[] = {{15, "You click button: CHECK"},     {16, "You click button: BET"},
                 {18, "You click button: CALL"},      {19, "You click button: RAISE"},
                 {26, "You click button: FOLD"},      {27, "You click button: I AM BACK"},
                 {28, "You click button: SHOW CARD"}, {29, "You click button: MUCK CARD"}};
  const char* line = nullptr;
  for (const auto& click : kClicks) {
    if (click.id == id) line = click.line;
  }
  if (line != nullptr) {
    log_.Line(line);
  } else {
    log_.LabelNumber("You click button: UNKNOWN  ButtonID", id);
  }
  (void)HideActionBar(id == STUDCMD_I_AM_BACK);
  StopTurnBlink(local_seat_);
}

void SevenCardsClass::OnAnteClick(int32_t id) {
  // SendAnte still refuses a second answer in the same hand, but the bar hides and the state moves
  // inside the game anyway.
  HideAnteBar();
  (void)SendAnte(id);
  game_state_ = SEVENCARDS_INSIDE_GAME;
}

void SevenCardsClass::OnPopUpClick(int32_t id) {
  (void)SendAction(id == STUDCMD_FOLD_POPUP ? STUDCMD_FOLD : STUDCMD_CHECK, 0);
  (void)fold_confirm_.Close();
  (void)HideActionBar(false);
  StopTurnBlink(local_seat_);
}

// The warning comes once per turn, at 5 s or less (the clock's hurry time).
void SevenCardsClass::CheckTurnWarning() {
  // TakeHurryWarning decides when the warning is due.
  if (!turn_clock_.TakeHurryWarning()) return;
  PlaySound(STUDSOUND_HURRY);
  // The sound plays even without a table, but the dealer lines need one.
  if (table_ != nullptr) {
    table_->AddDealerSummary("Time is running out.");
    table_->AddDealerSummary("Please make your selection.");
  }
}
