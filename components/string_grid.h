// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "drop_target.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPoint>
#include <QString>

// A block of cells, columns Left to Right and rows Top to Bottom.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool Contains(int ACol, int ARow) const { return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom; }
    bool operator==(const TGridRect&) const = default;
};

// A grid of text cells that paints itself: cells of DefaultColWidth by
// DefaultRowHeight pixels with a one-pixel line after each, the first
// FixedCols columns and FixedRows rows painted as fixed cells that do not
// scroll, scroll bars when the cells do not fit, and the user cannot edit
// a cell. The current cell is drawn selected while the grid does not have
// the focus; a left click focuses the grid and moves the current cell, and
// a drag across cells selects the block between. The grid keeps a cell's
// text and nothing else, and paints only the cells in view.
class TStringGrid : public TDropTarget<TStringGrid, QAbstractScrollArea> {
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

    // The line drawn between cells.
    int GridLineWidth() const;

    int DefaultColWidth() const;
    void setDefaultColWidth(int Width);
    int DefaultRowHeight() const;
    void setDefaultRowHeight(int Height);

    QString Cells(int ACol, int ARow) const;
    void setCells(int ACol, int ARow, const QString& Text);

    // The current cell.
    int Col() const { return m_current.x(); }
    int Row() const { return m_current.y(); }
    // The selected cells: the block from the current cell to the far end
    // of a mouse selection, the current cell alone without one.
    TGridRect Selection() const;
    // The first column and row in view after the fixed ones.
    int LeftCol() const;
    int TopRow() const;

    // The cell's place in the viewport inside its grid lines, or an empty
    // rectangle when the cell is not in view.
    QRect CellRect(int ACol, int ARow) const;
    // The cell under a point of the viewport; false when there is none.
    bool MouseToCell(QPoint Point, int& ACol, int& ARow) const;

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
    qsizetype CellIndex(int ACol, int ARow) const { return qsizetype(ARow) * m_colCount + ACol; }
    qsizetype TextStart(qsizetype Index) const { return Index > 0 ? m_textEnds[Index - 1] : 0; }
    bool Holds(int ACol, int ARow) const;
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

    int m_colCount = 0;
    int m_rowCount = 0;
    int m_fixedCols = 0;
    int m_fixedRows = 0;
    int m_colWidth = 0;
    int m_rowHeight = 0;
    QPoint m_current;
    // The far corner of the selection from the current cell.
    QPoint m_anchor;
    bool m_selecting = false;
    // Every cell's text, row by row, one after another; m_textEnds[i] is
    // where cell i's text ends, and cell i + 1's starts there.
    QString m_text;
    QList<qsizetype> m_textEnds;
};
