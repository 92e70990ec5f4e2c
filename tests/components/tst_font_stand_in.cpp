// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "edit.h"
#include "font_fallback.h"
#include "label.h"
#include "string_grid.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include <memory>

namespace {

const QString Whole = QStringLiteral("Bukvy Test Sans");
const QString WithoutYa = QStringLiteral("Bukvy Test Sans Without Ya");
const QString WithoutA = QStringLiteral("Bukvy Test Sans Without A");

} // namespace

// The family that stands in for the layouts' "MS Sans Serif", on a desktop
// of the tests' own fonts (test_support/fonts): the stand-in looked for
// first lacks Я, one font lacks А, one has the whole alphabet, and the
// desktop's sans is the one without А. Only a font with every capital
// stands in, and the controls are drawn in that family, not the desktop's.
class TestFontStandIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QStringList Families = QFontDatabase::families();
        for (const QString& Family : { Whole, WithoutYa, WithoutA })
            QVERIFY2(
                Families.contains(Family),
                qPrintable(QStringLiteral("%1 is not installed: this test runs with FONTCONFIG_FILE naming the tests' "
                                          "fonts.conf; it found %2")
                               .arg(Family, Families.join(QStringLiteral(", ")))));
    }

    void aFontDrawsTheCapitalsOnlyWithAllOfThem_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("draws");
        QTest::newRow("the whole alphabet") << Whole << true;
        QTest::newRow("without Я") << WithoutYa << false;
        QTest::newRow("without А") << WithoutA << false;
    }

    void aFontDrawsTheCapitalsOnlyWithAllOfThem()
    {
        QFETCH(QString, family);
        QFETCH(bool, draws);
        QCOMPARE(DrawsCyrillicCapitals(family), draws);
    }

    void standInIsTheFontWithEveryCapital()
    {
        // DejaVu Sans, looked for first, is found as the font without Я.
        QFont Preferred;
        Preferred.setFamily(QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontInfo(Preferred).family(), WithoutYa);
        QCOMPARE(CyrillicFontFamily(), Whole);
    }

    void controlsAreDrawnInTheStandInNotTheDesktopsSans()
    {
        // A name no font here has is drawn in the desktop's sans; the
        // layouts' name must not be taken for such a name.
        QFont Unknown;
        Unknown.setFamily(QStringLiteral("A family no one has"));
        QVERIFY2(QFontInfo(Unknown).family() != CyrillicFontFamily(),
                 qPrintable(QStringLiteral("the desktop's sans is the stand-in, %1: the test can tell nothing")
                                .arg(CyrillicFontFamily())));

        QWidget Window;
        auto* Label = new TLabel(&Window);
        auto* Edit = new TEdit(&Window);
        auto* Grid = new TStringGrid(&Window);
        for (TFont* Font : { &Label->Font, &Edit->Font, &Grid->Font }) {
            Font->setName(QStringLiteral("MS Sans Serif"));
            // The name a control answers is the family it is drawn in. Qt
            // keeps a stand-in's name in lower case, and matches fonts
            // whatever their case.
            QVERIFY2(Font->Name().compare(CyrillicFontFamily(), Qt::CaseInsensitive) == 0,
                     qPrintable(QStringLiteral("the control answers %1, and is drawn in %2")
                                    .arg(Font->Name(), CyrillicFontFamily())));
        }
        for (const QWidget* Control :
             { static_cast<QWidget*>(Label), static_cast<QWidget*>(Edit), static_cast<QWidget*>(Grid) })
            QCOMPARE(QFontInfo(Control->font()).family(), CyrillicFontFamily());
    }
};

// The application object comes first, as in the program: it chooses the
// stand-in.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    Platform.Initialize();
    TestFontStandIn Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_font_stand_in.moc"
