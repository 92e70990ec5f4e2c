// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "test_window.h"

#include "random.h"

#include <QApplication>
#include <QFontInfo>
#include <QPointer>
#include <QTest>

#include <set>

namespace {

// Colours are listed in tile order, so two of these lists taken before and after an action compare
// tile by tile.
QList<TColor> TileColours()
{
    QList<TColor> Colours;
    for (const TLabel* Label : LetterLabels)
        Colours << Label->Font.Color();
    return Colours;
}

// Top left corners in tile order. Like the colours they are returned by value, so a list taken
// earlier still holds the old places after a deal.
QList<QPoint> TilePlaces()
{
    QList<QPoint> Places;
    for (const TLabel* Label : LetterLabels)
        Places << QPoint(Label->Left(), Label->Top());
    return Places;
}

bool AllVisible()
{
    return std::all_of(LetterLabels.begin(), LetterLabels.end(), [](const TLabel* Label) { return Label->Visible(); });
}

// A TColor keeps red in its lowest byte, then green, then blue, the reverse of the usual RRGGBB.
// Yellow is 0x00FFFF, which gives red 255, green 255 and blue 0.
int Red(TColor Colour)
{
    return Colour & 0xFF;
}
// The shift binds tighter than the mask, so this reads (Colour >> 8) & 0xFF.
int Green(TColor Colour)
{
    return Colour >> 8 & 0xFF;
}
int Blue(TColor Colour)
{
    return Colour >> 16 & 0xFF;
}

} // namespace

// The thirty letter tiles that the window makes when it is created, and
// dealing letters to them.
class TestLetterTiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each data row. The seed is released first because QVERIFY2
    // returns from the function when it fails, which would leave the seed pinned for the tests
    // that follow.
    void cleanup()
    {
        PinRandomizeSeed(std::nullopt);
        const QString Found = TestWindow::CleanUp();
        QVERIFY2(Found.isEmpty(), qPrintable(Found));
    }

    // Tiles count from 1 and fill a column downwards before the next one starts, 30 pixels apart
    // both ways from (10, 65). Tile 13 has index 12, so it is in column 12 / 5 = 2 and row 12 % 5
    // = 2, at (10 + 60, 65 + 60) = (70, 125).
    void tilesStandInSixColumnsOfFive_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("first") << 1 << QPoint(10, 65);
        QTest::newRow("foot of the first column") << 5 << QPoint(10, 185);
        QTest::newRow("head of the second column") << 6 << QPoint(40, 65);
        QTest::newRow("middle") << 13 << QPoint(70, 125);
        QTest::newRow("head of the last column") << 26 << QPoint(160, 65);
        QTest::newRow("last") << 30 << QPoint(160, 185);
    }

    void tilesStandInSixColumnsOfFive()
    {
        QFETCH(int, tile);
        QFETCH(QPoint, place);
        TestWindow::Create();
        QCOMPARE(QPoint(LetterLabels[tile - 1]->Left(), LetterLabels[tile - 1]->Top()), place);

        // The rows above sample only six tiles; this shows that no two of them share a place. The
        // points go in as pairs because QPoint has no ordering for std::set to use.
        std::set<std::pair<int, int>> Distinct;
        for (const QPoint Place : TilePlaces())
            Distinct.insert({ Place.x(), Place.y() });
        QCOMPARE(Distinct.size(), std::size_t(LetterCount));
    }

    void tilesAreTransparentDraggableLettersOwnedByTheWindow()
    {
        TestWindow::Create();
        // A QPointer turns null when its object is deleted, so after Destroy it tells whether the
        // tile went with the window, without touching freed memory.
        QPointer<TLabel> First = LetterLabels[0];
        for (TLabel* Label : LetterLabels) {
            QCOMPARE(Label->parentWidget(), Form1);
            QCOMPARE(Label->Font.Size(), 24);
            // QFontInfo reports the font really in use rather than the one asked for. 24 points at
            // 96 dots per inch make 24 * 96 / 72 = 32 pixels.
            QCOMPARE(QFontInfo(Label->font()).pixelSize(), 32);
            QCOMPARE(Label->font().family(), Form1->font().family());
            QVERIFY(Label->Transparent());
            QCOMPARE(Label->DragMode(), dmAutomatic);
            QVERIFY(Label->AutoSize());
            QVERIFY(Label->Visible());
            QVERIFY(Label->isVisible());
            // The box fits the letter: a 32-pixel letter stands in a box
            // somewhat taller than the 30 pixels between rows.
            QCOMPARE(Label->size(), Label->sizeHint());
            QVERIFY2(Label->Height() > 30 && Label->Height() < 45, qPrintable(QString::number(Label->Height())));
        }
        TestWindow::Destroy();
        QVERIFY(First.isNull());
    }

    // Rows are 30 pixels apart but the boxes are taller, so neighbours in a column overlap. Which
    // one lies on top decides which tile a press in the shared band reaches.
    void laterTileLiesOnTopWhereBoxesOverlap()
    {
        TestWindow::Create();
        const TLabel* Upper = LetterLabels[0];
        const TLabel* Lower = LetterLabels[1];
        QVERIFY(Upper->geometry().intersects(Lower->geometry()));
        // Two pixels below the second tile's top edge: y = 95 + 2 = 97, which the first tile,
        // starting at 65, still covers.
        const QPoint Overlap(Lower->geometry().center().x(), Lower->Top() + 2);
        QVERIFY(Upper->geometry().contains(Overlap));
        QCOMPARE(Form1->childAt(Overlap), Lower);
    }

    void startUpDrawsNinetyColourValuesThenThirtyLetters()
    {
        constexpr std::uint32_t Seed = 20261222;
        // Must come before Create, since the colours and the first letters are drawn while the
        // window is being made.
        PinRandomizeSeed(Seed);
        TestWindow::Create();

        // The order of the draws matters as well as their number: one extra or misplaced draw
        // shifts the values that follow it, and the comparisons below fail.
        const TestWindow::Draws Expected = TestWindow::DrawsFrom(Seed, 1);
        for (int i = 0; i < LetterCount; ++i)
            QCOMPARE(LetterLabels[i]->Font.Color(), Expected.Colours[i]);
        QCOMPARE(TestWindow::TileLetters(), Expected.Deals.first());
    }

    // No seed is pinned here, so the two windows draw their colours independently. The first list
    // is kept as values because Destroy deletes the labels it was read from.
    void coloursAreBrightEnoughAndDifferBetweenRuns()
    {
        TestWindow::Create();
        const QList<TColor> First = TileColours();
        for (const TColor Colour : First) {
            for (const int Component : { Red(Colour), Green(Colour), Blue(Colour) })
                QVERIFY2(Component >= 56 && Component <= 255, qPrintable(QString::number(Component)));
        }
        TestWindow::Destroy();
        TestWindow::Create();
        QVERIFY(TileColours() != First);
    }

    // Everything a deal might touch is first moved away from its start-up state. Afterwards the
    // tiles, the spare tile and the word line must be reset, while colours, places, strip and
    // caption must keep what was set here.
    void dealChangesLettersOnly()
    {
        // With a fixed seed the second deal is the same in each run, so the check that the letters
        // changed does not depend on luck.
        PinRandomizeSeed(99);
        TestWindow::Create();
        Form1->Edit1->setText(QStringLiteral("КОТ"));
        Form1->Edit2->setVisible(false);
        LetterLabels[3]->setVisible(false);
        LetterLabels[29]->setVisible(false);
        Form1->sg->setCells(0, 0, QStringLiteral("Д"));
        Form1->sg->setColCount(2);
        Form1->setCaption(QStringLiteral(" покинули "));
        const QList<TColor> Colours = TileColours();
        const QList<QPoint> Places = TilePlaces();
        const QString Before = TestWindow::TileLetters();

        DealLetters();

        QVERIFY(TestWindow::TileLetters() != Before);
        QCOMPARE(TileColours(), Colours);
        QCOMPARE(TilePlaces(), Places);
        QVERIFY(AllVisible());
        QVERIFY(Form1->Edit2->Visible());
        QCOMPARE(Form1->Edit2->Text(), QStringLiteral("А"));
        QCOMPARE(Form1->Edit1->Text(), QString());
        QCOMPARE(Form1->sg->ColCount(), 2);
        QCOMPARE(Form1->sg->Cells(0, 0), QStringLiteral("Д"));
        QCOMPARE(Form1->Caption(), QStringLiteral(" покинули "));
    }

    void lettersAreTheCapitalsAToYaWithoutYo()
    {
        // A pinned seed: every run checks the same three thousand letters.
        PinRandomizeSeed(7321);
        TestWindow::Create(false);
        // The range U+0410 to U+042F holds exactly 32 letters, so a set of 32 members that all
        // passed the range check means that each capital was dealt at least once.
        std::set<char16_t> Seen;
        for (int Deal = 0; Deal < 100; ++Deal) {
            DealLetters();
            for (const QChar Letter : TestWindow::TileLetters()) {
                QVERIFY2(Letter.unicode() >= 0x0410 && Letter.unicode() <= 0x042F, qPrintable(QString(Letter)));
                Seen.insert(Letter.unicode());
            }
        }
        // Ё is U+0401, which lies outside the run from А to Я.
        QVERIFY(!Seen.count(u'Ё'));
        QVERIFY(Seen.count(u'А'));
        QVERIFY(Seen.count(u'Я'));
        QCOMPARE(Seen.size(), std::size_t(32));
    }
};

QTEST_MAIN(TestLetterTiles)
#include "tst_letter_tiles.moc"
