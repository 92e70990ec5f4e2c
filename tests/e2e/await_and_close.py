# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""Waits for a bukvy window that someone else starts on $DISPLAY, keeps a
picture of it once it is drawn, and closes it with Escape, as a person
would. scripts/fresh-machine-test.sh uses it on the window of the README's
scripts/run.sh, which builds the program first and so may take minutes.

Usage: await_and_close.py SECONDS PICTURE.png
Exits 0 once the window has shown itself and gone again on Escape.
"""

import os
import sys

from Xlib import X
from Xlib import error as xerror

from bukvy_window import CLIENT, WHITE, WORD_LINE
from xsession import Desktop, wait_until


def bukvy_window(desktop):
    for window in desktop.top_level_windows():
        try:
            if desktop.title(window) == "Form1" and window.get_attributes().map_state == X.IsViewable:
                return window
        except xerror.BadWindow:  # gone while we looked
            pass
    return None


def main():
    seconds, picture_path = float(sys.argv[1]), sys.argv[2]
    desktop = Desktop(os.environ["DISPLAY"])
    window = wait_until(lambda: bukvy_window(desktop), seconds, 0.5)
    if not window:
        print(f"no bukvy window appeared in {seconds:.0f} s")
        return 1
    x, y, width, height = desktop.geometry(window)
    middle = (WORD_LINE.x + WORD_LINE.width // 2, WORD_LINE.y + WORD_LINE.height // 2)
    if (width, height) != (CLIENT.width, CLIENT.height) or not wait_until(
            lambda: desktop.grab(x, y, width, height).pixel(*middle) == WHITE, 10):
        print(f"the window at {x}, {y}, {width} x {height} does not look like bukvy's")
        return 1
    desktop.grab(x, y, width, height).save_png(picture_path)
    # With no window manager the keyboard goes to the window under the pointer.
    desktop.move(x + width // 2, y + height - 10)
    desktop.key("Escape")
    if not wait_until(lambda: not bukvy_window(desktop), 10):
        print("Escape did not close the bukvy window")
        return 1
    print(f"the bukvy window appeared, was drawn and closed on Escape; its picture is {picture_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
