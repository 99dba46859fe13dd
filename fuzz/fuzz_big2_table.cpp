// Feeds arbitrary Big 2 server packets (types 2600-2610) to a real Big 2 table; the input's form is
// the shared driver's.
#include <cstddef>
#include <cstdint>

#include "cclient/table/table_game.h"
#include "fuzz/game_packets_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Lengths 0xF0-0xFF: the game state (67) and the hand end (87), their neighbours, and a few
  // longer runs.
  GamePacketsFuzz_Initialize({GAMETYPE_BIG2, 2600, 11,
                              {66, 67, 68, 86, 87, 88, 67, 87, 67, 87, 100, 134, 174, 200, 240, 255},
                              "fuzz_big2_table", "b2table.a"});
  // One drawn input before the run: the font library keeps (and loses) memory at its first match,
  // which is not the table's to answer for.
  const uint8_t warm_up[1] = {3};
  (void)GamePacketsFuzz_Run(warm_up, sizeof warm_up);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return GamePacketsFuzz_Run(data, size); }
