// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QString>

// The family that stands in for the layouts' "MS Sans Serif", which Linux
// does not have: the one Qt picks for DejaVu Sans (fontconfig's stand-in
// where DejaVu Sans is not installed) when it draws every Cyrillic capital
// А..Я; otherwise the first that does in
// QFontDatabase::families(QFontDatabase::Cyrillic), which lists families by
// name, not in fontconfig's order; otherwise Qt's default family.
QString CyrillicFontFamily();

// Whether the font that Qt actually picks for Family draws all of А..Я.
bool DrawsCyrillicCapitals(const QString& Family);
