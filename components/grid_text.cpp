// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "grid_text.h"

#include <algorithm>

// Packs the texts of all cells into one string, with a list of end positions that says where each
// text stops. Reading a cell cuts its piece out of the string; writing one splices the string and
// shifts the later ends. The resizing methods keep one end for each cell.
void GridText::setColCount(int ColCount)
{
    ColCount = std::max(0, ColCount);
    const int Old = m_colCount;
    if (ColCount == Old)
        return;
    if (ColCount > Old) {
        // From the last row up, so that the rows still to come keep their places.
        for (int Row = m_rowCount - 1; Row >= 0; --Row) {
            // The row's end is found with the old column count, so m_colCount changes last.
            // Growing from 2 to 3 columns turns ends 1, 2, 3, 4 into 1, 2, 2, 3, 4, 4.
            const qsizetype RowEnd = Index(0, Row + 1);
            m_ends.insert(RowEnd, ColCount - Old, Start(RowEnd));
        }
    } else {
        QString Text;
        QList<qsizetype> Ends;
        Ends.reserve(qsizetype(ColCount) * m_rowCount);
        for (int Row = 0; Row < m_rowCount; ++Row) {
            for (int Col = 0; Col < ColCount; ++Col) {
                const qsizetype Cell = Index(Col, Row);
                Text += QStringView(m_text).mid(Start(Cell), m_ends[Cell] - Start(Cell));
                Ends.append(Text.size());
            }
        }
        m_text = Text;
        m_ends = Ends;
    }
    m_colCount = ColCount;
}

void GridText::setRowCount(int RowCount)
{
    RowCount = std::max(0, RowCount);
    const qsizetype Cells = qsizetype(RowCount) * m_colCount;
    if (Cells < m_ends.size())
        m_text.truncate(Start(Cells));
    // New cells end where the text ends, which makes them empty.
    m_ends.resize(Cells, m_text.size());
    m_rowCount = RowCount;
}

bool GridText::IsEmpty(int ACol, int ARow) const
{
    if (!Holds(ACol, ARow))
        return true;
    const qsizetype Cell = Index(ACol, ARow);
    return m_ends[Cell] == Start(Cell);
}

QString GridText::Cell(int ACol, int ARow) const
{
    if (!Holds(ACol, ARow))
        return {};
    const qsizetype Cell = Index(ACol, ARow);
    return m_text.mid(Start(Cell), m_ends[Cell] - Start(Cell));
}

void GridText::setCell(int ACol, int ARow, const QString& Text)
{
    if (!Holds(ACol, ARow))
        return;
    const qsizetype Cell = Index(ACol, ARow);
    const qsizetype From = Start(Cell), Length = m_ends[Cell] - From;
    m_text.replace(From, Length, Text);
    const qsizetype Grown = Text.size() - Length;
    if (Grown != 0) {
        // The cell's own end moves too: setting the first of "ab", "c" to "abcd" turns ends 2, 3
        // into 4, 5.
        for (qsizetype After = Cell; After < m_ends.size(); ++After)
            m_ends[After] += Grown;
    }
}
