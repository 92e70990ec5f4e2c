// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QApplication>
#include <QList>
#include <QMessageBox>

// The message boxes on the screen now, error reports among them.
inline QList<QMessageBox*> OpenReports()
{
    QList<QMessageBox*> Reports;
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (auto* Box = qobject_cast<QMessageBox*>(Window); Box && Box->isVisible())
            Reports << Box;
    }
    return Reports;
}
