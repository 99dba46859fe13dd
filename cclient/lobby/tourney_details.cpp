/*
 * Parses a tournament details packet into a TourneyDetailsRecord and merges it into the
 * TourneyDetails copy kept for one tournament. ParseTourneyDetails reads a header and then each
 * part flagged in its parts byte, in a fixed order. OnDetails hands the parsed record to
 * ApplyDetails, which takes it according to `state`: a complete reply replaces the whole copy
 * through TakeWhole, and a partial reply is merged through TakeGeneral, MergePlayers, TakeTables
 * and TakePrizeTable. After player rows change, RankPlayers reorders them and fills `ranks`, and
 * BuildTableEntries and BuildTablePlayers rebuild the table views. TickState drives the paging,
 * retry and reconnection requests, which go out through the `send` callback.
 */
#include "cclient/lobby/tourney_details.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "cclient/base/debug_log.h"
#include "cclient/base/packet_reader.h"
#include "cclient/net/packet_types.h"

namespace {

// The smallest wire size of one record of each counted list, so that a count is checked against
// the bytes left before anything is reserved for it.
constexpr int32_t kRemovalBytes = 4;
// Nineteen bytes: the id, the three 32-bit numbers and one byte for each of the three texts,
// following the read order in ParsePlayers.
constexpr int32_t kNewPlayerBytes = 4 + 1 + 1 + 4 + 4 + 4 + 1;
// An update is counted as only its id and mask byte, because its fields are all optional.
constexpr int32_t kUpdateBytes = 4 + 1;
// A table is its id plus one byte for its name.
constexpr int32_t kTableBytes = 4 + 1;
// A prize row is a single text.
constexpr int32_t kPrizeRowBytes = 1;

// Keeps the read pointer and the bytes left together, and each reader advances both. Every reader
// returns nonzero on failure, so the parse functions can chain reads and return at the first short
// read.
struct Cursor {
  const uint8_t* read;
  int32_t left;
  int U8(uint8_t* out) { return PacketReadU8(out, &read, &left); }
  int U32(uint32_t* out) { return PacketReadU32(out, &read, &left); }
  // Reinterprets the unsigned wire value, so 0xFFFFFFFF reads as -1.
  int I32(int32_t* out) {
    uint32_t value;
    if (U32(&value) != 0) return 1;
    *out = static_cast<int32_t>(value);
    return 0;
  }
  int Text(char* out, int32_t limit) { return PacketReadString(out, limit, &read, &left); }
  // A count of records of at least `record_bytes` each that fit in what is left.
  int Count(uint32_t* out, int32_t record_bytes) {
    // A failed count read leaves `*out` unreliable, so callers return at once.
    if (U32(out) != 0) return 1;
    // Counts with the top bit set are refused.
    if (static_cast<int32_t>(*out) < 0) return 1;
    // For example, with 40 bytes left and 19-byte new-player rows, at most 2 fit, so a count of 3
    // fails before resize allocates anything.
    if (*out > static_cast<uint32_t>(left / record_bytes)) return 1;
    return 0;
  }
};

// The clock restarts at zero, so elapsed time is measured from the moment the value arrives.
void RestartCountdown(TourneyCountdown* countdown, uint32_t seconds) {
  countdown->seconds = static_cast<int32_t>(seconds);
  countdown->clock = 0.0;
}

// Copies the first space-delimited word of level_text after leading spaces. For example, "  Level
// 3 " gives "Level".
void TakeLevelWord(TourneyGeneral* general) {
  const char* text = general->level_text;
  while (*text == ' ') ++text;
  size_t length = 0;
  while (text[length] != '\0' && text[length] != ' ') ++length;
  std::memcpy(general->level_word, text, length);
  general->level_word[length] = '\0';
}

// The mask's bits 0 to 24 each say that one field follows, read in bit order. Fields whose bit is
// clear keep the values copied from `current`, and bits above 24 are ignored.
int ParseGeneral(Cursor& in, TourneyDetailsRecord* record) {
  TourneyGeneral& g = record->general;
  uint32_t mask;
  if (in.U32(&mask) != 0) return 1;
  record->general_fields = mask;
  uint32_t value;
  uint8_t byte;
  // Bits are taken in increasing order, so that order must match the order in which the fields sit
  // on the wire.
  for (int bit = 0; bit < 25; ++bit) {
    if ((mask & (1u << bit)) == 0) continue;
    int fail = 0;
    switch (bit) {
      case 0:
        fail = in.Text(g.name, kTourneyTextBytes);
        if (fail == 0) TourneyCutBracketedWord(g.name);
        break;
      case 1: fail = in.Text(g.subtitle, kTourneyTextBytes); break;
      case 2:
        fail = in.U32(&value);
        if (fail == 0) {
          RestartCountdown(&g.start, value);
          // A numeric start countdown and a start text exclude each other. Since bit 3 is read
          // after bit 2, a record carrying both ends with the text marked as given.
          g.start_text_given = false;
        }
        break;
      case 3:
        fail = in.Text(g.start_text, kTourneyTextBytes);
        if (fail == 0) g.start_text_given = true;
        break;
      case 4: fail = in.Text(g.game, kTourneyTextBytes); break;
      case 5: fail = in.Text(g.start_date, kTourneyTextBytes); break;
      case 6: fail = in.Text(g.start_time, kTourneyTextBytes); break;
      case 7:
        fail = in.U32(&value);
        if (fail == 0) RestartCountdown(&g.second, value);
        break;
      case 8: fail = in.Text(g.buy_in, kTourneyTextBytes); break;
      case 9:
        fail = in.Text(g.rebuys, kTourneyTextBytes);
        // "N/A" in any letter case marks rebuys as unavailable, and any other text marks them
        // available.
        if (fail == 0) g.rebuys_available = strcasecmp(g.rebuys, "N/A") != 0;
        break;
      case 10:
        fail = in.Text(g.addons, kTourneyTextBytes);
        if (fail == 0) g.addons_available = strcasecmp(g.addons, "N/A") != 0;
        break;
      case 11: fail = in.Text(g.further_text, kTourneyTextBytes); break;
      case 12:
        fail = in.Text(g.level_text, kTourneyTextBytes);
        if (fail == 0) TakeLevelWord(&g);
        break;
      case 13:
        fail = in.U32(&value);
        if (fail == 0) RestartCountdown(&g.level_time_left, value);
        break;
      case 14: fail = in.Text(g.current_level, kTourneyTextBytes); break;
      case 15: fail = in.Text(g.next_level, kTourneyTextBytes); break;
      case 16:
        fail = in.U32(&value);
        if (fail == 0) RestartCountdown(&g.next_break, value);
        break;
      case 17:
        fail = in.U8(&byte);
        if (fail == 0) {
          g.state = byte;
          // MergePlayers uses ranks_kept to switch the player list to the rank sort once every row
          // is present.
          g.ranks_kept = byte == TOURNEY_STATE_RUNNING || byte == TOURNEY_STATE_COMPLETED ||
                         byte == TOURNEY_STATE_CANCELED;
        }
        break;
      case 18: fail = in.U32(&g.maximum_players); break;
      case 19: fail = in.U32(&g.minimum_players); break;
      case 20: fail = in.U32(&g.players_eliminated); break;
      case 21: fail = in.U32(&g.rebuys_count); break;
      case 22: fail = in.U32(&g.addons_count); break;
      case 23:
        // The game code is four raw bytes. The fourth is overwritten with a terminator, so it
        // reads as text of at most three characters.
        fail = PacketReadBytes(g.game_code, 4, &in.read, &in.left);
        g.game_code[3] = '\0';
        break;
      case 24: fail = in.U32(&g.starting_chips); break;
    }
    // The first failing field ends the part. Fields read before it stay in record->general, and
    // OnDetails keeps them.
    if (fail != 0) return 1;
  }
  return 0;
}

// A mask byte is followed by up to three counted lists in this order: removals, new players,
// updates.
int ParsePlayers(Cursor& in, TourneyDetailsRecord* record) {
  if (in.U8(&record->player_mask) != 0) return 1;
  uint32_t count;
  if (record->player_mask & TOURNEY_PLAYERS_REMOVED) {
    if (in.Count(&count, kRemovalBytes) != 0) return 1;
    record->removals.resize(count);
    for (uint32_t& id : record->removals) {
      if (in.U32(&id) != 0) return 1;
    }
  }
  if (record->player_mask & TOURNEY_PLAYERS_NEW) {
    if (in.Count(&count, kNewPlayerBytes) != 0) return 1;
    record->new_players.resize(count);
    for (TourneyPlayer& p : record->new_players) {
      // New players are full rows read in a fixed order, with no per-field mask.
      if (in.U32(&p.player_id) != 0 || in.Text(p.name, kTourneyTextBytes) != 0 ||
          in.Text(p.extra_text, kTourneyTextBytes) != 0 || in.I32(&p.table_id) != 0 ||
          in.I32(&p.finish_place) != 0 || in.I32(&p.chips) != 0 ||
          in.Text(p.chips_text, kTourneyTextBytes) != 0) {
        return 1;
      }
    }
  }
  if (record->player_mask & TOURNEY_PLAYERS_UPDATED) {
    if (in.Count(&count, kUpdateBytes) != 0) return 1;
    record->updates.resize(count);
    for (TourneyPlayerUpdate& u : record->updates) {
      TourneyPlayer& p = u.fields;
      // Each update carries an id, a mask byte and only the flagged fields: 0x01 name, 0x02 extra
      // text, 0x04 table, 0x08 finish place, 0x10 chips, 0x20 chips text. MergePlayers applies the
      // same bits.
      if (in.U32(&p.player_id) != 0 || in.U8(&u.mask) != 0) return 1;
      if ((u.mask & 0x01) && in.Text(p.name, kTourneyTextBytes) != 0) return 1;
      if ((u.mask & 0x02) && in.Text(p.extra_text, kTourneyTextBytes) != 0) return 1;
      if ((u.mask & 0x04) && in.I32(&p.table_id) != 0) return 1;
      if ((u.mask & 0x08) && in.I32(&p.finish_place) != 0) return 1;
      if ((u.mask & 0x10) && in.I32(&p.chips) != 0) return 1;
      if ((u.mask & 0x20) && in.Text(p.chips_text, kTourneyTextBytes) != 0) return 1;
    }
  }
  return 0;
}

int ParseTables(Cursor& in, TourneyDetailsRecord* record) {
  uint32_t count;
  if (in.Count(&count, kTableBytes) != 0) return 1;
  // Count has already checked the count against the bytes left, so resize cannot be driven past
  // what the packet could hold.
  record->tables.resize(count);
  for (TourneyTable& t : record->tables) {
    if (in.U32(&t.table_id) != 0 || in.Text(t.name, kTourneyTextBytes) != 0) return 1;
  }
  return 0;
}

// Bits 0x01 to 0x20 of the mask each bring one text. Bit 0x40 carries no data here; TakeGeneral
// reads it as the prize-table-changed flag.
int ParsePrizes(Cursor& in, TourneyDetailsRecord* record) {
  TourneyPrizes& p = record->prizes;
  if (in.U8(&record->prize_mask) != 0) return 1;
  const uint8_t mask = record->prize_mask;
  if ((mask & 0x01) && in.Text(p.guaranteed, kTourneyTextBytes) != 0) return 1;
  if ((mask & 0x02) && in.Text(p.current_pool, kTourneyTextBytes) != 0) return 1;
  if ((mask & 0x04) && in.Text(p.places_paid, kTourneyPlacesPaidBytes) != 0) return 1;
  if ((mask & 0x08) && in.Text(p.first, kTourneyTextBytes) != 0) return 1;
  if ((mask & 0x10) && in.Text(p.second, kTourneyTextBytes) != 0) return 1;
  if ((mask & 0x20) && in.Text(p.third, kTourneyTextBytes) != 0) return 1;
  return 0;
}

int ParsePrizeTable(Cursor& in, TourneyDetailsRecord* record) {
  uint32_t count;
  if (in.Count(&count, kPrizeRowBytes) != 0) return 1;
  // Only reserves, so a failure partway keeps the rows already read.
  record->prize_rows.reserve(count);
  char row[kTourneyPrizeRowBytes];
  for (uint32_t i = 0; i < count; ++i) {
    if (in.Text(row, kTourneyPrizeRowBytes) != 0) return 1;
    record->prize_rows.emplace_back(row);
  }
  return 0;
}

// Only the data-bearing part bits are tested; the COMPLETE and WATCH bits are left out. This lets
// ApplyDetails recognise a complete reply that carries nothing.
bool HasAnyPart(uint8_t parts) {
  return (parts & (TOURNEY_PART_GENERAL | TOURNEY_PART_PLAYERS | TOURNEY_PART_TABLES |
                   TOURNEY_PART_PRIZES | TOURNEY_PART_PRIZE_TABLE | TOURNEY_PART_REGISTRATION)) != 0;
}

// Writes big-endian. For example, 0x01020304 becomes 01 02 03 04.
void PutU32(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}

}  // namespace

// Cuts the text from '[' through ']', but only when both are present, ']' comes after '[' and
// something follows ']'. "Daily [Turbo] 50" becomes "Daily  50", while "Daily [Turbo]" stays as it
// is.
void TourneyCutBracketedWord(char* name) {
  char* open = std::strchr(name, '[');
  char* close = std::strchr(name, ']');
  if (open == nullptr || close == nullptr || close < open || close[1] == '\0') return;
  // The length includes the terminator, so the shortened string stays terminated.
  std::memmove(open, close + 1, std::strlen(close + 1) + 1);
}

// record->general starts as a copy of `current`, so a partial general part adds onto the kept
// values. The result names the first part that failed.
int ParseTourneyDetails(const uint8_t* payload, int32_t length, const TourneyGeneral& current,
                        TourneyDetailsRecord* record) {
  Cursor in{payload, length};
  record->general = current;
  if (in.U32(&record->registered_count) != 0 || in.U8(&record->parts) != 0) {
    return TOURNEY_PARSE_HEADER;
  }
  const uint8_t parts = record->parts;
  if ((parts & TOURNEY_PART_GENERAL) && ParseGeneral(in, record) != 0) return TOURNEY_PARSE_GENERAL;
  if ((parts & TOURNEY_PART_PLAYERS) && ParsePlayers(in, record) != 0) return TOURNEY_PARSE_PLAYERS;
  if ((parts & TOURNEY_PART_TABLES) && ParseTables(in, record) != 0) return TOURNEY_PARSE_TABLES;
  if ((parts & TOURNEY_PART_PRIZES) && ParsePrizes(in, record) != 0) return TOURNEY_PARSE_PRIZES;
  if ((parts & TOURNEY_PART_PRIZE_TABLE) && ParsePrizeTable(in, record) != 0) {
    return TOURNEY_PARSE_PRIZE_TABLE;
  }
  if ((parts & TOURNEY_PART_REGISTRATION) && in.U8(&record->registration) != 0) {
    return TOURNEY_PARSE_REGISTRATION;
  }
  return TOURNEY_PARSE_OK;
}

// Starts empty and logged out.
TourneyDetails::TourneyDetails() { Reset(false); }

void TourneyDetails::Reset(bool now_logged_in) {
  state = TOURNEY_DETAILS_NONE;
  registered_count = 0;
  general = TourneyGeneral{};
  prizes = TourneyPrizes{};
  // Starts true, so after the first full copy the prize table is asked for if the pool view is
  // open, unless that reply's prizes or prize table part settles it.
  prize_table_changed = true;
  pending_prize_rows.clear();
  registration_known = false;
  registration_open = false;
  registered = false;
  logged_in = now_logged_in;
  watch_applies = false;
  winner_name[0] = '\0';
  players.clear();
  ranks.clear();
  highest_player_id = -1;
  finished_rows = 0;
  player_sort = 0;
  chosen_player_id = -1;
  own_player_id = -1;
  own_row = -1;
  ClearTables();
  table_sort = 1;
  table_players.clear();
  // Sized to kTourneyTablePlayersShown, the cap that BuildTablePlayers keeps.
  table_players.reserve(kTourneyTablePlayersShown);
  table_player_sort = 1;
  chosen_table_player_id = -1;
  refresh_clock = 0.0;
  page_clock = 0.0;
  retry_count = 0;
}

// Builds a 10-byte request: the tournament id, a flag byte, the highest player id already held (0
// when asking for everything) and a zero. Nothing is sent when `send` is empty.
void TourneyDetails::RequestDetails(bool everything, bool next_players, bool prize_table,
                                    bool resume) {
  uint8_t packet[10];
  PutU32(packet, tourney_id);
  packet[4] = static_cast<uint8_t>((everything ? TOURNEY_ASK_EVERYTHING : 0) |
                                   (next_players ? TOURNEY_ASK_NEXT_PLAYERS : 0) |
                                   (prize_table ? TOURNEY_ASK_PRIZE_TABLE : 0) |
                                   (resume ? TOURNEY_ASK_RESUME : 0));
  PutU32(packet + 5, everything ? 0u : static_cast<uint32_t>(highest_player_id));
  packet[9] = 0;
  watch_reported = false;
  if (send) send(PACKETTYPE_TOURNEYDETAILSREQUEST, packet, sizeof(packet));
}

// Builds a 6-byte status request: the id, one flag byte and a zero.
void TourneyDetails::SendStatus(uint8_t flag) {
  uint8_t packet[6];
  PutU32(packet, tourney_id);
  packet[4] = flag;
  packet[5] = 0;
  if (send) send(PACKETTYPE_TOURNEYSTATUSREQUEST, packet, sizeof(packet));
}

void TourneyDetails::AskFullCopy() {
  // FULL_REQUESTED makes ApplyDetails ignore partial replies until a complete one arrives.
  state = TOURNEY_DETAILS_FULL_REQUESTED;
  RequestDetails(true, false, false, false);
  // Restarting the clock makes TickState repeat the request if no reply comes within
  // kTourneyRefreshSeconds.
  refresh_clock = 0.0;
}

int TourneyDetails::OnDetails(const uint8_t* payload, uint32_t length) {
  TourneyDetailsRecord record;
  // Clamps the length so it fits the cursor's signed byte count.
  const int32_t left = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
  const int result = ParseTourneyDetails(payload, left, general, &record);
  if (result != TOURNEY_PARSE_OK) {
    DebugLog_WriteLevel(1, "Tournament details cut short (%d), length %u\n", result, length);
    // The general fields read before the cut keep their new values; nothing else is taken.
    if (result != TOURNEY_PARSE_HEADER && (record.parts & TOURNEY_PART_GENERAL) != 0) general = record.general;
    return result;
  }
  // The callback sees the incoming state before anything in the kept copy changes.
  if (before_apply) before_apply(record.general.state);
  ApplyDetails(record);
  return 0;
}

// Takes the header count, the watch flag, the general fields, only the prize texts flagged in the
// mask, and the registration bits.
void TourneyDetails::TakeGeneral(const TourneyDetailsRecord& record) {
  registered_count = record.registered_count;
  watch_applies = (record.parts & TOURNEY_PART_WATCH) != 0;
  if (record.parts & TOURNEY_PART_GENERAL) {
    general = record.general;
    // When a state arrives that is not COMPLETED, the winner from an earlier completion is
    // cleared.
    if ((record.general_fields & (1u << 17)) && general.state != TOURNEY_STATE_COMPLETED) {
      winner_name[0] = '\0';
    }
  }
  if (record.parts & TOURNEY_PART_PRIZES) {
    const uint8_t mask = record.prize_mask;
    const TourneyPrizes& in = record.prizes;
    if (mask & 0x01) std::memcpy(prizes.guaranteed, in.guaranteed, sizeof(in.guaranteed));
    if (mask & 0x02) std::memcpy(prizes.current_pool, in.current_pool, sizeof(in.current_pool));
    if (mask & 0x04) std::memcpy(prizes.places_paid, in.places_paid, sizeof(in.places_paid));
    if (mask & 0x08) std::memcpy(prizes.first, in.first, sizeof(in.first));
    if (mask & 0x10) std::memcpy(prizes.second, in.second, sizeof(in.second));
    if (mask & 0x20) std::memcpy(prizes.third, in.third, sizeof(in.third));
    prize_table_changed = (mask & 0x40) != 0;
  }
  if (record.parts & TOURNEY_PART_REGISTRATION) {
    registration_known = true;
    // Bit 0x01 of the registration byte means registration is open and bit 0x04 means registered;
    // other bits are not read.
    registration_open = (record.registration & 0x01) != 0;
    registered = (record.registration & 0x04) != 0;
  }
}

void TourneyDetails::ClearTables() {
  tables.clear();
  table_entries.clear();
  chosen_table_id = -1;
  chosen_table_row = -1;
  // Table indexes point into `tables`, so every player's index is dropped along with them.
  for (TourneyPlayer& p : players) p.table_index = -1;
}

// Replaces the whole copy. Before any merge the state is at least FULL_REQUESTED, never
// UP_TO_DATE, so MergePlayers runs lenient here.
void TourneyDetails::TakeWhole(TourneyDetailsRecord& record) {
  if (state == TOURNEY_DETAILS_NONE) state = TOURNEY_DETAILS_FULL_REQUESTED;
  TakeGeneral(record);
  players.clear();
  ranks.clear();
  highest_player_id = -1;
  own_row = -1;
  ClearTables();
  if (record.parts & TOURNEY_PART_PLAYERS) (void)MergePlayers(record, true);
  // Tables are taken after the players because TakeTables drops them when no player rows exist.
  TakeTables(record);
  const bool has_players = (record.parts & TOURNEY_PART_PLAYERS) != 0;
  // The first page ends the copy when there are no players, when the last-page flag is set, or
  // when it holds fewer than kTourneyFirstPageSize rows.
  if (!has_players || (record.player_mask & TOURNEY_PLAYERS_LAST_PAGE) ||
      record.new_players.size() < kTourneyFirstPageSize) {
    state = TOURNEY_DETAILS_UP_TO_DATE;
  } else {
    // A page clock of -1 makes TickState wait one second before asking for the next page.
    page_clock = -1.0;
    state = TOURNEY_DETAILS_COLLECTING;
  }
  TakePrizeTable(record);
  // The prize table is asked for only when the server marked it changed and the pool view is open.
  if (prize_table_changed && prize_pool_open) RequestDetails(false, false, true, false);
}

void TourneyDetails::TakeTables(TourneyDetailsRecord& record) {
  // A tables part that arrives while no player rows are held is dropped.
  if ((record.parts & TOURNEY_PART_TABLES) == 0 || players.empty()) return;
  ClearTables();
  tables = std::move(record.tables);
  FindTableIndexes();
  RankPlayers();
  BuildTableEntries();
}

void TourneyDetails::TakePrizeTable(TourneyDetailsRecord& record) {
  if ((record.parts & TOURNEY_PART_PRIZE_TABLE) == 0) return;
  prize_table_changed = false;
  // The rows wait in pending_prize_rows, with prize_rows_arrived set, for whoever shows them.
  pending_prize_rows = std::move(record.prize_rows);
  prize_rows_arrived = true;
}

// A complete reply with no registrations and no data part asks for the view to close. Otherwise
// the reply is handled by state, and `redraw` is set only when the switch breaks rather than
// returns.
void TourneyDetails::ApplyDetails(TourneyDetailsRecord& record) {
  const bool complete = (record.parts & TOURNEY_PART_COMPLETE) != 0;
  if (record.registered_count == 0 && complete && !HasAnyPart(record.parts)) {
    close_requested = true;
    return;
  }
  const bool has_players = (record.parts & TOURNEY_PART_PLAYERS) != 0;
  const bool paged = (record.player_mask & TOURNEY_PLAYERS_PAGED) != 0;
  switch (state) {
    case TOURNEY_DETAILS_NONE:
    case TOURNEY_DETAILS_FULL_REQUESTED:
      // Before the first complete copy, partial replies are ignored.
      if (!complete) return;
      TakeWhole(record);
      break;
    case TOURNEY_DETAILS_COLLECTING:
      if (complete) {
        state = TOURNEY_DETAILS_FULL_REQUESTED;
        TakeWhole(record);
        break;
      }
      TakeGeneral(record);
      // The state is COLLECTING here, so MergePlayers is lenient. New rows are taken only when the
      // reply is flagged as a page.
      if (has_players && MergePlayers(record, paged) < 0) AskFullCopy();
      TakeTables(record);
      TakePrizeTable(record);
      // Paging moves on only if no full copy was asked for and this reply is a page.
      if (state != TOURNEY_DETAILS_COLLECTING || !paged) break;
      // A page shorter than kTourneyLaterPageSize, or one flagged as last, ends the collection.
      if ((record.player_mask & TOURNEY_PLAYERS_LAST_PAGE) ||
          record.new_players.size() < kTourneyLaterPageSize) {
        state = TOURNEY_DETAILS_UP_TO_DATE;
        if (prize_table_changed && prize_pool_open) RequestDetails(false, false, true, false);
      } else {
        page_clock = -1.0;
      }
      break;
    case TOURNEY_DETAILS_UP_TO_DATE:
      if (complete) {
        state = TOURNEY_DETAILS_FULL_REQUESTED;
        TakeWhole(record);
        break;
      }
      TakeGeneral(record);
      // In UP_TO_DATE, unpaged player news is merged strictly, and any mismatch asks for a full
      // copy. A state change to RUNNING with no player part still re-ranks the rows.
      if (has_players && !paged) {
        if (MergePlayers(record, true) < 0) AskFullCopy();
      } else if (!has_players && (record.general_fields & (1u << 17)) &&
                 general.state == TOURNEY_STATE_RUNNING) {
        AfterPlayersChanged();
      }
      TakeTables(record);
      TakePrizeTable(record);
      // After merging, a copy whose counts disagree with the header is replaced with a full copy.
      if (state == TOURNEY_DETAILS_UP_TO_DATE && !CopyIsConsistent(record)) AskFullCopy();
      if (state == TOURNEY_DETAILS_UP_TO_DATE && prize_table_changed && prize_pool_open) {
        RequestDetails(false, false, true, false);
      }
      break;
    default:  // link lost: the full copy asked for on reconnection replaces everything
      return;
  }
  redraw = true;
}

// For example, with 50 registered and 49 rows held this is false. While running, if elimination
// news arrived, the finished rows must equal players_eliminated.
bool TourneyDetails::CopyIsConsistent(const TourneyDetailsRecord& record) const {
  if (players.size() != registered_count) return false;
  const bool eliminated_news = (record.general_fields & (1u << 20)) ||
                               (record.player_mask & TOURNEY_PLAYERS_UPDATED);
  if (general.state == TOURNEY_STATE_RUNNING && eliminated_news) {
    const auto finished = std::count_if(players.begin(), players.end(),
                                        [](const TourneyPlayer& p) { return p.finish_place > 0; });
    if (static_cast<uint32_t>(finished) != general.players_eliminated) return false;
  }
  return true;
}

// A linear search that returns the row index, or -1.
int32_t TourneyDetails::FindPlayer(uint32_t player_id) const {
  for (size_t i = 0; i < players.size(); ++i) {
    if (players[i].player_id == player_id) return static_cast<int32_t>(i);
  }
  return -1;
}

// Negative table ids never match and return -1.
int32_t TourneyDetails::FindTable(int32_t table_id) const {
  if (table_id < 0) return -1;
  for (size_t i = 0; i < tables.size(); ++i) {
    if (tables[i].table_id == static_cast<uint32_t>(table_id)) return static_cast<int32_t>(i);
  }
  return -1;
}

void TourneyDetails::FindTableIndexes() {
  for (TourneyPlayer& p : players) p.table_index = FindTable(p.table_id);
}

// Merges in this order: updates, new arrivals, removals, then appending the arrivals. It is strict
// only in UP_TO_DATE, where any mismatch returns -1 to -5 and all rows already changed stay
// changed. Otherwise it returns 0.
int TourneyDetails::MergePlayers(TourneyDetailsRecord& record, bool take_new_players) {
  const bool strict = state == TOURNEY_DETAILS_UP_TO_DATE;
  if ((record.general_fields & (1u << 17)) && record.general.state == TOURNEY_STATE_COMPLETED) {
    wins_column = true;
  }
  const size_t rows = players.size();
  const uint8_t mask = record.player_mask;
  if (mask & TOURNEY_PLAYERS_UPDATED) {
    // Strict: the updates and removals together cannot outnumber the rows held.
    if (strict && (rows == 0 || record.updates.size() + record.removals.size() > rows)) return -3;
    for (const TourneyPlayerUpdate& u : record.updates) {
      const int32_t row = FindPlayer(u.fields.player_id);
      if (row < 0) {
        if (strict) return -4;
        continue;
      }
      TourneyPlayer& p = players[static_cast<size_t>(row)];
      if (u.mask & 0x01) std::memcpy(p.name, u.fields.name, sizeof(p.name));
      if (u.mask & 0x02) std::memcpy(p.extra_text, u.fields.extra_text, sizeof(p.extra_text));
      if (u.mask & 0x04) {
        p.table_id = u.fields.table_id;
        p.table_index = FindTable(p.table_id);
      }
      if (u.mask & 0x08) p.finish_place = u.fields.finish_place;
      if (u.mask & 0x10) p.chips = u.fields.chips;
      if (u.mask & 0x20) std::memcpy(p.chips_text, u.fields.chips_text, sizeof(p.chips_text));
    }
  }
  std::vector<TourneyPlayer> arrived;
  if (take_new_players && (mask & TOURNEY_PLAYERS_NEW)) {
    arrived.reserve(record.new_players.size());
    for (TourneyPlayer& p : record.new_players) {
      const int64_t id = p.player_id;
      // Ids at or below the highest seen are checked for duplicates. A duplicate already held is
      // skipped, and any other such id fails in strict mode. Higher ids raise highest_player_id,
      // which the next page request sends.
      if (id <= highest_player_id) {
        const bool held = FindPlayer(p.player_id) >= 0 ||
                          std::any_of(arrived.begin(), arrived.end(), [&](const TourneyPlayer& a) {
                            return a.player_id == p.player_id;
                          });
        if (held) continue;
        if (strict) return -5;
      } else {
        highest_player_id = id;
      }
      p.table_index = FindTable(p.table_id);
      // When logged in, the own row is found by a case-insensitive name match with user_name.
      if (logged_in && own_player_id < 0 && !user_name.empty() &&
          strcasecmp(p.name, user_name.c_str()) == 0) {
        registered = true;
        own_player_id = p.player_id;
      }
      arrived.push_back(p);
    }
  }
  if (mask & TOURNEY_PLAYERS_REMOVED) {
    // Strict: every removal is checked before any row is erased.
    if (strict) {
      if (rows == 0 || record.removals.size() > rows) return -1;
      for (uint32_t id : record.removals) {
        if (FindPlayer(id) < 0) return -2;
      }
    }
    for (uint32_t id : record.removals) {
      const int32_t row = FindPlayer(id);
      if (row < 0) continue;
      players.erase(players.begin() + row);
      if (static_cast<int64_t>(id) == own_player_id) {
        registered = false;
        own_player_id = -1;
      }
      if (static_cast<int64_t>(id) == chosen_player_id) chosen_player_id = -1;
    }
  }
  // Arrivals are appended after the removals, so a removal in the same record cannot hit a player
  // who just arrived.
  players.insert(players.end(), arrived.begin(), arrived.end());
  ranks.clear();
  own_row = own_player_id >= 0 ? FindPlayer(static_cast<uint32_t>(own_player_id)) : -1;
  // Strict: if the own row has gone, the player is no longer registered.
  if (own_row < 0 && strict) registered = false;
  // With no sort chosen, switches to the rank sort (code 4) once ranks are kept and every
  // registered row is present.
  if (player_sort == 0 && general.ranks_kept && players.size() == registered_count) {
    player_sort = 4;
  }
  AfterPlayersChanged();
  return 0;
}

void TourneyDetails::AfterPlayersChanged() {
  RankPlayers();
  BuildTableEntries();
}

// Fewer than two rows are left alone. While rows are still paging in, each rank is just the finish
// place or 0 and the order stays. Once all rows are present, rows are ranked, reordered for
// display, and `ranks` runs parallel to `players`.
void TourneyDetails::RankPlayers() {
  const size_t n = players.size();
  if (n < 2) return;
  if (n < registered_count) {
    // Still paging in: ranks are what the finished rows say; the order stays.
    ranks.resize(n);
    for (size_t i = 0; i < n; ++i) ranks[i] = players[i].finish_place > 0 ? players[i].finish_place : 0;
    return;
  }
  std::vector<int32_t> rank_of(n, 0);
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  {
    // Negative finish places are clamped to 0, so those rows count as still playing.
    for (TourneyPlayer& p : players) p.finish_place = std::max(p.finish_place, 0);
    // Playing rows by chips (largest first), then finished rows by finish place.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      const TourneyPlayer& pa = players[a];
      const TourneyPlayer& pb = players[b];
      const bool a_playing = pa.finish_place == 0;
      const bool b_playing = pb.finish_place == 0;
      if (a_playing != b_playing) return a_playing;
      if (a_playing) return pa.chips > pb.chips;
      return pa.finish_place < pb.finish_place;
    });
    int32_t playing = 0;
    for (size_t i = 0; i < n; ++i) {
      if (players[order[i]].finish_place == 0) ++playing;
    }
    finished_rows = static_cast<int32_t>(n) - playing;
    for (size_t i = 0; i < n; ++i) {
      const TourneyPlayer& p = players[order[i]];
      if (p.finish_place > 0) {
        // A completed tournament ranks finished rows by finish place; otherwise they rank by
        // position. Playing rows with chips 500, 500 and 300 get ranks 1, 1 and 3.
        rank_of[order[i]] = general.state == TOURNEY_STATE_COMPLETED ? p.finish_place
                                                                     : static_cast<int32_t>(i + 1);
      } else if (i > 0 && players[order[i - 1]].chips == p.chips) {
        rank_of[order[i]] = rank_of[order[i - 1]];  // equal chips share a rank
      } else {
        rank_of[order[i]] = static_cast<int32_t>(i + 1);
      }
    }
  }
  // Display order: the ranked order, re-sorted by the chosen column.
  const int32_t code = player_sort < 0 ? -player_sort : player_sort;
  auto by = [&](auto less) { std::stable_sort(order.begin(), order.end(), less); };
  if (code == 1) {
    by([&](size_t a, size_t b) { return strcasecmp(players[a].name, players[b].name) < 0; });
  } else if (code == 2) {
    by([&](size_t a, size_t b) { return players[a].table_index < players[b].table_index; });
  } else if (code == 4) {
    by([&](size_t a, size_t b) { return rank_of[a] < rank_of[b]; });
  }
  std::vector<TourneyPlayer> sorted;
  sorted.reserve(n);
  ranks.clear();
  for (size_t i : order) {
    sorted.push_back(players[i]);
    ranks.push_back(rank_of[i]);
  }
  players = std::move(sorted);
  // The rows have moved, so the own row is looked up again.
  own_row = own_player_id >= 0 ? FindPlayer(static_cast<uint32_t>(own_player_id)) : -1;
  for (const TourneyPlayer& p : players) {
    // The winner is the row with finish place 1, taken only when the tournament is completed.
    if (p.finish_place == 1 && general.state == TOURNEY_STATE_COMPLETED) {
      std::memcpy(winner_name, p.name, sizeof(winner_name));
    }
  }
}

// Makes one entry per table that holds a player with a positive table id, recording the smallest
// and biggest chips, and sorts the entries by the sign-free table_sort. The chosen table is kept
// if it is still listed, and a lone table is chosen automatically.
void TourneyDetails::BuildTableEntries() {
  std::vector<TourneyTableEntry> entries;
  for (size_t t = 0; t < tables.size(); ++t) {
    TourneyTableEntry entry;
    entry.table_index = static_cast<int32_t>(t);
    for (const TourneyPlayer& p : players) {
      if (p.table_id <= 0 || p.table_index != static_cast<int32_t>(t)) continue;
      if (entry.player_count == 0 || p.chips > entry.biggest_chips) entry.biggest_chips = p.chips;
      if (entry.player_count == 0 || p.chips < entry.smallest_chips) entry.smallest_chips = p.chips;
      ++entry.player_count;
    }
    if (entry.player_count > 0) entries.push_back(entry);
  }
  const int32_t code = table_sort < 0 ? -table_sort : table_sort;
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const TourneyTableEntry& a, const TourneyTableEntry& b) {
                     switch (code) {
                       case 1:
                         return std::strcmp(tables[a.table_index].name, tables[b.table_index].name) < 0;
                       case 2: return a.player_count < b.player_count;
                       case 3: return a.biggest_chips < b.biggest_chips;
                       case 4: return a.smallest_chips < b.smallest_chips;
                       default: return false;
                     }
                   });
  table_entries = std::move(entries);
  chosen_table_row = -1;
  for (size_t i = 0; i < table_entries.size(); ++i) {
    if (tables[table_entries[i].table_index].table_id == chosen_table_id) {
      chosen_table_row = static_cast<int32_t>(i);
    }
  }
  // A chosen table that is no longer listed is forgotten.
  if (chosen_table_row < 0) chosen_table_id = -1;
  if (table_entries.size() == 1 && chosen_table_id < 0) {
    chosen_table_row = 0;
    chosen_table_id = tables[table_entries[0].table_index].table_id;
  }
  BuildTablePlayers();
}

// Takes the players at the chosen table, up to kTourneyTablePlayersShown, in current row order.
// Sort code 1 sorts by name and code 2 by chips ascending; other codes keep that order.
void TourneyDetails::BuildTablePlayers() {
  table_players.clear();
  if (chosen_table_id < 0) return;
  for (const TourneyPlayer& p : players) {
    if (p.table_id == chosen_table_id && table_players.size() < kTourneyTablePlayersShown) {
      table_players.push_back(p);
    }
  }
  const int32_t code = table_player_sort < 0 ? -table_player_sort : table_player_sort;
  std::stable_sort(table_players.begin(), table_players.end(),
                   [&](const TourneyPlayer& a, const TourneyPlayer& b) {
                     if (code == 1) return strcasecmp(a.name, b.name) < 0;
                     if (code == 2) return a.chips < b.chips;
                     return false;
                   });
}

// The first case-insensitive name match becomes the own row. When not logged in, the player is
// never registered.
void TourneyDetails::FindOwnRow() {
  own_row = -1;
  own_player_id = -1;
  if (!logged_in) {
    registered = false;
    return;
  }
  for (size_t i = 0; i < players.size(); ++i) {
    if (!user_name.empty() && strcasecmp(players[i].name, user_name.c_str()) == 0) {
      own_row = static_cast<int32_t>(i);
      own_player_id = players[i].player_id;
      registered = true;
      return;
    }
  }
}

// Once out of NONE, a tick with link quality 0 marks the link lost, and the next tick with a link
// asks for a full copy. NONE and FULL_REQUESTED repeat the full request every
// kTourneyRefreshSeconds. In COLLECTING, a negative page clock is the delay before the next page,
// and a positive one times the wait for it.
void TourneyDetails::TickState(double elapsed_seconds, uint32_t link_quality) {
  if (state != TOURNEY_DETAILS_NONE) {
    if (link_quality == 0) {
      state = TOURNEY_DETAILS_LINK_LOST;
      return;
    }
    if (state == TOURNEY_DETAILS_LINK_LOST) {
      AskFullCopy();
      return;
    }
  }
  switch (state) {
    case TOURNEY_DETAILS_NONE:
    case TOURNEY_DETAILS_FULL_REQUESTED:
      refresh_clock += elapsed_seconds;
      if (refresh_clock >= kTourneyRefreshSeconds &&
          (state != TOURNEY_DETAILS_NONE || link_quality > 0)) {
        RequestDetails(true, false, false, false);
        refresh_clock = 0.0;
      }
      break;
    case TOURNEY_DETAILS_COLLECTING:
      if (page_clock < 0.0) {
        page_clock += elapsed_seconds;
        if (page_clock >= 0.0) {
          RequestDetails(false, true, false, false);
          page_clock = 0.0;
        }
        break;
      }
      page_clock += elapsed_seconds;
      if (page_clock >= kTourneyRefreshSeconds) {
        ++retry_count;
        // The first timeout asks for the page again; a later one gives up paging and asks for a
        // full copy.
        if (retry_count <= 1) {
          RequestDetails(false, true, false, false);
          page_clock = 0.0;
        } else {
          AskFullCopy();
        }
      }
      break;
    default:
      break;
  }
}
