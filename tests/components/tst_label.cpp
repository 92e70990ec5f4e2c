// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "label.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPixmap>
#include <QTest>

#include <functional>

using Setting = std::function<void(QLabel*)>;
// Sets a TLabel beside a plain QLabel with the same caption and settings, and demands the same
// size of both, so that QLabel's own arithmetic is the expected value and no pixel count depends
// on the fonts installed. A data row carries its change as a Setting, a function run on the label
// under test, which is why the type is made known to QVariant here. Tests that compare sizes also
// check that the size really changed, as a row that alters nothing would pass untested. The
// remaining tests cover AutoSize turned off, pictures, and the background colour as read from a
// grab of the parent.
Q_DECLARE_METATYPE(Setting)

namespace {

// A family installed here in which Font's text takes another width.
QString OtherFamily(const QFont& Font)
{
    const QString Sample = QStringLiteral("ЖШЩЮ");
    // The letters are measured with the caller's own size and weight, so a family is told apart by
    // its width and not by its name, which may be an alias for the same face.
    const int Width = QFontMetrics(Font).horizontalAdvance(Sample);
    for (const QString& Family : QFontDatabase::families(QFontDatabase::Cyrillic)) {
        QFont Other = Font;
        Other.setFamily(Family);
        if (QFontMetrics(Other).horizontalAdvance(Sample) != Width)
            return Family;
    }
    // With no such family installed the font stays as it was, and the test that uses it then fails
    // at its check that the size changed.
    return Font.family();
}

} // namespace

// While AutoSize is on, a label's box is the size QLabel gives its caption,
// with every setting that bears on that size, and follows each change of
// caption or font, so that a form never sees a caption clipped.
class TestLabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void autoSizeIsQLabelsOwnSize_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Setting>("setting");
        // Pixels is captured by value because the row's function runs after this one has returned.
        const auto PixelSize = [](int Pixels) {
            return [Pixels](QLabel* Label) {
                QFont Font = Label->font();
                Font.setPixelSize(Pixels);
                Label->setFont(Font);
            };
        };
        // The explicit Setting matters: the stream operator takes the type of its operand, which
        // must be that of the column, and a bare lambda has a type of its own.
        QTest::newRow("smaller font") << QStringLiteral("Ж") << Setting(PixelSize(11));
        QTest::newRow("bold font") << QStringLiteral("ЖШЩ") << Setting([](QLabel* Label) {
            QFont Font = Label->font();
            Font.setBold(true);
            Label->setFont(Font);
        });
        QTest::newRow("margin") << QStringLiteral("Ж") << Setting([](QLabel* Label) { Label->setMargin(6); });
        QTest::newRow("frame") << QStringLiteral("Ж")
                               << Setting([](QLabel* Label) { Label->setFrameStyle(QFrame::Box); });
        QTest::newRow("indent") << QStringLiteral("Ж") << Setting([](QLabel* Label) { Label->setIndent(9); });
        QTest::newRow("minimum size") << QStringLiteral("Ж")
                                      << Setting([](QLabel* Label) { Label->setMinimumSize(90, 70); });
        // Left to detect the format, QLabel takes this caption for rich text and shows three bold
        // letters; as plain text it shows all ten characters, tags included.
        QTest::newRow("plain text format")
            << QStringLiteral("<b>ЖШЩ</b>") << Setting([](QLabel* Label) { Label->setTextFormat(Qt::PlainText); });
        QTest::newRow("word wrap") << QStringLiteral("ЖЖЖ ШШШ ЩЩЩ ЖЖЖ ШШШ ЩЩЩ ЖЖЖ ШШШ ЩЩЩ")
                                   << Setting([](QLabel* Label) { Label->setWordWrap(true); });
        // With a buddy, "&&" shows as one ampersand and "&Ш" as an underlined letter, three
        // characters in all; without one all five are shown as they stand.
        QTest::newRow("mnemonic with a buddy")
            << QStringLiteral("&&Ж&Ш") << Setting([](QLabel* Label) { Label->setBuddy(Label->parentWidget()); });
    }

    // A box measured from the caption's text alone would clip a caption
    // that has a frame, a margin or an indent round it.
    void autoSizeIsQLabelsOwnSize()
    {
        QFETCH(QString, caption);
        QFETCH(Setting, setting);
        QWidget Parent;
        QFont Letters = Parent.font();
        // Set on the parent before either label exists, so that both inherit the same 32-pixel
        // font and a row's 11 pixels is a clear change.
        Letters.setPixelSize(32);
        Parent.setFont(Letters);
        QLabel Plain(caption, &Parent);
        Plain.adjustSize();
        // The size before the setting, kept to show below that the setting has an effect.
        const QSize Default = Plain.size();

        auto* Label = new TLabel(&Parent);
        // The setting comes before the caption here, so fitting the caption has to take it into
        // account. Font changes made after the caption have a test of their own.
        setting(Label);
        Label->setCaption(caption);
        setting(&Plain);
        Plain.setText(caption);
        // A QLabel outside a layout does not resize itself, so the expected size has to be asked
        // for.
        Plain.adjustSize();
        QVERIFY2(Plain.size() != Default, "the setting must change the size for the row to test anything");
        QCOMPARE(Label->size(), Plain.size());
    }

    void autoSizeFollowsEveryChangeAfterTheCaption_data()
    {
        QTest::addColumn<Setting>("change");
        // Turns an edit of a font into a Setting: it reads the label's font, edits the copy and
        // sets it back, so that the label is told of a font change.
        const auto WithFont = [](std::function<void(QFont&)> Edit) {
            return Setting([Edit](QLabel* Label) {
                QFont Font = Label->font();
                Edit(Font);
                Label->setFont(Font);
            });
        };
        QTest::newRow("another caption") << Setting([](QLabel* Label) {
            // A Setting is handed a QLabel, while the caption has to go in through TLabel's own
            // setter, so the cast finds that class again.
            if (auto* Own = qobject_cast<TLabel*>(Label))
                Own->setCaption(QStringLiteral("ЖШЩЮ"));
            else
                Label->setText(QStringLiteral("ЖШЩЮ"));
        });
        QTest::newRow("a larger font") << WithFont([](QFont& Font) { Font.setPixelSize(48); });
        QTest::newRow("a smaller font") << WithFont([](QFont& Font) { Font.setPixelSize(11); });
        QTest::newRow("bold") << WithFont([](QFont& Font) { Font.setBold(true); });
        QTest::newRow("wider letter spacing")
            << WithFont([](QFont& Font) { Font.setLetterSpacing(QFont::AbsoluteSpacing, 6); });
        QTest::newRow("another family") << WithFont([](QFont& Font) { Font.setFamily(OtherFamily(Font)); });
        // The label has no font of its own in this row, so it inherits the new pixel size without
        // a call on the label itself.
        QTest::newRow("the parent's font, which it takes") << Setting([](QLabel* Label) {
            QFont Font = Label->parentWidget()->font();
            Font.setPixelSize(48);
            Label->parentWidget()->setFont(Font);
        });
    }

    // A form that enlarges a label's text after giving it its caption
    // must not see the text clipped.
    void autoSizeFollowsEveryChangeAfterTheCaption()
    {
        QFETCH(Setting, change);
        QWidget Parent;
        QFont Letters = Parent.font();
        Letters.setPixelSize(32);
        Parent.setFont(Letters);
        auto* Label = new TLabel(&Parent);
        Label->setCaption(QStringLiteral("ЖШ"));
        const QSize Before = Label->size();

        change(Label);
        // Built after the change and from what the label now reports, so one comparison serves
        // each row, whether caption, own font or inherited font changed.
        QLabel Plain(Label->Caption(), &Parent);
        Plain.setFont(Label->font());
        Plain.adjustSize();
        QVERIFY2(Plain.size() != Before, "the change must change the size for the row to test anything");
        QCOMPARE(Label->size(), Plain.size());
    }

    void autoSizeOffKeepsTheBoxAndOnFitsItAgain()
    {
        QWidget Parent;
        auto* Label = new TLabel(&Parent);
        Label->setCaption(QStringLiteral("Ж"));
        Label->setAutoSize(false);
        // The size fitted to the single letter, which neither the longer caption nor the larger
        // font may alter while AutoSize is off.
        const QSize Kept = Label->size();
        Label->setCaption(QStringLiteral("ЖШЩЮЖШЩЮ"));
        QFont Font = Label->font();
        Font.setPixelSize(40);
        Label->setFont(Font);
        QCOMPARE(Label->size(), Kept);

        // Turning it on has to fit the box at once, with no new caption or font to set it off.
        Label->setAutoSize(true);
        QCOMPARE(Label->size(), Label->sizeHint());
        // Eight letters at 40 pixels cannot fit the box of one, so an unchanged size would mean
        // that nothing was refitted.
        QVERIFY(Label->size() != Kept);
    }

    void pictureLabelIsNotTakenForAnEmptyCaption()
    {
        QWidget Parent;
        auto* Empty = new TLabel(&Parent);
        Empty->setCaption(QString());
        auto* Picture = new TLabel(&Parent);
        QPixmap Square(40, 30);
        Square.fill(Qt::red);
        Picture->setPixmap(Square);
        Picture->adjustSize();
        QCOMPARE(Picture->size(), QSize(40, 30));
        QVERIFY(Empty->size() != Picture->size());
    }

    // A new label fills its box with its Color; a transparent one shows
    // what its parent has there.
    void aNewLabelFillsItsBackgroundWithItsColor()
    {
        QWidget Parent;
        Parent.resize(120, 80);
        QPalette Behind = Parent.palette();
        Behind.setColor(QPalette::Window, QColor(0, 0, 160));
        Parent.setPalette(Behind);
        // Without this the parent need not paint its blue, and there would be nothing definite to
        // see through the transparent label.
        Parent.setAutoFillBackground(true);
        auto* Label = new TLabel(&Parent);
        QVERIFY(!Label->Transparent());
        Label->setColor(RGB(250, 200, 0));
        // Spaces leave no ink at the centre, where the colour is read.
        Label->setCaption(QStringLiteral("  "));
        // Comes after the caption, which fits the box anew while AutoSize is on.
        Label->resize(40, 30);
        // Grabs the parent and not the label, so that the picture includes what lies behind it.
        // For the 40 by 30 box the pixel read is the one at 20,15.
        const auto Seen = [&] {
            return Parent.grab(Label->geometry()).toImage().pixelColor(Label->width() / 2, Label->height() / 2);
        };
        QCOMPARE(Label->Color(), RGB(250, 200, 0));
        QCOMPARE(Seen(), QColor(250, 200, 0));
        Label->setTransparent(true);
        QVERIFY(Label->Transparent());
        QCOMPARE(Seen(), QColor(0, 0, 160));
    }

    // A deal gives each letter label another capital, narrower or wider
    // than the one before: the box shrinks to a narrow letter as it grows to
    // a wide one.
    void autoSizeFollowsEachNewCaption()
    {
        QWidget Parent;
        QFont Letters = Parent.font();
        Letters.setPixelSize(32);
        Parent.setFont(Letters);
        auto* Label = new TLabel(&Parent);
        QLabel Plain(&Parent);
        int Narrowed = 0;
        // A default QSize is invalid, which keeps the first caption from being counted as narrower
        // than nothing.
        QSize Last;
        // The order alternates: Г follows the wider Ш, Т the wider Ж, and the empty caption comes
        // after a letter, so the box must shrink several times as well as grow.
        for (const QString& Caption :
             { QStringLiteral("Ш"), QStringLiteral("Г"), QStringLiteral("Ж"), QStringLiteral("Т"),
               QStringLiteral("ЖШЩ"), QStringLiteral("Ю"), QString(), QStringLiteral("Щ") }) {
            Label->setCaption(Caption);
            Plain.setText(Caption);
            Plain.adjustSize();
            QCOMPARE(Label->size(), Plain.size());
            // Adds one when this caption is narrower than the last, going by the plain label's
            // widths, so a box that failed to shrink cannot distort the count.
            Narrowed += Last.isValid() && Plain.width() < Last.width();
            Last = Plain.size();
        }
        QVERIFY2(Narrowed > 0, "no caption was narrower than the one before it, so shrinking went untested");
    }
};

QTEST_MAIN(TestLabel)

#include "tst_label.moc"
