// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "event_storm.h"

#include "random.h"
#include "test_window.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr std::uint32_t DefaultSeed = 20261222;
constexpr qint64 DefaultEvents = 20000;

QtMessageHandler QtTestHandler = nullptr;

// The offscreen platform says so whenever a menu opens; everything else
// goes on to QtTest, where any warning fails the storm.
void DropPlatformNotices(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    if (Type == QtWarningMsg && Message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    QtTestHandler(Type, Context, Message);
}

std::uint32_t Setting(const char* Name, std::uint32_t Default)
{
    bool Ok = false;
    const std::uint32_t Value = qEnvironmentVariable(Name).toUInt(&Ok);
    return Ok ? Value : Default;
}

} // namespace

// Random input from a child for a long while: presses, drags, keys, menus
// and window changes in every order, with the board checked after every
// event. BUKVY_STORM_SEED and BUKVY_STORM_EVENTS choose another seed and
// length; a failure tells the seed that replays it.
class TestEventStorm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestWindow::StartApplication();
        QtTestHandler = qInstallMessageHandler(DropPlatformNotices);
    }

    void cleanupTestCase() { qInstallMessageHandler(QtTestHandler); }
    void cleanup() { PinRandomizeSeed(std::nullopt); }

    void randomInputNeverLosesOrInventsALetter()
    {
        const std::uint32_t Seed = Setting("BUKVY_STORM_SEED", DefaultSeed);
        const qint64 Events = Setting("BUKVY_STORM_EVENTS", DefaultEvents);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QElapsedTimer Clock;
        Clock.start();

        EventStorm Storm(Seed);
        const QString Failure = Storm.Run(Events);

        qInfo("seed %u: %lld events took %lld ms", Seed, Events, Clock.elapsed());
        qInfo().noquote() << Storm.Tally();
        if (!Failure.isEmpty()) {
            // QtTest shortens long messages: the whole story goes first.
            qInfo().noquote() << Failure;
            QFAIL(qPrintable(QStringLiteral("seed %1: %2\nreplay with BUKVY_STORM_SEED=%1 BUKVY_STORM_EVENTS=%3")
                                 .arg(Seed)
                                 .arg(Failure.section(u'\n', 0, 1))
                                 .arg(Events)));
        }
    }
};

QTEST_MAIN(TestEventStorm)
#include "tst_event_storm.moc"
