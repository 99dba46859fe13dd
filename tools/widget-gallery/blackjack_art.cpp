/*
 * Draws flat-colour placeholder pictures for the Black Jack table, plus plain card sheets, into a
 * folder. Each picture is an ArtCanvas that starts in a key colour, gets boxes, discs and text
 * painted on it, and is written under a numeric file name. WriteBlackJackArt folds every write's
 * result into one flag with &=, so a failed write makes it return false but the remaining files
 * are still attempted. The chip colour functions feed both the chip sheets and the table chips, so
 * a test can compute the expected colour of any cell. BlackJackArtFiles lists WriteBlackJackArt's
 * files in the order they are written.
 */
#include "tools/widget-gallery/blackjack_art.h"

#include <iterator>
#include <string>

#include "tools/widget-gallery/table_art.h"

namespace blackjack_art {

using platform::RGB;

// With chip 0..4 and cell 0..2, red runs 40..200 and green 60..180, so all 15 cells differ and
// every value fits a byte; e.g. chip 2, cell 1 gives RGB(120, 120, 20).
platform::COLORREF ChipCellColour(int32_t chip, int32_t cell) {
  return RGB(static_cast<uint8_t>(40 + 40 * chip), static_cast<uint8_t>(60 + 60 * cell), 20);
}

// Same red and green as ChipCellColour but blue 200, so the two sheets differ in every cell.
platform::COLORREF SecondChipCellColour(int32_t chip, int32_t cell) {
  return RGB(static_cast<uint8_t>(40 + 40 * chip), static_cast<uint8_t>(60 + 60 * cell), 200);
}

// Only lamps 0 to 2 have a colour; the index goes straight into the three-entry table.
platform::COLORREF LampColour(int32_t lamp) {
  static const platform::COLORREF kLamps[3] = {RGB(230, 40, 40), RGB(240, 170, 30), RGB(40, 200, 70)};
  return kLamps[lamp];
}

namespace {

// Cell (chip, cell) starts at x = (chip * 3 + cell) * 32 and leaves a one-pixel key border; e.g.
// chip 1, cell 2 starts at 161. Fifteen cells of 32 give the width of 480.
bool WriteChipSheet(const std::string& path, platform::COLORREF (*colour)(int32_t, int32_t)) {
  ArtCanvas sheet(480, 29, kTrayKey);
  for (int32_t chip = 0; chip < 5; ++chip) {
    for (int32_t cell = 0; cell < 3; ++cell) sheet.Box((chip * 3 + cell) * 32 + 1, 1, 30, 27, colour(chip, cell));
  }
  return sheet.Write(path);
}

}  // namespace

bool WriteBlackJackArt(const std::string& folder) {
  ArtCanvas plate(60, 20, kLabelKey);
  // Boxes at x 0, 15 and 45, of widths 15, 30 and 15, cover all 60 columns; only rows 0 and 19
  // keep the key colour.
  plate.Box(0, 1, 15, 18, kLabelLeftCap);
  plate.Box(15, 1, 30, 18, kLabelMiddle);
  plate.Box(45, 1, 15, 18, kLabelRightCap);
  bool ok = plate.Write(folder + "5100.b");

  ArtCanvas bar(262, 36, kTrayKey);
  bar.Box(0, 4, 262, 30, kTrayBar);
  ok &= bar.Write(folder + "5200.b");
  ok &= WriteChipSheet(folder + "5201.b", ChipCellColour);
  ok &= WriteChipSheet(folder + "5202.b", SecondChipCellColour);

  ArtCanvas lights(36, 12, RGB(0, 0, 0));
  for (int32_t lamp = 0; lamp < 3; ++lamp) lights.Disc(lamp * 12, 0, 12, 12, LampColour(lamp));
  ok &= lights.Write(folder + "5600.b");

  ArtCanvas marker(16, 16, kMarkerKey);
  marker.Box(2, 2, 12, 12, kMarkerColour);
  ok &= marker.Write(folder + "5700.b");

  ArtCanvas shoe(74, 64, kShoeKey);
  shoe.Box(8, 16, 66, 48, RGB(96, 30, 34));
  shoe.Box(3, 8, 33, 14, RGB(244, 244, 238));
  ok &= shoe.Write(folder + "5502.b");

  // Table chips: five values in 32 x 29 cells, and the marker.
  ArtCanvas chips(160, 29, kTrayKey);
  // The table chips reuse only each chip's cell 0 colour.
  for (int32_t chip = 0; chip < 5; ++chip) chips.Disc(chip * 32 + 1, 1, 30, 27, ChipCellColour(chip, 0));
  ok &= chips.Write(folder + "5000.b");
  ArtCanvas marker_chip(32, 29, kTrayKey);
  marker_chip.Disc(1, 1, 30, 27, RGB(190, 190, 200));
  ok &= marker_chip.Write(folder + "5006.b");

  // The option bar and its four entries (normal, selected); the blackjack picture.
  ArtCanvas options_back(380, 22, RGB(24, 34, 30));
  ok &= options_back.Write(folder + "5400.b");
  ArtCanvas options(720, 14, RGB(24, 34, 30));
  // Eight slots at a 90-pixel pitch alternate grey (normal) and green (selected), giving four
  // entries.
  for (int32_t entry = 0; entry < 8; ++entry) options.Box(entry * 90 + 1, 1, 12, 12, entry % 2 == 0 ? RGB(200, 200, 200) : RGB(40, 200, 60));
  ok &= options.Write(folder + "5401.b");
  ArtCanvas banner(100, 24, kShoeKey);
  banner.Box(0, 0, 100, 24, RGB(226, 190, 92));
  banner.Text(0, 0, 100, 24, "BLACKJACK", RGB(20, 20, 24));
  ok &= banner.Write(folder + "5800.b");

  // The bar buttons: three cells of 92 x 29 (normal, hover, pressed).
  static const char* const kBars[9][2] = {{"5900.b", "Deal"},      {"5901.b", "Hit"},       {"5902.b", "Stand"},
                                          {"5903.b", "Double"},    {"5904.b", "Split"},     {"5905.b", "Rebet"},
                                          {"5906.b", "Even Money"}, {"5907.b", "Insurance"}, {"5908.b", "Pass"}};
  for (const auto& bar : kBars) {
    ArtCanvas button(276, 29, RGB(40, 86, 158));
    for (int32_t cell = 0; cell < 3; ++cell) {
      // Red rises 40, 70, 100 across the normal, hover and pressed cells so the three looks
      // differ; each cell repeats the caption.
      button.Box(cell * 92, 0, 92, 29, RGB(static_cast<uint8_t>(40 + 30 * cell), 86, 158));
      button.Text(cell * 92, 0, 92, 29, bar[1], RGB(250, 250, 250));
    }
    ok &= button.Write(folder + bar[0]);
  }
  return ok;
}

bool WriteCardStandIns(const std::string& folder) {
  static const char* const kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  static const char* const kSuits[4] = {"c", "d", "h", "s"};
  ArtCanvas faces(56 * 13, 78 * 4, RGB(0, 255, 0));
  for (int32_t suit = 0; suit < 4; ++suit) {
    // Suits 1 and 2 ("d" and "h") get red ink, the others black.
    const platform::COLORREF ink = suit == 1 || suit == 2 ? RGB(190, 20, 30) : RGB(20, 20, 20);
    for (int32_t rank = 0; rank < 13; ++rank) {
      const int32_t x = rank * 56;
      const int32_t y = suit * 78;
      // The two overlapping grey boxes form a border whose four corner pixels stay green key,
      // giving cut corners; the white box then fills the inside.
      faces.Box(x + 1, y, 54, 78, RGB(120, 120, 120));
      faces.Box(x, y + 1, 56, 76, RGB(120, 120, 120));
      faces.Box(x + 1, y + 1, 54, 76, RGB(248, 248, 244));
      const std::string corner = std::string(kRanks[rank]) + kSuits[suit];
      faces.Text(x + 2, y + 2, 24, 14, corner.c_str(), ink, 12);
      faces.Text(x, y + 24, 56, 30, kRanks[rank], ink, 24);
    }
  }
  bool ok = faces.Write(folder + "cardssml.b");
  ArtCanvas back(56, 78, RGB(0, 255, 0));
  back.Box(1, 0, 54, 78, RGB(30, 40, 120));
  back.Box(0, 1, 56, 76, RGB(30, 40, 120));
  back.Box(4, 4, 48, 70, RGB(60, 80, 170));
  ok &= back.Write(folder + "cardbacs.b");
  return ok;
}

// The count comes back through the pointer; the static array lives for the whole program.
const char* const* BlackJackArtFiles(int32_t* count) {
  static const char* const kFiles[] = {"5100.b", "5200.b", "5201.b", "5202.b", "5600.b", "5700.b", "5502.b",
                                       "5000.b", "5006.b", "5400.b", "5401.b", "5800.b", "5900.b", "5901.b",
                                       "5902.b", "5903.b", "5904.b", "5905.b", "5906.b", "5907.b", "5908.b"};
  *count = static_cast<int32_t>(std::size(kFiles));
  return kFiles;
}

}  // namespace blackjack_art
