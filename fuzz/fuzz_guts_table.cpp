// Feeds arbitrary Guts server packets (types 3000-3018) to a real Guts table; the input's form is
// the shared driver's.
#include <cstddef>
#include <cstdint>

#include "cclient/table/table_game.h"
#include "fuzz/game_packets_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every Guts packet fits a length byte below 0xF0; the long lengths repeat the fixed sizes and
  // their neighbours so that whole packets come often.
  GamePacketsFuzz_Initialize({GAMETYPE_GUTS, 3000, 19,
                              {146, 147, 148, 116, 117, 118, 91, 92, 93, 127, 128, 129, 132, 133, 134, 119},
                              "fuzz_guts_table", "gutstabl.a"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return GamePacketsFuzz_Run(data, size); }
