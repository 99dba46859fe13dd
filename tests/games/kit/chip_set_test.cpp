// The poker tables' chip set: what piles its pictures make of an amount, with and without cents
// that no chip makes.
#include "cclient/games/kit/chip_set.h"

#include <gtest/gtest.h>

#include <map>

#include "cclient/widgets/chip_stack.h"
#include "platform/draw/png_writer.h"
#include "tests/platform/draw/memory_picture.h"
#include "tests/support/person_pictures.h"
#include "tests/support/temp_program_folder.h"
#include "tools/widget-gallery/table_art.h"

namespace {

constexpr platform::COLORREF kFelt = 0x205020;

class PokerChipSetTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteTableArt(folder_.Path()));
    ASSERT_TRUE(ChipSet_LoadPokerStrip(&chips_, nullptr));
  }
  // A pot of the poker tables: piles in kind order, the remainder chip enabled.
  void SetUpPot(ChipStack* stack) {
    const ChipPileTables& tables = ChipSet_PileTables();
    stack->Init(kPokerChipKinds, chips_.Images(), 0, 0, kPokerChipMultiples, 9, 9);
    stack->SetLayout(tables.xs, tables.ys, 1, -3, 0);
    stack->SetChipStep(1, -3);
    stack->SetPileMode(false, true);
    stack->EnableRemainderChip();
    stack->SetAlwaysRedraw(false);
  }
  // The chips of each value in the stack's layout, the marker under value 0.
  static std::map<int32_t, int32_t> CountsByValue(const ChipStack& stack) {
    std::map<int32_t, int32_t> counts;
    for (int32_t kind = 0; kind < kPokerChipKinds - 1; ++kind) {
      if (stack.GetKindCount(kind) > 0) counts[stack.GetKindValue(kind)] = stack.GetKindCount(kind);
    }
    if (stack.GetKindCount(kPokerChipKinds - 1) > 0) counts[0] = stack.GetKindCount(kPokerChipKinds - 1);
    return counts;
  }

  ChipSet chips_;
};

TEST_F(PokerChipSetTest, cents_that_no_chip_makes_show_one_marker) {
  struct Case {
    const char* name;
    int32_t cents;
    bool single_pile;
    std::map<int32_t, int32_t> counts;  // value -> chips; 0 the marker
    int32_t tallest;                    // the height of the piles' pictures, chips and marker
  } const cases[] = {
      {"an ante of 12 cents", 12, false, {{0, 1}}, 19},
      {"a pot of $2.70", 270, false, {{100, 2}, {25, 2}, {0, 1}}, 19 + 3},
      {"a pot of 30 cents", 30, false, {{25, 1}, {0, 1}}, 19},
      {"a pot of $12.50 leaves nothing over", 1250, false, {{500, 2}, {100, 2}, {25, 2}}, 19 + 3},
      {"a pot of $5 leaves nothing over", 500, false, {{500, 1}}, 19},
      {"one pile of 12 cents", 12, true, {{0, 1}}, 19},
      {"one pile of $2.70", 270, true, {{100, 2}, {25, 2}, {0, 1}}, 19 + 4 * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChipStack stack;
    SetUpPot(&stack);
    stack.SetPileMode(c.single_pile, true);
    ASSERT_TRUE(stack.SetAmount(c.cents));
    EXPECT_EQ(CountsByValue(stack), c.counts);
    int32_t pictures = 0;
    for (const auto& [value, count] : c.counts) pictures += count;
    EXPECT_EQ(stack.GetChipCount(), pictures);
    ASSERT_TRUE(stack.SetPosition(40, 60));
    platform::RECT rect;
    ASSERT_TRUE(stack.GetStackRect(&rect));
    EXPECT_EQ(rect.bottom - rect.top + 1, c.tallest);
  }
  // For a person to look at: the $2.70 pot on the felt.
  MemoryPicture felt(120, 100);
  felt.Fill(kFelt);
  ChipStack pot;
  SetUpPot(&pot);
  ASSERT_TRUE(pot.SetAmount(270));
  ASSERT_TRUE(pot.SetPosition(50, 60));
  ASSERT_TRUE(pot.Draw(felt.dc));
  EXPECT_TRUE(platform::SaveSurfacePng(felt.picture(), PersonPictureFolder() + "poker_pot_270_cents.png"));
}

}  // namespace
