// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "types.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class QMouseEvent;
class QWidget;
class TControl;

// Automatic dragging on one form, the widget it serves. A left press on a
// visible control whose DragMode is dmAutomatic starts a drag at once and
// is not seen by anything else; from then on the control under the pointer
// is the target, told of entering, moving and leaving through its
// drag-over handler, until a release drops the source on it, or Escape or
// the loss of the pointer cancels the drag. A handler's error cancels it
// too, and is reported. Every control on the form that can take the focus
// is told when a drag starts and when it ends.
//
// It watches the form's window rather than its widgets: the press never
// reaches Qt's widget handling, so it neither moves the focus nor places a
// caret, and the implicit pointer grab that the window system gives the
// window on a press brings every later move and the release here, even
// outside the window. Touches that Qt turns into mouse events arrive the
// same way.
class DragController : public QObject {
    Q_OBJECT

public:
    explicit DragController(QWidget* Form);
    ~DragController() override;

    bool Dragging() const { return m_dragging; }

    // Ends the drag without a drop: the current target is told it was left.
    // The drag ends even if that fails; the error is reported.
    void Cancel();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool MouseEvent(QMouseEvent* Event);
    void Start(TControl* Source, const QPointF& Global);
    void MoveTo(const QPointF& Global);
    void Release(const QPointF& Global);
    void Finish();
    void TellControls();

    // The one place that decides which control is under the pointer.
    TControl* ControlAt(const QPointF& Global) const;
    bool DragOver(TControl* Target, const QPointF& Global, TDragState State);
    void ShowCursor(bool Accepted);

    QWidget* const m_form;
    bool m_dragging = false;
    QPointer<QWidget> m_source;
    QPointer<QWidget> m_target;
    QPointF m_lastGlobal;
};
