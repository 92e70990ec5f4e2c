// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "unit1.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

// What --help prints: what the manual page says, in short.
constexpr char Usage[] = "Usage: bukvy [--help | --version]\n"
                         "Put Russian words together out of letters: drag a letter with the mouse onto\n"
                         "the word line at the top or onto the letter strip at the bottom.\n"
                         "\n"
                         "  --help       print this and end\n"
                         "  --version    print the version and end\n"
                         "Qt's own options, such as -platform and -display, work as in any Qt program.\n"
                         "\n"
                         "Keys:\n"
                         "  Enter        deal thirty new letters\n"
                         "  Escape       quit; during a drag, cancel the drag\n"
                         "\n"
                         "Environment:\n"
                         "  QT_QPA_PLATFORM  xcb or wayland chooses the window system\n"
                         "  QT_SCALE_FACTOR  scales the whole window\n";

// Answers --help and --version, before Qt is asked for a display, as a
// terminal's programs do; whether one was given. The status is 1 where
// the answer could not be written.
bool AnsweredOption(int argc, char* argv[], int& Status)
{
    for (int i = 1; i < argc; ++i) {
        const bool Help = std::strcmp(argv[i], "--help") == 0;
        if (Help || std::strcmp(argv[i], "--version") == 0) {
            std::fputs(Help ? Usage : "bukvy " BUKVY_VERSION "\n", stdout);
            Status = std::fflush(stdout) == 0 ? 0 : 1;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (int Status = 0; AnsweredOption(argc, argv, Status))
        return Status;
    TApplication Platform(argc, argv);
    // The desktop file, and so the icon, that the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.bukvy.Bukvy"));

    Application->Initialize();
    Application->CreateForm(Form1);
    return Application->Run();
}
