// Feeds arbitrary bytes to the reading of the desktop's user-folders file ("user-dirs.dirs" in the
// configuration folder), which names the user's desktop folder. The home and configuration
// folders are a scratch folder of this process; the desktop folder found is always absolute and
// ends in "/".
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_scratch_folder.h"
#include "platform/system/user_folders.h"

namespace {

std::string& ConfigFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string scratch = FuzzScratchFolder("fuzz_user_folders");
  scratch.pop_back();
  (void)platform::EnsureFolder(scratch + "/config/");
  ::unsetenv("TVK_CONFIG_ROOT");
  ::setenv("HOME", (scratch + "/home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
  ConfigFolder() = scratch + "/config/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = ConfigFolder() + "user-dirs.dirs";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) return 0;
  const std::string desktop = platform::UserDesktopFolder();
  if (desktop.empty() || desktop.front() != '/' || desktop.back() != '/') std::abort();
  return 0;
}
