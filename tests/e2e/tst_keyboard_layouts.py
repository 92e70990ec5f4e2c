# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""End-to-end tests: bukvy on an X server whose keyboard has dead keys and
a compose key, the US international layout with the right Alt composing.
Outside a drag nothing typed reaches the word line, whatever the layout
composes; during a drag the layout composes there as in any window.

Run as tst_real_window.py is, with the same environment and exit status.
"""

import subprocess
import sys
import unittest

from Xlib import XK

import tst_real_window
from bukvy_window import LETTERS, ON_BACKGROUND, ON_WORD_LINE, WORD_LINE, tile_handle
from tst_real_window import RealWindowTest
from xsession import Desktop, wait_until

# The dead keys' names are in python-xlib's keysym group for XKB.
XK.load_keysym_group("xkb")

# What a person types for é, ü, à, ñ and ô on this layout: each a dead key
# (with Shift where the layout puts it there), then a letter.
DEAD_KEY_SEQUENCES = [
    [("dead_acute", ()), ("e", ())],
    [("dead_diaeresis", ("Shift_L",)), ("u", ())],
    [("dead_grave", ()), ("a", ())],
    [("dead_tilde", ("Shift_L",)), ("n", ())],
    [("dead_circumflex", ("Shift_L",)), ("o", ())],
]
# And for ©, é and ¬ with the compose key.
COMPOSE_SEQUENCES = [
    [("Multi_key", ()), ("o", ()), ("c", ())],
    [("Multi_key", ()), ("e", ()), ("apostrophe", ())],
    [("Multi_key", ()), ("minus", ()), ("comma", ())],
]


class DeadKeyLayoutTest(RealWindowTest):
    """The window with a dead-key layout and a compose key."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        subprocess.run(["setxkbmap", "-display", cls.server.name, "-layout", "us", "-variant", "intl",
                        "-option", "compose:ralt"], check=True, capture_output=True)
        # A new connection reads the new keyboard map.
        cls.desktop.close()
        cls.desktop = Desktop(cls.server.name)

    def type(self, run, sequences):
        for sequence in sequences:
            for name, modifiers in sequence:
                run.key(name, modifiers)

    def test_dead_keys_and_compose_sequences_leave_the_word_line_as_it_was(self):
        run = self.start()
        run.take_tile(4, ON_WORD_LINE)
        run.take_tile(9, ON_WORD_LINE)
        # Reading the word line selects its word: typed text would replace it.
        word = run.word_line_text()
        before = run.settled_picture()
        self.type(run, DEAD_KEY_SEQUENCES + COMPOSE_SEQUENCES)
        self.assertWordLine(run, word)
        # Now with the caret after the word and nothing selected.
        self.desktop.click(*run.on_screen((WORD_LINE.x + WORD_LINE.width - 20, WORD_LINE.y + 22)))
        self.type(run, DEAD_KEY_SEQUENCES + COMPOSE_SEQUENCES)
        self.assertWordLine(run, word)
        self.assertSamePicture(before, run.settled_picture(), "typing with dead keys changed the window")

    def test_enter_and_escape_work_right_after_a_dead_key(self):
        run = self.start()
        run.take_tile(12, ON_WORD_LINE)
        run.key("dead_acute")
        run.key("Return")
        self.assertTrue(wait_until(lambda: run.word_line_looks_empty(run.picture()), 5),
                        "Enter after a dead key did not deal")
        run.key("Multi_key")
        run.key("dead_acute")
        run.key("Escape")
        self.assertEqual(run.exit_status(), 0, f"Escape after a dead key did not end the program: {run.output()}")

    def test_during_a_drag_the_layout_composes_in_the_word_line(self):
        run = self.start()
        run.press_at(tile_handle(20))
        run.glide(tile_handle(20), ON_BACKGROUND)
        self.type(run, DEAD_KEY_SEQUENCES[:1])
        self.desktop.release()
        # A dead key left half-typed when the drag ends composes nothing later.
        run.press_at(tile_handle(21))
        run.glide(tile_handle(21), ON_BACKGROUND)
        run.key("dead_grave")
        self.desktop.release()
        run.key("a")
        self.assertWordLine(run, "é")
        run.take_tile(22, ON_WORD_LINE)
        text = run.word_line_text()
        self.assertEqual(text[:1], "é", f"the word line holds {text!r}")
        self.assertIn(text[1:], LETTERS, "the drop after typing added no capital А..Я")


if __name__ == "__main__":
    tst_real_window.main()
