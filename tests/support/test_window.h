// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "application.h"
#include "unit1.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class QWidget;
class QWindow;

// What the program's tests share: the application object, a fresh main
// window per test, and pointer input sent through the window system the
// way a user's arrives, so that it meets the dragging on the window. The
// input goes to the form given, by default the main window, so that a
// test's own form can have it too.
namespace TestWindow {

// Makes the application object once per test program and initialises it.
void StartApplication();

// Creates the main window as start-up does and, unless told not to, shows
// it and waits until it is on the screen.
TForm1* Create(bool Show = true);
void Destroy();
// What every test's cleanup does, whatever state the test stopped in:
// destroys the window, then restores any cursor still set, so that one
// test's failure cannot spill into the next. Returns what it found wrong,
// or an empty string.
QString CleanUp();

// Runs the message loop as start-up does, with Action done once it is
// running. Whether the loop ended within Bound milliseconds; if not, it is
// ended then.
bool RunEndsWithin(int Bound, const std::function<void()>& Action);

// Shows Form and waits until it is on the screen.
void Show(TForm* Form);

QWindow* Window(const TForm* Form = Form1);
// The centre of Widget, or Offset from its top-left corner, in the
// window's coordinates.
QPoint PointIn(const QWidget* Widget);
QPoint PointIn(const QWidget* Widget, QPoint Offset);

void Press(QPoint Point, Qt::MouseButton Button = Qt::LeftButton);
void Press(const TForm* Form, QPoint Point, Qt::MouseButton Button = Qt::LeftButton);
void Move(QPoint Point);
void Move(const TForm* Form, QPoint Point);
void Release(QPoint Point, Qt::MouseButton Button = Qt::LeftButton);
void Release(const TForm* Form, QPoint Point, Qt::MouseButton Button = Qt::LeftButton);
// Press on From, move in a few steps to To and release there.
void Drag(QPoint From, QPoint To);
void Drag(const TForm* Form, QPoint From, QPoint To);
// The same from the centre of one control to the centre of another, on the
// window they are on.
void Drag(const QWidget* From, const QWidget* To);

// A key pressed and released, or with AutoRepeat one repeated key-down.
void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString& Text = QString(),
    bool AutoRepeat = false);
void Key(const TForm* Form, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
    const QString& Text = QString(), bool AutoRepeat = false);

// The letters of the tiles, in tile order.
QString TileLetters();

// What a window made with its generator pinned to Seed draws: three
// colour values per tile in tile order (blue, then green, then red), then
// thirty letters, in tile order, for each of its first Deals deals.
struct Draws {
    std::array<TColor, LetterCount> Colours {};
    QStringList Deals;
};
Draws DrawsFrom(std::uint32_t Seed, int Deals);

} // namespace TestWindow
