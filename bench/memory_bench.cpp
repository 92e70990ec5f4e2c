// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

// Peak memory over many deals and drops, on whatever platform Qt is given
// (the bench script runs it on its private X server). Each round is 1,000
// deals, each followed by a drag-and-drop of a tile onto the word line;
// the peak resident set after the third round must be that after the
// first, give or take the allocator's slack. Then 1,000 drops onto the
// strip, which keeps every letter by design, show what a cell costs.
// Prints the figures with their target and exits with 1 when one is missed.

#include "bench_support.h"
#include "test_window.h"

#include <cstdio>

using namespace BenchSupport;

namespace {

constexpr int Operations = 1000;
// What the allocator may keep on top of the first round's peak.
constexpr long SlackKiB = 256;

void DealsAndDrops()
{
    for (int i = 0; i < Operations; ++i) {
        DealLetters();
        Repaint();
        DragTile(0, TestWindow::PointIn(Form1->Edit1));
    }
}

void DropsOnStrip()
{
    for (int i = 0; i < Operations; ++i)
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
    DropsOnStrip();
    const long StripKiB = ResidentKiB() - BeforeStrip;

    std::printf("Memory over many operations\n");
    std::printf("%-38s %ld, %ld, %ld KiB after 1,000, 2,000, 3,000  grew %ld KiB  (target <= %ld KiB)  %s\n",
        "peak RSS, deals and drops", Peaks[0], Peaks[1], Peaks[2], Grown, SlackKiB, Met ? "ok" : "MISSED");
    std::printf("%-38s %ld KiB for %d more cells (%d cells in all; the strip keeps every letter)\n",
        "resident memory, drops onto the strip", StripKiB, Operations, Form1->sg->ColCount());
    return Met ? 0 : 1;
}
