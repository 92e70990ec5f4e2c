// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "drop_form.h"
#include "font_fallback.h"

#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <memory>
#include <stdexcept>

namespace {

// The test's own layout, whose constructor fails, once it is loaded, when
// told to.
class LoadingForm : public TDropForm {
    Q_OBJECT

public:
    static inline bool Fail = false;

    LoadingForm()
    {
        if (std::exchange(Fail, false))
            throw std::runtime_error("the layout did not load");
    }
};

} // namespace

// The application's font is the desktop's before and after a window is
// made, whatever font the window's layout is loaded in: the
// menus and message boxes the program opens use it.
class TestApplicationFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        delete m_form;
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

        // The window's controls have their layout's fonts, and the word
        // line's own menu has the desktop's.
        QCOMPARE(QFontInfo(Created->Edit1->font()).family(), CyrillicFontFamily());
        const std::unique_ptr<QMenu> Menu(Created->Edit1->createStandardContextMenu());
        QCOMPARE(QFontInfo(Menu->font()).family(), QFontInfo(MenuBefore).family());
        QCOMPARE(QFontInfo(Menu->font()).pixelSize(), QFontInfo(MenuBefore).pixelSize());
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
