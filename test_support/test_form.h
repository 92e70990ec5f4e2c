// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "application.h"
#include "form.h"

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;
class QWindow;

// What the layer's tests share, on the layer alone: the application
// object, a form on the screen, and pointer and key input sent through the
// window system the way a user's arrives, so that it meets the dragging
// and the key dispatch of the form it goes to. test_window.h adds the
// program's main window.
namespace TestWindow {

// Makes the application object once per test program and initialises it.
void StartApplication();

// Shows Form and waits until it is on the screen.
void Show(TForm* Form);
// What every test's cleanup does, whatever state the test stopped in:
// destroys Form, then restores any cursor still set, so that one test's
// failure cannot spill into the next. Returns what it found wrong, or an
// empty string.
QString CleanUp(TForm* Form);

// Runs the message loop as start-up does, with Action done once it is
// running. Whether the loop ended within Bound milliseconds; if not, it is
// ended then. Status, where given, receives what Run returned.
bool RunEndsWithin(int Bound, const std::function<void()>& Action, int* Status = nullptr);

QWindow* Window(const TForm* Form);
// The centre of Widget, or Offset from its top-left corner, in the
// window's coordinates.
QPoint PointIn(const QWidget* Widget);
QPoint PointIn(const QWidget* Widget, QPoint Offset);

void Press(const TForm* Form, QPoint Point, Qt::MouseButton Button = Qt::LeftButton);
void Move(const TForm* Form, QPoint Point);
void Release(const TForm* Form, QPoint Point, Qt::MouseButton Button = Qt::LeftButton);
// Press on From, move in a few steps to To and release there.
void Drag(const TForm* Form, QPoint From, QPoint To);
// The same from the centre of one control to the centre of another, on the
// window they are on.
void Drag(const QWidget* From, const QWidget* To);

// A key pressed and released, or with AutoRepeat one repeated key-down.
void Key(const TForm* Form, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
         const QString& Text = QString(), bool AutoRepeat = false);
// One key-down (Press) or key-up on Window, with the modifiers held but
// not pressed, Text and AutoRepeat as given.
void SendKey(QWindow* Window, bool Press, int Key, Qt::KeyboardModifiers Modifiers, const QString& Text,
             bool AutoRepeat);

} // namespace TestWindow
