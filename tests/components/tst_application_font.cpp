// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "drop_form.h"
#include "font_fallback.h"

#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// The fonts Qt's application had from the desktop before the layer's
// Initialize.
QFont DesktopFont;
QFont DesktopMenuFont;

} // namespace

// The layouts' "MS Sans Serif" stands in for itself in the controls alone:
// the application's font stays the desktop's, and so do the menus the
// program opens, such as the word line's own.
class TestApplicationFont : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { delete m_form; }

    void theStandInReachesTheControlsAlone()
    {
        TDropForm* Created = nullptr;
        Application->CreateForm(Created);
        m_form = Created;
        QCOMPARE(QGuiApplication::font(), DesktopFont);
        QCOMPARE(QApplication::font("QMenu"), DesktopMenuFont);

        QCOMPARE(QFontInfo(Created->Edit1->font()).family(), CyrillicFontFamily());
        const std::unique_ptr<QMenu> Menu(Created->Edit1->createStandardContextMenu());
        QCOMPARE(Menu->font(), DesktopMenuFont);
    }

private:
    QPointer<TForm> m_form;
};

// The application object comes first, as in the program, so that Qt's
// application is the one it makes.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    DesktopFont = QGuiApplication::font();
    DesktopMenuFont = QApplication::font("QMenu");
    Platform.Initialize();
    TestApplicationFont Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_application_font.moc"
