#include "cclient/widgets/fitting_font.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/draw/memory_picture.h"

namespace {

// The height a font was made with.
int32_t SelectedHeight(platform::HFONT selected) {
  platform::LOGFONT description{};
  if (selected == nullptr || platform::GetObject(selected, sizeof description, &description) == 0) return 0;
  return description.lfHeight < 0 ? -description.lfHeight : description.lfHeight;
}

class FittingFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = platform::CreateFont(16, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, platform::VARIABLE_PITCH, "Arial");
    ASSERT_NE(font_, nullptr);
    fitting_.SetFont(font_);
  }
  void TearDown() override {
    fitting_.SetFont(nullptr);
    platform::DeleteObject(font_);
  }
  int32_t Width(const char* text) { return FittingFont::WidestLine(picture_.dc, text, -1); }

  MemoryPicture picture_{40, 40};
  platform::HFONT font_ = nullptr;
  FittingFont fitting_;
};

// A text that fits keeps the given font; a wider one gets the largest smaller size in which it
// fits; a width nothing reaches gives the smallest size, 8 pixels, and never less.
TEST_F(FittingFontTest, a_text_gets_the_largest_size_in_which_it_fits) {
  platform::SelectObject(picture_.dc, font_);
  const int32_t full = Width("Average players:");
  ASSERT_GT(full, 40);

  EXPECT_EQ(fitting_.SelectFor(picture_.dc, "Average players:", -1, full), font_);

  const platform::HFONT smaller = fitting_.SelectFor(picture_.dc, "Average players:", -1, full - 10);
  const int32_t height = SelectedHeight(smaller);
  EXPECT_LT(height, 16);
  EXPECT_LE(Width("Average players:"), full - 10);
  // One size larger would not have fitted.
  const platform::HFONT larger =
      platform::CreateFont(height + 1, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, platform::VARIABLE_PITCH, "Arial");
  platform::SelectObject(picture_.dc, larger);
  EXPECT_GT(Width("Average players:"), full - 10);
  platform::SelectObject(picture_.dc, font_);
  platform::DeleteObject(larger);

  EXPECT_EQ(SelectedHeight(fitting_.SelectFor(picture_.dc, "Average players:", -1, 3)), 8);
}

// Lines are measured one by one: two short lines fit where the same words on one line do not, and
// a blank-padded line counts its blanks (the padding is what keeps a value clear of its label).
TEST_F(FittingFontTest, each_line_is_measured_alone_with_its_blanks) {
  platform::SelectObject(picture_.dc, font_);
  const int32_t word = Width("Straight flush:");
  EXPECT_EQ(Width("Straight flush:\nFlush:"), word);
  EXPECT_EQ(Width("Flush:\r\nStraight flush:\r\n"), word);
  EXPECT_GT(Width("Straight flush:      "), word);
  EXPECT_EQ(fitting_.SelectFor(picture_.dc, "Straight flush:\nFlush:", -1, word), font_);
  EXPECT_NE(fitting_.SelectFor(picture_.dc, "Straight flush: Flush:", -1, word), font_);
  // Only the first `length` characters count.
  EXPECT_EQ(fitting_.SelectFor(picture_.dc, "Straight flush: and more", 15, word), font_);
}

// Texts drawn side by side share one size: the largest in which every one fits its own width.
TEST_F(FittingFontTest, several_places_share_the_size_the_tightest_needs) {
  platform::SelectObject(picture_.dc, font_);
  const int32_t wide = Width("Success When Showed:");
  const platform::HFONT alone = fitting_.SelectFor(picture_.dc, "Hands In:", -1, 200);
  EXPECT_EQ(alone, font_);
  const platform::HFONT shared =
      fitting_.SelectForAll(picture_.dc, {{"Hands In:", 200}, {"Success When Showed:", wide - 20}});
  EXPECT_LT(SelectedHeight(shared), 16);
  EXPECT_LE(Width("Success When Showed:"), wide - 20);
}

TEST(FittingFontWithoutFont, selects_nothing) {
  MemoryPicture picture{10, 10};
  FittingFont fitting;
  EXPECT_EQ(fitting.SelectFor(picture.dc, "text", -1, 1), nullptr);
}

}  // namespace
