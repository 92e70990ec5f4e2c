// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "types.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

// Translates colours between the two forms, looking up system colours in the palette at each call.
QColor ToQColor(TColor Color)
{
    switch (Color) {
    case clWindow:
        return QGuiApplication::palette().color(QPalette::Base);
    case clWindowText:
        return QGuiApplication::palette().color(QPalette::Text);
    default:
        // Red is the lowest byte, so 0x00FFFF gives red 255, green 255, blue 0.
        return QColor(int(Color & 0xFF), int(Color >> 8 & 0xFF), int(Color >> 16 & 0xFF));
    }
}

TColor ToTColor(const QColor& Color)
{
    // Alpha is dropped.
    return RGB(Color.red(), Color.green(), Color.blue());
}
