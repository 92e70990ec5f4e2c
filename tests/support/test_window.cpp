// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "test_window.h"

#include "random.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace TestWindow {

void StartApplication()
{
    static int Argc = 1;
    static char Name[] = "bukvy-test";
    static char* Argv[] = { Name, nullptr };
    // Never destroyed: in static teardown Qt's application object is gone
    // already, and a window still open could not be deleted without it.
    static TApplication* Platform = nullptr;
    if (Platform)
        return;
    Platform = new TApplication(Argc, Argv);
    Application->Initialize();
}

TForm1* Create(bool Show)
{
    StartApplication();
    Application->CreateForm(Form1);
    if (Show) {
        Form1->Show();
        if (!QTest::qWaitForWindowExposed(Form1->window()))
            qFatal("the main window did not appear");
    }
    return Form1;
}

void Destroy()
{
    delete Form1;
}

QString CleanUp()
{
    QStringList Found;
    if (const QCursor* Cursor = QGuiApplication::overrideCursor())
        Found << QStringLiteral("the test ended with the %1 set")
                     .arg(QLatin1String(QMetaEnum::fromType<Qt::CursorShape>().valueToKey(Cursor->shape())));
    Destroy();
    if (QGuiApplication::overrideCursor())
        Found << (Found.isEmpty() ? QStringLiteral("destroying the window set a cursor")
                                  : QStringLiteral("it was still set once the window was destroyed"));
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    return Found.join(QStringLiteral("; "));
}

bool RunEndsWithin(int Bound, const std::function<void()>& Action)
{
    bool Ended = true;
    QTimer Guard;
    Guard.setSingleShot(true);
    QObject::connect(&Guard, &QTimer::timeout, [&Ended] {
        Ended = false;
        QCoreApplication::exit(1);
    });
    Guard.start(Bound);
    QTimer::singleShot(0, Form1, Action);
    Application->Run();
    return Ended;
}

QWindow* Window()
{
    return Form1->window()->windowHandle();
}

QPoint PointIn(const QWidget* Widget)
{
    return PointIn(Widget, Widget->rect().center());
}

QPoint PointIn(const QWidget* Widget, QPoint Offset)
{
    return Widget->mapTo(Widget->window(), Offset);
}

void Press(QPoint Point, Qt::MouseButton Button)
{
    QTest::mousePress(Window(), Button, Qt::NoModifier, Point);
}

void Move(QPoint Point)
{
    QTest::mouseMove(Window(), Point);
}

void Release(QPoint Point, Qt::MouseButton Button)
{
    QTest::mouseRelease(Window(), Button, Qt::NoModifier, Point);
}

void Drag(QPoint From, QPoint To)
{
    Press(From);
    constexpr int Steps = 4;
    for (int Step = 1; Step <= Steps; ++Step)
        Move(From + (To - From) * Step / Steps);
    Release(To);
}

void Drag(const QWidget* From, const QWidget* To)
{
    Drag(PointIn(From), PointIn(To));
}

void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers, const QString& Text, bool AutoRepeat)
{
    QTest::simulateEvent(Window(), true, Key, Modifiers, Text, AutoRepeat);
    if (!AutoRepeat)
        QTest::simulateEvent(Window(), false, Key, Modifiers, Text, false);
}

QString TileLetters()
{
    QString Letters;
    for (const TLabel* Label : LetterLabels)
        Letters += Label->Caption();
    return Letters;
}

Draws DrawsFrom(std::uint32_t Seed, int Deals)
{
    Draws Drawn;
    SetRandSeed(Seed);
    for (TColor& Colour : Drawn.Colours) {
        const int Blue = Random(200) + 56;
        const int Green = Random(200) + 56;
        const int Red = Random(200) + 56;
        Colour = RGB(Red, Green, Blue);
    }
    for (int Deal = 0; Deal < Deals; ++Deal) {
        QString Letters;
        for (int i = 0; i < LetterCount; ++i)
            Letters += QChar(u'А' + Random(32));
        Drawn.Deals << Letters;
    }
    return Drawn;
}

} // namespace TestWindow
