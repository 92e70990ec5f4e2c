// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "font_fallback.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

namespace {

// The font Qt picks for Family at the application font's size.
QRawFont PickedFont(const QString& Family)
{
    QFont Font = QGuiApplication::font();
    Font.setFamily(Family);
    // Qt's font matching runs here, so the result can belong to another family than the one asked
    // for.
    return QRawFont::fromFont(Font);
}

bool DrawsCyrillicCapitals(const QRawFont& Font)
{
    if (!Font.isValid())
        return false;
    // The range is contiguous in Unicode, U+0410 to U+042F; Ё, at U+0401, lies outside it and is
    // not tested.
    for (char16_t Letter = u'А'; Letter <= u'Я'; ++Letter) {
        if (!Font.supportsCharacter(QChar(Letter)))
            return false;
    }
    return true;
}

} // namespace

bool DrawsCyrillicCapitals(const QString& Family)
{
    return DrawsCyrillicCapitals(PickedFont(Family));
}

QString CyrillicFontFamily()
{
    // The name comes from the font actually picked, which may differ from the one requested.
    if (const QRawFont Preferred = PickedFont(QStringLiteral("DejaVu Sans")); DrawsCyrillicCapitals(Preferred))
        return Preferred.familyName();
    const QStringList Families = QFontDatabase::families(QFontDatabase::Cyrillic);
    for (const QString& Family : Families) {
        if (DrawsCyrillicCapitals(Family))
            return Family;
    }
    // Reached when no listed family has all the letters: text still gets a family, though some
    // capitals may be missing from it.
    return QFont().defaultFamily();
}
