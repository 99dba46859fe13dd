// A scratch folder of the fuzz process, "/tmp/<target>.<process id>/", made at once and removed
// with everything in it when the process ends, for targets whose code under test reads and writes
// files in a folder of its own. Fuzzers running side by side do not share it.
//
// A fuzzer that stops on a crash, a timeout or running out of memory leaves by _exit, past the
// atexit handlers; so a watcher process, started with the folder, waits for the fuzzer to end
// (the pipe between them closes however the fuzzer ends) and then removes the folder.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string& FuzzScratchPath() {
  static std::string path;
  return path;
}

// Starts the process that removes `path` once this one has ended; the process stops when it
// cannot be started.
inline void FuzzScratchWatcher(const std::string& path) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) std::abort();
  const pid_t watcher = ::fork();
  if (watcher < 0) std::abort();
  if (watcher == 0) {
    // Only calls that are safe after a fork, up to the exec. A session of its own keeps the
    // watcher out of the terminal's Ctrl-C, which stops the fuzzer.
    ::close(ends[1]);
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
      if (null > 2) ::close(null);
    }
    char byte;
    while (true) {
      const ssize_t read = ::read(ends[0], &byte, 1);
      if (read == 0 || (read < 0 && errno != EINTR)) break;
    }
    ::execl("/bin/rm", "rm", "-rf", "--", path.c_str(), static_cast<char*>(nullptr));
    ::_exit(1);
  }
  // The write end stays open (and out of programs the fuzzer starts) until this process ends.
  ::close(ends[0]);
}

// The folder, ending in "/"; made once a process, so later calls give the same folder. The
// process stops when it cannot be made.
inline std::string FuzzScratchFolder(const char* target) {
  if (!FuzzScratchPath().empty()) return FuzzScratchPath();
  const std::string path = std::string("/tmp/") + target + "." + std::to_string(getpid()) + "/";
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) std::abort();
  FuzzScratchWatcher(path);
  FuzzScratchPath() = path;
  // At a normal end the folder goes at once, before the process has ended.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(FuzzScratchPath(), ignored);
  });
  return FuzzScratchPath();
}
