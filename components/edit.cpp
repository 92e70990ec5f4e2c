// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "edit.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <utility>

namespace {
// The application's style, but for the panel of a box without a border,
// which it fills with the box's Color as Qt's own styles do. Kvantum draws
// that panel from its theme's pictures, which hide the Color the layout
// gave the box.
class BorderlessPanelStyle : public QProxyStyle {
public:
    explicit BorderlessPanelStyle(QObject* Owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(Owner);
    }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
        const QWidget* Widget) const override
    {
        const auto* Frame = qstyleoption_cast<const QStyleOptionFrame*>(Option);
        if (Element == PE_PanelLineEdit && Frame && Frame->lineWidth == 0) {
            Painter->fillRect(Option->rect, Option->palette.brush(QPalette::Base));
            return;
        }
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }
};
}

TEdit::TEdit(QWidget* AOwner)
    : TDropTarget(AOwner, QPalette::Base, QPalette::Text)
{
}

void TEdit::setBorderStyle(TBorderStyle BorderStyle)
{
    setFrame(BorderStyle != bsNone);
    QStyle* Own = style()->parent() == this ? style() : nullptr;
    if (BorderStyle == bsNone && !Own) {
        setStyle(new BorderlessPanelStyle(this));
    } else if (BorderStyle != bsNone && Own) {
        setStyle(nullptr);
        delete Own;
    }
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
