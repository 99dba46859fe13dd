// How fast packets get from a game server to the dispatch.
//
// BM_EngineVsRawTls: the engine against a bare TLS socket (TCPSSLClass) reading the same bytes.
// Every iteration is one pair: the same burst read once by each, on a connection of its own to
// the same server, in alternating order (raw first in even iterations, the engine first in odd
// ones), so that neither side always runs warm. The server has the whole burst queued before it
// writes the first byte (GameServer::SendAll, which also wakes the connection's thread at once),
// so it never trickles; each side times from that moment to the last byte read (raw) or the last
// packet handed to the dispatch (engine), so the engine's time includes its connection thread's
// wait for its next step. `vs_raw_tls` is the median of the pairs' ratios (engine rate / raw rate
// of the same iteration): a mean let the few pairs whose raw side the scheduler held up lift it
// above 1 while the totals showed the engine slower. Every packet's bytes are checked: each
// payload carries its burst and index and a pattern; the engine's dispatch compares each payload
// as it comes, the raw side splits and checks the frames (length, CRC, type, payload) after its
// clock stops. The engine side calls Network::Pump in a tight loop, which the client never does:
// this is the engine's own ceiling.
//
// BM_TableAtPumpCadence: the figure a player sees. The client pumps from its main window's timer:
// one pump per tick (every 40 ms by default, 20 ms at the fastest animation setting), and each
// pump hands the dispatch at most one packet per connection. A table's packets all come on its
// one connection, so it gets at most one packet per tick however fast the link is.
//
// What the client's own limits fix, and so bound these figures:
// - one packet per connection per pump, one pump per main-window tick: at most 1000 / tick
//   packets a second into a table (25 at the default 40 ms);
// - the connection thread steps every 25 ms (kNetStepMs) and fills an input ring of 64 slots
//   (kInputRingSlots): with a tight pump, a burst longer than the ring waits about a step for
//   every 64 packets;
// - frames of at most 65,536 bytes, each checked by length and CRC on the connection's thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "cclient/base/debug_log.h"
#include "cclient/net/network.h"
#include "cclient/net/packet_frame.h"
#include "cclient/util/tcpssl.h"
#include "tests/server/game_server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t kBenchType = 2900;
constexpr uint16_t kHelloFromClient = 1040;
constexpr uint32_t kPayloadHeader = 8;  // burst number and index, both big-endian u32

void StoreBE32(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 24);
  at[1] = static_cast<uint8_t>(value >> 16);
  at[2] = static_cast<uint8_t>(value >> 8);
  at[3] = static_cast<uint8_t>(value);
}

// The payloads of burst `burst_number`: each its own bytes, so a lost, doubled, reordered or
// damaged packet shows.
std::vector<std::vector<uint8_t>> MakeBurst(uint32_t burst_number, uint32_t count, uint32_t payload_bytes) {
  std::vector<std::vector<uint8_t>> burst(count, std::vector<uint8_t>(payload_bytes));
  for (uint32_t index = 0; index < count; ++index) {
    std::vector<uint8_t>& payload = burst[index];
    StoreBE32(payload.data(), burst_number);
    StoreBE32(payload.data() + 4, index);
    for (uint32_t j = kPayloadHeader; j < payload_bytes; ++j) {
      payload[j] = static_cast<uint8_t>(index * 7 + j * 13 + burst_number);
    }
  }
  return burst;
}

bool HelloArrived(const GameServer& server, int connection) {
  return server.WaitFor([connection](const std::vector<ServerEvent>& events) {
    for (const ServerEvent& event : events) {
      if (event.kind == ServerEvent::kPacket && event.connection == connection && event.type == kHelloFromClient) {
        return true;
      }
    }
    return false;
  });
}

// The dispatch end of the engine: counts the burst's packets and compares each with what was
// sent. Packets of other types (ping answers) are let through.
struct BurstCheck {
  const std::vector<std::vector<uint8_t>>* expected = nullptr;
  uint32_t next = 0;
  bool bad = false;

  void Start(const std::vector<std::vector<uint8_t>>* burst) {
    expected = burst;
    next = 0;
    bad = false;
  }
  void Take(uint32_t type, const uint8_t* payload, uint32_t length) {
    if (type != kBenchType) return;
    if (expected == nullptr || next >= expected->size()) {
      bad = true;
      return;
    }
    const std::vector<uint8_t>& want = (*expected)[next++];
    if (length != want.size() || std::memcmp(payload, want.data(), length) != 0) bad = true;
  }
  bool Done() const { return expected != nullptr && next >= expected->size(); }
};

// Splits the raw bytes into frames and checks each against the burst.
bool RawBytesMatch(const std::vector<uint8_t>& bytes, const std::vector<std::vector<uint8_t>>& burst) {
  size_t at = 0;
  for (const std::vector<uint8_t>& want : burst) {
    if (bytes.size() - at < kFrameHeaderSize) return false;
    const uint32_t length = LoadBE32(bytes.data() + at);
    if (length > bytes.size() - at) return false;
    uint16_t type = 0;
    const uint8_t* payload = nullptr;
    uint32_t payload_length = 0;
    if (VerifyFrame(bytes.data() + at, length, &type, &payload, &payload_length) != FRAME_OK) return false;
    if (type != kBenchType || payload_length != want.size() ||
        std::memcmp(payload, want.data(), payload_length) != 0) {
      return false;
    }
    at += length;
  }
  return at == bytes.size();
}

// One burst through the bare socket: seconds from the queueing to the last byte, or < 0 on failure.
double RawBurst(GameServer& server, int connection, TCPSSLClass& socket,
                const std::vector<std::vector<uint8_t>>& burst, uint32_t payload_bytes) {
  const uint64_t burst_bytes = uint64_t{burst.size()} * (payload_bytes + kFrameHeaderSize);
  std::vector<uint8_t> received;
  received.reserve(burst_bytes);
  std::vector<uint8_t> buffer(kMaxFrameSize);
  const Clock::time_point first = Clock::now();
  server.SendAll(connection, kBenchType, burst);
  while (received.size() < burst_bytes) {
    const int count = socket.Read(buffer.data(), static_cast<int>(buffer.size()));
    if (count > 0) {
      received.insert(received.end(), buffer.data(), buffer.data() + count);
    } else if (count != -1) {
      return -1;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
  return RawBytesMatch(received, burst) ? seconds : -2;
}

// One burst through the engine, pumped in a tight loop: seconds from the queueing to the last
// packet dispatched, or < 0 on failure.
double EngineBurst(GameServer& server, int connection, Network& network, BurstCheck& check,
                   const std::vector<std::vector<uint8_t>>& burst) {
  check.Start(&burst);
  const Clock::time_point first = Clock::now();
  server.SendAll(connection, kBenchType, burst);
  while (!check.Done() && !check.bad) network.Pump();
  const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
  return check.bad ? -2 : seconds;
}

void SetRates(benchmark::State& state, const char* prefix, double seconds, double packets, uint32_t payload_bytes) {
  state.counters[std::string(prefix) + "packets_per_second"] = packets / seconds;
  state.counters[std::string(prefix) + "MB_per_second"] =
      packets * (payload_bytes + kFrameHeaderSize) / seconds / (1024.0 * 1024.0);
}

void BM_EngineVsRawTls(benchmark::State& state) {
  const auto payload_bytes = static_cast<uint32_t>(state.range(0));
  const auto count = static_cast<uint32_t>(state.range(1));
  DebugLevel = -1;
  TestCertificates::Get();
  GameServer server;
  if (!server.Start()) {
    state.SkipWithError("server did not start");
    return;
  }
  // The engine's connection is accepted first (connection 0), the bare socket's second (1).
  Network network;
  BurstCheck check;
  network.SetDispatch([&check](uint8_t, uint32_t type, const uint8_t* payload, uint32_t length) {
    check.Take(type, payload, length);
    return 0;
  });
  const uint8_t id = network.Init(nullptr, "127.0.0.1", server.Port(), 0);
  if (id == kNoConnection || !HelloArrived(server, 0)) {
    state.SkipWithError("no engine connection");
    return;
  }
  TCPSSLClass socket;
  if (socket.OpenClient("127.0.0.1", server.Port()) != TCPSSL_OK) {
    state.SkipWithError("no bare connection");
    return;
  }
  double engine_total = 0;
  double raw_total = 0;
  std::vector<double> ratios;
  uint32_t burst_number = 0;
  for (auto _ : state) {
    const std::vector<std::vector<uint8_t>> burst = MakeBurst(burst_number, count, payload_bytes);
    double raw = 0;
    double engine = 0;
    if (burst_number % 2 == 0) {
      raw = RawBurst(server, 1, socket, burst, payload_bytes);
      engine = raw < 0 ? raw : EngineBurst(server, 0, network, check, burst);
    } else {
      engine = EngineBurst(server, 0, network, check, burst);
      raw = engine < 0 ? engine : RawBurst(server, 1, socket, burst, payload_bytes);
    }
    ++burst_number;
    if (raw == -1 || engine == -1) {
      state.SkipWithError("link lost");
      break;
    }
    if (raw < 0 || engine < 0) {
      state.SkipWithError("a packet's bytes differ from what was sent");
      break;
    }
    state.SetIterationTime(engine);
    engine_total += engine;
    raw_total += raw;
    ratios.push_back(raw / engine);  // (count / engine) / (count / raw)
  }
  if (engine_total <= 0 || raw_total <= 0) return;
  const double packets = static_cast<double>(count) * static_cast<double>(state.iterations());
  SetRates(state, "", engine_total, packets, payload_bytes);
  SetRates(state, "raw_", raw_total, packets, payload_bytes);
  std::sort(ratios.begin(), ratios.end());
  const size_t middle = ratios.size() / 2;
  state.counters["vs_raw_tls"] =
      ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2.0;
}

void BM_TableAtPumpCadence(benchmark::State& state) {
  const auto tick = std::chrono::milliseconds(state.range(0));
  const auto count = static_cast<uint32_t>(state.range(1));
  constexpr uint32_t kPayloadBytes = 64;
  DebugLevel = -1;
  TestCertificates::Get();
  GameServer server;
  if (!server.Start()) {
    state.SkipWithError("server did not start");
    return;
  }
  Network network;
  BurstCheck check;
  network.SetDispatch([&check](uint8_t, uint32_t type, const uint8_t* payload, uint32_t length) {
    check.Take(type, payload, length);
    return 0;
  });
  const uint8_t id = network.Init(nullptr, "127.0.0.1", server.Port(), 0);
  if (id == kNoConnection || !HelloArrived(server, 0)) {
    state.SkipWithError("no connection");
    return;
  }
  double total = 0;
  uint32_t burst_number = 0;
  for (auto _ : state) {
    const std::vector<std::vector<uint8_t>> burst = MakeBurst(burst_number++, count, kPayloadBytes);
    check.Start(&burst);
    const Clock::time_point first = Clock::now();
    server.SendAll(0, kBenchType, burst);
    // The main window's timer: one pump a tick, on a schedule that does not drift.
    Clock::time_point next_tick = first;
    while (!check.Done() && !check.bad) {
      network.Pump();
      next_tick += tick;
      std::this_thread::sleep_until(next_tick);
    }
    if (check.bad) {
      state.SkipWithError("a packet's bytes differ from what was sent");
      break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (total <= 0) return;
  const double packets = static_cast<double>(count) * static_cast<double>(state.iterations());
  state.counters["packets_per_second"] = packets / total;
  state.counters["bound_packets_per_second"] = 1000.0 / static_cast<double>(state.range(0));
}

// Small packets, a burst within one ring's worth and one far beyond it, and 8 KB packets.
void Bursts(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"payload_bytes", "packets"});
  bench->Args({64, 60})->Args({64, 1000})->Args({8192, 60})->Args({8192, 200});
  bench->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The default animation refresh (40 ms) and the fastest (20 ms); a burst of 50 small packets.
void Cadences(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"tick_ms", "packets"});
  bench->Args({40, 50})->Args({20, 50});
  bench->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_EngineVsRawTls)->Apply(Bursts);
BENCHMARK(BM_TableAtPumpCadence)->Apply(Cadences);

}  // namespace
