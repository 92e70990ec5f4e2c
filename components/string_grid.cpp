// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "string_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <limits>

namespace {

// Reports a change of the grid's cells to screen readers, when one listens.
void ReportCells(TStringGrid* Grid, QAccessibleTableModelChangeEvent::ModelChangeType Change, TGridRect Cells)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent Event(Grid, Change);
    Event.setFirstColumn(Cells.Left);
    Event.setFirstRow(Cells.Top);
    Event.setLastColumn(Cells.Right);
    Event.setLastRow(Cells.Bottom);
    QAccessible::updateAccessibility(&Event);
}

// One cell of the grid for screen readers: its text is its name.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(TStringGrid* Grid, int Column, int Row)
        : m_grid(Grid)
        , m_column(Column)
        , m_row(Row)
    {
    }

    bool isValid() const override { return m_grid && m_column < m_grid->ColCount() && m_row < m_grid->RowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface* child(int /*Index*/) const override { return nullptr; }
    QAccessibleInterface* childAt(int /*X*/, int /*Y*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*Child*/) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text Kind) const override
    {
        return Kind == QAccessible::Name && isValid() ? m_grid->Cells(m_column, m_row) : QString();
    }

    void setText(QAccessible::Text /*Kind*/, const QString& /*Text*/) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect Cell = m_grid->CellRect(m_column, m_row);
        return Cell.isEmpty() ? QRect() : QRect(m_grid->viewport()->mapToGlobal(Cell.topLeft()), Cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State State;
        if (!isValid())
            return State;
        const bool Fixed = m_column < m_grid->FixedCols() || m_row < m_grid->FixedRows();
        State.selectable = !Fixed;
        State.selected = !Fixed && isSelected();
        State.focusable = !Fixed;
        State.focused = m_grid->hasFocus() && m_column == m_grid->Col() && m_row == m_grid->Row();
        State.invisible = m_grid->CellRect(m_column, m_row).isEmpty();
        State.offscreen = State.invisible;
        State.readOnly = true;
        return State;
    }

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        return Type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && m_grid->Selection().Contains(m_column, m_row); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<TStringGrid> m_grid;
    const int m_column;
    const int m_row;
};

// The grid for screen readers: a table of cells and nothing else. The
// cells' interfaces are made when asked for and kept until the grid goes
// or loses their cells.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TStringGrid* Grid)
        : QAccessibleWidget(Grid, QAccessible::Table)
    {
    }

    ~GridAccessible() override
    {
        for (const QAccessible::Id Id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(Id);
    }

    TStringGrid* Grid() const { return static_cast<TStringGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    int childCount() const override
    {
        return int(std::min<qsizetype>(qsizetype(columnCount()) * rowCount(), std::numeric_limits<int>::max()));
    }

    QAccessibleInterface* child(int Index) const override
    {
        const int Columns = columnCount();
        return Index >= 0 && Columns > 0 ? cellAt(Index / Columns, Index % Columns) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        auto* Cell = Child ? const_cast<QAccessibleInterface*>(Child)->tableCellInterface() : nullptr;
        if (!Cell || Cell->table() != this)
            return -1;
        return Cell->rowIndex() * columnCount() + Cell->columnIndex();
    }

    QAccessibleInterface* childAt(int X, int Y) const override
    {
        int Column = 0, Row = 0;
        if (!Grid()->MouseToCell(Grid()->viewport()->mapFromGlobal(QPoint(X, Y)), Column, Row))
            return nullptr;
        return cellAt(Row, Column);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }

    QAccessibleInterface* cellAt(int Row, int Column) const override
    {
        if (Row < 0 || Column < 0 || Row >= rowCount() || Column >= columnCount())
            return nullptr;
        const quint64 Key = quint64(quint32(Row)) << 32 | quint32(Column);
        if (const auto Found = m_cells.constFind(Key); Found != m_cells.cend())
            return QAccessible::accessibleInterface(*Found);
        auto* Cell = new CellAccessible(Grid(), Column, Row);
        m_cells.insert(Key, QAccessible::registerAccessibleInterface(Cell));
        return Cell;
    }

    int columnCount() const override { return Grid()->ColCount(); }
    int rowCount() const override { return Grid()->RowCount(); }

    int selectedCellCount() const override
    {
        const TGridRect Block = Grid()->Selection();
        return Grid()->ColCount() > 0 ? (Block.Right - Block.Left + 1) * (Block.Bottom - Block.Top + 1) : 0;
    }

    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> Cells;
        const TGridRect Block = Grid()->Selection();
        for (int Row = Block.Top; Row <= Block.Bottom; ++Row) {
            for (int Column = Block.Left; Column <= Block.Right; ++Column) {
                if (QAccessibleInterface* Cell = cellAt(Row, Column))
                    Cells << Cell;
            }
        }
        return Cells;
    }

    QString columnDescription(int /*Column*/) const override { return {}; }
    QString rowDescription(int /*Row*/) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*Column*/) const override { return false; }
    bool isRowSelected(int /*Row*/) const override { return false; }
    bool selectRow(int /*Row*/) override { return false; }
    bool selectColumn(int /*Column*/) override { return false; }
    bool unselectRow(int /*Row*/) override { return false; }
    bool unselectColumn(int /*Column*/) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* /*Event*/) override
    {
        // A cell stays where it is when the grid grows or shrinks; the
        // interfaces of cells that are gone go with them.
        for (auto Cell = m_cells.begin(); Cell != m_cells.end();) {
            const int Row = int(Cell.key() >> 32), Column = int(Cell.key() & 0xFFFFFFFF);
            if (Row < rowCount() && Column < columnCount()) {
                ++Cell;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*Cell);
            Cell = m_cells.erase(Cell);
        }
    }

private:
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

QAccessibleInterface* GridAccessibleFactory(const QString& ClassName, QObject* Object)
{
    auto* Grid = qobject_cast<TStringGrid*>(Object);
    return Grid && ClassName == QLatin1String("TStringGrid") ? new GridAccessible(Grid) : nullptr;
}

} // namespace

TStringGrid::TStringGrid(QWidget* AOwner)
    : TDropTarget(AOwner, QPalette::Base, QPalette::Text)
{
    static const bool Accessible = [] {
        QAccessible::installFactory(GridAccessibleFactory);
        return true;
    }();
    Q_UNUSED(Accessible);
    setFocusPolicy(Qt::StrongFocus);
    // The component model's defaults, until the layout says otherwise.
    setColCount(5);
    setRowCount(5);
    setDefaultColWidth(64);
    setDefaultRowHeight(24);
    setFixedCols(1);
    setFixedRows(1);
}

int TStringGrid::ColCount() const
{
    return m_colCount;
}

void TStringGrid::setColCount(int ColCount)
{
    ColCount = std::max(0, ColCount);
    const int Old = m_colCount;
    if (ColCount == Old)
        return;
    if (ColCount > Old) {
        // From the last row up, so that the rows still to come keep their places.
        for (int Row = m_rowCount - 1; Row >= 0; --Row) {
            const qsizetype RowEnd = CellIndex(0, Row + 1);
            m_textEnds.insert(RowEnd, ColCount - Old, TextStart(RowEnd));
        }
    } else {
        QString Text;
        QList<qsizetype> Ends;
        Ends.reserve(qsizetype(ColCount) * m_rowCount);
        for (int Row = 0; Row < m_rowCount; ++Row) {
            for (int Col = 0; Col < ColCount; ++Col) {
                const qsizetype Index = CellIndex(Col, Row);
                Text += QStringView(m_text).mid(TextStart(Index), m_textEnds[Index] - TextStart(Index));
                Ends.append(Text.size());
            }
        }
        m_text = Text;
        m_textEnds = Ends;
    }
    m_colCount = ColCount;
    ShapeChanged(Old, m_rowCount);
}

int TStringGrid::RowCount() const
{
    return m_rowCount;
}

void TStringGrid::setRowCount(int RowCount)
{
    RowCount = std::max(0, RowCount);
    const int Old = m_rowCount;
    if (RowCount == Old)
        return;
    const qsizetype Cells = qsizetype(RowCount) * m_colCount;
    if (Cells < m_textEnds.size())
        m_text.truncate(TextStart(Cells));
    m_textEnds.resize(Cells, m_text.size());
    m_rowCount = RowCount;
    ShapeChanged(m_colCount, Old);
}

int TStringGrid::FixedCols() const
{
    return m_fixedCols;
}

void TStringGrid::setFixedCols(int FixedCols)
{
    // At least one column scrolls.
    m_fixedCols = std::clamp(FixedCols, 0, std::max(0, m_colCount - 1));
    ResetCurrent();
}

int TStringGrid::FixedRows() const
{
    return m_fixedRows;
}

void TStringGrid::setFixedRows(int FixedRows)
{
    m_fixedRows = std::clamp(FixedRows, 0, std::max(0, m_rowCount - 1));
    ResetCurrent();
}

int TStringGrid::GridLineWidth() const
{
    return 1;
}

int TStringGrid::DefaultColWidth() const
{
    return m_colWidth;
}

void TStringGrid::setDefaultColWidth(int Width)
{
    m_colWidth = std::max(0, Width);
    UpdateScrollBars();
    viewport()->update();
}

int TStringGrid::DefaultRowHeight() const
{
    return m_rowHeight;
}

void TStringGrid::setDefaultRowHeight(int Height)
{
    m_rowHeight = std::max(0, Height);
    UpdateScrollBars();
    viewport()->update();
}

QString TStringGrid::Cells(int ACol, int ARow) const
{
    if (!Holds(ACol, ARow))
        return {};
    const qsizetype Index = CellIndex(ACol, ARow);
    return m_text.mid(TextStart(Index), m_textEnds[Index] - TextStart(Index));
}

void TStringGrid::setCells(int ACol, int ARow, const QString& Text)
{
    if (!Holds(ACol, ARow))
        return;
    const qsizetype Index = CellIndex(ACol, ARow);
    const qsizetype Start = TextStart(Index), Length = m_textEnds[Index] - Start;
    m_text.replace(Start, Length, Text);
    const qsizetype Grown = Text.size() - Length;
    if (Grown != 0) {
        for (qsizetype After = Index; After < m_textEnds.size(); ++After)
            m_textEnds[After] += Grown;
    }
    UpdateCell(ACol, ARow);
    ReportCells(this, QAccessibleTableModelChangeEvent::DataChanged, { ACol, ARow, ACol, ARow });
}

TGridRect TStringGrid::Selection() const
{
    return { std::min(m_current.x(), m_anchor.x()), std::min(m_current.y(), m_anchor.y()),
        std::max(m_current.x(), m_anchor.x()), std::max(m_current.y(), m_anchor.y()) };
}

int TStringGrid::LeftCol() const
{
    return m_fixedCols + horizontalScrollBar()->value();
}

int TStringGrid::TopRow() const
{
    return m_fixedRows + verticalScrollBar()->value();
}

QRect TStringGrid::CellRect(int ACol, int ARow) const
{
    if (!Holds(ACol, ARow))
        return {};
    const qint64 X = ColumnX(ACol), Y = RowY(ARow);
    if (X < 0 || Y < 0 || X >= viewport()->width() || Y >= viewport()->height())
        return {};
    return QRect(int(X), int(Y), m_colWidth, m_rowHeight);
}

bool TStringGrid::MouseToCell(QPoint Point, int& ACol, int& ARow) const
{
    if (Point.x() < 0 || Point.y() < 0)
        return false;
    const qint64 FixedWidth = qint64(m_fixedCols) * ColPitch(), FixedHeight = qint64(m_fixedRows) * RowPitch();
    const qint64 Col = Point.x() < FixedWidth ? Point.x() / ColPitch() : LeftCol() + (Point.x() - FixedWidth) / ColPitch();
    const qint64 Row = Point.y() < FixedHeight ? Point.y() / RowPitch() : TopRow() + (Point.y() - FixedHeight) / RowPitch();
    if (Col >= m_colCount || Row >= m_rowCount)
        return false;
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
    const QColor Line = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &Option, this)));
    const QRect Dirty = Event->rect();
    const int Width = viewport()->width(), Height = viewport()->height();
    // The fixed rows and columns, then the rest from the first one in view.
    const auto Next = [](int Index, int Fixed, int First) { return Index + 1 == Fixed ? First : Index + 1; };
    for (int Row = m_fixedRows > 0 ? 0 : TopRow(); Row < m_rowCount; Row = Next(Row, m_fixedRows, TopRow())) {
        const qint64 Y = RowY(Row);
        if (Y >= Height)
            break;
        for (int Col = m_fixedCols > 0 ? 0 : LeftCol(); Col < m_colCount; Col = Next(Col, m_fixedCols, LeftCol())) {
            const qint64 X = ColumnX(Col);
            if (X >= Width)
                break;
            const QRect Cell(int(X), int(Y), m_colWidth, m_rowHeight);
            if (!Cell.adjusted(0, 0, GridLineWidth(), GridLineWidth()).intersects(Dirty))
                continue;
            PaintCell(Painter, Col, Row, Cell);
            // The lines right of and below the cell.
            Painter.fillRect(QRect(Cell.right() + 1, Cell.top(), GridLineWidth(), Cell.height() + GridLineWidth()), Line);
            Painter.fillRect(QRect(Cell.left(), Cell.bottom() + 1, Cell.width(), GridLineWidth()), Line);
        }
    }
}

void TStringGrid::PaintCell(QPainter& Painter, int ACol, int ARow, const QRect& Rect) const
{
    const bool Fixed = ACol < m_fixedCols || ARow < m_fixedRows;
    const bool Focused = hasFocus() && QPoint(ACol, ARow) == m_current;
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
    const qsizetype Index = CellIndex(ACol, ARow);
    if (m_textEnds[Index] > TextStart(Index)) {
        Painter.setPen(palette().color(Group, Fixed ? QPalette::ButtonText : Selected ? QPalette::HighlightedText : QPalette::Text));
        Painter.setClipRect(Rect);
        Painter.drawText(Rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Cells(ACol, ARow));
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
    setFocus(Qt::MouseFocusReason);
    int Col = 0, Row = 0;
    if (!MouseToCell(Event->position().toPoint(), Col, Row) || Col < m_fixedCols || Row < m_fixedRows)
        return;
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
    const QPoint Point(std::clamp(Event->position().toPoint().x(), 0, std::max(0, Inside.right())),
        std::clamp(Event->position().toPoint().y(), 0, std::max(0, Inside.bottom())));
    int Col = m_colCount - 1, Row = m_rowCount - 1;
    MouseToCell(Point, Col, Row);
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
    UpdateScrollBars();
}

void TStringGrid::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    UpdateCell(m_current.x(), m_current.y());
}

void TStringGrid::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    m_selecting = false;
    UpdateCell(m_current.x(), m_current.y());
}

bool TStringGrid::Holds(int ACol, int ARow) const
{
    return ACol >= 0 && ACol < m_colCount && ARow >= 0 && ARow < m_rowCount;
}

qint64 TStringGrid::ColumnX(int ACol) const
{
    if (ACol >= m_fixedCols && ACol < LeftCol())
        return -1;
    const int Shown = ACol < m_fixedCols ? ACol : m_fixedCols + ACol - LeftCol();
    return qint64(Shown) * ColPitch();
}

qint64 TStringGrid::RowY(int ARow) const
{
    if (ARow >= m_fixedRows && ARow < TopRow())
        return -1;
    const int Shown = ARow < m_fixedRows ? ARow : m_fixedRows + ARow - TopRow();
    return qint64(Shown) * RowPitch();
}

void TStringGrid::ResetCurrent()
{
    // The first cell that is not fixed, or the last one when all are.
    const QPoint First(std::min(m_fixedCols, std::max(0, m_colCount - 1)), std::min(m_fixedRows, std::max(0, m_rowCount - 1)));
    m_current = m_anchor = First;
    m_selecting = false;
    UpdateScrollBars();
    viewport()->update();
}

void TStringGrid::Select(QPoint Current, QPoint Anchor)
{
    if (Current == m_current && Anchor == m_anchor)
        return;
    m_current = Current;
    m_anchor = Anchor;
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent Changed(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&Changed);
    }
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
    const qint64 X = std::clamp<qint64>(ColumnX(ACol), 0, Area.width()), Y = std::clamp<qint64>(RowY(ARow), 0, Area.height());
    const QRect Right = Area.adjusted(int(X), 0, 0, 0), Below = Area.adjusted(0, int(Y), 0, 0);
    if (!Right.isEmpty())
        viewport()->update(Right);
    if (!Below.isEmpty())
        viewport()->update(Below);
}

void TStringGrid::UpdateScrollBars()
{
    // The bars scroll by whole cells: a value is how many columns or rows
    // after the fixed ones are scrolled out of view.
    const auto Fit = [](int Room, qint64 Fixed, int Pitch) {
        return int(std::max<qint64>(1, (Room - Fixed) / Pitch));
    };
    const int Columns = Fit(viewport()->width(), qint64(m_fixedCols) * ColPitch(), ColPitch());
    const int Rows = Fit(viewport()->height(), qint64(m_fixedRows) * RowPitch(), RowPitch());
    horizontalScrollBar()->setPageStep(Columns);
    horizontalScrollBar()->setRange(0, std::max(0, m_colCount - m_fixedCols - Columns));
    verticalScrollBar()->setPageStep(Rows);
    verticalScrollBar()->setRange(0, std::max(0, m_rowCount - m_fixedRows - Rows));
}

void TStringGrid::ShapeChanged(int OldCols, int OldRows)
{
    const int FixedCols = m_fixedCols, FixedRows = m_fixedRows;
    m_fixedCols = std::min(m_fixedCols, std::max(0, m_colCount - 1));
    m_fixedRows = std::min(m_fixedRows, std::max(0, m_rowCount - 1));
    if (m_fixedCols != FixedCols || m_fixedRows != FixedRows) {
        ResetCurrent();
    } else {
        const auto Inside = [](int Value, int Fixed, int Count) { return std::clamp(Value, Fixed, std::max(Fixed, Count - 1)); };
        m_current = QPoint(Inside(m_current.x(), m_fixedCols, m_colCount), Inside(m_current.y(), m_fixedRows, m_rowCount));
        m_anchor = QPoint(Inside(m_anchor.x(), m_fixedCols, m_colCount), Inside(m_anchor.y(), m_fixedRows, m_rowCount));
        UpdateScrollBars();
        UpdateFrom(std::min(OldCols, m_colCount), std::min(OldRows, m_rowCount));
    }
    using Change = QAccessibleTableModelChangeEvent;
    if (m_colCount != OldCols) {
        ReportCells(this, m_colCount > OldCols ? Change::ColumnsInserted : Change::ColumnsRemoved,
            { std::min(OldCols, m_colCount), 0, std::max(OldCols, m_colCount) - 1, m_rowCount - 1 });
    }
    if (m_rowCount != OldRows) {
        ReportCells(this, m_rowCount > OldRows ? Change::RowsInserted : Change::RowsRemoved,
            { 0, std::min(OldRows, m_rowCount), m_colCount - 1, std::max(OldRows, m_rowCount) - 1 });
    }
}
