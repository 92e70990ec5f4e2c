// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "grid_accessible.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace {

// One cell of the grid for screen readers: its text is its name.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(QAbstractScrollArea* Widget, const AccessibleGrid* Grid, int Column, int Row)
        : m_widget(Widget)
        , m_grid(Grid)
        , m_column(Column)
        , m_row(Row)
    {
    }

    // The indices are compared with the grid's present size on each call, so an interface whose
    // column or row has gone turns invalid by itself, even before modelChange deletes it. The
    // widget is tested first because m_grid may be read only while the widget lives.
    bool isValid() const override { return m_widget && m_column < m_grid->ColCount() && m_row < m_grid->RowCount(); }
    // A cell has no QObject that Qt could look it up by; GridAccessible registers it and finds it
    // again by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_widget); }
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
        // The grid answers in viewport coordinates and screen readers expect screen ones, so the
        // corner is mapped and the size kept. A cell scrolled out of view has an empty CellRect
        // and so no place on screen.
        return Cell.isEmpty() ? QRect() : QRect(m_widget->viewport()->mapToGlobal(Cell.topLeft()), Cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State State;
        if (!isValid())
            return State;
        // A cell is fixed when either its column or its row is: with one of each, (0, 3) and (3,
        // 0) are fixed and (1, 1) is not. Fixed cells are reported as neither selectable nor
        // focusable.
        const bool Fixed = m_column < m_grid->FixedCols() || m_row < m_grid->FixedRows();
        State.selectable = !Fixed;
        State.selected = !Fixed && isSelected();
        State.focusable = !Fixed;
        // Keyboard focus belongs to the widget as a whole, so a cell counts as focused when the
        // widget has the focus and the cell is the current one.
        State.focused = m_widget->hasFocus() && m_column == m_grid->Col() && m_row == m_grid->Row();
        State.invisible = m_grid->CellRect(m_column, m_row).isEmpty();
        State.offscreen = State.invisible;
        State.readOnly = true;
        return State;
    }

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // The cast must come before the conversion to void*: the table cell interface is the
        // second base, at another address than the object, and Qt casts the void* straight back to
        // it.
        return Type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && m_grid->Selection().Contains(m_column, m_row); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // This is the interface Qt keeps for the widget, the one GridAccessible::indexOfChild compares
    // with itself.
    QAccessibleInterface* table() const override { return parent(); }

private:
    // The grid is valid while its widget is.
    QPointer<QAbstractScrollArea> m_widget;
    const AccessibleGrid* const m_grid;
    const int m_column;
    const int m_row;
};

// The grid for screen readers: a table of cells and nothing else. The
// cells' interfaces are made when asked for and kept until the grid goes
// or loses their cells.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    GridAccessible(QAbstractScrollArea* Widget, const AccessibleGrid* Grid)
        : QAccessibleWidget(Widget, QAccessible::Table)
        , m_grid(Grid)
    {
    }

    ~GridAccessible() override
    {
        // Registered interfaces belong to Qt's accessibility cache, so they are deleted through
        // their ids; without this they would outlive the table.
        for (const QAccessible::Id Id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(Id);
    }

    const AccessibleGrid* Grid() const { return m_grid; }
    // The static cast holds because Factory makes this interface for a QAbstractScrollArea only.
    QAbstractScrollArea* Widget() const { return static_cast<QAbstractScrollArea*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    int childCount() const override
    {
        // The product is taken in qsizetype and capped, as an int may not hold it: with a 64-bit
        // qsizetype, 100000 columns by 100000 rows are reported as 2147483647 children.
        return int(std::min<qsizetype>(qsizetype(columnCount()) * rowCount(), std::numeric_limits<int>::max()));
    }

    QAccessibleInterface* child(int Index) const override
    {
        const int Columns = columnCount();
        // Children are numbered row by row: with 5 columns, index 7 is row 1, column 2. Testing
        // Columns avoids a division by zero, and an index past the last row gets null from cellAt.
        return Index >= 0 && Columns > 0 ? cellAt(Index / Columns, Index % Columns) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        auto* Cell = Child ? const_cast<QAccessibleInterface*>(Child)->tableCellInterface() : nullptr;
        // Only cells of this very table have an index here; a cell of another grid, or something
        // that is no cell, gets -1.
        if (!Cell || Cell->table() != this)
            return -1;
        return Cell->rowIndex() * columnCount() + Cell->columnIndex();
    }

    QAccessibleInterface* childAt(int X, int Y) const override
    {
        int Column = 0, Row = 0;
        // MouseToCell takes viewport coordinates and fails where there is no cell, which gives
        // null here.
        if (!Grid()->MouseToCell(Widget()->viewport()->mapFromGlobal(QPoint(X, Y)), Column, Row))
            return nullptr;
        return cellAt(Row, Column);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }

    // Lookups by index, by position and by selection all end here, so a cell has one interface for
    // as long as its id is kept.
    QAccessibleInterface* cellAt(int Row, int Column) const override
    {
        if (Row < 0 || Column < 0 || Row >= rowCount() || Column >= columnCount())
            return nullptr;
        // The row takes the upper 32 bits and the column the lower: row 2, column 3 gives
        // 0x0000000200000003. Unlike a child index, the key does not depend on the column count,
        // so it stays right when columns come or go.
        const quint64 Key = quint64(quint32(Row)) << 32 | quint32(Column);
        if (const auto Found = m_cells.constFind(Key); Found != m_cells.cend())
            return QAccessible::accessibleInterface(*Found);
        auto* Cell = new CellAccessible(Widget(), Grid(), Column, Row);
        // Registering hands the interface over to Qt; the hash keeps only the id. m_cells is
        // mutable because const queries fill it.
        m_cells.insert(Key, QAccessible::registerAccessibleInterface(Cell));
        return Cell;
    }

    int columnCount() const override { return Grid()->ColCount(); }
    int rowCount() const override { return Grid()->RowCount(); }

    int selectedCellCount() const override
    {
        const TGridRect Block = Grid()->Selection();
        // The bounds are inclusive: columns 2 to 4 and rows 1 to 2 make 3 * 2 = 6 cells, and a
        // lone current cell makes 1.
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
    // The selection is told cell by cell, through selectedCells and each cell's state. Rows and
    // columns are never reported as selected, and requests to select or unselect them are refused
    // with false.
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

    // Qt calls this when CellsChanged sends its event. The range in the event is not read: the
    // kept cells are checked against the grid's present size, so the grid must have its new size
    // before the event is sent.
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
            // The interface is deleted while the entry still holds its id; erase then drops the
            // entry and returns the next one, which is why only the branch that keeps a cell
            // advances.
            QAccessible::deleteAccessibleInterface(*Cell);
            Cell = m_cells.erase(Cell);
        }
    }

private:
    const AccessibleGrid* const m_grid;
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

QAccessibleInterface* Factory(const QString& /*ClassName*/, QObject* Object)
{
    // The object's type decides, not the class name: it must be a scroll area that also derives
    // from AccessibleGrid. The latter is no QObject, hence the dynamic_cast. Null leaves the
    // object to other factories.
    auto* Widget = qobject_cast<QAbstractScrollArea*>(Object);
    const auto* Grid = dynamic_cast<const AccessibleGrid*>(Object);
    return Widget && Grid ? new GridAccessible(Widget, Grid) : nullptr;
}

} // namespace

void AccessibleGrid::Install()
{
    // The static's initialiser runs once, so every grid's constructor may call Install while the
    // factory is installed a single time.
    static const bool Installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(Installed);
}

void AccessibleGrid::CellsChanged(QObject* Grid, QAccessibleTableModelChangeEvent::ModelChangeType Change,
                                  TGridRect Cells)
{
    // Each change of a cell's text comes through here, so without a listener it ends before an
    // event is built.
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent Event(Grid, Change);
    // Both ends of the range are inclusive; a change of one cell has the same first and last
    // column and row.
    Event.setFirstColumn(Cells.Left);
    Event.setFirstRow(Cells.Top);
    Event.setLastColumn(Cells.Right);
    Event.setLastRow(Cells.Bottom);
    QAccessible::updateAccessibility(&Event);
}

void AccessibleGrid::SelectionChanged(QObject* Grid)
{
    if (!QAccessible::isActive())
        return;
    // The event names the grid and no cells; a listener that wants them can ask for selectedCells
    // or a cell's state.
    QAccessibleEvent Changed(Grid, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&Changed);
}
