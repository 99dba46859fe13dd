// Feeds arbitrary Pan server packets (types 2700-2712) and mouse presses, releases and double
// clicks to a fresh Pan game object on a joined table where the fuzzer sits at seat 3, with a
// frame step after each, so the game state reader, the keep test, the hand merge, the melds under
// the mouse and the frame's bookkeeping all meet hostile input. The game is not created (nothing
// is drawn), so each input runs in microseconds.
//
// Input: a run of records. Record byte 0 mod 16: 0-12 a packet of type 2700 + that, followed by
// a length byte (0xF0-0xFF stand for the long lengths below) and the payload (cut at the input's
// end); 13 press, 14 release, 15 double click, each followed by x and y bytes (scaled to the
// table).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cclient/base/debug_log.h"
#include "cclient/games/pan/pan.h"
#include "cclient/table/table.h"
#include "fuzz/quiet_table_neighbours.h"

namespace {

// Game states past 239 bytes: seven seats with full melds, every section and a full local hand
// reach about 490.
constexpr uint32_t kLongLengths[16] = {240, 256, 270, 287, 300, 320, 340, 360, 380, 400, 420, 440, 460, 480, 490, 500};
constexpr size_t kMaxInputBytes = 8192;

QuietNeighbours g_neighbours;
TableClass* g_table = nullptr;

void SeatPlayer(int32_t seat, const char* name) {
  g_table->seat_flags[seat] = kSeatOccupied;
  std::snprintf(g_table->seat_names[seat], sizeof g_table->seat_names[seat], "%s", name);
  std::snprintf(g_table->seat_texts[seat], sizeof g_table->seat_texts[seat], "%s from the fuzz", name);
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
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInputBytes) return 0;
  g_table->current_hand = 0;
  g_table->previous_hand = 0;
  auto pan = std::make_unique<PanClass>(g_table);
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
    pan->Tick(nullptr, 0.05f);
    const PanModel& m = pan->Model();
    // What the table holds never outgrows its room, whatever came in.
    if (m.hand_count < 0 || m.hand_count > kPanMaxHandCards || m.pick_count > kPanMaxAreas ||
        m.drop_count > kPanMaxAreas) {
      std::abort();
    }
    for (int32_t count : m.melds.counts) {
      if (count < 0 || count > kPanMaxMeldCards) std::abort();
    }
  }
  return 0;
}
