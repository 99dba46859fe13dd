// The Seven Card Stud game packets (types 2900-2918): the records the server's packets are parsed
// into, the parser with its size checks and log lines, the status and action decoders, the
// module-log dump, and the builders of the packets the client sends. Parsing needs no table and
// draws nothing.
//
// Layouts start after the table id. Integers are big-endian; amounts are signed 32-bit cents. A
// card is a byte 0-51, 255 face down or none. Seat bytes are kept as sent: the appliers skip a
// seat outside 0-7 (255 means none).
//
// The layout flag: the parser keeps one byte per table that says which of two sizes the
// collection and final packets have. Every packet with a round field sets it from that field as
// soon as it is read (2 for round 1, else 1), also when the rest of that packet is then refused.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cclient/games/kit/packet_ring.h"

class GameLog;

enum SevenCardsPacketType : uint32_t {
  SEVENCARDS_PACKET_ERROR = 2900,
  SEVENCARDS_PACKET_ACTION = 2901,
  SEVENCARDS_PACKET_GAME_STATE = 2902,
  SEVENCARDS_PACKET_COLLECTION = 2903,
  SEVENCARDS_PACKET_FINAL = 2904,
  SEVENCARDS_PACKET_REFUND = 2905,
  SEVENCARDS_PACKET_SIT_OUT_NEXT_HAND = 2906,
  SEVENCARDS_PACKET_OPTION_INDICATE = 2907,
  SEVENCARDS_PACKET_ANTE_REJECT = 2908,
  SEVENCARDS_PACKET_DISPLAY_I_AM_BACK = 2909,
  SEVENCARDS_PACKET_ANTE_ACTION = 2910,
  SEVENCARDS_PACKET_FINISH_GAME = 2911,
  SEVENCARDS_PACKET_I_AM_BACK = 2912,
  SEVENCARDS_PACKET_ASK_SHOW_MUCK = 2913,
  SEVENCARDS_PACKET_SHOW_MUCK_RESPONSE = 2914,
  SEVENCARDS_PACKET_PLAYER_STATUS = 2915,
  SEVENCARDS_PACKET_ANTE_NOTIFY = 2918,
};

constexpr int32_t kStudSeats = 8;
constexpr int32_t kStudCards = 7;
constexpr int32_t kStudMaxWinners = 4;
constexpr uint8_t kStudNoCard = 255;

// Seat states decoded from a status byte.
enum StudSeatState : int32_t {
  STUD_SEAT_EMPTY = 0,
  STUD_SEAT_LEAVING = 20,
  STUD_SEAT_SITTING_OUT = 30,
  STUD_SEAT_OUT_OF_HAND = 50,
  STUD_SEAT_ALL_IN = 60,
  STUD_SEAT_PLAYING = 70,
};
// Bit 0 clear: empty; then bit 4 leaving, bit 1 out of the hand, bit 2 sitting out, bit 3 all-in;
// else playing. The first test that matches decides.
int32_t Stud_SeatState(uint8_t status);

// Action codes (the wire's).
enum StudActionCode : uint8_t {
  STUD_ACTION_CHECK = 1,
  STUD_ACTION_BET = 2,
  STUD_ACTION_CALL = 3,
  STUD_ACTION_RAISE = 4,
  STUD_ACTION_RERAISE = 5,
  STUD_ACTION_CAP = 6,
  STUD_ACTION_FOLD = 7,
  STUD_ACTION_BRING_IN = 8,
  STUD_ACTION_FIRST_COMPLETE = 9,
  STUD_ACTION_SIT_OUT = 11,
  STUD_ACTION_COMPLETE_TO = 17,
  STUD_ACTION_BET_DOUBLE = 18,
  STUD_ACTION_RAISE_DOUBLE = 19,
  STUD_ACTION_COMPLETE_DOUBLE = 20,
};
// The label a seat shows for an action code; nullptr for sit out and unknown codes.
const char* Stud_ActionLabel(uint8_t code);

// The allowed actions of a mask (a negative mask grants nothing).
struct StudActions {
  bool check = false, bet = false, call = false, raise = false, reraise = false, cap = false, fold = false,
       bring_in = false, first_complete = false, sit_out = false, complete_to = false, bet_double = false,
       raise_double = false, complete_double = false;
  bool Any() const {
    return check || bet || call || raise || reraise || cap || fold || bring_in || first_complete || complete_to ||
           bet_double || raise_double || complete_double;
  }
};
// The next player's mask: every bit above. The pre-turn mask has no bring-in, first complete or
// sit out (`pre_turn`).
StudActions Stud_DecodeMask(int32_t mask, bool pre_turn);

struct StudErrorRecord : GameRecord {
  uint32_t hand = 0;
  uint8_t code = 0;
};

struct StudGameStateRecord : GameRecord {
  uint32_t hand = 0;
  uint32_t round = 0;
  uint8_t status[kStudSeats] = {};
  uint8_t sit_out[kStudSeats] = {};
  uint8_t all_in[kStudSeats] = {};
  int32_t balance[kStudSeats] = {};
  // The packet sends one total and one new count; every seat gets them.
  int32_t total_count[kStudSeats] = {};
  int32_t new_count[kStudSeats] = {};
  uint8_t cards[kStudSeats][kStudCards] = {};
  uint8_t community_present = 0;
  uint8_t community_new = 0;
  uint8_t community_card = kStudNoCard;
  int32_t bet[kStudSeats] = {};
  int32_t pots[3] = {};
  int32_t house_take = 0;
  uint8_t previous_player = 255;
  uint8_t previous_action = 0;
  int32_t previous_amount = 0;
  uint8_t next_player = 255;
  int32_t next_mask = 0;
  int32_t pre_turn_mask = 0;
  int32_t bet_amount = 0;
  int32_t raise_amount = 0;
  int32_t double_amount = 0;
  int32_t timer = 0;
};

struct StudCollectionRecord : GameRecord {
  uint32_t hand = 0;
  uint32_t round = 0;
  uint8_t status[kStudSeats] = {};
  int32_t towards[kStudSeats][3] = {};  // main, first side, second side
  int32_t pots[3] = {};
  int32_t house_parts[3] = {};
  int32_t house_take = 0;
};

struct StudFinalRecord : GameRecord {
  uint32_t hand = 0;
  uint32_t round = 0;
  uint8_t last = 0;
  uint8_t show_result = 0;
  uint8_t status[kStudSeats] = {};
  uint8_t sit_out[kStudSeats] = {};
  uint8_t all_in[kStudSeats] = {};
  int32_t balance[kStudSeats] = {};
  int32_t count[kStudSeats] = {};
  uint8_t cards[kStudSeats][kStudCards] = {};
  uint8_t community_present = 0;
  uint8_t community_card = kStudNoCard;
  uint8_t pot_kind = 0;  // 0 main, 1 first side, 2 second side
  int32_t winner_count = 0;
  uint8_t winners[kStudMaxWinners] = {};
  int32_t chips[kStudMaxWinners] = {};
  int32_t rake[kStudMaxWinners] = {};
  uint8_t winner_cards[kStudMaxWinners][kStudCards] = {};
  int32_t pots[3] = {};
  int32_t house_take = 0;
  int32_t timer = 0;
};

struct StudRefundRecord : GameRecord {
  uint32_t hand = 0;
  uint32_t round = 0;
  uint8_t seat = 255;
  int32_t amount = 0;
  int32_t balance = 0;
  int32_t piles[4] = {};
};

// Option indicate (2907) and display I am back (2909).
struct StudHandRecord : GameRecord {
  uint32_t hand = 0;
  uint32_t round = 0;
};

struct StudAskShowMuckRecord : GameRecord {
  uint32_t hand = 0;
  uint32_t round = 0;
  uint8_t status[kStudSeats] = {};
  uint8_t show = 0;
  uint8_t muck = 0;
  int32_t seconds = 0;
};

struct StudPlayerStatusRecord : GameRecord {
  uint8_t status[kStudSeats] = {};
  uint8_t sit_out[kStudSeats] = {};
  uint8_t all_in[kStudSeats] = {};
  int32_t total[kStudSeats] = {};
  int32_t ante[kStudSeats] = {};
  uint8_t new_game = 0;
  int32_t ante_amount = 0;
  uint8_t table_type = 0;
  int32_t timer_ms = 0;
};

struct StudAnteNotifyRecord : GameRecord {
  uint8_t seat = 255;
  int32_t amount = 0;
  int32_t balance = 0;
};

// The record of a server packet, or nullptr with the refusal logged (log may be null). 2908 gives
// a plain record whatever its length. `layout_flag` is the table's flag (see above).
std::unique_ptr<GameRecord> Stud_ParsePacket(uint32_t type, const uint8_t* payload, uint32_t length,
                                             uint8_t* layout_flag, GameLog* log);

// Writes the record's fields to the module log (2902, 2903, 2904, 2915, 2918).
void Stud_DumpPacket(uint32_t type, const GameRecord& record, int32_t local_seat, GameLog* log);

// The action code a command id sends and its log line; code 0 and the line nullptr for an id
// outside the table (nothing is sent then).
uint8_t Stud_ActionOfCommand(int32_t command, const char** line);

// The client's packets, whole (the table id first).
std::vector<uint8_t> Stud_ActionPacket(uint32_t table_id, uint32_t hand, uint32_t round, uint8_t code, uint32_t amount);
std::vector<uint8_t> Stud_SitOutPacket(uint32_t table_id, uint32_t hand, uint32_t round, uint8_t flag);
std::vector<uint8_t> Stud_AntePacket(uint32_t table_id, uint32_t hand, uint8_t answer);
std::vector<uint8_t> Stud_HandPacket(uint32_t table_id, uint32_t hand, uint32_t round);
std::vector<uint8_t> Stud_ShowMuckPacket(uint32_t table_id, uint32_t hand, uint32_t round, uint8_t choice);
