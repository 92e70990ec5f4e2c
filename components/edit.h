// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "drop_target.h"

#include <QLineEdit>

// A single-line edit box: a QLineEdit, with its caret, selection and
// standard context menu, and the drag events.
//
// Outside a drag it tells the platform that it takes no input method, and
// what an input method sends changes nothing. Qt hands a key to the
// platform's input method (the compose keys on X11, an input-method daemon,
// the compositor's text input on Wayland) before any key event exists, and
// the text an input method composes arrives as an input-method event, past
// the form's OnShortCut; with no input method every key, dead keys
// included, comes as a key event. During a drag an input method works as
// in any window.
//
// It never asks for an on-screen keyboard. QLineEdit asks for one on every
// key release and every click, and a Wayland compositor such as weston
// keeps the request until the box next takes an input method, which a drag
// turns on: its keyboard then covers the window until the drop.
class TEdit : public TDropTarget<TEdit, QLineEdit> {
    Q_OBJECT

public:
    using enum TBorderStyle;

    explicit TEdit(QWidget* AOwner = nullptr);

    QString Text() const { return text(); }

    // Without a border the box is its Color edge to edge and its text has
    // the whole box, under any style (edit.cpp).
    TBorderStyle BorderStyle() const { return hasFrame() ? bsSingle : bsNone; }
    void setBorderStyle(TBorderStyle BorderStyle);

    void DraggingChanged(bool Dragging) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;

Q_SIGNALS:
    void OnDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void OnDragDrop(TObject* Sender, TObject* Source, int X, int Y);

protected:
    void changeEvent(QEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool m_dragging = false;
    // An input method has half-typed text in the box.
    bool m_composing = false;
};
