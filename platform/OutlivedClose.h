#pragma once

// Closes descriptor in this program at once and leaves the file's last
// reference to a small process of its own, which lets go of it only after
// this program has ended. What the kernel does when the last reference goes
// then happens outside this program and its exit: freeing an inotify
// instance waits for a grace period of the kernel's, about a frame's time.
// The process is not this program's child, so no wait for its children ever
// waits for it, and it takes nothing else of this program's along. Where it
// cannot be started the descriptor is simply closed.
void CloseOutlived(int descriptor);
