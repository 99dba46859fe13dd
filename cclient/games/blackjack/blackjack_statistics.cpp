/*
 * Counts how the local player's hands finished and turns the counts into two text tables of
 * rounded percentages. FinalOf maps a hand to a Final, NoteHand bumps that final's count and its
 * won, tied or lost tally, and CountHand bumps the hands dealt. MakeTexts reads every counter
 * through Share, so the counters must be fed before the texts are made.
 */
#include "cclient/games/blackjack/blackjack_statistics.h"

#include <cstdio>

BlackJackStatistics::Final BlackJackStatistics::FinalOf(bool blackjack, bool bust, int32_t total) {
  if (blackjack) return kBlackjack;
  if (bust || total > 21) return kBust;
  // Totals 17 to 21 map onto consecutive enumerators: 21 gives k21, 19 gives k21 + 2 = k19, 17
  // gives k21 + 4 = k17.
  if (total >= 17) return static_cast<Final>(k21 + (21 - total));
  return k16OrLess;
}

std::string BlackJackStatistics::Share(int32_t count, int32_t total) {
  // Rounds half up in integers: 1 of 3 gives (200 + 3) / 6 = 33, and 1 of 8 gives (200 + 8) / 16 =
  // 13 (12.5 up). A zero total gives 0.
  const int64_t percent = total > 0 ? (static_cast<int64_t>(count) * 200 + total) / (2 * static_cast<int64_t>(total)) : 0;
  char digits[24];
  // snprintf's return includes the '%' sign, so the minus one leaves the digit count.
  const int length = std::snprintf(digits, sizeof digits, "%lld%%", static_cast<long long>(percent)) - 1;
  // "5%" gets four spaces, "50%" two, "100%" one.
  const int pad = length == 1 ? 4 : length == 2 ? 2 : length == 3 ? 1 : 0;
  return std::string(static_cast<size_t>(pad), ' ') + digits;
}

// A result outside 1, 2 and 3 still counts the final but no tally.
void BlackJackStatistics::NoteHand(Final final, int32_t result) {
  ++finals_[final];
  if (result == kWon) ++won_[final];
  if (result == kTied) ++tied_[final];
  if (result == kLost) ++lost_[final];
}

BlackJackStatistics::Texts BlackJackStatistics::MakeTexts() const {
  Texts texts;
  static const char* const kFinalNames[kFinals] = {"Blackjack", "Bust", "21", "20", "19", "18", "17", "16 and less"};
  texts.labels_1 = "\nYour Final Hand:";
  texts.values_1 = "\n";
  for (int32_t f = 0; f < kFinals; ++f) {
    texts.labels_1 += std::string("\n") + kFinalNames[f];
    texts.values_1 += "\n" + Share(finals_[f], hands_dealt_);
  }
  // The second table's rows: every final but the bust, then the total of every hand.
  static const struct {
    const char* name;
    Final final;
  } kRows[] = {{"BJack", kBlackjack}, {"21", k21}, {"20", k20}, {"19", k19},
               {"18", k18},           {"17", k17}, {"16+less", k16OrLess}};
  texts.labels_2 = "Hands";
  texts.values_2 = "   Won  Tied  Lost";
  // These sums include the bust counts, so the Total row covers hands that have no row of their
  // own.
  int32_t all = 0, all_won = 0, all_tied = 0, all_lost = 0;
  for (int32_t f = 0; f < kFinals; ++f) {
    all += finals_[f];
    all_won += won_[f];
    all_tied += tied_[f];
    all_lost += lost_[f];
  }
  for (const auto& row : kRows) {
    const int32_t n = finals_[row.final];
    texts.labels_2 += std::string("\n") + row.name;
    texts.values_2 += "\n" + Share(won_[row.final], n);
    texts.values_2 += row.final == k16OrLess ? kEmptyCell : Share(tied_[row.final], n);
    texts.values_2 += row.final == kBlackjack || row.final == k21 ? kEmptyCell : Share(lost_[row.final], n);
  }
  texts.labels_2 += "\nTotal";
  texts.values_2 += "\n" + Share(all_won, all) + Share(all_tied, all) + Share(all_lost, all);
  return texts;
}
