// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "strip_grid.h"

#include <QAccessible>
#include <QHash>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <memory>

// Drives a TStringGrid through simulated clicks, drags, scroll bar moves and changes of shape,
// then checks the cell rectangles, the pixels painted and what the accessibility tree reports.
// Each test function and data row gets a new grid from init, which cleanup destroys. Most expected
// numbers follow from one sum: a cell of 34 by 35 pixels and the one-pixel line after it give a
// step of 35 across and 36 down, and scroll bars count columns or rows, not pixels. The last test
// also shares a list of messages with an accessibility handler. The declaration here lets data
// rows hold a TGridRect.
Q_DECLARE_METATYPE(TGridRect)

namespace {

// Reads the cell's background from one pixel near its bottom right corner: in a cell of 34 by 35
// that is 31,32, inside a frame drawn along the edge. The cell has to be in view, as one scrolled
// out has an empty rectangle.
QColor ColourIn(TStringGrid* Grid, int Col, int Row)
{
    const QRect Cell = Grid->CellRect(Col, Row);
    return QColor(Grid->viewport()->grab(Cell).toImage().pixel(Cell.width() - 3, Cell.height() - 3));
}

// Looks for a pixel darker than mid-grey, which finds dark letters on a light cell. A cell filled
// with a dark selection colour would count as well, so use it on cells drawn plain.
bool HasInk(TStringGrid* Grid, int Col, int Row)
{
    const QImage Shot = Grid->viewport()->grab(Grid->CellRect(Col, Row)).toImage();
    for (int Y = 0; Y < Shot.height(); ++Y) {
        for (int X = 0; X < Shot.width(); ++X) {
            if (qGray(Shot.pixel(X, Y)) < 128)
                return true;
        }
    }
    return false;
}

// What screen readers are told of the grid's cells, heard by the test's
// update handler in place of the platform's bridge. Qt has already handed
// the change to the table.
QStringList Told;

// Writes each table change into Told as one line of text. It is a plain function with a list at
// file level because Qt takes the handler as a function pointer, which can carry no state.
void Listen(QAccessibleEvent* Event)
{
    // Focus, selection and other events also arrive here and would upset the exact lists the test
    // compares.
    if (Event->type() != QAccessible::TableModelChanged)
        return;
    const auto* Change = static_cast<const QAccessibleTableModelChangeEvent*>(Event);
    // The name for whatever the tests below do not recognise, insertions among them.
    QString Kind = QStringLiteral("cells added");
    if (Change->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged)
        Kind = QStringLiteral("text");
    else if (Change->modelChangeType() == QAccessibleTableModelChangeEvent::ColumnsRemoved)
        Kind = QStringLiteral("columns removed");
    else if (Change->modelChangeType() == QAccessibleTableModelChangeEvent::RowsRemoved)
        Kind = QStringLiteral("rows removed");
    // Column comes before row, as in the grid's own calls: "columns removed 2,0 to 3,1" means
    // columns 2 and 3 over rows 0 and 1.
    Told << QStringLiteral("%1 %2,%3 to %4,%5")
                .arg(Kind)
                .arg(Change->firstColumn())
                .arg(Change->firstRow())
                .arg(Change->lastColumn())
                .arg(Change->lastRow());
}

} // namespace

// The grid on its own, shaped like the window's letter strip: one row of
// 34 by 35 pixel cells in a control 353 pixels wide, room for ten cells.
class TestStringGrid : public QObject {
    Q_OBJECT

private:
    // The grid has no parent, so it is a window of its own and this pointer alone owns it.
    std::unique_ptr<TStringGrid> m_grid;

    // Gives the grid Count columns and writes letters into row 0, starting the alphabet again when
    // it runs out. Further rows stay as they were.
    void Fill(int Count)
    {
        // The columns must exist first, since a text set outside the grid is dropped.
        m_grid->setColCount(Count);
        for (int Col = 0; Col < Count; ++Col)
            m_grid->setCells(Col, 0, Letters.at(Col % Letters.size()));
    }

    // In the viewport's coordinates, as the simulated mouse events need. Scroll the cell into view
    // before asking, or its empty rectangle gives a meaningless point.
    QPoint CentreOf(int Col, int Row) const { return m_grid->CellRect(Col, Row).center(); }

private Q_SLOTS:
    void init()
    {
        m_grid = std::make_unique<TStringGrid>();
        ShapeLikeTheStrip(*m_grid);
        m_grid->show();
        // Grabs, clicks and scroll bar visibility are tested on a window that is really on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    }

    void cleanup() { m_grid.reset(); }

    void leftClickFocusesTheGridAndMovesTheCurrentCell()
    {
        Fill(5);
        // Focus is taken away first, so that finding it afterwards proves the click brought it.
        m_grid->clearFocus();
        QVERIFY(!m_grid->hasFocus());
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(3, 0));
        // Waits, because init waits for the window to be exposed but not to be active, and focus
        // may come with activation.
        QTRY_VERIFY(m_grid->hasFocus());
        QCOMPARE(m_grid->Col(), 3);
        QCOMPARE(m_grid->Selection(), (TGridRect { 3, 0, 3, 0 }));
    }

    void mouseDragAcrossCellsSelectsARange_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<TGridRect>("selection");
        QTest::newRow("rightwards") << 1 << QPoint(1, 0) << QPoint(3, 0) << TGridRect { 1, 0, 3, 0 };
        // The selection is stored from its top left to its bottom right whichever way the drag
        // went: from 3 back to 0 gives 0 to 3.
        QTest::newRow("leftwards") << 1 << QPoint(3, 0) << QPoint(0, 0) << TGridRect { 0, 0, 3, 0 };
        // A negative column stands for a point right of the last cell. The selection then ends at
        // column 4, the last of the five.
        QTest::newRow("past the last cell") << 1 << QPoint(2, 0) << QPoint(-1, 0) << TGridRect { 2, 0, 4, 0 };
        QTest::newRow("down and right") << 2 << QPoint(1, 0) << QPoint(2, 1) << TGridRect { 1, 0, 2, 1 };
    }

    void mouseDragAcrossCellsSelectsARange()
    {
        QFETCH(int, rows);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(TGridRect, selection);
        // Each further row needs 36 pixels, its 35 and a line, so two rows make 75.
        m_grid->resize(353, 39 + 36 * (rows - 1));
        m_grid->setRowCount(rows);
        Fill(5);
        QWidget* View = m_grid->viewport();
        // Five cells end at 5 * 35 = 175, so a point 5 pixels from the right edge of a view about
        // 350 wide is well past them.
        const QPoint End = to.x() < 0 ? QPoint(View->width() - 5, 10) : CentreOf(to.x(), to.y());
        QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, CentreOf(from.x(), from.y()));
        // A stop halfway makes the drag pass through a middle point, as a real one does. QTest
        // keeps the button pressed between these calls until the release.
        QTest::mouseMove(View, (CentreOf(from.x(), from.y()) + End) / 2);
        QTest::mouseMove(View, End);
        QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, End);

        QCOMPARE(m_grid->Selection(), selection);
        // The current cell is where the drag began and does not follow the pointer.
        QCOMPARE(QPoint(m_grid->Col(), m_grid->Row()), from);
        QTRY_VERIFY(m_grid->hasFocus());
        // The focused current cell has a focus frame; the rest of the range
        // is drawn in the selection colours.
        const QPalette& Colours = m_grid->palette();
        for (int Row = 0; Row < rows; ++Row) {
            for (int Col = 0; Col < 5; ++Col) {
                // The starting cell is part of the selection but keeps the plain background, as it
                // is marked by its frame.
                const bool Highlighted = selection.Contains(Col, Row) && QPoint(Col, Row) != from;
                QCOMPARE(ColourIn(m_grid.get(), Col, Row),
                         Colours.color(Highlighted ? QPalette::Highlight : QPalette::Base));
            }
        }
        // A move with no button held selects no more.
        QTest::mouseMove(View, CentreOf(0, 0));
        QCOMPARE(m_grid->Selection(), selection);
    }

    void scrollBarsShowOnlyWhenTheCellsDoNotFit_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("one cell") << 1 << false;
        // Ten cells take 10 * 34 pixels and the nine lines between them, 349 in all; the line
        // after the last one may be cut off.
        QTest::newRow("ten cells, as many as fit") << 10 << false;
        QTest::newRow("eleven cells") << 11 << true;
        QTest::newRow("a thousand cells") << 1000 << true;
    }

    void scrollBarsShowOnlyWhenTheCellsDoNotFit()
    {
        QFETCH(int, cells);
        QFETCH(bool, scrolls);
        Fill(cells);
        // The layout may show or hide the bar only once events are handled, hence the wait.
        QTRY_COMPARE(m_grid->horizontalScrollBar()->isVisible(), scrolls);
        // One row always shows whole.
        QVERIFY(!m_grid->verticalScrollBar()->isVisible());
        // The range counts the columns that do not fit: 0 for ten cells, 1 for eleven, 990 for a
        // thousand.
        QCOMPARE(m_grid->horizontalScrollBar()->maximum(), std::max(0, cells - 10));
        // Growing back to fit takes the bar away again.
        m_grid->setColCount(3);
        QTRY_VERIFY(!m_grid->horizontalScrollBar()->isVisible());
    }

    void scrollingShowsLaterCells()
    {
        Fill(30);
        QCOMPARE(m_grid->LeftCol(), 0);
        // An empty rectangle is how the grid says that a cell is scrolled out of view.
        QVERIFY(m_grid->CellRect(20, 0).isEmpty());
        QVERIFY(HasInk(m_grid.get(), 0, 0));
        m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->maximum());

        // Thirty columns less the ten that fit leave column 20 first.
        QCOMPARE(m_grid->LeftCol(), 20);
        QVERIFY(m_grid->CellRect(0, 0).isEmpty());
        QCOMPARE(m_grid->CellRect(20, 0), QRect(0, 0, 34, 35));
        // Column 29 is the tenth in view, so nine steps of 35 put it at 315.
        QCOMPARE(m_grid->CellRect(29, 0), QRect(9 * 35, 0, 34, 35));
        for (const int Col : { 20, 29 })
            QVERIFY2(HasInk(m_grid.get(), Col, 0), qPrintable(QStringLiteral("cell %1 shows nothing").arg(Col)));
        // What the pointer is on is the cell shown there.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(25, 0));
        QCOMPARE(m_grid->Col(), 25);
    }

    void fixedCellsArePaintedAsFixedAndDoNotScroll()
    {
        Fill(30);
        m_grid->setFixedCols(1);
        // Column 0 was current until it became fixed; the current cell moves to the first column
        // that scrolls.
        QCOMPARE(m_grid->Col(), 1);
        const QColor Base = m_grid->palette().color(QPalette::Base),
                     Highlight = m_grid->palette().color(QPalette::Highlight);
        const QColor Fixed = ColourIn(m_grid.get(), 0, 0);
        QVERIFY2(Fixed != Base && Fixed != Highlight, qPrintable(Fixed.name()));
        m_grid->horizontalScrollBar()->setValue(5);

        // The bar's value counts from the first column after the fixed one: 1 + 5 = 6.
        QCOMPARE(m_grid->LeftCol(), 6);
        QCOMPARE(m_grid->CellRect(0, 0), QRect(0, 0, 34, 35));
        // The first scrolled column starts right after the fixed one and its line.
        QCOMPARE(m_grid->CellRect(6, 0).left(), 35);
        QCOMPARE(ColourIn(m_grid.get(), 0, 0), Fixed);
        // A click on a fixed cell does not make it current.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(0, 0));
        QCOMPARE(m_grid->Col(), 1);
    }

    // Beside fixed columns or rows, scrolled or not, a click lands in the
    // cell under the pointer: its first and last pixel and the lines right
    // of and below it, which belong to it.
    void aClickBesideFixedCellsLandsInTheCellUnderIt_data()
    {
        QTest::addColumn<int>("fixedCols");
        QTest::addColumn<int>("fixedRows");
        // Holds the values for the two scroll bars, x for columns and y for rows, counted from the
        // first cell that is not fixed.
        QTest::addColumn<QPoint>("scrolled");
        QTest::newRow("a fixed column") << 1 << 0 << QPoint(0, 0);
        QTest::newRow("a fixed column, scrolled") << 1 << 0 << QPoint(5, 0);
        QTest::newRow("three fixed columns, scrolled") << 3 << 0 << QPoint(7, 0);
        QTest::newRow("a fixed row, scrolled") << 0 << 1 << QPoint(0, 4);
        QTest::newRow("a fixed row and column, scrolled both ways") << 1 << 1 << QPoint(3, 2);
    }

    void aClickBesideFixedCellsLandsInTheCellUnderIt()
    {
        QFETCH(int, fixedCols);
        QFETCH(int, fixedRows);
        QFETCH(QPoint, scrolled);
        // Room for about four of the twelve rows and ten of the thirty columns, so both directions
        // have something to scroll.
        m_grid->resize(353, 4 * 36 + 4);
        m_grid->setRowCount(12);
        Fill(30);
        m_grid->setFixedCols(fixedCols);
        m_grid->setFixedRows(fixedRows);
        m_grid->horizontalScrollBar()->setValue(scrolled.x());
        m_grid->verticalScrollBar()->setValue(scrolled.y());
        // With three fixed columns and the bar at 7, the first scrolled column is 10.
        QCOMPARE(QPoint(m_grid->LeftCol(), m_grid->TopRow()), QPoint(fixedCols, fixedRows) + scrolled);
        // Mismatches are gathered and reported together, so one run shows the whole pattern and
        // not just the first wrong cell.
        QStringList Wrong;
        const QSize View = m_grid->viewport()->size();
        // The cells in view after the fixed ones, by their places on the
        // screen: 34 by 35 pixels and a line after each.
        for (int Shown = fixedRows; Shown * 36 < View.height(); ++Shown) {
            // Shown and Across are places on the screen; adding the scroll gives the cell that
            // belongs there.
            const int Row = Shown + scrolled.y();
            for (int Across = fixedCols; Across * 35 < View.width(); ++Across) {
                const int Col = Across + scrolled.x();
                // Worked out from the places alone. The whole rectangle is expected even for a
                // cell the view cuts off.
                const QRect Cell(Across * 35, Shown * 36, 34, 35);
                if (m_grid->CellRect(Col, Row) != Cell)
                    Wrong << QStringLiteral("%1,%2 not where it shows").arg(Col).arg(Row);
                // A QRect's bottom right is its last pixel inside. For the cell at 35,36 that is
                // 68,70, so one further each way is 69,71, where its two lines cross, and the next
                // cell starts at 70,72.
                for (const QPoint At : { Cell.topLeft(), Cell.bottomRight() + QPoint(1, 1) }) {
                    if (At.x() >= View.width() || At.y() >= View.height())
                        continue;
                    // No click may scroll the grid, not even one on a cell partly in view, or the
                    // places expected of the later cells would no longer hold.
                    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, At);
                    if (QPoint(m_grid->Col(), m_grid->Row()) != QPoint(Col, Row))
                        Wrong << QStringLiteral("%1,%2 made %3,%4 current, not %5,%6")
                                     .arg(At.x())
                                     .arg(At.y())
                                     .arg(m_grid->Col())
                                     .arg(m_grid->Row())
                                     .arg(Col)
                                     .arg(Row);
                }
            }
        }
        QVERIFY2(Wrong.isEmpty(), qPrintable(Wrong.join(QStringLiteral("; "))));
    }

    // A page is the columns wholly in view after the fixed ones, a cell
    // being wholly in view without the line after it, and at the end of the
    // range the last column is wholly in view with no room after it for
    // another.
    void theLastColumnScrollsWhollyIntoViewBesideFixedOnes_data()
    {
        QTest::addColumn<int>("fixedCols");
        QTest::addColumn<int>("width");
        QTest::newRow("none fixed") << 0 << 34;
        QTest::newRow("one fixed") << 1 << 34;
        QTest::newRow("three fixed") << 3 << 34;
        QTest::newRow("three fixed, wider cells") << 3 << 50;
        // 0: a width the view holds whole cells of, all but the last one's line.
        QTest::newRow("none fixed, the last line cut off") << 0 << 0;
        QTest::newRow("one fixed, the last line cut off") << 1 << 0;
    }

    void theLastColumnScrollsWhollyIntoViewBesideFixedOnes()
    {
        QFETCH(int, fixedCols);
        QFETCH(int, width);
        Fill(30);
        m_grid->setFixedCols(fixedCols);
        const int View = m_grid->viewport()->width();
        // Runs for the rows with width 0 and stops at the first match. Whole cells with lines
        // between them, but none after the last, take a multiple of the step less one pixel, hence
        // View + 1. A view of 349 gives 350, first divisible at 25, so fourteen cells of 24.
        for (int Pitch = 20; width == 0 && Pitch <= 60; ++Pitch) {
            if ((View + 1) % Pitch == 0)
                width = Pitch - 1;
        }
        QVERIFY2(width > 0, qPrintable(QStringLiteral("no width from 19 to 59 pixels fits a view %1 wide").arg(View)));
        m_grid->setDefaultColWidth(width);
        // The width was chosen for this view, so the sums below hold only if the new cells leave
        // the view as wide as it was.
        QCOMPARE(m_grid->viewport()->width(), View);
        const int Pitch = width + 1;
        // The added 1 stands for the last line, which need not fit. In a view of 349 with one
        // fixed column and a step of 35, (349 - 35 + 1) / 35 = 9.
        const int Wholly = (View - fixedCols * Pitch + 1) / Pitch;
        QScrollBar* Bar = m_grid->horizontalScrollBar();
        QCOMPARE(Bar->pageStep(), Wholly);
        // Continuing that case, 30 - 1 - 9 = 20 positions to scroll.
        QCOMPARE(Bar->maximum(), 30 - fixedCols - Wholly);
        Bar->setValue(Bar->maximum());
        const QRect Last = m_grid->CellRect(29, 0);
        QVERIFY2(!Last.isEmpty() && Last.right() < View,
                 qPrintable(QStringLiteral("the last column is at %1 to %2 in a view %3 wide")
                                .arg(Last.left())
                                .arg(Last.right())
                                .arg(View)));
        // What is left after the last column and its line must be narrower than a cell. It may be
        // negative, as when that line is cut off.
        QVERIFY2(View - (Last.right() + 1 + m_grid->GridLineWidth()) < width,
                 qPrintable(QStringLiteral("scrolled to the end, room for another cell is left after the last, at %1")
                                .arg(Last.right())));
        // At the end of the range the first column of the last page touches the fixed ones: with
        // nine wholly in view that is column 21.
        QCOMPARE(m_grid->CellRect(29 - Wholly + 1, 0).left(), fixedCols * Pitch);
    }

    // At least one column and one row scroll, so that there is a cell to
    // make current and select.
    void fixedCellsLeaveOneToSelect_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("fixed");
        QTest::addColumn<int>("shrinkTo");
        // The number of fixed columns expected at the end: one less than the columns at most, so 9
        // asked of 5 gives 4.
        QTest::addColumn<int>("kept");
        QTest::newRow("as many fixed as columns") << 5 << 5 << 5 << 4;
        QTest::newRow("more fixed than columns") << 5 << 9 << 5 << 4;
        // Three fixed are allowed among five columns; the later shrink to three has to bring them
        // down to two.
        QTest::newRow("columns shrunk to the fixed ones") << 5 << 3 << 3 << 2;
        QTest::newRow("one column") << 1 << 1 << 1 << 0;
    }

    void fixedCellsLeaveOneToSelect()
    {
        QFETCH(int, columns);
        QFETCH(int, fixed);
        QFETCH(int, shrinkTo);
        QFETCH(int, kept);
        m_grid->resize(353, 2 * 36 + 4);
        m_grid->setRowCount(2);
        Fill(columns);
        m_grid->setFixedCols(fixed);
        // The same number is used for the rows, of which there are two, so in each case one fixed
        // row is left.
        m_grid->setFixedRows(fixed);
        m_grid->setColCount(shrinkTo);
        QCOMPARE(m_grid->FixedCols(), kept);
        QCOMPARE(m_grid->FixedRows(), 1);
        // The only row that scrolls is 1, and the current cell has to be the first one that is not
        // fixed.
        QCOMPARE(QPoint(m_grid->Col(), m_grid->Row()), QPoint(kept, 1));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(shrinkTo - 1, 1));
        QCOMPARE(m_grid->Selection(), (TGridRect { shrinkTo - 1, 1, shrinkTo - 1, 1 }));
    }

    // A new cell size on a shown grid scrolls by the cells as they now are.
    void theScrollRangeFollowsTheCellSize_data()
    {
        // Tells which direction a row tests: true for columns and the horizontal bar, false for
        // rows and the vertical one.
        QTest::addColumn<bool>("columns");
        QTest::addColumn<int>("size");
        QTest::newRow("wider columns") << true << 50;
        QTest::newRow("narrower columns") << true << 20;
        QTest::newRow("taller rows") << false << 50;
        QTest::newRow("lower rows") << false << 20;
    }

    void theScrollRangeFollowsTheCellSize()
    {
        QFETCH(bool, columns);
        QFETCH(int, size);
        m_grid->resize(353, 4 * 36 + 4);
        m_grid->setRowCount(30);
        Fill(30);
        QScrollBar* Bar = columns ? m_grid->horizontalScrollBar() : m_grid->verticalScrollBar();
        // The bar has to be on the screen before the size changes, as the test is about a range
        // already in use.
        QTRY_VERIFY(Bar->isVisible());
        if (columns)
            m_grid->setDefaultColWidth(size);
        else
            m_grid->setDefaultRowHeight(size);
        // Read after the change, so the sums use the view as the new cells leave it.
        const int View = columns ? m_grid->viewport()->width() : m_grid->viewport()->height();
        // For example, a view of 335 holds 336 / 51 = 6 columns of 50 pixels, leaving a maximum of
        // 24, or 336 / 21 = 16 of 20 pixels, leaving 14.
        const int Wholly = (View + 1) / (size + 1);
        QCOMPARE(Bar->pageStep(), Wholly);
        QCOMPARE(Bar->maximum(), 30 - Wholly);
        Bar->setValue(Bar->maximum());
        // In the other direction the cell is taken from the first column or row in view, because a
        // cell scrolled out either way has an empty rectangle.
        const QRect Last = m_grid->CellRect(columns ? 29 : m_grid->LeftCol(), columns ? m_grid->TopRow() : 29);
        QVERIFY(!Last.isEmpty());
        QVERIFY((columns ? Last.right() : Last.bottom()) < View);
    }

    // A shrink that takes away the current cell, or cells of the selection,
    // leaves them on the last cells there are.
    void aShrinkKeepsTheCurrentCellAndSelectionInTheGrid_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // The new number of columns and rows, not a cell: 3,2 leaves columns 0 to 2 and rows 0 and
        // 1.
        QTest::addColumn<QPoint>("shrinkTo");
        QTest::addColumn<QPoint>("current");
        QTest::addColumn<TGridRect>("selection");
        QTest::newRow("the last column current")
            << QPoint(4, 0) << QPoint(4, 0) << QPoint(3, 2) << QPoint(2, 0) << TGridRect { 2, 0, 2, 0 };
        QTest::newRow("the last row current")
            << QPoint(1, 1) << QPoint(1, 1) << QPoint(5, 1) << QPoint(1, 0) << TGridRect { 1, 0, 1, 0 };
        // The drag selects 1,0 to 4,1. With three columns and one row left, the far corner is
        // pulled in to 2,0 and the current cell stays.
        QTest::newRow("a selection past the new end")
            << QPoint(1, 0) << QPoint(4, 1) << QPoint(3, 1) << QPoint(1, 0) << TGridRect { 1, 0, 2, 0 };
        // Dragged backwards, so the current cell is the bottom right corner: losing column 4 moves
        // both it and the selection's edge to column 3.
        QTest::newRow("from the end of a selection")
            << QPoint(4, 1) << QPoint(2, 0) << QPoint(4, 2) << QPoint(3, 1) << TGridRect { 2, 0, 3, 1 };
    }

    void aShrinkKeepsTheCurrentCellAndSelectionInTheGrid()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPoint, shrinkTo);
        QFETCH(QPoint, current);
        QFETCH(TGridRect, selection);
        m_grid->resize(353, 2 * 36 + 4);
        m_grid->setRowCount(2);
        Fill(5);
        QWidget* View = m_grid->viewport();
        // The press sets the current cell and the drag the selection, so the two can differ before
        // the shrink.
        QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, CentreOf(from.x(), from.y()));
        QTest::mouseMove(View, CentreOf(to.x(), to.y()));
        QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, CentreOf(to.x(), to.y()));
        m_grid->setColCount(shrinkTo.x());
        m_grid->setRowCount(shrinkTo.y());
        QCOMPARE(QPoint(m_grid->Col(), m_grid->Row()), current);
        QCOMPARE(m_grid->Selection(), selection);
    }

    void cellsKeepTheirTextWhenTheGridChangesShape()
    {
        m_grid->setRowCount(3);
        m_grid->setColCount(3);
        for (int Row = 0; Row < 3; ++Row) {
            for (int Col = 0; Col < 3; ++Col)
                m_grid->setCells(Col, Row, QString(Letters.at(Row * 3 + Col)).repeated(Col + 1));
        }
        // A longer and a shorter text in the middle move the cells after them.
        m_grid->setCells(1, 1, QStringLiteral("ДДДДД"));
        // Emptying a cell is the shortest text there can be, and it must not shift what the later
        // cells return.
        m_grid->setCells(0, 2, QString());
        m_grid->setColCount(5);
        m_grid->setCells(4, 0, QStringLiteral("Я"));
        // Column 3 came with the widening, so it has to be empty and not show a neighbour's text.
        QCOMPARE(m_grid->Cells(3, 1), QString());
        QCOMPARE(m_grid->Cells(1, 1), QStringLiteral("ДДДДД"));
        // The ninth letter, three times, since each text is repeated once more than its column
        // number.
        QCOMPARE(m_grid->Cells(2, 2), QStringLiteral("ИИИ"));
        m_grid->setColCount(2);
        m_grid->setRowCount(2);

        // Row by row for the two rows and columns that are left; the letters of column 2 and row 2
        // are gone.
        const QStringList Expected { QStringLiteral("А"), QStringLiteral("ББ"), QStringLiteral("Г"),
                                     QStringLiteral("ДДДДД") };
        QStringList Cells;
        for (int Row = 0; Row < m_grid->RowCount(); ++Row) {
            for (int Col = 0; Col < m_grid->ColCount(); ++Col)
                Cells << m_grid->Cells(Col, Row);
        }
        QCOMPARE(Cells, Expected);
        m_grid->setRowCount(3);
        m_grid->setColCount(4);
        // Cells added by growing again are empty, while 1,1 has kept its text through each change.
        QCOMPARE(m_grid->Cells(0, 2), QString());
        QCOMPARE(m_grid->Cells(3, 1), QString());
        QCOMPARE(m_grid->Cells(1, 1), QStringLiteral("ДДДДД"));
        // Cells outside the grid hold nothing and take nothing.
        m_grid->setCells(4, 0, QStringLiteral("Ю"));
        // With four columns, 4 is just past the end and -1 just before the start. Both writes must
        // leave the grid as it is.
        m_grid->setCells(-1, 0, QStringLiteral("Ю"));
        QCOMPARE(m_grid->Cells(4, 0), QString());
        QCOMPARE(m_grid->Cells(0, -1), QString());
    }

    void screenReadersSeeATableOfLetters()
    {
        Fill(3);
        QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(m_grid.get());
        QVERIFY(Table);
        QCOMPARE(Table->role(), QAccessible::Table);
        QAccessibleTableInterface* Cells = Table->tableInterface();
        QVERIFY(Cells);
        QCOMPARE(Cells->columnCount(), 3);
        QCOMPARE(Cells->rowCount(), 1);
        // One child for each cell and none for headers.
        QCOMPARE(Table->childCount(), 3);
        for (int Col = 0; Col < 3; ++Col) {
            QAccessibleInterface* Cell = Cells->cellAt(0, Col);
            QVERIFY(Cell);
            QCOMPARE(Cell->role(), QAccessible::Cell);
            QCOMPARE(Cell->text(QAccessible::Name), QString(Letters.at(Col)));
            QCOMPARE(Cell->tableCellInterface()->columnIndex(), Col);
            // Children are compared within a single row, where a cell's index is its column.
            QCOMPARE(Table->indexOfChild(Cell), Col);
            QCOMPARE(Cell->parent(), Table);
        }
        // The current cell counts as selected from the start, before any click.
        QCOMPARE(Cells->selectedCellCount(), 1);
        QVERIFY(Cells->cellAt(0, 0)->tableCellInterface()->isSelected());

        // The table follows the grid: a new cell, then a letter in it.
        m_grid->setColCount(4);
        // Asked of the same interface as before, since a screen reader keeps the one it has.
        QCOMPARE(Cells->columnCount(), 4);
        QCOMPARE(Cells->cellAt(0, 3)->text(QAccessible::Name), QString());
        m_grid->setCells(3, 0, QStringLiteral("Ы"));
        QCOMPARE(Cells->cellAt(0, 3)->text(QAccessible::Name), QStringLiteral("Ы"));
        // childAt takes a point on the screen, so the cell's centre is mapped out of the viewport
        // first.
        QCOMPARE(Table->childAt(m_grid->viewport()->mapToGlobal(CentreOf(2, 0)).x(),
                                m_grid->viewport()->mapToGlobal(CentreOf(2, 0)).y()),
                 Cells->cellAt(0, 2));
        QCOMPARE(Cells->cellAt(0, 4), nullptr);
    }

    // A screen reader hears of each cell whose text changes, and the cells a
    // shrink takes away are gone for it too: none stays registered.
    void screenReadersAreToldOfChangedAndRemovedCells()
    {
        // Qt tells of changes only while a screen reader listens, which
        // takes a bridge: the test e2e_grid_on_a_screen_reader_bus runs this
        // where there is one, and says so, and the bridge comes up once
        // the accessibility bus answers.
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            QTRY_VERIFY2(QAccessible::isActive(), "no bridge to the accessibility bus came up");
        else if (!QAccessible::isActive())
            QSKIP("no screen reader listens on this platform");
        m_grid->resize(353, 39 + 36);
        m_grid->setRowCount(2);
        Fill(4);
        QAccessibleTableInterface* Table = QAccessible::queryAccessibleInterface(m_grid.get())->tableInterface();
        QVERIFY(Table);
        // Ids are kept and not the interfaces, because an id can still be looked up after its
        // interface has been deleted, while a pointer to it would dangle.
        QHash<QPoint, QAccessible::Id> Ids;
        for (int Row = 0; Row < 2; ++Row) {
            for (int Col = 0; Col < 4; ++Col)
                Ids.insert(QPoint(Col, Row), QAccessible::uniqueId(Table->cellAt(Row, Col)));
        }
        Told.clear();
        const QAccessible::UpdateHandler Before = QAccessible::installUpdateHandler(Listen);
        // Puts the former handler back on each way out, including the early return of a failed
        // comparison.
        const auto Restore = qScopeGuard([Before] { QAccessible::installUpdateHandler(Before); });

        m_grid->setCells(2, 1, QStringLiteral("Ы"));
        QCOMPARE(Told, QStringList { QStringLiteral("text 2,1 to 2,1") });
        QCOMPARE(Table->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral("Ы"));
        Told.clear();
        m_grid->setColCount(2);
        m_grid->setRowCount(1);
        // Columns go first, over both rows; the row removed next is then only two columns wide.
        // Swapping the two calls above would change both texts.
        QCOMPARE(
            Told,
            (QStringList { QStringLiteral("columns removed 2,0 to 3,1"), QStringLiteral("rows removed 0,1 to 1,1") }));
        QStringList Wrong;
        for (auto Cell = Ids.cbegin(); Cell != Ids.cend(); ++Cell) {
            // Of the eight cells, 0,0 and 1,0 are left.
            const bool Kept = Cell.key().x() < 2 && Cell.key().y() < 1;
            // The lookup gives null for an id that is no longer registered, so it has to be
            // non-null for just the cells that are left.
            if ((QAccessible::accessibleInterface(*Cell) != nullptr) != Kept)
                Wrong << QStringLiteral("%1,%2 %3")
                             .arg(Cell.key().x())
                             .arg(Cell.key().y())
                             .arg(Kept ? QStringLiteral("gone") : QStringLiteral("still registered"));
        }
        QVERIFY2(Wrong.isEmpty(), qPrintable(Wrong.join(QStringLiteral("; "))));
        // Grown back, the cells are new and empty.
        m_grid->setColCount(4);
        QAccessibleInterface* Again = Table->cellAt(0, 3);
        QVERIFY(Again && Again->isValid());
        QCOMPARE(Again->text(QAccessible::Name), QString());
    }
};

QTEST_MAIN(TestStringGrid)
#include "tst_string_grid.moc"
