// Feeds arbitrary values to what the client reads from the registry store: the user options, the
// affiliate id and the game-server list (from the current user's "Install2", else the machine's).
// Each input becomes the store's two files in a scratch folder of this process; then the options
// and the server list are read as at start-up, and a server is picked.
//
// Input: records of (value byte, type byte, length byte, that many data bytes). The value byte
// picks an option value (0-10), "AffiliateID" (11), "LatestConnectedServerID" (12) or a server
// entry (13 and up: entries named by number, and a few odd names); the type byte's low two bits
// pick DWORD, SZ, BINARY or none, its top bit puts the value under the local machine.
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_scratch_folder.h"
#include "cclient/base/debug_log.h"
#include "cclient/base/options.h"
#include "cclient/base/server_list.h"
#include "platform/system/registry.h"
#include "platform/system/registry_file.h"
#include "platform/system/user_folders.h"

namespace {

constexpr const char* kOptionsKey = "SOFTWARE\\Gaming\\Options";
constexpr const char* kInstallKey = "SOFTWARE\\Gaming\\Install";
constexpr const char* kInstall2Key = "SOFTWARE\\Gaming\\Install2";

constexpr const char* kOptionValues[] = {
    "DisableSound",    "DisableMusic", "FourColourDeck",          "ClassicDeck",           "DefaultUserName",
    "CheckSum",        "TimerRate",    "UserOptionFlags",         "ColumnSortStateRingGame", "ColumnSortStateTourney",
    "UnknownOption",
};
constexpr uint8_t kAffiliateValue = 11;
constexpr uint8_t kLatestValue = 12;
constexpr uint8_t kFirstServerValue = 13;
constexpr const char* kOddServerNames[] = {"01", "1x", "-3", "999", "", " 7", "250", "254"};

bool WriteFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

std::string ValueName(uint8_t pick, const char** key) {
  if (pick < kAffiliateValue) {
    *key = kOptionsKey;
    return kOptionValues[pick];
  }
  if (pick == kAffiliateValue) {
    *key = kInstallKey;
    return "AffiliateID";
  }
  *key = kInstall2Key;
  if (pick == kLatestValue) return "LatestConnectedServerID";
  const uint32_t server = pick - kFirstServerValue;
  if (server < std::size(kOddServerNames)) return kOddServerNames[server];
  return std::to_string(server - std::size(kOddServerNames) + 1);
}

// The start-up file's table of the four default servers, as the server list reads it.
struct DefaultServer {
  char host[kServerHostBytes];
  uint32_t port;
};
constexpr DefaultServer kDefaults[kDefaultServers] = {
    {"alpha.test", 8085}, {"beta.test", 8085}, {"alpha.test", 8086}, {"", 0}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string scratch = FuzzScratchFolder("fuzz_registry_values");
  ::setenv("TVK_CONFIG_ROOT", scratch.c_str(), 1);
  DebugLevel = -1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::RegistryTree user;
  platform::RegistryTree machine;
  // The keys the client opens exist, so that reading them never creates (and saves) one.
  for (const char* key : {kOptionsKey, kInstallKey, kInstall2Key}) user.Create(key);
  machine.Create(kInstall2Key);
  // The store reads its file again for every value asked for, so a few dozen values keep an
  // input fast; the server list's entries are read the same way whatever their number.
  constexpr int kMostRecords = 24;
  size_t at = 0;
  for (int records = 0; records < kMostRecords && size - at >= 3; ++records) {
    const uint8_t pick = data[at];
    const uint8_t type_byte = data[at + 1];
    const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
    static const uint32_t kTypes[] = {platform::REG_DWORD, platform::REG_SZ, platform::REG_BINARY, platform::REG_NONE};
    const char* key = nullptr;
    const std::string name = ValueName(pick, &key);
    platform::RegistryTree& tree = (type_byte & 0x80) != 0 ? machine : user;
    std::vector<platform::RegistryValue>& values = tree.Create(key).values;
    // A later record of the same name replaces the earlier one, as a second write would.
    std::erase_if(values, [&name](const platform::RegistryValue& v) { return ::strcasecmp(v.name.c_str(), name.c_str()) == 0; });
    values.push_back({name, kTypes[type_byte & 3], std::string(reinterpret_cast<const char*>(data + at + 3), length)});
    at += 3 + length;
  }
  const std::string folder = platform::UserConfigFolder();
  const std::string user_text = user.Serialize();
  const std::string machine_text = machine.Serialize();
  // What the store writes it reads back (its own target checks that); a text it would refuse would
  // only be moved aside.
  if (!platform::RegistryTree::Parse(user_text) || !platform::RegistryTree::Parse(machine_text)) std::abort();
  if (!WriteFile(folder + "user.reg", user_text) || !WriteFile(folder + "machine.reg", machine_text)) return 0;

  g_UserOptions = UserOptions{};
  (void)UserOptions_Load(0);
  if (g_UserOptions.default_user_name[kUserNameBytes - 1] != '\0') std::abort();
  if (Registry_ReadAffiliateId() > 999999) std::abort();

  ServerList servers;
  servers.Load(kOptionsKey, kDefaults[0].host, sizeof(DefaultServer), &kDefaults[0].port);
  uint32_t state = static_cast<uint32_t>(size);
  const uint8_t picked = servers.Pick([&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  });
  if (picked != kNoServer) {
    const char* host = servers.GetHost(picked);
    if (picked >= kServerListEntries || host == nullptr || host[0] == '\0' || servers.GetPort(picked) == 0) {
      std::abort();
    }
  }
  return 0;
}
