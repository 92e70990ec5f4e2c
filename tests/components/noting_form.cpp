// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "noting_form.h"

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
    // Reached only by a state outside the three cases above.
    return QStringLiteral("?");
}

} // namespace

void TNotingForm::Note(TObject* Sender, const QString& What)
{
    const QString Event = Sender->objectName() + u' ' + What;
    // Only the last entry is compared: move, move, leave, move is kept as move, leave, move, and a
    // repeated drop also counts once.
    if (Events.isEmpty() || Events.last() != Event)
        Events << Event;
}

// Accept keeps the value the caller gave it.
void TNotingForm::NoteDragOver(TObject* Sender, TObject* /*Source*/, int /*X*/, int /*Y*/, TDragState State,
                               bool& /*Accept*/)
{
    Note(Sender, StateName(State));
}

void TNotingForm::NoteDragDrop(TObject* Sender, TObject* Source, int /*X*/, int /*Y*/)
{
    // Source is dereferenced for its name, so it must not be null.
    Note(Sender, QStringLiteral("drop ") + Source->objectName());
}
