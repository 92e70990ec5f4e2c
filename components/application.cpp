// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"

#include "font_fallback.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QResource>
#include <QTranslator>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <malloc.h>
#include <sched.h>

TApplication* Application = nullptr;

namespace {

// The program's icon, the resource :/MAINICON, or none when the program
// has no such resource or it is not a picture. The resource holds raw
// pixels, made from the PNG at build time: width and height as two native
// 32-bit words, then premultiplied ARGB32 rows.
QIcon ProgramIcon()
{
    const QByteArray Data = QResource(QStringLiteral(":/MAINICON")).uncompressedData();
    constexpr qsizetype HeaderBytes = 2 * sizeof(std::uint32_t);
    constexpr std::uint32_t LargestSide = 1024;
    std::uint32_t Size[2] = {};
    if (Data.size() < HeaderBytes)
        return QIcon();
    std::memcpy(Size, Data.constData(), HeaderBytes);
    const auto [Width, Height] = Size;
    if (Width == 0 || Height == 0 || Width > LargestSide || Height > LargestSide
        || Data.size() != HeaderBytes + qsizetype(Width) * Height * 4)
        return QIcon();
    QImage Picture(int(Width), int(Height), QImage::Format_ARGB32_Premultiplied);
    const qsizetype RowBytes = qsizetype(Width) * 4;
    for (int Row = 0; Row < Picture.height(); ++Row)
        std::memcpy(Picture.scanLine(Row), Data.constData() + HeaderBytes + Row * RowBytes, RowBytes);
    return QIcon(QPixmap::fromImage(Picture));
}

// Loads the desktop's font configuration on a thread of its own while Qt
// connects to the display. Reading fontconfig's configuration files and
// font caches is the longest single step before a window's first frame,
// and it needs nothing of Qt's; Qt finds it loaded when it first asks for
// a font, after the loader has finished. On a single processor the two
// would only take turns, and where no thread can be started Qt loads it
// itself, as it always would.
class FontConfigurationLoader {
public:
    FontConfigurationLoader()
    {
        // On X11 Qt takes the desktop's startup notification out of the
        // environment as it connects, and fontconfig reads the environment
        // as it loads: the two must not overlap.
        if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID"))
            return;
        cpu_set_t Processors;
        if (sched_getaffinity(0, sizeof Processors, &Processors) != 0 || CPU_COUNT(&Processors) < 2)
            return;
        // The program's threads share one heap: a heap of the loader's own
        // would stay resident, with the loading's freed scraps, for the
        // rest of the run.
        mallopt(M_ARENA_MAX, 1);
        try {
            m_thread = std::thread(Load);
        } catch (const std::system_error&) {
        }
    }
    ~FontConfigurationLoader()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

private:
    static void Load()
    {
        // Qt sets the program's locale from the environment meanwhile; the
        // loader reads the configuration's numbers in a C locale of its own.
        const locale_t Own = newlocale(LC_ALL_MASK, "C", locale_t());
        if (Own)
            uselocale(Own);
        FcInit();
        if (Own) {
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(Own);
        }
    }

    std::thread m_thread;
};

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

// Keeps the application's font the desktop's. Qt stops taking the font
// from the desktop's theme once a program has set one, as the loading of a
// layout does for a moment: this takes it again whenever the theme
// changes.
class ThemeFont : public QObject {
public:
    ThemeFont() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::ThemeChange && Watched->isWindowType())
            QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return false;
    }
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
{
    if (!QApplication::instance()) {
        const FontConfigurationLoader Fonts;
        m_qtApplication = std::make_unique<ReportingApplication>(argc, argv);
    }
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

TApplication::LayoutFont::LayoutFont(TApplication& Owner)
{
    if (!Owner.m_layoutFont)
        return;
    if (!Owner.m_themeFont)
        Owner.m_themeFont = std::make_unique<ThemeFont>();
    m_restore = QGuiApplication::font();
    // Qt's own setFont, not QApplication's: that one would also drop the
    // fonts the desktop gives menus and message boxes of their own.
    QGuiApplication::setFont(*Owner.m_layoutFont);
}

TApplication::LayoutFont::~LayoutFont()
{
    if (m_restore)
        QGuiApplication::setFont(*m_restore);
}

void TApplication::Initialize()
{
    const QString Family = CyrillicFontFamily();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), Family);
    m_layoutFont = ApplicationFontIn(Family);
    QGuiApplication::setWindowIcon(ProgramIcon());
    InstallQtTranslation();
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    m_mainForm->Show();
    const int Status = QApplication::exec();
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // Qt's Wayland plugin can deadlock while it disconnects from the
        // compositor: one of its reader threads waits for a read that
        // another, already stopped, prepared and never finished. The window
        // is gone and there is nothing to save, so the program ends here
        // and lets the compositor drop the connection.
        delete m_mainForm;
        std::fflush(nullptr);
        std::_Exit(Status);
    }
}
