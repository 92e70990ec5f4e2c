// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "font.h"

#include <QFont>
#include <QFontInfo>
#include <QWidget>

namespace {
constexpr int DesignedPixelsPerInch = 96;
constexpr int PointsPerInch = 72;
}

TFont::TFont(QWidget* Widget, QPalette::ColorRole TextRole)
    : m_widget(Widget)
    , m_textRole(TextRole)
{
}

QString TFont::Name() const
{
    return m_widget->font().family();
}

void TFont::setName(const QString& Name)
{
    QFont Font = m_widget->font();
    Font.setFamily(QFont::substitute(Name));
    m_widget->setFont(Font);
}

int TFont::Height() const
{
    // QFontInfo gives the size of the matched font in pixels even when the QFont was set in
    // points, where QFont's own pixelSize would be -1.
    return -QFontInfo(m_widget->font()).pixelSize();
}

void TFont::setHeight(int Height)
{
    setPixelSize(Height < 0 ? -Height : Height);
}

int TFont::Size() const
{
    // Adding half the divisor rounds to the nearest point: Height -13 gives (936 + 48) / 96 = 10.
    return (-Height() * PointsPerInch + DesignedPixelsPerInch / 2) / DesignedPixelsPerInch;
}

void TFont::setSize(int Size)
{
    // Rounded the same way, so that sizes survive the round trip: 10 points give (960 + 36) / 72 =
    // 13 pixels, which Size reads back as 10.
    setPixelSize((Size * DesignedPixelsPerInch + PointsPerInch / 2) / PointsPerInch);
}

TColor TFont::Color() const
{
    return ToTColor(m_widget->palette().color(m_textRole));
}

void TFont::setColor(TColor Color)
{
    QPalette Palette = m_widget->palette();
    Palette.setColor(m_textRole, ToQColor(Color));
    m_widget->setPalette(Palette);
}

void TFont::setPixelSize(int PixelSize)
{
    QFont Font = m_widget->font();
    Font.setPixelSize(PixelSize);
    m_widget->setFont(Font);
}
