#include "tests/server/dealer/stud/stud_dealer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "tests/server/holdem_wire.h"

namespace stud {

namespace sw = stud_wire;

StudDealer::StudDealer(DealerConfig config, Send send)
    : config_(config), send_(std::move(send)), deck_(config.seed), robots_(config.seed * 7919u + 1) {
  hand_ = config_.first_hand > 0 ? config_.first_hand - 1 : 0;
}

bool StudDealer::SeatRobot(int seat, const std::string& name, uint32_t chips) {
  if (seat < 0 || seat >= kSeats || seats_[seat].occupied) return false;
  seats_[seat] = Seat{};
  seats_[seat].occupied = true;
  seats_[seat].name = name;
  seats_[seat].chips = chips;
  return true;
}

bool StudDealer::SeatPlayer(int seat, const std::string& name, uint32_t chips) {
  // A seat its player left during this hand still has their chips in the pots: it is taken until
  // the hand is over (sitting down on it would wipe them out of the pots).
  if (seat >= 0 && seat < kSeats && seats_[seat].in_hand) return false;
  if (player_seat_ >= 0 || !SeatRobot(seat, name, chips)) return false;
  seats_[seat].robot = false;
  player_seat_ = seat;
  return true;
}

uint32_t StudDealer::UnseatPlayer() {
  if (player_seat_ < 0) return 0;
  const int seat = player_seat_;
  Seat& me = seats_[seat];
  const bool paid_out = phase_ == Phase::kFinals && !finals_.empty();
  if (phase_ == Phase::kAntes && me.in_hand) {
    // Before the deal an ante is not in play yet: it goes back with the player (should the hand
    // not be dealt, the antes go back to the seats, and theirs would be lost on an empty one).
    me.chips += static_cast<uint32_t>(me.put_in);
    me.put_in = 0;
    me.anted = false;
    me.in_hand = false;
  } else if (phase_ != Phase::kIdle && !paid_out && me.in_hand && !me.folded && Active() == 1) {
    // Everybody else folded: the hand is the player's, and once they are gone nobody would be left
    // to pay its pots to. They take everything put in (less the house's take) with them, and the
    // hand ends.
    int64_t pots = -static_cast<int64_t>(house_taken_);
    for (const Seat& other : seats_) pots += other.put_in;
    me.chips += static_cast<uint32_t>(pots);
    house_total_ += house_taken_;
    EndHand();
  }
  if (phase_ == Phase::kBetting && to_act_ == seat) (void)Act(seat, sw::kFold);
  if (seats_[seat].in_hand) seats_[seat].folded = true;
  // With one seat left the betting is over even when it was not the player's turn: the one left
  // must not fold to a bet of a player who is gone, leaving the pots to nobody.
  if (phase_ == Phase::kBetting && Active() < 2) {
    to_act_ = -1;
    phase_ = Phase::kCollect;
  }
  const uint32_t chips = seats_[seat].chips;
  seats_[seat].occupied = false;
  seats_[seat].chips = 0;
  seats_[seat].name.clear();
  player_seat_ = -1;
  waiting_ante_ = false;
  return chips;
}

dealer::SeatView StudDealer::SeatAt(int seat) const {
  if (seat < 0 || seat >= kSeats || !seats_[seat].occupied) return {};
  return dealer::SeatView{true, seats_[seat].robot, seats_[seat].name, seats_[seat].chips};
}

int64_t StudDealer::AccountedCents() const {
  // What the seats put in this hand is in front of them or in the pots (the house's part of it
  // too) until the finals pay the pots out; the hand's put-ins are cleared a few packets later.
  const bool paid_out = phase_ == Phase::kFinals && !finals_.empty();
  int64_t total = house_total_;
  for (const Seat& seat : seats_) total += (seat.occupied ? seat.chips : 0) + (paid_out ? 0 : seat.put_in);
  return total;
}

bool StudDealer::WaitingForPlayer() const {
  if (player_seat_ < 0) return false;
  return (phase_ == Phase::kAntes && waiting_ante_) || (phase_ == Phase::kBetting && to_act_ == player_seat_);
}

int StudDealer::ActForPlayerOnTimeout() {
  if (phase_ == Phase::kAntes && waiting_ante_) {
    waiting_ante_ = false;
    return 100;
  }
  if (phase_ != Phase::kBetting || to_act_ != player_seat_) return -1;
  const Seat& seat = seats_[player_seat_];
  const StudOffer offer = OfferFor(street_, config_.bring_in, seat.street_bet, seat.chips);
  if ((offer.mask & sw::kMaskBringIn) != 0) return Act(player_seat_, sw::kBringIn);
  return Act(player_seat_, (offer.mask & sw::kMaskCheck) != 0 ? sw::kCheck : sw::kFold);
}

// ---- The hand ---------------------------------------------------------------------------------------

int StudDealer::Step() {
  switch (phase_) {
    case Phase::kIdle: return StartHand();
    case Phase::kAntes: return TakeAntes();
    case Phase::kDeal: return DealStreet();
    case Phase::kBetting: return PlayTurn();
    case Phase::kCollect: return Collect();
    case Phase::kFinals: return SendFinals();
  }
  return -1;
}

int StudDealer::StartHand() {
  int ready = 0;
  for (Seat& seat : seats_) {
    if (seat.occupied && seat.robot && seat.chips < 20 * config_.ante) {
      refilled_ += static_cast<int64_t>(config_.robot_refill) - seat.chips;
      seat.chips = config_.robot_refill;
    }
    if (seat.occupied && !seat.sitting_out && seat.chips >= config_.ante) ++ready;
  }
  if (ready < 2) return -1;
  ++hand_;
  deck_.Shuffle();
  for (Seat& seat : seats_) {
    seat.in_hand = seat.occupied && !seat.sitting_out && seat.chips >= config_.ante;
    seat.anted = seat.folded = seat.all_in = seat.acted = false;
    seat.street_bet = 0;
    seat.put_in = 0;
    seat.cards.clear();
  }
  house_taken_ = 0;
  for (int64_t& pot : pots_shown_) pot = 0;
  collected_in_ = {};
  community_ = false;
  community_card_ = -1;
  finals_.clear();
  final_lines_.clear();
  to_act_ = -1;
  street_ = StreetBetting{};
  waiting_ante_ = player_seat_ >= 0 && seats_[player_seat_].in_hand;
  SendPlayerStatus(true);
  phase_ = Phase::kAntes;
  return 300;
}

int StudDealer::TakeAntes() {
  for (int s = 0; s < kSeats; ++s) {
    Seat& seat = seats_[s];
    if (!seat.in_hand || seat.anted || !seat.robot) continue;
    seat.anted = true;
    seat.chips -= config_.ante;
    seat.put_in += config_.ante;
    Emit(sw::kAnteNotify, sw::AnteNotify{static_cast<uint8_t>(s), static_cast<int32_t>(config_.ante),
                                         static_cast<int32_t>(seat.chips)}
                              .Bytes());
    return 250;
  }
  if (waiting_ante_) return -1;
  // Who did not ante sits this hand out.
  for (Seat& seat : seats_) {
    if (seat.in_hand && !seat.anted) seat.in_hand = false;
  }
  if (Active() < 2) {
    for (Seat& seat : seats_) {
      seat.chips += static_cast<uint32_t>(seat.put_in);
      seat.put_in = 0;
      seat.in_hand = false;
    }
    phase_ = Phase::kIdle;
    SendPlayerStatus(false);
    return 2000;
  }
  // The hand opens with a game state of its own number before the deal, the antes lying in front
  // of the seats: a player who answered the ante is already in the hand on the table, and this is
  // how the table learns the hand began, so that it plays the third-street deal that follows.
  street_.street = 3;
  phase_ = Phase::kDeal;
  SendGameState(0, -1, 0, 0);
  return 300;
}

dealer::Card StudDealer::DealCard() {
  if (!stacked_.empty()) {
    const dealer::Card card = stacked_.front();
    stacked_.erase(stacked_.begin());
    return card;
  }
  return deck_.Deal();
}

int StudDealer::DealStreet() {
  const int street = street_.street;
  uint8_t fresh = street == 3 ? 3 : 1;
  if (street == 7 && deck_.Left() < Active() && stacked_.empty()) {
    // Not enough cards for every seat's seventh: one card in the middle serves everybody.
    community_ = true;
    community_card_ = DealCard();
    fresh = 0;
  } else {
    for (Seat& seat : seats_) {
      if (!seat.in_hand || seat.folded) continue;
      for (int i = 0; i < fresh; ++i) seat.cards.push_back(DealCard());
    }
  }
  street_ = StreetBetting{};
  street_.street = street;
  street_.bet_size = street <= 4 ? config_.small_bet : config_.big_bet;
  for (Seat& seat : seats_) {
    seat.street_bet = 0;
    seat.acted = false;
  }
  to_act_ = CanAct() >= 2 ? FirstToAct() : -1;
  if (street == 3 && to_act_ >= 0 && seats_[to_act_].all_in) to_act_ = NextToAct(to_act_);
  SendGameState(fresh, -1, 0, 0);
  phase_ = to_act_ >= 0 ? Phase::kBetting : Phase::kCollect;
  return 1800;
}

int StudDealer::FirstToAct() const {
  if (street_.street == 3) {
    std::array<dealer::Card, kSeats> up{};
    for (int s = 0; s < kSeats; ++s) {
      const Seat& seat = seats_[s];
      up[s] = seat.in_hand && !seat.folded && seat.cards.size() >= 3 ? seat.cards[2] : dealer::Card{-1};
    }
    return BringInSeat(up);
  }
  std::array<std::vector<dealer::Card>, kSeats> up;
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (!seat.in_hand || seat.folded || seat.all_in) continue;
    for (size_t i = 2; i < seat.cards.size() && i <= 5; ++i) up[s].push_back(seat.cards[i]);
  }
  return BestShowingSeat(up);
}

int StudDealer::PlayTurn() {
  if (to_act_ < 0) {
    phase_ = Phase::kCollect;
    return 100;
  }
  if (to_act_ == player_seat_) return -1;
  const Seat& seat = seats_[to_act_];
  const StudOffer offer = OfferFor(street_, config_.bring_in, seat.street_bet, seat.chips);
  const uint32_t draw = robots_() % 100;
  uint8_t code = sw::kFold;
  if ((offer.mask & sw::kMaskBringIn) != 0) {
    code = sw::kBringIn;
  } else if ((offer.mask & sw::kMaskCheck) != 0) {
    code = draw < 12 && (offer.mask & sw::kMaskBet) != 0 ? sw::kBet : sw::kCheck;
  } else if (draw < 6 && (offer.mask & (sw::kMaskRaise | sw::kMaskReRaise | sw::kMaskCap)) != 0) {
    code = sw::kRaise;
  } else if (draw < 82 || BestOfSeven(seat.cards).value.category() != dealer::Category::kHighCard) {
    // A robot holding a pair or better never folds.
    code = sw::kCall;
  }
  return Act(to_act_, code);
}

int StudDealer::Act(int s, uint8_t code) {
  if (phase_ != Phase::kBetting || s != to_act_) return -1;
  Seat& seat = seats_[s];
  const uint32_t bet_before = street_.current_bet;
  const int32_t add = ApplyAction(&street_, config_.bring_in, code, seat.street_bet, seat.chips);
  if (add < 0) return -1;
  seat.chips -= static_cast<uint32_t>(add);
  seat.street_bet += static_cast<uint32_t>(add);
  seat.put_in += add;
  seat.acted = true;
  if (code == sw::kFold) seat.folded = true;
  if (seat.chips == 0 && !seat.folded) seat.all_in = true;
  if (street_.current_bet > bet_before && code != sw::kBringIn) {
    for (int o = 0; o < kSeats; ++o) {
      if (o != s) seats_[o].acted = false;
    }
  }
  const bool over = Active() < 2 || NextToAct(s) < 0;
  to_act_ = over ? -1 : NextToAct(s);
  SendGameState(0, s, code, add);
  if (over) phase_ = Phase::kCollect;
  return 900;
}

int StudDealer::NextToAct(int after) const {
  for (int i = 1; i <= kSeats; ++i) {
    const int s = (after + i) % kSeats;
    const Seat& seat = seats_[s];
    if (!seat.in_hand || seat.folded || seat.all_in) continue;
    if (!seat.acted || seat.street_bet < street_.current_bet) return s;
  }
  return -1;
}

int StudDealer::Active() const {
  int count = 0;
  for (const Seat& seat : seats_) count += seat.in_hand && !seat.folded ? 1 : 0;
  return count;
}

int StudDealer::CanAct() const {
  int count = 0;
  for (const Seat& seat : seats_) count += seat.in_hand && !seat.folded && !seat.all_in ? 1 : 0;
  return count;
}

bool StudDealer::ReturnUncalledBet() {
  // The seat that put in most, and the most any other seat (folded or not) matched.
  int top = -1;
  int64_t top_in = 0, matched = 0;
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (!seat.in_hand) continue;
    if (top < 0 || seat.put_in > top_in) {
      matched = std::max(matched, top_in);
      top = s;
      top_in = seat.put_in;
    } else {
      matched = std::max(matched, seat.put_in);
    }
  }
  if (top < 0 || seats_[top].folded) return false;
  Seat& seat = seats_[top];
  const int64_t back = std::min<int64_t>(top_in - matched, seat.street_bet);
  if (back <= 0) return false;
  seat.chips += static_cast<uint32_t>(back);
  seat.put_in -= back;
  seat.street_bet -= static_cast<uint32_t>(back);
  if (seat.chips > 0) seat.all_in = false;
  sw::Refund refund;
  refund.hand = hand_;
  refund.round = static_cast<uint32_t>(street_.street - 2);
  refund.seat = static_cast<uint8_t>(top);
  refund.amount = static_cast<int32_t>(back);
  refund.balance = static_cast<int32_t>(seat.chips);
  // The piles are left to the client (zeros: it lays what is left of the bet itself).
  Emit(sw::kRefund, refund.Bytes());
  return true;
}

int StudDealer::Collect() {
  // A bet nobody called goes back to its seat first; the collection follows at the next step.
  if (ReturnUncalledBet()) return 900;
  std::array<int64_t, kSeats> put_in{};
  std::array<bool, kSeats> in_hand{}, all_in{};
  for (int s = 0; s < kSeats; ++s) {
    put_in[s] = seats_[s].put_in;
    in_hand[s] = seats_[s].in_hand && !seats_[s].folded;
    all_in[s] = seats_[s].all_in;
  }
  const PotSplit now = SplitPots(put_in, in_hand, all_in);
  const PotSplit before = SplitPots(collected_in_, in_hand, all_in);
  sw::Collection collection;
  collection.hand = hand_;
  collection.round = static_cast<uint32_t>(street_.street - 2);
  collection.padded = collection.round == 1;
  collection.status = Statuses();
  int64_t moved = 0;
  for (int s = 0; s < kSeats; ++s) {
    const std::array<int64_t, kMaxPots> shares_now = now.ShownShares(s);
    const std::array<int64_t, kMaxPots> shares_before = before.ShownShares(s);
    for (int pot = 0; pot < kMaxPots; ++pot) {
      const int64_t share = std::max<int64_t>(0, shares_now[pot] - shares_before[pot]);
      collection.towards[s][pot] = static_cast<int32_t>(share);
      moved += share;
    }
  }
  int64_t main_in = 0;
  for (int s = 0; s < kSeats; ++s) main_in += collection.towards[s][0];
  const uint32_t house = std::min<uint32_t>(config_.house_cap - std::min(house_taken_, config_.house_cap),
                                            static_cast<uint32_t>(main_in / 10));
  house_taken_ += house;
  collection.house_parts = {static_cast<int32_t>(house), 0, 0};
  collection.house_take = static_cast<int32_t>(house_taken_);
  const std::array<int64_t, kMaxPots> totals = now.ShownTotals();
  for (int pot = 0; pot < kMaxPots; ++pot) pots_shown_[pot] = totals[pot];
  pots_shown_[0] -= house_taken_;
  for (int pot = 0; pot < kMaxPots; ++pot) collection.pots[pot] = static_cast<int32_t>(pots_shown_[pot]);
  collected_in_ = put_in;
  collected_ = now;
  for (Seat& seat : seats_) seat.street_bet = 0;
  // The antes of third street go in with its bets; a street where nobody bet sends nothing.
  if (moved > 0 || house > 0) Emit(sw::kCollection, collection.Bytes());
  if (Active() < 2 || street_.street == 7) {
    phase_ = Phase::kFinals;
    return moved > 0 ? 1500 : 300;
  }
  ++street_.street;
  phase_ = Phase::kDeal;
  return moved > 0 ? 1500 : 300;
}

int StudDealer::SendFinals() {
  if (finals_.empty()) {
    const bool showdown = Active() >= 2;
    asked_show_muck_ = false;
    std::array<std::vector<dealer::Card>, kSeats> cards;
    for (int s = 0; s < kSeats; ++s) {
      cards[s] = seats_[s].cards;
      if (community_) cards[s].push_back(community_card_);
    }
    // Each level of the last collection is paid on its own, to the seats that put in that much and
    // are still in the hand (a player who stood up since counts as folded). The house took its part
    // out of the main pot.
    const int levels = collected_.count;
    std::array<int64_t, kMaxLevels> left = collected_.totals;
    left[0] -= house_taken_;
    std::array<std::array<bool, kSeats>, kMaxLevels> eligible{};
    for (int level = levels - 1; level >= 0; --level) {
      bool anyone = false;
      for (int s = 0; s < kSeats; ++s) {
        eligible[level][s] = collected_.eligible[level][s] && !seats_[s].folded;
        anyone = anyone || eligible[level][s];
      }
      if (anyone || left[level] <= 0) continue;
      // Nobody who put this much in is left: the level goes to the one below, whose seats are a
      // wider set, and is paid with it.
      if (level > 0) {
        left[level - 1] += left[level];
      } else {
        // The main pot always has a seat at the finals: the last seat in a hand can only leave it by
        // standing up, and that player takes the pots with them (`UnseatPlayer`). Should none be
        // left all the same, the house keeps the chips, so that no cent leaves the table's accounts.
        house_total_ += left[level];
      }
      left[level] = 0;
    }
    const auto shown_left = [&] {
      std::array<int32_t, kMaxPots> pots{};
      for (int level = 0; level < levels; ++level) pots[ShownPot(level)] += static_cast<int32_t>(left[level]);
      return pots;
    };
    bool player_won = false;
    for (int level = levels - 1; level >= 0; --level) {
      if (left[level] <= 0) continue;
      std::vector<int> winners;
      if (showdown) {
        winners = PotWinners(cards, eligible[level]);
      } else {
        for (int s = 0; s < kSeats; ++s) {
          if (eligible[level][s]) winners.push_back(s);
        }
      }
      if (winners.empty()) continue;
      winners.resize(std::min<size_t>(winners.size(), 4));
      std::vector<std::string> lines;
      sw::Final final;
      final.hand = hand_;
      final.round = static_cast<uint32_t>(street_.street - 2);
      final.with_rake = final.round == 1;
      final.show_result = showdown ? 1 : 0;
      final.pot_kind = static_cast<uint8_t>(ShownPot(level));
      const int64_t share = left[level] / static_cast<int64_t>(winners.size());
      int64_t odd = left[level] - share * static_cast<int64_t>(winners.size());
      for (int w : winners) {
        sw::Winner winner;
        winner.seat = static_cast<uint8_t>(w);
        winner.chips = static_cast<int32_t>(share + odd);
        odd = 0;
        seats_[w].chips += static_cast<uint32_t>(winner.chips);
        player_won = player_won || w == player_seat_;
        std::optional<dealer::Category> hand;
        if (showdown) {
          const dealer::BestHand best = BestOfSeven(cards[w]);
          for (int c = 0; c < 5; ++c) winner.cards[c] = static_cast<uint8_t>(best.cards[c]);
          hand = best.value.category();
        }
        final.winners.push_back(winner);
        lines.push_back(dealer::ResultLine(seats_[w].name, static_cast<uint32_t>(winner.chips), hand));
      }
      left[level] = 0;
      const sw::GameState view = StateFor(0);
      final.status = view.status;
      final.balance = view.balance;
      size_t most = 0;
      for (const Seat& seat : seats_) most = std::max(most, seat.in_hand ? seat.cards.size() : 0);
      final.card_count = static_cast<uint8_t>(std::min<size_t>(7, most));
      for (int s = 0; s < kSeats; ++s) {
        final.cards[s] = sw::kNoCards;
        for (size_t c = 0; c < seats_[s].cards.size() && c < 7; ++c) {
          const bool shown = showdown && seats_[s].in_hand && !seats_[s].folded;
          final.cards[s][c] = shown || s == player_seat_ || IsFaceUp(static_cast<int>(c))
                                  ? static_cast<uint8_t>(seats_[s].cards[c])
                                  : sw::kNoCard;
        }
      }
      final.community_present = community_ ? 1 : 0;
      final.community_card = community_ ? static_cast<uint8_t>(community_card_) : sw::kNoCard;
      // The pots as they are left once this packet's winners are paid.
      final.pots = shown_left();
      final.house_take = static_cast<int32_t>(house_taken_);
      final.last = 0;
      finals_.push_back(final.Bytes());
      final_lines_.push_back(std::move(lines));
    }
    house_total_ += house_taken_;
    if (finals_.empty()) {
      EndHand();
      return 1000;
    }
    finals_.back()[8] = 1;  // the last packet of the hand
    // A player who goes to the showdown and wins nothing is asked whether to show the cards.
    const Seat* me = player_seat_ >= 0 ? &seats_[player_seat_] : nullptr;
    if (showdown && me != nullptr && me->in_hand && !me->folded && !player_won) {
      sw::AskShowMuck ask;
      ask.hand = hand_;
      ask.round = static_cast<uint32_t>(street_.street - 2);
      ask.status = Statuses();
      ask.show = 1;
      ask.muck = 1;
      ask.seconds = static_cast<int32_t>(config_.turn_seconds);
      Emit(sw::kAskShowMuck, ask.Bytes());
      asked_show_muck_ = true;
      return 1500;
    }
  }
  Emit(sw::kFinal, finals_.front());
  finals_.erase(finals_.begin());
  // The final packet carries no words: the dealer says who won what in the chat.
  for (const std::string& line : final_lines_.front()) {
    const holdem_wire::Packet text = holdem_wire::table::EncodeText(holdem_wire::table::kDealerSummary, line);
    Emit(text.type, text.bytes);
  }
  final_lines_.erase(final_lines_.begin());
  if (finals_.empty()) {
    EndHand();
    return 6000;
  }
  return 3500;
}

void StudDealer::EndHand() {
  for (Seat& seat : seats_) {
    seat.in_hand = false;
    seat.folded = seat.all_in = false;
    seat.put_in = 0;
    seat.street_bet = 0;
  }
  to_act_ = -1;
  phase_ = Phase::kIdle;
}

// ---- The player's packets ---------------------------------------------------------------------------

int StudDealer::OnPlayerPacket(uint16_t type, const std::vector<uint8_t>& payload) {
  if (player_seat_ < 0) return -1;
  switch (type) {
    case sw::kAnteAction: {
      uint32_t hand = 0;
      uint8_t answer = 0;
      // The answer is to the ante asked now (the client may not know the hand's number yet).
      if (!sw::DecodeAnte(payload, &hand, &answer) || phase_ != Phase::kAntes || !waiting_ante_) {
        return -1;
      }
      waiting_ante_ = false;
      Seat& seat = seats_[player_seat_];
      if (answer != 1 || seat.chips < config_.ante) return 100;
      seat.anted = true;
      seat.chips -= config_.ante;
      seat.put_in += config_.ante;
      Emit(sw::kAnteNotify, sw::AnteNotify{static_cast<uint8_t>(player_seat_), static_cast<int32_t>(config_.ante),
                                           static_cast<int32_t>(seat.chips)}
                                .Bytes());
      return 250;
    }
    case sw::kAction: {
      sw::ClientAction action;
      if (!sw::DecodeAction(payload, &action) || action.hand != hand_) return -1;
      return Act(player_seat_, action.code);
    }
    case sw::kSitOutNextHand: {
      uint32_t hand = 0;
      uint8_t flag = 0;
      if (sw::DecodeFlag(payload, &hand, &flag)) seats_[player_seat_].sitting_out = flag != 0;
      return -1;
    }
    case sw::kIAmBack:
      seats_[player_seat_].sitting_out = false;
      return -1;
    case sw::kShowMuckResponse: {
      uint32_t hand = 0;
      uint8_t choice = 0;
      if (sw::DecodeFlag(payload, &hand, &choice) && hand == hand_) show_muck_answer_ = choice;
      return -1;
    }
    default:
      return -1;
  }
}

// ---- Packets ------------------------------------------------------------------------------------------

uint8_t StudDealer::Status(int s) const {
  const Seat& seat = seats_[s];
  if (!seat.occupied) return sw::kEmpty;
  if (seat.sitting_out && !seat.in_hand) return sw::kSittingOut;
  if (phase_ == Phase::kIdle || phase_ == Phase::kAntes) return sw::kPlaying;
  // A seat not dealt in (no ante) sits the hand out; only a seat that had cards folds.
  if (!seat.in_hand) return sw::kSittingOut;
  if (seat.folded) return sw::kFolded;
  return seat.all_in ? sw::kAllIn : sw::kPlaying;
}

sw::SeatBytes StudDealer::Statuses() const {
  sw::SeatBytes status{};
  for (int s = 0; s < kSeats; ++s) status[s] = Status(s);
  return status;
}

sw::GameState StudDealer::StateFor(uint8_t new_cards) const {
  sw::GameState state;
  state.hand = hand_;
  state.round = static_cast<uint32_t>(std::max(1, street_.street - 2));
  state.status = Statuses();
  size_t most = 0;
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    state.balance[s] = static_cast<int32_t>(seat.chips);
    // In front of the seat: all it put in that is not collected yet (on third street its ante too).
    state.bet[s] = static_cast<int32_t>(std::max<int64_t>(0, seat.put_in - collected_in_[s]));
    if (!seat.in_hand || seat.folded) continue;
    most = std::max(most, seat.cards.size());
    for (size_t c = 0; c < seat.cards.size() && c < 7; ++c) {
      state.cards[s][c] = s == player_seat_ || IsFaceUp(static_cast<int>(c)) ? static_cast<uint8_t>(seat.cards[c])
                                                                             : sw::kNoCard;
    }
  }
  state.total_cards = static_cast<uint8_t>(most);
  state.new_cards = new_cards;
  if (community_) {
    state.community_present = 1;
    state.community_card = static_cast<uint8_t>(community_card_);
  }
  for (int pot = 0; pot < 3; ++pot) state.pots[pot] = static_cast<int32_t>(pots_shown_[pot]);
  state.house_take = static_cast<int32_t>(house_taken_);
  state.timer = static_cast<int32_t>(config_.turn_seconds);
  if (to_act_ >= 0) {
    const Seat& next = seats_[to_act_];
    state.next_player = static_cast<uint8_t>(to_act_);
    state.next_mask = OfferFor(street_, config_.bring_in, next.street_bet, next.chips).mask;
  }
  if (player_seat_ >= 0 && seats_[player_seat_].in_hand && !seats_[player_seat_].folded) {
    const Seat& me = seats_[player_seat_];
    const StudOffer mine = OfferFor(street_, config_.bring_in, me.street_bet, me.chips);
    constexpr uint32_t kPreTurnBits = 0x7F | sw::kMaskCompleteTo | sw::kMaskBetDouble | sw::kMaskRaiseDouble |
                                      sw::kMaskCompleteDouble;
    if (to_act_ != player_seat_ && !me.all_in) state.pre_turn_mask = mine.mask & kPreTurnBits;
    state.bet_amount = mine.call_or_bet;
    state.raise_amount = mine.raise_to;
  }
  return state;
}

void StudDealer::SendGameState(uint8_t new_cards, int previous, uint8_t action, int32_t amount) {
  sw::GameState state = StateFor(new_cards);
  if (community_ && street_.street == 7 && new_cards == 0 && previous < 0) state.community_new = 1;
  if (previous >= 0) {
    state.previous_player = static_cast<uint8_t>(previous);
    state.previous_action = action;
    state.previous_amount = amount;
  }
  Emit(sw::kGameState, state.Bytes());
}

void StudDealer::SendPlayerStatus(bool new_game) {
  sw::PlayerStatus status;
  status.status = Statuses();
  for (int s = 0; s < kSeats; ++s) {
    status.total[s] = static_cast<int32_t>(seats_[s].chips);
    status.ante[s] = seats_[s].anted ? static_cast<int32_t>(config_.ante) : 0;
  }
  status.new_game = new_game ? 1 : 0;
  status.ante_amount = static_cast<int32_t>(config_.ante);
  status.timer_ms = static_cast<int32_t>(config_.turn_seconds * 1000);
  Emit(sw::kPlayerStatus, status.Bytes());
}

std::unique_ptr<dealer::TableDealer> MakeStudTableDealer(const dealer::TableSetup& setup,
                                                         dealer::TableDealer::Send send) {
  DealerConfig config;
  config.seed = setup.seed;
  config.first_hand = setup.first_hand;
  config.turn_seconds = setup.turn_seconds;
  if (setup.stakes.ante_cents > 0) config.ante = setup.stakes.ante_cents;
  if (setup.stakes.small_cents > 0) config.small_bet = setup.stakes.small_cents;
  if (setup.stakes.big_cents > 0) config.big_bet = setup.stakes.big_cents;
  config.bring_in = std::max<uint32_t>(config.ante, config.small_bet / 2);
  config.robot_refill = 50 * config.big_bet;
  return std::make_unique<StudDealer>(config, std::move(send));
}

}  // namespace stud
