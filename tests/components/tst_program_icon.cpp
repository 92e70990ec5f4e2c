// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QTest>

namespace {

// The image format plugins this process has loaded, as the loader mapped
// them.
QStringList LoadedImageFormatPlugins()
{
    QFile Maps(QStringLiteral("/proc/self/maps"));
    if (!Maps.open(QIODevice::ReadOnly))
        return {};
    QStringList Plugins;
    for (const QByteArray& Line : Maps.readAll().split('\n')) {
        const QString Path = QString::fromLocal8Bit(Line.mid(Line.indexOf('/')));
        if (Line.contains("/imageformats/") && !Plugins.contains(Path))
            Plugins << Path;
    }
    return Plugins;
}

} // namespace

// The icon the application object gives every window is the picture that
// data/icons/32x32 holds, at that picture's one size, read without loading
// any of the image format plugins installed.
class TestProgramIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(LoadedImageFormatPlugins().isEmpty());
        Application->Initialize();
    }

    void readingTheIconLoadsNoImageFormatPlugin()
    {
        const QDir Installed(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
        if (Installed.entryList(QDir::Files).isEmpty())
            QSKIP("no image format plugin is installed here");
        const QStringList Loaded = LoadedImageFormatPlugins();
        QVERIFY2(Loaded.isEmpty(), qPrintable(QStringLiteral("loaded: ") + Loaded.join(QStringLiteral(", "))));
    }

    // Not another size's picture, nor none: the resource is built from
    // the 32-pixel file.
    void windowIconIsTheProgramsPicture()
    {
        // Compared premultiplied, since the pixmap may hold the picture so.
        const QImage Expected
            = QImage(QStringLiteral(BUKVY_ICON_PNG)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(!Expected.isNull(), BUKVY_ICON_PNG);

        const QIcon Icon = QGuiApplication::windowIcon();
        QCOMPARE(Icon.availableSizes(), QList<QSize> { Expected.size() });
        const QImage Shown
            = Icon.pixmap(Expected.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(Shown, Expected);
    }
};

int main(int argc, char* argv[])
{
    TApplication Program(argc, argv);
    TestProgramIcon Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_program_icon.moc"
