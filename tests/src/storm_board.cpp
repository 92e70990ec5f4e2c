// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "storm_board.h"

#include "test_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScrollArea>

namespace {

// Keeps a prediction of the main window's state and compares it with the window itself. Reports of
// user actions update the expected tiles, texts, strip and drag state, and Mismatch then reads the
// real controls and names the first difference it finds. Start must come first for each window,
// since it sets the letters and colours the checks rely on. A drag begins in Pressed, follows
// DraggedOver, and ends in Released or Cancelled, which both return the board to no drag. The
// counts are not reset by Start, so Tally covers the windows together.
const QString Entered = QStringLiteral(" вошли ");
const QString Left = QStringLiteral(" покинули ");

// Text as a failure message shows it: long pasted text is cut short.
QString Shown(const QString& Text)
{
    // A text of exactly 40 characters is shown whole; one of 41 becomes its first 40, an ellipsis
    // and the full count.
    constexpr int Longest = 40;
    if (Text.size() <= Longest)
        return u'"' + Text + u'"';
    return QStringLiteral("\"%1...\" (%2 characters)").arg(Text.left(Longest)).arg(Text.size());
}

// Deals foreseen per window; a window that sees more has its later
// letters read off the tiles.
constexpr int ForeseenDeals = 1000;

// Where tile i stays for the window's whole life.
QPoint TilePlace(int i)
{
    // Columns of five, filled from the top down: tile 7 is in column 1, row 2, so at 40,125.
    return QPoint(10 + 30 * (i / 5), 65 + 30 * (i % 5));
}

bool IsLetter(const QString& Caption)
{
    // The range is the 32 contiguous capitals from А to Я. Ё lies outside it in Unicode, so it
    // fails here, as do lower case and an empty caption.
    return Caption.size() == 1 && Caption.at(0) >= u'А' && Caption.at(0) <= u'Я';
}

} // namespace

void StormBoard::Start(std::uint32_t Seed)
{
    // Must precede NewLetters, which takes the first deal from m_deals; the tiles it would
    // otherwise read do not exist for this window yet.
    Foresee(Seed);
    m_strip.clear();
    m_spareText = QStringLiteral("А");
    m_wordLineReached = false;
    m_dealsSeen = 0;
    EndDrag();
    NewLetters();
}

// The window's generator is the program's own, and nothing else draws
// from it. The board draws the same from the same seed before the window
// is made, which seeds it afresh as it starts.
void StormBoard::Foresee(std::uint32_t Seed)
{
    TestWindow::Draws Drawn = TestWindow::DrawsFrom(Seed, ForeseenDeals);
    m_colours = Drawn.Colours;
    m_deals = std::move(Drawn.Deals);
}

StormBoard::Place StormBoard::PlaceAt(QPoint Point) const
{
    const auto* Window = qobject_cast<const QScrollArea*>(Form1->window());
    if (!Window->rect().contains(Point))
        return { Kind::Outside };
    const QWidget* View = Window->viewport();
    // Mapping through the form's position takes scrolling into account, so InForm can be compared
    // with the controls' own geometry.
    const QPoint InForm = Form1->mapFrom(Window, Point);
    if (!QRect(View->mapTo(Window, QPoint()), View->size()).contains(Point) || !Form1->rect().contains(InForm))
        return { Kind::Frame };
    // Later tiles lie on top of earlier ones, and every tile on top of the
    // designed controls.
    for (int i = LetterCount - 1; i >= 0; --i) {
        if (m_tileVisible[i] && LetterLabels[i]->geometry().contains(InForm))
            return { Kind::Tile, i };
    }
    if (m_spareVisible && Form1->Edit2->geometry().contains(InForm))
        return { Kind::SpareTile };
    if (Form1->Edit1->geometry().contains(InForm))
        return { Kind::WordLine };
    if (Form1->sg->geometry().contains(InForm))
        return { Kind::Strip };
    return { Kind::Background };
}

void StormBoard::Pressed(Place Where)
{
    if (Where.What == Kind::Tile)
        m_source = Where.Tile;
    else if (Where.What == Kind::SpareTile)
        m_source = SpareSource;
    else
        return;
    // The pressed control is the first place the drag is over.
    DraggedOver(Where);
}

void StormBoard::DraggedOver(Place Where)
{
    // The target is replaced on each report, while m_wordLineReached stays set until the next
    // Start, because the caption never goes back to its first text.
    m_target = Where.What;
    if (m_target == Kind::WordLine)
        m_wordLineReached = true;
}

void StormBoard::Released(Place Where, qsizetype WordBefore)
{
    // The release point counts as a place the drag reached, even if no move was reported there; it
    // decides both the drop and the caption afterwards.
    DraggedOver(Where);
    // A letter the word line has no room for is refused and stays.
    const bool Fits = WordBefore + SourceText().size() <= Form1->Edit1->maxLength();
    // Once the user has edited the line, m_word no longer describes it and is left alone, but the
    // dropped tile must still vanish below. A text fits whole or not at all: with a limit of 10
    // and 8 characters present, a spare text of 3 is refused.
    if (m_target == Kind::WordLine && Fits && !m_wordEdited)
        m_word += SourceText();
    else if (m_target == Kind::Strip)
        m_strip << SourceText();
    if ((m_target == Kind::WordLine && Fits) || m_target == Kind::Strip) {
        if (m_source == SpareSource)
            m_spareVisible = false;
        else
            m_tileVisible[m_source] = false;
        ++(m_target == Kind::WordLine ? m_counts.WordLineDrops : m_counts.StripDrops);
        // Read from the window rather than m_word, which does not follow the user's edits.
        m_counts.LongestWord = std::max(m_counts.LongestWord, Form1->Edit1->Text().size());
        m_counts.LongestStrip = std::max(m_counts.LongestStrip, m_strip.size());
    } else {
        ++m_counts.RefusedDrops;
    }
    // Comes last, since SourceText and the hiding of the tile above need m_source.
    EndDrag();
}

void StormBoard::Cancelled()
{
    ++m_counts.Cancels;
    EndDrag();
}

void StormBoard::EndDrag()
{
    m_source = NoSource;
    m_target = Kind::Outside;
}

void StormBoard::Dealt()
{
    ++m_counts.Deals;
    NewLetters();
}

void StormBoard::NewLetters()
{
    // Past the foreseen deals the letters are copied from the tiles, so the window must have dealt
    // already. Start uses up entry 0, so the first Dealt takes entry 1.
    for (int i = 0; i < LetterCount; ++i)
        m_letters[i] = m_dealsSeen < m_deals.size() ? m_deals[m_dealsSeen].mid(i, 1) : LetterLabels[i]->Caption();
    ++m_dealsSeen;
    // A deal brings back the tiles and the spare tile and empties the word line. The strip and the
    // spare tile's text carry over, which is why only Start resets those.
    m_tileVisible.fill(true);
    m_spareVisible = true;
    m_word.clear();
    m_wordEdited = false;
}

void StormBoard::Edited(const QWidget* Edit)
{
    ++m_counts.Edits;
    // An edited word line is only marked, and its exact text goes unchecked until the next deal.
    // The spare tile's new text is taken over, as later drops must deliver it.
    if (Edit == Form1->Edit1)
        m_wordEdited = true;
    else if (Edit == Form1->Edit2)
        m_spareText = Form1->Edit2->Text();
}

QString StormBoard::Tally() const
{
    return QStringLiteral("%1 drops on the word line, %2 on the strip, %3 refused, %4 drags cancelled, %5 deals, "
                          "%6 edits by the user; longest word line %7, longest strip %8 cells")
        .arg(m_counts.WordLineDrops)
        .arg(m_counts.StripDrops)
        .arg(m_counts.RefusedDrops)
        .arg(m_counts.Cancels)
        .arg(m_counts.Deals)
        .arg(m_counts.Edits)
        .arg(m_counts.LongestWord)
        .arg(m_counts.LongestStrip);
}

QString StormBoard::SourceText() const
{
    // Needs a drag in progress: NoSource is -1 and would index outside m_letters.
    return m_source == SpareSource ? m_spareText : m_letters[m_source];
}

QString StormBoard::ExpectedCaption() const
{
    if (!m_wordLineReached)
        return QStringLiteral("Form1");
    // After a drop on the word line the drag is over, so the caption expected is Left, not
    // Entered.
    return Dragging() && m_target == Kind::WordLine ? Entered : Left;
}

QString StormBoard::Mismatch() const
{
    if (!Form1->window()->isVisible())
        return QStringLiteral("the window closed");
    if (Form1->Caption() != ExpectedCaption())
        return QStringLiteral("caption %1, expected %2").arg(Shown(Form1->Caption()), Shown(ExpectedCaption()));
    // The four checks all run while the list is built; their order only decides which difference
    // is reported.
    for (const QString& Found : { DragMismatch(), TileMismatch(), TextMismatch(), StripMismatch() }) {
        if (!Found.isEmpty())
            return Found;
    }
    return QString();
}

QString StormBoard::DragMismatch() const
{
    if (Form1->Dragging() != Dragging())
        return Dragging() ? QStringLiteral("no drag in progress, expected one") : QStringLiteral("a drag in progress");
    const QCursor* Cursor = QGuiApplication::overrideCursor();
    if (!Dragging())
        return Cursor ? QStringLiteral("cursor %1 left behind after the drag").arg(Cursor->shape()) : QString();
    // Depends on the place alone: over a full word line the accepting cursor is still expected,
    // though the drop will be refused.
    const bool Accepts = m_target == Kind::WordLine || m_target == Kind::Strip;
    const Qt::CursorShape Expected = Accepts ? Qt::DragMoveCursor : Qt::ForbiddenCursor;
    if (!Cursor || Cursor->shape() != Expected)
        return QStringLiteral("cursor %1 during the drag, expected %2")
            .arg(Cursor ? Cursor->shape() : -1)
            .arg(Expected);
    return QString();
}

QString StormBoard::TileMismatch() const
{
    for (int i = 0; i < LetterCount; ++i) {
        const TLabel* Tile = LetterLabels[i];
        const QString Name = QStringLiteral("tile %1 ").arg(i + 1);
        if (Tile->Visible() != m_tileVisible[i])
            return Name
                + (m_tileVisible[i] ? QStringLiteral("hidden, expected visible")
                                    : QStringLiteral("visible, expected hidden"));
        // Hidden tiles are checked too. For letters copied from the tiles the comparison holds by
        // itself just after the deal, so IsLetter is what still tests them.
        if (Tile->Caption() != m_letters[i] || !IsLetter(Tile->Caption()))
            return Name + QStringLiteral("shows %1, expected %2").arg(Shown(Tile->Caption()), Shown(m_letters[i]));
        if (Tile->Font.Color() != m_colours[i])
            return Name + QStringLiteral("changed its colour");
        if (QPoint(Tile->Left(), Tile->Top()) != TilePlace(i))
            return Name + QStringLiteral("moved to %1,%2").arg(Tile->Left()).arg(Tile->Top());
    }
    return QString();
}

QString StormBoard::TextMismatch() const
{
    const TEdit* Edit1 = Form1->Edit1;
    const TEdit* Edit2 = Form1->Edit2;
    if (Edit2->Visible() != m_spareVisible)
        return m_spareVisible ? QStringLiteral("spare tile hidden, expected visible")
                              : QStringLiteral("spare tile visible, expected hidden");
    if (Edit2->Text() != m_spareText)
        return QStringLiteral("spare tile holds %1, expected %2").arg(Shown(Edit2->Text()), Shown(m_spareText));
    // Holds after the user's edits as well, when the exact text is not compared.
    if (Edit1->Text().size() > Edit1->maxLength())
        return QStringLiteral("word line holds %1, longer than its limit").arg(Shown(Edit1->Text()));
    if (!m_wordEdited && Edit1->Text() != m_word)
        return QStringLiteral("word line holds %1, expected %2").arg(Shown(Edit1->Text()), Shown(m_word));
    return QString();
}

QString StormBoard::StripMismatch() const
{
    const TStringGrid* sg = Form1->sg;
    // The strip keeps one empty cell at its end: three dropped letters need four columns, and a
    // fresh strip has one. Checking the size first keeps the reads below within the grid.
    if (sg->RowCount() != 1 || sg->ColCount() != m_strip.size() + 1)
        return QStringLiteral("strip has %1 x %2 cells, expected %3 x 1")
            .arg(sg->ColCount())
            .arg(sg->RowCount())
            .arg(m_strip.size() + 1);
    for (int Col = 0; Col < m_strip.size(); ++Col) {
        if (sg->Cells(Col, 0) != m_strip[Col])
            return QStringLiteral("strip cell %1 holds %2, expected %3")
                .arg(Col)
                .arg(Shown(sg->Cells(Col, 0)), Shown(m_strip[Col]));
    }
    if (!sg->Cells(m_strip.size(), 0).isEmpty())
        return QStringLiteral("last strip cell holds %1").arg(Shown(sg->Cells(m_strip.size(), 0)));
    return QString();
}
