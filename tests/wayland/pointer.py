#!/usr/bin/python3
"""Drags with the left button on an X display through XTest: presses at the
first point, moves to the second in small steps and releases there. Under
weston-run.sh --seat this is weston's own pointer, weston's output at (0, 0).

Usage: pointer.py DISPLAY X0 Y0 X1 Y1
Exit status: 0 done, 77 python3-xlib missing.
"""

import sys
import time

try:
    from Xlib import X, display as xdisplay
    from Xlib.ext import xtest
except ImportError:
    print("python3-xlib is not installed")
    sys.exit(77)


def main():
    name, x0, y0, x1, y1 = sys.argv[1], *map(int, sys.argv[2:6])
    screen = xdisplay.Display(name)

    def act(event, **fields):
        xtest.fake_input(screen, event, **fields)
        screen.sync()
        time.sleep(0.05)

    # Off the screen's last pixel and back: an X client that tracks the
    # pointer from where it entered its window (weston) then knows it.
    act(X.MotionNotify, x=screen.screen().width_in_pixels - 1, y=screen.screen().height_in_pixels - 1)
    act(X.MotionNotify, x=x0, y=y0)
    time.sleep(0.1)
    act(X.ButtonPress, detail=1)
    steps = 10
    for step in range(1, steps + 1):
        act(X.MotionNotify, x=x0 + (x1 - x0) * step // steps, y=y0 + (y1 - y0) * step // steps)
    act(X.ButtonRelease, detail=1)
    screen.close()


if __name__ == "__main__":
    main()
