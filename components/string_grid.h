// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "drop_target.h"
#include "grid_accessible.h"
#include "grid_text.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>

// A grid of text cells that paints itself: cells of DefaultColWidth by
// DefaultRowHeight pixels with a one-pixel line after each, the first
// FixedCols columns and FixedRows rows painted as fixed cells that do not
// scroll, scroll bars when the cells do not fit, and the user cannot edit
// a cell. The current cell is drawn selected while the grid does not have
// the focus; a left click focuses the grid and moves the current cell, and
// a drag across cells selects the block between. The grid keeps a cell's
// text and nothing else, and paints only the cells in view. Screen readers
// see it as a table of cells.
class TStringGrid : public TDropTarget<TStringGrid, QAbstractScrollArea>, public AccessibleGrid {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* AOwner = nullptr);

    int ColCount() const override { return m_cells.ColCount(); }
    void setColCount(int ColCount);
    int RowCount() const override { return m_cells.RowCount(); }
    void setRowCount(int RowCount);

    int FixedCols() const override { return m_fixedCols; }
    void setFixedCols(int FixedCols);
    int FixedRows() const override { return m_fixedRows; }
    void setFixedRows(int FixedRows);

    // The line drawn between cells.
    int GridLineWidth() const { return 1; }

    int DefaultColWidth() const { return m_colWidth; }
    void setDefaultColWidth(int Width);
    int DefaultRowHeight() const { return m_rowHeight; }
    void setDefaultRowHeight(int Height);

    QString Cells(int ACol, int ARow) const override;
    void setCells(int ACol, int ARow, const QString& Text);

    // The current cell.
    int Col() const override { return m_current.x(); }
    int Row() const override { return m_current.y(); }
    // The selected cells: the block from the current cell to the far end
    // of a mouse selection, the current cell alone without one.
    TGridRect Selection() const override;
    // The first column and row in view after the fixed ones.
    int LeftCol() const;
    int TopRow() const;

    // The cell's place in the viewport inside its grid lines, or an empty
    // rectangle when the cell is not in view.
    QRect CellRect(int ACol, int ARow) const override;
    // The cell under a point of the viewport; false when there is none.
    bool MouseToCell(QPoint Point, int& ACol, int& ARow) const override;

Q_SIGNALS:
    void OnDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OnDragDrop(TObject* Sender, TObject* Source, int X, int Y);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    int ColPitch() const { return m_colWidth + GridLineWidth(); }
    int RowPitch() const { return m_rowHeight + GridLineWidth(); }
    // A column's or row's left or top edge in the viewport, or -1 when
    // it is scrolled out of view to the left or top.
    qint64 ColumnX(int ACol) const;
    qint64 RowY(int ARow) const;
    void PaintCell(QPainter& Painter, int ACol, int ARow, const QRect& Rect) const;
    void ResetCurrent();
    void Select(QPoint Current, QPoint Anchor);
    void UpdateCell(int ACol, int ARow);
    // Repaints the columns from ACol on and the rows from ARow on.
    void UpdateFrom(int ACol, int ARow);
    void UpdateScrollBars();
    void ShapeChanged(int OldCols, int OldRows);

    GridText m_cells;
    int m_fixedCols = 0;
    int m_fixedRows = 0;
    int m_colWidth = 0;
    int m_rowHeight = 0;
    QPoint m_current;
    // The far corner of the selection from the current cell.
    QPoint m_anchor;
    bool m_selecting = false;
};
