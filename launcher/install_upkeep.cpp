/*
 * Keeps a launcher's install in order. On the first run for a user it moves the desktop, menu and
 * menu-group shortcuts to the all-users folders and records the install location. It then decides
 * whether the program's folder is fit to run from. InstallUpkeep_Init must succeed before
 * InstallUpkeep_Run does anything. Run calls PropagateShortcuts, then CheckLocation; when the
 * current folder fails the probe it either switches to a copy recorded under "RelocatingPath" or
 * copies the files into the first usable folder (Relocate), and then starts the launcher there
 * with the "relocated" argument (Restart).
 */
#include "launcher/install_upkeep.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "launcher/launcher_log.h"
#include "launcher/shell_link.h"
#include "platform/system/ascii_text.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/system/registry.h"

namespace {

using platform::HKEY;

// Longest values kept: the sizes of the registry and shortcut buffers they are read into.
constexpr size_t kPathSize = 260;
// Product names may be longer than paths: up to 511 characters plus the NUL.
constexpr size_t kProductSize = 512;

constexpr const char* kLauncherName = "tarvik.exe";
constexpr const char* kRelocatedArgument = "relocated";
constexpr const char* kLicenceLinkName = "View License Agreement.lnk";

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// lstat, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// A name that is used as one file or folder name: not empty, no separator, not "." or "..".
bool IsSingleName(const std::string& name) {
  // "Game" passes; "", ".", "..", "a/b" and "a\b" fail.
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

std::string LinkPath(const std::string& folder, const std::string& link_name) {
  return ShellLink_FilePath(folder + "/" + link_name);
}

std::string ReadString(HKEY root, const std::string& key, const char* name) {
  HKEY handle = nullptr;
  // A missing key or value, or one that is not a string, gives an empty result, so callers treat
  // empty as not set.
  if (platform::RegOpenKeyEx(root, key.c_str(), 0, platform::KEY_READ, &handle) != platform::ERROR_SUCCESS) return {};
  char value[kPathSize] = "";
  uint32_t type = 0;
  // One byte less than the buffer, so the NUL written at the reported size below stays in bounds.
  // A stored "ab" with its NUL reports 3, and value[3] is set.
  uint32_t size = sizeof value - 1;
  const bool read = platform::RegQueryValueEx(handle, name, nullptr, &type, reinterpret_cast<uint8_t*>(value),
                                              &size) == platform::ERROR_SUCCESS &&
                    type == platform::REG_SZ;
  platform::RegCloseKey(handle);
  if (!read) return {};
  value[size] = '\0';
  return value;  // up to its NUL
}

// Writes `value` with its NUL under root\key, creating the key. True when saved.
bool WriteString(HKEY root, const std::string& key, const char* name, const std::string& value) {
  HKEY handle = nullptr;
  if (platform::RegCreateKeyEx(root, key.c_str(), 0, nullptr, platform::REG_OPTION_NON_VOLATILE,
                               platform::KEY_ALL_ACCESS, nullptr, &handle, nullptr) != platform::ERROR_SUCCESS) {
    return false;
  }
  const bool written = platform::RegSetValueEx(handle, name, 0, platform::REG_SZ,
                                               reinterpret_cast<const uint8_t*>(value.c_str()),
                                               static_cast<uint32_t>(value.size() + 1)) == platform::ERROR_SUCCESS;
  platform::RegCloseKey(handle);
  return written;
}

// Step 1 of the propagation: true the first time for this user, when "Propagated" was not set
// yet (it is set now).
bool FirstPropagation(const std::string& install_key) {
  HKEY handle = nullptr;
  // When the key cannot be opened or made, the answer is false and no propagation happens this
  // run.
  if (platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, install_key.c_str(), 0, nullptr,
                               platform::REG_OPTION_NON_VOLATILE, platform::KEY_ALL_ACCESS, nullptr, &handle,
                               nullptr) != platform::ERROR_SUCCESS) {
    return false;
  }
  uint32_t propagated = 0;
  uint32_t type = 0;
  uint32_t size = sizeof propagated;
  const bool done = platform::RegQueryValueEx(handle, "Propagated", nullptr, &type,
                                              reinterpret_cast<uint8_t*>(&propagated), &size) ==
                        platform::ERROR_SUCCESS &&
                    type == platform::REG_DWORD && propagated != 0;
  // A missing value, one of another type, or a zero all count as not done. The flag is set before
  // the shortcuts are made, so a later failure in PropagateShortcuts is not tried again on the
  // next run.
  if (!done) {
    const uint32_t one = 1;
    platform::RegSetValueEx(handle, "Propagated", 0, platform::REG_DWORD, reinterpret_cast<const uint8_t*>(&one),
                            sizeof one);
  }
  platform::RegCloseKey(handle);
  return !done;
}

// The shortcut `link` to `target` counts as made when it already runs the target; otherwise it is
// made anew and logged. True when it is there afterwards.
bool KeepShortcut(const std::string& link, const std::string& target, const std::string& icon,
                  const std::string& description) {
  // A link pointing elsewhere, or another file in its place, is removed before the new one is
  // made.
  if (Exists(link) && ShellLink_PointsTo(link, target)) return true;
  ::unlink(link.c_str());
  // An empty icon is passed as null, not as an empty string.
  if (!ShellLink_Create(link, target, nullptr, icon.empty() ? nullptr : icon.c_str(), description.c_str(), 0)) {
    return false;
  }
  InstallLog_Append(link, false);
  return true;
}

// Empties and removes the user's own menu group; true when one of its files was an uninstaller.
bool RemoveUserGroup(const std::string& user_group) {
  bool uninstaller = false;
  // The name test is case-insensitive through AsciiLower, so "Uninstall X.lnk" counts.
  for (const std::string& name : platform::ListFiles(user_group + "/", "*.*")) {
    if (platform::AsciiLower(name).find("uninstall") != std::string::npos) uninstaller = true;
    ::unlink((user_group + "/" + name).c_str());
  }
  ::rmdir(user_group.c_str());
  return uninstaller;
}

// Step 4 of the propagation.
void RecordLocation(const InstallUpkeep* upkeep, const std::string& install_key, bool all_users) {
  // An existing Location is never overwritten, under either root.
  if (all_users) {
    if (!ReadString(platform::HKEY_LOCAL_MACHINE, install_key, "Location").empty()) return;
    // When the machine-wide value is written, the user-level write below is skipped.
    if (WriteString(platform::HKEY_LOCAL_MACHINE, install_key, "Location", upkeep->program_folder)) {
      (void)platform::RegDeleteKey(platform::HKEY_CURRENT_USER, (install_key + "\\Location").c_str());
      return;
    }
    // The machine's values cannot be written: the user's hold the location instead.
  }
  if (!ReadString(platform::HKEY_CURRENT_USER, install_key, "Location").empty()) return;
  (void)WriteString(platform::HKEY_CURRENT_USER, install_key, "Location", upkeep->program_folder);
}

bool CopyProgramFiles(const std::string& from, const std::string& to) {
  // Stops at the first file that cannot be copied and logs it; files copied before it stay in the
  // target folder.
  for (const std::string& name : platform::ListFiles(from + "/", "*.*")) {
    const std::string source = from + "/" + name;
    const std::string copy = to + "/" + name;
    if (!platform::CopyFile(source, copy, false)) {
      LogMessage("Unable to copy '%s' to '%s'.\n", source.c_str(), copy.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

InstallUpkeep* InstallUpkeep_Create(FolderTester tester) {
  auto* upkeep = new InstallUpkeep;
  upkeep->tester = std::move(tester);
  return upkeep;
}

void InstallUpkeep_Destroy(InstallUpkeep* upkeep) {
  if (upkeep == nullptr) return;
  FolderProbe_Release(&upkeep->probe);
  delete upkeep;
}

// Returns 0 with upkeep left off when all three settings are empty. Returns -1 on a bad setting or
// an unknown current folder, and 0 with initialised set otherwise. initialised is cleared first,
// so a failed call leaves Run doing nothing.
int InstallUpkeep_Init(InstallUpkeep* upkeep, const RootIniSettings& settings, bool relocated) {
  upkeep->initialised = false;
  upkeep->relocated = relocated;
  const std::string registry_key = settings.registry_key;
  const std::string product_name = settings.product_name;
  const std::string shortcut_file_name = settings.shortcut_file_name;
  if (registry_key.empty() && product_name.empty() && shortcut_file_name.empty()) return 0;
  // Each must fit its buffer with the NUL: a 259-character registry key passes, and a
  // 260-character one is refused.
  if (registry_key.size() >= kPathSize || product_name.size() >= kProductSize ||
      shortcut_file_name.size() >= kPathSize) {
    return -1;
  }
  // These two name a folder and files that are made and deleted; an empty one or one with a
  // path in it would reach folders that are not the program's.
  if (!IsSingleName(product_name) || !IsSingleName(shortcut_file_name)) {
    LogMessage("Install upkeep is off: '%s' and '%s' must both be plain file names.\n", product_name.c_str(),
               shortcut_file_name.c_str());
    return -1;
  }
  upkeep->registry_key = registry_key;
  upkeep->product_name = product_name;
  upkeep->shortcut_file_name = shortcut_file_name;
  upkeep->icon_file = settings.icon_file;
  upkeep->default_program = settings.default_program;
  FolderProbe_Init(&upkeep->probe, product_name, upkeep->tester);
  // The program folder is the current folder as the probe recorded it, without trailing slashes.
  upkeep->program_folder = FolderProbe_PathOf(&upkeep->probe, FOLDER_CURRENT);
  if (upkeep->program_folder.empty()) return -1;
  // Must come after registry_key is stored above, because that names the key the path is read
  // from.
  InstallUpkeep_LoadRelocatingPath(upkeep);
  upkeep->initialised = true;
  return 0;
}

bool InstallUpkeep_Run(InstallUpkeep* upkeep) {
  // An upkeep that was never set up lets the launcher go on as it is.
  if (!upkeep->initialised) return true;
  InstallUpkeep_PropagateShortcuts(upkeep);
  // The launcher is already running from the folder it last relocated to, and that folder still
  // passes, so nothing more is checked. The path was saved through realpath, so it matches the
  // current folder as read at start.
  if (upkeep->program_folder == upkeep->relocating_path && FolderProbe_IsUsable(&upkeep->probe, upkeep->program_folder)) {
    return true;
  }
  // UPKEEP_STAY means the current folder passes. Otherwise CheckLocation has either set
  // next_program to a working copy or asked for a relocation.
  const int where = InstallUpkeep_CheckLocation(upkeep);
  if (where == UPKEEP_STAY) return true;
  if (upkeep->relocated) {
    // A copy that is not usable either must not send the launcher round in circles.
    LogMessage("Not relocating again from '%s'.\n", upkeep->program_folder.c_str());
    return true;
  }
  if (where == UPKEEP_RELOCATE && !InstallUpkeep_Relocate(upkeep)) return true;
  // Returns false only when another program was started; every other path returns true.
  return !InstallUpkeep_Restart(upkeep);
}

void InstallUpkeep_PropagateShortcuts(InstallUpkeep* upkeep) {
  const std::string install_key = upkeep->registry_key + "\\Install";
  // Only the first run for this user goes on.
  if (!FirstPropagation(install_key)) return;

  const FolderProbe* probe = &upkeep->probe;
  const std::string& folder = upkeep->program_folder;
  const std::string target = folder + "/" + kLauncherName;
  const std::string icon = upkeep->icon_file.empty() ? std::string() : folder + "/" + upkeep->icon_file;
  const std::string& product = upkeep->product_name;
  const std::string& shortcut = upkeep->shortcut_file_name;
  bool all_users = false;

  // The desktop entry and the menu's top-level entry.
  const std::pair<int, int> tops[] = {{CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOPDIRECTORY},
                                      {CSIDL_COMMON_STARTMENU, CSIDL_STARTMENU}};
  // Only a usable all-users folder without the link yet gets one. The user's own link of the same
  // name is removed first.
  for (const auto& [common_id, user_id] : tops) {
    const std::string common = FolderProbe_PathOf(probe, common_id);
    if (!FolderProbe_IsUsable(probe, common)) continue;
    const std::string link = LinkPath(common, shortcut);
    if (Exists(link)) continue;
    const std::string user = FolderProbe_PathOf(probe, user_id);
    if (!user.empty()) ::unlink(LinkPath(user, shortcut).c_str());
    // all_users is overwritten by each KeepShortcut call that runs, so the last one decides what
    // RecordLocation sees.
    all_users = KeepShortcut(link, target, icon, product);
  }

  // The menu group with the program's and the licence's entries.
  bool uninstaller = false;
  const std::string common_programs = FolderProbe_PathOf(probe, CSIDL_COMMON_PROGRAMS);
  const std::string group = common_programs + "/" + product;
  // With no CSIDL_COMMON_PROGRAMS path, common_programs is empty and FolderProbe_IsUsable refuses
  // it, so no group is made under "/" + product.
  if (FolderProbe_IsUsable(probe, common_programs)) {
    // The user's own group is removed only when the all-users group does not exist yet. Whether it
    // held an uninstaller is remembered, so that entry can be remade in the new group.
    if (!IsFolder(group)) {
      const std::string programs = FolderProbe_PathOf(probe, CSIDL_PROGRAMS);
      if (!programs.empty()) uninstaller = RemoveUserGroup(programs + "/" + product);
      if (::mkdir(group.c_str(), 0755) == 0) InstallLog_Append(group, true);
    }
    all_users = KeepShortcut(LinkPath(group, shortcut), target, icon, product);
    all_users = KeepShortcut(LinkPath(group, kLicenceLinkName), folder + "/License.txt", folder + "/License.ico",
                             product);
  }
  // Only set inside the block above, so by now the group's mkdir has been tried.
  if (uninstaller) {
    const std::string icon_of_licence = folder + "/License.ico";
    (void)ShellLink_Create(LinkPath(group, "Uninstall " + product + ".lnk"), folder + "/Unwise.exe", nullptr,
                           icon_of_licence.c_str(), product.c_str(), 0);
  }
  RecordLocation(upkeep, install_key, all_users);
}

int InstallUpkeep_CheckLocation(InstallUpkeep* upkeep) {
  const FolderProbe* probe = &upkeep->probe;
  // A usable folder is kept. A recorded relocation path that differs is replaced by this folder,
  // so the next start takes the early return in InstallUpkeep_Run.
  if (FolderProbe_IsUsable(probe, upkeep->program_folder)) {
    if (!upkeep->relocating_path.empty() && upkeep->relocating_path != upkeep->program_folder) {
      upkeep->relocating_path = upkeep->program_folder;
      InstallUpkeep_SaveRelocatingPath(upkeep);
    }
    return UPKEEP_STAY;
  }
  const std::string& copy = upkeep->relocating_path;
  // The recorded copy is used only when it is a folder holding root.ini and the launcher and it
  // passes the probe itself. Anything less asks for a new copy.
  if (copy.empty() || !IsFolder(copy) || !platform::FileExists(copy + "/root.ini") ||
      !platform::FileExists(platform::NativeProgramPath(copy + "/" + kLauncherName)) ||
      !FolderProbe_IsUsable(probe, copy)) {
    return UPKEEP_RELOCATE;
  }
  upkeep->next_program = platform::NativeProgramPath(copy + "/" + kLauncherName);
  upkeep->next_is_launcher = true;
  return UPKEEP_GO_TO_COPY;
}

bool InstallUpkeep_Relocate(InstallUpkeep* upkeep) {
  // The first table folder whose bits include all of FOLDERPROBE_USABLE. The copy goes into its
  // product-named subfolder, the one FolderProbe_FirstUsable probed.
  const std::string usable = FolderProbe_FirstUsable(&upkeep->probe, FOLDERPROBE_USABLE);
  if (usable.empty()) {
    // With no usable folder, the default program in the current folder is started instead of a
    // launcher.
    if (upkeep->default_program.empty()) {
      LogMessage("No usable folder and no default program.\n");
      return false;
    }
    upkeep->next_program = platform::NativeProgramPath(upkeep->program_folder + "/" + upkeep->default_program);
    upkeep->next_is_launcher = false;
    return true;
  }
  const std::string copy = usable + "/" + upkeep->product_name;
  // Copying onto itself is refused, and so is a path that would not fit the 260-byte path size.
  if (copy == upkeep->program_folder || copy.size() >= kPathSize) {
    LogMessage("Unable to relocate to '%s'.\n", copy.c_str());
    return false;
  }
  if (!IsFolder(copy) && ::mkdir(copy.c_str(), 0755) != 0) {
    LogMessage("Unable to create directory '%s'.\n", copy.c_str());
    return false;
  }
  if (!CopyProgramFiles(upkeep->program_folder, copy)) return false;
  // The folder as the restarted launcher will see it as its current folder.
  char resolved[PATH_MAX];
  // If realpath fails, the path as built is stored.
  upkeep->relocating_path = ::realpath(copy.c_str(), resolved) != nullptr ? std::string(resolved) : copy;
  InstallUpkeep_SaveRelocatingPath(upkeep);
  upkeep->next_program = platform::NativeProgramPath(upkeep->relocating_path + "/" + kLauncherName);
  upkeep->next_is_launcher = true;
  return true;
}

bool InstallUpkeep_Restart(InstallUpkeep* upkeep) {
  const std::string& program = upkeep->next_program;
  const size_t slash = program.rfind('/');
  // The program's folder: "/a/b/p" gives "/a/b", "/p" gives "/", and a bare name gives no folder
  // and no change of directory.
  const std::string folder = slash == std::string::npos ? std::string() : program.substr(0, slash == 0 ? 1 : slash);
  if (!folder.empty() && !platform::SetCurrentDirectory(folder)) {
    LogMessage("Unable to change directory to '%s'.\n", folder.c_str());
    return false;
  }
  const std::string name = upkeep->next_is_launcher ? std::string(kLauncherName) : upkeep->default_program;
  // The first argument is the launcher's or the default program's name; the second is always
  // "relocated".
  if (platform::SpawnProgram(program, {name, kRelocatedArgument}) < 0) {
    LogMessage("Unable to start '%s'.\n", program.c_str());
    (void)platform::SetCurrentDirectory(upkeep->program_folder);
    return false;
  }
  return true;
}

void InstallUpkeep_LoadRelocatingPath(InstallUpkeep* upkeep) {
  // Empty when the user's key has no such string.
  upkeep->relocating_path = ReadString(platform::HKEY_CURRENT_USER, upkeep->registry_key, "RelocatingPath");
}

void InstallUpkeep_SaveRelocatingPath(InstallUpkeep* upkeep) {
  (void)WriteString(platform::HKEY_CURRENT_USER, upkeep->registry_key, "RelocatingPath", upkeep->relocating_path);
}

void InstallLog_Append(const std::string& text, bool made_folder) {
  // Appends only to an INSTALL.LOG that already exists in the current folder; this never creates
  // the log.
  if (!platform::FileExists("INSTALL.LOG")) return;
  const std::string line = std::string(made_folder ? "Made Dir: " : "Shell Link: ") + text + "\n";
  // The line with its "\n" must stay under 260 bytes. "Shell Link: " is 12 characters, so a
  // 246-character path (12 + 246 + 1 = 259) is logged and a 247-character one is skipped.
  if (line.size() >= kPathSize) return;
  // The "\n" becomes "\r\n" after the size check, so the written line can reach 260 bytes.
  const std::string written = line.substr(0, line.size() - 1) + "\r\n";  // a text file's line end
  std::FILE* log = platform::FileOpen("INSTALL.LOG", "ab");
  // A log that cannot be opened is skipped without a message.
  if (log == nullptr) return;
  std::fwrite(written.data(), 1, written.size(), log);
  std::fclose(log);
}
