// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "widget_control.h"

#include <QMetaMethod>

// A control that sources can be dropped on: it forwards the drag events to
// the OnDragOver and OnDragDrop signals that Control declares, and takes
// part in dragging while its OnDragOver is connected. The signals stay in
// Control itself: moc needs them in a class with Q_OBJECT, which a
// template cannot have, and a layout connects them as &Control::OnDragOver.
//
//   Q_SIGNALS:
//       void OnDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
//       void OnDragDrop(TObject* Sender, TObject* Source, int X, int Y);
template <class Control, class QtWidget>
class TDropTarget : public TWidgetControl<QtWidget> {
public:
    bool HasDragOver() const override
    {
        return this->isSignalConnected(QMetaMethod::fromSignal(&Control::OnDragOver));
    }

    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override
    {
        Control* Self = static_cast<Control*>(this);
        Q_EMIT Self->OnDragOver(Self, Source, X, Y, State, Accept);
    }

    void DragDrop(TObject* Source, int X, int Y) override
    {
        Control* Self = static_cast<Control*>(this);
        Q_EMIT Self->OnDragDrop(Self, Source, X, Y);
    }

protected:
    using TWidgetControl<QtWidget>::TWidgetControl;
};
