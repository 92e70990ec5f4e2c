// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include <QCoreApplication>
#include <QGenericPlugin>
#include <QTimer>

// A Qt plugin that the tests load into the program as it is built, through
// Qt's own option -plugin bukvyexitstatus:STATUS (with QT_PLUGIN_PATH
// naming the folder that holds generic/): soon after the message loop
// starts, it ends the loop with STATUS, so that a test can require the
// program's exit status to be the loop's.
class ExitStatusPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "exit_status_plugin.json")

public:
    QObject* create(const QString& Key, const QString& Argument) override
    {
        if (Key != QLatin1String("bukvyexitstatus"))
            return nullptr;
        const int Status = Argument.toInt();
        // Kept by Qt's application with its other plugins' objects.
        auto* Ender = new QTimer;
        // Again and again: exit() does nothing until the loop runs.
        Ender->setInterval(100);
        QObject::connect(Ender, &QTimer::timeout, [Status] { QCoreApplication::exit(Status); });
        Ender->start();
        return Ender;
    }
};

#include "exit_status_plugin.moc"
