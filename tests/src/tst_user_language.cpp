// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "random.h"
#include "test_window.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestWindow;

namespace {

// The word line's menu as Qt's translation for Language has it, the
// shortcuts left out; English for a language Qt has no translation for.
QStringList MenuIn(QLocale::Language Language)
{
    switch (Language) {
    case QLocale::Russian:
        return { u"&Отменить действие"_s, u"&Повторить действие"_s, u""_s, u"&Вырезать"_s, u"&Копировать"_s, u"В&ставить"_s,
            u"Удалить"_s, u""_s, u"Выделить всё"_s };
    case QLocale::German:
        return { u"&Rückgängig"_s, u"Wieder&herstellen"_s, u""_s, u"&Ausschneiden"_s, u"&Kopieren"_s, u"Einf&ügen"_s, u"Löschen"_s, u""_s,
            u"Alles auswählen"_s };
    case QLocale::Hebrew:
        return { u"&בטל"_s, u"בצע &שוב"_s, u""_s, u"&גזור"_s, u"הע&תק"_s, u"ה&דבק"_s, u"מחק"_s, u""_s, u"בחר הכל"_s };
    default:
        return { u"&Undo"_s, u"&Redo"_s, u""_s, u"Cu&t"_s, u"&Copy"_s, u"&Paste"_s, u"Delete"_s, u""_s, u"Select All"_s };
    }
}

// The labels of the menu's entries, separators as empty ones.
QStringList Labels(const QMenu* Menu)
{
    QStringList Found;
    for (const QAction* Action : Menu->actions())
        Found << Action->text().section(u'\t', 0, 0);
    return Found;
}

} // namespace

// Qt's own texts follow the user's locale; the program's own do not. Run
// once for each locale CMake sets.
class TestUserLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Create(); }
    void cleanup() { Destroy(); }

    void wordLineMenuSpeaksTheUsersLanguage()
    {
        Form1->Edit1->setText(QStringLiteral("КОТ"));
        Press(PointIn(Form1->Edit1), Qt::RightButton);
        Release(PointIn(Form1->Edit1), Qt::RightButton);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QStringList Seen = Labels(Menu);
        Menu->close();

        QCOMPARE(Seen, MenuIn(QLocale().language()));
        QCOMPARE(Form1->Edit1->Text(), QStringLiteral("КОТ"));
    }

    // Qt takes a right-to-left language's translation as the word to mirror
    // every window; this one stays as designed.
    void programsOwnTextsAndLayoutStayAsDesigned()
    {
        QCOMPARE(Form1->Caption(), QStringLiteral("Form1"));
        QCOMPARE(Form1->Edit2->Text(), QStringLiteral("А"));
        // The letters of boards from a pinned seed, the same in every run.
        constexpr std::uint32_t LetterSeed = 20270101;
        Destroy();
        PinRandomizeSeed(LetterSeed);
        Create();
        PinRandomizeSeed(std::nullopt);
        for (int Deal = 0; Deal < 10; ++Deal) {
            for (const TLabel* Label : LetterLabels) {
                const QString Letter = Label->Caption();
                QVERIFY2(Letter.size() == 1 && Letter >= u"А" && Letter <= u"Я", qPrintable(Letter));
            }
            DealLetters();
        }
        for (const QWidget* Control : { Form1->window(), static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form1->Edit1),
                 static_cast<QWidget*>(Form1->Edit2), static_cast<QWidget*>(Form1->sg) }) {
            QVERIFY2(Control->layoutDirection() == Qt::LeftToRight, Control->metaObject()->className());
        }
        QCOMPARE(Form1->sg->CellRect(0, 0).left(), 0);
    }
};

QTEST_MAIN(TestUserLanguage)
#include "tst_user_language.moc"
