# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""A private X server and what a person does at it.

XServer starts Xvfb on a free display, SessionBus a D-Bus session bus for
the programs on it. Desktop connects to a display and acts on it only
through the X server, as a person at it would: the pointer and the keyboard
through the XTEST extension, pictures of the screen, window titles, and text
copied through the PRIMARY selection or the clipboard.
"""

import os
import re
import select
import shutil
import struct
import subprocess
import tempfile
import time
import zlib

from Xlib import X, Xatom, XK
from Xlib import display as xdisplay
from Xlib import error as xerror
from Xlib.ext import xtest
from Xlib.protocol import event as xevent


class NoXServer(Exception):
    """No X server could be started on this machine."""


def wait_until(condition, timeout, interval=0.02):
    """Polls condition until it gives a true value or timeout seconds pass;
    returns its last value either way, so the caller can say what it saw."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


# What Qt and the libraries under it say about the machine rather than about
# the program, as the C++ tests read it too.
PLATFORM_NOTICES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "test_support",
                                "platform_notices.txt")


def _notices():
    with open(PLATFORM_NOTICES, encoding="utf-8") as listed:
        return [re.compile(line.strip()) for line in listed if line.strip() and not line.startswith("#")]


def without_platform_notices(text):
    """What a program wrote without the platform's notices about the
    machine (test_support/platform_notices.txt): what it said itself."""
    for notice in _notices():
        text = notice.sub("", text)
    return text


def read_log(log):
    """The end of what a helper process wrote to its log file."""
    log.seek(0)
    return log.read().decode(errors="replace").strip()[-2000:]


def read_line(helper, read_end, what, timeout=20):
    """The first line that helper writes to the pipe read_end, once it is
    ready; stops helper and raises what if none comes in time."""
    text = b""
    deadline = time.monotonic() + timeout
    while not text.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
        chunk = os.read(read_end, 256) if ready else b""
        if not chunk:
            said = helper.log()
            helper.stop()
            raise what(f"{os.path.basename(helper.process.args[0])} did not start within {timeout} s: {said}")
        text += chunk
    return text.decode().strip()


def end_process(process):
    """Asks process to end, and ends it if it does not within 10 seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Helper:
    """A helper process writing to a log file of its own."""

    def log(self):
        return read_log(self._log)

    def stop(self):
        end_process(self.process)
        self._log.close()


class XServer(Helper):
    """Xvfb on the first free display, for as long as the object lives."""

    def __init__(self, width=1280, height=1024):
        self._log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        command = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                   "-nolisten", "tcp", "-noreset"]
        try:
            self.process = subprocess.Popen(command, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                            stdout=self._log, stderr=self._log)
        except OSError as failure:
            self._log.close()
            raise NoXServer(f"cannot run Xvfb: {failure}") from failure
        finally:
            os.close(write_end)
        try:
            # Xvfb writes the number once it accepts connections.
            self.name = f":{read_line(self, read_end, NoXServer)}"
        finally:
            os.close(read_end)


class SessionBus(Helper):
    """A D-Bus session bus of its own, as every desktop session has, for as
    long as the object lives. Without one, libdbus would start a bus through
    dbus-launch where that is installed, which writes under the home and
    outlives the program. The bus keeps its socket and its runtime folder
    in a folder of its own."""

    def __init__(self, display):
        self._log = tempfile.TemporaryFile()
        self._runtime = tempfile.mkdtemp(prefix="bukvy-e2e-bus-")
        read_end, write_end = os.pipe()
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=self._runtime)
        command = ["dbus-daemon", "--session", "--nofork", f"--address=unix:dir={self._runtime}",
                   f"--print-address={write_end}"]
        try:
            self.process = subprocess.Popen(command, pass_fds=(write_end,), env=env, stdin=subprocess.DEVNULL,
                                            stdout=self._log, stderr=self._log)
        except OSError as failure:
            self._log.close()
            shutil.rmtree(self._runtime, ignore_errors=True)
            raise AssertionError(f"cannot run dbus-daemon ({failure}); scripts/setup.sh installs it") from failure
        finally:
            os.close(write_end)
        try:
            self.address = read_line(self, read_end, AssertionError)
        finally:
            os.close(read_end)

    def stop(self):
        super().stop()
        shutil.rmtree(self._runtime, ignore_errors=True)


class WindowManager(Helper):
    """Openbox on a display, with its default configuration."""

    def __init__(self, desktop):
        self._log = tempfile.TemporaryFile()
        config = tempfile.mkdtemp(prefix="bukvy-openbox-")
        self._home = config
        env = dict(os.environ, DISPLAY=desktop.name, HOME=config, XDG_CONFIG_HOME=config)
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._log, stderr=self._log)
        if not wait_until(desktop.window_manager_running, 10):
            self.stop()
            raise AssertionError(f"openbox did not take over the screen: {self.log()}")

    def stop(self):
        super().stop()
        shutil.rmtree(self._home, ignore_errors=True)


class Image:
    """Pixels of a rectangle of the screen, as (red, green, blue) triples."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.rgb[at:at + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[3 * ((y + row) * self.width + x):3 * ((y + row) * self.width + x + width)]
                for row in range(height)]
        return Image(width, height, b"".join(rows))

    def filled(self, rect, colour):
        """A copy with rect painted over in colour."""
        rgb = bytearray(self.rgb)
        left, right = max(0, rect.x), min(self.width, rect.x + rect.width)
        for y in range(max(0, rect.y), min(self.height, rect.y + rect.height)):
            rgb[3 * (y * self.width + left):3 * (y * self.width + right)] = bytes(colour) * (right - left)
        return Image(self.width, self.height, bytes(rgb))

    def colours(self):
        """Every pixel's colour, row by row."""
        data = self.rgb
        return [tuple(data[at:at + 3]) for at in range(0, len(data), 3)]

    def save_png(self, path):
        def chunk(kind, payload):
            return (struct.pack(">I", len(payload)) + kind + payload
                    + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))
        stride = 3 * self.width
        raw = b"".join(b"\0" + self.rgb[row * stride:(row + 1) * stride] for row in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                       + chunk(b"IEND", b""))


class Desktop:
    """A connection to a display, used as a person at it would use it."""

    def __init__(self, name):
        self.name = name
        self.display = xdisplay.Display(name)
        if not self.display.has_extension("XTEST"):
            raise AssertionError(f"display {name} has no XTEST extension")
        screen = self.display.screen()
        self.root = screen.root
        self.width, self.height = screen.width_in_pixels, screen.height_in_pixels
        # An unmapped window of our own, to receive selections into.
        self.window = self.root.create_window(0, 0, 1, 1, 0, screen.root_depth,
                                              event_mask=X.PropertyChangeMask)
        self.display.sync()

    def close(self):
        self.display.close()

    def atom(self, name):
        return self.display.get_atom(name)

    # The pointer and the keyboard.

    def move(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=round(x), y=round(y))
        self.display.sync()

    def press(self, button=1):
        xtest.fake_input(self.display, X.ButtonPress, button)
        self.display.sync()

    def release(self, button=1):
        xtest.fake_input(self.display, X.ButtonRelease, button)
        self.display.sync()

    def let_go(self):
        """Releases every mouse button still held, by a test that stopped
        half way through a drag."""
        held = self.root.query_pointer().mask
        for button, mask in ((1, X.Button1Mask), (2, X.Button2Mask), (3, X.Button3Mask)):
            if held & mask:
                self.release(button)

    def click(self, x, y, button=1, count=1):
        """Clicks count times at the pace of a hand. Under openbox, which
        holds each press back to focus the window clicked, two clicks with
        no pause between them made a double-click only now and then."""
        self.move(x, y)
        for _ in range(count):
            self.press(button)
            time.sleep(0.03)
            self.release(button)
            time.sleep(0.03)

    def glide(self, start, end, steps=8):
        """Moves the pointer from start to end in steps, as a hand does."""
        for step in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * step / steps, start[1] + (end[1] - start[1]) * step / steps)
            time.sleep(0.005)

    def key(self, name, modifiers=()):
        """Presses and releases the key with the X keysym name, holding the
        modifier keys (keysym names too) around it."""
        codes = [self._keycode(modifier) for modifier in modifiers] + [self._keycode(name)]
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def _keycode(self, name):
        code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            raise AssertionError(f"the keyboard has no key {name}")
        return code

    # What the screen shows.

    def grab(self, x, y, width, height):
        reply = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = reply.data
        # 32 bits a pixel, blue first: keep red, green and blue.
        rgb = bytearray(3 * width * height)
        rgb[0::3] = data[2::4]
        rgb[1::3] = data[1::4]
        rgb[2::3] = data[0::4]
        return Image(width, height, bytes(rgb))

    def window_manager_running(self):
        check = self.root.get_full_property(self.atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW)
        return bool(check and check.value)

    def top_level_windows(self):
        """The windows of programs, whether a window manager framed them or not."""
        found = []
        for child in self.root.query_tree().children:
            found += self._clients_in(child)
        return found

    def _clients_in(self, window):
        try:
            if window.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL):
                return [window]
            return [client for child in window.query_tree().children for client in self._clients_in(child)]
        except xerror.BadWindow:
            return []

    def windows_of(self, pid):
        """The viewable top-level windows of the process pid: its main
        window and any menu it has open."""
        found = []
        for window in self.top_level_windows():
            try:
                owner = window.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
                if owner.value[0] == pid and window.get_attributes().map_state == X.IsViewable:
                    found.append(window)
            except xerror.BadWindow:
                pass
        return found

    def window_of(self, pid):
        """The first viewable top-level window of the process pid, or None."""
        windows = self.windows_of(pid)
        return windows[0] if windows else None

    def property(self, window, name, kind=Xatom.CARDINAL):
        value = window.get_full_property(self.atom(name), kind)
        return list(value.value) if value else None

    def title(self, window):
        name = window.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
        return name.value.decode() if name else None

    def geometry(self, window):
        """Where the window's inside is on the screen: x, y, width, height."""
        size = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return -origin.x, -origin.y, size.width, size.height

    def frame(self, window):
        """The window manager's frame around window: its outermost ancestor below the root."""
        while True:
            parent = window.query_tree().parent
            if parent == self.root:
                return window
            window = parent

    def ask_to_close(self, window):
        """What a title bar's close button does: the WM_DELETE_WINDOW message."""
        protocols = self.atom("WM_PROTOCOLS")
        message = xevent.ClientMessage(window=window, client_type=protocols,
                                       data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.display.sync()

    # Text a program puts into the selections.

    def claim(self, selection="PRIMARY"):
        """Takes the selection ourselves, so whoever takes it next is seen."""
        self.window.set_selection_owner(self.atom(selection), X.CurrentTime)
        self.display.sync()

    def owns(self, selection="PRIMARY"):
        return self.display.get_selection_owner(self.atom(selection)) == self.window

    def has_owner(self, selection):
        return self.display.get_selection_owner(self.atom(selection)) != X.NONE

    def selection_text(self, selection="PRIMARY", timeout=5):
        """The text another program holds in the selection, or None."""
        if self.owns(selection) or not self.has_owner(selection):
            return None
        target = self.atom("BUKVY_E2E_SELECTION")
        self.window.convert_selection(self.atom(selection), self.atom("UTF8_STRING"), target, X.CurrentTime)
        self.display.flush()
        notify = self._next_event(X.SelectionNotify, timeout)
        if notify is None or notify.property == X.NONE:
            return None
        value = self.window.get_full_property(target, X.AnyPropertyType)
        self.window.delete_property(target)
        return value.value.decode() if value else ""

    def _next_event(self, kind, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.display.pending_events():
                event = self.display.next_event()
                if event.type == kind:
                    return event
            select.select([self.display.fileno()], [], [], max(0, deadline - time.monotonic()))
        return None
