/*
 * Serializes the Chinese Poker server packets and the client's hand submission into big-endian
 * payloads through holdem_wire's Writer, and parses them back with a local Reader. Each Decode
 * reads fields in the same order its Encode writes them, so a field added on one side must go in
 * at the same place on the other. Decoding returns nothing unless every read stayed in bounds and
 * the payload was used up exactly, so both short and long payloads are refused.
 */
#include "tests/server/dealer/chinese_poker/chinese_poker_wire.h"

#include <algorithm>

namespace chinese_poker_wire {

namespace {

using holdem_wire::Writer;

// Reads big-endian fields; `ok` turns false on the first read past the end.
struct Reader {
  // Held by reference: the payload must outlive the reader, which here lives only inside a single
  // decode call.
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool ok = true;
  // Past the end it returns 0 and clears ok without moving at, so later reads keep failing and a
  // decoder can read every field first and check once at the end.
  uint8_t U8() {
    if (at + 1 > bytes.size()) {
      ok = false;
      return 0;
    }
    return bytes[at++];
  }
  uint32_t U32() {
    uint32_t value = 0;
    // Shifts each byte in from the right: the bytes 11 22 33 44 give 0x11223344.
    for (int i = 0; i < 4; ++i) value = (value << 8) | U8();
    return value;
  }
  template <size_t N>
  void Fill(std::array<uint8_t, N>* out) {
    for (uint8_t& value : *out) value = U8();
  }
  template <size_t N>
  void Fill(std::array<uint32_t, N>* out) {
    for (uint32_t& value : *out) value = U32();
  }
  // Refuses trailing bytes as well as a short read: a 45-byte payload for the 44-byte 2200 fails
  // here.
  bool Done() const { return ok && at == bytes.size(); }
};

// The four seats' amounts, big-endian.
std::array<uint8_t, 4 * kSeats> AmountBytes(const SeatAmounts& amounts) {
  std::array<uint8_t, 4 * kSeats> bytes{};
  for (int s = 0; s < kSeats; ++s) {
    // Shifts each amount right by 24, 16, 8 and then 0, most significant byte first: 1 becomes 00
    // 00 00 01.
    for (int b = 0; b < 4; ++b) bytes[4 * s + b] = static_cast<uint8_t>(amounts[s] >> (24 - 8 * b));
  }
  return bytes;
}

}  // namespace

Packet Encode(const BuildHandState& packet) {
  return Writer(kBuildHandState)
      .U32(packet.hand)
      .U8(packet.dealer_seat)
      .U8(packet.sitting_in)
      .U8(packet.options)
      .Bytes(packet.counts)
      .Bytes(packet.own_cards)
      .Bytes(AmountBytes(packet.balances))
      .U32(packet.seconds)
      .Done();
}

Packet Encode(const BuildShowState& packet) {
  Writer writer(kBuildShowState);
  writer.U32(packet.hand).U8(packet.dealer_seat).U8(packet.sitting_in).Bytes(packet.counts);
  for (const Cards& row : packet.rows) writer.Bytes(row);
  for (const auto& seat : packet.texts) {
    for (const std::string& text : seat) {
      std::array<uint8_t, kTextBytes> field{};
      // Copies at most 23 bytes into the zeroed 24-byte field, so every field keeps a NUL: a
      // 30-character text keeps its first 23.
      std::copy_n(text.begin(), std::min<size_t>(text.size(), kTextBytes - 1), field.begin());
      writer.Bytes(field);
    }
  }
  writer.Bytes(AmountBytes(packet.balances));
  // A negative result goes out as its two's-complement unsigned value, so -300 becomes 0xFFFFFED4.
  for (int32_t result : packet.results) writer.U32(static_cast<uint32_t>(result));
  return writer.U32(packet.seconds).U32(packet.house_take).Done();
}

Packet EncodeSubmitNotification(uint32_t hand, uint8_t seat) {
  return Writer(kSubmitNotification).U32(hand).U8(seat).Done();
}

Packet EncodeServerError(uint32_t hand, uint8_t code) { return Writer(kServerError).U32(hand).U8(code).Done(); }

Packet EncodePreGameState(uint8_t dealer_seat, const SeatAmounts& balances) {
  return Writer(kPreGameState).U8(dealer_seat).Bytes(AmountBytes(balances)).Done();
}

Packet EncodeReplyDealReady(uint8_t result) { return Writer(kReplyDealReady).U8(result).Done(); }

// Five bytes: the seconds, then a zero byte.
Packet EncodeAlmostStart(uint32_t seconds) { return Writer(kAlmostStart).U32(seconds).U8(0).Done(); }

Packet EncodeCancelAutoReady() { return Writer(kCancelAutoReady).Done(); }

Packet EncodeSeatFlags(uint8_t seat, uint32_t flags) { return Writer(kUpdatePlayerFlags).U8(seat).U32(flags).Done(); }

std::optional<BuildHandState> DecodeBuildHandState(const std::vector<uint8_t>& payload) {
  Reader reader{payload};
  BuildHandState packet;
  packet.hand = reader.U32();
  packet.dealer_seat = reader.U8();
  packet.sitting_in = reader.U8();
  packet.options = reader.U8();
  reader.Fill(&packet.counts);
  reader.Fill(&packet.own_cards);
  reader.Fill(&packet.balances);
  packet.seconds = reader.U32();
  if (!reader.Done()) return std::nullopt;
  return packet;
}

std::optional<BuildShowState> DecodeBuildShowState(const std::vector<uint8_t>& payload) {
  Reader reader{payload};
  BuildShowState packet;
  packet.hand = reader.U32();
  packet.dealer_seat = reader.U8();
  packet.sitting_in = reader.U8();
  reader.Fill(&packet.counts);
  for (Cards& row : packet.rows) reader.Fill(&row);
  for (auto& seat : packet.texts) {
    for (std::string& text : seat) {
      std::array<uint8_t, kTextBytes> field{};
      reader.Fill(&field);
      // Stops at the first NUL, and a field with no NUL yields all 24 bytes.
      text.assign(field.begin(), std::find(field.begin(), field.end(), 0));
    }
  }
  reader.Fill(&packet.balances);
  for (int32_t& result : packet.results) result = static_cast<int32_t>(reader.U32());
  packet.seconds = reader.U32();
  packet.house_take = reader.U32();
  if (!reader.Done()) return std::nullopt;
  return packet;
}

std::vector<uint8_t> EncodeClient(const ClientPacket& packet) {
  // Only 2201 carries a payload; 2203, 2207 and any other type encode to an empty vector.
  if (packet.type != kSubmitHand) return {};
  return Writer(kSubmitHand).U32(packet.hand).U8(packet.choice).Bytes(packet.rows).Done().bytes;
}

std::optional<ClientPacket> DecodeClient(uint16_t type, const std::vector<uint8_t>& payload) {
  ClientPacket packet;
  packet.type = type;
  if (type == kDealReady || type == kSitOut) {
    if (!payload.empty()) return std::nullopt;
    return packet;
  }
  // Any other type, including the server's own, is refused.
  if (type != kSubmitHand) return std::nullopt;
  Reader reader{payload};
  packet.hand = reader.U32();
  packet.choice = reader.U8();
  reader.Fill(&packet.rows);
  if (!reader.Done()) return std::nullopt;
  return packet;
}

}  // namespace chinese_poker_wire
