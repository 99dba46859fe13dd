// The fuzz input as a file, for targets whose code under test reads a file by name. The file
// exists only while one input is being read; it lies in the process's scratch folder, so fuzzers
// running side by side do not share it, and a crash while it is read does not leave it behind.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_scratch_folder.h"

class FuzzInputFile {
 public:
  // Writes the input to "input<suffix>" in the scratch folder "/tmp/<target>.<process id>/".
  FuzzInputFile(const char* target, const char* suffix, const uint8_t* data, size_t size)
      : path_(FuzzScratchFolder(target) + "input" + suffix), written_(Write(data, size)) {}
  ~FuzzInputFile() { std::remove(path_.c_str()); }
  FuzzInputFile(const FuzzInputFile&) = delete;
  FuzzInputFile& operator=(const FuzzInputFile&) = delete;

  // False when the file could not be written whole; the input is then passed over.
  bool written() const { return written_; }
  const char* path() const { return path_.c_str(); }

 private:
  bool Write(const uint8_t* data, size_t size) const {
    FILE* file = std::fopen(path_.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
  }

  std::string path_;
  bool written_;
};
