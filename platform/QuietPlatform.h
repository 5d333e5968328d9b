#pragma once

// Without a display (the offscreen platform of tests and headless runs) the
// platform warns each time a window asks for something it cannot do, such as
// raising a tool window; that is the platform, not the program. Drops those
// warnings and passes every other message on.
void InstallQuietPlatformLimits();
