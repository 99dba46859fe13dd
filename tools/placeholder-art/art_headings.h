// The lobby lists' column headings: the stem of each heading's four pictures ("s_waitb.b" ...),
// the words its placeholder pictures show and their width. Tests read the words to check that
// each list's cells are what the heading over them names.
#pragma once

#include <cstdint>

namespace art {

struct ListHeading {
  const char* stem;
  const char* caption;
  int32_t width;
};

inline constexpr ListHeading kListHeadings[] = {
    {"s_tabl", "Table", 107},     {"s_stak", "Stakes", 60},        {"s_gtbl", "Table", 142},
    {"s_lmit", "Limit", 45},      {"s_plrs", "Plrs", 49},          {"s_wait", "Wait", 34},
    {"s_avpt", "Avg Pot", 55},    {"s_flop", "Flop", 39},          {"s_mnbt", "Min Bet", 69},
    {"s_type", "Type", 60},       {"s_dlpt", "$ / Point", 70},     {"s_avwn", "Avg Win", 55},
    {"s_dlkd", "$ / Kondition", 70}, {"s_mxbt", "Max Bet", 69},    {"s_enrl", "Enr", 29},
    {"s_ttbl", "Tournament", 94}, {"s_ttyp", "Type", 45},          {"s_byin", "Buy-In", 67},
    {"s_tres", "Starts", 58},     {"s_stat", "Status", 43},        {"s_tid", "ID", 51},
};

}  // namespace art
