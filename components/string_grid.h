// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "drop_target.h"

#include <QTableView>

class CellModel;

// A grid of text cells: a QTableView of the grid's own cells that the user
// cannot edit, with grid lines, scroll bars as needed and the current cell
// drawn selected. Fixed columns and rows are shown as Qt's row and column
// headers.
class TStringGrid : public TDropTarget<TStringGrid, QTableView> {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* AOwner = nullptr);

    int ColCount() const;
    void setColCount(int ColCount);
    int RowCount() const;
    void setRowCount(int RowCount);

    int FixedCols() const;
    void setFixedCols(int FixedCols);
    int FixedRows() const;
    void setFixedRows(int FixedRows);

    // The line drawn between cells, 1 pixel while the grid shows lines.
    int GridLineWidth() const;

    int DefaultColWidth() const;
    void setDefaultColWidth(int Width);
    int DefaultRowHeight() const;
    void setDefaultRowHeight(int Height);

    QString Cells(int ACol, int ARow) const;
    void setCells(int ACol, int ARow, const QString& Text);

Q_SIGNALS:
    void OnDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OnDragDrop(TObject* Sender, TObject* Source, int X, int Y);

private:
    CellModel* m_cells;
};
