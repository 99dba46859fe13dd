/*
 * Gives every game test the same program folder and table. SetUp writes a green felt picture, a
 * chip strip and seven silent sounds. OpenGame opens and joins the table with id `table_id_` and
 * hooks the game log into `log_lines_`. Frame and RunUntilIdle then drive the clock, the table
 * list and posted messages, while ForwardSentPackets keeps a per-type count in `forwarded_` so
 * each sent packet is handed on once. OpenGame must succeed before Click, which uses `table_`, and
 * TearDown unhooks the log before the base fixture tears down.
 */
#include "tests/games/kit/game_harness.h"

#include "cclient/table/table_list.h"
#include "platform/system/clock.h"
#include "platform/window/headless.h"
#include "tests/cclient/widgets/image_fixtures.h"

namespace {

// `context` is the vector pointer given to SetEcho; each line is appended as a copy.
void EchoLine(void* context, const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); }

std::string WaveBytes() {
  // A valid, silent 8-bit mono wave of 8 samples.
  std::string riff = "RIFF";
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  };
  // RIFF size counts the bytes after the first eight: a 36-byte header rest plus 8 data bytes, 44
  // bytes in all.
  u32(riff, 36 + 8);
  riff += "WAVEfmt ";
  // fmt chunk of 16 bytes: PCM, one channel, 8000 Hz, 8000 bytes per second, one-byte blocks, 8
  // bits per sample.
  u32(riff, 16);
  u16(riff, 1);
  u16(riff, 1);
  u32(riff, 8000);
  u32(riff, 8000);
  u16(riff, 1);
  u16(riff, 8);
  riff += "data";
  u32(riff, 8);
  // 0x80 is the midpoint of unsigned 8-bit PCM, so the eight samples are silence.
  riff += std::string(8, '\x80');
  return riff;
}

}  // namespace

void GameModuleHarness::WriteFelt(const char* file, uint8_t red, uint8_t green, uint8_t blue) {
  // RGB triples for 800 x 560 pixels, each set to the one colour.
  std::vector<uint8_t> felt(static_cast<size_t>(800) * 560 * 3);
  for (size_t i = 0; i < felt.size(); i += 3) {
    felt[i] = red;
    felt[i + 1] = green;
    felt[i + 2] = blue;
  }
  folder_.WriteFile(file, EncodeJpeg(JpegKind::kColour, 800, 560, felt, 60));
}

void GameModuleHarness::SetUp() {
  TableHostTest::SetUp();
  TableGame_SetMaker(nullptr);
  WriteFelt("10table.a", 30, 110, 60);
  BmpFixture chips;
  chips.width = 300;
  chips.height = 19;
  chips.rows = PatternRows(300, 19, 24);
  folder_.WriteFile("4001.b", chips.Bytes());
  for (const char* name : {"4200.wav", "4210.wav", "4220.wav", "4230.wav", "4240.wav", "4250.wav", "4260.wav"}) {
    folder_.WriteFile(name, WaveBytes());
  }
}

void GameModuleHarness::TearDown() {
  // The echo points at this fixture's `log_lines_`, so it is removed before the base teardown can
  // close the table and log.
  if (QueuedGame* game = Game()) game->Log().SetEcho(nullptr, nullptr);
  TableHostTest::TearDown();
}

TableClass* GameModuleHarness::OpenGame(int32_t game_type, const std::vector<SeatSpec>& seats,
                                        const std::string& local_name, uint8_t seat_count) {
  neighbours_.signed_in = local_name;
  table_ = Open(table_id_, -1, game_type);
  if (table_ == nullptr) return nullptr;
  // Hooked before Join so lines logged while joining are captured.
  if (QueuedGame* game = Game()) game->Log().SetEcho(&EchoLine, &log_lines_);
  EXPECT_EQ(Join(table_id_, seats, seat_count), 0);
  return table_;
}

QueuedGame* GameModuleHarness::Game() const {
  TableClass* table = GlobalTableList().FindById(table_id_);
  // Yields null when the table is gone or its game is not a QueuedGame.
  return table != nullptr ? dynamic_cast<QueuedGame*>(table->Game()) : nullptr;
}

int GameModuleHarness::Feed(uint32_t type, const std::vector<uint8_t>& payload) {
  return Deliver(type, table_id_, payload);
}

void GameModuleHarness::Frame(float seconds) {
  // The program clock moves with the frames, as it does for a player: two clicks a dealt hand
  // apart are two clicks, not a double click.
  if (platform::IsFakeClock()) platform::AdvanceFakeClock(static_cast<uint32_t>(seconds * 1000.0f));
  GlobalTableList().Tick(seconds);
  platform::headless::RunUntilIdle();
}

int GameModuleHarness::RunUntilIdle(int limit) {
  // Returns the frames run when the game is started and idle, the frames before it vanished if it
  // vanished, and -1 after `limit` frames.
  for (int frame = 0; frame < limit; ++frame) {
    Frame();
    const QueuedGame* game = Game();
    if (game == nullptr) return frame;
    if (game->GameStarted() && game->IsIdle()) return frame + 1;
  }
  return -1;
}

void GameModuleHarness::Click(int32_t x, int32_t y) {
  // Needs a successful OpenGame, since `table_` is read without a check.
  platform::headless::InjectClick(table_->Window(), x, y);
  platform::headless::RunUntilIdle();
}

int GameModuleHarness::CountLog(const std::string& text) const {
  int count = 0;
  // Counts matching lines, not occurrences, so a line holding `text` twice counts once.
  for (const std::string& line : log_lines_) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

void GameModuleHarness::ForwardSentPackets(std::initializer_list<uint16_t> types,
                                           const std::function<void(uint16_t, std::vector<uint8_t>)>& to) {
  for (const uint16_t type : types) {
    const std::vector<SentPacket> sent = Sent(type);
    // Reference into the map, so progress carries across calls; a new type starts at 0.
    size_t& seen = forwarded_[type];
    for (; seen < sent.size(); ++seen) {
      const std::vector<uint8_t>& payload = sent[seen].payload;
      // A failed ASSERT leaves `seen` on this packet, so the next call tries it again.
      ASSERT_GE(payload.size(), 4u);
      // The first four bytes are the table id in big-endian order; 4242 would be 00 00 10 92.
      EXPECT_EQ(payload[0] << 24 | payload[1] << 16 | payload[2] << 8 | payload[3], static_cast<int>(table_id_));
      to(type, std::vector<uint8_t>(payload.begin() + 4, payload.end()));
    }
  }
}
