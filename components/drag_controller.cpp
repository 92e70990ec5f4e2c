// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "drag_controller.h"

#include "control.h"
#include "error_report.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

TControl* AsControl(QWidget* Widget)
{
    return dynamic_cast<TControl*>(Widget);
}

QWidget* WidgetOf(TControl* Control)
{
    return Control ? Control->Widget() : nullptr;
}

bool IsDragButton(Qt::MouseButton Button)
{
    return Button == Qt::LeftButton || Button == Qt::RightButton;
}

} // namespace

DragController::DragController(QWidget* Form)
    : QObject(Form)
    , m_form(Form)
{
    qApp->installEventFilter(this);
}

DragController::~DragController()
{
    // A window closed in the middle of a drag must not leave its cursor behind.
    if (m_dragging)
        QGuiApplication::restoreOverrideCursor();
}

bool DragController::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != m_form->window()->windowHandle())
        return false;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        try {
            return MouseEvent(static_cast<QMouseEvent*>(Event));
        } catch (...) {
            // A handler failed: the error is reported, and the drag ends as
            // Escape would end it.
            HandleException();
            if (Dragging())
                Cancel();
            return true;
        }
    case QEvent::FocusOut:
    case QEvent::Hide:
        // The window lost the pointer: deactivated or hidden.
        if (Dragging())
            Cancel();
        return false;
    case QEvent::WindowStateChange:
        // Or minimised. Qt passes on every configure of a Wayland compositor
        // as a change of state, whatever it changed: weston sends one as the
        // press that starts a drag activates the window.
        if (Dragging() && (static_cast<QWindow*>(Watched)->windowStates() & Qt::WindowMinimized))
            Cancel();
        return false;
    default:
        return false;
    }
}

bool DragController::MouseEvent(QMouseEvent* Event)
{
    const QPointF Global = Event->globalPosition();
    if (!Dragging()) {
        if (Event->type() != QEvent::MouseButtonPress || Event->button() != Qt::LeftButton)
            return false;
        TControl* Pressed = ControlAt(Global);
        if (!Pressed || Pressed->DragMode() != dmAutomatic || !Pressed->Visible())
            return false;
        Start(Pressed, Global);
        return true;
    }
    switch (Event->type()) {
    case QEvent::MouseMove:
        // A move with no button held means the release went to someone else.
        if (!(Event->buttons() & (Qt::LeftButton | Qt::RightButton)))
            Cancel();
        else
            MoveTo(Global);
        break;
    case QEvent::MouseButtonRelease:
        if (IsDragButton(Event->button()))
            Release(Global);
        break;
    default:
        break;
    }
    return true;
}

void DragController::Start(TControl* Source, const QPointF& Global)
{
    m_dragging = true;
    m_source = Source->Widget();
    m_target = nullptr;
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    TellControls();
    // The pressed control is the first target.
    MoveTo(Global);
}

void DragController::MoveTo(const QPointF& Global)
{
    m_lastGlobal = Global;
    TControl* Target = ControlAt(Global);
    // Compared as widgets, the form the target is kept in, so that a move
    // that stays on the target casts nothing.
    if (WidgetOf(Target) != m_target) {
        // Told here that it was left, and not again should its handler fail.
        if (TControl* Old = AsControl(std::exchange(m_target, nullptr)))
            DragOver(Old, Global, dsDragLeave);
        m_target = WidgetOf(Target);
        if (Target)
            DragOver(Target, Global, dsDragEnter);
    }
    ShowCursor(Target && DragOver(Target, Global, dsDragMove));
}

void DragController::Release(const QPointF& Global)
{
    if (WidgetOf(ControlAt(Global)) != m_target)
        MoveTo(Global);
    TControl* Target = AsControl(m_target);
    QWidget* Source = m_source;
    // Told here that it was left, and not again should its handlers fail.
    m_target = nullptr;
    if (Target && DragOver(Target, Global, dsDragLeave) && Source) {
        const QPoint Local = Target->Widget()->mapFromGlobal(Global).toPoint();
        Target->DragDrop(Source, Local.x(), Local.y());
    }
    Finish();
}

void DragController::Cancel()
{
    // The drag ends even when the target fails on being told it was left.
    if (TControl* Target = AsControl(std::exchange(m_target, nullptr))) {
        try {
            DragOver(Target, m_lastGlobal, dsDragLeave);
        } catch (...) {
            HandleException();
        }
    }
    Finish();
}

void DragController::Finish()
{
    m_dragging = false;
    m_source = nullptr;
    m_target = nullptr;
    QGuiApplication::restoreOverrideCursor();
    TellControls();
}

void DragController::TellControls()
{
    // The controls on a form are its children. Only those that can take the
    // focus are cast to controls and told: the others have no keyboard input
    // to mind the drag for.
    for (QObject* Child : m_form->children()) {
        const auto* Widget = qobject_cast<QWidget*>(Child);
        if (Widget && Widget->focusPolicy() != Qt::NoFocus) {
            if (auto* Control = dynamic_cast<TControl*>(Child))
                Control->DraggingChanged(m_dragging);
        }
    }
}

TControl* DragController::ControlAt(const QPointF& Global) const
{
    QWidget* Window = m_form->window();
    if (!Window->isVisible())
        return nullptr;
    for (QWidget* Widget = Window->childAt(Window->mapFromGlobal(Global).toPoint()); Widget && Widget != m_form;
         Widget = Widget->parentWidget()) {
        if (TControl* Control = AsControl(Widget))
            return Control;
    }
    return nullptr;
}

bool DragController::DragOver(TControl* Target, const QPointF& Global, TDragState State)
{
    if (!Target->HasDragOver())
        return false;
    bool Accept = true;
    const QPoint Local = Target->Widget()->mapFromGlobal(Global).toPoint();
    Target->DragOver(m_source, Local.x(), Local.y(), State, Accept);
    return Accept;
}

void DragController::ShowCursor(bool Accepted)
{
    QGuiApplication::changeOverrideCursor(Accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}
