// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "error_report.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include <exception>
#include <utility>

namespace {

ErrorReport* TheReport = nullptr;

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

} // namespace

ErrorReport::ErrorReport(std::function<QWidget*()> Owner)
    : m_owner(std::move(Owner))
{
    TheReport = this;
}

ErrorReport::~ErrorReport()
{
    if (TheReport == this)
        TheReport = nullptr;
}

ErrorReport* ErrorReport::Current()
{
    return TheReport;
}

void ErrorReport::Add(const QString& Message)
{
    m_waiting.push_back(Message);
    ShowNextLater();
}

// Shown from the message loop, never from inside the dispatch of the
// event whose handler failed: that event is finished first.
void ErrorReport::ShowNextLater()
{
    if (m_shown || m_showScheduled || m_waiting.empty())
        return;
    m_showScheduled = true;
    QMetaObject::invokeMethod(this, &ErrorReport::ShowNext, Qt::QueuedConnection);
}

void ErrorReport::ShowNext()
{
    m_showScheduled = false;
    if (m_shown || m_waiting.empty())
        return;
    auto* Box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), m_waiting.front(),
                                QMessageBox::Ok, m_owner());
    m_waiting.pop_front();
    // A message is shown as it is, even one that looks like markup.
    Box->setTextFormat(Qt::PlainText);
    Box->setWindowModality(Qt::ApplicationModal);
    Box->setAttribute(Qt::WA_DeleteOnClose);
    // Closed, or gone with its window: the next one may come. Queued, as
    // the box is still half there while it says it is destroyed.
    connect(Box, &QObject::destroyed, this, &ErrorReport::ShowNext, Qt::QueuedConnection);
    m_shown = Box;
    Box->show();
}

void HandleException()
{
    const std::exception_ptr Error = std::current_exception();
    if (!Error)
        return;
    if (ErrorReport* Report = ErrorReport::Current())
        Report->Add(ErrorMessage(Error));
    else
        qCritical("%s", qUtf8Printable(ErrorMessage(Error)));
}
