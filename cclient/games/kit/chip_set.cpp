/*
 * Cuts a strip picture into chip images of one size, pairs each with a value, and hands them out
 * as a plain pointer array. It also holds the poker strip's value tables and builds the pile
 * offset tables once.
 */
#include "cclient/games/kit/chip_set.h"

bool ChipSet::Load(const char* file, const int32_t* values, int32_t count, int32_t width, int32_t height,
                   platform::COLORREF key, TransparentDraw* drawer) {
  // The strip loads only while no context is held, so later calls reuse it; a failed load returns
  // before any chip image changes.
  if (strip_.dc == nullptr && !LoadBitmapFile(file, &strip_)) return false;
  // Clamped so images_ and pointers_ are never indexed past their 15 slots.
  if (count > kMaxKinds) count = kMaxKinds;
  for (int32_t i = 0; i < count; ++i) {
    images_[i] = std::make_unique<ChipImage>(values[i]);
    // Chip i's cell starts at x = width * i; with width 20, chip 3 is cut from x 60.
    images_[i]->SetFromStrip(&strip_.dc, width, height, width * i, 0, key, drawer);
    // pointers_ mirrors images_ so Images() can return a plain array.
    pointers_[i] = images_[i].get();
  }
  count_ = count;
  return true;
}

void ChipSet::Release() {
  for (auto& image : images_) image.reset();
  for (auto& pointer : pointers_) pointer = nullptr;
  ReleaseBitmapFile(&strip_);
  count_ = 0;
}

const int32_t kPokerChipValues[kPokerChipKinds] = {0,      25,      100,      500,       1000,     2500,      10000,
                                                   50000,  100000,  500000,   2500000,   10000000, 50000000,  200000000,
                                                   1000000000};
const int32_t kPokerChipMultiples[kPokerChipKinds] = {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

bool ChipSet_LoadPokerStrip(ChipSet* chips, TransparentDraw* drawer) {
  return chips->Load("4001.b", kPokerChipValues, kPokerChipKinds, 20, 19, 0x00FF00, drawer);
}

ChipPileTables::ChipPileTables() {
  for (int32_t k = 0; k < kChipLayoutMaxPiles; ++k) {
    // Each row pointer is set before ChipLayout_FillTable writes through it.
    xs[k] = x[k];
    ys[k] = y[k];
  }
  ChipLayout_FillTable(kChipLayoutMaxPiles, xs, ys);
}

const ChipPileTables& ChipSet_PileTables() {
  // Built on the first call and reused after that.
  static const ChipPileTables tables;
  return tables;
}
