// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "application.h"
#include "edit.h"
#include "form.h"
#include "test_form.h"

#include <QList>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// A window with one edit box, which has the focus, and an OnShortCut that
// notes the code of every key-down it is called for.
class KeyForm : public TForm {
    Q_OBJECT

public:
    // Box is a const pointer, so it has to be set in the initialiser list; the TForm base is
    // complete by then, so this can be handed to the edit box.
    KeyForm()
        : Box(new TEdit(this))
    {
        setWidth(200);
        setHeight(100);
        // Sender and receiver are one object, so the call is direct: FormShortCut has run, and has
        // written to Handled, before the signal's caller goes on.
        connect(this, &TForm::OnShortCut, this, &KeyForm::FormShortCut);
    }

    TEdit* const Box;
    // A list rather than the last code alone, so that a key reported twice, or not at all, differs
    // from a key reported once. It grows until a test row clears it.
    QList<int> Codes;

private:
    void FormShortCut(TWMKey& Msg, bool& Handled)
    {
        // Noted with no filter, so a Tab, a lone modifier or a media key shows up in the list just
        // as a letter does.
        Codes << Msg.CharCode;
        Handled = true;
    }
};

// The component model's virtual keys by name, in runs of consecutive
// codes as its list of them gives them: only each run's first code is
// written, so no code can be copied wrong on its own, and the table in
// virtual_keys.cpp is checked against names, not against a copy of it.
struct Run {
    // The code of Names[0]; Names[i] stands for First + i. A name added or dropped inside a run
    // shifts the code of every name after it, so a gap in the codes needs a new run.
    int First;
    std::vector<std::string_view> Names;
};

// The run at 0x20 shows the counting: VK_HELP is at index 15 and so 0x2F, "0" follows at 0x30 and
// "9" ends the run at 0x39. Letters are not listed, since the data function counts them from 0x41,
// and of the function keys only VK_F1 is, at 0x5F + 17 = 0x70.
const Run VirtualKeyRuns[] = {
    { 0x08, { "VK_BACK", "VK_TAB" } },
    { 0x0C, { "VK_CLEAR", "VK_RETURN" } },
    { 0x10, { "VK_SHIFT", "VK_CONTROL", "VK_MENU", "VK_PAUSE", "VK_CAPITAL" } },
    { 0x1B, { "VK_ESCAPE" } },
    { 0x20, { "VK_SPACE",  "VK_PRIOR", "VK_NEXT",   "VK_END",   "VK_HOME",    "VK_LEFT",     "VK_UP",
              "VK_RIGHT",  "VK_DOWN",  "VK_SELECT", "VK_PRINT", "VK_EXECUTE", "VK_SNAPSHOT", "VK_INSERT",
              "VK_DELETE", "VK_HELP",  "0",         "1",        "2",          "3",           "4",
              "5",         "6",        "7",         "8",        "9" } },
    { 0x5B, { "VK_LWIN", "VK_RWIN", "VK_APPS" } },
    { 0x5F,
      { "VK_SLEEP", "VK_NUMPAD0", "VK_NUMPAD1", "VK_NUMPAD2", "VK_NUMPAD3", "VK_NUMPAD4", "VK_NUMPAD5", "VK_NUMPAD6",
        "VK_NUMPAD7", "VK_NUMPAD8", "VK_NUMPAD9", "VK_MULTIPLY", "VK_ADD", "VK_SEPARATOR", "VK_SUBTRACT", "VK_DECIMAL",
        "VK_DIVIDE", "VK_F1" } },
    { 0x90, { "VK_NUMLOCK", "VK_SCROLL" } },
    { 0xA6,
      { "VK_BROWSER_BACK", "VK_BROWSER_FORWARD", "VK_BROWSER_REFRESH", "VK_BROWSER_STOP", "VK_BROWSER_SEARCH",
        "VK_BROWSER_FAVORITES", "VK_BROWSER_HOME", "VK_VOLUME_MUTE", "VK_VOLUME_DOWN", "VK_VOLUME_UP",
        "VK_MEDIA_NEXT_TRACK", "VK_MEDIA_PREV_TRACK", "VK_MEDIA_STOP", "VK_MEDIA_PLAY_PAUSE", "VK_LAUNCH_MAIL",
        "VK_LAUNCH_MEDIA_SELECT", "VK_LAUNCH_APP1", "VK_LAUNCH_APP2" } },
    { 0xBA, { "VK_OEM_1", "VK_OEM_PLUS", "VK_OEM_COMMA", "VK_OEM_MINUS", "VK_OEM_PERIOD", "VK_OEM_2", "VK_OEM_3" } },
    { 0xDB, { "VK_OEM_4", "VK_OEM_5", "VK_OEM_6", "VK_OEM_7" } },
};

// Searches the runs in order and adds the name's index to its run's first code: VK_DELETE is at
// index 14 of the run at 0x20, which gives 0x2E.
int VirtualKey(const char* Name)
{
    for (const Run& Each : VirtualKeyRuns) {
        // The names are string views, so they are compared with Name by their characters and not
        // by address; a pointer to a temporary string works as well as a literal.
        if (const auto Found = std::find(Each.Names.begin(), Each.Names.end(), Name); Found != Each.Names.end())
            return Each.First + int(Found - Each.Names.begin());
    }
    // Ends the whole test program, so a misspelt name in KeyCodes cannot turn into a wrong
    // expected code. As qFatal does not return, no value is needed here.
    qFatal("%s is no virtual key of the list", Name);
}

struct KeyCode {
    // Becomes the tag of the test row, so it should differ from the other tags for a failure to
    // point to one row.
    const char* Name;
    Qt::Key Key;
    // Part of what tells keys apart: Key_Asterisk with KeypadModifier is expected to be
    // VK_MULTIPLY, with ShiftModifier it is the "8" key.
    Qt::KeyboardModifiers Modifiers;
    // A name from VirtualKeyRuns, turned into its number only when the test's rows are built.
    const char* VirtualKey;
};

// The virtual keys of the component model, for the keys of a desktop
// keyboard as Qt names them, the layout's punctuation as on a US keyboard.
const KeyCode KeyCodes[] = {
    { "Backspace", Qt::Key_Backspace, {}, "VK_BACK" },
    { "Tab", Qt::Key_Tab, {}, "VK_TAB" },
    { "Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "VK_TAB" },
    { "Enter", Qt::Key_Return, {}, "VK_RETURN" },
    { "Escape", Qt::Key_Escape, {}, "VK_ESCAPE" },
    { "Space", Qt::Key_Space, {}, "VK_SPACE" },
    // Modifiers and locks.
    { "Shift", Qt::Key_Shift, {}, "VK_SHIFT" },
    { "Ctrl", Qt::Key_Control, {}, "VK_CONTROL" },
    { "Alt", Qt::Key_Alt, {}, "VK_MENU" },
    { "AltGr", Qt::Key_AltGr, {}, "VK_MENU" },
    { "left Windows key", Qt::Key_Super_L, {}, "VK_LWIN" },
    { "right Windows key", Qt::Key_Super_R, {}, "VK_RWIN" },
    { "Windows key as Meta", Qt::Key_Meta, {}, "VK_LWIN" },
    { "Menu", Qt::Key_Menu, {}, "VK_APPS" },
    { "Caps Lock", Qt::Key_CapsLock, {}, "VK_CAPITAL" },
    { "Num Lock", Qt::Key_NumLock, {}, "VK_NUMLOCK" },
    { "Scroll Lock", Qt::Key_ScrollLock, {}, "VK_SCROLL" },
    { "Print Screen", Qt::Key_Print, {}, "VK_SNAPSHOT" },
    // Linux keyboard maps name Print Screen so while Alt is held.
    { "Alt+Print Screen", Qt::Key_SysReq, Qt::AltModifier, "VK_SNAPSHOT" },
    { "Pause", Qt::Key_Pause, {}, "VK_PAUSE" },
    // Navigation.
    { "Insert", Qt::Key_Insert, {}, "VK_INSERT" },
    { "Delete", Qt::Key_Delete, {}, "VK_DELETE" },
    { "Home", Qt::Key_Home, {}, "VK_HOME" },
    { "End", Qt::Key_End, {}, "VK_END" },
    { "Page Up", Qt::Key_PageUp, {}, "VK_PRIOR" },
    { "Page Down", Qt::Key_PageDown, {}, "VK_NEXT" },
    { "Left", Qt::Key_Left, {}, "VK_LEFT" },
    { "Up", Qt::Key_Up, {}, "VK_UP" },
    { "Right", Qt::Key_Right, {}, "VK_RIGHT" },
    { "Down", Qt::Key_Down, {}, "VK_DOWN" },
    // The keypad with Num Lock on, then off.
    { "keypad *", Qt::Key_Asterisk, Qt::KeypadModifier, "VK_MULTIPLY" },
    { "keypad +", Qt::Key_Plus, Qt::KeypadModifier, "VK_ADD" },
    { "keypad -", Qt::Key_Minus, Qt::KeypadModifier, "VK_SUBTRACT" },
    { "keypad .", Qt::Key_Period, Qt::KeypadModifier, "VK_DECIMAL" },
    { "keypad , where it is the decimal key", Qt::Key_Comma, Qt::KeypadModifier, "VK_DECIMAL" },
    { "keypad /", Qt::Key_Slash, Qt::KeypadModifier, "VK_DIVIDE" },
    { "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "VK_RETURN" },
    { "keypad 5 without Num Lock", Qt::Key_Clear, Qt::KeypadModifier, "VK_CLEAR" },
    { "keypad Home", Qt::Key_Home, Qt::KeypadModifier, "VK_HOME" },
    { "keypad End", Qt::Key_End, Qt::KeypadModifier, "VK_END" },
    { "keypad Page Up", Qt::Key_PageUp, Qt::KeypadModifier, "VK_PRIOR" },
    { "keypad Page Down", Qt::Key_PageDown, Qt::KeypadModifier, "VK_NEXT" },
    { "keypad Left", Qt::Key_Left, Qt::KeypadModifier, "VK_LEFT" },
    { "keypad Up", Qt::Key_Up, Qt::KeypadModifier, "VK_UP" },
    { "keypad Right", Qt::Key_Right, Qt::KeypadModifier, "VK_RIGHT" },
    { "keypad Down", Qt::Key_Down, Qt::KeypadModifier, "VK_DOWN" },
    { "keypad Insert", Qt::Key_Insert, Qt::KeypadModifier, "VK_INSERT" },
    { "keypad Delete", Qt::Key_Delete, Qt::KeypadModifier, "VK_DELETE" },
    // Punctuation, and the same keys with Shift.
    { ";", Qt::Key_Semicolon, {}, "VK_OEM_1" },
    { "=", Qt::Key_Equal, {}, "VK_OEM_PLUS" },
    { ",", Qt::Key_Comma, {}, "VK_OEM_COMMA" },
    { "-", Qt::Key_Minus, {}, "VK_OEM_MINUS" },
    { ".", Qt::Key_Period, {}, "VK_OEM_PERIOD" },
    { "/", Qt::Key_Slash, {}, "VK_OEM_2" },
    { "`", Qt::Key_QuoteLeft, {}, "VK_OEM_3" },
    { "[", Qt::Key_BracketLeft, {}, "VK_OEM_4" },
    { "\\", Qt::Key_Backslash, {}, "VK_OEM_5" },
    { "]", Qt::Key_BracketRight, {}, "VK_OEM_6" },
    { "'", Qt::Key_Apostrophe, {}, "VK_OEM_7" },
    { ":", Qt::Key_Colon, Qt::ShiftModifier, "VK_OEM_1" },
    { "+", Qt::Key_Plus, Qt::ShiftModifier, "VK_OEM_PLUS" },
    { "<", Qt::Key_Less, Qt::ShiftModifier, "VK_OEM_COMMA" },
    { "_", Qt::Key_Underscore, Qt::ShiftModifier, "VK_OEM_MINUS" },
    { ">", Qt::Key_Greater, Qt::ShiftModifier, "VK_OEM_PERIOD" },
    { "?", Qt::Key_Question, Qt::ShiftModifier, "VK_OEM_2" },
    { "~", Qt::Key_AsciiTilde, Qt::ShiftModifier, "VK_OEM_3" },
    { "{", Qt::Key_BraceLeft, Qt::ShiftModifier, "VK_OEM_4" },
    { "|", Qt::Key_Bar, Qt::ShiftModifier, "VK_OEM_5" },
    { "}", Qt::Key_BraceRight, Qt::ShiftModifier, "VK_OEM_6" },
    { "\"", Qt::Key_QuoteDbl, Qt::ShiftModifier, "VK_OEM_7" },
    { ")", Qt::Key_ParenRight, Qt::ShiftModifier, "0" },
    { "!", Qt::Key_Exclam, Qt::ShiftModifier, "1" },
    { "@", Qt::Key_At, Qt::ShiftModifier, "2" },
    { "#", Qt::Key_NumberSign, Qt::ShiftModifier, "3" },
    { "$", Qt::Key_Dollar, Qt::ShiftModifier, "4" },
    { "%", Qt::Key_Percent, Qt::ShiftModifier, "5" },
    { "^", Qt::Key_AsciiCircum, Qt::ShiftModifier, "6" },
    { "&", Qt::Key_Ampersand, Qt::ShiftModifier, "7" },
    { "*", Qt::Key_Asterisk, Qt::ShiftModifier, "8" },
    { "(", Qt::Key_ParenLeft, Qt::ShiftModifier, "9" },
    // The browser, media and launch keys of multimedia keyboards.
    { "Browser Back", Qt::Key_Back, {}, "VK_BROWSER_BACK" },
    { "Browser Forward", Qt::Key_Forward, {}, "VK_BROWSER_FORWARD" },
    { "Browser Refresh", Qt::Key_Refresh, {}, "VK_BROWSER_REFRESH" },
    { "Browser Refresh as Linux keyboard maps name it", Qt::Key_Reload, {}, "VK_BROWSER_REFRESH" },
    { "Browser Stop", Qt::Key_Stop, {}, "VK_BROWSER_STOP" },
    { "Browser Search", Qt::Key_Search, {}, "VK_BROWSER_SEARCH" },
    { "Browser Favorites", Qt::Key_Favorites, {}, "VK_BROWSER_FAVORITES" },
    { "Browser Home", Qt::Key_HomePage, {}, "VK_BROWSER_HOME" },
    { "Volume Mute", Qt::Key_VolumeMute, {}, "VK_VOLUME_MUTE" },
    { "Volume Down", Qt::Key_VolumeDown, {}, "VK_VOLUME_DOWN" },
    { "Volume Up", Qt::Key_VolumeUp, {}, "VK_VOLUME_UP" },
    { "Next Track", Qt::Key_MediaNext, {}, "VK_MEDIA_NEXT_TRACK" },
    { "Previous Track", Qt::Key_MediaPrevious, {}, "VK_MEDIA_PREV_TRACK" },
    { "Stop Media", Qt::Key_MediaStop, {}, "VK_MEDIA_STOP" },
    { "Play/Pause", Qt::Key_MediaTogglePlayPause, {}, "VK_MEDIA_PLAY_PAUSE" },
    { "Play", Qt::Key_MediaPlay, {}, "VK_MEDIA_PLAY_PAUSE" },
    { "Mail", Qt::Key_LaunchMail, {}, "VK_LAUNCH_MAIL" },
    { "Media Select", Qt::Key_LaunchMedia, {}, "VK_LAUNCH_MEDIA_SELECT" },
    { "Launch (0)", Qt::Key_Launch0, {}, "VK_LAUNCH_APP1" },
    { "Launch (1)", Qt::Key_Launch1, {}, "VK_LAUNCH_APP2" },
    { "Sleep", Qt::Key_Sleep, {}, "VK_SLEEP" },
};

} // namespace

// The virtual-key code OnShortCut is given, once for each key-down, for
// every key of a desktop keyboard.
class TestVirtualKeys : public QObject {
    Q_OBJECT

private:
    // One window serves all the rows, so whatever a row leaves in Codes is still there when the
    // next one starts.
    std::unique_ptr<KeyForm> m_form;

private Q_SLOTS:
    void initTestCase()
    {
        m_form = std::make_unique<KeyForm>();
        m_form->Show();
        // The focus check below can only hold once the window is active, because a widget of an
        // inactive application does not report the focus. If either check fails here, QtTest runs
        // none of the rows.
        QVERIFY(QTest::qWaitForWindowActive(m_form->window()));
        QVERIFY(m_form->Box->hasFocus());
    }

    // Destroys the form while the application object in main still exists, which widgets need.
    void cleanupTestCase() { m_form.reset(); }

    // QtTest pairs this with the test by the _data suffix and calls it first; the test then runs
    // once for each row added here.
    void onShortCutGetsTheKeysVirtualKeyCode_data()
    {
        // The types and the order of the columns must match what each row streams below, and the
        // names must match those the test fetches.
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("code");
        // Qt's letter keys and the virtual-key codes both run on without gaps from A, so one Step
        // serves both: Step 25 is Z, expected as 0x41 + 25 = 0x5A. The addition binds tighter than
        // the streaming operator, so the sum is what gets streamed.
        for (int Step = 0; Step < 26; ++Step) {
            const char Letter = char('A' + Step);
            QTest::addRow("%c", Letter) << Qt::Key(Qt::Key_A + Step) << Qt::KeyboardModifiers() << 0x41 + Step;
        }
        for (int Digit = 0; Digit < 10; ++Digit) {
            // The temporary behind qPrintable lives until the end of the statement, which is long
            // enough for the search. Digit 7 is found at index 23 of the run at 0x20, so 0x37.
            QTest::addRow("%d", Digit) << Qt::Key(Qt::Key_0 + Digit) << Qt::KeyboardModifiers()
                                       << VirtualKey(qPrintable(QString::number(Digit)));
            // The same Qt key as the row above; only KeypadModifier tells them apart. Keypad 7 is
            // expected as 0x60 + 7 = 0x67.
            QTest::addRow("keypad %d", Digit) << Qt::Key(Qt::Key_0 + Digit) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                              << VirtualKey("VK_NUMPAD0") + Digit;
        }
        // Counted on from VK_F1, the one function key in the list: F24 is 0x70 + 23 = 0x87.
        for (int Number = 1; Number <= 24; ++Number)
            QTest::addRow("F%d", Number) << Qt::Key(Qt::Key_F1 + Number - 1) << Qt::KeyboardModifiers()
                                         << VirtualKey("VK_F1") + Number - 1;
        // Each name is looked up here, so an unknown one stops the program before the first row is
        // tested.
        for (const KeyCode& Entry : KeyCodes)
            QTest::newRow(Entry.Name) << Entry.Key << Entry.Modifiers << VirtualKey(Entry.VirtualKey);
    }

    void onShortCutGetsTheKeysVirtualKeyCode()
    {
        // The variables take the names of the columns, and a type other than the column's fails
        // the fetch.
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, code);
        // Has to come before the key is sent, or the codes of earlier rows would count against
        // this one.
        m_form->Codes.clear();
        // The key alone, down and up, with the modifiers held: the modifier
        // keys' own key-downs came before. QtTest's key functions would press
        // them, and know only the keys that type ASCII.
        QWindow* Window = m_form->window()->windowHandle();
        TestWindow::SendKey(Window, true, key, modifiers, QString(), false);
        // The key-up leaves no key down for the next row, and shows that a release adds no code of
        // its own.
        TestWindow::SendKey(Window, false, key, modifiers, QString(), false);
        // Compares the whole list: an empty one means the key was not reported, and a second entry
        // that it was reported twice or on its release too.
        QCOMPARE(m_form->Codes, QList<int> { code });
    }
};

// The application object comes first, as in the program.
int main(int argc, char* argv[])
{
    TApplication Platform(argc, argv);
    Platform.Initialize();
    // Declared after Platform and so destroyed before it; its form is not made until initTestCase,
    // when the application is already initialised.
    TestVirtualKeys Test;
    // The result is nonzero if a test failed, which makes it fit to be the exit code.
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_virtual_keys.moc"
