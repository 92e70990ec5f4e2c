# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""A private Wayland desktop: weston inside a window of a private X server.

Weston runs with its X11 backend and its pixman renderer, so what a person
does reaches it through the X server's XTEST extension, and pictures of its
X window show what it composes: the windows of its clients, their title
bars and the pointer. Its desktop shell is kept plain: one background
colour, no panel, no animations, no screen lock.
"""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X
from Xlib import error as xerror

from xsession import Helper, end_process, wait_until

# The colour of weston's bare desktop, not one the program draws.
BACKGROUND = (48, 80, 112)

CONFIG = """\
[core]
idle-time=0

[shell]
background-color=0xff{:02x}{:02x}{:02x}
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
""".format(*BACKGROUND)


class NoCompositor(Exception):
    """Weston could not be started on this machine."""


class Weston(Helper):
    """Weston on a desktop's X server, its output width by height logical
    pixels at scale, for as long as the object lives. Its X window leaves
    room on the X screen to its right and below, for the pointer to come
    from: weston takes the pointer's position as the pointer enters its
    window and follows its moves from there."""

    SOCKET = "wayland-bukvy-e2e"

    def __init__(self, desktop, width, height, scale=1):
        self.desktop, self.scale = desktop, scale
        self.size = (width * scale, height * scale)
        if self.size[0] + 20 > desktop.width or self.size[1] + 20 > desktop.height:
            raise AssertionError(f"weston's output of {self.size} leaves no room around it on {desktop.name}")
        self._log = tempfile.TemporaryFile()
        # mkdtemp makes folders only their owner may enter, as Wayland's
        # runtime folder must be.
        self.runtime = tempfile.mkdtemp(prefix="bukvy-weston-runtime-")
        self._home = tempfile.mkdtemp(prefix="bukvy-weston-home-")
        config = os.path.join(self._home, "weston.ini")
        with open(config, "w", encoding="utf-8") as file:
            file.write(CONFIG)
        env = {name: value for name, value in os.environ.items() if not name.startswith(("WAYLAND_", "XDG_"))}
        env.update(DISPLAY=desktop.name, HOME=self._home, XDG_CONFIG_HOME=self._home, XDG_RUNTIME_DIR=self.runtime)
        command = ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}", f"--height={height}",
                   f"--scale={scale}", f"--socket={self.SOCKET}", f"--config={config}"]
        try:
            self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                            stdout=self._log, stderr=self._log)
        except OSError as failure:
            self._log.close()
            self._remove_folders()
            raise NoCompositor(f"cannot run weston: {failure}") from failure
        self._await_desktop()

    def _await_desktop(self):
        window = wait_until(lambda: self.process.poll() is not None or self._output_window(), 30)
        if self.process.poll() is not None:
            said = self.log()
            self.stop()
            raise NoCompositor(f"weston did not start: {said}")
        if not window:
            said = self.log()
            self.stop()
            raise AssertionError(f"weston showed no window of {self.size} in 30 s: {said}")
        self.x, self.y, _, _ = self.desktop.geometry(window)
        # The desktop is up once its shell has drawn the background.
        if not wait_until(lambda: self.grab().pixel(self.size[0] // 2, self.size[1] // 2) == BACKGROUND, 30):
            said = self.log()
            self.stop()
            raise AssertionError(f"weston's desktop shell drew no background in 30 s: {said}")
        if not wait_until(lambda: os.path.exists(self.socket()), 10):
            self.stop()
            raise AssertionError(f"weston made no socket {self.socket()}")

    def _output_window(self):
        for window in self.desktop.root.query_tree().children:
            try:
                if (window.get_attributes().map_state == X.IsViewable
                        and tuple(self.desktop.geometry(window)[2:]) == self.size):
                    return window
            except xerror.BadWindow:
                pass
        return None

    def has_on_screen_keyboard(self):
        """Whether weston started its on-screen keyboard, weston-keyboard,
        as the input method a text box's text input turns to."""
        self._log.seek(0)
        return b"weston-keyboard'" in self._log.read()

    def socket(self):
        return os.path.join(self.runtime, self.SOCKET)

    def client_environment(self):
        """What a Wayland client of this weston needs in its environment:
        the socket's full path, so that it may keep a runtime folder of
        its own."""
        return {"WAYLAND_DISPLAY": self.socket()}

    def grab(self):
        """A picture of weston's whole output."""
        return self.desktop.grab(self.x, self.y, *self.size)

    def enter(self):
        """Brings the pointer into weston's window from outside it."""
        self.desktop.move(self.x + self.size[0] + 10, self.y + self.size[1] + 10)
        self.desktop.move(self.x + self.size[0] // 2, self.y + self.size[1] // 2)

    def corners(self):
        """Points near the four corners of the output, on the screen."""
        right, bottom = self.x + self.size[0] - 2, self.y + self.size[1] - 2
        return [(self.x + 1, self.y + 1), (right, self.y + 1), (self.x + 1, bottom), (right, bottom)]

    def clipboard(self, timeout=10):
        """The text another client holds in the clipboard, as wl-paste reads
        it for a person pasting it, or None when there is none."""
        env = {name: value for name, value in os.environ.items() if not name.startswith(("WAYLAND_", "XDG_"))}
        env.update(self.client_environment(), XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        try:
            pasted = subprocess.run(["wl-paste", "--no-newline"], env=env, stdin=subprocess.DEVNULL,
                                    capture_output=True, timeout=timeout, check=False)
        except OSError as failure:
            raise AssertionError(f"cannot run wl-paste, which reads the clipboard: {failure}") from failure
        except subprocess.TimeoutExpired as failure:
            raise AssertionError(f"wl-paste read no clipboard in {timeout} s") from failure
        return pasted.stdout.decode() if pasted.returncode == 0 else None

    def other_window(self):
        """Opens a small window of another client, weston's flower, which
        weston activates as it maps it and which moves where it is dragged.
        The running flower and the points of the output, every other one,
        that changed as it came: the flower's and those of windows that
        showed they lost the keyboard."""
        env = {name: value for name, value in os.environ.items() if not name.startswith(("WAYLAND_", "XDG_"))}
        env.update(self.client_environment(), XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        before = self.grab()
        flower = subprocess.Popen(["weston-flower"], env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: self.grab().rgb != before.rgb, 10, 0.1):
            end_process(flower)
            raise AssertionError("weston's flower showed no window in 10 s")
        # Drawn whole once two pictures agree.
        after = wait_until(lambda: self._steady(), 5, 0.1) or self.grab()
        return flower, [(x, y) for y in range(0, self.size[1], 2) for x in range(0, self.size[0], 2)
                        if after.pixel(x, y) != before.pixel(x, y)]

    def _steady(self):
        first = self.grab()
        time.sleep(0.1)
        return first if self.grab().rgb == first.rgb else None

    def stop(self):
        super().stop()
        self._remove_folders()

    def _remove_folders(self):
        shutil.rmtree(self.runtime, ignore_errors=True)
        shutil.rmtree(self._home, ignore_errors=True)
