# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""End-to-end tests: bukvy in a real X window, used and judged as a person
would, through the X server alone.

Each test class gets its own Xvfb; each test starts the program afresh.
The program is named by the BUKVY environment variable; pictures the tests
keep go to BUKVY_E2E_OUTPUT, or the current folder. Exits with status 77,
which CTest reports as skipped, when no X server can be started at all.
"""

import collections
import os
import sys
import unittest

from bukvy_window import (Glyph, ink, BLACK, CELL_HEIGHT, CELL_PITCH, CELL_WIDTH, CLIENT, LETTERS, ON_BACKGROUND, ON_STRIP,
                          ON_WORD_LINE, OUTER_SIZE, SPARE_TILE, STRIP, TILE_BLOCK, TILE_COUNT, WORD_LINE, YELLOW,
                          BukvyWindow, Rect,
                          most_common_colour, non_black, tile_band, tile_handle, tile_place)
from xsession import Desktop, NoXServer, SessionBus, WindowManager, XServer, wait_until

PROGRAM = os.environ.get("BUKVY", "bukvy")
# The desktop file the tree installs, which the window must name to the desktop.
DESKTOP_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                            "io.github.bukvy.Bukvy.desktop")
OUTPUT = os.environ.get("BUKVY_E2E_OUTPUT", os.getcwd())
SKIPPED = 77
no_x_server = None


def in_range(colour):
    return all(56 <= component <= 255 for component in colour)


class RealWindowTest(unittest.TestCase):
    """Owns an X server and a session bus for the class and the program runs
    of each test."""

    @classmethod
    def setUpClass(cls):
        global no_x_server
        try:
            cls.server = XServer()
        except NoXServer as failure:
            no_x_server = str(failure)
            raise unittest.SkipTest(no_x_server)
        try:
            cls.bus = SessionBus(cls.server.name)
        except AssertionError:
            cls.server.stop()
            raise
        cls.desktop = Desktop(cls.server.name)

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()
        cls.bus.stop()
        cls.server.stop()

    # What the desktop's session adds to the program's environment.
    session = {}

    def start(self, scale=1):
        run = BukvyWindow(self.desktop, PROGRAM, scale, self.bus.address, self.session)
        self.addCleanup(run.stop)
        return run

    def setUp(self):
        # The pointer starts away from where any window appears, no button held.
        self.desktop.let_go()
        self.desktop.move(0, 0)

    def assertTitle(self, run, title, message="the title bar shows another caption"):
        wait_until(lambda: run.title() == title, 5)
        self.assertEqual(run.title(), title, message)

    def assertWordLine(self, run, text):
        self.assertEqual(run.word_line_text(), text, "the word line holds other text")

    def centred_origin(self):
        """Where centring on the screen puts the designed frame's corner."""
        return ((self.desktop.width - OUTER_SIZE[0]) // 2, (self.desktop.height - OUTER_SIZE[1]) // 2)

    def stray_background(self, run, picture):
        """The colours other than black of the bare background: the picture
        with everything the layout puts on the window painted black."""
        for rect in (WORD_LINE, SPARE_TILE, STRIP, TILE_BLOCK):
            picture = picture.filled(run.area(rect).pixels(1), BLACK)
        return [colour for colour in picture.colours() if colour != BLACK]

    def assertEnterDealsAndKeepsTheStrip(self, run):
        """Presses Enter and checks the deal: the word line emptied, every tile
        and the spare tile back on the board, the strip as it was."""
        strip = run.settled_picture().crop(*run.area(STRIP).pixels())
        run.key("Return")
        self.assertTrue(wait_until(lambda: run.word_line_looks_empty(run.picture()), 5),
                        "Enter did not empty the word line")
        picture = run.settled_picture()
        hidden = run.hidden_tiles(picture)
        self.assertFalse(hidden, f"after Enter tiles {hidden} are still missing")
        self.assertEqual(picture.crop(*run.area(STRIP).pixels()).rgb, strip.rgb, "Enter changed the strip")
        self.assertIn(YELLOW, picture.crop(*run.area(SPARE_TILE).pixels()).colours(),
                      "Enter did not bring back the spare tile")

    def assertSamePicture(self, before, after, message):
        changed = [(x, y) for y in range(after.height) for x in range(after.width)
                   if before.pixel(x, y) != after.pixel(x, y)]
        if changed:
            self.fail(f"{message}: {len(changed)} pixels changed, the first at {changed[:3]}")


class StartUpTest(RealWindowTest):
    """The window as it first appears."""

    def test_window_is_centred_titled_and_sized_as_designed(self):
        run = self.start()
        x, y, width, height = self.desktop.geometry(run.window)
        self.assertEqual((width, height), (CLIENT.width, CLIENT.height), "the window's inside has another size")
        # No window manager draws a frame here, so the window's inside sits
        # where the designed frame's corner would.
        self.assertEqual((x, y), self.centred_origin(), "the window is not centred on the screen")
        self.assertTitle(run, "Form1")

    def test_window_class_names_the_desktop_file(self):
        """A desktop finds an X window's desktop file, its icon and its place
        in the dock, by the window's class: the file's StartupWMClass or its
        name."""
        run = self.start()
        with open(DESKTOP_FILE, encoding="utf-8") as entry:
            names = {line.split("=", 1)[1].strip() for line in entry if line.startswith("StartupWMClass=")}
        names.add(os.path.basename(DESKTOP_FILE)[:-len(".desktop")])
        instance, window_class = run.window.get_wm_class()
        self.assertIn(window_class, names, f"the window's class {window_class!r} names no desktop file")

    def test_window_appears_promptly(self):
        run = self.start()
        self.assertLess(run.shown - run.started, 5, "the window took long to appear")

    def test_background_is_black_around_the_controls(self):
        run = self.start()
        stray = self.stray_background(run, run.settled_picture())
        self.assertEqual(len(stray), 0, f"the background has {len(stray)} pixels that are not black, e.g. {stray[:3]}")

    def test_word_line_is_an_empty_text_box(self):
        run = self.start()
        run.settled_picture()
        picture = run.picture()
        strays = run.word_line_strays(picture)
        self.assertEqual(len(strays), 0, f"the word line has {len(strays)} pixels in colours a text box here has "
                                         f"not, e.g. {strays[:3]}; a text box has {sorted(run.text_box.inside)[:4]}")
        self.assertTrue(run.word_line_looks_empty(picture), "the word line shows text at start-up")

    def test_thirty_tiles_in_six_columns_of_five_in_bright_colours(self):
        run = self.start()
        picture = run.settled_picture()
        for index in range(1, TILE_COUNT + 1):
            self.assertTrue(run.tile_showing(picture, index), f"no letter at tile {index}, {tile_place(index)}")
            colour = run.band_colour(picture, index)
            self.assertTrue(in_range(colour), f"tile {index} is drawn in {colour}, darker than 56 in some part")
        gaps = [Rect(200, 60, 120, 240), Rect(8, 237, 192, 60)]
        for gap in gaps:
            area = run.area(gap).pixels()
            stray = [colour for colour in picture.crop(*area).colours() if colour != BLACK]
            self.assertFalse(stray, f"something is drawn outside the six columns of five, in {gap}")

    def test_spare_tile_shows_a_yellow_letter_on_black(self):
        run = self.start()
        picture = run.settled_picture()
        area = run.area(SPARE_TILE).pixels()
        colours = [colour for colour in picture.crop(*area).colours() if colour != BLACK]
        self.assertGreater(len(colours), 50, "the spare tile shows no letter")
        self.assertEqual(most_common_colour(colours), YELLOW, "the spare tile's letter is not yellow")
        self.assertEqual(most_common_colour(picture.crop(*area).colours()), BLACK, "the spare tile is not black")
        # Yellow drawn on black, its edges smoothed: every pixel is between the two.
        strays = [colour for colour in picture.crop(*area).colours() if colour[0] != colour[1] or colour[2] != 0]
        self.assertEqual(len(strays), 0, f"the spare tile has {len(strays)} pixels that are not yellow on black, "
                                         f"e.g. {strays[:3]}")

    def test_strip_shows_one_empty_cell(self):
        run = self.start()
        picture = run.settled_picture()
        self.assertEqual(run.strip_columns(picture), 1, "the strip does not show one cell")
        self.assertIsNone(run.strip_glyph(picture, 0), "the strip's cell is not empty")
        inside = run.strip_inside(picture)
        cell = Rect(inside.x + 2, inside.y + 2, CELL_WIDTH - 4, min(CELL_HEIGHT, inside.height) - 4)
        right = Rect(inside.x + CELL_PITCH + 2, inside.y + 2, inside.width - CELL_PITCH - 4, inside.height - 4)
        self.assertEqual(set(picture.crop(*right).colours()), {run.text_box.base},
                         f"the strip after its one cell is not in a text box's colour, {run.text_box.base}")
        # The current cell, drawn selected.
        self.assertLessEqual(set(picture.crop(*cell).colours()), run.text_box.highlights,
                             f"the strip's cell is not in a selection's colours, {sorted(run.text_box.highlights)}")

    def test_a_second_run_has_other_colours(self):
        colours = []
        for _ in range(2):
            run = self.start()
            picture = run.settled_picture()
            colours.append([run.band_colour(picture, index) for index in range(1, TILE_COUNT + 1)])
            run.key("Escape")
            self.assertEqual(run.exit_status(), 0, "Escape did not end the program")
        self.assertTrue(colours[0] != colours[1], f"two runs drew their tiles in the same colours, {colours[0][:3]}...")


class DragsThatDropNothing:
    """Drags that end with no drop, for a test class of a desktop: the
    window stays as it was and the program goes on."""

    def test_drop_on_background_changes_nothing(self):
        run = self.start()
        run.take_tile(30, ON_WORD_LINE)
        word = run.word_line_text()
        before = run.settled_picture()
        run.drag(tile_handle(1), ON_BACKGROUND)
        # The word line answers only once the program has handled the drop.
        self.assertWordLine(run, word)
        self.assertSamePicture(before, run.settled_picture(), "a drop on the background changed the window")

    def test_escape_cancels_a_drag(self):
        run = self.start()
        run.take_tile(30, ON_WORD_LINE)
        word = run.word_line_text()
        before = run.settled_picture()
        run.press_at(tile_handle(2))
        run.glide(tile_handle(2), ON_WORD_LINE)
        self.assertTitle(run, " вошли ")
        self.desktop.key("Escape")
        self.assertTitle(run, " покинули ")
        run.release()
        self.assertWordLine(run, word)
        self.assertSamePicture(before, run.settled_picture(), "a cancelled drag changed the window")
        self.assertIsNone(run.exit_status(0), "Escape during a drag ended the program")


class DragTest(DragsThatDropNothing, RealWindowTest):
    """Dragging tiles onto the word line, the strip and elsewhere."""

    def test_drag_onto_word_line_reports_entering_and_leaving_and_appends(self):
        run = self.start()
        before = run.settled_picture()
        run.press_at(tile_handle(7))
        run.glide(tile_handle(7), ON_WORD_LINE)
        self.assertTitle(run, " вошли ")
        self.desktop.release()
        self.assertTitle(run, " покинули ")
        text = run.word_line_text()
        self.assertEqual(len(text), 1, f"the word line holds {text!r}, not one letter")
        self.assertIn(text, LETTERS, "the word line holds no capital А..Я")
        band = run.area(tile_band(7)).pixels()
        self.assertNotEqual(run.settled_picture().crop(*band).rgb, before.crop(*band).rgb,
                            "the dropped tile is still there")

    def test_drops_onto_word_line_append_in_order(self):
        run = self.start()
        letters = ""
        for index in (1, 12, 30):
            self.assertIsNotNone(run.take_tile(index, ON_WORD_LINE), f"tile {index} did not leave the board")
            text = run.word_line_text()
            self.assertEqual(text[:-1], letters, "a drop changed what the word line held before")
            self.assertIn(text[-1:], LETTERS, f"the drop of tile {index} added no capital А..Я")
            letters = text
        self.assertEqual(len(letters), 3)

    def test_spare_tile_drops_its_letter_onto_word_line(self):
        run = self.start()
        glyph = run.take_spare_tile(ON_WORD_LINE)
        self.assertIsNotNone(glyph, "the spare tile did not leave the window")
        self.assertEqual(glyph.colour, YELLOW, "what vanished was not the yellow spare tile")
        self.assertTitle(run, " покинули ")
        self.assertWordLine(run, "А")

    def test_spare_tile_drops_its_letter_onto_strip(self):
        run = self.start()
        glyph = run.take_spare_tile(ON_STRIP)
        self.assertIsNotNone(glyph, "the spare tile did not leave the window")
        picture = run.settled_picture()
        self.assertEqual(run.strip_columns(picture), 2, "the strip did not grow by one cell")
        self.assertGreater(run.strip_glyph(picture, 0).shows(glyph), 0.95, "the strip's cell shows another letter")

    def test_drops_onto_strip_fill_its_cells_in_order(self):
        run = self.start()
        glyphs = []
        for index in (3, 16, 25):
            glyph = run.take_tile(index, ON_STRIP)
            self.assertIsNotNone(glyph, f"tile {index} did not leave the board")
            glyphs.append(glyph)
            picture = run.settled_picture()
            self.assertEqual(run.strip_columns(picture), len(glyphs) + 1, "the strip did not grow by one cell")
            self.assertIsNone(run.strip_glyph(picture, len(glyphs)), "the strip's last cell is not empty")
        for column, glyph in enumerate(glyphs):
            drawn = run.strip_glyph(picture, column)
            self.assertIsNotNone(drawn, f"the strip's cell {column} is empty")
            likeness = [drawn.shows(dropped) for dropped in glyphs]
            self.assertGreater(likeness[column], 0.95, f"cell {column} shows another letter than its tile")
            self.assertEqual(max(likeness), likeness[column], f"cell {column} looks more like another tile")
        self.assertTitle(run, "Form1")

class KeyboardTest(RealWindowTest):
    """Typing, Enter and Escape."""

    def test_typing_changes_nothing(self):
        run = self.start()
        run.take_tile(30, ON_WORD_LINE)
        word = run.word_line_text()
        before = run.settled_picture()
        for key in ("a", "z", "1", "comma", "space", "BackSpace", "Delete", "Tab", "Left", "Home", "Up"):
            run.key(key)
        run.key("v", ["Control_L"])
        run.key("Tab", ["Shift_L"])
        self.assertWordLine(run, word)
        self.assertSamePicture(before, run.settled_picture(), "typing changed the window")

    def test_enter_deals_new_letters_in_the_same_colours_and_keeps_the_strip(self):
        run = self.start()
        spare = run.take_spare_tile(ON_STRIP)
        self.assertIsNotNone(spare, "the spare tile did not go to the strip")
        rounds = []
        for deal in range(2):
            colours = []
            for index in range(1, TILE_COUNT + 1):
                glyph = run.take_tile(index, ON_WORD_LINE)
                self.assertIsNotNone(glyph, f"tile {index} of deal {deal + 1} did not leave the board")
                self.assertTrue(in_range(glyph.colour), f"tile {index} is drawn in {glyph.colour}")
                colours.append(glyph.colour)
            text = run.word_line_text()
            self.assertEqual(len(text), TILE_COUNT, f"the word line holds {text!r}, not thirty letters")
            self.assertTrue(set(text) <= set(LETTERS), f"the word line holds {text!r}, not only capitals А..Я")
            rounds.append((text, colours))
            self.assertEnterDealsAndKeepsTheStrip(run)
        self.assertNotEqual(rounds[0][0], rounds[1][0], "Enter dealt the same thirty letters again")
        self.assertEqual(rounds[0][1], rounds[1][1], "Enter changed the tiles' colours")
        self.assertTitle(run, " покинули ")


class WordLineMenuTest(RealWindowTest):
    """To the mouse the word line is an ordinary edit box."""

    def test_select_all_and_copy_in_its_menu_copy_the_word(self):
        run = self.start()
        for index in (5, 6, 7):
            run.take_tile(index, ON_WORD_LINE)
        copied = run.copy_word_line_by_menu()
        self.assertIsNotNone(copied, "the menu copied nothing")
        self.assertEqual(len(copied), 3, f"the menu copied {copied!r}, not three letters")
        # Read after the copy: the double-click selects the word, and Select
        # All is greyed out while everything is selected.
        self.assertWordLine(run, copied)


class ClosingTest(RealWindowTest):
    """The ways the program ends."""

    def test_escape_ends_the_program_with_status_0(self):
        run = self.start()
        run.key("Escape")
        self.assertEqual(run.exit_status(), 0, f"Escape did not end the program well; it said: {run.output()}")

    def test_close_request_from_title_bar_ends_the_program_with_status_0(self):
        run = self.start()
        self.desktop.ask_to_close(run.window)
        self.assertEqual(run.exit_status(), 0, f"closing did not end the program well; it said: {run.output()}")


class WindowManagerTest(RealWindowTest):
    """The window under a real window manager, openbox: the frame around the
    window is placed as designed, the window works in it, and its close
    button ends the program."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.window_manager = WindowManager(cls.desktop)

    @classmethod
    def tearDownClass(cls):
        cls.window_manager.stop()
        super().tearDownClass()

    def frame(self, run):
        """The frame's place and size on the screen, and how thick its
        sides are: left, right, top, bottom."""
        framed = wait_until(lambda: self.desktop.property(run.window, "_NET_FRAME_EXTENTS")
                            and self.desktop.frame(run.window) != run.window, 10)
        self.assertTrue(framed, "the window manager put no frame around the window")
        # The frame is settled once the window's inside sits within it.
        extents = self.desktop.property(run.window, "_NET_FRAME_EXTENTS")
        frame = self.desktop.frame(run.window)
        wait_until(lambda: self.desktop.geometry(run.window)[:2] == tuple(
            a + b for a, b in zip(self.desktop.geometry(frame)[:2], (extents[0], extents[2]))), 5)
        return Rect(*self.desktop.geometry(frame)), extents

    def test_frame_is_placed_centred_on_the_screen(self):
        run = self.start()
        frame, _ = self.frame(run)
        self.assertEqual((frame.x, frame.y), self.centred_origin(), f"the frame {frame} is not where centring puts it")
        self.assertEqual(self.desktop.property(run.window, "_NET_WM_VISIBLE_NAME", self.desktop.atom("UTF8_STRING")),
                         list(b"Form1"), "the frame's title is not Form1")

    def test_window_in_its_frame_takes_drags_and_keys(self):
        run = self.start()
        frame, _ = self.frame(run)
        for index in (1, 8, 14, 22, 29):
            self.assertIsNotNone(run.take_tile(index, ON_WORD_LINE), f"tile {index} did not leave the board")
        for index in (10, 17):
            self.assertIsNotNone(run.take_tile(index, ON_STRIP), f"tile {index} did not leave the board")
        self.assertTitle(run, " покинули ")
        # The README's picture of the window.
        self.desktop.move(frame.x + frame.width + 50, frame.y)
        run.settled_picture()
        self.desktop.grab(*frame).save_png(os.path.join(OUTPUT, "bukvy.png"))
        word = run.word_line_text()
        self.assertEqual(len(word), 5, f"the word line holds {word!r}, not five letters")
        run.desktop.key("Return")
        self.assertTrue(wait_until(lambda: run.word_line_looks_empty(run.picture()), 5), "Enter did not deal")

    def test_close_button_of_the_frame_ends_the_program_with_status_0(self):
        run = self.start()
        frame, extents = self.frame(run)
        # Openbox's default theme puts the close button last on the title
        # bar, a square as high as the bar.
        title_height = extents[2]
        self.desktop.click(frame.x + frame.width - extents[1] - title_height // 2, frame.y + title_height // 2)
        self.assertEqual(run.exit_status(), 0, f"the close button did not end the program well: {run.output()}")


def bounding_box(points):
    if not points:
        return None
    left, top = min(x for x, _ in points), min(y for _, y in points)
    return Rect(left, top, max(x for x, _ in points) + 1 - left, max(y for _, y in points) + 1 - top)


def drawn_box(picture, area):
    """The bounding box of what is not black in area."""
    return bounding_box(non_black(picture, area))


def measure_layout(run):
    """Where the window draws its controls and how big its letters are, in
    the window's pixels, with the spare tile's А on the strip and then on
    the word line."""
    picture = run.settled_picture()
    sizes = {"window": Rect(0, 0, *run.inside_size())}
    for name, rect in (("word line", WORD_LINE), ("strip", STRIP), ("spare tile's letter", SPARE_TILE)):
        sizes[name] = drawn_box(picture, run.area(Rect(rect.x - 4, rect.y - 4, rect.width + 8, rect.height + 8)))
    # Most capitals start and end on the same rows; a few reach lower (Д, Ц,
    # Щ) or higher (Й), into a neighbour's band too. The commonest rows are
    # the capitals' top and foot.
    tops, feet = collections.Counter(), collections.Counter()
    for index in range(1, TILE_COUNT + 1):
        band = run.area(tile_band(index)).pixels()
        letter = drawn_box(picture, band)
        tops[letter.y - band.y] += 1
        feet[letter.y + letter.height - band.y] += 1
    sizes["letters' top in their tiles"] = tops.most_common(1)[0][0]
    sizes["letter height"] = feet.most_common(1)[0][0] - tops.most_common(1)[0][0]
    run.take_spare_tile(ON_STRIP)
    glyph = run.strip_glyph(run.settled_picture(), 0)
    sizes["strip's letter"] = Rect(glyph.left, glyph.top, glyph.width, glyph.height)
    run.key("Return")
    wait_until(lambda: YELLOW in run.picture().crop(*run.area(SPARE_TILE).pixels()).colours(), 5)
    run.take_spare_tile(ON_WORD_LINE)
    sizes["word line's letter"] = bounding_box(run.word_line_ink())
    return sizes


def measure_designed_layout(desktop, bus):
    """measure_layout of the window at the designed size, drawn on the X
    server of desktop itself."""
    run = BukvyWindow(desktop, PROGRAM, 1, bus.address)
    try:
        return measure_layout(run)
    finally:
        run.stop()


class ScaleTest(RealWindowTest):
    """The window at 1.5 and 2 times the designed size: everything where and
    as big as at the designed size, times the scale factor."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.designed = measure_designed_layout(cls.desktop, cls.bus)

    def assertScaled(self, scaled, factor):
        """Every measure is the designed one times the factor, give or take
        2 pixels of rounding and of hinting the letters' outlines."""
        for name, designed in self.designed.items():
            seen = scaled[name]
            if isinstance(designed, Rect):
                expected = Rect(*(factor * value for value in designed))
                off = max(abs(a - b) for a, b in zip(seen, expected))
            else:
                expected = factor * designed
                off = abs(seen - expected)
            self.assertLessEqual(off, 2, f"at {factor}x the {name} measures {seen}, not about {expected}")

    def check_scale(self, factor):
        run = self.start(factor)
        picture = run.settled_picture()
        missing = run.hidden_tiles(picture)
        self.assertFalse(missing, f"at {factor}x tiles {missing} are not in their places")
        stray = self.stray_background(run, picture)
        self.assertFalse(stray, f"at {factor}x {len(stray)} pixels are drawn outside the controls' places")
        self.assertScaled(measure_layout(run), factor)

    def test_layout_at_one_and_a_half_times(self):
        self.check_scale(1.5)

    def test_layout_at_twice_the_size(self):
        self.check_scale(2)


class GnomeDesktopTest(StartUpTest, DragTest, KeyboardTest, ClosingTest):
    """The window, its drags and its keys as a GNOME session starts the
    program: Qt then picks its GTK3 platform theme, which sets the locale,
    the fonts and the environment for itself as Qt starts."""

    session = {"XDG_CURRENT_DESKTOP": "GNOME", "DESKTOP_SESSION": "gnome", "XDG_SESSION_TYPE": "x11"}

    def test_the_gtk3_platform_theme_is_in_use(self):
        run = self.start()
        with open(f"/proc/{run.process.pid}/maps") as maps:
            libraries = {line.split()[-1].rsplit("/", 1)[-1] for line in maps if "/" in line}
        self.assertIn("libqgtk3.so", libraries, "Qt did not load its GTK3 platform theme")


class StandInFontTest(RealWindowTest):
    """The program's own start-up puts the stand-in for the layouts' font
    on its letters: on a desktop whose sans draws Cyrillic in a serif
    shape, the spare tile's А is drawn as on the tests' desktop of their own
    fonts, where the stand-in and the desktop's sans both look like DejaVu
    Sans."""

    def spare_tile_glyph(self, fontconfig):
        run = BukvyWindow(self.desktop, PROGRAM, 1, self.bus.address, {"FONTCONFIG_FILE": fontconfig})
        self.addCleanup(run.stop)
        return Glyph(ink(run.settled_picture(), run.area(SPARE_TILE), BLACK, YELLOW), YELLOW)

    def test_letters_are_drawn_in_the_stand_in(self):
        expected = self.spare_tile_glyph(os.environ["BUKVY_TEST_FONTCONFIG"])
        drawn = self.spare_tile_glyph(os.environ["BUKVY_TEST_FONTCONFIG_WITH_SERIF"])
        # One font file drawn twice: pixel for pixel the same ink.
        strays = drawn.points ^ expected.points
        self.assertEqual(len(strays), 0, f"the spare tile's А is drawn in another font: {len(strays)} pixels differ "
                                 f"of {len(expected.points)}")


def locale_session(name):
    """A session whose locale is name in LANG and nothing else, or none at
    all: the locale variables of this process are left out, among them the
    LC_CTYPE that Python sets for itself under the C locale."""
    session = {variable: None for variable in os.environ if variable.startswith("LC_") or variable == "LANGUAGE"}
    session["LANG"] = name
    return session


class CLocaleTest(StartUpTest, DragTest, ClosingTest):
    """The window, its drags and its end under the C locale, where Qt 6.8
    and later say on standard error that the locale is not UTF-8: the
    letters are dealt, drawn and dropped, and the captions read, as under a
    UTF-8 one, and the program itself says nothing."""

    session = locale_session("C")

    def test_the_program_says_nothing_of_its_own(self):
        run = self.start()
        run.drag(tile_handle(2), ON_WORD_LINE)
        self.assertTitle(run, " покинули ")
        run.key("Escape")
        self.assertEqual(run.exit_status(), 0, f"Escape did not end the program well; it said: {run.output()}")
        self.assertEqual(run.said(), "", "the program said something on its own")


class NoLocaleTest(CLocaleTest):
    """The same with no locale set at all, as in a minimal install, a
    container or an ssh session that forwards none."""

    session = locale_session(None)


def main():
    program = unittest.main(exit=False, verbosity=2)
    if no_x_server:
        print(f"SKIP: no X server could be started: {no_x_server}")
        sys.exit(SKIPPED)
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
