// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "control.h"
#include "virtual_keys.h"

#include <QWidget>

#include <optional>

class DragController;
class QScrollArea;

// A window built from a stored layout. The form is the window's client
// area, the widget its controls are children of; the top-level window
// around it scrolls the form when it is made smaller than what the
// controls cover, so they never move or stretch. The window stands for the
// form on screen (control.h): Left, Top, Width and Height are its outer
// frame as designed, the frame taken as the classic 4-pixel border with a
// 19-pixel title bar; Visible is whether it is shown, false until Show and
// after Close; Enabled is its own, whether the form is called as a TForm
// or as a TControl. OnCreate is emitted once the whole
// layout is loaded; OnShortCut sees every key-down addressed to the
// window or a control on it before the control does. Outside a drag the
// controls take no input method (edit.h), so that every key, dead keys
// included, comes as a key event and meets OnShortCut.
class TForm : public QWidget, public TControl {
    Q_OBJECT

public:
    using enum TPosition;

    TForm();
    ~TForm() override;

    QString Caption() const;
    void setCaption(const QString& Caption);

    // Shows the window as Show does, or hides it, as QWidget::show and
    // QWidget::hide do too.
    void setVisible(bool Visible) override;
    using TControl::setEnabled;

    TPosition Position() const { return m_position; }
    void setPosition(TPosition Position) { m_position = Position; }

    // The layout is designed at 96 pixels per inch with the window font's
    // text 13 pixels high; Qt's device pixel ratio scales it on denser
    // screens, so neither value rescales anything here.
    int PixelsPerInch() const { return 96; }
    void setPixelsPerInch(int /*PixelsPerInch*/) { }
    int TextHeight() const { return 13; }
    void setTextHeight(int /*TextHeight*/) { }
    // OnCreate always runs after the whole layout is loaded.
    bool OldCreateOrder() const { return false; }
    void setOldCreateOrder(bool /*OldCreateOrder*/) { }

    // Shows the window; the first time, places it as Position says and
    // focuses the first control in tab order.
    void Show();
    void Close();

    bool Dragging() const;

    // Called once the form is constructed and its reference stored.
    void DoCreate();

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void OnCreate(TObject* Sender);
    void OnShortCut(TWMKey& Msg, bool& Handled);

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    bool IsKeyReceiver(QObject* Watched) const;
    bool KeyDown(QKeyEvent* Event);
    void PlaceOnScreen();
    void FocusFirstControl();

    QScrollArea* m_window;
    // Set while the window holds the form, from the constructor's end.
    bool m_inWindow = false;
    DragController* const m_drag;
    TPosition m_position = poDesigned;
    bool m_shown = false;
    // The verdict OnShortCut gave a key at its ShortcutOverride, kept for
    // the KeyPress of the same key that follows.
    struct KeyVerdict {
        ulong Timestamp = 0;
        int Key = 0;
        bool Handled = false;
    };
    std::optional<KeyVerdict> m_pendingKey;
};
