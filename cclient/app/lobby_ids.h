// The lobby's numbers that the main window and its list views share: the sub-lobbies and the ids
// of the lobby's buttons (the list headings among them).
#pragma once

#include <cstdint>

// Sub-lobbies: 0-7 the ring games of each game, 8-11 the four tournament lists.
constexpr int32_t kSubLobbies = 12;
constexpr int32_t kFirstTourneySubLobby = 8;
constexpr int32_t kNoSubLobby = -1;  // no refresh requested yet

// The lobby's buttons.
enum LobbyButtonId : int32_t {
  LOBBY_BUTTON_JOIN_TABLE = 1,
  LOBBY_BUTTON_JOIN_WAITING_LIST = 2,
  LOBBY_BUTTON_LEAVE_WAITING_LIST = 3,
  LOBBY_BUTTON_MAIN_LOBBY = 4,
  LOBBY_BUTTON_GO_TO_TOURNAMENT = 5,
  LOBBY_BUTTON_LOG_OUT = 7,
  LOBBY_BUTTON_SIGN_UP = 8,
  LOBBY_BUTTON_FIRST_HEADING = 9,
  LOBBY_BUTTON_LAST_RING_HEADING = 22,
  LOBBY_BUTTON_LAST_HEADING = 30,
  LOBBY_BUTTON_FIRST_HOT_PICK_VIEW = 31,
  LOBBY_BUTTON_FIRST_HOT_PICK_JOIN = 35,
};
constexpr int32_t kHotPickSlots = 4;
