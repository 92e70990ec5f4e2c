// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "types.h"

#include <QFont>
#include <QPalette>
#include <QString>

#include <optional>

class QWidget;

// A control's Font: name, size and colour, read from and written to the
// widget's own QFont and the palette role its text is drawn in, so there is
// nothing to keep in step. Sizes are those of the designed 96 pixels per
// inch: Height -32 and Size 24 are both a 32-pixel character height.
//
// A font can be held back: its name and size are then kept here and reach
// the widget, and so the controls that take their parent's font, only on
// Release. A window holds its font while its layout is loaded, as a line
// edit lays its text out for the font it is created with, and Qt loads a
// font engine for each family and size that text is laid out in, whether
// anything is ever drawn in it or not.
class TFont {
public:
    TFont(QWidget* Widget, QPalette::ColorRole TextRole);
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    // A name with a stand-in (QFont::insertSubstitution) is set as the
    // stand-in, which is then the name the font reports.
    QString Name() const;
    void setName(const QString& Name);

    // Negative: the character height in pixels, as the layout stores it.
    int Height() const;
    void setHeight(int Height);

    // In points at 96 pixels per inch.
    int Size() const;
    void setSize(int Size);

    TColor Color() const;
    void setColor(TColor Color);

    void Hold();
    void Release();
    // The font held back, if it is.
    const std::optional<QFont>& Held() const { return m_held; }

private:
    QFont Current() const;
    void setCurrent(const QFont& Font);
    void setPixelSize(int PixelSize);

    QWidget* const m_widget;
    const QPalette::ColorRole m_textRole;
    std::optional<QFont> m_held;
};
