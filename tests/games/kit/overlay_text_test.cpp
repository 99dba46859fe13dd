// The table host's overlay message on a game table: where its box stands, when it is erased and
// drawn again, and the copy's length limit.
#include "cclient/games/kit/overlay_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/text.h"
#include "tests/platform/draw/memory_picture.h"

namespace {

using platform::RECT;

// Both pictures start in this colour, so reading it back after a frame means nothing was painted
// at that pixel or the background was copied back over it.
constexpr platform::COLORREF kFelt = 0x306020;
// The fill handed to Draw; finding it at a box corner shows the box was painted there.
constexpr platform::COLORREF kFill = platform::RGB(21, 78, 57);

class OverlayTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    background_.Fill(kFelt);
    back_.Fill(kFelt);
    // Erase is the only call in this fixture that takes the font; TearDown deletes it again.
    font_ = platform::CreateFont(15, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0, 2, "Arial");
  }
  void TearDown() override { (void)platform::DeleteObject(font_); }
  // One frame's erase and draw; returns whether the old box was erased.
  bool Frame(RECT* erased, bool* drawn) {
    // Erase runs before Draw, as in a host frame, so the restored old box cannot cover the box
    // drawn in the same frame.
    const bool restored = overlay_.Erase(back_.dc, background_.dc, font_, erased);
    RECT painted;
    *drawn = overlay_.Draw(back_.dc, kFill, &painted);
    if (*drawn) {
      EXPECT_EQ(painted.left, overlay_.Box().left);
      EXPECT_EQ(painted.bottom, overlay_.Box().bottom);
    }
    return restored;
  }

  MemoryPicture background_{800, 560};
  MemoryPicture back_{800, 560};
  platform::HFONT font_ = nullptr;
  OverlayText overlay_;
};

// The expected box is 209 by 24, 8 pixels more each way than the 201 by 16 text, with its middle
// at (295 + 504) / 2 = 399.5.
TEST(OverlayTextPlaceTest, box_is_centred_from_y_176) {
  const RECT box = OverlayText_Place(201, 16);
  EXPECT_EQ(box.left, 295);
  EXPECT_EQ(box.right, 504);
  EXPECT_EQ(box.top, 176);
  EXPECT_EQ(box.bottom, 200);
}

TEST_F(OverlayTextTest, a_changed_text_erases_the_old_box_and_draws_the_new_one) {
  RECT erased{0, 0, -1, -1};
  bool drawn = false;
  overlay_.Update("Waiting for players");
  EXPECT_FALSE(Frame(&erased, &drawn)) << "no box stood there before";
  ASSERT_TRUE(drawn);
  const RECT first = overlay_.Box();
  EXPECT_EQ(first.top, 176);
  // The box's right and bottom are inclusive: the pixel at (right, bottom) holds the fill while
  // right + 1 still shows felt.
  EXPECT_EQ(back_.At(first.left, first.top), kFill);
  EXPECT_EQ(back_.At(first.right, first.bottom), kFill);
  EXPECT_EQ(back_.At(first.right + 1, first.top), kFelt);

  overlay_.Update("Waiting for players");
  EXPECT_FALSE(Frame(&erased, &drawn));
  EXPECT_FALSE(drawn) << "the same text is not drawn again";

  overlay_.Update("Tournament break: 5 minutes");
  ASSERT_TRUE(Frame(&erased, &drawn));
  EXPECT_EQ(erased.left, first.left);
  EXPECT_EQ(erased.right, first.right);
  EXPECT_TRUE(drawn);
  EXPECT_LT(overlay_.Box().left, first.left) << "the longer text has a wider box";

  const RECT second = overlay_.Box();
  // An empty text erases the old box and draws none, so both of its corners show felt again.
  overlay_.Update("");
  ASSERT_TRUE(Frame(&erased, &drawn));
  EXPECT_FALSE(drawn);
  EXPECT_EQ(back_.At(second.left, second.top), kFelt);
  EXPECT_EQ(back_.At(second.right, second.bottom), kFelt);
  // Null counts as empty; with the box already gone there is nothing to erase.
  overlay_.Update(nullptr);
  EXPECT_FALSE(Frame(&erased, &drawn)) << "no text stays no text";
}

TEST_F(OverlayTextTest, an_erased_area_over_the_box_draws_it_again) {
  RECT erased;
  bool drawn = false;
  overlay_.Update("Hand #2012 is about to start");
  (void)Frame(&erased, &drawn);
  const RECT box = overlay_.Box();
  // This area ends one pixel above and left of the box, so it does not touch it; the next one
  // starts on the box's bottom-right pixel and does.
  overlay_.MarkIfTouched(RECT{0, 0, box.left - 1, box.top - 1});
  (void)Frame(&erased, &drawn);
  EXPECT_FALSE(drawn) << "an area beside the box";
  overlay_.MarkIfTouched(RECT{box.right, box.bottom, box.right + 10, box.bottom + 10});
  (void)Frame(&erased, &drawn);
  EXPECT_TRUE(drawn) << "an area sharing the box's corner";
  overlay_.RequestRedraw();
  (void)Frame(&erased, &drawn);
  EXPECT_TRUE(drawn) << "the whole picture";
}

TEST_F(OverlayTextTest, the_copy_holds_127_characters) {
  const std::string long_text(200, 'x');
  overlay_.Update(long_text.c_str());
  EXPECT_EQ(overlay_.Length(), OverlayText::kMaxLength);
  RECT erased;
  bool drawn = false;
  (void)Frame(&erased, &drawn);
  EXPECT_TRUE(drawn);
  // The first 127 characters match the stored copy, so the three extra characters are cut off and
  // the text counts as unchanged.
  const std::string same_start = std::string(127, 'x') + "yyy";
  overlay_.Update(same_start.c_str());
  EXPECT_FALSE(Frame(&erased, &drawn));
  EXPECT_FALSE(drawn) << "what lies past the copy is no change";
}

}  // namespace
