/*
 * Installs a process-wide Xlib error handler that ignores BadWindow on SendEvent and BadMatch or
 * BadWindow on SetInputFocus, and passes any other error to the handler it replaced, if there was
 * one.
 */
#include "platform/window/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::internal {

namespace {

XErrorHandler g_previous_handler = nullptr;

// Runs on whichever thread's Xlib call received the error.
int HandleError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  if ((error->error_code == BadMatch || error->error_code == BadWindow) && error->request_code == X_SetInputFocus) {
    return 0;
  }
  return g_previous_handler != nullptr ? g_previous_handler(display, error) : 0;
}

}  // namespace

void IgnoreHarmlessX11Errors() {
  const XErrorHandler previous = XSetErrorHandler(HandleError);
  // A second call must not record HandleError as its own previous handler, which would make it
  // call itself without end.
  if (previous != HandleError) g_previous_handler = previous;
}

}  // namespace platform::internal
