// The Seven Card Stud game module: one SevenCardsClass per open Stud table, made, driven and
// destroyed by the table host (TableClass) through the game-module interface.
//
// It owns everything the Stud table shows besides the common table frame: eight seat plates with
// four bet piles each, the pots and the house take, the card animator, the action and ante button
// bars, the pre-turn option bar, the fold confirmation, the four check boxes, the back buffer and
// table picture, the packet ring and its loop (the shared kit) with seven software timers, and
// the module's log "7cardsLog.log".
//
// Where the code lives:
//   stud.cpp              construction, Create and its resources, release, messages, timers
//   stud_loop.cpp         the packet loop by game state, the final packet's steps
//   stud_appliers.cpp     what each packet does to seats, cards, piles and statistics
//   stud_animations.cpp   card and chip animation starters and their end handlers
//   stud_choices.cpp      the player's choices: action and ante bars, options, automatic
//                         action, check boxes, senders
//   stud_draw.cpp         the frame (update, erase, paint, present), the mouse and keyboard
//
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "cclient/games/kit/chip_set.h"
#include "cclient/games/kit/erase_marks.h"
#include "cclient/games/kit/game_frame.h"
#include "cclient/games/kit/game_sounds.h"
#include "cclient/games/kit/leave_question.h"
#include "cclient/games/kit/overlay_text.h"
#include "cclient/games/kit/queued_game.h"
#include "cclient/games/kit/seat_tooltip.h"
#include "cclient/games/kit/turn_clock.h"
#include "cclient/games/stud/stud_animator.h"
#include "cclient/games/stud/stud_packets.h"
#include "cclient/games/stud/stud_statistics.h"
#include "cclient/widgets/button_bar.h"
#include "cclient/widgets/button_list.h"
#include "cclient/widgets/chat_box.h"
#include "cclient/widgets/chip_stack.h"
#include "cclient/widgets/holdem_option_bar.h"
#include "cclient/widgets/holdem_player_seat.h"
#include "cclient/widgets/holdem_pop_up_window.h"
#include "cclient/widgets/transparent_draw.h"

class TableClass;

// Game states (the kit's numbers).
constexpr int32_t SEVENCARDS_FIRST_JOIN_TABLE = GAMESTATE_INIT_TABLE;
constexpr int32_t SEVENCARDS_READY_FOR_NEXT_HAND = GAMESTATE_IDLE;
constexpr int32_t SEVENCARDS_INSIDE_GAME = GAMESTATE_INSIDE_GAME;
constexpr int32_t SEVENCARDS_FINISH_GAME = GAMESTATE_FINISH_GAME;

// The seven software timer slots (message 7000's wParam).
enum StudTimerSlot : uint32_t {
  STUDTIMER_DELAY = 0,
  STUDTIMER_TURN = 1,
  STUDTIMER_SOUND = 2,
  STUDTIMER_REFUND = 3,
  STUDTIMER_WATCHDOG = 4,
  STUDTIMER_SPARE = 5,
  STUDTIMER_INSTANT = 6,
};

// Table sound slots.
enum StudSound : int32_t {
  STUDSOUND_DEAL = 0,     // "4220.wav"
  STUDSOUND_DEAL_TICK,    // "4200.wav"
  STUDSOUND_CARD,         // the lobby's card sound
  STUDSOUND_FOLD,         // "4210.wav"
  STUDSOUND_CHIPS,        // "4230.wav"
  STUDSOUND_WINNER,       // "4240.wav"
  STUDSOUND_POTS,         // "4250.wav"
  STUDSOUND_SPARE,
  STUDSOUND_CLICK,        // the lobby's click
  STUDSOUND_YOUR_TURN,    // the lobby's your-turn sound
  STUDSOUND_HURRY,        // "4260.wav"
  kStudSoundSlots
};

// Action bar, ante bar and pop-up command ids.
enum StudCommand : int32_t {
  STUDCMD_FOLD_POPUP = 8,
  STUDCMD_CHECK_POPUP = 9,
  STUDCMD_ANTE = 13,
  STUDCMD_ANTE_SECOND = 14,
  STUDCMD_CHECK = 15,
  STUDCMD_BET = 16,
  STUDCMD_BET_DOUBLE = 17,
  STUDCMD_CALL = 18,
  STUDCMD_RAISE = 19,
  STUDCMD_RAISE_DOUBLE = 20,
  STUDCMD_RERAISE = 21,
  STUDCMD_CAP = 22,
  STUDCMD_BRING_IN = 23,
  STUDCMD_FIRST_COMPLETE = 24,
  STUDCMD_COMPLETE = 25,
  STUDCMD_FOLD = 26,
  STUDCMD_I_AM_BACK = 27,
  STUDCMD_SHOW = 28,
  STUDCMD_MUCK = 29,
  STUDCMD_COMPLETE_BOTH = 30,
  STUDCMD_COMPLETE_DOUBLE = 31,
};

// What the local player is offered, at the turn or before it.
struct StudOffer {
  StudActions next;      // the next player's mask (at the local player's turn)
  StudActions pre_turn;  // the pre-turn mask (while another seat acts)
  int32_t bet_amount = 0;
  int32_t raise_amount = 0;
  int32_t double_amount = 0;
};

// A command to send: the command id and its amount; id 0 sends nothing, `confirm` opens the fold
// confirmation instead.
struct StudChoice {
  int32_t command = 0;
  int32_t amount = 0;
  bool confirm = false;
};
// The automatic action of pre-turn option `option` against the offer at the turn. `units` is 100
// on whole-unit tables (the option's label amount is then in cents of units), else 1; the
// option's amount from its label is `option_amount`.
StudChoice Stud_AutoActionChoice(int32_t option, int32_t option_amount, int32_t units, const StudOffer& offer);
// The command of an action-bar click.
StudChoice Stud_ClickChoice(int32_t id, const StudOffer& offer, bool check_shown);
// The money text: "$.%02d" below 100, "$%d" for whole dollars, "$%4.2f" else; the amount is
// multiplied by 100 first on whole-unit tables.
void Stud_MoneyText(char* out, size_t size, const char* prefix, int64_t amount, bool whole_units);

// One on-screen seat block.
struct StudSeatBlock {
  int32_t record = 0;  // the seat record it shows
  ChipStack piles[4];
  uint8_t single_pile = 0;
  uint8_t pile_order = 1;  // 1: piles drawn 0..3
  uint8_t moving_in = 0;   // the bets fly to the pots
  uint8_t gathered = 0;    // they arrived
  HoldemPlayerSeat plate;
};

// One player, by server seat.
struct StudSeatRecord {
  char name[12] = {};
  int32_t state = STUD_SEAT_EMPTY;
  int32_t balance = 0;
  int32_t piles[4] = {};
  int32_t display_slot = 0;
  int32_t all_in_remaining = -1;
};

class SevenCardsClass : public QueuedGame {
 public:
  explicit SevenCardsClass(TableClass* table);
  ~SevenCardsClass() override;
  SevenCardsClass(const SevenCardsClass&) = delete;
  SevenCardsClass& operator=(const SevenCardsClass&) = delete;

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
  void SoundOff() override;
  void SoundOn() override;
  void RefreshPlayer(const char* name) override;
  int HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) override;

  // ---- What tests read ----
  TableClass* Table() const { return table_; }
  // The card sheet the animator's faces are cut from: the first.
  static const CardSheet* FaceSheet() { return &GlobalCardSheet(0); }
  uint32_t HandNumber() const { return hand_; }
  uint32_t RoundNumber() const { return round_; }
  int32_t LocalSeat() const { return local_seat_; }
  int32_t SeatToAct() const { return seat_to_act_; }
  uint8_t LayoutFlag() const { return layout_flag_; }
  const StudSeatRecord& Seat(int32_t s) const { return seats_[s]; }
  const StudSeatBlock& Block(int32_t b) const { return blocks_[b]; }
  const ChipStack& Pot(int32_t i) const { return pots_[i]; }
  const ChipStack& HouseTake() const { return house_take_; }
  const SevenCardsAnimator& Animator() const { return animator_; }
  const ButtonBar& ActionBar() const { return action_bar_; }
  const ButtonBar& AnteBar() const { return ante_bar_; }
  const HoldemOptionBar& OptionBar() const { return option_bar_; }
  const HoldemPopUpWindow& FoldConfirm() const { return fold_confirm_; }
  const ButtonList& CheckBoxes() const { return check_boxes_; }
  const StudStatistics& Statistics() const { return stats_; }
  const GameFrame& Frame() const { return frame_; }
  const SeatTooltip& Tooltip() const { return tooltip_; }
  const OverlayText& Overlay() const { return overlay_; }
  const SoftTimer& Timer(uint32_t slot) const;
  bool AutoAnte() const { return auto_ante_ != 0; }
  bool SitOutNextHand() const { return sit_out_next_hand_ != 0; }
  bool AutoMuck() const { return auto_muck_ != 0; }
  bool TurnWarningDone() const { return !turn_clock_.WarningArmed(); }
  StudOffer Offer() const { return offer_; }
  int32_t WinnerCount() const { return winner_count_; }

  // ---- Player choices (stud_choices.cpp) ----
  int SendAction(int32_t command, int32_t amount);
  int SendSitOutNextHand(uint8_t flag);
  int SendAnte(int32_t command);
  int SendFinishGame();
  int SendIAmBack();
  int SendShowMuck(int32_t command);
  void PromptNextPlayer(const StudGameStateRecord& record);
  void ShowActionButtons(const StudActions& a, const char* bet_text, const char* raise_text,
                         const char* double_text);
  void BuildPreTurnOptions();
  bool AutoAction(const StudGameStateRecord& record);
  void OfferAnte();
  void HideAnteBar();
  bool HideActionBar(bool force);
  void ShowShowMuckButtons(bool show, bool muck);
  void ShowIAmBackButton();
  void HideOptionBar();
  void ShowOptionBar();
  void UpdateCheckBoxes();
  // Periodic calls (every frame) send only on a change, 0.5 s after the last send, outside states
  // 2 and 3; the loop's calls send at once.
  void SyncSitOutNextHand(bool periodic, float seconds = 0.0f);
  void OnCheckBoxClick(int32_t id, bool was_checked);
  void OnActionClick(int32_t id);
  void OnAnteClick(int32_t id);
  void OnPopUpClick(int32_t id);
  bool ShowPreviousAction(const StudGameStateRecord& record);
  void StartTurn(int32_t next, int32_t previous, double seconds);
  void StopTurnBlink(int32_t seat);
  void StopAllTurnBlinks();
  void CheckTurnWarning();

 protected:
  // ---- The kit's loop ----
  std::unique_ptr<GameRecord> ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length) override;
  void DumpPacket(uint32_t type, const GameRecord* record) override;
  LoopOutcome ProcessHead(uint32_t type, GameRecord* record) override;
  int32_t LocalSeatForLog() const override { return local_seat_; }
  const char* ErrorStatusLine() const override { return "SevenCards is in Error status"; }
  bool AnimationsAtRest() const override;
  void ForceEndAnimations() override;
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
  // ---- Resources (stud.cpp) ----
  void Release();
  const char* LoadBackground();
  void LoadOptionBar();
  void LoadButtonBars();
  void LoadButtonList();
  void LoadPopUp();
  void SetupSeats();
  void SetupPotStacks();
  void SetupWorkStacks();
  void CreateFonts();
  void InitStack(ChipStack& stack, bool single);
  void OnTimer(uint32_t slot, platform::LPARAM lparam);
  void CountDownTimers(double seconds);
  void StopAllTimers();
  void PlaySound(int32_t slot) { sounds_.Play(slot); }

  // ---- The loop (stud_loop.cpp) ----
  bool CheckHandNumber(uint32_t hand);
  LoopOutcome HandleAnyState(uint32_t type, GameRecord* record, bool* handled);
  LoopOutcome StateFirstJoin(uint32_t type, GameRecord* record);
  LoopOutcome StateReady(uint32_t type, GameRecord* record);
  LoopOutcome StateInside(uint32_t type, GameRecord* record);
  LoopOutcome StateFinal(uint32_t type, GameRecord* record);
  LoopOutcome GameStateInside(StudGameStateRecord& record);
  LoopOutcome CollectionInside(const StudCollectionRecord& record);
  LoopOutcome FinalSteps(StudFinalRecord& record);
  LoopOutcome RefundInside(const StudRefundRecord& record);
  LoopOutcome AskShowMuck(const StudAskShowMuckRecord& record);
  LoopOutcome AnteNotify(const StudAnteNotifyRecord& record);
  LoopOutcome PlayerStatus(const StudPlayerStatusRecord& record);

  // ---- Appliers (stud_appliers.cpp) ----
  struct Parts {
    bool balances = false, cards = false, new_cards = false, community = false, bets = false, pots = false,
         turn = false;
  };
  bool ApplySeatStatus(const uint8_t* status, bool animate);
  void ApplyGameState(StudGameStateRecord& record, Parts parts);
  void ApplyFinal(StudFinalRecord& record, bool show, bool balances);
  bool ApplyPlayerStatus(const StudPlayerStatusRecord& record);
  void ApplyAskShowMuck(const StudAskShowMuckRecord& record);
  void ApplyOptionIndicate(const StudHandRecord& record);
  void ApplyIAmBackRule(const uint8_t* sit_out);
  void TakeHand(uint32_t hand);
  void SetSeatPiles(int32_t block, const int32_t* parts);
  void LaySeatAmount(int32_t seat, int32_t amount);
  void SetPots(int32_t main, int32_t first, int32_t second, bool spread);
  void ResetForNextHand();
  void ChoosePileStyles();
  void UpdateSeatTexts(bool names_changed, bool show_money);
  void UpdateSeatsFromTable(bool refresh_balances);
  void CopyBalanceToTable(int32_t seat);
  bool IsLocalPlayerInHand() const;
  void CountStatistics(const StudGameStateRecord& record);
  void SetPreTurnState(const StudGameStateRecord& record);
  void CountFinalStatistics(const StudFinalRecord& record);
  void UpdateStatisticsText(bool force);
  int32_t BlockOf(int32_t seat) const { return seats_[seat].display_slot; }

  // ---- Animations (stud_animations.cpp) ----
  void OnCardAnimationDone(platform::WPARAM wParam, platform::LPARAM lParam);
  void OnChipAnimationDone(platform::WPARAM wParam, platform::LPARAM lParam);
  bool StartDealAnimation(bool delayed, const int32_t* counts, const int32_t* new_counts,
                          const uint8_t (*cards)[kStudCards]);
  bool StartCommunityCardAnimation(uint8_t card);
  bool StartFoldAllAnimation(bool wait, uint32_t delay_ms);
  bool StartFoldSeatsAnimation(int32_t count, const int32_t* seats, bool wait, uint32_t delay_ms);
  bool StartFoldSeatAnimation(int32_t seat, bool wait, uint32_t delay_ms);
  bool StartShowCardsAnimation(const StudFinalRecord& record, uint32_t delay_ms);
  bool StartShowdownAnimation(const StudFinalRecord& record);
  bool StartPlayerBetChips(int32_t seat, int32_t pile, int32_t cents, bool direct);
  bool StartReturnChips(int32_t seat, int32_t cents);
  bool StartBetsToPots(const StudCollectionRecord& record, platform::LPARAM lparam);
  bool StartWinnerChips(int32_t pot, int32_t pot_cents, int32_t count, const uint8_t* seats, const int32_t* cents,
                        platform::LPARAM lparam);
  bool StartHouseTakeChips(const StudCollectionRecord& record, platform::LPARAM lparam);
  bool StartRakeReturnChips(int32_t take, int32_t count, const uint8_t* seats, const int32_t* cents);
  bool ShowAnteChips(int32_t seat, int32_t amount);
  void ShowSeatAction(int32_t seat, const char* text, int32_t layout, int32_t amount, bool chips);
  int32_t PileLayoutFor(int32_t seat) const;

  // ---- Drawing (stud_draw.cpp) ----
  void UpdateFrame(float seconds);
  void EraseFrame();
  void PaintFrame(float seconds);
  void MarkOverlapping(const platform::RECT& rect);
  // The areas of what is painted again this frame (stacks, plates, cards), which mark what lies
  // over them.
  void CollectRepainted(std::vector<platform::RECT>* out) const;
  void DrawStack(ChipStack& stack);
  void DrawSeatPiles(int32_t side);
  void ListDrawn(bool drawn, const platform::RECT& rect);
  int32_t BlockAt(int32_t x, int32_t y) const;

  // ---- Fields ----
  GameFrame frame_;
  TableClass* table_;
  platform::HINSTANCE instance_ = nullptr;
  ButtonList check_boxes_;
  int32_t mouse_x_ = 0, mouse_y_ = 0;
  ChipSet chips_;
  platform::HFONT fonts_[3] = {};
  platform::HFONT status_font_ = nullptr;  // the all-ins text
  std::unique_ptr<ChatInputLine> chat_line_;
  StudSeatBlock blocks_[kStudSeats];
  StudSeatRecord seats_[kStudSeats];
  int32_t seat_to_act_ = -1;
  uint32_t hand_ = 0;
  uint32_t round_ = 0;
  int32_t winner_count_ = 0;
  ChipStack won_[kStudSeats];
  StudOffer offer_;
  uint8_t offer_next_raise_ = 0;
  int32_t refund_seat_ = -1;
  int32_t refund_balance_ = 0;
  uint8_t ante_phase_ = 1;
  uint8_t ante_pending_ = 0;
  int32_t ante_amount_ = 0;
  uint8_t auto_ante_allowed_ = 1;
  uint8_t pile_styles_chosen_ = 0;
  uint8_t ante_sent_this_hand_ = 0;
  SevenCardsAnimator animator_;
  ChipStack pots_[3];
  ChipStack house_take_;
  ButtonBar action_bar_;
  ButtonBar ante_bar_;
  HoldemOptionBar option_bar_;
  int32_t local_seat_ = -1;
  // The turn clock; Stud's hurry warning comes at 5 s.
  TurnClock turn_clock_{STUDTIMER_TURN, platform::RECT{19, 501, 134, 513}, 5.0};
  SoftTimer sound_timer_{STUDTIMER_SOUND, "sound timer is in use"};
  SoftTimer refund_timer_{STUDTIMER_REFUND, "refund timer is in use"};
  SoftTimer spare_timer_{STUDTIMER_SPARE, "timer is in use"};
  uint32_t sound_parameter_ = 0;
  GameSounds sounds_;
  uint8_t auto_ante_ = 0;
  uint8_t sit_out_next_hand_ = 0;
  uint8_t auto_muck_ = 1;
  uint8_t tournament_sit_out_ = 0;
  uint8_t seat_clicked_ = 0;
  HoldemPopUpWindow fold_confirm_;
  uint8_t whole_units_ = 0;
  uint8_t tournament_ = 0;
  uint8_t sit_out_last_sent_ = 0;
  float sit_out_clock_ = 0;
  ChipStack player_chips_;
  int32_t player_chips_seat_ = -1;
  ChipStack return_chips_;
  int32_t return_chips_seat_ = -1;
  uint8_t i_am_back_requested_ = 0;
  StudStatistics stats_;
  TransparentDraw drawer_;
  uint8_t layout_flag_ = 0;
  LeaveQuestion leave_question_;
  // Drawing. An erased area over one of the status strip's fixed areas repaints the whole strip.
  EraseMarks erase_marks_{&frame_, {{353, 9, 446, 26}, {538, 387, 766, 489}, {63, 11, 213, 23}, {569, 9, 780, 22}}};
  int32_t all_ins_shown_ = -1;
  uint8_t all_ins_erase_ = 0;
  uint8_t all_ins_draw_ = 0;
  char all_ins_text_[32] = {};
  SeatTooltip tooltip_;  // its seat is a block
  OverlayText overlay_;
};

std::unique_ptr<TableGameClass> SevenCards_Make(TableClass* table);
