// A table's chip pictures: one strip picture cut into the kinds of chip, each with its value, the
// strip's key colour transparent. The chip piles of the table draw with Images().
//
// UI thread only. The pictures live until Release (or the set's end).
#pragma once

#include <cstdint>
#include <memory>

#include "cclient/widgets/bitmap_file.h"
#include "cclient/widgets/chip_image.h"
#include "cclient/widgets/table_layout.h"
#include "platform/draw/gdi.h"

class TransparentDraw;

class ChipSet {
 public:
  static constexpr int32_t kMaxKinds = 15;

  ChipSet() = default;
  ~ChipSet() { Release(); }
  ChipSet(const ChipSet&) = delete;
  ChipSet& operator=(const ChipSet&) = delete;

  // Cuts `count` chips of `width` x `height`, side by side from the left, out of the strip `file`
  // (loaded on the first call and kept); `values` are the kinds' values, smallest first. False
  // when the strip does not load (the kinds stay as they were).
  bool Load(const char* file, const int32_t* values, int32_t count, int32_t width, int32_t height,
            platform::COLORREF key, TransparentDraw* drawer);
  void Release();

  ChipImage* const* Images() const { return pointers_; }
  int32_t Count() const { return count_; }

 private:
  BitmapFile strip_;
  std::unique_ptr<ChipImage> images_[kMaxKinds];
  ChipImage* pointers_[kMaxKinds] = {};
  int32_t count_ = 0;
};

// The poker tables' chip strip "4001.b": fifteen chips of 20 x 19, pure green the key; their
// values in cents, smallest first, and each picture's group multiple (the chip of 1000 groups by
// two). The first cell, of value 0, is the marker: the piles show it once for the cents that no
// chip makes (an amount that is not a multiple of 25 cents) instead of a chip per cent.
constexpr int32_t kPokerChipKinds = 15;
extern const int32_t kPokerChipValues[kPokerChipKinds];
extern const int32_t kPokerChipMultiples[kPokerChipKinds];
// Loads the poker tables' strip into `chips` (see ChipSet::Load).
bool ChipSet_LoadPokerStrip(ChipSet* chips, TransparentDraw* drawer);

// The offsets of every k-pile layout, k = 1 .. kChipLayoutMaxPiles, as ChipStack::SetLayout takes
// them: xs[k - 1] and ys[k - 1] hold the k piles' offsets.
struct ChipPileTables {
  int32_t x[kChipLayoutMaxPiles][kChipLayoutMaxPiles] = {};
  int32_t y[kChipLayoutMaxPiles][kChipLayoutMaxPiles] = {};
  int32_t* xs[kChipLayoutMaxPiles];
  int32_t* ys[kChipLayoutMaxPiles];
  ChipPileTables();
  ChipPileTables(const ChipPileTables&) = delete;
  ChipPileTables& operator=(const ChipPileTables&) = delete;
};
// The tables, made once.
const ChipPileTables& ChipSet_PileTables();
