// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "control.h"

#include <QFont>
#include <QWidget>

#include <algorithm>
#include <utility>

TControl::TControl(QWidget* Widget, QPalette::ColorRole BackgroundRole, QPalette::ColorRole TextRole)
    : Font(Widget, TextRole)
    , m_widget(Widget)
    , m_onScreen(Widget)
    , m_backgroundRole(BackgroundRole)
{
}

void TControl::setOnScreen(QWidget* Window, QSize Frame)
{
    m_onScreen = Window;
    m_frame = Frame;
}

int TControl::Left() const
{
    return m_onScreen->x();
}

void TControl::setLeft(int Left)
{
    m_onScreen->move(Left, m_onScreen->y());
}

int TControl::Top() const
{
    return m_onScreen->y();
}

void TControl::setTop(int Top)
{
    m_onScreen->move(m_onScreen->x(), Top);
}

int TControl::Width() const
{
    return m_onScreen->width() + m_frame.width();
}

void TControl::setWidth(int Width)
{
    m_onScreen->resize(std::max(0, Width - m_frame.width()), m_onScreen->height());
}

int TControl::Height() const
{
    return m_onScreen->height() + m_frame.height();
}

void TControl::setHeight(int Height)
{
    m_onScreen->resize(m_onScreen->width(), std::max(0, Height - m_frame.height()));
}

bool TControl::Visible() const
{
    if (m_onScreen->isWindow())
        return m_onScreen->isVisible();
    return m_onScreen->isVisibleTo(m_onScreen->parentWidget());
}

void TControl::setVisible(bool Visible)
{
    // The widget's own, which a form overrides to show its window as Show does.
    m_widget->setVisible(Visible);
}

bool TControl::Enabled() const
{
    return !m_onScreen->testAttribute(Qt::WA_ForceDisabled);
}

void TControl::setEnabled(bool Enabled)
{
    m_onScreen->setEnabled(Enabled);
}

TColor TControl::Color() const
{
    return ToTColor(m_widget->palette().color(m_backgroundRole));
}

void TControl::setColor(TColor Color)
{
    QPalette Palette = m_widget->palette();
    Palette.setColor(m_backgroundRole, ToQColor(Color));
    m_widget->setPalette(Palette);
}

bool TControl::ParentFont() const
{
    return !m_widget->testAttribute(Qt::WA_SetFont);
}

void TControl::setParentFont(bool ParentFont)
{
    if (ParentFont) {
        m_widget->setFont(QFont());
        return;
    }
    // The control keeps the font it has now, whatever its parent does later.
    QFont Own = m_widget->font();
    Own.setResolveMask(QFont::AllPropertiesResolved);
    m_widget->setFont(Own);
}

QList<QWidget*> TControl::TabSiblings() const
{
    QList<QWidget*> Siblings;
    QWidget* Parent = m_widget->parentWidget();
    if (!Parent)
        return Siblings;
    for (QWidget* Next = Parent->nextInFocusChain(); Next != Parent; Next = Next->nextInFocusChain()) {
        if (Next->parentWidget() == Parent && (Next->focusPolicy() & Qt::TabFocus))
            Siblings.append(Next);
    }
    return Siblings;
}

int TControl::TabOrder() const
{
    return int(TabSiblings().indexOf(m_widget));
}

void TControl::setTabOrder(int TabOrder)
{
    QWidget* Parent = m_widget->parentWidget();
    if (!Parent || !(m_widget->focusPolicy() & Qt::TabFocus))
        return;
    QList<QWidget*> Order = TabSiblings();
    Order.removeOne(m_widget);
    Order.insert(qBound(0, TabOrder, int(Order.size())), m_widget);
    // Each control goes right after the one before. Where Qt would leave
    // one round the end of the chain where it is, the parent takes the
    // focus while the chain is rebuilt, so the chain starts at it.
    const bool Mend = QtTabOrderStaysRoundTheEnd();
    const Qt::FocusPolicy ParentPolicy = Parent->focusPolicy();
    if (Mend)
        Parent->setFocusPolicy(Qt::TabFocus);
    QWidget* Previous = Mend ? Parent : Order.first();
    for (QWidget* Next : std::as_const(Order)) {
        if (Next != Previous)
            QWidget::setTabOrder(std::exchange(Previous, Next), Next);
    }
    if (Mend)
        Parent->setFocusPolicy(ParentPolicy);
}

bool QtTabOrderStaysRoundTheEnd()
{
    static const bool Stays = [] {
        QWidget Parent;
        QWidget First(&Parent);
        QWidget Second(&Parent);
        First.setFocusPolicy(Qt::TabFocus);
        Second.setFocusPolicy(Qt::TabFocus);
        // The chain is Parent, First, Second; Parent takes no focus.
        QWidget::setTabOrder(&Second, &First);
        return Parent.nextInFocusChain() == &First;
    }();
    return Stays;
}

void TControl::DragOver(TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState /*State*/, bool& /*Accept*/)
{
}

void TControl::DragDrop(TObject* /*Source*/, int /*X*/, int /*Y*/)
{
}
