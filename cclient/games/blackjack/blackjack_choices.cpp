// The local player's choices at the Black Jack table: the decision bars with their clock, the
// insurance bar, the pre-selection option bar, automatic play, the chat keys, and the packets the
// table sends.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "cclient/games/blackjack/blackjack.h"
#include "cclient/games/kit/packet_writer.h"
#include "cclient/table/table.h"
#include "platform/window/window.h"

namespace {

bool IsSeat(int32_t seat) { return seat >= 0 && seat < BlackJackClass::kSeats; }

// The automatic player's draws, seeded when automatic play is turned on.
std::mt19937& AutoPlayRandom() {
  // Until ToggleAutoPlay seeds it, the generator keeps the default seed of std::mt19937.
  static std::mt19937 random;
  return random;
}

}  // namespace

// ---- Senders -----------------------------------------------------------------------------------------

void BlackJackClass::SendDeal(uint32_t cents) {
  log_.LabelNumber("Deal action has been sent, centValue", cents);
  (void)GamePacket_Send(table_, BLACKJACK_PACKET_DEAL, BlackJack_DealPayload(GamePacket_TableId(table_), hand_number_, cents));
}

// Maps a button id to the response code the packet carries; an id not in the table sends nothing
// and logs nothing.
void BlackJackClass::SendResponse(int32_t button_id) {
  static const struct {
    int32_t id;
    uint8_t code;
    const char* line;
  } kResponses[] = {{BJBUTTON_SPLIT, 5, "Split Response has been sent"},
                    {BJBUTTON_HIT, 2, "Hit Response has been sent"},
                    {BJBUTTON_STAND, 1, "Stand Response has been sent"},
                    {BJBUTTON_DOUBLE, 4, "Double Response has been sent"},
                    {BJBUTTON_INSURANCE, 3, "Insurance Response has been sent"},
                    {BJBUTTON_EVEN_MONEY, 9, "EvenMoney Response has been sent"},
                    {BJBUTTON_PASS, 8, "Pass Response has been sent"}};
  for (const auto& response : kResponses) {
    if (response.id != button_id) continue;
    log_.Line(response.line);
    (void)GamePacket_Send(table_, BLACKJACK_PACKET_RESPONSE,
                          BlackJack_ResponsePayload(GamePacket_TableId(table_), hand_number_, response.code));
    return;
  }
}

void BlackJackClass::SendFinishHand() {
  log_.Line("Finish current hand packet has been sent");
  (void)GamePacket_Send(table_, BLACKJACK_PACKET_FINISH_HAND,
                        BlackJack_FinishHandPayload(GamePacket_TableId(table_), hand_number_));
}

// ---- Decisions -----------------------------------------------------------------------------------------

void BlackJackClass::ShowOptions(const BlackJackActionRecord& record) {
  marker_.Hide();
  const int32_t seat = record.turn_seat;
  const int32_t hand = record.turn_hand;
  if (IsSeat(seat) && (hand == 0 || hand == 1)) PointAtHand(seat, hand);
  if (IsSeat(seat) && seat == local_seat_ && Window() != nullptr && table_ != nullptr) table_->BringForwardForTurn();
  if ((record.allow_insurance || record.allow_even_money || record.allow_pass) && local_seat_ >= 0) {
    option_bar_.FoldOptions(0.0f);
    ShowInsuranceBar(record.allow_insurance, record.allow_even_money, record.allow_pass);
    return;
  }
  if (!IsSeat(seat) || record.allowed_mask == 0) {
    // Nobody's turn that the local player could answer ahead: nothing is ticked in advance.
    option_bar_.FoldOptions(0.0f);
    return;
  }
  if (seat != local_seat_) {
    if (local_seat_ >= 0) ShowOptionBar(record);
    return;
  }
  // A pre-selected option that is still allowed answers the turn at once, so no bars appear and
  // the clock is not started.
  if (SendPreselectedOption(record)) {
    marker_.Hide();
    return;
  }
  (void)option_bar_.ClearSelection();
  option_bar_.FoldOptions(0.0f);
  ShowDecisionBars(record.allow_stand, record.allow_hit, record.allow_double, record.allow_split);
  if (record.decision_seconds > 0) (void)turn_clock_.Start(record.decision_seconds, false, &log_);
  if (record.allow_stand || record.allow_hit || record.allow_double || record.allow_split) PlaySound(BJSOUND_YOUR_TURN);
}

// A bar still sliding out when it is wanted again is put out at once, so that it can come in now
// (a bar takes no slide while it slides): a packet that follows its predecessor within the slide
// never leaves the player without the bar.
void BlackJackClass::EndSlideOut(ButtonBar& bar) {
  if (bar.GetSlideState() < 0) bar.FinishSlide();
}

// Each button is shown or hidden to match the offer before the bar slides in, so a button left
// over from an earlier offer does not stay visible.
void BlackJackClass::ShowInsuranceBar(bool insurance, bool even_money, bool pass) {
  ButtonBar& bar = bars_[BJBAR_INSURANCE];
  EndSlideOut(bar);
  const struct {
    int32_t id;
    bool shown;
  } buttons[] = {{BJBUTTON_INSURANCE, insurance}, {BJBUTTON_EVEN_MONEY, even_money}, {BJBUTTON_PASS, pass}};
  for (const auto& button : buttons) {
    if (button.shown) {
      (void)bar.ShowButton(button.id);
    } else {
      (void)bar.HideButton(button.id);
    }
  }
  (void)bar.Slide(false, 0.3f);
}

// Bars that are offered slide in and the others slide out.
void BlackJackClass::ShowDecisionBars(bool stand, bool hit, bool double_down, bool split) {
  const struct {
    BlackJackBar bar;
    int32_t id;
    bool shown;
  } bars[] = {{BJBAR_STAND, BJBUTTON_STAND, stand},
              {BJBAR_HIT, BJBUTTON_HIT, hit},
              {BJBAR_DOUBLE, BJBUTTON_DOUBLE, double_down},
              {BJBAR_SPLIT, BJBUTTON_SPLIT, split}};
  for (const auto& b : bars) {
    ButtonBar& bar = bars_[b.bar];
    if (b.shown) {
      EndSlideOut(bar);
      (void)bar.ShowButton(b.id);
      (void)bar.Slide(false, 0.3f);
    } else {
      (void)bar.Slide(true, 0.3f);
    }
  }
  if (!auto_play_) return;
  // Packs the choices as decimal digits, hit as 1, stand as 10, double as 100 and split as 1000;
  // hit and stand give 11, which OnAutoPlayTimer turns back into flags digit by digit.
  const int32_t code = (hit ? 1 : 0) + (stand ? 10 : 0) + (double_down ? 100 : 0) + (split ? 1000 : 0);
  log_.LabelNumber("source code", code);
  if (code != 0) {
    auto_code_ = code;
    auto_timer_.Stop();
    (void)auto_timer_.Start(1.0, &log_);
  }
}

void BlackJackClass::HideDecisionBars() {
  for (BlackJackBar bar : {BJBAR_HIT, BJBAR_STAND, BJBAR_DOUBLE, BJBAR_SPLIT}) (void)bars_[bar].Slide(true, 0.3f);
}

// Only the moves allowed now can be ticked; a selection that is no longer allowed is cleared.
void BlackJackClass::ShowOptionBar(const BlackJackActionRecord& record) {
  option_bar_.DisableAllOptions();
  const struct {
    int32_t id;
    bool allowed;
  } options[] = {{BJOPTION_HIT, record.allow_hit},
                 {BJOPTION_STAND, record.allow_stand},
                 {BJOPTION_DOUBLE, record.allow_double},
                 {BJOPTION_SPLIT, record.allow_split}};
  for (const auto& option : options) {
    if (option.allowed) (void)option_bar_.EnableOption(option.id);
  }
  const int32_t selected = option_bar_.GetSelectedOption();
  if (selected >= 0 && !option_bar_.IsOptionEnabled(selected)) (void)option_bar_.ClearSelection();
  (void)option_bar_.Slide(false, 0.0f);
  option_bar_.UnfoldOptions(0.0f);
}

// The option the player ticked before the turn came, when it is allowed now: sent at once.
bool BlackJackClass::SendPreselectedOption(const BlackJackActionRecord& record) {
  const int32_t selected = option_bar_.GetSelectedOption();
  int32_t button = -1;
  bool allowed = false;
  switch (selected) {
    case BJOPTION_SPLIT: button = BJBUTTON_SPLIT, allowed = record.allow_split; break;
    case BJOPTION_HIT: button = BJBUTTON_HIT, allowed = record.allow_hit; break;
    case BJOPTION_STAND: button = BJBUTTON_STAND, allowed = record.allow_stand; break;
    case BJOPTION_DOUBLE: button = BJBUTTON_DOUBLE, allowed = record.allow_double; break;
    default:
      log_.Line("You did not choose any options");
      return false;
  }
  (void)option_bar_.ClearSelection();
  if (!allowed) return false;
  SendResponse(button);
  return true;
}

void BlackJackClass::OnDecisionButton(int32_t id) {
  SendResponse(id);
  turn_clock_.Stop();
  auto_timer_.Stop();
  HideDecisionBars();
  if (id == BJBUTTON_STAND) PlaySound(BJSOUND_CLICK);
}

void BlackJackClass::OnInsuranceButton(int32_t id) {
  SendResponse(id);
  (void)bars_[BJBAR_INSURANCE].Slide(true, 0.3f);
}

// ---- Automatic play ------------------------------------------------------------------------------------

int32_t BlackJackClass::AutoPlayChoice(bool split, bool double_down, bool stand, bool hit, double draw) {
  int32_t allowed[4];
  int32_t count = 0;
  if (split) allowed[count++] = BJBUTTON_SPLIT;
  if (double_down) allowed[count++] = BJBUTTON_DOUBLE;
  if (stand) allowed[count++] = BJBUTTON_STAND;
  if (hit) allowed[count++] = BJBUTTON_HIT;
  if (count == 0) return -1;
  int32_t pick = static_cast<int32_t>(draw * count);
  // These limits keep the index inside the list even for a draw of exactly 0 or 1.
  if (pick < 0) pick = 0;
  if (pick >= count) pick = count - 1;
  return allowed[pick];
}

void BlackJackClass::ToggleAutoPlay() {
  auto_play_ = !auto_play_;
  if (auto_play_) {
    AutoPlayRandom().seed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  log_.LabelNumber("auto play", auto_play_ ? 1 : 0);
}

void BlackJackClass::OnAutoPlayTimer() {
  if (!auto_play_) return;
  // Zero is set by StartBetting, so between hands automatic play only presses rebet, and only when
  // its button is shown.
  if (auto_code_ == 0) {
    if (bars_[BJBAR_REBET].IsButtonShown(BJBUTTON_REBET)) OnRebetButton();
    return;
  }
  const bool hit = auto_code_ % 10 == 1;
  const bool stand = (auto_code_ / 10) % 10 == 1;
  const bool double_down = (auto_code_ / 100) % 10 == 1;
  const bool split = (auto_code_ / 1000) % 10 == 1;
  const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(AutoPlayRandom());
  const int32_t id = AutoPlayChoice(split, double_down, stand, hit, draw);
  if (id < 0) return;
  SendResponse(id);
  turn_clock_.Stop();
  HideDecisionBars();
}

// ---- Keys ----------------------------------------------------------------------------------------------

void BlackJackClass::OnChar(int character) {
  if (!GameStarted() || game_state_ == GAMESTATE_ERROR || chat_line_ == nullptr) return;
  // Any character other than carriage return (Enter) goes into the chat line.
  if (character != 13) {
    chat_line_->AddChar(character);
    return;
  }
  const char* text = chat_line_->GetText();
  // The exact text "auto play" toggles automatic play and is not sent as chat; an empty line sends
  // nothing, and the line is cleared either way.
  if (std::strcmp(text, "auto play") == 0) {
    ToggleAutoPlay();
  } else if (text[0] != '\0' && table_ != nullptr) {
    (void)table_->SendChat(text);
  }
  chat_line_->Clear();
}
