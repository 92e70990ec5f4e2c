// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "bench_support.h"

#include "test_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>

namespace BenchSupport {

namespace {

// Counts paint events delivered to any widget of the application.
class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    long Count = 0;

protected:
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Count;
        // False passes the event on to its widget; true would swallow it and nothing would be
        // painted.
        return false;
    }
};

PaintCounter& Counter()
{
    // Built on first use, because the constructor needs the application object to exist; paints
    // before that go uncounted.
    static PaintCounter Instance;
    return Instance;
}

// Field includes its colon: for "VmRSS:", a line "VmRSS:   5120 kB" gives 5120. Gives -1 when the
// file or the field is missing.
long StatusKiB(const char* Field)
{
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly))
        return -1;
    // Files in /proc have no size, so atEnd() cannot be trusted: read it whole.
    const QList<QByteArray> Lines = Status.readAll().split('\n');
    for (const QByteArray& Line : Lines) {
        if (Line.startsWith(Field))
            return Line.mid(qstrlen(Field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

void Repaint()
{
    // Installs the filter before events are delivered, so that even the first repaint is counted.
    Counter();
    QCoreApplication::processEvents();
}

long PaintCount()
{
    return Counter().Count;
}

QPoint TileCentre(int Index)
{
    return TestWindow::PointIn(LetterLabels[std::size_t(Index)]);
}

void DragTile(int Index, QPoint To)
{
    const QPoint From = TileCentre(Index);
    constexpr int Steps = 2;
    TestWindow::Press(From);
    // From (10, 10) to (50, 30) this moves to (30, 20), then to (50, 30) itself.
    for (int Step = 1; Step <= Steps; ++Step)
        TestWindow::Move(From + (To - From) * Step / Steps);
    TestWindow::Release(To);
    Repaint();
}

int VisibleTile()
{
    for (int i = 0; i < LetterCount; ++i) {
        if (LetterLabels[std::size_t(i)]->isVisible())
            return i;
    }
    // Tile 0 is returned unchecked, which relies on the deal showing it again.
    DealLetters();
    Repaint();
    return 0;
}

long ResidentKiB()
{
    return StatusKiB("VmRSS:");
}

// This mark does not fall when memory is freed.
long PeakResidentKiB()
{
    return StatusKiB("VmHWM:");
}

} // namespace BenchSupport
