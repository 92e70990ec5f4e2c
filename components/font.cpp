// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

#include <utility>

namespace {
constexpr int DesignedPixelsPerInch = 96;
constexpr int PointsPerInch = 72;

// Family as the font database spells it. Qt keeps a font engine for each
// spelling of a family it is asked for, and QFont::substitute gives its
// stand-ins in its own spelling: asked for as the database spells them,
// they share the engines that other fonts of the family load.
QString DatabaseSpelling(const QString& Family)
{
    static QString Asked, Spelled;
    if (Family == Asked)
        return Spelled;
    Asked = Family;
    Spelled = Family;
    const QStringList Families = QFontDatabase::families();
    for (const QString& Each : Families) {
        if (Each.compare(Family, Qt::CaseInsensitive) == 0) {
            Spelled = Each;
            break;
        }
    }
    return Spelled;
}
}

TFont::TFont(QWidget* Widget, QPalette::ColorRole TextRole)
    : m_widget(Widget)
    , m_textRole(TextRole)
{
}

QString TFont::Name() const
{
    return Current().family();
}

void TFont::setName(const QString& Name)
{
    QFont Font = Current();
    // The stand-in itself, not a name Qt would have to look for first:
    // a family that is not there costs a fontconfig sort per script.
    Font.setFamily(DatabaseSpelling(QFont::substitute(Name)));
    setCurrent(Font);
}

int TFont::Height() const
{
    return -QFontInfo(Current()).pixelSize();
}

void TFont::setHeight(int Height)
{
    setPixelSize(Height < 0 ? -Height : Height);
}

int TFont::Size() const
{
    return (-Height() * PointsPerInch + DesignedPixelsPerInch / 2) / DesignedPixelsPerInch;
}

void TFont::setSize(int Size)
{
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

void TFont::Hold()
{
    if (!m_held)
        m_held = m_widget->font();
}

void TFont::Release()
{
    const std::optional<QFont> Held = std::exchange(m_held, std::nullopt);
    if (Held && (*Held != m_widget->font() || Held->resolveMask() != m_widget->font().resolveMask()))
        m_widget->setFont(*Held);
}

QFont TFont::Current() const
{
    return m_held ? *m_held : m_widget->font();
}

void TFont::setCurrent(const QFont& Font)
{
    if (m_held)
        m_held = Font;
    else
        m_widget->setFont(Font);
}

void TFont::setPixelSize(int PixelSize)
{
    QFont Font = Current();
    Font.setPixelSize(PixelSize);
    setCurrent(Font);
}
