// The Seven Card Stud session statistics: per hand, where the local player folded (third to
// seventh street) and how a pot was won; per session, the hands dealt to the player and the
// counts of those marks, turned into the statistics window's texts. Pure counting: the table
// feeds it from its appliers.
#pragma once

#include <cstddef>
#include <cstdint>

struct StudStatistics {
  enum Mark { FOLD_3, FOLD_4, FOLD_5, FOLD_6, FOLD_7, WON_ALL_FOLDED, WON_SHOWDOWN, NO_FOLD, kMarks };
  uint8_t counted = 0;
  uint32_t last_hand = 0xFFFFFFFFu;
  uint8_t marks[kMarks] = {};
  int32_t hands_dealt = 0;
  int32_t totals[kMarks] = {};

  // Session counters and the hand's marks cleared; the last hand number is kept.
  void Reset();
  // The player folded with `street` cards (3-7; other values are not counted).
  void MarkFold(int32_t street);
  bool AnyFold() const;
  // The hand ends: the session counts it with its marks; it stops counting.
  void EndHand();
};

// The window's three value texts: the summary ("%s\nSession Hands Dealt to You: %ld"), the pots
// won and the fold percentages (each rounded, zeros with no hands).
void StudStatistics_Texts(const StudStatistics& stats, const char* table_name, char* summary, size_t summary_size,
                          char* pots, size_t pots_size, char* folds, size_t folds_size);

extern const char* const kStudStatisticsTitle;
extern const char* const kStudFoldLabels;
extern const char* const kStudPotLabels;
