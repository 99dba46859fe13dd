// The Black Jack game module: one BlackJackClass per open Black Jack table, made, driven and
// destroyed by the table host (TableClass) through the game-module interface.
//
// It owns everything drawn inside the table window for the game: five seat plates and the
// dealer's position, each with two hands (the second after a split), their bet and insurance
// chip stacks and total labels; the card animator; the chip tray, the check lights and the turn
// marker; the seven button bars (deal, hit, stand, double, split, rebet, and the insurance bar
// with even money and pass); the pre-selection option bar; the dealer-button sprite; the back
// buffer and table picture; the packet ring, the loop and eight software timers (the kit); and
// the module's log "bjackLog.log".
//
// Where the code lives:
//   blackjack.cpp             construction, Create and its resources, release, messages, timers,
//                             the local seat, leaving
//   blackjack_loop.cpp        the packet loop by game state, the action sub-machine, the dealer's
//                             cards, the result walk, the card re-entry
//   blackjack_appliers.cpp    what each packet does to seats, hands, stacks and labels
//   blackjack_chips.cpp       the chip moves and their continuation, betting with the tray
//   blackjack_choices.cpp     the decision controls, the option bar, automatic play, the senders,
//                             the keyboard
//   blackjack_draw.cpp        the frame: update, erase, draw, present
//   blackjack_input.cpp       the mouse
//   blackjack_statistics.cpp  the session statistics' counting and texts (the table feeds them
//                             from blackjack.cpp)
//
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "cclient/games/blackjack/blackjack_animator.h"
#include "cclient/games/blackjack/blackjack_packets.h"
#include "cclient/games/blackjack/blackjack_statistics.h"
#include "cclient/games/blackjack/check_lights.h"
#include "cclient/games/blackjack/chip_tray.h"
#include "cclient/games/blackjack/hand_label.h"
#include "cclient/games/blackjack/turn_marker.h"
#include "cclient/games/kit/chip_set.h"
#include "cclient/games/kit/erase_marks.h"
#include "cclient/games/kit/game_frame.h"
#include "cclient/games/kit/game_sounds.h"
#include "cclient/games/kit/leave_question.h"
#include "cclient/games/kit/queued_game.h"
#include "cclient/games/kit/seat_tooltip.h"
#include "cclient/games/kit/turn_clock.h"
#include "cclient/widgets/bitmap_file.h"
#include "cclient/widgets/button_bar.h"
#include "cclient/widgets/chat_box.h"
#include "cclient/widgets/chip_stack.h"
#include "cclient/widgets/holdem_option_bar.h"
#include "cclient/widgets/holdem_player_seat.h"
#include "cclient/widgets/sprite.h"
#include "cclient/widgets/transparent_draw.h"

class TableClass;

// The game states (0 not started and -1 error are the kit's).
enum BlackJackGameState : int32_t {
  BLACKJACK_FIRST_JOIN = 1,
  BLACKJACK_INSIDE_GAME = 2,
  BLACKJACK_SHOW_DEALER_CARDS = 3,
  BLACKJACK_SHOW_RESULT = 4,
  BLACKJACK_BEGINNING_NEXT_HAND = 5,
};

// The eight software timer slots (the message 7000's wParam).
enum BlackJackTimerSlot : uint32_t {
  BJTIMER_CHIPS = 0,      // a chip flight's pause before its stack goes home
  BJTIMER_DELAY = 1,      // the loop's delay
  BJTIMER_WATCHDOG = 2,   // the loop's leave-packet timer
  BJTIMER_DECISION = 3,   // the local player's decision time, with its countdown bar
  BJTIMER_SOUND = 4,      // deal and chip sounds
  BJTIMER_AUTO_PLAY = 5,  // the automatic choice
  BJTIMER_UNUSED = 6,
  BJTIMER_INSTANT = 7,    // the loop's instant timer
};

// This game's end messages: its cards report on 8000, its chips on 9000.
constexpr uint32_t BLACKJACK_CARDS_DONE = 8000;
constexpr uint32_t BLACKJACK_CHIPS_DONE = 9000;

// The kinds of card animation in message 8000's wParam.
enum BlackJackCardKind : uint32_t {
  BJCARDS_DEAL = 0,
  BJCARDS_ONE_CARD = 1,
  BJCARDS_PEEK = 2,
  BJCARDS_REVEAL = 3,
  BJCARDS_SWEEP = 4,
};

// Message 9000's wParam: the flight's kind in the high 16 bits, its low word as the kind says.
// Kinds 6, 7 and 8 are the bet's own moves; the others name the stack that flew by its position
// and slot (low word = position x 4 + slot: slot 0 and 1 the hands, 2 the insurance), so that a
// push returning a bet home and the second leg of a payment, which land at the same point, each
// go on their own way.
enum BlackJackChipKind : uint32_t {
  BJCHIPS_TO_DEALER = 1,       // a bet or insurance collected
  BJCHIPS_BACK_HOME = 2,       // a push: the bet goes back to its seat
  BJCHIPS_PAY_FIRST_LEG = 3,   // the dealer's chips reached the hand's (or insurance's) pay point
  BJCHIPS_PAY_SECOND_LEG = 4,  // bet and pay on their way to the seat
  BJCHIPS_INSURANCE_PLACED = 5,
  BJCHIPS_FROM_SEAT = 6,  // low word 1: a double or split (the loop goes on); 0: a rebet (the deal follows)
  BJCHIPS_FROM_TRAY = 7,  // lParam: the position in the high word, the chip's value in the low
  BJCHIPS_TO_SEAT = 8,    // ReturnBetToSeat; low word the seat, lParam the refund flag
};
constexpr int32_t kBlackJackInsuranceSlot = 2;

// Table sound slots.
enum BlackJackSound : int32_t {
  BJSOUND_DEAL = 0,      // "4200.wav"
  BJSOUND_DISCARD,       // "4210.wav"
  BJSOUND_SPARE_1,       // "4220.wav"
  BJSOUND_CIRCLE,        // "4230.wav"
  BJSOUND_CHIPS,         // "4240.wav"
  BJSOUND_DEALER_CHIPS,  // "4250.wav"
  BJSOUND_SPARE_2,       // "4260.wav"
  BJSOUND_CLICK,         // the lobby's click
  BJSOUND_YOUR_TURN,     // the lobby's your-turn sound
  kBlackJackSoundSlots
};

// Button ids (bars and option bar).
enum BlackJackButton : int32_t {
  BJBUTTON_DEAL = 0,
  BJBUTTON_SPLIT = 1,
  BJBUTTON_HIT = 2,
  BJBUTTON_STAND = 3,
  BJBUTTON_DOUBLE = 4,
  BJBUTTON_REBET = 6,
  BJBUTTON_INSURANCE = 7,
  BJBUTTON_EVEN_MONEY = 8,
  BJBUTTON_PASS = 9,
  BJOPTION_SPLIT = 10,
  BJOPTION_HIT = 11,
  BJOPTION_STAND = 12,
  BJOPTION_DOUBLE = 13,
};

// The seven button bars.
enum BlackJackBar : int32_t {
  BJBAR_DEAL = 0,
  BJBAR_HIT,
  BJBAR_STAND,
  BJBAR_DOUBLE,
  BJBAR_SPLIT,
  BJBAR_REBET,
  BJBAR_INSURANCE,
  kBlackJackBars
};

// Seat statuses.
constexpr int32_t kBlackJackSeatEmpty = 0;
constexpr int32_t kBlackJackSeatSeated = 50;
constexpr int32_t kBlackJackSeatDealtIn = 60;

// One of the six positions: the five seats and the dealer (5).
struct BlackJackPosition {
  HoldemPlayerSeat plate;
  ChipStack bets[2];     // hand 0, hand 1 (seats only); the dealer's bets[0] is the dealer's stack
  ChipStack insurance;   // seats only
  bool split = false;
  HandLabel labels[2];
  bool special = false;  // the blackjack picture shows over the position
  bool special_dirty = false;
  platform::RECT special_rect{-1, -1, -1, -1};  // where it was last drawn
};

// A seat's player.
struct BlackJackSeat {
  char name[HoldemPlayerSeat::kTextSize] = {};
  char user_name[HoldemPlayerSeat::kUserNameSize] = {};
  int32_t status = kBlackJackSeatEmpty;
  int64_t balance = 0;  // as shown: it moves with the chips, ahead of or behind the server's
  int32_t position = 0;
};

class BlackJackClass : public QueuedGame {
 public:
  static constexpr int32_t kSeats = 5;
  static constexpr int32_t kPositions = 6;
  static constexpr int32_t kDealer = 5;
  static constexpr int32_t kRingSlots = 20;

  explicit BlackJackClass(TableClass* table);
  ~BlackJackClass() override;
  BlackJackClass(const BlackJackClass&) = delete;
  BlackJackClass& operator=(const BlackJackClass&) = delete;

  // ---- The game-module interface ----
  bool ReloadBackground() override;
  void RedrawAll() override;
  [[nodiscard]] const char* Create(platform::HINSTANCE instance) override;
  platform::HDC GetBackBufferDC() const override { return frame_.BackBuffer(); }
  platform::HDC GetBackgroundDC() const override { return frame_.Background(); }
  void Tick(platform::HWND table_window, float seconds) override { RunFrame(table_window, seconds); }
  void OnPaint() override { frame_.RedrawEverything(); }
  void OnChar(int character) override;
  int OnMouseMove(int32_t x, int32_t y, int left_button_held) override;
  int OnLButtonDown(int32_t x, int32_t y) override;
  int OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) override;
  void OnRButtonUp(platform::HINSTANCE instance, platform::HWND table_window, int32_t x, int32_t y) override;
  int OnMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) override;
  int ConfirmLeave() override;
  void SoundOff() override { sounds_.Off(); }
  void SoundOn() override { sounds_.On(); }
  void RefreshPlayer(const char* name) override;

  // ---- Senders ----
  void SendDeal(uint32_t cents);
  void SendResponse(int32_t button_id);
  void SendFinishHand();

  // ---- What tests and neighbours read ----
  TableClass* Table() const { return table_; }
  int32_t LocalSeat() const { return local_seat_; }
  int32_t BettingSeat() const { return betting_seat_; }
  uint32_t HandNumber() const { return hand_number_; }
  int32_t TableKind() const { return table_kind_; }
  int32_t DealerButton() const { return dealer_button_; }
  uint32_t MinimumBet() const { return min_bet_; }
  uint32_t MaximumBet() const { return max_bet_; }
  uint32_t LastBet() const { return last_bet_; }
  bool HandUnderWay() const { return hand_under_way_; }
  bool NewGameSeen() const { return new_game_seen_; }
  bool AutoPlay() const { return auto_play_; }
  int32_t Step() const { return ring_.step; }
  const BlackJackSeat& Seat(int32_t seat) const { return seats_[seat]; }
  const BlackJackPosition& Position(int32_t position) const { return positions_[position]; }
  const BlackJackAnimator& Animator() const { return animator_; }
  const ChipTray& Tray() const { return tray_; }
  const CheckLights& Lights() const { return lights_; }
  const TurnMarker& Marker() const { return marker_; }
  const ButtonBar& Bar(BlackJackBar bar) const { return bars_[bar]; }
  const HoldemOptionBar& OptionBar() const { return option_bar_; }
  const ChipStack& FlyingStack() const { return flying_; }
  const GameFrame& Frame() const { return frame_; }
  const BlackJackStatistics& Statistics() const { return stats_; }
  const SoftTimer& ChipsTimer() const { return chips_timer_; }
  const SoftTimer& DecisionTimer() const { return turn_clock_.Timer(); }
  const SoftTimer& SoundTimer() const { return sound_timer_; }
  const SoftTimer& AutoPlayTimer() const { return auto_timer_; }
  const SeatTooltip& Tooltip() const { return tooltip_; }
  const SpriteClass& DealerButtonSprite() const { return dealer_sprite_; }

  // ---- Pure rules the table applies (blackjack_choices.cpp) ----
  // The automatic player's pick among the allowed decisions, taken in the order split, double,
  // stand, hit: the response id, or -1 when none is allowed. `draw` is a uniform draw in [0, 1).
  static int32_t AutoPlayChoice(bool split, bool double_down, bool stand, bool hit, double draw);

 protected:
  // ---- The kit's loop ----
  std::unique_ptr<GameRecord> ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length) override;
  void DumpPacket(uint32_t type, const GameRecord* record) override { BlackJack_DumpPacket(type, record, &log_); }
  LoopOutcome ProcessHead(uint32_t type, GameRecord* record) override;
  int32_t LocalSeatForLog() const override { return local_seat_; }
  const char* ErrorStatusLine() const override { return "BlackJack is in Error status"; }
  bool AnimationsAtRest() const override;
  bool MayRunOnArrival() const override { return LoopTimersFree() && chips_timer_.IsFree(); }
  void OnGameStart() override;
  void OnResetToCreated() override;
  const TableClass* HostTable() const override { return table_; }
  bool FrameReady() const override { return frame_.HasSurfaces(); }
  void FrameBeforeWatchdog(float seconds) override;
  void FrameSteps(float seconds) override;
  void FrameStepsUndrawn(float seconds) override;
  void OnTableJoined(bool tournament, bool whole_units) override;
  void PresentFrame(platform::HWND table_window) override { frame_.Present(table_window); }

 private:
  friend class BlackJackTableTest;

  // ---- Create and resources (blackjack.cpp) ----
  void Release();
  const char* LoadBackground();
  void LoadChips();
  void LoadLabels();
  void LoadTray();
  void BuildBars();
  void BuildOptionBar();
  void LayOutAnchors();
  void MakeFonts();
  // The table font stays selected in the back buffer between frames: the chat box wraps the lines
  // that arrive between frames with the back buffer's font, and draws them in it.
  void KeepTableFont();
  void SyncLocalSeat(bool first);
  void OnTimerExpired(uint32_t slot);
  void ServiceTimers(double seconds);
  bool StartChipsTimer(double seconds, platform::WPARAM code, platform::LPARAM more);
  bool StartSoundTimer(double seconds, int32_t code, int32_t count);
  void PlaySound(BlackJackSound sound) { sounds_.Play(sound); }
  void LogLine(const char* text) { log_.Line(text); }
  void LogLabelNumber(const char* label, int64_t number) { log_.LabelNumber(label, number); }

  // ---- The loop (blackjack_loop.cpp) ----
  LoopOutcome FirstJoin(uint32_t type, GameRecord* record);
  LoopOutcome BeginningNextHand(uint32_t type, GameRecord* record);
  LoopOutcome InsideGame(uint32_t type, GameRecord* record);
  LoopOutcome ActionSteps(BlackJackActionRecord& record);
  LoopOutcome PreviousHandCards(BlackJackActionRecord& record);
  LoopOutcome AfterHandCards(BlackJackActionRecord& record);
  void LayMissingCards(const BlackJackActionRecord& record);
  LoopOutcome ShowDealerCards(BlackJackScoreRecord& record);
  LoopOutcome ShowResult(BlackJackScoreRecord& record);
  LoopOutcome JoinAtShowdown(BlackJackScoreRecord& record);
  LoopOutcome DealRejected();
  void EnterErrorState(const BlackJackFatalErrorRecord& record);
  bool CheckHandNumber(uint32_t hand);
  void OnCardAnimationDone(uint32_t kind, platform::LPARAM lparam);
  void ResumeLoop(uint32_t pause_ms);
  bool NextResultHand(bool include_current);

  // ---- Appliers (blackjack_appliers.cpp) ----
  void ApplySeatStatus(const uint8_t* status);
  void SetDealerButton(int32_t seat);
  void ApplyPlayerStatus(const BlackJackPlayerStatusRecord& record);
  enum class ActionMode { kFull, kStep, kMoney };
  void ApplyAction(const BlackJackActionRecord& record, ActionMode mode);
  void ApplyScore(const BlackJackScoreRecord& record, bool with_view);
  bool ShowPreviousAction(const BlackJackActionRecord& record);
  void ResetTable();
  void HideAllControls();
  void UpdateHandTotal(int32_t position, int32_t hand, bool soft);
  void ShowHandResult(int32_t position, int32_t hand, int32_t result);
  void PlaceLabels(int32_t position);
  bool DealCard(int32_t position, int32_t hand, int32_t value);
  void SetSplitLayout(int32_t position, bool split);
  void PlaceStacks(int32_t position);
  void SetSpecialPicture(int32_t position, bool shown);
  void SetHandCards(int32_t position, int32_t hand, const BlackJackCards& cards, int32_t hold_back);
  void UpdateSeatTexts();
  void SetSeatText(int32_t seat);
  void ShowActionText(int32_t seat, const char* text);
  void PointAtHand(int32_t seat, int32_t hand);
  int32_t BetPointX(int32_t seat, int32_t hand) const;
  int32_t BetPointY(int32_t seat, int32_t hand) const;
  // Where the hand's bet stack is placed (its anchor, the bet point, is the stack's foot).
  platform::POINT BetStackAt(int32_t seat, int32_t hand) const;

  // ---- Chips (blackjack_chips.cpp) ----
  bool MoveChipFromTray(int32_t value);
  bool MoveBetFromSeat(int32_t seat, int32_t hand, int32_t amount, bool split);
  bool DoubleBet(int32_t seat, int32_t hand);
  bool ReturnBetToSeat(int32_t seat, int32_t amount, bool refund, bool at_once);
  bool CollectBet(int32_t seat, int32_t hand);
  bool ReturnBet(int32_t seat, int32_t hand);
  bool PayBet(int32_t seat, int32_t hand, int32_t amount);
  bool PayInsurance(int32_t seat, int32_t amount);
  bool PlaceInsurance(int32_t seat, int32_t amount, bool post);
  bool CollectInsurance(int32_t seat, bool post);
  void OnChipAnimationDone(platform::WPARAM wparam, platform::LPARAM lparam);
  void StartBetting();
  bool RebetAllowed() const;
  bool RestartBettingWhenDue();
  void OnTrayChip(int32_t chip);
  void OnCirclePress(bool add);
  void OnDealButton();
  void OnRebetButton();
  bool InBettingCircle(int32_t x, int32_t y) const;
  ChipStack& Stack(int32_t position, int32_t slot);
  static void FlyFromWhereItLies(ChipStack& stack);

  // ---- Choices (blackjack_choices.cpp) ----
  void ShowOptions(const BlackJackActionRecord& record);
  void ShowInsuranceBar(bool insurance, bool even_money, bool pass);
  void ShowDecisionBars(bool stand, bool hit, bool double_down, bool split);
  void HideDecisionBars();
  static void EndSlideOut(ButtonBar& bar);
  void ShowOptionBar(const BlackJackActionRecord& record);
  bool SendPreselectedOption(const BlackJackActionRecord& record);
  void OnDecisionButton(int32_t id);
  void OnInsuranceButton(int32_t id);
  void OnAutoPlayTimer();
  void ToggleAutoPlay();

  // ---- Drawing (blackjack_draw.cpp) ----
  void UpdateFrame(float seconds);
  void EraseFrame();
  void DrawFrame(float seconds);
  void MarkOverlapping(const platform::RECT& rect);

  // ---- Input (blackjack_input.cpp) ----
  int32_t PlateAt(int32_t x, int32_t y) const;

  // ---- Statistics (blackjack_statistics.cpp) ----
  void StartStatistics();
  void NoteAction(const BlackJackActionRecord& record);
  void RecordHandStatistics(const BlackJackScoreRecord& record);
  void UpdateStatistics();
  int32_t LabelStateOf(int32_t position, int32_t hand) const;

  TableClass* table_ = nullptr;
  platform::HINSTANCE instance_ = nullptr;
  GameFrame frame_;
  TransparentDraw drawer_;
  BlackJackAnimator animator_;
  BlackJackPosition positions_[kPositions];
  BlackJackSeat seats_[kSeats];
  ChipSet chips_;
  ChipImage* chip_images_[6] = {};  // five values and the marker
  std::unique_ptr<ChipImage> marker_image_;
  ChipStack flying_;
  ChipTray tray_;
  CheckLights lights_;
  TurnMarker marker_;
  ButtonBar bars_[kBlackJackBars];
  HoldemOptionBar option_bar_;
  SpriteClass dealer_sprite_;
  std::unique_ptr<ChatInputLine> chat_line_;
  BitmapFile special_picture_;
  bool special_loaded_ = false;
  GameSounds sounds_;
  LeaveQuestion leave_question_;
  // Stack labels, (spare), (spare), hand labels, the option bar; the option bar's (height 14, weight
  // 700) is also the table font, the one every table's chat and status strip use.
  platform::HFONT fonts_[5] = {};
  static constexpr int kTableFont = 4;

  // Timers besides the loop's: the chips timer with the flight's codes, the decision clock, the
  // sounds with their code and count, and automatic play with its code.
  SoftTimer chips_timer_{BJTIMER_CHIPS, "chip timer is in use"};
  platform::WPARAM chips_timer_code_ = 0;
  platform::LPARAM chips_timer_more_ = 0;
  TurnClock turn_clock_{BJTIMER_DECISION, {19, 501, 135, 514}};
  SoftTimer sound_timer_{BJTIMER_SOUND, "sound timer is in use"};
  int32_t sound_code_ = 0;
  int32_t sound_count_ = 0;
  SoftTimer auto_timer_{BJTIMER_AUTO_PLAY, "auto play timer is in use"};
  int32_t auto_code_ = 0;

  // The game.
  int32_t local_seat_ = -1;
  int32_t betting_seat_ = 2;
  uint32_t hand_number_ = 0;
  int32_t dealer_button_ = -1;
  int32_t cursor_seat_ = 0;
  int32_t cursor_hand_ = 0;
  int32_t walk_start_seat_ = 0;
  uint8_t walk_results_[kSeats][2] = {};
  int64_t noted_balance_ = 0;
  uint32_t total_hands_ = 0;
  uint32_t last_bet_ = 0;
  bool new_game_seen_ = false;
  bool hand_under_way_ = false;
  bool hand_started_ = false;
  bool first_layout_after_reset_ = true;
  uint32_t min_bet_ = 0;
  uint32_t max_bet_ = 0;
  bool balances_known_ = true;
  int64_t server_balances_[kSeats] = {};  // the last balances the server gave
  int64_t betting_balances_[kSeats] = {};  // remembered when the tray opens
  int32_t table_kind_ = 0;
  bool whole_units_ = false;
  bool auto_play_ = false;
  uint32_t auto_play_seed_ = 0;
  bool dealing_dealer_cards_ = false;  // sub-step 0 of the dealer's cards: labels without the soft form
  platform::RECT option_bar_drawn_{-1, -1, -1, -1};  // where the option bar was last painted
  SeatTooltip tooltip_;  // the name of another player whose seat the pointer rests on
  int32_t mouse_x_ = -1;
  int32_t mouse_y_ = -1;

  // Statistics.
  BlackJackStatistics stats_;
  bool stats_recording_ = false;
  int32_t noted_finals_[2] = {-1, -1};

  // The frame's erased areas.
  EraseMarks erase_marks_{&frame_};
};

// Makes the game object (the table host's maker for game type 5).
std::unique_ptr<TableGameClass> BlackJack_Make(TableClass* table);
