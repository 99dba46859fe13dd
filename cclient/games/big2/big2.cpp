// The Big 2 table object: construction, Create with its pictures and buttons, the packets and
// what each does, the button refresh and the statistics' first column.
#include "cclient/games/big2/big2.h"

#include <cstdio>
#include <cstring>

#include "cclient/base/debug_log.h"
#include "cclient/base/lobby_sounds.h"
#include "cclient/games/big2/big2_layout.h"
#include "cclient/table/table.h"

namespace {

// Big 2's shared table settings: four sit buttons numbered from BIG2BUTTON_SIT_0, the auto ante
// and auto ready toggles, and the ready, post ante, sit in and sit out slides, which CardTableGame
// drives.
constexpr CardTableDesign kBig2Design = {
    "Big 2 Poker Table",
    9,
    "Big 2 Statistics",
    PACKETTYPE_B2DEALREADY,
    PACKETTYPE_B2SITOUT,
    {{BIG2BUTTON_SIT_0, BIG2BUTTON_SIT_0 + 1, BIG2BUTTON_SIT_0 + 2, BIG2BUTTON_SIT_0 + 3},
     BIG2BUTTON_AUTO_ANTE_OFF,
     BIG2BUTTON_AUTO_ANTE_ON,
     BIG2BUTTON_AUTO_READY_OFF,
     BIG2BUTTON_AUTO_READY_ON,
     BIG2BUTTON_READY,
     BIG2BUTTON_POST_ANTE,
     BIG2BUTTON_SIT_IN,
     BIG2BUTTON_SIT_OUT},
    /*ready_ends_sitting_out=*/true,
};

// Indexed by move - 1 only in ShowPreviousMove's debug line, after the move is checked to lie
// between BIG2MOVE_PLAYED and BIG2MOVE_ABSENT.
const char* const kMoveNames[5] = {"played cards", "passed", "passed automatically", "timed out", "absent"};

}  // namespace

// ---- Statistics of the leads -------------------------------------------------------------------

const char* Big2Leads::Labels() {
  return "\nOn your lead, you:    \n\nPassed:            \nLead 1 Card:            \nLead 2 Cards:            \nLead 3 "
         "Cards:            \nLead 5 Cards:            ";
}

std::string Big2Leads::Values() const {
  // With no leads, every share would divide by zero, so each percentage shows as 0.
  if (leads == 0) return "\n\n\n0%  \n0%  \n0%  \n0%  \n0%  ";
  // The count is widened to 64 bits before it is multiplied by 100, and the division truncates: 1
  // pass in 3 leads gives 33%.
  const auto share = [this](uint32_t count) { return static_cast<long>(static_cast<uint64_t>(count) * 100 / leads); };
  char text[128];
  // The three leading newlines skip the blank line, the heading and the blank line of Labels, so
  // each percentage stands beside its label.
  std::snprintf(text, sizeof text, "\n\n\n%ld%%  \n%ld%%  \n%ld%%  \n%ld%%  \n%ld%%  ", share(passes), share(ones),
                share(twos), share(threes), share(fives));
  return text;
}

// ---- Construction ----------------------------------------------------------------------------------

Big2Class::Big2Class(TableClass* table) : CardTableGame(table, kBig2Design) {
  // memset writes 0xFF into each byte, so every one-byte card slot starts at -1.
  std::memset(own_cards_, -1, sizeof own_cards_);
}

Big2Class::~Big2Class() {
  ReleaseBitmapFile(&lying_back_);
  ReleaseBitmapFile(&move_labels_);
  ReleaseBitmapFile(&arrow_);
  ReleaseBitmapFile(&dealer_button_);
}

// Returns every piece of hand, play and animation state to the value it holds before any packet
// arrives.
void Big2Class::ResetGame() {
  leads_ = Big2Leads{};
  std::memset(card_counts_, 0, sizeof card_counts_);
  own_count_ = 0;
  std::memset(own_cards_, -1, sizeof own_cards_);
  std::memset(selected_, 0, sizeof selected_);
  dealt_in_ = 0;
  dealer_ = -1;
  direction_ = 0;
  seat_swap_ = true;
  seat_in_turn_ = -1;
  round_ = 0xFFFFFFFFu;
  table_play_ = Big2Play{};
  previous_play_ = Big2Play{};
  marked_seat_ = -1;
  house_take_ = 0;
  std::memset(results_by_seat_, 0, sizeof results_by_seat_);
  play_seconds_ = label_seconds_ = your_turn_seconds_ = -1.0f;
  pulse_seconds_ = 0.93f;
  sort_mode_ = kBig2SortByValue;
}

const char* Big2Class::Create(platform::HINSTANCE instance) {
  instance_ = instance;
  // Only a shared failure stops creation; the four pictures below are loaded with their results
  // ignored.
  if (const char* error = CreateShared("b2table.a")) return error;
  (void)LoadBitmapFile("cardbarb.b", &lying_back_);
  (void)LoadBitmapFile("b2tarvik.b", &move_labels_);
  (void)LoadBitmapFile("b2arrow.b", &arrow_);
  (void)LoadBitmapFile("2dealerb.b", &dealer_button_);
  // The sit button for each seat, in seat order.
  const platform::POINT sits[kCardTableSeats] = {{324, 372}, {524, 232}, {324, 102}, {144, 232}};
  AddSitAndToggleButtons("2sit", sits);
  AddBarSlide(BIG2BUTTON_SORT_SUIT, "2sortsu", 216, 516, 60, 29);
  AddBarSlide(BIG2BUTTON_SORT_VALUE, "2sortva", 277, 516, 60, 29);
  AddBarSlide(BIG2BUTTON_SUBMIT, "2submit", 358, 516, 80, 29);
  AddBarSlide(BIG2BUTTON_UNDO_ALL, "2undoal", 439, 516, 80, 29);
  AddBarSlide(BIG2BUTTON_PASS, "2pass", 520, 516, 80, 29);
  // The ready and post ante slides share one spot; RefreshButtons decides which of them is shown.
  AddBarSlide(BIG2BUTTON_READY, "2readyf", 318, 516, 80, 29);
  AddBarSlide(BIG2BUTTON_POST_ANTE, "2pante", 318, 516, 80, 29);
  AddBarSlide(BIG2BUTTON_SIT_IN, "2sitin", 399, 516, 80, 29);
  AddBarSlide(BIG2BUTTON_SIT_OUT, "2sitout", 480, 516, 80, 29);
  // Sets the starting enable state of every slide just added.
  RefreshButtons();
  return nullptr;
}

// ---- Packets -----------------------------------------------------------------------------------------

int Big2Class::HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) {
  Big2Packet packet;
  // A packet that cannot be read, or a type with no case below, returns 1; a handled packet
  // returns 0.
  if (Big2_ReadPacket(type, payload, length, &packet) != 0) return 1;
  switch (type) {
    case PACKETTYPE_B2GAMESTATE: ApplyGameState(packet.state); break;
    case PACKETTYPE_B2HANDENDSTATE: ApplyHandEnd(packet.state); break;
    case PACKETTYPE_B2ERROR: ApplyError(packet.error); break;
    case PACKETTYPE_B2REPLYDEALREADY: ApplyDealReadyReply(packet.reply); break;
    case PACKETTYPE_B2PREGAMESTATE: ApplyPreGame(packet.pre_game); break;
    case PACKETTYPE_B2ALMOSTSTART: ApplyAlmostStart(packet.seconds); break;
    case PACKETTYPE_B2CANCELAUTOREADY:
      auto_ = false;
      RefreshButtons();
      break;
    default: return 1;
  }
  return 0;
}

void Big2Class::TakeOwnHand(const Big2StateRecord& state, bool keep_selection) {
  // Built aside, because the loop compares against selected_ and own_cards_ before they are
  // replaced.
  uint8_t selected[kBig2HandSlots] = {};
  if (keep_selection) {
    // A card still held keeps its selection, wherever it now stands in the hand.
    for (int32_t i = 0; i < kBig2HandSlots; ++i) {
      if (!IsCard(state.own_cards[i])) continue;
      for (int32_t j = 0; j < own_count_; ++j) {
        // The match is by card, not by slot: a selected card that moved from slot 2 to slot 0
        // marks selected[0].
        if (selected_[j] != 0 && own_cards_[j] == state.own_cards[i]) selected[i] = 1;
      }
    }
  }
  // Indexes by own_seat_, so callers reach this only when it is 0 or more; the count is capped at
  // kBig2HandSlots.
  const uint32_t count = state.counts[own_seat_];
  own_count_ = count > kBig2HandSlots ? kBig2HandSlots : static_cast<int32_t>(count);
  std::memcpy(own_cards_, state.own_cards, sizeof own_cards_);
  std::memcpy(selected_, selected, sizeof selected_);
}

void Big2Class::SortHand() {
  if (sort_mode_ == kBig2SortBySuit) {
    SortBySuit(own_cards_, selected_, own_count_);
  } else {
    SortByValue(own_cards_, selected_, own_count_);
  }
}

void Big2Class::ApplyGameState(const Big2StateRecord& state) {
  std::memcpy(card_counts_, state.counts, sizeof card_counts_);
  if (table_ != nullptr) {
    for (int32_t seat = 0; seat < kBig2Seats; ++seat) table_->seat_amounts[seat] = state.balances[seat];
  }
  seat_swap_ = true;
  direction_ = state.direction;
  // Read before TakeOwnHand, which uses it to index the counts.
  own_seat_ = ReadOwnSeat();
  if (table_ != nullptr) table_->SetHandNumber(state.hand);
  round_ = state.round;
  // A negative dealer in the state keeps the dealer already known.
  if (state.dealer >= 0) dealer_ = state.dealer;
  seat_in_turn_ = state.seat_in_turn;
  table_play_ = state.table_play;
  previous_play_ = state.previous_play;
  marked_seat_ = state.marked_seat;
  // 1 when a previous move is being shown, else 0. On our turn it becomes your_turn_seconds_.
  const float after_move = ShowPreviousMove(state.previous_seat, state.previous_move);
  if (own_seat_ >= 0) {
    TakeOwnHand(state, true);
    if (IsMyTurn()) {
      SetTurnClocks(static_cast<float>(state.seconds));
      if (table_ != nullptr) table_->BringForwardForTurn();
      your_turn_seconds_ = after_move;
    } else {
      SetTurnClocks(-1.0f);
    }
  }
  // Sorting after the hand is taken keeps each selection with its card, since both sorts are given
  // selected_.
  SortHand();
  ready_offered_ = false;
  ready_accepted_ = false;
  state_ = BIG2_IN_PLAY;
  RefreshButtons();
  // Set after the state is applied; this is the handler that sets it to true.
  hand_counted_ = true;
}

void Big2Class::ApplyHandEnd(const Big2StateRecord& state) {
  std::memcpy(card_counts_, state.counts, sizeof card_counts_);
  if (table_ != nullptr) {
    for (int32_t seat = 0; seat < kBig2Seats; ++seat) table_->seat_amounts[seat] = state.balances[seat];
  }
  std::memcpy(results_by_seat_, state.results, sizeof results_by_seat_);
  house_take_ = state.house_take;
  dealt_in_ = state.dealt_in;
  if (table_ != nullptr) table_->SetHandNumber(state.hand);
  round_ = state.round;
  if (state.dealer >= 0) dealer_ = state.dealer;
  seat_in_turn_ = state.seat_in_turn;
  own_seat_ = ReadOwnSeat();
  if (own_seat_ >= 0) {
    // The hand-end hand drops every selection.
    TakeOwnHand(state, false);
    if (table_ != nullptr) table_->BringForwardForTurn();
  }
  your_turn_seconds_ = -1.0f;
  (void)ShowPreviousMove(state.previous_seat, state.previous_move);
  // The last play of the hand stays on the table, and the arrow keeps the direction it was
  // played in, until the next hand's state replaces them.
  direction_ = state.direction;
  table_play_ = state.table_play;
  previous_play_ = state.previous_play;
  seat_swap_ = true;
  SortHand();
  // Must come before the clocks are set, because the clock runs only when a ready is offered.
  DecideReady();
  SetTurnClocks(ready_offered_ ? static_cast<float>(state.seconds) : -1.0f);
  ready_accepted_ = false;
  state_ = BIG2_HAND_ENDED;
  RefreshButtons();
  // Counted as played only when our seat's bit is set in the dealt-in mask and the table marks the
  // seat in the hand: seat 2 with mask 0b0101 tests bit 4, which is set.
  const bool played = own_seat_ >= 0 && (dealt_in_ & (1u << own_seat_)) != 0 && table_ != nullptr &&
                      (table_->seat_flags[own_seat_] & kCardSeatInHand) != 0;
  CountHand(played, own_seat_ >= 0 ? results_by_seat_[own_seat_] : 0);
}

void Big2Class::ApplyError(const Big2Error& error) {
  DebugLog_Write("B2 hand number %ld server error (%ld).\n", static_cast<long>(error.hand),
                 static_cast<long>(error.code));
  // The summary is added only when a table is attached; the clocks, ready offer and state below
  // change in either case.
  if (table_ != nullptr) table_->AddDealerSummary("An error has occurred at this table.  Please contact support.");
  SetTurnClocks(-1.0f);
  ready_offered_ = false;
  state_ = BIG2_ERROR;
  RefreshButtons();
}

void Big2Class::ApplyPreGame(const Big2PreGame& pre_game) {
  DecideReady();
  SetTurnClocks(-1.0f);
  // As in the state packets, a negative dealer keeps the one already known.
  if (pre_game.dealer >= 0) dealer_ = pre_game.dealer;
  direction_ = 0;
  seat_swap_ = true;
  marked_seat_ = -1;
  ready_accepted_ = false;
  state_ = BIG2_PREGAME;
  RefreshButtons();
}

void Big2Class::ApplyAlmostStart(uint32_t seconds) {
  SetTurnClocks(static_cast<float>(seconds));
  RefreshButtons();
}

float Big2Class::ShowPreviousMove(int32_t seat, uint8_t move) {
  // A seat or move out of range stops both the card slide and the move label and returns 0.
  if (seat < 0 || seat >= kBig2Seats || move < BIG2MOVE_PLAYED || move > BIG2MOVE_ABSENT) {
    play_seconds_ = -1.0f;
    label_seconds_ = -1.0f;
    return 0.0f;
  }
  const int32_t position = PositionOf(seat);
  DebugLog_WriteLevel(1, "Previous player %ld %s\n", static_cast<long>(seat), kMoveNames[move - 1]);
  if (move == BIG2MOVE_PLAYED) {
    play_seconds_ = kPlaySlideSeconds;
    play_origin_ = big2_layout::SeatPoint(position);
    label_seconds_ = -1.0f;
    Main_PlayCardSound();
  } else {
    play_seconds_ = -1.0f;
    // The label pictures start at BIG2MOVE_PASSED, so a pass gives label 0.
    label_index_ = move - BIG2MOVE_PASSED;
    label_seconds_ = kLabelSeconds;
    label_point_ = big2_layout::LabelPoint(position);
    Main_PlayPassSound();
  }
  return 1.0f;
}

// ---- Seats -------------------------------------------------------------------------------------------

int32_t Big2Class::PositionOf(int32_t seat) const { return big2_layout::PositionOfSeat(seat, own_seat_, seat_swap_); }

// Each seat mapping hands the layout our seat and the swap flag, so the positions turn with where
// we sit.
int32_t Big2Class::SeatUnderPoint(int32_t x, int32_t y) const {
  return big2_layout::SeatAtPoint(x, y, own_seat_, seat_swap_);
}

int32_t Big2Class::SeatAtPosition(int32_t position) const {
  return big2_layout::SeatOfPosition(position, own_seat_, seat_swap_);
}

bool Big2Class::PlayingThisHand() const {
  return table_ != nullptr && own_seat_ >= 0 && (table_->seat_flags[own_seat_] & kCardSeatInHand) != 0;
}

// True during play, or after our ready was accepted, while our seat is marked in the hand.
bool Big2Class::InvolvedInHand() const { return (state_ == BIG2_IN_PLAY || ready_accepted_) && PlayingThisHand(); }

void Big2Class::OnOwnSeatChanged() {
  play_seconds_ = -1.0f;
  label_seconds_ = -1.0f;
}

// ---- Buttons -----------------------------------------------------------------------------------------

void Big2Class::RefreshButtons() {
  const int32_t play_slides[5] = {BIG2BUTTON_SORT_VALUE, BIG2BUTTON_SORT_SUIT, BIG2BUTTON_UNDO_ALL, BIG2BUTTON_SUBMIT,
                                  BIG2BUTTON_PASS};
  // When the shared refresh gives false, the play slides are turned off and nothing else changes
  // here.
  if (!RefreshSharedButtons(true)) {
    for (int32_t id : play_slides) slides_.DisableSlide(id);
    return;
  }
  const bool seated = own_seat_ >= 0;
  const uint32_t flags = seated && table_ != nullptr ? table_->seat_flags[own_seat_] : 0;
  // The play slides need the seat both in the hand and present.
  const bool playing = (flags & kCardSeatInHand) != 0 && (flags & kCardSeatPresent) != 0;
  if (state_ == BIG2_IN_PLAY && seated && playing) {
    const bool sortable = own_count_ >= 2;
    bool any_selected = false;
    for (int32_t i = 0; i < own_count_; ++i) any_selected = any_selected || selected_[i] != 0;
    int8_t cards[6];
    const int32_t count = CollectSelection(cards);
    // CheckPlay and PassTest give 0 for an allowed move; at most 5 selected cards are offered to
    // CheckPlay.
    const bool can_submit = IsMyTurn() && CheckPlay(count < 5 ? count : 5, cards, table_play_.count,
                                                    table_play_.cards) == 0;
    const bool can_pass = IsMyTurn() && PassTest(table_play_.count, table_play_.cards, own_count_) == 0;
    const auto set = [this](int32_t id, bool on) {
      if (on) {
        slides_.EnableSlide(id);
      } else {
        slides_.DisableSlide(id);
      }
    };
    set(BIG2BUTTON_SORT_VALUE, sortable);
    set(BIG2BUTTON_SORT_SUIT, sortable);
    set(BIG2BUTTON_UNDO_ALL, any_selected);
    set(BIG2BUTTON_SUBMIT, can_submit);
    set(BIG2BUTTON_PASS, can_pass);
    DisableReadySlides();
    return;
  }
  // Outside our own play, every play slide is off and the ready slides follow ready_offered_.
  for (int32_t id : play_slides) slides_.DisableSlide(id);
  EnableReadySlides(ready_offered_);
}

int32_t Big2Class::CollectSelection(int8_t (&cards)[6]) const {
  int32_t count = 0;
  // Takes the selected cards in hand order and stops at 6, the size of the caller's array.
  for (int32_t i = 0; i < own_count_ && count < 6; ++i) {
    if (selected_[i] != 0) cards[count++] = own_cards_[i];
  }
  return count;
}

void Big2Class::FirstStatistics(std::string* labels, std::string* values) const {
  *labels = Big2Leads::Labels();
  *values = leads_.Values();
}

// The caller owns the new game object.
std::unique_ptr<TableGameClass> Big2_Make(TableClass* table) { return std::make_unique<Big2Class>(table); }
