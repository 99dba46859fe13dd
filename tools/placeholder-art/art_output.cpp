/*
 * Turns painted canvases and text into the files of the output folder: uncompressed BMPs in 24-bit
 * and palette form, JPEGs through libjpeg, one-picture icons, and text with CR LF line ends. Every
 * writer builds the file's bytes in memory and passes them to Output::Write, which opens the file
 * under `folder_`, counts successes, and on any failure prints a message and clears `ok_` instead
 * of stopping. Picture writers then hand the canvas to Keep, which, when `keep_pictures_` is set,
 * stores a copy under a family name. WriteContactSheets later lays out each family's copies on one
 * PNG. Pixel rows of a Surface are read as blue, green, red bytes, which the BMP and icon writers
 * copy straight and the JPEG and sheet code reorder.
 */
#include "tools/placeholder-art/art_output.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>

// The JPEG library's header needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "platform/draw/png_writer.h"

namespace art {

namespace {

// Little-endian, as every field of the BMP and icon headers is stored.
void Put16(std::string* out, uint32_t value) {
  out->push_back(static_cast<char>(value & 0xFF));
  out->push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string* out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The 14-byte file header and the 40-byte information header of an uncompressed bottom-up BMP.
std::string BmpHeaders(int32_t width, int32_t height, int bits, uint32_t data_offset, uint32_t image_bytes) {
  // The file size field covers headers, palette and padded pixel rows: data_offset plus
  // image_bytes.
  std::string bytes = "BM";
  Put32(&bytes, data_offset + image_bytes);
  Put32(&bytes, 0);
  Put32(&bytes, data_offset);
  Put32(&bytes, 40);
  Put32(&bytes, static_cast<uint32_t>(width));
  // A positive height marks the rows as stored bottom-up, which is why the writers below emit the
  // last row first.
  Put32(&bytes, static_cast<uint32_t>(height));
  Put16(&bytes, 1);
  Put16(&bytes, static_cast<uint32_t>(bits));
  Put32(&bytes, 0);
  Put32(&bytes, image_bytes);
  Put32(&bytes, 2835);
  Put32(&bytes, 2835);
  // An 8-bit picture declares a full 256-entry palette, matching the 1024-byte table Bmp8Bytes
  // always writes.
  Put32(&bytes, bits == 8 ? 256 : 0);
  Put32(&bytes, 0);
  return bytes;
}

std::string Bmp24Bytes(const platform::Surface& picture) {
  // BMP rows are padded to a multiple of 4 bytes. A width of 133 gives 399 bytes, padded to 400.
  const uint32_t row_bytes = (static_cast<uint32_t>(picture.width) * 3 + 3) & ~3u;
  std::string bytes = BmpHeaders(picture.width, picture.height, 24, 54, row_bytes * picture.height);
  for (int32_t y = picture.height - 1; y >= 0; --y) {
    bytes.append(reinterpret_cast<const char*>(picture.Row(y)), picture.Stride());
    bytes.append(row_bytes - picture.Stride(), '\0');
  }
  return bytes;
}

// Empty when the picture holds more than 256 colours.
std::string Bmp8Bytes(const platform::Surface& picture) {
  std::map<uint32_t, uint8_t> palette;
  std::vector<uint8_t> indices(static_cast<size_t>(picture.width) * picture.height);
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint8_t* pixel = picture.Row(y) + static_cast<size_t>(x) * 3;
      // Packs blue into the low byte, so the palette table below can write the bytes back in BMP's
      // blue, green, red order.
      const uint32_t colour = pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
      auto found = palette.find(colour);
      if (found == palette.end()) {
        // A 257th distinct colour aborts the whole picture; Output::Bmp8 reports the empty result
        // as an error.
        if (palette.size() == 256) return {};
        // Indices follow the order colours are first met, scanning top row first. The size is read
        // before the new entry is added, so the first colour gets 0.
        found = palette.emplace(colour, static_cast<uint8_t>(palette.size())).first;
      }
      indices[static_cast<size_t>(y) * picture.width + x] = found->second;
    }
  }
  // Each index row is one byte per pixel, padded to 4: a width of 1, as in "onept.b", gives 4
  // bytes.
  const uint32_t row_bytes = (static_cast<uint32_t>(picture.width) + 3) & ~3u;
  std::string bytes = BmpHeaders(picture.width, picture.height, 8, 54 + 1024, row_bytes * picture.height);
  // 256 entries of 4 bytes. Unused entries and each entry's fourth byte stay zero.
  std::string table(1024, '\0');
  for (const auto& [colour, index] : palette) {
    table[index * 4] = static_cast<char>(colour & 0xFF);
    table[index * 4 + 1] = static_cast<char>((colour >> 8) & 0xFF);
    table[index * 4 + 2] = static_cast<char>((colour >> 16) & 0xFF);
  }
  bytes += table;
  for (int32_t y = picture.height - 1; y >= 0; --y) {
    bytes.append(reinterpret_cast<const char*>(indices.data() + static_cast<size_t>(y) * picture.width),
                 picture.width);
    bytes.append(row_bytes - picture.width, '\0');
  }
  return bytes;
}

// libjpeg's output into memory, so that the file is written like every other.
std::string JpegBytes(const platform::Surface& picture) {
  jpeg_compress_struct compressor{};
  jpeg_error_mgr errors{};
  // libjpeg's standard error manager.
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates the buffer and sets its size once compression finishes; it is released
  // with free below, after the bytes are copied.
  jpeg_mem_dest(&compressor, &buffer, &size);
  compressor.image_width = static_cast<JDIMENSION>(picture.width);
  compressor.image_height = static_cast<JDIMENSION>(picture.height);
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, 90, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  std::vector<uint8_t> rgb(picture.Stride());
  while (compressor.next_scanline < compressor.image_height) {
    const uint8_t* row = picture.Row(static_cast<int32_t>(compressor.next_scanline));
    for (int32_t x = 0; x < picture.width; ++x) {
      // Reorders each row from the Surface's blue, green, red bytes into the RGB order declared by
      // in_color_space.
      rgb[x * 3] = row[x * 3 + 2];
      rgb[x * 3 + 1] = row[x * 3 + 1];
      rgb[x * 3 + 2] = row[x * 3];
    }
    JSAMPROW rows[1] = {rgb.data()};
    jpeg_write_scanlines(&compressor, rows, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

// An icon file with one 32-bit picture and its mask: opaque, except the pixels of the colour
// `clear` when one is given, which are left out (no opacity and set in the mask).
std::string IcoBytes(const platform::Surface& picture, const Rgb* clear) {
  const uint32_t side = static_cast<uint32_t>(picture.width);
  const uint32_t pixel_bytes = side * side * 4;
  // The mask has 1 bit per pixel, and each row is padded to 32 bits. A 32-pixel icon has 4-byte
  // rows, 128 mask bytes and 4096 pixel bytes.
  const uint32_t mask_stride = ((side + 31) / 32) * 4;
  const uint32_t mask_bytes = mask_stride * side;
  const auto is_clear = [&](const uint8_t* pixel) {
    return clear != nullptr && pixel[0] == clear->b && pixel[1] == clear->g && pixel[2] == clear->r;
  };
  std::string bytes;
  // The 6-byte directory: reserved 0, type 1 (icon), one image.
  Put16(&bytes, 0);
  Put16(&bytes, 1);
  Put16(&bytes, 1);
  // The directory entry's width and height are single bytes, taken from the width alone, so the
  // picture is treated as square.
  bytes.push_back(static_cast<char>(side));
  bytes.push_back(static_cast<char>(side));
  bytes.push_back(0);
  bytes.push_back(0);
  Put16(&bytes, 1);
  Put16(&bytes, 32);
  Put32(&bytes, 40 + pixel_bytes + mask_bytes);
  // The image data starts right after the 6-byte directory and its one 16-byte entry.
  Put32(&bytes, 6 + 16);
  Put32(&bytes, 40);
  Put32(&bytes, side);
  // An icon's bitmap header counts the colour image and the mask together, hence twice the height.
  Put32(&bytes, side * 2);
  Put16(&bytes, 1);
  Put16(&bytes, 32);
  // Compression, image size (slot 1, the only non-zero one), the two resolutions and the two
  // colour counts.
  for (int i = 0; i < 6; ++i) Put32(&bytes, i == 1 ? pixel_bytes + mask_bytes : 0);
  for (int32_t y = picture.height - 1; y >= 0; --y) {
    const uint8_t* row = picture.Row(y);
    for (int32_t x = 0; x < picture.width; ++x) {
      bytes.append(reinterpret_cast<const char*>(row + x * 3), 3);
      // Each pixel keeps its blue, green, red bytes and gains an alpha byte: 0 for the clear
      // colour, 255 otherwise.
      bytes.push_back(static_cast<char>(is_clear(row + x * 3) ? 0x00 : 0xFF));
    }
  }
  for (int32_t y = picture.height - 1; y >= 0; --y) {
    std::string mask_row(mask_stride, '\0');
    const uint8_t* row = picture.Row(y);
    for (int32_t x = 0; x < picture.width; ++x) {
      // Bits run from the most significant down: pixel x sets bit 7 - x % 8 of byte x / 8. A set
      // bit marks a transparent pixel.
      if (is_clear(row + x * 3)) mask_row[x / 8] = static_cast<char>(mask_row[x / 8] | (0x80 >> (x % 8)));
    }
    bytes += mask_row;
  }
  return bytes;
}

}  // namespace

bool MakeFolders(const std::string& path) {
  // Creates every prefix that ends before a '/', then the whole path. Starting at 1 skips the
  // empty prefix of an absolute path. Folders that already exist (EEXIST) are accepted.
  for (size_t slash = 1; slash <= path.size(); ++slash) {
    if (slash == path.size() || path[slash] == '/') {
      const std::string part = path.substr(0, slash);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat info {};
  // A path that exists but is not a folder, or an empty path (the loop never runs), fails here.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Output::Write(const std::string& name, const std::string& bytes) {
  // The name is appended as is, so `folder_` must end with a separator. Names may carry their own
  // subfolders, such as "site/...", which must already exist.
  const std::string path = folder_ + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The fclose result counts too, so a failure while flushing the last bytes also marks the file
  // as not written.
  if (file != nullptr) written = std::fclose(file) == 0 && written;
  if (!written) {
    std::fprintf(stderr, "placeholder_art: cannot write %s\n", path.c_str());
    ok_ = false;
    return false;
  }
  // Only successful writes are counted.
  ++files_written_;
  return true;
}

void Output::Keep(const std::string& family, const std::string& name, const Canvas& picture) {
  // The copy is filed under its family in call order; nothing is stored unless `keep_pictures_` is
  // set.
  if (keep_pictures_) families_[family].push_back({name, picture.Picture()});
}

void Output::Bmp(const std::string& name, const Canvas& picture, const std::string& family) {
  // The picture is kept even when the write fails; Write has already cleared `ok_`.
  Write(name, Bmp24Bytes(picture.Picture()));
  Keep(family, name, picture);
}

void Output::Bmp8(const std::string& name, const Canvas& picture, const std::string& family) {
  const std::string bytes = Bmp8Bytes(picture.Picture());
  // Too many colours: the file is neither written nor kept, and the run is marked as failed.
  if (bytes.empty()) {
    std::fprintf(stderr, "placeholder_art: %s has more than 256 colours\n", name.c_str());
    ok_ = false;
    return;
  }
  Write(name, bytes);
  Keep(family, name, picture);
}

void Output::Jpeg(const std::string& name, const Canvas& picture, const std::string& family) {
  Write(name, JpegBytes(picture.Picture()));
  Keep(family, name, picture);
}

// The picture is not kept, so the program icon never appears on a contact sheet.
void Output::Icon(const std::string& name, const Canvas& picture) { Write(name, IcoBytes(picture.Picture(), nullptr)); }

void Output::Icon(const std::string& name, const Canvas& picture, Rgb clear, const std::string& family) {
  Write(name, IcoBytes(picture.Picture(), &clear));
  Keep(family, name, picture);
}

void Output::Bytes(const std::string& name, const std::string& bytes) { Write(name, bytes); }

void Output::Text(const std::string& name, const std::string& text) {
  std::string lines;
  for (const char c : text) {
    // Every '\n' becomes CR LF. Text that already holds "\r\n" would come out with a doubled CR.
    if (c == '\n') lines += '\r';
    lines += c;
  }
  Write(name, lines);
}

void Output::TextIfMissing(const std::string& name, const std::string& text) {
  struct stat info {};
  // Anything already at the path, even a folder, keeps it untouched; "tarvik.ini" is written only
  // when absent.
  if (::stat((folder_ + name).c_str(), &info) == 0) return;
  Text(name, text);
}

void Output::MakeFolder(const std::string& relative) {
  // `relative` is joined to `folder_` the same way as file names are in Write.
  if (!MakeFolders(folder_ + relative)) {
    std::fprintf(stderr, "placeholder_art: cannot make %s%s\n", folder_.c_str(), relative.c_str());
    ok_ = false;
  }
}

bool Output::WriteContactSheets(const std::string& folder) const {
  constexpr int32_t kGap = 10;
  constexpr int32_t kCaption = 14;
  bool ok = true;
  for (const auto& [family, pictures] : families_) {
    // Sheets are at least 1280 wide, or as wide as the widest picture plus a gap on each side, so
    // every picture fits on some row.
    int32_t sheet_width = 1280;
    for (const Kept& kept : pictures) sheet_width = std::max(sheet_width, kept.picture.width + 2 * kGap);
    // Lay the pictures out in rows, left to right.
    struct Place {
      int32_t x, y;
    };
    std::vector<Place> places;
    int32_t x = kGap, y = kGap, row_height = 0;
    for (const Kept& kept : pictures) {
      // Cells are at least 60 wide so that short names have room under narrow pictures.
      const int32_t cell_width = std::max(kept.picture.width, 60);
      // Wraps to a new row when the cell and its trailing gap would pass the sheet's edge. The
      // next row starts below the tallest picture of the last one, plus the caption strip and a
      // gap.
      if (x + cell_width + kGap > sheet_width) {
        x = kGap;
        y += row_height + kCaption + kGap;
        row_height = 0;
      }
      places.push_back({x, y});
      x += cell_width + kGap;
      row_height = std::max(row_height, kept.picture.height);
    }
    // The height ends below the last row's tallest picture, its 14-pixel caption and a final gap.
    Canvas sheet(sheet_width, y + row_height + kCaption + kGap);
    sheet.Fill(sheet.Whole(), Rgb{78, 80, 86});
    for (size_t i = 0; i < pictures.size(); ++i) {
      const platform::Surface& picture = pictures[i].picture;
      for (int32_t row = 0; row < picture.height; ++row) {
        for (int32_t column = 0; column < picture.width; ++column) {
          const uint8_t* pixel = picture.Row(row) + static_cast<size_t>(column) * 3;
          // Pixels are copied one by one, reordered from the Surface's blue, green, red bytes into
          // Rgb.
          sheet.Set(places[i].x + column, places[i].y + row, Rgb{pixel[2], pixel[1], pixel[0]});
        }
      }
      sheet.Text(pictures[i].name,
                 {places[i].x, places[i].y + picture.height + 1, places[i].x + std::max(picture.width, 60),
                  places[i].y + picture.height + kCaption},
                 Rgb{235, 235, 235}, 11, kLeft, false);
    }
    // `folder` must end with a separator. A failed sheet is reported, and the remaining families
    // are still written.
    const std::string path = folder + family + ".png";
    if (!platform::SaveSurfacePng(sheet.Picture(), path)) {
      std::fprintf(stderr, "placeholder_art: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace art
