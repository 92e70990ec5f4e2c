# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""The program under test in its real window: starting it, where its
designed layout puts things, and what a person does to it and sees of it.

Places are in the designed pixels of the window's inside (96 pixels per
inch); at a scale factor they are multiplied on the screen.
"""

import collections
import json
import os
import shutil
import subprocess
import tempfile
import time

from xsession import read_log, wait_until, without_platform_notices


class Rect(collections.namedtuple("Rect", "x y width height")):
    """A rectangle in designed pixels, or in screen pixels once scaled."""

    def scaled(self, scale):
        return Rect(self.x * scale, self.y * scale, self.width * scale, self.height * scale)

    def pixels(self, margin=0):
        """The whole pixels it covers, grown by margin on every side."""
        left, top = int(self.x - margin), int(self.y - margin)
        right, bottom = -int(-(self.x + self.width + margin) // 1), -int(-(self.y + self.height + margin) // 1)
        return Rect(left, top, right - left, bottom - top)


# The stored layout.
CLIENT = Rect(0, 0, 372, 366)
OUTER_SIZE = (380, 393)
WORD_LINE = Rect(8, 8, 353, 45)
SPARE_TILE = Rect(328, 72, 33, 45)
STRIP = Rect(8, 304, 353, 39)
CELL_WIDTH, CELL_HEIGHT = 34, 35
# A cell and the grid line after it.
CELL_PITCH = CELL_WIDTH + 1
TILE_COUNT = 30
# The part of the window the thirty tiles' letters are drawn in.
TILE_BLOCK = Rect(8, 65, 192, 172)

# How long a right-click may take to open a menu, in seconds. The first menu
# of a run looks its entries' icons up in the icon themes: under Breeze,
# which brings KDE's icon loader and the Breeze icons, that search took
# 5.7 to 8.7 s in the sanitizer tree on two busy processors, where every
# allocation is unwound in full. Later menus of the run open at once.
MENU_OPENS = 30

# Where a person lets go of a tile.
ON_WORD_LINE = (180, 30)
ON_STRIP = (180, 323)
ON_BACKGROUND = (260, 250)

BLACK, WHITE, YELLOW = (0, 0, 0), (255, 255, 255), (255, 255, 0)

LETTERS = "".join(chr(code) for code in range(ord("А"), ord("Я") + 1))


def tile_place(index):
    """Left and Top of tile index, 1 to 30: six columns of five."""
    column, row = divmod(index - 1, 5)
    return 10 + 30 * column, 65 + 30 * row


def tile_band(index):
    """The part of the board that only tile index draws in: its letter
    starts a few pixels below the tile's top, and the tile below starts 30
    pixels further down."""
    left, top = tile_place(index)
    return Rect(left, top + 4, 30, 32)


def tile_handle(index):
    """Where a person presses to take tile index: its upper middle, clear
    of the tile above, whose box overlaps its top."""
    left, top = tile_place(index)
    return left + 8, top + 12


def luminance(colour):
    red, green, blue = colour
    return 0.299 * red + 0.587 * green + 0.114 * blue


class Glyph:
    """A letter as drawn: which pixels carry ink, from the top-left of its
    ink, and in which colour; for a letter in a box that clips it, how much
    room the box left it."""

    def __init__(self, points, colour):
        left = min(x for x, _ in points)
        top = min(y for _, y in points)
        self.left, self.top = left, top
        self.points = frozenset((x - left, y - top) for x, y in points)
        self.width = max(x for x, _ in self.points) + 1
        self.height = max(y for _, y in self.points) + 1
        self.colour = colour
        self.room = None

    def cropped(self, width, height):
        """The part of the glyph that fits in width by height from its
        top-left, as a box that clips it shows it."""
        kept = [(x, y) for x, y in self.points if x < width and y < height]
        return Glyph([(self.left + x, self.top + y) for x, y in kept], self.colour)

    def shows(self, other):
        """How far this glyph, drawn in a box that clips it, shows the same
        letter as other, from 0 to 1."""
        return self.likeness(other.cropped(*self.room) if self.room else other)

    def likeness(self, other):
        """How far two glyphs have the same shape, from 0 to 1: the share of
        the pixels of either that the other has too, or has one pixel away.
        Letters drawn light on dark and dark on light are anti-aliased a
        little differently, and their edges can fall a pixel apart."""
        def near(points, others):
            return sum(1 for x, y in points
                       if any((x + dx, y + dy) in others for dx in (-1, 0, 1) for dy in (-1, 0, 1)))
        return (near(self.points, other.points) + near(other.points, self.points)) / (
            len(self.points) + len(other.points))


def ink(image, rect, background, text):
    """The pixels of rect in image at least half way from the background
    colour to the text colour."""
    threshold = abs(luminance(text) - luminance(background)) / 2
    base = luminance(background)
    rect = rect.pixels()
    points = []
    for y in range(max(0, rect.y), min(image.height, rect.y + rect.height)):
        for x in range(max(0, rect.x), min(image.width, rect.x + rect.width)):
            if abs(luminance(image.pixel(x, y)) - base) >= threshold:
                points.append((x, y))
    return points


def non_black(picture, area):
    """The pixels of area in picture that are not black."""
    area = area.pixels()
    return [(x, y) for y in range(area.y, area.y + area.height) for x in range(area.x, area.x + area.width)
            if picture.pixel(x, y) != BLACK]


def steady(grab, timeout, accept=lambda picture: True):
    """The first picture from grab that is the same as the one before it
    and that accept takes; after timeout seconds, the last one grabbed."""
    previous = None

    def settled():
        nonlocal previous
        picture = grab()
        same = previous is not None and picture.rgb == previous.rgb and accept(picture)
        previous = picture
        return picture if same else None
    return wait_until(settled, timeout, 0.04) or previous


def most_common_colour(colours):
    counted = collections.Counter(colours)
    return counted.most_common(1)[0][0] if counted else None


PLATFORM_COLOURS = os.environ.get("BUKVY_PLATFORM_COLOURS", "platform_colours")
_text_boxes = {}


class TextBox:
    """What the platform gives a text box, asked of it in the environment
    the program is started in (platform_colours.cpp): the style in use and
    the styles there are, the palette's colours of a line edit, and the
    colours the style paints inside an empty one."""

    def __init__(self, answer):
        self.style, self.styles, self.qt = answer["style"], answer["styles"], answer["qt"]
        self.base, self.text = tuple(answer["base"]), tuple(answer["text"])
        self.highlights = {tuple(answer["highlight"]), tuple(answer["inactive_highlight"])}
        self.inside = {tuple(colour) for colour in answer["box"]}


def text_box(env):
    """The TextBox of env, asked once for each environment."""
    key = tuple(sorted((name, value) for name, value in env.items() if name != "XDG_RUNTIME_DIR"))
    if key not in _text_boxes:
        probe_env = dict(env)
        # The sanitizers watch the program, not the probe: at the probe's exit
        # Qt 6.4's Wayland client leaves its display's objects unfreed.
        if "ASAN_OPTIONS" in probe_env:
            probe_env["ASAN_OPTIONS"] += ":detect_leaks=0"
        answer = subprocess.run([PLATFORM_COLOURS], env=probe_env, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=60)
        if answer.returncode != 0 or not answer.stdout.strip():
            raise AssertionError(f"{PLATFORM_COLOURS} failed, status {answer.returncode}: "
                                 f"{answer.stderr.decode(errors='replace')}")
        _text_boxes[key] = TextBox(json.loads(answer.stdout.splitlines()[-1]))
    return _text_boxes[key]


def clean_environment(display, scale, bus=None):
    """The environment a person's fresh session would give the program:
    none of this shell's Qt settings or session bus, the X server and the
    session bus given."""
    env = {name: value for name, value in os.environ.items()
           if not name.startswith(("QT_", "XDG_", "GDK_", "DESKTOP_SESSION", "WAYLAND_", "DBUS_SESSION_BUS_"))}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
    if bus:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus
    if scale != 1:
        env["QT_SCALE_FACTOR"] = str(scale)
    return env


class BukvyWindow:
    """One run of the program, and its window on a desktop, with the
    address of the session bus it is to use and what else the desktop's
    session puts in the environment."""

    def __init__(self, desktop, program, scale, bus, session=None):
        self.desktop, self.scale = desktop, scale
        self._runtime = tempfile.mkdtemp(prefix="bukvy-e2e-runtime-")
        env = clean_environment(desktop.name, scale, bus)
        env["XDG_RUNTIME_DIR"] = self._runtime
        env.update(session or {})
        # A session may leave a variable out: None.
        env = {name: value for name, value in env.items() if value is not None}
        self.text_box = text_box(env)
        self._log = tempfile.TemporaryFile()
        self.started = time.monotonic()
        self.process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=self._log)
        self.window = wait_until(lambda: desktop.window_of(self.process.pid), 10)
        if not self.window:
            said = self.output()
            self.stop()
            raise AssertionError(f"no window of {program} appeared in 10 s; it said: {said}")
        self.shown = time.monotonic()
        self.await_drawn()

    def await_drawn(self):
        """Waits until the window is drawn, which it is once its word line
        is, and has settled."""
        middle = self.area(WORD_LINE).pixels()
        middle = (middle.x + middle.width // 2, middle.y + middle.height // 2)
        if not wait_until(lambda: self.picture().pixel(*middle) in self.text_box.inside, 10):
            seen = self.picture().pixel(*middle)
            self.stop()
            raise AssertionError(f"the window never drew its word line: its middle is {seen}, where a text box "
                                 f"here is {sorted(self.text_box.inside)[:3]}")
        self.settled_picture()

    def output(self):
        if self._log.closed:
            return "nothing more"
        return read_log(self._log) or "nothing"

    def said(self):
        """All the program wrote, without the platform's notices about the
        machine."""
        if self._log.closed:
            return ""
        self._log.seek(0)
        return without_platform_notices(self._log.read().decode(errors="replace"))

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self._log.close()
        shutil.rmtree(self._runtime, ignore_errors=True)

    def exit_status(self, timeout=10):
        """The program's exit status once it ends, or None if it runs on."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    # Where things are.

    def origin(self):
        x, y, _, _ = self.desktop.geometry(self.window)
        return x, y

    def on_screen(self, point):
        x, y = self.origin()
        return x + point[0] * self.scale, y + point[1] * self.scale

    def inside_size(self):
        """The size of the window's inside on the screen."""
        return tuple(self.desktop.geometry(self.window)[2:])

    def area(self, rect):
        """A designed rectangle in the pixels of the window's picture."""
        return rect.scaled(self.scale)

    def title(self):
        return self.desktop.title(self.window)

    # What a person does.

    def press_at(self, point):
        self.desktop.move(*self.on_screen(point))
        self.desktop.press()

    def glide(self, start, end):
        self.desktop.glide(self.on_screen(start), self.on_screen(end))

    def release(self):
        self.desktop.release()

    def drag(self, start, end):
        """Presses at start, moves to end and lets go there."""
        self.press_at(start)
        self.glide(start, end)
        self.desktop.release()

    def key(self, name, modifiers=()):
        # The keyboard goes to the window under the pointer when no window
        # manager gives the focus; keep the pointer over the window.
        self.desktop.move(*self.on_screen(ON_BACKGROUND))
        self.desktop.key(name, modifiers)

    # What a person sees.

    def picture(self):
        x, y = self.origin()
        width, height = round(CLIENT.width * self.scale), round(CLIENT.height * self.scale)
        return self.desktop.grab(x, y, width, height)

    def settled_picture(self, timeout=5):
        """A picture of the window once two in a row agree, the word line's
        inside left out because its caret blinks."""
        return steady(lambda: self.picture().filled(self.area(WORD_LINE).pixels(-2), self.text_box.base), timeout)

    def word_line_text(self):
        """What the word line holds, copied the way a person would: a
        double-click selects its word and puts it into the PRIMARY selection.
        An empty line, where there is nothing to select, gives the empty
        string after a wait."""
        self.desktop.claim("PRIMARY")
        self.desktop.click(*self.on_screen((WORD_LINE.x + 14, WORD_LINE.y + 22)), count=2)
        if not wait_until(lambda: not self.desktop.owns("PRIMARY"), 2):
            return ""
        return self.desktop.selection_text("PRIMARY")

    def menu(self):
        """The menu the program has open, or None."""
        others = [window for window in self.desktop.windows_of(self.process.pid) if window != self.window]
        return others[0] if others else None

    def open_word_line_menu(self, x):
        """Right-clicks the word line x designed pixels from its left and
        waits for its menu to be drawn."""
        self.desktop.click(*self.on_screen((WORD_LINE.x + x, WORD_LINE.y + 22)), button=3)
        menu = wait_until(self.menu, MENU_OPENS)
        if not menu:
            raise AssertionError(f"the word line's menu did not open in {MENU_OPENS} s")
        steady(lambda: self.desktop.grab(*self.desktop.geometry(menu)), 5,
               lambda picture: len(set(picture.colours())) > 2)

    def copy_word_line_by_menu(self):
        """What the word line's own menu copies after Select All and Copy,
        chosen with the keyboard, or None. Nothing may be selected before."""
        self.open_word_line_menu(60)
        # Up from no entry wraps round to the last one, Select All.
        self.desktop.key("Up")
        self.desktop.key("Return")
        wait_until(lambda: not self.menu(), 5)
        # Elsewhere than the first right-click: two right-clicks at one spot
        # in quick succession make a double-click, which opens no menu.
        self.open_word_line_menu(120)
        self.desktop.key("c")  # the underlined letter of Copy
        wait_until(lambda: not self.menu() and self.desktop.has_owner("CLIPBOARD"), 5)
        return self.desktop.selection_text("CLIPBOARD")

    def word_line_looks_empty(self, picture):
        """No ink in the word line but for its caret, a line one pixel wide."""
        inside = self.area(WORD_LINE).pixels(-3)
        dark = ink(picture, inside, self.text_box.base, self.text_box.text)
        return len(dark) <= inside.height * max(1, round(self.scale))

    def word_line_strays(self, picture):
        """The colours inside the empty word line that a text box of the
        platform's does not have, but for its caret, a line one pixel wide."""
        inside = self.area(WORD_LINE).pixels(-3)
        strays = [colour for colour in picture.crop(*inside).colours() if colour not in self.text_box.inside]
        return strays if len(strays) > inside.height * max(1, round(self.scale)) else []

    def word_line_ink(self):
        """The word line's text as drawn, without its caret: of the pictures
        taken over one blink of the caret, the one with the least ink."""
        inside = self.area(WORD_LINE).pixels(-3)
        pictures = []
        deadline = time.monotonic() + 1.2
        while time.monotonic() < deadline:
            pictures.append(ink(self.picture(), inside, self.text_box.base, self.text_box.text))
            time.sleep(0.05)
        return min(pictures, key=len)

    def tile_ink(self, picture, index):
        """The non-black pixels of tile index's band."""
        return non_black(picture, self.area(tile_band(index)))

    def tile_showing(self, picture, index):
        return len(self.tile_ink(picture, index)) >= 20 * self.scale * self.scale

    def hidden_tiles(self, picture):
        """The tiles, 1 to 30, that show no letter."""
        return [index for index in range(1, TILE_COUNT + 1) if not self.tile_showing(picture, index)]

    def band_colour(self, picture, index):
        """The colour most of tile index's band is drawn in: the tile's own
        colour, or a wide neighbour's."""
        return most_common_colour(picture.pixel(x, y) for x, y in self.tile_ink(picture, index))

    def strip_inside(self, picture):
        """The strip inside its frame, in screen pixels, as wide as the style
        draws the frame. Found by the first cell, current and so drawn in
        selection colours, and by the strip's colour after the last cell;
        where they are not found, the frame is taken as one designed pixel."""
        area = self.area(STRIP).pixels()
        middle = area.y + area.height // 2
        row = [picture.pixel(x, middle) for x in range(area.x, area.x + area.width)]
        selected = [x for x, colour in enumerate(row) if colour in self.text_box.highlights]
        bare = [x for x, colour in enumerate(row) if colour == self.text_box.base]
        if not selected or not bare:
            frame = round(self.scale)
            return Rect(area.x + frame, area.y + frame, area.width - 2 * frame, area.height - 2 * frame)
        left, right = area.x + selected[0], area.x + bare[-1] + 1
        column = [picture.pixel(left, y) in self.text_box.highlights for y in range(area.y, area.y + area.height)]
        top = area.y + column.index(True)
        bottom = area.y + len(column) - column[::-1].index(True)
        return Rect(left, top, right - left, bottom - top)

    def strip_columns(self, picture):
        """How many cells the strip shows: a grid line closes each cell on the
        right, the full height of the cell, in one colour that is neither the
        strip's nor the selection's."""
        inside = self.strip_inside(picture)
        count = 0
        while True:
            line_x = inside.x + (CELL_PITCH * (count + 1) - 1) * self.scale
            if line_x >= inside.x + inside.width - 1:
                return count
            if not any(self._grid_line(picture, inside, round(line_x) + nudge) for nudge in (-1, 0, 1)):
                return count
            count += 1

    def _grid_line(self, picture, inside, x):
        top = inside.y + 1
        bottom = min(round(inside.y + CELL_HEIGHT * self.scale), inside.y + inside.height) - 2
        colours = {picture.pixel(x, y) for y in range(top, bottom)}
        return len(colours) == 1 and not colours & (self.text_box.highlights | {self.text_box.base})

    def strip_glyph(self, picture, column):
        """The letter drawn in cell column of the strip, or None. The first
        cell is drawn in selection colours."""
        inside = self.strip_inside(picture)
        cell = Rect(STRIP.x + 1 + CELL_PITCH * column + 1, STRIP.y + 2, CELL_WIDTH - 2, CELL_HEIGHT - 2)
        area = self.area(cell).pixels(-1)
        # Moved by the frame's width beyond the designed pixel.
        designed = self.area(Rect(STRIP.x + 1, STRIP.y + 1, 0, 0)).pixels()
        area = area._replace(x=area.x + inside.x - designed.x, y=area.y + inside.y - designed.y)
        # A frame wider than designed leaves the cells less room.
        area = area._replace(height=min(area.height, inside.y + inside.height - 1 - area.y))
        background = most_common_colour(picture.crop(*area).colours())
        text = WHITE if luminance(background) < 200 else BLACK
        points = ink(picture, area, background, text)
        if not points:
            return None
        glyph = Glyph(points, text)
        # The cell clips its text: this much room it had right of and below
        # the glyph's top-left.
        glyph.room = (area.x + area.width - glyph.left, area.y + area.height - glyph.top)
        return glyph

    def vanished_glyph(self, before, after, rect):
        """The letter that was in rect before and is gone after: the pixels
        that changed, in the colour most of them had."""
        area = rect.pixels()
        changed = [(x, y) for y in range(area.y, area.y + area.height) for x in range(area.x, area.x + area.width)
                   if before.pixel(x, y) != after.pixel(x, y)]
        if not changed:
            return None
        colour = most_common_colour(before.pixel(x, y) for x, y in changed)
        full = luminance(colour)
        points = [(x, y) for x, y in changed if luminance(before.pixel(x, y)) >= full / 2]
        return Glyph(points, colour)

    def take_tile(self, index, target):
        """Drags tile index to target and returns its glyph, from the pixels
        that changed when it vanished, or None if nothing changed."""
        left, top = tile_place(index)
        return self.take(tile_handle(index), target, Rect(left - 4, top, 40, 40))

    def take_spare_tile(self, target):
        return self.take((SPARE_TILE.x + 16, SPARE_TILE.y + 22), target, SPARE_TILE)

    def take(self, handle, target, place):
        before = self.settled_picture()
        self.drag(handle, target)
        area = self.area(place).pixels()
        unchanged = before.crop(*area).rgb
        if not wait_until(lambda: self.picture().crop(*area).rgb != unchanged, 5):
            return None
        return self.vanished_glyph(before, self.settled_picture(), area)
