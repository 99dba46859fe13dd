// Feeds arbitrary Black Jack server packets (types 2800-2808) to a real Black Jack table; the
// input's form is the shared driver's.
#include <cstddef>
#include <cstdint>

#include "cclient/table/table_game.h"
#include "fuzz/game_packets_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Lengths 0xF0-0xFF: action (127 + cards) and score (175 + cards) packets past 239 bytes, up to
  // fifteen cards in every hand, and their neighbours.
  GamePacketsFuzz_Initialize({GAMETYPE_BLACKJACK, 2800, 9,
                              {241, 250, 262, 270, 280, 291, 292, 293, 300, 310, 320, 330, 339, 340, 341, 255},
                              "fuzz_blackjack_table", "bjtable.a"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return GamePacketsFuzz_Run(data, size); }
