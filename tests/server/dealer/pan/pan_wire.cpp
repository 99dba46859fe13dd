#include "tests/server/dealer/pan/pan_wire.h"

namespace pan_wire {

namespace {

void U8(std::vector<uint8_t>& out, int value) { out.push_back(static_cast<uint8_t>(value)); }
void U32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}
void MeldBytes(std::vector<uint8_t>& out, const Melds& melds) {
  for (const std::vector<int>& meld : melds) {
    U8(out, static_cast<int>(meld.size()));
    for (int card : meld) U8(out, card);
  }
}
void Amounts(std::vector<uint8_t>& out, int seat, const std::array<int32_t, kSeats>& amounts) {
  U8(out, seat);
  for (int32_t amount : amounts) U32(out, static_cast<uint32_t>(amount));
}

}  // namespace

std::vector<uint8_t> GameStateBytes(const GameState& state) {
  std::vector<uint8_t> out;
  U32(out, state.hand);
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
    if ((seat.flags & 1) == 0) continue;
    U32(out, static_cast<uint32_t>(seat.amount));
    U8(out, seat.cards);
    MeldBytes(out, seat.melds);
  }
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

std::optional<SubmitTurn> ReadSubmitTurn(const std::vector<uint8_t>& payload) {
  size_t at = 0;
  const auto next = [&](int* out) {
    if (at >= payload.size()) return false;
    *out = payload[at++];
    return true;
  };
  SubmitTurn turn;
  int choice = 0, count = 0;
  if (!next(&choice) || !next(&count) || count > 10) return std::nullopt;
  turn.choice = static_cast<int8_t>(choice);
  for (int i = 0; i < count; ++i) {
    int card = 0;
    if (!next(&card)) return std::nullopt;
    turn.hand.push_back(card);
  }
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

}  // namespace pan_wire
