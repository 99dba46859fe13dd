/*
 * Reads the Big 2 server packets into a Big2Packet and builds the client's submit-turn payload.
 * Big2_ReadPacket checks the type by its name, clears the record, and reads the type's fields with
 * one PacketFieldReader. Both state packets go through ReadState, whose flag picks the hand-end
 * layout. A packet is refused with 1 when the reader ran short, when bytes are left over where the
 * whole packet is read, or when a play count is above five.
 */
#include "cclient/games/big2/big2_packets.h"

#include <cstring>

#include "cclient/base/debug_log.h"
#include "cclient/games/kit/packet_reader.h"
#include "cclient/games/kit/packet_writer.h"

namespace {

// Bytes 0-3 stay seats; any other byte becomes -1, none.
int32_t SeatOrNone(uint8_t byte) { return byte < kBig2Seats ? byte : -1; }

// A play: its count byte and five card bytes. False when the count cannot be a play.
bool ReadPlay(PacketFieldReader* reader, Big2Play* play) {
  // All five card bytes are read whatever the count, so every play takes six bytes. The count is
  // stored as read, and only the return value flags one above five.
  uint8_t count = 0;
  reader->U8(&count);
  reader->Bytes(play->cards, kBig2PlayCards);
  play->count = count;
  return count <= kBig2PlayCards;
}

// The fields of B2GAMESTATE (hand_end false) or B2HANDENDSTATE in wire order. False when a play
// count is out of range.
bool ReadState(PacketFieldReader* reader, bool hand_end, Big2StateRecord* state) {
  // The game state comes to 67 bytes. The hand end adds dealt_in, the four results and the house
  // take, and drops the marked seat, for 87 bytes.
  uint8_t byte = 0;
  reader->U32(&state->hand);
  reader->U32(&state->round);
  reader->U8(&byte);
  state->dealer = SeatOrNone(byte);
  if (hand_end) reader->U8(&state->dealt_in);
  for (uint32_t& count : state->counts) {
    byte = 0;
    reader->U8(&byte);
    count = byte;
  }
  // The wire carries 17 hand bytes; the first 13 fill own_cards and the rest are read and dropped.
  int8_t cards[17] = {};
  reader->Bytes(cards, sizeof cards);
  std::memcpy(state->own_cards, cards, sizeof state->own_cards);
  reader->U32s(state->balances, kBig2Seats);
  if (hand_end) {
    // The words are reread as signed, so 0xFFFFFF9C shows a loss of 100 cents.
    reader->U32s(reinterpret_cast<uint32_t*>(state->results), kBig2Seats);
    reader->U32(&state->house_take);
  }
  reader->U8(&state->direction);
  byte = 0xFF;
  reader->U8(&byte);
  state->seat_in_turn = SeatOrNone(byte);
  bool counts_ok = ReadPlay(reader, &state->table_play);
  reader->U32(&state->seconds);
  byte = 0xFF;
  reader->U8(&byte);
  state->previous_seat = SeatOrNone(byte);
  reader->U8(&state->previous_move);
  // ReadPlay comes before the && so the previous play is still consumed after a bad table play;
  // the other order would short-circuit and shift every later field.
  counts_ok = ReadPlay(reader, &state->previous_play) && counts_ok;
  if (!hand_end) {
    byte = 0xFF;
    reader->U8(&byte);
    state->marked_seat = SeatOrNone(byte);
  }
  return counts_ok;
}

}  // namespace

const char* Big2_PacketName(uint32_t type) {
  switch (type) {
    case PACKETTYPE_B2GAMESTATE: return "PACKETTYPE_B2GAMESTATE";
    case PACKETTYPE_B2HANDENDSTATE: return "PACKETTYPE_B2HANDENDSTATE";
    case PACKETTYPE_B2ERROR: return "PACKETTYPE_B2ERROR";
    case PACKETTYPE_B2REPLYDEALREADY: return "PACKETTYPE_B2REPLYDEALREADY";
    case PACKETTYPE_B2PREGAMESTATE: return "PACKETTYPE_B2PREGAMESTATE";
    case PACKETTYPE_B2ALMOSTSTART: return "PACKETTYPE_B2ALMOSTSTART";
    case PACKETTYPE_B2CANCELAUTOREADY: return "PACKETTYPE_B2CANCELAUTOREADY";
    default: return nullptr;
  }
}

int Big2_ReadPacket(uint32_t type, const uint8_t* payload, uint32_t length, Big2Packet* out) {
  const char* name = Big2_PacketName(type);
  if (name == nullptr) {
    DebugLog_Write("Unknown packet type for B2 Handle Packet (%ld)\n", static_cast<long>(type));
    return 1;
  }
  DebugLog_WriteLevel(1, "%s\n", name);
  *out = Big2Packet{};
  out->type = type;
  PacketFieldReader reader(payload, length);
  bool counts_ok = true;
  bool exact = true;
  switch (type) {
    case PACKETTYPE_B2GAMESTATE:
      counts_ok = ReadState(&reader, false, &out->state);
      break;
    case PACKETTYPE_B2HANDENDSTATE:
      counts_ok = ReadState(&reader, true, &out->state);
      break;
    case PACKETTYPE_B2ERROR:
      reader.U32(&out->error.hand);
      reader.U8(&out->error.code);
      break;
    case PACKETTYPE_B2REPLYDEALREADY:
      reader.U8(&out->reply);
      break;
    case PACKETTYPE_B2PREGAMESTATE: {
      uint8_t dealer = 0xFF;
      uint32_t unused[4];
      reader.U8(&dealer);
      reader.U32s(unused, 4);
      out->pre_game.dealer = SeatOrNone(dealer);
      break;
    }
    case PACKETTYPE_B2ALMOSTSTART: {
      uint8_t unused = 0;
      reader.U32(&out->seconds);
      reader.U8(&unused);
      // Whatever follows the two fields is not read.
      exact = false;
      break;
    }
    default:  // PACKETTYPE_B2CANCELAUTOREADY: nothing to read
      break;
  }
  // A reader that ran short refuses here without a log line of its own; the residue check comes
  // next, then the play counts.
  if (!reader.ok()) return 1;
  if (exact && reader.left() > 0) {
    DebugLog_Write("%s:Residue on end of packet, resyncing.\n", name);
    return 1;
  }
  if (!counts_ok) {
    DebugLog_Write("%s:Play count out of range, packet dropped.\n", name);
    return 1;
  }
  return 0;
}

std::vector<uint8_t> Big2_SubmitTurnBytes(uint32_t table_id, uint32_t hand, uint32_t round, uint8_t kind,
                                          const int8_t* cards) {
  PacketWriter packet;
  packet.U32(table_id).U32(hand).U32(round).U8(kind);
  for (int32_t i = 0; i < kBig2PlayCards; ++i) {
    // kind is used as the card count: kind 2 writes cards[0], cards[1] and three 0xFF, and a null
    // cards writes five 0xFF.
    packet.U8(cards != nullptr && i < kind ? static_cast<uint8_t>(cards[i]) : 0xFF);
  }
  return packet.Take();
}
