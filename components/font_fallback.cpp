// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "font_fallback.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

namespace {

// The font Qt picks for Family at the application font's size, whose
// engine the first edit box needs anyway.
QRawFont PickedFont(const QString& Family)
{
    QFont Requested = QGuiApplication::font();
    Requested.setFamily(Family);
    return QRawFont::fromFont(Requested);
}

} // namespace

bool DrawsCyrillicCapitals(const QString& Family)
{
    const QRawFont Font = PickedFont(Family);
    if (!Font.isValid())
        return false;
    for (char16_t Letter = u'А'; Letter <= u'Я'; ++Letter) {
        if (!Font.supportsCharacter(QChar(Letter)))
            return false;
    }
    return true;
}

QString CyrillicFontFamily()
{
    const QString Preferred = QStringLiteral("DejaVu Sans");
    if (DrawsCyrillicCapitals(Preferred))
        return PickedFont(Preferred).familyName();
    const QStringList Families = QFontDatabase::families(QFontDatabase::Cyrillic);
    for (const QString& Family : Families) {
        if (DrawsCyrillicCapitals(Family))
            return Family;
    }
    return QFont().defaultFamily();
}
