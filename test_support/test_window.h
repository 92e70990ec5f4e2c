// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "test_form.h"
#include "unit1.h"

#include <QStringList>

#include <array>
#include <cstdint>

// What the program's tests add to test_form.h: a fresh main window per
// test, made as start-up makes it, input that goes to it unless told
// otherwise, and what its generator deals.
namespace TestWindow {

// Creates the main window as start-up does and, unless told not to, shows
// it and waits until it is on the screen.
TForm1* Create(bool Show = true);
void Destroy();
// CleanUp(Form1).
QString CleanUp();

QWindow* Window();

void Press(QPoint Point, Qt::MouseButton Button = Qt::LeftButton);
void Move(QPoint Point);
void Release(QPoint Point, Qt::MouseButton Button = Qt::LeftButton);
void Drag(QPoint From, QPoint To);
void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString& Text = QString(),
         bool AutoRepeat = false);

// The letters of the tiles, in tile order.
QString TileLetters();

// What a window made with its generator pinned to Seed draws: three
// colour values per tile in tile order (blue, then green, then red), then
// thirty letters, in tile order, for each of its first Deals deals.
struct Draws {
    std::array<TColor, LetterCount> Colours {};
    QStringList Deals;
};
Draws DrawsFrom(std::uint32_t Seed, int Deals);

} // namespace TestWindow
