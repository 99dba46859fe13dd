/*
 * Turns each outgoing Guts packet struct into a Packet by writing its fields in wire order with
 * the shared Writer, and turns the player's payloads back into small structs. Most encoders open
 * with the seat block from WritePlayers, but Final lays that block out itself because show_winner
 * sits inside it. Each decoder accepts only one exact payload length and returns nullopt for any
 * other.
 */
#include "tests/server/dealer/guts/guts_wire.h"

namespace guts_wire {

namespace {

using holdem_wire::Writer;

// Writes 65 bytes: game type 1, hand 4, status 10, sit-out 10 and ten 4-byte balances. Fields
// after it therefore start at offset 65, for example a Pregame's ante_allowed.
void WritePlayers(Writer& w, const Players& p) {
  w.U8(p.game_type).U32(p.hand).Bytes(p.status).Bytes(p.sit_out);
  for (uint32_t amount : p.balance) w.U32(amount);
}

void WriteAmounts(Writer& w, const SeatAmounts& amounts) {
  for (uint32_t amount : amounts) w.U32(amount);
}

void WriteHands(Writer& w, const SeatHands& hands) {
  for (const Hand& hand : hands) w.Bytes(hand);
}

// Reads big-endian, so bytes {0,0,0,20} give 20; the caller must have four bytes from `at`.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         uint32_t{bytes[at + 3]};
}

}  // namespace

Packet Encode(const Pregame& p) {
  Writer w(kPregameState);
  WritePlayers(w, p.players);
  w.Bytes(p.ante_allowed).U32(p.standard_ante);
  WriteAmounts(w, p.current_ante);
  w.Bytes(p.refund).U32(p.pot).U32(p.timer_ms).Bytes(p.timer_flags);
  return w.Done();
}

Packet Encode(const Collection& p) {
  Writer w(kCollection);
  WritePlayers(w, p.players);
  WriteAmounts(w, p.current_ante);
  w.U32(p.main_pot_final).U32(p.to_house_take).U32(p.house_take_final);
  return w.Done();
}

Packet Encode(const GameState& p) {
  Writer w(kGameState);
  WritePlayers(w, p.players);
  w.U32(p.main_pot).U32(p.house_taken).U8(p.deal_card).Bytes(p.card_count).Bytes(p.local_cards).U8(p.allowed);
  w.U32(p.timer_ms);
  return w.Done();
}

Packet Encode(const Final& p) {
  Writer w(kFinal);
  // The seat block is written by hand here with show_winner between the hand number and the status
  // bytes. That puts the winner count at offset 78 and the first winner's chips at 79.
  w.U8(p.players.game_type).U32(p.players.hand).U8(p.show_winner).Bytes(p.players.status).Bytes(p.players.sit_out);
  WriteAmounts(w, p.players.balance);
  w.U32(p.main_pot).U32(p.to_house_take).U32(p.house_taken);
  const size_t n = p.winner_seats.size();
  w.U8(static_cast<uint8_t>(n));
  w.U32(p.winner_chips.empty() ? 0 : p.winner_chips[0]);
  for (uint8_t seat : p.winner_seats) w.U8(seat);
  w.U8(static_cast<uint8_t>(p.winning_text.size()));
  for (char c : p.winning_text) w.U8(static_cast<uint8_t>(c));
  w.Bytes(p.card_count);
  WriteHands(w, p.cards);
  w.U32(p.timer_ms);
  // Adds (n - 1) * 4 bytes of the other winners' chips and n * 4 bytes of rake returns, with
  // missing entries sent as 0. One winner with a 4-letter text makes 128 + 1 + 4 + 4 bytes.
  if (p.per_winner) {
    for (size_t k = 1; k < n; ++k) w.U32(k < p.winner_chips.size() ? p.winner_chips[k] : 0);
    for (size_t k = 0; k < n; ++k) w.U32(k < p.rake_returns.size() ? p.rake_returns[k] : 0);
  }
  return w.Done();
}

Packet Encode(const StatusChanged& p) {
  Writer w(kPlayerStatusChanged);
  w.U8(p.game_type).Bytes(p.status).Bytes(p.sit_out);
  WriteAmounts(w, p.balance);
  return w.Done();
}

Packet Encode(const AnteRefund& p) {
  Writer w(kAnteRefund);
  WritePlayers(w, p.players);
  w.U32(p.pot);
  WriteAmounts(w, p.current_ante);
  w.Bytes(p.refund);
  return w.Done();
}

Packet Encode(const ActionNotify& p) {
  Writer w(kActionNotify);
  WritePlayers(w, p.players);
  w.U32(p.main_pot).U32(p.house_taken).Bytes(p.decision).Bytes(p.muck).Bytes(p.card_count);
  WriteHands(w, p.cards);
  return w.Done();
}

Packet EncodeError(uint8_t code) { return Writer(kError).U8(code).Done(); }
Packet EncodeShowIAmBack() { return Writer(kShowIAmBack).U8(0).Done(); }
Packet EncodeNotEnoughBalance(uint8_t kind, uint32_t minimum_cents) {
  return Writer(kNotEnoughBalance).U8(kind).U32(minimum_cents).Done();
}
// 44 bytes: a zero word, then the ten balances.
Packet EncodeClearTable(const SeatAmounts& balance) {
  Writer w(kClearTable);
  w.U32(0);
  WriteAmounts(w, balance);
  return w.Done();
}

// Only the first byte is kept; the second byte counts toward the length check but is not read.
std::optional<AnteChoice> DecodeAnteChoice(const std::vector<uint8_t>& payload) {
  if (payload.size() != 2) return std::nullopt;
  return AnteChoice{payload[0]};
}

// Bytes 0-3 are the hand number and byte 4 the decision; byte 5 is not read.
std::optional<Action> DecodeAction(const std::vector<uint8_t>& payload) {
  if (payload.size() != 6) return std::nullopt;
  return Action{ReadU32(payload, 0), payload[4]};
}

std::optional<FinishGame> DecodeFinishGame(const std::vector<uint8_t>& payload) {
  if (payload.size() != 5) return std::nullopt;
  return FinishGame{ReadU32(payload, 0)};
}

std::optional<uint8_t> DecodeOptionFlag(const std::vector<uint8_t>& payload) {
  if (payload.size() != 2) return std::nullopt;
  return payload[0];
}

}  // namespace guts_wire
