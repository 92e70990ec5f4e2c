// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include "edit.h"
#include "form.h"
#include "label.h"
#include "string_grid.h"

#include <QStringList>

// A small window of the layer's own controls, loaded from drop_form.ui: a
// draggable label above two drop targets whose handlers note every drag
// event, and an edit box that takes no drops.
class TDropForm : public TForm {
    Q_OBJECT

public:
    TDropForm();

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TStringGrid* Grid1 = nullptr;
    TEdit* Edit2 = nullptr;

    // "Edit1 enter", "Edit1 move", "Edit1 leave", "Edit1 drop Label1"...,
    // a run of moves noted once.
    QStringList Events;

public Q_SLOTS:
    void Edit1DragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void Edit1DragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void Grid1DragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void Grid1DragDrop(TObject* Sender, TObject* Source, int X, int Y);

private:
    void Note(TObject* Sender, const QString& What);
};
