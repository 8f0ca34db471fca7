#pragma once

#include "Db/ExprVariableSource.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class DataSet;

// Answers a variable that no dataset of a band knows: true with the value
// when it knows the name.
using ReportVariableHandler = std::function<bool(const QString &name, Variant &value)>;

// What a band's expressions see beyond its datasets' fields, in the order
// names are looked up: the layer's own values (Page, TotalPages, Line), the
// fields of the parameters row, then the handler.
struct ReportVariables
{
    QHash<QString, Variant> System; // keys in lower case
    DataSet *Parameters = nullptr;
    ReportVariableHandler Handler;
};

// The names a band's expressions read: the fields of its datasets, the
// innermost (the band's own) first, then the variables. Aggregates run over
// the band's own dataset, over the records InView accepts.
class ReportScope : public Expr::VariableSource
{
public:
    ReportScope(std::vector<DataSet *> dataSets, const ReportVariables &variables,
                std::function<bool()> inView = {});

    int VariableIndex(const QString &name) override;
    Expr::DataType VariableType(int index) const override;
    Variant VariableValue(int index) const override;
    int RowNumber() const override;
    bool ForEachRecord(const std::function<void()> &visit) override;

private:
    struct Entry
    {
        Expr::DataType Type = Expr::DataType::Unknown;
        std::function<Variant()> Value;
    };
    bool resolve(const QString &name, Entry &entry) const;

    std::vector<DataSet *> m_dataSets;
    const ReportVariables &m_variables;
    std::function<bool()> m_inView;
    std::vector<Entry> m_entries;
    QHash<QString, int> m_indexes;
};
