// The Seven Card Stud game object: construction, Create with its pictures and widgets, release,
// the window messages, the software timers, leaving and refreshing a player.
#include "cclient/games/stud/stud.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

#include "cclient/base/banner_image_set.h"
#include "cclient/base/debug_log.h"
#include "cclient/base/lobby_sounds.h"
#include "cclient/games/stud/stud_layout.h"
#include "cclient/table/table.h"
#include "cclient/widgets/card_sheet.h"
#include "cclient/widgets/table_layout.h"

namespace {

// The site picture set's entry of the Stud table.
constexpr int32_t kBackgroundEntry = 6;

// Sound slots that play a wave file of their own; GameSounds gets this table and its length in the
// constructor. STUDSOUND_SPARE appears neither here nor in the lobby table.
constexpr GameSounds::File kSoundFiles[] = {
    {STUDSOUND_DEAL, "4220.wav"},   {STUDSOUND_DEAL_TICK, "4200.wav"}, {STUDSOUND_FOLD, "4210.wav"},
    {STUDSOUND_CHIPS, "4230.wav"},  {STUDSOUND_WINNER, "4240.wav"},    {STUDSOUND_POTS, "4250.wav"},
    {STUDSOUND_HURRY, "4260.wav"}};
// Sound slots that reuse one of the lobby's sounds instead of a file of their own.
constexpr GameSounds::Lobby kLobbySounds[] = {{STUDSOUND_CARD, GameSounds::kLobbyCard},
                                              {STUDSOUND_CLICK, GameSounds::kLobbyClick},
                                              {STUDSOUND_YOUR_TURN, GameSounds::kLobbyYourTurn}};

// Tells the QueuedGame kit how many packets its ring holds and which three timer slots it owns as
// delay, leave watchdog and instant timer. OnTimer hands exactly these three slots back to
// OnLoopMessage.
QueuedGamePolicy StudPolicy() {
  QueuedGamePolicy policy;
  policy.ring_slots = PacketRing::kSlots;
  policy.delay_slot = STUDTIMER_DELAY;
  policy.leave_slot = STUDTIMER_WATCHDOG;
  policy.instant_slot = STUDTIMER_INSTANT;
  policy.watchdog_line = "!!!start leaveTableTimer";
  return policy;
}

}  // namespace

// The table host's factory: it gets the Stud game through the common TableGameClass interface and
// owns it from then on.
std::unique_ptr<TableGameClass> SevenCards_Make(TableClass* table) { return std::make_unique<SevenCardsClass>(table); }

// The kit base is built from StudPolicy before any member. The sound set is sized by
// kStudSoundSlots, so every StudSound value up to STUDSOUND_HURRY has a slot.
SevenCardsClass::SevenCardsClass(TableClass* table)
    : QueuedGame(StudPolicy()),
      table_(table),
      sounds_(kStudSoundSlots, kSoundFiles, std::size(kSoundFiles), kLobbySounds, std::size(kLobbySounds)) {
  // Block b shows seat record b and record b is shown in block b. BlockOf reads display_slot, so
  // this identity mapping is where every seat lookup starts. Create and OnResetToCreated set it
  // again.
  for (int32_t b = 0; b < kStudSeats; ++b) {
    blocks_[b].record = b;
    seats_[b].display_slot = b;
  }
}

// Release runs here even when Create already ran it. Release is written to tolerate repeated
// calls.
SevenCardsClass::~SevenCardsClass() {
  log_.Line("7-card is destroyed!");
  Release();
}

// Frees the pictures, the chat line, the chips, the fonts and the sounds, then empties the packet
// ring. The log closes last, so the dispose lines still reach it.
void SevenCardsClass::Release() {
  frame_.Release();
  chat_line_.reset();
  chips_.Release();
  // Each font handle is deleted only when set, then nulled. A second Release, such as Create's
  // followed by the destructor's, deletes nothing twice.
  for (platform::HFONT* font : {&fonts_[0], &fonts_[1], &fonts_[2], &status_font_}) {
    if (*font != nullptr) platform::DeleteObject(*font);
    *font = nullptr;
  }
  log_.Line("Dispose step 1 Ends");
  sounds_.Off();
  log_.Line("Dispose step 2 Ends");
  ring_.Clear();
  // The final line is written only when a log was opened; without a debug level Create opens none.
  if (log_.IsOpen()) log_.Line("Dispose All Ends");
  log_.Close();
}

// Gives tests the timer behind a slot. The turn slot's timer lives inside the turn clock. Any slot
// outside the seven, 7 for example, answers with the spare timer.
const SoftTimer& SevenCardsClass::Timer(uint32_t slot) const {
  switch (slot) {
    case STUDTIMER_DELAY: return delay_timer_;
    case STUDTIMER_TURN: return turn_clock_.Timer();
    case STUDTIMER_SOUND: return sound_timer_;
    case STUDTIMER_REFUND: return refund_timer_;
    case STUDTIMER_WATCHDOG: return leave_timer_;
    case STUDTIMER_INSTANT: return instant_timer_;
    default: return spare_timer_;
  }
}

// Parsing is done by Stud_ParsePacket, which also gets layout_flag_ and the log to update while it
// reads.
std::unique_ptr<GameRecord> SevenCardsClass::ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length) {
  return Stud_ParsePacket(type, payload, length, &layout_flag_, &log_);
}

// A packet that failed to parse has no record and is not dumped.
void SevenCardsClass::DumpPacket(uint32_t type, const GameRecord* record) {
  if (record != nullptr) Stud_DumpPacket(type, *record, local_seat_, &log_);
}

// With the ring full, the packet is parsed only to learn whether it is readable. Unreadable gives
// 1; readable is logged as dropped and gives 0. Nothing is queued in either case.
int SevenCardsClass::HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) {
  if (ring_.Count() >= ring_.Capacity()) {
    // The ring is full: the packet is lost, and the log says so.
    if (ParsePacket(type, payload, length) == nullptr) return 1;
    log_.LabelNumber("Packet ring is full, packet dropped", type);
    return 0;
  }
  // The log line appears only once the game has started, with an empty ring, when the kit says the
  // packet may run on arrival. The kit's HandlePacket then queues or runs it.
  if (game_started_ != 0 && ring_.Count() == 0 && MayRunOnArrival()) log_.Line("Enter packetLoop by first packet...");
  return QueuedGame::HandlePacket(type, payload, length);
}

// ---- Create ----------------------------------------------------------------------------------------

const char* SevenCardsClass::Create(platform::HINSTANCE instance) {
  // Release first, so a repeated Create frees the previous pictures, fonts and chips before
  // loading new ones.
  Release();
  if (DebugLevel > 0) (void)log_.Open("7cardsLog.log", "7cardsLog%d.log");
  instance_ = instance;
  // No seat is the local player's until the server assigns one.
  local_seat_ = -1;
  StopAllTimers();
  for (int32_t b = 0; b < kStudSeats; ++b) {
    blocks_[b].record = b;
    seats_[b].display_slot = b;
  }
  // A failing background returns its error text at once, leaving fonts, bars and stacks unmade.
  // Later steps depend on this order: fonts before the bars that take fonts_[0] and fonts_[2],
  // chips before the stacks that take their images.
  if (const char* error = LoadBackground()) return error;
  (void)ChipSet_LoadPokerStrip(&chips_, &drawer_);
  CreateFonts();
  LoadOptionBar();
  LoadButtonBars();
  LoadButtonList();
  LoadPopUp();
  SetupSeats();
  SetupPotStacks();
  SetupWorkStacks();
  (void)StudLayout_SetUpAnimator(&animator_, &drawer_, frame_.BackBuffer(), FaceSheet());
  stats_.Reset();
  chat_line_ = std::make_unique<ChatInputLine>(550, 501, 225, 15);
  game_state_ = SEVENCARDS_FIRST_JOIN_TABLE;
  ring_.Clear();
  // Sound follows the main setting each time the table is created.
  if (Main_IsSoundEnabled()) {
    SoundOn();
  } else {
    SoundOff();
  }
  auto_ante_ = 0;
  sit_out_next_hand_ = 0;
  tournament_sit_out_ = 0;
  // Auto-muck starts on, the same default OnResetToCreated restores.
  auto_muck_ = 1;
  turn_clock_.SetWarning(false);
  refund_seat_ = -1;
  sit_out_clock_ = 0;
  layout_flag_ = 0;
  ResetForNextHand();
  frame_.RedrawEverything();
  // nullptr tells the host that Create succeeded.
  return nullptr;
}

// The picture path is entry 6 of the site's banner set; the frame loads it with "8table.a". The
// host table then learns the new back buffer and background DCs.
const char* SevenCardsClass::LoadBackground() {
  const std::string site = GlobalBannerImageSet().GetPath(kBackgroundEntry);
  if (const char* error = frame_.LoadBackground(site.c_str(), "8table.a")) return error;
  if (table_ != nullptr) {
    table_->SetBackBufferDC(frame_.BackBuffer());
    table_->SetBackgroundDC(frame_.Background());
  }
  // A new back buffer needs fonts_[0] selected again. During Create the fonts are still null here,
  // so CreateFonts does the selection.
  if (fonts_[0] != nullptr) (void)platform::SelectObject(frame_.BackBuffer(), fonts_[0]);
  return nullptr;
}

// On failure nothing is redrawn and false is returned; on success the whole table is repainted on
// the new picture.
bool SevenCardsClass::ReloadBackground() {
  if (LoadBackground() != nullptr) return false;
  RedrawAll();
  return true;
}

// Three 14-pixel fonts: index 0 of weight 500, indexes 1 and 2 of weight 700. A 12-pixel weight
// 500 font is made for the all-ins text.
void SevenCardsClass::CreateFonts() {
  const int32_t weights[3] = {500, 700, 700};
  for (int32_t i = 0; i < 3; ++i) {
    platform::LOGFONT font;
    MakeFont(&font, 14, weights[i], nullptr);
    fonts_[i] = platform::CreateFontIndirect(&font);
  }
  platform::LOGFONT status;
  MakeFont(&status, 12, 500, nullptr);
  status_font_ = platform::CreateFontIndirect(&status);
  if (frame_.HasSurfaces()) (void)platform::SelectObject(frame_.BackBuffer(), fonts_[0]);
}

// The 17 buttons are described by parallel arrays: button i has ids[i], sits at (xs[i], ys[i]) and
// uses picture cell cells[i]. Several ids share a place and a cell; for example ids 45 and 43 both
// sit at (96, 4) with cell 3.
void SevenCardsClass::LoadOptionBar() {
  option_bar_.Free();
  (void)option_bar_.LoadBackground("4301.b", false, 0xFFFFFF);
  const int32_t ids[17] = {32, 34, 33, 35, 37, 41, 42, 46, 45, 43, 44, 36, 39, 40, 47, 48, 49};
  const int32_t xs[17] = {7, 7, 96, 96, 197, 197, 298, 298, 96, 96, 96, 197, 197, 197, 298, 197, 298};
  const int32_t ys[17] = {4, 19, 4, 19, 4, 19, 4, 4, 4, 4, 19, 4, 4, 19, 4, 4, 4};
  const int32_t cells[17] = {0, 1, 2, 3, 4, 5, 6, 7, 3, 3, 3, 4, 5, 5, 6, 5, 6};
  const int32_t sizes[16] = {84, 14, 84, 14, 96, 14, 96, 14, 96, 14, 96, 14, 84, 14, 84, 14};
  (void)option_bar_.AddButtons(17, ids, xs, ys, cells, "4303.b", sizes, nullptr, fonts_[2], nullptr);
  option_bar_.SetAlwaysRedraw(false);
  // Shown at y 479, hidden at y 517: hiding slides the bar 38 pixels down.
  option_bar_.SetShownPosition(143, 479);
  option_bar_.SetHiddenPosition(143, 517);
  option_bar_.DisableAllOptions();
  static const struct {
    int32_t id;
    const char* label;
  } kLabels[] = {{33, "Check"},    {32, "Fold"},           {34, "Check/Fold"},   {40, "Raise Any"},
                 {44, "Call Any"}, {35, "Check/Call Any"}, {41, "Bet/Raise Any"}};
  for (const auto& label : kLabels) (void)option_bar_.SetOptionText(label.id, label.label);
  option_bar_.DisableAllOptions();
  // The bar slides only for a seated player; an observer's bar stays where it was placed.
  if (local_seat_ >= 0) (void)option_bar_.Slide(false, -1.0f);
}

// Every button takes three rectangles, stored at rects[3*i] to rects[3*i+2]. A button with real
// rectangles gets format 41; one given `none` gets 0. So ante button 13 gets 41 and 14 gets 0.
void SevenCardsClass::LoadButtonBars() {
  const platform::RECT wide[3] = {{0, 0, 107, 30}, {0, 0, 107, 30}, {2, 0, 107, 31}};
  const platform::RECT none[3] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  {
    const int32_t ids[2] = {STUDCMD_ANTE, STUDCMD_ANTE_SECOND};
    const int32_t xs[2] = {237, 338};
    const int32_t ys[2] = {0, 0};
    const char* files[2] = {"8000.b", "8001.b"};
    platform::RECT rects[6];
    for (int32_t c = 0; c < 3; ++c) {
      rects[c] = wide[c];
      rects[3 + c] = none[c];
    }
    const uint32_t formats[2] = {41, 0};
    ante_bar_.Free();
    (void)ante_bar_.AddLabelledButtons(2, ids, xs, ys, files, rects, fonts_[0], formats);
  }
  {
    // The three rectangle sets differ in width (99, 78, 70). The 70 set starts at x 22.
    const platform::RECT r99[3] = {{0, 0, 99, 30}, {0, 0, 99, 30}, {2, 0, 99, 31}};
    const platform::RECT r78[3] = {{0, 0, 78, 30}, {0, 0, 78, 30}, {2, 0, 78, 31}};
    const platform::RECT r70[3] = {{22, 0, 70, 30}, {22, 0, 70, 30}, {24, 0, 70, 31}};
    const struct {
      int32_t id, x;
      const char* file;
      const platform::RECT* rects;
    } kButtons[14] = {{15, 237, "4031.b", none}, {16, 338, "4011.b", r99}, {17, 439, "8011.b", r78},
                      {18, 237, "4021.b", r99},  {19, 338, "4091.b", r99}, {20, 439, "8091.b", r70},
                      {26, 158, "4041.b", none}, {23, 338, "8100.b", r99}, {25, 439, "8140.b", r78},
                      {27, 317, "4050.b", none}, {28, 196, "4100.b", none}, {29, 338, "4060.b", none},
                      {30, 439, "8140.b", r78},  {31, 439, "8150.b", r70}};
    // Only ys is zero-initialised here, so every action button sits at y 0 of its bar. The loop
    // fills the other arrays.
    int32_t ids[14], xs[14], ys[14] = {};
    const char* files[14];
    platform::RECT rects[42];
    uint32_t formats[14];
    for (int32_t i = 0; i < 14; ++i) {
      ids[i] = kButtons[i].id;
      xs[i] = kButtons[i].x;
      files[i] = kButtons[i].file;
      for (int32_t c = 0; c < 3; ++c) rects[3 * i + c] = kButtons[i].rects[c];
      // The test compares addresses: only entries pointing at `none` get format 0.
      formats[i] = kButtons[i].rects == none ? 0 : 41;
    }
    action_bar_.Free();
    (void)action_bar_.AddLabelledButtons(14, ids, xs, ys, files, rects, fonts_[0], formats);
  }
  // Ante and action bars share one place, shown at y 450 and hidden at y 479. Both start with
  // every button hidden.
  for (ButtonBar* bar : {&ante_bar_, &action_bar_}) {
    bar->SetAlwaysRedraw(false);
    bar->SetShownPosition(0, 450);
    bar->SetHiddenPosition(0, 479);
    bar->HideAllButtons();
  }
}

// Eight check boxes, ids 0 to 7, each at x 8 and 130 wide, with three pictures apiece. Several
// share a y. All start hidden.
void SevenCardsClass::LoadButtonList() {
  check_boxes_.Clear();
  static const struct {
    int32_t id, y, height;
    const char* files[3];
  } kBoxes[8] = {
      {0, 450, 18, {"8800.b", "8801.b", "8802.b"}}, {1, 434, 16, {"4810.b", "4811.b", "4812.b"}},
      {2, 416, 18, {"4820.b", "4821.b", "4822.b"}}, {3, 450, 18, {"8804.b", "8805.b", "8806.b"}},
      {4, 434, 16, {"4814.b", "4815.b", "4816.b"}}, {5, 416, 18, {"4824.b", "4825.b", "4826.b"}},
      {6, 434, 16, {"4830.b", "4831.b", "4832.b"}}, {7, 434, 16, {"4834.b", "4835.b", "4836.b"}},
  };
  for (const auto& box : kBoxes) {
    (void)check_boxes_.Add(box.id, 8, box.y, 130, box.height, box.files[0], box.files[1], box.files[2], nullptr);
    check_boxes_.HideButton(box.id);
  }
}

// The fold confirmation is placed at (306, 348). Its fold and check buttons sit side by side at y
// 46 inside it.
void SevenCardsClass::LoadPopUp() {
  const int32_t ids[2] = {STUDCMD_FOLD_POPUP, STUDCMD_CHECK_POPUP};
  const int32_t xs[2] = {29, 103};
  const int32_t ys[2] = {46, 46};
  const char* pressed[2] = {"4912.b", "4922.b"};
  (void)fold_confirm_.LoadBackground("4900.b", 306, 348);
  (void)fold_confirm_.AddButtons(2, ids, xs, ys, pressed, nullptr, nullptr, nullptr, fonts_[0]);
  fold_confirm_.SetAlwaysRedraw(false);
}

// Common settings of every chip stack; `single` selects the pile mode. whole_units_ is read at
// this moment, so a later change does not reach stacks already set up.
void SevenCardsClass::InitStack(ChipStack& stack, bool single) {
  const ChipPileTables& tables = ChipSet_PileTables();
  stack.Init(kPokerChipKinds, chips_.Images(), 0, 0, kPokerChipMultiples, 9, 9);
  stack.SetLayout(tables.xs, tables.ys, 1, -3, 0);
  stack.SetChipStep(1, -3);
  stack.SetPileMode(single, true);
  stack.EnableRemainderChip();
  stack.SetLabelCharSize(6, 14);
  stack.SetAlwaysRedraw(false);
  stack.SetWholeUnits(whole_units_ != 0);
}

// Picture, text area, timing and fonts of HoldemPlayerSeat are shared by all plates. Each plate
// gets the same point for both positions. Its four bet piles start with hidden labels.
void SevenCardsClass::SetupSeats() {
  HoldemPlayerSeat::LoadSharedImage("4002.b", 91, 35, 0xFF, 1);
  HoldemPlayerSeat::SetTextRect(7, 3, 83, 31);
  HoldemPlayerSeat::SetActionTiming(0.5f, 1.0f, 0.5f);
  {
    platform::LOGFONT name_font, winner_font, action_font;
    MakeFont(&name_font, 15, 500, nullptr);
    MakeFont(&winner_font, 20, 700, nullptr);
    MakeFont(&action_font, 20, 700, nullptr);
    HoldemPlayerSeat::CreateFonts(name_font, winner_font, action_font);
  }
  for (int32_t b = 0; b < kStudSeats; ++b) {
    StudSeatBlock& block = blocks_[b];
    block.plate.SetAlwaysRedraw(false);
    block.plate.SetTransparentDraw(&drawer_);
    const platform::POINT at = kStudPlates[b];
    block.plate.SetPositions(at.x, at.y, at.x, at.y);
    block.plate.SetOpen(true);
    for (int32_t k = 0; k < 4; ++k) {
      InitStack(block.piles[k], true);
      (void)block.piles[k].SetPosition(kStudBetPiles[b][k].x, kStudBetPiles[b][k].y);
      block.piles[k].ShowLabel(false);
    }
  }
  InitStack(player_chips_, true);
  InitStack(return_chips_, true);
}

// Pots 1 and 2 share the point (276, 240). The pots are the only stacks set up with single false,
// apart from the won_ piles.
void SevenCardsClass::SetupPotStacks() {
  for (int32_t i = 0; i < 3; ++i) {
    InitStack(pots_[i], false);
    pots_[i].SetLabelSide(0, 1, true);  // above the chips
  }
  (void)pots_[0].SetPosition(390, 240);
  (void)pots_[1].SetPosition(276, 240);
  (void)pots_[2].SetPosition(276, 240);
  InitStack(house_take_, true);
  // Below the chips: above them the label would lie under the cards of seat 0.
  house_take_.SetLabelSide(0, -1, true);
  // The same collect rectangle as won_[0] in SetupWorkStacks.
  house_take_.SetCollectSlot(311, 86, 330, 104);
  (void)house_take_.SetPosition(322, 107);
}

// The label pulse gets 15 steps. Each step is a (0, height) pair, with heights climbing from 14 to
// 28 by 2 and falling back to 14, plus a hold value per step; step 7, for example, is height 28
// with hold 42.
void SevenCardsClass::SetupWorkStacks() {
  platform::LOGFONT pulse;
  MakeFont(&pulse, 16, 500, nullptr);
  // Pairs of (width, height): the heights step up and down, the width follows the font.
  const int32_t heights[15] = {14, 16, 18, 20, 22, 24, 26, 28, 26, 24, 22, 20, 18, 16, 14};
  int32_t sizes[30];
  for (int32_t i = 0; i < 15; ++i) {
    sizes[2 * i] = 0;
    sizes[2 * i + 1] = heights[i];
  }
  const int32_t holds[15] = {3, 3, 6, 6, 6, 6, 6, 42, 4, 4, 4, 4, 4, 2, 0};
  for (int32_t i = 0; i < kStudSeats; ++i) {
    InitStack(won_[i], false);
    // Below the chips: the payout points of the top seats lie just under their cards.
    won_[i].SetLabelSide(0, -1, true);
    won_[i].SetLabelPulse(pulse, 0.5f, 15, sizes, holds);
  }
  won_[0].SetCollectSlot(311, 86, 330, 104);
}

void SevenCardsClass::SoundOn() { sounds_.On(); }

void SevenCardsClass::SoundOff() { sounds_.Off(); }

// Invalidates every plate showing that name, so duplicate names all repaint. A null name does
// nothing.
void SevenCardsClass::RefreshPlayer(const char* name) {
  if (name == nullptr) return;
  for (StudSeatBlock& block : blocks_) {
    if (std::strcmp(block.plate.GetUserName(), name) == 0) block.plate.Invalidate();
  }
}

// Returns 1 to keep the player at the table, either because the question is already open or
// because the answer was to stay. An unseated observer leaves at once; the ring is emptied before
// 0 is returned.
int SevenCardsClass::ConfirmLeave() {
  log_.Line("Want to leave table");
  if (local_seat_ >= 0) {
    if (leave_question_.IsOpen()) return 1;
    const char* text = seats_[local_seat_].state == STUD_SEAT_PLAYING
                           ? "You have chosen to leave the table.\nYour cards will be folded when it is your turn."
                           : kLeaveQuestionPlain;
    if (leave_question_.AskStays(Window(), text, "7 Card Stud Table")) return 1;
  }
  ring_.Clear();
  return 0;
}

// ---- Messages and timers ---------------------------------------------------------------------------

void SevenCardsClass::OnGameStart() {
  log_.Line("Game start right now");
  UpdateSeatsFromTable(false);
  log_.Line("Enter packetLoop by Game initialized...");
}

// The game-start message goes to the kit's loop but still answers 0. Timer and animation-end
// messages answer 1; anything else answers 0.
int SevenCardsClass::OnMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
  switch (message) {
    case TABLEMSG_GAME_START:
      (void)OnLoopMessage(message, wParam, lParam);
      return 0;
    case TABLEMSG_TIMER:
      OnTimer(static_cast<uint32_t>(wParam), lParam);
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

// Delay, instant and watchdog slots belong to the kit's loop. The turn slot hides the action bar
// without forcing. Sound and refund ignore a post that arrives after their timer was freed.
void SevenCardsClass::OnTimer(uint32_t slot, platform::LPARAM lparam) {
  switch (slot) {
    case STUDTIMER_DELAY:
    case STUDTIMER_INSTANT:
      (void)OnLoopMessage(TABLEMSG_TIMER, slot, lparam);
      return;
    case STUDTIMER_WATCHDOG:
      (void)OnLoopMessage(TABLEMSG_TIMER, slot, lparam);
      return;
    case STUDTIMER_TURN:
      // The clock stopped itself when it ran out (CountDownTimers).
      if (turn_clock_.Timer().IsRunning()) turn_clock_.Stop();
      (void)HideActionBar(false);
      return;
    case STUDTIMER_SOUND: {
      if (sound_timer_.IsFree()) return;
      sound_timer_.Stop();
      switch (lparam) {
        case 0: PlaySound(STUDSOUND_WINNER); break;
        case 1: PlaySound(STUDSOUND_POTS); break;
        case 3: PlaySound(STUDSOUND_FOLD); break;
        // Parameter 2 ticks every 0.1 s while cards are moving. Setting sound_parameter_ to 2
        // makes CountDownTimers post 2 again, and the ticking stops once the animator is idle.
        case 2:
          if (animator_.IsAnimating()) {
            PlaySound(STUDSOUND_DEAL_TICK);
            sound_parameter_ = 2;
            (void)sound_timer_.Start(0.1, &log_);
          }
          break;
        default: break;
      }
      return;
    }
    // When the refund flight ends, the return pile is emptied. The balance saved for refund_seat_
    // is then written to the seat, the host table and the plate texts; an out-of-range seat is
    // skipped.
    case STUDTIMER_REFUND:
      if (refund_timer_.IsFree()) return;
      refund_timer_.Stop();
      return_chips_seat_ = -1;
      (void)return_chips_.SetAmount(0);
      if (refund_seat_ >= 0 && refund_seat_ < kStudSeats) {
        seats_[refund_seat_].balance = refund_balance_;
        CopyBalanceToTable(refund_seat_);
        UpdateSeatTexts(false, true);
      }
      return;
    case STUDTIMER_SPARE:
      spare_timer_.Stop();
      return;
    default:
      return;
  }
}

// All seven slots, the turn slot through its clock.
void SevenCardsClass::StopAllTimers() {
  delay_timer_.Stop();
  turn_clock_.Stop();
  sound_timer_.Stop();
  refund_timer_.Stop();
  leave_timer_.Stop();
  spare_timer_.Stop();
  instant_timer_.Stop();
}

// The sound timer posts its parameter with its slot; the others post 0.
void SevenCardsClass::CountDownTimers(double seconds) {
  // The kit counts its three loop timers first; the turn, sound and refund timers are counted
  // here.
  CountDownLoopTimers(seconds);
  if (turn_clock_.Countdown(seconds)) Post(TABLEMSG_TIMER, STUDTIMER_TURN, 0);
  if (sound_timer_.Countdown(seconds)) Post(TABLEMSG_TIMER, STUDTIMER_SOUND, sound_parameter_);
  if (refund_timer_.Countdown(seconds)) Post(TABLEMSG_TIMER, STUDTIMER_REFUND, 0);
}

// Any card animation, or any chip stack with a message still to deliver, keeps the loop waiting.
// The player and return piles count only while assigned to a seat.
bool SevenCardsClass::AnimationsAtRest() const {
  if (animator_.IsAnimating()) return false;
  for (const ChipStack& pot : pots_) {
    if (pot.HasPendingMessage()) return false;
  }
  if (house_take_.HasPendingMessage()) return false;
  if (player_chips_seat_ >= 0 && player_chips_.HasPendingMessage()) return false;
  if (return_chips_seat_ >= 0 && return_chips_.HasPendingMessage()) return false;
  for (const ChipStack& pile : won_) {
    if (pile.HasPendingMessage()) return false;
  }
  for (const StudSeatBlock& block : blocks_) {
    for (const ChipStack& pile : block.piles) {
      if (pile.HasPendingMessage()) return false;
    }
  }
  return true;
}

// Bet piles jump home, keeping their amounts. Bets that were flying to the pots count as arrived.
// Won, player and return piles are emptied and unassigned.
void SevenCardsClass::ForceEndAnimations() {
  for (StudSeatBlock& block : blocks_) {
    for (ChipStack& pile : block.piles) {
      pile.StopMove();
      (void)pile.ReturnHome();
    }
    if (block.moving_in != 0) {
      block.moving_in = 0;
      block.gathered = 1;
    }
  }
  for (ChipStack& pile : won_) {
    pile.StopMove();
    (void)pile.SetAmount(0);
  }
  for (ChipStack* pile : {&player_chips_, &return_chips_}) {
    pile->StopMove();
    (void)pile->SetAmount(0);
  }
  player_chips_seat_ = -1;
  return_chips_seat_ = -1;
}

// Returns the table to its state right after Create. Timers and animations stop, every seat record
// is reset with the identity block mapping, bars and the pop-up close, and hand, round, modes and
// statistics go back to their defaults.
void SevenCardsClass::OnResetToCreated() {
  StopAllTimers();
  animator_.Stop();
  ResetForNextHand();
  for (int32_t s = 0; s < kStudSeats; ++s) {
    seats_[s] = StudSeatRecord{};
    seats_[s].display_slot = s;
    blocks_[s].record = s;
  }
  (void)HideActionBar(true);
  HideAnteBar();
  option_bar_.DisableAllOptions();
  (void)fold_confirm_.Close();
  local_seat_ = -1;
  hand_ = 0;
  round_ = 0;
  layout_flag_ = 0;
  tournament_ = 0;
  whole_units_ = 0;
  auto_ante_ = 0;
  sit_out_next_hand_ = 0;
  tournament_sit_out_ = 0;
  auto_muck_ = 1;
  sit_out_last_sent_ = 0;
  i_am_back_requested_ = 0;
  offer_ = StudOffer{};
  stats_ = StudStatistics{};
}
