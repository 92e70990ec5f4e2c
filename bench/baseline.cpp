// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

// The yardstick for start-up and memory: the least a Qt Widgets program
// pays to show one letter. A black window of bukvy's client size with one
// 32-pixel Cyrillic capital in a label, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication Platform(argc, argv);
    QWidget Window;
    Window.resize(372, 366);
    QPalette Palette = Window.palette();
    Palette.setColor(QPalette::Window, Qt::black);
    Palette.setColor(QPalette::WindowText, Qt::yellow);
    Window.setPalette(Palette);
    Window.setAutoFillBackground(true);
    QLabel Letter(QStringLiteral("Ж"), &Window);
    QFont Font = Letter.font();
    Font.setPixelSize(32);
    Letter.setFont(Font);
    Letter.move(10, 65);
    Window.show();
    return QApplication::exec();
}
