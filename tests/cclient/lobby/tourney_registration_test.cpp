/*
 * These tests check how tournament pay options are placed into the registration dialog's four
 * groups (A to D), what icon and enabled state each placed group gets, how truncated option bytes
 * are handled, and the join and unjoin result texts. Options() builds the byte form that
 * TourneyPlacePayOptions reads. Codes() turns the placed groups into a list of codes so a case can
 * be compared in one check. A whole input must return 0, and an input cut short must return 1.
 */
#include "cclient/lobby/tourney_registration.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/cclient/lobby/tourney_packet_builder.h"
#include "tests/support/temp_program_folder.h"

namespace {

// One encoded option. Its flags byte, 1 or 0 in these tests, comes back as the placed group's
// enabled state.
struct Option {
  uint8_t pay_code;
  uint8_t image_type;
  uint8_t flags;
};

// Writes a one-byte count, then each option's three bytes followed by the texts "pay" and "have".
// Because the count is one byte, more than 255 options would wrap.
std::vector<uint8_t> Options(const std::vector<Option>& options) {
  TourneyBytes b;
  b.U8(static_cast<uint8_t>(options.size()));
  for (const Option& o : options) {
    b.U8(o.pay_code).U8(o.image_type).U8(o.flags).Text("pay").Text("have");
  }
  return b.bytes;
}

// Group codes A, B, C, D after placing.
std::vector<int> Codes(const TourneyPayOptions& placed) {
  std::vector<int> codes;
  for (const TourneyPayOption& g : placed.groups) codes.push_back(g.code);
  return codes;
}

TEST(TourneyRegistration, options_go_to_groups_by_image_type_with_fallback) {
  const TempProgramFolder folder;  // the reader's log lands there
  struct Case {
    const char* name;
    std::vector<Option> options;
    bool play_money;
    std::vector<int> codes;  // A, B, C, D
  };
  // Expected codes are in group order A, B, C, D, with 0 for an empty group, and in these cases a
  // group's code is its pay code plus one. For example, in "second type 3 falls back to B" both
  // options want A, so the second lands in B, giving {1, 2, 0, 0}.
  const Case cases[] = {
      {"each type in its own group", {{0, 3, 1}, {1, 1, 1}, {2, 10, 1}, {3, 5, 1}}, false, {1, 2, 3, 4}},
      {"second type 3 falls back to B", {{0, 3, 1}, {1, 3, 1}}, false, {1, 2, 0, 0}},
      {"unknown type takes B then C", {{4, 4, 1}, {5, 11, 1}}, false, {0, 5, 6, 0}},
      {"fallback order B C D A, a fifth is dropped",
       {{0, 1, 1}, {1, 4, 1}, {2, 4, 1}, {3, 4, 1}, {4, 4, 1}}, false, {4, 1, 2, 3}},
      {"type 2 goes to A", {{6, 2, 1}}, false, {7, 0, 0, 0}},
      {"type 2 dropped in the play-money edition", {{6, 2, 1}}, true, {0, 0, 0, 0}},
      {"pay codes outside 1-127 are skipped", {{127, 1, 1}, {255, 3, 1}, {200, 10, 1}}, false,
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = Options(c.options);
    TourneyPayOptions placed;
    ASSERT_EQ(TourneyPlacePayOptions(bytes.data(), static_cast<int32_t>(bytes.size()), c.play_money,
                                     &placed), 0);
    EXPECT_EQ(Codes(placed), c.codes);
  }
}

TEST(TourneyRegistration, icons_and_enabled_flag_follow_the_option) {
  const TempProgramFolder folder;  // the reader's log lands there
  const std::vector<uint8_t> bytes = Options({{0, 3, 1}, {1, 3, 0}, {2, 9, 1}});
  TourneyPayOptions placed;
  ASSERT_EQ(TourneyPlacePayOptions(bytes.data(), static_cast<int32_t>(bytes.size()), false, &placed), 0);
  EXPECT_EQ(placed.groups[TOURNEY_GROUP_A].icon, 1052);
  EXPECT_TRUE(placed.groups[TOURNEY_GROUP_A].enabled);
  EXPECT_EQ(placed.groups[TOURNEY_GROUP_B].icon, 0);  // a fallback group shows no icon
  EXPECT_FALSE(placed.groups[TOURNEY_GROUP_B].enabled);
  EXPECT_EQ(placed.groups[TOURNEY_GROUP_D].icon, 1072);
  EXPECT_EQ(placed.groups[TOURNEY_GROUP_A].pay_text, "pay");
  EXPECT_EQ(placed.groups[TOURNEY_GROUP_A].you_have_text, "have");
}

// Every cut from zero up to one byte short must report 1. The second option, bound for B, is never
// complete at any of these cuts, so B keeps code 0.
TEST(TourneyRegistration, truncated_options_are_short_and_keep_earlier_ones) {
  const TempProgramFolder folder;  // the reader's log lands there
  const std::vector<uint8_t> bytes = Options({{0, 3, 1}, {1, 1, 1}});
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TourneyPayOptions placed;
    EXPECT_EQ(TourneyPlacePayOptions(bytes.data(), static_cast<int32_t>(cut), false, &placed), 1)
        << "cut at " << cut;
    EXPECT_EQ(placed.groups[TOURNEY_GROUP_B].code, 0) << "cut at " << cut;
  }
}

// Result 9 has no specific text here and gets the generic message.
TEST(TourneyRegistration, result_texts) {
  bool success;
  EXPECT_STREQ(TourneyJoinResultText(1, &success),
               "You have insufficent funds to register for this tournament.");
  EXPECT_FALSE(success);
  EXPECT_STREQ(TourneyJoinResultText(9, &success),
               "You are unable to register for the tournament at this time.");
  EXPECT_STREQ(TourneyUnjoinResultText(0, &success),
               "You have been unregistered from the tournament and your money refunded.");
  EXPECT_TRUE(success);
}

}  // namespace
