// How the client draws a ".b" picture: the file is loaded as a bitmap of its own size and
// selected into a memory context of its own, from which owners copy it with BitBlt or
// TransparentDraw.
//
// Every table loads the same pictures: a picture's bitmap is loaded once and shared by all who
// load the same file (as it is on disk: a file replaced since is loaded anew), each through a
// context of its own, until the last of them releases it. Owners only copy from their pictures,
// never draw into them.
//
// UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/draw/gdi.h"

// A loaded picture. Owned by whoever loaded it and released with ReleaseBitmapFile.
struct BitmapFile {
  platform::HDC dc = nullptr;
  platform::HBITMAP bitmap = nullptr;
};

// Loads the file (LoadImage, IMAGE_BITMAP, size 0 x 0, LR_LOADFROMFILE | LR_DEFAULTSIZE) and
// selects it into a new memory context made with no reference context. Returns false, leaving
// both handles null, when the file does not load; each owner decides whether that matters.
bool LoadBitmapFile(const char* file_name, BitmapFile* picture);

// The picture's width and height (0 x 0 when nothing is loaded).
platform::SIZE GetBitmapFileSize(const BitmapFile& picture);

// Deletes the context, then the bitmap (a shared one with its last user), each only when present,
// and clears both handles. Also for a BitmapFile whose bitmap its owner made.
void ReleaseBitmapFile(BitmapFile* picture);

// The bitmap shared under `key`, made by `make` for its first user; none when `make` gives none.
// Each user gives it back through ReleaseBitmapFile (as a BitmapFile's bitmap); it must not be
// drawn into.
platform::HBITMAP AcquireSharedBitmap(const std::string& key, const std::function<platform::HBITMAP()>& make);
// The key of a picture file as it is on disk: its full path, time of change and size.
std::string PictureFileKey(const char* file_name);
