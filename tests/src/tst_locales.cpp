// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "test_window.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace TestWindow;

namespace {

QString AccessibleText(QObject* Object, QAccessible::Text Kind)
{
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
    return Interface ? Interface->text(Kind) : QStringLiteral("(no accessible interface)");
}

QPoint OnTile(int i)
{
    return PointIn(LetterLabels[i - 1], QPoint(LetterLabels[i - 1]->width() / 2, 12));
}

} // namespace

// The board under whatever locale CMake runs this in: a UTF-8 one, the C
// locale, none at all. The Cyrillic letters are dealt, dropped, read by a
// screen reader and named in the title bar alike under each.
class TestLocales : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Create(); }
    void cleanup()
    {
        const QString Found = CleanUp();
        QVERIFY2(Found.isEmpty(), qPrintable(Found));
    }

    void cyrillicLettersPlayAsUnderUtf8()
    {
        for (int i = 1; i <= LetterCount; ++i) {
            const QString Letter = LetterLabels[i - 1]->Caption();
            QVERIFY2(Letter.size() == 1 && Letter[0] >= u'А' && Letter[0] <= u'Я', qPrintable(Letter));
            QCOMPARE(AccessibleText(LetterLabels[i - 1], QAccessible::Name), Letter);
        }
        const QString Third = LetterLabels[2]->Caption();
        const QString Fifth = LetterLabels[4]->Caption();
        QSignalSpy Captions(Form1->window(), &QWidget::windowTitleChanged);

        Drag(OnTile(3), PointIn(Form1->Edit1));
        QCOMPARE(Captions.count(), 2);
        QCOMPARE(Captions.at(0).at(0).toString(), QStringLiteral(" вошли "));
        QCOMPARE(Form1->window()->windowTitle(), QStringLiteral(" покинули "));
        QCOMPARE(AccessibleText(Form1->Edit1, QAccessible::Value), Third);

        Drag(OnTile(5), PointIn(Form1->sg, QPoint(200, 18)));
        QAccessibleInterface* Strip = QAccessible::queryAccessibleInterface(Form1->sg);
        QVERIFY(Strip && Strip->childCount() >= 1);
        QCOMPARE(Strip->child(0)->text(QAccessible::Name), Fifth);
        QCOMPARE(Form1->sg->Cells(0, 0), Fifth);
    }
};

QTEST_MAIN(TestLocales)
#include "tst_locales.moc"
