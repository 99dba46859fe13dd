// The shared driver of the game-packet fuzz targets (see the header).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "cclient/base/debug_log.h"
#include "cclient/games/kit/card_table_game.h"
#include "cclient/games/kit/queued_game.h"
#include "cclient/net/use_packet.h"
#include "cclient/table/table.h"
#include "cclient/table/table_game.h"
#include "cclient/table/table_list.h"
#include "platform/sound/sound.h"
#include "platform/window/headless.h"
#include "fuzz/fuzz_scratch_folder.h"
#include "fuzz/fuzz_table_picture.h"
#include "fuzz/game_packets_fuzz.h"
#include "fuzz/quiet_table_neighbours.h"

namespace {

constexpr uint32_t kTableId = 78;
constexpr size_t kMaxInputBytes = 3072;
constexpr int kMaxPackets = 32;

QuietNeighbours g_neighbours;
GamePacketsFuzz g_game;
// The folder holding the table picture; the table is made there, and the run's own folder (where
// libFuzzer finds its corpus) is the current one otherwise.
std::string g_picture_folder;

// The table picture the game needs: a plain 800 x 560 JPEG in the picture folder.
void WriteTablePicture() { WriteFuzzTablePicture(g_picture_folder + g_game.table_picture, 90); }

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

void EnsureTable() {
  if (GlobalTableList().FindById(kTableId) != nullptr) return;
  char here[4096];
  if (getcwd(here, sizeof here) == nullptr || chdir(g_picture_folder.c_str()) != 0) std::abort();
  const char* error = GlobalTableList().NewTable(nullptr, nullptr, g_game.game_type, kTableId, "Table", -1, 1,
                                                 "fuzz.example", 9005, 0);
  if (error != nullptr || chdir(here) != 0) std::abort();
  // A join with two players, the fuzzer at seat 3.
  std::vector<uint8_t> join;
  PutU32(&join, kTableId);
  join.push_back(0);  // result
  PutU32(&join, 0);   // flags
  const std::string name = "Fuzz", stakes = "$1/$2";
  for (size_t i = 0; i < 32; ++i) join.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
  for (size_t i = 0; i < 32; ++i) join.push_back(i < stakes.size() ? static_cast<uint8_t>(stakes[i]) : 0);
  for (uint32_t value : {0u, 1u, 0u, 2000u, 10000u, 0u}) PutU32(&join, value);
  join.push_back(10);  // seats
  join.push_back(0);   // not on the waiting list
  join.push_back(2);   // players
  const struct {
    uint8_t seat;
    const char* name;
  } kPlayers[2] = {{3, "fuzzer"}, {6, "house"}};
  for (const auto& player : kPlayers) {
    join.push_back(player.seat);
    const std::string player_name = player.name;
    for (size_t i = 0; i < 11; ++i) join.push_back(i < player_name.size() ? static_cast<uint8_t>(player_name[i]) : 0);
    PutU32(&join, 5000);
    for (size_t i = 0; i < 32; ++i) join.push_back(0);
    PutU32(&join, 1);  // occupied
  }
  (void)GlobalTableList().HandlePacket(2101, join.data(), static_cast<uint32_t>(join.size()));
}

}  // namespace

void GamePacketsFuzz_Initialize(const GamePacketsFuzz& game) {
  g_game = game;
  ::setenv("TVK_HEADLESS", "1", 1);
  g_picture_folder = FuzzScratchFolder(game.target);
  WriteTablePicture();
  DebugLevel = -1;
  Table_SetNeighbours(&g_neighbours);
}

namespace {

QueuedGame* TheGame() {
  TableClass* table = GlobalTableList().FindById(kTableId);
  return table != nullptr ? dynamic_cast<QueuedGame*>(table->Game()) : nullptr;
}

CardTableGame* TheCardTable() {
  TableClass* table = GlobalTableList().FindById(kTableId);
  return table != nullptr ? dynamic_cast<CardTableGame*>(table->Game()) : nullptr;
}

// Whether this input's table draws: a frame (drawn whole, the table's chat and status strip with
// it) costs as much as several hundred packets, so one input in 32, chosen by the sum of its
// bytes, draws one frame at its end, over all that its packets left; the others only parse,
// apply and (a queued game) move their animations and timers. That still draws some thirty
// hostile tables a second.
bool g_card_table_draws = false;

// Frames of the table, each a long step (2 s) so that an animation ends within one of them,
// while the game has something to do (at most `limit`). A card table draws as above; any other
// game that is not a queued game runs them all.
void Settle(int limit) {
  if (TheCardTable() != nullptr) {
    if (g_card_table_draws && limit >= 40) {
      GlobalTableList().Tick(2.0f);
      platform::headless::RunUntilIdle();
    }
    return;
  }
  for (int frame = 0; frame < limit; ++frame) {
    const QueuedGame* game = TheGame();
    if (game != nullptr && game->GameStarted() && game->IsIdle()) return;
    GlobalTableList().Tick(2.0f);
    platform::headless::RunUntilIdle();
  }
}

// A game that applies each packet as it arrives is put back as made the same way.
void ResetGame() {
  if (QueuedGame* game = TheGame()) {
    game->ResetToCreated();
    return;
  }
  if (CardTableGame* card_table = TheCardTable()) card_table->ResetToCreated();
}

}  // namespace

int GamePacketsFuzz_Run(const uint8_t* data, size_t size) {
  // A hand is some twenty packets: longer inputs add time, not depth.
  if (size > kMaxInputBytes) return 0;
  EnsureTable();
  uint32_t sum = 0;
  for (size_t i = 0; i < size; ++i) sum += data[i];
  g_card_table_draws = sum % 32 == 3;
  // One table and one game for the whole run: each input meets the game as it was made.
  ResetGame();
  // A queued game's frames move its animations and timers without painting; for the same inputs
  // as a card table draws its one frame, it too draws one at the end, over all the input left.
  if (QueuedGame* game = TheGame()) game->SetFramesDrawn(false);
  Settle(2);  // the first frame starts the game
  size_t at = 0;
  int packets = 0;
  while (at + 2 <= size && packets < kMaxPackets) {
    const uint32_t type = g_game.first_type + data[at] % g_game.type_count;
    size_t length = data[at + 1];
    if (length >= 0xF0) length = g_game.long_lengths[length - 0xF0];
    at += 2;
    if (length > size - at) length = size - at;
    std::vector<uint8_t> packet;
    packet.reserve(4 + length);
    PutU32(&packet, kTableId);
    packet.insert(packet.end(), data + at, data + at + length);
    at += length;
    const int result = GlobalTableList().HandlePacket(type, packet.data(), static_cast<uint32_t>(packet.size()));
    if (result != kPacketHandled && result != kPacketBad) std::abort();
    Settle(4);
    ++packets;
  }
  Settle(40);
  if (QueuedGame* game = TheGame(); game != nullptr && g_card_table_draws) {
    game->SetFramesDrawn(true);
    GlobalTableList().Tick(2.0f);
    platform::headless::RunUntilIdle();
  }
  // What the input left queued goes now, so that the input frees what it made; the records of the
  // boxes it showed and the sounds it played go too (else they grow with every input, and each
  // input would send the fuzzer into a leak check), while the table stays for the next input.
  ResetGame();
  if (!platform::headless::MessageBoxes().empty()) platform::headless::ForgetMessageBoxes();
  platform::ClearRecordedSoundRequests();
  return 0;
}
