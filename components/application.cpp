// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"

#include "font_fallback.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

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
    // The resource is a PNG without a suffix: naming its format and no
    // other spares Qt a look-up in the MIME database and loading every
    // image plugin to ask whether it can read it.
    QImageReader Icon(QStringLiteral(":/MAINICON"), "png");
    Icon.setAutoDetectImageFormat(false);
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(Icon.read())));
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    m_mainForm->Show();
    QApplication::exec();
}
