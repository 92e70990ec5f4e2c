// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "form.h"

#include <QPointer>

#include <memory>

class QApplication;

// The application object: Qt's application, the forms it creates and the
// message loop. Closing the main form ends Run.
class TApplication {
public:
    // Makes the Qt application from the command line Qt reads its own
    // options from, unless one exists already.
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
    // main form.
    template <class T>
    void CreateForm(T*& Reference)
    {
        auto* Form = new T;
        Reference = Form;
        if (!m_mainForm)
            m_mainForm = Form;
        Form->DoCreate();
    }

    TForm* MainForm() const { return m_mainForm; }

    // Shows the main form and processes messages until it is closed.
    void Run();

private:
    std::unique_ptr<QApplication> m_qtApplication;
    QPointer<TForm> m_mainForm;
};

extern TApplication* Application;
