/*
 * Draws simple pictures into memory DCs and writes them as 24-bit BMP files under the names the
 * table widgets load. ArtCanvas owns a DC with its own bitmap and starts filled with one colour.
 * It takes boxes, ellipse-clipped discs and centred bold text, then turns itself into file bytes
 * with Bmp and writes them with Write. Each picture writer builds one or more canvases and ANDs
 * every Write result into its return value, so one failing file does not stop the rest.
 * WriteTableArt chains the writers the same way, and TableArtFiles lists what they produce.
 */
#include "tools/widget-gallery/table_art.h"

#include <cstdio>
#include <cstring>

#include "platform/text/text.h"

using platform::COLORREF;
using platform::RGB;

// The fill covers the whole bitmap, so every pixel is set before any drawing.
ArtCanvas::ArtCanvas(int32_t width, int32_t height, COLORREF fill) {
  dc_ = platform::CreateCompatibleDC(nullptr);
  bitmap_ = platform::CreateCompatibleBitmap(dc_, width, height);
  platform::SelectObject(dc_, bitmap_);
  Box(0, 0, width, height, fill);
}

ArtCanvas::~ArtCanvas() {
  platform::DeleteDC(dc_);
  platform::DeleteObject(bitmap_);
}

// Fills columns left to left + width - 1 and rows top to top + height - 1, because FillRect leaves
// out the right and bottom edges. For example, Box(0, 0, 20, 19) covers exactly 20 x 19 pixels.
void ArtCanvas::Box(int32_t left, int32_t top, int32_t width, int32_t height, COLORREF colour) {
  const platform::HBRUSH brush = platform::CreateSolidBrush(colour);
  const platform::RECT r{left, top, left + width, top + height};
  platform::FillRect(dc_, &r, brush);
  platform::DeleteObject(brush);
}

// Clips to the ellipse inside the box and fills the whole box, so only the ellipse is painted. The
// clip is then cleared, so later Box and Text calls are not clipped.
void ArtCanvas::Disc(int32_t left, int32_t top, int32_t width, int32_t height, COLORREF colour) {
  const platform::HRGN region = platform::CreateEllipticRgn(left, top, left + width, top + height);
  platform::SelectClipRgn(dc_, region);
  Box(left, top, width, height, colour);
  platform::SelectClipRgn(dc_, nullptr);
  platform::DeleteObject(region);
}

// Creates a new bold Arial font for each call. The previous font is selected back before the new
// one is deleted, so the DC never keeps the deleted font. The text is centred in the box on a
// single line.
void ArtCanvas::Text(int32_t left, int32_t top, int32_t width, int32_t height, const char* text, COLORREF colour,
                     int32_t font_height) {
  const platform::HFONT font = platform::CreateFont(font_height, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 2, "Arial");
  const platform::HFONT old = platform::SelectObject(dc_, font);
  platform::SetBkMode(dc_, platform::TRANSPARENT);
  platform::SetTextColor(dc_, colour);
  platform::RECT r{left, top, left + width, top + height};
  platform::DrawText(dc_, text, static_cast<int32_t>(std::strlen(text)), &r,
                     platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
  platform::SelectObject(dc_, old);
  platform::DeleteObject(font);
}

std::string ArtCanvas::Bmp() const {
  const platform::Surface& s = *platform::GetDCSurface(dc_);
  // Rows of a 24-bit BMP are padded to a multiple of four bytes. For example, width 17 gives 51
  // bytes, rounded up to 52.
  const int32_t stride = (s.width * 3 + 3) & ~3;
  const uint32_t image = static_cast<uint32_t>(stride * s.height);
  // The 54 header bytes are the 14-byte file header followed by the 40-byte info header. Every
  // field not set below, including compression, stays zero, and so does the row padding.
  std::string out(54 + image, '\0');
  // Writes v at byte `at` in little-endian order, the order BMP fields use.
  auto le32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  // The total file size, then the offset of the pixel data, which starts right after the headers.
  le32(2, 54 + image);
  le32(10, 54);
  le32(14, 40);
  le32(18, static_cast<uint32_t>(s.width));
  // A positive height marks the rows as stored bottom-up.
  le32(22, static_cast<uint32_t>(s.height));
  // One plane and 24 bits per pixel.
  out[26] = 1;
  out[28] = 24;
  le32(34, image);
  // Surface row y goes to file row height - 1 - y, so the top row ends up last. For height 35, row
  // 0 is written at byte 54 + 34 * stride.
  for (int32_t y = 0; y < s.height; ++y) {
    std::memcpy(&out[54 + static_cast<size_t>(stride) * (s.height - 1 - y)], s.Row(y), s.Stride());
  }
  return out;
}

bool ArtCanvas::Write(const std::string& path) const {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const std::string bytes = Bmp();
  // ok is true only if every byte was written. The file is closed on both outcomes, and a failed
  // close also returns false.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

// Fifteen colours; a cell outside 0 to 14 gives 0, which is black.
COLORREF ChipColour(int32_t cell) {
  static const COLORREF kColours[15] = {
      RGB(250, 250, 250), RGB(200, 40, 40),  RGB(40, 40, 200),  RGB(230, 140, 20), RGB(30, 30, 30),
      RGB(120, 20, 160),  RGB(20, 160, 160), RGB(200, 200, 40), RGB(160, 90, 40),  RGB(240, 120, 180),
      RGB(90, 90, 90),    RGB(40, 120, 40),  RGB(180, 180, 250), RGB(250, 200, 150), RGB(100, 60, 200)};
  return cell >= 0 && cell < 15 ? kColours[cell] : 0;
}

// Ten colours; a cell outside 0 to 9 gives black.
COLORREF SeatCellColour(int32_t cell) {
  static const COLORREF kColours[10] = {RGB(60, 60, 70),  RGB(90, 90, 110), RGB(30, 70, 140), RGB(15, 35, 70),
                                        RGB(30, 130, 60), RGB(15, 65, 30),  RGB(140, 40, 40), RGB(70, 20, 20),
                                        RGB(130, 90, 20), RGB(65, 45, 10)};
  return cell >= 0 && cell < 10 ? kColours[cell] : 0;
}

namespace {

// A button sheet: `cells` cells of width x height side by side, each a frame of its colour.
bool WriteSheet(const std::string& path, int32_t cells, int32_t width, int32_t height, const COLORREF* colours,
                const char* caption) {
  // The canvas starts black. Each cell gets a dark one-pixel border with its colour inside, plus
  // white 11-pixel text centred in the top half when `caption` is given.
  ArtCanvas c(cells * width, height, 0);
  for (int32_t i = 0; i < cells; ++i) {
    c.Box(i * width, 0, width, height, RGB(20, 20, 20));
    c.Box(i * width + 1, 1, width - 2, height - 2, colours[i]);
    if (caption != nullptr) c.Text(i * width, 0, width, height / 2, caption, RGB(255, 255, 255), 11);
  }
  return c.Write(path);
}

bool WriteChips(const std::string& folder) {
  // The strip is 300 pixels wide, for 15 cells of 20 pixels. Each chip is a dark outline disc, a
  // disc in its colour, and a light centre disc. Pixels outside the outline keep kChipKey.
  ArtCanvas strip(300, 19, kChipKey);
  for (int32_t i = 0; i < 15; ++i) {
    strip.Disc(20 * i, 0, 20, 19, RGB(20, 20, 20));
    strip.Disc(20 * i + 1, 1, 18, 17, ChipColour(i));
    strip.Disc(20 * i + 6, 6, 8, 7, RGB(240, 240, 240));
  }
  return strip.Write(folder + "4001.b");
}

bool WriteSeats(const std::string& folder) {
  ArtCanvas plates(10 * 91, 35, kSeatKey);
  for (int32_t i = 0; i < 10; ++i) {
    // The two overlapping boxes leave a 2 x 2 notch at each corner of a plate, where kSeatKey
    // shows through.
    plates.Box(91 * i + 2, 0, 87, 35, SeatCellColour(i));
    plates.Box(91 * i, 2, 91, 31, SeatCellColour(i));
  }
  // Only cells 0 and 1 carry "Sit Here": dimmer on cell 0, white on cell 1.
  plates.Text(0, 0, 91, 35, "Sit Here", RGB(220, 220, 220));
  plates.Text(91, 0, 91, 35, "Sit Here", RGB(255, 255, 255));
  return plates.Write(folder + "4002.b");
}

bool WriteDealerButton(const std::string& folder) {
  ArtCanvas button(17, 17, RGB(255, 255, 255));
  button.Disc(0, 0, 17, 17, RGB(10, 10, 10));
  button.Disc(1, 1, 15, 15, RGB(250, 250, 210));
  button.Text(0, 0, 17, 17, "D", RGB(10, 10, 10), 11);
  return button.Write(folder + "4700.b");
}

bool WriteBars(const std::string& folder) {
  // Action bar buttons: three cells each (normal, hover, pressed), 29 rows high.
  const COLORREF bar[3] = {RGB(40, 90, 40), RGB(60, 140, 60), RGB(20, 50, 20)};
  const struct {
    const char* name;
    int32_t width;
    const char* caption;
  } buttons[] = {{"4040.b", 78, "Fold"}, {"4031.b", 100, "Check"}, {"4011.b", 108, nullptr}, {"4021.b", 141, nullptr},
                 {"4091.b", 108, nullptr}};
  bool ok = true;
  // Writes five three-cell sheets, 29 rows high. Only Fold and Check carry captions.
  for (const auto& b : buttons) ok &= WriteSheet(folder + b.name, 3, b.width, 29, bar, b.caption);
  // Option bar: background 480 x 38 and a sheet of 8 entries of 120 x 19, each normal and selected.
  ArtCanvas back(480, 38, RGB(30, 50, 30));
  ok &= back.Write(folder + "4301.b");
  ArtCanvas options(16 * 120, 19, 0);
  for (int32_t i = 0; i < 8; ++i) {
    // Entry i takes two 120-pixel cells starting at 240 * i: a normal cell, then a selected cell
    // with a dark 7 x 7 dot in its light box. Entry 7 starts at 1680 and ends at the canvas edge,
    // 1920.
    const int32_t x = 2 * 120 * i;
    options.Box(x, 0, 120, 19, RGB(50, 60, 50));
    options.Box(x + 3, 4, 11, 11, RGB(230, 230, 230));
    options.Box(x + 120, 0, 120, 19, RGB(70, 100, 70));
    options.Box(x + 120 + 3, 4, 11, 11, RGB(230, 230, 230));
    options.Box(x + 120 + 5, 6, 7, 7, RGB(20, 20, 20));
  }
  ok &= options.Write(folder + "4303.b");
  return ok;
}

bool WriteBetWindow(const std::string& folder) {
  bool ok = true;
  ArtCanvas back(198, 92, RGB(40, 40, 60));
  // A 141 x 6 track lies between two 22 x 22 arrow buttons at x 4 and x 172.
  back.Box(29, 38, 141, 6, RGB(20, 20, 30));
  back.Box(4, 28, 22, 22, RGB(120, 120, 160));
  back.Text(4, 28, 22, 22, "<", RGB(255, 255, 255));
  back.Box(172, 28, 22, 22, RGB(120, 120, 160));
  back.Text(172, 28, 22, 22, ">", RGB(255, 255, 255));
  ok &= back.Write(folder + "4b00.b");
  ArtCanvas thumb(11, 19, RGB(200, 200, 210));
  ok &= thumb.Write(folder + "4b10.b");
  ArtCanvas down(22, 22, RGB(120, 120, 160));
  down.Text(0, 0, 22, 22, "<", RGB(255, 255, 255));
  ok &= down.Write(folder + "4b20.b");
  // The pressed arrow pictures use a darker fill than the normal ones.
  ArtCanvas down_pressed(22, 22, RGB(80, 80, 120));
  down_pressed.Text(0, 0, 22, 22, "<", RGB(255, 255, 255));
  ok &= down_pressed.Write(folder + "4b21.b");
  ArtCanvas up(22, 22, RGB(120, 120, 160));
  up.Text(0, 0, 22, 22, ">", RGB(255, 255, 255));
  ok &= up.Write(folder + "4b30.b");
  ArtCanvas up_pressed(22, 22, RGB(80, 80, 120));
  up_pressed.Text(0, 0, 22, 22, ">", RGB(255, 255, 255));
  ok &= up_pressed.Write(folder + "4b31.b");
  // Three buttons, two cells each (normal, pressed), 67 x 31.
  const COLORREF cells[6] = {RGB(40, 90, 40),  RGB(20, 50, 20),  RGB(40, 60, 110),
                             RGB(20, 30, 60),  RGB(110, 40, 40), RGB(60, 20, 20)};
  // Six cells of 67 x 31: each of the three buttons as a normal cell, then a darker pressed cell.
  ok &= WriteSheet(folder + "4b01.b", 6, 67, 31, cells, nullptr);
  return ok;
}

bool WritePopUp(const std::string& folder) {
  bool ok = true;
  ArtCanvas back(200, 82, RGB(50, 40, 70));
  back.Text(0, 6, 200, 20, "Fold out of turn?", RGB(255, 255, 255));
  ok &= back.Write(folder + "4900.b");
  const struct {
    const char* name;
    COLORREF colour;
    const char* caption;
  } pictures[] = {{"4912.b", RGB(40, 90, 40), "Yes"}, {"4922.b", RGB(110, 40, 40), "No"}};
  for (const auto& p : pictures) {
    ArtCanvas c(68, 26, p.colour);
    c.Text(0, 0, 68, 26, p.caption, RGB(255, 255, 255));
    ok &= c.Write(folder + p.name);
  }
  return ok;
}

bool WriteSlides(const std::string& folder) {
  bool ok = true;
  const struct {
    const char* name;
    COLORREF colour;
  } pictures[] = {{"bsitin.b", RGB(40, 90, 40)}, {"ositin.b", RGB(60, 140, 60)}, {"dsitin.b", RGB(20, 50, 20)},
                  {"bundorow.b", RGB(40, 40, 110)}, {"oundorow.b", RGB(60, 60, 160)}, {"dundorow.b", RGB(20, 20, 60)}};
  for (const auto& p : pictures) {
    // strstr finds "undo" in the three "...undorow.b" names, which become 69 x 23 "Undo" pictures.
    // The three "sitin" names become 80 x 29 "Sit In" pictures.
    const bool undo = std::strstr(p.name, "undo") != nullptr;
    ArtCanvas c(undo ? 69 : 80, undo ? 23 : 29, p.colour);
    c.Text(0, 0, undo ? 69 : 80, undo ? 23 : 29, undo ? "Undo" : "Sit In", RGB(255, 255, 255));
    ok &= c.Write(folder + p.name);
  }
  return ok;
}

}  // namespace

bool WriteTableArt(const std::string& folder) {
  // Uses &= so every writer runs even after one fails.
  bool ok = WriteChips(folder);
  ok &= WriteSeats(folder);
  ok &= WriteDealerButton(folder);
  ok &= WriteBars(folder);
  ok &= WriteBetWindow(folder);
  ok &= WritePopUp(folder);
  ok &= WriteSlides(folder);
  return ok;
}

const char* const* TableArtFiles(int32_t* count) {
  // The 26 names, in the order the writers above produce them. `count` is written through, so it
  // must point to storage.
  static const char* const kFiles[] = {"4001.b",  "4002.b",  "4700.b",  "4040.b",  "4031.b",     "4011.b",
                                       "4021.b",  "4091.b",  "4301.b",  "4303.b",  "4b00.b",     "4b10.b",
                                       "4b20.b",  "4b21.b",  "4b30.b",  "4b31.b",  "4b01.b",     "4900.b",
                                       "4912.b",  "4922.b",  "bsitin.b", "ositin.b", "dsitin.b", "bundorow.b",
                                       "oundorow.b", "dundorow.b"};
  *count = static_cast<int32_t>(sizeof kFiles / sizeof kFiles[0]);
  return kFiles;
}

bool WriteStudArt(const std::string& folder) {
  bool ok = true;
  const struct {
    const char* name;
    int32_t width;
  } kButtons[] = {{"8000.b", 107}, {"8001.b", 100}, {"4041.b", 79},  {"8011.b", 101}, {"8091.b", 101},
                  {"8100.b", 101}, {"8140.b", 101}, {"8150.b", 101}, {"4050.b", 166}, {"4100.b", 142},
                  {"4060.b", 142}};
  for (const auto& button : kButtons) {
    // Each of the 11 sheets is three cells wide and 30 rows high. Each cell's one-pixel border
    // keeps the sheet colour, and its inside gets red 60, 100 or 140 for cells 0, 1 and 2.
    ArtCanvas sheet(3 * button.width, 30, platform::RGB(40, 90, 40));
    for (int32_t cell = 0; cell < 3; ++cell) {
      sheet.Box(cell * button.width + 1, 1, button.width - 2, 28, platform::RGB(60 + 40 * cell, 120, 60));
    }
    ok &= sheet.Write(folder + button.name);
  }
  // Writes 24 check-box pictures, each 130 x 18 with a light 12 x 12 square at (2, 2).
  for (const char* name : {"8800.b", "8801.b", "8802.b", "8804.b", "8805.b", "8806.b", "4810.b", "4811.b", "4812.b",
                           "4814.b", "4815.b", "4816.b", "4820.b", "4821.b", "4822.b", "4824.b", "4825.b", "4826.b",
                           "4830.b", "4831.b", "4832.b", "4834.b", "4835.b", "4836.b"}) {
    ArtCanvas box(130, 18, platform::RGB(30, 30, 60));
    box.Box(2, 2, 12, 12, platform::RGB(230, 230, 230));
    ok &= box.Write(folder + name);
  }
  return ok;
}
