# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The bukvy developers
"""End-to-end tests: bukvy in a real X window under each Qt widget style a
Debian release ships, named by QT_STYLE_OVERRIDE as a user would, under
Breeze with a Plasma colour scheme as a Plasma session starts the program,
and under Breeze as a Wayland client of weston.

What the layout sets must show as it is set, whatever the style: the black
board, the spare tile's yellow on black, each tile in its own colour. What
it leaves to the system follows the style: the word line and the strip in
the colours a text box has there, the strip's current cell in the
selection's. A style this release does not ship for Qt 6 is reported as not
available (status 77); one its testing package list names must be there.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import tst_real_window
import tst_wayland_window
from bukvy_window import clean_environment, text_box
from tst_real_window import ClosingTest, DragTest, KeyboardTest, StartUpTest
from tst_wayland_window import WaylandDesktopTest

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGES = os.path.join(HERE, "..", "..", "scripts", "packages.sh")
SKIPPED = 77
not_available = []


def release():
    """This Debian release's code name, as /etc/os-release gives it."""
    with open("/etc/os-release") as lines:
        fields = dict(line.rstrip("\n").split("=", 1) for line in lines if "=" in line)
    return fields.get("VERSION_CODENAME", "").strip('"')


def listed_for(package, code_name):
    """Whether the testing package list names package for the release, as
    scripts/packages.sh reads it for scripts/setup.sh."""
    packages = subprocess.run([PACKAGES, "--release", code_name, "testing"], stdout=subprocess.PIPE, text=True,
                              check=True).stdout.split()
    return package in packages


class StyleSession:
    """What a class under one style adds to its desktop: it names the style
    Qt is to use, the Debian packages that bring it, and what else the
    session puts in the environment, settings in an XDG_CONFIG_HOME of its
    own among them."""

    style = "fusion"
    packages = ()

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.config = tempfile.mkdtemp(prefix="bukvy-e2e-config-")
            cls.session = dict(cls.session, XDG_CONFIG_HOME=cls.config)
            cls.configure(cls.config)
            cls.box = text_box(dict(clean_environment(cls.server.name, 1, cls.bus.address), **cls.session))
            if cls.box.style.lower() != cls.style:
                cls.report_missing_style()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.config, ignore_errors=True)
        super().tearDownClass()

    @classmethod
    def configure(cls, config):
        """Writes the settings the session's programs read into config, the
        XDG_CONFIG_HOME they get."""

    @classmethod
    def report_missing_style(cls):
        code_name = release()
        listed = [package for package in cls.packages if listed_for(package, code_name)]
        seen = (f"Qt {cls.box.qt} here uses {cls.box.style} instead, of the styles {', '.join(cls.box.styles)}")
        if listed:
            raise AssertionError(f"the style {cls.style} is missing though the testing list names "
                                 f"{' '.join(listed)} for {code_name}: {seen}; scripts/setup.sh testing installs it")
        reason = (f"{cls.__name__}: the style {cls.style} is not available on {code_name or 'this system'}: "
                  f"the testing package list names {' and '.join(cls.packages)} only for other releases; {seen}")
        not_available.append(reason)
        raise unittest.SkipTest(reason)


class StyleTest(StyleSession, StartUpTest):
    """The window as it first appears under one style."""


class FusionStyleTest(StyleTest):
    session = {"QT_STYLE_OVERRIDE": "fusion"}


class WindowsStyleTest(StyleTest):
    style = "windows"
    session = {"QT_STYLE_OVERRIDE": "windows"}


class BreezeStyleTest(StyleTest):
    """Breeze in Qt's own colours, which are Breeze Light's, as a desktop
    other than Plasma's gets it."""

    style = "breeze"
    packages = ("kde-style-breeze",)
    session = {"QT_STYLE_OVERRIDE": "breeze"}


class OxygenStyleTest(StyleTest):
    style = "oxygen"
    packages = ("kde-style-oxygen-qt6",)
    session = {"QT_STYLE_OVERRIDE": "oxygen"}


class KvantumStyleTest(StyleTest):
    """Kvantum with its default theme."""

    style = "kvantum"
    packages = ("qt-style-kvantum",)
    session = {"QT_STYLE_OVERRIDE": "kvantum"}


class KvantumDarkStyleTest(KvantumStyleTest):
    """Kvantum with a dark theme of those it ships, chosen as its manager
    chooses one: in the user's kvantum.kvconfig."""

    theme = "KvDark"

    @classmethod
    def configure(cls, config):
        os.mkdir(os.path.join(config, "Kvantum"))
        with open(os.path.join(config, "Kvantum", "kvantum.kvconfig"), "w") as settings:
            settings.write(f"[General]\ntheme={cls.theme}\n")

    def test_the_theme_is_in_use(self):
        unset = tempfile.mkdtemp(prefix="bukvy-e2e-config-")
        self.addCleanup(shutil.rmtree, unset, ignore_errors=True)
        default = text_box(dict(clean_environment(self.server.name, 1, self.bus.address),
                                **dict(self.session, XDG_CONFIG_HOME=unset)))
        self.assertNotEqual(self.box.inside, default.inside,
                            f"a text box looks the same under the {self.theme} theme as under the default one")


class PlasmaDesktopTest(StyleTest, DragTest, KeyboardTest, ClosingTest):
    """The window, its drags and its keys as a Plasma session starts the
    program: Qt loads the Plasma platform theme, which gives it the Breeze
    style and the palette of the colour scheme in the user's kdeglobals,
    Breeze Dark here, written there as Plasma's colour settings write it."""

    style = "breeze"
    packages = ("kde-style-breeze", "plasma-integration")
    scheme = "/usr/share/color-schemes/BreezeDark.colors"
    session = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "6",
               "DESKTOP_SESSION": "plasma", "XDG_SESSION_TYPE": "x11"}

    @classmethod
    def configure(cls, config):
        # Plasma's colour settings copy the scheme's groups into kdeglobals.
        if os.path.exists(cls.scheme):
            with open(cls.scheme) as scheme, open(os.path.join(config, "kdeglobals"), "w") as settings:
                settings.write(scheme.read())
                settings.write("\n[KDE]\nwidgetStyle=Breeze\n")

    def test_the_plasma_platform_theme_gives_the_dark_scheme(self):
        run = self.start()
        with open(f"/proc/{run.process.pid}/maps") as maps:
            libraries = {line.split()[-1].rsplit("/", 1)[-1] for line in maps if "/" in line}
        self.assertTrue(any(name.startswith("KDEPlasmaPlatformTheme") for name in libraries),
                        "Qt did not load the Plasma platform theme")
        self.assertLess(sum(run.text_box.base), 3 * 128, f"under Breeze Dark a text box is {run.text_box.base}")


class WaylandBreezeTest(StyleSession, WaylandDesktopTest):
    """Breeze on weston's desktop: the window as a Wayland client, drawn as
    designed, its drags and its keys."""

    style = "breeze"
    packages = ("kde-style-breeze",)
    session = {"QT_STYLE_OVERRIDE": "breeze"}

    # That test sees the window lose and regain the keyboard by the word
    # line's focus frame, which Breeze draws alike in an active and an
    # inactive window. The drag that activates the window is the layer's, the
    # same under any style, and WaylandDesktopTest holds it under Fusion.
    test_drag_that_starts_with_the_press_activating_the_window = None


def main():
    program = unittest.main(exit=False, verbosity=2)
    if tst_real_window.no_x_server:
        print(f"SKIP: no X server could be started: {tst_real_window.no_x_server}")
        sys.exit(SKIPPED)
    if tst_wayland_window.no_compositor:
        print(f"SKIP: no Wayland desktop could be started: {tst_wayland_window.no_compositor}")
        sys.exit(SKIPPED)
    if not_available and program.result.wasSuccessful():
        for reason in not_available:
            print(f"SKIP: {reason}")
        sys.exit(SKIPPED)
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
