// Feeds arbitrary Chinese Poker server packets (types 2200-2210) to a real Chinese Poker table;
// the input's form is the shared driver's. The fuzzing player sits at seat 3.
#include <cstddef>
#include <cstdint>

#include "cclient/table/table_game.h"
#include "fuzz/game_packets_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Lengths 0xF0-0xFF: the show-down (390 bytes) and its neighbours.
  GamePacketsFuzz_Initialize({GAMETYPE_CHINESE_POKER, 2200, 11,
                              {389, 390, 391, 390, 389, 390, 391, 390, 300, 390, 400, 390, 255, 390, 256, 390},
                              "fuzz_cpoker_table", "cpokertb.a"});
  // One drawn input before the run: the font library keeps (and loses) memory at its first match,
  // which is not the table's to answer for.
  const uint8_t warm_up[1] = {3};
  (void)GamePacketsFuzz_Run(warm_up, sizeof warm_up);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return GamePacketsFuzz_Run(data, size); }
