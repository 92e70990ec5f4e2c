// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "strip_grid.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>

#include <memory>

// Drives a string grid with mouse clicks, drags, scrolling and changes of shape, and checks what
// it then reports and paints. Each test gets a new grid, shaped and shown by init and destroyed by
// cleanup. The tests find a cell through CellRect, send the mouse there through the viewport, and
// read the result from the grid's properties, from a rendered picture of the cell or from the
// accessibility interface. The metatype declared here lets a TGridRect stand in a test data
// column.
Q_DECLARE_METATYPE(TGridRect)

namespace {

// Renders the cell and reads one pixel three in from its right and bottom edges, at (31, 32) in a
// 34 by 35 cell, where the letter and a frame along the edge do not reach.
QColor ColourIn(TStringGrid* Grid, int Col, int Row)
{
    const QRect Cell = Grid->CellRect(Col, Row);
    return QColor(Grid->viewport()->grab(Cell).toImage().pixel(Cell.width() - 3, Cell.height() - 3));
}

// Counts a cell as drawn in when one pixel is darker than middle grey, so it needs dark text on a
// light background.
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

} // namespace

// The grid on its own, shaped like the window's letter strip: one row of
// 34 by 35 pixel cells in a control 353 pixels wide, room for ten cells.
class TestStringGrid : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TStringGrid> m_grid;

    // Sets the column count first, because setCells ignores a column outside the grid. The letters
    // start again from the first when there are more cells than letters.
    void Fill(int Count)
    {
        m_grid->setColCount(Count);
        for (int Col = 0; Col < Count; ++Col)
            m_grid->setCells(Col, 0, Letters.at(Col % Letters.size()));
    }

    // In viewport coordinates, and of use only for a cell that is showing: CellRect is empty for
    // one scrolled out of view.
    QPoint CentreOf(int Col, int Row) const { return m_grid->CellRect(Col, Row).center(); }

private Q_SLOTS:
    void init()
    {
        m_grid = std::make_unique<TStringGrid>();
        ShapeLikeTheStrip(*m_grid);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    }

    void cleanup() { m_grid.reset(); }

    void leftClickFocusesTheGridAndMovesTheCurrentCell()
    {
        Fill(5);
        // The only widget in a window may get the focus when it is shown, so it is taken away
        // first to prove that the click gives it.
        m_grid->clearFocus();
        QVERIFY(!m_grid->hasFocus());
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(3, 0));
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
        QTest::newRow("leftwards") << 1 << QPoint(3, 0) << QPoint(0, 0) << TGridRect { 0, 0, 3, 0 };
        // An end column of -1 stands for a point right of the last cell. Five cells take about 175
        // of the 353 pixels, and a drag into the empty space stops at column 4.
        QTest::newRow("past the last cell") << 1 << QPoint(2, 0) << QPoint(-1, 0) << TGridRect { 2, 0, 4, 0 };
        QTest::newRow("down and right") << 2 << QPoint(1, 0) << QPoint(2, 1) << TGridRect { 1, 0, 2, 1 };
    }

    void mouseDragAcrossCellsSelectsARange()
    {
        QFETCH(int, rows);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(TGridRect, selection);
        // A second row needs 36 pixels more, its own height and a line, so two rows make the
        // control 75 high and both show whole.
        m_grid->resize(353, 39 + 36 * (rows - 1));
        m_grid->setRowCount(rows);
        Fill(5);
        QWidget* View = m_grid->viewport();
        const QPoint End = to.x() < 0 ? QPoint(View->width() - 5, 10) : CentreOf(to.x(), to.y());
        QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, CentreOf(from.x(), from.y()));
        // The drag goes by way of the halfway point, as a real pointer would, so the selection has
        // to follow more than one move before the release.
        QTest::mouseMove(View, (CentreOf(from.x(), from.y()) + End) / 2);
        QTest::mouseMove(View, End);
        QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, End);

        QCOMPARE(m_grid->Selection(), selection);
        // The current cell stays where the button went down, whichever way the drag went: from
        // column 3 to column 0 the selection is 0 to 3 and the current cell is still 3.
        QCOMPARE(QPoint(m_grid->Col(), m_grid->Row()), from);
        QTRY_VERIFY(m_grid->hasFocus());
        // The focused current cell has a focus frame; the rest of the range
        // is drawn in the selection colours.
        const QPalette& Colours = m_grid->palette();
        for (int Row = 0; Row < rows; ++Row) {
            for (int Col = 0; Col < 5; ++Col) {
                const bool Highlighted = selection.Contains(Col, Row) && QPoint(Col, Row) != from;
                QCOMPARE(ColourIn(m_grid.get(), Col, Row), Colours.color(Highlighted ? QPalette::Highlight : QPalette::Base));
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
        QTest::newRow("ten cells, as many as fit") << 10 << false;
        QTest::newRow("eleven cells") << 11 << true;
        QTest::newRow("a thousand cells") << 1000 << true;
    }

    void scrollBarsShowOnlyWhenTheCellsDoNotFit()
    {
        QFETCH(int, cells);
        QFETCH(bool, scrolls);
        Fill(cells);
        QTRY_COMPARE(m_grid->horizontalScrollBar()->isVisible(), scrolls);
        // One row always shows whole.
        QVERIFY(!m_grid->verticalScrollBar()->isVisible());
        // The bar counts whole columns, not pixels: eleven cells give a maximum of 1, a thousand
        // give 990, and ten or fewer give 0.
        QCOMPARE(m_grid->horizontalScrollBar()->maximum(), std::max(0, cells - 10));
        // Growing back to fit takes the bar away again.
        m_grid->setColCount(3);
        QTRY_VERIFY(!m_grid->horizontalScrollBar()->isVisible());
    }

    void scrollingShowsLaterCells()
    {
        Fill(30);
        QCOMPARE(m_grid->LeftCol(), 0);
        // A cell that is not showing has an empty rectangle; at first only columns 0 to 9 fit.
        QVERIFY(m_grid->CellRect(20, 0).isEmpty());
        QVERIFY(HasInk(m_grid.get(), 0, 0));
        m_grid->horizontalScrollBar()->setValue(m_grid->horizontalScrollBar()->maximum());

        // With 30 columns and room for ten, the last position puts column 20 at the left edge and
        // column 29 at the right.
        QCOMPARE(m_grid->LeftCol(), 20);
        QVERIFY(m_grid->CellRect(0, 0).isEmpty());
        QCOMPARE(m_grid->CellRect(20, 0), QRect(0, 0, 34, 35));
        // Columns lie 35 pixels apart, 34 for the cell and one for the line, so the tenth one
        // showing starts at 315.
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
        // The current cell was in column 0, which is now fixed, and a fixed cell cannot be
        // current, so it moves to the first free column.
        QCOMPARE(m_grid->Col(), 1);
        const QColor Base = m_grid->palette().color(QPalette::Base), Highlight = m_grid->palette().color(QPalette::Highlight);
        const QColor Fixed = ColourIn(m_grid.get(), 0, 0);
        QVERIFY2(Fixed != Base && Fixed != Highlight, qPrintable(Fixed.name()));
        m_grid->horizontalScrollBar()->setValue(5);

        // Scroll positions count from the first column that is not fixed: one fixed column and a
        // position of 5 make column 6 the leftmost that scrolls, drawn right after the fixed one
        // at x 35.
        QCOMPARE(m_grid->LeftCol(), 6);
        QCOMPARE(m_grid->CellRect(0, 0), QRect(0, 0, 34, 35));
        QCOMPARE(m_grid->CellRect(6, 0).left(), 35);
        QCOMPARE(ColourIn(m_grid.get(), 0, 0), Fixed);
        // A click on a fixed cell does not make it current.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(0, 0));
        QCOMPARE(m_grid->Col(), 1);
    }

    void cellsKeepTheirTextWhenTheGridChangesShape()
    {
        m_grid->setRowCount(3);
        m_grid->setColCount(3);
        // Each cell gets its own letter, repeated once more for each column to the right, so a
        // text that lands in the wrong cell shows. The cell at column 2, row 2 takes the letter at
        // index 8 three times.
        for (int Row = 0; Row < 3; ++Row) {
            for (int Col = 0; Col < 3; ++Col)
                m_grid->setCells(Col, Row, QString(Letters.at(Row * 3 + Col)).repeated(Col + 1));
        }
        // A longer and a shorter text in the middle move the cells after them.
        m_grid->setCells(1, 1, QStringLiteral("ДДДДД"));
        m_grid->setCells(0, 2, QString());
        m_grid->setColCount(5);
        m_grid->setCells(4, 0, QStringLiteral("Я"));
        // Widening adds empty cells at the end of each row and leaves the others at their column
        // and row.
        QCOMPARE(m_grid->Cells(3, 1), QString());
        QCOMPARE(m_grid->Cells(1, 1), QStringLiteral("ДДДДД"));
        QCOMPARE(m_grid->Cells(2, 2), QStringLiteral("ИИИ"));
        m_grid->setColCount(2);
        m_grid->setRowCount(2);

        // Cutting the grid to two by two keeps its top left corner, listed here row by row.
        const QStringList Expected { QStringLiteral("А"), QStringLiteral("ББ"), QStringLiteral("Г"), QStringLiteral("ДДДДД") };
        QStringList Cells;
        for (int Row = 0; Row < m_grid->RowCount(); ++Row) {
            for (int Col = 0; Col < m_grid->ColCount(); ++Col)
                Cells << m_grid->Cells(Col, Row);
        }
        QCOMPARE(Cells, Expected);
        m_grid->setRowCount(3);
        m_grid->setColCount(4);
        QCOMPARE(m_grid->Cells(0, 2), QString());
        QCOMPARE(m_grid->Cells(3, 1), QString());
        QCOMPARE(m_grid->Cells(1, 1), QStringLiteral("ДДДДД"));
        // Cells outside the grid hold nothing and take nothing.
        m_grid->setCells(4, 0, QStringLiteral("Ю"));
        m_grid->setCells(-1, 0, QStringLiteral("Ю"));
        // Column 4 held a letter while the grid had five columns; with four it is one past the end
        // and reads as empty.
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
        QCOMPARE(Table->childCount(), 3);
        for (int Col = 0; Col < 3; ++Col) {
            QAccessibleInterface* Cell = Cells->cellAt(0, Col);
            QVERIFY(Cell);
            QCOMPARE(Cell->role(), QAccessible::Cell);
            QCOMPARE(Cell->text(QAccessible::Name), QString(Letters.at(Col)));
            QCOMPARE(Cell->tableCellInterface()->columnIndex(), Col);
            // With a single row, a cell's index among the table's children equals its column.
            QCOMPARE(Table->indexOfChild(Cell), Col);
            QCOMPARE(Cell->parent(), Table);
        }
        // Nothing has been selected by hand, so the current cell alone counts as selected.
        QCOMPARE(Cells->selectedCellCount(), 1);
        QVERIFY(Cells->cellAt(0, 0)->tableCellInterface()->isSelected());

        // The table follows the grid: a new cell, then a letter in it.
        m_grid->setColCount(4);
        // Cells was fetched before the column was added and is not fetched again, so it has to
        // answer from the grid as it is now.
        QCOMPARE(Cells->columnCount(), 4);
        QCOMPARE(Cells->cellAt(0, 3)->text(QAccessible::Name), QString());
        m_grid->setCells(3, 0, QStringLiteral("Ы"));
        QCOMPARE(Cells->cellAt(0, 3)->text(QAccessible::Name), QStringLiteral("Ы"));
        // childAt takes screen coordinates, so the cell's centre is mapped from the viewport to
        // the screen.
        QCOMPARE(Table->childAt(m_grid->viewport()->mapToGlobal(CentreOf(2, 0)).x(),
                     m_grid->viewport()->mapToGlobal(CentreOf(2, 0)).y()),
            Cells->cellAt(0, 2));
        QCOMPARE(Cells->cellAt(0, 4), nullptr);
    }
};

QTEST_MAIN(TestStringGrid)
#include "tst_string_grid.moc"
