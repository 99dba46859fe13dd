// Feeds arbitrary Seven Card Stud server packets (types 2900-2918) to a real Stud table; the
// input's form is the shared driver's.
#include <cstddef>
#include <cstdint>

#include "cclient/table/table_game.h"
#include "fuzz/game_packets_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Lengths 0xF0-0xFF: every Stud packet fits below 240 bytes, so these are the long misfits.
  GamePacketsFuzz_Initialize({GAMETYPE_SEVEN_CARD_STUD, 2900, 19,
                              {240, 241, 250, 255, 256, 300, 400, 511, 512, 1000, 1024, 2048, 4096, 8192, 16384, 65000},
                              "fuzz_stud_table", "8table.a"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return GamePacketsFuzz_Run(data, size); }
