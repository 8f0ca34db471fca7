/*
 * Holds the kinds of wagon as an insertion-ordered list of id and name pairs, plus a separate
 * synonym table, and answers lookups both ways. Ids are found by a linear walk with exact
 * comparison. A name is first tried as an exact synonym key, then against the item names without
 * case. CreateDataSet keeps insertion order, while FillStrings sorts a copy by id.
 */
#include "engine/uWagonyRodzaje.h"

#include "engine/EngineTexts.h"

#include "Core/PmClasses.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Rtl/Exceptions.h"

#include <algorithm>

void TWagonyRodzajeOpisy::AddOrUpdate(const TFrqWagonRodzajId &AId, const QString &AName)
{
    // An id already present keeps its place and only its name changes; the name is not checked
    // against other items.
    for (TItem &item : m_items) {
        if (item.IdValue == AId) {
            item.Name = AName;
            return;
        }
    }
    m_items.append({AId, AName});
}

void TWagonyRodzajeOpisy::AddSynonym(const QString &ASynonym, const TFrqWagonRodzajId &AId)
{
    // Synonyms are keyed exactly, case included, and the id is not checked against the items.
    if (m_synonyms.contains(ASynonym))
        throw EListError(EngineTexts::SWagonSynonimPowtorzony.arg(ASynonym));
    m_synonyms.insert(ASynonym, AId);
}

std::unique_ptr<TStringList> TWagonyRodzajeOpisy::CreateStrings()
{
    auto strings = std::make_unique<TStringList>();
    FillStrings(strings.get());
    return strings;
}

void TWagonyRodzajeOpisy::FillStrings(TStringList *AStrings)
{
    QList<TItem> sorted = m_items;
    // stable_sort keeps insertion order for items whose id and name compare equal.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TItem &a, const TItem &b) {
        if (a.IdValue != b.IdValue)
            return a.IdValue < b.IdValue;
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    for (const TItem &item : sorted)
        AStrings->Add(item.Name);
}

bool TWagonyRodzajeOpisy::FindValueByName(const QString &AName, TFrqWagonRodzajId &AId)
{
    // A synonym wins over an item name: with synonym "X" for id A and an item B named "X", "X"
    // gives A, but "x" gives B.
    const auto synonym = m_synonyms.constFind(AName);
    if (synonym != m_synonyms.constEnd()) {
        AId = *synonym;
        return true;
    }
    for (const TItem &item : m_items) {
        // The first match in insertion order wins when several items share a name.
        if (item.Name.compare(AName, Qt::CaseInsensitive) == 0) {
            AId = item.IdValue;
            return true;
        }
    }
    return false;
}

const TWagonyRodzajeOpisy::TItem *TWagonyRodzajeOpisy::FindById(const TFrqWagonRodzajId &AId) const
{
    for (const TItem &item : m_items) {
        if (item.IdValue == AId)
            return &item;
    }
    return nullptr;
}

QString TWagonyRodzajeOpisy::NameOf(const TFrqWagonRodzajId &AId)
{
    const TItem *item = FindById(AId);
    if (!item)
        throw EItemNotFound(EngineTexts::SWagonBrakIdentyfikatora.arg(AId));
    return item->Name;
}

QString TWagonyRodzajeOpisy::NameOfDef(const TFrqWagonRodzajId &AId, const QString &ADefault)
{
    const TItem *item = FindById(AId);
    return item ? item->Name : ADefault;
}

TFrqWagonRodzajId TWagonyRodzajeOpisy::ValueByName(const QString &AName)
{
    // id is left unset on a miss; the throw keeps it from being returned.
    TFrqWagonRodzajId id;
    if (!FindValueByName(AName, id))
        throw EItemNotFound(EngineTexts::SWagonBrakNazwy.arg(AName));
    return id;
}

TFrqWagonRodzajId TWagonyRodzajeOpisy::ValueByNameDef(const QString &AName, const TFrqWagonRodzajId &ADefault)
{
    TFrqWagonRodzajId id;
    return FindValueByName(AName, id) ? id : ADefault;
}

DataSet *TWagonyRodzajeOpisy::CreateDataSet(QObject *AOwner)
{
    auto *dataSet = new MemTable(AOwner);
    dataSet->GetFieldDefs().Add(QStringLiteral("IdValue"), ftString);
    dataSet->GetFieldDefs().Add(QStringLiteral("Name"), ftString);
    // The fields are defined before the dataset is created; the rows follow insertion order,
    // unsorted.
    dataSet->CreateDataSet();
    for (const TItem &item : m_items) {
        dataSet->Append();
        dataSet->FieldByName(QStringLiteral("IdValue"))->SetAsString(item.IdValue);
        dataSet->FieldByName(QStringLiteral("Name"))->SetAsString(item.Name);
        dataSet->Post();
    }
    // Leaves the cursor on the first row.
    dataSet->First();
    return dataSet;
}
