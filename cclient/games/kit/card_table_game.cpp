/*
 * Runs the parts of a four-seat card table that every derived game shares. The game builds them
 * with CreateShared, AddSitAndToggleButtons and the slide adders, and drives Tick once a frame.
 * Input reaches PressControls and ReleaseButton / ReleaseSlide, and RunSharedButton /
 * RunSharedSlide then run the shared commands. Those commands, and the reply to a ready, change
 * the shared flags ready_offered_, sitting_out_, auto_ and ready_accepted_, then call the game's
 * RefreshButtons, which is expected to end in RefreshSharedButtons and EnableReadySlides. Finished
 * hands go into CardTableResults, and UpdateStatistics sends them to the table's statistics
 * window.
 */
#include "cclient/games/kit/card_table_game.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "cclient/base/banner_image_set.h"
#include "cclient/base/debug_log.h"
#include "cclient/games/kit/packet_writer.h"
#include "cclient/table/table.h"
#include "cclient/widgets/money_text.h"
#include "cclient/widgets/table_layout.h"
#include "platform/text/text.h"
#include "platform/window/activation.h"
#include "platform/window/window.h"

namespace {

// Seconds the pointer must rest before AdvanceHover fills the tool-tip.
constexpr float kHoverSeconds = 0.5f;
// Seconds between two sends of the statistics texts by UpdateStatistics.
constexpr float kStatisticsSeconds = 5.0f;
constexpr platform::COLORREF kToolTipText = 0x0E0E0E;
constexpr platform::COLORREF kToolTipFace = 0xE1FFFF;

// The printf attribute lets the arguments be checked against the format string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a 512-byte stack buffer; vsnprintf truncates longer output, so any text built here
// holds at most 511 characters.
std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

}  // namespace

// ---- Results -----------------------------------------------------------------------------------

void CardTableResults::Count(int32_t result) {
  // Every call counts one hand, whatever its result, so won + tied + lost equals hands_played.
  ++hands_played;
  if (result == 0) {
    ++hands_tied;
  } else if (result > 0) {
    ++hands_won;
    total_won += static_cast<uint32_t>(result);
  } else {
    ++hands_lost;
    // Negates in 64 bits so the most negative result still fits: -2147483648 becomes 2147483648,
    // which a uint32_t can hold.
    total_lost += static_cast<uint32_t>(-static_cast<int64_t>(result));
  }
}

// Each line break here lines up with one in Values(); the leading empty line and the blank line
// before the averages must match there.
const char* CardTableResults::Labels() {
  return "\nHands Won:          \nHands Tied:          \nHands Lost:          \n\nAverage Win:             \nAverage "
         "Loss:             ";
}

std::string CardTableResults::Values() const {
  // Returns early so the divisions below never divide by zero.
  if (hands_played == 0) return "\n0% \n0% \n0% \n\n$0.00 \n$0.00 ";
  // Widens to 64 bits before multiplying by 100 so large counts do not overflow. Integer division
  // truncates, so the shares can sum to less than 100: one hand each of won, tied and lost gives
  // 33%, 33%, 33%.
  const long won = static_cast<long>(static_cast<uint64_t>(hands_won) * 100 / hands_played);
  const long tied = static_cast<long>(static_cast<uint64_t>(hands_tied) * 100 / hands_played);
  const long lost = static_cast<long>(static_cast<uint64_t>(hands_lost) * 100 / hands_played);
  // Turns cents into average dollars: a total_won of 1050 over 2 wins gives 1050 / 2 / 100 = 5.25,
  // shown as "$5.25".
  const double average_win = hands_won != 0 ? static_cast<double>(total_won) / hands_won / 100.0 : 0.0;
  const double average_loss = hands_lost != 0 ? static_cast<double>(total_lost) / hands_lost / 100.0 : 0.0;
  // The branches below print a literal 0% and $0.00 where a count is zero, so the text keeps the
  // same five values as Labels().
  if (hands_won != 0 && hands_lost != 0) {
    return Format("\n%ld%% \n%ld%% \n%ld%% \n\n$%.02f \n$%.02f ", won, tied, lost, average_win, average_loss);
  }
  if (hands_won != 0) return Format("\n%ld%% \n%ld%% \n0%% \n\n$%.02f \n$0.00 ", won, tied, average_win);
  if (hands_lost != 0) return Format("\n0%% \n%ld%% \n%ld%% \n\n$0.00 \n$%.02f ", tied, lost, average_loss);
  return Format("\n0%% \n%ld%% \n0%% \n\n$0.00 \n$0.00 ", tied);
}

// ---- Construction ----------------------------------------------------------------------------------

CardTableGame::CardTableGame(TableClass* table, const CardTableDesign& design) : table_(table), design_(design) {}

CardTableGame::~CardTableGame() {
  // Empties the lists and releases the frame first; the font is deleted last, because only this
  // object owns it.
  buttons_.Clear();
  slides_.Clear();
  frame_.Release();
  if (table_font_ != nullptr) platform::DeleteObject(table_font_);
}

const char* CardTableGame::LoadBackground(const char* builtin) {
  // A failed load returns its error text and leaves the back buffer's text setup as it was.
  if (const char* error = frame_.LoadTableBackground(table_, design_.background_entry, builtin)) return error;
  // Sets the text mode and font after every load, including ReloadBackground, so that text drawn
  // later uses them.
  platform::SetBkMode(frame_.BackBuffer(), platform::TRANSPARENT);
  if (table_font_ != nullptr) platform::SelectObject(frame_.BackBuffer(), table_font_);
  return nullptr;
}

bool CardTableGame::ReloadBackground() {
  // Reloads with the picture set's default name as the fallback for this table's entry.
  const char* builtin = BannerImageSet_GetDefaultName(design_.background_entry);
  return LoadBackground(builtin) == nullptr;
}

const char* CardTableGame::CreateShared(const char* builtin_background) {
  // Creates the font before the background load, because LoadBackground selects the font only when
  // it already exists. The check means a second call reuses the font instead of creating another.
  if (table_font_ == nullptr) {
    platform::LOGFONT font;
    MakeFont(&font, 14, 700, nullptr);
    table_font_ = platform::CreateFontIndirect(&font);
  }
  if (const char* error = LoadBackground(builtin_background)) return error;
  return nullptr;
}

void CardTableGame::AddSitAndToggleButtons(const char* sit_picture,
                                           const platform::POINT (&sit_points)[kCardTableSeats]) {
  // Each control gets three picture files, named by the prefixes "b", "o" and "d" on the stem plus
  // ".b". A failed add is logged and skipped, so the other buttons are still added.
  const auto add = [this](int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, const char* stem) {
    const std::string b = std::string("b") + stem + ".b";
    const std::string o = std::string("o") + stem + ".b";
    const std::string d = std::string("d") + stem + ".b";
    if (const char* error = buttons_.Add(id, x, y, width, height, b.c_str(), o.c_str(), d.c_str(), nullptr)) {
      DebugLog_Write("%s\n", error);
    }
  };
  const CardTableControls& c = design_.controls;
  // The sit buttons take the ids in design_.controls.sit, in order of screen position.
  for (int32_t p = 0; p < kCardTableSeats; ++p) add(c.sit[p], sit_points[p].x, sit_points[p].y, 51, 24, sit_picture);
  // All four toggles share one rectangle; RefreshSharedButtons shows at most one of them at a
  // time.
  add(c.auto_ante_off, 388, 523, 141, 17, "aanten");
  add(c.auto_ante_on, 388, 523, 141, 17, "aantey");
  add(c.auto_ready_off, 388, 523, 141, 17, "arfdn");
  add(c.auto_ready_on, 388, 523, 141, 17, "arfdy");
}

// The last two arguments to AddSlide are false and true here, and true and false in AddSideSlide;
// that is the only difference between the two.
void CardTableGame::AddBarSlide(int32_t id, const char* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
  const std::string b = std::string("b") + picture + ".b";
  const std::string o = std::string("o") + picture + ".b";
  const std::string d = std::string("d") + picture + ".b";
  if (const char* error =
          slides_.AddSlide(id, x, y, width, height, b.c_str(), o.c_str(), d.c_str(), false, true)) {
    DebugLog_Write("%s\n", error);
  }
}

void CardTableGame::AddSideSlide(int32_t id, const char* picture, int32_t x, int32_t y, int32_t width, int32_t height) {
  const std::string b = std::string("b") + picture + ".b";
  const std::string o = std::string("o") + picture + ".b";
  const std::string d = std::string("d") + picture + ".b";
  if (const char* error =
          slides_.AddSlide(id, x, y, width, height, b.c_str(), o.c_str(), d.c_str(), true, false)) {
    DebugLog_Write("%s\n", error);
  }
}

void CardTableGame::ResetToCreated() {
  // These values match the members' initial values.
  own_seat_ = -1;
  state_ = 1;
  ready_offered_ = true;
  sitting_out_ = false;
  auto_ = false;
  ready_accepted_ = false;
  hand_counted_ = false;
  chat_line_[0] = '\0';
  results_ = CardTableResults{};
  stats_countdown_ = 0.0f;
  hover_seconds_ = 0.0f;
  tool_tip_[0] = '\0';
  // The game's own state is reset before RefreshButtons, so the refresh sees the reset state.
  ResetGame();
  RefreshButtons();
}

// ---- Seats ---------------------------------------------------------------------------------------

int32_t CardTableGame::ReadOwnSeat() const {
  if (table_ == nullptr) return -1;
  const int32_t seat = table_->FindMySeat();
  // Any seat outside 0..3 counts as not seated.
  return seat >= 0 && seat < kCardTableSeats ? seat : -1;
}

bool CardTableGame::SeatIsFree(int32_t seat) const {
  // Without a table, or with an out-of-range seat, the seat counts as free. Reserved seats are not
  // checked here; RefreshSharedButtons checks them when it places the sit buttons.
  return table_ == nullptr || seat < 0 || seat >= kCardTableSeats || (table_->seat_flags[seat] & kSeatOccupied) == 0;
}

const char* CardTableGame::FreeSeatText(int32_t seat) const {
  if (table_ != nullptr && seat >= 0 && seat < kCardTableSeats && table_->seat_reserved[seat] != 0) {
    return "( Reserved Seat )";
  }
  return "( Empty Seat )";
}

void CardTableGame::AppendAmount(std::string* text, int64_t amount) const {
  // With the play-chips option the amount is printed as a plain integer; otherwise
  // MoneyText_Dollars formats it into a 48-byte buffer.
  if (table_ != nullptr && (table_->table_flags & kCardTablePlayChips) != 0) {
    *text += std::to_string(amount);
    return;
  }
  char money[48];
  MoneyText_Dollars(money, sizeof money, amount);
  *text += money;
}

void CardTableGame::DrawCentredText(platform::HDC dc, const std::string& text, const platform::RECT& rect,
                                    platform::COLORREF colour) {
  const platform::COLORREF old = platform::SetTextColor(dc, colour);
  // Works on a copy, because DrawText may change the rectangle it is given.
  platform::RECT area = rect;
  platform::DrawText(dc, text.c_str(), -1, &area, platform::DT_CENTER | platform::DT_WORDBREAK);
  // Restores the old colour so this call leaves the DC's colour as it found it.
  platform::SetTextColor(dc, old);
}

// ---- Ready, ante and sitting out ------------------------------------------------------------------

void CardTableGame::SetTurnClocks(float seconds) {
  if (table_ == nullptr) return;
  table_->clock_total = seconds;
  table_->clock_left = seconds;
}

void CardTableGame::SendDealReady() {
  PacketWriter packet;
  // The payload is just the table id. The send's result is ignored, and the clocks are set to -1
  // in either case.
  packet.U32(GamePacket_TableId(table_));
  (void)GamePacket_Send(table_, design_.deal_ready_type, packet.Payload());
  SetTurnClocks(-1.0f);
}

void CardTableGame::SendSitOut() {
  PacketWriter packet;
  packet.U32(GamePacket_TableId(table_));
  (void)GamePacket_Send(table_, design_.sit_out_type, packet.Payload());
  SetTurnClocks(-1.0f);
}

void CardTableGame::DecideReady() {
  // Reads the seat again first, so the decision uses the current seat rather than a stale one.
  own_seat_ = ReadOwnSeat();
  if (own_seat_ < 0) {
    ready_offered_ = false;
  } else if (auto_) {
    // With auto on, the ready is sent at once and no offer is left pending.
    SendDealReady();
    ready_offered_ = false;
  } else {
    ready_offered_ = true;
  }
}

void CardTableGame::ApplyDealReadyReply(uint8_t result) {
  if (result == 0) {
    DebugLog_WriteLevel(1, "dealready success\n");
    ready_offered_ = false;
    ready_accepted_ = true;
  } else {
    DebugLog_WriteLevel(1, "dealready failure\n");
    ready_accepted_ = false;
    // After a refusal, ready is offered again only if the player is seated and the game is between
    // hands.
    ready_offered_ = ReadOwnSeat() >= 0 && BetweenHands();
    if (table_ != nullptr) {
      table_->AddDealerSummary("You do not have enough money at the table to post collection.");
      table_->AddDealerSummary("Please bring more money to the table before doing so.");
    }
  }
  RefreshButtons();
}

bool CardTableGame::RunSharedButton(int32_t id) {
  const CardTableControls& c = design_.controls;
  for (int32_t p = 0; p < kCardTableSeats; ++p) {
    if (id != c.sit[p]) continue;
    // A seat is requested only while unseated; the screen position is turned into a seat by the
    // game's SeatAtPosition.
    if (ReadOwnSeat() < 0 && table_ != nullptr) table_->RequestSeat(SeatAtPosition(p));
    RefreshButtons();
    return true;
  }
  // Pressing either "off" picture turns auto on. If a ready offer is pending while seated, it is
  // taken up at once by sending ready.
  if (id == c.auto_ante_off || id == c.auto_ready_off) {
    auto_ = true;
    if (ReadOwnSeat() >= 0 && ready_offered_) {
      ready_offered_ = false;
      SendDealReady();
    }
    RefreshButtons();
    return true;
  }
  // Pressing an "on" picture only clears auto and sends nothing.
  if (id == c.auto_ante_on || id == c.auto_ready_on) {
    auto_ = false;
    RefreshButtons();
    return true;
  }
  return false;
}

bool CardTableGame::RunSharedSlide(int32_t id) {
  const CardTableControls& c = design_.controls;
  if (id == c.sit_in) {
    sitting_out_ = false;
    // Sitting back in re-offers ready only between hands; during a hand the offer waits for
    // DecideReady or a seat change.
    ready_offered_ = BetweenHands();
  } else if (id == c.sit_out) {
    ready_offered_ = false;
    sitting_out_ = true;
    // The sit-out packet is sent only when seated, but the local flags change either way.
    if (ReadOwnSeat() >= 0) SendSitOut();
  } else if (id == c.ready || id == c.post_ante) {
    ready_offered_ = false;
    if (design_.ready_ends_sitting_out) sitting_out_ = false;
    if (ReadOwnSeat() >= 0) SendDealReady();
  } else {
    return false;
  }
  RefreshButtons();
  return true;
}

bool CardTableGame::RefreshSharedButtons(bool toggles_allowed) {
  const CardTableControls& c = design_.controls;
  const int32_t toggles[4] = {c.auto_ante_off, c.auto_ante_on, c.auto_ready_off, c.auto_ready_on};
  // Before the table has joined, every shared control is hidden. The false result tells the game
  // to leave its own controls alone.
  if (table_ == nullptr || table_->joined == 0) {
    for (int32_t id : c.sit) buttons_.HideButton(id);
    for (int32_t id : toggles) buttons_.HideButton(id);
    DisableReadySlides();
    return false;
  }
  const bool seated = ReadOwnSeat() >= 0;
  // All toggles are hidden first, so at most the one chosen below is shown. The ante option picks
  // the ante pair, and the auto flag picks the "on" picture over the "off" one.
  for (int32_t id : toggles) buttons_.HideButton(id);
  if (seated && toggles_allowed) {
    const bool ante = (table_->table_flags & kCardTableAnteOption) != 0;
    buttons_.ShowButton(ante ? (auto_ ? c.auto_ante_on : c.auto_ante_off) : (auto_ ? c.auto_ready_on : c.auto_ready_off));
  }
  const bool no_choice = (table_->table_flags & kCardTableNoSeatChoice) != 0;
  for (int32_t p = 0; p < kCardTableSeats; ++p) {
    const int32_t seat = SeatAtPosition(p);
    // The sit button is shown only for a seat that is unoccupied and unreserved, only while the
    // player is unseated, and only when the table lets players choose a seat.
    const bool free = seat >= 0 && seat < kCardTableSeats && (table_->seat_flags[seat] & kSeatOccupied) == 0 &&
                      table_->seat_reserved[seat] == 0;
    if (!seated && !no_choice && free) {
      buttons_.ShowButton(c.sit[p]);
    } else {
      buttons_.HideButton(c.sit[p]);
    }
  }
  return true;
}

void CardTableGame::EnableReadySlides(bool offer) {
  const CardTableControls& c = design_.controls;
  const bool seated = ReadOwnSeat() >= 0;
  const bool ante = table_ != nullptr && (table_->table_flags & kCardTableAnteOption) != 0;
  // With an offer pending and the player seated, sit-out and exactly one of ready or post-ante are
  // enabled.
  if (offer && seated) {
    slides_.EnableSlide(c.sit_out);
    slides_.DisableSlide(c.sit_in);
    if (ante) {
      slides_.EnableSlide(c.post_ante);
      slides_.DisableSlide(c.ready);
    } else {
      slides_.EnableSlide(c.ready);
      slides_.DisableSlide(c.post_ante);
    }
    return;
  }
  // Without an offer, only sit-in can be enabled, and only while sitting out.
  if (sitting_out_) {
    slides_.EnableSlide(c.sit_in);
  } else {
    slides_.DisableSlide(c.sit_in);
  }
  slides_.DisableSlide(c.sit_out);
  slides_.DisableSlide(c.post_ante);
  slides_.DisableSlide(c.ready);
}

void CardTableGame::DisableReadySlides() {
  const CardTableControls& c = design_.controls;
  for (int32_t id : {c.sit_in, c.sit_out, c.post_ante, c.ready}) slides_.DisableSlide(id);
}

void CardTableGame::CountHand(bool played, int32_t result) {
  // hand_counted_ is cleared after counting, so each hand is counted at most once even if this is
  // called again.
  if (hand_counted_ && played) {
    results_.Count(result);
    hand_counted_ = false;
  }
}

// ---- Input ---------------------------------------------------------------------------------------

void CardTableGame::OnChar(int character) {
  // Typing is ignored while unseated, so the chat line can change only while seated.
  if (ReadOwnSeat() < 0) return;
  const size_t length = std::strlen(chat_line_);
  // Code 8 removes the last character; code 13 sends a non-empty line and then clears it.
  if (character == 8) {
    if (length > 0) chat_line_[length - 1] = '\0';
    return;
  }
  if (character == 13) {
    if (length > 0 && table_ != nullptr) (void)table_->SendChat(chat_line_);
    chat_line_[0] = '\0';
    return;
  }
  // Rejects '>' and any code outside 1..255.
  if (character == '>' || character <= 0 || character > 255) return;
  // Keeps room for the terminator: at most 59 characters are stored, and extra input is dropped.
  if (length < static_cast<size_t>(kChatLineBytes - 1)) {
    chat_line_[length] = static_cast<char>(character);
    chat_line_[length + 1] = '\0';
  }
}

int CardTableGame::OnMouseMove(int32_t x, int32_t y, int left_button_held) {
  platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_ARROW));
  // Each move restarts the hover timer and clears the tool-tip, so the tip shows only after the
  // pointer rests.
  hover_seconds_ = 0.0f;
  tool_tip_[0] = '\0';
  hover_x_ = x;
  hover_y_ = y;
  (void)buttons_.OnMouseMove(x, y, left_button_held != 0);
  (void)slides_.OnMouseMove(x, y, left_button_held != 0);
  // The move is reported as handled every time.
  return 1;
}

bool CardTableGame::PressControls(int32_t x, int32_t y) {
  // Old presses are cleared before the new one, so a press left over from before cannot combine
  // with this one.
  buttons_.CancelPress();
  slides_.ClearPressed();
  (void)buttons_.OnMouseDown(x, y);
  (void)slides_.OnMouseDown(x, y);
  for (int32_t i = 0; i < slides_.Count(); ++i) {
    const SlideButton* slide = slides_.Slot(i);
    if (slide != nullptr && slide->IsPressed()) return true;
  }
  const CardTableControls& c = design_.controls;
  const int32_t ids[8] = {c.sit[0], c.sit[1], c.sit[2], c.sit[3], c.auto_ante_off, c.auto_ante_on, c.auto_ready_off,
                          c.auto_ready_on};
  // The shared buttons are hit-tested by their rectangles, edges included, and only while shown.
  for (int32_t id : ids) {
    platform::RECT rect;
    if (buttons_.IsButtonShown(id) && buttons_.GetButtonRect(id, &rect) && x >= rect.left && x <= rect.right &&
        y >= rect.top && y <= rect.bottom) {
      return true;
    }
  }
  return false;
}

int32_t CardTableGame::ReleaseButton(int32_t x, int32_t y) { return buttons_.OnMouseUp(x, y); }

int32_t CardTableGame::ReleaseSlide(int32_t x, int32_t y) { return slides_.OnMouseUp(x, y); }

void CardTableGame::OnRButtonUp(platform::HINSTANCE instance, platform::HWND table_window, int32_t x, int32_t y) {
  if (table_ == nullptr) return;
  const int32_t seat = SeatUnderPoint(x, y);
  // Notes open only for another player's occupied seat that has a name.
  if (seat < 0 || seat >= kCardTableSeats || seat == ReadOwnSeat()) return;
  if (SeatIsFree(seat) || table_->seat_names[seat][0] == '\0') return;
  table_->OpenPlayerNotes(instance, table_window, table_->seat_names[seat]);
}

int CardTableGame::ConfirmLeave() {
  // Returns 0 at once when unseated; otherwise 1 when AskStays answers true, else 0.
  if (ReadOwnSeat() < 0) return 0;
  const char* text = InvolvedInHand()
                         ? "You are currently involved in this game.\nLeaving the table will cause you to surrender to "
                           "all players.\nDo you still wish to leave the table before the hand is completed and pay "
                           "all of the players?"
                         : kLeaveQuestionPlain;
  const platform::HWND owner = table_ != nullptr ? table_->Window() : nullptr;
  return leave_question_.AskStays(owner, text, design_.leave_caption) ? 1 : 0;
}

// ---- The frame ---------------------------------------------------------------------------------------

void CardTableGame::Tick(platform::HWND table_window, float seconds) {
  // Until the table has joined, the frame is only presented and the statistics are updated;
  // nothing is drawn.
  const bool ready = table_ != nullptr && table_->joined != 0;
  if (!ready) {
    frame_.RedrawEverything();
    frame_.Present(table_window);
    UpdateStatistics(seconds);
    return;
  }
  // was_ready_ latches, so the first joined frame reads the seat and refreshes the buttons once.
  if (!was_ready_) {
    was_ready_ = true;
    own_seat_ = ReadOwnSeat();
    RefreshButtons();
  }
  AdvanceTimers(seconds);
  AdvanceHover(seconds);
  // Without surfaces the frame stops here, and the statistics are not updated on that frame.
  if (!frame_.HasSurfaces()) return;
  const platform::HDC back = frame_.BackBuffer();
  // Copying the clean background first erases everything drawn on the last frame.
  platform::BitBlt(back, 0, 0, GameFrame::kWidth, GameFrame::kHeight, frame_.Background(), 0, 0, platform::SRCCOPY);
  // While a winner is shown, the seat is not read again and the game's scene is not drawn.
  if (table_->winner_seat < 0) {
    ReadSeatAgain();
    DrawScene(back);
  } else {
    DrawWinner(back);
  }
  buttons_.Draw(back, nullptr, true, nullptr);
  slides_.Draw(back, seconds, nullptr, true, nullptr);
  int32_t count = 0;
  table_->PaintStatus(back, seconds, chat_line_, frame_.Background(), true, nullptr, &count, 0);
  DrawToolTip(back);
  table_->DrawOverlay(back, 400, 300, 0xFFFFFF, 4);
  frame_.RedrawEverything();
  frame_.Present(table_window);
  UpdateStatistics(seconds);
}

void CardTableGame::ReadSeatAgain() {
  const int32_t seat = ReadOwnSeat();
  // Nothing happens unless the seat has changed, so OnOwnSeatChanged and the refresh run only on a
  // change.
  if (seat == own_seat_) return;
  own_seat_ = seat;
  ready_offered_ = seat >= 0 && BetweenHands();
  OnOwnSeatChanged();
  RefreshButtons();
}

void CardTableGame::AdvanceHover(float seconds) {
  // Once the threshold is reached the timer stops, so the tip is filled once per rest. With 0.2 s
  // frames the sums are 0.2, 0.4 and 0.6, and the third frame fills it.
  if (hover_seconds_ >= kHoverSeconds) return;
  hover_seconds_ += seconds;
  if (hover_seconds_ < kHoverSeconds || table_ == nullptr) return;
  const int32_t seat = SeatUnderPoint(hover_x_, hover_y_);
  if (seat < 0 || seat >= kCardTableSeats || seat == ReadOwnSeat() || SeatIsFree(seat)) return;
  // The 32-byte buffer truncates longer seat texts to 31 characters.
  std::snprintf(tool_tip_, sizeof tool_tip_, "%s", table_->seat_texts[seat]);
  // Places the tip 60 pixels left of the pointer and 20 pixels below it.
  tool_tip_point_ = {hover_x_ - 60, hover_y_ + 20};
}

void CardTableGame::DrawToolTip(platform::HDC back) const {
  if (tool_tip_[0] == '\0') return;
  platform::RECT measure{0, 0, 0, 0};
  // DT_CALCRECT only measures the text into `measure`; nothing is drawn.
  platform::DrawText(back, tool_tip_, -1, &measure, platform::DT_CALCRECT);
  // Adds 8 pixels of width and 4 of height, giving 4 pixels of padding on each side and 2 above
  // and below.
  platform::RECT box{tool_tip_point_.x, tool_tip_point_.y, tool_tip_point_.x + (measure.right - measure.left) + 8,
                     tool_tip_point_.y + (measure.bottom - measure.top) + 4};
  // The brushes are created and deleted within each call, so none outlive the frame.
  const platform::HBRUSH face = platform::CreateSolidBrush(kToolTipFace);
  platform::FillRect(back, &box, face);
  platform::DeleteObject(face);
  const platform::HBRUSH edge = platform::CreateSolidBrush(kToolTipText);
  platform::FrameRect(back, &box, edge);
  platform::DeleteObject(edge);
  const platform::COLORREF old = platform::SetTextColor(back, kToolTipText);
  platform::RECT inside{box.left + 4, box.top + 2, box.right - 4, box.bottom - 2};
  platform::DrawText(back, tool_tip_, -1, &inside, platform::DT_LEFT | platform::DT_TOP);
  platform::SetTextColor(back, old);
}

void CardTableGame::DrawWinner(platform::HDC back) const {
  const std::string text = std::string(table_->winner_name) + "\nWINNER!";
  // The text is drawn twice: dark, offset by one pixel, then white on top, which gives a drop
  // shadow.
  DrawCentredText(back, text, {160, 419, 560, 479}, 0x000000);
  DrawCentredText(back, text, {159, 418, 559, 478}, 0xFFFFFF);
}

void CardTableGame::UpdateStatistics(float seconds) {
  if (table_ == nullptr) return;
  // On a reset request the won and lost hands are cleared before the game clears its own counters.
  if (table_->TakeStatsResetRequest()) {
    results_ = CardTableResults{};
    ResetGameStatistics();
  }
  stats_countdown_ -= seconds;
  // The countdown starts at 0, so the first call sends the texts at once and later calls every 5
  // s.
  if (stats_countdown_ > 0.0f) return;
  stats_countdown_ = kStatisticsSeconds;
  std::string labels_1, values_1;
  FirstStatistics(&labels_1, &values_1);
  const std::string summary =
      Format("%s\nTotal Hands Played: %ld", table_->table_name, static_cast<long>(results_.hands_played));
  const std::string values_2 = results_.Values();
  table_->SetStatsTexts(design_.stats_title, summary.c_str(), labels_1.c_str(), values_1.c_str(),
                        CardTableResults::Labels(), values_2.c_str());
}
