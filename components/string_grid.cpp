// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "string_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws a cell's text 2 pixels right of and below its top-left corner,
// clipped to the cell, on the selection colours when the cell is selected.
// The current cell of a focused grid gets a focus frame instead.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const bool Focused = Option.state & QStyle::State_HasFocus;
        const bool Selected = (Option.state & QStyle::State_Selected) && !Focused;
        const QPalette::ColorGroup Group = Option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        Painter->save();
        Painter->setClipRect(Option.rect);
        // The view may have filled a selected cell's row panel already.
        Painter->fillRect(Option.rect, Option.palette.brush(Group, Selected ? QPalette::Highlight : QPalette::Base));
        Painter->setPen(Option.palette.color(Group, Selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->setFont(Option.font);
        Painter->drawText(Option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            Index.data(Qt::DisplayRole).toString());
        Painter->restore();
        if (Focused) {
            QStyleOptionFocusRect Frame;
            Frame.QStyleOption::operator=(Option);
            Frame.rect = Option.rect.adjusted(1, 1, -1, -1);
            Frame.backgroundColor = Option.palette.color(QPalette::Base);
            QStyle* Style = Option.widget ? Option.widget->style() : QApplication::style();
            Style->drawPrimitive(QStyle::PE_FrameFocusRect, &Frame, Painter, Option.widget);
        }
    }
};

} // namespace

// The grid's text, row by row. Every cell is there, empty until given a
// text, so the counts alone decide the grid's shape.
class CellModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : m_columns; }

    QVariant data(const QModelIndex& Index, int Role) const override
    {
        if (!checkIndex(Index, CheckIndexOption::IndexIsValid) || (Role != Qt::DisplayRole && Role != Qt::EditRole))
            return {};
        return m_rows[Index.row()][Index.column()];
    }

    Qt::ItemFlags flags(const QModelIndex& Index) const override
    {
        return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QString Text(int Column, int Row) const
    {
        return Holds(Column, Row) ? m_rows[Row][Column] : QString();
    }

    void setText(int Column, int Row, const QString& Text)
    {
        if (!Holds(Column, Row))
            return;
        m_rows[Row][Column] = Text;
        const QModelIndex Cell = index(Row, Column);
        Q_EMIT dataChanged(Cell, Cell, { Qt::DisplayRole, Qt::EditRole });
    }

    void setColumnCount(int Count)
    {
        Count = qMax(0, Count);
        if (Count > m_columns) {
            beginInsertColumns({}, m_columns, Count - 1);
            for (QStringList& Row : m_rows)
                Row.resize(Count);
            m_columns = Count;
            endInsertColumns();
        } else if (Count < m_columns) {
            beginRemoveColumns({}, Count, m_columns - 1);
            for (QStringList& Row : m_rows)
                Row.resize(Count);
            m_columns = Count;
            endRemoveColumns();
        }
    }

    void setRowCount(int Count)
    {
        Count = qMax(0, Count);
        const int Rows = int(m_rows.size());
        if (Count > Rows) {
            beginInsertRows({}, Rows, Count - 1);
            m_rows.resize(Count, QStringList(m_columns));
            endInsertRows();
        } else if (Count < Rows) {
            beginRemoveRows({}, Count, Rows - 1);
            m_rows.resize(Count);
            endRemoveRows();
        }
    }

private:
    bool Holds(int Column, int Row) const { return Row >= 0 && Row < m_rows.size() && Column >= 0 && Column < m_columns; }

    QList<QStringList> m_rows;
    int m_columns = 0;
};

TStringGrid::TStringGrid(QWidget* AOwner)
    : TDropTarget(AOwner, QPalette::Base, QPalette::Text)
    , m_cells(new CellModel(this))
{
    setModel(m_cells);
    setEditTriggers(NoEditTriggers);
    setItemDelegate(new CellDelegate(this));
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The component model's defaults, until the layout says otherwise.
    // A visible header measures its sections in bold on every change of
    // the counts, loading a bold font that nothing may ever draw; so the
    // headers, which stand for the fixed column and row, come last.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setColCount(5);
    setRowCount(5);
    setDefaultColWidth(64);
    setDefaultRowHeight(24);
    setCurrentIndex(m_cells->index(0, 0));
    setFixedCols(1);
    setFixedRows(1);
}

int TStringGrid::FixedCols() const
{
    return verticalHeader()->isVisibleTo(this) ? 1 : 0;
}

void TStringGrid::setFixedCols(int FixedCols)
{
    verticalHeader()->setVisible(FixedCols > 0);
}

int TStringGrid::FixedRows() const
{
    return horizontalHeader()->isVisibleTo(this) ? 1 : 0;
}

void TStringGrid::setFixedRows(int FixedRows)
{
    horizontalHeader()->setVisible(FixedRows > 0);
}

int TStringGrid::GridLineWidth() const
{
    return showGrid() ? 1 : 0;
}

// A cell's width and height leave out the grid line after it; Qt's
// sections take it in.
int TStringGrid::DefaultColWidth() const
{
    return horizontalHeader()->defaultSectionSize() - GridLineWidth();
}

void TStringGrid::setDefaultColWidth(int Width)
{
    horizontalHeader()->setDefaultSectionSize(Width + GridLineWidth());
}

int TStringGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize() - GridLineWidth();
}

void TStringGrid::setDefaultRowHeight(int Height)
{
    verticalHeader()->setDefaultSectionSize(Height + GridLineWidth());
}

int TStringGrid::ColCount() const
{
    return m_cells->columnCount();
}

void TStringGrid::setColCount(int ColCount)
{
    m_cells->setColumnCount(ColCount);
}

int TStringGrid::RowCount() const
{
    return m_cells->rowCount();
}

void TStringGrid::setRowCount(int RowCount)
{
    m_cells->setRowCount(RowCount);
}

QString TStringGrid::Cells(int ACol, int ARow) const
{
    return m_cells->Text(ACol, ARow);
}

void TStringGrid::setCells(int ACol, int ARow, const QString& Text)
{
    m_cells->setText(ACol, ARow, Text);
}
