// The Panguingue ("Pan") game module: one PanClass per open Pan table, made, driven and destroyed by
// the table host (TableClass) through the game-module interface. Seven seats; the local player is
// always drawn at the bottom.
//
// The server sends the whole visible game state (2700) whenever anything changes, with the moves
// the local player may make now (the allowed-move mask). The table applies each packet as it
// arrives; the player arranges his own cards locally (hand order, melds being built, a card held
// for discarding) and sends one move. Sending any move clears the mask, so every move goes out at
// most once per state the server grants.
//
// Where the code lives:
//   pan.cpp        construction, Create and release, the packets and how the game state is
//                  applied, the automatic moves, the senders, statistics, leaving
//   pan_input.cpp  the hand and the working melds: pick and drop areas, the mouse, the buttons,
//                  the revert copy, sorting, chat
//   pan_draw.cpp   the frame: the elements, their erase and overlap marking, drawing, present
//   pan_rules.h    the meld values and sort orders (no drawing)
//   pan_packets.h  reading and building the packets (no drawing)
//
// UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cclient/games/kit/game_frame.h"
#include "cclient/games/kit/leave_question.h"
#include "cclient/games/pan/pan_packets.h"
#include "cclient/games/pan/pan_rules.h"
#include "cclient/table/table_game.h"
#include "cclient/widgets/bitmap_file.h"
#include "cclient/widgets/button_list.h"
#include "cclient/widgets/slide_list.h"
#include "platform/draw/gdi.h"

class TableClass;

// Bits of the allowed-move mask.
enum PanMove : uint32_t {
  PANMOVE_POST = 0x1,
  PANMOVE_SIT_OUT = 0x2,
  PANMOVE_SIT_IN = 0x4,
  PANMOVE_KEEP_HAND = 0x8,
  PANMOVE_SLUFF_HAND = 0x10,
  PANMOVE_PICK_CARD = 0x20,
  PANMOVE_TAKE_MUCK = 0x40,
  PANMOVE_DISCARD_HELD = 0x80,
  PANMOVE_DISCARD_HAND = 0x100,
  PANMOVE_MELD = 0x200,
  PANMOVE_FINISH = 0x400,
  PANMOVE_UNMELD = 0x800,
  PANMOVE_PASS = 0x1000,
  PANMOVE_SEND_IT = 0x2000,
  PANMOVE_SPLIT_YES = 0x4000,
  PANMOVE_SPLIT_NO = 0x8000,
  PANMOVE_NO_SEND_IT = 0x10000,
  PANMOVE_REVERT = 0x20000000,
};

// Button ids: 0-6 sit, 19 and 20 auto-post (button list); the moves (slide list).
enum PanButton : int32_t {
  PANBUTTON_SIT_FIRST = 0,
  PANBUTTON_KEEP_HAND = 7,
  PANBUTTON_SLUFF_HAND = 8,
  PANBUTTON_PICK_CARD = 9,
  PANBUTTON_PICK_MUCK = 10,
  PANBUTTON_REVERT = 11,
  PANBUTTON_DISCARD = 12,
  PANBUTTON_FINISH = 13,
  PANBUTTON_SORT_VALUE = 14,
  PANBUTTON_SORT_SUIT = 15,
  PANBUTTON_POST = 16,
  PANBUTTON_SIT_IN = 17,
  PANBUTTON_SIT_OUT = 18,
  PANBUTTON_AUTO_POST_OFF = 19,  // shown while auto-post is off: a click turns it on
  PANBUTTON_AUTO_POST_ON = 20,
  PANBUTTON_PASS = 21,
  PANBUTTON_SEND_IT = 22,
  PANBUTTON_SPLIT_YES = 23,
  PANBUTTON_SPLIT_NO = 24,
};

// What a pick area (drag source) or a drop area (target) is.
enum PanAreaKind : int32_t {
  PANAREA_MUCK = 0,   // the top of the muck or the held card taken from it; as a target the muck
  PANAREA_STOCK = 1,
  PANAREA_HELD = 2,   // the held card that may be discarded
  PANAREA_HAND = 3,   // index = position in the hand
  PANAREA_MELD = 4,   // index = zone x 256 + position
};

struct PanArea {
  int32_t kind = 0;
  int32_t index = 0;
  int32_t card = -1;
  platform::RECT rect{0, 0, 0, 0};  // left, top, width, height
};

// Held-card states.
constexpr int32_t kPanHeldNone = 0;
constexpr int32_t kPanHeldFromMuck = 1;
constexpr int32_t kPanHeldDiscardable = 2;

constexpr int32_t kPanMaxAreas = 23;

// The local arrangement a revert puts back.
struct PanRevertCopy {
  bool valid = false;
  int32_t held_card = -1;
  int32_t held_state = 0;
  int32_t muck_top = -1;
  uint32_t mask = 0;
  int32_t hand_count = 0;
  int32_t hand[kPanMaxHandCards] = {};
  PanMelds melds;
  int32_t scores[kPanMelds] = {};
};

struct PanStatistics {
  float clock = 0.0f;
  int32_t hands_played = 0;
  int32_t hands_won = 0;
  int32_t hands_tied = 0;
  int32_t hands_lost = 0;
  int64_t win_total = 0;
  int64_t loss_total = 0;
  int32_t kondition_payments = 0;
  int32_t payments_collected = 0;
  int32_t payments_paid = 0;
  int64_t gains_total = 0;
  int64_t losses_total = 0;
};

// Everything the table knows of the game that drawing does not own.
struct PanModel {
  int32_t sequence = -1;
  PanSeatState seats[kPanSeats];
  int32_t local_seat = -1;
  int32_t acting_seat = -1;
  int32_t tops_pot = 0;
  int32_t house_take = 0;
  int32_t kondition_value = 0;
  uint32_t game_flags = 0;
  uint32_t mask = 0;

  int32_t held_card = -1;
  int32_t held_state = kPanHeldNone;
  float fly_progress = 0.0f;  // 1.0 down to 0
  int32_t fly_x = 0;          // start offset from the held card's place
  int32_t fly_y = 0;

  int32_t hand_count = 0;
  int32_t hand[kPanMaxHandCards] = {};
  PanMelds melds;  // the working melds
  int32_t scores[kPanMelds] = {0, 0, 0};
  int32_t collected = 0;

  int32_t muck[kPanMuckCards] = {-1, -1, -1, -1, -1, -1, -1, -1};  // the last is the top
  int32_t muck_count = 0;
  platform::POINT scatter[16] = {};

  uint8_t deal_mask = 0;
  int32_t deal_first = 0;
  bool deal_running = false;
  int32_t deal_phase = 3;
  float deal_clock = 0.0f;

  int32_t result_seat = -1;
  int32_t result_amounts[kPanSeats] = {};
  float result_seconds = 0.0f;
  uint8_t mark_masks[2] = {0, 0};
  float mark_seconds = 0.0f;

  bool auto_post = false;
  PanRevertCopy revert;

  bool dragging = false;
  int32_t drag_card = -1;
  int32_t drag_kind = 0;
  int32_t drag_index = 0;
  int32_t mouse_x = 0;
  int32_t mouse_y = 0;
  int32_t last_zone = 1;      // the zone double clicks send cards to
  int32_t zone_under = -1;    // the zone under a dragged card
  bool hover_muck = false;
  bool hover_stock = false;
  PanArea picks[kPanMaxAreas];
  int32_t pick_count = 0;
  PanArea drops[kPanMaxAreas];
  int32_t drop_count = 0;
  float hover_seconds = 0.0f;
  char hover_text[33] = {};
  platform::POINT hover_at{0, 0};

  char chat[60] = {};
  PanStatistics stats;

  int32_t MuckTop() const { return muck[kPanMuckCards - 1]; }
};

// One thing drawn on the table and where it was drawn last.
struct PanElement {
  bool shown = false;
  platform::RECT last{0, -1, -1, -1};  // inclusive; empty when right < left
  bool erased = false;
  bool drawn = false;
  bool redraw = false;
  uint64_t key = 0;  // what it showed when drawn
};

enum PanElementId : int32_t {
  PANEL_POT = 0,
  PANEL_KONDITION,
  PANEL_MUCK,
  PANEL_STOCK,
  PANEL_HELD,
  PANEL_DRAGGED,
  PANEL_ZONES,
  PANEL_HAND,
  PANEL_PROMPT,
  PANEL_HOVER,
  PANEL_WINNER,
  PANEL_OVERLAY,
  PANEL_DEAL,
  PANEL_SEAT_FIRST,
  kPanElements = PANEL_SEAT_FIRST + kPanSeats,
};

// One card flying in the deal animation.
struct PanDealSprite {
  float start_x = 390, start_y = 120;
  float end_x = 390, end_y = 120;
  float delay = 0;
  bool active = false;

  // Where the card is drawn at `clock` of its phase.
  platform::POINT At(float clock) const;
};

// What the last present copied to the window.
struct PanPresentRecord {
  bool whole = false;
  std::vector<platform::RECT> rects;
};

class PanClass : public TableGameClass {
 public:
  static constexpr int32_t kMaxDirty = 200;

  explicit PanClass(TableClass* table);
  ~PanClass() override;
  PanClass(const PanClass&) = delete;
  PanClass& operator=(const PanClass&) = delete;

  // ---- The game-module interface ----
  bool ReloadBackground() override;
  void RedrawAll() override;
  [[nodiscard]] const char* Create(platform::HINSTANCE instance) override;
  platform::HDC GetBackBufferDC() const override { return frame_.BackBuffer(); }
  platform::HDC GetBackgroundDC() const override { return frame_.Background(); }
  int HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) override;
  void Tick(platform::HWND table_window, float seconds) override;
  void OnPaint() override { redraw_requested_ = true; }
  void OnChar(int character) override;
  int OnMouseMove(int32_t x, int32_t y, int left_button_held) override;
  int OnLButtonDown(int32_t x, int32_t y) override;
  int OnLButtonUp(platform::HWND table_window, int32_t x, int32_t y) override;
  void OnLButtonDblClk(int32_t x, int32_t y) override;
  void OnRButtonUp(platform::HINSTANCE instance, platform::HWND table_window, int32_t x, int32_t y) override;
  int ConfirmLeave() override;
  // Puts a created game's state back as Create left it (the pictures, buttons, font and what the
  // frame knows of its back buffer stay): the fuzz target reuses one drawn game between inputs so.
  void ResetToCreated();

  // ---- Hand, melds and buttons ----
  void UpdateButtons();
  void BuildPickAreas();
  void BuildDropAreas();
  void UpdateCursor();
  void DropCard(int32_t x, int32_t y);
  void SortHandByValue() { Pan_SortByValue(model_.hand, model_.hand_count); }
  void SortHandBySuit() { Pan_SortBySuit(model_.hand, model_.hand_count); }
  void SortMelds();
  void ScoreMelds();
  void SaveRevert();
  void RestoreRevert();
  int32_t SeatAtPoint(int32_t x, int32_t y) const;
  void ShowSeatInfo();
  // The seat shown at display position `position` (0 the bottom centre).
  int32_t SeatOfPosition(int32_t position) const;

  // ---- What tests and the drawing read ----
  PanModel& Model() { return model_; }
  const PanModel& Model() const { return model_; }
  const SlideListClass& Slides() const { return slides_; }
  const ButtonList& Buttons() const { return buttons_; }
  const PanPresentRecord& LastPresent() const { return last_present_; }
  int32_t PresentCount() const { return present_count_; }
  const PanElement& Element(int32_t id) const { return elements_[id]; }
  const PanDealSprite& DealSprite(int32_t index) const { return sprites_[index]; }
  bool IsCreated() const { return created_; }
  // Rectangles erased in the last frame (the back buffer's dirty list before drawing).
  const std::vector<platform::RECT>& LastErased() const { return last_erased_; }
  GameFrame& Frame() { return frame_; }
  // How often the turn sound played (a mask that newly asks the player to act).
  int32_t TurnSounds() const { return turn_sounds_; }

  static platform::POINT SeatAnchor(int32_t position);
  static platform::RECT HandCardRect(int32_t index, int32_t count);
  static platform::RECT MeldCardRect(int32_t zone, int32_t index, int32_t count);
  static platform::RECT ZoneDropRect(int32_t zone);

 private:
  // pan.cpp
  void ChooseScatter();
  void RefreshLocalSeat();
  int ApplyGameState(const PanGameStatePacket& packet);
  bool KeepsArrangement(const PanGameStatePacket& packet) const;
  void ApplySeats(const PanGameStatePacket& packet, bool keep);
  void ApplyMoveGrant(const PanGameStatePacket& packet);
  void ApplyLocalCards(const PanGameStatePacket& packet);
  void ApplyResults(const PanGameStatePacket& packet);
  void CountStatistics(const PanGameStatePacket& packet);
  void SendMove(uint32_t type);
  void SubmitTurn(int32_t choice);
  void AfterMoveSent();
  void SetTurnClocks(float total, float left);
  void ResetStatistics() { model_.stats = PanStatistics{}; }
  void UpdateStatistics(float seconds);
  void LoadButtons();
  [[nodiscard]] const char* LoadBackground();
  void Release();

  // pan_input.cpp
  void OnSlideClicked(int32_t id);
  void MeldCardInto(int32_t zone, int32_t card);
  void AfterMeldChange();
  void RemoveHandCard(int32_t index);
  bool Seated() const { return model_.local_seat >= 0; }

  // pan_draw.cpp
  void ResetDrawState();
  void UpdateSeats(float seconds);
  void DrawTable(float seconds);
  void Present(platform::HWND window);
  void EraseElement(int32_t id);
  void MarkOverlapping(const platform::RECT& erased, int32_t except);
  void MarkAllForRedraw();
  uint64_t ElementKey(int32_t id) const;
  bool ElementShown(int32_t id) const;
  platform::RECT ElementRect(int32_t id) const;
  void DrawElement(int32_t id, float seconds);
  void DrawSeat(int32_t position);
  void DrawZones();
  void DrawPrompt();
  void StepDeal(float seconds);
  void AddDirty(const platform::RECT& rect);
  void DrawCard(int32_t x, int32_t y, int32_t card) const;

  TableClass* table_;
  PanModel model_;
  bool created_ = false;
  bool redraw_requested_ = false;
  uint32_t joined_ = 0;
  platform::HINSTANCE instance_ = nullptr;

  GameFrame frame_;
  BitmapFile marks_picture_;  // "3tarvik.b"
  platform::HBRUSH green_brush_ = nullptr;
  platform::HPEN pens_[3] = {nullptr, nullptr, nullptr};  // black, red, green
  platform::HFONT font_ = nullptr;
  platform::HGDIOBJ previous_font_ = nullptr;
  float blink_seconds_ = 0.93f;
  bool host_areas_touched_ = false;
  PanElement elements_[kPanElements];
  PanDealSprite sprites_[kPanSeats * 10];
  PanPresentRecord last_present_;
  int32_t present_count_ = 0;
  std::vector<platform::RECT> last_erased_;
  int32_t turn_sounds_ = 0;

  ButtonList buttons_;
  SlideListClass slides_;
  LeaveQuestion leave_question_;
};

std::unique_ptr<TableGameClass> Pan_Make(TableClass* table);
