#pragma once

#include "Rtl/Interfaces.h"
#include "Rtl/Lists.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class DataSet;

// The id of a kind of wagon ("FRQ_WR_PRYWATNE" ...).
using TFrqWagonRodzajId = QString;

// The kinds of wagon with their display names, as the application offers
// them. Ids are compared exactly, names without case.
class IWagonyRodzajeOpisy : public virtual IInterface
{
public:
    // The item with the id gets the name; a new item is appended when none has it.
    virtual void AddOrUpdate(const TFrqWagonRodzajId &AId, const QString &AName) = 0;
    // Another name for an id; a synonym added twice raises EListError.
    virtual void AddSynonym(const QString &ASynonym, const TFrqWagonRodzajId &AId) = 0;
    // A new list filled by FillStrings.
    virtual std::unique_ptr<TStringList> CreateStrings() = 0;
    // Appends every item's name, ordered by id (equal ids by name).
    virtual void FillStrings(TStringList *AStrings) = 0;
    // The id of a synonym, else of the first item with the name.
    virtual bool FindValueByName(const QString &AName, TFrqWagonRodzajId &AId) = 0;
    // The item's name; EItemNotFound when no item has the id.
    virtual QString NameOf(const TFrqWagonRodzajId &AId) = 0;
    virtual QString NameOfDef(const TFrqWagonRodzajId &AId, const QString &ADefault) = 0;
    // The id of the name; EItemNotFound when FindValueByName finds none.
    virtual TFrqWagonRodzajId ValueByName(const QString &AName) = 0;
    virtual TFrqWagonRodzajId ValueByNameDef(const QString &AName, const TFrqWagonRodzajId &ADefault) = 0;
    // A dataset of the items, fields "IdValue" and "Name", owned by AOwner.
    virtual DataSet *CreateDataSet(QObject *AOwner) = 0;
};
Q_DECLARE_INTERFACE(IWagonyRodzajeOpisy, "{2A486F99-E5C3-4510-803C-A0F54C9DD706}")

class TWagonyRodzajeOpisy : public TInterfacedObject, public IWagonyRodzajeOpisy
{
    Q_OBJECT
    Q_INTERFACES(IWagonyRodzajeOpisy)

public:
    struct TItem
    {
        TFrqWagonRodzajId IdValue;
        QString Name;
    };

    TWagonyRodzajeOpisy() = default;

    const QList<TItem> &Items() const { return m_items; }

    void AddOrUpdate(const TFrqWagonRodzajId &AId, const QString &AName) override;
    void AddSynonym(const QString &ASynonym, const TFrqWagonRodzajId &AId) override;
    std::unique_ptr<TStringList> CreateStrings() override;
    void FillStrings(TStringList *AStrings) override;
    bool FindValueByName(const QString &AName, TFrqWagonRodzajId &AId) override;
    QString NameOf(const TFrqWagonRodzajId &AId) override;
    QString NameOfDef(const TFrqWagonRodzajId &AId, const QString &ADefault) override;
    TFrqWagonRodzajId ValueByName(const QString &AName) override;
    TFrqWagonRodzajId ValueByNameDef(const QString &AName, const TFrqWagonRodzajId &ADefault) override;
    DataSet *CreateDataSet(QObject *AOwner) override;

private:
    const TItem *FindById(const TFrqWagonRodzajId &AId) const;

    QList<TItem> m_items;
    QHash<QString, TFrqWagonRodzajId> m_synonyms;
};
