// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "edit.h"
#include "label.h"
#include "noting_form.h"
#include "string_grid.h"

// A small window of the layer's own controls, loaded from
// contract_form.ui, for the promises the layer makes to any form: a
// draggable label; a target whose drag-over handler refuses, one with only
// a drop handler, one with only a drag-over handler; an accepting edit box
// with a grid right beside it; and a label, an edit box and a grid the
// layout hides.
class TContractForm : public TNotingForm {
    Q_OBJECT

public:
    TContractForm();

    TLabel* Label1 = nullptr;
    TEdit* Refusing = nullptr;
    TEdit* DropOnly = nullptr;
    TStringGrid* OverOnly = nullptr;
    TEdit* Accepting = nullptr;
    TStringGrid* Beside = nullptr;

public Q_SLOTS:
    // Notes the call and refuses the drop.
    void RefusingDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
};
