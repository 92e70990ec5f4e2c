// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "storm_user.h"

#include "test_window.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

// Plays a user's input into the program's windows and runs the event loop after it, keeping the
// held buttons, the grab, the pointer's place and a clock of its own between calls. Pointer calls
// ask Route who receives the event; presses, releases and moves then go through Send, which stamps
// and delivers them and ends in Settle. Settle runs what the event set off, deletes closed menus
// and spots a new one. Route depends on m_buttons and m_grab, so it has to run before a press or
// release changes them.
StormUser::StormUser(std::mt19937& Random)
    : m_random(Random)
{
    m_elsewhere.setWindowTitle(QStringLiteral("another program"));
    m_elsewhere.setGeometry(0, 0, 60, 40);
    // Shown at once because windowHandle() is null until the native window exists, and WindowOf
    // and FocusElsewhere hand that handle on.
    m_elsewhere.show();
}

StormUser::Receiver StormUser::Press(Qt::MouseButton Button, QPoint Point, int Delay)
{
    const Receiver To = Route(Point);
    // Only a press that finds no grab sets one; a second button pressed while the first is held
    // leaves m_grab alone. A menu is not activated, as an open popup already has the keyboard.
    if (!Grabbed()) {
        m_grab = To;
        if (To != Receiver::Menu)
            Activate(WindowOf(To));
    }
    // The event reports the buttons as they are after the press. Set before Route, the bit would
    // make a stale m_grab look like a live grab.
    m_buttons |= Button;
    Send(To, Point, Button, QEvent::MouseButtonPress, Delay);
    return To;
}

StormUser::Receiver StormUser::Release(Qt::MouseButton Button, QPoint Point, int Delay)
{
    // Routed while the button still counts as held: once the last bit is cleared there is no grab,
    // and the release would go to whatever is under the pointer.
    const Receiver To = Route(Point);
    m_buttons &= ~Button;
    Send(To, Point, Button, QEvent::MouseButtonRelease, Delay);
    return To;
}

StormUser::Receiver StormUser::Move(QPoint Point, int Delay)
{
    const Receiver To = Route(Point);
    // Without a button held the window system tells a window only of
    // moves over it.
    if (To == Receiver::Elsewhere && m_buttons == Qt::NoButton)
        m_globalPointer = TestWindow::Window()->mapToGlobal(Point);
    else
        Send(To, Point, Qt::NoButton, QEvent::MouseMove, Delay);
    return To;
}

// Each step is an angle of 120, so Steps of -2 sends -240. The position that MovesTo compares with
// is left as it was.
StormUser::Receiver StormUser::Wheel(QPoint Point, int Steps)
{
    const Receiver To = Route(Point);
    if (To == Receiver::Elsewhere)
        return To;
    QWindow* Window = WindowOf(To);
    const QPoint Global = TestWindow::Window()->mapToGlobal(Point);
    // QtTest has no wheel for a window: the event goes to the window as the
    // window system's would, past the application's event filters.
    QWheelEvent Turn(Window->mapFromGlobal(Global), Global, QPoint(), QPoint(0, 120 * Steps), m_buttons, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Window, &Turn);
    Settle();
    return To;
}

StormUser::Receiver StormUser::Key(int Key, Qt::KeyboardModifiers Modifiers, const QString& Text, bool AutoRepeat)
{
    const Receiver To = Menu() ? Receiver::Menu : Receiver::Form;
    if (To == Receiver::Form)
        Activate(TestWindow::Window());
    // Read before the key is sent, because the key may move the focus or close the window.
    m_keyFocus = QApplication::focusWidget();
    TestWindow::SendKey(WindowOf(To), true, Key, Modifiers, Text, AutoRepeat);
    Settle();
    if (!AutoRepeat)
        KeyUp(Key, Modifiers, Text);
    return To;
}

void StormUser::KeyUp(int Key, Qt::KeyboardModifiers Modifiers, const QString& Text)
{
    // The target is chosen anew, as the key-down may have opened or closed a menu. If it closed
    // the window, the key-up is dropped.
    QWindow* Window = Menu() ? WindowOf(Receiver::Menu) : TestWindow::Window();
    if (!Window->isVisible())
        return;
    TestWindow::SendKey(Window, false, Key, Modifiers, Text, false);
    Settle();
}

bool StormUser::MovesTo(QPoint Point) const
{
    return TestWindow::Window()->mapToGlobal(Point) != m_globalPointer;
}

QMenu* StormUser::Menu() const
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QList<QWidget*> StormUser::TakeMenuEdits()
{
    QList<QWidget*> Edits;
    // The list is emptied as it is taken. Edits destroyed since then read as null and are skipped;
    // one that ran two actions is listed twice.
    for (const QPointer<QWidget>& Edit : std::exchange(m_menuEdits, {})) {
        if (Edit)
            Edits << Edit;
    }
    return Edits;
}

void StormUser::FocusElsewhere()
{
    Activate(m_elsewhere.windowHandle());
}

void StormUser::Resize(QSize Size)
{
    Form1->window()->resize(Size);
    Settle();
}

void StormUser::Minimise()
{
    Form1->window()->showMinimized();
    Settle();
}

void StormUser::Restore()
{
    Form1->window()->showNormal();
    Settle();
}

void StormUser::CloseWindow()
{
    Form1->window()->close();
    Settle();
}

void StormUser::LetGo()
{
    for (const Qt::MouseButton Button : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }) {
        if (m_buttons & Button) {
            // Cleared before sending: with left and right held, the left release still reports the
            // right button, and the right release reports none.
            m_buttons &= ~Button;
            Send(Receiver::Elsewhere, QPoint(), Button, QEvent::MouseButtonRelease, 1);
        }
    }
}

StormUser::Receiver StormUser::Route(QPoint Point) const
{
    if (Menu())
        return Receiver::Menu;
    if (Grabbed())
        return m_grab;
    return TestWindow::Window()->geometry().contains(TestWindow::Window()->mapToGlobal(Point)) ? Receiver::Form
                                                                                               : Receiver::Elsewhere;
}

// Whether a window holds the pointer. A menu that held it and has gone
// leaves it to whichever window is under it, buttons down or not.
bool StormUser::Grabbed() const
{
    return m_buttons != Qt::NoButton && (m_grab != Receiver::Menu || Menu());
}

QWindow* StormUser::WindowOf(Receiver To) const
{
    switch (To) {
    case Receiver::Form:
        return TestWindow::Window();
    case Receiver::Menu:
        // Needs an open menu. Route and Key choose this receiver only after Menu() found one.
        return Menu()->windowHandle();
    case Receiver::Elsewhere:
        break;
    }
    return m_elsewhere.windowHandle();
}

void StormUser::Activate(QWindow* Window)
{
    if (QGuiApplication::focusWindow() == Window)
        return;
    Window->requestActivate();
    Settle();
}

void StormUser::Send(Receiver To, QPoint Point, Qt::MouseButton Button, QEvent::Type Type, int Delay)
{
    QWindow* Window = WindowOf(To);
    const QPoint Global = TestWindow::Window()->mapToGlobal(Point);
    m_globalPointer = Global;
    // Stamps follow this counter, not real time: at 1000, a release after 50 and a press after 100
    // are stamped 1050 and 1150 however slowly the test runs.
    m_time += Delay;
    // A right press on a scroll bar runs the bar's menu until the user
    // leaves it: the press returns only then.
    QTimer InMenu;
    InMenu.setSingleShot(true);
    QObject::connect(&InMenu, &QTimer::timeout, [this] { LeaveModalMenu(); });
    if (Type == QEvent::MouseButtonPress && Button == Qt::RightButton)
        InMenu.start(0);
    // The window system's own entry for pointer events, as QTest uses it,
    // without QTest's bookkeeping of buttons and positions.
    qt_handleMouseEvent(Window, Window->mapFromGlobal(Global), Global, m_buttons, Button, Type, Qt::NoModifier,
                        int(m_time));
    // Stopped before Settle runs the loop, or a timer that has not fired yet would do so there,
    // with no press waiting on a menu.
    InMenu.stop();
    Settle();
}

void StormUser::LeaveModalMenu()
{
    QMenu* Open = Menu();
    if (!Open)
        return;
    // Counted here because Settle sees only a menu that is still open after the press returns.
    ++m_menus;
    QList<QAction*> Items;
    for (QAction* Action : Open->actions()) {
        if (!Action->isSeparator() && Action->isEnabled())
            Items << Action;
    }
    // With no usable item the random draw is skipped; otherwise the odds are even.
    if (Items.isEmpty() || std::uniform_int_distribution<int>(0, 1)(m_random) == 0) {
        m_note = QStringLiteral("its menu came up and was left with Escape");
        QTest::keyPress(Open->windowHandle(), Qt::Key_Escape);
        return;
    }
    QAction* Item = Items[std::uniform_int_distribution<int>(0, int(Items.size()) - 1)(m_random)];
    m_note = QStringLiteral("its menu came up and %1 was chosen").arg(Item->text());
    const QPoint On = Open->actionGeometry(Item).center();
    // These two events bypass Send, so m_buttons and m_globalPointer stay as they were and only
    // the clock moves: from 1000, the press is at 1300 and the release at 1400.
    m_time += 300;
    qt_handleMouseEvent(Open->windowHandle(), On, Open->mapToGlobal(On), Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, int(m_time));
    m_time += 100;
    qt_handleMouseEvent(Open->windowHandle(), On, Open->mapToGlobal(On), Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, int(m_time));
}

void StormUser::Settle()
{
    QCoreApplication::processEvents();
    // Closed menus delete themselves later; later is now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMenu* Open = Menu();
    // A menu that stays open over several calls is counted and connected once.
    if (Open && Open != m_watchedMenu) {
        m_watchedMenu = Open;
        ++m_menus;
        QObject::connect(Open, &QMenu::triggered, Open,
                         [this, Edit = QPointer<QWidget>(Open->parentWidget())] { m_menuEdits << Edit; });
    }
}
