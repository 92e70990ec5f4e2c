// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "strip_grid.h"

#include <QAccessible>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// More letters than the strip has room for: four pages and then some.
constexpr int Count = 43;

// What a column holds: one letter, and now and then a text wider than its
// cell, whose overflow must stay inside it.
QString TextOf(int Col)
{
    const QString Letter = Letters.at(Col % Letters.size());
    return Col % 7 == 3 ? Letter.repeated(3) : Letter;
}

enum class Place { Start, Middle, End };

} // namespace

Q_DECLARE_METATYPE(Place)

// The strip once it holds more letters than fit, as a player and a screen
// reader meet it: scrolled by its scroll bar or, while it has the focus,
// by the arrow keys, each cell in view shows its own text and nothing
// else, takes the clicks on it, and is the one a screen reader finds
// there; the cells scrolled out are off screen.
class TestScrolledStrip : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    TStringGrid* m_grid = nullptr;
    // The same shape with its scroll bar, kept unscrolled: it paints any
    // text in its second cell as a cell in view is to look.
    TStringGrid* m_reference = nullptr;

    QScrollBar* Bar() const { return m_grid->horizontalScrollBar(); }
    int ViewWidth() const { return m_grid->viewport()->width(); }
    int Pitch() const { return m_grid->DefaultColWidth() + m_grid->GridLineWidth(); }

    // The columns any of whose pixels are in view, from the first in view.
    QList<int> InView() const
    {
        QList<int> Columns;
        for (int Col = m_grid->LeftCol(); Col < Count && (Col - m_grid->LeftCol()) * Pitch() < ViewWidth(); ++Col)
            Columns << Col;
        return Columns;
    }

    int WhollyInView() const { return (ViewWidth() + m_grid->GridLineWidth()) / Pitch(); }

    // Scrolls as a player does, and returns the first column then in view.
    int ScrollTo(Place Where, bool ByKeyboard)
    {
        const int Last = Bar()->maximum();
        const int Target = Where == Place::Start ? 0 : Where == Place::Middle ? Last / 2 : Last;
        if (ByKeyboard) {
            m_grid->setFocus(Qt::OtherFocusReason);
            // Out to the end and back, so that each place is reached by keys.
            for (int Step = 0; Step < Count; ++Step)
                QTest::keyClick(m_grid, Qt::Key_Right);
            for (int Step = Last; Step > Target; --Step)
                QTest::keyClick(m_grid, Qt::Key_Left);
        } else {
            m_grid->clearFocus();
            Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
            Bar()->setValue(Target);
        }
        return Target;
    }

    QImage Painted(TStringGrid* Grid, int Col) const
    {
        const QRect Cell = Grid->CellRect(Col, 0).intersected(Grid->viewport()->rect());
        return Grid->viewport()->grab(Cell).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // How a cell showing Text looks, cut to Size from its top-left corner.
    QImage Looks(const QString& Text, QSize Size) const
    {
        m_reference->setCells(1, 0, Text);
        return Painted(m_reference, 1).copy(QRect(QPoint(0, 0), Size));
    }

    QPoint CentreOf(int Col) const { return m_grid->CellRect(Col, 0).center(); }

    // The handle's place in the scroll bar, as the bar's style draws it.
    QRect Handle(QStyle::SubControl Part) const
    {
        QStyleOptionSlider Option;
        Option.initFrom(Bar());
        Option.orientation = Bar()->orientation();
        Option.state |= QStyle::State_Horizontal;
        Option.minimum = Bar()->minimum();
        Option.maximum = Bar()->maximum();
        Option.sliderPosition = Bar()->sliderPosition();
        Option.sliderValue = Bar()->value();
        Option.singleStep = Bar()->singleStep();
        Option.pageStep = Bar()->pageStep();
        return Bar()->style()->subControlRect(QStyle::CC_ScrollBar, &Option, Part, Bar());
    }

    static void Places(bool Keyboard)
    {
        const QString By = Keyboard ? QStringLiteral("by the arrow keys") : QStringLiteral("by the scroll bar");
        QTest::newRow(qPrintable(QStringLiteral("start, %1").arg(By))) << Place::Start << Keyboard;
        QTest::newRow(qPrintable(QStringLiteral("middle, %1").arg(By))) << Place::Middle << Keyboard;
        QTest::newRow(qPrintable(QStringLiteral("end, %1").arg(By))) << Place::End << Keyboard;
    }

    static void PlacesTable()
    {
        QTest::addColumn<Place>("where");
        QTest::addColumn<bool>("byKeyboard");
        Places(false);
        Places(true);
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(480, 120);
        // Away from the screen's corner, so that a place in the window is
        // not one on the screen.
        m_window->move(200, 150);
        m_grid = new TStringGrid(m_window.get());
        m_reference = new TStringGrid(m_window.get());
        for (TStringGrid* Grid : { m_grid, m_reference }) {
            ShapeLikeTheStrip(*Grid);
            Grid->setColCount(Count);
        }
        m_grid->move(8, 8);
        m_reference->move(8, 60);
        for (int Col = 0; Col < Count; ++Col)
            m_grid->setCells(Col, 0, TextOf(Col));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(Bar()->isVisible());
    }

    void cleanup() { m_window.reset(); }

    void eachCellInViewPaintsOnlyItsOwnText_data() { PlacesTable(); }

    void eachCellInViewPaintsOnlyItsOwnText()
    {
        QFETCH(Place, where);
        QFETCH(bool, byKeyboard);
        const int First = ScrollTo(where, byKeyboard);
        QCOMPARE(m_grid->LeftCol(), First);
        QCOMPARE(m_grid->hasFocus(), byKeyboard);
        QStringList Wrong;
        for (const int Col : InView()) {
            // The current cell is drawn selected or framed; the others plain.
            if (Col == m_grid->Col())
                continue;
            const QImage Seen = Painted(m_grid, Col);
            if (Seen != Looks(TextOf(Col), Seen.size()))
                Wrong << QStringLiteral("%1 (%2)").arg(Col).arg(TextOf(Col));
        }
        QVERIFY2(Wrong.isEmpty(),
                 qPrintable(QStringLiteral("from column %1 on, these show more or less than their own text: %2")
                                .arg(m_grid->LeftCol())
                                .arg(Wrong.join(QStringLiteral(", ")))));
    }

    void aClickLandsInTheCellUnderThePointer_data() { PlacesTable(); }

    void aClickLandsInTheCellUnderThePointer()
    {
        QFETCH(Place, where);
        QFETCH(bool, byKeyboard);
        ScrollTo(where, byKeyboard);
        const int First = m_grid->LeftCol();
        const QList<int> Columns = InView();
        QStringList Wrong;
        // Each cell's first and last pixel, and the line right of it, which
        // belongs to it.
        for (const int Col : Columns) {
            const int Left = (Col - First) * Pitch();
            for (const int X : { Left, Left + m_grid->DefaultColWidth() - 1, Left + m_grid->DefaultColWidth() }) {
                if (X >= ViewWidth())
                    continue;
                QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(X, 2));
                if (m_grid->Col() != Col || m_grid->Selection() != (TGridRect { Col, 0, Col, 0 }))
                    Wrong << QStringLiteral("x %1 made %2 current, not %3").arg(X).arg(m_grid->Col()).arg(Col);
            }
        }
        QVERIFY2(Wrong.isEmpty(), qPrintable(Wrong.join(QStringLiteral("; "))));
        QVERIFY(m_grid->hasFocus());
        QCOMPARE(m_grid->LeftCol(), First);
    }

    void aClickPastTheLastCellMovesNothing_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPoint>("past");
        // Room right of the last column when the strip is scrolled to its
        // end, or holds few cells; room below the last row in a taller one.
        QTest::newRow("scrolled to the end, right of the last cell") << Count << 1 << QPoint(1, 0);
        QTest::newRow("five cells, right of the last") << 5 << 1 << QPoint(1, 0);
        QTest::newRow("a taller strip, below the row") << 5 << 1 << QPoint(0, 1);
        QTest::newRow("two rows in a taller strip, below the last") << 5 << 2 << QPoint(0, 1);
    }

    void aClickPastTheLastCellMovesNothing()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QPoint, past);
        m_grid->setColCount(columns);
        m_grid->setRowCount(rows);
        if (past.y() > 0)
            m_grid->resize(m_grid->width(), m_grid->height() + rows * Pitch());
        Bar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          m_grid->CellRect(columns - 1, rows - 1).center());
        const QPoint Current(m_grid->Col(), m_grid->Row());
        QCOMPARE(Current, QPoint(columns - 1, rows - 1));

        const QRect Last = m_grid->CellRect(columns - 1, rows - 1);
        const QPoint Beyond = past.x() > 0 ? QPoint(Last.right() + 1 + m_grid->GridLineWidth(), Last.center().y())
                                           : QPoint(Last.center().x(), Last.bottom() + 1 + m_grid->GridLineWidth());
        QVERIFY2(m_grid->viewport()->rect().contains(Beyond), "the point past the last cell is out of view");
        int Col = -1, Row = -1;
        QVERIFY2(!m_grid->MouseToCell(Beyond, Col, Row),
                 qPrintable(QStringLiteral("found column %1, row %2").arg(Col).arg(Row)));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, Beyond);
        QCOMPARE(QPoint(m_grid->Col(), m_grid->Row()), Current);
        // The focused current cell still has its frame, and a screen reader
        // still finds it focused.
        QVERIFY(m_grid->hasFocus());
        QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(m_grid);
        QVERIFY(Table->tableInterface()->cellAt(Current.y(), Current.x())->state().focused);
        QVERIFY2(Painted(m_grid, Current.x()) != Looks(m_grid->Cells(Current.x(), Current.y()), Last.size()),
                 "the current cell is drawn as any other");
    }

    void aClickInTheTroughScrollsAPage_data() { PlacesTable(); }

    void aClickInTheTroughScrollsAPage()
    {
        QFETCH(Place, where);
        QFETCH(bool, byKeyboard);
        ScrollTo(where, byKeyboard);
        // A page is the columns wholly in view: the first one after them
        // comes first.
        QCOMPARE(Bar()->pageStep(), WhollyInView());
        QCOMPARE(Bar()->maximum(), Count - WhollyInView());
        // The handle's share of the trough is the share of the columns in view.
        const QRect Trough = Handle(QStyle::SC_ScrollBarGroove), Slider = Handle(QStyle::SC_ScrollBarSlider);
        const double Share = double(WhollyInView()) / Count;
        QVERIFY2(
            qAbs(Slider.width() - Share * Trough.width()) <= 2,
            qPrintable(
                QStringLiteral("the handle is %1 of a trough of %2 pixels").arg(Slider.width()).arg(Trough.width())));

        // Right of the handle a page on, left of it a page back.
        const int First = m_grid->LeftCol();
        if (First < Bar()->maximum()) {
            QTest::mouseClick(Bar(), Qt::LeftButton, Qt::NoModifier, Handle(QStyle::SC_ScrollBarAddPage).center());
            QCOMPARE(m_grid->LeftCol(), std::min(First + WhollyInView(), Bar()->maximum()));
        }
        const int Then = m_grid->LeftCol();
        if (Then > 0) {
            QTest::mouseClick(Bar(), Qt::LeftButton, Qt::NoModifier, Handle(QStyle::SC_ScrollBarSubPage).center());
            QCOMPARE(m_grid->LeftCol(), std::max(0, Then - WhollyInView()));
        }
    }

    void screenReadersFindOnlyTheCellsInViewOnScreen_data() { PlacesTable(); }

    void screenReadersFindOnlyTheCellsInViewOnScreen()
    {
        QFETCH(Place, where);
        QFETCH(bool, byKeyboard);
        ScrollTo(where, byKeyboard);
        const QList<int> Columns = InView();
        QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(m_grid);
        QVERIFY(Table && Table->tableInterface());
        const QRect View(m_grid->viewport()->mapToGlobal(QPoint(0, 0)), m_grid->viewport()->size());
        QVERIFY2(View.left() >= Pitch() && View.top() >= m_grid->DefaultRowHeight(),
                 "the view is at the screen's corner: the test cannot tell the screen's places from the view's");
        QStringList Wrong;
        for (int Col = 0; Col < Count; ++Col) {
            QAccessibleInterface* Cell = Table->tableInterface()->cellAt(0, Col);
            const QAccessible::State State = Cell->state();
            const bool Shown = Columns.contains(Col);
            if (State.invisible == Shown || State.offscreen == Shown)
                Wrong << QStringLiteral("%1 %2 hidden")
                             .arg(Col)
                             .arg(Shown ? QStringLiteral("in view, said") : QStringLiteral("out of view, not said"));
            if (Shown && !View.intersects(Cell->rect()))
                Wrong << QStringLiteral("%1 placed off the view").arg(Col);
            // A cell in view starts in it, and its centre, where in view, finds it.
            const QPoint Centre = Cell->rect().center();
            if (Shown && !View.contains(Cell->rect().topLeft()))
                Wrong << QStringLiteral("%1 starts off the view").arg(Col);
            if (Shown && View.contains(Centre) && Table->childAt(Centre.x(), Centre.y()) != Cell)
                Wrong << QStringLiteral("%1 is not found at its centre").arg(Col);
            if (!Shown && !Cell->rect().isEmpty())
                Wrong << QStringLiteral("%1 placed on the screen").arg(Col);
        }
        QVERIFY2(
            Wrong.isEmpty(),
            qPrintable(
                QStringLiteral("from column %1 on: %2").arg(m_grid->LeftCol()).arg(Wrong.join(QStringLiteral("; ")))));
        // What is under a point of the view is the cell shown there.
        for (const int Col : { Columns.first(), Columns.at(Columns.size() / 2), Columns.last() }) {
            const QPoint At = m_grid->viewport()->mapToGlobal(QPoint((Col - m_grid->LeftCol()) * Pitch(), 2));
            QAccessibleInterface* Found = Table->childAt(At.x(), At.y());
            const QString Name = Found ? Found->text(QAccessible::Name) : QStringLiteral("nothing");
            QVERIFY2(Found && Found->tableCellInterface() && Found->tableCellInterface()->columnIndex() == Col,
                     qPrintable(QStringLiteral("at column %1 a screen reader finds %2").arg(Col).arg(Name)));
            QCOMPARE(Found->text(QAccessible::Name), TextOf(Col));
        }
    }
};

QTEST_MAIN(TestScrolledStrip)
#include "tst_scrolled_strip.moc"
