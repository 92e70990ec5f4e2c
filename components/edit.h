// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "control.h"

#include <QLineEdit>

// A single-line edit box: a QLineEdit, with its caret, selection and
// standard context menu, and the drag events.
class TEdit : public QLineEdit, public TControl {
    Q_OBJECT

public:
    using enum TBorderStyle;

    explicit TEdit(QWidget* AOwner = nullptr);

    // The control's TabOrder, not QWidget's static of the same name.
    using TControl::setTabOrder;

    QString Text() const { return text(); }

    TBorderStyle BorderStyle() const { return hasFrame() ? bsSingle : bsNone; }
    void setBorderStyle(TBorderStyle BorderStyle) { setFrame(BorderStyle != bsNone); }

    bool HasDragOver() const override;
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    void DragDrop(TObject* Source, int X, int Y) override;

Q_SIGNALS:
    void OnDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OnDragDrop(TObject* Sender, TObject* Source, int X, int Y);
};
