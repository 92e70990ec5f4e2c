// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "edit.h"

#include <QMetaMethod>

TEdit::TEdit(QWidget* AOwner)
    : QLineEdit(AOwner)
    , TControl(this, QPalette::Base, QPalette::Text)
{
}

bool TEdit::HasDragOver() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TEdit::OnDragOver));
}

void TEdit::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    Q_EMIT OnDragOver(this, Source, X, Y, State, Accept);
}

void TEdit::DragDrop(TObject* Source, int X, int Y)
{
    Q_EMIT OnDragDrop(this, Source, X, Y);
}
