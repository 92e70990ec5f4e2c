// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "x_session.h"

#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {

const QString Entered = QStringLiteral(" вошли ");
const QString Left = QStringLiteral(" покинули ");

// Places in the window: the top of tile 1 and of tile 6, where no other
// tile's box reaches, the word line, the strip and the spare tile.
const QPoint FirstTile(20, 70);
const QPoint SixthTile(50, 70);
const QPoint WordLine(180, 30);
const QPoint Strip(180, 320);
const QPoint SpareTile(344, 94);

// What the program itself left: everything created except the cache that
// fontconfig writes for itself when the system's cache is out of date.
QStringList ProgramFiles(const XSession& Session)
{
    static const QRegularExpression FontCache(QStringLiteral("^cache/fontconfig(/[0-9a-f]+-le64\\.cache-\\d+)?$"));
    QStringList Files = Session.CreatedFiles();
    Files.removeIf([](const QString& File) { return FontCache.match(File).hasMatch(); });
    return Files;
}

bool Press(XSession& Session, QPoint At)
{
    return Session.MoveTo(At) && Session.Xdo({ QStringLiteral("mousedown"), QStringLiteral("1") });
}

bool Release(XSession& Session, QPoint At)
{
    return Session.MoveTo(At) && Session.Xdo({ QStringLiteral("mouseup"), QStringLiteral("1") });
}

// A drag that goes on over the word line, so the caption says it is there.
bool DragOntoWordLine(XSession& Session, QPoint From)
{
    return Press(Session, From) && Session.MoveTo((From + WordLine) / 2) && Session.MoveTo(WordLine);
}

bool Drag(XSession& Session, QPoint From, QPoint To)
{
    return Press(Session, From) && Session.MoveTo((From + To) / 2) && Release(Session, To);
}

bool Key(XSession& Session, const QString& Key)
{
    return Session.Xdo({ QStringLiteral("key"), Key });
}

// The program on the session's X server and, when Dragging, a drag of the
// first tile going on over the word line. A failure fails the test that
// called it, which then stops.
void StartProgram(XSession& Session, bool Dragging)
{
    QVERIFY2(Session.Failure().isEmpty(), qPrintable(Session.Failure()));
    QVERIFY2(!Session.StartProgram().isEmpty(), "the program's window did not appear");
    if (Dragging) {
        QVERIFY(DragOntoWordLine(Session, FirstTile));
        QTRY_COMPARE(Session.Caption(), Entered);
    }
}

} // namespace

// The program run on an X server of the test's own, and what comes at it
// from outside: signals, the server going away, another window taking the
// pointer. Each run has a session bus of its own, as on a desktop, so
// that what it leaves behind is the program's. Under the sanitizers the program's leaks and errors show here
// too, on its standard error.
class TestOutsideFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void realWindowRunEndsCleanlyAndLeavesNothing()
    {
        XSession Session;
        StartProgram(Session, false);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(Drag(Session, FirstTile, WordLine));
        QTRY_COMPARE(Session.Caption(), Left);
        QVERIFY(Drag(Session, SixthTile, Strip));
        QVERIFY(Drag(Session, SpareTile, WordLine));
        // The word line's menu, opened and left.
        QVERIFY(Session.MoveTo(WordLine));
        QVERIFY(Session.Xdo({ QStringLiteral("click"), QStringLiteral("3") }));
        QTRY_COMPARE(Session.VisibleWindows(), 2);
        QVERIFY(Key(Session, QStringLiteral("Escape")));
        QTRY_COMPARE(Session.VisibleWindows(), 1);
        QVERIFY(Key(Session, QStringLiteral("a")));
        QVERIFY(Key(Session, QStringLiteral("Return")));
        QVERIFY(Drag(Session, FirstTile, Strip));
        QVERIFY(Key(Session, QStringLiteral("Escape")));

        QProcess& Program = Session.Program();
        QVERIFY2(Program.waitForFinished(10000), "the program did not end on Escape");
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromLocal8Bit(Program.readAllStandardError()), QString());
        QCOMPARE(Program.exitCode(), 0);
        QCOMPARE(ProgramFiles(Session), QStringList());
        QVERIFY2(Session.LeftProcesses().isEmpty(), qPrintable(QStringLiteral("left running: ") + Session.LeftProcesses().join(QStringLiteral(", "))));
    }

    void terminatingSignalEndsTheProgramAtOnce_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("dragging");
        QTest::newRow("SIGTERM") << SIGTERM << false;
        QTest::newRow("SIGTERM in the middle of a drag") << SIGTERM << true;
        QTest::newRow("SIGINT in the middle of a drag") << SIGINT << true;
    }

    void terminatingSignalEndsTheProgramAtOnce()
    {
        QFETCH(int, signal);
        QFETCH(bool, dragging);
        XSession Session;
        StartProgram(Session, dragging);
        if (QTest::currentTestFailed())
            return;

        QProcess& Program = Session.Program();
        ::kill(pid_t(Program.processId()), signal);
        QVERIFY2(Program.waitForFinished(3000), "the program outlived the signal");
        // Ended by the signal itself, or by a clean exit.
        const bool BySignal = Program.exitStatus() == QProcess::CrashExit && Program.exitCode() == signal;
        const bool Cleanly = Program.exitStatus() == QProcess::NormalExit && Program.exitCode() == 0;
        QVERIFY2(BySignal || Cleanly,
            qPrintable(QStringLiteral("exit status %1, code %2").arg(Program.exitStatus()).arg(Program.exitCode())));
        QCOMPARE(ProgramFiles(Session), QStringList());
        QVERIFY2(Session.LeftProcesses().isEmpty(), qPrintable(QStringLiteral("left running: ") + Session.LeftProcesses().join(QStringLiteral(", "))));
    }

    void lostXServerEndsTheProgramWithOneLine_data()
    {
        QTest::addColumn<bool>("dragging");
        QTest::newRow("idle") << false;
        QTest::newRow("in the middle of a drag") << true;
    }

    void lostXServerEndsTheProgramWithOneLine()
    {
        QFETCH(bool, dragging);
        XSession Session;
        StartProgram(Session, dragging);
        if (QTest::currentTestFailed())
            return;

        Session.KillServer();
        QProcess& Program = Session.Program();
        QVERIFY2(Program.waitForFinished(5000), "the program hangs without its X server");
        // An exit of its own, not a crash and no core.
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(Program.exitCode() != 0, "the program reported success");
        const QString Errors = QString::fromLocal8Bit(Program.readAllStandardError()).trimmed();
        QVERIFY2(!Errors.contains(u'\n'), qPrintable(Errors));
        QVERIFY2(Errors.contains(QStringLiteral("X11 connection")), qPrintable(Errors));
        QCOMPARE(ProgramFiles(Session), QStringList());
        QVERIFY2(Session.LeftProcesses().isEmpty(), qPrintable(QStringLiteral("left running: ") + Session.LeftProcesses().join(QStringLiteral(", "))));
    }

    void dragEndsWhenTheWindowLosesThePointer_data()
    {
        QTest::addColumn<QString>("loss");
        QTest::newRow("window unmapped") << QStringLiteral("unmap");
        QTest::newRow("another window takes the focus") << QStringLiteral("focus");
    }

    void dragEndsWhenTheWindowLosesThePointer()
    {
        QFETCH(QString, loss);
        XSession Session;
        StartProgram(Session, false);
        if (QTest::currentTestFailed())
            return;
        // Another program, right of the first one's window on the 1024-pixel screen.
        const QString Other = loss == QLatin1String("focus") ? Session.StartProgram() : QString();
        if (!Other.isEmpty())
            QVERIFY(Session.Xdo({ QStringLiteral("windowmove"), QStringLiteral("--sync"), Other, QStringLiteral("700"),
                QStringLiteral("0") }));
        QVERIFY(Session.Xdo({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), Session.Window() }));
        QVERIFY(DragOntoWordLine(Session, FirstTile));
        QTRY_COMPARE(Session.Caption(), Entered);

        if (loss == QLatin1String("unmap"))
            QVERIFY(Session.Xdo({ QStringLiteral("windowunmap"), QStringLiteral("--sync"), Session.Window() }));
        else
            QVERIFY(Session.Xdo({ QStringLiteral("windowfocus"), Other }));
        // Cancelled: the word line was told the drag left it.
        QTRY_COMPARE(Session.Caption(), Left);
        QVERIFY(Session.Xdo({ QStringLiteral("mouseup"), QStringLiteral("1") }));
        if (loss == QLatin1String("unmap"))
            QVERIFY(Session.Xdo({ QStringLiteral("windowmap"), QStringLiteral("--sync"), Session.Window() }));
        QVERIFY(Session.Xdo({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), Session.Window() }));

        // The same tile again: it was not dropped, and the next press drags.
        QVERIFY(DragOntoWordLine(Session, FirstTile));
        QTRY_COMPARE(Session.Caption(), Entered);
        QVERIFY(Release(Session, WordLine));
        QTRY_COMPARE(Session.Caption(), Left);
        QCOMPARE(Session.Program().state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestOutsideFaults)
#include "tst_outside_faults.moc"
