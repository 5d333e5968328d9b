#pragma once

// The one place that wires the rooms of the controls library together at start.
// Makes the skin managers reach the application's windows and its user
// (their notices become warnings of the Dialogs service), and lets windows
// nobody skinned (standard dialogs, plain forms) wear the skin: called once at
// start by every program that shows skinned windows.
void InstallSkinBroadcast();
