// The Guts game object: construction (with the module log's rotation), Create with its pictures
// and widgets, release, the window messages and the six software timers, leaving and refreshing
// a player.
#include "cclient/games/guts/guts.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "cclient/base/banner_image_set.h"
#include "cclient/base/debug_log.h"
#include "cclient/base/lobby_sounds.h"
#include "cclient/table/table.h"
#include "cclient/widgets/card_sheet.h"
#include "cclient/widgets/table_layout.h"

namespace {

// The chip strip's kinds, in cents; the first cell is the marker.
constexpr int32_t kChipValues[15] = {0,       25,       100,      500,        1000,      2500,      10000,    50000,
                                     100000,  500000,   2500000,  10000000,   50000000,  200000000, 1000000000};
// The site picture set's entry of the Guts table.
constexpr int32_t kBackgroundEntry = 7;

// Maps each sound slot to its wave file.
constexpr GameSounds::File kSoundFiles[] = {
    {GUTSSOUND_DEAL_START, "4220.wav"}, {GUTSSOUND_FLICK, "4200.wav"},  {GUTSSOUND_MUCK, "4210.wav"},
    {GUTSSOUND_SPARE, "4230.wav"},      {GUTSSOUND_CHIPS, "4240.wav"},  {GUTSSOUND_PAYOUT, "4250.wav"},
    {GUTSSOUND_TIME_WARNING, "4260.wav"}};
// These two slots use the lobby's shared sounds instead of files.
constexpr GameSounds::Lobby kLobbySounds[] = {{GUTSSOUND_CLICK, GameSounds::kLobbyClick},
                                              {GUTSSOUND_YOUR_TURN, GameSounds::kLobbyYourTurn}};

// Seat geometry: plate, bet spot, chip origin, winnings spot, face-down and face-up card places.
struct SeatGeometry {
  platform::POINT plate, bet, origin, winnings, down, up;
};
// One row per seat, 0 to 9. In this file, plate places the name plate and sets each seat's card
// clip, bet places the bet stack, and down is where the face-down cards are dealt and where the
// muck flight starts.
constexpr SeatGeometry kGeometry[GutsClass::kSeats] = {
    {{248, 44}, {285, 100}, {285, 81}, {285, 102}, {281, 80}, {254, 10}},
    {{60, 73}, {172, 112}, {159, 97}, {178, 116}, {157, 102}, {66, 39}},
    {{4, 195}, {105, 186}, {85, 186}, {132, 201}, {86, 183}, {10, 161}},
    {{46, 337}, {135, 281}, {121, 294}, {157, 274}, {119, 283}, {52, 303}},
    {{245, 390}, {287, 306}, {287, 325}, {293, 304}, {283, 317}, {251, 356}},
    {{439, 390}, {475, 307}, {475, 326}, {482, 305}, {470, 318}, {445, 356}},
    {{659, 339}, {644, 284}, {656, 300}, {620, 282}, {656, 285}, {665, 305}},
    {{698, 199}, {659, 186}, {694, 186}, {661, 208}, {691, 187}, {704, 165}},
    {{645, 73}, {612, 115}, {627, 103}, {623, 121}, {626, 106}, {651, 39}},
    {{460, 45}, {496, 101}, {496, 82}, {503, 104}, {496, 82}, {466, 11}},
};

// The side of its chips each seat's ante label stands on: 0 and 9 above, 4 and 5 below, 2 to the
// right, 7 to the left, 1 above right, 3 below right, 6 below left, 8 above left. As ChipStack reads
// a side, y grows upward: +1 is above the chips, -1 below.
constexpr int32_t kLabelAbove = 1;
constexpr int32_t kLabelBelow = -1;
// Each row is an {x side, y side} pair passed to SetLabelSide; for example, seat 2's {1, 0} puts
// the label to the right at the chips' height.
constexpr int32_t kBetLabelSide[GutsClass::kSeats][2] = {
    {0, kLabelAbove},  {1, kLabelAbove},  {1, 0},  {1, kLabelBelow},   {0, kLabelBelow},
    {0, kLabelBelow},  {-1, kLabelBelow}, {-1, 0}, {-1, kLabelAbove},  {0, kLabelAbove}};

// Pile offsets for up to kChipLayoutMaxPiles piles.
struct PileTables {
  // The offsets live in x and y. xs and ys hold row pointers into them, because
  // ChipLayout_FillTable and SetLayout take arrays of row pointers.
  int32_t x[kChipLayoutMaxPiles][kChipLayoutMaxPiles] = {};
  int32_t y[kChipLayoutMaxPiles][kChipLayoutMaxPiles] = {};
  int32_t* xs[kChipLayoutMaxPiles];
  int32_t* ys[kChipLayoutMaxPiles];
  PileTables() {
    // The row pointers must be set before the fill call writes through them.
    for (int32_t k = 0; k < kChipLayoutMaxPiles; ++k) {
      xs[k] = x[k];
      ys[k] = y[k];
    }
    ChipLayout_FillTable(10, xs, ys);
  }
};
// A function-local static, built on first use and shared by every stack. SetLayout receives
// pointers into it, so the data has to outlive all the stacks.
const PileTables& Piles() {
  static const PileTables tables;
  return tables;
}

// Tells the queued-game kit which timer slots serve as its delay, forced leave and instant timers,
// and the text of the watchdog line.
QueuedGamePolicy GutsPolicy() {
  QueuedGamePolicy policy;
  policy.ring_slots = GutsClass::kRingSlots;
  policy.delay_slot = GUTSTIMER_DELAY;
  policy.leave_slot = GUTSTIMER_FORCE;
  policy.instant_slot = GUTSTIMER_INSTANT;
  policy.restart_takes_time = true;
  policy.watchdog_line = "!!!start leaveTableTimer";
  return policy;
}

}  // namespace

GutsClass::GutsClass(TableClass* table)
    : QueuedGame(GutsPolicy()),
      table_(table),
      sounds_(kGutsSoundSlots, kSoundFiles, std::size(kSoundFiles), kLobbySounds, std::size(kLobbySounds)) {
  // Without a table the game starts in the error state.
  game_state_ = table != nullptr ? static_cast<int32_t>(GutsGameStateWaitStart) : static_cast<int32_t>(GAMESTATE_ERROR);
  turn_clock_.SetRestartTakesTime(true);
  sound_timer_.SetRestartTakesTime(true);
  // The module log is rotated once per table, when it is made.
  if (DebugLevel > 0) (void)log_.Open("gutsLog.log", "gutsLog%d.log");
}

// The goodbye line is written before Release(true), because that call closes the log.
GutsClass::~GutsClass() {
  log_.Line("Guts is destroyed!");
  Release(true);
  for (ButtonBar& bar : bars_) bar.Free();
  boxes_.Clear();
}

// Create passes false, so re-creating the table frees its pictures, fonts, dealers and chips while
// the module log stays open.
void GutsClass::Release(bool close_log) {
  frame_.Release();
  chat_line_.reset();
  chips_.Release();
  main_dealer_.reset();
  for (auto& dealer : muck_dealers_) dealer.reset();
  // Each font is deleted and nulled, so a second Release never deletes it twice and KeepTableFont
  // skips it.
  for (platform::HFONT& font : fonts_) {
    if (font != nullptr) platform::DeleteObject(font);
    font = nullptr;
  }
  sounds_.Off();
  ring_.Clear();
  if (close_log) log_.Close();
}

std::unique_ptr<GameRecord> GutsClass::ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length) {
  // A null record means the packet was refused; it is only logged here.
  std::unique_ptr<GameRecord> record = Guts_ParsePacket(type, payload, length, &log_);
  if (record == nullptr) log_.Line("packet is not accepted");
  return record;
}

void GutsClass::DumpPacket(uint32_t type, const GameRecord* record) {
  Guts_DumpPacket(type, record, &log_);
  // Every new packet but a status change takes the not-enough-balance notice down.
  if (type != GUTS_PACKET_PLAYER_STATUS_CHANGED) notice_kind_ = 0;
}

// The table host gets 0 for every Guts packet, refused ones too: a refusal is only logged.
int GutsClass::RefusedPacketAnswer(uint32_t type) const {
  (void)type;
  return 0;
}

// ---- Create ---------------------------------------------------------------------------------------------

const char* GutsClass::Create(platform::HINSTANCE instance) {
  // Create begins by releasing whatever an earlier Create built.
  Release(false);
  instance_ = instance;
  // A background failure returns its error text before anything else is built; nullptr means
  // success.
  if (const char* error = LoadBackground()) return error;
  local_seat_ = -1;
  local_seat_known_ = false;
  for (SoftTimer* timer : {&delay_timer_, &leave_timer_, &instant_timer_, &sound_timer_}) timer->Stop();
  turn_clock_.Stop();
  (void)card_painter_.Load(&GlobalCardSheet(0), "4000.b", 1);
  // The order matters. Chips load before LayOutSeats, which hands chips_.Images() to every stack.
  // Fonts are made before BuildBars, whose ante bar labels with fonts_[1].
  LoadChips();
  MakeFonts();
  BuildCheckBoxes();
  LayOutSeats();
  BuildDealers();
  // Every seat's player record is reset before the bars and statistics are shown.
  for (GutsPlayer& player : players_) player = GutsPlayer{};
  BuildBars();
  hand_stats_ = GutsHandStats{};
  session_stats_ = GutsSessionStats{};
  ShowStatistics(true);
  chat_line_ = std::make_unique<ChatInputLine>(550, 501, 225, 15);
  game_state_ = GutsGameStateWaitStart;
  ring_.Clear();
  tooltip_.Leave(false);
  if (Main_IsSoundEnabled()) {
    SoundOn();
  } else {
    SoundOff();
  }
  auto_ante_ = sit_out_ = tourney_sitting_out_ = seat_requested_ = false;
  // Starts true, the same value StopTimer sets when the turn clock stops.
  time_warning_given_ = true;
  game_started_ = 0;
  last_option_flag_ = 0;
  option_flag_seconds_ = 0;
  notice_kind_ = notice_drawn_kind_ = 0;
  overlay_ = OverlayText{};
  frame_.RedrawEverything();
  return nullptr;
}

const char* GutsClass::LoadBackground() {
  // The background picture's folder comes from entry 7 of the site picture set.
  const std::string site = GlobalBannerImageSet().GetPath(kBackgroundEntry);
  if (const char* error = frame_.LoadBackground(site.c_str(), "gutstabl.a")) return error;
  if (table_ != nullptr) {
    // A fresh load gives new surfaces, so the table host is handed the new back buffer and
    // background DCs.
    table_->SetBackBufferDC(frame_.BackBuffer());
    table_->SetBackgroundDC(frame_.Background());
  }
  // The new back buffer does not carry the table font, so it is selected again.
  KeepTableFont();
  return nullptr;
}

bool GutsClass::ReloadBackground() {
  // On failure nothing is redrawn and false is returned; the error text itself is dropped.
  if (LoadBackground() != nullptr) return false;
  RedrawAll();
  return true;
}

void GutsClass::KeepTableFont() {
  // During Create, LoadBackground runs while fonts_[0] is still null, so nothing happens here;
  // MakeFonts selects the font once it exists.
  if (frame_.HasSurfaces() && fonts_[0] != nullptr) (void)platform::SelectObject(frame_.BackBuffer(), fonts_[0]);
}

void GutsClass::MakeFonts() {
  // fonts_[0] (weight 500) becomes the back buffer's font, and fonts_[1] (weight 700) labels the
  // ante bar.
  const int32_t weights[2] = {500, 700};
  for (int32_t i = 0; i < 2; ++i) {
    platform::LOGFONT font;
    MakeFont(&font, 14, weights[i], nullptr);
    fonts_[i] = platform::CreateFontIndirect(&font);
  }
  platform::LOGFONT name_font, winner_font, action_font;
  MakeFont(&name_font, 15, 500, nullptr);
  MakeFont(&winner_font, 20, 700, nullptr);
  MakeFont(&action_font, 20, 700, nullptr);
  // These are class-wide calls, so the fonts, text rectangle and timing apply to every
  // HoldemPlayerSeat.
  HoldemPlayerSeat::CreateFonts(name_font, winner_font, action_font);
  HoldemPlayerSeat::SetTextRect(7, 3, 83, 31);
  HoldemPlayerSeat::SetActionTiming(0.5f, 1.0f, 0.5f);
  KeepTableFont();
}

// Passes the 15 chip kinds of kChipValues; the load result is ignored.
void GutsClass::LoadChips() { (void)chips_.Load("4001.b", kChipValues, 15, 20, 19, 0x00FF00, &drawer_); }

void GutsClass::BuildCheckBoxes() {
  boxes_.Clear();
  const struct {
    int32_t id, y, height;
    const char* files[3];
  } boxes[] = {{GUTSBOX_AUTO_ANTE_OFF, 449, 19, {"9900.b", "9901.b", "9902.b"}},
               {GUTSBOX_SIT_OUT_OFF, 431, 18, {"9820.b", "9821.b", "9822.b"}},
               {GUTSBOX_AUTO_ANTE_ON, 449, 19, {"9904.b", "9905.b", "9906.b"}},
               {GUTSBOX_SIT_OUT_ON, 431, 18, {"9824.b", "9825.b", "9826.b"}}};
  // All four boxes start hidden. Each off/on pair shares one place, y 449 or y 431.
  for (const auto& box : boxes) {
    (void)boxes_.Add(box.id, 8, box.y, 130, box.height, box.files[0], box.files[1], box.files[2], nullptr);
    boxes_.HideButton(box.id);
  }
}

void GutsClass::LayOutSeats() {
  HoldemPlayerSeat::LoadSharedImage("4002.b", 91, 35, platform::RGB(255, 0, 0), 1);
  const PileTables& tables = Piles();
  // Every stack gets the same images, pile table, chip step and collect slot; only the pile limit
  // and single-pile mode differ.
  auto set_up = [&](ChipStack& stack, int32_t max_piles, bool single) {
    stack.Init(15, chips_.Images(), 0, 0, nullptr, max_piles, 9);
    stack.SetLayout(tables.xs, tables.ys, 1, -3, 0);
    stack.SetChipStep(1, -3);
    stack.SetPileMode(single, true);
    stack.SetLabelCharSize(6, 14);
    stack.SetCollectSlot(311, 86, 330, 104);
    stack.SetAlwaysRedraw(false);
    // whole_units_ is read here at Create; OnTableJoined updates the stacks afterwards.
    stack.SetWholeUnits(whole_units_);
  };
  for (int32_t s = 0; s < kSeats; ++s) {
    GutsSeatView& seat = seats_[s];
    seat.plate.SetAlwaysRedraw(false);
    seat.plate.SetTransparentDraw(&drawer_);
    seat.plate.SetPositions(kGeometry[s].plate.x, kGeometry[s].plate.y, kGeometry[s].plate.x, kGeometry[s].plate.y);
    seat.plate.SetOpen(true);
    seat.plate.Show();
    set_up(seat.bet, 7, false);
    seat.bet.SetLabelSide(kBetLabelSide[s][0], kBetLabelSide[s][1], true);
    (void)seat.bet.SetAmount(0);
    (void)seat.bet.SetPosition(kGeometry[s].bet.x, kGeometry[s].bet.y);
  }
  platform::LOGFONT pulse_font;
  MakeFont(&pulse_font, 16, 500, nullptr);
  // Thirty entries alternate 0 with a size that rises from 15 to 28 and falls back. The 15
  // percents sum to 100 (6+6+7+...+6+6).
  const int32_t pulse_sizes[30] = {0, 15, 0, 16, 0, 18, 0, 20, 0, 22, 0, 24, 0, 26, 0,
                                   28, 0, 26, 0, 24, 0, 22, 0, 20, 0, 18, 0, 16, 0, 15};
  const int32_t pulse_percents[15] = {6, 6, 7, 7, 7, 7, 7, 6, 7, 7, 7, 7, 7, 6, 6};
  for (ChipStack& payout : payouts_) {
    set_up(payout, 9, false);
    payout.SetLabelSide(0, kLabelBelow, true);
    payout.SetLabelPulse(pulse_font, 0.0f, 15, pulse_sizes, pulse_percents);
    (void)payout.SetAmount(0);
  }
  set_up(pot_, 9, false);
  // Only the pot gets the remainder chip.
  pot_.EnableRemainderChip();
  pot_.SetLabelSide(0, kLabelAbove, true);
  (void)pot_.SetAmount(0);
  (void)pot_.SetPosition(400, 220);
  // The house stack alone uses single-pile mode.
  set_up(house_, 9, true);
  house_.SetLabelSide(0, kLabelAbove, true);
  (void)house_.SetAmount(0);
  (void)house_.SetPosition(322, 107);
}

void GutsClass::BuildDealers() {
  int32_t deck_x = 386, deck_y = -27;
  int32_t down_x[kSeats], down_y[kSeats], up_x[kSeats], up_y[kSeats];
  for (int32_t s = 0; s < kSeats; ++s) {
    down_x[s] = kGeometry[s].down.x;
    down_y[s] = kGeometry[s].down.y;
    // Face-up places derive from the plate. Seat 0's plate (248, 44) gives (254, 10) and seat 1's
    // (60, 73) gives (66, 39), matching the up column of kGeometry.
    up_x[s] = kGeometry[s].plate.x + 6;
    up_y[s] = kGeometry[s].plate.y - 34;
  }
  CardDealerSetup setup;
  setup.deck_x = &deck_x;
  setup.deck_y = &deck_y;
  setup.seat_count = kSeats;
  setup.seat_x = down_x;
  setup.seat_y = down_y;
  setup.step_x = 3;
  setup.step_y = 1;
  setup.alt_x = up_x;
  setup.alt_y = up_y;
  setup.alt_step_x = 12;
  setup.alt_step_y = 0;
  setup.cards_per_seat = kGutsHandCards;
  setup.deal_passes = kGutsHandCards;
  setup.fly_face_down = true;
  setup.reverse_order = true;
  setup.flight_time = 0.1f;
  setup.seat_gap = 0.03f;
  main_dealer_ = std::make_unique<CardDealer>(setup);
  main_dealer_->SetRedrawAll(false);
  // Each seat's cards are clipped one pixel above its plate.
  for (int32_t s = 0; s < kSeats; ++s) main_dealer_->SetSeatClipY(s, kGeometry[s].plate.y - 1);
  main_dealer_->SetHands(nullptr, nullptr, nullptr);
  // Marks that the main deal has not started for this table yet.
  main_deal_started_ = false;
  int32_t muck_down_x = 391, muck_down_y = -25, muck_up_x = 372, muck_up_y = -78;
  for (int32_t s = 0; s < kSeats; ++s) {
    CardDealerSetup muck;
    int32_t from_x[kGutsHandCards], from_y[kGutsHandCards];
    for (int32_t c = 0; c < kGutsHandCards; ++c) {
      // Each muck flight starts where that seat's face-down cards lie, using the main dealer's
      // step of 3 across and 1 down. For example, seat 0's card 2 starts at (281+6, 80+2) = (287,
      // 82).
      from_x[c] = down_x[s] + 3 * c;
      from_y[c] = down_y[s] + c;
    }
    muck.deck_origin_count = 1;
    muck.deck_x = from_x;
    muck.deck_y = from_y;
    muck.seat_count = 1;
    muck.seat_x = &muck_down_x;
    muck.seat_y = &muck_down_y;
    muck.alt_x = &muck_up_x;
    muck.alt_y = &muck_up_y;
    muck.cards_per_seat = kGutsHandCards;
    muck.deal_passes = 1;
    muck.stop_at_end = true;
    muck.constant_flight = true;
    muck.flight_time = 0.2f;
    // One muck dealer per seat, each making a single pass to the muck place and stopping at the
    // end.
    muck_dealers_[s] = std::make_unique<CardDealer>(muck);
    muck_dealers_[s]->SetRedrawAll(false);
    muck_dealers_[s]->SetHands(nullptr, nullptr, nullptr);
    muck_used_[s] = false;
  }
}

void GutsClass::BuildBars() {
  // Existing buttons are freed first, so a second Create does not add them twice.
  for (ButtonBar& bar : bars_) bar.Free();
  {
    const int32_t ids[2] = {GUTSBUTTON_ANTE, GUTSBUTTON_DECLINE};
    const int32_t xs[2] = {264, 367};
    const int32_t ys[2] = {0, 0};
    const char* files[2] = {"8000.b", "8001.b"};
    platform::RECT rects[6];
    for (platform::RECT& rect : rects) rect = platform::RECT{0, 0, 100, 30};
    const uint32_t formats[2] = {platform::DT_CENTER | platform::DT_BOTTOM | platform::DT_SINGLELINE,
                                 platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE};
    (void)bars_[GUTSBAR_ANTE].AddLabelledButtons(2, ids, xs, ys, files, rects, fonts_[1], formats);
  }
  {
    const int32_t ids[2] = {GUTSBUTTON_IN, GUTSBUTTON_OUT};
    const int32_t xs[2] = {264, 367};
    const int32_t ys[2] = {0, 0};
    const char* files[2] = {"9000.b", "9001.b"};
    (void)bars_[GUTSBAR_IN_OUT].AddButtons(2, ids, xs, ys, files);
  }
  {
    const int32_t ids[1] = {GUTSBUTTON_I_AM_BACK};
    const int32_t xs[1] = {315};
    const int32_t ys[1] = {0};
    const char* files[1] = {"4050.b"};
    (void)bars_[GUTSBAR_BACK].AddButtons(1, ids, xs, ys, files);
  }
  // Every bar starts with all buttons hidden and slides between y 488 when shown and y 517 when
  // hidden.
  for (ButtonBar& bar : bars_) {
    bar.SetAlwaysRedraw(false);
    bar.SetShownPosition(0, 488);
    bar.SetHiddenPosition(0, 517);
    bar.HideAllButtons();
  }
}

// ---- Game start and the frame's hooks ----------------------------------------------------------------

void GutsClass::OnGameStart() {
  // The local player is looked up before the state moves to the first join.
  UpdateLocalPlayer(false);
  game_state_ = GutsGameStateFirstJoin;
  log_.Line("Game starts leads to PacketLoop()");
}

void GutsClass::OnTableJoined(bool tournament, bool whole_units) {
  tournament_ = tournament;
  whole_units_ = whole_units;
  log_.Line(tournament ? "Tournament Table" : "Normal Table");
  // LayOutSeats read whole_units_ at Create time, so the flag is pushed into every stack already
  // built: pot, house, payouts and seat bets.
  for (ChipStack* stack : {&pot_, &house_}) stack->SetWholeUnits(whole_units);
  for (ChipStack& payout : payouts_) payout.SetWholeUnits(whole_units);
  for (GutsSeatView& seat : seats_) seat.bet.SetWholeUnits(whole_units);
}

void GutsClass::FrameBeforeWatchdog(float seconds) {
  (void)seconds;
  UpdateLocalPlayer(false);
  // This only logs a stall: the loop is waiting while both loop timers are free and every
  // animation is at rest, so nothing is left to resume it.
  if (loop_waiting_ != 0 && delay_timer_.IsFree() && instant_timer_.IsFree() && AnimationsAtRest()) {
    log_.Line("Can not return packet loop");
  }
}

void GutsClass::FrameSteps(float seconds) {
  // Each frame runs update, erase, draw, then the statistics refresh, in that order.
  UpdateFrame(seconds);
  EraseFrame();
  DrawFrame(seconds);
  ShowStatistics(false);
}

void GutsClass::FrameAfterSteps(float seconds) {
  // Time accumulates here so SendOptionFlagIfChanged can judge how long the option flag has been
  // unchanged.
  option_flag_seconds_ += seconds;
  SendOptionFlagIfChanged(true);
}

void GutsClass::OnResetToCreated() {
  // Puts the table back to its state just after Create: players, plates, timers, bars and
  // per-table flags.
  ResetTable();
  for (int32_t s = 0; s < kSeats; ++s) {
    players_[s] = GutsPlayer{};
    seats_[s].plate.HideAction();
    seats_[s].plate.StopTurnBlink();
    seats_[s].plate.ClearWinner();
    seats_[s].plate.SetOpen(true);
    seats_[s].plate.Show();
  }
  (void)house_.ReturnHome();
  turn_clock_.Stop();
  sound_timer_.Stop();
  for (ButtonBar& bar : bars_) {
    // Each bar's buttons are hidden and any slide in progress is finished before the bar is moved
    // to its new position.
    bar.HideAllButtons();
    bar.FinishSlide();
    (void)bar.Slide(true, 0);
  }
  local_seat_ = -1;
  local_seat_known_ = false;
  hand_number_ = 0;
  game_type_ = 0;
  standard_ante_ = 0;
  house_take_final_ = 0;
  time_warning_given_ = true;
  auto_ante_ = sit_out_ = tourney_sitting_out_ = seat_requested_ = false;
  // Cleared until the next OnTableJoined sets them again.
  whole_units_ = tournament_ = auto_i_am_back_ = false;
  last_option_flag_ = 0;
  option_flag_seconds_ = 0;
  notice_kind_ = 0;
  tooltip_.Leave(false);
  mouse_x_ = mouse_y_ = -1;
  hand_stats_ = GutsHandStats{};
  session_stats_ = GutsSessionStats{};
  erase_marks_.Begin();
}

// ---- Messages and timers -----------------------------------------------------------------------------

int GutsClass::OnMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
  // Messages the queued-game loop handles come first; only the rest reach the game's own cases. A
  // return of 1 means the message was handled.
  if (OnLoopMessage(message, wParam, lParam)) return 1;
  switch (message) {
    case TABLEMSG_TIMER:
      OnTimerExpired(static_cast<uint32_t>(wParam), lParam);
      return 1;
    case TABLEMSG_CARD_ANIMATION_DONE:
      OnCardAnimationDone(wParam, lParam);
      return 1;
    case TABLEMSG_CHIP_ANIMATION_DONE:
      OnChipAnimationDone(wParam, lParam);
      return 1;
    default:
      return 0;
  }
}

void GutsClass::OnTimerExpired(uint32_t slot, platform::LPARAM lparam) {
  switch (slot) {
    case GUTSTIMER_TURN:
      // When the turn runs out with the in/out bar up, auto-ante is switched off for the local
      // seat before the choice bars are hidden.
      if (local_seat_ >= 0 && BarUp(GUTSBAR_IN_OUT)) auto_ante_ = false;
      StopTimer(GUTSTIMER_TURN);
      HideChoiceBars(false);
      return;
    case GUTSTIMER_SOUND:
      // The sound parameter picks the sound: 0 plays chips, 1 plays payout, and 2 plays a flick
      // and restarts itself every 0.1 s while the main dealer is still dealing.
      switch (lparam) {
        case 0: PlaySound(GUTSSOUND_CHIPS); break;
        case 1: PlaySound(GUTSSOUND_PAYOUT); break;
        case 2:
          if (main_dealer_ != nullptr && main_dealer_->IsStarted() && !main_dealer_->IsIdle()) {
            PlaySound(GUTSSOUND_FLICK);
            (void)StartTimer(GUTSTIMER_SOUND, 0.1, 2);
          }
          break;
        default: break;
      }
      return;
    default:
      return;
  }
}

void GutsClass::OnCardAnimationDone(platform::WPARAM wparam, platform::LPARAM lparam) {
  (void)wparam;
  // lparam packs two 16-bit halves. For example, 0x00050001 gives low 1 and high 5, so
  // ResumeAfter(5, ...) runs. A low half of 0 is ignored.
  const auto low = static_cast<uint32_t>(lparam) & 0xFFFF;
  const auto high = (static_cast<uint32_t>(lparam) >> 16) & 0xFFFF;
  if (low == 0) return;
  if (high == 0) {
    ResumeAfter(0, "card animation leads to packetloop", nullptr);
  } else {
    ResumeAfter(high, nullptr, "card animation start delay timer that will lead to packetloop");
  }
}

// Maps each slot to its timer and returns whether it started. Only the sound timer keeps
// parameter_1, and only when it actually started.
bool GutsClass::StartTimer(uint32_t slot, double seconds, uint32_t parameter_1, uint32_t parameter_2) {
  (void)parameter_2;
  switch (slot) {
    case GUTSTIMER_DELAY: return delay_timer_.Start(seconds, &log_);
    case GUTSTIMER_FORCE: return leave_timer_.Start(seconds, &log_);
    case GUTSTIMER_TURN: return turn_clock_.Start(seconds, false, &log_);
    case GUTSTIMER_SOUND: {
      const bool started = sound_timer_.Start(seconds, &log_);
      if (started) sound_parameter_ = parameter_1;
      return started;
    }
    case GUTSTIMER_INSTANT: return instant_timer_.Start(seconds, &log_);
    default: return false;
  }
}

void GutsClass::StopTimer(uint32_t slot) {
  switch (slot) {
    case GUTSTIMER_DELAY: delay_timer_.Stop(); return;
    case GUTSTIMER_FORCE: leave_timer_.Stop(); return;
    case GUTSTIMER_TURN:
      // A turn clock that is already free is left alone, so the warning flag is set only when a
      // running clock is stopped.
      if (turn_clock_.Timer().IsFree()) return;
      turn_clock_.Stop();
      time_warning_given_ = true;
      return;
    case GUTSTIMER_SOUND: sound_timer_.Stop(); return;
    case GUTSTIMER_INSTANT: instant_timer_.Stop(); return;
    default: return;
  }
}

bool GutsClass::TimerRunning(uint32_t slot) const {
  // An unknown slot reports not running.
  switch (slot) {
    case GUTSTIMER_DELAY: return delay_timer_.IsRunning();
    case GUTSTIMER_FORCE: return leave_timer_.IsRunning();
    case GUTSTIMER_TURN: return turn_clock_.Timer().IsRunning();
    case GUTSTIMER_SOUND: return sound_timer_.IsRunning();
    case GUTSTIMER_INSTANT: return instant_timer_.IsRunning();
    default: return false;
  }
}

double GutsClass::TimerRemaining(uint32_t slot) const {
  // An unknown slot reports 0 seconds left.
  switch (slot) {
    case GUTSTIMER_DELAY: return delay_timer_.Remaining();
    case GUTSTIMER_FORCE: return leave_timer_.Remaining();
    case GUTSTIMER_TURN: return turn_clock_.Timer().Remaining();
    case GUTSTIMER_SOUND: return sound_timer_.Remaining();
    case GUTSTIMER_INSTANT: return instant_timer_.Remaining();
    default: return 0;
  }
}

// The game's own timers, counted down in the frame; the loop's (delay, instant) are the kit's.
void GutsClass::ServiceTimers(double seconds) {
  // The kit counts down its own loop timers; the turn and sound timers are counted down here.
  CountDownLoopTimers(seconds);
  if (turn_clock_.Countdown(seconds)) Post(TABLEMSG_TIMER, GUTSTIMER_TURN, 0);
  if (sound_timer_.Countdown(seconds)) {
    // The sound timer is stopped before the message is posted, so the handler's case 2 can start
    // it again.
    sound_timer_.Stop();
    Post(TABLEMSG_TIMER, GUTSTIMER_SOUND, static_cast<platform::LPARAM>(sound_parameter_));
  }
}

// ---- Leaving and players ----------------------------------------------------------------------------

int GutsClass::ConfirmLeave() {
  log_.Line("Want to leave table");
  // Returns 1 to stay at the table. A seated player is asked once, and a question already open
  // keeps them there. The wording depends on whether they are playing.
  if (local_seat_ >= 0) {
    if (leave_question_.IsOpen()) return 1;
    const char* text = players_[local_seat_].status == GUTS_STATUS_PLAYING
                           ? "You have chosen to leave the table.\nYour cards will be folded when it is your turn."
                           : kLeaveQuestionPlain;
    if (leave_question_.AskStays(Window(), text, "Guts Poker Table")) return 1;
  }
  // Leaving, whether unseated or confirmed, clears the message ring and returns 0.
  ring_.Clear();
  return 0;
}

void GutsClass::RefreshPlayer(const char* name) {
  // A null name is ignored. Otherwise every seat whose plate shows that name is marked for a full
  // redraw, duplicates included.
  if (name == nullptr) return;
  for (GutsSeatView& seat : seats_) {
    if (std::strcmp(seat.plate.GetUserName(), name) == 0) seat.plate.RequestFullRedraw();
  }
}

std::unique_ptr<TableGameClass> Guts_Make(TableClass* table) { return std::make_unique<GutsClass>(table); }
