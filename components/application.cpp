// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"

#include "font_fallback.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QResource>
#include <QTranslator>

#include <cstdint>
#include <cstring>

TApplication* Application = nullptr;

namespace {

// The program's icon, the resource :/MAINICON, or none when the program
// has no such resource or it is not a picture. The resource holds raw
// pixels, made from the PNG at build time: width and height as two native
// 32-bit words, then premultiplied ARGB32 rows.
QIcon ProgramIcon()
{
    const QByteArray Data = QResource(QStringLiteral(":/MAINICON")).uncompressedData();
    constexpr qsizetype HeaderBytes = 2 * sizeof(std::uint32_t);
    constexpr std::uint32_t LargestSide = 1024;
    std::uint32_t Size[2] = {};
    if (Data.size() < HeaderBytes)
        return QIcon();
    std::memcpy(Size, Data.constData(), HeaderBytes);
    const auto [Width, Height] = Size;
    if (Width == 0 || Height == 0 || Width > LargestSide || Height > LargestSide
        || Data.size() != HeaderBytes + qsizetype(Width) * Height * 4)
        return QIcon();
    QImage Picture(int(Width), int(Height), QImage::Format_ARGB32_Premultiplied);
    const qsizetype RowBytes = qsizetype(Width) * 4;
    for (int Row = 0; Row < Picture.height(); ++Row)
        std::memcpy(Picture.scanLine(Row), Data.constData() + HeaderBytes + Row * RowBytes, RowBytes);
    return QIcon(QPixmap::fromImage(Picture));
}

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
    InstallQtTranslation();
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    m_mainForm->Show();
    QApplication::exec();
}
