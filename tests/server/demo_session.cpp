// The demo room's session: the server's hello to every connection, followed by RESUMETABLES, which
// enters the client's lobby. It lists no table to resume, unless DEMO_RESUME_TABLES names some
// ("1001,2001", each a table id with the game the lobby lists it in, else Hold'em): the client
// then opens them at once, as after a reconnect (`make measure` opens tables so).
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cclient/net/packet_types.h"
#include "tests/server/dealt_tables.h"
#include "tests/server/demo_room.h"

namespace {

using SessionId = std::array<char, 12>;

// One session for the room's life: a client that reconnects to the same server stays signed in and
// keeps its tables. A room made anew (a restarted server) is another session: "DEMO-" and seven
// letters and digits that differ from one room to the next, so that a client that reconnects to a
// restarted server closes the tables and signs out the user the old server knew (their seats and
// sign-in died with it) instead of waiting on tables nobody deals.
SessionId NewSessionId() {
  static std::atomic<uint64_t> rooms_made{0};
  uint64_t mix = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                 (static_cast<uint64_t>(::getpid()) << 40) ^ (rooms_made.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  // splitmix64's finaliser spreads every input bit over the letters.
  mix = (mix ^ (mix >> 30)) * 0xBF58476D1CE4E5B9ull;
  mix = (mix ^ (mix >> 27)) * 0x94D049BB133111EBull;
  mix ^= mix >> 31;
  SessionId id = {'D', 'E', 'M', 'O', '-'};
  constexpr char kLetters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (size_t i = 5; i < id.size(); ++i, mix /= 36) id[i] = kLetters[mix % 36];
  return id;
}

std::vector<uint8_t> ServerHello(const SessionId& session) {
  std::vector<uint8_t> payload(24, 0);
  const uint8_t loopback[4] = {127, 0, 0, 1};
  std::memcpy(payload.data(), loopback, 4);
  std::memcpy(payload.data() + 4, session.data(), session.size());
  payload[23] = 1;  // session counter
  return payload;
}

constexpr size_t kMostResumed = 4;
// The server map's one server: this one (demo_lobby.cpp).
constexpr uint8_t kDemoServerId = 1;  // the client opens four tables at most

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

// RESUMETABLES: a count, then per table the server's id in the client's server list (this one's
// in the room's server map), the table id, four bytes of game code and the flags (1 real money).
std::vector<uint8_t> ResumeTables() {
  std::vector<uint8_t> entries;
  uint32_t count = 0;
  const char* wanted = std::getenv("DEMO_RESUME_TABLES");
  for (const char* at = wanted != nullptr ? wanted : ""; *at != '\0' && count < kMostResumed;) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(at, &end, 10);
    if (end == at) break;
    at = *end == ',' ? end + 1 : end;
    const demo::DealtTable* table = demo::FindDealtTable(static_cast<uint32_t>(id));
    const std::string code = table != nullptr ? table->list_code : "HO";
    entries.push_back(kDemoServerId);
    PutU32(&entries, static_cast<uint32_t>(id));
    for (size_t i = 0; i < 4; ++i) entries.push_back(i < 3 && i < code.size() ? static_cast<uint8_t>(code[i]) : 0);
    PutU32(&entries, table == nullptr || table->real_money ? 1 : 0);
    ++count;
  }
  std::vector<uint8_t> payload;
  PutU32(&payload, count);
  payload.insert(payload.end(), entries.begin(), entries.end());
  return payload;
}

}  // namespace

void AddDemoSession(DemoRoom& room) {
  room.On(PACKETTYPE_HELLOFROMCLIENT, [session = NewSessionId()](const DemoPacket& packet) {
    packet.Reply(PACKETTYPE_HELLOFROMSERVER, ServerHello(session));
    const std::vector<uint8_t> resume = ResumeTables();
    if (resume.size() > 4) {
      // The tables are on the server of the server map's id: the map goes first, so that a
      // client that has not asked for it yet knows where they are.
      if (const DemoRoom::Handler map = packet.room.HandlerFor(PACKETTYPE_REQUESTSERVERIDIPMAP)) map(packet);
    }
    packet.Reply(PACKETTYPE_RESUMETABLES, resume);
  });
}
