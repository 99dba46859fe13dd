// Feeds arbitrary Guts server packets to the packet parser. Input: one byte of type (3000 + byte
// mod 19), then the payload. Every record that comes back is dumped to a module log, so its
// counts, seats and cards are read as the table reads them.
#include <cstddef>
#include <cstdint>

#include "cclient/games/guts/guts_packets.h"
#include "cclient/games/kit/game_log.h"

namespace {

void Discard(void*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t type = GUTS_PACKET_ERROR + data[0] % 19;
  GameLog log;
  log.SetEcho(Discard, nullptr);
  const std::unique_ptr<GameRecord> record = Guts_ParsePacket(type, data + 1, static_cast<uint32_t>(size - 1), &log);
  Guts_DumpPacket(type, record.get(), &log);
  return 0;
}
