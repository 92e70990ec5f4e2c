// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "control.h"

#include <QFont>
#include <QWidget>

#include <utility>

TControl::TControl(QWidget* Widget, QPalette::ColorRole BackgroundRole, QPalette::ColorRole TextRole)
    : Font(Widget, TextRole)
    , m_widget(Widget)
    , m_backgroundRole(BackgroundRole)
{
}

int TControl::Left() const
{
    return m_widget->x();
}

void TControl::setLeft(int Left)
{
    m_widget->move(Left, m_widget->y());
}

int TControl::Top() const
{
    return m_widget->y();
}

void TControl::setTop(int Top)
{
    m_widget->move(m_widget->x(), Top);
}

int TControl::Width() const
{
    return m_widget->width();
}

void TControl::setWidth(int Width)
{
    m_widget->resize(Width, m_widget->height());
}

int TControl::Height() const
{
    return m_widget->height();
}

void TControl::setHeight(int Height)
{
    m_widget->resize(m_widget->width(), Height);
}

bool TControl::Visible() const
{
    if (m_widget->isWindow())
        return m_widget->isVisible();
    return m_widget->isVisibleTo(m_widget->parentWidget());
}

bool TControl::Enabled() const
{
    return !m_widget->testAttribute(Qt::WA_ForceDisabled);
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
