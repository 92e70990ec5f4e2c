// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "error_report.h"
#include "form.h"

#include <QPointer>

#include <memory>

class QApplication;

// The application object: Qt's application, the forms it creates, the
// message loop and the default error report. Closing the main form ends
// Run.
//
// An exception that leaves an event handler is reported, and the message
// loop goes on. The Qt application made here catches what reaches its
// notify(); the layer's own code that calls handlers from inside Qt's
// event dispatch catches their errors itself (error_report.h).
class TApplication {
public:
    // Makes the Qt application from the command line Qt reads its own
    // options from, unless one exists already. Where Qt finds no window
    // system of a desktop (X11 or Wayland) to open a window on, it says so
    // in one line on standard error, naming the displays it tried, and
    // ends the program with status 1.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Settles the application-wide look: the font that stands in for the
    // layouts' "MS Sans Serif", the program's icon, which is the resource
    // :/MAINICON where the program has one, and Qt's own texts in the
    // user's language.
    void Initialize();

    // Constructs a form of class T (which loads its layout), stores it in
    // Reference, then lets its OnCreate run. The first form created is the
    // main form. An error in OnCreate is reported, and the form stays as
    // far as OnCreate built it.
    template <class T>
    void CreateForm(T*& Reference)
    {
        T* Form = new T;
        Reference = Form;
        if (!m_mainForm)
            m_mainForm = Form;
        Form->DoCreate();
    }

    TForm* MainForm() const { return m_mainForm; }

    // Shows the main form and processes messages until it is closed.
    // Returns the message loop's exit status: 0 once the main form is
    // closed, or the status the loop was ended with
    // (QCoreApplication::exit). On Wayland it ends the process itself with
    // that status instead of returning (application.cpp says why). A lost
    // display server is Qt's to handle: Qt 6.11's xcb plugin ends the loop
    // with a failure, which Run returns; on Qt 6.4 and 6.8 the xcb plugin,
    // and on every release the Wayland plugin, end the process with status
    // 1 from inside the loop, so that Run never returns.
    int Run();

private:
    std::unique_ptr<QApplication> m_qtApplication;
    QPointer<TForm> m_mainForm;
    // Declared after the Qt application, so that it goes first.
    std::unique_ptr<ErrorReport> m_errors;
};

extern TApplication* Application;
