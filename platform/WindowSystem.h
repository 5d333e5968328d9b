#pragma once

// Whether the program is a client of a Wayland compositor. There the
// compositor places top-level windows (a client cannot put one at a screen
// position), a client cannot read the screen, and windows have no frame but
// the one the client draws; on X11 and the offscreen platform a client may
// do all three and a window manager frames its windows.
bool OnWayland();
