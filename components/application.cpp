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
#include <QMessageLogger>
#include <QPixmap>
#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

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

// The value of Qt's command-line option Name (-Name or --Name), the last
// one given, or nothing.
QString QtOption(int argc, char** argv, const char* Name)
{
    const QByteArray Single = QByteArray("-") + Name;
    const QByteArray Double = "-" + Single;
    QString Value;
    for (int i = 1; i + 1 < argc; ++i) {
        if (Single == argv[i] || Double == argv[i])
            Value = QString::fromLocal8Bit(argv[++i]);
    }
    return Value;
}

// The display a variable names, or what stands for it when it is not set:
// "the X display ":1"" or "an X display (DISPLAY is not set)".
QString DisplayNamed(const char* Variable, const char* Article, const char* Kind, const QString& Given = QString())
{
    const QString Name = Given.isEmpty() ? qEnvironmentVariable(Variable) : Given;
    if (Name.isEmpty())
        return QStringLiteral("%1 %2 display (%3 is not set)")
            .arg(QLatin1String(Article), QLatin1String(Kind), QLatin1String(Variable));
    return QStringLiteral("the %1 display \"%2\"").arg(QLatin1String(Kind), Name);
}

// The line that says the program found no window system to open its
// window on, naming the displays of the platforms Qt was told to try
// (-platform, else QT_QPA_PLATFORM) or, where it chooses itself, of X11
// and Wayland both; empty when it was told to try another kind of
// platform, whose own messages say more.
QString NoWindowSystemLine(int argc, char** argv)
{
    QString Platforms = QtOption(argc, argv, "platform");
    if (Platforms.isEmpty())
        Platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    bool X11 = Platforms.isEmpty();
    bool Wayland = Platforms.isEmpty();
    for (const QString& Platform : Platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString Name = Platform.section(u':', 0, 0);
        if (Name == QLatin1String("xcb"))
            X11 = true;
        else if (Name.startsWith(QLatin1String("wayland")))
            Wayland = true;
        else
            return QString();
    }
    QStringList Tried;
    if (X11)
        Tried << DisplayNamed("DISPLAY", "an", "X", QtOption(argc, argv, "display"));
    if (Wayland)
        Tried << DisplayNamed("WAYLAND_DISPLAY", "a", "Wayland");
    const QString Program = argc > 0 ? QString::fromLocal8Bit(argv[0]).section(u'/', -1) : QString();
    return QStringLiteral("%1 needs a graphical session, and could not open a window on %2\n")
        .arg(Program, Tried.join(QStringLiteral(" nor on ")));
}

// While Qt's application is made: what Qt says as it starts its platform,
// held back until the platform is up, and the program's own line in place
// of Qt's end where it finds no window system. Qt ends a program that can
// use none of the platforms it tries with a fatal message, after warnings
// about its plugins, and aborts: on a desktop's platforms that is nearly
// always a session without a display, or with one that does not answer,
// and GTK programs say so in a line and end with status 1. With Qt's
// switches that make warnings fatal, nothing is held, so that the message
// that ends the program is seen.
class PlatformStart {
public:
    PlatformStart(int argc, char** argv)
    {
        if (qEnvironmentVariableIsSet("QT_FATAL_WARNINGS") || qEnvironmentVariableIsSet("QT_FATAL_CRITICALS"))
            return;
        s_noWindowSystem = NoWindowSystemLine(argc, argv);
        s_previous = qInstallMessageHandler(Hold);
        m_installed = true;
    }

    ~PlatformStart()
    {
        if (m_installed)
            PassOn();
    }

    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

private:
    struct Message {
        QtMsgType Type;
        QByteArray File;
        int Line;
        QByteArray Function;
        QByteArray Category;
        QString Text;
    };

    static void Hold(QtMsgType Type, const QMessageLogContext& Context, const QString& Text)
    {
        if (Type == QtFatalMsg && !s_noWindowSystem.isEmpty()) {
            std::fputs(s_noWindowSystem.toLocal8Bit().constData(), stderr);
            std::exit(1);
        }
        if (Type == QtFatalMsg) {
            // Qt's own end, as it would have been.
            PassOn();
            s_previous(Type, Context, Text);
            return;
        }
        const std::lock_guard Lock(s_mutex);
        s_held.push_back({ Type, Context.file, Context.line, Context.function, Context.category, Text });
    }

    // Gives back Qt's handler, and passes on to it what was held.
    static void PassOn()
    {
        qInstallMessageHandler(s_previous);
        std::vector<Message> Held;
        {
            const std::lock_guard Lock(s_mutex);
            Held.swap(s_held);
        }
        // What the context left out stays left out.
        const auto Given = [](const QByteArray& Field) { return Field.isNull() ? nullptr : Field.constData(); };
        for (const Message& Each : Held) {
            const QMessageLogger Logger(Given(Each.File), Each.Line, Given(Each.Function), Given(Each.Category));
            const QByteArray Text = Each.Text.toUtf8();
            switch (Each.Type) {
            case QtDebugMsg:
                Logger.debug("%s", Text.constData());
                break;
            case QtInfoMsg:
                Logger.info("%s", Text.constData());
                break;
            case QtWarningMsg:
                Logger.warning("%s", Text.constData());
                break;
            default:
                Logger.critical("%s", Text.constData());
                break;
            }
        }
    }

    bool m_installed = false;
    static inline QtMessageHandler s_previous = nullptr;
    static inline QString s_noWindowSystem;
    static inline std::mutex s_mutex;
    static inline std::vector<Message> s_held;
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
{
    if (!QApplication::instance()) {
        const PlatformStart Start(argc, argv);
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
