// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "control.h"

#include <QPalette>

class QWidget;

// What every control is made of: the Qt widget it adapts, then the
// TControl mixin, whose Color and Font are the widget's palette roles
// given here.
template <class QtWidget>
class TWidgetControl : public QtWidget, public TControl {
public:
    // The control's TabOrder, not QWidget's static of the same name, which
    // would otherwise hide it from a layout that sets TabOrder.
    using TControl::setTabOrder;
    // Visible and Enabled are the control's, as every control's are.
    using TControl::setEnabled;
    using TControl::setVisible;

protected:
    TWidgetControl(QWidget* AOwner, QPalette::ColorRole BackgroundRole, QPalette::ColorRole TextRole)
        : QtWidget(AOwner)
        , TControl(this, BackgroundRole, TextRole)
    {
    }
};
