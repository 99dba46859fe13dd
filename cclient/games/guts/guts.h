// The Guts game module: one GutsClass per open Guts table, made, driven and destroyed by the table
// host (TableClass) through the game-module interface.
//
// It owns everything drawn inside the table window for the game: ten seats with their plates and
// ante stacks, the pot, house and ten pay-out stacks, the main card dealer (three cards a seat)
// and ten one-seat muck dealers, the ante, in/out and I-am-back bars, the automatic-ante and
// sit-out check boxes, the back buffer and table picture; the packet ring, the loop and six
// software timers (the kit's, with this game's slots); its sounds, statistics and the module log
// "gutsLog.log".
//
// Where the code lives:
//   guts.cpp             construction, Create and its resources, release, messages, timers,
//                        sounds, leaving
//   guts_loop.cpp        the packet loop by game state and step, the unexpected hand
//   guts_appliers.cpp    what each packet does to players, seats, stacks and cards; the reset
//   guts_moves.cpp       the chip moves, the deal and the muck, and their end messages
//   guts_choices.cpp     the local player, the choice bars and check boxes, the option flag, the
//                        senders, the mouse and keyboard
//   guts_draw.cpp        the frame: update, erase, draw, present; seat texts and the notice
//   guts_statistics.cpp  the statistics' counting and texts, the hand classes
//
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cclient/games/guts/guts_packets.h"
#include "cclient/games/kit/chip_set.h"
#include "cclient/games/kit/erase_marks.h"
#include "cclient/games/kit/game_frame.h"
#include "cclient/games/kit/game_sounds.h"
#include "cclient/games/kit/leave_question.h"
#include "cclient/games/kit/overlay_text.h"
#include "cclient/games/kit/queued_game.h"
#include "cclient/games/kit/seat_tooltip.h"
#include "cclient/games/kit/turn_clock.h"
#include "cclient/widgets/button_bar.h"
#include "cclient/widgets/button_list.h"
#include "cclient/widgets/card_dealer.h"
#include "cclient/widgets/card_painter.h"
#include "cclient/widgets/chat_box.h"
#include "cclient/widgets/chip_stack.h"
#include "cclient/widgets/holdem_player_seat.h"
#include "cclient/widgets/transparent_draw.h"

class TableClass;

// The game states; the error state is the kit's (the table then drops every packet).
enum GutsGameState : int32_t {
  GutsGameStateWaitStart = 0,
  GutsGameStateFirstJoin = 1,
  GutsGameStateInsideGame = 2,
  GutsGameStateShowResult = 3,
};

// The six software timer slots (message 7000's wParam). Slot 0 is never started.
enum GutsTimerSlot : uint32_t {
  GUTSTIMER_UNUSED = 0,
  GUTSTIMER_DELAY = 1,    // the loop's pauses
  GUTSTIMER_FORCE = 2,    // the safety net that forces the loop on
  GUTSTIMER_TURN = 3,     // the server's decision time, with its countdown
  GUTSTIMER_SOUND = 4,    // deal and chip sounds; posts its parameter
  GUTSTIMER_INSTANT = 5,  // the loop's next frame
};

// Table sound slots.
enum GutsSound : int32_t {
  GUTSSOUND_DEAL_START = 0,  // "4220.wav"
  GUTSSOUND_FLICK,           // "4200.wav"
  GUTSSOUND_MUCK,            // "4210.wav"
  GUTSSOUND_SPARE,           // "4230.wav", loaded, played by nothing
  GUTSSOUND_CHIPS,           // "4240.wav"
  GUTSSOUND_PAYOUT,          // "4250.wav"
  GUTSSOUND_TIME_WARNING,    // "4260.wav"
  GUTSSOUND_CLICK,           // the lobby's click
  GUTSSOUND_YOUR_TURN,       // the lobby's your-turn sound
  kGutsSoundSlots
};

// Button ids of the bars and the check boxes.
enum GutsButton : int32_t {
  GUTSBOX_AUTO_ANTE_OFF = 0,
  GUTSBOX_SIT_OUT_OFF = 1,
  GUTSBOX_AUTO_ANTE_ON = 2,
  GUTSBOX_SIT_OUT_ON = 3,
  GUTSBUTTON_ANTE = 6,
  GUTSBUTTON_IN = 7,
  GUTSBUTTON_OUT = 8,
  GUTSBUTTON_DECLINE = 9,
  GUTSBUTTON_I_AM_BACK = 10,
};

enum GutsBar : int32_t { GUTSBAR_ANTE = 0, GUTSBAR_IN_OUT, GUTSBAR_BACK, kGutsBars };

// Message 10000's move kinds (wParam's high 16 bits; 0-9 are a seat's ante moves).
enum GutsChipKind : uint32_t {
  GUTSCHIPS_POT_TO_WINNERS = 10,
  GUTSCHIPS_RAKE_TO_HOUSE = 11,
  GUTSCHIPS_HOUSE_TAKE = 12,
  GUTSCHIPS_RAKE_RETURNS = 13,
  GUTSCHIPS_HOUSE_COLLECTED = 20,
};
// A seat's ante moves (wParam's low 16 bits).
enum GutsAnteMove : uint32_t {
  GUTSANTE_TO_HOUSE = 0,
  GUTSANTE_TO_POT = 1,
  GUTSANTE_TO_BET = 2,
  GUTSANTE_RETURNED = 3,
};

// One seat of the table as it is drawn.
struct GutsSeatView {
  HoldemPlayerSeat plate;
  ChipStack bet;
};

// One seat's player as the packets give it.
struct GutsPlayer {
  char name[12] = {};
  int32_t status = GUTS_STATUS_EMPTY;
  uint32_t balance = 0;
  uint32_t ante = 0;
};

// The local player's statistics: this hand's, and the session's sums.
struct GutsHandStats {
  bool counted = false;
  bool went_in = false;
  bool won = false;
  bool all_out = false;
  bool won_by_show = false;
  bool showed = false;
  int32_t players = 0;
  uint32_t pot_won = 0;
  uint8_t class_won[6] = {};
  uint8_t class_lost[6] = {};
};
struct GutsSessionStats {
  int32_t dealt = 0;
  int32_t hands_in = 0;
  int32_t won = 0;
  int32_t won_all_out = 0;
  int32_t won_by_show = 0;
  int64_t players = 0;
  int64_t pot = 0;
  int32_t showed = 0;
  int32_t class_won[6] = {};
  int32_t class_lost[6] = {};
};
// The statistics window's four texts.
struct GutsStatsTexts {
  std::string labels_1, values_1, labels_2, values_2;
};
GutsStatsTexts GutsStatistics_Texts(const GutsSessionStats& session);

class GutsClass : public QueuedGame {
 public:
  static constexpr int32_t kSeats = kGutsSeats;
  static constexpr int32_t kRingSlots = 64;

  explicit GutsClass(TableClass* table);
  ~GutsClass() override;
  GutsClass(const GutsClass&) = delete;
  GutsClass& operator=(const GutsClass&) = delete;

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

  // A running slot only takes the new remaining time and answers false; else the slot runs.
  bool StartTimer(uint32_t slot, double seconds, uint32_t parameter_1 = 0, uint32_t parameter_2 = 0);
  void StopTimer(uint32_t slot);
  bool TimerRunning(uint32_t slot) const;
  double TimerRemaining(uint32_t slot) const;

  // ---- Senders ----
  int SendAnte(int32_t button_id);
  int SendAction(int32_t button_id);
  int SendFinishGame();
  int SendIAmBack();
  int SendOptionFlag(uint8_t flag);

  // ---- Pure rules ----
  // 5 straight flush, 4 three of a kind, 3 straight, 2 flush, 1 pair, 0 high card; the ace ranks
  // only high.
  static int32_t ClassifyHand(const uint8_t cards[3]);
  // The order the winners are paid in: by seat weight, largest first (the top of the table first).
  static void PaymentOrder(int32_t count, const uint8_t* seats, int32_t* order);
  // The index among the winners of the one rake-return move that posts its end, or -1.
  static int32_t PostingRakeMove(int32_t count, const uint8_t* seats, const uint32_t* rake_returns);

  // ---- What tests and neighbours read ----
  TableClass* Table() const { return table_; }
  // Faces come from the first card sheet.
  const CardSheet* FaceSheet() const { return card_painter_.Sheet(); }
  int32_t LocalSeat() const { return local_seat_; }
  uint32_t HandNumber() const { return hand_number_; }
  int32_t Step() const { return ring_.step; }
  const GutsPlayer& Player(int32_t seat) const { return players_[seat]; }
  const GutsSeatView& SeatView(int32_t seat) const { return seats_[seat]; }
  const ChipStack& Pot() const { return pot_; }
  const ChipStack& House() const { return house_; }
  const ChipStack& Payout(int32_t k) const { return payouts_[k]; }
  const CardDealer* MainDealer() const { return main_dealer_.get(); }
  const CardDealer* MuckDealer(int32_t seat) const { return muck_dealers_[seat].get(); }
  const ButtonBar& Bar(GutsBar bar) const { return bars_[bar]; }
  bool BarUp(GutsBar bar) const;
  const ButtonList& CheckBoxes() const { return boxes_; }
  bool AutoAnte() const { return auto_ante_; }
  bool SitOut() const { return sit_out_; }
  bool TournamentSittingOut() const { return tourney_sitting_out_; }
  bool AnteOffered() const { return ante_offered_; }
  bool TimeWarningGiven() const { return time_warning_given_; }
  uint8_t LastOptionFlag() const { return last_option_flag_; }
  double OptionFlagSeconds() const { return option_flag_seconds_; }
  int32_t NoticeKind() const { return notice_kind_; }
  uint32_t NoticeMinimum() const { return notice_minimum_; }
  int32_t WinnerCount() const { return winner_count_; }
  uint32_t StandardAnte() const { return standard_ante_; }
  bool AnteAllowed(int32_t seat) const { return ante_allowed_[seat] != 0; }
  const GutsHandStats& HandStats() const { return hand_stats_; }
  const GutsSessionStats& SessionStats() const { return session_stats_; }
  const GameFrame& Frame() const { return frame_; }
  const SoftTimer& TurnTimer() const { return turn_clock_.Timer(); }
  const SoftTimer& SoundTimer() const { return sound_timer_; }
  bool Tournament() const { return tournament_; }
  // The ante bar's label text for an amount ("$5", "$2.50", "$.25").
  static void AnteLabel(uint32_t cents, char* out, size_t size);

  // ---- Choices (public for the loop and tests) ----
  void OfferAnte();
  void ShowInOutBar(bool in_allowed, bool out_allowed);
  void ShowBackBar();
  void HideChoiceBars(bool with_back_bar);
  void SendOptionFlagIfChanged(bool when_changed);
  void UpdateLocalPlayer(bool change);

  // ---- The chip end message's effects (guts_moves.cpp) ----
  void OnChipAnimationDone(platform::WPARAM wparam, platform::LPARAM lparam);

 protected:
  // ---- The kit's loop ----
  std::unique_ptr<GameRecord> ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length) override;
  void DumpPacket(uint32_t type, const GameRecord* record) override;
  LoopOutcome ProcessHead(uint32_t type, GameRecord* record) override;
  int32_t LocalSeatForLog() const override { return local_seat_; }
  const char* ErrorStatusLine() const override { return "Guts is in Error status"; }
  bool AnimationsAtRest() const override;
  void ForceEndAnimations() override;
  int RefusedPacketAnswer(uint32_t type) const override;
  void OnGameStart() override;
  void OnResetToCreated() override;
  const TableClass* HostTable() const override { return table_; }
  bool FrameReady() const override { return frame_.HasSurfaces(); }
  void FrameBeforeWatchdog(float seconds) override;
  void FrameSteps(float seconds) override;
  void OnTableJoined(bool tournament, bool whole_units) override;
  void FrameAfterSteps(float seconds) override;
  void PresentFrame(platform::HWND table_window) override { frame_.Present(table_window); }

 private:
  friend class GutsTableTest;

  // ---- Create and resources (guts.cpp) ----
  void Release(bool close_log);
  const char* LoadBackground();
  void LoadChips();
  void MakeFonts();
  // The table font stays selected in the back buffer from the moment it exists: the chat box wraps
  // the lines that arrive between frames (the join's come before the first) with the back buffer's
  // font, and draws them in it.
  void KeepTableFont();
  void BuildCheckBoxes();
  void LayOutSeats();
  void BuildDealers();
  void BuildBars();
  void PlaySound(int32_t slot) const { sounds_.Play(slot); }
  void ServiceTimers(double seconds);
  void OnTimerExpired(uint32_t slot, platform::LPARAM lparam);
  void OnCardAnimationDone(platform::WPARAM wparam, platform::LPARAM lparam);

  // ---- The loop (guts_loop.cpp) ----
  LoopOutcome FirstJoin(uint32_t type, GameRecord* record);
  LoopOutcome InsideGame(uint32_t type, GameRecord* record);
  LoopOutcome ShowResult(uint32_t type, GameRecord* record);
  LoopOutcome PregameSteps(const GutsPregameRecord& record);
  LoopOutcome CollectionSteps(const GutsCollectionRecord& record);
  LoopOutcome GameStateSteps(const GutsGameStateRecord& record);
  LoopOutcome AnteRefundSteps(const GutsAnteRefundRecord& record);
  LoopOutcome ActionNotifySteps(const GutsActionNotifyRecord& record);
  LoopOutcome ClearTableSteps(const GutsClearTableRecord& record);
  LoopOutcome FinalSteps(const GutsFinalRecord& record);
  LoopOutcome Yield();
  void EnterErrorState(const GutsErrorRecord& record);
  bool OnUnexpectedHand(uint32_t hand);
  static uint32_t HandOf(uint32_t type, const GameRecord* record);

  // ---- Appliers (guts_appliers.cpp) ----
  void ApplyInfo(const GutsPlayerBlock& block, bool with_balances);
  void SetHand(uint32_t hand);
  void SetStatusCodes(const uint8_t* status);
  void ApplySitOutFlags(const uint8_t* flags);
  void ApplyBalances(const uint32_t* balances);
  void ApplyPregameState(const GutsPregameRecord& record, bool first_join);
  void ApplyCollection(const GutsCollectionRecord& record, bool show_antes, bool with_info);
  void ApplyGameState(const GutsGameStateRecord& record, bool animate);
  void ApplyActionNotify(const GutsActionNotifyRecord& record, bool first_part);
  void ApplyAnteRefund(const GutsAnteRefundRecord& record, bool first_join);
  void ApplyFinal(const GutsFinalRecord& record, bool first_part);
  void ApplyPlayerStatusChanged(const GutsStatusRecord& record);
  void ResetTable();
  void EmptyMainDealer();
  void PlaceHands(const uint8_t* counts, const uint8_t (*cards)[kGutsHandCards], bool all_face_up);
  int32_t SeatsHoldingCards() const;
  void RefreshSeats(bool names, bool amounts);
  void SetPlateChips(int32_t seat, bool amounts);
  void MoneyText(uint32_t amount, char* out, size_t size) const;

  // ---- Moves (guts_moves.cpp) ----
  // The seat's ante stack at rest on its bet spot, in piles, with its label.
  void PlaceBetOnSpot(int32_t seat);
  void EmptyBet(int32_t seat);
  bool MoveAnteToBet(int32_t seat, uint32_t amount, bool resume);
  bool ReturnAnte(int32_t seat, bool resume);
  bool CollectAntesToPot(uint32_t pause_ms);
  bool CollectAntesToHouse(uint32_t pause_ms);
  bool MoveRakeToHouse(uint32_t amount, bool resume, uint32_t pause_ms);
  bool MoveHouseTake(uint32_t amount, bool resume, uint32_t pause_ms);
  bool PayWinners(int32_t count, const uint8_t* seats, const uint32_t* chips, uint32_t main_pot, uint32_t pause_ms);
  bool ReturnRake(uint32_t house_value, int32_t count, const uint8_t* seats, const uint32_t* rake_returns);
  bool SinkHouseTake();
  bool CollectHouseStack();
  bool DealHands(const uint8_t* counts, const uint8_t* local_cards);
  bool MuckSeatCards(int32_t seat, bool resume, uint32_t pause_ms);
  bool MuckAllSeats();
  bool ChipsMoving() const;

  // ---- Choices and input (guts_choices.cpp) ----
  bool SeatLocalPlayer(int32_t seat);
  void UpdateOptionBoxes();
  void OnCheckBox(int32_t id);
  void OnBarButton(GutsBar bar, int32_t id);
  void SlideAllBarsAway();
  void BringUpBar(GutsBar bar);
  void ArmTimeWarning();
  int32_t PlateAt(int32_t x, int32_t y) const;

  // ---- Drawing (guts_draw.cpp) ----
  void UpdateFrame(float seconds);
  void EraseFrame();
  void DrawFrame(float seconds);
  void MarkOverlapping(const platform::RECT& rect);
  void DrawStack(ChipStack& stack);
  void DrawDealer(CardDealer* dealer);
  void DrawNotice();
  // The main dealer and the ten muck dealers, those that exist; with `holding_cards_only`, only
  // those that may hold a card (a dealer emptied by the last reset and not used since holds none,
  // though its last cards may still wait to be erased). Made every frame and for every erased
  // rectangle, so it lives on the stack.
  struct DealerList {
    CardDealer* items[kSeats + 1] = {};
    int32_t count = 0;
    CardDealer* const* begin() const { return items; }
    CardDealer* const* end() const { return items + count; }
  };
  DealerList Dealers(bool holding_cards_only = false) const;

  // ---- Statistics (guts_statistics.cpp) ----
  void ShowStatistics(bool force);
  void CountFinal(const GutsFinalRecord& record);
  void AddHandToSession();

  TableClass* table_ = nullptr;
  platform::HINSTANCE instance_ = nullptr;
  GameFrame frame_;
  TransparentDraw drawer_;
  ChipSet chips_;
  CardPainter card_painter_;
  platform::HFONT fonts_[2] = {};  // weight 500 and 700, height 14
  std::unique_ptr<ChatInputLine> chat_line_;
  GutsSeatView seats_[kSeats];
  GutsPlayer players_[kSeats];
  ChipStack payouts_[kSeats];
  ChipStack pot_;
  ChipStack house_;
  std::unique_ptr<CardDealer> main_dealer_;
  std::unique_ptr<CardDealer> muck_dealers_[kSeats];
  bool main_deal_started_ = false;  // the main dealer dealt since the last reset
  bool muck_used_[kSeats] = {};     // the seat's muck dealer took cards since the last reset
  ButtonBar bars_[kGutsBars];
  ButtonList boxes_;
  GameSounds sounds_;
  LeaveQuestion leave_question_;

  // Timers besides the loop's: the turn clock (slot 3) and the sound timer (slot 4) with its
  // parameter.
  TurnClock turn_clock_{GUTSTIMER_TURN, {19, 501, 135, 514}};
  SoftTimer sound_timer_{GUTSTIMER_SOUND, "sound timer is in use"};
  uint32_t sound_parameter_ = 0;

  // The game.
  int32_t local_seat_ = -1;
  bool local_seat_known_ = false;
  uint32_t hand_number_ = 0;
  uint8_t game_type_ = 0;
  int32_t winner_count_ = 0;
  bool ante_offered_ = false;
  uint32_t standard_ante_ = 0;
  uint8_t ante_allowed_[kSeats] = {};
  uint32_t house_take_final_ = 0;
  bool time_warning_given_ = true;
  bool auto_ante_ = false;
  bool sit_out_ = false;
  bool tourney_sitting_out_ = false;
  bool seat_requested_ = false;
  bool whole_units_ = false;
  bool tournament_ = false;
  bool auto_i_am_back_ = false;
  uint8_t last_option_flag_ = 0;
  double option_flag_seconds_ = 0;
  int32_t notice_kind_ = 0;
  uint32_t notice_minimum_ = 0;

  // Statistics.
  GutsHandStats hand_stats_;
  GutsSessionStats session_stats_;

  // Input and the tool-tip.
  int32_t mouse_x_ = -1;
  int32_t mouse_y_ = -1;
  SeatTooltip tooltip_;

  // The frame's bookkeeping: the notice as last drawn, the table host's overlay text, the areas
  // erased this frame (an erased area touching one of the host's two painted areas repaints the
  // host's strip).
  int32_t notice_drawn_kind_ = 0;
  platform::RECT notice_drawn_{0, 0, -1, -1};
  OverlayText overlay_;
  EraseMarks erase_marks_{&frame_, {{353, 9, 446, 26}, {538, 387, 766, 489}}};
};

// Makes the game object (the table host's maker for game type 2).
std::unique_ptr<TableGameClass> Guts_Make(TableClass* table);
