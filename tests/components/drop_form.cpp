// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "drop_form.h"

#include "ui_drop_form.h"

TDropForm::TDropForm()
{
    Ui::TDropForm Layout;
    Layout.setupUi(this);
    Label1 = Layout.Label1;
    Edit1 = Layout.Edit1;
    Grid1 = Layout.Grid1;
    Edit2 = Layout.Edit2;
}
