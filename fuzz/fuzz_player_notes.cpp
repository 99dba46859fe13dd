// Feeds arbitrary bytes to the player notes: a notes file as the notes dialog reads it into its
// text box, saved back with Update, and a player's name through the notes file's name and back.
// The files lie in a scratch folder of this process, its working folder; the dialog is a headless
// window.
//
// Input: byte 0 the length of the player's name (cut at a NUL, at most 63 bytes), the name, then
// the notes file's bytes.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_scratch_folder.h"
#include "cclient/base/debug_log.h"
#include "cclient/base/player_flags.h"
#include "cclient/table/player_notes.h"
#include "cclient/table/table_neighbours.h"
#include "fuzz/quiet_table_neighbours.h"
#include "platform/controls/dialog.h"
#include "platform/system/user_folders.h"
#include "platform/window/headless.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"

namespace {

QuietNeighbours g_neighbours;

bool WriteFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

std::string ReadFile(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return {};
  std::string text;
  char chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
  std::fclose(file);
  return text;
}

// The notes as the dialog shows them, saved: the file up to its first NUL and its first
// kNotesMaxBytes bytes, every line end CR LF.
std::string Expected(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size && i < kNotesMaxBytes && data[i] != 0; ++i) {
    if (data[i] == '\r') continue;
    if (data[i] == '\n') text += '\r';
    text += static_cast<char>(data[i]);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("TVK_HEADLESS", "1", 1);
  if (::chdir(FuzzScratchFolder("fuzz_player_notes").c_str()) != 0) std::abort();
  DebugLevel = -1;
  Table_SetNeighbours(&g_neighbours);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t name_length = std::min<size_t>({data[0], size - 1, 63});
  std::string name(reinterpret_cast<const char*>(data + 1), name_length);
  name = name.c_str();
  if (name.empty()) return 0;
  const uint8_t* notes = data + 1 + name_length;
  const size_t notes_size = size - 1 - name_length;

  // The name survives its file name.
  char file_name[512];
  PlayerNotes_FileName(name.c_str(), false, file_name, sizeof file_name);
  const std::string stem(file_name, std::strlen(file_name) - 4);
  char back[256];
  PlayerNotes_NameFromFile(stem.c_str(), back, sizeof back);
  if (name != back) std::abort();

  if (!WriteFile(file_name, notes, notes_size)) return 0;
  PlayerNotes_Open(nullptr, nullptr, name.c_str());
  platform::HWND dialog = nullptr;
  for (const platform::headless::WindowInfo& window : platform::headless::ListWindows()) {
    if (window.title.rfind("Player Notes for '", 0) == 0) dialog = window.hwnd;
  }
  if (dialog == nullptr) std::abort();
  platform::SendMessage(dialog, platform::WM_COMMAND, platform::IDOK, 0);
  const std::string expected = Expected(notes, notes_size);
  if (expected.empty() ? ReadFile(file_name) != "" : ReadFile(file_name) != expected) std::abort();
  std::remove(file_name);
  if (platform::IsWindow(dialog)) std::abort();  // Update closes the dialog
  PlayerFlagsClear();
  platform::headless::Reset();
  return 0;
}
