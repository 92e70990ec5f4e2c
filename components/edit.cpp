// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "edit.h"

TEdit::TEdit(QWidget* AOwner)
    : TDropTarget(AOwner, QPalette::Base, QPalette::Text)
{
}
