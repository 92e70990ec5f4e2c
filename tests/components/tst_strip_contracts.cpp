// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "edit.h"
#include "strip_grid.h"

#include <QAccessible>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

// Runs a grid in a real window and checks it in two ways: by the pixels of single cells and by the
// accessibility tree that screen readers use. Each test gets its own window, built before it and
// destroyed after it, and sets up cells, focus and selection there. Screen pixels are boiled down
// to short texts, so the expected and the actual look of a cell are compared as strings. Focus
// changes and repaints arrive through the event loop, so checks that depend on them retry instead
// of reading once. Palette roles are registered as a metatype because the data tables carry them
// as column values.
Q_DECLARE_METATYPE(QPalette::ColorRole)

namespace {

// Colours no style draws a grid in by itself, so that each can be told
// apart on the screen.
const QColor Base(255, 255, 255), Text(0, 150, 0), Highlight(0, 0, 160), HighlightedText(255, 40, 0);

// A role not listed here comes out as the base colour, so a new role in the palette or in a data
// row needs its own case to be told apart.
QColor Colour(QPalette::ColorRole Role)
{
    switch (Role) {
    case QPalette::Highlight:
        return Highlight;
    case QPalette::HighlightedText:
        return HighlightedText;
    case QPalette::Text:
        return Text;
    default:
        return Base;
    }
}

} // namespace

// The grid as the window shows it and as screen readers walk it: shaped
// like the letter strip, one row of 34 by 35 pixel cells in a control 353
// pixels wide, beside an edit box that can take the focus from it.
class TestStripContracts : public QObject {
    Q_OBJECT

private:
    // Owns the grid and the edit box as child widgets. The two plain pointers below are valid only
    // between init() and cleanup().
    std::unique_ptr<QWidget> m_window;
    TStringGrid* m_grid = nullptr;
    TEdit* m_other = nullptr;

    // Sets the column count first, so that the cells exist before they are written. Only row 0 is
    // filled, with one and the same letter, so every cell has the same strokes to count.
    void Fill(int Count)
    {
        m_grid->setColCount(Count);
        for (int Col = 0; Col < Count; ++Col)
            m_grid->setCells(Col, 0, QStringLiteral("Ж"));
    }

    // A cell as the window is on the screen: what it last put there, not a
    // fresh painting.
    QImage OnScreen(int Col) const
    {
        const QRect Cell = m_grid->CellRect(Col, 0);
        // The cell's rectangle is relative to the viewport while grabWindow() takes offsets within
        // the window, hence the mapping.
        const QPoint At = m_grid->viewport()->mapTo(m_window.get(), Cell.topLeft());
        return m_window->screen()->grabWindow(m_window->winId(), At.x(), At.y(), Cell.width(), Cell.height()).toImage();
    }

    // A cell's background on the screen, away from its letter.
    QColor BackgroundOnScreen(int Col) const
    {
        const QImage Cell = OnScreen(Col);
        // Three pixels in from the bottom right corner: (31, 32) in an image of 34 by 35.
        return Cell.pixelColor(Cell.width() - 3, Cell.height() - 3);
    }

    // What a cell shows on the screen: its background, and the colour its
    // letter's strokes are drawn in, which are wide enough for whole pixels
    // of it.
    QString Shows(int Col) const
    {
        const QImage Cell = OnScreen(Col);
        int InText = 0, InHighlightedText = 0;
        for (int Y = 0; Y < Cell.height(); ++Y) {
            for (int X = 0; X < Cell.width(); ++X) {
                // A match adds 1. Only exact colours count, so edge pixels blended with the
                // background are left out.
                InText += Cell.pixelColor(X, Y) == Text;
                InHighlightedText += Cell.pixelColor(X, Y) == HighlightedText;
            }
        }
        const QColor Background = BackgroundOnScreen(Col);
        // One colour must have at least 20 pixels and the other none. With 25 and 0 the letter is
        // named; with 12 and 0, or 25 and 3, the text below reports the counts, which can never
        // equal a described cell and so explains the failure.
        if (InText >= 20 && InHighlightedText == 0)
            return Described(Background, Text);
        if (InHighlightedText >= 20 && InText == 0)
            return Described(Background, HighlightedText);
        return QStringLiteral("background %1, %2 pixels in the text colour and %3 in the highlighted one")
            .arg(Background.name())
            .arg(InText)
            .arg(InHighlightedText);
    }

    // Used for both the actual and the expected look, so the wording always agrees. An unselected
    // cell gives "background #ffffff, letter in #009600".
    static QString Described(const QColor& Background, const QColor& Letter)
    {
        return QStringLiteral("background %1, letter in %2").arg(Background.name(), Letter.name());
    }

    QPoint CentreOf(int Col) const { return m_grid->CellRect(Col, 0).center(); }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(480, 120);
        m_grid = new TStringGrid(m_window.get());
        ShapeLikeTheStrip(*m_grid);
        m_grid->move(8, 8);
        QPalette Colours = m_grid->palette();
        // Without a colour group, setColor() sets the active, inactive and disabled colours alike,
        // so a window losing activation changes nothing unless a test sets a group apart.
        for (const QPalette::ColorRole Role :
             { QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText })
            Colours.setColor(Role, Colour(Role));
        m_grid->setPalette(Colours);
        m_other = new TEdit(m_window.get());
        m_other->setGeometry(8, 60, 100, 30);
        m_window->show();
        // A widget has the focus only in an active window, so every focus check depends on this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    // A selectTo of -1 means no drag. Otherwise the mouse is dragged from column 0 to that column,
    // and "cell" is the column looked at.
    void selectedCellsAreDrawnInTheSelectionColours_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("selectTo");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QPalette::ColorRole>("background");
        QTest::addColumn<QPalette::ColorRole>("text");
        QTest::newRow("current cell, the grid without the focus")
            << false << -1 << 0 << QPalette::Highlight << QPalette::HighlightedText;
        QTest::newRow("another cell, the grid without the focus")
            << false << -1 << 1 << QPalette::Base << QPalette::Text;
        QTest::newRow("current cell, the grid focused") << true << -1 << 0 << QPalette::Base << QPalette::Text;
        // Dragging from 0 to 2 leaves column 1 in the middle of the range, so it is not the
        // current cell whichever end is.
        QTest::newRow("a selected cell beside the focused current one")
            << true << 2 << 1 << QPalette::Highlight << QPalette::HighlightedText;
    }

    void selectedCellsAreDrawnInTheSelectionColours()
    {
        QFETCH(bool, focused);
        QFETCH(int, selectTo);
        QFETCH(int, cell);
        QFETCH(QPalette::ColorRole, background);
        QFETCH(QPalette::ColorRole, text);
        Fill(3);
        if (selectTo >= 0) {
            QTest::mousePress(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(0));
            QTest::mouseMove(m_grid->viewport(), CentreOf(selectTo));
            QTest::mouseRelease(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(selectTo));
        }
        (focused ? static_cast<QWidget*>(m_grid) : m_other)->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(m_grid->hasFocus() == focused);
        // The look is grabbed anew on each try, until the screen has caught up with the focus
        // change.
        QTRY_COMPARE(Shows(cell), Described(Colour(background), Colour(text)));
    }

    void screenShowsTheCurrentCellHighlightedOnlyWithoutTheFocus()
    {
        Fill(3);
        const QString Highlighted = Described(Highlight, HighlightedText), Plain = Described(Base, Text);
        // Goes out, in and out again, so both losing and gaining the focus must repaint the cell
        // on the screen.
        m_other->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(Shows(0), Highlighted);
        m_grid->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(Shows(0), Plain);
        m_other->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(Shows(0), Highlighted);
    }

    // A window that is not the active one draws its selection in the
    // palette's inactive colours, where a style has them differ.
    void selectedCellsInAnInactiveWindowTakeTheInactiveColours()
    {
        Fill(3);
        const QColor Inactive(200, 200, 0);
        QPalette Colours = m_grid->palette();
        // Changes the inactive group alone; the active highlight keeps its colour, as the check
        // before the second window opens confirms.
        Colours.setColor(QPalette::Inactive, QPalette::Highlight, Inactive);
        m_grid->setPalette(Colours);
        m_other->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(BackgroundOnScreen(0), Highlight);

        QWidget Other;
        // Placed 40 pixels below the bottom of the first window, so the two do not overlap.
        Other.setGeometry(m_window->geometry().translated(0, m_window->height() + 40));
        Other.show();
        Other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Other));
        QVERIFY(!m_window->isActiveWindow());
        const QRect Cell = m_grid->CellRect(0, 0);
        // grab() paints the cell afresh, with the window already inactive, so no retry is needed.
        // Pixel positions are relative to the grabbed cell.
        QCOMPARE(m_grid->viewport()->grab(Cell).toImage().pixelColor(Cell.width() - 3, Cell.height() - 3), Inactive);
        QCOMPARE(
            m_grid->viewport()->grab(m_grid->CellRect(1, 0)).toImage().pixelColor(Cell.width() - 3, Cell.height() - 3),
            Base);
    }

    // The current cell is focused for a screen reader only while the grid
    // holds the focus; beside it, the word line may.
    void screenReadersFindTheCurrentCellFocusedOnlyWithTheFocus()
    {
        Fill(3);
        QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(m_grid);
        QVERIFY(Table && Table->tableInterface());
        // Asks for the cells again on each call, so the states are those of that moment.
        const auto Focused = [&] {
            QList<int> Columns;
            for (int Col = 0; Col < 3; ++Col) {
                if (Table->tableInterface()->cellAt(0, Col)->state().focused)
                    Columns << Col;
            }
            return Columns;
        };
        m_other->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(m_other->hasFocus());
        QCOMPARE(Focused(), QList<int> {});
        // Losing the focus takes away only the focused state; the current cell stays selected.
        QVERIFY(Table->tableInterface()->cellAt(0, 0)->state().selected);
        // The click both moves the current cell to column 1 and brings the focus to the grid.
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(1));
        QTRY_VERIFY(m_grid->hasFocus());
        QCOMPARE(Focused(), QList<int> { 1 });
        m_other->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(m_other->hasFocus());
        QCOMPARE(Focused(), QList<int> {});
    }

    // Unequal numbers of columns and rows tell the walking order apart: in three columns by two
    // rows, index 3 is column 0, row 1 when walked by rows, but column 1, row 1 when walked by
    // columns. The last set fixes one column and one row, whose cells are still among the nine
    // children.
    void screenReadersWalkTheCellsInOrder_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("fixed");
        QTest::newRow("one row of four") << 4 << 1 << 0;
        QTest::newRow("three columns, two rows") << 3 << 2 << 0;
        QTest::newRow("two columns, three rows") << 2 << 3 << 0;
        QTest::newRow("a fixed row and column") << 3 << 3 << 1;
    }

    void screenReadersWalkTheCellsInOrder()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, fixed);
        m_grid->setColCount(columns);
        m_grid->setRowCount(rows);
        m_grid->setFixedCols(fixed);
        m_grid->setFixedRows(fixed);
        QStringList Expected;
        for (int Index = 0; Index < columns * rows; ++Index) {
            // Row by row: with three columns, index 4 gives column 1, row 1.
            const int Col = Index % columns, Row = Index / columns;
            m_grid->setCells(Col, Row, Letters.at(Index));
            Expected << QStringLiteral("%1 at column %2, row %3").arg(Letters.at(Index)).arg(Col).arg(Row);
        }
        QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(m_grid);
        QVERIFY(Table);
        QCOMPARE(Table->childCount(), columns * rows);
        QStringList Walked;
        for (int Index = 0; Index < Table->childCount(); ++Index) {
            QAccessibleInterface* Cell = Table->child(Index);
            if (!Cell || !Cell->tableCellInterface()) {
                // A missing cell is noted and the walk goes on, so the final comparison shows
                // where the order broke.
                Walked << QStringLiteral("no cell at %1").arg(Index);
                continue;
            }
            QAccessibleTableCellInterface* Place = Cell->tableCellInterface();
            Walked << QStringLiteral("%1 at column %2, row %3")
                          .arg(Cell->text(QAccessible::Name))
                          .arg(Place->columnIndex())
                          .arg(Place->rowIndex());
            // The way back must agree as well: from the cell to its index, and from the cell to
            // its table.
            QCOMPARE(Table->indexOfChild(Cell), Index);
            QCOMPARE(Cell->parent(), Table);
        }
        QCOMPARE(Walked, Expected);
        // One past the last valid index must give no child.
        QCOMPARE(Table->child(columns * rows), nullptr);
    }
};

QTEST_MAIN(TestStripContracts)
#include "tst_strip_contracts.moc"
