// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "drop_target.h"

#include <QLineEdit>

// A single-line edit box: a QLineEdit, with its caret, selection and
// standard context menu, and the drag events.
class TEdit : public TDropTarget<TEdit, QLineEdit> {
    Q_OBJECT

public:
    using enum TBorderStyle;

    explicit TEdit(QWidget* AOwner = nullptr);

    QString Text() const { return text(); }

    TBorderStyle BorderStyle() const { return hasFrame() ? bsSingle : bsNone; }
    void setBorderStyle(TBorderStyle BorderStyle) { setFrame(BorderStyle != bsNone); }

Q_SIGNALS:
    void OnDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OnDragDrop(TObject* Sender, TObject* Source, int X, int Y);
};
