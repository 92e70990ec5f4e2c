// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "types.h"

#include <QAccessible>
#include <QPoint>
#include <QRect>
#include <QString>

// What a grid of text cells tells screen readers of itself. A grid widget,
// a QAbstractScrollArea, derives from it; screen readers then see the
// widget as a table of cells whose text is their name. The interfaces
// behind it know the grid only through this.
class AccessibleGrid {
public:
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    virtual int FixedCols() const = 0;
    virtual int FixedRows() const = 0;
    virtual QString Cells(int ACol, int ARow) const = 0;
    // The current cell, and the selected cells around it.
    virtual int Col() const = 0;
    virtual int Row() const = 0;
    virtual TGridRect Selection() const = 0;
    // In the viewport, as TStringGrid has them.
    virtual QRect CellRect(int ACol, int ARow) const = 0;
    virtual bool MouseToCell(QPoint Point, int& ACol, int& ARow) const = 0;

    // Makes the table's interfaces from now on; once is enough.
    static void Install();
    // Tells screen readers, when one listens, that cells or the selection
    // of Grid have changed.
    static void CellsChanged(QObject* Grid, QAccessibleTableModelChangeEvent::ModelChangeType Change, TGridRect Cells);
    static void SelectionChanged(QObject* Grid);

protected:
    AccessibleGrid() = default;
    ~AccessibleGrid() = default;
    AccessibleGrid(const AccessibleGrid&) = delete;
    AccessibleGrid& operator=(const AccessibleGrid&) = delete;
};
