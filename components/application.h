// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "error_report.h"
#include "form.h"

#include <QFont>
#include <QPointer>

#include <memory>
#include <optional>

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
    // options from, unless one exists already. Where the program may run on
    // more than one processor, the desktop's font configuration loads on a
    // thread of its own meanwhile.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Settles the application-wide look: the font that stands in for the
    // layouts' "MS Sans Serif", the program's icon, which is the resource
    // :/MAINICON, and Qt's own texts in the user's language.
    void Initialize();

    // Constructs a form of class T (which loads its layout), stores it in
    // Reference, then lets its OnCreate run. The first form created is the
    // main form. An error in OnCreate is reported, and the form stays as
    // far as OnCreate built it.
    template <class T>
    void CreateForm(T*& Reference)
    {
        T* Form = nullptr;
        {
            const LayoutFont Loading(*this);
            Form = new T;
        }
        Reference = Form;
        if (!m_mainForm)
            m_mainForm = Form;
        Form->DoCreate();
    }

    TForm* MainForm() const { return m_mainForm; }

    // Shows the main form and processes messages until it is closed.
    void Run();

private:
    // While a form is made, the application's font is the stand-in family
    // at the application font's size, as the stand-in check asked for it.
    // A line edit lays out its first, empty line in the application's font,
    // whatever font it is given afterwards, and Qt loads a font engine for
    // each font that text is laid out in: that line then takes the engine
    // the check loaded. The application's font is put back once the form
    // is made, or has failed to be.
    class LayoutFont {
    public:
        explicit LayoutFont(TApplication& Owner);
        ~LayoutFont();
        LayoutFont(const LayoutFont&) = delete;
        LayoutFont& operator=(const LayoutFont&) = delete;

    private:
        std::optional<QFont> m_restore;
    };

    std::unique_ptr<QApplication> m_qtApplication;
    QPointer<TForm> m_mainForm;
    std::optional<QFont> m_layoutFont;
    std::unique_ptr<QObject> m_themeFont;
    // Declared after the Qt application, so that it goes first.
    std::unique_ptr<ErrorReport> m_errors;
};

extern TApplication* Application;
