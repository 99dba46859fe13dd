// The local player's session statistics at a Black Jack table: how the player's hands ended
// (blackjack, bust, 21 down to 17, 16 and less) as a share of the hands dealt, and for each final
// total the shares won, tied and lost. Pure counting and text; the table feeds it and shows the
// texts in its statistics window.
#pragma once

#include <cstdint>
#include <string>

class BlackJackStatistics {
 public:
  // How a hand ended.
  enum Final : int32_t { kBlackjack, kBust, k21, k20, k19, k18, k17, k16OrLess, kFinals };
  // Results as the score packet gives them.
  static constexpr int32_t kLost = 1;
  static constexpr int32_t kWon = 2;
  static constexpr int32_t kTied = 3;

  // The final of a hand from its label: a blackjack, a bust, else its total.
  static Final FinalOf(bool blackjack, bool bust, int32_t total);
  // A share as the window shows it: round(count x 100 / total) percent (0.5 up), right-aligned by
  // 4, 2, 1 or 0 leading spaces for 1, 2, 3 or more digits; "0%" with no total.
  static std::string Share(int32_t count, int32_t total);
  // An empty cell.
  static constexpr const char* kEmptyCell = "        ";

  void Reset() { *this = BlackJackStatistics{}; }
  // A hand the local player was dealt into.
  void CountHand() { ++hands_dealt_; }
  // One of the player's hands ended so, with a result (0 none).
  void NoteHand(Final final, int32_t result);

  int32_t HandsDealt() const { return hands_dealt_; }
  int32_t FinalCount(Final final) const { return finals_[final]; }

  struct Texts {
    std::string labels_1, values_1, labels_2, values_2;
  };
  // The two tables: "\nYour Final Hand:" with a share of the hands dealt per final, and "Hands
  // Won  Tied  Lost" with the shares per total (BJack and 21 have no lost cell, 16+less no tied
  // cell; Total counts every hand).
  Texts MakeTexts() const;

 private:
  int32_t hands_dealt_ = 0;
  int32_t finals_[kFinals] = {};
  int32_t won_[kFinals] = {};
  int32_t tied_[kFinals] = {};
  int32_t lost_[kFinals] = {};
};
