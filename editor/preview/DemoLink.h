#pragma once

#include "dialogs/PreviewLink.h"

#include <QString>

#include <cstdint>

struct FileDialogOptions;

// The time a freshly started preview program has to show its window.
constexpr int DemoStartWaitMs = 800;

// The editor keeps no handle of the preview program: every call finds its
// window again by the caption.

// Asks the running preview program to reload the published skin; when none
// runs, starts demoFileName with "/edit", or first asks for the program with
// openDemoDialog when that file is missing (demoFileName becomes the chosen
// file). After a start the program's version is checked.
void NotifyOrStartDemo(const QString& caption, QString& demoFileName, const FileDialogOptions& openDemoDialog);

// Asks a running preview program to close.
void CloseDemoProgram(const QString& caption);
