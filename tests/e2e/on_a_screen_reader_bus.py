# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""Runs a test program of the layer where a screen reader could listen: on
an X server of its own, with a D-Bus session bus and the accessibility bus
on it, as a desktop has them. Qt's bridge is then active, so Qt sends the
events the program tells it of, which Qt's offscreen platform drops.

    on_a_screen_reader_bus.py PROGRAM [ARGUMENTS...]

Exits with the program's status, or 77, which CTest reports as skipped,
when no X server can be started at all.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from xsession import NoXServer, SessionBus, XServer, end_process

SKIPPED = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def main(command):
    if not os.access(LAUNCHER, os.X_OK):
        raise AssertionError(f"{LAUNCHER} is missing; scripts/setup.sh installs it with at-spi2-core")
    try:
        server = XServer()
    except NoXServer as failure:
        print(f"skipped: {failure}")
        return SKIPPED
    bus = SessionBus(server.name)
    runtime = tempfile.mkdtemp(prefix="bukvy-screen-reader-")
    # The variable tells Qt's bridge that a screen reader listens, and the
    # test that it should find the bridge active.
    env = dict(os.environ, DISPLAY=server.name, DBUS_SESSION_BUS_ADDRESS=bus.address, XDG_RUNTIME_DIR=runtime,
               QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("WAYLAND_DISPLAY", None)
    launcher = subprocess.Popen([LAUNCHER], env=env, stdin=subprocess.DEVNULL)
    try:
        return subprocess.run(command, env=env, timeout=240).returncode
    finally:
        end_process(launcher)
        bus.stop()
        server.stop()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
