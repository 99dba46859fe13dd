/*
 * Renders the Black Jack widgets onto table pictures and hands each finished picture to a save
 * callback supplied by the caller, under a file-like name. Every scene builds its own
 * TablePicture, which is an 800 x 560 memory DC painted with the decoded table or with flat felt.
 * The scene draws layout cards, hand labels, check lights, the chip tray, the turn marker or the
 * card animator onto it, then adds a caption. The widgets open their pictures by bare names such
 * as "cardssml.b" and "bjtable.a". PrepareBlackJackPictures places those files in its `work`
 * folder, writing generated ones first and then copying the program folder's files over them where
 * they exist.
 */
#include "tools/widget-gallery/blackjack_scenes.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "cclient/games/blackjack/blackjack_animator.h"
#include "cclient/games/blackjack/blackjack_layout.h"
#include "cclient/games/blackjack/check_lights.h"
#include "cclient/games/blackjack/chip_tray.h"
#include "cclient/games/blackjack/hand_label.h"
#include "cclient/games/blackjack/turn_marker.h"
#include "cclient/widgets/bitmap_file.h"
#include "cclient/widgets/card_sheet.h"
#include "cclient/widgets/jpeg_file.h"
#include "cclient/widgets/transparent_draw.h"
#include "platform/text/text.h"
#include "tools/widget-gallery/blackjack_art.h"

namespace {

namespace fs = std::filesystem;
namespace layout = blackjack_layout;
using platform::RGB;

// The table size. TablePicture uses a decoded "bjtable.a" only when its dimensions equal these.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 560;

// Makes and deletes a brush on every call, so no brush outlives the fill.
void Fill(platform::HDC dc, const platform::RECT& r, platform::COLORREF colour) {
  const platform::HBRUSH brush = platform::CreateSolidBrush(colour);
  platform::FillRect(dc, &r, brush);
  platform::DeleteObject(brush);
}

// Draws in whatever font is already selected into `dc` (TablePicture selects 13-pixel bold Arial).
// The background is transparent and the text sits on one line inside a 400 x 16 box.
void Caption(platform::HDC dc, int32_t x, int32_t y, const char* text) {
  platform::SetBkMode(dc, platform::TRANSPARENT);
  platform::SetTextColor(dc, RGB(255, 255, 160));
  platform::RECT r{x, y, x + 400, y + 16};
  platform::DrawText(dc, text, -1, &r, platform::DT_LEFT | platform::DT_SINGLELINE);
}

// An 800 x 560 picture: the Black Jack table ("bjtable.a") when it decodes, else plain felt.
class TablePicture {
 public:
  // Selects a bitmap of the table size into a memory DC, then a 13-pixel bold Arial font, so every
  // caption and card number drawn on this picture uses that font.
  TablePicture() {
    dc_ = platform::CreateCompatibleDC(nullptr);
    bitmap_ = platform::CreateCompatibleBitmap(dc_, kWidth, kHeight);
    platform::SelectObject(dc_, bitmap_);
    font_ = platform::CreateFont(13, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 2, "Arial");
    platform::SelectObject(dc_, font_);
    int32_t width = 0, height = 0, bits = 0;
    uint8_t* pixels = nullptr;
    // The decoded table counts only when DecodeJpegFile returns null and the image is exactly 800
    // x 560 at 24 bits per pixel. Any other outcome paints flat green felt instead.
    if (DecodeJpegFile("bjtable.a", &width, &height, &bits, &pixels) == nullptr && width == kWidth &&
        height == kHeight && bits == 24) {
      // Each pixel of a 24-bit DIB row holds blue, green, red in that order, so red and blue are
      // swapped before the copy.
      SwapRedBlue(pixels, kWidth * kHeight);
      platform::BITMAPINFO info{};
      // The negative height marks a top-down DIB, so the first decoded row lands at the top of the
      // picture.
      info.bmiHeader = {sizeof(platform::BITMAPINFOHEADER), kWidth, -kHeight, 1, 24, platform::BI_RGB, 0, 0, 0, 0, 0};
      platform::SetDIBitsToDevice(dc_, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, pixels, &info,
                                  platform::DIB_RGB_COLORS);
    } else {
      Fill(dc_, {0, 0, kWidth, kHeight}, RGB(24, 96, 52));
    }
    // Runs on both paths: after the pixels were copied, or when they were never used.
    FreeDecodedImage(&pixels);
  }
  ~TablePicture() {
    platform::DeleteDC(dc_);
    platform::DeleteObject(bitmap_);
    platform::DeleteObject(font_);
  }
  // Copying is deleted because the destructor frees the DC, bitmap and font, and two copies would
  // free the same handles twice.
  TablePicture(const TablePicture&) = delete;
  TablePicture& operator=(const TablePicture&) = delete;
  platform::HDC dc() const { return dc_; }

 private:
  platform::HDC dc_;
  platform::HBITMAP bitmap_;
  platform::HFONT font_;
};

// A plain card: white with its index in the corner, so the layout shows which card lies on which.
void DrawPlainCard(platform::HDC dc, platform::POINT at, int32_t index, platform::COLORREF edge) {
  // A one-pixel border in the hand's colour, then the off-white face inside it.
  Fill(dc, {at.x, at.y, at.x + layout::kCardWidth, at.y + layout::kCardHeight}, edge);
  Fill(dc, {at.x + 1, at.y + 1, at.x + layout::kCardWidth - 1, at.y + layout::kCardHeight - 1}, RGB(246, 246, 240));
  char text[16];
  // Numbers start from 1: card index 0 is labelled "1", and index 14 of a 15-card hand is labelled
  // "15".
  std::snprintf(text, sizeof text, "%d", index + 1);
  platform::SetTextColor(dc, RGB(20, 20, 20));
  platform::RECT r{at.x + 2, at.y + 1, at.x + 20, at.y + 14};
  platform::DrawText(dc, text, -1, &r, platform::DT_LEFT | platform::DT_SINGLELINE);
}

// Card 0 is drawn first, so each later card covers the one before it. CardPlace gives card i's
// place in a hand of `count` cards on that table.
void DrawHand(platform::HDC dc, const layout::HandTable& table, int32_t count, platform::COLORREF edge) {
  for (int32_t i = 0; i < count; ++i) DrawPlainCard(dc, layout::CardPlace(table, count, i), i, edge);
}

// Saves six pictures, one for each hand size 2, 5 and 15, with and without splits, named like
// "bj_cards_5_split". Each position's cards are edged in its own colour from `edges`.
void LayoutScenes(void (*save)(platform::HDC, const char*)) {
  const platform::COLORREF edges[layout::kPositions] = {RGB(220, 60, 60),  RGB(230, 180, 40), RGB(60, 160, 230),
                                                        RGB(170, 90, 220), RGB(60, 200, 90),  RGB(40, 40, 40)};
  for (const int32_t count : {2, 5, 15}) {
    for (const bool split : {false, true}) {
      TablePicture table;
      for (int32_t position = 0; position < layout::kPositions; ++position) {
        const layout::PositionCards& cards = layout::CardTables(position);
        // The dealer is never split. Split hand 1 is drawn first, so hand 0 lies on top where the
        // two overlap.
        if (split && position != layout::kDealer) {
          DrawHand(table.dc(), cards.split[1], count, edges[position]);
          DrawHand(table.dc(), cards.split[0], count, edges[position]);
        } else {
          DrawHand(table.dc(), cards.single, count, edges[position]);
        }
      }
      for (int32_t seat = 0; seat < layout::kSeats; ++seat) {
        const layout::SeatAnchors& anchors = layout::kSeatAnchors[seat];
        // For each split table, takes the x of the only card of a one-card hand, moved right by
        // kSplitLabelShift. These values are used only when `split` is set.
        const int32_t xs[2] = {layout::CardPlace(layout::CardTables(seat).split[0], 1, 0).x + layout::kSplitLabelShift,
                               layout::CardPlace(layout::CardTables(seat).split[1], 1, 0).x + layout::kSplitLabelShift};
        for (int32_t i = 0; i < (split ? 2 : 1); ++i) {
          const int32_t x = split ? xs[i] : anchors.label.x;
          // Grey 46 x 14 boxes, starting 3 pixels left of the label x, mark where seat labels go.
          // A split seat gets one box over each of its hands.
          Fill(table.dc(), {x - 3, anchors.label.y, x + 43, anchors.label.y + 14}, 0x828282);
        }
      }
      char caption[64];
      std::snprintf(caption, sizeof caption, "card places: %d cards a hand%s", count, split ? ", split" : "");
      Caption(table.dc(), 10, 540, caption);
      char name[32];
      std::snprintf(name, sizeof name, "bj_cards_%d%s", count, split ? "_split" : "");
      save(table.dc(), name);
    }
  }
}

// Draws ten HandLabels on one picture, one for each entry of `states`, in two columns of five.
// Entry i goes to column i % 2 (x 30 or 410) and row i / 2 (y 60 plus 90 per row), with its
// caption at x and the label 200 pixels to the right. For example, entry 3 ("bust") has its
// caption at (410, 150) and its label at (610, 150).
void LabelScenes(void (*save)(platform::HDC, const char*)) {
  TablePicture table;
  TransparentDraw drawer;
  (void)HandLabel::LoadShared("5100.b", 0xFF0000, 15, 15, 40);
  const platform::HFONT font = platform::CreateFont(13, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 2, "Arial");
  struct State {
    int32_t id;
    const char* text;
    bool picture;
    const char* caption;
  } const states[] = {
      {1, "6 / 16", false, "seat total (soft)"}, {1, "20", false, "seat total"},
      {2, nullptr, false, "Black Jack"},          {3, "Bust (26)", false, "bust"},
      {5, nullptr, false, "result: dealer wins"}, {6, nullptr, false, "result: player wins"},
      {8, nullptr, false, "result: push"},        {1, "17", true, "dealer total"},
      {3, "Bust (24)", true, "dealer bust"},      {7, nullptr, true, "Dealer has Black Jack"},
  };
  // Every label registers the same seven states with their widths. State 1 has no text of its own
  // and takes it from SetState, as the seat and dealer totals show.
  HandLabel labels[10];
  for (int32_t i = 0; i < 10; ++i) {
    HandLabel& label = labels[i];
    label.SetTransparentDraw(&drawer);
    label.SetFont(font);
    label.Register(1, true, 40, nullptr);
    label.Register(2, false, 70, "Black Jack");
    label.Register(3, false, 56, "Bust (22)");
    label.Register(5, false, 74, "Dealer wins");
    label.Register(6, false, 74, "Player wins");
    label.Register(7, false, 130, "Dealer has Black Jack");
    label.Register(8, false, 34, "Push");
    // Entries with `picture` set use the plate style with white text; the others use boxes with
    // black text.
    label.SetStyle(states[i].picture, 0x828282, 14);
    label.SetTextColour(states[i].picture ? 0xFFFFFF : 0x000000);
    const int32_t x = 30 + (i % 2) * 380;
    const int32_t y = 60 + (i / 2) * 90;
    label.SetPosition(x + 200, y);
    (void)label.SetState(states[i].id, true, states[i].text);
    label.Draw(table.dc());
    Caption(table.dc(), x, y, states[i].caption);
  }
  Caption(table.dc(), 10, 10, "hand labels: seat labels in boxes, the dealer's on the plate");
  save(table.dc(), "bj_hand_labels");
  // The shared font is deleted only after the picture has been saved.
  platform::DeleteObject(font);
}

// Saves four pictures of the dealer's check lights. Each comes from a fresh CheckLights, started
// with or without Black Jack and advanced by that moment's seconds in a single Update.
void LightsScenes(void (*save)(platform::HDC, const char*)) {
  TablePicture background;
  TablePicture table;
  const platform::POINT places[3] = {{330, 91}, {342, 91}, {354, 91}};
  const struct {
    bool blackjack;
    double seconds;
    const char* name;
  } moments[] = {{true, 0.2, "bj_lights_waiting"},
                 {true, 0.43, "bj_lights_peeking"},
                 {true, 1.6, "bj_lights_blackjack"},
                 {false, 1.6, "bj_lights_no_blackjack"}};
  for (const auto& moment : moments) {
    CheckLights lights;
    (void)lights.Load("5600.b", places);
    (void)lights.Start(moment.blackjack, 0.4, 1.0, 1.0);
    lights.Update(moment.seconds);
    // Copies the untouched background over the table first, so lights from the previous moment do
    // not show through.
    platform::BitBlt(table.dc(), 0, 0, kWidth, kHeight, background.dc(), 0, 0, platform::SRCCOPY);
    lights.Draw(table.dc());
    // Skips the first three characters, "bj_", so "bj_lights_peeking" is captioned
    // "lights_peeking".
    Caption(table.dc(), 300, 120, moment.name + 3);
    save(table.dc(), moment.name);
  }
}

// Builds a tray of five chips and saves it twice: halfway through sliding in, then fully shown
// with one chip selected and another hovered.
void TrayScenes(void (*save)(platform::HDC, const char*)) {
  TablePicture background;
  TablePicture table;
  TransparentDraw drawer;
  ChipTray tray;
  tray.SetTransparentDraw(&drawer);
  const int32_t values[5] = {100, 500, 2500, 10000, 50000};
  const int32_t xs[5] = {39, 77, 115, 153, 191};
  const int32_t ys[5] = {-11, -11, -11, -11, -11};
  (void)tray.LoadBar("5200.b", 28, 28, 0xFF0000);
  (void)tray.LoadChips(5, values, "5201.b", "5202.b", xs, ys, 0xFF0000);
  tray.SetPosition(154, 505, 464);
  // One frame: restores the tray's old area from the clean background, then redraws the tray if it
  // reports a change.
  const auto frame = [&] {
    platform::RECT out;
    (void)tray.Erase(table.dc(), background.dc(), &out);
    if (tray.NeedsRedraw()) tray.Draw(table.dc());
  };
  platform::BitBlt(table.dc(), 0, 0, kWidth, kHeight, background.dc(), 0, 0, platform::SRCCOPY);
  (void)tray.Slide(false, 0.3);
  // Covers half of the 0.3-second slide; the next Update completes it.
  tray.Update(0.15);
  frame();
  Caption(table.dc(), 154, 420, "chip tray sliding in (0.15 of 0.3 s)");
  save(table.dc(), "bj_tray_sliding");
  // The mouse points are the tray x 154 plus a chip's x offset plus 16, and the y 464 plus the
  // chips' -11 plus 14. Down and up at (247, 467) aim at chip 1 (500), and the move at (323, 467)
  // aims at chip 3 (10000), which the caption reads as $5 and $100.
  tray.Update(0.15);
  (void)tray.OnMouseDown(154 + 77 + 16, 464 - 11 + 14);
  (void)tray.OnMouseUp(154 + 77 + 16, 464 - 11 + 14);
  (void)tray.OnMouseMove(154 + 153 + 16, 464 - 11 + 14);
  frame();
  // Clears the 40-row band that holds the first caption, since that band lies outside the tray's
  // area, before the second caption is written in the same place.
  platform::BitBlt(table.dc(), 0, 400, kWidth, 40, background.dc(), 0, 400, platform::SRCCOPY);
  Caption(table.dc(), 154, 420, "shown: $5 selected, $100 hovered");
  save(table.dc(), "bj_tray_shown");
}

// Show gets two points, 20 pixels right of the first card of seat 2's two-card hand and 24 and 32
// pixels above it, plus 0.5 s. The five draws, 0.125 s apart, all stay on the picture, so one
// picture shows five places of one sweep. The hand is drawn last, over the marker.
void MarkerScenes(void (*save)(platform::HDC, const char*)) {
  TablePicture table;
  TransparentDraw drawer;
  TurnMarker marker;
  (void)marker.Load("5700.b", 0x0000FF, &drawer);
  const platform::POINT hand = layout::CardPlace(layout::CardTables(2).single, 2, 0);
  (void)marker.Show(hand.x + 20, hand.y - 24, hand.x + 20, hand.y - 32, 0.5);
  for (int i = 0; i < 5; ++i) {
    marker.Draw(table.dc());
    marker.Update(0.125);
  }
  DrawHand(table.dc(), layout::CardTables(2).single, 2, RGB(60, 160, 230));
  Caption(table.dc(), 300, 120, "turn marker over seat 2: five places of one sweep");
  save(table.dc(), "bj_turn_marker");
}

// The animator on the table: each stage drawn as the table draws a frame.
class AnimatorScene {
 public:
  // Loads the card sheets, makes the table a copy of the clean background, and attaches the
  // animator to that table.
  AnimatorScene() {
    (void)sheet_.Load("cardssml.b", "cardbacs.b");
    platform::BitBlt(table_.dc(), 0, 0, kWidth, kHeight, background_.dc(), 0, 0, platform::SRCCOPY);
    (void)BlackJackAnimator_SetUpTable(&animator_, &draw_, table_.dc(), &sheet_);
  }
  BlackJackAnimator& animator() { return animator_; }
  // Frames of 1/50 s for `seconds` (or until the animation ends, with `to_end`).
  void Run(double seconds, bool to_end = false) {
    // Steps are 0.02 s each. The 1e-9 margin keeps a sum of fifteen steps that falls a hair short
    // of 0.3 from running a sixteenth. The 10-second cap of 500 steps ends the loop even if the
    // animator never goes idle. Within each frame, dirty areas are restored before drawing, and
    // the list is cleared only after drawing.
    for (double t = 0; (to_end ? !animator_.IsIdle() : t < seconds - 1e-9) && t < 10; t += 0.02) {
      animator_.Step(table_.dc(), 0.02f);
      animator_.EraseDirtyRects(table_.dc(), background_.dc());
      animator_.Draw(table_.dc());
      animator_.ClearDirtyList();
    }
  }
  void Save(void (*save)(platform::HDC, const char*), const char* name, const char* caption) {
    // Captions go on a copy in canvas_, never on table_, whose pixels the animator keeps erasing
    // and redrawing.
    platform::BitBlt(canvas_.dc(), 0, 0, kWidth, kHeight, table_.dc(), 0, 0, platform::SRCCOPY);
    Caption(canvas_.dc(), 10, 540, caption);
    save(canvas_.dc(), name);
  }

 private:
  // background_ stays as painted at construction and is the source of every erase.
  TablePicture background_;
  TablePicture table_;
  TablePicture canvas_;
  CardSheet sheet_;
  TransparentDraw draw_;
  BlackJackAnimator animator_;
};

// Plays one hand through the animator: deal, hit, split, peek, reveal and collect, saving nine
// mid-animation pictures. Run(0, true) lets each animation finish before the next one starts.
void AnimatorScenes(void (*save)(platform::HDC, const char*)) {
  AnimatorScene scene;
  BlackJackAnimator& a = scene.animator();
  // Ace of clubs to the king of spades: values 0-51; the dealer's hole card face down.
  int32_t counts[6] = {2, 2, 2, 2, 2, 2};
  // Holds five seats, with the dealer in the last row. Unused card slots are zero, and the
  // dealer's -1 is the face-down card.
  const int32_t values[6][15] = {{0, 22}, {7, 33}, {9, 48}, {18, 5}, {26, 38}, {12, -1}};
  (void)a.StartDeal(counts, values, false, 0, 0.0, false, nullptr, 0, 0, 0);
  scene.Run(0.95);
  scene.Save(save, "bj_anim_deal", "deal: second round on its way (0.95 s)");
  scene.Run(0, true);
  scene.Save(save, "bj_anim_dealt", "dealt");
  (void)a.StartAddCard(false, 2, 3, false, nullptr, 0, 0, 0);
  // The StartAddCard above sends card value 3 to seat 2.
  scene.Run(0.3);
  scene.Save(save, "bj_anim_add", "a hit to seat 2 in flight (0.3 s)");
  scene.Run(0, true);
  // Seat 1's hand 0 is replaced by cards 7 and 20 and then split, after which card 45 is added.
  const int32_t pair[2] = {7, 20};
  (void)a.SetHand(1, 0, 2, pair);
  (void)a.SplitHand(1);
  (void)a.StartAddCard(false, 1, 45, false, nullptr, 0, 0, 0);
  scene.Run(0.35);
  scene.Save(save, "bj_anim_split", "seat 1 split; its first hand's second card arriving");
  scene.Run(0, true);
  (void)a.StartPeek(0.2, 2.2, false, nullptr, 0, 0, 0);
  scene.Run(0.6);
  scene.Save(save, "bj_anim_peek", "the dealer peeks (0.6 s)");
  scene.Run(0, true);
  (void)a.StartReveal(51, false, nullptr, 0, 0, 0);
  // The StartReveal above turns the hole card over as value 51, the king of spades in the
  // numbering above.
  scene.Run(0.2);
  scene.Save(save, "bj_anim_reveal", "the hole card turning over (0.2 of 0.5 s)");
  scene.Run(0, true);
  (void)a.StartCollect(nullptr, false, nullptr, 0, 0, 0);
  // Run adds up its time, so the three collect pictures are taken at 0.1, 0.3 and 0.6 s into the
  // collect.
  scene.Run(0.1);
  scene.Save(save, "bj_anim_collect_gather", "collect: hands gathering (0.1 s)");
  scene.Run(0.2);
  scene.Save(save, "bj_anim_collect_join", "collect: seat 1's piles joining (0.3 s)");
  scene.Run(0.3);
  scene.Save(save, "bj_anim_collect_fly", "collect: piles flying into the tray, turning and warping (0.6 s)");
}

}  // namespace

// Each scene function makes its own pictures, so the order only sets the order of the 23 save
// calls.
void DrawBlackJackScenes(void (*save)(platform::HDC dc, const char* name)) {
  AnimatorScenes(save);
  LayoutScenes(save);
  LabelScenes(save);
  LightsScenes(save);
  TrayScenes(save);
  MarkerScenes(save);
}

// Writes generated art into `work`. Then, for the two card sheets and every file BlackJackArtFiles
// names, it copies the program folder's file over the generated one when that file exists,
// printing the name of each file not replaced. The error_code overload of copy_file reports a
// failed copy instead of throwing, and the file written first then stays. "bjtable.a" gets no
// generated file and no message; without it, TablePicture paints felt.
void PrepareBlackJackPictures(const std::string& work, const char* program_folder) {
  (void)blackjack_art::WriteBlackJackArt(work + "/");
  (void)blackjack_art::WriteCardStandIns(work + "/");
  for (const char* cards : {"cardssml.b", "cardbacs.b"}) {
    std::error_code error;
    if (program_folder != nullptr && fs::exists(fs::path(program_folder) / cards)) {
      fs::copy_file(fs::path(program_folder) / cards, fs::path(work) / cards, fs::copy_options::overwrite_existing,
                    error);
      if (!error) continue;
    }
    std::printf("stand-in: %s\n", cards);
  }
  int32_t count = 0;
  const char* const* files = blackjack_art::BlackJackArtFiles(&count);
  for (int32_t i = 0; i < count; ++i) {
    std::error_code error;
    if (program_folder != nullptr && fs::exists(fs::path(program_folder) / files[i])) {
      fs::copy_file(fs::path(program_folder) / files[i], fs::path(work) / files[i],
                    fs::copy_options::overwrite_existing, error);
      if (!error) continue;
    }
    std::printf("stand-in: %s\n", files[i]);
  }
  std::error_code error;
  if (program_folder != nullptr && fs::exists(fs::path(program_folder) / "bjtable.a")) {
    fs::copy_file(fs::path(program_folder) / "bjtable.a", fs::path(work) / "bjtable.a",
                  fs::copy_options::overwrite_existing, error);
  }
}
