// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "string_grid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {
// The colours of a text box, which the grid is drawn as: those Qt gives a
// line edit. A platform theme may give line edits colours of their own,
// which other widgets do not get: Qt's GTK3 theme does on Qt 6.8, not 6.4.
QPalette TextBoxPalette(QPalette Palette)
{
    const QPalette Box = QApplication::palette("QLineEdit");
    // All three groups are copied, so the colours also match in an inactive window or a disabled
    // grid. Other roles, such as the ButtonText of fixed cells, stay the widget's own.
    for (const auto Group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        for (const auto Role : { QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText })
            Palette.setBrush(Group, Role, Box.brush(Group, Role));
    }
    return Palette;
}
}

TStringGrid::TStringGrid(QWidget* AOwner)
    : TDropTarget(AOwner, QPalette::Base, QPalette::Text)
{
    setPalette(TextBoxPalette(palette()));
    AccessibleGrid::Install();
    setFocusPolicy(Qt::StrongFocus);
    // The component model's defaults, until the layout says otherwise.
    setColCount(5);
    setRowCount(5);
    setDefaultColWidth(64);
    setDefaultRowHeight(24);
    // The fixed counts come after the column and row counts because they are limited by them: on a
    // grid that has no columns yet, setFixedCols(1) would give 0.
    setFixedCols(1);
    setFixedRows(1);
}

void TStringGrid::setColCount(int ColCount)
{
    const int Old = m_cells.ColCount();
    m_cells.setColCount(ColCount);
    // The count is read back, as what matters is the one m_cells ended up with. If it is
    // unchanged, the current cell, the selection and the scroll bars are left alone.
    if (m_cells.ColCount() != Old)
        ShapeChanged(Old, m_cells.RowCount());
}

void TStringGrid::setRowCount(int RowCount)
{
    const int Old = m_cells.RowCount();
    m_cells.setRowCount(RowCount);
    if (m_cells.RowCount() != Old)
        ShapeChanged(m_cells.ColCount(), Old);
}

void TStringGrid::setFixedCols(int FixedCols)
{
    // At least one column scrolls.
    m_fixedCols = std::clamp(FixedCols, 0, std::max(0, m_cells.ColCount() - 1));
    // The fixed count decides both where the current cell may be and how far the bars scroll, so
    // both are set anew. This happens even when the count stays the same, so any call collapses
    // the selection.
    ResetCurrent();
}

void TStringGrid::setFixedRows(int FixedRows)
{
    // At least one row scrolls too: with 5 rows, a request for 7 fixed ones gives 4, and a grid of
    // one row or none has no fixed rows.
    m_fixedRows = std::clamp(FixedRows, 0, std::max(0, m_cells.RowCount() - 1));
    ResetCurrent();
}

void TStringGrid::setDefaultColWidth(int Width)
{
    m_colWidth = std::max(0, Width);
    // The width decides how many columns make a page, so the scroll range is fitted again before
    // the repaint.
    UpdateScrollBars();
    viewport()->update();
}

void TStringGrid::setDefaultRowHeight(int Height)
{
    m_rowHeight = std::max(0, Height);
    UpdateScrollBars();
    viewport()->update();
}

QString TStringGrid::Cells(int ACol, int ARow) const
{
    return m_cells.Cell(ACol, ARow);
}

void TStringGrid::setCells(int ACol, int ARow, const QString& Text)
{
    // A cell outside the grid is ignored: nothing is stored, repainted or reported.
    if (!m_cells.Holds(ACol, ARow))
        return;
    m_cells.setCell(ACol, ARow, Text);
    UpdateCell(ACol, ARow);
    AccessibleGrid::CellsChanged(this, QAccessibleTableModelChangeEvent::DataChanged, { ACol, ARow, ACol, ARow });
}

TGridRect TStringGrid::Selection() const
{
    // The current cell and the anchor are opposite corners in any order: current (4, 1) and anchor
    // (2, 3) give columns 2 to 4 and rows 1 to 3. When both are the same cell, the block is that
    // cell.
    return { std::min(m_current.x(), m_anchor.x()), std::min(m_current.y(), m_anchor.y()),
             std::max(m_current.x(), m_anchor.x()), std::max(m_current.y(), m_anchor.y()) };
}

int TStringGrid::LeftCol() const
{
    // The bar counts columns, not pixels: with 1 fixed column and a value of 3, columns 1 to 3 are
    // scrolled out and column 4 is the first one after the fixed.
    return m_fixedCols + horizontalScrollBar()->value();
}

int TStringGrid::TopRow() const
{
    return m_fixedRows + verticalScrollBar()->value();
}

QRect TStringGrid::CellRect(int ACol, int ARow) const
{
    if (!m_cells.Holds(ACol, ARow))
        return {};
    const qint64 X = ColumnX(ACol), Y = RowY(ARow);
    // ColumnX and RowY give -1 for what is scrolled out of view; a cell that would start at or
    // past the far edge is not in view either. A cell cut off by that edge still gets its full
    // rectangle. After this test both values fit an int.
    if (X < 0 || Y < 0 || X >= viewport()->width() || Y >= viewport()->height())
        return {};
    return QRect(int(X), int(Y), m_colWidth, m_rowHeight);
}

bool TStringGrid::MouseToCell(QPoint Point, int& ACol, int& ARow) const
{
    if (Point.x() < 0 || Point.y() < 0)
        return false;
    // The widths are taken in 64 bits, since a count times a pitch can exceed an int.
    const qint64 FixedWidth = qint64(m_fixedCols) * ColPitch(), FixedHeight = qint64(m_fixedRows) * RowPitch();
    // Within the fixed part a position maps straight to a column; beyond it, counting starts at
    // LeftCol. With one fixed column, a pitch of 65 and LeftCol 4, x = 140 is 75 pixels past the
    // fixed part, which gives 4 + 1 = 5.
    const qint64 Col
        = Point.x() < FixedWidth ? Point.x() / ColPitch() : LeftCol() + (Point.x() - FixedWidth) / ColPitch();
    const qint64 Row
        = Point.y() < FixedHeight ? Point.y() / RowPitch() : TopRow() + (Point.y() - FixedHeight) / RowPitch();
    if (Col >= m_cells.ColCount() || Row >= m_cells.RowCount())
        return false;
    // The results are written only on success, so values a caller has set beforehand survive a
    // false return; mouseMoveEvent relies on that.
    ACol = int(Col);
    ARow = int(Row);
    return true;
}

void TStringGrid::paintEvent(QPaintEvent* Event)
{
    QPainter Painter(viewport());
    Painter.setFont(font());
    QStyleOption Option;
    Option.initFrom(this);
    // The style hint carries a colour packed into an int, so it is turned back into a QRgb first.
    const QColor Line = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &Option, this)));
    const QRect Dirty = Event->rect();
    const int Width = viewport()->width(), Height = viewport()->height();
    // The fixed rows and columns, then the rest from the first one in view.
    const auto Next = [](int Index, int Fixed, int First) { return Index + 1 == Fixed ? First : Index + 1; };
    // With 2 fixed rows and TopRow 5, the rows visited are 0, 1, 5, 6 and so on: Next jumps from
    // the last fixed row to the first one in view. Without fixed rows the loop starts at TopRow
    // and Next just counts up.
    for (int Row = m_fixedRows > 0 ? 0 : TopRow(); Row < m_cells.RowCount(); Row = Next(Row, m_fixedRows, TopRow())) {
        const qint64 Y = RowY(Row);
        // Rows are visited from top to bottom, so the first one below the viewport ends the loop.
        // The work thus depends on the cells in view and not on the size of the grid.
        if (Y >= Height)
            break;
        for (int Col = m_fixedCols > 0 ? 0 : LeftCol(); Col < m_cells.ColCount();
             Col = Next(Col, m_fixedCols, LeftCol())) {
            const qint64 X = ColumnX(Col);
            if (X >= Width)
                break;
            const QRect Cell(int(X), int(Y), m_colWidth, m_rowHeight);
            // The cell's rectangle does not include its lines, so it is widened for the test;
            // otherwise a repaint that touches only a line would leave it undrawn.
            if (!Cell.adjusted(0, 0, GridLineWidth(), GridLineWidth()).intersects(Dirty))
                continue;
            PaintCell(Painter, Col, Row, Cell);
            // The lines right of and below the cell.
            Painter.fillRect(QRect(Cell.right() + 1, Cell.top(), GridLineWidth(), Cell.height() + GridLineWidth()),
                             Line);
            // QRect's bottom is the last pixel inside, so the line starts one below it. The corner
            // is already filled by the vertical line, so this one is only as wide as the cell.
            Painter.fillRect(QRect(Cell.left(), Cell.bottom() + 1, Cell.width(), GridLineWidth()), Line);
        }
    }
}

void TStringGrid::PaintCell(QPainter& Painter, int ACol, int ARow, const QRect& Rect) const
{
    const bool Fixed = ACol < m_fixedCols || ARow < m_fixedRows;
    const bool Focused = hasFocus() && QPoint(ACol, ARow) == m_current;
    // While the grid has the focus, the current cell shows a focus frame and no highlight; without
    // the focus it is highlighted like the rest of the selection.
    const bool Selected = !Fixed && !Focused && Selection().Contains(ACol, ARow);
    const QPalette::ColorGroup Group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    if (Fixed) {
        QStyleOptionHeader Header;
        Header.initFrom(this);
        Header.rect = Rect;
        style()->drawControl(QStyle::CE_HeaderSection, &Header, &Painter, this);
    } else if (Selected) {
        // The viewport's own background is the other cells' colour.
        Painter.fillRect(Rect, palette().brush(Group, QPalette::Highlight));
    }
    if (!m_cells.IsEmpty(ACol, ARow)) {
        Painter.setPen(palette().color(Group,
                                       Fixed          ? QPalette::ButtonText
                                           : Selected ? QPalette::HighlightedText
                                                      : QPalette::Text));
        Painter.setClipRect(Rect);
        Painter.drawText(Rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         Cells(ACol, ARow));
        // The same painter goes on to draw this cell's lines and the other cells, all of which lie
        // outside the clip.
        Painter.setClipping(false);
    }
    if (Focused) {
        QStyleOptionFocusRect Frame;
        Frame.initFrom(this);
        Frame.rect = Rect.adjusted(1, 1, -1, -1);
        Frame.backgroundColor = palette().color(Group, QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Frame, &Painter, this);
    }
}

void TStringGrid::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(Event);
        return;
    }
    // The focus is taken before the cell is looked up, so a press on a fixed cell or beyond the
    // last one focuses the grid too, without changing the selection.
    setFocus(Qt::MouseFocusReason);
    int Col = 0, Row = 0;
    if (!MouseToCell(Event->position().toPoint(), Col, Row) || Col < m_fixedCols || Row < m_fixedRows)
        return;
    // Only a press on a cell that is not fixed starts a drag; mouseMoveEvent does nothing until
    // this is set.
    m_selecting = true;
    Select({ Col, Row }, { Col, Row });
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // No editor opens: the second press of a double click is a press.
    mousePressEvent(Event);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* Event)
{
    if (!m_selecting || !(Event->buttons() & Qt::LeftButton))
        return;
    // Beyond the cells in view, the selection ends at the nearest of them.
    const QRect Inside = viewport()->rect();
    // In an empty viewport right() is -1; raising it to 0 keeps the upper limit from falling below
    // the lower one, which std::clamp does not allow.
    const QPoint Point(std::clamp(Event->position().toPoint().x(), 0, std::max(0, Inside.right())),
                       std::clamp(Event->position().toPoint().y(), 0, std::max(0, Inside.bottom())));
    int Col = m_cells.ColCount() - 1, Row = m_cells.RowCount() - 1;
    MouseToCell(Point, Col, Row);
    // The current cell stays where the button went down and the anchor follows the pointer. Over
    // fixed cells the anchor stops at the first cell that is not: with one fixed column, column 0
    // becomes 1.
    Select(m_current, { std::max(Col, m_fixedCols), std::max(Row, m_fixedRows) });
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        m_selecting = false;
    else
        QAbstractScrollArea::mouseReleaseEvent(Event);
}

void TStringGrid::resizeEvent(QResizeEvent* /*Event*/)
{
    // A page is what fits the viewport, so a new size changes both the page steps and the scroll
    // ranges.
    UpdateScrollBars();
}

void TStringGrid::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    // The focus changes how the current cell is painted, so that cell is repainted here and again
    // when the focus leaves.
    UpdateCell(m_current.x(), m_current.y());
}

void TStringGrid::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    // Losing the focus ends a drag, so later mouse moves cannot extend the selection even if the
    // button's release never arrives here.
    m_selecting = false;
    UpdateCell(m_current.x(), m_current.y());
}

qint64 TStringGrid::ColumnX(int ACol) const
{
    // A column between the fixed ones and LeftCol has no place in the viewport; -1 marks it, and
    // CellRect and UpdateFrom both allow for that.
    if (ACol >= m_fixedCols && ACol < LeftCol())
        return -1;
    // Shown is the column's place counted from the left edge: with 1 fixed column and LeftCol 4,
    // column 6 has place 1 + 6 - 4 = 3 and starts at three times the pitch.
    const int Shown = ACol < m_fixedCols ? ACol : m_fixedCols + ACol - LeftCol();
    return qint64(Shown) * ColPitch();
}

qint64 TStringGrid::RowY(int ARow) const
{
    if (ARow >= m_fixedRows && ARow < TopRow())
        return -1;
    // The same for rows: with 2 fixed rows and TopRow 5, row 5 has place 2, right below the fixed
    // ones.
    const int Shown = ARow < m_fixedRows ? ARow : m_fixedRows + ARow - TopRow();
    return qint64(Shown) * RowPitch();
}

void TStringGrid::ResetCurrent()
{
    // The first cell that is not fixed, or the last one when all are.
    const QPoint First(std::min(m_fixedCols, std::max(0, m_cells.ColCount() - 1)),
                       std::min(m_fixedRows, std::max(0, m_cells.RowCount() - 1)));
    // Moving both corners together leaves a selection of one cell. A drag in progress is ended as
    // well, since the cell it started from is no longer the current one.
    m_current = m_anchor = First;
    m_selecting = false;
    UpdateScrollBars();
    viewport()->update();
}

void TStringGrid::Select(QPoint Current, QPoint Anchor)
{
    // The mouse sends many moves within one cell; returning here spares a repaint and a message to
    // screen readers for each.
    if (Current == m_current && Anchor == m_anchor)
        return;
    m_current = Current;
    m_anchor = Anchor;
    // The old and the new block may lie anywhere in view, so the whole viewport is repainted.
    viewport()->update();
    AccessibleGrid::SelectionChanged(this);
}

void TStringGrid::UpdateCell(int ACol, int ARow)
{
    const QRect Cell = CellRect(ACol, ARow);
    if (!Cell.isEmpty())
        viewport()->update(Cell);
}

void TStringGrid::UpdateFrom(int ACol, int ARow)
{
    // A column or row scrolled out of view moves those after it.
    const QRect Area = viewport()->rect();
    // The -1 of a column scrolled out of view becomes 0, so everything is repainted. A place past
    // the edge becomes the area's size, which leaves an empty strip that is skipped below.
    const qint64 X = std::clamp<qint64>(ColumnX(ACol), 0, Area.width()),
                 Y = std::clamp<qint64>(RowY(ARow), 0, Area.height());
    const QRect Right = Area.adjusted(int(X), 0, 0, 0), Below = Area.adjusted(0, int(Y), 0, 0);
    if (!Right.isEmpty())
        viewport()->update(Right);
    if (!Below.isEmpty())
        viewport()->update(Below);
}

void TStringGrid::UpdateScrollBars()
{
    // The bars scroll by whole cells: a value is how many columns or rows
    // after the fixed ones are scrolled out of view. A page is the cells
    // wholly in view, the line after the last one may be cut off.
    const auto Fit = [this](int Room, qint64 Fixed, int Pitch) {
        // The width of one line is added because the last line may be cut off: with a room of 194,
        // a fixed part of 65, a pitch of 65 and lines of 1, (194 - 65 + 1) / 65 gives 2 columns,
        // where 129 / 65 would give 1. The result is at least 1 even when the fixed cells fill the
        // viewport.
        return int(std::max<qint64>(1, (Room - Fixed + GridLineWidth()) / Pitch));
    };
    const int Columns = Fit(viewport()->width(), qint64(m_fixedCols) * ColPitch(), ColPitch());
    const int Rows = Fit(viewport()->height(), qint64(m_fixedRows) * RowPitch(), RowPitch());
    horizontalScrollBar()->setPageStep(Columns);
    // The highest value brings the last page into view: 20 columns, 1 fixed and a page of 4 give
    // 15, so LeftCol reaches 16 and columns 16 to 19 are shown. When everything fits, the range is
    // 0 to 0. setRange also pulls a value now out of range back in, which moves the view.
    horizontalScrollBar()->setRange(0, std::max(0, m_cells.ColCount() - m_fixedCols - Columns));
    verticalScrollBar()->setPageStep(Rows);
    verticalScrollBar()->setRange(0, std::max(0, m_cells.RowCount() - m_fixedRows - Rows));
}

void TStringGrid::ShapeChanged(int OldCols, int OldRows)
{
    // m_cells already has its new size here; OldCols and OldRows are the counts before the change,
    // and the one that did not change equals the present count.
    const int FixedCols = m_fixedCols, FixedRows = m_fixedRows;
    m_fixedCols = std::min(m_fixedCols, std::max(0, m_cells.ColCount() - 1));
    m_fixedRows = std::min(m_fixedRows, std::max(0, m_cells.RowCount() - 1));
    // If a fixed count had to shrink, the boundary of the scrolling part has moved, so the
    // selection starts over and everything is repainted. Otherwise the selection is kept as far as
    // it still fits, and only the part that changed is repainted.
    if (m_fixedCols != FixedCols || m_fixedRows != FixedRows) {
        ResetCurrent();
    } else {
        const auto Inside
            = [](int Value, int Fixed, int Count) { return std::clamp(Value, Fixed, std::max(Fixed, Count - 1)); };
        // Going from 5 columns to 3 moves a current cell in column 4 to column 2. The upper limit
        // never falls below Fixed, so the clamp stays valid when Count is 0.
        m_current = QPoint(Inside(m_current.x(), m_fixedCols, m_cells.ColCount()),
                           Inside(m_current.y(), m_fixedRows, m_cells.RowCount()));
        m_anchor = QPoint(Inside(m_anchor.x(), m_fixedCols, m_cells.ColCount()),
                          Inside(m_anchor.y(), m_fixedRows, m_cells.RowCount()));
        // The scroll bars come first: UpdateFrom places cells by LeftCol and TopRow, and the new
        // range may have changed both.
        UpdateScrollBars();
        UpdateFrom(std::min(OldCols, m_cells.ColCount()), std::min(OldRows, m_cells.RowCount()));
    }
    using Change = QAccessibleTableModelChangeEvent;
    if (m_cells.ColCount() != OldCols) {
        // The range covers the columns added or removed, over all rows: both 5 to 8 and 8 to 5
        // report columns 5 to 7, and the kind of change tells them apart. It is sent last because
        // listeners read the grid's new counts and selection while handling it.
        AccessibleGrid::CellsChanged(this,
                                     m_cells.ColCount() > OldCols ? Change::ColumnsInserted : Change::ColumnsRemoved,
                                     { std::min(OldCols, m_cells.ColCount()), 0,
                                       std::max(OldCols, m_cells.ColCount()) - 1, m_cells.RowCount() - 1 });
    }
    if (m_cells.RowCount() != OldRows) {
        AccessibleGrid::CellsChanged(this, m_cells.RowCount() > OldRows ? Change::RowsInserted : Change::RowsRemoved,
                                     { 0, std::min(OldRows, m_cells.RowCount()), m_cells.ColCount() - 1,
                                       std::max(OldRows, m_cells.RowCount()) - 1 });
    }
}
