/*
 * Works out the folder for pictures meant for a person to view. It takes TVK_WIDGET_PNG_DIR when
 * that is set and not empty, and otherwise "widget_pngs" beside the running test binary, found
 * through /proc/self/exe. It creates the folder, ignoring any failure, and adds a trailing "/".
 */
#include "tests/support/person_pictures.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string PersonPictureFolder() {
  const char* chosen = std::getenv("TVK_WIDGET_PNG_DIR");
  std::filesystem::path folder;
  if (chosen != nullptr && *chosen != '\0') {
    folder = chosen;
  } else {
    folder = std::filesystem::canonical("/proc/self/exe").parent_path() / "widget_pngs";
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::string path = folder.string();
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}
