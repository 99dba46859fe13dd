// The Chinese Poker game packets (types 2200-2210): the records the server's packets are read
// into, the reader with its size table and log lines, and the builders of what the client sends.
// Reading needs no table and draws nothing.
//
// Layouts start after the table id. Integers are big-endian; money is cents. A card is a byte
// 0-51 (rank card % 13 with 0 the ace, suit card / 13); 255 is no card. Every packet but
// CPOKERALMOSTSTART has one exact size: a shorter one is refused as too small, a longer one as
// residue.
//
// UI thread only.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "cclient/games/kit/packet_reader.h"

constexpr uint32_t PACKETTYPE_CPOKERBUILDHANDSTATE = 2200;
constexpr uint32_t PACKETTYPE_CPOKERSUBMITHAND = 2201;
constexpr uint32_t PACKETTYPE_CPOKERBUILDSHOWSTATE = 2202;
constexpr uint32_t PACKETTYPE_CPOKERDEALREADY = 2203;
constexpr uint32_t PACKETTYPE_CPOKERSUBMITNOTIFICATION = 2204;
constexpr uint32_t PACKETTYPE_CPOKERSERVERERROR = 2205;
constexpr uint32_t PACKETTYPE_PREGAMESTATE = 2206;
constexpr uint32_t PACKETTYPE_CPOKERSITOUT = 2207;
constexpr uint32_t PACKETTYPE_CPOKERREPLYDEALREADY = 2208;
constexpr uint32_t PACKETTYPE_CPOKERALMOSTSTART = 2209;
constexpr uint32_t PACKETTYPE_CPOKERCANCELAUTOREADY = 2210;

constexpr int32_t kCPokerSeats = 4;
constexpr int32_t kCPokerRowCards = 13;
constexpr int32_t kCPokerRowTextBytes = 24;

// The server packets the table reads, by type: the length each must have (the row's text is the
// packet's name, as the log names it).
constexpr PacketSizeRule kCPokerPacketSizes[] = {
    {PACKETTYPE_CPOKERBUILDHANDSTATE, 44, 44, "PACKETTYPE_CPOKERBUILDHANDSTATE"},
    {PACKETTYPE_CPOKERBUILDSHOWSTATE, 390, 390, "PACKETTYPE_CPOKERBUILDSHOWSTATE"},
    {PACKETTYPE_CPOKERSUBMITNOTIFICATION, 5, 5, "PACKETTYPE_CPOKERSUBMITNOTIFICATION"},
    {PACKETTYPE_CPOKERSERVERERROR, 5, 5, "PACKETTYPE_CPOKERSERVERERROR"},
    {PACKETTYPE_PREGAMESTATE, 17, 17, "PACKETTYPE_PREGAMESTATE"},
    {PACKETTYPE_CPOKERREPLYDEALREADY, 1, 1, "PACKETTYPE_CPOKERREPLYDEALREADY"},
    {PACKETTYPE_CPOKERALMOSTSTART, 5, kPacketNoMaximum, "PACKETTYPE_CPOKERALMOSTSTART"},
    {PACKETTYPE_CPOKERCANCELAUTOREADY, 0, 0, "PACKETTYPE_CPOKERCANCELAUTOREADY"},
};

struct CPokerBuildHandState {
  uint32_t hand_number = 0;
  uint8_t dealer_seat = 0;
  uint8_t sitting_in_mask = 0;
  uint8_t options = 0;  // bit 0: surrender allowed
  uint8_t counts[kCPokerSeats] = {};
  uint8_t own_cards[kCPokerRowCards] = {};
  uint32_t balances[kCPokerSeats] = {};
  uint32_t seconds = 0;
};

struct CPokerBuildShowState {
  uint32_t hand_number = 0;
  uint8_t dealer_seat = 0;
  uint8_t sitting_in_mask = 0;
  uint8_t counts[kCPokerSeats] = {};
  uint8_t rows[kCPokerSeats][kCPokerRowCards] = {};  // front (3), middle (5), back (5)
  // Front, middle and back row texts; the last byte of each is always NUL.
  char texts[kCPokerSeats][3][kCPokerRowTextBytes] = {};
  uint32_t balances[kCPokerSeats] = {};
  int32_t results[kCPokerSeats] = {};
  uint32_t seconds = 0;
  uint32_t house_take = 0;
};

struct CPokerSubmitNotification {
  uint32_t hand_number = 0;
  uint8_t seat = 0;
};

struct CPokerServerError {
  uint32_t hand_number = 0;
  uint8_t code = 0;
};

struct CPokerPreGameState {
  uint8_t dealer_seat = 0;
  uint32_t balances[kCPokerSeats] = {};
};

struct CPokerReplyDealReady {
  uint8_t result = 0;  // 0 success
};

struct CPokerAlmostStart {
  uint32_t seconds = 0;
};

struct CPokerCancelAutoReady {};

using CPokerPacket = std::variant<std::monostate, CPokerBuildHandState, CPokerBuildShowState, CPokerSubmitNotification,
                                  CPokerServerError, CPokerPreGameState, CPokerReplyDealReady, CPokerAlmostStart,
                                  CPokerCancelAutoReady>;

// Reads a server packet (`payload` after the table id). Logs the packet's name at level 1 first.
// 0 with `out` filled; 1 for an unknown type ("CPokerClass::HandlePacket(): Unknown packet type
// #<type>"), a short packet (logged too small) or left-over bytes ("Residue on end of packet,
// resyncing."), `out` then left empty.
[[nodiscard]] int CPoker_ReadPacket(uint32_t type, const uint8_t* payload, uint32_t length, CPokerPacket* out);

// What the client sends, the table id first: CPOKERDEALREADY and CPOKERSITOUT, 4 bytes each.
std::vector<uint8_t> CPoker_TableIdPayload(uint32_t table_id);
