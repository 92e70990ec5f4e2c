// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

// A yardstick for scale, beside the baseline: bukvy's window built in
// plain Qt, without the component layer. The same kinds of widget in the
// same places, sizes, fonts and colours (a scroll area holding a black
// client area with two line edits, a one-cell table and thirty labels),
// nothing else: what the window's widgets cost in this toolkit. The table
// is Qt's ready-made QTableWidget, as plain Qt would write it; bukvy's
// strip is a grid that paints its own cells.

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QTableWidget>

#include <random>

namespace {

void SetColour(QWidget* Widget, QPalette::ColorRole Role, const QColor& Colour)
{
    QPalette Palette = Widget->palette();
    Palette.setColor(Role, Colour);
    Widget->setPalette(Palette);
}

QFont Letters()
{
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(32);
    return Font;
}

QLineEdit* LineEdit(QWidget* Parent, const QRect& Place)
{
    auto* Edit = new QLineEdit(Parent);
    Edit->setGeometry(Place);
    Edit->setFont(Letters());
    return Edit;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication Platform(argc, argv);
    QScrollArea Window;
    Window.setFrameShape(QFrame::NoFrame);
    Window.setWidgetResizable(true);
    Window.resize(372, 366);
    auto* Client = new QWidget;
    SetColour(Client, QPalette::Window, Qt::black);
    Client->setAutoFillBackground(true);
    QFont Small(QStringLiteral("DejaVu Sans"));
    Small.setPixelSize(11);
    Client->setFont(Small);

    QLineEdit* WordLine = LineEdit(Client, QRect(8, 8, 353, 45));
    QLineEdit* Spare = LineEdit(Client, QRect(328, 72, 33, 45));
    Spare->setFrame(false);
    SetColour(Spare, QPalette::Base, Qt::black);
    SetColour(Spare, QPalette::Text, Qt::yellow);
    Spare->setText(QStringLiteral("А"));
    auto* Strip = new QTableWidget(1, 1, Client);
    Strip->horizontalHeader()->hide();
    Strip->verticalHeader()->hide();
    // Cells of 34 by 35 pixels and the grid lines after them.
    Strip->horizontalHeader()->setDefaultSectionSize(35);
    Strip->verticalHeader()->setDefaultSectionSize(36);
    Strip->setGeometry(8, 304, 353, 39);
    Strip->setFont(Letters());
    Strip->setCurrentCell(0, 0);

    std::mt19937 Random(std::random_device {}());
    std::uniform_int_distribution<int> Component(56, 255), Letter(0, 31);
    for (int i = 0; i < 30; ++i) {
        auto* Tile = new QLabel(QString(QChar(u'А' + Letter(Random))), Client);
        Tile->move(10 + 30 * (i / 5), 65 + 30 * (i % 5));
        Tile->setFont(Letters());
        SetColour(Tile, QPalette::WindowText, QColor(Component(Random), Component(Random), Component(Random)));
        Tile->adjustSize();
    }
    Window.setWidget(Client);
    Window.show();
    WordLine->setFocus();
    return QApplication::exec();
}
