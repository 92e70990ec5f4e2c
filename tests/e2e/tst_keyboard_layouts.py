# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""End-to-end tests: bukvy on an X server whose keyboard has dead keys and
a compose key, the US international layout with the right Alt composing,
with Qt's own composing and with an input-method daemon, IBus. Outside a
drag nothing typed reaches the word line, whatever composes it; during a
drag keys compose there as in any window.

Run as tst_real_window.py is, with the same environment and exit status.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time
from unittest import mock

from Xlib import XK

import tst_real_window
import bukvy_window
from bukvy_window import LETTERS, ON_BACKGROUND, ON_WORD_LINE, WORD_LINE, tile_handle
from tst_real_window import RealWindowTest
from xsession import Desktop, Helper, end_process, wait_until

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


# Qt's log line for each key event it has given IBus, once IBus has answered:
# "filterEvent return" when the answer was there at once, "filterEventFinished
# return" when it came later. Which of the two depends only on timing.
KEY_GIVEN_TO_IBUS = re.compile(r"filterEvent(Finished)? return")


def keys_given_to_ibus(output):
    """How many key events the program's log says it gave IBus."""
    return len(KEY_GIVEN_TO_IBUS.findall(output))


class InputMethodDaemon(Helper):
    """IBus on a D-Bus session bus of its own, composing with the simple
    engine of the US international layout. Its home is a folder of its own."""

    ENGINE = "xkb:us:intl:eng"

    def __init__(self, desktop):
        self._home = tempfile.mkdtemp(prefix="bukvy-ibus-")
        self._log = tempfile.TemporaryFile()
        runtime = os.path.join(self._home, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=desktop.name, HOME=self._home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self._home, "config"))
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"], env=self.env,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=self._log, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()
        self.process = subprocess.Popen(["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                                         "--config=/usr/libexec/ibus-memconf", "--replace"], env=self.env,
                                        stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log)
        if not wait_until(self._engine_set, 20, 0.2):
            said = self.log()
            self.stop()
            raise AssertionError(f"IBus did not start with the engine {self.ENGINE}: {said}")

    def _engine_set(self):
        return self._ibus("engine", self.ENGINE) is not None and self._ibus("engine") == self.ENGINE

    def _ibus(self, *arguments):
        """What the ibus command prints, or None when it fails."""
        done = subprocess.run(["ibus", *arguments], env=self.env, capture_output=True, text=True, timeout=10)
        return done.stdout.strip() if done.returncode == 0 else None

    def stop(self):
        end_process(self.process)
        end_process(self.bus)
        self.bus.stdout.close()
        self._log.close()
        shutil.rmtree(self._home, ignore_errors=True)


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

    def let_input_method_answer(self):
        """Qt composes at once."""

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

    def test_the_mouse_still_edits_the_word_line(self):
        run = self.start()
        run.take_tile(5, ON_WORD_LINE)
        run.take_tile(6, ON_WORD_LINE)
        # Reading the word line selects it, and so puts it into PRIMARY.
        word = run.word_line_text()
        self.desktop.click(*run.on_screen((WORD_LINE.x + WORD_LINE.width - 20, WORD_LINE.y + 22)), button=2)
        pasted = run.word_line_text()
        self.assertEqual(sorted(pasted), sorted(word * 2), f"a middle-click on {word!r} gave {pasted!r}")
        self.desktop.click(*run.on_screen((WORD_LINE.x + WORD_LINE.width - 20, WORD_LINE.y + 22)))
        self.assertEqual(run.copy_word_line_by_menu(), pasted, "the menu's Select All and Copy copied another text")

    def type_during_a_drag(self, run, tile, keys):
        """With the caret at the end of the word line and nothing selected,
        takes tile index over the background, types keys (names) there and
        lets go, the tile staying on the board."""
        self.desktop.click(*run.on_screen((WORD_LINE.x + WORD_LINE.width - 20, WORD_LINE.y + 22)))
        run.press_at(tile_handle(tile))
        run.glide(tile_handle(tile), ON_BACKGROUND)
        for name, modifiers in keys:
            run.key(name, modifiers)
        self.let_input_method_answer()
        self.desktop.release()

    def test_during_a_drag_the_layout_composes_in_the_word_line(self):
        run = self.start()
        self.type_during_a_drag(run, 20, DEAD_KEY_SEQUENCES[0])
        # Reading the word line also shows the program has seen the release.
        self.assertWordLine(run, "é")
        # A dead key left half-typed when a drag ends composes nothing, not
        # with a key after the drag nor with one in the next drag.
        self.type_during_a_drag(run, 21, [("dead_grave", ())])
        self.assertWordLine(run, "é")
        run.key("a")
        self.assertWordLine(run, "é")
        self.type_during_a_drag(run, 22, [("e", ())])
        self.assertWordLine(run, "ée")
        run.take_tile(23, ON_WORD_LINE)
        text = run.word_line_text()
        self.assertEqual(text[:2], "ée", f"the word line holds {text!r}")
        self.assertIn(text[2:], LETTERS, "the drop after typing added no capital А..Я")

class InputMethodDaemonTest(DeadKeyLayoutTest):
    """The same, with IBus composing for the program instead of Qt. Where
    IBus takes the keys, a dead key and a letter during a drag give one
    composed letter; keys IBus never saw would give the bare letter."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.daemon = InputMethodDaemon(cls.desktop)
        except BaseException:
            super().tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.daemon.stop()
        super().tearDownClass()

    def start(self, scale=1):
        daemon = self.daemon

        def with_ibus(display, scale, bus=None):
            env = clean_environment(display, scale, bus)
            # Qt finds IBus through the file it leaves in its home; the
            # session bus is the daemon's.
            env.update(QT_IM_MODULE="ibus", HOME=daemon.env["HOME"], XDG_CONFIG_HOME=daemon.env["XDG_CONFIG_HOME"],
                       DBUS_SESSION_BUS_ADDRESS=daemon.env["DBUS_SESSION_BUS_ADDRESS"],
                       # Qt says in its log each key it has IBus filter.
                       QT_LOGGING_RULES="qt.qpa.input.methods=true;qt.qpa.input.methods.serialize=false")
            return env
        # The program's environment is a fresh session's, with IBus in it.
        clean_environment = bukvy_window.clean_environment
        with mock.patch.object(bukvy_window, "clean_environment", with_ibus):
            return super().start(scale)

    def let_input_method_answer(self):
        """IBus answers each key over D-Bus, a moment after it went down;
        a person lets go of a tile later still."""
        time.sleep(1)

    def test_ibus_gets_the_keys_during_a_drag_only(self):
        run = self.start()
        run.take_tile(3, ON_WORD_LINE)
        filtered = lambda: keys_given_to_ibus(run.output())
        self.type(run, DEAD_KEY_SEQUENCES[:2])
        # Once Enter has dealt, the program has handled every key before it.
        run.key("Return")
        self.assertTrue(wait_until(lambda: run.word_line_looks_empty(run.picture()), 5),
                        "Enter after dead keys did not deal")
        self.assertEqual(filtered(), 0, f"IBus got keys outside a drag: {run.output()}")
        run.press_at(tile_handle(20))
        run.glide(tile_handle(20), ON_BACKGROUND)
        self.type(run, DEAD_KEY_SEQUENCES[:1])
        self.assertTrue(wait_until(filtered, 5), f"IBus got no keys during the drag: {run.output()}")
        self.desktop.release()

if __name__ == "__main__":
    tst_real_window.main()
