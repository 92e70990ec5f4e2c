// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "grid_text.h"

#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Cols × Rows cells holding Texts, row by row.
GridText Filled(int Cols, int Rows, const QStringList& Texts)
{
    GridText Cells;
    // The shape is set before the texts, because a text set outside the grid is ignored.
    Cells.setColCount(Cols);
    Cells.setRowCount(Rows);
    // Texts are taken in reading order: in three columns, column 2 of row 1 takes number 1 * 3 + 2
    // = 5. A list that is too short leaves the remaining cells empty, since value() answers an
    // empty string past the end.
    for (int Row = 0; Row < Rows; ++Row) {
        for (int Col = 0; Col < Cols; ++Col)
            Cells.setCell(Col, Row, Texts.value(Row * Cols + Col));
    }
    return Cells;
}

// Every cell's text, row by row, rows parted by "|".
QString Shown(const GridText& Cells)
{
    // The separators keep the shape visible even without text: two rows of no columns give "|",
    // and an empty cell shows as nothing between two commas.
    QStringList Rows;
    for (int Row = 0; Row < Cells.RowCount(); ++Row) {
        QStringList Texts;
        for (int Col = 0; Col < Cells.ColCount(); ++Col)
            Texts << Cells.Cell(Col, Row);
        Rows << Texts.join(QLatin1Char(','));
    }
    return Rows.join(QLatin1Char('|'));
}

} // namespace

// The packed text of a grid's cells: each cell keeps its own text through
// the changes of the others and of the grid's shape.
class TestGridText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The change is a small command: "cell" and "clear" are followed by column and row, while
    // "cols" and "rows" take their new count from the value column, which the other two ignore.
    void changesKeepEveryOtherCell_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");

        // Starting from А,ББ,ВВВ | Г,,ЕЕ: three columns, two rows.
        QTest::newRow("a cell grows") << 3 << 2 << "cell 0 0" << 0 << "ЖЖЖЖ,ББ,ВВВ|Г,,ЕЕ";
        QTest::newRow("a cell empties") << 3 << 2 << "clear 1 0" << 0 << "А,,ВВВ|Г,,ЕЕ";
        QTest::newRow("the last cell changes") << 3 << 2 << "cell 2 1" << 0 << "А,ББ,ВВВ|Г,,ЖЖЖЖ";
        QTest::newRow("an empty cell fills") << 3 << 2 << "cell 1 1" << 0 << "А,ББ,ВВВ|Г,ЖЖЖЖ,ЕЕ";
        // Both rows get their new empty cells at the end, so Г must still open the second row.
        QTest::newRow("columns added") << 3 << 2 << "cols" << 5 << "А,ББ,ВВВ,,|Г,,ЕЕ,,";
        QTest::newRow("columns removed") << 3 << 2 << "cols" << 1 << "А|Г";
        // The rows outlive their columns, hence the one separator between two empty rows.
        QTest::newRow("every column removed") << 3 << 2 << "cols" << 0 << "|";
        QTest::newRow("rows added") << 3 << 2 << "rows" << 3 << "А,ББ,ВВВ|Г,,ЕЕ|,,";
        QTest::newRow("a row removed") << 3 << 2 << "rows" << 1 << "А,ББ,ВВВ";
        // A negative count acts as zero, with the same result as removing every column.
        QTest::newRow("negative count") << 3 << 2 << "cols" << -4 << "|";
    }

    void changesKeepEveryOtherCell()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(QString, change);
        QFETCH(int, value);
        QFETCH(QString, expected);
        GridText Cells = Filled(cols, rows, { u"А"_s, u"ББ"_s, u"ВВВ"_s, u"Г"_s, QString(), u"ЕЕ"_s });
        // "cols" and "rows" give a single word, so the second and third words may be read only for
        // "cell" and "clear".
        const QStringList Words = change.split(QLatin1Char(' '));
        if (Words[0] == u"cell")
            Cells.setCell(Words[1].toInt(), Words[2].toInt(), u"ЖЖЖЖ"_s);
        else if (Words[0] == u"clear")
            Cells.setCell(Words[1].toInt(), Words[2].toInt(), QString());
        else if (Words[0] == u"cols")
            Cells.setColCount(value);
        else
            Cells.setRowCount(value);
        QCOMPARE(Shown(Cells), expected);
    }

    void aColumnAddedAndRemovedAgainLeavesTheCellsAsTheyWere()
    {
        GridText Cells = Filled(2, 3, { u"А"_s, u"Б"_s, u"В"_s, u"Г"_s, u"Д"_s, u"Е"_s });
        Cells.setColCount(3);
        Cells.setCell(2, 1, u"Ж"_s);
        QCOMPARE(Shown(Cells), u"А,Б,|В,Г,Ж|Д,Е,"_s);
        // Ж goes with its column, and the texts on either side of it, Г and Д, must stay in their
        // own cells.
        Cells.setColCount(2);
        QCOMPARE(Shown(Cells), u"А,Б|В,Г|Д,Е"_s);
    }

    void cellsOutsideTheGridHoldNothing_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        // Counted row by row, column 2 of row 0 would be number 2, the place of В. Column and row
        // therefore have to be checked separately, or this write would land in the next row.
        QTest::newRow("right of the last column") << 2 << 0;
        QTest::newRow("below the last row") << 0 << 2;
        QTest::newRow("negative column") << -1 << 0;
        QTest::newRow("negative row") << 0 << -1;
    }

    void cellsOutsideTheGridHoldNothing()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        GridText Cells = Filled(2, 2, { u"А"_s, u"Б"_s, u"В"_s, u"Г"_s });
        // The write must be ignored without growing the grid or touching a neighbour; the checks
        // below ask each reader in turn and then the whole grid.
        Cells.setCell(col, row, u"Ж"_s);
        QVERIFY(!Cells.Holds(col, row));
        QVERIFY(Cells.IsEmpty(col, row));
        QCOMPARE(Cells.Cell(col, row), QString());
        QCOMPARE(Shown(Cells), u"А,Б|В,Г"_s);
    }

    void isEmptyFollowsTheText()
    {
        // One text for two cells: the second starts empty.
        GridText Cells = Filled(2, 1, { u"А"_s });
        QVERIFY(!Cells.IsEmpty(0, 0));
        QVERIFY(Cells.IsEmpty(1, 0));
        // The two cells swap roles, so an answer remembered from before the change would fail.
        Cells.setCell(0, 0, QString());
        Cells.setCell(1, 0, u"Б"_s);
        QVERIFY(Cells.IsEmpty(0, 0));
        QVERIFY(!Cells.IsEmpty(1, 0));
    }
};

// No application object is made, as these tests need neither windows nor an event loop.
QTEST_APPLESS_MAIN(TestGridText)
#include "tst_grid_text.moc"
