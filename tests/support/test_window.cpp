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

namespace {

// Walks up from Control itself, so passing a form gives that same form. The result is never null:
// with no form in the parent chain, qFatal ends the test program.
const TForm* FormOf(const QWidget* Control)
{
    for (const QWidget* Widget = Control; Widget; Widget = Widget->parentWidget()) {
        if (const auto* Form = dynamic_cast<const TForm*>(Widget))
            return Form;
    }
    qFatal("%s is on no form", qPrintable(Control->objectName()));
}

} // namespace

void StartApplication()
{
    // Qt's application object keeps referring to the argument count and array it was given, so
    // these are static and live as long as it does.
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
    // The parameter hides the function of the same name here, hence the qualified call.
    if (Show)
        TestWindow::Show(Form1);
    return Form1;
}

void Show(TForm* Form)
{
    Form->Show();
    if (!QTest::qWaitForWindowExposed(Form->window()))
        qFatal("the window of %s did not appear", qPrintable(Form->objectName()));
}

void Destroy()
{
    delete Form1;
}

QString CleanUp()
{
    QStringList Found;
    // Looked at before the window is destroyed, so that a cursor the test left set can be told
    // from one that the destruction itself set.
    if (const QCursor* Cursor = QGuiApplication::overrideCursor())
        Found << QStringLiteral("the test ended with the %1 set")
                     .arg(QLatin1String(QMetaEnum::fromType<Qt::CursorShape>().valueToKey(Cursor->shape())));
    Destroy();
    if (QGuiApplication::overrideCursor())
        Found << (Found.isEmpty() ? QStringLiteral("destroying the window set a cursor")
                                  : QStringLiteral("it was still set once the window was destroyed"));
    // Override cursors form a stack and each restore pops one, so a single call could leave an
    // earlier one in force.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    return Found.join(QStringLiteral("; "));
}

// The result stays true unless Guard fires first, which clears it and makes the loop quit. Guard
// is local, so it cannot fire into a later test.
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
    // Queued with no delay, Action waits until Run processes events. Form1 as the context drops it
    // if the window is destroyed before then.
    QTimer::singleShot(0, Form1, Action);
    Application->Run();
    return Ended;
}

QWindow* Window(const TForm* Form)
{
    // The handle is null until the widget has a native window, so input can be sent only to a form
    // that has been shown.
    return Form->window()->windowHandle();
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
    Press(Form1, Point, Button);
}

void Press(const TForm* Form, QPoint Point, Qt::MouseButton Button)
{
    QTest::mousePress(Window(Form), Button, Qt::NoModifier, Point);
}

void Move(QPoint Point)
{
    Move(Form1, Point);
}

void Move(const TForm* Form, QPoint Point)
{
    QTest::mouseMove(Window(Form), Point);
}

void Release(QPoint Point, Qt::MouseButton Button)
{
    Release(Form1, Point, Button);
}

void Release(const TForm* Form, QPoint Point, Qt::MouseButton Button)
{
    QTest::mouseRelease(Window(Form), Button, Qt::NoModifier, Point);
}

void Drag(QPoint From, QPoint To)
{
    Drag(Form1, From, To);
}

void Drag(const TForm* Form, QPoint From, QPoint To)
{
    Press(Form, From);
    constexpr int Steps = 4;
    // Multiplying before dividing spreads the steps evenly and puts the last on To: from (0, 0) to
    // (100, 40) the moves go to (25, 10), (50, 20), (75, 30) and (100, 40).
    for (int Step = 1; Step <= Steps; ++Step)
        Move(Form, From + (To - From) * Step / Steps);
    Release(Form, To);
}

void Drag(const QWidget* From, const QWidget* To)
{
    // Only From decides which form gets the input; PointIn(To) is relative to To's own window, so
    // both must share one.
    Drag(FormOf(From), PointIn(From), PointIn(To));
}

void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers, const QString& Text, bool AutoRepeat)
{
    TestWindow::Key(Form1, Key, Modifiers, Text, AutoRepeat);
}

void Key(const TForm* Form, Qt::Key Key, Qt::KeyboardModifiers Modifiers, const QString& Text, bool AutoRepeat)
{
    QTest::simulateEvent(Window(Form), true, Key, Modifiers, Text, AutoRepeat);
    // A repeat stands for a key still held down, so no release follows it.
    if (!AutoRepeat)
        QTest::simulateEvent(Window(Form), false, Key, Modifiers, Text, false);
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
        // Separate statements fix the order of the draws; as arguments of one call they could be
        // evaluated in any order. A draw of 0 gives 56 and one of 199 gives 255.
        const int Blue = Random(200) + 56;
        const int Green = Random(200) + 56;
        const int Red = Random(200) + 56;
        Colour = RGB(Red, Green, Blue);
    }
    for (int Deal = 0; Deal < Deals; ++Deal) {
        QString Letters;
        // Continues the sequence where the colours left it. A draw of 0 gives А and 31 gives Я; Ё
        // lies outside that run of code points.
        for (int i = 0; i < LetterCount; ++i)
            Letters += QChar(u'А' + Random(32));
        Drawn.Deals << Letters;
    }
    return Drawn;
}

} // namespace TestWindow
