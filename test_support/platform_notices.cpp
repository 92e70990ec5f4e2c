// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "platform_notices.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>

namespace {

QList<QRegularExpression> Notices()
{
    QList<QRegularExpression> Found;
    // qFatal ends the program, so an unreadable list cannot pass for an empty one.
    QFile List(QStringLiteral(BUKVY_PLATFORM_NOTICES));
    if (!List.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", BUKVY_PLATFORM_NOTICES);
    while (!List.atEnd()) {
        // Trimming comes first, so an indented # still marks a line to skip.
        const QString Line = QString::fromUtf8(List.readLine()).trimmed();
        if (!Line.isEmpty() && !Line.startsWith(u'#'))
            Found << QRegularExpression(Line);
    }
    return Found;
}

} // namespace

QString WithoutPlatformNotices(QString Errors)
{
    // Read at the first call and kept, so later calls do not open the file again.
    static const QList<QRegularExpression> Known = Notices();
    for (const QRegularExpression& Notice : Known)
        Errors.remove(Notice);
    return Errors;
}
