// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "types.h"

#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

// A control's Font: name, size and colour, read from and written to the
// widget's own QFont and the palette role its text is drawn in, so there is
// nothing to keep in step. Sizes are those of the designed 96 pixels per
// inch: Height -32 and Size 24 are both a 32-pixel character height.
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

private:
    void setPixelSize(int PixelSize);

    QWidget* const m_widget;
    const QPalette::ColorRole m_textRole;
};
