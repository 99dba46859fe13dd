#include "platform/window/x11_stacking.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::internal {

namespace {

bool X11Of(SDL_Window* window, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return window != nullptr && SDL_GetWindowWMInfo(window, info) == SDL_TRUE && info->subsystem == SDL_SYSWM_X11;
}

}  // namespace

void RestackNativeOnTop(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Of(window, &info)) return;
  XRaiseWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
}

void GiveKeyboardIfLost(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Of(window, &info)) return;
  Display* display = info.info.x11.display;
  ::Window focus = None;
  int revert_to = RevertToNone;
  XGetInputFocus(display, &focus, &revert_to);
  if (focus != None && focus != PointerRoot) return;
  // Focusing a window that is not viewable is an error; one unmapped between this look and the
  // request is ignored by the error handler (x11_errors.h).
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0 || attributes.map_state != IsViewable) {
    return;
  }
  XSetInputFocus(display, info.info.x11.window, RevertToPointerRoot, CurrentTime);
  XFlush(display);
}

}  // namespace platform::internal
