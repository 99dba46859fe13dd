// The Chinese Poker game module: one CPokerClass per open Chinese Poker table, made, driven and
// destroyed by the table host through the game-module interface. Four seats; each player is dealt
// 13 cards and lays them out in a front row of 3, a middle row of 5 and a back row of 5, then
// submits them, declares a natural or surrenders; the server compares the rows and shows every
// seat's rows with their texts and results.
//
// Every packet is applied as it arrives: there is no packet queue and no module log (trace lines
// go to the debug log). What every such card table shares (chat, leave question, ready and
// sit-out buttons, background, statistics, tool-tip, frame order) is CardTableGame's; the
// player's arrangement (rows, the cards not yet placed, dragging, the lists of what is where) is
// CPokerHand's.
//
// Where the code lives:
//   cpoker.cpp          construction, Create with its pictures and buttons, the packets and what
//                       each does, the button refresh, the statistics' first column
//   cpoker_input.cpp    the mouse (placing, dragging, double clicks), the hand-building commands
//                       and the submit
//   cpoker_draw.cpp     the scenes: seat plates, the other seats' panels, rows, the show-down
//   cpoker_hand.cpp     the arrangement (pure)
//
// UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "cclient/games/cpoker/cpoker_hand.h"
#include "cclient/games/cpoker/cpoker_packets.h"
#include "cclient/games/kit/card_table_game.h"
#include "cclient/widgets/bitmap_file.h"

// Game states.
enum CPokerState : int32_t {
  CPOKER_PREGAME = 1,
  CPOKER_BUILDING = 2,  // the own rows are being built
  CPOKER_WAITING = 3,   // submitted, or not playing this hand
  CPOKER_SHOWDOWN = 4,
};

// Button ids (button list and slide list).
enum CPokerButton : int32_t {
  CPOKERBUTTON_SIT_0 = 0,  // 0-3 by screen position
  CPOKERBUTTON_SORT_VALUE = 4,
  CPOKERBUTTON_SORT_SUIT = 5,
  CPOKERBUTTON_UNDO_ALL = 6,
  CPOKERBUTTON_UNDO_FRONT = 7,
  CPOKERBUTTON_UNDO_MIDDLE = 8,
  CPOKERBUTTON_UNDO_BACK = 9,
  CPOKERBUTTON_SUBMIT = 10,
  CPOKERBUTTON_NATURAL = 11,
  CPOKERBUTTON_SURRENDER = 12,
  CPOKERBUTTON_SIT_OUT = 13,
  CPOKERBUTTON_SIT_IN = 14,
  CPOKERBUTTON_POST_ANTE = 15,
  CPOKERBUTTON_AUTO_ANTE_OFF = 16,
  CPOKERBUTTON_AUTO_ANTE_ON = 17,
  CPOKERBUTTON_READY = 18,
  CPOKERBUTTON_AUTO_READY_OFF = 19,
  CPOKERBUTTON_AUTO_READY_ON = 20,
};

// The table option bit that hides the automatic ready and ante toggles.
constexpr uint32_t kCPokerNoAutoToggles = 32;

// The player's submitted hands, for the statistics.
struct CPokerSubmissions {
  uint32_t submitted = 0;
  uint32_t surrendered = 0;
  uint32_t normal = 0;
  uint32_t natural = 0;

  // The statistics window's first column.
  static const char* Labels();
  std::string Values() const;
};

class CPokerClass : public CardTableGame {
 public:
  // The dragged card is drawn this far up and left of the pointer.
  static constexpr int32_t kDragOffsetX = 36, kDragOffsetY = 50;
  // While the own rows are built, each empty place of them is outlined in this colour, this far
  // inside the card's box, so that the player sees the rows to fill.
  static constexpr platform::COLORREF kEmptySlotLine = 0xAAB48C;
  static constexpr int32_t kEmptySlotInset = 3;

  explicit CPokerClass(TableClass* table);
  ~CPokerClass() override;

  // ---- The game-module interface ----
  [[nodiscard]] const char* Create(platform::HINSTANCE instance) override;
  int HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) override;
  int OnMouseMove(int32_t x, int32_t y, int left_button_held) override;
  int OnLButtonDown(int32_t x, int32_t y) override;
  int OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) override;
  void OnLButtonDblClk(int32_t x, int32_t y) override;

  // Clears the submissions and the won and lost hands, and restarts the statistics' refresh.
  void ResetStatistics();

  // ---- State (tests) ----
  const CPokerHand& Hand() const { return hand_; }
  uint8_t SittingInMask() const { return sitting_in_; }
  uint8_t SubmittedMask() const { return submitted_; }
  uint32_t CardCount(int32_t seat) const { return counts_[seat]; }
  int32_t RowCard(int32_t seat, int32_t slot) const { return rows_[seat][slot]; }
  const char* RowText(int32_t seat, int32_t row) const { return texts_[seat][row]; }
  int32_t Result(int32_t seat) const { return results_by_seat_[seat]; }
  uint32_t HouseTake() const { return house_take_; }
  int32_t Dealer() const { return dealer_; }
  bool SurrenderAllowed() const { return surrender_allowed_; }
  const CPokerSubmissions& Submissions() const { return submissions_; }
  // The screen position (0 bottom, 1 left, 2 top, 3 right) of a seat.
  int32_t PositionOf(int32_t seat) const;

 protected:
  void DrawScene(platform::HDC back) override;
  int32_t SeatUnderPoint(int32_t x, int32_t y) const override;
  int32_t SeatAtPosition(int32_t position) const override;
  bool InvolvedInHand() const override;
  bool BetweenHands() const override { return state_ == CPOKER_PREGAME || state_ == CPOKER_SHOWDOWN; }
  void RefreshButtons() override;
  void FirstStatistics(std::string* labels, std::string* values) const override;
  void ResetGame() override;
  void OnOwnSeatChanged() override;
  void ResetGameStatistics() override;

 private:
  // Packets.
  void ApplyPreGame(const CPokerPreGameState& packet);
  void ApplyBuildHand(const CPokerBuildHandState& packet);
  void ApplyShowDown(const CPokerBuildShowState& packet);
  void ApplySubmitNotification(const CPokerSubmitNotification& packet);
  void ApplyServerError(const CPokerServerError& packet);
  void TakeDealer(uint8_t seat);
  void BringWindowForward();
  // The lists of what lies where follow the arrangement while the own rows are being built.
  void RebuildLists();
  bool Seated() const { return own_seat_ >= 0; }

  // Input.
  void RunSlide(int32_t id);
  void Submit(CPokerChoice choice);

  // Drawing.
  void DrawPlates(platform::HDC back) const;
  void DrawBuilding(platform::HDC back) const;
  void DrawRows(platform::HDC back) const;
  void DrawDealerButton(platform::HDC back, int32_t x, int32_t y) const;
  std::string NameAndBalance(int32_t seat) const;

  CPokerHand hand_;
  uint8_t sitting_in_ = 0;
  uint8_t submitted_ = 0;
  uint32_t counts_[kCPokerSeats] = {};
  int32_t rows_[kCPokerSeats][kCPokerRowCards] = {};
  int32_t results_by_seat_[kCPokerSeats] = {};
  char texts_[kCPokerSeats][3][kCPokerRowTextBytes] = {};
  uint32_t house_take_ = 0;
  int32_t dealer_ = -1;
  bool surrender_allowed_ = false;
  int32_t mouse_x_ = 0, mouse_y_ = 0;

  CPokerSubmissions submissions_;

  BitmapFile dealer_button_;  // "1dealerb.b": 17 x 17, white transparent
  platform::HBRUSH submitted_brush_ = nullptr;
};

std::unique_ptr<TableGameClass> CPoker_Make(TableClass* table);
