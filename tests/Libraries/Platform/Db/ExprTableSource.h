/*
 * Serves a fixed list of rows to the expression engine. Names resolve to column indices regardless
 * of case, values come from the row chosen by SetRow, and ForEachRecord visits every row for
 * aggregates. BindCount counts name lookups.
 */
#pragma once

#include "Db/ExprVariableSource.h"

#include <QStringList>
#include <QList>

// A few records in memory as a variable source, for the engine's tests.
class ExprTableSource : public Expr::VariableSource
{
public:
    ExprTableSource(const QStringList &names, const QList<QList<Variant>> &rows) : m_names(names), m_rows(rows) {}

    void SetRow(int row) { m_row = row; }
    int BindCount() const { return m_bindCount; }

    int VariableIndex(const QString &name) override
    {
        ++m_bindCount;
        for (int index = 0; index < m_names.size(); ++index) {
            if (m_names[index].compare(name, Qt::CaseInsensitive) == 0)
                return index;
        }
        return -1;
    }
    Expr::DataType VariableType(int) const override { return Expr::DataType::Unknown; }
    Variant VariableValue(int index) const override { return m_rows[m_row][index]; }
    int RowNumber() const override { return m_row + 1; }
    bool ForEachRecord(const std::function<void()> &visit) override
    {
        // Saves and restores the current row, so an aggregate never moves the row that plain names
        // read.
        const int saved = m_row;
        for (m_row = 0; m_row < m_rows.size(); ++m_row)
            visit();
        m_row = saved;
        return true;
    }

private:
    QStringList m_names;
    QList<QList<Variant>> m_rows;
    int m_row = 0;
    int m_bindCount = 0;
};
