// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "storm_board.h"
#include "storm_user.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

// A long pseudo-random stream of a child's input to the main window, from
// one seed: the same seed gives the same events in the same order. Each
// event is checked against the board as soon as it has been handled.
// Escape outside a drag, or the window's close button, closes the window;
// the storm then goes on in a fresh one, as the user starting the program
// again would.
class EventStorm {
public:
    explicit EventStorm(std::uint32_t Seed);

    // Sends about Events events and stops at the first mismatch. Returns
    // what went wrong, with the events that led to it, or nothing.
    QString Run(qint64 Events);
    QString Tally() const;

private:
    using Kind = StormBoard::Kind;
    using Receiver = StormUser::Receiver;

    // One scenario of a few events each.
    void Step();
    void Drag();
    void Mishap();
    void Wander();
    void Click();
    void LoneButton();
    void Typing();
    void ContextMenu();
    void UseMenu();
    void WindowManager();

    // One event each, checked.
    void Press(Qt::MouseButton Button, QPoint Point);
    void Release(Qt::MouseButton Button, QPoint Point);
    void Move(QPoint Point);
    void Wheel(QPoint Point);
    void Key(int Key, Qt::KeyboardModifiers Modifiers, const QString& Text, bool AutoRepeat = false);
    void KeyUp(int Key);
    void AnyKey(bool AutoRepeat);
    // An input method's event to whatever holds the focus.
    void InputMethod();
    void Resize(QSize Size);
    void FocusElsewhere();
    void Minimise();
    void CloseWindow();

    void Checked(const QString& Event);
    void ExpectClosed(const QString& Event);
    void OpenWindow();
    void Log(const QString& Event);

    int Between(int Low, int High);
    // One of Items, each as likely as the others.
    template <class List>
    const auto& Pick(const List& Items)
    {
        return Items[Between(0, int(Items.size()) - 1)];
    }
    bool Chance(int Percent);
    int Delay();
    QPoint PointOn(Kind What);
    QPoint PointIn(const QWidget* Widget);
    QPoint OutsidePoint();
    QPoint Anywhere();
    static QString Describe(QPoint Point, StormBoard::Place Where);

    std::mt19937 m_random;
    StormUser m_user;
    StormBoard m_board;
    QStringList m_shortPastes;
    QStringList m_longPastes;
    qint64 m_events = 0;
    int m_windows = 0;
    bool m_wasFocused = false;
    // The last events, for the report of a failure.
    QStringList m_log;
};
