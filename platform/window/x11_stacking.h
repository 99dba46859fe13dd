// Inside the window core: stacking and keyboard focus of the SDL backend's native windows under X11.
#pragma once

struct SDL_Window;

namespace platform::internal {

// Puts a native window on top of its siblings without asking for the keyboard (SDL_RaiseWindow
// also asks the window manager to activate the window). Nothing under another video driver.
void RestackNativeOnTop(SDL_Window* window);

// Gives the X server's keyboard focus to `window` (shown) when the focus is nowhere: None, or
// PointerRoot (the keys go to whatever lies under the pointer, outside the program's idea of the
// active window). Focus held by any window, ours or another program's, is left where it is.
// Without a window manager nothing else hands the focus on: SDL focuses each window it shows
// with "revert to None", so when that window is hidden or destroyed (a closed dialog) every key
// press after it is lost. The focus given here reverts to PointerRoot instead. Nothing under
// another video driver. UI thread.
void GiveKeyboardIfLost(SDL_Window* window);

}  // namespace platform::internal
