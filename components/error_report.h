// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>

class QMessageBox;
class QWidget;

// The default error report: the reports of errors waiting to be shown, and
// the one on the screen. A report is a modal message box with the
// application's name as its title, the error's message as its text, the
// critical icon and an OK button, on the window Owner gives at the time.
// It appears once the message loop runs, and only one is open at a time:
// later errors wait their turn. The application object keeps one.
class ErrorReport : public QObject {
public:
    explicit ErrorReport(std::function<QWidget*()> Owner);
    ~ErrorReport() override;
    ErrorReport(const ErrorReport&) = delete;
    ErrorReport& operator=(const ErrorReport&) = delete;

    void Add(const QString& Message);

    // The report HandleException adds to, or none.
    static ErrorReport* Current();

private:
    void ShowNextLater();
    void ShowNext();

    const std::function<QWidget*()> m_owner;
    std::deque<QString> m_waiting;
    QPointer<QMessageBox> m_shown;
    bool m_showScheduled = false;
};

// Reports the exception being handled; call it from a catch block. With no
// report to add to, the message goes to the log.
//
// An exception that leaves an event handler must be caught before it
// reaches Qt's own code: Qt builds its GUI and widget code without
// exception support by default, as Debian's Qt is built, and unwinding
// through it would skip its cleanups.
void HandleException();
