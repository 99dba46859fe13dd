/*
 * Stateless Stud rule helpers. The bring-in and first-to-act seats come from scanning seats in
 * order with one comparable value per seat. OfferFor derives the legal actions and amounts from
 * one street's betting state, and ApplyAction rebuilds that offer before it accepts a code and
 * advances the street. SplitPots cuts the chips put in into levels at each all-in total, PotSplit
 * folds those levels into the three shown pots, and PotWinners ranks eligible seats through
 * BestOfSeven.
 */
#include "tests/server/dealer/stud/stud_rules.h"

#include <algorithm>
#include <map>

#include "tests/server/dealer/stud/stud_wire.h"

namespace stud {

namespace {

// Rank 2-14 with the suit as a tie-break: clubs lowest.
int LowValue(dealer::Card card) { return dealer::RankOf(card) * 4 + dealer::SuitOf(card); }

// A value of up to four up cards: the largest group's size and rank, then the ranks high first.
uint64_t ShowingValue(const std::vector<dealer::Card>& up) {
  std::map<int, int> counts;
  for (dealer::Card card : up) ++counts[dealer::RankOf(card)];
  std::vector<std::pair<int, int>> groups;  // (count, rank)
  for (const auto& [rank, count] : counts) groups.emplace_back(count, rank);
  // Sorting through reverse iterators orders the groups descending: bigger groups first, and the
  // higher rank first among equal sizes.
  std::sort(groups.rbegin(), groups.rend());
  uint64_t value = 0;
  // Each group becomes one base-64 digit, count*15+rank, with the leading group first: 3c 3d gives
  // 33, while Ah Kd gives 29 then 28, so the pair leads.
  for (const auto& [count, rank] : groups) value = value * 64 + static_cast<uint64_t>(count * 15 + rank);
  for (size_t i = groups.size(); i < 4; ++i) value *= 64;
  return value;
}

}  // namespace

int BringInSeat(const std::array<dealer::Card, kSeats>& up_cards) {
  int seat = -1;
  for (int s = 0; s < kSeats; ++s) {
    if (up_cards[s] < 0) continue;
    // Only a strictly lower value replaces the pick, and the suit keeps two distinct cards from
    // tying; with no card dealt the result stays -1.
    if (seat < 0 || LowValue(up_cards[s]) < LowValue(up_cards[seat])) seat = s;
  }
  return seat;
}

int BestShowingSeat(const std::array<std::vector<dealer::Card>, kSeats>& up) {
  int seat = -1;
  uint64_t best = 0;
  for (int s = 0; s < kSeats; ++s) {
    if (up[s].empty()) continue;
    const uint64_t value = ShowingValue(up[s]);
    // Only a strictly greater value takes the seat, so ties keep the lowest seat; the result is -1
    // if every list is empty.
    if (seat < 0 || value > best) {
      seat = s;
      best = value;
    }
  }
  return seat;
}

dealer::BestHand BestOfSeven(const std::vector<dealer::Card>& cards) { return dealer::BestOfAny(cards, {}); }

StudOffer OfferFor(const StreetBetting& street, uint32_t bring_in, uint32_t own, uint32_t chips) {
  namespace sw = stud_wire;
  StudOffer offer;
  // Before the bring-in, third street offers only the bring-in (capped by the stack) or completing
  // to the small bet: a bring-in of 50 and a bet of 100 give 50 and 100.
  if (street.street == 3 && !street.brought_in) {
    offer.mask = sw::kMaskBringIn | sw::kMaskFirstComplete;
    offer.call_or_bet = static_cast<int32_t>(std::min(bring_in, chips));
    offer.raise_to = static_cast<int32_t>(street.bet_size);
    return offer;
  }
  const uint32_t to_call = street.current_bet > own ? street.current_bet - own : 0;
  // A raise needs room under four bets and chips beyond the call.
  const bool can_raise = street.bets < 4 && chips > to_call;
  if (to_call == 0) {
    offer.mask = sw::kMaskCheck | sw::kMaskFold;
    if (street.bets == 0 && chips > 0) offer.mask |= sw::kMaskBet;
    offer.call_or_bet = static_cast<int32_t>(std::min(street.bet_size, chips));
    offer.raise_to = static_cast<int32_t>(street.current_bet + street.bet_size);
    return offer;
  }
  offer.mask = sw::kMaskCall | sw::kMaskFold;
  // A short stack calls with what it has: facing 400 with 150 behind, the call is 150.
  offer.call_or_bet = static_cast<int32_t>(std::min(to_call, chips));
  if (can_raise) {
    if (street.street == 3 && street.bets == 0) {
      offer.mask |= sw::kMaskCompleteTo;
      offer.raise_to = static_cast<int32_t>(street.bet_size);
    } else {
      // The bets so far pick the bit: after one a raise, after two a re-raise, after three the
      // cap; three bets of 200 reaching 600 offer the cap to 800.
      offer.mask |= street.bets == 1 ? sw::kMaskRaise : street.bets == 2 ? sw::kMaskReRaise : sw::kMaskCap;
      offer.raise_to = static_cast<int32_t>(street.current_bet + street.bet_size);
    }
  }
  return offer;
}

int32_t ApplyAction(StreetBetting* street, uint32_t bring_in, uint8_t code, uint32_t own, uint32_t chips) {
  namespace sw = stud_wire;
  // Because the offer is rebuilt from the same state the seat was shown, any code it does not
  // allow returns -1 and leaves the street unchanged.
  const StudOffer offer = OfferFor(*street, bring_in, own, chips);
  const auto offered = [&](uint32_t bit) { return (offer.mask & bit) != 0; };
  const auto put_to = [&](uint32_t total) {
    // The chips needed to reach a street total, limited by the stack, and zero if the seat already
    // has that much in.
    const uint32_t add = total > own ? std::min(total - own, chips) : 0;
    return static_cast<int32_t>(add);
  };
  switch (code) {
    case sw::kBringIn:
      if (!offered(sw::kMaskBringIn)) return -1;
      street->brought_in = true;
      street->current_bet = std::min(bring_in, chips);
      return put_to(street->current_bet);
    case sw::kFirstComplete:
    case sw::kCompleteTo:
      if (!offered(sw::kMaskFirstComplete) && !offered(sw::kMaskCompleteTo)) return -1;
      street->brought_in = true;
      street->current_bet = street->bet_size;
      street->bets = 1;
      return put_to(street->current_bet);
    case sw::kCheck:
      return offered(sw::kMaskCheck) ? 0 : -1;
    case sw::kFold:
      return offered(sw::kMaskFold) ? 0 : -1;
    case sw::kCall:
      return offered(sw::kMaskCall) ? put_to(street->current_bet) : -1;
    case sw::kBet:
      if (!offered(sw::kMaskBet)) return -1;
      street->current_bet = street->bet_size;
      street->bets = 1;
      return put_to(street->current_bet);
    case sw::kRaise:
    case sw::kReRaise:
    case sw::kCap:
      // Any raise code passes when any raise bit is offered; each adds one bet size and one bet.
      // For example, from 100 with 50 in, the new total of 200 adds 150.
      if (!offered(sw::kMaskRaise) && !offered(sw::kMaskReRaise) && !offered(sw::kMaskCap)) return -1;
      street->current_bet += street->bet_size;
      ++street->bets;
      return put_to(street->current_bet);
    default:
      return -1;
  }
}

PotSplit SplitPots(const std::array<int64_t, kSeats>& put_in, const std::array<bool, kSeats>& in_hand,
                   const std::array<bool, kSeats>& all_in) {
  // The cut points are each all-in total among seats in the hand, plus the largest total still in
  // the hand.
  std::vector<int64_t> levels;
  int64_t top = 0;
  for (int s = 0; s < kSeats; ++s) {
    if (!in_hand[s]) continue;
    top = std::max(top, put_in[s]);
    if (all_in[s]) levels.push_back(put_in[s]);
  }
  levels.push_back(top);
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  PotSplit split;
  int64_t below = 0;
  for (int64_t level : levels) {
    if (level <= below || split.count == kMaxLevels) continue;
    const int pot = split.count++;
    for (int s = 0; s < kSeats; ++s) {
      // These are the chips between the previous level and this one: totals of 775, 775, 300 all
      // in and 100 folded give pots of 1000 and 950.
      const int64_t share = std::min(put_in[s], level) - std::min(put_in[s], below);
      split.shares[s][pot] += share;
      split.totals[pot] += share;
      if (in_hand[s] && put_in[s] >= level) split.eligible[pot][s] = true;
    }
    below = level;
  }
  // Chips beyond every level in the hand (a folded seat's larger bet) go to the last pot.
  for (int s = 0; s < kSeats; ++s) {
    if (put_in[s] <= below) continue;
    // The excess goes to the last pot, or opens pot 0 if no level made one.
    const int pot = std::max(0, split.count - 1);
    split.shares[s][pot] += put_in[s] - below;
    split.totals[pot] += put_in[s] - below;
    if (split.count == 0) split.count = 1;
  }
  return split;
}

std::array<int64_t, kMaxPots> PotSplit::ShownTotals() const {
  std::array<int64_t, kMaxPots> shown{};
  // Levels two and up all land in the third shown pot.
  for (int level = 0; level < count; ++level) shown[ShownPot(level)] += totals[level];
  return shown;
}

std::array<int64_t, kMaxPots> PotSplit::ShownShares(int seat) const {
  std::array<int64_t, kMaxPots> shown{};
  for (int level = 0; level < count; ++level) shown[ShownPot(level)] += shares[seat][level];
  return shown;
}

std::vector<int> PotWinners(const std::array<std::vector<dealer::Card>, kSeats>& cards,
                            const std::array<bool, kSeats>& eligible) {
  std::vector<int> winners;
  dealer::HandValue best{};
  for (int s = 0; s < kSeats; ++s) {
    if (!eligible[s] || cards[s].size() < 5) continue;
    const dealer::HandValue value = BestOfSeven(cards[s]).value;
    // A better hand restarts the list and an equal one joins it, so tied winners come out in seat
    // order.
    if (winners.empty() || value > best) {
      winners = {s};
      best = value;
    } else if (value == best) {
      winners.push_back(s);
    }
  }
  // When no eligible seat holds five cards, the first eligible seat wins alone; the list is empty
  // if no seat is eligible.
  if (winners.empty()) {
    for (int s = 0; s < kSeats; ++s) {
      if (eligible[s]) return {s};
    }
  }
  return winners;
}

}  // namespace stud
