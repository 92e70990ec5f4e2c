// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "random.h"
#include "test_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;
using namespace TestWindow;

namespace {

// The word line's menu in Qt's own English, the shortcuts left out.
const QStringList EnglishMenu
    = { u"&Undo"_s, u"&Redo"_s, u""_s, u"Cu&t"_s, u"&Copy"_s, u"&Paste"_s, u"Delete"_s, u""_s, u"Select All"_s };

// The file of Qt's own texts installed for the locale, for its language
// and country or for its language alone; empty where Qt has none.
QString QtTranslationFor(const QLocale& Locale)
{
    const QDir Translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    for (const QString& Name : { Locale.name(), Locale.name().section(u'_', 0, 0) }) {
        const QString File = Translations.filePath(u"qtbase_"_s + Name + u".qm"_s);
        if (QFileInfo::exists(File))
            return File;
    }
    return {};
}

// The word line's menu as Translator has it, English where it has no text.
QStringList MenuIn(const QTranslator& Translator)
{
    QStringList Menu;
    for (const QString& English : EnglishMenu) {
        const QString Translated
            = English.isEmpty() ? QString() : Translator.translate("QLineEdit", qPrintable(English));
        Menu << (Translated.isEmpty() ? English : Translated);
    }
    return Menu;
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

// Qt's own texts follow the user's locale, as far as the translations
// installed with Qt have them; the program's own do not. Run once for each
// locale CMake sets. Which languages Qt has texts for grows from release to
// release, so what the menu should say comes from the files installed.
class TestUserLanguage : public QObject {
    Q_OBJECT

    QString m_translation;
    QTranslator m_expected;

private Q_SLOTS:
    void initTestCase()
    {
        const QString Locale = QLocale().name();
        m_translation = QtTranslationFor(QLocale());
        if (m_translation.isEmpty()) {
            qInfo("Qt %s has no translation for %s in %s: the menu should be in English", qVersion(),
                  qPrintable(Locale), qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        } else {
            QVERIFY2(m_expected.load(m_translation), qPrintable(m_translation));
            qInfo("Qt %s has a translation for %s: %s", qVersion(), qPrintable(Locale), qPrintable(m_translation));
        }
    }

    void init() { Create(); }
    void cleanup() { Destroy(); }

    void wordLineMenuSpeaksTheUsersLanguage()
    {
        // CMake names one locale that Qt has no texts for; once a Qt release
        // brings some, that run no longer shows the menu without them.
        if (qEnvironmentVariableIsSet("BUKVY_EXPECT_NO_QT_TRANSLATION") && !m_translation.isEmpty())
            QSKIP(qPrintable(
                u"Qt "_s + QString::fromLatin1(qVersion()) + u" has a translation for "_s + QLocale().name()
                + u", so this run cannot show the menu where Qt has none: give it another locale in tests/CMakeLists.txt"_s));
        Form1->Edit1->setText(QStringLiteral("КОТ"));
        Press(PointIn(Form1->Edit1), Qt::RightButton);
        Release(PointIn(Form1->Edit1), Qt::RightButton);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QStringList Seen = Labels(Menu);
        Menu->close();

        QCOMPARE(Seen, MenuIn(m_expected));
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
        for (const QWidget* Control :
             { Form1->window(), static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form1->Edit1),
               static_cast<QWidget*>(Form1->Edit2), static_cast<QWidget*>(Form1->sg) }) {
            QVERIFY2(Control->layoutDirection() == Qt::LeftToRight, Control->metaObject()->className());
        }
        QCOMPARE(Form1->sg->CellRect(0, 0).left(), 0);
    }
};

QTEST_MAIN(TestUserLanguage)
#include "tst_user_language.moc"
