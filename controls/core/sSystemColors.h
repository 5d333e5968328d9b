#pragma once

// Makes the system colours of skins ($FF000000 + index) answer from the
// platform's table, filled from the application palette when a GUI
// application is running, else its fixed scheme. Every program calls it once
// at start, the command line included.
void InstallSystemColors();
