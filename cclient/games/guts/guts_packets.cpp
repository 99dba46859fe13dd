/*
 * Turns Guts packet payloads into typed records and writes them to the game log. Guts_ParsePacket
 * first has PacketRules_Check test the length for the type. One parser per type then reads the
 * fields in wire order through a PacketFieldReader. A parser returning null, or a reader that has
 * failed, drops the packet, with a per-type log line where one exists. Guts_DumpPacket casts the
 * record by the same type number, so it must get the type the record was parsed with. The last
 * three functions decode status bytes, allowed decisions and a reveal pause.
 */
#include "cclient/games/guts/guts_packets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cclient/games/kit/game_log.h"
#include "cclient/games/kit/packet_dump.h"

namespace {

// A null log drops the line.
void LogLine(GameLog* log, const char* text) {
  if (log != nullptr) log->Line(text);
}

// Reads the block most packets share: game type, hand number, then per-seat status, sit-out flags
// and balances. The final packet has a byte inside this block and reads it field by field instead.
void ReadBlock(PacketFieldReader& r, GutsPlayerBlock* block) {
  r.U8(&block->game_type);
  r.U32(&block->hand_number);
  r.Bytes(block->status, kGutsSeats);
  r.Bytes(block->sit_out, kGutsSeats);
  r.U32s(block->balance, kGutsSeats);
}

std::unique_ptr<GameRecord> ParseError(PacketFieldReader& r) {
  auto record = std::make_unique<GutsErrorRecord>();
  r.U8(&record->code);
  return record;
}

std::unique_ptr<GameRecord> ParsePregame(PacketFieldReader& r) {
  auto record = std::make_unique<GutsPregameRecord>();
  ReadBlock(r, &record->block);
  r.Bytes(record->ante_allowed, kGutsSeats);
  r.U32(&record->standard_ante);
  r.U32s(record->current_ante, kGutsSeats);
  r.Bytes(record->refund, kGutsSeats);
  r.U32(&record->pot);
  r.U32(&record->timer_ms);
  r.Bytes(record->timer_flags, kGutsSeats);
  return record;
}

std::unique_ptr<GameRecord> ParseCollection(PacketFieldReader& r) {
  auto record = std::make_unique<GutsCollectionRecord>();
  ReadBlock(r, &record->block);
  r.U32s(record->current_ante, kGutsSeats);
  r.U32(&record->main_pot_final);
  r.U32(&record->to_house_take);
  r.U32(&record->house_take_final);
  return record;
}

std::unique_ptr<GameRecord> ParseGameState(PacketFieldReader& r) {
  auto record = std::make_unique<GutsGameStateRecord>();
  ReadBlock(r, &record->block);
  r.U32(&record->main_pot);
  r.U32(&record->house_taken);
  r.U8(&record->deal_card);
  r.Bytes(record->card_count, kGutsSeats);
  r.Bytes(record->local_cards, kGutsHandCards);
  r.U8(&record->allowed);
  r.U32(&record->timer_ms);
  // allow_in and allow_out are decoded once here, so the dump and the table see the same result.
  Guts_AllowedDecisions(record->allowed, &record->allow_in, &record->allow_out);
  return record;
}

// The final packet: a fixed head, n winner seats, the winning text, the cards and the timer, and
// in the per-winner form the other winners' chips and every winner's rake return. The bytes left
// after the text's length tell the form.
std::unique_ptr<GameRecord> ParseFinal(PacketFieldReader& r, GameLog* log) {
  auto record = std::make_unique<GutsFinalRecord>();
  GutsPlayerBlock& block = record->block;
  r.U8(&block.game_type);
  r.U32(&block.hand_number);
  r.U8(&record->show_winner);
  r.Bytes(block.status, kGutsSeats);
  r.Bytes(block.sit_out, kGutsSeats);
  r.U32s(block.balance, kGutsSeats);
  r.U32(&record->main_pot);
  r.U32(&record->to_house_take);
  r.U32(&record->house_taken);
  r.U8(&record->winner_count);
  const int32_t n = record->winner_count;
  // The record holds ten winners; a packet that names more cannot be shown.
  if (!r.ok() || n > kGutsSeats || r.left() < n + 49) return nullptr;
  r.U32(&record->winner_chips[0]);
  r.Bytes(record->winner_seats, n);
  uint8_t text_length = 0;
  r.U8(&text_length);
  // The text needs one spare byte for the terminating zero written below.
  if (!r.ok() || text_length > kGutsWinningTextSize - 1) return nullptr;
  const int32_t left = r.left();
  // single is what the short form has left after the length byte: the text plus 44 bytes of card
  // counts, cards and timer. The per-winner form adds n - 1 chip values and n rake returns, that
  // is 8n - 4 bytes. Example: with n = 2 and a 5-byte text, 49 left is the short form and 61 the
  // per-winner form.
  const int32_t single = text_length + 44;
  if (left == single) {
    record->per_winner = false;
  } else if (n >= 1 && left == single + 8 * n - 4) {
    record->per_winner = true;
  } else {
    return nullptr;
  }
  r.Bytes(record->winning_text, text_length);
  record->winning_text[text_length] = '\0';
  r.Bytes(record->card_count, kGutsSeats);
  for (auto& hand : record->cards) r.Bytes(hand, kGutsHandCards);
  r.U32(&record->timer_ms);
  if (record->per_winner) {
    r.U32s(record->winner_chips + 1, n - 1);
    r.U32s(record->rake_return, n);
  } else {
    // In the short form every winner shows the first winner's chips, and rake_return is not read.
    for (int32_t i = 1; i < n; ++i) record->winner_chips[i] = record->winner_chips[0];
  }
  if (!r.ok()) return nullptr;
  (void)log;
  return record;
}

std::unique_ptr<GameRecord> ParseStatus(PacketFieldReader& r) {
  auto record = std::make_unique<GutsStatusRecord>();
  r.U8(&record->game_type);
  r.Bytes(record->status, kGutsSeats);
  r.Bytes(record->sit_out, kGutsSeats);
  r.U32s(record->balance, kGutsSeats);
  return record;
}

std::unique_ptr<GameRecord> ParseShowBack(PacketFieldReader& r) {
  // The byte is read and dropped so the reader's check covers it; the record carries no data.
  uint8_t unused = 0;
  r.U8(&unused);
  return std::make_unique<GameRecord>();
}

std::unique_ptr<GameRecord> ParseAnteRefund(PacketFieldReader& r) {
  auto record = std::make_unique<GutsAnteRefundRecord>();
  ReadBlock(r, &record->block);
  r.U32(&record->pot);
  r.U32s(record->current_ante, kGutsSeats);
  r.Bytes(record->refund, kGutsSeats);
  return record;
}

std::unique_ptr<GameRecord> ParseActionNotify(PacketFieldReader& r) {
  auto record = std::make_unique<GutsActionNotifyRecord>();
  ReadBlock(r, &record->block);
  r.U32(&record->main_pot);
  r.U32(&record->house_taken);
  r.Bytes(record->decision, kGutsSeats);
  r.Bytes(record->muck, kGutsSeats);
  r.Bytes(record->card_count, kGutsSeats);
  for (auto& hand : record->cards) r.Bytes(hand, kGutsHandCards);
  return record;
}

std::unique_ptr<GameRecord> ParseBalanceNotice(PacketFieldReader& r) {
  auto record = std::make_unique<GutsBalanceNoticeRecord>();
  r.U8(&record->kind);
  r.U32(&record->minimum);
  return record;
}

std::unique_ptr<GameRecord> ParseClearTable(PacketFieldReader& r) {
  auto record = std::make_unique<GutsClearTableRecord>();
  r.U32(&record->unused);
  r.U32s(record->balance, kGutsSeats);
  return record;
}

// Only these types have a text. An error, balance-notice or clear-table packet that fails to read
// is dropped silently.
const char* ReadFailureText(uint32_t type) {
  switch (type) {
    case GUTS_PACKET_PREGAME_STATE: return "Not valid pregame state packet!";
    case GUTS_PACKET_COLLECTION: return "not valid collection packet!";
    case GUTS_PACKET_GAME_STATE: return "Not valid game state packet!";
    case GUTS_PACKET_STATE: return "Not valid final packet!";
    case GUTS_PACKET_PLAYER_STATUS_CHANGED: return "Not valid player-status-changed packet!";
    case GUTS_PACKET_SHOW_I_AM_BACK: return "Not valid show-I-am-back packet!";
    case GUTS_PACKET_ANTE_REFUND: return "Not valid ante-refund packet!";
    case GUTS_PACKET_ACTION_NOTIFY: return "Not valid action notify packet!";
    default: return nullptr;
  }
}

// ---- The dump ----

void Row(GameLog* log, const char* label, const char* format, const uint32_t* values) {
  // Prints one value per seat.
  PacketDump_Row(log, label, format, values, kGutsSeats);
}
void RowBytes(GameLog* log, const char* label, const char* format, const uint8_t* values) {
  PacketDump_RowBytes(log, label, format, values, kGutsSeats);
}

void DumpBlock(GameLog* log, const GutsPlayerBlock& block, bool with_balance) {
  log->LabelNumber("Game Type", block.game_type);
  log->LabelNumber("Hand Number", static_cast<int64_t>(block.hand_number));
  RowBytes(log, "Player Status", "%4d", block.status);
  RowBytes(log, "Player Sit out Flags", "%4d", block.sit_out);
  if (with_balance) Row(log, "Player Balance", "%7d", block.balance);
}

// Each card byte is printed as int8_t, so 255 shows as -1; three cards are printed per seat.
void DumpCards(GameLog* log, const uint8_t (&cards)[kGutsSeats][kGutsHandCards]) {
  log->Line("player card:");
  char line[64];
  for (int32_t s = 0; s < kGutsSeats; ++s) {
    std::snprintf(line, sizeof line, "\t\tplayer %d= %d %d %d", s, static_cast<int8_t>(cards[s][0]),
                  static_cast<int8_t>(cards[s][1]), static_cast<int8_t>(cards[s][2]));
    log->Line(line);
  }
}

void DumpGameState(GameLog* log, const GutsGameStateRecord& r) {
  DumpBlock(log, r.block, true);
  log->LabelNumber("Main Port Chip Value", r.main_pot);
  log->LabelNumber("House Taken Chip Value", r.house_taken);
  log->LabelNumber("DealCard Flag", r.deal_card);
  RowBytes(log, "Player Total Card Number", "%4d", r.card_count);
  char text[64];
  std::snprintf(text, sizeof text, "%d  %d %d", static_cast<int8_t>(r.local_cards[0]),
                static_cast<int8_t>(r.local_cards[1]), static_cast<int8_t>(r.local_cards[2]));
  log->LabelText("Local Player Cards:", text);
  std::string allowed;
  // The raw byte is followed by the decoded actions. Example: 3 prints as "3(  In  Out )".
  std::snprintf(text, sizeof text, "%d( ", r.allowed);
  allowed = text;
  if (r.allow_in) allowed += " In ";
  if (r.allow_out) allowed += " Out ";
  allowed += ")";
  log->LabelText("local player allowed action", allowed.c_str());
  log->LabelNumber("timer", r.timer_ms);
}

void DumpFinal(GameLog* log, const GutsFinalRecord& r) {
  log->LabelNumber("Game Type", r.block.game_type);
  log->LabelNumber("Hand Number", static_cast<int64_t>(r.block.hand_number));
  log->Line(r.show_winner == 1 ? "Show Winner" : "Do not Show Winner");
  RowBytes(log, "Player Status", "%4d", r.block.status);
  RowBytes(log, "Player Sit out Flags", "%4d", r.block.sit_out);
  Row(log, "Player Balance:", "%7d", r.block.balance);
  log->LabelNumber("Main Port Chip Value", r.main_pot);
  log->LabelNumber("Chips from Main Port to HouseTake", r.to_house_take);
  log->LabelNumber("House Taken Chip Value", r.house_taken);
  log->LabelNumber("Winner amount", r.winner_count);
  // These rows print winner_count entries, which ParseFinal keeps at most kGutsSeats.
  PacketDump_RowBytes(log, "Winner List", "%4d", r.winner_seats, r.winner_count);
  PacketDump_Row(log, "Winner Chip", " %10d", r.winner_chips, r.winner_count);
  PacketDump_Row(log, "rake return", " %10d", r.rake_return, r.winner_count);
  log->LabelText("Winning String", r.winning_text);
  RowBytes(log, "Player Total Card Number", "%4d", r.card_count);
  DumpCards(log, r.cards);
  log->LabelNumber("Timer", r.timer_ms);
}

}  // namespace

std::unique_ptr<GameRecord> Guts_ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length, GameLog* log) {
  // Lengths that PacketRules_Check rejects never reach a parser.
  if (PacketRules_Check(kGutsPacketSizes, type, length, log) == nullptr) return nullptr;
  PacketFieldReader r(payload, length);
  std::unique_ptr<GameRecord> record;
  switch (type) {
    case GUTS_PACKET_ERROR: record = ParseError(r); break;
    case GUTS_PACKET_PREGAME_STATE: record = ParsePregame(r); break;
    case GUTS_PACKET_COLLECTION: record = ParseCollection(r); break;
    case GUTS_PACKET_GAME_STATE: record = ParseGameState(r); break;
    case GUTS_PACKET_STATE: record = ParseFinal(r, log); break;
    case GUTS_PACKET_PLAYER_STATUS_CHANGED: record = ParseStatus(r); break;
    case GUTS_PACKET_SHOW_I_AM_BACK: record = ParseShowBack(r); break;
    case GUTS_PACKET_ANTE_REFUND: record = ParseAnteRefund(r); break;
    case GUTS_PACKET_ACTION_NOTIFY: record = ParseActionNotify(r); break;
    case GUTS_PACKET_NOT_ENOUGH_BALANCE_NOTIFY: record = ParseBalanceNotice(r); break;
    case GUTS_PACKET_CLEAR_TABLE: record = ParseClearTable(r); break;
    // Unknown types are dropped without a log line.
    default: return nullptr;
  }
  // A parser can return a record after the reader ran short, so r.ok() is checked after every
  // parser, not only ParseFinal.
  if (record == nullptr || !r.ok()) {
    if (const char* text = ReadFailureText(type)) LogLine(log, text);
    return nullptr;
  }
  return record;
}

void Guts_DumpPacket(uint32_t type, const GameRecord* record, GameLog* log) {
  // Types without a case below write nothing, including error, show-I-am-back and clear-table
  // packets.
  if (log == nullptr || record == nullptr) return;
  switch (type) {
    case GUTS_PACKET_PREGAME_STATE: {
      // The cast is right only when record came from Guts_ParsePacket with this type.
      const auto& r = *static_cast<const GutsPregameRecord*>(record);
      log->LabelText("PacketType", "Pregame State Packet");
      DumpBlock(log, r.block, true);
      RowBytes(log, "Ante Allowed Flags", "%4d", r.ante_allowed);
      log->LabelNumber("Standard ante amount", r.standard_ante);
      Row(log, "Current Ante:", "%7d", r.current_ante);
      RowBytes(log, "Refund Flags", "%4d", r.refund);
      log->LabelNumber("Pot chips", r.pot);
      log->LabelNumber("timer", r.timer_ms);
      return;
    }
    case GUTS_PACKET_COLLECTION: {
      const auto& r = *static_cast<const GutsCollectionRecord*>(record);
      log->LabelText("PacketType", "Collection Packet");
      DumpBlock(log, r.block, true);
      Row(log, "Current Ante:", "%7d", r.current_ante);
      log->LabelNumber("Main Port Final Chip Value", r.main_pot_final);
      log->LabelNumber("Chips from Main Port to HouseTake", r.to_house_take);
      log->LabelNumber("House Take Final Chip Value", r.house_take_final);
      return;
    }
    case GUTS_PACKET_GAME_STATE:
      log->LabelText("PacketType", "Game State Packet");
      DumpGameState(log, *static_cast<const GutsGameStateRecord*>(record));
      return;
    case GUTS_PACKET_STATE:
      log->LabelText("PacketType", "Final Packet");
      DumpFinal(log, *static_cast<const GutsFinalRecord*>(record));
      return;
    case GUTS_PACKET_PLAYER_STATUS_CHANGED: {
      const auto& r = *static_cast<const GutsStatusRecord*>(record);
      log->LabelText("PacketType", "Player Status Changed Packet");
      log->LabelNumber("Game Type", r.game_type);
      RowBytes(log, "Player Status", "%4d", r.status);
      RowBytes(log, "Player Sit out Flags", "%4d", r.sit_out);
      Row(log, "Player Balance", "%7d", r.balance);
      return;
    }
    case GUTS_PACKET_ANTE_REFUND: {
      const auto& r = *static_cast<const GutsAnteRefundRecord*>(record);
      log->LabelText("PacketType", "Ante Refund Packet");
      DumpBlock(log, r.block, true);
      log->LabelNumber("Pot chips", r.pot);
      Row(log, "Current Ante:", "%7d", r.current_ante);
      RowBytes(log, "Refund Flag", "%4d", r.refund);
      return;
    }
    case GUTS_PACKET_ACTION_NOTIFY: {
      const auto& r = *static_cast<const GutsActionNotifyRecord*>(record);
      log->LabelText("PacketType", "Ante Notify Packet");
      DumpBlock(log, r.block, true);
      log->LabelNumber("Main Port Chip Value", r.main_pot);
      log->LabelNumber("House Taken Chip Value", r.house_taken);
      RowBytes(log, "Player action", "%4d", r.decision);
      RowBytes(log, "Much hand flag", "%4d", r.muck);
      RowBytes(log, "Player Total Card Number", "%4d", r.card_count);
      DumpCards(log, r.cards);
      return;
    }
    case GUTS_PACKET_NOT_ENOUGH_BALANCE_NOTIFY: {
      const auto& r = *static_cast<const GutsBalanceNoticeRecord*>(record);
      log->LabelText("PacketType", "Not Enough Balance Notify Packet");
      log->Line(r.kind == 1 ? "Notify loser" : "Notify normal anted player");
      log->LabelNumber("Minimum Balance Cents", r.minimum);
      return;
    }
    default:
      return;
  }
}

int32_t Guts_StatusCode(uint8_t status) {
  // A clear bit 0 means an empty seat whatever else is set. Bits 4, 3, 2 and 1 are then tested in
  // that order, and the first one set decides. Example: 0x19 (bits 0, 3 and 4) gives
  // GUTS_STATUS_LEAVING.
  if ((status & 1) == 0) return GUTS_STATUS_EMPTY;
  if ((status & 16) != 0) return GUTS_STATUS_LEAVING;
  if ((status & 8) != 0) return GUTS_STATUS_SITTING_OUT;
  if ((status & 4) != 0) return GUTS_STATUS_30;
  if ((status & 2) != 0) return GUTS_STATUS_40;
  return GUTS_STATUS_PLAYING;
}

void Guts_AllowedDecisions(uint8_t allowed, bool* in, bool* out) {
  // Values of 4 and up are taken mod 4, which like the values below 4 keeps only the low two bits.
  // Bit 0 allows In and bit 1 allows Out. Example: 6 becomes 2, Out only.
  const uint8_t bits = allowed >= 4 ? static_cast<uint8_t>(allowed % 4) : allowed;
  *in = (bits & 1) != 0;
  *out = (bits & 2) != 0;
}

double Guts_RevealPause(uint32_t timer_ms, int32_t seats_holding_cards) {
  // The timer in seconds less 0.7, but never below 2.
  const double t = std::max(2.0, timer_ms / 1000.0 - 0.2 - 0.5);
  // The cap starts at 2 and grows by 0.5 per seat beyond two holding cards, so the result lies
  // between 2 and the cap. Example: 5000 ms and 4 seats give t = 4.3 and a cap of 3.0, so 3.0.
  const double cap = seats_holding_cards > 2 ? 2.0 + 0.5 * (seats_holding_cards - 2) : 2.0;
  return t <= cap ? t : cap;
}
