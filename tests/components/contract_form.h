// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "edit.h"
#include "form.h"
#include "label.h"
#include "string_grid.h"

#include <QStringList>

// A small window of the layer's own controls, loaded from
// contract_form.ui, for the promises the layer makes to any form: a
// draggable label; a target whose drag-over handler refuses, one with only
// a drop handler, one with only a drag-over handler; an accepting edit box
// with a grid right beside it; and a label, an edit box and a grid the
// layout hides.
class TContractForm : public TForm {
    Q_OBJECT

public:
    TContractForm();

    TLabel* Label1 = nullptr;
    TEdit* Refusing = nullptr;
    TEdit* DropOnly = nullptr;
    TStringGrid* OverOnly = nullptr;
    TEdit* Accepting = nullptr;
    TStringGrid* Beside = nullptr;

    // "Accepting enter", "Accepting move", "Accepting leave",
    // "Accepting drop Label1"..., a run of moves noted once.
    QStringList Events;

public Q_SLOTS:
    void NoteDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void NoteDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    // Notes the call and refuses the drop.
    void RefusingDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);

private:
    void Note(TObject* Sender, const QString& What);
};
