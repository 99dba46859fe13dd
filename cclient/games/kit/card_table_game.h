// The table design that the four-seat card games which apply each packet as it arrives (Big 2,
// Chinese Poker) share: no packet ring and no module log, one frame drawn whole each tick.
//
// CardTableGame keeps what such a table does the same way in every game: the link to its
// TableClass, the own seat, the chat line, the leave question, the ready / post-ante / sit-out
// flags with their buttons and automatic toggles, the background loader, the seat plates' free
// texts, the hover tool-tip, the session statistics of won and lost hands, and the frame order of
// Tick. A game derives from it, names its controls and packet types in a CardTableDesign, and
// fills the hooks: its scene, its seats' screen positions, its own buttons and its packets.
//
// Input: OnMouseMove shows the arrow, restarts the hover and lets both lists track the pointer
// (the table's own buttons track it too: the move is never taken). A game's press and release
// go through PressControls and ReleaseButton / ReleaseSlide, then RunSharedButton /
// RunSharedSlide for the shared commands.
//
// Frame order (Tick):
//   1. until the table reports itself ready (joined), nothing but the present and the statistics;
//      the first ready frame refreshes the buttons;
//   2. the game's own countdowns (AdvanceTimers);
//   3. the hover tool-tip after 0.5 s over another occupied seat;
//   4. the clean background into the back buffer; with no winner shown, the own seat is read
//      again (OnOwnSeatChanged on a change) and the game's scene drawn (DrawScene), else the
//      winner text;
//   5. the button list and the slide list, the table's status strip with the chat line, the
//      tool-tip, the table's overlay; the back buffer goes to the window;
//   6. the statistics window: a reset request, and the texts every 5 s.
//
// The back buffer is the table's client area (800 x 560); every copy to the window is clipped to
// it. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "cclient/games/kit/game_frame.h"
#include "cclient/games/kit/leave_question.h"
#include "cclient/table/table_game.h"
#include "cclient/widgets/button_list.h"
#include "cclient/widgets/chat_box.h"
#include "cclient/widgets/slide_list.h"
#include "platform/draw/gdi.h"

class TableClass;

// Table option bits (TableClass::table_flags) these tables read.
constexpr uint32_t kCardTableAnteOption = 1;       // post an ante instead of saying ready
constexpr uint32_t kCardTableNoSeatChoice = 4;     // the server picks the seat: no sit buttons
constexpr uint32_t kCardTablePlayChips = 8;        // balances are plain numbers, not dollars
// Seat flag bits (TableClass::seat_flags) these tables read.
constexpr uint32_t kCardSeatInHand = 2;
constexpr uint32_t kCardSeatPresent = 4;

constexpr int32_t kCardTableSeats = 4;

// The ids a game gives the shared controls.
struct CardTableControls {
  int32_t sit[kCardTableSeats];  // button list: the sit button of each screen position
  int32_t auto_ante_off;         // button list: the toggles (the "off" picture shows while auto is clear)
  int32_t auto_ante_on;
  int32_t auto_ready_off;
  int32_t auto_ready_on;
  int32_t ready;  // slide list
  int32_t post_ante;
  int32_t sit_in;
  int32_t sit_out;
};

struct CardTableDesign {
  const char* leave_caption;     // "Big 2 Poker Table"
  int32_t background_entry;      // the site picture set's entry of the table picture
  const char* stats_title;       // "Big 2 Statistics"
  uint32_t deal_ready_type;      // the packet that says ready (or posts the ante): u32 table id
  uint32_t sit_out_type;         // the packet that sits out: u32 table id
  CardTableControls controls;
  // Whether saying ready (or posting the ante) also ends sitting out. Big 2 ends it; Chinese
  // Poker only withdraws the offer, and the player stays sitting out until sit in is pressed.
  bool ready_ends_sitting_out;
};

// Won and lost hands of the session, and the statistics window's second column.
struct CardTableResults {
  uint32_t hands_played = 0;
  uint32_t hands_won = 0;
  uint32_t hands_tied = 0;
  uint32_t hands_lost = 0;
  uint32_t total_won = 0;   // cents
  uint32_t total_lost = 0;  // cents

  // One hand the player was dealt into ended with `result` cents (won positive).
  void Count(int32_t result);
  // The second column's labels and values (won, tied and lost as a share of hands played, the
  // average win and loss in dollars).
  static const char* Labels();
  std::string Values() const;
};

class CardTableGame : public TableGameClass {
 public:
  static constexpr int32_t kChatLineBytes = 60;

  CardTableGame(TableClass* table, const CardTableDesign& design);
  ~CardTableGame() override;
  CardTableGame(const CardTableGame&) = delete;
  CardTableGame& operator=(const CardTableGame&) = delete;

  // ---- The game-module interface (what is the same in every such game) ----
  bool ReloadBackground() override;
  void RedrawAll() override {}
  platform::HDC GetBackBufferDC() const override { return frame_.BackBuffer(); }
  platform::HDC GetBackgroundDC() const override { return frame_.Background(); }
  void Tick(platform::HWND table_window, float seconds) override;
  void OnChar(int character) override;
  int OnMouseMove(int32_t x, int32_t y, int left_button_held) override;
  void OnRButtonUp(platform::HINSTANCE instance, platform::HWND table_window, int32_t x, int32_t y) override;
  int ConfirmLeave() override;

  // ---- State a test or the game reads ----
  int32_t OwnSeat() const { return own_seat_; }
  int32_t State() const { return state_; }
  bool ReadyOffered() const { return ready_offered_; }
  bool SittingOut() const { return sitting_out_; }
  bool AutoReady() const { return auto_; }
  bool ReadyAccepted() const { return ready_accepted_; }
  const char* ChatLine() const { return chat_line_; }
  const CardTableResults& Results() const { return results_; }
  const ButtonList& Buttons() const { return buttons_; }
  const SlideListClass& Slides() const { return slides_; }
  const char* ToolTip() const { return tool_tip_; }
  TableClass* Table() const { return table_; }

  // The table's own seat (0-3), or -1 when the player is not seated at one of the four.
  int32_t ReadOwnSeat() const;

  // Puts the game back as it was made (the shared state, then the game's own through ResetGame)
  // and refreshes the buttons. The pictures, buttons and background stay loaded.
  void ResetToCreated();

 protected:
  // ---- Hooks of the game ----
  // The scene of the current state, drawn over the clean background.
  virtual void DrawScene(platform::HDC back) = 0;
  // The seat whose area holds the point, -1 for none (notes and tool-tips).
  virtual int32_t SeatUnderPoint(int32_t x, int32_t y) const = 0;
  // The seat shown at screen position `position` (the sit buttons).
  virtual int32_t SeatAtPosition(int32_t position) const = 0;
  // True while leaving would surrender the hand (the longer leave question).
  virtual bool InvolvedInHand() const = 0;
  // True in the states between hands, when ready may be offered.
  virtual bool BetweenHands() const = 0;
  // Enables and disables everything after a change (the game's own buttons, then the shared
  // ones through RefreshSharedButtons).
  virtual void RefreshButtons() = 0;
  // The statistics window's first column for the game.
  virtual void FirstStatistics(std::string* labels, std::string* values) const = 0;
  // The game's own state back to what its constructor made.
  virtual void ResetGame() = 0;
  // The game's countdowns, once a frame before the hover step.
  virtual void AdvanceTimers(float seconds) { (void)seconds; }
  // The statistics window asked for a reset: the game clears its own counters (the won and lost
  // hands are cleared already).
  virtual void ResetGameStatistics() {}
  // The own seat read at a frame differs from the last one. The shared part (ready offered when
  // the new seat is 0-3 between hands, else cleared) has run; the game adds its own.
  virtual void OnOwnSeatChanged() {}

  // ---- Shared helpers the game calls ----
  // Loads the table picture (the site's, else `builtin`) and tells the table; nullptr on success.
  [[nodiscard]] const char* LoadBackground(const char* builtin);
  // Create's shared half: the background, the table font, the sit buttons and toggles (picture
  // names given), the ready / ante / sit slides. nullptr or the error text.
  [[nodiscard]] const char* CreateShared(const char* builtin_background);
  // Adds the table's buttons: the four sit buttons (51 x 24, picture triple `sit_picture`) at
  // the given points, then the four toggles at (388, 523).
  void AddSitAndToggleButtons(const char* sit_picture, const platform::POINT (&sit_points)[kCardTableSeats]);
  // Adds a slide (picture triple "b", "o", "d" + `picture`) anchored at (x, y): its bottom-right
  // corner + 1, so it shows at x - width .. x - 1, y - height .. y - 1. A bar slide slides up and
  // down by its height, a side slide across by its width.
  void AddBarSlide(int32_t id, const char* picture, int32_t x, int32_t y, int32_t width, int32_t height);
  void AddSideSlide(int32_t id, const char* picture, int32_t x, int32_t y, int32_t width, int32_t height);

  // The ready decision between hands: seated with the auto flag, ready is sent at once;
  // seated without it, ready is offered; not seated, it is not.
  void DecideReady();
  // A reply to the ready: 0 accepted, else the chat texts and ready offered again when seated
  // between hands.
  void ApplyDealReadyReply(uint8_t result);
  // Sends ready (or the ante) / sit out; both turn clocks stop.
  void SendDealReady();
  void SendSitOut();
  // Both of the table's turn clocks.
  void SetTurnClocks(float seconds);
  // The shared commands of a button release: true when `id` was one of them (the buttons are
  // refreshed).
  bool RunSharedButton(int32_t id);
  bool RunSharedSlide(int32_t id);
  // A press: both lists lose their old press, then the button list and the slide list take the
  // new one. True when a shown button or an enabled slide is under the point.
  bool PressControls(int32_t x, int32_t y);
  // A release: the id clicked in the button list (first) or the slide list, -1 for none.
  int32_t ReleaseButton(int32_t x, int32_t y);
  int32_t ReleaseSlide(int32_t x, int32_t y);
  // The shared half of the button refresh: hides everything before the table is ready (false
  // then: the game must not enable its own); else the toggles by the ante flag and the auto flag
  // (hidden while not seated or when `toggles_allowed` is false), and the sit buttons.
  bool RefreshSharedButtons(bool toggles_allowed);
  // The ready / post ante / sit in / sit out slides by the flags (between hands, seated or not).
  void EnableReadySlides(bool offer);
  void DisableReadySlides();
  // Counts a finished hand for the statistics when it was counted in and the player played it.
  void CountHand(bool played, int32_t result);

  // Drawing helpers.
  // A seat's text: "( Reserved Seat )" or "( Empty Seat )" for a free seat; else the name.
  bool SeatIsFree(int32_t seat) const;
  const char* FreeSeatText(int32_t seat) const;
  // Appends the balance of `amount` cents: plain with the play-chips option, else as money.
  void AppendAmount(std::string* text, int64_t amount) const;
  // Centred, word-broken text in a rectangle.
  static void DrawCentredText(platform::HDC dc, const std::string& text, const platform::RECT& rect,
                              platform::COLORREF colour);

  TableClass* table_;
  CardTableDesign design_;
  GameFrame frame_;
  ButtonList buttons_;
  SlideListClass slides_;
  LeaveQuestion leave_question_;
  platform::HINSTANCE instance_ = nullptr;
  platform::HFONT table_font_ = nullptr;

  int32_t own_seat_ = -1;
  int32_t state_ = 1;
  bool ready_offered_ = true;
  bool sitting_out_ = false;
  bool auto_ = false;
  bool ready_accepted_ = false;
  bool hand_counted_ = false;
  char chat_line_[kChatLineBytes] = {};

  CardTableResults results_;
  float stats_countdown_ = 0.0f;

 private:
  void AdvanceHover(float seconds);
  void DrawToolTip(platform::HDC back) const;
  void DrawWinner(platform::HDC back) const;
  void UpdateStatistics(float seconds);
  void ReadSeatAgain();

  bool was_ready_ = false;
  int32_t hover_x_ = -1;
  int32_t hover_y_ = -1;
  float hover_seconds_ = 0.0f;
  char tool_tip_[32] = {};
  platform::POINT tool_tip_point_{0, 0};
};
