// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

// Peak memory over many deals and drops, on whatever platform Qt is given
// (the bench script runs it on its private X server). Each round is 1,000
// deals, each followed by a drag-and-drop of a tile onto the word line;
// the peak resident set after the third round must be that after the
// first, give or take the allocator's slack. Then 10,000 drops onto the
// strip, which keeps every letter by design, show what a cell costs; they
// come after the strip has outgrown its width, so that what its scroll
// bar costs once, when it first shows, is not counted as the cells'. That
// is printed too, with the first drops.
// Prints the figures with their target and exits with 1 when one is missed.

#include "bench_support.h"
#include "test_window.h"

#include <cstdio>

using namespace BenchSupport;

namespace {

constexpr int Operations = 1000;
// What the allocator may keep on top of the first round's peak.
constexpr long SlackKiB = 256;
constexpr int StripDrops = 10000;
// Enough for the strip to outgrow its width.
constexpr int FirstStripDrops = 100;
// What one more cell of the strip may add to the resident set.
constexpr double CellBytes = 64;

void DealsAndDrops()
{
    for (int i = 0; i < Operations; ++i) {
        DealLetters();
        Repaint();
        DragTile(0, TestWindow::PointIn(Form1->Edit1));
    }
}

void DropsOnStrip(int Drops)
{
    for (int i = 0; i < Drops; ++i)
        DragTile(VisibleTile(), TestWindow::PointIn(Form1->sg));
}

} // namespace

int main()
{
    TestWindow::Create();
    long Peaks[3] = {};
    for (long& Peak : Peaks) {
        DealsAndDrops();
        Peak = PeakResidentKiB();
    }
    const long Grown = Peaks[2] - Peaks[0];
    const bool Met = Grown <= SlackKiB && Form1->Edit1->Text().size() == 1;

    const long BeforeStrip = ResidentKiB();
    DropsOnStrip(FirstStripDrops);
    const long FirstKiB = ResidentKiB() - BeforeStrip;
    DropsOnStrip(StripDrops);
    const long StripKiB = ResidentKiB() - BeforeStrip - FirstKiB;
    const double PerCell = StripKiB * 1024.0 / StripDrops;
    const bool CellMet = PerCell <= CellBytes && Form1->sg->ColCount() == FirstStripDrops + StripDrops + 1;

    std::printf("Memory over many operations\n");
    std::printf("%-38s %ld, %ld, %ld KiB after 1,000, 2,000, 3,000  grew %ld KiB  (target <= %ld KiB)  %s\n",
                "peak RSS, deals and drops", Peaks[0], Peaks[1], Peaks[2], Grown, SlackKiB, Met ? "ok" : "MISSED");
    std::printf("%-38s %ld KiB for %d more cells, %.0f B a cell  (target <= %.0f B)  %s\n",
                "resident memory, drops onto the strip", StripKiB, StripDrops, PerCell, CellBytes,
                CellMet ? "ok" : "MISSED");
    std::printf("%-38s %ld KiB for the first %d, the strip's first letter and scroll bar among them\n",
                "resident memory, first strip drops", FirstKiB, FirstStripDrops);
    return Met && CellMet ? 0 : 1;
}
