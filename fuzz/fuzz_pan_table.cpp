// Feeds arbitrary Pan server packets (types 2700-2712) and mouse presses, releases and double
// clicks to a fresh Pan game object on a joined table where the fuzzer sits at seat 3, with a
// frame step after each, so the game state reader, the keep test, the hand merge, the melds under
// the mouse and the frame's bookkeeping all meet hostile input.
//
// Most inputs run on a fresh game that was not created (nothing is drawn), with a frame step
// after each record, so each runs in microseconds. One input in 64, chosen by the sum of its
// bytes, runs on the one created game of the process (made once: creating costs far more than an
// input), put back as created, and draws one frame at its end over all that its records left (a
// frame costs as much as ten plain inputs, one after every record a hundred); the frame starts from
// what the previous drawn input left, so the erase pass meets one hostile state after another.
// The table picture it needs is written once into the process's scratch folder.
//
// Input: a run of records. Record byte 0 mod 16: 0-12 a packet of type 2700 + that, followed by
// a length byte (0xF0-0xFF stand for the long lengths below) and the payload (cut at the input's
// end); 13 press, 14 release, 15 double click, each followed by x and y bytes (scaled to the
// table).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "cclient/base/debug_log.h"
#include "cclient/games/pan/pan.h"
#include "cclient/table/table.h"
#include "platform/window/window.h"
#include "fuzz/fuzz_table_picture.h"
#include "fuzz/fuzz_scratch_folder.h"
#include "fuzz/quiet_table_neighbours.h"

namespace {

// Game states past 239 bytes: seven seats with full melds, every section and a full local hand
// reach about 490.
constexpr uint32_t kLongLengths[16] = {240, 256, 270, 287, 300, 320, 340, 360, 380, 400, 420, 440, 460, 480, 490, 500};
constexpr size_t kMaxInputBytes = 8192;

QuietNeighbours g_neighbours;
TableClass* g_table = nullptr;
std::string g_picture_folder;

// The Pan table picture: a plain 800 x 560 JPEG.
void WriteTablePicture(const std::string& path) { WriteFuzzTablePicture(path, 70); }

PanClass* g_drawn = nullptr;
// The window the drawn game presents to: a frame copied nowhere would stay pending, and every
// frame would be drawn whole.
platform::HWND g_window = nullptr;

// Creates the game in the picture folder (the game reads its picture by its plain name).
void CreateGame(PanClass* pan) {
  char here[4096];
  if (getcwd(here, sizeof here) == nullptr || chdir(g_picture_folder.c_str()) != 0) std::abort();
  const char* error = pan->Create(nullptr);
  if (error != nullptr || chdir(here) != 0) std::abort();
}

void SeatPlayer(int32_t seat, const char* name) {
  g_table->seat_flags[seat] = kSeatOccupied;
  std::snprintf(g_table->seat_names[seat], sizeof g_table->seat_names[seat], "%s", name);
  std::snprintf(g_table->seat_texts[seat], sizeof g_table->seat_texts[seat], "%s from the fuzz", name);
}

// What the table holds never outgrows its room, whatever came in.
void CheckRoom(const PanModel& m) {
  if (m.hand_count < 0 || m.hand_count > kPanMaxHandCards || m.pick_count > kPanMaxAreas ||
      m.drop_count > kPanMaxAreas) {
    std::abort();
  }
  for (int32_t count : m.melds.counts) {
    if (count < 0 || count > kPanMaxMeldCards) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("TVK_HEADLESS", "1", 1);
  DebugLevel = -1;
  Table_SetNeighbours(&g_neighbours);
  g_table = new TableClass();  // kept for the whole run
  g_table->joined = 1;
  g_table->game_type = GAMETYPE_PAN;
  g_table->table_id = 4242;
  SeatPlayer(3, "fuzzer");
  SeatPlayer(6, "house");
  g_picture_folder = FuzzScratchFolder("fuzz_pan_table");
  WriteTablePicture(g_picture_folder + "pantable.a");
  platform::WNDCLASS window_class;
  window_class.lpfnWndProc = platform::DefWindowProc;
  window_class.lpszClassName = "FuzzPanTable";
  (void)platform::RegisterClass(&window_class);
  g_window = platform::CreateWindow("FuzzPanTable", "Pan", 0, 0, 0, 800, 560, nullptr, nullptr, nullptr, nullptr);
  if (g_window == nullptr) std::abort();
  g_drawn = new PanClass(g_table);  // kept for the whole run
  CreateGame(g_drawn);
  // One frame before the run: the font library keeps (and loses) memory at its first match,
  // which is not the table's to answer for.
  g_drawn->Tick(g_window, 0.05f);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInputBytes) return 0;
  g_table->current_hand = 0;
  g_table->previous_hand = 0;
  uint32_t sum = 0;
  for (size_t i = 0; i < size; ++i) sum += data[i];
  std::unique_ptr<PanClass> fresh;
  PanClass* pan = g_drawn;
  if (sum % 64 == 3) {
    g_drawn->ResetToCreated();
  } else {
    fresh = std::make_unique<PanClass>(g_table);
    pan = fresh.get();
  }
  size_t at = 0;
  while (at + 1 < size) {
    const uint8_t op = data[at] % 16;
    if (op <= 12) {
      size_t length = data[at + 1];
      if (length >= 0xF0) length = kLongLengths[length - 0xF0];
      at += 2;
      if (length > size - at) length = size - at;
      const int result = pan->HandlePacket(2700 + op, data + at, static_cast<uint32_t>(length));
      if (result != 0 && result != 1) std::abort();
      at += length;
    } else {
      if (at + 3 > size) break;
      const int32_t x = data[at + 1] * 800 / 256;
      const int32_t y = data[at + 2] * 560 / 256;
      at += 3;
      if (op == 13) (void)pan->OnLButtonDown(x, y);
      if (op == 14) (void)pan->OnLButtonUp(nullptr, x, y);
      if (op == 15) pan->OnLButtonDblClk(x, y);
      (void)pan->OnMouseMove(x, y, op == 13);
    }
    if (pan != g_drawn) pan->Tick(nullptr, 0.05f);
    CheckRoom(pan->Model());
  }
  if (pan == g_drawn) {
    pan->Tick(g_window, 0.05f);
    CheckRoom(pan->Model());
  }
  return 0;
}
