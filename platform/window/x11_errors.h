// Inside the window core: X11 error handling for the SDL backend.
#pragma once

namespace platform::internal {

// Xlib's default handling of an error ends the process; two errors are harmless here and are
// ignored by a process-wide handler installed by this call, which passes every other error to
// the handler installed before:
// - SDL wakes a waiting event loop from another thread by sending an X event to one of its
//   windows, over a display connection of its own. When the UI thread destroys that window at the
//   same moment, the send fails with BadWindow (the waiting loop looks at its queue again within
//   its time limit).
// - Handing the keyboard to a window (x11_stacking.h) fails with BadMatch or BadWindow when the
//   window was unmapped or destroyed after it was found viewable; the keyboard then stays where
//   it was.
// UI thread, after SDL's video start-up, under X11 only.
void IgnoreHarmlessX11Errors();

}  // namespace platform::internal
