// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QPoint>

// What the in-process benchmarks share: the repaint a change causes,
// drags through the window, and the process's memory.
namespace BenchSupport {

// Delivers what is pending, the repaint a change asked for included.
void Repaint();

// How many times a widget of the main window has been painted so far.
long PaintCount();

// The centre of tile Index (0 to 29), in the window.
QPoint TileCentre(int Index);

// Press on the tile, move to To in two moves, release there and repaint.
void DragTile(int Index, QPoint To);

// The index of a tile still on the board, dealing again when none is.
int VisibleTile();

// Resident set size now and at its peak, in KiB.
long ResidentKiB();
long PeakResidentKiB();

} // namespace BenchSupport
