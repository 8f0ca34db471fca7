#pragma once

#include "Db/DataSet.h"
#include "Db/DbTypes.h"
#include "Rtl/DateTime.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Variant.h"

#include <QList>
#include <QPointer>
#include <QString>

class Field;
class TStringList;

// One record of a walk: the dataset and its record number when it was read.
struct TDataSetItem
{
    DataSet *Db = nullptr;
    qint32 RecNo = 0;
};

class IPmDataSetEnumerator : public virtual IInterface
{
public:
    virtual bool MoveNext() = 0;
    virtual TDataSetItem GetCurrent() = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetEnumerator, "{1B912A29-9EBC-4C2B-8757-D295C0EDF92F}")

// Holds an enumerator so that a for-each loop can take it.
class IPmDataSetEnumeratorFactory : public virtual IInterface
{
public:
    virtual IntfPtr<IPmDataSetEnumerator> GetEnumerator() = 0;
    virtual void SetEnumerator(const IntfPtr<IPmDataSetEnumerator> &enumerator) = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetEnumeratorFactory, "{3EDDF814-C65B-4605-A891-B32149E04283}")

// The selected rows of a grid.
class IPmBookmarkList : public virtual IInterface
{
public:
    virtual int GetCount() = 0;
    virtual bool GetCurrentRowSelected() = 0;
    virtual TBookmark GetItems(int index) = 0;
    virtual void SetCurrentRowSelected(bool value) = 0;
    virtual void Clear() = 0;
    virtual DataSet *GetDataSet() = 0;
    virtual void SelectAll() = 0;
};
Q_DECLARE_INTERFACE(IPmBookmarkList, "{EC1942DE-B895-4DC1-ABC4-0148E0D8667A}")

// A test of a dataset's current record.
class IPmDataSetCondition : public virtual IInterface
{
public:
    virtual bool Check(DataSet *dataSet) = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetCondition, "{4325E3AA-970A-4DB4-BF00-54EA6BBE22E4}")

class IPmDataSetSource : public virtual IInterface
{
public:
    virtual DataSet *GetDataSet() = 0;
    virtual void SetDataSet(DataSet *dataSet) = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetSource, "{C19E7CE8-565B-4CA7-B05F-5C12742F9DB7}")

// How a stored record position is found again.
enum TMoveToRec { mtNone, mtName, mtNumber };

class IPmDataSetCurrRecStore : public virtual IInterface
{
public:
    virtual bool RestoreCurRec(bool clearMove) = 0;
    virtual void SaveCurRec(TMoveToRec moveMode, const QString &keyFieldNames) = 0;
    virtual void SaveNextRecId(const QString &keyFieldNames) = 0;
};
Q_DECLARE_INTERFACE(IPmDataSetCurrRecStore, "{658646C3-A996-44EA-BA52-A3F1B20BA1C9}")

// A walk over records. From its creation until the walk ends (or the
// enumerator goes, whichever is first) the dataset's controls are disabled;
// then the dataset returns to the record that was current at creation and
// the controls are enabled once.
//
// A record that the loop body deletes, or that leaves the walk because the
// body changed it, does not make the walk skip its successor.
class TPmCustomDataSetEnumerator : public TInterfacedObject, public IPmDataSetEnumerator
{
    Q_OBJECT
    Q_INTERFACES(IPmDataSetEnumerator)

public:
    ~TPmCustomDataSetEnumerator() override;

    bool MoveNext() override;
    TDataSetItem GetCurrent() override;

protected:
    explicit TPmCustomDataSetEnumerator(DataSet *dataSet);

    virtual void RestoreDataSet();
    virtual bool Advance();
    // Puts the dataset on the first record of the walk; false when none.
    virtual bool StepFirst();
    // Moves from the current record to the next one of the walk.
    virtual bool StepNext();
    // The restore of a class whose own restore is more than the common one;
    // called from its destructor (the base destructor knows only its own).
    void RestoreOnDestroy();

    DataSet *Db() const { return m_dataSet.data(); }

    TDataSetItem m_dataSetItem;
    TBookmark m_currentRow;
    bool m_first = true;
    bool m_dataSetRestored = false;

private:
    bool StepAfterVisited();

    QPointer<DataSet> m_dataSet;
    // The record the walk handed out last and its number then.
    TBookmark m_visited;
    int m_visitedRecNo = 0;
};

// Every record of the dataset, in its order.
class TPmDataSetEnumerator : public TPmCustomDataSetEnumerator
{
    Q_OBJECT

public:
    explicit TPmDataSetEnumerator(DataSet *dataSet);

protected:
    bool StepNext() override;
};

// The records that pass a filter text (the dataset's own one when the
// given text is empty); the dataset's filter settings come back afterwards.
class TPmDataSetFilterEnumerator : public TPmCustomDataSetEnumerator
{
    Q_OBJECT

public:
    TPmDataSetFilterEnumerator(DataSet *dataSet, const QString &filter);
    ~TPmDataSetFilterEnumerator() override;

protected:
    void RestoreDataSet() override;
    bool StepFirst() override;
    bool StepNext() override;

    QString m_currentFilter;
    bool m_currentFiltered = false;
};

// The rows of a grid's selection, in the selection's order; rows gone from
// the dataset are skipped.
class TPmDataSetBookmarkListEhEnumerator : public TPmCustomDataSetEnumerator
{
    Q_OBJECT

public:
    TPmDataSetBookmarkListEhEnumerator(DataSet *dataSet, const IntfPtr<IPmBookmarkList> &bookmarkList);

protected:
    bool Advance() override;

    IntfPtr<IPmBookmarkList> m_bookmarkList;
    int m_current = -1;

private:
    // The selection as it was when the walk began: a grid drops or re-orders
    // the bookmarks of rows that the loop body deletes.
    QList<TBookmark> m_rows;
};

// The current record alone (nothing for an empty dataset).
class TPmDataCurrentRecEnumerator : public TPmCustomDataSetEnumerator
{
    Q_OBJECT

public:
    explicit TPmDataCurrentRecEnumerator(DataSet *dataSet);

protected:
    bool Advance() override;

    bool m_returned = false;
};

class TPmDataSetEnumeratorFactory : public TInterfacedObject, public IPmDataSetEnumeratorFactory
{
    Q_OBJECT
    Q_INTERFACES(IPmDataSetEnumeratorFactory)

public:
    explicit TPmDataSetEnumeratorFactory(const IntfPtr<IPmDataSetEnumerator> &enumerator) : m_enumerator(enumerator) {}

    IntfPtr<IPmDataSetEnumerator> GetEnumerator() override { return m_enumerator; }
    void SetEnumerator(const IntfPtr<IPmDataSetEnumerator> &enumerator) override { m_enumerator = enumerator; }

private:
    IntfPtr<IPmDataSetEnumerator> m_enumerator;
};

// For-each over an enumerator or a factory:
//   for (const TDataSetItem &row : DataSetRowsEnumeratorCreate(...)) ...
// The loop holds the enumerator, so leaving it in any way restores the dataset.
class TPmDataSetIterator
{
public:
    struct End
    {
    };

    explicit TPmDataSetIterator(const IntfPtr<IPmDataSetEnumerator> &enumerator);

    TDataSetItem operator*() const { return m_enumerator->GetCurrent(); }
    TPmDataSetIterator &operator++();
    friend bool operator==(const TPmDataSetIterator &iterator, End) { return iterator.m_atEnd; }

private:
    IntfPtr<IPmDataSetEnumerator> m_enumerator;
    bool m_atEnd;
};

TPmDataSetIterator begin(const IntfPtr<IPmDataSetEnumerator> &enumerator);
TPmDataSetIterator::End end(const IntfPtr<IPmDataSetEnumerator> &enumerator);
TPmDataSetIterator begin(const IntfPtr<IPmDataSetEnumeratorFactory> &factory);
TPmDataSetIterator::End end(const IntfPtr<IPmDataSetEnumeratorFactory> &factory);

// Remembers a record by its key values or its ordinal and finds it again.
class TPmDataSetStoreCurrRec : public TInterfacedObject, public IPmDataSetSource, public IPmDataSetCurrRecStore
{
    Q_OBJECT
    Q_INTERFACES(IPmDataSetSource IPmDataSetCurrRecStore)

public:
    // The owner is ignored: the store lives by its references.
    Q_INVOKABLE explicit TPmDataSetStoreCurrRec(QObject *owner = nullptr) {}

    DataSet *GetDataSet() override { return m_dataSet.data(); }
    void SetDataSet(DataSet *dataSet) override { m_dataSet = dataSet; }

    // False when the record is gone; the dataset then stays where the search
    // left it.
    bool RestoreCurRec(bool clearMove) override;
    // Raises PmException "Brak nazw pól z kluczami" for mtName on a dataset
    // without key fields when none are named.
    void SaveCurRec(TMoveToRec moveMode, const QString &keyFieldNames) override;
    // Remembers the record to make current once the current one is deleted;
    // nothing when it is the only record.
    void SaveNextRecId(const QString &keyFieldNames) override;

    TMoveToRec MoveMode() const { return m_moveMode; }

private:
    QPointer<DataSet> m_dataSet;
    TMoveToRec m_moveMode = mtNone;
    // The key values, or the ordinal alone; empty when nothing is saved.
    QList<Variant> m_currRec;
    QString m_currKeyFieldNames;
};

// Start-up of the dataset framework: the class lists of dataset and field
// delegates and of dataset creators with their group entries, the
// framework's classes, the factories of the record-position store and the
// database-error handler group, and the local-sort registry in the
// program's container. Shut-down undoes them.
void PmDBUtilsInitialize();
void PmDBUtilsFinalize();

IntfPtr<IPmDataSetEnumerator> DataSetEnumeratorCreate(DataSet *dataSet);
IntfPtr<IPmDataSetEnumeratorFactory> DataSetFilterEnumeratorCreate(DataSet *dataSet, const QString &filter);
// Without a list every record; with an empty list the current record when
// useCurrentRecord is set, else nothing; otherwise the listed rows.
IntfPtr<IPmDataSetEnumeratorFactory> DataSetRowsEnumeratorCreate(DataSet *dataSet,
                                                                 const IntfPtr<IPmBookmarkList> &bookmarkList,
                                                                 bool useCurrentRecord);

// The names of the key fields (provider flag pfInKey) joined by ";".
QString DataSetKeyFieldNames(const DataSet *dataSet);
void DataSetKeyFieldsList(const DataSet *dataSet, TStringList *list);
bool DataSetIsEditing(const DataSet *dataSet);
void DataSetPostIfEdit(DataSet *dataSet);
void DataSetCancelIfEdit(DataSet *dataSet);
void DataSetRefreshControlsDisabled(DataSet *dataSet);
// Edit, assign, Post; a failure cancels the edit and passes on.
void DataSetFieldSetValue(DataSet *dataSet, Field *field, const Variant &value);
// Deletes the records that pass the filter text; an empty text deletes every
// record. The filter settings come back afterwards, also after a failure.
void DataSetDeleteByFilter(DataSet *dataSet, const QString &filter);
void DataSetFieldsRequiredClear(DataSet *dataSet);
void DataSetFieldsCreateMissing(DataSet *dataSet);
// Each line "Dest=Source" copies the source's field Source into the
// destination's Dest; a line without the separator copies the field of the
// same name.
void DataSetCopyFieldValues(DataSet *dest, const DataSet *source, const TStringList *fieldNames);
bool FieldIntegerAsBoolean(const Field *field);
TDateTime FieldDateOnly(const Field *field);
