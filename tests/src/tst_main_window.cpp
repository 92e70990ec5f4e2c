// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "test_window.h"

#include "font_fallback.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// The main window as start-up leaves it: the stored layout as a user sees it.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test function and data row gets a new window, so a test may resize it, fill it or close
    // it without putting anything back.
    void init() { TestWindow::Create(); }
    void cleanup()
    {
        const QString Found = TestWindow::CleanUp();
        QVERIFY2(Found.isEmpty(), qPrintable(Found));
    }

    // Width and Height of the form count the window frame, while the size of the Qt window does
    // not: 380 - 372 = 8 pixels across and 393 - 366 = 27 down. Centring uses the outer size with
    // integer division, so a 1024 by 768 screen gives Left 322 and Top 187.
    void windowIsTitledForm1AndCentredOnTheScreen()
    {
        QCOMPARE(Form1->Caption(), QStringLiteral("Form1"));
        QCOMPARE(Form1->Width(), 380);
        QCOMPARE(Form1->Height(), 393);
        QCOMPARE(Form1->window()->size(), QSize(372, 366));
        const QRect Screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(Form1->Left(), (Screen.width() - 380) / 2);
        QCOMPARE(Form1->Top(), (Screen.height() - 393) / 2);
    }

    void windowIsBlackBehindTheControls()
    {
        QCOMPARE(Form1->Color(), clBlack);
        const QImage Shot = Form1->window()->grab().toImage();
        // Points clear of the controls and tiles: outside the word line's corner, between the last
        // tile column and the spare tile, and just inside the far corner of the 372 by 366 window.
        for (const QPoint Point : { QPoint(2, 2), QPoint(250, 150), QPoint(370, 364) })
            QCOMPARE(QColor(Shot.pixel(Point)), QColor(Qt::black));
    }

    // The right edge, 8 + 353 = 361, and the bottom edge, 304 + 39 = 343, come back in the
    // scrolling test; a change of the strip's place has to be made there too.
    void designedControlsKeepTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("tabOrder");
        QTest::newRow("word line") << QStringLiteral("Edit1") << QRect(8, 8, 353, 45) << 0;
        QTest::newRow("spare tile") << QStringLiteral("Edit2") << QRect(328, 72, 33, 45) << 1;
        QTest::newRow("letter strip") << QStringLiteral("sg") << QRect(8, 304, 353, 39) << 2;
    }

    void designedControlsKeepTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(int, tabOrder);
        // Looked up by object name, so the names in the rows must be the ones the controls carry.
        auto* Control = Form1->findChild<QWidget*>(name);
        QVERIFY(Control);
        QCOMPARE(Control->parentWidget(), Form1);
        QCOMPARE(Control->geometry(), place);
        // TabOrder belongs to TControl, not QWidget, so the cast crosses to the other side of the
        // same object.
        QCOMPARE(dynamic_cast<TControl*>(Control)->TabOrder(), tabOrder);
        // Every letter on the board is drawn at the same 32-pixel size, in
        // the family that stands in for the layout's font.
        QCOMPARE(QFontInfo(Control->font()).pixelSize(), 32);
        QCOMPARE(QFontInfo(Control->font()).family(), CyrillicFontFamily());

        // Making the window larger or smaller moves nothing.
        Form1->window()->resize(900, 700);
        QCOMPARE(Control->geometry(), place);
        Form1->window()->resize(120, 90);
        QCOMPARE(Control->geometry(), place);
    }

    // Qt lists direct children in the order they were added, unless one is raised or lowered. Only
    // the first three are compared, because the letter tiles are children of the form too.
    void storedOrderIsTheCreationOrder()
    {
        QStringList Names;
        for (const QWidget* Child : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            Names << Child->objectName();
        QCOMPARE(Names.mid(0, 3),
                 (QStringList { QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("sg") }));
    }

    void windowFontIsEightPointsOfTheStandInFamily()
    {
        // A negative height measures the characters without the leading above them: 8 points at 96
        // dots per inch are 10.67 pixels, rounded to 11.
        QCOMPARE(Form1->Font.Height(), -11);
        QCOMPARE(QFontInfo(Form1->font()).family(), CyrillicFontFamily());
        QVERIFY(DrawsCyrillicCapitals(CyrillicFontFamily()));
    }

    void wordLineIsAnEmptyFocusedWhiteEditBox()
    {
        TEdit* Edit1 = Form1->Edit1;
        QCOMPARE(Edit1->Text(), QString());
        QVERIFY(Edit1->hasFrame());
        QVERIFY(!Edit1->isReadOnly());
        QCOMPARE(Edit1->Color(), clWhite);
        // clWindowText names a system colour rather than holding one, so it is resolved to a real
        // colour and back before the comparison.
        QCOMPARE(Edit1->Font.Color(), ToTColor(ToQColor(clWindowText)));
        QCOMPARE(Edit1->DragMode(), dmManual);
        // The focus widget within the window is asked for, which does not need the window to be
        // the active one.
        QCOMPARE(Form1->window()->focusWidget(), Edit1);
    }

    void spareTileIsAYellowAOnBlackWithoutABorder()
    {
        TEdit* Edit2 = Form1->Edit2;
        QCOMPARE(Edit2->Text(), QStringLiteral("А"));
        // The Latin A looks the same but is U+0041; the code point tells them apart.
        QCOMPARE(Edit2->Text().at(0).unicode(), 0x0410);
        QCOMPARE(Edit2->BorderStyle(), bsNone);
        QCOMPARE(Edit2->Color(), clBlack);
        QCOMPARE(Edit2->Font.Color(), clYellow);
        QCOMPARE(Edit2->DragMode(), dmAutomatic);
        QVERIFY(Edit2->Visible());
    }

    void letterStripIsOneEmptyCellOfThirtyFourByThirtyFive()
    {
        TStringGrid* sg = Form1->sg;
        QCOMPARE(sg->ColCount(), 1);
        QCOMPARE(sg->RowCount(), 1);
        QCOMPARE(sg->FixedCols(), 0);
        QCOMPARE(sg->FixedRows(), 0);
        // 34 by 35 pixels inside the grid lines, which come on top, and
        // no fixed column or row before the first cell.
        sg->setColCount(2);
        QCOMPARE(sg->CellRect(0, 0), QRect(0, 0, 34, 35));
        // The second cell starts after the first cell's 34 pixels and one pixel of grid line, at x
        // = 35.
        QCOMPARE(sg->CellRect(1, 0).left(), 34 + 1);
        sg->setColCount(1);
        QCOMPARE(sg->Cells(0, 0), QString());
        QCOMPARE(sg->GridLineWidth(), 1);
        QCOMPARE(sg->Col(), 0);
        QCOMPARE(sg->Row(), 0);
        QCOMPARE(sg->Selection(), (TGridRect { 0, 0, 0, 0 }));
    }

    // Tries the usual ways into a cell editor: click, double click, F2 and typing. Mouse events go
    // to the viewport, which receives them in a scroll area, and keys go to the grid itself.
    void letterStripCellsCannotBeEdited()
    {
        TStringGrid* sg = Form1->sg;
        sg->setCells(0, 0, QStringLiteral("Ж"));
        const QPoint Cell = sg->CellRect(0, 0).center();
        QTest::mouseClick(sg->viewport(), Qt::LeftButton, Qt::NoModifier, Cell);
        QTest::mouseDClick(sg->viewport(), Qt::LeftButton, Qt::NoModifier, Cell);
        QTRY_VERIFY(sg->hasFocus());
        QTest::keyClick(sg, Qt::Key_F2);
        QTest::keyClicks(sg, QStringLiteral("x"));
        QCOMPARE(sg->Cells(0, 0), QStringLiteral("Ж"));
        // The search goes through all levels of children, so an editor opened inside the viewport
        // would be found as well.
        QCOMPARE(sg->findChildren<QLineEdit*>(), QList<QLineEdit*>());
    }

    void currentCellIsDrawnSelectedWhileTheStripIsNotFocused()
    {
        TStringGrid* sg = Form1->sg;
        const QRect Cell = sg->CellRect(0, 0);
        // Samples one pixel 6 in from the right and bottom, (28, 29) in a 34 by 35 cell, away from
        // the grid lines and from where text starts.
        auto CellColour
            = [&] { return QColor(sg->viewport()->grab(Cell).toImage().pixel(Cell.width() - 6, Cell.height() - 6)); };
        // The word line has the focus at start-up, so the strip is unfocused here without further
        // steps. The highlight shows only in that state; once focused, the current cell has the
        // plain base colour.
        QCOMPARE(CellColour(), sg->palette().color(QPalette::Active, QPalette::Highlight));
        sg->setFocus();
        QTRY_VERIFY(sg->hasFocus());
        QCOMPARE(CellColour(), sg->palette().color(QPalette::Active, QPalette::Base));
    }

    void letterStripDrawsCellTextTwoPixelsInFromTheCorner()
    {
        TStringGrid* sg = Form1->sg;
        // In a cell that is not drawn selected.
        sg->setColCount(2);
        sg->setCells(1, 0, QStringLiteral("Г"));
        const QRect Cell = sg->CellRect(1, 0);
        const QImage Shot = sg->viewport()->grab(Cell).toImage();
        // Г has a straight top bar and a straight stem, so its ink starts
        // where the text does, up to the font's own side bearing and ascent.
        QRect Ink;
        // Grows a rectangle around each pixel darker than mid grey. With no such pixel it stays
        // null, which the validity check reports before the edges are read.
        for (int Y = 0; Y < Shot.height(); ++Y) {
            for (int X = 0; X < Shot.width(); ++X) {
                if (qGray(Shot.pixel(X, Y)) < 128)
                    Ink |= QRect(X, Y, 1, 1);
            }
        }
        QVERIFY2(Ink.isValid(), "no text drawn");
        QVERIFY2(Ink.left() >= 2 && Ink.left() <= 2 + 6, qPrintable(QString::number(Ink.left())));
        QVERIFY2(Ink.top() >= 2 && Ink.top() <= 2 + 10, qPrintable(QString::number(Ink.top())));
    }

    void smallWindowScrollsLargeWindowDoesNot()
    {
        auto* Window = qobject_cast<QScrollArea*>(Form1->window());
        QVERIFY(Window);
        Window->resize(200, 150);
        // Scroll bars may appear only once pending events have been handled, so this check retries
        // instead of looking once.
        QTRY_VERIFY(Window->horizontalScrollBar()->isVisible());
        QVERIFY(Window->verticalScrollBar()->isVisible());
        // Scrolled to the end, the far corner of the strip is in reach.
        QVERIFY(Window->horizontalScrollBar()->maximum() >= 361 - Window->viewport()->width());
        // Scrolling far enough means the hidden part is covered: with a viewport 135 pixels high,
        // the maximum must be at least 343 - 135 = 208.
        QVERIFY(Window->verticalScrollBar()->maximum() >= 343 - Window->viewport()->height());

        // Back at the start-up size everything fits, so neither bar may remain.
        Window->resize(372, 366);
        QTRY_VERIFY(!Window->horizontalScrollBar()->isVisible());
        QVERIFY(!Window->verticalScrollBar()->isVisible());
    }

    void closingTheWindowEndsTheMessageLoop()
    {
        // Starts at a value other than the expected 0, so the last check fails if no status is
        // ever stored.
        int Status = -1;
        QVERIFY2(TestWindow::RunEndsWithin(
                     5000, [] { Form1->Close(); }, &Status),
                 "the message loop still ran 5 s after the window was closed");
        QVERIFY(!Form1->window()->isVisible());
        QCOMPARE(Status, 0);
    }

    // Qt's X11 plugin ends the loop with status 1 when it loses the X
    // server (as Qt 6.11 does) rather than ending the process itself; the
    // program's status must say so.
    void loopEndedWithAFailureIsWhatRunReturns()
    {
        // Starts at 0, the opposite of the expected result, so that only a status passed on from
        // the loop can make it 1.
        int Status = 0;
        const auto EndWithAFailure = [] { QCoreApplication::exit(1); };
        QVERIFY(TestWindow::RunEndsWithin(5000, EndWithAFailure, &Status));
        QCOMPARE(Status, 1);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
