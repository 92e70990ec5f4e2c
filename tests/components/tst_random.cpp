// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "random.h"

#include <QTest>

#include <array>
#include <thread>
#include <vector>

// The program's one random source: its range, and that a seed repeats a run.
class TestRandom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void staysInRangeAndReachesBothEnds_data()
    {
        QTest::addColumn<int>("range");
        QTest::newRow("one") << 1;
        QTest::newRow("letters") << 32;
        QTest::newRow("colour components") << 200;
    }

    void staysInRangeAndReachesBothEnds()
    {
        QFETCH(int, range);
        // A fixed seed gives the same draws in every run, so the check below that each value turns
        // up cannot fail by chance.
        SetRandSeed(7);
        std::vector<int> Seen(range, 0);
        // A hundred draws for each value leave room for an uneven spread: a range of 32 gets 3200
        // draws, and each value has to come up at least once.
        for (int Draw = 0; Draw < 100 * range; ++Draw) {
            const int Value = Random(range);
            // QVERIFY2 returns from the test on failure, so a value out of range never indexes
            // Seen.
            QVERIFY2(Value >= 0 && Value < range, qPrintable(QString::number(Value)));
            ++Seen[Value];
        }
        for (int Value = 0; Value < range; ++Value)
            QVERIFY2(Seen[Value] > 0, qPrintable(QStringLiteral("%1 never drawn").arg(Value)));
    }

    void noRangeGivesZero()
    {
        QCOMPARE(Random(0), 0);
        QCOMPARE(Random(-5), 0);
    }

    void aSeedRepeatsTheDraws()
    {
        auto Draws = [] {
            std::array<int, 16> Values {};
            for (int& Value : Values)
                Value = Random(1000);
            return Values;
        };
        SetRandSeed(12345);
        const auto First = Draws();
        SetRandSeed(12345);
        QCOMPARE(Draws(), First);

        PinRandomizeSeed(12345);
        Randomize();
        QCOMPARE(Draws(), First);
        // Left pinned, Randomize would give both halves of randomizeSeedsFromTheClock, which runs
        // next, the same seed.
        PinRandomizeSeed(std::nullopt);
    }

    void randomizeSeedsFromTheClock()
    {
        Randomize();
        const int First = Random(1 << 30);
        // The clock has to move on between the two seeds, or the draws would be alike.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Randomize();
        QVERIFY(Random(1 << 30) != First);
    }
};

QTEST_GUILESS_MAIN(TestRandom)
#include "tst_random.moc"
