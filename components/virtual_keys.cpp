// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "virtual_keys.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using KeyCode = std::pair<int, std::uint16_t>;

// Keys on the numeric keypad that have codes of their own.
constexpr std::array KeypadCodes {
    KeyCode { Qt::Key_0, 0x60 },     KeyCode { Qt::Key_1, 0x61 },        KeyCode { Qt::Key_2, 0x62 },
    KeyCode { Qt::Key_3, 0x63 },     KeyCode { Qt::Key_4, 0x64 },        KeyCode { Qt::Key_5, 0x65 },
    KeyCode { Qt::Key_6, 0x66 },     KeyCode { Qt::Key_7, 0x67 },        KeyCode { Qt::Key_8, 0x68 },
    KeyCode { Qt::Key_9, 0x69 },     KeyCode { Qt::Key_Asterisk, 0x6A }, KeyCode { Qt::Key_Plus, 0x6B },
    KeyCode { Qt::Key_Minus, 0x6D }, KeyCode { Qt::Key_Period, 0x6E },   KeyCode { Qt::Key_Comma, 0x6E },
    KeyCode { Qt::Key_Slash, 0x6F },
};

// Every other key with a code. The Latin letters, the digits and F1..F24
// are ranges, handled below. A punctuation key has one code whether it is
// pressed with Shift or without, so both of Qt's keys are listed.
constexpr std::array KeyCodes {
    KeyCode { Qt::Key_Backspace, 0x08 },
    KeyCode { Qt::Key_Tab, 0x09 },
    KeyCode { Qt::Key_Backtab, 0x09 },
    KeyCode { Qt::Key_Clear, 0x0C },
    KeyCode { Qt::Key_Return, VK_RETURN },
    KeyCode { Qt::Key_Enter, VK_RETURN },
    KeyCode { Qt::Key_Shift, 0x10 },
    KeyCode { Qt::Key_Control, 0x11 },
    KeyCode { Qt::Key_Alt, 0x12 },
    KeyCode { Qt::Key_AltGr, 0x12 },
    KeyCode { Qt::Key_Pause, 0x13 },
    KeyCode { Qt::Key_CapsLock, 0x14 },
    KeyCode { Qt::Key_Escape, VK_ESCAPE },
    KeyCode { Qt::Key_Space, 0x20 },
    KeyCode { Qt::Key_PageUp, 0x21 },
    KeyCode { Qt::Key_PageDown, 0x22 },
    KeyCode { Qt::Key_End, 0x23 },
    KeyCode { Qt::Key_Home, 0x24 },
    KeyCode { Qt::Key_Left, 0x25 },
    KeyCode { Qt::Key_Up, 0x26 },
    KeyCode { Qt::Key_Right, 0x27 },
    KeyCode { Qt::Key_Down, 0x28 },
    KeyCode { Qt::Key_Select, 0x29 },
    KeyCode { Qt::Key_Printer, 0x2A },
    KeyCode { Qt::Key_Execute, 0x2B },
    KeyCode { Qt::Key_Print, 0x2C },
    KeyCode { Qt::Key_Insert, 0x2D },
    KeyCode { Qt::Key_Delete, 0x2E },
    KeyCode { Qt::Key_Help, 0x2F },
    KeyCode { Qt::Key_ParenRight, 0x30 },
    KeyCode { Qt::Key_Exclam, 0x31 },
    KeyCode { Qt::Key_At, 0x32 },
    KeyCode { Qt::Key_NumberSign, 0x33 },
    KeyCode { Qt::Key_Dollar, 0x34 },
    KeyCode { Qt::Key_Percent, 0x35 },
    KeyCode { Qt::Key_AsciiCircum, 0x36 },
    KeyCode { Qt::Key_Ampersand, 0x37 },
    KeyCode { Qt::Key_Asterisk, 0x38 },
    KeyCode { Qt::Key_ParenLeft, 0x39 },
    KeyCode { Qt::Key_Meta, 0x5B },
    KeyCode { Qt::Key_Super_L, 0x5B },
    KeyCode { Qt::Key_Super_R, 0x5C },
    KeyCode { Qt::Key_Menu, 0x5D },
    KeyCode { Qt::Key_Sleep, 0x5F },
    KeyCode { Qt::Key_NumLock, 0x90 },
    KeyCode { Qt::Key_ScrollLock, 0x91 },
    KeyCode { Qt::Key_Back, 0xA6 },
    KeyCode { Qt::Key_Forward, 0xA7 },
    KeyCode { Qt::Key_Refresh, 0xA8 },
    KeyCode { Qt::Key_Stop, 0xA9 },
    KeyCode { Qt::Key_Search, 0xAA },
    KeyCode { Qt::Key_Favorites, 0xAB },
    KeyCode { Qt::Key_HomePage, 0xAC },
    KeyCode { Qt::Key_VolumeMute, 0xAD },
    KeyCode { Qt::Key_VolumeDown, 0xAE },
    KeyCode { Qt::Key_VolumeUp, 0xAF },
    KeyCode { Qt::Key_MediaNext, 0xB0 },
    KeyCode { Qt::Key_MediaPrevious, 0xB1 },
    KeyCode { Qt::Key_MediaStop, 0xB2 },
    KeyCode { Qt::Key_MediaTogglePlayPause, 0xB3 },
    KeyCode { Qt::Key_MediaPlay, 0xB3 },
    KeyCode { Qt::Key_LaunchMail, 0xB4 },
    KeyCode { Qt::Key_LaunchMedia, 0xB5 },
    KeyCode { Qt::Key_Launch0, 0xB6 },
    KeyCode { Qt::Key_Launch1, 0xB7 },
    KeyCode { Qt::Key_Semicolon, 0xBA },
    KeyCode { Qt::Key_Colon, 0xBA },
    KeyCode { Qt::Key_Equal, 0xBB },
    KeyCode { Qt::Key_Plus, 0xBB },
    KeyCode { Qt::Key_Comma, 0xBC },
    KeyCode { Qt::Key_Less, 0xBC },
    KeyCode { Qt::Key_Minus, 0xBD },
    KeyCode { Qt::Key_Underscore, 0xBD },
    KeyCode { Qt::Key_Period, 0xBE },
    KeyCode { Qt::Key_Greater, 0xBE },
    KeyCode { Qt::Key_Slash, 0xBF },
    KeyCode { Qt::Key_Question, 0xBF },
    KeyCode { Qt::Key_QuoteLeft, 0xC0 },
    KeyCode { Qt::Key_AsciiTilde, 0xC0 },
    KeyCode { Qt::Key_BracketLeft, 0xDB },
    KeyCode { Qt::Key_BraceLeft, 0xDB },
    KeyCode { Qt::Key_Backslash, 0xDC },
    KeyCode { Qt::Key_Bar, 0xDC },
    KeyCode { Qt::Key_BracketRight, 0xDD },
    KeyCode { Qt::Key_BraceRight, 0xDD },
    KeyCode { Qt::Key_Apostrophe, 0xDE },
    KeyCode { Qt::Key_QuoteDbl, 0xDE },
    // Print Screen with Alt held, and the browser's Refresh key, as Linux
    // keyboard maps name them.
    KeyCode { Qt::Key_SysReq, 0x2C },
    KeyCode { Qt::Key_Reload, 0xA8 },
};

// Scans the table from the front and returns the code of the first entry whose key matches, or 0
// when none does. Since 0 means no code to the caller, an entry must not carry 0 as its own code.
// N is deduced from the array, so the two tables can differ in length and share this search.
template <std::size_t N>
std::uint16_t Lookup(const std::array<KeyCode, N>& Table, int Key)
{
    const auto Found
        = std::find_if(Table.begin(), Table.end(), [Key](const KeyCode& Entry) { return Entry.first == Key; });
    return Found == Table.end() ? 0 : Found->second;
}

} // namespace

// Tries the keypad table, then the ranges of letters, digits and function keys, then the general
// table; the first that knows the key decides. The order matters because Qt gives a keypad digit
// the same key() as the digit on the main keyboard and tells them apart by a modifier only. Key_5
// with the keypad modifier gives 0x65; without it the key passes to the digit range and gives
// 0x35.
std::uint16_t VirtualKeyCode(const QKeyEvent& Event)
{
    const int Key = Event.key();
    // Tests this one bit, so other modifiers held at the same time do not matter.
    if (Event.modifiers() & Qt::KeypadModifier) {
        // A 0 from the table is no answer here, and the key goes on to the steps below. Keypad
        // Enter takes that way: it carries the keypad modifier but has no entry in KeypadCodes, so
        // KeyCodes gives it VK_RETURN, the same as the main Return key.
        if (const std::uint16_t Code = Lookup(KeypadCodes, Key))
            return Code;
    }
    // Qt's codes for these keys are the virtual-key codes already.
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
        return std::uint16_t(Key);
    // Qt numbers F1 to F24 without gaps, so the distance from F1 is enough to find the code: F5 is
    // 4 past F1 and gives 0x74, and F24 gives 0x87. Qt's function keys after F24 fail the upper
    // bound and end with 0, as KeyCodes does not list them.
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
        return std::uint16_t(0x70 + (Key - Qt::Key_F1));
    // Here a 0 from Lookup goes to the caller as the answer for a key without a code, the value
    // TWMKey::CharCode holds for such a key.
    return Lookup(KeyCodes, Key);
}
