/*
 * Keeps the Seven Card Stud marks of one hand and the session totals, and turns the totals into
 * the statistics window's value texts. MarkFold sets the mark of a street, EndHand adds every mark
 * of the hand to the totals and counts one more hand dealt, and Reset clears the counters and
 * marks. StudStatistics_Texts writes the summary, the two pot-win counts and six rounded fold
 * percentages into the caller's buffers, with newlines placing each value on the line of its label
 * in kStudPotLabels or kStudFoldLabels.
 */
#include "cclient/games/stud/stud_statistics.h"

#include <cstdio>

const char* const kStudStatisticsTitle = "7Card Statistics";
const char* const kStudFoldLabels =
    "\nWhere You Folded:      \n\nOn 3rd Street:           \nOn 4th Street:           \nOn 5th Street:           "
    "\nOn 6th Street:           \nOn 7th Street:           \nNo Fold:           ";
const char* const kStudPotLabels = "\nNumber of Pots Won:   \n\nAll Folded:            \n\nShowdown:            ";

void StudStatistics::Reset() {
  counted = 0;
  for (uint8_t& mark : marks) mark = 0;
  hands_dealt = 0;
  for (int32_t& total : totals) total = 0;
}

void StudStatistics::MarkFold(int32_t street) {
  // A street maps to its fold mark by offset: street 5 gives FOLD_3 + 2, which is FOLD_5.
  if (street >= 3 && street <= 7) marks[FOLD_3 + street - 3] = 1;
}

bool StudStatistics::AnyFold() const {
  for (int32_t m = FOLD_3; m <= FOLD_7; ++m) {
    if (marks[m] != 0) return true;
  }
  return false;
}

void StudStatistics::EndHand() {
  ++hands_dealt;
  // Each mark is 0 or 1 when set through MarkFold, so a total counts the hands that carried that
  // mark.
  for (int32_t m = 0; m < kMarks; ++m) totals[m] += marks[m];
  counted = 0;
}

void StudStatistics_Texts(const StudStatistics& stats, const char* table_name, char* summary, size_t summary_size,
                          char* pots, size_t pots_size, char* folds, size_t folds_size) {
  std::snprintf(summary, summary_size, "%s\nSession Hands Dealt to You: %ld", table_name != nullptr ? table_name : "",
                static_cast<long>(stats.hands_dealt));
  // With no hands dealt, fixed zero texts are written and no percentage is divided by zero.
  if (stats.hands_dealt <= 0) {
    std::snprintf(pots, pots_size, "\n\n\n0   \n\n0   ");
    std::snprintf(folds, folds_size, "\n\n\n0%%  \n0%%  \n0%%  \n0%%  \n0%%  \n0%%  ");
    return;
  }
  std::snprintf(pots, pots_size, "\n\n\n%d   \n\n%d   ", stats.totals[StudStatistics::WON_ALL_FOLDED],
                stats.totals[StudStatistics::WON_SHOWDOWN]);
  int32_t percent[6];
  const int32_t marks[6] = {StudStatistics::FOLD_3, StudStatistics::FOLD_4, StudStatistics::FOLD_5,
                            StudStatistics::FOLD_6, StudStatistics::FOLD_7, StudStatistics::NO_FOLD};
  for (int32_t i = 0; i < 6; ++i) {
    // The percentage is rounded to nearest: 3 of 7 hands gives 300.0 / 7 = 42.86, plus 0.5,
    // truncated to 43.
    percent[i] = static_cast<int32_t>(stats.totals[marks[i]] * 100.0 / stats.hands_dealt + 0.5);
  }
  std::snprintf(folds, folds_size, "\n\n\n%d%%  \n%d%%  \n%d%%  \n%d%%  \n%d%%  \n%d%%  ", percent[0], percent[1],
                percent[2], percent[3], percent[4], percent[5]);
}
