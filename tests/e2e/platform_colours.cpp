// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

// Tells the end-to-end tests what the platform gives a text box, run in
// the environment the program is started in: the style in use and the
// styles there are, the palette a line edit gets, and the colours the style
// paints inside an empty line edit of the word line's size. Prints one line
// of JSON.

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <functional>
#include <map>

namespace {
QJsonArray Rgb(const QColor& Colour)
{
    return { Colour.red(), Colour.green(), Colour.blue() };
}

// The colours inside the box, 3 pixels in from its edges, most used first.
QJsonArray Inside(const QImage& Picture)
{
    std::map<QRgb, int> Counts;
    for (int Y = 3; Y < Picture.height() - 3; ++Y) {
        for (int X = 3; X < Picture.width() - 3; ++X)
            ++Counts[Picture.pixel(X, Y)];
    }
    std::multimap<int, QRgb, std::greater<>> ByCount;
    for (const auto& [Colour, Count] : Counts)
        ByCount.emplace(Count, Colour);
    QJsonArray Colours;
    for (const auto& [Count, Colour] : ByCount)
        Colours.append(Rgb(QColor(Colour)));
    return Colours;
}
}

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    QLineEdit Box;
    Box.resize(353, 45);
    Box.ensurePolished();
    const QPalette Palette = Box.palette();
    QJsonObject Answer {
        { QStringLiteral("style"), QApplication::style()->name() },
        { QStringLiteral("styles"), QJsonArray::fromStringList(QStyleFactory::keys()) },
        { QStringLiteral("qt"), QString::fromLatin1(qVersion()) },
        { QStringLiteral("base"), Rgb(Palette.color(QPalette::Active, QPalette::Base)) },
        { QStringLiteral("text"), Rgb(Palette.color(QPalette::Active, QPalette::Text)) },
        { QStringLiteral("highlight"), Rgb(Palette.color(QPalette::Active, QPalette::Highlight)) },
        { QStringLiteral("inactive_highlight"), Rgb(Palette.color(QPalette::Inactive, QPalette::Highlight)) },
        { QStringLiteral("box"), Inside(Box.grab().toImage()) },
    };
    std::puts(QJsonDocument(Answer).toJson(QJsonDocument::Compact).constData());
    return 0;
}
