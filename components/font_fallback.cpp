// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "font_fallback.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

bool DrawsCyrillicCapitals(const QString& Family)
{
    const QRawFont Font = QRawFont::fromFont(QFont(Family));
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
        return QRawFont::fromFont(QFont(Preferred)).familyName();
    const QStringList Families = QFontDatabase::families(QFontDatabase::Cyrillic);
    for (const QString& Family : Families) {
        if (DrawsCyrillicCapitals(Family))
            return Family;
    }
    return QFont().defaultFamily();
}
