/*
 * Decodes the Pan table's server packets into plain records and encodes the client's turn
 * submission. A Cursor walks the payload with a sticky ok flag, so a run of reads can be checked
 * once. Pan_ReadGameState reads a fixed header and the seven seat flags, then hands off in turn to
 * ReadSeats, ReadSections and ReadLocal; each optional part is present only when a flag read
 * earlier says so. A short read, a refused section, a wrong player count, an oversize hand or
 * meld, or leftover bytes make a reader return 1, possibly with `out` half filled.
 * Pan_SubmitTurnPayload writes melds in the same count-then-cards layout that ReadMelds reads.
 */
#include "cclient/games/pan/pan_packets.h"

#include "cclient/base/debug_log.h"
#include "cclient/base/packet_reader.h"

namespace {

constexpr uint8_t kPanMaxPlayers = 7;

const char* const kResidue = "Residue on end of packet (%ld bytes), resyncing.\n";

// Once a read fails, ok stays false and every later read returns 0 without moving `read`, so
// callers may check ok once after a group of reads.
struct Cursor {
  const uint8_t* read;
  // Bytes still unread; anything above zero after the last field counts as residue.
  int32_t left;
  bool ok = true;

  uint32_t U32() {
    uint32_t value = 0;
    if (ok && PacketReadU32(&value, &read, &left) != 0) ok = false;
    return value;
  }
  int16_t I16() {
    int16_t value = 0;
    if (ok && PacketReadI16(&value, &read, &left) != 0) ok = false;
    return value;
  }
  uint8_t U8() {
    uint8_t value = 0;
    if (ok && PacketReadU8(&value, &read, &left) != 0) ok = false;
    return value;
  }
  int8_t I8() { return static_cast<int8_t>(U8()); }
};

// Three melds: each a count of at most 11, then that many signed card bytes. False when short or
// a count is too large (`log_counts` logs each count as the server's seat data does).
bool ReadMelds(Cursor* in, PanMelds* melds, bool log_counts) {
  for (int32_t k = 0; k < kPanMelds; ++k) {
    const uint8_t count = in->U8();
    if (!in->ok) return false;
    if (log_counts) DebugLog_WriteLevel(5, "meld %ld is %ld\n", static_cast<long>(k), static_cast<long>(count));
    if (count > kPanMaxMeldCards) return false;
    melds->counts[k] = count;
    // After a failed read I8 yields 0, so these slots may hold zeros until the check below refuses
    // the packet.
    for (int32_t j = 0; j < count; ++j) melds->cards[k][j] = in->I8();
    for (int32_t j = count; j < kPanMaxMeldCards; ++j) melds->cards[k][j] = -1;
    if (!in->ok) return false;
  }
  return true;
}

bool ReadSeats(Cursor* in, PanGameStatePacket* out) {
  for (int32_t seat = 0; seat < kPanSeats; ++seat) {
    PanSeatState& state = out->seats[seat];
    // Seats without the data flag send nothing here and keep whatever `out` already held.
    if ((state.flags & kPanSeatHasData) == 0) continue;
    DebugLog_WriteLevel(5, "Reading player %ld data\n", static_cast<long>(seat));
    state.amount = static_cast<int32_t>(in->U32());
    state.cards_in_hand = in->I8();
    if (!in->ok || !ReadMelds(in, &state.melds, true)) return false;
  }
  return true;
}

// Leaves failure to the caller's later ok check; from a failing read on, each amount is 0.
void ReadSevenAmounts(Cursor* in, int32_t* amounts) {
  for (int32_t seat = 0; seat < kPanSeats; ++seat) amounts[seat] = static_cast<int32_t>(in->U32());
}

// The section mask comes first, then each present section in ascending bit order, so the packet
// must lay them out in that order.
bool ReadSections(Cursor* in, PanGameStatePacket* out) {
  out->sections = in->U32();
  if (!in->ok) return false;
  if (out->HasSection(kPanSectionKonditions)) {
    out->collecting_seat = in->I8();
    ReadSevenAmounts(in, out->kondition_amounts);
  }
  // Five bytes are consumed and dropped so that later sections stay aligned.
  if (out->HasSection(kPanSectionUnused)) {
    (void)in->U32();
    (void)in->U8();
  }
  if (out->HasSection(kPanSectionDeal)) {
    out->deal_mask = in->U8();
    out->deal_first = in->U8();
  }
  if (out->HasSection(kPanSectionMarks)) {
    out->mark_masks[0] = in->U8();
    out->mark_masks[1] = in->U8();
  }
  // A packet with this bit is refused outright, before any hand result is read.
  if (out->HasSection(kPanSectionRefused)) return false;
  if (out->HasSection(kPanSectionHandResult)) {
    out->winning_seat = in->I8();
    ReadSevenAmounts(in, out->result_amounts);
  }
  // This one check covers every read above, since neither ReadSevenAmounts nor the section reads
  // stop on failure.
  return in->ok;
}

bool ReadLocal(Cursor* in, PanGameStatePacket* out) {
  out->local_flags = in->U8();
  if (!in->ok) return false;
  // The move mask and both clocks come only with a move grant, and the cards part follows them.
  if (out->HasMoveGrant()) {
    out->move_mask = in->U32();
    out->clocks[0] = in->U32();
    out->clocks[1] = in->U32();
  }
  if (out->HasLocalCards()) {
    const uint8_t count = in->U8();
    if (!in->ok) return false;
    // The byte allows 255 cards, but a hand never holds more than ten: a larger hand would not
    // fit, so the packet is refused rather than cut.
    if (count > kPanMaxHandCards) {
      DebugLog_Write("Pan hand of %ld cards is more than %ld.\n", static_cast<long>(count),
                     static_cast<long>(kPanMaxHandCards));
      return false;
    }
    out->hand_count = count;
    for (int32_t i = 0; i < count; ++i) out->hand[i] = in->I8();
    if (!in->ok || !ReadMelds(in, &out->local_melds, false)) return false;
    // The collected amount is the last field of the cards part; if it is short, the return below
    // reports it.
    out->collected = static_cast<int32_t>(in->U32());
  }
  return in->ok;
}

}  // namespace

// Every slot starts at -1, so an empty meld holds no card.
PanMelds::PanMelds() {
  for (auto& meld : cards) {
    for (int32_t& card : meld) card = -1;
  }
}

int Pan_ReadGameState(const uint8_t* payload, uint32_t length, PanGameStatePacket* out) {
  Cursor in{payload, static_cast<int32_t>(length)};
  out->hand_number = in.U32();
  out->sequence = in.I16();
  out->game_flags = in.U32();
  out->kondition_value = static_cast<int32_t>(in.U32());
  out->tops_pot = static_cast<int32_t>(in.U32());
  out->house_take = static_cast<int32_t>(in.U32());
  (void)in.U8();
  out->acting_seat = in.I8();
  out->held_card = in.I8();
  out->muck_count = in.U8();
  // All eight muck bytes are read, whatever muck_count says.
  for (int8_t& card : out->muck) card = in.I8();
  const uint8_t max_players = in.U8();
  // Thanks to the sticky ok flag, one check covers the whole fixed header.
  if (!in.ok) return 1;
  if (max_players != kPanMaxPlayers) {
    DebugLog_Write("Pan max player count is different than %ld (%ld).\n", static_cast<long>(kPanMaxPlayers),
                   static_cast<long>(max_players));
    return 1;
  }
  // All seven flags must be read before ReadSeats, which uses them to decide seat by seat whether
  // data follows.
  for (PanSeatState& seat : out->seats) seat.flags = in.U8();
  if (!in.ok || !ReadSeats(&in, out) || !ReadSections(&in, out) || !ReadLocal(&in, out)) return 1;
  // A well-formed packet ends exactly at its last field; with 3 bytes left the log shows 3 and the
  // packet is refused.
  if (in.left > 0) {
    DebugLog_Write(kResidue, static_cast<long>(in.left));
    return 1;
  }
  return 0;
}

// `card` is written only on success, so a refused packet leaves the caller's value as it was.
int Pan_ReadShowPluck(const uint8_t* payload, uint32_t length, int32_t* card) {
  Cursor in{payload, static_cast<int32_t>(length)};
  const int8_t value = in.I8();
  if (!in.ok) return 1;
  if (in.left > 0) {
    DebugLog_Write(kResidue, static_cast<long>(in.left));
    return 1;
  }
  *card = value;
  return 0;
}

// Example: choice -1, hand {3, 17}, counts {3, 0, 0} and first meld {0, 13, 26} give FF 02 03 11
// 03 00 0D 1A 00 00; a negative choice keeps only its low byte (-2 becomes FE).
std::vector<uint8_t> Pan_SubmitTurnPayload(int32_t choice, const int32_t* hand, int32_t hand_count,
                                           const PanMelds& melds) {
  std::vector<uint8_t> payload;
  payload.push_back(static_cast<uint8_t>(choice));
  payload.push_back(static_cast<uint8_t>(hand_count));
  for (int32_t i = 0; i < hand_count; ++i) payload.push_back(static_cast<uint8_t>(hand[i]));
  for (int32_t k = 0; k < kPanMelds; ++k) {
    payload.push_back(static_cast<uint8_t>(melds.counts[k]));
    for (int32_t j = 0; j < melds.counts[k]; ++j) payload.push_back(static_cast<uint8_t>(melds.cards[k][j]));
  }
  return payload;
}
