// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QEvent>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <random>

class QMenu;
class QWindow;

// A child at the mouse and the keyboard of the main window. Input goes in
// through the window system, the way a user's arrives, and is routed as
// the window system routes it: the window that gets the first button down
// keeps the pointer until the last button is up (the implicit grab); an
// open menu holds the pointer and the keyboard; a press outside the
// program's windows lands in another program, which takes the focus; and
// a first press or a key in the main window gives it the focus back, as a
// window manager does. Points are in the main window's coordinates.
class StormUser {
public:
    // Who an event went to.
    enum class Receiver { Form, Menu, Elsewhere };

    // Random picks the user's way out of a menu that holds up the window.
    explicit StormUser(std::mt19937& Random);

    Receiver Press(Qt::MouseButton Button, QPoint Point, int Delay);
    Receiver Release(Qt::MouseButton Button, QPoint Point, int Delay);
    Receiver Move(QPoint Point, int Delay);
    // The wheel turned by Steps notches, away from the user when positive.
    Receiver Wheel(QPoint Point, int Steps);
    // A key-down, followed by its key-up unless it is an auto-repeat.
    Receiver Key(int Key, Qt::KeyboardModifiers Modifiers, const QString& Text, bool AutoRepeat);
    void KeyUp(int Key, Qt::KeyboardModifiers Modifiers, const QString& Text);

    // Whether Point is not where the pointer is now.
    bool MovesTo(QPoint Point) const;
    Qt::MouseButtons Buttons() const { return m_buttons; }
    // The widget that had the keyboard focus when the last key went down.
    QWidget* KeyFocus() const { return m_keyFocus; }
    // The open context menu, if there is one.
    QMenu* Menu() const;
    // The edit boxes whose context menu carried out an action since the
    // last call.
    QList<QWidget*> TakeMenuEdits();
    // How many menus have come up.
    int Menus() const { return m_menus; }
    // What happened besides the event itself, if anything, since the last call.
    QString TakeNote() { return std::exchange(m_note, QString()); }

    // What the window manager does for the user.
    void FocusElsewhere();
    void Resize(QSize Size);
    void Minimise();
    void Restore();
    void CloseWindow();
    // The buttons go up in another program: the window is going away.
    void LetGo();

private:
    Receiver Route(QPoint Point) const;
    bool Grabbed() const;
    QWindow* WindowOf(Receiver To) const;
    void Activate(QWindow* Window);
    void Send(Receiver To, QPoint Point, Qt::MouseButton Button, QEvent::Type Type, int Delay);
    void Settle();
    void LeaveModalMenu();

    std::mt19937& m_random;
    // Another program's window, for the focus and the presses that land
    // outside the main window.
    QWidget m_elsewhere;
    Qt::MouseButtons m_buttons = Qt::NoButton;
    Receiver m_grab = Receiver::Form;
    QPoint m_globalPointer;
    ulong m_time = 0;
    QPointer<QWidget> m_keyFocus;
    QPointer<QMenu> m_watchedMenu;
    QList<QPointer<QWidget>> m_menuEdits;
    QString m_note;
    int m_menus = 0;
};
