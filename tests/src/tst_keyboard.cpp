// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "test_window.h"

#include "random.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace TestWindow;

namespace {

// Sends keys and input-method events to the main window and checks what they may change. init pins
// the random seed before the window is made, so the deals repeat and LettersOfDeal can tell which
// letters each deal must show. Outside a drag Enter deals and Escape closes, while other keys and
// composed text must leave text, selection, focus and tiles alone. During a drag typed and
// composed text reaches the word line, Enter does not deal and Escape only cancels.
constexpr std::uint32_t Seed = 4242;

// The letters of deal number Deal (1 for start-up's) when the window was
// created with Seed pinned.
QString LettersOfDeal(int Deal)
{
    // Replays the draws from the same seed and takes the last of them. Deal has to be at least 1,
    // since last() needs a list that is not empty.
    return DrawsFrom(Seed, Deal).Deals.last();
}

// Whether the control tells the platform it takes an input method now.
bool TakesInputMethod(QWidget* Control)
{
    QInputMethodQueryEvent Query(Qt::ImEnabled);
    // The control writes its answer into the event before sendEvent returns. An answer never given
    // is an invalid QVariant, which reads as false.
    QApplication::sendEvent(Control, &Query);
    return Query.value(Qt::ImEnabled).toBool();
}

// What an input method sends while composing é: the dead key's accent as
// half-typed text, then the composed letter.
void ComposeAcuteE(QWidget* Control)
{
    // The attribute puts the cursor after the one accent character; its length of 1 keeps the
    // cursor visible.
    QInputMethodEvent Preedit(QStringLiteral("´"), { { QInputMethodEvent::Cursor, 1, 1, QVariant() } });
    QApplication::sendEvent(Control, &Preedit);
    // This event has no half-typed text of its own, so the accent is taken away as é is committed.
    QInputMethodEvent Commit;
    Commit.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(Control, &Commit);
}

// Where the word line draws its caret; half-typed text moves it.
int CaretX()
{
    // The preedit is not part of Text(), so the caret's place is what shows that it is there.
    return Form1->Edit1->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

} // namespace

// The keyboard: Enter deals, Escape closes, and no other key, nor an input
// method, does anything outside a drag.
class TestKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Has to come before Create, because the start-up deal is drawn while the window is made.
        PinRandomizeSeed(Seed);
        Create();
    }

    void cleanup()
    {
        // Lifted before the check below, which returns from cleanup when it fails and would leave
        // the seed pinned.
        PinRandomizeSeed(std::nullopt);
        const QString Found = CleanUp();
        QVERIFY2(Found.isEmpty(), qPrintable(Found));
    }

    void otherKeysChangeNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        // The columns are declared int, and a row's values must match the column types exactly,
        // hence the casts throughout.
        const int None = Qt::NoModifier;
        QTest::newRow("Latin letter") << int(Qt::Key_A) << None << QStringLiteral("a");
        // Qt has no named constants for Cyrillic keys: the key code is the capital's code point,
        // Ж, while the text is the small letter typed.
        QTest::newRow("Cyrillic letter") << 0x0416 << None << QStringLiteral("ж");
        QTest::newRow("capital by Shift") << int(Qt::Key_K) << int(Qt::ShiftModifier) << QStringLiteral("K");
        QTest::newRow("digit") << int(Qt::Key_7) << None << QStringLiteral("7");
        QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << QStringLiteral("7");
        QTest::newRow("punctuation") << int(Qt::Key_Comma) << None << QStringLiteral(",");
        QTest::newRow("Space") << int(Qt::Key_Space) << None << QStringLiteral(" ");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << None << QStringLiteral("\b");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << None << QString();
        QTest::newRow("Tab") << int(Qt::Key_Tab) << None << QStringLiteral("\t");
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QString();
        QTest::newRow("Left") << int(Qt::Key_Left) << None << QString();
        QTest::newRow("Right") << int(Qt::Key_Right) << None << QString();
        QTest::newRow("Up") << int(Qt::Key_Up) << None << QString();
        QTest::newRow("Down") << int(Qt::Key_Down) << None << QString();
        QTest::newRow("Home") << int(Qt::Key_Home) << None << QString();
        QTest::newRow("End") << int(Qt::Key_End) << None << QString();
        // With Ctrl a letter's text is its place in the alphabet: A is 1, V is 22 or 0x16, Z is 26
        // or 0x1a.
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << QStringLiteral("\x01");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << QStringLiteral("\x16");
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << QString();
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << QStringLiteral("\x1a");
        QTest::newRow("Alt+letter") << int(Qt::Key_F) << int(Qt::AltModifier) << QStringLiteral("f");
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier) << QString();
        QTest::newRow("F1") << int(Qt::Key_F1) << None << QString();
        QTest::newRow("F10") << int(Qt::Key_F10) << None << QString();
        QTest::newRow("Menu key") << int(Qt::Key_Menu) << None << QString();
    }

    void otherKeysChangeNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        // Gives Ctrl+V and Shift+Insert something to paste; with an empty clipboard a paste could
        // go unnoticed.
        QGuiApplication::clipboard()->setText(QStringLiteral("ЛИСА"));
        TEdit* Edit1 = Form1->Edit1;
        Edit1->setText(QStringLiteral("КОТ"));
        // Selects the middle letter and leaves the caret at 2. Typing or deleting would change the
        // text, an arrow key or Ctrl+A the selection, so either kind of slip is caught below.
        Edit1->setSelection(1, 1);
        const QString Letters = TileLetters();

        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers), text);

        QCOMPARE(Edit1->Text(), QStringLiteral("КОТ"));
        QCOMPARE(Edit1->selectedText(), QStringLiteral("О"));
        QCOMPARE(Edit1->cursorPosition(), 2);
        // Tab and Shift+Tab would move the focus away from the word line.
        QCOMPARE(Form1->window()->focusWidget(), Edit1);
        // The Menu key would open the word line's context menu.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY(Form1->window()->isVisible());
        QCOMPARE(TileLetters(), Letters);
    }

    void enterDeals_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
        QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier);
    }

    void enterDeals()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Confirms the pinned seed took effect, so that a later mismatch points at Enter.
        QCOMPARE(TileLetters(), LettersOfDeal(1));
        // Hides a tile, fills the word line, hides the spare tile and fills a strip cell, so that
        // what Enter resets and what it keeps can both be seen.
        Drag(PointIn(LetterLabels[0], QPoint(5, 12)), PointIn(Form1->Edit1));
        Drag(PointIn(Form1->Edit2), PointIn(Form1->sg));
        const QString Strip = Form1->sg->Cells(0, 0);

        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"));

        // Exactly one deal further: a key handled twice would show deal 3.
        QCOMPARE(TileLetters(), LettersOfDeal(2));
        QVERIFY(LetterLabels[0]->Visible());
        QVERIFY(Form1->Edit2->Visible());
        QCOMPARE(Form1->Edit1->Text(), QString());
        // The strip survives a deal, with its letter and the empty cell after it, while the word
        // line is emptied and the hidden tiles return.
        QCOMPARE(Form1->sg->ColCount(), 2);
        QCOMPARE(Form1->sg->Cells(0, 0), Strip);
        QVERIFY(Form1->window()->isVisible());
    }

    void heldEnterDealsOnEveryRepeat()
    {
        Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        for (int Repeat = 0; Repeat < 3; ++Repeat)
            Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        // One call before the loop and three in it make four deals after the start-up one, 1 + 4 =
        // 5.
        QCOMPARE(TileLetters(), LettersOfDeal(5));
    }

    void escapeCloses_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::NoModifier);
        QTest::newRow("Shift+Escape") << int(Qt::ShiftModifier);
    }

    void escapeCloses()
    {
        QFETCH(int, modifiers);
        // Escape has to end the message loop as well as hide the window, so the key is sent from
        // inside a running loop with a limit of 5000 ms.
        QVERIFY2(RunEndsWithin(5000, [modifiers] { Key(Qt::Key_Escape, Qt::KeyboardModifiers(modifiers)); }),
                 "the message loop still ran 5 s after Escape");
        QVERIFY(!Form1->window()->isVisible());
    }

    void duringADragEscapeCancelsItAndOtherKeysGoTheirOrdinaryWay()
    {
        Press(PointIn(LetterLabels[4], QPoint(5, 12)));
        Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Still the start-up deal: Enter does not deal while a tile is being dragged.
        QCOMPARE(TileLetters(), LettersOfDeal(1));
        Key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        // The word line keeps the focus during a drag, so an ordinary key types into it.
        QCOMPARE(Form1->Edit1->Text(), QStringLiteral("x"));
        Key(Qt::Key_Escape);
        QVERIFY(!Form1->Dragging());
        QVERIFY(Form1->window()->isVisible());
        // The button was still down when Escape cancelled the drag. Letting go over the word line
        // must not add the tile's letter to the x.
        Release(PointIn(Form1->Edit1));
        QCOMPARE(Form1->Edit1->Text(), QStringLiteral("x"));

        // With the drag over, Escape closes the window again.
        Key(Qt::Key_Escape);
        QVERIFY(!Form1->window()->isVisible());
    }

    // Keys a layout composes, or an input method would take, come as key
    // events with no text: each key-down reaches OnShortCut once.
    void keysAnInputMethodWouldTakeReachOnShortCut_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("dead acute") << int(Qt::Key_Dead_Acute) << int(Qt::NoModifier);
        QTest::newRow("dead diaeresis") << int(Qt::Key_Dead_Diaeresis) << int(Qt::ShiftModifier);
        QTest::newRow("dead grave") << int(Qt::Key_Dead_Grave) << int(Qt::NoModifier);
        QTest::newRow("dead tilde") << int(Qt::Key_Dead_Tilde) << int(Qt::ShiftModifier);
        QTest::newRow("compose key") << int(Qt::Key_Multi_key) << int(Qt::NoModifier);
        QTest::newRow("input method switch") << int(Qt::Key_Hangul) << int(Qt::NoModifier);
    }

    void keysAnInputMethodWouldTakeReachOnShortCut()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Form1->Edit1->setText(QStringLiteral("КОТ"));
        // With the whole word selected, any text a key put in would replace it all, and any key
        // that moved the caret would drop the selection.
        Form1->Edit1->selectAll();
        int Calls = 0;
        connect(Form1, &TForm::OnShortCut, this, [&Calls](TWMKey&, bool&) { ++Calls; });

        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Calls, 1);
        Key(Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
        // The plain letter after a dead key is reported by itself, neither swallowed nor composed
        // with the key before it.
        QCOMPARE(Calls, 2);
        QCOMPARE(Form1->Edit1->Text(), QStringLiteral("КОТ"));
        QCOMPARE(Form1->Edit1->selectedText(), QStringLiteral("КОТ"));

        // Enter deals and Escape closes right after such a key.
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Deal 2 means that Enter dealt once and the key before it dealt nothing.
        QCOMPARE(TileLetters(), LettersOfDeal(2));
        Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        Key(Qt::Key_Escape);
        QVERIFY(!Form1->window()->isVisible());
    }

    void inputMethodChangesNothingOutsideADrag_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("word line") << QStringLiteral("Edit1");
        QTest::newRow("spare tile") << QStringLiteral("Edit2");
        QTest::newRow("letter strip") << QStringLiteral("sg");
    }

    void inputMethodChangesNothingOutsideADrag()
    {
        QFETCH(QString, name);
        // The rows hold object names, so each has to match a child of Form1.
        auto* Control = Form1->findChild<QWidget*>(name);
        Form1->Edit1->setText(QStringLiteral("КОТ"));
        Form1->Edit1->setSelection(1, 1);
        Control->setFocus();
        // Leaving the word line drops its selection, as in any window.
        const QString Selected = Form1->Edit1->selectedText();
        // Taken after the focus has moved, since focus and selection are drawn too and would
        // otherwise count as a change.
        const QImage Before = Form1->window()->grab().toImage();

        QVERIFY(!TakesInputMethod(Control));
        // Sent straight to the control although it has just said it takes no input method:
        // refusing the query is not enough, the event itself has to be without effect.
        QInputMethodEvent Preedit(QStringLiteral("にほん"), { { QInputMethodEvent::Cursor, 3, 1, QVariant() } });
        QApplication::sendEvent(Control, &Preedit);
        // The half-typed text is drawn but never in Text(), so only the picture can show whether
        // it was ignored.
        QCOMPARE(Form1->window()->grab().toImage(), Before);
        ComposeAcuteE(Control);

        QCOMPARE(Form1->Edit1->Text(), QStringLiteral("КОТ"));
        QCOMPARE(Form1->Edit1->selectedText(), Selected);
        QCOMPARE(Form1->Edit2->Text(), QStringLiteral("А"));
        QCOMPARE(Form1->sg->Cells(0, 0), QString());
        QCOMPARE(Form1->window()->grab().toImage(), Before);
    }

    void duringADragAnInputMethodWorksAsInAnyWindow()
    {
        Form1->Edit1->setText(QStringLiteral("КОТ"));
        // Measured before the drag, with the caret after the last letter, as the place it has to
        // come back to.
        const int Caret = CaretX();
        Press(PointIn(LetterLabels[2], QPoint(5, 12)));
        // Starting the drag is what turns the input method on for the word line; the release below
        // turns it off again.
        QVERIFY(TakesInputMethod(Form1->Edit1));
        ComposeAcuteE(Form1->Edit1);
        QCOMPARE(Form1->Edit1->Text(), QStringLiteral("КОТé"));

        // Text still half-typed when the drag ends is not left drawn.
        Form1->Edit1->setText(QStringLiteral("КОТ"));
        QInputMethodEvent Preedit(QStringLiteral("´"), { { QInputMethodEvent::Cursor, 1, 1, QVariant() } });
        QApplication::sendEvent(Form1->Edit1, &Preedit);
        // Shows that the accent really was drawn. Otherwise the caret's return after the release
        // would prove nothing.
        QVERIFY(CaretX() > Caret);
        // Ends the drag on the strip, so the word line's text is not changed by a dropped letter.
        Release(PointIn(Form1->sg));
        QVERIFY(!TakesInputMethod(Form1->Edit1));
        QCOMPARE(CaretX(), Caret);
        QCOMPARE(Form1->Edit1->Text(), QStringLiteral("КОТ"));
    }

    void contextMenuKeepsItsOwnKeys()
    {
        Form1->Edit1->setText(QStringLiteral("КОТ"));
        bool MenuSeen = false;
        // Queued before the press, because the menu runs its own loop inside the press and the
        // call returns only once the menu is closed. The timer fires in that loop.
        QTimer::singleShot(0, this, [&MenuSeen] {
            auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            MenuSeen = Menu != nullptr;
            if (Menu)
                QTest::keyClick(Menu, Qt::Key_Escape);
        });
        Press(PointIn(Form1->Edit1), Qt::RightButton);
        Release(PointIn(Form1->Edit1), Qt::RightButton);
        // Without this the test would also pass if no menu had come up.
        QVERIFY(MenuSeen);
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        // The menu took the Escape; had it reached the form outside a drag, the window would have
        // closed.
        QVERIFY(Form1->window()->isVisible());
        QCOMPARE(Form1->Edit1->Text(), QStringLiteral("КОТ"));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
