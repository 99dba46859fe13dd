/*
 * Test helpers for the demo room: big-endian integer reading and writing, unpacking a packed lobby
 * list into rows, and the fixture that drives the room. The fixture builds the room on its own
 * clock `now_`, and every frame the room sends lands in `sent_` in order. `Ask` and `RealBalance`
 * deliver a packet and then search `sent_` from the index it had before. `RunFor` advances `now_`
 * before each tick.
 */
#include "tests/server/demo_room_driver.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr uint16_t kLoginRequest = 1009;
constexpr uint16_t kUserBalancesRequest = 1066;
constexpr uint16_t kUserBalances = 1067;

}  // namespace

// Big-endian: bytes 00 00 01 02 give 258.
uint32_t DemoU32At(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

std::vector<uint8_t> DemoU32(uint32_t value) {
  return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
          static_cast<uint8_t>(value)};
}

std::vector<std::vector<std::string>> DemoListRows(const std::vector<uint8_t>& packed,
                                                   const std::vector<size_t>& integer_sizes, int texts) {
  std::vector<std::vector<std::string>> rows;
  if (packed.size() < 4) {
    ADD_FAILURE() << "a list too short for its length";
    return rows;
  }
  // The unpacked length trails the packed body, little-endian.
  const size_t n = packed.size();
  // The body buffer is sized to this trailing length, and inflation must fill it and end the
  // stream.
  const uint32_t length = packed[n - 4] | (packed[n - 3] << 8) | (packed[n - 2] << 16) | (uint32_t{packed[n - 1]} << 24);
  std::vector<uint8_t> body(length);
  z_stream stream{};
  // zlib's window bits of 15 plus 32 detect either a zlib or a gzip header.
  inflateInit2(&stream, 47);
  stream.next_in = const_cast<uint8_t*>(packed.data());
  stream.avail_in = static_cast<uInt>(n - 4);
  stream.next_out = body.data();
  stream.avail_out = length;
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  inflateEnd(&stream);
  // The body's first four bytes are skipped unread.
  size_t at = 4;
  const auto text = [&] {
    std::string value(reinterpret_cast<const char*>(&body[at]));
    at += value.size() + 1;
    return value;
  };
  const uint32_t headings = DemoU32At(body, at);
  at += 4;
  // Each heading is four bytes and then a NUL-ended text, all dropped.
  for (uint32_t i = 0; i < headings; ++i) {
    at += 4;
    (void)text();
  }
  const uint32_t count = DemoU32At(body, at);
  at += 4;
  // The bound on `at` stops reading rows once the body runs out, and the check after the loop then
  // fails.
  for (uint32_t r = 0; r < count && at < body.size(); ++r) {
    std::vector<std::string> row;
    for (size_t size : integer_sizes) {
      // Integer columns stay as their raw bytes, with no decoding.
      row.emplace_back(reinterpret_cast<const char*>(&body[at]), size);
      at += size;
    }
    for (int t = 0; t < texts; ++t) row.push_back(text());
    rows.push_back(row);
  }
  EXPECT_EQ(at, body.size()) << "the rows fill the list";
  return rows;
}

DemoRoomDriver::DemoRoomDriver() : room_(MakeDemoRoom()) {
  // The room's time moves only when `RunFor` advances `now_`.
  room_->SetClock([this] { return now_; });
}

DemoRoomDriver::~DemoRoomDriver() {
  // Closing each open connection runs the room's close steps, and their frames still go to
  // `sent_`.
  for (int connection : room_->OpenConnections()) room_->CloseConnection(Sink(), connection);
}

DemoRoom::Sink DemoRoomDriver::Sink() {
  return [this](int connection, uint16_t type, std::vector<uint8_t> payload) {
    sent_.push_back({connection, type, std::move(payload)});
  };
}

void DemoRoomDriver::Deliver(int connection, uint16_t type, const std::vector<uint8_t>& payload) {
  room_->Deliver(Sink(), connection, type, payload);
}

std::vector<std::vector<uint8_t>> DemoRoomDriver::SentOf(int connection, uint16_t type, size_t from) const {
  std::vector<std::vector<uint8_t>> found;
  for (size_t i = from; i < sent_.size(); ++i) {
    if (sent_[i].connection == connection && sent_[i].type == type) found.push_back(sent_[i].payload);
  }
  return found;
}

std::vector<uint8_t> DemoRoomDriver::Ask(int connection, uint16_t type, const std::vector<uint8_t>& payload,
                                         uint16_t answer) {
  // Only frames sent after this index count as answers to this delivery.
  const size_t from = sent_.size();
  Deliver(connection, type, payload);
  const auto answers = SentOf(connection, answer, from);
  EXPECT_EQ(answers.size(), 1u) << "answers of type " << answer << " to " << type;
  return answers.empty() ? std::vector<uint8_t>() : answers[0];
}

bool DemoRoomDriver::RunFor(int ms, const std::function<bool()>& done, int connection) {
  // For `ms` = 250, ticks run at 100, 200 and 300 ms unless `done` holds first, and then `done` is
  // checked once more. Only `connection` is ticked.
  for (int passed = 0; passed < ms; passed += 100) {
    if (done()) return true;
    now_ += std::chrono::milliseconds(100);
    room_->TickConnection(Sink(), connection);
  }
  return done();
}

void DemoRoomDriver::SignIn(int connection, const std::string& name) {
  // The name goes at offset 0 and "demo" at offset 11 in 36 zeroed bytes.
  std::vector<uint8_t> request(36, 0);
  std::memcpy(request.data(), name.data(), name.size());
  std::memcpy(request.data() + 11, "demo", 4);
  Deliver(connection, kLoginRequest, request);
}

uint32_t DemoRoomDriver::RealBalance(int connection) {
  const std::vector<uint8_t> balances = Ask(connection, kUserBalancesRequest, {}, kUserBalances);
  // Gives 0 when there was no answer or it is shorter than four bytes.
  return balances.size() >= 4 ? DemoU32At(balances, 0) : 0;
}
