// Feeds arbitrary bytes to the client's "/z" parameter file and the command line around it: the
// file's name in its forms (plain, in double quotes with a blank, with the closing quote missing,
// missing), the file's bytes, and the words that follow the name, then reads the words of the
// text that results. The files lie in a scratch folder of this process, its working folder.
//
// Input: byte 0 the form (bit 0: a leading "/u"; bits 1-2: the name's form; bit 3: no file), byte
// 1 the length of the command line's tail (cut at a NUL), that many bytes, then the file's bytes.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_scratch_folder.h"
#include "cclient/base/client_command_line.h"
#include "cclient/base/debug_log.h"
#include "platform/system/user_folders.h"

namespace {

bool WriteFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::chdir(FuzzScratchFolder("fuzz_parameter_file").c_str()) != 0) std::abort();
  DebugLevel = -1;  // no log file for the rejected options
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t form = data[0];
  const size_t tail_length = std::min<size_t>(data[1], size - 2);
  std::string tail(reinterpret_cast<const char*>(data + 2), tail_length);
  tail = tail.c_str();  // a command line ends at its first NUL
  const uint8_t* file_bytes = data + 2 + tail_length;
  const size_t file_size = size - 2 - tail_length;

  std::remove("p");
  std::remove("my p");
  if ((form & 8) == 0 && (!WriteFile("p", file_bytes, file_size) || !WriteFile("my p", file_bytes, file_size))) {
    return 0;
  }
  static const char* const kNames[] = {"/zp", "/z\"my p\"", "-Z\"my p", "/z"};
  std::string command_line = (form & 1) != 0 ? "/u " : "";
  command_line += kNames[(form >> 1) & 3];
  command_line += tail;

  std::string text;
  bool force_full_upgrade = false;
  if (ReadCommandText(command_line.c_str(), &text, &force_full_upgrade) != nullptr) return 0;
  // At most the file's first 2,048 bytes come in front of the rest of the command line.
  if (text.size() > kParameterFileBytes + tail.size()) std::abort();
  CommandLineWords words;
  if (ReadCommandLineWords(text.c_str(), &words) == nullptr && words.port != kNoCommandLinePort &&
      (words.port < kLowestPort || words.port > kHighestPort)) {
    std::abort();
  }
  return 0;
}
