// The Chinese Poker packets as the game server writes them (2200, 2202, 2204, 2205, 2206, 2208,
// 2209, 2210) and reads them (2201, 2203, 2207), and the table-level seat flags packet (2124) the
// dealer sends before each deal. Payloads here start after the table id, as the table's game
// module sees them; all integers are big-endian.
//
// Cards are bytes 0-51 (rank card % 13, ace first; suit card / 13); 255 is no card. A seat's 13
// cards run front row (3), middle row (5), back row (5).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/server/holdem_wire.h"

namespace chinese_poker_wire {

using holdem_wire::Packet;

constexpr uint16_t kBuildHandState = 2200;
constexpr uint16_t kSubmitHand = 2201;
constexpr uint16_t kBuildShowState = 2202;
constexpr uint16_t kDealReady = 2203;
constexpr uint16_t kSubmitNotification = 2204;
constexpr uint16_t kServerError = 2205;
constexpr uint16_t kPreGameState = 2206;
constexpr uint16_t kSitOut = 2207;
constexpr uint16_t kReplyDealReady = 2208;
constexpr uint16_t kAlmostStart = 2209;
constexpr uint16_t kCancelAutoReady = 2210;
// Table level: a seat's flags (u8 seat, u32 flags).
constexpr uint16_t kUpdatePlayerFlags = 2124;

constexpr int kSeats = 4;
constexpr int kCards = 13;
constexpr int kTextBytes = 24;
constexpr uint8_t kNoCard = 255;

// Seat flags: occupied, in the hand, present.
constexpr uint32_t kSeatOccupied = 1;
constexpr uint32_t kSeatInHand = 2;
constexpr uint32_t kSeatPresent = 4;

// Option bits of 2200.
constexpr uint8_t kSurrenderAllowed = 1;

// The choice of 2201.
enum Choice : uint8_t { kNormal = 0, kNatural = 1, kSurrender = 2 };

using SeatBytes = std::array<uint8_t, kSeats>;
using SeatAmounts = std::array<uint32_t, kSeats>;
using Cards = std::array<uint8_t, kCards>;

// 2200, 44 bytes.
struct BuildHandState {
  uint32_t hand = 0;
  uint8_t dealer_seat = 0;
  uint8_t sitting_in = 0;
  uint8_t options = 0;
  SeatBytes counts{};
  Cards own_cards{};
  SeatAmounts balances{};
  uint32_t seconds = 0;
};

// 2202, 390 bytes. Texts longer than 23 characters are cut.
struct BuildShowState {
  uint32_t hand = 0;
  uint8_t dealer_seat = 0;
  uint8_t sitting_in = 0;
  SeatBytes counts{};
  std::array<Cards, kSeats> rows{};
  std::array<std::array<std::string, 3>, kSeats> texts{};
  SeatAmounts balances{};
  std::array<int32_t, kSeats> results{};
  uint32_t seconds = 0;
  uint32_t house_take = 0;
};

Packet Encode(const BuildHandState& packet);
Packet Encode(const BuildShowState& packet);
Packet EncodeSubmitNotification(uint32_t hand, uint8_t seat);
Packet EncodeServerError(uint32_t hand, uint8_t code);
Packet EncodePreGameState(uint8_t dealer_seat, const SeatAmounts& balances);
Packet EncodeReplyDealReady(uint8_t result);
Packet EncodeAlmostStart(uint32_t seconds);
Packet EncodeCancelAutoReady();
Packet EncodeSeatFlags(uint8_t seat, uint32_t flags);

// The server's packets read back, for tests; none when the length is not the packet's.
std::optional<BuildHandState> DecodeBuildHandState(const std::vector<uint8_t>& payload);
std::optional<BuildShowState> DecodeBuildShowState(const std::vector<uint8_t>& payload);

// What the client sends, after the table id: 2201 18 bytes, 2203 and 2207 none.
struct ClientPacket {
  uint16_t type = 0;
  uint32_t hand = 0;  // 2201
  uint8_t choice = kNormal;
  Cards rows{};
};
std::vector<uint8_t> EncodeClient(const ClientPacket& packet);
// None when the type is not one the client sends or the length is not its own.
std::optional<ClientPacket> DecodeClient(uint16_t type, const std::vector<uint8_t>& payload);

}  // namespace chinese_poker_wire
