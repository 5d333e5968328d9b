#pragma once

#include <QImage>
#include <QRect>

// Tests that run as clients of the private headless weston that
// tests/wayland/weston-run.sh starts (ctest label "wayland").

// Whether this test runs there.
bool OnTestWeston();

// Weston's whole output as it shows now (weston-screenshooter), or a null
// image when it cannot be taken.
QImage WestonScreenshot();

// The part of a screenshot that is not weston's plain magenta desktop: the
// windows on it (the pointer, and anything else less than 64 pixels a side,
// left out).
QRect WindowsOn(const QImage& shot);

// How many top-level surfaces weston's clients have asked it for so far, as
// its protocol log tells; -1 without the log.
int WestonTopLevelsMade();
