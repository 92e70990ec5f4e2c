# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""The program under test as a Wayland client of weston.

Weston places the window where it likes, Qt draws the window's title bar
itself, and nothing outside weston knows the window: so the window is
found, and its caption read, in pictures of what weston shows, and the
word line's text is read back through the clipboard. Weston draws the
pointer into those pictures too; between actions it waits on the bare
desktop in a corner away from the window.
"""

import subprocess
import tempfile
import time

from bukvy_window import (BLACK, CLIENT, MENU_OPENS, WORD_LINE, BukvyWindow, Glyph, Rect, clean_environment, ink,
                          text_box, most_common_colour, steady)
from wayland_session import BACKGROUND
from xsession import wait_until

# Qt's title bar as designed pixels: the room the caption is drawn in, right
# of the window's icon and left of its three buttons.
CAPTION_LEFT, CAPTION_RIGHT = 36, 76


def bounding_box(points):
    left, top = min(x for x, _ in points), min(y for _, y in points)
    return Rect(left, top, max(x for x, _ in points) + 1 - left, max(y for _, y in points) + 1 - top)


def drawn_box(first, second):
    """The bounding box of what is not the desktop's bare background in both
    pictures of it: the windows, without a pointer that moved in between."""
    width = first.width
    bare = bytes(BACKGROUND) * width
    points = []
    for y in range(first.height):
        rows = [image.rgb[3 * width * y:3 * width * (y + 1)] for image in (first, second)]
        if bare in rows:
            continue
        def drawn(x):
            return all(row[3 * x:3 * x + 3] != bare[:3] for row in rows)
        left = next((x for x in range(width) if drawn(x)), None)
        if left is not None:
            points += [(left, y), (next(x for x in range(width - 1, left - 1, -1) if drawn(x)), y)]
    return bounding_box(points) if points else None


class WaylandBukvyWindow(BukvyWindow):
    """One run of the program on a weston's desktop."""

    def __init__(self, weston, program, bus, session=None):
        self.weston, self.desktop, self.scale = weston, weston.desktop, weston.scale
        self._runtime = tempfile.mkdtemp(prefix="bukvy-e2e-runtime-")
        env = clean_environment(self.desktop.name, 1, bus)
        # Nothing of the program may go through the X server.
        del env["DISPLAY"]
        env.update(weston.client_environment(), QT_QPA_PLATFORM="wayland", XDG_RUNTIME_DIR=self._runtime)
        env.update(session or {})
        self.text_box = text_box(env)
        self._log = tempfile.TemporaryFile()
        self.started = time.monotonic()
        self.process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=self._log)
        self.frame = wait_until(self._find_frame, 20, 0.1)
        if not self.frame:
            said = self.output()
            self.stop()
            raise AssertionError(f"no window of {program} appeared on weston's desktop in 20 s; it said: {said}")
        self.shown = time.monotonic()
        self._corner = self._free_corner()
        self.park()
        self.await_drawn()

    def _find_frame(self):
        """The window with Qt's frame around it, on the screen, once two
        looks agree; None while there is none of the window's size."""
        looks = []
        for _ in range(2):
            pictures = []
            for corner in self.weston.corners()[::3]:
                self.desktop.move(*corner)
                time.sleep(0.05)
                pictures.append(self.weston.grab())
            looks.append(drawn_box(*pictures))
        box = looks[0]
        client = self.area(CLIENT)
        if box is None or box != looks[1] or box.width < client.width or box.height < client.height:
            return None
        return Rect(box.x + self.weston.x, box.y + self.weston.y, box.width, box.height)

    def _free_corner(self):
        """A corner of the desktop where the pointer, drawn down and right
        of its tip, stays clear of the window."""
        room = 64 * self.scale
        for x, y in self.weston.corners():
            frame = self.frame
            if (x + room < frame.x or x - room > frame.x + frame.width
                    or y + room < frame.y or y - room > frame.y + frame.height):
                return (x, y)
        raise AssertionError(f"the window {self.frame} leaves no corner of the desktop free")

    def park(self):
        """Moves the pointer out of the pictures."""
        self.desktop.move(*self._corner)

    # Where things are.

    def margins(self):
        """Qt's frame around the window's inside: its sides and bottom one
        width, its top the title bar."""
        client = self.area(CLIENT)
        side = (self.frame.width - client.width) // 2
        return side, self.frame.height - client.height - side

    def origin(self):
        side, top = self.margins()
        return self.frame.x + side, self.frame.y + top

    def inside_size(self):
        side, top = self.margins()
        return self.frame.width - 2 * side, self.frame.height - top - side

    def title_bar(self):
        """The title bar on the screen."""
        return Rect(self.frame.x, self.frame.y, self.frame.width, self.margins()[1])

    def close_button(self):
        """The middle of the title bar's close button, the last thing drawn
        on it on the right."""
        bar = self.title_bar()
        picture = self.desktop.grab(*bar)
        background = most_common_colour(picture.colours())
        # Clear of the frame's rounded corners, drawn in the desktop's colours.
        edge = 4 * self.scale
        right = Rect(bar.width - CAPTION_RIGHT * self.scale, edge, CAPTION_RIGHT * self.scale - edge, bar.height - edge)
        points = ink(picture, right, background, BLACK)
        if not points:
            raise AssertionError("the title bar shows no buttons")
        last = max(x for x, _ in points)
        cross = bounding_box([(x, y) for x, y in points if x > last - 14 * self.scale])
        return bar.x + cross.x + cross.width // 2, bar.y + cross.y + cross.height // 2

    # What a person does.

    def release(self):
        self.desktop.release()
        self.park()

    def drag(self, start, end):
        super().drag(start, end)
        self.park()

    def key(self, name, modifiers=()):
        # The keyboard goes to weston's window while the pointer is over it,
        # and from weston to the window it gave the focus.
        self.park()
        self.desktop.key(name, modifiers)

    def word_line_text(self):
        """What the word line holds, copied as a person would: Select All and
        Copy in its menu, then pasted elsewhere. Weston has no primary
        selection. The word line must not be empty: an empty one has no
        Select All, and the menu's last entry would paste instead."""
        # A click after the text lets go of what an earlier copy selected,
        # which would leave Select All greyed out and Delete last.
        self.desktop.click(*self.on_screen((WORD_LINE.x + WORD_LINE.width - 10, WORD_LINE.y + 22)))
        self.open_word_line_menu(60)
        # Up from no entry wraps round to the last one, Select All.
        self.desktop.key("Up")
        self.desktop.key("Return")
        self._await_menu_closed()
        # Elsewhere than the first right-click, which would make a double-click.
        self.open_word_line_menu(120)
        self.desktop.key("c")  # the underlined letter of Copy
        self._await_menu_closed()
        return self.weston.clipboard()

    def open_word_line_menu(self, x):
        """Right-clicks the word line x designed pixels from its left and
        waits for its menu, which opens below the pointer."""
        self.park()
        below = self._below_word_line()
        bare = self.desktop.grab(*below).rgb
        self.desktop.click(*self.on_screen((WORD_LINE.x + x, WORD_LINE.y + 22)), button=3)
        if not wait_until(lambda: self.desktop.grab(*below).rgb != bare, MENU_OPENS):
            raise AssertionError(f"the word line's menu did not open in {MENU_OPENS} s")
        steady(lambda: self.desktop.grab(*below), 5)
        self._menu_area, self._bare_area = below, bare

    def _below_word_line(self):
        left, top = self.on_screen((WORD_LINE.x + 130, WORD_LINE.y + WORD_LINE.height + 10))
        return Rect(round(left), round(top), 60 * self.scale, 100 * self.scale)

    def _await_menu_closed(self):
        if not wait_until(lambda: self.desktop.grab(*self._menu_area).rgb == self._bare_area, 5):
            raise AssertionError("the word line's menu did not close")

    # What a person sees.

    def settled_picture(self, timeout=5):
        """As on X, but the same for a while: weston hands the keyboard back
        to the window some time after a menu closes, and the word line's
        frame changes when it does."""
        deadline = time.monotonic() + timeout
        picture = super().settled_picture(timeout)
        while time.monotonic() < deadline:
            time.sleep(0.3)
            again = super().settled_picture(max(0.1, deadline - time.monotonic()))
            if again.rgb == picture.rgb:
                return again
            picture = again
        return picture

    def caption(self):
        """The caption's ink in the title bar, as a glyph, or None."""
        bar = self.title_bar()
        picture = self.desktop.grab(*bar)
        background = most_common_colour(picture.colours())
        room = Rect(CAPTION_LEFT * self.scale, 0, bar.width - (CAPTION_LEFT + CAPTION_RIGHT) * self.scale, bar.height)
        points = ink(picture, room, background, BLACK)
        return Glyph(points, BLACK) if points else None

    def title(self):
        raise AssertionError("a Wayland window has no title outside its pictures: read its caption()")
