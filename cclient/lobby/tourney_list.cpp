/*
 * Keeps up to four tournament window objects in fixed slots, and is the only code that deletes
 * them. Packets arrive through HandlePacket and are routed by the tourney id at the front of the
 * payload. Window and dialog procedures find their object through FindByHwnd and
 * FindByRegistrationDialog. A slot is emptied either by OnWindowDestroyed, when the window's
 * WM_DESTROY comes back, or directly by CloseAll and Open when no window can free it. So after
 * anything that can destroy a window, the caller must look the object up again before touching it.
 */
#include "cclient/lobby/tourney_list.h"

#include "cclient/base/debug_log.h"
#include "cclient/base/main_message_box.h"
#include "cclient/lobby/tourney_window.h"
#include "cclient/net/packet_types.h"
#include "cclient/base/packet_reader.h"
#include "platform/controls/dialog_navigation.h"
#include "platform/window/activation.h"
#include "platform/window/window.h"

using namespace platform;

// A function-local static, built on the first call and living until program exit.
TourneyListClass& GlobalTourneyList() {
  static TourneyListClass list;
  return list;
}

// Linear scan of the four slots; empty slots are skipped and the first match wins.
TourneyClass* TourneyListClass::FindByTourneyId(uint32_t tourney_id) {
  for (TourneyClass* tourney : slots_) {
    if (tourney != nullptr && tourney->GetTourneyId() == tourney_id) return tourney;
  }
  return nullptr;
}

int TourneyListClass::HandlePacket(uint32_t type, const uint8_t* payload, uint32_t length) {
  DebugLog_WriteLevel(1, "TourneyListClass::HandlePacket(%ld) length %ld\n", static_cast<long>(type),
                      static_cast<long>(length));
  const uint8_t* read = payload;
  // The length is clamped so that the reader's signed remaining count cannot go negative for a
  // huge unsigned length.
  int32_t left = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
  uint32_t tourney_id;
  // A payload too short for the id is reported as 1, while an id with no open window is quietly
  // accepted with 0.
  if (PacketReadU32(&tourney_id, &read, &left) != 0) return 1;
  TourneyClass* tourney = FindByTourneyId(tourney_id);
  if (tourney == nullptr) {
    DebugLog_Write("Unknown Tourney ID of %ld, ignoring packet (type %ld).\n",
                   static_cast<long>(tourney_id), static_cast<long>(type));
    return 0;
  }
  // What is left after the four id bytes; each handler reads from `read`, which is already past
  // the id.
  const uint32_t rest = static_cast<uint32_t>(left);
  switch (type) {
    case PACKETTYPE_TOURNEYDATA:
    case PACKETTYPE_TOURNEYTABLEDATA:
    case PACKETTYPE_TOURNEYBALANCERESULT:
      // These types are accepted but carry nothing this list acts on.
      return 0;
    case PACKETTYPE_JOINTOURNEYRESULT: return tourney->OnJoinResult(read, rest);
    case PACKETTYPE_UNJOINTOURNEYRESULT: return tourney->OnUnjoinResult(read, rest);
    case PACKETTYPE_TOURNEYCOSTRESULT: return tourney->OnRegistrationOptions(read, rest);
    case PACKETTYPE_TOURNEYDETAILS: return tourney->OnDetails(read, rest);
    // An unlisted type reaches this point only after its id matched an open window, and is then
    // reported as 1.
    default: return 1;
  }
}

TourneyClass* TourneyListClass::FindByHwnd(HWND window) {
  if (window == nullptr) return nullptr;
  for (TourneyClass* tourney : slots_) {
    if (tourney != nullptr && tourney->GetHwnd() == window) return tourney;
  }
  return nullptr;
}

TourneyClass* TourneyListClass::FindByRegistrationDialog(HWND dialog) {
  if (dialog == nullptr) return nullptr;
  for (TourneyClass* tourney : slots_) {
    if (tourney != nullptr && tourney->GetRegistrationDialog() == dialog) return tourney;
  }
  return nullptr;
}

int TourneyListClass::PreTranslateMessage(platform::MSG* message) {
  for (TourneyClass* tourney : slots_) {
    const HWND dialog = tourney != nullptr ? tourney->GetRegistrationDialog() : nullptr;
    // Returns at the first dialog that takes the message, so later dialogs never see it.
    if (dialog != nullptr && platform::IsDialogMessage(dialog, message)) return 0;
  }
  return 1;
}

void TourneyListClass::CloseAll() {
  for (int32_t i = 0; i < kTourneySlots; ++i) {
    TourneyClass* tourney = slots_[i];
    if (tourney == nullptr) continue;
    if (tourney->GetHwnd() != nullptr) {
      DestroyWindow(tourney->GetHwnd());  // comes back through OnWindowDestroyed
    }
    // Destroying the window normally reaches OnWindowDestroyed, which empties the slot and deletes
    // the object. This check stops a second delete and frees only objects whose window never
    // existed or did not report back; `tourney` is not read again once freed.
    if (slots_[i] != nullptr) {  // no window came back to free it
      slots_[i] = nullptr;
      delete tourney;
    }
  }
}

void TourneyListClass::OnWindowDestroyed(HWND window) {
  // A reference to the slot, so it can be nulled before the delete: lookups made while the
  // destructor runs no longer find the object.
  for (TourneyClass*& tourney : slots_) {
    if (tourney != nullptr && tourney->GetHwnd() == window) {
      TourneyClass* gone = tourney;
      tourney = nullptr;
      delete gone;
      return;
    }
  }
}

void TourneyListClass::Open(uint32_t tourney_id, uint8_t server_list_index, const char* host,
                            uint16_t port) {
  if (TourneyClass* open = FindByTourneyId(tourney_id)) {
    // An already-open tournament never gets a second window: its window is restored when visible
    // and brought forward.
    if (IsWindowVisible(open->GetHwnd())) ShowWindow(open->GetHwnd(), SW_RESTORE);
    SetForegroundWindow(open->GetHwnd());
    return;
  }
  for (TourneyClass*& slot : slots_) {
    if (slot != nullptr) continue;
    TourneyClass* tourney = new TourneyClass(server_list_index, host, port);
    // The slot is filled before Create so that window messages sent while Create shows the window
    // reach this object through FindByHwnd. On failure Create leaves no window that could free it,
    // so the object is removed and deleted here.
    slot = tourney;
    if (tourney->Create(tourney_id, "Tournament") != 0) {
      slot = nullptr;
      delete tourney;
      Main_ErrorBox("Unable to open the tournament window at this time, please try again later.");
    }
    return;
  }
  // Reached only when all four slots are occupied.
  Main_ErrorBox(
      "You have already opened the maximum of four tournament windows.\n"
      "Please close a tournament window before opening a new one.");
}

void TourneyListClass::Tick(float elapsed_seconds) {
  for (TourneyClass* tourney : slots_) {
    if (tourney != nullptr) tourney->Tick(elapsed_seconds);
  }
}
