// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "label.h"

#include <QEvent>

// Refits the label to its text after a change of caption, font or AutoSize, as long as AutoSize is
// on.
TLabel::TLabel(QWidget* AOwner)
    : TWidgetControl(AOwner, QPalette::Window, QPalette::WindowText)
{
    // Transparent is the inverse of this flag, so it starts out false.
    setAutoFillBackground(true);
}

void TLabel::setCaption(const QString& Caption)
{
    setText(Caption);
    if (m_autoSize)
        adjustSize();
}

void TLabel::setAutoSize(bool AutoSize)
{
    m_autoSize = AutoSize;
    if (m_autoSize)
        adjustSize();
}

void TLabel::changeEvent(QEvent* Event)
{
    QLabel::changeEvent(Event);
    if (m_autoSize && Event->type() == QEvent::FontChange)
        adjustSize();
}
