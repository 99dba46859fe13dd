/*
 * Checks the layout of the statistics text: share cells, the two label columns and the value
 * columns, both with no hands and after four hands. Lines splits a value column so each cell can
 * be compared on its own.
 */
#include "cclient/games/blackjack/blackjack_statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Stats = BlackJackStatistics;

// The value column's lines (after the first, which starts the table).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Splits on every newline and keeps empty pieces. A trailing newline therefore yields a final
  // empty line, and an empty text yields one empty line.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// A zero total gives 0 percent instead of dividing by zero. One of 201, under half a percent,
// still reads 0.
TEST(BlackJackStatistics, a_share_is_a_rounded_percent_padded_by_its_digits) {
  // One digit: four spaces in front; two digits: two; three: one.
  const struct {
    int32_t count, total;
    const char* text;
  } rows[] = {
      {0, 0, "    0%"},  {0, 4, "    0%"},  {1, 8, "  13%"} /* 12.5 rounds up */, {1, 3, "  33%"},
      {2, 3, "  67%"},   {1, 2, "  50%"},   {3, 3, " 100%"}, {1, 200, "    1%"} /* 0.5 rounds up */,
      {1, 201, "    0%"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Stats::Share(row.count, row.total), row.text) << row.count << "/" << row.total;
  }
}

TEST(BlackJackStatistics, with_no_hands_every_cell_reads_zero) {
  const Stats stats;
  const Stats::Texts texts = stats.MakeTexts();
  EXPECT_EQ(texts.labels_1, "\nYour Final Hand:\nBlackjack\nBust\n21\n20\n19\n18\n17\n16 and less");
  const std::vector<std::string> finals = Lines(texts.values_1);
  ASSERT_EQ(finals.size(), 10u);
  for (size_t i = 2; i < finals.size(); ++i) EXPECT_EQ(finals[i], "    0%") << i;
  EXPECT_EQ(texts.labels_2, "Hands\nBJack\n21\n20\n19\n18\n17\n16+less\nTotal");
  const std::string zero = "    0%";
  const std::string empty = "        ";
  const std::vector<std::string> expected = {
      "   Won  Tied  Lost",     zero + zero + empty,  zero + zero + empty, zero + zero + zero, zero + zero + zero,
      zero + zero + zero,     zero + zero + zero,   zero + empty + zero, zero + zero + zero,
  };
  EXPECT_EQ(Lines(texts.values_2), expected);
}

// First-column shares divide by the four counted hands, so one blackjack is 25 percent and two 20s
// are 50. Each table row divides by that final's own hands, so BJack's single win reads 100
// percent. Total's 2 wins and 2 losses out of 4 read 50, 0, 50.
TEST(BlackJackStatistics, hands_count_by_their_final_and_result) {
  Stats stats;
  // Four hands dealt: a blackjack won, a 20 won, a 20 lost, a bust lost.
  for (int i = 0; i < 4; ++i) stats.CountHand();
  stats.NoteHand(Stats::kBlackjack, Stats::kWon);
  stats.NoteHand(Stats::FinalOf(false, false, 20), Stats::kWon);
  stats.NoteHand(Stats::FinalOf(false, false, 20), Stats::kLost);
  stats.NoteHand(Stats::FinalOf(false, true, 26), Stats::kLost);
  const Stats::Texts texts = stats.MakeTexts();
  const std::vector<std::string> finals = Lines(texts.values_1);
  ASSERT_EQ(finals.size(), 10u);
  EXPECT_EQ(finals[2], "  25%") << "blackjack";
  EXPECT_EQ(finals[3], "  25%") << "bust";
  EXPECT_EQ(finals[5], "  50%") << "20";
  EXPECT_EQ(finals[9], "    0%") << "16 and less";
  const std::vector<std::string> table = Lines(texts.values_2);
  ASSERT_EQ(table.size(), 9u);
  EXPECT_EQ(table[1], " 100%    0%        ") << "BJack";
  EXPECT_EQ(table[3], "  50%    0%  50%") << "20";
  EXPECT_EQ(table[8], "  50%    0%  50%") << "Total";
  EXPECT_EQ(Stats::FinalOf(false, false, 16), Stats::k16OrLess);
  EXPECT_EQ(Stats::FinalOf(false, false, 17), Stats::k17);
  EXPECT_EQ(Stats::FinalOf(false, false, 21), Stats::k21);
}

}  // namespace
