#pragma once

#include "Core/PmClasses.h"
#include "Data/PmADMemTable.h"
#include "Rtl/Interfaces.h"

#include <QString>

class DataSet;
class TCollection;
class TStringList;

// Objects mirrored into dataset records by their published properties and
// back. A property's field is named by its path: the property's name,
// after the path of the property holding its object and a separator ("."
// unless given); a mapping of path=fieldname lines renames fields. Objects
// are walked by their runtime classes, nested ones too.

// Appends to a dataset's field definitions one per published property of a
// class: integers, enumerations and Booleans as integers, sets as text,
// texts as wide text (sized by the property's maximum length, else the
// default size; a negative size gives a memo), floats, dates and date-times,
// money, variants and 64-bit integers; nested objects by their own
// properties. The nested objects' classes are those an instance of the
// class holds when it can be created, else the declared ones.
class TPmDataSetForClassPrepare : public TObject
{
public:
    TPmDataSetForClassPrepare() = default;

    DataSet *GetDataSet() const { return m_dataSet; }
    void SetDataSet(DataSet *value) { m_dataSet = value; }
    const QMetaObject *SourceClass() const { return m_sourceClass; }
    void SetSourceClass(const QMetaObject *value) { m_sourceClass = value; }
    const TStringList *Mapping() const { return m_mapping; }
    void SetMapping(const TStringList *value) { m_mapping = value; }
    QString Separator() const { return m_separator; }
    void SetSeparator(const QString &value) { m_separator = value; }
    int DefaultStringFieldSize() const { return m_defaultStringFieldSize; }
    void SetDefaultStringFieldSize(int value) { m_defaultStringFieldSize = value; }

    void Execute();
    static void Execute(DataSet *dataSet, const QMetaObject *sourceClass, const TStringList *mapping);

private:
    DataSet *m_dataSet = nullptr;
    const QMetaObject *m_sourceClass = nullptr;
    const TStringList *m_mapping = nullptr;
    QString m_separator = QStringLiteral(".");
    int m_defaultStringFieldSize = 250;
};

// Creates a dataset ready to hold objects of a class.
class TPmDataSetForClassCreate : public TObject
{
public:
    // A preparer given here stays its giver's.
    explicit TPmDataSetForClassCreate(TPmDataSetForClassPrepare *preparer = nullptr);
    ~TPmDataSetForClassCreate() override;
    TPmDataSetForClassCreate(const TPmDataSetForClassCreate &) = delete;
    TPmDataSetForClassCreate &operator=(const TPmDataSetForClassCreate &) = delete;

    // Created on first use unless one was given.
    TPmDataSetForClassPrepare *Preparer();

    // A new dataset owned by the owner, from the creator or, without one,
    // from the program's IPmDefaultMemoryDataSet service, with the class's
    // field definitions; not opened.
    DataSet *Execute(QObject *owner, const QMetaObject *cls, const IntfPtr<IPmDefaultMemoryDataSet> &creator = {});

private:
    TPmDataSetForClassPrepare *m_preparer;
    bool m_ownsPreparer;
};

// Writes an object's property values into the fields of the current record.
// Fields missing for a path are skipped; a property of a kind no field can
// take raises Exception "Funkcja nie obsługuje typu: %s dla własności: %s".
class TPmObjectToDataSetWriter
{
public:
    static void Execute(const QObject *object, DataSet *dataSet, const QString &separator = QStringLiteral("."),
                        const TStringList *mapping = nullptr);
    // Appends a record, writes and posts; on failure cancels and passes on.
    static void ExecuteAppendAndPost(const QObject *object, DataSet *dataSet,
                                     const QString &separator = QStringLiteral("."),
                                     const TStringList *mapping = nullptr);
    // Edits the current record, writes and posts; on failure cancels and passes on.
    static void ExecuteEditAndPost(const QObject *object, DataSet *dataSet,
                                   const QString &separator = QStringLiteral("."),
                                   const TStringList *mapping = nullptr);
};

// Reads the fields of the current record into an object's writable
// properties; fields missing for a path are skipped.
class TPmObjectFromDataSetReader
{
public:
    static void Execute(DataSet *dataSet, QObject *object, const QString &separator = QStringLiteral("."),
                        const TStringList *mapping = nullptr);
};

// Fills a collection with one item per record of a dataset.
class ICollectionReaderFromDataSet : public virtual ICollectionReader
{
public:
    virtual void SetDataSet(DataSet *dataSet) = 0;
    virtual void SetFieldsMapping(const TStringList *mapping) = 0;
};
Q_DECLARE_INTERFACE(ICollectionReaderFromDataSet, "{7CDD59FB-F7B0-4C1F-AFC6-88A2417C4126}")

class TPmCollectionReaderFromDataSet : public TInterfacedObject, public ICollectionReaderFromDataSet
{
    Q_OBJECT
    Q_INTERFACES(ICollectionReader ICollectionReaderFromDataSet)

public:
    TPmCollectionReaderFromDataSet();
    ~TPmCollectionReaderFromDataSet() override;

    void SetCollection(TCollection *collection) override { m_collection = collection; }
    // Clears the collection when asked, then adds an item per record read
    // from it; the dataset's position and controls come back afterwards.
    // Nothing happens without a dataset or a collection.
    void Execute(bool clearFirst) override;
    void SetDataSet(DataSet *dataSet) override { m_dataSet = dataSet; }
    // Keeps a copy.
    void SetFieldsMapping(const TStringList *mapping) override;

    static void Execute(DataSet *dataSet, TCollection *collection, const TStringList *mapping, bool clearFirst);

private:
    DataSet *m_dataSet = nullptr;
    TCollection *m_collection = nullptr;
    TStringList *m_mapping;
};

// Writes a collection into a dataset, one record per item in order.
class TPmCollectionWriterToDataSet : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(bool ClearDataSet READ ClearDataSet WRITE SetClearDataSet)
    PM_DEFAULT(ClearDataSet, "False")
    Q_PROPERTY(TStringList *FieldsMapping READ FieldsMapping WRITE SetFieldsMapping)

public:
    Q_INVOKABLE explicit TPmCollectionWriterToDataSet(QObject *owner = nullptr);
    ~TPmCollectionWriterToDataSet() override;

    bool ClearDataSet() const { return m_clearDataSet; }
    void SetClearDataSet(bool value) { m_clearDataSet = value; }
    TStringList *FieldsMapping() const { return m_fieldsMapping; }
    void SetFieldsMapping(TStringList *value);

    // With ClearDataSet every record goes first.
    void Execute(const TCollection *collection, DataSet *dataSet) const;
    static void Execute(const TCollection *collection, DataSet *dataSet, const TStringList *mapping,
                        bool clearDataSet);

private:
    bool m_clearDataSet = false;
    TStringList *m_fieldsMapping;
};

// A collection of named values (items with a Name among their published
// properties) as a dataset whose text fields are as long as the longest
// name.
class TPmEnumerationCollectionToDb
{
public:
    // The name length is the collection's longest name, the default when
    // that is 0. The dataset comes open and filled; a failure frees it.
    static DataSet *CreateDataSet(const TCollection *collection, QObject *owner, int defaultNameLength);
};

// Offers a collection of named values as a dataset.
class IPmDbEnumerationNames : public virtual IInterface
{
public:
    virtual DataSet *CreateDataSet(QObject *owner) = 0;
};
Q_DECLARE_INTERFACE(IPmDbEnumerationNames, "{0D5B8C47-6A2E-4F31-9E6B-2C8A4D1F7E90}")

class TPmDbEnumerationNames : public TInterfacedObject, public IPmDbEnumerationNames
{
    Q_OBJECT
    Q_INTERFACES(IPmDbEnumerationNames)

public:
    TPmDbEnumerationNames(const TCollection *collection, int defaultNameLength)
        : m_collection(collection)
        , m_defaultNameLength(defaultNameLength)
    {
    }

    DataSet *CreateDataSet(QObject *owner) override
    {
        return TPmEnumerationCollectionToDb::CreateDataSet(m_collection, owner, m_defaultNameLength);
    }

private:
    const TCollection *m_collection;
    int m_defaultNameLength;
};
