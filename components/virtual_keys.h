// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <cstdint>

class QKeyEvent;

// The virtual-key codes a handler names.
constexpr std::uint16_t VK_RETURN = 0x0D;
constexpr std::uint16_t VK_ESCAPE = 0x1B;

// A key-down as OnShortCut sees it.
struct TWMKey {
    // The virtual-key code of the pressed key, 0 for a key that has none.
    std::uint16_t CharCode = 0;
};

// The virtual-key code of Qt's key, from the one table of them.
std::uint16_t VirtualKeyCode(const QKeyEvent& Event);
