// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "edit.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

#include <utility>

TEdit::TEdit(QWidget* AOwner)
    : TDropTarget(AOwner, QPalette::Base, QPalette::Text)
{
}

void TEdit::DraggingChanged(bool Dragging)
{
    m_dragging = Dragging;
    if (!Dragging) {
        // What an input method was composing when the drag ended is
        // dropped, and its half-typed text goes from the box, which would
        // go on drawing it.
        if (hasFocus() || m_composing)
            QGuiApplication::inputMethod()->reset();
        if (std::exchange(m_composing, false)) {
            QInputMethodEvent Clear;
            QLineEdit::inputMethodEvent(&Clear);
        }
    }
    // The platform keeps whether the focused control takes an input method
    // until it is told to ask again.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery Query) const
{
    if (Query == Qt::ImEnabled && !m_dragging)
        return false;
    return QLineEdit::inputMethodQuery(Query);
}

void TEdit::inputMethodEvent(QInputMethodEvent* Event)
{
    if (!m_dragging)
        return;
    m_composing = !Event->preeditString().isEmpty();
    QLineEdit::inputMethodEvent(Event);
}
