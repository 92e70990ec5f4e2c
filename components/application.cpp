// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"

#include "font_fallback.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif


TApplication* Application = nullptr;

namespace {

// The program's icon, the PNG picture in the resource :/MAINICON, or none
// when the program has no such resource or it is not a PNG picture.
QIcon ProgramIcon()
{
    return QIcon(QPixmap(QStringLiteral(":/MAINICON"), "PNG"));
}

// What a report says about an error: a standard exception's own message,
// or a plain sentence for anything else thrown.
QString ErrorMessage(const std::exception_ptr& Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& Exception) {
        return QString::fromUtf8(Exception.what());
    } catch (...) {
        return QStringLiteral("An unknown error happened.");
    }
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
            TApplication::HandleException();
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

// The reports of errors waiting to be shown, and the one on the screen.
class ErrorReports : public QObject {
public:
    explicit ErrorReports(const TApplication& Owner)
        : m_owner(Owner)
    {
    }

    void Add(const QString& Message)
    {
        m_waiting.push_back(Message);
        ShowNextLater();
    }

private:
    // Shown from the message loop, never from inside the dispatch of the
    // event whose handler failed: that event is finished first.
    void ShowNextLater()
    {
        if (m_shown || m_showScheduled || m_waiting.empty())
            return;
        m_showScheduled = true;
        QMetaObject::invokeMethod(this, &ErrorReports::ShowNext, Qt::QueuedConnection);
    }

    void ShowNext()
    {
        m_showScheduled = false;
        if (m_shown || m_waiting.empty())
            return;
        const TForm* MainForm = m_owner.MainForm();
        auto* Box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), m_waiting.front(),
            QMessageBox::Ok, MainForm ? MainForm->window() : nullptr);
        m_waiting.pop_front();
        // A message is shown as it is, even one that looks like markup.
        Box->setTextFormat(Qt::PlainText);
        Box->setWindowModality(Qt::ApplicationModal);
        Box->setAttribute(Qt::WA_DeleteOnClose);
        // Closed, or gone with the main form: the next one may come. Queued,
        // as the box is still half there while it says it is destroyed.
        connect(Box, &QObject::destroyed, this, &ErrorReports::ShowNext, Qt::QueuedConnection);
        m_shown = Box;
        Box->show();
    }

    const TApplication& m_owner;
    std::deque<QString> m_waiting;
    QPointer<QMessageBox> m_shown;
    bool m_showScheduled = false;
};

TApplication::TApplication(int& argc, char** argv)
{
    if (!QApplication::instance())
        m_qtApplication = std::make_unique<ReportingApplication>(argc, argv);
    m_errors = std::make_unique<ErrorReports>(*this);
    Application = this;
}

TApplication::~TApplication()
{
    delete m_mainForm;
    if (Application == this)
        Application = nullptr;
}

void TApplication::HandleException()
{
    const std::exception_ptr Error = std::current_exception();
    if (!Error)
        return;
    if (!Application) {
        qCritical("%s", qUtf8Printable(ErrorMessage(Error)));
        return;
    }
    Application->m_errors->Add(ErrorMessage(Error));
}

void TApplication::Initialize()
{
    const QString Family = CyrillicFontFamily();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), Family);
    QGuiApplication::setWindowIcon(ProgramIcon());
    InstallQtTranslation();
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    m_mainForm->Show();
    const int Status = QApplication::exec();
    // Qt's Wayland plugin (seen with Qt 6.4.2, on every name it goes by:
    // "wayland", "wayland-egl", ...) can deadlock while it disconnects from
    // the compositor: one of its reader threads waits for a read that
    // another, already stopped, prepared and never finished. Take this out
    // and run the Wayland end-to-end tests on a loaded machine to see it:
    // 6 runs in 16 then left the program hanging with no window. The
    // window is gone and there is nothing to save, so the program ends here
    // and lets the compositor drop the connection.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        delete m_mainForm;
        std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
        // The leak check that the exit would skip.
        __lsan_do_leak_check();
#endif
        std::_Exit(Status);
    }
}
