// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "contract_form.h"

#include "ui_contract_form.h"

// Loads the stored layout and keeps pointers to six of its controls, while its drag-over handler
// first notes the call through the base class, then refuses the drop.
TContractForm::TContractForm()
{
    Ui::TContractForm Layout;
    Layout.setupUi(this);
    Label1 = Layout.Label1;
    Refusing = Layout.Refusing;
    DropOnly = Layout.DropOnly;
    OverOnly = Layout.OverOnly;
    Accepting = Layout.Accepting;
    Beside = Layout.Beside;
}

void TContractForm::RefusingDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    NoteDragOver(Sender, Source, X, Y, State, Accept);
    Accept = false;
}
