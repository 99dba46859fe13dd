/*
 * Turns the payloads of incoming stud table packets into typed records, builds outgoing action
 * packets, and writes parsed records to the module log. Stud_ParsePacket sends each type either to
 * a variable-length parser (collection, final) or through a table of exact lengths, and logs then
 * returns nullptr on any size or read failure. A caller-owned layout flag carries state between
 * calls: parsers set it from the packet's round, and the next collection and final packets use it
 * to choose their expected size. Stud_DumpPacket assumes each record came from Stud_ParsePacket
 * with the same type code, because it casts by type.
 */
#include "cclient/games/stud/stud_packets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cclient/games/kit/game_log.h"
#include "cclient/games/kit/packet_reader.h"
#include "cclient/games/kit/packet_writer.h"

namespace {

// Logging is optional: every parser and the dump entry point accept a null log.
void Log(GameLog* log, const char* label, int64_t number) {
  if (log != nullptr) log->LabelNumber(label, number);
}

// The kit's field reader with value-returning reads; after a short read every read fails.
class Reader : public PacketFieldReader {
 public:
  // The reader only borrows the payload, so the buffer must outlive every read.
  Reader(const uint8_t* payload, uint32_t length) : PacketFieldReader(payload, length) {}
  // The local starts at 0, so the returned value depends on the kit reader only when it writes the
  // output.
  uint8_t U8() {
    uint8_t value = 0;
    PacketFieldReader::U8(&value);
    return value;
  }
  uint32_t U32() {
    uint32_t value = 0;
    PacketFieldReader::U32(&value);
    return value;
  }
  // Reinterprets the same four bytes as signed, so an unsigned wire value of 0xFFFFFFFF comes back
  // as -1.
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // Fills every element in index order, one byte each, so the array's length fixes how many bytes
  // are consumed.
  template <size_t N>
  void U8s(uint8_t (&out)[N]) {
    for (uint8_t& value : out) value = U8();
  }
  // Reads one four-byte value per element, so an array of N entries consumes 4*N bytes.
  template <size_t N>
  void I32s(int32_t (&out)[N]) {
    for (int32_t& value : out) value = I32();
  }
};

// Layout 2 means round 1 and layout 1 means any other round; round 3 gives 1, round 0 gives 1. A
// flag of 0 is never produced here and is left only for the caller's starting value.
uint8_t LayoutFor(uint32_t round) { return round == 1 ? 2 : 1; }

// Size rules of the packets of one fixed size.
struct FixedSize {
  // Packet type code compared against the type passed to Stud_ParsePacket.
  uint32_t type;
  // Exact payload length in bytes; any other length rejects the packet.
  uint32_t length;
  // Message logged with the bad length when the size check fails.
  const char* text;
};
// Error is 5 bytes (hand 4 + code 1), option indicate and display-I-am-back are 8 (hand 4 + round
// 4), and ante notify is 9 (seat 1 + amount 4 + balance 4).
constexpr FixedSize kFixedSizes[] = {
    {SEVENCARDS_PACKET_ERROR, 5, "SevenCards Error Packet Wrong Size"},
    {SEVENCARDS_PACKET_GAME_STATE, 204, "Game State Packet Wrong Size"},
    {SEVENCARDS_PACKET_REFUND, 33, "SevenCards Refund Packet Wrong Size"},
    {SEVENCARDS_PACKET_OPTION_INDICATE, 8, "SevenCards Option Indicate Packet Wrong Size"},
    {SEVENCARDS_PACKET_DISPLAY_I_AM_BACK, 8, "SevenCards Display I Am Back Packet Wrong Size"},
    {SEVENCARDS_PACKET_ASK_SHOW_MUCK, 22, "SevenCards Ask Show Muck packet Wrong Size"},
    {SEVENCARDS_PACKET_PLAYER_STATUS, 98, "SevenCards Player Status packet Wrong Size"},
    {SEVENCARDS_PACKET_ANTE_NOTIFY, 9, "SevenCards Ante Notify Packet Wrong Size"},
};

// Reads every field first and checks the reader once at the end, so a truncated payload yields
// nullptr rather than a partial record.
std::unique_ptr<GameRecord> ParseGameState(const uint8_t* payload, uint32_t length, uint8_t* layout, GameLog* log) {
  auto record = std::make_unique<StudGameStateRecord>();
  Reader r(payload, length);
  record->hand = r.U32();
  record->round = r.U32();
  // The flag changes only when both header words were read, so a payload shorter than eight bytes
  // leaves the previous layout in place.
  if (r.ok()) *layout = LayoutFor(record->round);
  r.U8s(record->status);
  r.U8s(record->sit_out);
  r.U8s(record->all_in);
  r.I32s(record->balance);
  // One total count and one new count are sent for the whole table and copied to every seat.
  const uint8_t total = r.U8();
  const uint8_t fresh = r.U8();
  // Counts are clamped so the dump never indexes past a seat's card array: total is capped at
  // kStudCards, and new is capped at that total. With total 3 and fresh 5, new_count becomes 3.
  for (int32_t s = 0; s < kStudSeats; ++s) {
    record->total_count[s] = std::min<int32_t>(total, kStudCards);
    record->new_count[s] = std::min<int32_t>(fresh, record->total_count[s]);
    // Each seat's full card array is read whatever the counts say, so the field layout stays
    // fixed.
    r.U8s(record->cards[s]);
  }
  record->community_present = r.U8();
  record->community_new = r.U8();
  record->community_card = r.U8();
  r.I32s(record->bet);
  r.I32s(record->pots);
  record->house_take = r.I32();
  record->previous_player = r.U8();
  record->previous_action = r.U8();
  record->previous_amount = r.I32();
  record->next_player = r.U8();
  record->next_mask = r.I32();
  record->pre_turn_mask = r.I32();
  record->bet_amount = r.I32();
  record->raise_amount = r.I32();
  record->double_amount = r.I32();
  record->timer = r.I32();
  // Both read failures and short payloads end up here.
  if (!r.ok()) {
    Log(log, "Invalid GameState Packet", length);
    return nullptr;
  }
  // Any value other than exactly 1 counts as absent, and the new-card marker is cleared with it.
  if (record->community_present != 1) {
    record->community_present = 0;
    record->community_new = 0;
  }
  return record;
}

// The accepted length is 140 or 144. Flag 1 allows only 140, flag 2 only 144, and flag 0 allows
// either. With flag 1 and length 144 the packet is rejected, but its round has still updated the
// flag.
std::unique_ptr<GameRecord> ParseCollection(const uint8_t* payload, uint32_t length, uint8_t* layout, GameLog* log) {
  // The rule is checked against the flag as it stood; the packet's round then updates it.
  const bool fits = (*layout == 0 && (length == 140 || length == 144)) || (*layout == 1 && length == 140) ||
                    (*layout == 2 && length == 144);
  auto record = std::make_unique<StudCollectionRecord>();
  Reader r(payload, length);
  record->hand = r.U32();
  record->round = r.U32();
  // This update happens before the size verdict, so a rejected packet still moves the layout for
  // the packets that follow.
  if (r.ok()) *layout = LayoutFor(record->round);
  if (!fits) {
    Log(log, "Seven Collection Packet Wrong Size", length);
    return nullptr;
  }
  r.U8s(record->status);
  // On the wire the values are grouped by pot (all seats for pot 0, then pot 1, then pot 2), but
  // they are stored per seat as towards[seat][pot].
  for (int32_t pot = 0; pot < 3; ++pot) {
    for (int32_t s = 0; s < kStudSeats; ++s) record->towards[s][pot] = r.I32();
  }
  r.I32s(record->pots);
  r.I32s(record->house_parts);
  record->house_take = r.I32();
  if (!r.ok()) {
    Log(log, "Seven Collection Packet Wrong Size", length);
    return nullptr;
  }
  return record;
}

// Checks size in two stages: a fixed 147-byte minimum, then an exact tail length that depends on
// the winner count and the layout flag.
std::unique_ptr<GameRecord> ParseFinal(const uint8_t* payload, uint32_t length, uint8_t* layout, GameLog* log) {
  auto record = std::make_unique<StudFinalRecord>();
  Reader r(payload, length);
  record->hand = r.U32();
  record->round = r.U32();
  // The layout is updated from this packet's own round before with_rake is chosen, so a final
  // packet for round 1 always expects the rake column.
  if (r.ok()) *layout = LayoutFor(record->round);
  // As with collection, the flag has already been updated when a short packet is rejected.
  if (length < 147) {
    Log(log, "SevenCard Final Packet Less Than Minimum Length", length);
    return nullptr;
  }
  record->last = r.U8();
  record->show_result = r.U8();
  r.U8s(record->status);
  r.U8s(record->sit_out);
  r.U8s(record->all_in);
  r.I32s(record->balance);
  // A single card count is shared by every seat and capped at kStudCards.
  const uint8_t count = r.U8();
  for (int32_t s = 0; s < kStudSeats; ++s) {
    record->count[s] = std::min<int32_t>(count, kStudCards);
    r.U8s(record->cards[s]);
  }
  record->community_present = r.U8();
  record->community_card = r.U8();
  record->pot_kind = r.U8();
  const uint8_t winners = r.U8();
  const bool with_rake = *layout == 2;
  // Each winner takes 12 bytes, or 16 when the rake column is present, and the tail adds 20. With
  // 2 winners and rake, exactly 2*16+20 = 52 bytes must remain after the winner-count byte;
  // without rake, 44.
  const int64_t tail = static_cast<int64_t>(winners) * (with_rake ? 16 : 12) + 20;
  if (!r.ok() || r.left() != tail) {
    Log(log, "SevenCard Finial Packet Wrong size", length);
    return nullptr;
  }
  // The record has room for four winners; more would overrun it.
  if (winners > kStudMaxWinners) {
    Log(log, "SevenCard Final Packet Too Many Winners", winners);
    return nullptr;
  }
  record->winner_count = winners;
  // Winner fields are grouped by field, not by winner: all indices come first, then all chip
  // amounts, then rake if present, then each winner's card array.
  for (int32_t i = 0; i < winners; ++i) record->winners[i] = r.U8();
  for (int32_t i = 0; i < winners; ++i) record->chips[i] = r.I32();
  if (with_rake) {
    for (int32_t i = 0; i < winners; ++i) record->rake[i] = r.I32();
  }
  for (int32_t i = 0; i < winners; ++i) r.U8s(record->winner_cards[i]);
  r.I32s(record->pots);
  record->house_take = r.I32();
  record->timer = r.I32();
  if (!r.ok()) {
    Log(log, "SevenCard Finial Packet Wrong size", length);
    return nullptr;
  }
  return record;
}

}  // namespace

// The checks run in a fixed order, so the first matching bit decides. If bit 0x01 is clear the
// seat is empty whatever else is set. Status 0x0D (0x01|0x04|0x08) gives sitting out, because 0x04
// is tested before 0x08.
int32_t Stud_SeatState(uint8_t status) {
  if ((status & 0x01) == 0) return STUD_SEAT_EMPTY;
  if ((status & 0x10) != 0) return STUD_SEAT_LEAVING;
  if ((status & 0x02) != 0) return STUD_SEAT_OUT_OF_HAND;
  if ((status & 0x04) != 0) return STUD_SEAT_SITTING_OUT;
  if ((status & 0x08) != 0) return STUD_SEAT_ALL_IN;
  return STUD_SEAT_PLAYING;
}

// Several codes share a label: reraise and cap both read "Reraise", and the three complete
// variants all read "Complete".
const char* Stud_ActionLabel(uint8_t code) {
  switch (code) {
    case STUD_ACTION_CHECK: return "Check";
    case STUD_ACTION_BET: return "Bet";
    case STUD_ACTION_CALL: return "Call";
    case STUD_ACTION_RAISE: return "Raise";
    case STUD_ACTION_RERAISE:
    case STUD_ACTION_CAP: return "Reraise";
    case STUD_ACTION_FOLD: return "Fold";
    case STUD_ACTION_BRING_IN: return "Bring In";
    case STUD_ACTION_FIRST_COMPLETE:
    case STUD_ACTION_COMPLETE_TO:
    case STUD_ACTION_COMPLETE_DOUBLE: return "Complete";
    case STUD_ACTION_BET_DOUBLE: return "Bet Dbl";
    case STUD_ACTION_RAISE_DOUBLE: return "Raise Dbl";
    // Unlisted codes, including sit-out, give nullptr, so callers must check before printing.
    default: return nullptr;
  }
}

// Maps bit positions to offered actions: bits 0 to 6 are the basic actions, bits 16 to 19 the
// complete and double variants. Bits 9 and 11 to 15 are never read. Mask 0x44 (bits 2 and 6) gives
// call and fold.
StudActions Stud_DecodeMask(int32_t mask, bool pre_turn) {
  StudActions a;
  // A negative mask (bit 31 set) returns the record as default-constructed, with no bit examined.
  if (mask < 0) return a;
  const auto bit = [mask](int32_t n) { return (mask >> n & 1) != 0; };
  a.check = bit(0);
  a.bet = bit(1);
  a.call = bit(2);
  a.raise = bit(3);
  a.reraise = bit(4);
  a.cap = bit(5);
  a.fold = bit(6);
  // Bring-in, first-complete and sit-out (bits 7, 8, 10) are read only for a mask that is not
  // pre-turn; a pre-turn mask leaves them at their defaults.
  if (!pre_turn) {
    a.bring_in = bit(7);
    a.first_complete = bit(8);
    a.sit_out = bit(10);
  }
  a.complete_to = bit(16);
  a.bet_double = bit(17);
  a.raise_double = bit(18);
  a.complete_double = bit(19);
  return a;
}

// Returns nullptr after logging on an unknown type or a bad size. A valid packet gives a record
// whose concrete type depends on type. The layout flag must point to storage the caller keeps
// across calls.
std::unique_ptr<GameRecord> Stud_ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length,
                                             uint8_t* layout_flag, GameLog* log) {
  // Ante reject carries no fields, so its payload is not read at all and only a bare base record
  // is returned.
  if (type == SEVENCARDS_PACKET_ANTE_REJECT) return std::make_unique<GameRecord>();
  if (type == SEVENCARDS_PACKET_COLLECTION) return ParseCollection(payload, length, layout_flag, log);
  if (type == SEVENCARDS_PACKET_FINAL) return ParseFinal(payload, length, layout_flag, log);
  const FixedSize* rule = nullptr;
  // The table is scanned to the end without stopping, so if a type appeared twice the last row
  // would decide.
  for (const FixedSize& row : kFixedSizes) {
    if (row.type == type) rule = &row;
  }
  if (rule == nullptr) {
    Log(log, "Unknow packet", type);
    return nullptr;
  }
  if (length != rule->length) {
    // A packet of a fixed size is judged before anything is read (its round does not count).
    Log(log, rule->text, length);
    return nullptr;
  }
  // Because the length has already matched exactly, the branches below do not check the reader's
  // state.
  Reader r(payload, length);
  switch (type) {
    case SEVENCARDS_PACKET_ERROR: {
      auto record = std::make_unique<StudErrorRecord>();
      record->hand = r.U32();
      record->code = r.U8();
      return record;
    }
    // The game-state parser builds its own reader over the same payload and repeats its own read
    // checks.
    case SEVENCARDS_PACKET_GAME_STATE:
      return ParseGameState(payload, length, layout_flag, log);
    case SEVENCARDS_PACKET_REFUND: {
      auto record = std::make_unique<StudRefundRecord>();
      record->hand = r.U32();
      record->round = r.U32();
      *layout_flag = LayoutFor(record->round);
      // Unlike the reads above it, this layout assignment is not guarded by a reader check; the
      // exact length match makes the header reads succeed.
      record->seat = r.U8();
      record->amount = r.I32();
      record->balance = r.I32();
      r.I32s(record->piles);
      return record;
    }
    case SEVENCARDS_PACKET_OPTION_INDICATE:
    case SEVENCARDS_PACKET_DISPLAY_I_AM_BACK: {
      auto record = std::make_unique<StudHandRecord>();
      record->hand = r.U32();
      record->round = r.U32();
      *layout_flag = LayoutFor(record->round);
      return record;
    }
    case SEVENCARDS_PACKET_ASK_SHOW_MUCK: {
      auto record = std::make_unique<StudAskShowMuckRecord>();
      record->hand = r.U32();
      record->round = r.U32();
      *layout_flag = LayoutFor(record->round);
      r.U8s(record->status);
      record->show = r.U8();
      record->muck = r.U8();
      record->seconds = r.I32();
      return record;
    }
    // Player status and ante notify carry no round, so they leave the layout flag unchanged, and
    // so does the error packet.
    case SEVENCARDS_PACKET_PLAYER_STATUS: {
      auto record = std::make_unique<StudPlayerStatusRecord>();
      r.U8s(record->status);
      r.U8s(record->sit_out);
      r.U8s(record->all_in);
      r.I32s(record->total);
      r.I32s(record->ante);
      record->new_game = r.U8();
      record->ante_amount = r.I32();
      record->table_type = r.U8();
      record->timer_ms = r.I32();
      return record;
    }
    case SEVENCARDS_PACKET_ANTE_NOTIFY: {
      auto record = std::make_unique<StudAnteNotifyRecord>();
      record->seat = r.U8();
      record->amount = r.I32();
      record->balance = r.I32();
      return record;
    }
    default:
      return nullptr;
  }
}

// Looks up a command id in a fixed table. On a match it returns the action code and stores the log
// text through line; line must be a valid pointer. Command 15 gives code 1, and commands 20 and 31
// share text but give codes 19 and 20.
uint8_t Stud_ActionOfCommand(int32_t command, const char** line) {
  static const struct {
    int32_t command;
    uint8_t code;
    const char* line;
  } kCommands[] = {
      {15, 1, "Action CHECK is sent according to yuor choice"},
      {16, 2, "Action BET is sent according to yuor choice"},
      {17, 18, "Action BET_DOUBLE is sent according to yuor choice"},
      {18, 3, "Action CALL is sent according to yuor choice"},
      {19, 4, "Action RAISE is sent according to yuor choice"},
      {20, 19, "Action RAISE_DOUBLE is sent according to yuor choice"},
      {21, 5, "Action RAISE(2) is sent according to yuor choice"},
      {22, 6, "Action RAISE(3) is sent according to yuor choice"},
      {23, 8, "Action BRING_IN is sent according to yuor choice"},
      {24, 9, "Action COMPLETE FIRST is sent according to yuor choice"},
      {25, 17, "Action COMPLETE TO is sent according to yuor choice"},
      {26, 7, "Action FOLD is sent according to yuor choice"},
      {31, 20, "Action RAISE_DOUBLE is sent according to yuor choice"},
  };
  for (const auto& row : kCommands) {
    if (row.command == command) {
      *line = row.line;
      return row.code;
    }
  }
  *line = nullptr;
  // Zero means no mapping, and line has already been set to nullptr for the caller to test.
  return 0;
}

// Field order is table id, hand, round, action code, amount, then a single zero byte; each builder
// in this group ends with that zero byte.
std::vector<uint8_t> Stud_ActionPacket(uint32_t table_id, uint32_t hand, uint32_t round, uint8_t code,
                                       uint32_t amount) {
  return PacketWriter().U32(table_id).U32(hand).U32(round).U8(code).U32(amount).U8(0).Take();
}

// Same header as the action packet, with the flag byte in place of code and amount.
std::vector<uint8_t> Stud_SitOutPacket(uint32_t table_id, uint32_t hand, uint32_t round, uint8_t flag) {
  return PacketWriter().U32(table_id).U32(hand).U32(round).U8(flag).U8(0).Take();
}

// Ante answers carry no round: table id, hand, answer, then the zero byte.
std::vector<uint8_t> Stud_AntePacket(uint32_t table_id, uint32_t hand, uint8_t answer) {
  return PacketWriter().U32(table_id).U32(hand).U8(answer).U8(0).Take();
}

// Carries the header alone, followed by the zero byte.
std::vector<uint8_t> Stud_HandPacket(uint32_t table_id, uint32_t hand, uint32_t round) {
  return PacketWriter().U32(table_id).U32(hand).U32(round).U8(0).Take();
}

// Same shape as the sit-out packet, with the player's show or muck choice as its single byte.
std::vector<uint8_t> Stud_ShowMuckPacket(uint32_t table_id, uint32_t hand, uint32_t round, uint8_t choice) {
  return PacketWriter().U32(table_id).U32(hand).U32(round).U8(choice).U8(0).Take();
}

// ---- The module log's dump -------------------------------------------------------------------------

namespace {

// Builds one log line from the label followed by count formatted cells. The format must take a
// string and then an int, because an empty string is passed first; "%s%4d" with 7 gives a cell of
// "   7". log must be non-null.
void Row(GameLog* log, const char* label, const char* format, const int32_t* values, int32_t count) {
  char line[512];
  int used = std::snprintf(line, sizeof line, "%s", label);
  // snprintf returns the length it wanted to write, so once the line is full, used reaches or
  // passes the buffer size and the loop stops. The truncated line is still logged.
  for (int32_t i = 0; i < count && used > 0 && used < static_cast<int>(sizeof line); ++i) {
    char cell[32];
    // Each cell is limited to 31 characters whatever width the format asks for.
    std::snprintf(cell, sizeof cell, format, "", values[i]);
    used += std::snprintf(line + used, sizeof line - static_cast<size_t>(used), "%s", cell);
  }
  log->Line(line);
}

// Widens exactly kStudSeats bytes into ints so per-seat byte arrays can share the int row
// formatter.
void RowBytes(GameLog* log, const char* label, const uint8_t* values) {
  int32_t wide[kStudSeats];
  for (int32_t i = 0; i < kStudSeats; ++i) wide[i] = values[i];
  Row(log, label, "%s%4d", wide, kStudSeats);
}

// Unlike Stud_ActionLabel, this gives separate names for cap, the double actions and sit-out, and
// falls back to "None" instead of nullptr.
const char* PreviousActionName(uint8_t code) {
  switch (code) {
    case STUD_ACTION_FOLD: return "Fold";
    case STUD_ACTION_CHECK: return "Check";
    case STUD_ACTION_BET: return "Bet";
    case STUD_ACTION_BET_DOUBLE: return "BetDouble";
    case STUD_ACTION_CALL: return "Call";
    case STUD_ACTION_RAISE: return "Raise";
    case STUD_ACTION_RAISE_DOUBLE: return "RaiseDouble";
    case STUD_ACTION_RERAISE: return "ReRaise";
    case STUD_ACTION_CAP: return "Cap";
    case STUD_ACTION_SIT_OUT: return "Sit Out";
    case STUD_ACTION_BRING_IN: return "Bring in";
    case STUD_ACTION_COMPLETE_TO: return "Complete to";
    case STUD_ACTION_FIRST_COMPLETE: return "FirstComplete";
    default: return "None";
  }
}

// Decodes the mask as not pre-turn and joins the names of the set bits with two spaces, in the
// table's fixed order. The result is truncated to size by snprintf.
void OfferedActions(int32_t mask, char* out, size_t size) {
  const StudActions a = Stud_DecodeMask(mask, false);
  const struct {
    bool on;
    const char* name;
  } names[] = {{a.fold, "Fold"},        {a.check, "Check"},         {a.bet, "Bet"},
               {a.bet_double, "BetDouble"}, {a.call, "Call"},       {a.raise, "Raise"},
               {a.raise_double, "RaiseDouble"}, {a.reraise, "ReRaise"}, {a.cap, "Cap"},
               {a.sit_out, "SitOut"},   {a.bring_in, "Bring In"},   {a.first_complete, "FristComplete"},
               {a.complete_to, "CompleteTo"}};
  // If no name was added, the output becomes "None" rather than an empty string.
  std::string joined;
  for (const auto& name : names) {
    if (!name.on) continue;
    if (!joined.empty()) joined += "  ";
    joined += name.name;
  }
  std::snprintf(out, size, "%s", joined.empty() ? "None" : joined.c_str());
}

// Prints the header, then per-seat rows, then cards, pots, the previous and next player, and
// pre-turn amounts. A player matching local_seat gets a marked label.
void DumpGameState(const StudGameStateRecord& r, int32_t local_seat, GameLog* log) {
  log->LabelText("PacketType", "Game State Packet");
  log->LabelNumber("Hand Number", r.hand);
  log->LabelNumber("Round Number", r.round);
  RowBytes(log, "Player Status", r.status);
  RowBytes(log, "Player Sit out Flags", r.sit_out);
  // The parser gives every seat the same clamped counts, so these maxima equal that shared value.
  // The card rows use the total as their width.
  int32_t most_total = 0, most_new = 0;
  for (int32_t s = 0; s < kStudSeats; ++s) {
    most_total = std::max(most_total, r.total_count[s]);
    most_new = std::max(most_new, r.new_count[s]);
  }
  log->LabelNumber("Player Total Card Number:", most_total);
  log->LabelNumber("Player New Card Number:", most_new);
  log->Line("Player Cards:");
  // The loop is skipped when no cards were dealt, which avoids a row of empty cells for every
  // seat.
  for (int32_t s = 0; s < kStudSeats && most_total > 0; ++s) {
    char label[32];
    std::snprintf(label, sizeof label, "\tPlayer %1d Cards:", s);
    int32_t cards[kStudCards];
    for (int32_t c = 0; c < kStudCards; ++c) cards[c] = r.cards[s][c];
    Row(log, label, "%s%4d", cards, most_total);
  }
  // This relies on the parser having reset community_present to 0 for any value other than 1.
  if (r.community_present != 0) log->LabelNumber("Community Card", r.community_card);
  Row(log, "Player Balance", "%s%7d", r.balance, kStudSeats);
  Row(log, "Current Betting:", "%s%7d", r.bet, kStudSeats);
  log->LabelNumber("Main Port Chip Value", r.pots[0]);
  log->LabelNumber("First Side Port Chip Value", r.pots[1]);
  log->LabelNumber("Second Side Port Chip Value", r.pots[2]);
  log->LabelNumber("House Taken Chip Value", r.house_take);
  // Seat numbers are compared as ints, so a local_seat of -1 never matches.
  log->LabelNumber(r.previous_player == local_seat ? "Previous Player(is local player)" : "Previous Player",
                   r.previous_player);
  log->LabelNumber("Previous Player Action Code", r.previous_action);
  log->LabelText("Previous Player Action", PreviousActionName(r.previous_action));
  log->LabelNumber("PreVious Player Action Amount", r.previous_amount);
  log->LabelNumber(r.next_player == local_seat ? "Next Player(is local player)" : "Next Player", r.next_player);
  log->LabelNumber("Next Player Action Code", r.next_mask);
  char offered[256];
  OfferedActions(r.next_mask, offered, sizeof offered);
  log->LabelText("Next Player Action", offered);
  log->LabelNumber("Local Player preTurn Action", r.pre_turn_mask);
  log->LabelNumber("PreTurn Bet/call amount", r.bet_amount);
  log->LabelNumber("PreTurn Raise amount", r.raise_amount);
  log->LabelNumber("PreTurn Bet/Raise Double amount", r.double_amount);
  log->LabelNumber("Timer", r.timer);
}

// Each seat's row has three cells: main pot, first side pot and second side pot, matching the
// column header line.
void DumpCollection(const StudCollectionRecord& r, GameLog* log) {
  log->LabelText("PacketType", "Collection Packet");
  log->LabelNumber("Hand Number", r.hand);
  log->LabelNumber("Round Number", r.round);
  RowBytes(log, "Player Status", r.status);
  log->Line("Player Chips Towards Dealer:        Main   FirstSide  SecondSide");
  // Each row is indented with spaces so its twelve-wide cells sit under the header's pot columns.
  for (int32_t s = 0; s < kStudSeats; ++s) {
    char label[48];
    std::snprintf(label, sizeof label, "                 Player %d", s);
    Row(log, label, "%s%12d", r.towards[s], 3);
  }
  log->LabelNumber("Chip value from main port to HouseTake", r.house_parts[0]);
  log->LabelNumber("Chip value from first side port to HouseTake", r.house_parts[1]);
  log->LabelNumber("Chip value from second side port to HouseTake", r.house_parts[2]);
  log->LabelNumber("Main Port Chip Value", r.pots[0]);
  log->LabelNumber("First Side Port Chip Value", r.pots[1]);
  log->LabelNumber("Second Side Port Chip Value", r.pots[2]);
  log->LabelNumber("House Taken Chip Value", r.house_take);
}

// Card rows use each seat's own count, while winner rows always print all kStudCards entries.
void DumpFinal(const StudFinalRecord& r, GameLog* log) {
  log->LabelText("PacketType", "Final State Packet");
  log->LabelNumber("Hand Number", r.hand);
  log->LabelNumber("Round Number", r.round);
  log->Line(r.last == 1 ? "This is the last packet" : "This is not last packet");
  log->Line(r.show_result == 1 ? "Show Result" : "Do Not ShowResult");
  RowBytes(log, "Player Status", r.status);
  RowBytes(log, "Player Sit out Flags", r.sit_out);
  log->Line("player cards:");
  // The label is limited to 24 bytes, enough for "Player" plus a two-digit seat.
  for (int32_t s = 0; s < kStudSeats; ++s) {
    char label[24];
    std::snprintf(label, sizeof label, "Player%2d: ", s);
    int32_t cards[kStudCards];
    for (int32_t c = 0; c < kStudCards; ++c) cards[c] = r.cards[s][c];
    Row(log, label, "%s %2d ", cards, r.count[s]);
  }
  if (r.community_present != 0) log->LabelNumber("Community card:", r.community_card);
  log->Line("Player Balances:");
  for (int32_t s = 0; s < kStudSeats; ++s) {
    char line[48];
    std::snprintf(line, sizeof line, "player %d= %10d", s, r.balance[s]);
    log->Line(line);
  }
  static const char* const kPotLines[3] = {"From main port to winner:", "From side port to winner:",
                                           "From second side port to winner:"};
  // Only pot kinds 0 to 2 have a text line; any larger value prints no pot line and is not logged
  // as a number.
  if (r.pot_kind < 3) log->Line(kPotLines[r.pot_kind]);
  log->LabelNumber("Winner amount", r.winner_count);
  // winner_count was checked against kStudMaxWinners at parse time, so the per-winner arrays stay
  // in range.
  for (int32_t i = 0; i < r.winner_count; ++i) {
    log->Line("\tWinner information:");
    log->LabelNumber("\t\tWinner Index", r.winners[i]);
    int32_t cards[kStudCards];
    for (int32_t c = 0; c < kStudCards; ++c) cards[c] = r.winner_cards[i][c];
    Row(log, "\t\tWinner Cards: ", "%s %2d", cards, kStudCards);
    log->LabelNumber("Winner chips", r.chips[i]);
    log->LabelNumber("Rake Return: ", r.rake[i]);
  }
  log->LabelNumber("Main Port Chip Value", r.pots[0]);
  log->LabelNumber("First Side Port Chip Value", r.pots[1]);
  log->LabelNumber("Second Side Port Chip Value", r.pots[2]);
  log->LabelNumber("House Taken Chip Value", r.house_take);
  log->LabelNumber("Timer", r.timer);
}

// Logs the three byte-per-seat rows, then two int lists one player per line, then the table
// fields.
void DumpPlayerStatus(const StudPlayerStatusRecord& r, GameLog* log) {
  log->LabelText("PacketType", "Player Status Packet / Pergame State Packet");
  RowBytes(log, "Player Status", r.status);
  RowBytes(log, "Player Sit out Flags", r.sit_out);
  RowBytes(log, "Player All-in Remainings", r.all_in);
  // Pairs each title with its array so that one loop prints both seat lists in the same format.
  const struct {
    const char* title;
    const int32_t* values;
  } lists[] = {{"Player total chips:", r.total}, {"Player Ante:", r.ante}};
  for (const auto& list : lists) {
    log->Line(list.title);
    for (int32_t s = 0; s < kStudSeats; ++s) {
      char line[48];
      std::snprintf(line, sizeof line, "\tplayer %d= %10d", s, list.values[s]);
      log->Line(line);
    }
  }
  log->LabelNumber("Table Type", r.table_type);
  log->LabelNumber("Timer:", r.timer_ms);
  // The ante amount is shown only when the new-game flag is nonzero.
  if (r.new_game != 0) {
    log->Line("New game flag is set!");
    log->LabelNumber("Ante amount", r.ante_amount);
  }
}

}  // namespace

// Does nothing when the log is null or closed. Types without a dump branch (error, refund, option
// indicate, ask show muck and others) are silently skipped.
void Stud_DumpPacket(uint32_t type, const GameRecord& record, int32_t local_seat, GameLog* log) {
  if (log == nullptr || !log->IsOpen()) return;
  // Each static_cast is valid only when record is the concrete type that Stud_ParsePacket builds
  // for the same type code; any other pairing is undefined behavior.
  switch (type) {
    case SEVENCARDS_PACKET_GAME_STATE:
      DumpGameState(static_cast<const StudGameStateRecord&>(record), local_seat, log);
      return;
    case SEVENCARDS_PACKET_COLLECTION:
      DumpCollection(static_cast<const StudCollectionRecord&>(record), log);
      return;
    case SEVENCARDS_PACKET_FINAL:
      DumpFinal(static_cast<const StudFinalRecord&>(record), log);
      return;
    case SEVENCARDS_PACKET_PLAYER_STATUS:
      DumpPlayerStatus(static_cast<const StudPlayerStatusRecord&>(record), log);
      return;
    case SEVENCARDS_PACKET_ANTE_NOTIFY: {
      const auto& r = static_cast<const StudAnteNotifyRecord&>(record);
      log->LabelText("PacketType", "Ante Packet");
      log->LabelNumber("Player Index", r.seat);
      log->LabelNumber("Ante Amount", r.amount);
      log->LabelNumber("Balance", r.balance);
      return;
    }
    default:
      return;
  }
}
