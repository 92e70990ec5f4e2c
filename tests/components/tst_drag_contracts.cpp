// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "contract_form.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <memory>

// What automatic dragging promises any form: the drag-over handler alone
// decides whether a control is a target and whether it takes the drop, the
// pointer shows that answer, and a target is told it was left before the
// next one is told it was entered.
class TestDragContracts : public QObject {
    Q_OBJECT

private:
    // Made afresh by init and destroyed by cleanup, which QtTest runs around every data row, so no
    // row starts with another row's events or drag.
    std::unique_ptr<TContractForm> m_form;

    // The lookup goes by object name, so the names in the data rows must match those the form
    // gives its controls. An unknown name yields null, which PointIn would dereference.
    QWidget* Control(const QString& Name) const { return m_form->findChild<QWidget*>(Name); }
    // A widget has no window handle until its native window exists, so this is usable only once
    // init has shown the form.
    QWindow* Window() const { return m_form->window()->windowHandle(); }
    // Gives the control's centre in the coordinates of the top-level window, which is what mouse
    // events sent to the QWindow carry.
    QPoint PointIn(const QWidget* Widget) const { return Widget->mapTo(Widget->window(), Widget->rect().center()); }

    // The pointer's shape while the layer sets one, as its name.
    static QString Cursor()
    {
        // The override cursor belongs to the whole application rather than to a widget; null means
        // that nobody has set one.
        const QCursor* Shown = QGuiApplication::overrideCursor();
        if (!Shown)
            return QStringLiteral("no cursor of the drag's");
        // Comparing enumerator names such as "ForbiddenCursor" makes a failed comparison readable,
        // where the shape alone would print as a number.
        return QLatin1String(QMetaEnum::fromType<Qt::CursorShape>().valueToKey(Shown->shape()));
    }

    // Press, Move and Release address the window and not a control, so finding what lies under the
    // point is left to the code under test.
    void Press(QPoint Point) { QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, Point); }
    void Move(QPoint Point) { QTest::mouseMove(Window(), Point); }
    void Release(QPoint Point) { QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, Point); }

    // A release where no move came first, as a window system gives it when
    // the pointer jumps: a fast flick, a touch screen, a tablet. QtTest's
    // own release moves the pointer there before it lets go.
    void ReleaseWithNoMove(QPoint Point)
    {
        // The left button is the one that changed, and the set of buttons still held is empty, as
        // it is once the only pressed button has gone up.
        QMouseEvent Released(QEvent::MouseButtonRelease, Point, Window()->mapToGlobal(Point), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the event can live on the stack and its effects
        // can be checked on the next line.
        QCoreApplication::sendEvent(Window(), &Released);
    }

private Q_SLOTS:
    void init()
    {
        m_form = std::make_unique<TContractForm>();
        m_form->Show();
        // The mouse events need a window that is really on the screen; a failure here keeps the
        // test function from running.
        QVERIFY(QTest::qWaitForWindowExposed(m_form->window()));
    }

    void cleanup()
    {
        // The form goes first, so that the check below covers its destruction too: an override
        // cursor left behind would outlive the form and reach the next row.
        m_form.reset();
        QCOMPARE(Cursor(), QStringLiteral("no cursor of the drag's"));
    }

    // Each row names the control dragged onto, the pointer shape expected over it, and the whole
    // log the form should hold after the release.
    void dragOverHandlerDecidesTheDrop_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<QStringList>("events");
        // A refusing control is still a target: it hears enter, move and leave, but the release
        // brings no drop.
        QTest::newRow("its drag-over handler refuses")
            << QStringLiteral("Refusing") << QStringLiteral("ForbiddenCursor")
            << QStringList { QStringLiteral("Refusing enter"), QStringLiteral("Refusing move"),
                             QStringLiteral("Refusing leave") };
        // The empty list means that not even the drop handler is called, although the button is
        // released right over the control.
        QTest::newRow("only a drop handler, so no target")
            << QStringLiteral("DropOnly") << QStringLiteral("ForbiddenCursor") << QStringList();
        // With no drop handler the pointer still shows acceptance, and the log simply ends with
        // the leave.
        QTest::newRow("only a drag-over handler, so a target")
            << QStringLiteral("OverOnly") << QStringLiteral("DragMoveCursor")
            << QStringList { QStringLiteral("OverOnly enter"), QStringLiteral("OverOnly move"),
                             QStringLiteral("OverOnly leave") };
        // The leave comes before the drop, and the drop entry also names the dragged control,
        // Label1.
        QTest::newRow("both handlers, accepting")
            << QStringLiteral("Accepting") << QStringLiteral("DragMoveCursor")
            << QStringList { QStringLiteral("Accepting enter"), QStringLiteral("Accepting move"),
                             QStringLiteral("Accepting leave"), QStringLiteral("Accepting drop Label1") };
    }

    void dragOverHandlerDecidesTheDrop()
    {
        QFETCH(QString, target);
        QFETCH(QString, cursor);
        QFETCH(QStringList, events);
        const QPoint Over = PointIn(Control(target));
        // The cursor is checked before any move, so the drag has to begin with the press itself,
        // not after some distance.
        Press(PointIn(m_form->Label1));
        // The pressed label is the first target, and it refuses.
        QCOMPARE(Cursor(), QStringLiteral("ForbiddenCursor"));
        Move(Over);
        // Two pixels right and one down stays on the same control: the expected lists still hold a
        // single enter and a single move entry.
        Move(Over + QPoint(2, 1));
        QCOMPARE(Cursor(), cursor);
        // Released where the pointer already is, so the release itself brings no change of target.
        Release(Over + QPoint(2, 1));
        // The whole list is compared, so an extra, missing or reordered call fails as well.
        QCOMPARE(m_form->Events, events);
        QVERIFY2(!m_form->Dragging(), "the drag did not end with the release");
    }

    // Both names in a row must be controls with a drag-over handler, because the expected log is
    // built from them. The neighbours are crossed in both directions, and the last row shows that
    // a refusing target is told of the leave too.
    void leavingOneTargetComesBeforeEnteringTheNext_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("edit box onto the grid beside it") << QStringLiteral("Accepting") << QStringLiteral("Beside");
        QTest::newRow("grid onto the edit box beside it") << QStringLiteral("Beside") << QStringLiteral("Accepting");
        QTest::newRow("across the window") << QStringLiteral("Accepting") << QStringLiteral("OverOnly");
        QTest::newRow("from one that refuses") << QStringLiteral("Refusing") << QStringLiteral("Accepting");
    }

    void leavingOneTargetComesBeforeEnteringTheNext()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Press(PointIn(m_form->Label1));
        Move(PointIn(Control(from)));
        // One move carries the pointer from one target onto the other.
        Move(PointIn(Control(to)));
        // For Accepting onto Beside this reads: Accepting enter, Accepting move, Accepting leave,
        // Beside enter, Beside move.
        const QStringList Expected { from + QStringLiteral(" enter"), from + QStringLiteral(" move"),
                                     from + QStringLiteral(" leave"), to + QStringLiteral(" enter"),
                                     to + QStringLiteral(" move") };
        // Compared before Escape, since ending the drag tells the current target that it was left
        // and would add an entry.
        QCOMPARE(m_form->Events, Expected);
        QTest::keyClick(Window(), Qt::Key_Escape);
        QVERIFY2(!m_form->Dragging(), "Escape did not end the drag");
    }

    void releaseWithNoMoveDropsUnderIt_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("released");
        QTest::addColumn<QStringList>("events");
        // The release alone has to do the work of the absent move: leave Accepting, enter and move
        // over Beside, then leave it and drop there.
        QTest::newRow("edit box, released on the grid beside it")
            << QStringLiteral("Accepting") << QStringLiteral("Beside")
            << QStringList { QStringLiteral("Accepting enter"),   QStringLiteral("Accepting move"),
                             QStringLiteral("Accepting leave"),   QStringLiteral("Beside enter"),
                             QStringLiteral("Beside move"),       QStringLiteral("Beside leave"),
                             QStringLiteral("Beside drop Label1") };
        // The refusal given by the earlier target must not stick; the control under the release is
        // asked anew and its answer counts.
        QTest::newRow("a refusing one, released on an accepting one")
            << QStringLiteral("Refusing") << QStringLiteral("Accepting")
            << QStringList { QStringLiteral("Refusing enter"),       QStringLiteral("Refusing move"),
                             QStringLiteral("Refusing leave"),       QStringLiteral("Accepting enter"),
                             QStringLiteral("Accepting move"),       QStringLiteral("Accepting leave"),
                             QStringLiteral("Accepting drop Label1") };
        // The reverse case: an earlier acceptance does not carry over to a control that is no
        // target, so nothing is dropped on either.
        QTest::newRow("an accepting one, released on one with only a drop handler")
            << QStringLiteral("Accepting") << QStringLiteral("DropOnly")
            << QStringList { QStringLiteral("Accepting enter"), QStringLiteral("Accepting move"),
                             QStringLiteral("Accepting leave") };
    }

    void releaseWithNoMoveDropsUnderIt()
    {
        QFETCH(QString, over);
        QFETCH(QString, released);
        QFETCH(QStringList, events);
        Press(PointIn(m_form->Label1));
        Move(PointIn(Control(over)));
        // This is the only event that names the second control's position.
        ReleaseWithNoMove(PointIn(Control(released)));
        QCOMPARE(m_form->Events, events);
        QVERIFY2(!m_form->Dragging(), "the drag did not end with the release");
    }

    void dragGoesOnUnlessTheWindowIsMinimised_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::addColumn<QStringList>("events");
        // As a Wayland compositor's configure does when the press activates
        // the window.
        QTest::newRow("a change of state that leaves it as it was")
            << false << QStringList { QStringLiteral("Accepting enter"), QStringLiteral("Accepting move") };
        // Minimising ends the drag like a cancellation: the target hears that it was left, and no
        // drop follows.
        QTest::newRow("minimised") << true
                                   << QStringList { QStringLiteral("Accepting enter"), QStringLiteral("Accepting move"),
                                                    QStringLiteral("Accepting leave") };
    }

    void dragGoesOnUnlessTheWindowIsMinimised()
    {
        QFETCH(bool, minimise);
        QFETCH(QStringList, events);
        Press(PointIn(m_form->Label1));
        Move(PointIn(m_form->Accepting));
        if (minimise) {
            m_form->window()->showMinimized();
            // The change of state may arrive through the event loop some time after the call, so
            // the check is repeated until it holds or times out.
            QTRY_VERIFY2(!m_form->Dragging(), "the drag went on in a minimised window");
        } else {
            // The event carries the old state. Giving it the window's present state makes old and
            // new equal, a change that changes nothing.
            QWindowStateChangeEvent Unchanged(Window()->windowStates());
            QCoreApplication::sendEvent(Window(), &Unchanged);
            QVERIFY2(m_form->Dragging(), "the drag ended with a change of state that changed nothing");
        }
        QCOMPARE(m_form->Events, events);
        // In the unchanged case the drag is still running; it is ended here, after the comparison,
        // so that the leave does not count against the expected events.
        if (m_form->Dragging())
            QTest::keyClick(Window(), Qt::Key_Escape);
    }
};

// The application object comes first, as in the program.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    Platform.Initialize();
    TestDragContracts Test;
    // qExec returns zero only when every test passed, so its result serves as the exit code.
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_drag_contracts.moc"
