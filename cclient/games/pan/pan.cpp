/*
 * Draws and runs a Panguingue table for one client seat. Game state packets arrive through
 * HandlePacket and are applied to model_ in a fixed order: seats, move grant, local cards,
 * results, deal and marks, then the shared fields and the statistics counters. Moves go back
 * through SendMove and SubmitTurn, and SubmitTurn also shows a discard on the muck before the
 * server confirms it. Create loads the background, font and buttons; until it succeeds created_
 * stays false and button updates are skipped. Release frees what Create made, so Create and
 * ReloadBackground can be repeated. UpdateStatistics turns the counters into text for the table's
 * statistics window.
 */
#include "cclient/games/pan/pan.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cclient/base/debug_log.h"
#include "cclient/base/lobby_sounds.h"
#include "cclient/games/kit/packet_writer.h"
#include "cclient/table/table.h"
#include "cclient/widgets/table_layout.h"

namespace {

constexpr int32_t kBackgroundEntry = 10;
constexpr const char* kBuiltinBackground = "pantable.a";

constexpr const char* kInHandQuestion =
    "You are currently involved in this game.\nLeaving the table will cause you to surrender to all players.\nDo "
    "you still wish to leave the table before the hand is completed and pay all of the players?";
constexpr const char* kCaption = "Panguingue Table";

}  // namespace

std::unique_ptr<TableGameClass> Pan_Make(TableClass* table) { return std::make_unique<PanClass>(table); }

// ---- Life cycle ------------------------------------------------------------------------------------------

PanClass::PanClass(TableClass* table) : table_(table) {
  // The scatter, pick areas and meld scores are ready before any packet arrives; the brush and
  // pens live until the destructor.
  ChooseScatter();
  BuildPickAreas();
  ScoreMelds();
  green_brush_ = platform::CreateSolidBrush(0x0AFF0A);
  pens_[0] = platform::CreatePen(0, 3, 0x000000);
  pens_[1] = platform::CreatePen(0, 3, 0x0A0AFF);
  pens_[2] = platform::CreatePen(0, 3, 0x0AFF0A);
  ResetStatistics();
}

// The muck pile's scatter is chosen once per table so the pile does not jump between frames.
void PanClass::ChooseScatter() {
  for (platform::POINT& offset : model_.scatter) {
    // Each muck card sits 0-11 pixels right of 318 and below 90; rand values giving 5 and 11 place
    // it at (323, 101).
    offset.x = 318 + std::rand() % 12;
    offset.y = 90 + std::rand() % 12;
  }
}

// Returns the model to a new table while keeping the loaded pictures, font and buttons; a new
// scatter is chosen because the assignment replaced the old one.
void PanClass::ResetToCreated() {
  model_ = PanModel{};
  ChooseScatter();
  joined_ = 0;
  blink_seconds_ = 0.93f;
  turn_sounds_ = 0;
  buttons_.CancelPress();
  slides_.ClearPressed();
  RefreshLocalSeat();
  BuildPickAreas();
  ScoreMelds();
  if (created_) UpdateButtons();
  // The frame keeps what it knows of the back buffer: the next frame erases and draws what the
  // reset changed, as after any packet.
}

PanClass::~PanClass() {
  created_ = false;
  Release();
  // The brush and pens are made once in the constructor, so only the destructor deletes them and
  // Release leaves them for the next Create.
  if (green_brush_ != nullptr) platform::DeleteObject(green_brush_);
  for (platform::HPEN& pen : pens_) {
    if (pen != nullptr) platform::DeleteObject(pen);
    pen = nullptr;
  }
}

void PanClass::Release() {
  // Our font is swapped out of the back buffer for the one it replaced before it is deleted.
  if (frame_.BackBuffer() != nullptr && previous_font_ != nullptr) {
    platform::SelectObject(frame_.BackBuffer(), previous_font_);
  }
  previous_font_ = nullptr;
  if (font_ != nullptr) platform::DeleteObject(font_);
  font_ = nullptr;
  // The frame is released only after the font is deselected, since the back buffer belongs to it.
  frame_.Release();
  ReleaseBitmapFile(&marks_picture_);
  slides_.Clear();
  buttons_.Clear();
}

// Returns null on success or the background's error text. Starting with Release lets Create run
// again without leaking the earlier surfaces, and a marks picture that fails to load does not fail
// Create.
const char* PanClass::Create(platform::HINSTANCE instance) {
  Release();
  instance_ = instance;
  if (const char* error = LoadBackground()) return error;
  (void)LoadBitmapFile("3tarvik.b", &marks_picture_);
  platform::LOGFONT font;
  MakeFont(&font, 15, 700, nullptr);
  font_ = platform::CreateFontIndirect(&font);
  // The font it replaces is kept so Release and ReloadBackground can restore it.
  previous_font_ = platform::SelectObject(frame_.BackBuffer(), font_);
  LoadButtons();
  // Set before RefreshLocalSeat and UpdateButtons, because RefreshLocalSeat updates buttons only
  // once created_ is true.
  created_ = true;
  RefreshLocalSeat();
  UpdateButtons();
  ResetDrawState();
  redraw_requested_ = true;
  return nullptr;
}

// Each button gets three pictures, normal, hover and down, named prefix plus name plus ".b" in
// that order through the names buffer the lambda fills.
void PanClass::LoadButtons() {
  char names[3][32];
  const auto file = [&names](const char* prefix_normal, const char* prefix_hover, const char* prefix_down,
                             const char* name) {
    std::snprintf(names[0], sizeof names[0], "%s%s.b", prefix_normal, name);
    std::snprintf(names[1], sizeof names[1], "%s%s.b", prefix_hover, name);
    std::snprintf(names[2], sizeof names[2], "%s%s.b", prefix_down, name);
  };
  for (int32_t seat = 0; seat < kPanSeats; ++seat) {
    // Sit buttons are 51 pixels wide and start 25 left of the seat anchor, which centres them on
    // it.
    const platform::POINT anchor = SeatAnchor(seat);
    file("b3", "o3", "d3", "sit");
    (void)buttons_.Add(PANBUTTON_SIT_FIRST + seat, anchor.x - 25, anchor.y, 51, 24, names[0], names[1], names[2],
                       nullptr);
  }
  // The off and on auto post buttons share the same rectangle.
  file("3b", "3o", "3d", "aptn");
  (void)buttons_.Add(PANBUTTON_AUTO_POST_OFF, 388, 523, 116, 17, names[0], names[1], names[2], nullptr);
  file("3b", "3o", "3d", "apty");
  (void)buttons_.Add(PANBUTTON_AUTO_POST_ON, 388, 523, 116, 17, names[0], names[1], names[2], nullptr);

  struct Slide {
    int32_t id;
    const char* name;
    int32_t x;
    bool prefixed;
  };
  static const Slide kSlides[] = {
      {PANBUTTON_KEEP_HAND, "keephn", 439, false}, {PANBUTTON_SLUFF_HAND, "sluffh", 520, false},
      {PANBUTTON_PICK_CARD, "pickcr", 520, false}, {PANBUTTON_PICK_MUCK, "pickmu", 439, false},
      {PANBUTTON_REVERT, "revert", 399, false},    {PANBUTTON_DISCARD, "discar", 480, false},
      {PANBUTTON_FINISH, "finish", 480, false},    {PANBUTTON_SORT_VALUE, "sortva", 318, false},
      {PANBUTTON_SORT_SUIT, "sortsu", 237, false}, {PANBUTTON_POST, "postop", 520, false},
      {PANBUTTON_SIT_IN, "sitin", 439, false},     {PANBUTTON_SIT_OUT, "sitout", 439, false},
      {PANBUTTON_PASS, "pass", 520, false},        {PANBUTTON_SEND_IT, "sendit", 480, false},
      {PANBUTTON_SPLIT_YES, "splity", 419, true},  {PANBUTTON_SPLIT_NO, "splitn", 520, true},
  };
  for (const Slide& slide : kSlides) {
    if (slide.prefixed) {
      file("3b", "3o", "3d", slide.name);
    } else {
      file("b3", "o3", "d3", slide.name);
    }
    // Prefixed slides use the 3b prefixes and a 100 by 35 size; the rest use b3 and 80 by 29, all
    // on the row at y 515.
    const int32_t width = slide.prefixed ? 100 : 80;
    const int32_t height = slide.prefixed ? 35 : 29;
    // The slide list anchors a button at its right and bottom edges plus one.
    (void)slides_.AddSlide(slide.id, slide.x, 515, width, height, names[0], names[1], names[2], false, true);
  }
}

const char* PanClass::LoadBackground() {
  return frame_.LoadTableBackground(table_, kBackgroundEntry, kBuiltinBackground);
}

bool PanClass::ReloadBackground() {
  // The frame keeps its old surfaces when the new picture does not load.
  if (previous_font_ != nullptr && frame_.BackBuffer() != nullptr) {
    // Our font leaves the back buffer before the frame reloads it.
    platform::SelectObject(frame_.BackBuffer(), previous_font_);
  }
  const char* error = LoadBackground();
  // Our font is selected again even when loading failed, since the frame then still has its old
  // back buffer.
  if (font_ != nullptr) previous_font_ = platform::SelectObject(frame_.BackBuffer(), font_);
  if (error != nullptr) return false;
  RedrawAll();
  return true;
}

// Returns 0 when the player has no seat. Otherwise it asks with the in-hand warning when his flags
// show him both present and in the hand, and returns 1 when AskStays is true.
int PanClass::ConfirmLeave() {
  if (model_.local_seat < 0) return 0;
  const uint8_t flags = model_.seats[model_.local_seat].flags;
  const bool in_hand = created_ && (flags & kPanSeatInHand) != 0 && (flags & kPanSeatPresent) != 0;
  const platform::HWND owner = table_ != nullptr ? table_->Window() : nullptr;
  return leave_question_.AskStays(owner, in_hand ? kInHandQuestion : kLeaveQuestionPlain, kCaption) ? 1 : 0;
}

// ---- Packets ---------------------------------------------------------------------------------------------

void PanClass::RefreshLocalSeat() {
  // Runs at the start of each packet so the seat is current before anything is applied.
  int32_t seat = table_ != nullptr ? table_->FindMySeat() : -1;
  // The table has ten seats; a seat beyond Pan's seven cannot be ours to draw.
  if (seat >= kPanSeats) seat = -1;
  const bool changed = seat != model_.local_seat;
  model_.local_seat = seat;
  // Buttons are refreshed when the seat changed, and on every call while unseated.
  if (created_ && (changed || seat < 0)) UpdateButtons();
}

// Returns 0 when the packet was applied and 1 when its type is unknown or its payload does not
// read.
int PanClass::HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) {
  RefreshLocalSeat();
  switch (type) {
    case PACKETTYPE_PANGAMESTATE: {
      DebugLog_WriteLevel(1, "PACKETTYPE_PANGAMESTATE\n");
      PanGameStatePacket packet;
      if (Pan_ReadGameState(payload, length, &packet) != 0) return 1;
      return ApplyGameState(packet);
    }
    case PACKETTYPE_PANSHOWPLUCK: {
      DebugLog_WriteLevel(1, "PACKETTYPE_PANSHOWPLUCK\n");
      int32_t card = -1;
      if (Pan_ReadShowPluck(payload, length, &card) != 0) return 1;
      model_.held_card = card;
      // The card gets a fly offset of (20, -80) with progress 1.0, and the pick areas are rebuilt
      // around it.
      model_.held_state = kPanHeldDiscardable;
      model_.fly_x = 20;
      model_.fly_y = -80;
      model_.fly_progress = 1.0f;
      BuildPickAreas();
      return 0;
    }
    default:
      DebugLog_Write("Unknown packet type for Pan Handle Packet (%ld)\n", static_cast<long>(type));
      return 1;
  }
}

// True only when the same seat is still acting, that seat is ours, the hand and sequence are
// unchanged and the packet brings no local cards; then the player's arrangement is left in place.
bool PanClass::KeepsArrangement(const PanGameStatePacket& packet) const {
  return packet.acting_seat == model_.acting_seat && packet.acting_seat == model_.local_seat &&
         table_ != nullptr && packet.hand_number == table_->current_hand && packet.sequence == model_.sequence &&
         !packet.HasLocalCards();
}

int PanClass::ApplyGameState(const PanGameStatePacket& packet) {
  const bool same_turn = KeepsArrangement(packet);
  // keep goes further and protects the local seat, hand, held card and muck only while a card is
  // being dragged.
  const bool keep = same_turn && model_.dragging;
  if (!same_turn) {
    buttons_.CancelPress();
    slides_.ClearPressed();
    // A drag left over from another turn is dropped at a point off the table.
    if (model_.dragging) DropCard(-100, -100);
  }
  ApplySeats(packet, keep);
  if (packet.HasMoveGrant()) ApplyMoveGrant(packet);
  if (!keep && packet.HasLocalCards()) ApplyLocalCards(packet);
  ApplyResults(packet);
  if (packet.HasSection(kPanSectionDeal)) {
    if (packet.deal_mask != 0) {
      model_.deal_mask = packet.deal_mask;
      // A first dealer outside the seven seats starts the deal at seat 0.
      model_.deal_first = packet.deal_first < kPanSeats ? packet.deal_first : 0;
      model_.deal_phase = 0;
      model_.deal_clock = 0.0f;
      model_.deal_running = true;
    } else {
      // A zero deal mask stops the deal animation at phase 3.
      model_.deal_running = false;
      model_.deal_phase = 3;
    }
  }
  if (packet.HasSection(kPanSectionMarks)) {
    model_.mark_masks[0] = packet.mark_masks[0];
    model_.mark_masks[1] = packet.mark_masks[1];
    // The marks stay shown for 15 seconds.
    model_.mark_seconds = 15.0f;
  }
  // A hand number of 0 never replaces the table's.
  if (packet.hand_number != 0 && table_ != nullptr) table_->SetHandNumber(packet.hand_number);
  model_.sequence = packet.sequence;
  model_.tops_pot = packet.tops_pot;
  model_.kondition_value = packet.kondition_value;
  model_.game_flags = packet.game_flags;
  model_.house_take = packet.house_take;
  model_.acting_seat = packet.acting_seat;
  // While a drag is kept, the held card, muck, areas and buttons are left untouched so the drag
  // can continue.
  if (!keep) {
    model_.held_card = packet.held_card;
    model_.held_state = kPanHeldDiscardable;
    model_.muck_count = packet.muck_count;
    for (int32_t i = 0; i < kPanMuckCards; ++i) model_.muck[i] = packet.muck[i];
    BuildPickAreas();
    BuildDropAreas();
    if (created_) UpdateButtons();
  }
  // Counted last, after ApplySeats and ApplyResults, so the counts see this packet's seat flags
  // and result amounts.
  CountStatistics(packet);
  return 0;
}

void PanClass::ApplySeats(const PanGameStatePacket& packet, bool keep) {
  for (int32_t seat = 0; seat < kPanSeats; ++seat) {
    // When keeping, the local seat's entry and its amount on the table stay as they were.
    if (keep && seat == model_.local_seat) continue;
    model_.seats[seat] = packet.seats[seat];
    if (table_ != nullptr) table_->seat_amounts[seat] = static_cast<uint32_t>(packet.seats[seat].amount);
  }
}

void PanClass::ApplyMoveGrant(const PanGameStatePacket& packet) {
  // Auto post wins over an automatic pick, and only a changed mask with something besides sit out
  // or sit in plays the turn sound and brings the table forward. A mask of exactly
  // PANMOVE_PICK_CARD sends the pick at once and clears the mask and clocks.
  const uint32_t mask = packet.move_mask;
  const bool changed = mask != model_.mask;
  model_.mask = mask;
  SetTurnClocks(static_cast<float>(packet.clocks[0]), static_cast<float>(packet.clocks[1]));
  model_.revert.valid = false;
  bool sent = false;
  if (model_.auto_post && (mask & PANMOVE_POST) != 0) {
    SendMove(PACKETTYPE_PANPOST);
    sent = true;
  } else if (mask == PANMOVE_PICK_CARD || mask == (PANMOVE_PICK_CARD | PANMOVE_NO_SEND_IT)) {
    SendMove(PACKETTYPE_PANPICKCARD);
    sent = true;
  } else if (changed && (mask & ~static_cast<uint32_t>(PANMOVE_SIT_OUT | PANMOVE_SIT_IN)) != 0) {
    if (table_ != nullptr) table_->BringForwardForTurn();
    Main_PlayYourTurnSound();
    ++turn_sounds_;
  }
  if (sent) {
    model_.mask = 0;
    SetTurnClocks(-1.0f, -1.0f);
  }
}

// Within the current hand the cards are merged to keep the player's order; for a new hand they are
// copied and sorted by value. For a hand of 5, 9, 5 and a packet of 9, 5, 12, the first 5 and the
// 9 match, the second 5 finds no unmatched 5, and 12 is added, giving 5, 9, 12.
void PanClass::ApplyLocalCards(const PanGameStatePacket& packet) {
  if (table_ != nullptr && packet.hand_number == table_->current_hand) {
    // The player's order survives: keep each card still dealt to him where he put it (each card of
    // the packet answers one card of the hand: several decks hold equal cards), then add the new
    // ones at the end.
    bool matched[kPanMaxHandCards] = {};
    int32_t merged[kPanMaxHandCards];
    int32_t count = 0;
    for (int32_t i = 0; i < model_.hand_count; ++i) {
      for (int32_t j = 0; j < packet.hand_count; ++j) {
        if (!matched[j] && packet.hand[j] == model_.hand[i]) {
          matched[j] = true;
          merged[count++] = model_.hand[i];
          break;
        }
      }
    }
    // New cards are appended only while room is left, so the hand never passes kPanMaxHandCards.
    for (int32_t j = 0; j < packet.hand_count && count < kPanMaxHandCards; ++j) {
      if (!matched[j]) merged[count++] = packet.hand[j];
    }
    model_.hand_count = count;
    for (int32_t i = 0; i < count; ++i) model_.hand[i] = merged[i];
  } else {
    model_.hand_count = packet.hand_count;
    for (int32_t i = 0; i < packet.hand_count; ++i) model_.hand[i] = packet.hand[i];
    SortHandByValue();
  }
  model_.melds = packet.local_melds;
  SortMelds();
  ScoreMelds();
  // A revert point taken before these cards would no longer match the hand.
  model_.revert.valid = false;
  model_.collected = packet.collected;
}

void PanClass::ApplyResults(const PanGameStatePacket& packet) {
  // A seat outside the table's seven collects or wins nothing that could be shown.
  const auto seat_or_none = [](int32_t seat) { return seat >= 0 && seat < kPanSeats ? seat : -1; };
  const bool konditions = packet.HasSection(kPanSectionKonditions);
  const bool result = packet.HasSection(kPanSectionHandResult);
  if (konditions) {
    model_.result_seat = seat_or_none(packet.collecting_seat);
    for (int32_t seat = 0; seat < kPanSeats; ++seat) model_.result_amounts[seat] = packet.kondition_amounts[seat];
    if (result) {
      // With both sections the winner is shown rather than the collector, and each seat's amount
      // is the sum of both.
      model_.result_seat = seat_or_none(packet.winning_seat);
      // Two amounts from the wire may not fit one; the sum is held at the largest that does.
      for (int32_t seat = 0; seat < kPanSeats; ++seat) {
        // Summed in 64 bits, so 2,000,000,000 plus 500,000,000 is held at 2,147,483,647 instead of
        // wrapping.
        const int64_t sum = static_cast<int64_t>(model_.result_amounts[seat]) + packet.result_amounts[seat];
        model_.result_amounts[seat] = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
      }
    }
  } else if (result) {
    model_.result_seat = seat_or_none(packet.winning_seat);
    for (int32_t seat = 0; seat < kPanSeats; ++seat) model_.result_amounts[seat] = packet.result_amounts[seat];
  }
  // Either section keeps the result shown for five seconds.
  if (konditions || result) model_.result_seconds = 5.0f;
}

// Counts only when we are seated and, after this packet's seats were applied, still in the hand;
// the kondition totals read the model's amounts as ApplyResults left them.
void PanClass::CountStatistics(const PanGameStatePacket& packet) {
  const int32_t me = model_.local_seat;
  if (me < 0 || (model_.seats[me].flags & kPanSeatInHand) == 0) return;
  PanStatistics& stats = model_.stats;
  if (packet.HasSection(kPanSectionKonditions)) {
    ++stats.kondition_payments;
    if (packet.collecting_seat == me) {
      ++stats.payments_collected;
      stats.gains_total += model_.result_amounts[me];
    } else {
      ++stats.payments_paid;
      stats.losses_total -= model_.result_amounts[me];
    }
  }
  if (packet.HasSection(kPanSectionHandResult)) {
    ++stats.hands_played;
    if (packet.winning_seat == me) {
      ++stats.hands_won;
      stats.win_total += packet.result_amounts[me];
    } else {
      ++stats.hands_lost;
      stats.loss_total -= packet.result_amounts[me];
    }
  }
}

// ---- Sending ---------------------------------------------------------------------------------------------

void PanClass::SetTurnClocks(float total, float left) {
  // Without a table there are no clocks to set; -1 for both is what the code sets once a move is
  // sent.
  if (table_ == nullptr) return;
  table_->clock_total = total;
  table_->clock_left = left;
}

// The payload is only the table id, and the packet type names the move.
void PanClass::SendMove(uint32_t type) {
  PacketWriter packet;
  packet.U32(GamePacket_TableId(table_));
  (void)GamePacket_Send(table_, type, packet.Payload());
}

void PanClass::SubmitTurn(int32_t choice) {
  PacketWriter packet;
  packet.U32(GamePacket_TableId(table_));
  // The body is built from the current hand and melds, so the arrangement must be final before
  // this call.
  const std::vector<uint8_t> body = Pan_SubmitTurnPayload(choice, model_.hand, model_.hand_count, model_.melds);
  packet.Bytes(body.data(), static_cast<uint32_t>(body.size()));
  (void)GamePacket_Send(table_, PACKETTYPE_PANSUBMITTURN, packet.Payload());
  // A negative choice sends the turn with no discard and leaves the muck as it is.
  if (choice < 0) return;
  // The discard shows on the muck before the server's next state arrives.
  int32_t* muck = model_.muck;
  // With an empty muck the card takes the last slot and the count is left alone; otherwise the
  // oldest slot drops off the front and the count grows by one.
  if (model_.MuckTop() < 0) {
    muck[kPanMuckCards - 1] = choice;
  } else {
    for (int32_t i = 0; i + 1 < kPanMuckCards; ++i) muck[i] = muck[i + 1];
    ++model_.muck_count;
    muck[kPanMuckCards - 1] = choice;
  }
}

// Clears the grant and the turn clocks so no button offers a move until the next grant.
void PanClass::AfterMoveSent() {
  model_.mask = 0;
  SetTurnClocks(-1.0f, -1.0f);
  UpdateButtons();
  BuildPickAreas();
}

// ---- Statistics ------------------------------------------------------------------------------------------

void PanClass::UpdateStatistics(float seconds) {
  // A reset request is taken even while the window is hidden, but the text is rebuilt at most
  // every five seconds and only while the window shows.
  if (table_ == nullptr) return;
  if (table_->TakeStatsResetRequest()) ResetStatistics();
  if (!table_->StatsWindowShown()) return;
  PanStatistics& stats = model_.stats;
  stats.clock -= seconds;
  if (stats.clock > 0.0f) return;
  stats.clock = 5.0f;

  char summary[160];
  std::snprintf(summary, sizeof summary, "%s\nTotal Hands Played: %ld", table_->table_name,
                static_cast<long>(stats.hands_played));
  char konditions[160];
  const long payments = stats.kondition_payments;
  if (payments == 0) {
    std::snprintf(konditions, sizeof konditions, "\n\n\n0%% \n0%% \n\n$0.00 \n$0.00 ");
  } else {
    // Percentages truncate, so 1 collected of 3 payments gives 33%. Averages scale totals by 0.01,
    // so a total of 12345 over one payment shows $123.45.
    const long collected = stats.payments_collected * 100L / payments;
    const long paid = stats.payments_paid * 100L / payments;
    const double gain = stats.payments_collected > 0 ? stats.gains_total * 0.01 / stats.payments_collected : 0.0;
    const double loss = stats.payments_paid > 0 ? stats.losses_total * 0.01 / stats.payments_paid : 0.0;
    if (stats.payments_collected > 0 && stats.payments_paid > 0) {
      std::snprintf(konditions, sizeof konditions, "\n\n\n%ld%% \n%ld%% \n\n$%.02f \n$%.02f ", collected, paid, gain,
                    loss);
    } else if (stats.payments_collected > 0) {
      std::snprintf(konditions, sizeof konditions, "\n\n\n%ld%% \n%ld%% \n\n$%.02f \n$0.00 ", collected, paid, gain);
    } else {
      std::snprintf(konditions, sizeof konditions, "\n\n\n%ld%% \n%ld%% \n\n$0.00 \n$%.02f ", collected, paid, loss);
    }
  }
  char hands[160];
  const long played = stats.hands_played;
  if (played == 0) {
    std::snprintf(hands, sizeof hands, "\n0%% \n0%% \n0%% \n\n$0.00 \n$0.00 ");
  } else {
    const long won = stats.hands_won * 100L / played;
    const long tied = stats.hands_tied * 100L / played;
    const long lost = stats.hands_lost * 100L / played;
    const double win = stats.hands_won > 0 ? stats.win_total * 0.01 / stats.hands_won : 0.0;
    const double loss = stats.hands_lost > 0 ? stats.loss_total * 0.01 / stats.hands_lost : 0.0;
    // Each branch prints $0.00 for an outcome with no hands instead of dividing by a zero count.
    if (stats.hands_won > 0 && stats.hands_lost > 0) {
      std::snprintf(hands, sizeof hands, "\n%ld%% \n%ld%% \n%ld%% \n\n$%.02f \n$%.02f ", won, tied, lost, win, loss);
    } else if (stats.hands_won > 0) {
      std::snprintf(hands, sizeof hands, "\n%ld%% \n%ld%% \n0%% \n\n$%.02f \n$0.00 ", won, tied, win);
    } else if (stats.hands_lost > 0) {
      std::snprintf(hands, sizeof hands, "\n0%% \n%ld%% \n%ld%% \n\n$0.00 \n$%.02f ", tied, lost, loss);
    } else {
      std::snprintf(hands, sizeof hands, "\n0%% \n%ld%% \n0%% \n\n$0.00 \n$0.00 ", tied);
    }
  }
  // Labels and values are passed as separate blocks whose line breaks line up row by row.
  table_->SetStatsTexts("Pan Statistics", summary,
                        "\nCONDITIONS           \n\nCollected:            \nPaid:            \n\nAverage Gain:         "
                        "   \nAverage Loss:            ",
                        konditions,
                        "\nHands Won:          \nHands Tied:          \nHands Lost:          \n\nAverage Win:        "
                        "     \nAverage Loss:             ",
                        hands);
}
