// A scratch folder of the fuzz process, "/tmp/<target>.<process id>/", made at once and removed
// with everything in it when the process exits, for targets whose code under test reads and
// writes files in a folder of its own. Fuzzers running side by side do not share it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string& FuzzScratchPath() {
  static std::string path;
  return path;
}

// The folder, ending in "/"; the process stops when it cannot be made.
inline std::string FuzzScratchFolder(const char* target) {
  FuzzScratchPath() = std::string("/tmp/") + target + "." + std::to_string(getpid()) + "/";
  std::error_code error;
  std::filesystem::create_directories(FuzzScratchPath(), error);
  if (error) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzScratchPath(), ignored);
  });
  return FuzzScratchPath();
}
