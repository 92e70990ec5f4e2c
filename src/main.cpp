// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "unit1.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    // The desktop file, and so the icon, that the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.bukvy.Bukvy"));

    Application->Initialize();
    Application->CreateForm(Form1);
    return Application->Run();
}
