// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "drop_form.h"
#include "font_fallback.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <memory>
#include <stdexcept>

namespace {

// The test's own layout, which notes the application's font once it is
// loaded, and whose constructor then fails when told to.
class LoadingForm : public TDropForm {
    Q_OBJECT

public:
    static inline bool Fail = false;
    static inline QFont FontWhileMade;

    LoadingForm()
    {
        FontWhileMade = QGuiApplication::font();
        if (std::exchange(Fail, false))
            throw std::runtime_error("the layout did not load");
    }
};

} // namespace

// The application's font is the desktop's before, while and after a
// window is made, whatever font the window's layout is loaded in: the
// menus and message boxes the program opens use it.
class TestApplicationFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        delete m_form;
        // As the desktop gives it: the font of Qt's platform theme.
        QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }

    void creatingAWindowLeavesTheApplicationFont_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("the window is made") << false;
        QTest::newRow("its constructor fails") << true;
    }

    void creatingAWindowLeavesTheApplicationFont()
    {
        QFETCH(bool, fail);
        const QFont Before = QGuiApplication::font();
        const QFont MenuBefore = QApplication::font("QMenu");
        LoadingForm::Fail = fail;
        LoadingForm* Created = nullptr;
        if (fail) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, Application->CreateForm(Created));
            QCOMPARE(QGuiApplication::font(), Before);
            return;
        }
        Application->CreateForm(Created);
        m_form = Created;
        QCOMPARE(QGuiApplication::font(), Before);
        QCOMPARE(QApplication::font("QMenu"), MenuBefore);
        // While it was made: the font the check of the stand-in used, whose
        // font engine the line edits' first lines share.
        QCOMPARE(LoadingForm::FontWhileMade, ApplicationFontIn(CyrillicFontFamily()));

        // The window's controls have their layout's fonts, and the word
        // line's own menu has the desktop's.
        QCOMPARE(QFontInfo(Created->Edit1->font()).family(), CyrillicFontFamily());
        const std::unique_ptr<QMenu> Menu(Created->Edit1->createStandardContextMenu());
        QCOMPARE(QFontInfo(Menu->font()).family(), QFontInfo(MenuBefore).family());
        QCOMPARE(QFontInfo(Menu->font()).pixelSize(), QFontInfo(MenuBefore).pixelSize());
    }

    // Qt takes the font from the desktop's theme again, when the theme
    // changes, only for programs that never set one themselves.
    void applicationFontFollowsTheDesktopsThemeAfterAWindowIsMade()
    {
        LoadingForm* Created = nullptr;
        Application->CreateForm(Created);
        m_form = Created;
        m_form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form->window()));
        const QFont Desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        // The desktop's theme changes; Qt itself would keep the font it had.
        QFont Stale(QStringLiteral("Serif"));
        Stale.setPixelSize(Desktop.pixelSize() > 0 ? Desktop.pixelSize() + 7 : 31);
        QGuiApplication::setFont(Stale);
        QEvent ThemeChange(QEvent::ThemeChange);
        QCoreApplication::sendEvent(m_form->window()->windowHandle(), &ThemeChange);
        QCOMPARE(QGuiApplication::font(), Desktop);
    }

private:
    QPointer<TForm> m_form;
};

// The application object comes first, as in the program, so that Qt's
// application is the one it makes.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    Platform.Initialize();
    TestApplicationFont Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_application_font.moc"
