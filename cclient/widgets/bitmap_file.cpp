#include "cclient/widgets/bitmap_file.h"

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "platform/system/paths.h"

namespace {

// Pictures loaded from files are shared: every table loads the same buttons, bars and pop-ups,
// and a picture is only read once it is drawn, so all its users copy from one bitmap, each
// through a context of its own. The map counts the users of each shared bitmap; the last
// release deletes it. UI thread only.
struct SharedBitmap {
  platform::HBITMAP bitmap = nullptr;
  int users = 0;
};

// Never destroyed: a table still open when the program's statics are torn down (a test's or a fuzz
// target's list of tables) releases its pictures after every other static is gone.
std::map<std::string, SharedBitmap>& Shared() {
  static auto* shared = new std::map<std::string, SharedBitmap>;
  return *shared;
}

// Drops one user of `bitmap` when it is shared: true when it was (and it is deleted with its last
// user), false for a bitmap of its owner's own.
bool ReleaseShared(platform::HBITMAP bitmap) {
  auto& shared = Shared();
  for (auto it = shared.begin(); it != shared.end(); ++it) {
    if (it->second.bitmap != bitmap) continue;
    if (--it->second.users == 0) {
      platform::DeleteObject(bitmap);
      shared.erase(it);
    }
    return true;
  }
  return false;
}

}  // namespace

std::string PictureFileKey(const char* file_name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(platform::NativePath(file_name), error);
  const auto changed = std::filesystem::last_write_time(path, error);
  const auto size = std::filesystem::file_size(path, error);
  if (error) return path.string();
  return path.string() + "|" + std::to_string(changed.time_since_epoch().count()) + "|" + std::to_string(size);
}

platform::HBITMAP AcquireSharedBitmap(const std::string& key, const std::function<platform::HBITMAP()>& make) {
  auto& shared = Shared();
  const auto found = shared.find(key);
  if (found != shared.end()) {
    ++found->second.users;
    return found->second.bitmap;
  }
  const platform::HBITMAP bitmap = make();
  if (bitmap != nullptr) shared[key] = SharedBitmap{bitmap, 1};
  return bitmap;
}

bool LoadBitmapFile(const char* file_name, BitmapFile* picture) {
  picture->dc = nullptr;
  picture->bitmap = file_name == nullptr ? nullptr : AcquireSharedBitmap(PictureFileKey(file_name), [file_name] {
    return static_cast<platform::HBITMAP>(platform::LoadImage(
        file_name, platform::IMAGE_BITMAP, 0, 0, platform::LR_LOADFROMFILE | platform::LR_DEFAULTSIZE));
  });
  if (picture->bitmap == nullptr) return false;
  picture->dc = platform::CreateCompatibleDC(nullptr);
  if (picture->dc == nullptr) {
    ReleaseBitmapFile(picture);
    return false;
  }
  platform::SelectObject(picture->dc, picture->bitmap);
  return true;
}

platform::SIZE GetBitmapFileSize(const BitmapFile& picture) {
  platform::BITMAP record{};
  if (picture.bitmap == nullptr || platform::GetObject(picture.bitmap, sizeof record, &record) == 0) return {0, 0};
  return {record.bmWidth, record.bmHeight};
}

void ReleaseBitmapFile(BitmapFile* picture) {
  if (picture->dc != nullptr) platform::DeleteDC(picture->dc);
  picture->dc = nullptr;
  if (picture->bitmap != nullptr && !ReleaseShared(picture->bitmap)) platform::DeleteObject(picture->bitmap);
  picture->bitmap = nullptr;
}
