// The Guts game packets (types 3000-3024): the records the server's packets are parsed into, the
// parser with its size checks and log lines, the module-log dump, and the pure rules the table
// reads them by (the seat status codes, the allowed decisions, the reveal pause, the hand class).
// Parsing needs no table and draws nothing.
//
// Layouts start after the table id. Integers are big-endian; money is u32 cents. A card is a byte
// 0-51 (rank card % 13 with 0 the ace, suit card / 13) or 255 for a face-down card. Seat bytes
// (winner seats) are kept as sent: a value outside 0-9 names no seat and every user skips it.
#pragma once

#include <cstdint>
#include <memory>

#include "cclient/games/kit/packet_reader.h"
#include "cclient/games/kit/packet_ring.h"

class GameLog;

enum GutsPacketType : uint32_t {
  GUTS_PACKET_ERROR = 3000,
  GUTS_PACKET_PREGAME_STATE = 3001,
  GUTS_PACKET_COLLECTION = 3002,
  GUTS_PACKET_GAME_STATE = 3003,
  GUTS_PACKET_STATE = 3004,
  GUTS_PACKET_PLAYER_STATUS_CHANGED = 3005,
  GUTS_PACKET_SHOW_I_AM_BACK = 3006,
  GUTS_PACKET_ANTE_REFUND = 3007,
  GUTS_PACKET_ACTION_NOTIFY = 3008,
  GUTS_PACKET_NOT_ENOUGH_BALANCE_NOTIFY = 3009,
  GUTS_PACKET_CLEAR_TABLE = 3018,
  GUTS_PACKET_ANTE_CHOICE = 3020,
  GUTS_PACKET_ACTION = 3021,
  GUTS_PACKET_FINISH_GAME = 3022,
  GUTS_PACKET_I_AM_BACK = 3023,
  GUTS_PACKET_OPTION_FLAG = 3024,
};

constexpr int32_t kGutsSeats = 10;
constexpr int32_t kGutsHandCards = 3;
// The winning text's room: 24 characters and the terminator.
constexpr int32_t kGutsWinningTextSize = 25;

constexpr uint32_t GUTS_PACKET_PREGAME_STATE_LENGTH = 147;
constexpr uint32_t GUTS_PACKET_CLEAR_TABLE_LENGTH = 44;
// The final packet's least length: no winner and an empty winning text.
constexpr uint32_t GUTS_PACKET_STATE_MIN_LENGTH = 128;

// The length rule of every server packet the table takes; any other type is refused as unknown
// (3010 among them).
constexpr PacketSizeRule kGutsPacketSizes[] = {
    {GUTS_PACKET_ERROR, 1, 1, "GUTS_PACKET_ERROR wrong size"},
    {GUTS_PACKET_PREGAME_STATE, 147, 147, "GUTS_PACKET_PREGAME_STATE_LENGTH Wrong size"},
    {GUTS_PACKET_COLLECTION, 117, 117, "GUTS_PACKET_COLLECTION Wrong size"},
    {GUTS_PACKET_GAME_STATE, 92, 92, "GUTS_PACKET_GAME_STATE Wrong size"},
    {GUTS_PACKET_STATE, GUTS_PACKET_STATE_MIN_LENGTH, kPacketNoMaximum, "GUTS_PACKET_STATE wrong size"},
    {GUTS_PACKET_PLAYER_STATUS_CHANGED, 61, 61, "GUTS_PACKET_PLAYER_STATUS_CHANGED wrong size"},
    {GUTS_PACKET_SHOW_I_AM_BACK, 1, 1, "GUTS_PACKET_SHOW_I_AM_BACK wrong size"},
    {GUTS_PACKET_ANTE_REFUND, 119, 119, "GUTS_PACKET_ANTE_REFUND wrong size"},
    {GUTS_PACKET_ACTION_NOTIFY, 133, 133, "GUTS_PACKET_ACTION_NOTIFY wrong size"},
    {GUTS_PACKET_NOT_ENOUGH_BALANCE_NOTIFY, 5, 5, "GUTS_PACKET_NOT_ENOUGH_BALANCE_NOTIFY wrong size"},
    {GUTS_PACKET_CLEAR_TABLE, 44, 44, "GUTS_PACKET_CLEAR_TABLE_LENGTH Wrong size"},
};

// The seat status codes a status byte turns into.
enum GutsStatusCode : int32_t {
  GUTS_STATUS_EMPTY = 0,
  GUTS_STATUS_LEAVING = 10,
  GUTS_STATUS_SITTING_OUT = 20,
  GUTS_STATUS_30 = 30,
  GUTS_STATUS_40 = 40,
  GUTS_STATUS_PLAYING = 50,
};

// The block most packets start with: game type, hand number, and per seat the status byte, the
// sit-out flag byte and the balance.
struct GutsPlayerBlock {
  uint8_t game_type = 0;
  uint32_t hand_number = 0;
  uint8_t status[kGutsSeats] = {};
  uint8_t sit_out[kGutsSeats] = {};
  uint32_t balance[kGutsSeats] = {};
};

struct GutsErrorRecord : GameRecord {
  uint8_t code = 0;
};

struct GutsPregameRecord : GameRecord {
  GutsPlayerBlock block;
  uint8_t ante_allowed[kGutsSeats] = {};
  uint32_t standard_ante = 0;
  uint32_t current_ante[kGutsSeats] = {};
  uint8_t refund[kGutsSeats] = {};
  uint32_t pot = 0;
  uint32_t timer_ms = 0;
  uint8_t timer_flags[kGutsSeats] = {};
};

struct GutsCollectionRecord : GameRecord {
  GutsPlayerBlock block;
  uint32_t current_ante[kGutsSeats] = {};
  uint32_t main_pot_final = 0;
  uint32_t to_house_take = 0;
  uint32_t house_take_final = 0;
};

struct GutsGameStateRecord : GameRecord {
  GutsPlayerBlock block;
  uint32_t main_pot = 0;
  uint32_t house_taken = 0;
  uint8_t deal_card = 0;
  uint8_t card_count[kGutsSeats] = {};
  uint8_t local_cards[kGutsHandCards] = {};
  uint8_t allowed = 0;  // as sent
  bool allow_in = false;
  bool allow_out = false;
  uint32_t timer_ms = 0;
};

struct GutsFinalRecord : GameRecord {
  GutsPlayerBlock block;  // the final packet's own order: the show-winner flag stands after the hand
  uint8_t show_winner = 0;
  uint32_t main_pot = 0;
  uint32_t to_house_take = 0;
  uint32_t house_taken = 0;
  uint8_t winner_count = 0;  // 0-10
  uint32_t winner_chips[kGutsSeats] = {};
  uint8_t winner_seats[kGutsSeats] = {};
  char winning_text[kGutsWinningTextSize] = {};
  uint8_t card_count[kGutsSeats] = {};
  uint8_t cards[kGutsSeats][kGutsHandCards] = {};
  uint32_t timer_ms = 0;
  uint32_t rake_return[kGutsSeats] = {};
  bool per_winner = false;  // each winner's chips and rake return were sent
};

struct GutsStatusRecord : GameRecord {
  uint8_t game_type = 0;
  uint8_t status[kGutsSeats] = {};
  uint8_t sit_out[kGutsSeats] = {};
  uint32_t balance[kGutsSeats] = {};
};

struct GutsAnteRefundRecord : GameRecord {
  GutsPlayerBlock block;
  uint32_t pot = 0;
  uint32_t current_ante[kGutsSeats] = {};
  uint8_t refund[kGutsSeats] = {};
};

struct GutsActionNotifyRecord : GameRecord {
  GutsPlayerBlock block;
  uint32_t main_pot = 0;
  uint32_t house_taken = 0;
  uint8_t decision[kGutsSeats] = {};  // 1 "In", 2 "Out", other none
  uint8_t muck[kGutsSeats] = {};
  uint8_t card_count[kGutsSeats] = {};
  uint8_t cards[kGutsSeats][kGutsHandCards] = {};
};

struct GutsBalanceNoticeRecord : GameRecord {
  uint8_t kind = 0;  // 1 to join the next hand, 2 to stay in this one
  uint32_t minimum = 0;
};

struct GutsClearTableRecord : GameRecord {
  uint32_t unused = 0;
  uint32_t balance[kGutsSeats] = {};
};

// The record of a server packet, or none after the refusal was logged ("Unknow packet", the
// type's wrong-size text, or its "Not valid ..." text). A final packet announcing more than 10
// winners or a winning text above 24 characters is refused as not valid.
std::unique_ptr<GameRecord> Guts_ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length, GameLog* log);

// Writes the record's fields to the module log (3001, 3002, 3003, 3004, 3005, 3007, 3008, 3009;
// other types write nothing).
void Guts_DumpPacket(uint32_t type, const GameRecord* record, GameLog* log);

// ---- Rules the table reads the records by ----

// A seat's status code from its status byte: bit 0 clear empty; else leaving (bit 4), sitting out
// (bit 3), 30 (bit 2), 40 (bit 1), else 50 (seated and in play).
int32_t Guts_StatusCode(uint8_t status);
// A sit-out flag byte counts as set when, read as a signed byte, it is above 0.
inline bool Guts_FlagSet(uint8_t byte) { return static_cast<int8_t>(byte) > 0; }
// The allowed-decision byte: taken modulo 4 when 4 or more; bit 0 "In", bit 1 "Out".
void Guts_AllowedDecisions(uint8_t allowed, bool* in, bool* out);
// The seconds the winners' hands stay marked before the pot moves: the packet's timer less 0.7 s,
// at least 2.0, and at most 2.0 + 0.5 s for every seat holding cards beyond two.
double Guts_RevealPause(uint32_t timer_ms, int32_t seats_holding_cards);
// A card count as the table uses it: at most three cards.
inline int32_t Guts_CardCount(uint8_t count) { return count > kGutsHandCards ? kGutsHandCards : count; }
// True for a seat number 0-9.
inline bool Guts_IsSeat(int32_t seat) { return seat >= 0 && seat < kGutsSeats; }
