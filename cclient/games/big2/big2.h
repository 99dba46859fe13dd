// The Big 2 game module: one Big2Class per open Big 2 table, made, driven and destroyed by the
// table host through the game-module interface. Four seats placed around the player; each
// player holds up to 13 cards and in turn plays one, two, three or five cards that beat the play
// on the table, or passes. The server runs the game; the table shows it, lets the player select
// cards and sends the play, a pass, ready (or the ante) and sit out.
//
// Every packet is applied as it arrives: there is no packet queue and no module log (trace lines
// go to the debug log). What every such card table shares (chat, leave question, ready and
// sit-out buttons, background, statistics, tool-tip, frame order) is CardTableGame's; the card
// rules are Big2Rules'.
//
// Where the code lives:
//   big2.cpp          construction, Create and its pictures and buttons, the packets and what
//                     each does, the button refresh, the statistics' first column
//   big2_input.cpp    the mouse: card selection, the commands, submit and pass
//   big2_draw.cpp     the countdowns and the scenes
//   big2_layout.cpp   screen positions, click areas and the places things are drawn (pure)
//
// UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "cclient/games/big2/big2_packets.h"
#include "cclient/games/big2/big2_rules.h"
#include "cclient/games/kit/card_table_game.h"
#include "cclient/widgets/bitmap_file.h"

// Game states.
enum Big2State : int32_t {
  BIG2_ERROR = 0,
  BIG2_PREGAME = 1,
  BIG2_IN_PLAY = 2,
  BIG2_HAND_ENDED = 3,
};

// Button ids (button list and slide list).
enum Big2Button : int32_t {
  BIG2BUTTON_SIT_0 = 0,  // 0-3 by screen position
  BIG2BUTTON_SORT_VALUE = 4,
  BIG2BUTTON_SORT_SUIT = 5,
  BIG2BUTTON_UNDO_ALL = 6,
  BIG2BUTTON_SUBMIT = 7,
  BIG2BUTTON_PASS = 8,
  BIG2BUTTON_SIT_IN = 9,
  BIG2BUTTON_SIT_OUT = 10,
  BIG2BUTTON_POST_ANTE = 11,
  BIG2BUTTON_AUTO_ANTE_OFF = 12,
  BIG2BUTTON_AUTO_ANTE_ON = 13,
  BIG2BUTTON_READY = 14,
  BIG2BUTTON_AUTO_READY_OFF = 15,
  BIG2BUTTON_AUTO_READY_ON = 16,
};

// Sort modes.
constexpr int32_t kBig2SortBySuit = 1;
constexpr int32_t kBig2SortByValue = 2;

// The player's own leads, for the statistics.
struct Big2Leads {
  uint32_t leads = 0;
  uint32_t passes = 0;
  uint32_t ones = 0;
  uint32_t twos = 0;
  uint32_t threes = 0;
  uint32_t fives = 0;

  // The statistics window's first column.
  static const char* Labels();
  std::string Values() const;
};

class Big2Class : public CardTableGame, public Big2Rules {
 public:
  static constexpr float kPlaySlideSeconds = 0.25f;
  static constexpr float kLabelSeconds = 3.0f;

  explicit Big2Class(TableClass* table);
  ~Big2Class() override;

  // ---- The game-module interface ----
  [[nodiscard]] const char* Create(platform::HINSTANCE instance) override;
  int HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) override;
  int OnLButtonDown(int32_t x, int32_t y) override;
  int OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) override;

  // ---- State (tests) ----
  int32_t OwnCount() const { return own_count_; }
  const int8_t* OwnCards() const { return own_cards_; }
  const uint8_t* Selected() const { return selected_; }
  int32_t SeatInTurn() const { return seat_in_turn_; }
  uint32_t Round() const { return round_; }
  int32_t Dealer() const { return dealer_; }
  int32_t MarkedSeat() const { return marked_seat_; }
  uint8_t Direction() const { return direction_; }
  bool SeatSwap() const { return seat_swap_; }
  int32_t SortMode() const { return sort_mode_; }
  const Big2Play& TablePlay() const { return table_play_; }
  const Big2Play& PreviousPlay() const { return previous_play_; }
  uint32_t CardCount(int32_t seat) const { return card_counts_[seat]; }
  int32_t Result(int32_t seat) const { return results_by_seat_[seat]; }
  uint32_t HouseTake() const { return house_take_; }
  uint8_t DealtIn() const { return dealt_in_; }
  float PlaySlideSeconds() const { return play_seconds_; }
  float LabelSecondsLeft() const { return label_seconds_; }
  int32_t LabelIndex() const { return label_index_; }
  float YourTurnCountdown() const { return your_turn_seconds_; }
  const Big2Leads& Leads() const { return leads_; }
  // What the plate of `seat` reads in the present state.
  std::string PlateText(int32_t seat) const;
  // The selected cards in hand order (at most six are looked at).
  int32_t CollectSelection(int8_t (&cards)[6]) const;

 protected:
  void DrawScene(platform::HDC back) override;
  int32_t SeatUnderPoint(int32_t x, int32_t y) const override;
  int32_t SeatAtPosition(int32_t position) const override;
  bool InvolvedInHand() const override;
  bool BetweenHands() const override { return state_ == BIG2_PREGAME || state_ == BIG2_HAND_ENDED; }
  void RefreshButtons() override;
  void FirstStatistics(std::string* labels, std::string* values) const override;
  void AdvanceTimers(float seconds) override;
  void OnOwnSeatChanged() override;
  void ResetGame() override;
  void ResetGameStatistics() override { leads_ = Big2Leads{}; }

 private:
  // Packets.
  void ApplyGameState(const Big2StateRecord& state);
  void ApplyHandEnd(const Big2StateRecord& state);
  void ApplyError(const Big2Error& error);
  void ApplyPreGame(const Big2PreGame& pre_game);
  void ApplyAlmostStart(uint32_t seconds);
  // Starts the display of the previous player's move; 1.0 after a move, 0.0 when none.
  float ShowPreviousMove(int32_t seat, uint8_t move);
  // Copies the own hand of a state packet; `keep_selection` keeps the selection of cards still
  // held.
  void TakeOwnHand(const Big2StateRecord& state, bool keep_selection);
  void SortHand();

  // Input.
  int32_t OwnCardUnderPoint(int32_t x, int32_t y) const;
  void RunSlide(int32_t id);
  void Submit();
  void Pass();
  void SendTurn(uint8_t kind, const int8_t* cards);
  bool IsMyTurn() const { return own_seat_ >= 0 && seat_in_turn_ == own_seat_; }
  bool PlayingThisHand() const;

  // Drawing.
  void DrawPlates(platform::HDC back) const;
  void DrawInPlay(platform::HDC back) const;
  void DrawPlay(platform::HDC back, const Big2Play& play, int32_t offset_x, int32_t offset_y) const;
  void DrawDealerButton(platform::HDC back) const;
  void DrawLabel(platform::HDC back) const;
  int32_t PositionOf(int32_t seat) const;

  uint32_t card_counts_[kBig2Seats] = {};
  int32_t own_count_ = 0;
  int8_t own_cards_[kBig2HandSlots] = {};
  uint8_t selected_[kBig2HandSlots] = {};
  uint8_t dealt_in_ = 0;
  int32_t dealer_ = -1;
  uint8_t direction_ = 0;
  bool seat_swap_ = true;
  int32_t seat_in_turn_ = -1;
  uint32_t round_ = 0xFFFFFFFFu;
  Big2Play table_play_;
  Big2Play previous_play_;
  int32_t marked_seat_ = -1;
  uint32_t house_take_ = 0;
  int32_t results_by_seat_[kBig2Seats] = {};

  float play_seconds_ = -1.0f;
  platform::POINT play_origin_{0, 0};
  float label_seconds_ = -1.0f;
  int32_t label_index_ = 0;
  platform::POINT label_point_{0, 0};
  float your_turn_seconds_ = -1.0f;
  float pulse_seconds_ = 0.93f;
  int32_t sort_mode_ = kBig2SortByValue;

  Big2Leads leads_;

  BitmapFile lying_back_;   // "cardbarb.b": a card back on its side, 100 x 72
  BitmapFile move_labels_;  // "b2tarvik.b": four 64 x 17 labels stacked
  BitmapFile arrow_;        // "b2arrow.b": two 33 x 27 arrows stacked
  BitmapFile dealer_button_;  // "2dealerb.b": 17 x 17, white transparent
};

std::unique_ptr<TableGameClass> Big2_Make(TableClass* table);
