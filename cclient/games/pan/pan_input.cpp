// The local side of a turn: the player's hand and working melds, what may be picked up and where
// it may go, the mouse, the buttons and the revert copy.
#include <cstring>

#include "cclient/base/debug_log.h"
#include "cclient/games/pan/pan.h"
#include "cclient/table/table.h"
#include "platform/window/activation.h"

namespace {

constexpr int32_t kCardWidth = 48;
constexpr int32_t kCardHeight = 66;

// Treats the rect's right and bottom as width and height, with the left and top edges inside and
// the far edges outside. For example, {396, 116, 48, 66} covers x 396 to 443 and y 116 to 181.
bool Contains(const platform::RECT& area, int32_t x, int32_t y) {
  return x >= area.left && x < area.left + area.right && y >= area.top && y < area.top + area.bottom;
}

void AddArea(PanArea* areas, int32_t* count, int32_t kind, int32_t index, int32_t card, const platform::RECT& rect) {
  // Hostile melds could ask for more areas than the list holds; the rest cannot be picked up.
  if (*count >= kPanMaxAreas) return;
  // Each area records its kind, an index within that kind, the card it shows (-1 when the area is
  // only a target) and where it lies on screen.
  areas[*count] = PanArea{kind, index, card, rect};
  ++*count;
}

// The last area (the one drawn on top) under the point, -1 for none.
int32_t AreaAt(const PanArea* areas, int32_t count, int32_t x, int32_t y) {
  // Searches from the end because later entries are drawn over earlier ones, so overlapping hand
  // cards resolve to the visible card.
  for (int32_t i = count - 1; i >= 0; --i) {
    if (Contains(areas[i].rect, x, y)) return i;
  }
  return -1;
}

}  // namespace

// ---- Places ----------------------------------------------------------------------------------------------

platform::POINT PanClass::SeatAnchor(int32_t position) {
  // The anchors are screen positions, not seats. Position 0 is the bottom centre, where
  // SeatOfPosition puts the local player while seated.
  static const platform::POINT kAnchors[kPanSeats] = {{400, 380}, {620, 305}, {654, 203}, {590, 101},
                                                      {160, 101}, {120, 203}, {160, 305}};
  return kAnchors[position];
}

platform::RECT PanClass::HandCardRect(int32_t index, int32_t count) {
  // Cards overlap by stepping 14 pixels and the row is centred in a 766-pixel width. With 10 cards
  // the row starts at (766 - 140) / 2 = 313, so card 9 sits at x 439 and the row ends at 487.
  return {(766 - 14 * count) / 2 + 14 * index, 414, kCardWidth, kCardHeight};
}

platform::RECT PanClass::MeldCardRect(int32_t zone, int32_t index, int32_t count) {
  // The three meld rows lie 37 pixels apart, at y 270, 307 and 344, and are centred the same way
  // as the hand.
  return {(766 - 14 * count) / 2 + 14 * index, 270 + 37 * zone, kCardWidth, kCardHeight};
}

// Zone 2 gets the full card height (344 to 410) because no later row covers it. Zones 0 and 1 stop
// where the next row begins. Every zone stays above the hand row at y 414.
platform::RECT PanClass::ZoneDropRect(int32_t zone) { return {100, 270 + 37 * zone, 600, zone == 2 ? 66 : 37}; }

int32_t PanClass::SeatOfPosition(int32_t position) const {
  // While seated, positions are rotated so position 0 is the local seat. Unseated viewers see
  // seats in their plain order.
  return Seated() ? (position + model_.local_seat) % kPanSeats : position;
}

// ---- Melds and the revert copy ---------------------------------------------------------------------------

void PanClass::SortMelds() {
  for (int32_t k = 0; k < kPanMelds; ++k) Pan_SortByValue(model_.melds.cards[k], model_.melds.counts[k]);
}

void PanClass::ScoreMelds() {
  for (int32_t k = 0; k < kPanMelds; ++k) {
    model_.scores[k] = model_.melds.counts[k] > 0 ? Pan_MeldValue(model_.melds.cards[k], model_.melds.counts[k]) : 0;
  }
}

void PanClass::SaveRevert() {
  // Saves everything a drag or muck pickup can disturb, so Revert or a cancelled muck drag can
  // undo the whole turn's melding at once. Callers save only when no copy is valid yet, so the
  // first state of the turn is kept.
  PanRevertCopy& copy = model_.revert;
  copy.held_card = model_.held_card;
  copy.held_state = model_.held_state;
  copy.muck_top = model_.MuckTop();
  copy.mask = model_.mask;
  copy.hand_count = model_.hand_count;
  std::memcpy(copy.hand, model_.hand, sizeof copy.hand);
  copy.melds = model_.melds;
  std::memcpy(copy.scores, model_.scores, sizeof copy.scores);
  copy.valid = true;
}

// Scores are not copied back but recomputed from the restored melds. This method leaves the copy
// valid, so callers clear revert.valid themselves once they have used it.
void PanClass::RestoreRevert() {
  const PanRevertCopy& copy = model_.revert;
  if (!copy.valid) {
    DebugLog_Write("Pan revert attempted when data is not valid.\n");
    return;
  }
  model_.held_card = copy.held_card;
  model_.held_state = copy.held_state;
  // Only the last muck slot is written back, the one taking a muck card empties.
  model_.muck[kPanMuckCards - 1] = copy.muck_top;
  model_.mask = copy.mask;
  model_.hand_count = copy.hand_count;
  std::memcpy(model_.hand, copy.hand, sizeof model_.hand);
  model_.melds = copy.melds;
  ScoreMelds();
}

void PanClass::RemoveHandCard(int32_t index) {
  // Shifts later cards left over the removed one. The old last slot keeps a stale copy, but
  // hand_count no longer covers it.
  for (int32_t i = index; i + 1 < model_.hand_count; ++i) model_.hand[i] = model_.hand[i + 1];
  --model_.hand_count;
}

// Send it is offered only while the melds would pay more than was collected this turn.
void PanClass::AfterMeldChange() {
  SortMelds();
  ScoreMelds();
  // The bit is cleared before the check so it only ever reflects the melds as they now stand.
  model_.mask &= ~static_cast<uint32_t>(PANMOVE_SEND_IT);
  if (Pan_SendItAllowed(model_.scores, model_.kondition_value, model_.collected, model_.hand_count, model_.mask)) {
    model_.mask |= PANMOVE_SEND_IT;
  }
}

void PanClass::MeldCardInto(int32_t zone, int32_t card) {
  PanMelds& melds = model_.melds;
  // Appends without checking capacity. Each caller first confirms counts[zone] < kPanMaxMeldCards.
  melds.cards[zone][melds.counts[zone]] = card;
  ++melds.counts[zone];
  AfterMeldChange();
}

// ---- Areas -----------------------------------------------------------------------------------------------

void PanClass::BuildPickAreas() {
  PanModel& m = model_;
  m.pick_count = 0;
  // Unseated viewers get no pick areas, though the cursor is still refreshed below.
  if (Seated()) {
    // Insertion order sets stacking for AreaAt: stock, muck, hand, meld cards, then the held card
    // last, so it wins where it overlaps anything.
    if ((m.mask & PANMOVE_PICK_CARD) != 0) AddArea(m.picks, &m.pick_count, PANAREA_STOCK, 0, -1, {396, 116, 48, 66});
    if ((m.mask & PANMOVE_TAKE_MUCK) != 0 && m.MuckTop() >= 0) {
      AddArea(m.picks, &m.pick_count, PANAREA_MUCK, 0, m.MuckTop(), {324, 96, 48, 66});
    }
    for (int32_t i = 0; i < m.hand_count; ++i) {
      AddArea(m.picks, &m.pick_count, PANAREA_HAND, i, m.hand[i], HandCardRect(i, m.hand_count));
    }
    if ((m.mask & PANMOVE_UNMELD) != 0) {
      for (int32_t k = 0; k < kPanMelds; ++k) {
        for (int32_t j = 0; j < m.melds.counts[k]; ++j) {
          // Zone and position share one index as zone * 256 + position. For example, zone 1, card
          // 3 becomes 259, and 259 / 256 = 1, 259 % 256 = 3.
          AddArea(m.picks, &m.pick_count, PANAREA_MELD, k * 256 + j, m.melds.cards[k][j],
                  MeldCardRect(k, j, m.melds.counts[k]));
        }
      }
    }
    if (m.held_card >= 0) {
      // A card held from the muck is tagged as muck, so dropping it back or cancelling follows the
      // muck path in DropCard.
      AddArea(m.picks, &m.pick_count, m.held_state == kPanHeldFromMuck ? PANAREA_MUCK : PANAREA_HELD, 0, m.held_card,
              {376, 196, 48, 66});
    }
  }
  UpdateCursor();
}

void PanClass::BuildDropAreas() {
  PanModel& m = model_;
  m.drop_count = 0;
  // Drop areas exist only while a card is being dragged, and each depends on the drag's source
  // kind.
  if (!m.dragging) return;
  const int32_t kind = m.drag_kind;
  if (kind == PANAREA_HAND) {
    // Hand cards can be dropped on other hand slots only, which reorders the hand.
    for (int32_t i = 0; i < m.hand_count; ++i) {
      AddArea(m.drops, &m.drop_count, PANAREA_HAND, i, -1, HandCardRect(i, m.hand_count));
    }
  }
  if (kind == PANAREA_MUCK || kind == PANAREA_HELD || kind == PANAREA_MELD ||
      (kind == PANAREA_HAND && (m.mask & PANMOVE_MELD) != 0)) {
    // Each zone gets one drop area with position 0, so index / 256 gives the zone back.
    for (int32_t k = 0; k < kPanMelds; ++k) AddArea(m.drops, &m.drop_count, PANAREA_MELD, k * 256, -1, ZoneDropRect(k));
  }
  // A negative score marks a meld that does not count, so a hand discard is refused until all
  // three zones score zero or more.
  const bool melds_valid = m.scores[0] >= 0 && m.scores[1] >= 0 && m.scores[2] >= 0;
  if ((kind == PANAREA_HELD && (m.mask & PANMOVE_DISCARD_HELD) != 0) ||
      (kind == PANAREA_HAND && (m.mask & PANMOVE_DISCARD_HAND) != 0 && melds_valid)) {
    AddArea(m.drops, &m.drop_count, PANAREA_MUCK, 0, -1, {276, 30, 144, 198});
  }
}

void PanClass::UpdateCursor() {
  PanModel& m = model_;
  m.hover_muck = false;
  m.hover_stock = false;
  m.zone_under = -1;
  if (!m.dragging) {
    // The arrow cursor is set only once the window exists (created_). The model fields below are
    // updated either way.
    if (created_) (void)platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_ARROW));
    const int32_t hit = AreaAt(m.picks, m.pick_count, m.mouse_x, m.mouse_y);
    if (hit >= 0 && m.picks[hit].kind == PANAREA_MUCK) m.hover_muck = true;
    if (hit >= 0 && m.picks[hit].kind == PANAREA_STOCK) m.hover_stock = true;
    return;
  }
  // The cursor is hidden while dragging. zone_under and hover_muck then describe the target under
  // the dragged card instead of pick areas.
  if (created_) (void)platform::SetCursor(nullptr);
  const int32_t hit = AreaAt(m.drops, m.drop_count, m.mouse_x, m.mouse_y);
  if (hit >= 0 && m.drops[hit].kind == PANAREA_MUCK) m.hover_muck = true;
  if (hit >= 0 && m.drops[hit].kind == PANAREA_MELD) m.zone_under = m.drops[hit].index / 256;
}

// ---- Dropping --------------------------------------------------------------------------------------------

void PanClass::DropCard(int32_t x, int32_t y) {
  PanModel& m = model_;
  if (created_) (void)platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_ARROW));
  const int32_t kind = m.drag_kind;
  const int32_t card = m.drag_card;
  // A hand or meld card must still be where it was picked up (the player may have lost his seat
  // meanwhile); otherwise it goes nowhere.
  bool source_ok = true;
  if (kind == PANAREA_HAND) {
    source_ok = m.drag_index >= 0 && m.drag_index < m.hand_count && m.hand[m.drag_index] == card;
  } else if (kind == PANAREA_MELD) {
    const int32_t zone = m.drag_index / 256;
    const int32_t position = m.drag_index % 256;
    source_ok = zone >= 0 && zone < kPanMelds && position < m.melds.counts[zone] &&
                m.melds.cards[zone][position] == card;
  }
  // A failed source check forces a miss, so the card goes nowhere and only the fallback below can
  // run.
  const int32_t hit = source_ok ? AreaAt(m.drops, m.drop_count, x, y) : -1;
  bool taken = false;
  bool sent = false;
  // Reordering removes the card first and then opens a gap at the target. For example, moving
  // index 1 to index 4 in a six-card hand leaves five cards, shifts slots 4 and up right by one,
  // and places the card at index 4.
  if (hit >= 0 && m.drops[hit].kind == PANAREA_HAND && kind == PANAREA_HAND) {
    const int32_t from = m.drag_index;
    const int32_t to = m.drops[hit].index;
    if (from >= 0 && from < m.hand_count && to >= 0 && to < m.hand_count) {
      RemoveHandCard(from);
      for (int32_t i = m.hand_count; i > to; --i) m.hand[i] = m.hand[i - 1];
      m.hand[to] = card;
      ++m.hand_count;
      taken = true;
    }
  } else if (hit >= 0 && m.drops[hit].kind == PANAREA_MELD) {
    const int32_t zone = m.drops[hit].index / 256;
    if (m.melds.counts[zone] < kPanMaxMeldCards) {
      m.last_zone = zone;
      // NO_SEND_IT is carried through the mask replacements below, while other bits are rebuilt.
      const uint32_t no_send_it = m.mask & PANMOVE_NO_SEND_IT;
      if (kind == PANAREA_HAND) {
        if (!m.revert.valid) SaveRevert();
        RemoveHandCard(m.drag_index);
        m.mask |= PANMOVE_REVERT | PANMOVE_UNMELD;
        if (m.hand_count == 0) m.mask |= PANMOVE_FINISH;
      } else if (kind == PANAREA_MELD) {
        if (!m.revert.valid) SaveRevert();
        const int32_t from_zone = m.drag_index / 256;
        const int32_t from = m.drag_index % 256;
        PanMelds& melds = m.melds;
        // Closes the gap in the source zone and sets the freed end slot to -1. Dropping into the
        // same zone therefore moves the card to that zone's end.
        for (int32_t j = from; j + 1 < melds.counts[from_zone]; ++j) melds.cards[from_zone][j] = melds.cards[from_zone][j + 1];
        --melds.counts[from_zone];
        melds.cards[from_zone][melds.counts[from_zone]] = -1;
        m.mask |= PANMOVE_REVERT;
      } else {
        // The muck top, or a held card: taken from the muck it must be melded this turn.
        if (!m.revert.valid) SaveRevert();
        if (kind == PANAREA_MUCK) m.muck[kPanMuckCards - 1] = -1;
        m.held_card = -1;
        m.held_state = kPanHeldNone;
        // The mask is replaced outright with one of two fixed values, chosen by whether the hand
        // is empty, plus the preserved NO_SEND_IT bit.
        m.mask = (m.hand_count == 0 ? 0x20000C00u : 0x20000B00u) | no_send_it;
      }
      MeldCardInto(zone, card);
      taken = true;
    }
  } else if (hit >= 0 && m.drops[hit].kind == PANAREA_MUCK) {
    if (kind == PANAREA_HAND && (m.mask & PANMOVE_DISCARD_HAND) != 0) {
      RemoveHandCard(m.drag_index);
      SubmitTurn(card);
      sent = true;
    } else if (kind == PANAREA_HELD && (m.mask & PANMOVE_DISCARD_HELD) != 0) {
      SubmitTurn(card);
      m.held_card = -1;
      m.held_state = kPanHeldNone;
      sent = true;
    }
    // A muck drop the mask does not allow counts as not taken, so the card falls back below.
    taken = sent;
  }
  if (!taken) {
    // Hand and meld cards never left their arrays during the drag, so only muck and held cards
    // need putting back. A muck card restores the whole turn if melding had begun, otherwise just
    // the muck top.
    if (kind == PANAREA_MUCK) {
      if ((m.mask & PANMOVE_REVERT) != 0) {
        RestoreRevert();
        m.revert.valid = false;
      } else {
        m.muck[kPanMuckCards - 1] = card;
      }
    } else if (kind == PANAREA_HELD) {
      m.held_card = card;
      m.held_state = kPanHeldDiscardable;
      // A returned held card can no longer be swapped for a stock or muck pick, only discarded.
      m.mask = (m.mask & ~static_cast<uint32_t>(PANMOVE_PICK_CARD | PANMOVE_TAKE_MUCK)) | PANMOVE_DISCARD_HELD;
    }
  }
  if (sent) {
    // Once a turn is submitted, no moves remain until the model's mask is set again.
    m.mask = 0;
    SetTurnClocks(-1.0f, -1.0f);
  }
  m.dragging = false;
  m.drop_count = 0;
  // The pick areas are rebuilt last, after the mask and hand have settled, and they also refresh
  // the cursor.
  if (created_) UpdateButtons();
  BuildPickAreas();
}

// ---- The mouse -------------------------------------------------------------------------------------------

int PanClass::OnLButtonDown(int32_t x, int32_t y) {
  PanModel& m = model_;
  buttons_.CancelPress();
  slides_.ClearPressed();
  m.mouse_x = x;
  m.mouse_y = y;
  if (m.dragging) {
    // A press during a drag cancels it. The point (-100, -100) lies outside every drop area, so
    // the card returns as in an unsuccessful drop.
    DropCard(-100, -100);
    return 0;
  }
  const int32_t hit = Seated() ? AreaAt(m.picks, m.pick_count, x, y) : -1;
  // Returns 1 only when no card was picked up, after passing the press to the buttons and slides.
  if (hit < 0) {
    (void)buttons_.OnMouseDown(x, y);
    (void)slides_.OnMouseDown(x, y);
    return 1;
  }
  const PanArea area = m.picks[hit];
  m.drag_card = area.card;
  m.drag_kind = area.kind;
  m.drag_index = area.index;
  m.dragging = true;
  switch (area.kind) {
    case PANAREA_MUCK:
      // The revert copy is saved before the muck top is cleared, so it still holds that card.
      if (!m.revert.valid) SaveRevert();
      m.muck[kPanMuckCards - 1] = -1;
      BuildDropAreas();
      break;
    case PANAREA_STOCK:
      // Clicking the stock never starts a drag. It sends the pick request when allowed and clears
      // the mask.
      m.dragging = false;
      if ((m.mask & PANMOVE_PICK_CARD) != 0) {
        SendMove(PACKETTYPE_PANPICKCARD);
        m.mask = 0;
        SetTurnClocks(-1.0f, -1.0f);
      }
      if (created_) UpdateButtons();
      BuildPickAreas();
      return 0;
    default:
      BuildDropAreas();
      break;
  }
  UpdateCursor();
  return 0;
}

int PanClass::OnLButtonUp(platform::HWND, int32_t x, int32_t y) {
  PanModel& m = model_;
  if (m.dragging) {
    DropCard(x, y);
    buttons_.CancelPress();
    slides_.ClearPressed();
    return 0;
  }
  const int32_t button = buttons_.OnMouseUp(x, y);
  // Sit buttons are a block of consecutive ids, one per seat, so the offset from
  // PANBUTTON_SIT_FIRST is the seat number.
  if (button >= PANBUTTON_SIT_FIRST && button < PANBUTTON_SIT_FIRST + kPanSeats) {
    if (!Seated() && table_ != nullptr) table_->RequestSeat(button - PANBUTTON_SIT_FIRST);
    return 0;
  }
  // The OFF button is the one shown while auto-post is off, so clicking it turns auto-post on. It
  // also posts at once if a post is already allowed.
  if (button == PANBUTTON_AUTO_POST_OFF) {
    m.auto_post = true;
    if ((m.mask & PANMOVE_POST) != 0) {
      SendMove(PACKETTYPE_PANPOST);
      m.mask = 0;
      SetTurnClocks(-1.0f, -1.0f);
      BuildPickAreas();
    }
    UpdateButtons();
    return 0;
  }
  if (button == PANBUTTON_AUTO_POST_ON) {
    m.auto_post = false;
    UpdateButtons();
    return 0;
  }
  const int32_t slide = slides_.OnMouseUp(x, y);
  if (slide < 0) return 1;
  // Ids outside KEEP_HAND..SPLIT_NO, and the auto-post ids handled above, are not slides, so they
  // are passed on with a return of 1.
  if (slide < PANBUTTON_KEEP_HAND || slide > PANBUTTON_SPLIT_NO || slide == PANBUTTON_AUTO_POST_OFF ||
      slide == PANBUTTON_AUTO_POST_ON) {
    return 1;
  }
  OnSlideClicked(slide);
  return 0;
}

void PanClass::OnSlideClicked(int32_t id) {
  PanModel& m = model_;
  struct Plain {
    int32_t id;
    uint32_t bit;
    uint32_t type;
  };
  // Moves that need only a mask check and one packet. A click whose bit is missing from the mask
  // returns without doing anything.
  static const Plain kPlain[] = {
      {PANBUTTON_KEEP_HAND, PANMOVE_KEEP_HAND, PACKETTYPE_PANKEEPHAND},
      {PANBUTTON_SLUFF_HAND, PANMOVE_SLUFF_HAND, PACKETTYPE_PANSLUFFHAND},
      {PANBUTTON_PICK_CARD, PANMOVE_PICK_CARD, PACKETTYPE_PANPICKCARD},
      {PANBUTTON_POST, PANMOVE_POST, PACKETTYPE_PANPOST},
      {PANBUTTON_SIT_IN, PANMOVE_SIT_IN, PACKETTYPE_PANSITIN},
      {PANBUTTON_SIT_OUT, PANMOVE_SIT_OUT, PACKETTYPE_PANSITOUT},
      {PANBUTTON_PASS, PANMOVE_PASS, PACKETTYPE_PANPASS},
      {PANBUTTON_SPLIT_YES, PANMOVE_SPLIT_YES, PACKETTYPE_PANSPLITYES},
      {PANBUTTON_SPLIT_NO, PANMOVE_SPLIT_NO, PACKETTYPE_PANSPLITNO},
  };
  bool sent = false;
  for (const Plain& plain : kPlain) {
    if (plain.id != id) continue;
    if ((m.mask & plain.bit) == 0) return;
    SendMove(plain.type);
    sent = true;
  }
  switch (id) {
    case PANBUTTON_PICK_MUCK:
      // Taking the muck by button holds the card instead of dragging it. The mask then allows only
      // revert plus the preserved NO_SEND_IT bit, so the card must be melded or the turn reverted.
      if ((m.mask & PANMOVE_TAKE_MUCK) == 0 || m.MuckTop() < 0) return;
      if (!m.revert.valid) SaveRevert();
      m.held_card = m.MuckTop();
      m.held_state = kPanHeldFromMuck;
      m.fly_x = -52;
      m.fly_y = -100;
      m.fly_progress = 1.0f;
      m.mask = PANMOVE_REVERT | (m.mask & PANMOVE_NO_SEND_IT);
      m.muck[kPanMuckCards - 1] = -1;
      break;
    case PANBUTTON_REVERT:
      if ((m.mask & PANMOVE_REVERT) == 0) return;
      RestoreRevert();
      m.revert.valid = false;
      break;
    case PANBUTTON_DISCARD:
      if ((m.mask & PANMOVE_DISCARD_HELD) == 0 || m.held_card < 0 || m.held_state != kPanHeldDiscardable) return;
      SubmitTurn(m.held_card);
      m.held_card = -1;
      m.held_state = kPanHeldNone;
      sent = true;
      break;
    case PANBUTTON_FINISH:
      if ((m.mask & PANMOVE_FINISH) == 0) return;
      // SubmitTurn gets -1 for finish and -2 for send it, in place of a discard card.
      SubmitTurn(-1);
      sent = true;
      break;
    case PANBUTTON_SORT_VALUE:
    case PANBUTTON_SORT_SUIT:
      // Sorting is available only once the window exists (created_).
      if (!created_) return;
      if (id == PANBUTTON_SORT_VALUE) {
        SortHandByValue();
      } else {
        SortHandBySuit();
      }
      break;
    case PANBUTTON_SEND_IT:
      if ((m.mask & PANMOVE_SEND_IT) == 0) return;
      SubmitTurn(-2);
      sent = true;
      break;
    default:
      break;
  }
  // A sent move leaves the rest to AfterMoveSent. Otherwise the buttons and both area lists are
  // rebuilt from the new mask.
  if (sent) {
    AfterMoveSent();
    return;
  }
  UpdateButtons();
  BuildPickAreas();
  BuildDropAreas();
}

void PanClass::OnLButtonDblClk(int32_t x, int32_t y) {
  PanModel& m = model_;
  buttons_.CancelPress();
  slides_.ClearPressed();
  if (m.dragging) {
    DropCard(-100, -100);
    return;
  }
  if (!Seated()) return;
  int32_t hit = -1;
  // Only hand cards respond to a double-click, found top-first as in AreaAt.
  for (int32_t i = m.pick_count - 1; i >= 0 && hit < 0; --i) {
    if (m.picks[i].kind == PANAREA_HAND && Contains(m.picks[i].rect, x, y)) hit = i;
  }
  if (hit < 0) return;
  // The card goes to the zone that last took a drop, so repeated double-clicks keep building the
  // same meld.
  const int32_t zone = m.last_zone;
  if (m.melds.counts[zone] >= kPanMaxMeldCards || (m.mask & PANMOVE_MELD) == 0) return;
  const int32_t index = m.picks[hit].index;
  if (index < 0 || index >= m.hand_count) return;
  if (!m.revert.valid) SaveRevert();
  const int32_t card = m.hand[index];
  RemoveHandCard(index);
  m.mask |= PANMOVE_REVERT | PANMOVE_UNMELD;
  if (m.hand_count == 0) m.mask |= PANMOVE_FINISH;
  MeldCardInto(zone, card);
  if (created_) UpdateButtons();
  BuildPickAreas();
}

int PanClass::OnMouseMove(int32_t x, int32_t y, int left_button_held) {
  PanModel& m = model_;
  // Any movement resets the hover timer and text, so seat info appears only after the mouse rests.
  m.hover_seconds = 0.0f;
  m.hover_text[0] = '\0';
  m.mouse_x = x;
  m.mouse_y = y;
  UpdateCursor();
  (void)buttons_.OnMouseMove(x, y, left_button_held != 0);
  (void)slides_.OnMouseMove(x, y, left_button_held != 0);
  // Returns 0 while dragging and 1 otherwise.
  return m.dragging ? 0 : 1;
}

int32_t PanClass::SeatAtPoint(int32_t x, int32_t y) const {
  for (int32_t position = 0; position < kPanSeats; ++position) {
    const platform::POINT anchor = SeatAnchor(position);
    // Each seat's hit box spans 94 pixels either side of its anchor, from 20 above to 66 below.
    // For anchor {400, 380} that is x 306 to 494 and y 360 to 446. The result is a seat, not a
    // screen position.
    if (x >= anchor.x - 94 && x <= anchor.x + 94 && y >= anchor.y - 20 && y <= anchor.y + 66) {
      return SeatOfPosition(position);
    }
  }
  return -1;
}

void PanClass::OnRButtonUp(platform::HINSTANCE instance, platform::HWND table_window, int32_t x, int32_t y) {
  const int32_t seat = SeatAtPoint(x, y);
  if (seat < 0 || seat == model_.local_seat || table_ == nullptr) return;
  // Notes open only for another player's occupied seat that has a name.
  if ((table_->seat_flags[seat] & kSeatOccupied) == 0 || table_->seat_names[seat][0] == '\0') return;
  table_->OpenPlayerNotes(instance, table_window, table_->seat_names[seat]);
}

void PanClass::ShowSeatInfo() {
  PanModel& m = model_;
  const int32_t seat = SeatAtPoint(m.mouse_x, m.mouse_y);
  if (seat < 0 || seat == m.local_seat || table_ == nullptr) return;
  if ((table_->seat_flags[seat] & kSeatOccupied) == 0) return;
  // Copies the whole seat text buffer, then forces a terminator in the last byte of hover_text.
  // The tip is placed 60 pixels left of the mouse and 20 below it.
  std::memcpy(m.hover_text, table_->seat_texts[seat], sizeof table_->seat_texts[seat]);
  m.hover_text[sizeof m.hover_text - 1] = '\0';
  m.hover_at = {m.mouse_x - 60, m.mouse_y + 20};
}

void PanClass::OnChar(int character) {
  if (!Seated()) return;
  char* text = model_.chat;
  const size_t length = std::strlen(text);
  // Backspace (8) removes the last character. Enter (13) sends any non-empty text and always
  // clears the line. Other characters except '>' are appended while room remains for the
  // terminator.
  if (character == 8) {
    if (length > 0) text[length - 1] = '\0';
  } else if (character == 13) {
    if (length > 0 && table_ != nullptr) (void)table_->SendChat(text);
    text[0] = '\0';
  } else if (character != '>' && length < sizeof model_.chat - 1) {
    text[length] = static_cast<char>(character);
    text[length + 1] = '\0';
  }
}

// ---- Buttons ---------------------------------------------------------------------------------------------

void PanClass::UpdateButtons() {
  const PanModel& m = model_;
  const bool joined = table_ != nullptr && table_->joined != 0;
  const uint32_t table_flags = table_ != nullptr ? table_->table_flags : 0;
  // Auto-post buttons appear only for a seated, joined player at a non-tournament table. Of the
  // pair, the one matching the current state is shown.
  if (joined && Seated() && (table_flags & kTableFlagTournament) == 0) {
    if (m.auto_post) {
      buttons_.ShowButton(PANBUTTON_AUTO_POST_ON);
      buttons_.HideButton(PANBUTTON_AUTO_POST_OFF);
    } else {
      buttons_.ShowButton(PANBUTTON_AUTO_POST_OFF);
      buttons_.HideButton(PANBUTTON_AUTO_POST_ON);
    }
  } else {
    buttons_.HideButton(PANBUTTON_AUTO_POST_ON);
    buttons_.HideButton(PANBUTTON_AUTO_POST_OFF);
  }
  const auto enable = [this](int32_t id, bool on) {
    if (on) {
      slides_.EnableSlide(id);
    } else {
      slides_.DisableSlide(id);
    }
  };
  if (joined && !Seated() && (table_flags & kTableFlagNoWaitingList) == 0) {
    enable(PANBUTTON_SORT_VALUE, false);
    enable(PANBUTTON_SORT_SUIT, false);
    for (int32_t seat = 0; seat < kPanSeats; ++seat) {
      // A sit button is shown only for a seat that is neither occupied nor reserved. Showing sit
      // buttons also empties the move mask through model_, even though m is a const view.
      const bool free = (table_->seat_flags[seat] & kSeatOccupied) == 0 && table_->seat_reserved[seat] == 0;
      if (free) {
        buttons_.ShowButton(PANBUTTON_SIT_FIRST + seat);
      } else {
        buttons_.HideButton(PANBUTTON_SIT_FIRST + seat);
      }
    }
    model_.mask = 0;
  } else {
    for (int32_t seat = 0; seat < kPanSeats; ++seat) buttons_.HideButton(PANBUTTON_SIT_FIRST + seat);
    // Sorting needs at least two cards and an existing window.
    const bool sortable = Seated() && created_ && m.hand_count >= 2;
    enable(PANBUTTON_SORT_VALUE, sortable);
    enable(PANBUTTON_SORT_SUIT, sortable);
  }
  const uint32_t mask = m.mask;
  const bool melds_valid = m.scores[0] >= 0 && m.scores[1] >= 0 && m.scores[2] >= 0;
  // Each slide follows its mask bit. Finish also needs every meld to score zero or more, and
  // discard needs a held card marked discardable.
  enable(PANBUTTON_FINISH, (mask & PANMOVE_FINISH) != 0 && melds_valid);
  enable(PANBUTTON_POST, (mask & PANMOVE_POST) != 0);
  enable(PANBUTTON_SIT_OUT, (mask & PANMOVE_SIT_OUT) != 0);
  enable(PANBUTTON_SIT_IN, (mask & PANMOVE_SIT_IN) != 0);
  enable(PANBUTTON_PICK_MUCK, (mask & PANMOVE_TAKE_MUCK) != 0);
  enable(PANBUTTON_PICK_CARD, (mask & PANMOVE_PICK_CARD) != 0);
  enable(PANBUTTON_SLUFF_HAND, (mask & PANMOVE_SLUFF_HAND) != 0);
  enable(PANBUTTON_KEEP_HAND, (mask & PANMOVE_KEEP_HAND) != 0);
  enable(PANBUTTON_REVERT, (mask & PANMOVE_REVERT) != 0);
  enable(PANBUTTON_DISCARD,
         (mask & PANMOVE_DISCARD_HELD) != 0 && m.held_card >= 0 && m.held_state == kPanHeldDiscardable);
  enable(PANBUTTON_PASS, (mask & PANMOVE_PASS) != 0);
  enable(PANBUTTON_SEND_IT, (mask & PANMOVE_SEND_IT) != 0);
  enable(PANBUTTON_SPLIT_YES, (mask & PANMOVE_SPLIT_YES) != 0);
  enable(PANBUTTON_SPLIT_NO, (mask & PANMOVE_SPLIT_NO) != 0);
}
