// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "contract_form.h"

#include "ui_contract_form.h"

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

TContractForm::TContractForm()
{
    Ui::TContractForm Layout;
    Layout.setupUi(this);
    Label1 = Layout.Label1;
    Refusing = Layout.Refusing;
    DropOnly = Layout.DropOnly;
    OverOnly = Layout.OverOnly;
    Accepting = Layout.Accepting;
    Beside = Layout.Beside;
}

void TContractForm::Note(TObject* Sender, const QString& What)
{
    const QString Event = Sender->objectName() + u' ' + What;
    if (Events.isEmpty() || Events.last() != Event)
        Events << Event;
}

void TContractForm::NoteDragOver(TObject* Sender, TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState State, bool& /*Accept*/)
{
    Note(Sender, StateName(State));
}

void TContractForm::NoteDragDrop(TObject* Sender, TObject* Source, int /*X*/, int /*Y*/)
{
    Note(Sender, QStringLiteral("drop ") + Source->objectName());
}

void TContractForm::RefusingDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    NoteDragOver(Sender, Source, X, Y, State, Accept);
    Accept = false;
}
