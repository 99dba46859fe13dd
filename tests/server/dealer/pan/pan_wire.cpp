/*
 * Writes and reads the scripted server's Pan payloads as big-endian bytes. GameStateBytes writes a
 * 34-byte header, the seats, a section bitmask with its optional parts, and a flags byte for the
 * player's own view. ReadLocalView walks that same layout and skips everything but the move mask
 * and the hand, so the two must change together. SubmitTurnBytes writes the turn payload that
 * ReadSubmitTurn reads back; every count in it is one byte.
 */
#include "tests/server/dealer/pan/pan_wire.h"

namespace pan_wire {

namespace {

// Keeps only the low byte, so -1 for an empty acting seat or muck slot goes out as 255.
void U8(std::vector<uint8_t>& out, int value) { out.push_back(static_cast<uint8_t>(value)); }
void U32(std::vector<uint8_t>& out, uint32_t value) {
  // The most significant byte goes first: 258 is written as 00 00 01 02.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}
void MeldBytes(std::vector<uint8_t>& out, const Melds& melds) {
  for (const std::vector<int>& meld : melds) {
    // Each meld's length byte comes before its cards, and all three melds are always written, an
    // empty one as a single 0.
    U8(out, static_cast<int>(meld.size()));
    for (int card : meld) U8(out, card);
  }
}
void Amounts(std::vector<uint8_t>& out, int seat, const std::array<int32_t, kSeats>& amounts) {
  U8(out, seat);
  // A seat byte and then one word per seat make 1 + 4 * 7 = 29 bytes, the size ReadLocalView skips
  // for this section.
  for (int32_t amount : amounts) U32(out, static_cast<uint32_t>(amount));
}

}  // namespace

std::vector<uint8_t> GameStateBytes(const GameState& state) {
  std::vector<uint8_t> out;
  U32(out, state.hand);
  // The sequence is written as two bytes, high byte first, rather than as a word.
  U8(out, state.sequence >> 8);
  U8(out, state.sequence & 0xFF);
  U32(out, state.game_flags);
  U32(out, static_cast<uint32_t>(state.kondition));
  U32(out, static_cast<uint32_t>(state.tops_pot));
  U32(out, static_cast<uint32_t>(state.house_take));
  U8(out, 0);
  U8(out, state.acting);
  U8(out, state.held);
  U8(out, state.muck_count);
  for (int card : state.muck) U8(out, card);
  U8(out, kSeats);
  for (const SeatState& seat : state.seats) U8(out, seat.flags);
  for (const SeatState& seat : state.seats) {
    // The flags for all seven seats come first, so a reader knows which seats carry an amount, a
    // card count and melds.
    if ((seat.flags & 1) == 0) continue;
    U32(out, static_cast<uint32_t>(seat.amount));
    U8(out, seat.cards);
    MeldBytes(out, seat.melds);
  }
  // The section bits are set in the same order their parts are written below, and each part is
  // present only when its optional is set.
  uint32_t sections = 0;
  if (state.konditions) sections |= 0x1;
  if (state.deal) sections |= 0x4;
  if (state.result) sections |= 0x20;
  U32(out, sections);
  if (state.konditions) Amounts(out, state.konditions->first, state.konditions->second);
  if (state.deal) {
    U8(out, state.deal->first);
    U8(out, state.deal->second);
  }
  if (state.result) Amounts(out, state.result->first, state.result->second);
  // Bit 1 means the mask and clock follow, and bit 2 means the local cards follow; the clock value
  // is written twice.
  U8(out, (state.mask ? 1 : 0) | (state.local_cards ? 2 : 0));
  if (state.mask) {
    U32(out, *state.mask);
    U32(out, state.clock_seconds);
    U32(out, state.clock_seconds);
  }
  if (state.local_cards) {
    U8(out, static_cast<int>(state.hand_cards.size()));
    for (int card : state.hand_cards) U8(out, card);
    MeldBytes(out, state.local_melds);
    U32(out, static_cast<uint32_t>(state.collected));
  }
  return out;
}

std::optional<LocalView> ReadLocalView(const std::vector<uint8_t>& payload) {
  size_t at = 0;
  bool ok = true;
  const auto u8 = [&]() -> uint32_t {
    // A read past the end clears ok and yields 0 instead of stopping, so the loops finish and the
    // final check rejects the payload.
    if (at >= payload.size()) {
      ok = false;
      return 0;
    }
    return payload[at++];
  };
  const auto u32 = [&]() -> uint32_t {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | u8();
    return value;
  };
  const auto skip_melds = [&] {
    for (int k = 0; k < 3; ++k) {
      const uint32_t count = u8();
      for (uint32_t j = 0; j < count; ++j) (void)u8();
    }
  };
  // This jumps over the fixed header GameStateBytes writes: 4 + 2 + 16 + 4 + 8 = 34 bytes.
  at = 4 + 2 + 4 * 4 + 4 + 8;  // hand, sequence, four words, four bytes, the muck
  // A seat count other than kSeats would make the flags that follow misread, so the payload is
  // refused.
  if (u8() != kSeats) return std::nullopt;
  std::array<uint32_t, kSeats> flags{};
  for (uint32_t& f : flags) f = u8();
  for (uint32_t f : flags) {
    if ((f & 1) == 0) continue;
    (void)u32();
    (void)u8();
    skip_melds();
  }
  const uint32_t sections = u32();
  // Section parts are skipped by fixed size in bit order; a skip past the end is caught by the
  // next read or by the final length check.
  if (sections & 0x1) at += 1 + 28;
  if (sections & 0x2) at += 5;
  if (sections & 0x4) at += 2;
  if (sections & 0x8) at += 2;
  if (sections & 0x20) at += 1 + 28;
  const uint32_t local = u8();
  LocalView view;
  if (local & 1) {
    view.mask = u32();
    (void)u32();
    (void)u32();
  }
  if (local & 2) {
    std::vector<int> hand(u8());
    for (int& card : hand) card = static_cast<int>(u8());
    skip_melds();
    (void)u32();
    view.hand = hand;
  }
  // Trailing bytes fail just as a short payload does, so any layout mismatch between writer and
  // reader shows up as nullopt.
  if (!ok || at != payload.size()) return std::nullopt;
  return view;
}

std::optional<SubmitTurn> ReadSubmitTurn(const std::vector<uint8_t>& payload) {
  size_t at = 0;
  // Every field is one byte; next returns false at the end instead of reading past it.
  const auto next = [&](int* out) {
    if (at >= payload.size()) return false;
    *out = payload[at++];
    return true;
  };
  SubmitTurn turn;
  int choice = 0, count = 0;
  // A choice byte of 255 becomes -1 through the int8_t cast, and 254 becomes -2. The hand count is
  // capped at 10 and each meld's count at 11.
  if (!next(&choice) || !next(&count) || count > 10) return std::nullopt;
  turn.choice = static_cast<int8_t>(choice);
  for (int i = 0; i < count; ++i) {
    int card = 0;
    if (!next(&card)) return std::nullopt;
    turn.hand.push_back(card);
  }
  // Exactly three meld counts must follow the hand, even when the melds are empty.
  for (std::vector<int>& meld : turn.melds) {
    if (!next(&count) || count > 11) return std::nullopt;
    for (int i = 0; i < count; ++i) {
      int card = 0;
      if (!next(&card)) return std::nullopt;
      meld.push_back(card);
    }
  }
  if (at != payload.size()) return std::nullopt;
  return turn;
}

std::vector<uint8_t> SubmitTurnBytes(int choice, const std::vector<int>& hand, const Melds& melds) {
  // Counts are not capped here, so a hand over 10 cards or a meld over 11 would be refused when
  // ReadSubmitTurn reads it back.
  std::vector<uint8_t> out = {static_cast<uint8_t>(choice), static_cast<uint8_t>(hand.size())};
  for (int card : hand) out.push_back(static_cast<uint8_t>(card));
  for (const std::vector<int>& meld : melds) {
    out.push_back(static_cast<uint8_t>(meld.size()));
    for (int card : meld) out.push_back(static_cast<uint8_t>(card));
  }
  return out;
}

}  // namespace pan_wire
