// Buttons (class "BUTTON"): push buttons with a text or a picture, check boxes, radio buttons and
// group boxes.
//
// A click (mouse pressed and released over the button, Space on the focused button, BM_CLICK, or
// Enter through a dialog) sends BN_CLICKED; only a button with BS_NOTIFY also sends BN_SETFOCUS and
// BN_KILLFOCUS when it takes and loses the focus, so a handler that checks only the id acts once per
// click. An automatic check box flips its check before BN_CLICKED; radio buttons and plain check
// boxes leave their check to the program. Group boxes take no input; create one before the controls
// it surrounds, so that they are drawn over it.
#pragma once

#include "platform/window/window_types.h"

namespace platform::controls {

void RegisterButtonClass();

}  // namespace platform::controls
