/*
 * Turns raw Chinese Poker server payloads into typed records. CPoker_ReadPacket looks up the
 * type's size rule in kCPokerPacketSizes, logs the packet's name and hands off to ReadRecord.
 * ReadRecord checks the length against the rule's bounds, then runs the matching Read overload
 * through a PacketFieldReader. A record is stored in the variant only when the reader reports ok,
 * so a failure leaves it empty. Each Read must consume fields in wire order. CPoker_TableIdPayload
 * builds the 4-byte table-id body the client sends.
 */
#include "cclient/games/cpoker/cpoker_packets.h"

#include "cclient/base/debug_log.h"
#include "cclient/games/kit/packet_writer.h"

namespace {

// Fields total 4+1+1+1+4+13+16+4 = 44 bytes, the rule's exact size.
void Read(PacketFieldReader& reader, CPokerBuildHandState* packet) {
  reader.U32(&packet->hand_number);
  reader.U8(&packet->dealer_seat);
  reader.U8(&packet->sitting_in_mask);
  reader.U8(&packet->options);
  reader.Bytes(packet->counts, kCPokerSeats);
  reader.Bytes(packet->own_cards, kCPokerRowCards);
  reader.U32s(packet->balances, kCPokerSeats);
  reader.U32(&packet->seconds);
}

// Fields total 4+1+1+4+52+288 (4 seats × 3 texts × 24) +16+16+4+4 = 390 bytes.
void Read(PacketFieldReader& reader, CPokerBuildShowState* packet) {
  reader.U32(&packet->hand_number);
  reader.U8(&packet->dealer_seat);
  reader.U8(&packet->sitting_in_mask);
  reader.Bytes(packet->counts, kCPokerSeats);
  reader.Bytes(packet->rows, sizeof packet->rows);
  reader.Bytes(packet->texts, sizeof packet->texts);
  // The last byte of each of the twelve texts is forced to NUL, so a text the server fills
  // completely still ends within its 24 bytes.
  for (auto& seat : packet->texts) {
    for (auto& text : seat) text[kCPokerRowTextBytes - 1] = '\0';
  }
  reader.U32s(packet->balances, kCPokerSeats);
  // The results are signed, so they are read one I32 at a time rather than through U32s.
  for (int32_t& result : packet->results) reader.I32(&result);
  reader.U32(&packet->seconds);
  reader.U32(&packet->house_take);
}

// Reads 4+1 = 5 bytes; the server error packet below has the same layout.
void Read(PacketFieldReader& reader, CPokerSubmitNotification* packet) {
  reader.U32(&packet->hand_number);
  reader.U8(&packet->seat);
}

void Read(PacketFieldReader& reader, CPokerServerError* packet) {
  reader.U32(&packet->hand_number);
  reader.U8(&packet->code);
}

// Reads 1 + 4×4 = 17 bytes.
void Read(PacketFieldReader& reader, CPokerPreGameState* packet) {
  reader.U8(&packet->dealer_seat);
  reader.U32s(packet->balances, kCPokerSeats);
}

void Read(PacketFieldReader& reader, CPokerReplyDealReady* packet) { reader.U8(&packet->result); }

// A 4-byte count plus one byte that is read and discarded gives the 5-byte minimum. Longer packets
// pass the size check because the rule has no maximum.
void Read(PacketFieldReader& reader, CPokerAlmostStart* packet) {
  reader.U32(&packet->seconds);
  uint8_t unused = 0;
  reader.U8(&unused);
}

// Reads nothing; the rule requires a length of 0.
void Read(PacketFieldReader&, CPokerCancelAutoReady*) {}

template <typename Record>
int ReadRecord(const PacketSizeRule& rule, const uint8_t* payload, uint32_t length, CPokerPacket* out) {
  // The size is checked before anything is read; the reader's own checks stay as a guard.
  if (length < rule.min_len) {
    // For example, a 43-byte build-hand state is refused here as too small, and a 45-byte one is
    // refused below as residue.
    DebugLog_Write("%s too small.\n", rule.text);
    return 1;
  }
  if (length > rule.max_len) {
    DebugLog_Write("Residue on end of packet, resyncing.\n");
    return 1;
  }
  // The record is filled locally and copied out only after the reader reports ok, so a partial
  // read never reaches `out`.
  Record record;
  PacketFieldReader reader(payload, length);
  Read(reader, &record);
  if (!reader.ok()) return 1;
  *out = record;
  return 0;
}

}  // namespace

int CPoker_ReadPacket(uint32_t type, const uint8_t* payload, uint32_t length, CPokerPacket* out) {
  *out = std::monostate{};
  const PacketSizeRule* rule = nullptr;
  for (const PacketSizeRule& row : kCPokerPacketSizes) {
    // The loop has no break, so if a type appeared in two rows, the last one would win.
    if (row.type == type) rule = &row;
  }
  if (rule == nullptr) {
    DebugLog_Write("CPokerClass::HandlePacket(): Unknown packet type #%ld\n", static_cast<long>(type));
    return 1;
  }
  // The name is logged before the size checks, so refused packets appear in the log too.
  DebugLog_WriteLevel(1, "%s\n", rule->text);
  switch (type) {
    case PACKETTYPE_CPOKERBUILDHANDSTATE: return ReadRecord<CPokerBuildHandState>(*rule, payload, length, out);
    case PACKETTYPE_CPOKERBUILDSHOWSTATE: return ReadRecord<CPokerBuildShowState>(*rule, payload, length, out);
    case PACKETTYPE_CPOKERSUBMITNOTIFICATION:
      return ReadRecord<CPokerSubmitNotification>(*rule, payload, length, out);
    case PACKETTYPE_CPOKERSERVERERROR: return ReadRecord<CPokerServerError>(*rule, payload, length, out);
    case PACKETTYPE_PREGAMESTATE: return ReadRecord<CPokerPreGameState>(*rule, payload, length, out);
    case PACKETTYPE_CPOKERREPLYDEALREADY: return ReadRecord<CPokerReplyDealReady>(*rule, payload, length, out);
    case PACKETTYPE_CPOKERALMOSTSTART: return ReadRecord<CPokerAlmostStart>(*rule, payload, length, out);
    case PACKETTYPE_CPOKERCANCELAUTOREADY: return ReadRecord<CPokerCancelAutoReady>(*rule, payload, length, out);
    // A type that has a size rule but no case here is refused with no further log line.
    default: return 1;
  }
}

// The body is the table id alone: 4 bytes.
std::vector<uint8_t> CPoker_TableIdPayload(uint32_t table_id) { return PacketWriter().U32(table_id).Take(); }
