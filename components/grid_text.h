// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QList>
#include <QString>

// The text of every cell of a grid, packed: one string with the cells'
// texts row by row, one after another, and where each one ends. A cell
// costs its text and one index. Columns added or removed keep the other
// cells' texts where they were; cells outside the grid hold nothing and
// take nothing.
class GridText {
public:
    int ColCount() const { return m_colCount; }
    void setColCount(int ColCount);
    int RowCount() const { return m_rowCount; }
    void setRowCount(int RowCount);

    bool Holds(int ACol, int ARow) const { return ACol >= 0 && ACol < m_colCount && ARow >= 0 && ARow < m_rowCount; }
    bool IsEmpty(int ACol, int ARow) const;
    QString Cell(int ACol, int ARow) const;
    void setCell(int ACol, int ARow, const QString& Text);

private:
    qsizetype Index(int ACol, int ARow) const { return qsizetype(ARow) * m_colCount + ACol; }
    qsizetype Start(qsizetype Index) const { return Index > 0 ? m_ends[Index - 1] : 0; }

    int m_colCount = 0;
    int m_rowCount = 0;
    QString m_text;
    // m_ends[i] is where cell i's text ends, and cell i + 1's starts there.
    QList<qsizetype> m_ends;
};
