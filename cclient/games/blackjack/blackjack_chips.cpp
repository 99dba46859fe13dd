// Black Jack's chip moves and what their end messages (9000) do, and betting with the chip tray,
// the betting circle, the deal and the rebet buttons.
#include <algorithm>
#include <cstdint>

#include "cclient/games/blackjack/blackjack.h"
#include "cclient/games/blackjack/blackjack_layout.h"

namespace {

namespace layout = blackjack_layout;

// Every entry point checks its seat with this before indexing seats_, positions_ or
// layout::kSeatAnchors, so any value outside 0 to kSeats - 1 is refused.
bool IsSeat(int32_t seat) { return seat >= 0 && seat < BlackJackClass::kSeats; }

// Packs the chip kind into the upper 16 bits and a detail value into the low 16 bits;
// OnChipAnimationDone takes them apart again with wparam >> 16 and wparam & 0xFFFF.
platform::WPARAM Code(BlackJackChipKind kind, uint32_t low) {
  return (static_cast<platform::WPARAM>(kind) << 16) | (low & 0xFFFF);
}
// Packs a position and its slot as position * 4 + slot, which OnChipAnimationDone splits again
// with / 4 and % 4; seat 2, hand 1 gives 9, and 9 / 4 = 2 and 9 % 4 = 1 recover it, so a slot must
// stay below 4.
uint32_t Where(int32_t position, int32_t slot) { return static_cast<uint32_t>(position * 4 + slot); }

// The tray's chip buttons, where a chip taken from the tray starts its flight.
constexpr int32_t kTrayButtonX[5] = {192, 230, 268, 306, 344};
constexpr int32_t kTrayButtonY = 465;

}  // namespace

// ---- Moves -------------------------------------------------------------------------------------------

// A stack flies from its home, and a placed insurance keeps the seat as its home after it landed
// (the flight began there, and the stacks that fly without an end message are never told they
// arrived): a stack about to fly on takes the place where it lies as its home, so its chips leave
// from there.
void BlackJackClass::FlyFromWhereItLies(ChipStack& stack) {
  if (stack.IsIdle()) (void)stack.SetPosition(stack.GetX(), stack.GetY());
}

// One chip flies from the tray on the shared flying_ stack, so a second chip is refused until the
// first has landed; the seat's balance is not touched here, and OnTrayChip takes the value off
// only after this returns true.
bool BlackJackClass::MoveChipFromTray(int32_t value) {
  const int32_t chip = tray_.GetSelected();
  if (!IsSeat(betting_seat_) || value < 1 || !flying_.IsIdle()) return false;
  // A selected chip index outside 0 to 4 starts the flight from the first button's x.
  const int32_t from_x = chip >= 0 && chip < 5 ? kTrayButtonX[chip] : kTrayButtonX[0];
  (void)flying_.SetAmount(value);
  (void)flying_.SetPosition(from_x, kTrayButtonY);
  // Carries the seat in the upper 16 bits and the chip value in the low 16 bits, which the
  // BJCHIPS_FROM_TRAY case decodes to add the value to that seat's first bet.
  const platform::LPARAM more = (static_cast<platform::LPARAM>(betting_seat_) << 16) | (value & 0xFFFF);
  const platform::POINT bet = BetStackAt(betting_seat_, 0);
  // If the flight cannot start, the amount is cleared so flying_ is left empty and idle for the
  // next move.
  if (!flying_.StartMove(bet.x, bet.y, 0.15f, 0.0f, true, Window(),
                         BLACKJACK_CHIPS_DONE, Code(BJCHIPS_FROM_TRAY, 0), more, false, false)) {
    (void)flying_.SetAmount(0);
    return false;
  }
  PlaySound(BJSOUND_CHIPS);
  return true;
}

// Flies an amount from the seat's own chips onto one of its bets; the low half of the code is 1
// for a split and 0 otherwise, and on landing 0 sends a deal for last_bet_ while 1 only resumes
// the packet loop, so a rebet (split false) deals as soon as its chips arrive.
bool BlackJackClass::MoveBetFromSeat(int32_t seat, int32_t hand, int32_t amount, bool split) {
  if (!IsSeat(seat) || hand < 0 || hand > 1 || amount < 1 || !flying_.IsIdle()) return false;
  const platform::POINT home = layout::StackAt(layout::kSeatAnchors[seat].own_chips);
  const platform::POINT bet = BetStackAt(seat, hand);
  (void)flying_.SetAmount(amount);
  (void)flying_.SetPosition(home.x, home.y);
  const platform::LPARAM more = (static_cast<platform::LPARAM>(seat) << 16) | hand;
  if (!flying_.StartMove(bet.x, bet.y, 0.15f, 0.5f, true, Window(), BLACKJACK_CHIPS_DONE,
                         Code(BJCHIPS_FROM_SEAT, split ? 1 : 0), more, false, false)) {
    (void)flying_.SetAmount(0);
    return false;
  }
  (void)StartSoundTimer(0.5, 3, 0);
  return true;
}

// Flies a copy of the hand's current bet from the seat and lands it with the split code 1, so the
// BJCHIPS_FROM_SEAT case adds it to the bet and resumes instead of dealing: a bet of 50 becomes
// 100.
bool BlackJackClass::DoubleBet(int32_t seat, int32_t hand) {
  if (!IsSeat(seat) || hand < 0 || hand > 1) return false;
  const int32_t amount = positions_[seat].bets[hand].GetAmount();
  if (amount < 1 || !flying_.IsIdle()) return false;
  const platform::POINT home = layout::StackAt(layout::kSeatAnchors[seat].own_chips);
  const platform::POINT bet = BetStackAt(seat, hand);
  (void)flying_.SetAmount(amount);
  (void)flying_.SetPosition(home.x, home.y);
  const platform::LPARAM more = (static_cast<platform::LPARAM>(seat) << 16) | hand;
  if (!flying_.StartMove(bet.x, bet.y, 0.15f, 0.5f, true, Window(), BLACKJACK_CHIPS_DONE, Code(BJCHIPS_FROM_SEAT, 1),
                         more, false, false)) {
    (void)flying_.SetAmount(0);
    return false;
  }
  (void)StartSoundTimer(0.5, 3, 0);
  return true;
}

// The balance is credited and the seat text refreshed before flying_ is checked, so the money
// comes back even when no flight can start and false is returned.
bool BlackJackClass::ReturnBetToSeat(int32_t seat, int32_t amount, bool refund, bool at_once) {
  if (!IsSeat(seat) || amount < 1) return false;
  seats_[seat].balance += amount;
  SetSeatText(seat);
  if (!flying_.IsIdle()) return false;
  const platform::POINT home = layout::StackAt(layout::kSeatAnchors[seat].own_chips);
  const platform::POINT bet = BetStackAt(seat, 0);
  (void)flying_.SetAmount(amount);
  // From the bet point, a chip higher unless at once (it lifts off the bet).
  (void)flying_.SetPosition(bet.x, bet.y - (at_once ? 0 : 4));
  // The refund flag travels as the lparam; on landing a nonzero value makes the BJCHIPS_TO_SEAT
  // case call RestartBettingWhenDue.
  if (!flying_.StartMove(home.x, home.y, 0.1f, at_once ? 0.0f : 0.5f, true, Window(),
                         BLACKJACK_CHIPS_DONE, Code(BJCHIPS_TO_SEAT, static_cast<uint32_t>(seat)), refund ? 1 : 0,
                         false, false)) {
    (void)flying_.SetAmount(0);
    return false;
  }
  (void)StartSoundTimer(at_once ? 0.0 : 0.5, 3, 0);
  return true;
}

// Moves the bet stack itself rather than flying_; its position and hand ride in the code so the
// BJCHIPS_TO_DEALER case can find, empty and send home the same stack.
bool BlackJackClass::CollectBet(int32_t seat, int32_t hand) {
  if (!IsSeat(seat) || hand < 0 || hand > 1) return false;
  ChipStack& bet = positions_[seat].bets[hand];
  const platform::POINT dealer = layout::StackAt(layout::kDealerStack);
  if (!bet.StartMove(dealer.x, dealer.y, 0.3f, 0.0f, true, Window(), BLACKJACK_CHIPS_DONE,
                     Code(BJCHIPS_TO_DEALER, Where(seat, hand)), 0, false, false)) {
    return false;
  }
  PlaySound(BJSOUND_DEALER_CHIPS);
  return true;
}

// On landing the BJCHIPS_BACK_HOME case hides the stack's label and hands the same wparam and
// lparam to the chips timer.
bool BlackJackClass::ReturnBet(int32_t seat, int32_t hand) {
  if (!IsSeat(seat) || hand < 0 || hand > 1) return false;
  const platform::POINT home = layout::StackAt(layout::kSeatAnchors[seat].own_chips);
  ChipStack& bet = positions_[seat].bets[hand];
  if (!bet.StartMove(home.x, home.y, 0.2f, 0.0f, true, Window(), BLACKJACK_CHIPS_DONE,
                     Code(BJCHIPS_BACK_HOME, Where(seat, hand)), 0, false, false)) {
    return false;
  }
  PlaySound(BJSOUND_CHIPS);
  return true;
}

// Pays with the dealer's own stack in two legs: this one flies it to the seat's pay point, and the
// BJCHIPS_PAY_FIRST_LEG case then adds the pay to the hand's stack and flies that home; while the
// dealer stack is busy another pay is refused.
bool BlackJackClass::PayBet(int32_t seat, int32_t hand, int32_t amount) {
  if (!IsSeat(seat) || hand < 0 || hand > 1 || amount < 1) return false;
  const layout::SeatAnchors& a = layout::kSeatAnchors[seat];
  ChipStack& dealer = positions_[kDealer].bets[0];
  if (!dealer.IsIdle()) return false;
  (void)dealer.SetAmount(amount);
  // A split hand is paid beside its own bet.
  const platform::POINT pay = layout::StackAt({positions_[seat].split ? a.split_bet[hand].x : a.pay.x, a.pay.y});
  if (!dealer.StartMove(pay.x, pay.y, 0.5f, 0.0f, true, Window(), BLACKJACK_CHIPS_DONE,
                        Code(BJCHIPS_PAY_FIRST_LEG, Where(seat, hand)), 0, false, false)) {
    (void)dealer.SetAmount(0);
    return false;
  }
  PlaySound(BJSOUND_DEALER_CHIPS);
  return true;
}

// The same two-leg pay as PayBet, but with kBlackJackInsuranceSlot as the slot, which the
// first-leg handler checks to pick the insurance timing and sound for the second leg.
bool BlackJackClass::PayInsurance(int32_t seat, int32_t amount) {
  if (!IsSeat(seat) || amount < 1) return false;
  const layout::SeatAnchors& a = layout::kSeatAnchors[seat];
  ChipStack& dealer = positions_[kDealer].bets[0];
  if (!dealer.IsIdle()) return false;
  (void)dealer.SetAmount(amount);
  const platform::POINT pay = layout::StackAt(a.insurance_pay);
  if (!dealer.StartMove(pay.x, pay.y, 0.3f, 0.0f, true, Window(), BLACKJACK_CHIPS_DONE,
                        Code(BJCHIPS_PAY_FIRST_LEG, Where(seat, kBlackJackInsuranceSlot)), 0, false, false)) {
    (void)dealer.SetAmount(0);
    return false;
  }
  PlaySound(BJSOUND_DEALER_CHIPS);
  return true;
}

// The stack starts at the seat's own chips and flies to the insurance spot with its label hidden;
// the BJCHIPS_INSURANCE_PLACED case shows the labels of every seat's insurance once it lands.
bool BlackJackClass::PlaceInsurance(int32_t seat, int32_t amount, bool post) {
  if (!IsSeat(seat) || amount < 1) return false;
  const layout::SeatAnchors& a = layout::kSeatAnchors[seat];
  ChipStack& insurance = positions_[seat].insurance;
  if (!insurance.IsIdle()) return false;
  (void)insurance.SetAmount(amount);
  const platform::POINT home = layout::StackAt(a.own_chips);
  const platform::POINT place = layout::StackAt(a.insurance);
  (void)insurance.SetPosition(home.x, home.y);
  insurance.ShowLabel(false);
  if (!insurance.StartMove(place.x, place.y, 0.3f, 0.5f, post, Window(), BLACKJACK_CHIPS_DONE,
                           Code(BJCHIPS_INSURANCE_PLACED, 0), 0, false, false)) {
    return false;
  }
  (void)StartSoundTimer(0.5, 4, 0);
  return true;
}

bool BlackJackClass::CollectInsurance(int32_t seat, bool post) {
  if (!IsSeat(seat)) return false;
  ChipStack& insurance = positions_[seat].insurance;
  const platform::POINT dealer = layout::StackAt(layout::kDealerStack);
  // Without this the insurance would leave from the seat, which is still its home, instead of from
  // the insurance spot where it lies.
  FlyFromWhereItLies(insurance);
  if (!insurance.StartMove(dealer.x, dealer.y, 0.3f, 0.0f, post, Window(),
                           BLACKJACK_CHIPS_DONE, Code(BJCHIPS_TO_DEALER, Where(seat, kBlackJackInsuranceSlot)), 0,
                           false, false)) {
    return false;
  }
  PlaySound(BJSOUND_CHIPS);
  return true;
}

// ---- The end of a flight -------------------------------------------------------------------------------

void BlackJackClass::OnChipAnimationDone(platform::WPARAM wparam, platform::LPARAM lparam) {
  // Reverses Code and Where: a BJCHIPS_TO_DEALER message for seat 2, hand 1 has low 9, giving
  // position 2 and slot 1.
  const auto kind = static_cast<uint32_t>(wparam >> 16);
  const auto low = static_cast<int32_t>(wparam & 0xFFFF);
  const int32_t position = low / 4;
  const int32_t slot = low % 4;
  switch (kind) {
    // The balance was already credited in ReturnBetToSeat, so only the flying stack is emptied
    // here.
    case BJCHIPS_TO_SEAT:
      flying_.StopMove();
      (void)flying_.SetAmount(0);
      if (lparam != 0) (void)RestartBettingWhenDue();
      return;
    // The chip's value was taken off the balance when it left the tray; it now joins the first
    // bet.
    case BJCHIPS_FROM_TRAY: {
      const int32_t seat = static_cast<int32_t>((lparam >> 16) & 0xFFFF);
      const int32_t value = static_cast<int32_t>(lparam & 0xFFFF);
      flying_.StopMove();
      (void)flying_.SetAmount(0);
      if (!IsSeat(seat)) return;
      ChipStack& bet = positions_[seat].bets[0];
      // The sum is taken in 64 bits before it is compared with max_bet_; with max_bet_ 500, a bet
      // of 480 and a chip of 50, the total 530 sets the bet to 500 and flies 30 back to the seat.
      const int64_t total = static_cast<int64_t>(bet.GetAmount()) + value;
      // flying_ has already been emptied above, so ReturnBetToSeat finds it idle and can start the
      // return flight.
      if (total > max_bet_) {
        (void)bet.SetAmount(static_cast<int32_t>(max_bet_));
        (void)ReturnBetToSeat(seat, static_cast<int32_t>(total - max_bet_), false, false);
      } else {
        (void)bet.SetAmount(static_cast<int32_t>(total));
      }
      return;
    }
    case BJCHIPS_FROM_SEAT: {
      const int32_t seat = static_cast<int32_t>((lparam >> 16) & 0xFFFF);
      const int32_t hand = static_cast<int32_t>(lparam & 0xFFFF);
      // The amount is read before the stack is emptied, since SetAmount(0) would lose it.
      const int32_t amount = flying_.GetAmount();
      flying_.StopMove();
      (void)flying_.SetAmount(0);
      if (IsSeat(seat) && hand >= 0 && hand < 2) (void)positions_[seat].bets[hand].AddAmount(amount);
      // Zero means a rebet, which was not split, so the deal goes out once the chips are on the
      // circle.
      if (low == 0) {
        SendDeal(last_bet_);
        return;
      }
      ResumeAfter(0, "chip animation done leads to packetLoop()", nullptr);
      return;
    }
    case BJCHIPS_TO_DEALER: {
      ChipStack& stack = Stack(position, slot);
      stack.StopMove();
      (void)stack.SetAmount(0);
      (void)stack.ReturnHome();
      ResumeAfter(0, "chip animation done leads to packetLoop()", nullptr);
      return;
    }
    case BJCHIPS_BACK_HOME:
      Stack(position, slot).ShowLabel(false);
      (void)StartChipsTimer(0.5, wparam, lparam);
      return;
    case BJCHIPS_INSURANCE_PLACED:
      for (int32_t s = 0; s < kSeats; ++s) positions_[s].insurance.ShowLabel(true);
      ResumeAfter(0, "chip animation done leads to packetLoop()", nullptr);
      return;
    // The dealer stack still holds the pay; it is read, then emptied and sent home so the next pay
    // can start.
    case BJCHIPS_PAY_FIRST_LEG: {
      if (!IsSeat(position)) return;
      ChipStack& dealer = positions_[kDealer].bets[0];
      const int32_t amount = dealer.GetAmount();
      dealer.StopMove();
      (void)dealer.SetAmount(0);
      (void)dealer.ReturnHome();
      BlackJackSeat& seat = seats_[position];
      // For the cursor seat while results are shown, the balance is set to noted_balance_ instead
      // of having the pay added.
      if (position == cursor_seat_ && game_state_ == BLACKJACK_SHOW_RESULT) {
        seat.balance = noted_balance_;
      } else {
        seat.balance += amount;
      }
      SetSeatText(position);
      // The hand's stack, its bet (or insurance) and the pay, goes to the seat.
      const bool insurance = slot == kBlackJackInsuranceSlot;
      ChipStack& stack = Stack(position, slot);
      (void)stack.AddAmount(amount);
      FlyFromWhereItLies(stack);
      const platform::POINT home = layout::StackAt(layout::kSeatAnchors[position].own_chips);
      // The second leg keeps the same low value, so BJCHIPS_PAY_SECOND_LEG decodes the same
      // position and slot.
      if (!stack.StartMove(home.x, home.y, insurance ? 0.3f : 0.1f, 0.2f, true, Window(),
                           BLACKJACK_CHIPS_DONE, Code(BJCHIPS_PAY_SECOND_LEG, static_cast<uint32_t>(low)), 0, false,
                           false)) {
        // If the stack cannot fly home, the loop is resumed right away and the second leg never
        // happens.
        ResumeAfter(0, nullptr, nullptr);
        return;
      }
      (void)StartSoundTimer(0.1, insurance ? 4 : 3, 0);
      return;
    }
    // Ends the pay: the hand's stack, now holding bet and pay, is emptied and put back home.
    case BJCHIPS_PAY_SECOND_LEG: {
      ChipStack& stack = Stack(position, slot);
      stack.StopMove();
      (void)stack.SetAmount(0);
      (void)stack.ReturnHome();
      ResumeAfter(0, "chip animation done leads to packetLoop()", nullptr);
      return;
    }
    default:
      return;
  }
}

// ---- Betting -------------------------------------------------------------------------------------------

// The last bet may be made again: at least a cent, within the maximum and the seat's chips.
bool BlackJackClass::RebetAllowed() const {
  return IsSeat(betting_seat_) && last_bet_ >= 1 && last_bet_ <= max_bet_ && last_bet_ <= seats_[betting_seat_].balance;
}

// Opens betting for betting_seat_: the rebet bar comes in with its button only when RebetAllowed,
// and the tray comes in with a fresh state and a copy of every seat's balance.
void BlackJackClass::StartBetting() {
  if (!IsSeat(betting_seat_)) return;
  ButtonBar& rebet = bars_[BJBAR_REBET];
  EndSlideOut(rebet);
  if (RebetAllowed()) {
    (void)rebet.ShowButton(BJBUTTON_REBET);
  } else {
    (void)rebet.HideButton(BJBUTTON_REBET);
  }
  if (rebet.Slide(false, 0.3f) && auto_play_) {
    // An auto_code_ of 0 tells OnAutoPlayTimer to press rebet rather than choose a move.
    auto_code_ = 0;
    (void)auto_timer_.Start(1.0, &log_);
  }
  if (tray_.Slide(false, 0.3)) {
    tray_.Reset();
    for (int32_t s = 0; s < kSeats; ++s) betting_balances_[s] = seats_[s].balance;
    balances_known_ = false;
  }
}

// A tray chip is refused once the bet has reached max_bet_ or when it is worth more than the
// balance; the balance is debited only after the flight starts.
void BlackJackClass::OnTrayChip(int32_t chip) {
  const int32_t value = tray_.GetChipValue(chip);
  if (!IsSeat(betting_seat_) || value < 1) return;
  BlackJackSeat& seat = seats_[betting_seat_];
  const int64_t bet = positions_[betting_seat_].bets[0].GetAmount();
  if (bet >= max_bet_ || value > seat.balance) return;
  if (!MoveChipFromTray(value)) return;
  seat.balance -= value;
  SetSeatText(betting_seat_);
  // The chip has not landed yet, so the bet still lacks its value and the deal threshold is tested
  // against bet + value.
  if (bet + value >= min_bet_) {
    EndSlideOut(bars_[BJBAR_DEAL]);
    (void)bars_[BJBAR_DEAL].ShowButton(BJBUTTON_DEAL);
    (void)bars_[BJBAR_DEAL].Slide(false, 0.3f);
  }
  (void)bars_[BJBAR_REBET].Slide(true, 0.3f);
}

// Changes the bet straight away, with no flight, by the tray's selected value, adding or taking
// off according to add.
void BlackJackClass::OnCirclePress(bool add) {
  if (!IsSeat(betting_seat_) || !tray_.IsShown()) return;
  BlackJackSeat& seat = seats_[betting_seat_];
  ChipStack& bet = positions_[betting_seat_].bets[0];
  // A bet that is still moving is left alone, so a landing chip cannot be overwritten.
  if (!bet.IsIdle()) return;
  const int64_t selected = tray_.GetSelectedValue();
  int64_t amount = bet.GetAmount();
  if (add) {
    // Adding is limited by the balance and by the room left below max_bet_: selecting 100 with a
    // balance of 60, a bet of 480 and a maximum of 500 gives min(100, 60) = 60, clamped to 0 to
    // 20, so 20 moves.
    const int64_t taken = std::clamp<int64_t>(std::min<int64_t>(selected, seat.balance), 0,
                                              std::max<int64_t>(static_cast<int64_t>(max_bet_) - amount, 0));
    amount += taken;
    seat.balance -= taken;
    if (taken > 0) PlaySound(BJSOUND_CIRCLE);
  } else {
    // Taking off never removes more than the bet holds.
    const int64_t taken = std::min(selected, amount);
    amount -= taken;
    seat.balance += taken;
    if (taken > 0) PlaySound(BJSOUND_CIRCLE);
  }
  (void)bet.SetAmount(static_cast<int32_t>(amount));
  SetSeatText(betting_seat_);
  ButtonBar& deal = bars_[BJBAR_DEAL];
  if (amount >= min_bet_) {
    EndSlideOut(deal);
    (void)deal.ShowButton(BJBUTTON_DEAL);
    (void)deal.Slide(false, 0.3f);
  } else {
    (void)deal.Slide(true, 0.3f);
  }
  if (add && amount > 0) (void)bars_[BJBAR_REBET].Slide(true, 0.3f);
  // Rebet comes back only when the circle has been emptied and the last bet can still be afforded.
  if (!add && amount == 0 && RebetAllowed()) {
    EndSlideOut(bars_[BJBAR_REBET]);
    (void)bars_[BJBAR_REBET].ShowButton(BJBUTTON_REBET);
    (void)bars_[BJBAR_REBET].Slide(false, 0.3f);
  }
}

// Deals only a bet within min_bet_ and max_bet_ and at least 1, and keeps it in last_bet_ for a
// later rebet.
void BlackJackClass::OnDealButton() {
  if (!IsSeat(betting_seat_)) return;
  const int64_t bet = positions_[betting_seat_].bets[0].GetAmount();
  if (bet < min_bet_ || bet > max_bet_ || bet < 1) return;
  (void)tray_.Slide(true, 0.3);
  (void)bars_[BJBAR_DEAL].Slide(true, 0.3f);
  last_bet_ = static_cast<uint32_t>(bet);
  SendDeal(last_bet_);
}

// Works only on an empty circle; the balance is debited once the flight starts, and the deal is
// sent when the chips land.
void BlackJackClass::OnRebetButton() {
  if (!IsSeat(betting_seat_) || last_bet_ < 1) return;
  if (positions_[betting_seat_].bets[0].GetAmount() >= 1) return;
  if (!MoveBetFromSeat(betting_seat_, 0, static_cast<int32_t>(last_bet_), false)) return;
  seats_[betting_seat_].balance -= last_bet_;
  SetSeatText(betting_seat_);
  (void)bars_[BJBAR_REBET].Slide(true, 0.3f);
  (void)tray_.Slide(true, 0.3);
}

bool BlackJackClass::InBettingCircle(int32_t x, int32_t y) const {
  if (!IsSeat(betting_seat_)) return false;
  const layout::SeatAnchors& a = layout::kSeatAnchors[betting_seat_];
  const int64_t dx = x - a.circle.x;
  const int64_t dy = y - a.circle.y;
  // Tests against the circle's radius with squared distances in 64 bits, so no square root is
  // needed.
  return dx * dx + dy * dy <= static_cast<int64_t>(a.radius) * a.radius;
}
