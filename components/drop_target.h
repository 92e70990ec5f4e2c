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
//
// How OnDragOver's Accept works (drag_controller.cpp):
// - Accept starts true on every call, and each call is answered on its
//   own: a handler that leaves it alone accepts, and nothing of one call's
//   answer carries over to the next.
// - The target is told dsDragEnter when the pointer comes onto it, then
//   dsDragMove on that move and every later one, and dsDragLeave when the
//   pointer goes, the drag is cancelled, or the button is released over
//   it. Only the answer to a dsDragMove call shows: the cursor is the
//   drag cursor while the last move's answer was true, and the "no"
//   cursor otherwise, and over a control with no OnDragOver.
// - On release the target is told dsDragLeave, and OnDragDrop follows
//   only when that call still accepts; the moves' answers do not count.
//   A cancelled drag (Escape, the window losing the pointer) drops
//   nothing, whatever the leave call answers.
// - An error in either handler is reported and ends the drag with no drop.
template <class Control, class QtWidget>
class TDropTarget : public TWidgetControl<QtWidget> {
public:
    bool HasDragOver() const override { return this->isSignalConnected(QMetaMethod::fromSignal(&Control::OnDragOver)); }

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
