// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"

#include "font_fallback.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

TApplication* Application = nullptr;

namespace {

// The program's icon, the resource :/MAINICON, or none when the program
// has no such resource. The resource is a PNG without a suffix: naming its
// format and no other spares Qt a look-up in the MIME database and loading
// every image plugin to ask whether it can read it.
QIcon ProgramIcon()
{
    const QString Name = QStringLiteral(":/MAINICON");
    if (!QFile::exists(Name))
        return QIcon();
    QImageReader Reader(Name, "png");
    Reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(Reader.read()));
}

} // namespace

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
    QGuiApplication::setWindowIcon(ProgramIcon());
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    m_mainForm->Show();
    QApplication::exec();
}
