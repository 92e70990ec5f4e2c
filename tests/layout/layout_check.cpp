// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

// Compiles a copy of the main window's layout: a property or handler name
// that the controls or the window do not have is a compile error.
#include "unit1.h"

#include "ui_unit1.h"

void LoadLayout(TForm1* Form)
{
    Ui::TForm1 Layout;
    Layout.setupUi(Form);
}
