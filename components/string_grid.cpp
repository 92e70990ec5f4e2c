// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "string_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMetaMethod>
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

TStringGrid::TStringGrid(QWidget* AOwner)
    : QTableWidget(AOwner)
    , TControl(this, QPalette::Base, QPalette::Text)
{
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
    setCurrentCell(0, 0);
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

QString TStringGrid::Cells(int ACol, int ARow) const
{
    const QTableWidgetItem* Cell = item(ARow, ACol);
    return Cell ? Cell->text() : QString();
}

void TStringGrid::setCells(int ACol, int ARow, const QString& Text)
{
    if (QTableWidgetItem* Cell = item(ARow, ACol))
        Cell->setText(Text);
    else
        setItem(ARow, ACol, new QTableWidgetItem(Text));
}

bool TStringGrid::HasDragOver() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TStringGrid::OnDragOver));
}

void TStringGrid::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    Q_EMIT OnDragOver(this, Source, X, Y, State, Accept);
}

void TStringGrid::DragDrop(TObject* Source, int X, int Y)
{
    Q_EMIT OnDragDrop(this, Source, X, Y);
}
