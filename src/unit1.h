// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "edit.h"
#include "form.h"
#include "label.h"
#include "string_grid.h"

#include <array>

// The main window: the word line Edit1 at the top, the spare tile Edit2,
// the letter strip sg at the bottom, and the thirty letter tiles made when
// the window is created.
class TForm1 : public TForm {
    Q_OBJECT

public:
    // Loads the stored layout, unit1.ui.
    TForm1();
    ~TForm1() override;

    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TStringGrid* sg = nullptr;

public Q_SLOTS:
    void FormCreate(TObject* Sender);
    void FormShortCut(TWMKey& Msg, bool& Handled);
    void Edit1DragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void Edit1DragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void sgDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void sgDragDrop(TObject* Sender, TObject* Source, int X, int Y);
};

extern TForm1* Form1;

constexpr int LetterCount = 30;

// The letter tiles in creation order: tile i (1 to 30) is LetterLabels[i - 1].
// The window owns them.
extern std::array<TLabel*, LetterCount> LetterLabels;

// Gives every tile a new letter and shows it, empties the word line and
// shows the spare tile again.
void DealLetters();
