// The Black Jack game object: construction, Create with its pictures and widgets, release, the
// window messages and software timers, the local seat, leaving and refreshing a player.
#include "cclient/games/blackjack/blackjack.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "cclient/base/debug_log.h"
#include "cclient/base/lobby_sounds.h"
#include "cclient/games/blackjack/blackjack_layout.h"
#include "cclient/table/table.h"
#include "cclient/widgets/card_sheet.h"
#include "cclient/widgets/table_layout.h"

namespace {

namespace layout = blackjack_layout;

constexpr int32_t kChipValues[5] = {100, 500, 2500, 10000, 50000};
constexpr platform::COLORREF kChipKey = 0xFF0000;
constexpr int32_t kTrayChipX[5] = {39, 77, 115, 153, 191};
constexpr int32_t kTrayChipY[5] = {-11, -11, -11, -11, -11};
// The site picture set's entry of the Black Jack table.
constexpr int32_t kBackgroundEntry = 11;

// Where the insurance stacks put their marker (the third argument of SetMarkerOffset: under).
constexpr struct {
  int32_t x, y;
  bool under;
} kInsuranceMarker[5] = {{-9, 26, false}, {-20, 11, false}, {32, 6, true}, {31, 13, true}, {29, 17, true}};

constexpr GameSounds::File kSoundFiles[] = {
    {BJSOUND_DEAL, "4200.wav"},  {BJSOUND_DISCARD, "4210.wav"},      {BJSOUND_SPARE_1, "4220.wav"},
    {BJSOUND_CIRCLE, "4230.wav"}, {BJSOUND_CHIPS, "4240.wav"},       {BJSOUND_DEALER_CHIPS, "4250.wav"},
    {BJSOUND_SPARE_2, "4260.wav"}};
constexpr GameSounds::Lobby kLobbySounds[] = {{BJSOUND_CLICK, GameSounds::kLobbyClick},
                                              {BJSOUND_YOUR_TURN, GameSounds::kLobbyYourTurn}};

// The hand label states (5100.b's plate carries the dealer's; the seats' are plain boxes).
constexpr struct {
  int32_t id, width;
  const char* text;
} kLabelStates[] = {{2, 70, "Black Jack"},  {3, 56, "Bust (22)"}, {5, 74, "Dealer wins"},
                    {6, 74, "Player wins"}, {7, 130, "Dealer has Black Jack"}, {8, 34, "Push"}};

QueuedGamePolicy BlackJackPolicy() {
  QueuedGamePolicy policy;
  policy.ring_slots = BlackJackClass::kRingSlots;
  policy.delay_slot = BJTIMER_DELAY;
  policy.leave_slot = BJTIMER_WATCHDOG;
  policy.instant_slot = BJTIMER_INSTANT;
  policy.watchdog_line = "!!!start leaveTableTimer";
  return policy;
}

}  // namespace

BlackJackClass::BlackJackClass(TableClass* table)
    : QueuedGame(BlackJackPolicy()),
      table_(table),
      sounds_(kBlackJackSoundSlots, kSoundFiles, std::size(kSoundFiles), kLobbySounds, std::size(kLobbySounds)) {
  game_state_ = table != nullptr ? GAMESTATE_INIT_TABLE : GAMESTATE_ERROR;
}

BlackJackClass::~BlackJackClass() {
  log_.Line("BlackJack is destroyed!");
  Release();
}

void BlackJackClass::Release() {
  frame_.Release();
  chat_line_.reset();
  chips_.Release();
  marker_image_.reset();
  chip_images_[5] = nullptr;
  ReleaseBitmapFile(&special_picture_);
  special_loaded_ = false;
  lights_.Release();
  for (platform::HFONT& font : fonts_) {
    if (font != nullptr) platform::DeleteObject(font);
    font = nullptr;
  }
  sounds_.Off();
  ring_.Clear();
  log_.Close();
}

std::unique_ptr<GameRecord> BlackJackClass::ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length) {
  std::unique_ptr<GameRecord> record = BlackJack_ParsePacket(type, payload, static_cast<int32_t>(length), &log_);
  // A deal reject has no body and no record of its own; it is queued all the same.
  if (record == nullptr && type == BLACKJACK_PACKET_DEAL_REJECT) return std::make_unique<GameRecord>();
  return record;
}

// ---- Create ---------------------------------------------------------------------------------------------

const char* BlackJackClass::Create(platform::HINSTANCE instance) {
  Release();
  instance_ = instance;
  if (DebugLevel > 0) (void)log_.Open("bjackLog.log", "bjackLog%d.log");
  if (const char* error = LoadBackground()) return error;
  LoadChips();
  MakeFonts();
  KeepTableFont();
  LoadLabels();
  HoldemPlayerSeat::LoadSharedImage("4002.b", 91, 35, 0x0000FF, 1);
  LoadTray();
  BuildBars();
  BuildOptionBar();
  (void)BlackJackAnimator_SetUpTable(&animator_, &drawer_, frame_.BackBuffer(), &GlobalCardSheet(0));
  LayOutAnchors();
  const platform::POINT lamps[CheckLights::kLamps] = {{330, 91}, {342, 91}, {354, 91}};
  (void)lights_.Load("5600.b", lamps);
  stats_.Reset();
  UpdateStatistics();
  dealer_sprite_.SetAlwaysDraw(false);
  dealer_sprite_.Load(&drawer_);
  chat_line_ = std::make_unique<ChatInputLine>(550, 501, 225, 15);
  (void)marker_.Load("5700.b", 255, &drawer_);
  if (Main_IsSoundEnabled()) {
    SoundOn();
  } else {
    SoundOff();
  }
  for (SoftTimer* timer : {&chips_timer_, &sound_timer_, &auto_timer_, &delay_timer_, &leave_timer_, &instant_timer_}) {
    timer->Stop();
  }
  turn_clock_.Stop();
  special_loaded_ = LoadBitmapFile("5800.b", &special_picture_);
  ring_.Clear();
  dealer_button_ = -1;
  hand_under_way_ = false;
  hand_started_ = false;
  new_game_seen_ = false;
  balances_known_ = true;
  first_layout_after_reset_ = true;
  frame_.RedrawEverything();
  return nullptr;
}

const char* BlackJackClass::LoadBackground() {
  return frame_.LoadTableBackground(table_, kBackgroundEntry, "bjtable.a");
}

bool BlackJackClass::ReloadBackground() {
  if (LoadBackground() != nullptr) return false;
  KeepTableFont();
  RedrawAll();
  return true;
}

void BlackJackClass::KeepTableFont() {
  if (frame_.HasSurfaces() && fonts_[kTableFont] != nullptr) {
    (void)platform::SelectObject(frame_.BackBuffer(), fonts_[kTableFont]);
  }
}

void BlackJackClass::MakeFonts() {
  const int32_t heights[5] = {15, 20, 20, 13, 14};
  const int32_t weights[5] = {500, 700, 700, 700, 700};
  for (int32_t i = 0; i < 5; ++i) {
    platform::LOGFONT font;
    MakeFont(&font, heights[i], weights[i], nullptr);
    fonts_[i] = platform::CreateFontIndirect(&font);
  }
  platform::LOGFONT name_font, winner_font, action_font;
  MakeFont(&name_font, 15, 500, nullptr);
  MakeFont(&winner_font, 20, 700, nullptr);
  MakeFont(&action_font, 20, 700, nullptr);
  HoldemPlayerSeat::CreateFonts(name_font, winner_font, action_font);
  HoldemPlayerSeat::SetTextRect(7, 3, 83, 31);
  HoldemPlayerSeat::SetActionTiming(0.5f, 1.0f, 0.5f);
}

// Every stack holds the five chips; the dealer's and the insurance stacks also the marker. One pile
// of at most 8 chips in the kinds' order, stepping (1, -4).
void BlackJackClass::LoadChips() {
  (void)chips_.Load("5000.b", kChipValues, 5, 32, 29, kChipKey, &drawer_);
  for (int32_t i = 0; i < 5; ++i) chip_images_[i] = chips_.Images()[i];
  marker_image_ = std::make_unique<ChipImage>(0);
  (void)marker_image_->Load("5006.b", kChipKey, &drawer_);
  chip_images_[5] = marker_image_.get();
  const auto init = [this](ChipStack& stack, bool with_marker) {
    stack.Init(with_marker ? 6 : 5, chip_images_, 0, 0, nullptr, 9, 8);
    stack.SetPileMode(true, true);
    stack.SetChipStep(1, -4);
    stack.SetAlwaysRedraw(false);
    stack.SetLabelCharSize(6, 14);
    stack.SetLabelColours(0xFFFFFF, 0xFFFFFF);
    stack.SetWholeUnits(whole_units_);
  };
  for (int32_t p = 0; p < kPositions; ++p) {
    BlackJackPosition& position = positions_[p];
    init(position.bets[0], p == kDealer);
    if (p == kDealer) continue;
    init(position.bets[1], false);
    init(position.insurance, true);
    (void)position.insurance.SetMarkerOffset(kInsuranceMarker[p].x, kInsuranceMarker[p].y, kInsuranceMarker[p].under);
  }
  init(flying_, false);
}

void BlackJackClass::LoadLabels() {
  (void)HandLabel::LoadShared("5100.b", 0xFF0000, 15, 15, 40);
  for (int32_t p = 0; p < kPositions; ++p) {
    for (HandLabel& label : positions_[p].labels) {
      label.SetTransparentDraw(&drawer_);
      label.SetFont(fonts_[3]);
      label.SetTextColour(0xFFFFFF);
      label.Register(1, true, 40, nullptr);
      for (const auto& state : kLabelStates) label.Register(state.id, false, state.width, state.text);
      label.SetStyle(p == kDealer, 0x828282, 14);
    }
  }
}

void BlackJackClass::LoadTray() {
  tray_.SetTransparentDraw(&drawer_);
  (void)tray_.LoadBar("5200.b", 28, 28, kChipKey);
  (void)tray_.LoadChips(5, kChipValues, "5201.b", "5202.b", kTrayChipX, kTrayChipY, kChipKey);
  tray_.SetPosition(154, 505, 464);
}

void BlackJackClass::BuildBars() {
  const struct {
    BlackJackBar bar;
    int32_t id;
    const char* file;
    int32_t x;
  } singles[] = {{BJBAR_DEAL, BJBUTTON_DEAL, "5900.b", 432},    {BJBAR_HIT, BJBUTTON_HIT, "5901.b", 430},
                 {BJBAR_STAND, BJBUTTON_STAND, "5902.b", 338},  {BJBAR_DOUBLE, BJBUTTON_DOUBLE, "5903.b", 246},
                 {BJBAR_SPLIT, BJBUTTON_SPLIT, "5904.b", 154},  {BJBAR_REBET, BJBUTTON_REBET, "5905.b", 432}};
  for (const auto& single : singles) {
    ButtonBar& bar = bars_[single.bar];
    const int32_t ids[1] = {single.id};
    const int32_t xs[1] = {0};
    const int32_t ys[1] = {0};
    const char* files[1] = {single.file};
    (void)bar.AddButtons(1, ids, xs, ys, files);
    bar.SetShownPosition(single.x, 464);
    bar.SetHiddenPosition(single.x, 493);
    bar.SetAlwaysRedraw(false);
  }
  ButtonBar& insurance = bars_[BJBAR_INSURANCE];
  const int32_t ids[3] = {BJBUTTON_EVEN_MONEY, BJBUTTON_INSURANCE, BJBUTTON_PASS};
  const int32_t xs[3] = {0, 8, 100};
  const int32_t ys[3] = {0, 0, 0};
  const char* files[3] = {"5906.b", "5907.b", "5908.b"};
  (void)insurance.AddButtons(3, ids, xs, ys, files);
  insurance.SetShownPosition(238, 464);
  insurance.SetHiddenPosition(238, 493);
  insurance.SetAlwaysRedraw(false);
}

void BlackJackClass::BuildOptionBar() {
  (void)option_bar_.LoadBackground("5400.b", false, 0xFFFFFF);
  const int32_t ids[4] = {BJOPTION_SPLIT, BJOPTION_DOUBLE, BJOPTION_STAND, BJOPTION_HIT};
  const int32_t xs[4] = {9, 104, 196, 288};
  const int32_t ys[4] = {4, 4, 4, 4};
  const int32_t sizes[8] = {90, 14, 90, 14, 90, 14, 90, 14};
  (void)option_bar_.AddButtons(4, ids, xs, ys, nullptr, "5401.b", sizes, nullptr, fonts_[4], nullptr);
  const char* texts[4] = {"Split", "Double", "Stand", "Hit"};
  for (int32_t i = 0; i < 4; ++i) (void)option_bar_.SetOptionText(ids[i], texts[i]);
  option_bar_.SetShownPosition(143, 493);
  option_bar_.SetHiddenPosition(143, 515);
  option_bar_.SetAlwaysRedraw(false);
  option_bar_.DisableAllOptions();
}

void BlackJackClass::LayOutAnchors() {
  for (int32_t s = 0; s < kSeats; ++s) {
    const layout::SeatAnchors& a = layout::kSeatAnchors[s];
    BlackJackPosition& position = positions_[s];
    position.plate.SetAlwaysRedraw(false);
    position.plate.SetTransparentDraw(&drawer_);
    position.plate.SetPositions(a.plate.x, a.plate.y, a.plate.x, a.plate.y);
    position.plate.SetOpen(true);
    seats_[s].position = s;
    PlaceStacks(s);
    PlaceLabels(s);
  }
  BlackJackPosition& dealer = positions_[kDealer];
  dealer.plate.Hide();
  const platform::POINT dealer_stack = layout::StackAt(layout::kDealerStack);
  (void)dealer.bets[0].SetPosition(dealer_stack.x, dealer_stack.y);
  dealer.bets[0].SetLabelSide(0, 1, false);
  PlaceLabels(kDealer);
  (void)flying_.SetPosition(0, 0);
}

// ---- The local seat --------------------------------------------------------------------------------

// The table's seats as the game shows them, taken from the owning table at game start (`first`)
// and again every frame, since players sit down and stand up through the table's own packets:
//  - the local seat: the seat of the signed-in player in the table's seat list (-1 when not
//    seated; a seat past the game's five counts as none); logged when it changes;
//  - the betting seat: the local seat once the player sits, and kept when the player stands up,
//    so that the bet stacks, the tray's chips and the rebet belong to one seat for the session; a
//    kind-4 table never bets for the local seat;
//  - each plate: open (with its reserved mark) for an empty seat, else the player's name, the
//    balance the table gave when the player sat down, and the seat's text;
//  - at a tournament table (kind 1) that has a winner: only the winner's plate, reading "Winner".
void BlackJackClass::SyncLocalSeat(bool first) {
  if (table_ == nullptr) return;
  if (table_kind_ == 1 && table_->winner_seat >= 0 && table_->winner_seat < kSeats) {
    for (int32_t s = 0; s < kSeats; ++s) {
      HoldemPlayerSeat& plate = positions_[s].plate;
      if (s != table_->winner_seat) {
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
  if (mine >= kSeats) mine = -1;
  if (mine != local_seat_ || first) {
    log_.LabelNumber("localPlayerIndex", mine);
    local_seat_ = mine;
    // The seat bets are made for: the local seat, kept after the player stands up (so a returning
    // player's tray and rebet stay where they were); a kind-4 table never bets for the local seat.
    if (mine >= 0 && table_kind_ != 4) betting_seat_ = mine;
  }
  for (int32_t s = 0; s < kSeats; ++s) {
    BlackJackSeat& seat = seats_[s];
    HoldemPlayerSeat& plate = positions_[s].plate;
    const bool taken = (table_->seat_flags[s] & kSeatOccupied) != 0;
    if (!taken) {
      if (!plate.IsOpenSeat() || first) {
        plate.Show();
        plate.SetOpen(true);
        seat.name[0] = '\0';
        seat.user_name[0] = '\0';
      }
      plate.SetReserved(table_->seat_reserved[s] != 0);
      continue;
    }
    if (first || plate.IsOpenSeat() || std::strcmp(seat.user_name, table_->seat_names[s]) != 0) {
      std::snprintf(seat.name, sizeof seat.name, "%s", table_->seat_names[s]);
      std::snprintf(seat.user_name, sizeof seat.user_name, "%s", table_->seat_names[s]);
      if (plate.IsOpenSeat()) seat.balance = table_->seat_amounts[s];
      plate.Show();
      plate.SetOpen(false);
      plate.SetReserved(false);
      plate.SetName(seat.name);
      plate.SetUserName(seat.user_name);
      SetSeatText(s);
    }
  }
}

void BlackJackClass::OnGameStart() {
  game_state_ = BLACKJACK_FIRST_JOIN;
  log_.Line("Game start right now");
  SyncLocalSeat(true);
}

void BlackJackClass::OnResetToCreated() {
  ResetTable();
  for (int32_t seat = 0; seat < kSeats; ++seat) {
    seats_[seat] = BlackJackSeat{};
    seats_[seat].position = seat;
    positions_[seat].plate.HideAction();
    positions_[seat].plate.SetOpen(true);
    positions_[seat].plate.Show();
  }
  (void)positions_[kDealer].bets[0].SetAmount(0);
  lights_.Stop();
  tray_.Reset();
  SetDealerButton(-1);
  local_seat_ = -1;
  betting_seat_ = 2;
  hand_number_ = 0;
  cursor_seat_ = cursor_hand_ = walk_start_seat_ = 0;
  std::memset(walk_results_, 0, sizeof walk_results_);
  noted_balance_ = 0;
  total_hands_ = 0;
  last_bet_ = 0;
  min_bet_ = max_bet_ = 0;
  std::fill(std::begin(server_balances_), std::end(server_balances_), 0);
  std::fill(std::begin(betting_balances_), std::end(betting_balances_), 0);
  table_kind_ = 0;
  whole_units_ = false;
  auto_play_ = false;
  dealing_dealer_cards_ = false;
  tooltip_.Leave(false);
  mouse_x_ = mouse_y_ = -1;
  stats_.Reset();
  erase_marks_.Begin();
  frame_.RedrawEverything();
}

void BlackJackClass::OnTableJoined(bool tournament, bool whole_units) {
  table_kind_ = tournament ? 1 : 0;
  whole_units_ = whole_units;
  for (BlackJackPosition& position : positions_) {
    for (ChipStack& bet : position.bets) bet.SetWholeUnits(whole_units);
    position.insurance.SetWholeUnits(whole_units);
  }
  flying_.SetWholeUnits(whole_units);
}

void BlackJackClass::FrameBeforeWatchdog(float seconds) {
  (void)seconds;
  SyncLocalSeat(false);
  // Nothing that could bring the loop back is running: the watchdog will.
  if (loop_waiting_ != 0 && chips_timer_.IsFree() && delay_timer_.IsFree() && instant_timer_.IsFree() &&
      AnimationsAtRest()) {
    log_.Line("Can not return packet loop");
  }
}

void BlackJackClass::FrameSteps(float seconds) {
  // The plates follow who sits at the table in the error state too (a running game does this
  // before its watchdog).
  if (game_state_ == GAMESTATE_ERROR) SyncLocalSeat(false);
  UpdateFrame(seconds);
  EraseFrame();
  DrawFrame(seconds);
  if (table_ != nullptr && table_->TakeStatsResetRequest()) {
    stats_.Reset();
    UpdateStatistics();
  }
}

// The same frame without a picture: everything moves and the timers run; what would have been
// erased or painted is forgotten.
void BlackJackClass::FrameStepsUndrawn(float seconds) {
  if (game_state_ == GAMESTATE_ERROR) SyncLocalSeat(false);
  UpdateFrame(seconds);
  ServiceTimers(seconds);
  animator_.ClearDirtyList();
  animator_.ClearChangedFlags();
  if (table_ != nullptr && table_->TakeStatsResetRequest()) {
    stats_.Reset();
    UpdateStatistics();
  }
}

// ---- Messages and timers -----------------------------------------------------------------------------

int BlackJackClass::OnMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
  if (message == TABLEMSG_TIMER && wParam == BJTIMER_WATCHDOG && loop_waiting_ != 0) {
    log_.Line("Leave packet loop leads to packetLoop()");
  }
  if (OnLoopMessage(message, wParam, lParam)) return 1;
  switch (message) {
    case TABLEMSG_TIMER:
      OnTimerExpired(static_cast<uint32_t>(wParam));
      return 1;
    case BLACKJACK_CARDS_DONE:
      OnCardAnimationDone(static_cast<uint32_t>(wParam), lParam);
      return 1;
    case BLACKJACK_CHIPS_DONE:
      OnChipAnimationDone(wParam, lParam);
      return 1;
    default:
      return 0;
  }
}

bool BlackJackClass::StartChipsTimer(double seconds, platform::WPARAM code, platform::LPARAM more) {
  if (!chips_timer_.Start(seconds, &log_)) return false;
  chips_timer_code_ = code;
  chips_timer_more_ = more;
  return true;
}

bool BlackJackClass::StartSoundTimer(double seconds, int32_t code, int32_t count) {
  if (!sound_timer_.Start(seconds, &log_)) return false;
  sound_code_ = code;
  sound_count_ = count;
  return true;
}

// Counts the game's own timers down by the frame's seconds; the loop's (delay, instant) are the
// kit's. An expiry posts 7000 with the slot, whose handling is OnTimerExpired.
void BlackJackClass::ServiceTimers(double seconds) {
  CountDownLoopTimers(seconds);
  if (chips_timer_.Countdown(seconds)) {
    // The stack whose chips arrived goes home empty; the dealer's stack empties too.
    const int32_t code = static_cast<int32_t>(chips_timer_code_ & 0xFFFF);
    ChipStack& stack = Stack(code / 4, code % 4);
    stack.StopMove();
    (void)stack.SetAmount(0);
    (void)stack.ReturnHome();
    ChipStack& dealer = positions_[kDealer].bets[0];
    (void)dealer.SetAmount(0);
    (void)dealer.ReturnHome();
    Post(TABLEMSG_TIMER, BJTIMER_CHIPS, 0);
  }
  if (turn_clock_.Countdown(seconds)) Post(TABLEMSG_TIMER, BJTIMER_DECISION, 0);
  if (sound_timer_.Countdown(seconds)) Post(TABLEMSG_TIMER, BJTIMER_SOUND, sound_code_);
  if (auto_timer_.Countdown(seconds)) Post(TABLEMSG_TIMER, BJTIMER_AUTO_PLAY, auto_code_);
}

void BlackJackClass::OnTimerExpired(uint32_t slot) {
  switch (slot) {
    case BJTIMER_CHIPS:
      if (chips_timer_.IsFree()) return;  // a second post of one expiry
      chips_timer_.Stop();
      PacketLoop();
      return;
    case BJTIMER_DECISION:
      turn_clock_.Stop();
      HideAllControls();
      return;
    case BJTIMER_SOUND: {
      if (sound_timer_.IsFree()) return;
      sound_timer_.Stop();
      switch (sound_code_) {
        case 0:
          (void)StartSoundTimer(0.05, 1, sound_count_);
          break;
        case 1:
          // One deal sound per card while the cards fly.
          if (!animator_.IsIdle() && sound_count_ > 0) {
            PlaySound(BJSOUND_DEAL);
            (void)StartSoundTimer(0.2, 1, sound_count_ - 1);
          }
          break;
        case 2: PlaySound(BJSOUND_DEAL); break;
        case 3: PlaySound(BJSOUND_CHIPS); break;
        case 4: PlaySound(BJSOUND_DEALER_CHIPS); break;
        case 5: PlaySound(BJSOUND_DISCARD); break;
        default: break;
      }
      return;
    }
    case BJTIMER_AUTO_PLAY:
      if (auto_timer_.IsFree()) return;
      auto_timer_.Stop();
      OnAutoPlayTimer();
      return;
    default:
      return;
  }
}

// ---- Leaving and players ----------------------------------------------------------------------------

int BlackJackClass::ConfirmLeave() {
  log_.Line("Want to leave table");
  if (local_seat_ < 0 || game_state_ == GAMESTATE_ERROR) return 0;
  if (leave_question_.IsOpen()) return 1;
  const BlackJackPosition& betting = positions_[betting_seat_];
  const int64_t at_stake = static_cast<int64_t>(betting.bets[0].GetAmount()) + betting.bets[1].GetAmount() +
                           betting.insurance.GetAmount();
  const char* text = at_stake < 1 ? kLeaveQuestionPlain
                                  : "You have chosen to leave the table.\nYour cards will be standed when it is your turn.";
  if (leave_question_.AskStays(Window(), text, "BlackJack Poker Table")) return 1;
  ring_.Clear();
  return 0;
}

void BlackJackClass::RefreshPlayer(const char* name) {
  if (name == nullptr) return;
  for (int32_t s = 0; s < kSeats; ++s) {
    if (std::strcmp(positions_[s].plate.GetUserName(), name) == 0) positions_[s].plate.RequestFullRedraw();
  }
}

// ---- Statistics ------------------------------------------------------------------------------------

void BlackJackClass::StartStatistics() {
  stats_recording_ = true;
  noted_finals_[0] = noted_finals_[1] = -1;
}

// How a hand of the position stands by its label: a final of BlackJackStatistics, or -1 while the
// label shows none.
int32_t BlackJackClass::LabelStateOf(int32_t position, int32_t hand) const {
  const HandLabel& label = positions_[position].labels[hand];
  switch (label.GetState()) {
    case 2: return BlackJackStatistics::kBlackjack;
    case 3: return BlackJackStatistics::kBust;
    case 1: {
      // A soft total ("6 / 16") counts as its larger number.
      const char* text = label.GetText();
      const char* last = std::strrchr(text, ' ');
      return BlackJackStatistics::FinalOf(false, false, std::atoi(last != nullptr ? last + 1 : text));
    }
    default: return -1;
  }
}

// The local player's hands as they stand after an action (a bust is noted before its cards go).
void BlackJackClass::NoteAction(const BlackJackActionRecord& record) {
  if (!stats_recording_ || local_seat_ < 0 || record.seat_status[local_seat_] != 3) return;
  for (int32_t h = 0; h < 2; ++h) {
    const int32_t state = LabelStateOf(local_seat_, h);
    if (state >= 0) noted_finals_[h] = state;
  }
}

void BlackJackClass::RecordHandStatistics(const BlackJackScoreRecord& record) {
  if (!stats_recording_ || local_seat_ < 0 || record.seat_status[local_seat_] != 3) return;
  stats_.CountHand();
  for (int32_t h = 0; h < 2; ++h) {
    int32_t state = LabelStateOf(local_seat_, h);
    if (state < 0) state = noted_finals_[h];
    if (state < 0) continue;
    // A bust hand was collected before the score: it lost.
    const int32_t result = record.result[local_seat_][h] != 0 ? record.result[local_seat_][h]
                                                               : (state == BlackJackStatistics::kBust ? 1 : 0);
    stats_.NoteHand(static_cast<BlackJackStatistics::Final>(state), result);
  }
  noted_finals_[0] = noted_finals_[1] = -1;
}

void BlackJackClass::UpdateStatistics() {
  if (table_ == nullptr) return;
  const BlackJackStatistics::Texts texts = stats_.MakeTexts();
  char summary[160];
  std::snprintf(summary, sizeof summary, "%s\nSession Hands Dealt to You: %ld", table_->table_name,
                static_cast<long>(stats_.HandsDealt()));
  table_->SetStatsTexts("Blackjack Statistics", summary, texts.labels_1.c_str(), texts.values_1.c_str(),
                        texts.labels_2.c_str(), texts.values_2.c_str());
}

std::unique_ptr<TableGameClass> BlackJack_Make(TableClass* table) { return std::make_unique<BlackJackClass>(table); }
