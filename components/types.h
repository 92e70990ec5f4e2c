// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QObject>

#include <cstdint>

// The component model's own vocabulary, shared by every control.

// Every component is a QObject; senders and sources arrive as this.
using TObject = QObject;

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

enum TDragMode { dmManual, dmAutomatic };

enum TBorderStyle { bsNone, bsSingle };

enum TPosition { poDesigned, poScreenCenter };

// A block of a grid's cells, columns Left to Right and rows Top to Bottom.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool Contains(int ACol, int ARow) const { return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom; }
    bool operator==(const TGridRect&) const = default;
};

// A colour as the component model stores it: 0x00BBGGRR for a plain colour,
// or a system colour, marked by the top bit, that follows the desktop's palette.
enum TColor : std::uint32_t {
    clBlack = 0x000000,
    clYellow = 0x00FFFF,
    clWhite = 0xFFFFFF,
    clWindow = 0x80000005,
    clWindowText = 0x80000008,
};

constexpr TColor RGB(int Red, int Green, int Blue)
{
    return static_cast<TColor>(std::uint32_t(Red) | std::uint32_t(Green) << 8 | std::uint32_t(Blue) << 16);
}

// Conversions between the component model's colours and Qt's; system colours
// are read from the application palette.
class QColor;
QColor ToQColor(TColor Color);
TColor ToTColor(const QColor& Color);
