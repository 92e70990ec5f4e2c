// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "platform_notices.h"
#include "x_session.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

#include <algorithm>
#include <csignal>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// What the program said on standard error, without the platform's notices.
QString ProgramErrors(QProcess& Program)
{
    return WithoutPlatformNotices(QString::fromLocal8Bit(Program.readAllStandardError()));
}

// A socket file that nothing listens on any more, as a compositor that
// crashed leaves behind.
QString DeadSocket(const QTemporaryDir& Folder)
{
    const QByteArray Path = Folder.filePath(QStringLiteral("wayland-dead")).toLocal8Bit();
    sockaddr_un Address {};
    Address.sun_family = AF_UNIX;
    std::memcpy(Address.sun_path, Path.constData(), std::min(sizeof Address.sun_path - 1, size_t(Path.size())));
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::bind(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof Address);
    ::close(Socket);
    return QString::fromLocal8Bit(Path);
}

// The environment changes that give the program a locale: the locale's
// name in LANG and no other locale variable; or none at all.
QStringList Locale(const QString& Name)
{
    QStringList Changes { QStringLiteral("LC_*"), QStringLiteral("LANGUAGE"), QStringLiteral("LANG") };
    if (!Name.isEmpty())
        Changes.last() += u'=' + Name;
    return Changes;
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
    // Under a locale that is not UTF-8 the program plays as under one: the
    // captions exact, nothing said. The tiles' letters, as drawn and
    // dropped, the end-to-end tests see under these locales too.
    void realWindowRunEndsCleanlyAndLeavesNothing_data()
    {
        QTest::addColumn<QStringList>("locale");
        QTest::newRow("UTF-8 locale") << Locale(QStringLiteral("C.UTF-8"));
        QTest::newRow("C locale") << Locale(QStringLiteral("C"));
        QTest::newRow("no locale") << Locale(QString());
    }

    void realWindowRunEndsCleanlyAndLeavesNothing()
    {
        QFETCH(QStringList, locale);
        XSession Session;
        QVERIFY2(Session.Failure().isEmpty(), qPrintable(Session.Failure()));
        QVERIFY2(!Session.StartProgram(locale).isEmpty(), "the program's window did not appear");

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
        QCOMPARE(ProgramErrors(Program), QString());
        QCOMPARE(Program.exitCode(), 0);
        QCOMPARE(ProgramFiles(Session), QStringList());
        QVERIFY2(Session.LeftProcesses().isEmpty(),
                 qPrintable(QStringLiteral("left running: ") + Session.LeftProcesses().join(QStringLiteral(", "))));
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
        QVERIFY2(
            BySignal || Cleanly,
            qPrintable(QStringLiteral("exit status %1, code %2").arg(Program.exitStatus()).arg(Program.exitCode())));
        QCOMPARE(ProgramFiles(Session), QStringList());
        QVERIFY2(Session.LeftProcesses().isEmpty(),
                 qPrintable(QStringLiteral("left running: ") + Session.LeftProcesses().join(QStringLiteral(", "))));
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
        const QString Errors = ProgramErrors(Program).trimmed();
        QVERIFY2(!Errors.contains(u'\n'), qPrintable(Errors));
        QVERIFY2(Errors.contains(QStringLiteral("X11 connection")), qPrintable(Errors));
        QCOMPARE(ProgramFiles(Session), QStringList());
        QVERIFY2(Session.LeftProcesses().isEmpty(),
                 qPrintable(QStringLiteral("left running: ") + Session.LeftProcesses().join(QStringLiteral(", "))));
    }

    // Started where no window system answers: one line that says so and
    // names what was tried, and status 1, as GTK programs end; no abort and
    // no advice to reinstall. QT_QPA_PLATFORM and Qt's own options choose
    // the platform and the display as ever.
    // The program ends with its message loop's status, whatever ended the
    // loop: here a test plugin, loaded with Qt's option -plugin, that ends
    // it with a status of the test's choosing.
    void exitStatusIsTheMessageLoops_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("3") << 3;
        QTest::newRow("0") << 0;
        QTest::newRow("200") << 200;
    }

    void exitStatusIsTheMessageLoops()
    {
        QFETCH(int, status);
        XSession Session;
        QVERIFY2(Session.Failure().isEmpty(), qPrintable(Session.Failure()));
        QVERIFY2(Session.RunProgram({ QStringLiteral("-plugin"), u"bukvyexitstatus:"_s + QString::number(status) },
                                    { QStringLiteral("QT_PLUGIN_PATH=" BUKVY_TEST_PLUGINS) }),
                 "the program did not end with its message loop");
        QProcess& Program = Session.Program();
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ProgramErrors(Program), QString());
        QCOMPARE(Program.exitCode(), status);
    }

    void withoutAWindowSystemTheProgramSaysSoInOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("tried");
        const QStringList NoWayland { QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("XDG_SESSION_TYPE") };
        const QString NoX = QStringLiteral("an X display (DISPLAY is not set)");
        const QString NoWaylandSet = QStringLiteral("a Wayland display (WAYLAND_DISPLAY is not set)");
        const QString Nothing = QStringLiteral("the X display \":598\"");
        QTest::newRow("no display set") << QStringList() << NoWayland + QStringList { QStringLiteral("DISPLAY") }
                                        << NoX + u" nor on "_s + NoWaylandSet;
        QTest::newRow("nothing at the display")
            << QStringList() << NoWayland + QStringList { QStringLiteral("DISPLAY=:598") }
            << Nothing + u" nor on "_s + NoWaylandSet;
        QTest::newRow("nothing at the display, C locale")
            << QStringList() << NoWayland + Locale(QStringLiteral("C")) + QStringList { QStringLiteral("DISPLAY=:598") }
            << Nothing;
        QTest::newRow("a display name that names none")
            << QStringList() << NoWayland + QStringList { QStringLiteral("DISPLAY=nowhere:::7") }
            << QStringLiteral("the X display \"nowhere:::7\"");
        QTest::newRow("xcb chosen") << QStringList()
                                    << QStringList { QStringLiteral("QT_QPA_PLATFORM=xcb"),
                                                     QStringLiteral("DISPLAY=:598") }
                                    << Nothing + u'\n';
        QTest::newRow("-display given") << QStringList { QStringLiteral("-display"), QStringLiteral(":598") }
                                        << QStringList { QStringLiteral("QT_QPA_PLATFORM=xcb") } << Nothing + u'\n';
        QTest::newRow("a Wayland session, no display set")
            << QStringList()
            << QStringList { QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                             QStringLiteral("XDG_SESSION_TYPE=wayland") }
            << NoX + u" nor on "_s + NoWaylandSet;
        QTest::newRow("Wayland chosen, no display set")
            << QStringList()
            << QStringList { QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY") }
            << NoWaylandSet + u'\n';
        // The X server of the session is there, but not asked.
        QTest::newRow("-platform wayland") << QStringList { QStringLiteral("-platform"), QStringLiteral("wayland") }
                                           << QStringList { QStringLiteral("WAYLAND_DISPLAY") } << NoWaylandSet + u'\n';
        QTest::newRow("no Wayland socket of that name")
            << QStringList()
            << QStringList { QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=wayland-598") }
            << QStringLiteral("the Wayland display \"wayland-598\"\n");
        const QString Dead = DeadSocket(m_deadSocketFolder);
        QTest::newRow("a Wayland socket nothing answers on")
            << QStringList() << QStringList { QStringLiteral("QT_QPA_PLATFORM=wayland"), u"WAYLAND_DISPLAY="_s + Dead }
            << u"the Wayland display \""_s + Dead + u"\"\n"_s;
    }

    void withoutAWindowSystemTheProgramSaysSoInOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, changes);
        QFETCH(QString, tried);
        XSession Session;
        QVERIFY2(Session.Failure().isEmpty(), qPrintable(Session.Failure()));
        QVERIFY2(Session.RunProgram(arguments, changes), "the program did not end without a window system");
        QProcess& Program = Session.Program();
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        const QString Errors = ProgramErrors(Program);
        QVERIFY2(Errors.count(u'\n') == 1 && Errors.endsWith(u'\n'), qPrintable(Errors));
        QVERIFY2(Errors.startsWith(QStringLiteral("bukvy needs a graphical session, and could not open a window on ")),
                 qPrintable(Errors));
        // What it tried, to the end of the line where the row knows the end.
        QVERIFY2(Errors.contains(tried), qPrintable(Errors));
        QCOMPARE(Program.exitCode(), 1);
        QCOMPARE(ProgramFiles(Session), QStringList());
    }

    // --help and --version answer on standard output, with no display and
    // status 0; the usage names every environment variable the manual page
    // lists.
    void helpAndVersionAnswerWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        QStringList Help { QStringLiteral("Usage: bukvy"), QStringLiteral("--help"), QStringLiteral("--version"),
                           QStringLiteral("Enter"), QStringLiteral("Escape") };
        QFile Page(QStringLiteral(BUKVY_MANUAL_PAGE));
        QVERIFY(Page.open(QIODevice::ReadOnly));
        const QString Environment = QString::fromUtf8(Page.readAll()).section(QStringLiteral(".SH ENVIRONMENT"), 1);
        static const QRegularExpression Variable(QStringLiteral("^\\.B (\\w+)$"), QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& Each : Variable.globalMatch(Environment))
            Help << Each.captured(1);
        QVERIFY(Help.size() > 5);
        QTest::newRow("--help") << QStringList { QStringLiteral("--help") } << Help;
        QTest::newRow("--version") << QStringList { QStringLiteral("--version") }
                                   << QStringList { QStringLiteral("bukvy " BUKVY_VERSION "\n") };
        QTest::newRow("--version after Qt's options")
            << QStringList { QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--version") }
            << QStringList { QStringLiteral("bukvy " BUKVY_VERSION "\n") };
    }

    void helpAndVersionAnswerWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        XSession Session;
        QVERIFY2(Session.Failure().isEmpty(), qPrintable(Session.Failure()));
        QVERIFY2(Session.RunProgram(arguments,
                                    { QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                      QStringLiteral("QT_QPA_PLATFORM") }),
                 "the program did not end");
        QProcess& Program = Session.Program();
        QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ProgramErrors(Program), QString());
        QCOMPARE(Program.exitCode(), 0);
        const QString Answer = QString::fromUtf8(Program.readAllStandardOutput());
        if (expected.size() == 1)
            QCOMPARE(Answer, expected.first());
        for (const QString& Part : std::as_const(expected))
            QVERIFY2(Answer.contains(Part), qPrintable(Part + u" is not in:\n"_s + Answer));
    }

    // Any other argument starts the game as ever.
    void otherArgumentsStartTheGame()
    {
        XSession Session;
        QVERIFY2(Session.Failure().isEmpty(), qPrintable(Session.Failure()));
        QVERIFY2(
            !Session.StartProgram({}, { QStringLiteral("-h"), QStringLiteral("--helpful"), QStringLiteral("word") })
                 .isEmpty(),
            "the program's window did not appear");
        QVERIFY(Key(Session, QStringLiteral("Escape")));
        QProcess& Program = Session.Program();
        QVERIFY2(Program.waitForFinished(10000), "the program did not end on Escape");
        QCOMPARE(Program.exitCode(), 0);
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

private:
    QTemporaryDir m_deadSocketFolder;
};

QTEST_GUILESS_MAIN(TestOutsideFaults)
#include "tst_outside_faults.moc"
