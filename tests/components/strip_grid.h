// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "string_grid.h"

#include <QFont>
#include <QString>

// The 32 capitals А..Я without Ё, in alphabet order.
inline const QString Letters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");

// Shapes Grid like the window's letter strip: one row of 34 by 35 pixel
// cells with no fixed ones, 32-pixel letters, in a control 353 by 39
// pixels, room for ten cells.
inline void ShapeLikeTheStrip(TStringGrid& Grid)
{
    Grid.setFixedCols(0);
    Grid.setFixedRows(0);
    Grid.setColCount(1);
    Grid.setRowCount(1);
    Grid.setDefaultColWidth(34);
    Grid.setDefaultRowHeight(35);
    Grid.resize(353, 39);
    QFont Font = Grid.font();
    Font.setPixelSize(32);
    Grid.setFont(Font);
}
