// The local player's Guts statistics: what a final packet counts for the hand, the session's sums,
// the statistics window's texts, and the three-card hand classes.
#include <algorithm>
#include <cstdio>

#include "cclient/games/guts/guts.h"
#include "cclient/table/table.h"

namespace {

// Adds 0.5 and truncates, which rounds half up for the non-negative percentages and averages
// passed here. For example, 66.67 becomes 67 and 2.5 becomes 3.
int32_t Rounded(double value) { return static_cast<int32_t>(value + 0.5); }

}  // namespace

// Returns the three-card class, 0 high card up to 5 straight flush, which indexes the six
// class_won and class_lost slots. Any face-down or out-of-range card (above 51) makes the whole
// hand 0. The ace is only high: A-K-Q maps to ranks 12, 11, 10 and is a straight, but A-2-3 maps
// to 12, 1, 0 and is not.
int32_t GutsClass::ClassifyHand(const uint8_t cards[3]) {
  int32_t ranks[3], suits[3];
  for (int32_t i = 0; i < 3; ++i) {
    if (cards[i] > 51) return 0;
    const int32_t rank = cards[i] % 13;
    ranks[i] = rank == 0 ? 12 : rank - 1;  // the ace ranks highest
    suits[i] = cards[i] / 13;
  }
  std::sort(ranks, ranks + 3, [](int32_t a, int32_t b) { return a > b; });
  const bool flush = suits[0] == suits[1] && suits[1] == suits[2];
  const bool trips = ranks[0] == ranks[1] && ranks[1] == ranks[2];
  const bool straight = ranks[1] == ranks[0] - 1 && ranks[2] == ranks[1] - 1;
  // After the descending sort, equal ranks sit side by side, so two comparisons find any pair.
  // Trips also pass this test but are returned earlier.
  const bool pair = ranks[0] == ranks[1] || ranks[1] == ranks[2];
  if (straight && flush) return 5;
  if (trips) return 4;
  if (straight) return 3;
  if (flush) return 2;
  if (pair) return 1;
  return 0;
}

// The hand's result for the local player, from the final packet's first part.
void GutsClass::CountFinal(const GutsFinalRecord& record) {
  // Only a hand already marked counted, with the local player seated, is scored. A final packet
  // with no winners unmarks the hand, so AddHandToSession skips it.
  if (!hand_stats_.counted || !Guts_IsSeat(local_seat_)) return;
  if (record.winner_count == 0) {
    hand_stats_.counted = false;
    return;
  }
  bool won = false;
  uint32_t pot = 0;
  for (int32_t k = 0; k < record.winner_count; ++k) {
    if (record.winner_seats[k] == local_seat_) won = true;
    pot += record.winner_chips[k];
  }
  hand_stats_.won = won;
  hand_stats_.won_by_show = won && !hand_stats_.all_out;
  hand_stats_.pot_won = pot;
  // A hand won while everyone else went out is not counted as shown, so its cards add to no class.
  hand_stats_.showed = hand_stats_.went_in && (!won || hand_stats_.won_by_show);
  if (hand_stats_.showed) {
    const int32_t hand_class = ClassifyHand(record.cards[local_seat_]);
    if (won) {
      // Set to 1 rather than incremented: a hand adds at most one to one class, and the session
      // sums these.
      hand_stats_.class_won[hand_class] = 1;
    } else {
      hand_stats_.class_lost[hand_class] = 1;
    }
  }
}

void GutsClass::AddHandToSession() {
  const GutsHandStats& hand = hand_stats_;
  // An uncounted hand returns before the reset below, so its fields stay as they are.
  if (!hand.counted) return;
  GutsSessionStats& session = session_stats_;
  session.dealt += 1;
  session.hands_in += hand.went_in ? 1 : 0;
  session.won += hand.won ? 1 : 0;
  session.won_all_out += hand.won && hand.all_out ? 1 : 0;
  session.won_by_show += hand.won_by_show ? 1 : 0;
  session.players += hand.players;
  session.pot += hand.pot_won;
  session.showed += hand.showed ? 1 : 0;
  for (int32_t c = 0; c < 6; ++c) {
    session.class_won[c] += hand.class_won[c];
    session.class_lost[c] += hand.class_lost[c];
  }
  hand_stats_ = GutsHandStats{};
}

GutsStatsTexts GutsStatistics_Texts(const GutsSessionStats& s) {
  GutsStatsTexts texts;
  texts.labels_1 =
      "\nHands In:                     \nHands won:                \nWon by all out:         \nWon by show:         "
      "\n\nAverage players:           \nAverage  pot:               ";
  char buffer[256];
  if (s.dealt == 0) {
    texts.values_1 = "\n0  \n0  \n0%\n0%\n\n0  \n$0.00";
  } else {
    // Shares of won hands, for example 1 all-out win among 3 wins gives 33.
    const int32_t all_out = s.won > 0 ? Rounded(s.won_all_out * 100.0 / s.won) : 0;
    const int32_t by_show = s.won > 0 ? Rounded(s.won_by_show * 100.0 / s.won) : 0;
    // The average pot is in dollars: 1050 cents over 4 hands gives 2.625, plus 0.005 is 2.63,
    // printed "$2.63". Each value line lines up with a label line above.
    std::snprintf(buffer, sizeof buffer, "\n%d  \n%d  \n%d%%\n%d%%\n\n%d  \n$%4.2f", s.hands_in, s.won, all_out,
                  by_show, Rounded(static_cast<double>(s.players) / s.dealt),
                  static_cast<double>(s.pot) / s.dealt / 100.0 + 0.005);
    texts.values_1 = buffer;
  }
  texts.labels_2 =
      "\nSuccess When Showed:\n               Won Lost\nStraight flush:               \n3 of a kind:               "
      "\nStraight:               \nFlush:               \nOne pair:               \nHigh card:               ";
  if (s.showed == 0) {
    texts.values_2 = "\n\n\n0%   0%\n0%   0%\n0%   0%\n0%   0%\n0%   0%\n0%   0%";
  } else {
    texts.values_2 = "\n\n";
    // Straight flush first, high card last.
    for (int32_t c = 5; c >= 0; --c) {
      // Both columns divide by all shown hands, not by the hands of that class, so the twelve
      // figures together total about 100%.
      std::snprintf(buffer, sizeof buffer, "\n%d%% %3d%%", Rounded(s.class_won[c] * 100.0 / s.showed),
                    Rounded(s.class_lost[c] * 100.0 / s.showed));
      texts.values_2 += buffer;
    }
  }
  return texts;
}

void GutsClass::ShowStatistics(bool force) {
  if (table_ == nullptr) return;
  // A pending reset request clears the session and then shows the window even when force is false.
  if (table_->TakeStatsResetRequest()) {
    session_stats_ = GutsSessionStats{};
  } else if (!force) {
    return;
  }
  const GutsStatsTexts texts = GutsStatistics_Texts(session_stats_);
  char summary[160];
  std::snprintf(summary, sizeof summary, "%s\nSession Hands Dealt to You: %ld", table_->table_name,
                static_cast<long>(session_stats_.dealt));
  table_->SetStatsTexts("Guts Statistics", summary, texts.labels_1.c_str(), texts.values_1.c_str(),
                        texts.labels_2.c_str(), texts.values_2.c_str());
}
