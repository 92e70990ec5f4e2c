// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "test_form.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace TestWindow {

namespace {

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

void Show(TForm* Form)
{
    Form->Show();
    if (!QTest::qWaitForWindowExposed(Form->window()))
        qFatal("the window of %s did not appear", qPrintable(Form->objectName()));
}

QString CleanUp(TForm* Form)
{
    QStringList Found;
    if (const QCursor* Cursor = QGuiApplication::overrideCursor())
        Found << QStringLiteral("the test ended with the %1 set")
                     .arg(QLatin1String(QMetaEnum::fromType<Qt::CursorShape>().valueToKey(Cursor->shape())));
    delete Form;
    if (QGuiApplication::overrideCursor())
        Found << (Found.isEmpty() ? QStringLiteral("destroying the window set a cursor")
                                  : QStringLiteral("it was still set once the window was destroyed"));
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    return Found.join(QStringLiteral("; "));
}

bool RunEndsWithin(int Bound, const std::function<void()>& Action, int* Status)
{
    bool Ended = true;
    QTimer Guard;
    Guard.setSingleShot(true);
    QObject::connect(&Guard, &QTimer::timeout, [&Ended] {
        Ended = false;
        QCoreApplication::exit(1);
    });
    Guard.start(Bound);
    QTimer::singleShot(0, Application->MainForm(), Action);
    const int Returned = Application->Run();
    if (Status)
        *Status = Returned;
    return Ended;
}

QWindow* Window(const TForm* Form)
{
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

void Press(const TForm* Form, QPoint Point, Qt::MouseButton Button)
{
    QTest::mousePress(Window(Form), Button, Qt::NoModifier, Point);
}

void Move(const TForm* Form, QPoint Point)
{
    QTest::mouseMove(Window(Form), Point);
}

void Release(const TForm* Form, QPoint Point, Qt::MouseButton Button)
{
    QTest::mouseRelease(Window(Form), Button, Qt::NoModifier, Point);
}

void Drag(const TForm* Form, QPoint From, QPoint To)
{
    Press(Form, From);
    constexpr int Steps = 4;
    for (int Step = 1; Step <= Steps; ++Step)
        Move(Form, From + (To - From) * Step / Steps);
    Release(Form, To);
}

void Drag(const QWidget* From, const QWidget* To)
{
    Drag(FormOf(From), PointIn(From), PointIn(To));
}

void Key(const TForm* Form, Qt::Key Key, Qt::KeyboardModifiers Modifiers, const QString& Text, bool AutoRepeat)
{
    SendKey(Window(Form), true, Key, Modifiers, Text, AutoRepeat);
    if (!AutoRepeat)
        SendKey(Window(Form), false, Key, Modifiers, Text, false);
}

void SendKey(QWindow* Window, bool Press, int Key, Qt::KeyboardModifiers Modifiers, const QString& Text,
             bool AutoRepeat)
{
    // QtTest's key functions give no repeated key-down and only the key's
    // own Latin-1 text, and press the modifiers as keys of their own: the
    // event is made here. Qt's application object sends the ShortcutOverride
    // of a key-down sent this way itself, to the widget the window hands it
    // to, and its shortcuts go first, as for the window system's.
    static ulong Time = 0;
    QKeyEvent Event(Press ? QEvent::KeyPress : QEvent::KeyRelease, Key, Modifiers, Text, AutoRepeat);
    Event.setTimestamp(++Time);
    QCoreApplication::sendEvent(Window, &Event);
}

} // namespace TestWindow
