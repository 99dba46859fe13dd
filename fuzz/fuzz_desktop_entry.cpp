// Feeds arbitrary bytes to the launcher as a desktop entry it reads back: the entry file is the
// input, asked whether it runs a program and whether it opens a document. The targets name no
// folder that exists, so no name is looked up on the disk.
#include <cstdint>

#include "fuzz/fuzz_input_file.h"
#include "launcher/shell_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzInputFile entry("fuzz_desktop_entry", ".desktop", data, size);
  if (!entry.written()) return 0;
  (void)ShellLink_PointsTo(entry.path(), "/nonexistent-tarvik-folder/tvk.exe");
  (void)ShellLink_PointsTo(entry.path(), "/nonexistent-tarvik-folder/Read Me 100%.txt");
  return 0;
}
