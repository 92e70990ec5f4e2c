// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QString>

// The family that stands in for the layouts' "MS Sans Serif", which Linux
// does not have: DejaVu Sans when it draws every Cyrillic capital А..Я,
// otherwise the first family fontconfig offers for Cyrillic that does.
QString CyrillicFontFamily();

// Whether the font that Qt actually picks for Family draws all of А..Я.
bool DrawsCyrillicCapitals(const QString& Family);
