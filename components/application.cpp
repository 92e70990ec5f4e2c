// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"

#include "font_fallback.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

TApplication* Application = nullptr;

namespace {

// The program's icon, the PNG picture in the resource :/MAINICON, or none
// when the program has no such resource or it is not a PNG picture.
//
// The reader is told the format and not to guess one
// (QImageReader::setAutoDetectImageFormat). Guessing loads every image
// format plugin installed and asks each whether it reads PNG, so the
// start-up would pay for every format that the desktop's other Qt programs
// brought in. Measured on Qt 6.4.2 in paired runs of the start-up bench:
// with the image format plugins of Qt's SVG and image formats modules
// installed, 9 % of the start-up time and 12 M of 91 M instructions; with
// only the plugins that Qt's GUI library ships, 2 M of 81 M.
QIcon ProgramIcon()
{
    const QString Resource = QStringLiteral(":/MAINICON");
    // Without the resource the reader would warn that it cannot open it.
    if (!QFile::exists(Resource))
        return {};
    QImageReader Reader(Resource, "png");
    Reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImageReader(&Reader));
}

// Qt's application, where an exception that leaves an event handler ends
// up: it is reported, and the event counts as handled.
class ReportingApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* Receiver, QEvent* Event) override
    {
        try {
            return QApplication::notify(Receiver, Event);
        } catch (...) {
            HandleException();
            return true;
        }
    }
};

// Qt's own texts, such as the edit boxes' menu, in the user's language
// where Qt has a translation for it, and in English where it has none.
void InstallQtTranslation()
{
    auto* Translator = new QTranslator(qApp);
    if (Translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(Translator);
    else
        delete Translator;
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
{
    if (!QApplication::instance())
        m_qtApplication = std::make_unique<ReportingApplication>(argc, argv);
    // Reports go on the main form's window, once there is one.
    m_errors = std::make_unique<ErrorReport>([this] { return m_mainForm ? m_mainForm->window() : nullptr; });
    Application = this;
}

TApplication::~TApplication()
{
    delete m_mainForm;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    const QString Family = CyrillicFontFamily();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), Family);
    QGuiApplication::setWindowIcon(ProgramIcon());
    InstallQtTranslation();
}

int TApplication::Run()
{
    if (!m_mainForm)
        return 0;
    m_mainForm->Show();
    const int Status = QApplication::exec();
    // Qt's Wayland plugin (on every name it goes by: "wayland",
    // "wayland-egl", ...) can deadlock as it disconnects from the
    // compositor: the main thread waits in ~QWaylandDisplay for the plugin's
    // event thread, which waits in wl_display_read_events for a read that
    // another reader, already stopped, prepared and never finished. Seen
    // with Qt 6.4.2, 6.8.2 and 6.11.2: with this taken out, ending the
    // program with Escape on weston, four to seven sessions side by side on
    // a loaded machine, left it hanging there with no window in 6 runs of
    // 670 on 6.4.2, 3 of 300 on 6.8.2 and 1 of 300 on 6.11.2. The window is
    // gone and there is nothing to save, so the program ends here and lets
    // the compositor drop the connection.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        delete m_mainForm;
        std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
        // The leak check that the exit would skip.
        __lsan_do_leak_check();
#endif
        std::_Exit(Status);
    }
    return Status;
}
