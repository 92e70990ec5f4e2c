// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "edit.h"
#include "label.h"
#include "noting_form.h"
#include "string_grid.h"

// A small window of the layer's own controls, loaded from drop_form.ui: a
// draggable label above two drop targets whose handlers note every drag
// event, and an edit box that takes no drops.
class TDropForm : public TNotingForm {
    Q_OBJECT

public:
    TDropForm();

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TStringGrid* Grid1 = nullptr;
    TEdit* Edit2 = nullptr;
};
