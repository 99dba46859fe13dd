// A test fixture that drives the demo room without a network, on a clock of its own: packets go
// in as a connection sends them, what the room sends is kept in order, and the room's ticks run
// as the fake clock advances.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/server/demo_room.h"

struct DemoSent {
  int connection;
  uint16_t type;
  std::vector<uint8_t> payload;
};

uint32_t DemoU32At(const std::vector<uint8_t>& bytes, size_t at);
std::vector<uint8_t> DemoU32(uint32_t value);

// The rows of a packed lobby list (game or tournament list): each row's leading integer columns
// of `integer_sizes` bytes (kept as their bytes) and then `texts` text columns. A list whose rows
// do not fill it exactly fails the test.
std::vector<std::vector<std::string>> DemoListRows(const std::vector<uint8_t>& packed,
                                                   const std::vector<size_t>& integer_sizes, int texts);

class DemoRoomDriver : public ::testing::Test {
 protected:
  DemoRoomDriver();
  ~DemoRoomDriver() override;

  DemoRoom::Sink Sink();
  void Deliver(int connection, uint16_t type, const std::vector<uint8_t>& payload);
  // The payloads of `type` sent to `connection` since `from` (an index into sent_).
  std::vector<std::vector<uint8_t>> SentOf(int connection, uint16_t type, size_t from = 0) const;
  // The one answer of `type` to a packet delivered now; empty when there is none.
  std::vector<uint8_t> Ask(int connection, uint16_t type, const std::vector<uint8_t>& payload, uint16_t answer);
  // Runs the room's ticks for `ms` of the fake clock, 100 ms at a time, until `done` holds.
  bool RunFor(int ms, const std::function<bool()>& done, int connection = 1);
  void SignIn(int connection, const std::string& name);
  // The real-money balance the lobby shows the player on `connection`.
  uint32_t RealBalance(int connection);

  std::unique_ptr<DemoRoom> room_;
  DemoRoom::Clock::time_point now_ = DemoRoom::Clock::time_point() + std::chrono::hours(1);
  std::vector<DemoSent> sent_;
};
