// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "test_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace TestWindow;

namespace {

// Drags letters with synthetic mouse and touch events and checks where they end up. init makes a
// new window for every test, and the On... helpers give points in that window's coordinates. A
// drag is judged by the word line's text, the strip's cells, whether the source tile still shows,
// and the window's caption, which turns to Entered when a drag comes over the word line and to
// Left when it leaves, ends or drops there. Expected letters are read from the tiles.
const QString Entered = QStringLiteral(" вошли ");
const QString Left = QStringLiteral(" покинули ");

// Tiles count from 1 here and LetterLabels from 0, so Tile(8) is LetterLabels[7]; i runs from 1 to
// LetterCount.
TLabel* Tile(int i)
{
    return LetterLabels[i - 1];
}

// A point on tile i that no neighbouring tile's box covers.
QPoint OnTile(int i)
{
    // Tile 1's box still covers row 2 of tile 2, the row the overlap test presses; row 12 lies
    // below such an overlap.
    return PointIn(Tile(i), QPoint(Tile(i)->width() / 2, 12));
}

QPoint OnWordLine()
{
    return PointIn(Form1->Edit1);
}

QPoint OnStrip()
{
    return PointIn(Form1->sg, QPoint(200, 18));
}

QPoint OnBackground()
{
    return PointIn(Form1, QPoint(260, 200));
}

// The strip ends in an empty cell that takes the next letter, so one drop reads as the letter and
// an empty string.
QStringList StripCells()
{
    QStringList Cells;
    for (int Col = 0; Col < Form1->sg->ColCount(); ++Col)
        Cells << Form1->sg->Cells(Col, 0);
    return Cells;
}

Qt::CursorShape CursorShape()
{
    const QCursor* Cursor = QGuiApplication::overrideCursor();
    // No override cursor reads as the plain arrow. Tests that need to know the override is gone
    // look at overrideCursor() itself.
    return Cursor ? Cursor->shape() : Qt::ArrowCursor;
}

// A release where no move came first, as a window system gives it when the
// pointer jumps: a fast flick, a touch screen, a tablet. QtTest's own release
// moves the pointer there before it lets go.
void ReleaseWithNoMove(QPoint Point)
{
    QMouseEvent Released(QEvent::MouseButtonRelease, Point, Form1->window()->mapToGlobal(Point), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the caller can check the result straight away.
    QCoreApplication::sendEvent(Window(), &Released);
}

} // namespace

// Dragging letters with the mouse onto the word line and the letter strip.
class TestDropTargets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Create(); }
    void cleanup()
    {
        // Whatever CleanUp reports fails the test, even when its own checks passed.
        const QString Found = CleanUp();
        QVERIFY2(Found.isEmpty(), qPrintable(Found));
    }

    void captionFollowsTheDragOverTheWordLine_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("dropped on it") << QStringLiteral("drop") << true;
        QTest::newRow("only crossing it") << QStringLiteral("cross") << false;
        QTest::newRow("Escape over it") << QStringLiteral("escape") << false;
        // This ending has no name of its own in the test body: it is what the last else handles.
        QTest::newRow("window deactivated over it") << QStringLiteral("deactivate") << false;
    }

    void captionFollowsTheDragOverTheWordLine()
    {
        QFETCH(QString, ending);
        QFETCH(bool, dropped);
        // Records each caption in order, so a caption set and then replaced within one step is
        // still seen.
        QSignalSpy Captions(Form1->window(), &QWidget::windowTitleChanged);
        const QString Letter = Tile(8)->Caption();
        // The drop handler is where the word line's text changes.
        QString CaptionAtDrop;
        connect(Form1->Edit1, &QLineEdit::textChanged, this, [&CaptionAtDrop] { CaptionAtDrop = Form1->Caption(); });

        Press(OnTile(8));
        QCOMPARE(Form1->Caption(), QStringLiteral("Form1"));
        Move(OnWordLine());
        QCOMPARE(Form1->Caption(), Entered);
        Move(OnWordLine() + QPoint(20, 3));
        QCOMPARE(Form1->Caption(), Entered);
        if (ending == QLatin1String("drop")) {
            Release(OnWordLine());
        } else if (ending == QLatin1String("cross")) {
            // Leaving the word line sets the caption to Left while the button is still down; the
            // release on the background then adds no further change.
            Move(OnBackground());
            Release(OnBackground());
        } else if (ending == QLatin1String("escape")) {
            // During a drag Escape ends the drag and leaves the window open. The button is still
            // down, so the release that follows over the word line must not drop the letter.
            Key(Qt::Key_Escape);
            QVERIFY(!Form1->Dragging());
            QVERIFY(Form1->window()->isVisible());
            Release(OnWordLine());
        } else {
            QWidget Other;
            Other.show();
            Other.activateWindow();
            // Activation arrives through the event loop, so the end of the drag is waited for.
            // Other has to stay alive until then, hence the release inside the same block.
            QTRY_VERIFY(!Form1->Dragging());
            Release(OnWordLine());
        }

        QCOMPARE(Form1->Caption(), Left);
        // Two changes in all: one on entering and one on leaving, whichever way the drag ended.
        QCOMPARE(Captions.count(), 2);
        QCOMPARE(Captions.at(0).at(0).toString(), Entered);
        QCOMPARE(Captions.at(1).at(0).toString(), Left);
        QCOMPARE(Form1->Edit1->Text(), dropped ? Letter : QString());
        QCOMPARE(Tile(8)->Visible(), !dropped);
        // The word line was told the drag left it before the letter came.
        QCOMPARE(CaptionAtDrop, dropped ? Left : QString());
    }

    void releaseWithNoMoveDropsWhereItIs()
    {
        const QString Letter = Tile(11)->Caption();
        Press(OnTile(11));
        Move(OnWordLine());
        QCOMPARE(Form1->Caption(), Entered);
        // The last place the drag heard of is the word line. The drop has to go by the release's
        // own position, or the letter would land in Edit1.
        ReleaseWithNoMove(OnStrip());

        QCOMPARE(StripCells(), QStringList({ Letter, QString() }));
        QCOMPARE(Form1->Edit1->Text(), QString());
        // The word line was told the drag left it.
        QCOMPARE(Form1->Caption(), Left);
        QVERIFY(!Tile(11)->Visible());
        QVERIFY(!Form1->Dragging());
    }

    void wordLineAppendsLettersInDropOrder()
    {
        // Read before the drags, in drop order: tile 3, tile 1, the spare tile's А, tile 27.
        const QString Expected = Tile(3)->Caption() + Tile(1)->Caption() + QStringLiteral("А") + Tile(27)->Caption();
        Drag(OnTile(3), OnWordLine());
        // Wherever the letter is dropped, it goes to the end.
        Drag(OnTile(1), PointIn(Form1->Edit1, QPoint(4, 22)));
        Drag(PointIn(Form1->Edit2), OnWordLine());
        Drag(OnTile(27), OnWordLine());

        QCOMPARE(Form1->Edit1->Text(), Expected);
        for (const int i : { 3, 1, 27 })
            QVERIFY2(!Tile(i)->Visible(), qPrintable(QStringLiteral("tile %1 still shown").arg(i)));
        QVERIFY(Tile(2)->Visible());
        QVERIFY(!Form1->Edit2->Visible());
        // One column is the empty strip, so none of the four letters went there as well.
        QCOMPARE(Form1->sg->ColCount(), 1);
    }

    void stripFillsItsLastCellAndGrowsByOne()
    {
        // Three drops take the strip from one column to four, the last of them empty.
        const QStringList Expected { Tile(2)->Caption(), QStringLiteral("А"), Tile(30)->Caption(), QString() };
        Drag(OnTile(2), OnStrip());
        QCOMPARE(Form1->sg->ColCount(), 2);
        // Dropped near the strip's left edge, over the cell tile 2 has filled, yet the letter goes
        // to the last cell and overwrites nothing.
        Drag(PointIn(Form1->Edit2), PointIn(Form1->sg, QPoint(5, 5)));
        Drag(OnTile(30), OnStrip());

        QCOMPARE(StripCells(), Expected);
        QVERIFY(!Tile(2)->Visible());
        QVERIFY(!Tile(30)->Visible());
        QVERIFY(!Form1->Edit2->Visible());
        // The strip never touches the caption, and does not scroll by itself.
        QCOMPARE(Form1->Caption(), QStringLiteral("Form1"));
        QCOMPARE(Form1->sg->Col(), 0);
        QCOMPARE(Form1->Edit1->Text(), QString());
    }

    void stripKeepsGrowingPastItsWidth()
    {
        QStringList Expected;
        for (int i = 1; i <= LetterCount; ++i) {
            Expected << Tile(i)->Caption();
            Drag(OnTile(i), OnStrip());
        }
        // LetterCount drops leave LetterCount + 1 cells. All were made at the same point, so the
        // target cell does not depend on where the pointer is.
        Expected << QString();
        QCOMPARE(StripCells(), Expected);
        QCOMPARE(Form1->sg->horizontalScrollBar()->value(), 0);
    }

    void dropElsewhereChangesNothing_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("window background") << QStringLiteral("background");
        QTest::newRow("another tile") << QStringLiteral("tile");
        QTest::newRow("spare tile") << QStringLiteral("spare");
        QTest::newRow("outside the window") << QStringLiteral("outside");
        QTest::newRow("where it was picked up") << QStringLiteral("itself");
    }

    void dropElsewhereChangesNothing()
    {
        QFETCH(QString, place);
        const QMap<QString, QPoint> Places {
            { QStringLiteral("background"), OnBackground() },   { QStringLiteral("tile"), OnTile(30) },
            { QStringLiteral("spare"), PointIn(Form1->Edit2) }, { QStringLiteral("outside"), QPoint(-40, 500) },
            { QStringLiteral("itself"), OnTile(12) },
        };
        // QtTest warns about a point outside the window. The message has to be announced before
        // the drag, and only for this row, since an announced message that never comes fails the
        // test.
        if (place == QLatin1String("outside"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("occurs outside target window")));
        // Taken before the drag, so that a drop onto another tile that swapped or overwrote
        // letters would show.
        const QString Letters = TileLetters();
        Drag(OnTile(12), Places.value(place));

        QVERIFY(!Form1->Dragging());
        QVERIFY(Tile(12)->Visible());
        QCOMPARE(TileLetters(), Letters);
        QCOMPARE(Form1->Edit1->Text(), QString());
        QCOMPARE(Form1->sg->ColCount(), 1);
        QCOMPARE(Form1->Caption(), QStringLiteral("Form1"));
    }

    void hiddenTileCannotBeDraggedAgain()
    {
        const QString Letter = Tile(1)->Caption();
        Drag(OnTile(1), OnWordLine());
        // The tile is hidden by now, so the press at its old place reaches something else and no
        // drag starts. The move and release after it must leave the single letter as it is.
        Press(OnTile(1));
        QVERIFY(!Form1->Dragging());
        Move(OnWordLine());
        Release(OnWordLine());
        QCOMPARE(Form1->Edit1->Text(), Letter);
    }

    void pressWhereBoxesOverlapPicksTheLowerTile()
    {
        const QPoint Overlap = PointIn(Tile(2), QPoint(Tile(2)->width() / 2, 2));
        // Makes sure the point really lies in both boxes, without which the test would prove
        // nothing. geometry() is in the parent's coordinates, so the window point is mapped into
        // Form1 first.
        QVERIFY(Tile(1)->geometry().contains(Form1->mapFrom(Form1->window(), Overlap)));
        const QString Lower = Tile(2)->Caption();
        Drag(Overlap, OnWordLine());
        QCOMPARE(Form1->Edit1->Text(), Lower);
        QVERIFY(Tile(1)->Visible());
        QVERIFY(!Tile(2)->Visible());
    }

    void rightButtonReleaseDrops()
    {
        const QString Letter = Tile(9)->Caption();
        Press(OnTile(9));
        Move(OnWordLine());
        // The right button goes down and up while the left one is held.
        Press(OnWordLine(), Qt::RightButton);
        // This release ends the drag with the left button still down, so the letter is there
        // before the left release comes.
        Release(OnWordLine(), Qt::RightButton);
        QCOMPARE(Form1->Edit1->Text(), Letter);
        // The left release that follows drops nothing more.
        Release(OnWordLine());
        QCOMPARE(Form1->Edit1->Text(), Letter);
        QVERIFY(!Tile(9)->Visible());
        QVERIFY(!Form1->Dragging());
    }

    void pressOnlyStartsTheDrag()
    {
        // Only the left button picks a tile up.
        for (const Qt::MouseButton Button : { Qt::RightButton, Qt::MiddleButton }) {
            Press(OnTile(1), Button);
            QVERIFY2(!Form1->Dragging(),
                     Button == Qt::RightButton ? "the right button started a drag"
                                               : "the middle button started a drag");
            // Each button goes up again before the next goes down, so the two presses are tested
            // apart.
            Release(OnTile(1), Button);
        }
        // No focus moves and no caret goes into the spare tile.
        Press(PointIn(Form1->Edit2));
        QVERIFY(Form1->Dragging());
        // The spare tile is an edit box, which a press would normally focus; here the word line
        // keeps the focus.
        QCOMPARE(Form1->window()->focusWidget(), Form1->Edit1);
        Release(PointIn(Form1->Edit2));
        QVERIFY(!Form1->Dragging());
        QCOMPARE(Form1->window()->focusWidget(), Form1->Edit1);
        QCOMPARE(Form1->Edit2->Text(), QStringLiteral("А"));
        QVERIFY(Form1->Edit2->Visible());
    }

    void cursorShowsWhetherTheTargetAccepts()
    {
        Press(OnTile(4));
        // The tile being dragged is no target itself, so the cursor forbids a drop from the press
        // on.
        QCOMPARE(CursorShape(), Qt::ForbiddenCursor);
        Move(OnWordLine());
        QCOMPARE(CursorShape(), Qt::DragMoveCursor);
        Move(OnBackground());
        QCOMPARE(CursorShape(), Qt::ForbiddenCursor);
        Move(OnStrip());
        QCOMPARE(CursorShape(), Qt::DragMoveCursor);
        // The spare tile can be picked up but takes no letters.
        Move(PointIn(Form1->Edit2));
        QCOMPARE(CursorShape(), Qt::ForbiddenCursor);
        Release(PointIn(Form1->Edit2));
        // Checked for null and not by shape: an arrow left behind as an override would look right
        // but still hide the widgets' own cursors.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void lostReleaseCancelsTheDrag()
    {
        Press(OnTile(6));
        Move(OnWordLine());
        // The release went elsewhere; the next move comes with no button held.
        QMouseEvent Moved(QEvent::MouseMove, OnWordLine(), Form1->window()->mapToGlobal(OnWordLine()), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Window(), &Moved);
        QVERIFY(!Form1->Dragging());
        // Cancelling tells the word line that the drag left, just as moving off it does.
        QCOMPARE(Form1->Caption(), Left);
        QCOMPARE(Form1->Edit1->Text(), QString());
        QVERIFY(Tile(6)->Visible());
        // The next press works as ever.
        Release(OnWordLine());
        Drag(OnTile(6), OnWordLine());
        // Hiding a tile leaves its caption, so the letter can still be read after the drop.
        QCOMPARE(Form1->Edit1->Text(), Tile(6)->Caption());
    }

    void windowDestroyedMidDragLeavesNoCursorBehind()
    {
        Press(OnTile(5));
        Move(OnWordLine());
        // The override cursor belongs to the application and not to the window, so it would
        // outlive the window if the drag did not take it back.
        Destroy();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Gives cleanup a window to work on, as it has after the other tests.
        Create();
    }

    void touchDragDropsLikeTheMouse_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("overWordLine");
        // The captions expected in order; a drag that never meets the word line changes none.
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("onto the strip") << QStringLiteral("strip") << false << QStringList();
        QTest::newRow("onto the word line") << QStringLiteral("word line") << true << QStringList { Entered, Left };
        // The finger jumps: no move comes between the word line and the lift.
        QTest::newRow("over the word line, lifted on the strip")
            << QStringLiteral("strip") << true << QStringList { Entered, Left };
    }

    void touchDragDropsLikeTheMouse()
    {
        QFETCH(QString, target);
        QFETCH(bool, overWordLine);
        QFETCH(QStringList, captions);
        // QtTest registers the device but does not free it.
        const std::unique_ptr<QPointingDevice> Device(QTest::createTouchDevice());
        QPointingDevice* Screen = Device.get();
        QSignalSpy Captions(Form1->window(), &QWidget::windowTitleChanged);
        const QString Letter = Tile(15)->Caption();
        const bool ToStrip = target == QLatin1String("strip");
        // On the word line the finger lifts 6 pixels right of and 2 below the point it first moved
        // to, so the drag also moves within the target.
        const QPoint Lift = ToStrip ? OnStrip() : OnWordLine() + QPoint(6, 2);

        // The sequence is a temporary that sends its points when it is destroyed, so each such
        // statement is one touch event.
        QTest::touchEvent(Window(), Screen).press(0, OnTile(15));
        QTRY_VERIFY2(Form1->Dragging(), "the touch started no drag");
        if (overWordLine) {
            QTest::touchEvent(Window(), Screen).move(0, OnWordLine());
            QTRY_COMPARE(Form1->Caption(), Entered);
        }
        // Skipped only for the third row, strip with the word line crossed, whose lift has to come
        // with no move before it.
        if (!ToStrip || !overWordLine)
            QTest::touchEvent(Window(), Screen).move(0, Lift);
        QTest::touchEvent(Window(), Screen).release(0, Lift);
        QTRY_VERIFY2(!Form1->Dragging(), "the lift did not end the drag");
        // Whatever Qt makes of the touch for the widgets comes now, if at all.
        QCoreApplication::processEvents();

        // One drop, of one letter: not a second one from the mouse events
        // Qt makes of the touch.
        QCOMPARE(Form1->Edit1->Text(), ToStrip ? QString() : Letter);
        QCOMPARE(StripCells(), ToStrip ? QStringList({ Letter, QString() }) : QStringList { QString() });
        QVERIFY(!Tile(15)->Visible());
        QStringList Seen;
        for (const QList<QVariant>& Changed : Captions)
            Seen << Changed.at(0).toString();
        QCOMPARE(Seen, captions);
        // The next touch picks up the next tile as the first did.
        QTest::touchEvent(Window(), Screen).press(0, OnTile(16));
        QTest::touchEvent(Window(), Screen).move(0, OnStrip());
        QTest::touchEvent(Window(), Screen).release(0, OnStrip());
        // After a first drop on the strip this second one makes three columns; after one on the
        // word line it makes two.
        QTRY_COMPARE(Form1->sg->ColCount(), ToStrip ? 3 : 2);
        QVERIFY(!Tile(16)->Visible());
        QVERIFY(!Form1->Dragging());
    }
};

QTEST_MAIN(TestDropTargets)
#include "tst_drop_targets.moc"
