// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "form.h"

#include <QStringList>

// A window of the tests' own whose drag handlers note every call, in order.
class TNotingForm : public TForm {
    Q_OBJECT

public:
    // "Edit1 enter", "Edit1 move", "Edit1 leave", "Edit1 drop Label1"...,
    // each named after the control called, a run of moves noted once.
    QStringList Events;

public Q_SLOTS:
    void NoteDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void NoteDragDrop(TObject* Sender, TObject* Source, int X, int Y);

protected:
    void Note(TObject* Sender, const QString& What);
};
