/*
 * Encodes each server packet by appending its fields, largely in the order the struct declares
 * them, to a byte buffer through a chained Writer. Every multi-byte integer is written big-endian,
 * and signed amounts go out as their 32-bit pattern. Seat and pot arrays are written element by
 * element, while the winners are written column by column. The decoders accept only a payload of
 * one exact size and read fields back at fixed offsets with the matching big-endian reader.
 */
#include "tests/server/dealer/stud/stud_wire.h"

#include <cstddef>

namespace stud_wire {

namespace {

class Writer {
 public:
  Writer& U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  Writer& U32(uint32_t value) {
    // The most significant byte goes first: 0x01020304 goes out as 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<uint8_t>(value >> shift));
    return *this;
  }
  // Negative amounts go out as their unsigned 32-bit pattern: -1 becomes FF FF FF FF.
  Writer& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
  template <size_t N>
  Writer& Bytes(const std::array<uint8_t, N>& values) {
    for (uint8_t value : values) U8(value);
    return *this;
  }
  template <size_t N>
  Writer& Amounts(const std::array<int32_t, N>& values) {
    for (int32_t value : values) I32(value);
    return *this;
  }
  // Moves the buffer out, so a Writer yields its bytes only once.
  std::vector<uint8_t> Done() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// There is no bounds check here; each caller tests the payload size first.
uint32_t ReadU32(const std::vector<uint8_t>& p, size_t at) {
  return static_cast<uint32_t>(p[at]) << 24 | static_cast<uint32_t>(p[at + 1]) << 16 |
         static_cast<uint32_t>(p[at + 2]) << 8 | p[at + 3];
}

}  // namespace

std::vector<uint8_t> GameState::Bytes() const {
  Writer w;
  w.U32(hand).U32(round).Bytes(status).Bytes(sit_out).Bytes(all_in).Amounts(balance).U8(total_cards).U8(new_cards);
  for (const Hand& seat : cards) w.Bytes(seat);
  w.U8(community_present).U8(community_new).U8(community_card).Amounts(bet).Amounts(pots).I32(house_take);
  w.U8(previous_player).U8(previous_action).I32(previous_amount).U8(next_player).U32(next_mask).U32(pre_turn_mask);
  w.I32(bet_amount).I32(raise_amount).I32(double_amount).I32(timer);
  return w.Done();
}

std::vector<uint8_t> Collection::Bytes() const {
  Writer w;
  w.U32(hand).U32(round).Bytes(status);
  // Contributions go out pot by pot: every seat's main-pot amount, then every seat's first side
  // pot, then the second, which is the transpose of how towards is stored.
  for (int pot = 0; pot < 3; ++pot) {
    for (int s = 0; s < kSeats; ++s) w.I32(towards[s][pot]);
  }
  w.Amounts(pots).Amounts(house_parts).I32(house_take);
  // Padding appends four zero bytes.
  if (padded) w.U32(0);
  return w.Done();
}

std::vector<uint8_t> Final::Bytes() const {
  Writer w;
  w.U32(hand).U32(round).U8(last).U8(show_result).Bytes(status).Bytes(sit_out).Bytes(all_in).Amounts(balance);
  w.U8(card_count);
  for (const Hand& seat : cards) w.Bytes(seat);
  // The winner count is one byte, followed by the winners field by field: all seats, then all
  // chips, then the rake returns only when with_rake is set, then all hands.
  w.U8(community_present).U8(community_card).U8(pot_kind).U8(static_cast<uint8_t>(winners.size()));
  for (const Winner& winner : winners) w.U8(winner.seat);
  for (const Winner& winner : winners) w.I32(winner.chips);
  if (with_rake) {
    for (const Winner& winner : winners) w.I32(winner.rake);
  }
  for (const Winner& winner : winners) w.Bytes(winner.cards);
  w.Amounts(pots).I32(house_take).I32(timer);
  return w.Done();
}

std::vector<uint8_t> Refund::Bytes() const {
  Writer w;
  w.U32(hand).U32(round).U8(seat).I32(amount).I32(balance).Amounts(piles);
  return w.Done();
}

std::vector<uint8_t> AskShowMuck::Bytes() const {
  Writer w;
  w.U32(hand).U32(round).Bytes(status).U8(show).U8(muck).I32(seconds);
  return w.Done();
}

std::vector<uint8_t> PlayerStatus::Bytes() const {
  Writer w;
  w.Bytes(status).Bytes(sit_out).Bytes(all_in).Amounts(total).Amounts(ante).U8(new_game).I32(ante_amount);
  w.U8(table_type).I32(timer_ms);
  return w.Done();
}

std::vector<uint8_t> AnteNotify::Bytes() const {
  Writer w;
  w.U8(seat).I32(amount).I32(balance);
  return w.Done();
}

std::vector<uint8_t> ErrorBytes(uint32_t hand, uint8_t code) { return Writer().U32(hand).U8(code).Done(); }

std::vector<uint8_t> HandBytes(uint32_t hand, uint32_t round) { return Writer().U32(hand).U32(round).Done(); }

bool DecodeAction(const std::vector<uint8_t>& payload, ClientAction* out) {
  // The payload must be exactly fourteen bytes: the hand, the round, the action code at offset 8
  // and the amount at offset 9.
  if (payload.size() != 14) return false;
  out->hand = ReadU32(payload, 0);
  out->round = ReadU32(payload, 4);
  out->code = payload[8];
  out->amount = static_cast<int32_t>(ReadU32(payload, 9));
  return true;
}

bool DecodeAnte(const std::vector<uint8_t>& payload, uint32_t* hand, uint8_t* answer) {
  // Only a six-byte payload is accepted, and the answer is the byte right after the hand.
  if (payload.size() != 6) return false;
  *hand = ReadU32(payload, 0);
  *answer = payload[4];
  return true;
}

bool DecodeFlag(const std::vector<uint8_t>& payload, uint32_t* hand, uint8_t* flag) {
  // Only a ten-byte payload is accepted, and the flag is read at offset 8.
  if (payload.size() != 10) return false;
  *hand = ReadU32(payload, 0);
  *flag = payload[8];
  return true;
}

}  // namespace stud_wire
