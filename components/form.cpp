// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "form.h"

#include "drag_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace {
// The designed frame around the client area: a 4-pixel border on every
// side and a 19-pixel title bar.
constexpr int FrameWidth = 4 + 4;
constexpr int FrameHeight = 4 + 19 + 4;
}

TForm::TForm()
    : TControl(this, QPalette::Window, QPalette::WindowText)
    , m_window(new QScrollArea)
    , m_drag(new DragController(this))
{
    m_window->setFrameShape(QFrame::NoFrame);
    m_window->setFocusPolicy(Qt::NoFocus);
    m_window->setWidgetResizable(true);
    m_window->setWidget(this);
    setOnScreen(m_window, QSize(FrameWidth, FrameHeight));
    // The layout is designed left to right: a right-to-left language of
    // Qt's own texts mirrors the menus, not the window.
    m_window->setLayoutDirection(Qt::LeftToRight);
    // The form paints its Color itself (paintEvent) over the whole of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    qApp->installEventFilter(this);
    m_inWindow = true;
}

TForm::~TForm()
{
    // The window holds the form as its widget: let go of it first.
    m_inWindow = false;
    QScrollArea* Window = std::exchange(m_window, nullptr);
    Window->takeWidget();
    delete Window;
}

QString TForm::Caption() const
{
    return m_window->windowTitle();
}

void TForm::setCaption(const QString& Caption)
{
    m_window->setWindowTitle(Caption);
    // Qt's Wayland plugin, which draws the title bar itself, redraws the bar
    // only with the window's next frame, so the new caption waited for
    // whatever repaints next: the caret's blink, 290 to 320 ms later in the
    // Wayland end-to-end test with this taken out (Qt 6.4.2, 6.8.2 and
    // 6.11.2 under weston). Ask for that frame now; one pixel in view is
    // enough. Elsewhere Qt draws no title bar.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QRect Shown = visibleRegion().boundingRect();
    if (!Shown.isEmpty())
        update(QRect(Shown.topLeft(), QSize(1, 1)));
}

void TForm::setVisible(bool Visible)
{
    // Qt shows the form itself as it goes into the window
    // (QScrollArea::setWidget) and hides it as it comes out.
    if (!m_inWindow) {
        QWidget::setVisible(Visible);
        return;
    }
    if (Visible)
        Show();
    else
        m_window->hide();
}

void TForm::Show()
{
    if (!m_shown) {
        m_shown = true;
        PlaceOnScreen();
        FocusFirstControl();
    }
    m_window->show();
}

void TForm::Close()
{
    m_window->close();
}

bool TForm::Dragging() const
{
    return m_drag->Dragging();
}

void TForm::DoCreate()
{
    Fire(&TForm::OnCreate, this);
}

QSize TForm::minimumSizeHint() const
{
    // The room the controls cover, so the window scrolls rather than clip them.
    QSize Extent(0, 0);
    for (const QObject* Child : children()) {
        if (const auto* Widget = qobject_cast<const QWidget*>(Child))
            Extent = Extent.expandedTo(QSize(Widget->geometry().right() + 1, Widget->geometry().bottom() + 1));
    }
    return Extent;
}

bool TForm::event(QEvent* Event)
{
    if (Event->type() == QEvent::ChildAdded || Event->type() == QEvent::ChildRemoved)
        updateGeometry();
    return QWidget::event(Event);
}

void TForm::paintEvent(QPaintEvent* Event)
{
    // Not left to autoFillBackground: Breeze, Oxygen and Kvantum draw the
    // window's background themselves and, as they polish a scroll area
    // without a frame, turn off background filling for the widgets in its
    // viewport, which the form is. The window would show the style's
    // background instead of the form's Color.
    QPainter Painter(this);
    Painter.fillRect(Event->rect(), palette().brush(backgroundRole()));
}

void TForm::PlaceOnScreen()
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    if (m_position != poScreenCenter || !Screen)
        return;
    const QRect Area = Screen->geometry();
    m_window->move(Area.x() + std::max(0, (Area.width() - Width()) / 2),
                   Area.y() + std::max(0, (Area.height() - Height()) / 2));
}

void TForm::FocusFirstControl()
{
    for (QWidget* Next = nextInFocusChain(); Next != this; Next = Next->nextInFocusChain()) {
        if (Next->parentWidget() == this && (Next->focusPolicy() & Qt::TabFocus) && Next->isVisibleTo(this)) {
            Next->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

bool TForm::IsKeyReceiver(QObject* Watched) const
{
    // Qt gives a key to the focus widget first and then, while nobody
    // accepts it, to its parents; only that first delivery counts here.
    const QWidget* Focus = QApplication::focusWidget();
    if (Focus && Focus->window() == m_window)
        return Watched == Focus;
    return Watched == m_window;
}

bool TForm::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return IsKeyReceiver(Watched) && KeyDown(static_cast<QKeyEvent*>(Event));
    default:
        return false;
    }
}

bool TForm::KeyDown(QKeyEvent* Event)
{
    // During a drag the keys belong to the drag: Escape cancels it, and
    // every other key goes its ordinary way.
    if (Dragging()) {
        if (Event->type() != QEvent::KeyPress || Event->key() != Qt::Key_Escape)
            return false;
        m_drag->Cancel();
        return true;
    }
    if (Event->type() == QEvent::KeyPress && m_pendingKey && m_pendingKey->Timestamp == Event->timestamp()
        && m_pendingKey->Key == Event->key()) {
        return std::exchange(m_pendingKey, std::nullopt)->Handled;
    }
    TWMKey Msg;
    Msg.CharCode = VirtualKeyCode(*Event);
    bool Handled = false;
    // A key whose handler failed is consumed.
    if (!Fire(&TForm::OnShortCut, Msg, Handled))
        Handled = true;
    if (Event->type() == QEvent::ShortcutOverride) {
        // Accepting the override keeps Qt's shortcuts away from the key;
        // the KeyPress that follows is then dropped or let through.
        m_pendingKey = KeyVerdict { Event->timestamp(), Event->key(), Handled };
        if (Handled)
            Event->accept();
    }
    return Handled;
}
