// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "widget_control.h"

#include <QLabel>

// A line of text drawn on its parent: a QLabel whose box follows its
// Caption while AutoSize is on, and which paints no background while
// Transparent is on.
class TLabel : public TWidgetControl<QLabel> {
    Q_OBJECT

public:
    explicit TLabel(QWidget* AOwner = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& Caption);

    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool AutoSize);

    bool Transparent() const { return !autoFillBackground(); }
    void setTransparent(bool Transparent) { setAutoFillBackground(!Transparent); }

protected:
    void changeEvent(QEvent* Event) override;

private:
    bool m_autoSize = true;
};
