// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "drop_form.h"

#include "ui_drop_form.h"

namespace {

QString StateName(TDragState State)
{
    switch (State) {
    case dsDragEnter:
        return QStringLiteral("enter");
    case dsDragLeave:
        return QStringLiteral("leave");
    case dsDragMove:
        return QStringLiteral("move");
    }
    return QStringLiteral("?");
}

} // namespace

TDropForm::TDropForm()
{
    Ui::TDropForm Layout;
    Layout.setupUi(this);
    Label1 = Layout.Label1;
    Edit1 = Layout.Edit1;
    Grid1 = Layout.Grid1;
    Edit2 = Layout.Edit2;
}

void TDropForm::Note(TObject* Sender, const QString& What)
{
    const QString Event = Sender->objectName() + u' ' + What;
    if (Events.isEmpty() || Events.last() != Event)
        Events << Event;
}

void TDropForm::Edit1DragOver(TObject* Sender, TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState State, bool& /*Accept*/)
{
    Note(Sender, StateName(State));
}

void TDropForm::Edit1DragDrop(TObject* Sender, TObject* Source, int /*X*/, int /*Y*/)
{
    Note(Sender, QStringLiteral("drop ") + Source->objectName());
}

void TDropForm::Grid1DragOver(TObject* Sender, TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState State, bool& /*Accept*/)
{
    Note(Sender, StateName(State));
}

void TDropForm::Grid1DragDrop(TObject* Sender, TObject* Source, int /*X*/, int /*Y*/)
{
    Note(Sender, QStringLiteral("drop ") + Source->objectName());
}
