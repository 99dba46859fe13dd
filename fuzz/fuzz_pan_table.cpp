// Feeds arbitrary Pan server packets (types 2700-2712) to a real Pan table; the input's form is the
// shared driver's.
#include <cstddef>
#include <cstdint>

#include "cclient/table/table_game.h"
#include "fuzz/game_packets_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Lengths 0xF0-0xFF: game states past 239 bytes (seven seats with full melds, every section and
  // a full local hand reach about 490) and their neighbours.
  GamePacketsFuzz_Initialize({GAMETYPE_PAN, 2700, 13,
                              {240, 256, 270, 287, 300, 320, 340, 360, 380, 400, 420, 440, 460, 480, 490, 500},
                              "fuzz_pan_", "pantable.a"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return GamePacketsFuzz_Run(data, size); }
