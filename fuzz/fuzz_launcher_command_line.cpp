// Feeds arbitrary bytes to the launcher's command-line reader as its command line, and the rest it
// keeps to the building of the started program's arguments. The rest is the command line's tail,
// verbatim; the settings file name is never longer than the reader keeps.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launcher/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LauncherCommandLine line = ParseLauncherCommandLine(text);
  if (line.settings_file.size() > kSettingsFileNameLength) std::abort();
  if (line.rest.size() > text.size() || text.substr(text.size() - line.rest.size()) != line.rest) std::abort();
  const std::string arguments = StartedProgramArguments("/debuglog", line.rest);
  if (arguments.size() > line.rest.size() + 10 || arguments.compare(0, 10, "/debuglog ") != 0) std::abort();
  return 0;
}
