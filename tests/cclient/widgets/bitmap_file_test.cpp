#include "cclient/widgets/bitmap_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/temp_program_folder.h"

namespace {

// A 24-bit Windows bitmap of `width` x 1 pixels, all of `colour` (0xRRGGBB).
std::string OneRowBitmap(int32_t width, uint32_t colour) {
  const uint32_t row = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t size = 54 + row;
  std::string bytes(size, '\0');
  auto put = [&](size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, 1, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, row, 4);
  for (int32_t x = 0; x < width; ++x) put(54 + 3 * x, colour, 3);  // blue, green, red
  return bytes;
}

using BitmapFileTest = ProgramFolderTest;

// Two tables load the same picture: one bitmap serves both, each through its own context, and
// one table's release leaves the other's picture whole.
TEST_F(BitmapFileTest, a_picture_loaded_twice_is_one_shared_bitmap_until_its_last_release) {
  folder_.WriteFile("4900.b", OneRowBitmap(4, 0x336699));
  BitmapFile first, second;
  ASSERT_TRUE(LoadBitmapFile("4900.b", &first));
  ASSERT_TRUE(LoadBitmapFile("4900.B", &second)) << "letter case ignored, as the folder's files are";
  EXPECT_EQ(first.bitmap, second.bitmap);
  EXPECT_NE(first.dc, second.dc);
  ReleaseBitmapFile(&first);
  EXPECT_EQ(first.bitmap, nullptr);
  EXPECT_EQ(platform::GetPixel(second.dc, 3, 0), platform::RGB(0x33, 0x66, 0x99));
  EXPECT_EQ(GetBitmapFileSize(second).cx, 4);
  ReleaseBitmapFile(&second);

  // A file replaced on disk is loaded anew, beside a user of the old one.
  BitmapFile old_picture, new_picture;
  ASSERT_TRUE(LoadBitmapFile("4900.b", &old_picture));
  folder_.WriteFile("4900.b", OneRowBitmap(8, 0xCC0000));
  ASSERT_TRUE(LoadBitmapFile("4900.b", &new_picture));
  EXPECT_NE(old_picture.bitmap, new_picture.bitmap);
  EXPECT_EQ(GetBitmapFileSize(new_picture).cx, 8);
  EXPECT_EQ(platform::GetPixel(old_picture.dc, 0, 0), platform::RGB(0x33, 0x66, 0x99));
  ReleaseBitmapFile(&old_picture);
  ReleaseBitmapFile(&new_picture);

  BitmapFile missing;
  EXPECT_FALSE(LoadBitmapFile("missing.b", &missing));
  EXPECT_EQ(missing.dc, nullptr);
}

}  // namespace
