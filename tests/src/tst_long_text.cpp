// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace TestWindow;

namespace {

// Cyrillic letters, upper and lower case, Length of them.
QString LongText(int Length)
{
    QString Text(Length, Qt::Uninitialized);
    for (int i = 0; i < Length; ++i)
        Text[i] = QChar(u'А' + i % 64);
    return Text;
}

// Text on the clipboard, and Paste from Edit's menu, as a user does it.
bool Paste(QLineEdit* Edit, const QString& Text)
{
    QGuiApplication::clipboard()->setText(Text);
    Press(PointIn(Edit), Qt::RightButton);
    Release(PointIn(Edit), Qt::RightButton);
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!Menu)
        return false;
    const QList<QAction*> Items = Menu->actions();
    const auto Item = std::find_if(Items.begin(), Items.end(), [](const QAction* Action) {
        return Action->text().startsWith(QLatin1String("&Paste"));
    });
    if (Item == Items.end())
        return false;
    QTest::mouseClick(Menu->windowHandle(), Qt::LeftButton, {}, Menu->actionGeometry(*Item).center());
    return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); });
}

QPoint OnFirstTile()
{
    return PointIn(LetterLabels[0], QPoint(LetterLabels[0]->width() / 2, 8));
}

// Milliseconds to paste Length characters into both edit boxes and drop a
// tile and the spare tile, in a fresh window; the median of a few tries.
qint64 PasteAndDrop(int Length)
{
    const QString Text = LongText(Length);
    QList<qint64> Times;
    for (int Try = 0; Try < 5; ++Try) {
        Create();
        QElapsedTimer Clock;
        Clock.start();
        const bool Pasted = Paste(Form1->Edit1, Text);
        Drag(OnFirstTile(), PointIn(Form1->Edit1));
        Paste(Form1->Edit2, Text);
        Drag(Form1->Edit2, Form1->sg);
        Times << Clock.elapsed();
        Destroy();
        if (!Pasted)
            return -1;
    }
    std::sort(Times.begin(), Times.end());
    return Times[Times.size() / 2];
}

} // namespace

// Very long text pasted into the word line or the spare tile and then
// dropped: the edit box's limit bounds it everywhere it goes, and the time
// it takes does not grow with what was pasted.
class TestLongText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        const QString Found = CleanUp();
        QVERIFY2(Found.isEmpty(), qPrintable(Found));
    }

    void pastedTextIsCutToTheEditBoxLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("just over the limit") << 32768;
        QTest::newRow("a million characters") << 1000000;
    }

    void pastedTextIsCutToTheEditBoxLimit()
    {
        QFETCH(int, length);
        const QString Text = LongText(length);
        Create();
        TEdit* Edit1 = Form1->Edit1;
        TEdit* Edit2 = Form1->Edit2;
        const int Limit = Edit1->maxLength();
        QCOMPARE(Edit2->maxLength(), Limit);

        QVERIFY2(Paste(Edit1, Text), "the word line's menu did not paste and close within 5 s");
        QCOMPARE(Edit1->Text(), Text.left(Limit));
        // A full word line takes no more letters, and the tile stays.
        Drag(OnFirstTile(), PointIn(Edit1));
        QCOMPARE(Edit1->Text(), Text.left(Limit));
        QVERIFY(LetterLabels[0]->Visible());
        // With room for one more letter, the tile goes in.
        Edit1->setText(Text.left(Limit - 1));
        const QString Letter = LetterLabels[0]->Caption();
        Drag(OnFirstTile(), PointIn(Edit1));
        QCOMPARE(Edit1->Text(), Text.left(Limit - 1) + Letter);
        QVERIFY(!LetterLabels[0]->Visible());

        Key(Qt::Key_Return);
        QVERIFY2(Paste(Edit2, Text), "the spare tile's menu did not paste and close within 5 s");
        // Pasted after the А, where the caret stands.
        QCOMPARE(Edit2->Text(), (QStringLiteral("А") + Text).left(Limit));
        Drag(Edit2, Edit1);
        QCOMPARE(Edit1->Text(), Edit2->Text());
        Key(Qt::Key_Return);
        Drag(Edit2, Form1->sg);
        QCOMPARE(Form1->sg->Cells(0, 0), Edit2->Text());
        QCOMPARE(Form1->sg->ColCount(), 2);
        QVERIFY(!Edit2->Visible());
    }

    void pastingMoreThanFitsTakesNoLonger()
    {
        // Past the limit only the clipboard grows; what the program
        // handles stays the same.
        const qint64 AtTwice = PasteAndDrop(2 * 32767);
        const qint64 AtAMillion = PasteAndDrop(1000000);
        QVERIFY2(AtTwice >= 0 && AtAMillion >= 0, "no menu to paste from");
        QVERIFY2(AtAMillion < 4 * std::max<qint64>(AtTwice, 10),
                 qPrintable(QStringLiteral("%1 ms for twice the limit, %2 ms for a million characters")
                                .arg(AtTwice)
                                .arg(AtAMillion)));
    }
};

QTEST_MAIN(TestLongText)
#include "tst_long_text.moc"
