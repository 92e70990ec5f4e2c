// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "unit1.h"

#include "random.h"
#include "ui_unit1.h"

TForm1* Form1 = nullptr;
std::array<TLabel*, LetterCount> LetterLabels {};

namespace {

// А to Я, the 32 capitals without Ё, in alphabet order.
QString RandomLetter()
{
    return QString(QChar(u'А' + Random(32)));
}

// Drawn blue first, then green, then red; each component lies between 56
// and 255, so no tile is too dark to see on the black window.
TColor RandomColor()
{
    const int Blue = Random(200) + 56;
    const int Green = Random(200) + 56;
    const int Red = Random(200) + 56;
    return RGB(Red, Green, Blue);
}

} // namespace

TForm1::TForm1()
{
    Ui::TForm1 Layout;
    Layout.setupUi(this);
    Edit1 = Layout.Edit1;
    Edit2 = Layout.Edit2;
    sg = Layout.sg;
}

TForm1::~TForm1()
{
    // The tiles go with the window; the references to them must not outlive it.
    if (Form1 == this) {
        Form1 = nullptr;
        LetterLabels.fill(nullptr);
    }
}

void TForm1::FormCreate(TObject* /*Sender*/)
{
    Randomize();
    for (int i = 1; i <= LetterCount; ++i) {
        // The owner, the window, is the tile's parent too.
        TLabel* Label = new TLabel(this);
        LetterLabels[i - 1] = Label;
        Label->setLeft(10 + 30 * ((i - 1) / 5));
        Label->setTop(65 + 30 * ((i - 1) % 5));
        Label->Font.setSize(24);
        Label->setTransparent(true);
        Label->Font.setColor(RandomColor());
        Label->setDragMode(dmAutomatic);
    }
    DealLetters();
}

void DealLetters()
{
    for (TLabel* Label : LetterLabels) {
        Label->setCaption(RandomLetter());
        Label->setVisible(true);
    }
    Form1->Edit1->setText(QString());
    Form1->Edit2->setVisible(true);
}

void TForm1::FormShortCut(TWMKey& Msg, bool& Handled)
{
    if (Msg.CharCode == VK_RETURN)
        DealLetters();
    else if (Msg.CharCode == VK_ESCAPE)
        Close();
    Handled = true;
}

void TForm1::Edit1DragOver(TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState State,
                           bool& /*Accept*/)
{
    if (State == dsDragEnter)
        setCaption(QStringLiteral(" вошли "));
    else if (State == dsDragLeave)
        setCaption(QStringLiteral(" покинули "));
}

void TForm1::Edit1DragDrop(TObject* /*Sender*/, TObject* Source, int /*X*/, int /*Y*/)
{
    // A letter the word line has no room left for stays on the board
    // rather than vanish half-added or not at all.
    auto Fits = [this](const QString& Text) { return Edit1->Text().size() + Text.size() <= Edit1->maxLength(); };
    if (auto* Label = qobject_cast<TLabel*>(Source); Label && Fits(Label->Caption())) {
        Edit1->setText(Edit1->Text() + Label->Caption());
        Label->setVisible(false);
    }
    if (auto* Edit = qobject_cast<TEdit*>(Source); Edit && Fits(Edit->Text())) {
        Edit1->setText(Edit1->Text() + Edit->Text());
        Edit->setVisible(false);
    }
}

void TForm1::sgDragOver(TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState /*State*/,
                        bool& Accept)
{
    Accept = true;
}

void TForm1::sgDragDrop(TObject* /*Sender*/, TObject* Source, int /*X*/, int /*Y*/)
{
    if (auto* Label = qobject_cast<TLabel*>(Source)) {
        sg->setCells(sg->ColCount() - 1, 0, Label->Caption());
        sg->setColCount(sg->ColCount() + 1);
        Label->setVisible(false);
    }
    if (auto* Edit = qobject_cast<TEdit*>(Source)) {
        sg->setCells(sg->ColCount() - 1, 0, Edit->Text());
        sg->setColCount(sg->ColCount() + 1);
        Edit->setVisible(false);
    }
}
