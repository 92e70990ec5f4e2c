// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "test_window.h"

#include "random.h"

namespace TestWindow {

TForm1* Create(bool Show)
{
    StartApplication();
    Application->CreateForm(Form1);
    // The parameter hides the function Show, so the call needs the qualified name.
    if (Show)
        TestWindow::Show(Form1);
    return Form1;
}

void Destroy()
{
    // TForm1's destructor sets Form1 to null, so a second call deletes a null pointer, which does
    // nothing.
    delete Form1;
}

QString CleanUp()
{
    return CleanUp(Form1);
}

QWindow* Window()
{
    return Window(Form1);
}

void Press(QPoint Point, Qt::MouseButton Button)
{
    Press(Form1, Point, Button);
}

void Move(QPoint Point)
{
    Move(Form1, Point);
}

void Release(QPoint Point, Qt::MouseButton Button)
{
    Release(Form1, Point, Button);
}

void Drag(QPoint From, QPoint To)
{
    Drag(Form1, From, To);
}

void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers, const QString& Text, bool AutoRepeat)
{
    TestWindow::Key(Form1, Key, Modifiers, Text, AutoRepeat);
}

// Needs the window: LetterLabels holds null pointers before FormCreate fills it and after the
// window is destroyed.
QString TileLetters()
{
    QString Letters;
    for (const TLabel* Label : LetterLabels)
        Letters += Label->Caption();
    return Letters;
}

// Repeats the draws of FormCreate and DealLetters from a known seed: the colours first, each blue,
// green, red, then a letter per tile for each deal. Another order would give other values from the
// same seed.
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
