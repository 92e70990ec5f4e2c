// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "edit.h"
#include "form.h"
#include "test_form.h"

#include <QList>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// A window with one edit box, which has the focus, and an OnShortCut that
// notes the code of every key-down it is called for.
class KeyForm : public TForm {
    Q_OBJECT

public:
    KeyForm()
        : Box(new TEdit(this))
    {
        setWidth(200);
        setHeight(100);
        connect(this, &TForm::OnShortCut, this, &KeyForm::FormShortCut);
    }

    TEdit* const Box;
    QList<int> Codes;

private:
    void FormShortCut(TWMKey& Msg, bool& Handled)
    {
        Codes << Msg.CharCode;
        Handled = true;
    }
};

struct KeyCode {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Code;
};

// The virtual-key codes of the component model, for the keys of a desktop
// keyboard as Qt names them, the layout's punctuation as on a US keyboard.
const KeyCode KeyCodes[] = {
    { "Backspace", Qt::Key_Backspace, {}, 0x08 },
    { "Tab", Qt::Key_Tab, {}, 0x09 },
    { "Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 0x09 },
    { "Enter", Qt::Key_Return, {}, 0x0D },
    { "Escape", Qt::Key_Escape, {}, 0x1B },
    { "Space", Qt::Key_Space, {}, 0x20 },
    // Modifiers and locks.
    { "Shift", Qt::Key_Shift, {}, 0x10 },
    { "Ctrl", Qt::Key_Control, {}, 0x11 },
    { "Alt", Qt::Key_Alt, {}, 0x12 },
    { "AltGr", Qt::Key_AltGr, {}, 0x12 },
    { "left Windows key", Qt::Key_Super_L, {}, 0x5B },
    { "right Windows key", Qt::Key_Super_R, {}, 0x5C },
    { "Windows key as Meta", Qt::Key_Meta, {}, 0x5B },
    { "Menu", Qt::Key_Menu, {}, 0x5D },
    { "Caps Lock", Qt::Key_CapsLock, {}, 0x14 },
    { "Num Lock", Qt::Key_NumLock, {}, 0x90 },
    { "Scroll Lock", Qt::Key_ScrollLock, {}, 0x91 },
    { "Print Screen", Qt::Key_Print, {}, 0x2C },
    // Linux keyboard maps name Print Screen so while Alt is held.
    { "Alt+Print Screen", Qt::Key_SysReq, Qt::AltModifier, 0x2C },
    { "Pause", Qt::Key_Pause, {}, 0x13 },
    // Navigation.
    { "Insert", Qt::Key_Insert, {}, 0x2D },
    { "Delete", Qt::Key_Delete, {}, 0x2E },
    { "Home", Qt::Key_Home, {}, 0x24 },
    { "End", Qt::Key_End, {}, 0x23 },
    { "Page Up", Qt::Key_PageUp, {}, 0x21 },
    { "Page Down", Qt::Key_PageDown, {}, 0x22 },
    { "Left", Qt::Key_Left, {}, 0x25 },
    { "Up", Qt::Key_Up, {}, 0x26 },
    { "Right", Qt::Key_Right, {}, 0x27 },
    { "Down", Qt::Key_Down, {}, 0x28 },
    // The keypad with Num Lock on, then off.
    { "keypad *", Qt::Key_Asterisk, Qt::KeypadModifier, 0x6A },
    { "keypad +", Qt::Key_Plus, Qt::KeypadModifier, 0x6B },
    { "keypad -", Qt::Key_Minus, Qt::KeypadModifier, 0x6D },
    { "keypad .", Qt::Key_Period, Qt::KeypadModifier, 0x6E },
    { "keypad , where it is the decimal key", Qt::Key_Comma, Qt::KeypadModifier, 0x6E },
    { "keypad /", Qt::Key_Slash, Qt::KeypadModifier, 0x6F },
    { "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0x0D },
    { "keypad 5 without Num Lock", Qt::Key_Clear, Qt::KeypadModifier, 0x0C },
    { "keypad Home", Qt::Key_Home, Qt::KeypadModifier, 0x24 },
    { "keypad End", Qt::Key_End, Qt::KeypadModifier, 0x23 },
    { "keypad Page Up", Qt::Key_PageUp, Qt::KeypadModifier, 0x21 },
    { "keypad Page Down", Qt::Key_PageDown, Qt::KeypadModifier, 0x22 },
    { "keypad Left", Qt::Key_Left, Qt::KeypadModifier, 0x25 },
    { "keypad Up", Qt::Key_Up, Qt::KeypadModifier, 0x26 },
    { "keypad Right", Qt::Key_Right, Qt::KeypadModifier, 0x27 },
    { "keypad Down", Qt::Key_Down, Qt::KeypadModifier, 0x28 },
    { "keypad Insert", Qt::Key_Insert, Qt::KeypadModifier, 0x2D },
    { "keypad Delete", Qt::Key_Delete, Qt::KeypadModifier, 0x2E },
    // Punctuation, and the same keys with Shift.
    { ";", Qt::Key_Semicolon, {}, 0xBA },
    { "=", Qt::Key_Equal, {}, 0xBB },
    { ",", Qt::Key_Comma, {}, 0xBC },
    { "-", Qt::Key_Minus, {}, 0xBD },
    { ".", Qt::Key_Period, {}, 0xBE },
    { "/", Qt::Key_Slash, {}, 0xBF },
    { "`", Qt::Key_QuoteLeft, {}, 0xC0 },
    { "[", Qt::Key_BracketLeft, {}, 0xDB },
    { "\\", Qt::Key_Backslash, {}, 0xDC },
    { "]", Qt::Key_BracketRight, {}, 0xDD },
    { "'", Qt::Key_Apostrophe, {}, 0xDE },
    { ":", Qt::Key_Colon, Qt::ShiftModifier, 0xBA },
    { "+", Qt::Key_Plus, Qt::ShiftModifier, 0xBB },
    { "<", Qt::Key_Less, Qt::ShiftModifier, 0xBC },
    { "_", Qt::Key_Underscore, Qt::ShiftModifier, 0xBD },
    { ">", Qt::Key_Greater, Qt::ShiftModifier, 0xBE },
    { "?", Qt::Key_Question, Qt::ShiftModifier, 0xBF },
    { "~", Qt::Key_AsciiTilde, Qt::ShiftModifier, 0xC0 },
    { "{", Qt::Key_BraceLeft, Qt::ShiftModifier, 0xDB },
    { "|", Qt::Key_Bar, Qt::ShiftModifier, 0xDC },
    { "}", Qt::Key_BraceRight, Qt::ShiftModifier, 0xDD },
    { "\"", Qt::Key_QuoteDbl, Qt::ShiftModifier, 0xDE },
    { ")", Qt::Key_ParenRight, Qt::ShiftModifier, 0x30 },
    { "!", Qt::Key_Exclam, Qt::ShiftModifier, 0x31 },
    { "@", Qt::Key_At, Qt::ShiftModifier, 0x32 },
    { "#", Qt::Key_NumberSign, Qt::ShiftModifier, 0x33 },
    { "$", Qt::Key_Dollar, Qt::ShiftModifier, 0x34 },
    { "%", Qt::Key_Percent, Qt::ShiftModifier, 0x35 },
    { "^", Qt::Key_AsciiCircum, Qt::ShiftModifier, 0x36 },
    { "&", Qt::Key_Ampersand, Qt::ShiftModifier, 0x37 },
    { "*", Qt::Key_Asterisk, Qt::ShiftModifier, 0x38 },
    { "(", Qt::Key_ParenLeft, Qt::ShiftModifier, 0x39 },
    // The browser, media and launch keys of multimedia keyboards.
    { "Browser Back", Qt::Key_Back, {}, 0xA6 },
    { "Browser Forward", Qt::Key_Forward, {}, 0xA7 },
    { "Browser Refresh", Qt::Key_Refresh, {}, 0xA8 },
    { "Browser Refresh as Linux keyboard maps name it", Qt::Key_Reload, {}, 0xA8 },
    { "Browser Stop", Qt::Key_Stop, {}, 0xA9 },
    { "Browser Search", Qt::Key_Search, {}, 0xAA },
    { "Browser Favorites", Qt::Key_Favorites, {}, 0xAB },
    { "Browser Home", Qt::Key_HomePage, {}, 0xAC },
    { "Volume Mute", Qt::Key_VolumeMute, {}, 0xAD },
    { "Volume Down", Qt::Key_VolumeDown, {}, 0xAE },
    { "Volume Up", Qt::Key_VolumeUp, {}, 0xAF },
    { "Next Track", Qt::Key_MediaNext, {}, 0xB0 },
    { "Previous Track", Qt::Key_MediaPrevious, {}, 0xB1 },
    { "Stop Media", Qt::Key_MediaStop, {}, 0xB2 },
    { "Play/Pause", Qt::Key_MediaTogglePlayPause, {}, 0xB3 },
    { "Play", Qt::Key_MediaPlay, {}, 0xB3 },
    { "Mail", Qt::Key_LaunchMail, {}, 0xB4 },
    { "Media Select", Qt::Key_LaunchMedia, {}, 0xB5 },
    { "Launch (0)", Qt::Key_Launch0, {}, 0xB6 },
    { "Launch (1)", Qt::Key_Launch1, {}, 0xB7 },
    { "Sleep", Qt::Key_Sleep, {}, 0x5F },
};

} // namespace

// The virtual-key code OnShortCut is given, once for each key-down, for
// every key of a desktop keyboard.
class TestVirtualKeys : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<KeyForm> m_form;

private Q_SLOTS:
    void initTestCase()
    {
        m_form = std::make_unique<KeyForm>();
        m_form->Show();
        QVERIFY(QTest::qWaitForWindowActive(m_form->window()));
        QVERIFY(m_form->Box->hasFocus());
    }

    void cleanupTestCase() { m_form.reset(); }

    void onShortCutGetsTheKeysVirtualKeyCode_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("code");
        for (int Step = 0; Step < 26; ++Step) {
            const char Letter = char('A' + Step);
            QTest::addRow("%c", Letter) << Qt::Key(Qt::Key_A + Step) << Qt::KeyboardModifiers() << 0x41 + Step;
        }
        for (int Digit = 0; Digit < 10; ++Digit) {
            QTest::addRow("%d", Digit) << Qt::Key(Qt::Key_0 + Digit) << Qt::KeyboardModifiers() << 0x30 + Digit;
            QTest::addRow("keypad %d", Digit) << Qt::Key(Qt::Key_0 + Digit) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                              << 0x60 + Digit;
        }
        for (int Number = 1; Number <= 24; ++Number)
            QTest::addRow("F%d", Number) << Qt::Key(Qt::Key_F1 + Number - 1) << Qt::KeyboardModifiers() << 0x6F + Number;
        for (const KeyCode& Entry : KeyCodes)
            QTest::newRow(Entry.Name) << Entry.Key << Entry.Modifiers << Entry.Code;
    }

    void onShortCutGetsTheKeysVirtualKeyCode()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, code);
        m_form->Codes.clear();
        // The key alone, down and up, with the modifiers held: the modifier
        // keys' own key-downs came before. QtTest's key functions would press
        // them, and know only the keys that type ASCII.
        QWindow* Window = m_form->window()->windowHandle();
        TestWindow::SendKey(Window, true, key, modifiers, QString(), false);
        TestWindow::SendKey(Window, false, key, modifiers, QString(), false);
        QCOMPARE(m_form->Codes, QList<int> { code });
    }
};

// The application object comes first, as in the program.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    Platform.Initialize();
    TestVirtualKeys Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_virtual_keys.moc"
