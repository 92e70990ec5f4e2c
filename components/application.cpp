// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"

#include "font_fallback.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
{
    if (!QApplication::instance())
        m_qtApplication = std::make_unique<QApplication>(argc, argv);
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
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), CyrillicFontFamily());
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    m_mainForm->Show();
    QApplication::exec();
}
