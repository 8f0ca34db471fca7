#pragma once

#include "Core/PmFreeNotification.h"
#include "Core/PmPackageManager.h"
#include "Data/PmADMemTable.h"
#include "Data/PmADOptions.h"
#include "Data/PmDataSetCreators.h"

#include <QByteArray>

#include <memory>

class QIODevice;

namespace Fb {
class Query;
class UpdateSql;
} // namespace Fb

// The list of the update-object creators a query creator chooses from.
inline const QString PM_AD_UPDATE_OBJECT_CLASS_LIST_ID = QStringLiteral("PmADUpdateObjectClassList");

// Makes the update object that carries a query's changes to its database.
class TPmCustomADUpdateObjectCreator : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmCustomADUpdateObjectCreator(QObject *owner = nullptr) : TPmPersistent(owner) {}

    virtual Fb::UpdateSql *CreateUpdateObject(QObject *owner) const = 0;
};

// An update object of six statements and a connection name.
class TPmCustomADUpdateSQLCreator : public TPmCustomADUpdateObjectCreator
{
    Q_OBJECT

public:
    explicit TPmCustomADUpdateSQLCreator(QObject *owner = nullptr);
    ~TPmCustomADUpdateSQLCreator() override;

    QString ConnectionName() const { return m_connectionName; }
    void SetConnectionName(const QString &value) { m_connectionName = value; }
    // The texts, each copied on assignment.
    TStringList *SQLDelete() const { return m_sqlDelete.get(); }
    void SetSQLDelete(const TStringList *value);
    TStringList *SQLFecthRow() const { return m_sqlFetchRow.get(); }
    void SetSQLFecthRow(const TStringList *value);
    TStringList *SQLInsert() const { return m_sqlInsert.get(); }
    void SetSQLInsert(const TStringList *value);
    TStringList *SQLLock() const { return m_sqlLock.get(); }
    void SetSQLLock(const TStringList *value);
    TStringList *SQLModify() const { return m_sqlModify.get(); }
    void SetSQLModify(const TStringList *value);
    TStringList *SQLUnLock() const { return m_sqlUnLock.get(); }
    void SetSQLUnLock(const TStringList *value);

    // An update object owned by the owner, carrying the connection name and
    // each text in the statement of the same purpose.
    Fb::UpdateSql *CreateUpdateObject(QObject *owner) const override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    QString m_connectionName;
    std::unique_ptr<TStringList> m_sqlDelete;
    std::unique_ptr<TStringList> m_sqlFetchRow;
    std::unique_ptr<TStringList> m_sqlInsert;
    std::unique_ptr<TStringList> m_sqlLock;
    std::unique_ptr<TStringList> m_sqlModify;
    std::unique_ptr<TStringList> m_sqlUnLock;
};

class TPmADUpdateSQLCreator : public TPmCustomADUpdateSQLCreator
{
    Q_OBJECT
    Q_PROPERTY(QString ConnectionName READ ConnectionName WRITE SetConnectionName)
    Q_PROPERTY(TStringList *SQLDelete READ SQLDelete WRITE SetSQLDelete)
    Q_PROPERTY(TStringList *SQLFecthRow READ SQLFecthRow WRITE SetSQLFecthRow)
    Q_PROPERTY(TStringList *SQLInsert READ SQLInsert WRITE SetSQLInsert)
    Q_PROPERTY(TStringList *SQLLock READ SQLLock WRITE SetSQLLock)
    Q_PROPERTY(TStringList *SQLModify READ SQLModify WRITE SetSQLModify)
    Q_PROPERTY(TStringList *SQLUnLock READ SQLUnLock WRITE SetSQLUnLock)

public:
    Q_INVOKABLE explicit TPmADUpdateSQLCreator(QObject *owner = nullptr) : TPmCustomADUpdateSQLCreator(owner) {}
};

// The settings shared by the memory-table and query creators: option
// objects (made on first use, unset values being the program-wide ones),
// cached updates, the update kinds shown and the order. Datasets are
// watched by a standard controller unless another controller creator is set.
class TPmCustomADDataSetCreator : public TPmCustomStandardDataSetCreator
{
    Q_OBJECT

public:
    explicit TPmCustomADDataSetCreator(QObject *owner = nullptr);
    ~TPmCustomADDataSetCreator() override;

    TPmADFetchOptions *FetchOptions() const;
    void SetFetchOptions(const TPmADFetchOptions *value) { FetchOptions()->Assign(value); }
    TPmADFormatOptions *FormatOptions() const;
    void SetFormatOptions(const TPmADFormatOptions *value) { FormatOptions()->Assign(value); }
    TPmADResourceOptions *ResourceOptions() const;
    void SetResourceOptions(const TPmADResourceOptions *value) { ResourceOptions()->Assign(value); }
    TPmADUpdateOptions *UpdateOptions() const;
    void SetUpdateOptions(const TPmADUpdateOptions *value) { UpdateOptions()->Assign(value); }
    bool CachedUpdates() const { return m_cachedUpdates; }
    void SetCachedUpdates(bool value) { m_cachedUpdates = value; }
    TUpdateRecordTypes FilterChanges() const { return m_filterChanges; }
    void SetFilterChanges(TUpdateRecordTypes value) { m_filterChanges = value; }
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &value) { m_indexFieldNames = value; }

protected:
    // The creator's settings into a new dataset, in the order the dataset
    // takes them; afterCachedUpdates runs last (a query's update object).
    void ApplySettings(DataSet *dataSet, const std::function<void()> &afterCachedUpdates = {}) const;
    // Attaches the controller, then opens the dataset when Active is set.
    void Finish(DataSet *dataSet);
    void AssignTo(TPersistent *dest) const override;

private:
    template <class T>
    T *OptionsOnFirstUse(std::unique_ptr<T> &options) const;
    void ApplyOptions(DataSet *dataSet) const;

    mutable std::unique_ptr<TPmADFetchOptions> m_fetchOptions;
    mutable std::unique_ptr<TPmADFormatOptions> m_formatOptions;
    mutable std::unique_ptr<TPmADResourceOptions> m_resourceOptions;
    mutable std::unique_ptr<TPmADUpdateOptions> m_updateOptions;
    bool m_cachedUpdates = false;
    TUpdateRecordTypes m_filterChanges = TUpdateRecordTypes(rtModified) | rtInserted | rtUnmodified;
    QString m_indexFieldNames;
};

// Loads and saves the data a memory-table creator stores.
class IPmStreamStored : public virtual IInterface
{
public:
    virtual void LoadFromStream(QIODevice &stream) = 0;
    virtual void SaveToStream(QIODevice &stream) = 0;
};
Q_DECLARE_INTERFACE(IPmStreamStored, "{9E3C1A57-2B84-4D6F-A0C5-7F1E6B2D4C38}")

class TPmCustomADMemTableCreator;

// The data store of a memory-table creator; it does nothing once the
// creator is freed.
class TPmFDMemTableCreatorStored : public TInterfacedObject, public IPmStreamStored, public IPmFreeNotified
{
    Q_OBJECT
    Q_INTERFACES(IPmStreamStored IPmFreeNotified)

public:
    explicit TPmFDMemTableCreatorStored(TPmCustomADMemTableCreator *creator) : m_creator(creator) {}

    void LoadFromStream(QIODevice &stream) override;
    void SaveToStream(QIODevice &stream) override;
    void FreeNotify(QObject *object) override;

private:
    TPmCustomADMemTableCreator *m_creator;
};

// Creates memory tables, which may come with stored records.
class TPmCustomADMemTableCreator : public TPmCustomADDataSetCreator
{
    Q_OBJECT

public:
    explicit TPmCustomADMemTableCreator(QObject *owner = nullptr);
    ~TPmCustomADMemTableCreator() override;

    bool HasData() const { return !m_data.isEmpty(); }
    // Switched off, the stored data goes; switching it on stores nothing.
    void SetHasData(bool value);
    // Replaces the stored data with the rest of the stream (a memory table
    // saved to a stream).
    void DataLoadFromStream(QIODevice &stream);
    void DataSaveToStream(QIODevice &stream) const;
    // Made on first request.
    IntfPtr<IPmStreamStored> DataStore();

    // A memory table owned by the owner, with the settings, the controller,
    // Active and the stored records; a failure frees it.
    DataSet *CreateDataSet(QObject *owner) override;

    // The stored data as the defined property "DataStream" (its bytes in
    // Base64, the defined properties carrying texts), written only when
    // there is data.
    void DefineProperties(TFiler *filer) override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    QByteArray m_data;
    IntfPtr<TPmFDMemTableCreatorStored> m_dataStore;
};

// Creates Firebird queries with their update objects.
class TPmCustomADQueryCreator : public TPmCustomADDataSetCreator
{
    Q_OBJECT

public:
    explicit TPmCustomADQueryCreator(QObject *owner = nullptr);
    ~TPmCustomADQueryCreator() override;

    TStringList *SQL() const { return m_sql.get(); }
    void SetSQL(const TStringList *value);
    // A class from the update-object list (EClassNotFound when unknown, an
    // Exception for a class of another family); empty removes the creator.
    QString UpdateObjectClassName() const { return m_updateObject.ClassName(); }
    void SetUpdateObjectClassName(const QString &className);
    TPmCustomADUpdateObjectCreator *UpdateObject() const;
    // A copy of the given creator; nullptr removes it.
    void SetUpdateObject(const TPmCustomADUpdateObjectCreator *value);

    // A query owned by the owner with the settings, its update object (owned
    // by the owner, the query itself without one), its SQL, the controller
    // and Active; a failure frees it.
    DataSet *CreateDataSet(QObject *owner) override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    std::unique_ptr<TStringList> m_sql;
    TPmOwnedStrategy m_updateObject;
};

// The published settings of both creators, in their stream order; the
// memory-table creator's HasData stands between the two halves.
#define PM_AD_CREATOR_SETTINGS_BEFORE_DATA                                                                     \
    Q_PROPERTY(bool Active READ Active WRITE SetActive)                                                         \
    PM_DEFAULT(Active, "False")                                                                                 \
    Q_PROPERTY(bool AutoCalcFields READ AutoCalcFields WRITE SetAutoCalcFields)                                 \
    PM_DEFAULT(AutoCalcFields, "True")                                                                          \
    Q_PROPERTY(bool CachedUpdates READ CachedUpdates WRITE SetCachedUpdates)                                    \
    PM_DEFAULT(CachedUpdates, "False")                                                                          \
    Q_PROPERTY(TPmCustomDataSetControlerCreator *Controler READ Controler WRITE SetControler)                   \
    Q_PROPERTY(TPmFieldInfoCollection *FieldsInfo READ FieldsInfo WRITE SetFieldsInfo)                          \
    Q_PROPERTY(TPmCustomStandardDataSetCreator::TPmFieldsOptions FieldsOptions READ FieldsOptions WRITE         \
                   SetFieldsOptions)                                                                            \
    PM_DEFAULT(FieldsOptions, "foSetEvents|foSetProperties|foSetDefaultValues")                                 \
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)                                                      \
    Q_PROPERTY(bool Filtered READ Filtered WRITE SetFiltered)                                                   \
    PM_DEFAULT(Filtered, "False")                                                                               \
    Q_PROPERTY(DbEnum::TUpdateRecordTypes FilterChanges READ FilterChanges WRITE SetFilterChanges)              \
    PM_DEFAULT(FilterChanges, "rtModified|rtInserted|rtUnmodified")                                             \
    Q_PROPERTY(DbEnum::TFilterOptions FilterOptions READ FilterOptions WRITE SetFilterOptions)

#define PM_AD_CREATOR_SETTINGS_AFTER_DATA                                                                      \
    Q_PROPERTY(QString IndexFieldNames READ IndexFieldNames WRITE SetIndexFieldNames)                           \
    Q_PROPERTY(TPmADUpdateOptions *UpdateOptions READ UpdateOptions WRITE SetUpdateOptions)                     \
    Q_PROPERTY(TPmADResourceOptions *ResourceOptions READ ResourceOptions WRITE SetResourceOptions)             \
    Q_PROPERTY(TPmADFormatOptions *FormatOptions READ FormatOptions WRITE SetFormatOptions)                     \
    Q_PROPERTY(TPmADFetchOptions *FetchOptions READ FetchOptions WRITE SetFetchOptions)

class TPmADMemTableCreator : public TPmCustomADMemTableCreator
{
    Q_OBJECT
    PM_AD_CREATOR_SETTINGS_BEFORE_DATA
    Q_PROPERTY(bool HasData READ HasData WRITE SetHasData STORED false)
    PM_AD_CREATOR_SETTINGS_AFTER_DATA

public:
    Q_INVOKABLE explicit TPmADMemTableCreator(QObject *owner = nullptr) : TPmCustomADMemTableCreator(owner) {}
};

class TPmADQueryCreator : public TPmCustomADQueryCreator
{
    Q_OBJECT
    PM_AD_CREATOR_SETTINGS_BEFORE_DATA
    PM_AD_CREATOR_SETTINGS_AFTER_DATA
    Q_PROPERTY(TStringList *SQL READ SQL WRITE SetSQL)
    Q_PROPERTY(QString UpdateObjectClassName READ UpdateObjectClassName WRITE SetUpdateObjectClassName)
    Q_PROPERTY(TPmCustomADUpdateObjectCreator *UpdateObject READ UpdateObject WRITE SetUpdateObject)

public:
    Q_INVOKABLE explicit TPmADQueryCreator(QObject *owner = nullptr) : TPmCustomADQueryCreator(owner) {}
};

#undef PM_AD_CREATOR_SETTINGS_BEFORE_DATA
#undef PM_AD_CREATOR_SETTINGS_AFTER_DATA

// Start-up: the creator classes for creation by name, the memory-table and
// query creators in the dataset-creator list, the update-SQL creator in the
// update-object list; program end undoes it.
void PmADDataSetCreatorsInitialize();
void PmADDataSetCreatorsFinalize();
