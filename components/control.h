// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "error_report.h"
#include "font.h"
#include "types.h"

#include <QList>
#include <QPalette>
#include <QSize>

#include <utility>

class QWidget;

// What every control of the component model adds to the Qt widget it
// adapts: a place given as Left/Top/Width/Height in its parent, Visible,
// Enabled, Color, Font, TabOrder, DragMode and the drag events. A control
// derives from TWidgetControl over its Qt widget, or from TDropTarget when
// sources can be dropped on it; Parent is the widget's own.
//
// Place, size, Visible and Enabled belong to the widget that stands for
// the control on screen (OnScreen): the control's own widget, or for a
// form its window, whether the form is called as a TForm or as a TControl.
//
// A stored layout (.ui) reaches the controls through the code uic makes:
// - a property X becomes a call of setX(Value), read back as X(); the
//   getters live here, some setters are the widget's own;
// - an enum value is written class-qualified (TEdit::bsNone), so a
//   control brings the enums it takes into its scope with using enum;
// - a font arrives in parts, as FontName, FontHeight and FontColor;
//   a string marked notr="true" is set as it stands;
// - an event OnX is a signal OnX(TObject* Sender, ...) of the control,
//   connected in the layout's connections block to a public slot of the
//   form named after the control and the event (Edit1DragDrop); a
//   misspelt signal or slot does not compile;
// - the customwidgets block gives each control's header and the Qt class
//   it extends, as the code has them.
//
// A new control, TCheckBox say:
// 1. check_box.h and check_box.cpp in components/, listed in
//    components/CMakeLists.txt and in the layer table of
//    components/README.md (layer_includes checks it); the class derives from
//    TWidgetControl<QCheckBox> (TDropTarget<TCheckBox, QCheckBox> to take
//    drops, see drop_target.h) and has Q_OBJECT.
// 2. Its constructor takes the owner, TCheckBox(QWidget* AOwner = nullptr),
//    and names the palette roles its Color and Font.Color are: the role
//    the widget fills its background with (Window for a widget drawn on
//    its parent, Base for one with a box of its own) and the role its
//    text is drawn in. A widget Qt does not fill by itself calls
//    setAutoFillBackground(true), or Color shows nothing.
// 3. Its properties are X()/setX() pairs, its events signals
//    OnX(TObject* Sender, ...) under Q_SIGNALS.
// 4. A layout that uses it lists it in its customwidgets block:
//    <class>TCheckBox</class>, <extends>QCheckBox</extends>,
//    <header>check_box.h</header>.
// 5. An event the control fires itself, from one of its Qt event
//    functions, goes through Fire (below), so that an error in the handler
//    is reported and goes no further. The drag events are fired by the
//    drag controller, which reports their errors and ends the drag.
class TControl {
public:
    using enum TColor;
    using enum TDragMode;
    using enum TDragState;

    TControl(QWidget* Widget, QPalette::ColorRole BackgroundRole, QPalette::ColorRole TextRole);
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The control's widget, with which Qt sees it.
    QWidget* Widget() const { return m_widget; }
    // The widget that stands for the control on screen: Widget, or a
    // form's window (form.h).
    QWidget* OnScreen() const { return m_onScreen; }

    // The place and size in the parent's client area, or a window's on the
    // screen with its frame.
    int Left() const;
    void setLeft(int Left);
    int Top() const;
    void setTop(int Top);
    int Width() const;
    void setWidth(int Width);
    int Height() const;
    void setHeight(int Height);

    // The control's own flag: a control on a window not shown yet is still
    // Visible. A window is Visible while it is shown. Set through the
    // widget's QWidget::setVisible, which a form gives its window.
    bool Visible() const;
    void setVisible(bool Visible);
    // Likewise: a control on a disabled parent takes no input, but is still
    // Enabled.
    bool Enabled() const;
    void setEnabled(bool Enabled);

    TColor Color() const;
    void setColor(TColor Color);

    TFont Font;
    // The stored layout gives the font's parts one by one.
    void setFontName(const QString& Name) { Font.setName(Name); }
    void setFontHeight(int Height) { Font.setHeight(Height); }
    void setFontColor(TColor Color) { Font.setColor(Color); }
    bool ParentFont() const;
    void setParentFont(bool ParentFont);

    // The place among its focusable siblings in the window's focus chain
    // (see QtTabOrderStaysRoundTheEnd below).
    int TabOrder() const;
    void setTabOrder(int TabOrder);

    TDragMode DragMode() const { return m_dragMode; }
    void setDragMode(TDragMode DragMode) { m_dragMode = DragMode; }

    // The drag events: a control takes part in dragging as a target only
    // when its OnDragOver handler is assigned. The controls that have these
    // events forward them to their OnDragOver and OnDragDrop signals.
    virtual bool HasDragOver() const { return false; }
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);
    // The drag controller tells every control on its form that can take
    // the focus when a drag starts and when it ends.
    virtual void DraggingChanged(bool /*Dragging*/) { }

protected:
    // Where the control is a window of its own around Widget: that window
    // stands for it, and Frame is what the designed Width and Height add to
    // the window's size.
    void setOnScreen(QWidget* Window, QSize Frame);

    // Fires one of Control's events, Q_EMIT (Self->*Event)(Arguments...),
    // from inside Qt's event handling: an error in the handler is reported
    // (HandleException) and goes no further. Whether the handler finished.
    template <class Control, class... Parameters, class... Arguments>
    bool Fire(void (Control::*Event)(Parameters...), Arguments&&... Values)
    {
        try {
            Q_EMIT(static_cast<Control*>(this)->*Event)(std::forward<Arguments>(Values)...);
            return true;
        } catch (...) {
            HandleException();
            return false;
        }
    }

private:
    QList<QWidget*> TabSiblings() const;

    QWidget* const m_widget;
    QWidget* m_onScreen;
    QSize m_frame { 0, 0 };
    const QPalette::ColorRole m_backgroundRole;
    TDragMode m_dragMode = dmManual;
};

// Whether this Qt's QWidget::setTabOrder leaves the second widget where it
// is when the nearest widget before it that takes the focus is the first.
// Where nothing else in a window takes the focus that holds round the end
// of its chain, for the last control and the first, so a control moved to
// either end stayed put. Seen with Qt 6.4.2, 6.8.2 and 6.11.2; asked of Qt
// once, with widgets of its own. TControl::setTabOrder mends the chain
// where it is so.
bool QtTabOrderStaysRoundTheEnd();
