// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "edit.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionFrame>

#include <utility>

namespace {
// The application's style, but for the panel of a box without a border,
// which it fills with the box's Color edge to edge, and the text's room in
// it, the whole box, as Qt's own styles have them. Kvantum draws that panel
// from its theme's pictures, which hide the Color the layout gave the box,
// and keeps its text margins in it, which in a box as narrow as the spare
// tile scroll the letter's left side out of view. Everything else, the
// text, caret and selection and every other widget, is the style's.
class BorderlessBoxStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override
    {
        if (Element == PE_PanelLineEdit && IsBorderlessBox(Option, Widget)) {
            Painter->fillRect(Option->rect, Option->palette.brush(QPalette::Base));
            return;
        }
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }

    QRect subElementRect(SubElement Element, const QStyleOption* Option, const QWidget* Widget) const override
    {
        if (Element == SE_LineEditContents && IsBorderlessBox(Option, Widget))
            return Option->rect;
        return QProxyStyle::subElementRect(Element, Option, Widget);
    }

private:
    // Only the layer's boxes: the line edits inside spin boxes and combo
    // boxes have no frame either, and stay as the style draws them.
    static bool IsBorderlessBox(const QStyleOption* Option, const QWidget* Widget)
    {
        const auto* Frame = qstyleoption_cast<const QStyleOptionFrame*>(Option);
        return Frame && Frame->lineWidth == 0 && qobject_cast<const TEdit*>(Widget);
    }
};

// One proxy for the application, over the style it has when the first box
// without a border is made, and again over a style set later;
// QApplication::setStyle gives the proxy the application and the style the
// proxy.
void UseBorderlessBoxStyle()
{
    if (!dynamic_cast<BorderlessBoxStyle*>(QApplication::style()))
        QApplication::setStyle(new BorderlessBoxStyle(QApplication::style()));
}
}

TEdit::TEdit(QWidget* AOwner)
    : TDropTarget(AOwner, QPalette::Base, QPalette::Text)
{
}

void TEdit::setBorderStyle(TBorderStyle BorderStyle)
{
    if (BorderStyle == bsNone)
        UseBorderlessBoxStyle();
    setFrame(BorderStyle != bsNone);
}

void TEdit::changeEvent(QEvent* Event)
{
    // Another style for the application: the proxy goes over it once
    // QApplication::setStyle has done, which sends this.
    if (Event->type() == QEvent::StyleChange && !hasFrame())
        QMetaObject::invokeMethod(qApp, &UseBorderlessBoxStyle, Qt::QueuedConnection);
    QLineEdit::changeEvent(Event);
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

void TEdit::keyReleaseEvent(QKeyEvent* Event)
{
    QLineEdit::keyReleaseEvent(Event);
    // Takes back the on-screen keyboard QLineEdit has just asked for.
    QGuiApplication::inputMethod()->hide();
}

void TEdit::mouseReleaseEvent(QMouseEvent* Event)
{
    QLineEdit::mouseReleaseEvent(Event);
    QGuiApplication::inputMethod()->hide();
}
