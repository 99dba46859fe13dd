// Feeds arbitrary Chinese Poker server packets to the packet reader. Input: one byte of type
// (2200 + byte mod 11), then the payload. A deal that reads is dealt into a row arrangement and
// its cards are placed one by one, so the counts and card bytes are used as the table uses them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cclient/base/debug_log.h"
#include "cclient/games/cpoker/cpoker_hand.h"
#include "cclient/games/cpoker/cpoker_packets.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  DebugLevel = -1;  // every packet logs; the log would fill the disk
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t type = PACKETTYPE_CPOKERBUILDHANDSTATE + data[0] % 11;
  CPokerPacket packet;
  if (CPoker_ReadPacket(type, data + 1, static_cast<uint32_t>(size - 1), &packet) != 0) return 0;
  if (const auto* deal = std::get_if<CPokerBuildHandState>(&packet)) {
    CPokerHand hand;
    hand.RebuildLists(true);
    hand.Deal(deal->own_cards, deal->counts[deal->dealer_seat % kCPokerSeats]);
    while (hand.HandCount() > 0 && hand.PlaceHandCard(0)) {
    }
    if (hand.HandCount() + hand.PlacedCount() != hand.DealtCount()) __builtin_trap();
  } else if (const auto* show = std::get_if<CPokerBuildShowState>(&packet)) {
    for (const auto& seat : show->texts) {
      for (const auto& text : seat) {
        if (std::strlen(text) >= kCPokerRowTextBytes) __builtin_trap();
      }
    }
  }
  return 0;
}
