// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "unit1.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QWidget;

// What the main window must show after every step of the event storm,
// worked out from the user's actions alone, and the check that it does.
// The storm tells the board what reached the window (a press that starts
// a drag, the pointer over a place during the drag, a drop, a cancel, a
// deal, an edit by the user); the board never reads back what it predicts,
// except the letters of deals beyond those it foresaw for the window.
class StormBoard {
public:
    enum class Kind { Tile, SpareTile, WordLine, Strip, Background, Frame, Outside };
    // A place in the window: a tile (Tile is its index, 0 to 29), another
    // control, the black background, the window's scroll bars, or outside.
    struct Place {
        Kind What = Kind::Outside;
        int Tile = -1;
    };

    // A fresh window is about to be made, its generator pinned to Seed.
    void Start(std::uint32_t Seed);

    // What the pointer is over at Point, in the window's coordinates: the
    // visible control drawn on top there, as the user sees it.
    Place PlaceAt(QPoint Point) const;

    // A left press reached the window while no drag was in progress.
    void Pressed(Place Where);
    // A pointer event during the drag reached the window at Where.
    void DraggedOver(Place Where);
    // The left or right button went up at Where during the drag.
    // WordBefore: the word line's length just before the release.
    void Released(Place Where, qsizetype WordBefore);
    // Escape or the loss of the pointer ended the drag.
    void Cancelled();
    void Dealt();
    // The user changed the text of Edit (the word line or the spare tile)
    // with the mouse or the keyboard.
    void Edited(const QWidget* Edit);

    bool Dragging() const { return m_source != NoSource; }

    // What differs from what the window must show; empty when nothing does.
    QString Mismatch() const;
    // How often each thing the board follows has happened, for the record.
    QString Tally() const;

private:
    static constexpr int NoSource = -1;
    static constexpr int SpareSource = LetterCount;

    void EndDrag();
    QString SourceText() const;
    QString ExpectedCaption() const;
    QString TileMismatch() const;
    QString TextMismatch() const;
    QString StripMismatch() const;
    QString DragMismatch() const;

    void Foresee(std::uint32_t Seed);
    // What the first deal and every later one leave on the board.
    void NewLetters();

    // The letters of every deal this window will see, as far ahead as
    // the board looks, drawn from the window's seed.
    QStringList m_deals;
    qsizetype m_dealsSeen = 0;
    std::array<bool, LetterCount> m_tileVisible {};
    std::array<QString, LetterCount> m_letters;
    std::array<TColor, LetterCount> m_colours {};
    bool m_spareVisible = true;
    QString m_spareText;
    // The word line is the dropped letters only while the user has not
    // edited it since the last deal.
    QString m_word;
    bool m_wordEdited = false;
    QStringList m_strip;
    // The dragged tile's index, SpareSource or NoSource.
    int m_source = NoSource;
    // The control under the pointer as the drag last saw it.
    Kind m_target = Kind::Outside;
    bool m_wordLineReached = false;

    struct Counts {
        int WordLineDrops = 0;
        int StripDrops = 0;
        int RefusedDrops = 0;
        int Cancels = 0;
        int Deals = 0;
        int Edits = 0;
        qsizetype LongestWord = 0;
        qsizetype LongestStrip = 0;
    };
    Counts m_counts;
};
