// The Chinese Poker table object: construction, Create with its pictures and buttons, the packets
// and what each does, the button refresh and the statistics' first column.
#include "cclient/games/cpoker/cpoker.h"

#include <cstdio>
#include <cstring>

#include "cclient/base/debug_log.h"
#include "cclient/games/cpoker/cpoker_layout.h"
#include "cclient/table/table.h"
#include "platform/window/activation.h"

namespace {

// The design CardTableGame is built from, in CardTableDesign's field order: titles, the deal-ready
// and sit-out packet types, and the ids of the sit, toggle and bar buttons.
constexpr CardTableDesign kCPokerDesign = {
    "Chinese Poker Table",
    8,
    "Chinese Poker Statistics",
    PACKETTYPE_CPOKERDEALREADY,
    PACKETTYPE_CPOKERSITOUT,
    {{CPOKERBUTTON_SIT_0, CPOKERBUTTON_SIT_0 + 1, CPOKERBUTTON_SIT_0 + 2, CPOKERBUTTON_SIT_0 + 3},
     CPOKERBUTTON_AUTO_ANTE_OFF,
     CPOKERBUTTON_AUTO_ANTE_ON,
     CPOKERBUTTON_AUTO_READY_OFF,
     CPOKERBUTTON_AUTO_READY_ON,
     CPOKERBUTTON_READY,
     CPOKERBUTTON_POST_ANTE,
     CPOKERBUTTON_SIT_IN,
     CPOKERBUTTON_SIT_OUT},
    /*ready_ends_sitting_out=*/false,
};

// A submitted seat's panel while the hand is being built.
constexpr platform::COLORREF kSubmittedColour = 0x2766BB;

// The hand-building slides, disabled whenever the own rows are not being built.
constexpr int32_t kBuildSlides[] = {CPOKERBUTTON_SORT_VALUE,  CPOKERBUTTON_SORT_SUIT,   CPOKERBUTTON_UNDO_ALL,
                                    CPOKERBUTTON_UNDO_FRONT,  CPOKERBUTTON_UNDO_MIDDLE, CPOKERBUTTON_UNDO_BACK,
                                    CPOKERBUTTON_SUBMIT,      CPOKERBUTTON_NATURAL,     CPOKERBUTTON_SURRENDER};

}  // namespace

// ---- Statistics of the submitted hands ------------------------------------------------------------

const char* CPokerSubmissions::Labels() {
  // The rows line up with Values: a blank line, the count, a blank line, then the three shares.
  return "\nHands Submitted:        \n\nSurrended:            \nNormal:            \nNatural:            ";
}

std::string CPokerSubmissions::Values() const {
  // No submissions gives zeros without dividing.
  if (submitted == 0) return "\n0 \n\n0% \n0% \n0% ";
  const auto share = [this](uint32_t count) {
    // Widened to 64 bits before multiplying by 100, and truncated: 2 of 3 gives 66.
    return static_cast<long>(static_cast<uint64_t>(count) * 100 / submitted);
  };
  char text[128];
  std::snprintf(text, sizeof text, "\n %ld \n\n%ld%% \n%ld%% \n%ld%% ", static_cast<long>(submitted),
                share(surrendered), share(normal), share(natural));
  return text;
}

// ---- Construction ----------------------------------------------------------------------------------

CPokerClass::CPokerClass(TableClass* table) : CardTableGame(table, kCPokerDesign) { ResetGame(); }

CPokerClass::~CPokerClass() {
  ReleaseBitmapFile(&dealer_button_);
  // The brush exists only if Create ran.
  if (submitted_brush_ != nullptr) platform::DeleteObject(submitted_brush_);
}

// Clears the hand, the rows, the results, the texts and the submission statistics. state_ and
// results_ are left as they are.
void CPokerClass::ResetGame() {
  hand_ = CPokerHand{};
  sitting_in_ = 0;
  submitted_ = 0;
  std::memset(counts_, 0, sizeof counts_);
  for (auto& row : rows_) {
    for (int32_t& card : row) card = kCPokerNoCard;
  }
  std::memset(results_by_seat_, 0, sizeof results_by_seat_);
  std::memset(texts_, 0, sizeof texts_);
  house_take_ = 0;
  // -1 shows no dealer button until a packet names a seat.
  dealer_ = -1;
  surrender_allowed_ = false;
  submissions_ = CPokerSubmissions{};
}

// ResetStatistics does this and also clears results_.
void CPokerClass::ResetGameStatistics() {
  submissions_ = CPokerSubmissions{};
  stats_countdown_ = 0.0f;
}

void CPokerClass::ResetStatistics() {
  results_ = CardTableResults{};
  ResetGameStatistics();
}

const char* CPokerClass::Create(platform::HINSTANCE instance) {
  instance_ = instance;
  // A failed CreateShared returns its error text, and no button is made.
  if (const char* error = CreateShared("cpokertb.a")) return error;
  (void)LoadBitmapFile("1dealerb.b", &dealer_button_);
  submitted_brush_ = platform::CreateSolidBrush(kSubmittedColour);
  // Sit buttons in seat order 0 to 3.
  const platform::POINT sits[kCardTableSeats] = {{339, 330}, {148, 196}, {339, 101}, {530, 196}};
  AddSitAndToggleButtons("sit", sits);
  AddBarSlide(CPOKERBUTTON_UNDO_ALL, "undoall", 210, 516, 60, 29);
  AddBarSlide(CPOKERBUTTON_SORT_SUIT, "sortsui", 271, 516, 60, 29);
  AddBarSlide(CPOKERBUTTON_SORT_VALUE, "sortval", 332, 516, 60, 29);
  AddBarSlide(CPOKERBUTTON_SUBMIT, "submit", 393, 516, 60, 29);
  AddBarSlide(CPOKERBUTTON_NATURAL, "submitn", 454, 516, 60, 29);
  AddBarSlide(CPOKERBUTTON_SURRENDER, "surrend", 524, 516, 69, 29);
  // The ready bar overlaps the build slides' places. RefreshButtons disables the ready slides
  // while building and the build slides otherwise, so the two groups are never both enabled.
  AddBarSlide(CPOKERBUTTON_READY, "readyfd", 318, 516, 80, 29);
  AddBarSlide(CPOKERBUTTON_POST_ANTE, "pante", 318, 516, 80, 29);
  AddBarSlide(CPOKERBUTTON_SIT_IN, "sitin", 399, 516, 80, 29);
  AddBarSlide(CPOKERBUTTON_SIT_OUT, "sitout", 480, 516, 80, 29);
  // The three undo-row slides share one picture and step 100 pixels down.
  AddSideSlide(CPOKERBUTTON_UNDO_FRONT, "undorow", 132, 140, 69, 23);
  AddSideSlide(CPOKERBUTTON_UNDO_MIDDLE, "undorow", 132, 240, 69, 23);
  AddSideSlide(CPOKERBUTTON_UNDO_BACK, "undorow", 132, 340, 69, 23);
  // The buttons show the reset state before any packet arrives.
  RefreshButtons();
  return nullptr;
}

// ---- Packets -----------------------------------------------------------------------------------------

int CPokerClass::HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) {
  // Re-read on every packet, so each handler sees the current seat.
  own_seat_ = ReadOwnSeat();
  DebugLog_WriteLevel(1, "%ld local for C Poker Handle Packet\n", static_cast<long>(own_seat_));
  CPokerPacket packet;
  // A packet that does not read returns 1 and changes nothing.
  if (CPoker_ReadPacket(type, payload, length, &packet) != 0) return 1;
  if (const auto* build = std::get_if<CPokerBuildHandState>(&packet)) {
    ApplyBuildHand(*build);
  } else if (const auto* show = std::get_if<CPokerBuildShowState>(&packet)) {
    ApplyShowDown(*show);
  } else if (const auto* notice = std::get_if<CPokerSubmitNotification>(&packet)) {
    ApplySubmitNotification(*notice);
  } else if (const auto* error = std::get_if<CPokerServerError>(&packet)) {
    ApplyServerError(*error);
  } else if (const auto* pre_game = std::get_if<CPokerPreGameState>(&packet)) {
    ApplyPreGame(*pre_game);
  } else if (const auto* reply = std::get_if<CPokerReplyDealReady>(&packet)) {
    ApplyDealReadyReply(reply->result);
  } else if (const auto* almost = std::get_if<CPokerAlmostStart>(&packet)) {
    // The almost-start notice only restarts the clocks and refreshes; state_ stays as it is.
    SetTurnClocks(static_cast<float>(almost->seconds));
    RebuildLists();
    RefreshButtons();
  } else if (std::holds_alternative<CPokerCancelAutoReady>(packet)) {
    auto_ = false;
    RefreshButtons();
  } else {
    // Only a handled alternative returns 0.
    return 1;
  }
  return 0;
}

void CPokerClass::TakeDealer(uint8_t seat) {
  // A dealer seat outside the table leaves the button where it was.
  if (seat < kCPokerSeats) dealer_ = seat;
}

// The own hand's lists are built for play only while building and seated.
void CPokerClass::RebuildLists() { hand_.RebuildLists(state_ == CPOKER_BUILDING && own_seat_ >= 0); }

void CPokerClass::BringWindowForward() {
  // Nothing is done without a table window, or when the window is already in front.
  if (table_ == nullptr || table_->Window() == nullptr) return;
  if (platform::GetForegroundWindow() == table_->Window()) return;
  table_->BringForwardForTurn();
}

void CPokerClass::ApplyPreGame(const CPokerPreGameState& packet) {
  if (table_ != nullptr) {
    for (int32_t seat = 0; seat < kCPokerSeats; ++seat) table_->seat_amounts[seat] = packet.balances[seat];
  }
  std::memset(counts_, 0, sizeof counts_);
  for (auto& row : rows_) {
    for (int32_t& card : row) card = kCPokerNoCard;
  }
  std::memset(texts_, 0, sizeof texts_);
  DecideReady();
  // -1 is the value used when no turn clock is wanted, as in ApplyShowDown.
  SetTurnClocks(-1.0f);
  TakeDealer(packet.dealer_seat);
  // Set after the clearing so that RebuildLists and RefreshButtons see the pre-game state.
  state_ = CPOKER_PREGAME;
  RebuildLists();
  RefreshButtons();
}

void CPokerClass::ApplyBuildHand(const CPokerBuildHandState& packet) {
  for (int32_t seat = 0; seat < kCPokerSeats; ++seat) {
    counts_[seat] = packet.counts[seat];
    if (table_ != nullptr) table_->seat_amounts[seat] = packet.balances[seat];
  }
  if (table_ != nullptr) table_->SetHandNumber(packet.hand_number);
  own_seat_ = ReadOwnSeat();
  DebugLog_WriteLevel(1, "Hand #%ld PlayerSittingInFlags is %ld (local player is %ld)\n",
                      static_cast<long>(packet.hand_number), static_cast<long>(packet.sitting_in_mask),
                      static_cast<long>(own_seat_));
  sitting_in_ = packet.sitting_in_mask;
  TakeDealer(packet.dealer_seat);
  // The other seats' rows are not in the packet: they show as no card until the show-down.
  for (auto& row : rows_) {
    for (int32_t& card : row) card = kCPokerNoCard;
  }
  if (Seated()) {
    // Deal takes at most 13 cards, whatever the count says.
    hand_.Deal(packet.own_cards, static_cast<int32_t>(counts_[own_seat_]));
    // Bit 0 of options allows surrender for this hand.
    surrender_allowed_ = (packet.options & 1) != 0;
    const uint32_t flags = table_ != nullptr ? table_->seat_flags[own_seat_] : 0;
    const bool playing = (sitting_in_ & (1u << own_seat_)) != 0 && (flags & kCardSeatInHand) != 0 &&
                         (flags & kCardSeatPresent) != 0;
    // The window comes forward only when the player has to build.
    if (playing) BringWindowForward();
    state_ = playing ? CPOKER_BUILDING : CPOKER_WAITING;
  } else {
    hand_.Clear();
    surrender_allowed_ = false;
    state_ = CPOKER_WAITING;
  }
  SetTurnClocks(static_cast<float>(packet.seconds));
  std::memset(texts_, 0, sizeof texts_);
  // A new hand withdraws the ready offer and clears the submitted mask.
  ready_offered_ = false;
  submitted_ = 0;
  RebuildLists();
  RefreshButtons();
  // The show-down clears this once it has counted the hand.
  hand_counted_ = true;
}

void CPokerClass::ApplyShowDown(const CPokerBuildShowState& packet) {
  DebugLog_WriteLevel(1, "Hand number from showstate is %ld\n", static_cast<long>(packet.hand_number));
  if (table_ != nullptr) table_->SetHandNumber(packet.hand_number);
  own_seat_ = ReadOwnSeat();
  TakeDealer(packet.dealer_seat);
  for (int32_t seat = 0; seat < kCPokerSeats; ++seat) {
    counts_[seat] = packet.counts[seat];
    for (int32_t slot = 0; slot < kCPokerRowCards; ++slot) {
      const uint8_t card = packet.rows[seat][slot];
      // Bytes above 51 show as no card.
      rows_[seat][slot] = card <= 51 ? card : kCPokerNoCard;
    }
    if (table_ != nullptr) table_->seat_amounts[seat] = packet.balances[seat];
    results_by_seat_[seat] = packet.results[seat];
  }
  std::memcpy(texts_, packet.texts, sizeof texts_);
  house_take_ = packet.house_take;
  DecideReady();
  // The show-down clock runs only while ready_offered_ holds; otherwise it is -1.
  SetTurnClocks(ready_offered_ ? static_cast<float>(packet.seconds) : -1.0f);
  surrender_allowed_ = false;
  submitted_ = 0;
  DebugLog_WriteLevel(1, "PlayerSittingInFlags is %ld\n", static_cast<long>(packet.sitting_in_mask));
  sitting_in_ = packet.sitting_in_mask;
  state_ = CPOKER_SHOWDOWN;
  RebuildLists();
  RefreshButtons();
  // Counted as played with the sitting-in bit and the in-hand flag; unlike building, the present
  // flag is not needed.
  const bool played = Seated() && (sitting_in_ & (1u << own_seat_)) != 0 && table_ != nullptr &&
                      (table_->seat_flags[own_seat_] & kCardSeatInHand) != 0;
  // A seat-less player is counted with result 0.
  CountHand(played, Seated() ? results_by_seat_[own_seat_] : 0);
  hand_counted_ = false;
}

void CPokerClass::ApplySubmitNotification(const CPokerSubmitNotification& packet) {
  DebugLog_WriteLevel(1, "player index is (%ld) for PACKETTYPE_CPOKERSUBMITNOTIFICATION hand number %ld\n",
                      static_cast<long>(packet.seat), static_cast<long>(packet.hand_number));
  // A seat past the table is logged and ignored.
  if (packet.seat >= kCPokerSeats) {
    DebugLog_Write("Invalid player index (%ld) for PACKETTYPE_CPOKERSUBMITNOTIFICATION\n",
                   static_cast<long>(packet.seat));
    return;
  }
  // A notice for a hand other than the current one is dropped. Seat 2 sets bit 0b0100 in
  // submitted_.
  if (table_ == nullptr || packet.hand_number != table_->current_hand) return;
  submitted_ = static_cast<uint8_t>(submitted_ | (1u << packet.seat));
}

void CPokerClass::ApplyServerError(const CPokerServerError& packet) {
  DebugLog_Write("C Poker server error (%ld) for hand #%ld.\n", static_cast<long>(packet.code),
                 static_cast<long>(packet.hand_number));
  // Stops the clocks and posts a summary line; state_ is left unchanged.
  SetTurnClocks(-1.0f);
  if (table_ != nullptr) table_->AddDealerSummary("An error has occurred at this table.  Please contact support.");
}

// ---- Seats -------------------------------------------------------------------------------------------

int32_t CPokerClass::PositionOf(int32_t seat) const {
  // Position relative to the local player: own seat 1 puts seat 3 at (3 - 1 + 4) % 4 = 2. When not
  // seated, the position is the seat.
  return own_seat_ >= 0 ? (seat - own_seat_ + kCPokerSeats) % kCPokerSeats : seat;
}

int32_t CPokerClass::SeatAtPosition(int32_t position) const {
  // The inverse of PositionOf: own seat 3 puts position 2 at (3 + 2) % 4 = seat 1.
  return own_seat_ >= 0 ? (own_seat_ + position) % kCPokerSeats : position;
}

int32_t CPokerClass::SeatUnderPoint(int32_t x, int32_t y) const {
  using namespace cpoker_layout;
  for (int32_t seat = 0; seat < kCPokerSeats; ++seat) {
    const int32_t p = PositionOf(seat);
    platform::RECT area{};
    // While building, the hit areas are the other seats' panels and the own seat is skipped.
    // Otherwise each seat's area runs from its name plate down past the third row of cards.
    if (state_ == CPOKER_BUILDING) {
      if (seat == own_seat_) continue;
      area = {kPanelX[p], kPanelY[p], kPanelX[p] + kPanelWidth, kPanelY[p] + kPanelHeight};
    } else {
      area = {kRowsX[p], kRowsY[p] - kPlateHeight, kRowsX[p] + kRowsWidth, kRowsY[p] + 2 * kRowStep + kCPokerCardHeight};
    }
    // Right and bottom are exclusive here; the first seat whose area holds the point wins, and -1
    // means none.
    if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) return seat;
  }
  return -1;
}

// True only while building or waiting, seated, with the own sitting-in bit set.
bool CPokerClass::InvolvedInHand() const {
  return (state_ == CPOKER_BUILDING || state_ == CPOKER_WAITING) && own_seat_ >= 0 &&
         (sitting_in_ & (1u << own_seat_)) != 0;
}

void CPokerClass::OnOwnSeatChanged() { RebuildLists(); }

// ---- Buttons -----------------------------------------------------------------------------------------

void CPokerClass::RefreshButtons() {
  own_seat_ = ReadOwnSeat();
  // The auto toggles show unless the table flag kCPokerNoAutoToggles is set.
  const bool toggles = table_ != nullptr && (table_->table_flags & kCPokerNoAutoToggles) == 0;
  // When the shared refresh returns false, every build slide is disabled and nothing else is set.
  if (!RefreshSharedButtons(toggles)) {
    for (int32_t id : kBuildSlides) slides_.DisableSlide(id);
    return;
  }
  const auto set = [this](int32_t id, bool on) {
    if (on) {
      slides_.EnableSlide(id);
    } else {
      slides_.DisableSlide(id);
    }
  };
  if (!Seated()) {
    for (int32_t id : kBuildSlides) slides_.DisableSlide(id);
    DisableReadySlides();
    return;
  }
  if (state_ == CPOKER_BUILDING) {
    // Sorting needs two cards still in hand, and a natural only before any card is placed. Submit
    // needs every card placed, that is, a hand count of 0.
    const bool any_placed = hand_.AnySlotFilled();
    set(CPOKERBUTTON_SORT_VALUE, hand_.HandCount() >= 2);
    set(CPOKERBUTTON_SORT_SUIT, hand_.HandCount() >= 2);
    set(CPOKERBUTTON_UNDO_ALL, any_placed);
    set(CPOKERBUTTON_NATURAL, !any_placed);
    set(CPOKERBUTTON_UNDO_FRONT, hand_.RowHasCard(CPOKER_FRONT_ROW));
    set(CPOKERBUTTON_UNDO_MIDDLE, hand_.RowHasCard(CPOKER_MIDDLE_ROW));
    set(CPOKERBUTTON_UNDO_BACK, hand_.RowHasCard(CPOKER_BACK_ROW));
    set(CPOKERBUTTON_SUBMIT, hand_.HandCount() == 0);
    set(CPOKERBUTTON_SURRENDER, surrender_allowed_);
    DisableReadySlides();
    return;
  }
  // Outside building, the ready slides are enabled only between hands with a ready offer open.
  for (int32_t id : kBuildSlides) slides_.DisableSlide(id);
  EnableReadySlides(BetweenHands() && ready_offered_);
}

// Fills the statistics window's first column with the submission shares.
void CPokerClass::FirstStatistics(std::string* labels, std::string* values) const {
  *labels = CPokerSubmissions::Labels();
  *values = submissions_.Values();
}

std::unique_ptr<TableGameClass> CPoker_Make(TableClass* table) { return std::make_unique<CPokerClass>(table); }
