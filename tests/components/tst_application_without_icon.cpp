// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"

#include <QGuiApplication>
#include <QIcon>
#include <QRegularExpression>
#include <QTest>

// A program that gives the layer no icon of its own, as the layer's tests
// do: the application object settles the rest of the look, leaves the
// windows with no icon and says nothing about the one that is missing.
class TestApplicationWithoutIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initializeGivesNoIconAndNoWarning()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        Application->Initialize();
        QVERIFY2(QGuiApplication::windowIcon().isNull(),
                 qPrintable(QStringLiteral("the windows got an icon of %1 sizes")
                                .arg(QGuiApplication::windowIcon().availableSizes().size())));
    }
};

int main(int argc, char* argv[])
{
    TApplication Program(argc, argv);
    TestApplicationWithoutIcon Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_application_without_icon.moc"
