# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""End-to-end tests: bukvy as a Wayland client of weston, used and judged
as a person would, through weston's window on an X server alone.

Each test class gets its own Xvfb with one weston on it; each test starts
the program afresh. Weston, not the program, places the window, so nothing
here expects it anywhere. The program is named by the BUKVY environment
variable. Exits with status 77, which CTest reports as skipped, when no X
server or no weston can be started at all.
"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import unittest

import tst_real_window
from bukvy_window import (clean_environment, CLIENT, LETTERS, ON_BACKGROUND, ON_STRIP, ON_WORD_LINE, SPARE_TILE, TILE_COUNT,
                          TILE_BLOCK, WHITE, WORD_LINE, YELLOW, most_common_colour, tile_band, tile_handle,
                          tile_place)
from tst_real_window import (DESKTOP_FILE, PROGRAM, SKIPPED, DragsThatDropNothing, RealWindowTest, ScaleTest, in_range,
                             measure_designed_layout, measure_layout)
from wayland_session import BACKGROUND, NoCompositor, Weston
from wayland_window import WaylandBukvyWindow
from xsession import end_process, wait_until

no_compositor = None

ENTERED, LEFT, START = " вошли ", " покинули ", "Form1"

# The folder of the test plugin that ends the message loop with a status the
# test chooses (test_support/exit_status_plugin.cpp).
TEST_PLUGINS = os.environ.get("BUKVY_TEST_PLUGINS", "")


class WaylandTest(RealWindowTest):
    """Owns a weston for the class, on the class's X server."""

    OUTPUT = (1024, 768)
    SCALE = 1

    @classmethod
    def setUpClass(cls):
        global no_compositor
        super().setUpClass()
        try:
            cls.weston = Weston(cls.desktop, *cls.OUTPUT, cls.SCALE)
        except NoCompositor as failure:
            no_compositor = str(failure)
            super().tearDownClass()
            raise unittest.SkipTest(no_compositor)

    @classmethod
    def tearDownClass(cls):
        cls.weston.stop()
        super().tearDownClass()

    def setUp(self):
        self.desktop.let_go()
        self.weston.enter()

    def start(self, scale=1):
        run = WaylandBukvyWindow(self.weston, PROGRAM, self.bus.address, self.session)
        self.addCleanup(run.stop)
        # A click on the bare board, as a person gives a new window the
        # focus: on a loaded machine Escape and the close button, when they
        # came first, now and then reached a window weston had not yet
        # activated.
        self.desktop.click(*run.on_screen(ON_BACKGROUND))
        run.park()
        return run

    def assertSamePicture(self, before, after, message):
        # The word line's frame shows whether the window has the keyboard,
        # and weston moves the keyboard as it sees fit: wl-paste takes it to
        # read the clipboard, and with one processor for everything the
        # window now and then is without it in one picture and has it in the
        # next, or the other way round. No drag or key under test moves it;
        # the word line's text is checked on its own.
        line = WORD_LINE.scaled(self.SCALE).pixels()
        super().assertSamePicture(before.filled(line, WHITE), after.filled(line, WHITE), message)


def read_captions(weston, bus):
    """The three captions as one run draws them: at start, once a drag
    has entered the word line, and once it has left it by the drop."""
    run = WaylandBukvyWindow(weston, PROGRAM, bus)
    try:
        # The click start() gives too: on two busy processors weston now and
        # then left the new window inactive, its caption grey, for a minute.
        weston.desktop.click(*run.on_screen(ON_BACKGROUND))
        run.park()
        first = wait_until(run.caption, 5)
        if not first:
            raise AssertionError("the title bar shows no caption at start")
        run.press_at(tile_handle(7))
        run.glide(tile_handle(7), ON_WORD_LINE)
        entered = wait_until(lambda: other_caption(run, first), 5)
        run.release()
        left = wait_until(lambda: other_caption(run, entered), 5)
    finally:
        run.stop()
    if not (first and entered and left):
        raise AssertionError("the title bar's caption did not change as a drag entered and left the word line")
    return {START: first, ENTERED: entered, LEFT: left}


def word_line_frame(picture):
    """The word line's outermost pixel, which its focus frame colours while
    the window has the keyboard."""
    return picture.pixel(WORD_LINE.x, WORD_LINE.y + WORD_LINE.height // 2)


def other_caption(run, than):
    caption = run.caption()
    return caption if caption and caption.points != than.points else None


class WaylandDesktopTest(DragsThatDropNothing, WaylandTest):
    """The window on weston's desktop at scale 1: drawn as designed, its
    captions in the title bar Qt draws, the drags, the keys and the title
    bar's close button."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # What each caption looks like here, so that later ones can be told
        # apart; test_captions_read_as_written checks they are the right ones.
        # unittest does not tear down a class whose set-up failed: without
        # this its X server, bus and weston ran on.
        try:
            cls.captions = read_captions(cls.weston, cls.bus.address)
        except BaseException:
            super().tearDownClass()
            raise

    def run_until_the_loop_ends(self, status, session=None):
        """Runs the program on weston with the test plugin that ends its
        message loop with status soon after its window is up; its exit
        status and what it said."""
        runtime = tempfile.mkdtemp(prefix="bukvy-e2e-runtime-")
        self.addCleanup(shutil.rmtree, runtime, True)
        env = clean_environment(self.desktop.name, 1, self.bus.address)
        del env["DISPLAY"]
        env.update(self.weston.client_environment(), QT_QPA_PLATFORM="wayland", XDG_RUNTIME_DIR=runtime,
                   QT_PLUGIN_PATH=TEST_PLUGINS)
        env.update(session or {})
        done = subprocess.run([PROGRAM, "-plugin", f"bukvyexitstatus:{status}"], env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
        return done.returncode, done.stderr.decode(errors="replace")

    def test_exit_status_is_the_message_loops(self):
        for status in (3, 0, 200):
            returned, said = self.run_until_the_loop_ends(status)
            self.assertEqual(returned, status, f"the loop ended with {status}; the program said: {said}")

    def test_app_id_names_the_desktop_file(self):
        """The app id weston is given (libwayland's log of the requests the
        program sends, "xdg_toplevel@N" or, from libwayland 1.23 on,
        "xdg_toplevel#N") is the desktop file's name, by which GNOME and KDE
        find the window's icon and its place in the dock."""
        _, said = self.run_until_the_loop_ends(0, {"WAYLAND_DEBUG": "client"})
        app_ids = set(re.findall(r'xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)', said))
        self.assertEqual(app_ids, {os.path.basename(DESKTOP_FILE)[:-len(".desktop")]},
                         "weston was given another app id, or none")

    def assertTitle(self, run, caption, message="the title bar shows another caption"):
        # Read from the title bar Qt draws, by the ink of each caption.
        def likeness():
            seen = run.caption()
            return {name: seen.likeness(glyph) if seen else 0 for name, glyph in self.captions.items()}
        wait_until(lambda: likeness()[caption] > 0.97, 5)
        seen = likeness()
        nearest = max(seen, key=seen.get)
        self.assertTrue(seen[caption] > 0.97 and nearest == caption,
                        f"{message}: it looks most like {nearest!r} ({seen})")

    def test_captions_read_as_written(self):
        start, entered, left = (self.captions[name] for name in (START, ENTERED, LEFT))
        for one, other in ((START, ENTERED), (START, LEFT), (ENTERED, LEFT)):
            self.assertLess(self.captions[one].likeness(self.captions[other]), 0.9,
                            f"{one!r} and {other!r} look alike in the title bar")
        # Form1 has a capital and a digit; the others only small letters.
        self.assertLess(start.top, entered.top, "the caption at start has no capital")
        self.assertGreater(start.height, entered.height, "the caption at start is no taller than ' вошли '")
        # Eight letters against five, one of them reaching below the line (у).
        self.assertGreater(left.width, 1.3 * entered.width, "' покинули ' is not much wider than ' вошли '")
        self.assertEqual(left.top, entered.top, "' покинули ' and ' вошли ' are not small letters alike")
        self.assertGreater(left.top + left.height, entered.top + entered.height, "nothing in ' покинули ' descends")

    def test_board_is_drawn_as_designed_at_start(self):
        run = self.start()
        self.assertEqual(run.inside_size(), (CLIENT.width, CLIENT.height), "the window's inside has another size")
        self.assertTitle(run, START)
        picture = run.settled_picture()
        stray = self.stray_background(run, picture)
        self.assertFalse(stray, f"the background has {len(stray)} pixels that are not black, e.g. {stray[:3]}")
        self.assertTrue(run.word_line_looks_empty(picture), "the word line shows text at start-up")
        strays = run.word_line_strays(run.picture())
        self.assertEqual(len(strays), 0, f"the word line has {len(strays)} pixels in colours a text box here has "
                                         f"not, e.g. {strays[:3]}")
        for index in range(1, TILE_COUNT + 1):
            self.assertTrue(run.tile_showing(picture, index), f"no letter at tile {index}, {tile_place(index)}")
            colour = run.band_colour(picture, index)
            self.assertTrue(in_range(colour), f"tile {index} is drawn in {colour}, darker than 56 in some part")
        spare = [colour for colour in picture.crop(*run.area(SPARE_TILE).pixels()).colours() if colour != (0, 0, 0)]
        self.assertEqual(most_common_colour(spare), YELLOW, "the spare tile's letter is not yellow")
        self.assertEqual(run.strip_columns(picture), 1, "the strip does not show one cell")
        self.assertIsNone(run.strip_glyph(picture, 0), "the strip's cell is not empty")

    def test_drag_onto_word_line_shows_both_captions_and_appends(self):
        run = self.start()
        before = run.settled_picture()
        run.press_at(tile_handle(7))
        run.glide(tile_handle(7), ON_WORD_LINE)
        self.assertTitle(run, ENTERED)
        run.release()
        self.assertTitle(run, LEFT)
        band = run.area(tile_band(7)).pixels()
        self.assertNotEqual(run.settled_picture().crop(*band).rgb, before.crop(*band).rgb,
                            "the dropped tile is still there")
        text = run.word_line_text()
        self.assertIsNotNone(text, "Copy in the word line's menu put nothing into the clipboard")
        self.assertEqual(len(text), 1, f"the word line holds {text!r}, not one letter")
        self.assertIn(text, LETTERS, "the word line holds no capital А..Я")

    def give_the_keyboard_to_another_window(self, run):
        """Opens another client's window, which takes the keyboard, and
        drags it into the corner of the desktop farthest from the program's
        window."""
        other, changed = self.weston.other_window()
        self.addCleanup(end_process, other)
        # The flower is what changed but for the title bar, the word line
        # and the strip, which show the window has lost the keyboard.
        frame = (run.frame.x - self.weston.x, run.frame.y - self.weston.y)
        board = run.area(TILE_BLOCK)
        ox, oy = run.origin()[0] - self.weston.x, run.origin()[1] - self.weston.y
        inside = lambda x, y: (frame[0] <= x < frame[0] + run.frame.width and frame[1] <= y < frame[1] + run.frame.height)
        flower = [(x, y) for x, y in changed if not inside(x, y)
                  or (ox + board.x <= x < ox + board.x + board.width and oy + board.y <= y < oy + board.y + board.height)]
        self.assertTrue(flower, "weston's flower drew nothing")
        centre = (sum(x for x, _ in flower) // len(flower), sum(y for _, y in flower) // len(flower))
        middle = (frame[0] + run.frame.width // 2, frame[1] + run.frame.height // 2)
        corner = max(((10, 10), (self.weston.size[0] - 10, 10), (10, self.weston.size[1] - 10),
                      (self.weston.size[0] - 10, self.weston.size[1] - 10)),
                     key=lambda point: abs(point[0] - middle[0]) + abs(point[1] - middle[1]))
        start = (self.weston.x + centre[0], self.weston.y + centre[1])
        self.desktop.move(*start)
        self.desktop.press()
        self.desktop.glide(start, (self.weston.x + corner[0], self.weston.y + corner[1]))
        self.desktop.release()
        run.park()

    def test_drag_that_starts_with_the_press_activating_the_window(self):
        """A press on a tile while another window has the keyboard both
        activates the window and starts a drag: weston tells Qt of the
        activation with a configure, which Qt passes on as a change of the
        window's state, and the drag goes on to its drop."""
        run = self.start()
        active = word_line_frame(run.picture())
        board = run.picture().crop(*run.area(TILE_BLOCK).pixels())
        self.give_the_keyboard_to_another_window(run)
        self.assertEqual(run.picture().crop(*run.area(TILE_BLOCK).pixels()).rgb, board.rgb,
                         "the other window hides tiles")
        self.assertTrue(wait_until(lambda: word_line_frame(run.picture()) != active, 5),
                        "the window kept the keyboard when another window appeared")
        run.press_at(tile_handle(7))
        self.assertTrue(wait_until(lambda: word_line_frame(run.picture()) == active, 5),
                        "the press on a tile did not activate the window")
        run.glide(tile_handle(7), ON_WORD_LINE)
        self.assertTitle(run, ENTERED)
        run.release()
        self.assertTitle(run, LEFT)
        text = run.word_line_text()
        self.assertEqual(len(text or ""), 1, f"the word line holds {text!r}, not one letter")
        self.assertIn(text, LETTERS, "the word line holds no capital А..Я")

    def test_caption_shows_at_once_when_a_drag_enters_the_word_line(self):
        """The title bar shows the new caption in the frame the drag enters
        the word line in, not with whatever the window draws next."""
        run = self.start()
        delays = []
        for index in range(1, 8):
            below = (ON_WORD_LINE[0], WORD_LINE.y + WORD_LINE.height + 6)
            run.press_at(tile_handle(index))
            run.glide(tile_handle(index), below)
            bar = run.title_bar()
            before = self.desktop.grab(*bar).rgb
            time.sleep(0.1)
            self.desktop.move(*run.on_screen(ON_WORD_LINE))
            moved = time.monotonic()
            wait_until(lambda: self.desktop.grab(*bar).rgb != before, 5, 0.002)
            delays.append(time.monotonic() - moved)
            self.assertTitle(run, ENTERED)
            run.release()
            self.assertTitle(run, LEFT)
        shown = ", ".join(f"{delay * 1000:.0f}" for delay in delays)
        print(f"the caption showed {shown} ms after the pointer entered the word line")
        # The window's next frame of its own comes with the caret's blink,
        # a third of a second and more later; a loaded machine is slow too.
        self.assertLess(statistics.median(delays), 0.1, f"the caption showed {shown} ms after the pointer entered")

    def test_drops_onto_strip_fill_its_cells(self):
        run = self.start()
        glyphs = [run.take_spare_tile(ON_STRIP), run.take_tile(16, ON_STRIP)]
        self.assertTrue(all(glyphs), "a tile did not leave the board for the strip")
        self.assertEqual(glyphs[0].colour, YELLOW, "what went to the strip first was not the yellow spare tile")
        picture = run.settled_picture()
        self.assertEqual(run.strip_columns(picture), 3, "the strip did not grow by one cell a drop")
        for column, glyph in enumerate(glyphs):
            self.assertGreater(run.strip_glyph(picture, column).shows(glyph), 0.95,
                               f"the strip's cell {column} shows another letter than its tile")
        self.assertIsNone(run.strip_glyph(picture, 2), "the strip's last cell is not empty")
        self.assertTitle(run, START, "the strip changed the caption")

    def test_enter_deals_new_letters_and_keeps_the_strip(self):
        run = self.start()
        self.assertIsNotNone(run.take_spare_tile(ON_STRIP), "the spare tile did not go to the strip")
        for index in (4, 9, 27):
            self.assertIsNotNone(run.take_tile(index, ON_WORD_LINE), f"tile {index} did not leave the board")
        self.assertEqual(len(run.word_line_text()), 3, "the word line does not hold three letters")
        self.assertEnterDealsAndKeepsTheStrip(run)

    def on_screen_keyboard(self, run):
        """Points below the window where weston's desktop shows something
        other than its background, as its on-screen keyboard does when it
        comes up along the bottom of the output."""
        picture = self.weston.grab()
        top = run.frame.y + run.frame.height - self.weston.y
        return [(x, y) for y in range(top, self.weston.size[1], 2) for x in range(0, self.weston.size[0], 2)
                if picture.pixel(x, y) != BACKGROUND]

    def test_no_on_screen_keyboard_comes_up_in_play(self):
        """Weston's on-screen keyboard stays down in drags onto the word
        line after a key, after a click on the word line, and with a key
        typed in the drag: QLineEdit asks for it on every key release and
        click, and weston brought it up once a drag turned the input method
        on."""
        if not self.weston.has_on_screen_keyboard():
            self.skipTest("weston started no on-screen keyboard (weston-keyboard) here")
        run = self.start()
        self.assertFalse(self.on_screen_keyboard(run), "weston's desktop shows something below the window at start")
        for index, before in ((3, "Enter"), (4, "a click on the word line"), (5, "a key in the drag")):
            with self.subTest(before):
                if before == "Enter":
                    run.key("Return")
                elif before == "a click on the word line":
                    self.desktop.click(*run.on_screen(ON_WORD_LINE))
                    run.park()
                run.press_at(tile_handle(index))
                run.glide(tile_handle(index), ON_WORD_LINE)
                self.assertTitle(run, ENTERED)
                if before == "a key in the drag":
                    self.desktop.key("a")
                shown = len(wait_until(lambda: self.on_screen_keyboard(run), 1.5, 0.1) or [])
                run.release()
                self.assertTitle(run, LEFT)
                self.assertEqual(shown, 0, f"weston's on-screen keyboard came up in a drag after {before}: "
                                           f"{shown} points below the window, one in four counted")

    def test_escape_ends_the_program_with_status_0(self):
        run = self.start()
        run.key("Escape")
        self.assertEqual(run.exit_status(), 0, f"Escape did not end the program well; it said: {run.output()}")

    def test_close_button_of_the_title_bar_ends_the_program_with_status_0(self):
        run = self.start()
        button = run.close_button()
        self.desktop.move(*button)
        # Qt's title bar missed clicks quicker than a hand's, of 30 ms.
        time.sleep(0.2)
        self.desktop.press()
        time.sleep(0.2)
        self.desktop.release()
        self.assertEqual(run.exit_status(), 0, f"the close button did not end the program well: {run.output()}")


class WaylandScaleTest(WaylandTest):
    """The window on a weston whose output is scaled by 2: everything where
    and as big as the designed layout on X, exactly doubled."""

    OUTPUT = (600, 480)
    SCALE = 2

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # The designed layout as the program draws it on the X server itself,
        # its window above weston's.
        cls.designed = measure_designed_layout(cls.desktop, cls.bus)
        # Weston activates the window, and the word line, which has the
        # focus, draws its focus frame on its outermost pixels: the whole
        # designed rectangle. On the bare X server nothing activates it.
        cls.designed["word line"] = WORD_LINE

    assertScaled = ScaleTest.assertScaled

    def test_layout_at_output_scale_two(self):
        run = self.start()
        self.assertEqual(run.inside_size(), (2 * CLIENT.width, 2 * CLIENT.height),
                         "the window's inside is not twice the designed size")
        picture = run.settled_picture()
        missing = run.hidden_tiles(picture)
        self.assertFalse(missing, f"at scale 2 tiles {missing} are not in their places")
        stray = self.stray_background(run, picture)
        self.assertFalse(stray, f"at scale 2 {len(stray)} pixels are drawn outside the controls' places")
        self.assertScaled(measure_layout(run), 2)


class LostCompositorTest(RealWindowTest):
    """Weston ending under the program, as a crash of the compositor would,
    idle and in the middle of a drag: the program ends on its own with a
    failure and one line saying why. Each test has a weston of its own."""

    def start_on_own_weston(self):
        global no_compositor
        try:
            weston = Weston(self.desktop, *WaylandTest.OUTPUT)
        except NoCompositor as failure:
            no_compositor = str(failure)
            raise unittest.SkipTest(no_compositor)
        self.addCleanup(weston.stop)
        self.desktop.let_go()
        weston.enter()
        run = WaylandBukvyWindow(weston, PROGRAM, self.bus.address)
        self.addCleanup(run.stop)
        self.desktop.click(*run.on_screen(ON_BACKGROUND))
        run.park()
        return weston, run

    def assertEndsWithOneLine(self, weston, run):
        weston.process.kill()
        weston.process.wait()
        status = run.exit_status()
        said = run.said()
        self.assertIsNotNone(status, f"the program runs on without its compositor; it said: {said}")
        # A negative status is a signal's: a crash, not an exit of its own.
        self.assertGreater(status, 0, f"the program ended with status {status}; it said: {said}")
        # One thing to say: Qt 6.4.2's Wayland plugin says it from each of
        # its threads that finds the connection broken, now and then from two
        # at once before the first ends the process, so the same line may
        # stand twice.
        self.assertEqual(len(set(said.splitlines())), 1, f"the program said more than one thing: {said}")
        self.assertIn("Wayland connection", said, "the program did not say it lost its compositor")

    def test_lost_compositor_ends_the_program_with_one_line(self):
        weston, run = self.start_on_own_weston()
        self.assertEndsWithOneLine(weston, run)

    def test_lost_compositor_in_the_middle_of_a_drag_ends_the_program_with_one_line(self):
        weston, run = self.start_on_own_weston()
        first = wait_until(run.caption, 5)
        run.press_at(tile_handle(7))
        run.glide(tile_handle(7), ON_WORD_LINE)
        self.assertIsNotNone(wait_until(lambda: other_caption(run, first), 5),
                             "the caption did not change as the drag entered the word line")
        self.assertEndsWithOneLine(weston, run)


def main():
    program = unittest.main(exit=False, verbosity=2)
    skipped = tst_real_window.no_x_server or no_compositor
    if skipped:
        print(f"SKIP: no Wayland desktop could be started: {skipped}")
        sys.exit(SKIPPED)
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
