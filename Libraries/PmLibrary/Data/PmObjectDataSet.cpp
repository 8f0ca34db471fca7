/*
 * Mirrors objects into dataset records and back by walking their published properties, and builds
 * a class's field definitions by the same walk. A property's field name is its path (names joined
 * by a separator), optionally renamed through a path=fieldname mapping by FieldNameOf.
 * TFieldDefsBuilder walks classes, using a sample instance where one can be created, while
 * VisitObject walks live objects; WriteValue and ReadValue convert each property to and from its
 * field by property kind. WithinRecord brackets a write with Append or Edit and Post, cancelling
 * on failure, and the collection reader, writer and enumeration helper repeat these steps per item
 * with "." as separator.
 */
#include "Data/PmObjectDataSet.h"

#include "Core/PmContainer.h"
#include "Core/PmCoreTexts.h"
#include "Data/PmDBUtils.h"
#include "Data/PmDataTexts.h"
#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"
#include "Rtl/PublishedProperties.h"

#include <QMetaEnum>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Gives the mapping's value for the line whose name equals the path, else the path itself; a null
// mapping or an absent line keeps the path. Example: with the line "Adres.Miasto=MIASTO", the path
// "Adres.Miasto" gives "MIASTO" and "Adres.Ulica" stays "Adres.Ulica".
QString FieldNameOf(const QString &path, const TStringList *mapping)
{
    const int index = mapping ? mapping->IndexOfName(path) : -1;
    return index >= 0 ? mapping->ValueFromIndex(index) : path;
}

// --- preparing field definitions -------------------------------------------

struct TFieldSpec
{
    // Size stays 0 for the types built without one (integers, floats, dates, money, variants).
    TFieldType Type;
    int Size = 0;
};

// The property's MaxLength wins when non-zero, else defaultSize is used; a negative result turns
// ftString into ftMemo and any other type into ftWideMemo, keeping the negative size. Example:
// MaxLength 0 with default 250 gives (ftWideString, 250); MaxLength -1 gives (ftWideMemo, -1).
TFieldSpec TextSpec(TFieldType type, const TPublishedProperty &property, int defaultSize)
{
    const int size = property.MaxLength() != 0 ? property.MaxLength() : defaultSize;
    if (size < 0)
        return {type == ftString ? ftMemo : ftWideMemo, size};
    return {type, size};
}

// Object and Unknown kinds yield nothing, so no definition is added for them; object properties
// are expanded into their own properties by the builder instead.
std::optional<TFieldSpec> FieldSpecOf(const TPublishedProperty &property, int defaultStringSize)
{
    switch (property.Kind()) {
    case TPropertyKind::Integer:
    case TPropertyKind::Enumeration:
    case TPropertyKind::Boolean:
        return TFieldSpec{ftInteger};
    case TPropertyKind::Set:
        return TextSpec(ftString, property, defaultStringSize);
    case TPropertyKind::Char:
    case TPropertyKind::String:
        return TextSpec(ftWideString, property, defaultStringSize);
    case TPropertyKind::Float:
    case TPropertyKind::Time:
        return TFieldSpec{ftFloat};
    case TPropertyKind::Currency:
        // Exact, as money is kept everywhere.
        return TFieldSpec{ftCurrency};
    case TPropertyKind::Date:
        return TFieldSpec{ftDate};
    case TPropertyKind::DateTime:
        return TFieldSpec{ftDateTime};
    case TPropertyKind::Variant:
        return TFieldSpec{ftVariant};
    case TPropertyKind::Int64:
        return TFieldSpec{ftLargeint};
    case TPropertyKind::Object:
    case TPropertyKind::Unknown:
        break;
    }
    return std::nullopt;
}

// An instance that shows which objects the class holds; none for a class
// that cannot be created by name.
std::unique_ptr<QObject> SampleOf(const QMetaObject *cls)
{
    if (cls->constructorCount() == 0)
        return nullptr;
    // Created with a null owner, so the returned unique_ptr alone frees the sample.
    return std::unique_ptr<QObject>(CreateInstance(cls, nullptr));
}

// --- walking objects ---------------------------------------------------------

using TPropertyVisit =
    std::function<void(QObject *holder, const TPublishedProperty &property, const QString &path)>;

// Visits the properties of an object's runtime class and, with their paths,
// those of the objects it holds. An object met again on its own path is
// not entered a second time.
void VisitObject(QObject *object, const QString &prefix, const QString &separator, const TPropertyVisit &visit,
                 QList<const QObject *> &path)
{
    // The path holds only the objects from the root down to this one and is popped at the end, so
    // two properties holding the same object are both visited; only a reference back to an
    // ancestor is cut, which stops endless recursion on cycles.
    path.append(object);
    for (const TPublishedProperty &property : PublishedProperties(object->metaObject())) {
        const QString propertyPath = prefix + property.Name();
        if (property.Kind() != TPropertyKind::Object) {
            // The holder passed is the nested object owning the property, not the root, so reads
            // and writes reach the right instance.
            visit(object, property, propertyPath);
            continue;
        }
        QObject *nested = property.Read(object).value<QObject *>();
        // A null object property is skipped, so none of its nested fields are written or read.
        if (nested && !path.contains(nested))
            VisitObject(nested, propertyPath + separator, separator, visit, path);
    }
    path.removeLast();
}

void VisitObject(QObject *object, const QString &separator, const TPropertyVisit &visit)
{
    QList<const QObject *> path;
    // Starts with an empty prefix, so top-level paths carry no separator.
    VisitObject(object, QString(), separator, visit, path);
}

// --- values --------------------------------------------------------------

QString EnumerationName(const TPublishedProperty &property, int ordinal)
{
    if (property.Kind() == TPropertyKind::Boolean)
        return ordinal ? QStringLiteral("True") : QStringLiteral("False");
    // An ordinal with no key in the enumerator yields an empty name.
    return QString::fromLatin1(property.Meta().enumerator().valueToKey(ordinal));
}

// Boolean names are matched case-insensitively; other names are trimmed and then looked up in the
// property's enumerator. Any name matching nothing raises EConvertError naming the text and the
// property's type.
int EnumerationOrdinal(const TPublishedProperty &property, const QString &name)
{
    if (property.Kind() == TPropertyKind::Boolean) {
        if (name.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return 1;
        if (name.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return 0;
    } else {
        bool found = false;
        const int ordinal = property.Meta().enumerator().keyToValue(name.trimmed().toLatin1().constData(), &found);
        if (found)
            return ordinal;
    }
    throw EConvertError(PmCoreTexts::SInvalidIdentifier.arg(name, QString::fromLatin1(property.Meta().typeName())));
}

bool IsTextField(const Field *field)
{
    return field->DataType() == ftString || field->DataType() == ftWideString;
}

bool IsOrdinalField(const Field *field)
{
    const TFieldType type = field->DataType();
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftLargeint;
}

// The representation follows the field type: a text field gets the name, an ordinal field the
// number, any other field a bool for Booleans and the name otherwise. Example: an enumeration
// value 2 whose key is "Y" becomes "Y" in an ftWideString field and 2 in an ftInteger field.
void WriteEnumeration(const TPublishedProperty &property, const QVariant &value, Field *field)
{
    const bool boolean = property.Kind() == TPropertyKind::Boolean;
    const int ordinal = boolean ? int(value.toBool()) : value.toInt();
    if (IsTextField(field))
        field->SetAsString(EnumerationName(property, ordinal));
    else if (IsOrdinalField(field))
        field->SetAsInteger(ordinal);
    else if (boolean)
        field->SetValue(value.toBool());
    else
        field->SetValue(EnumerationName(property, ordinal));
}

// Mirrors WriteEnumeration; a variant field holding a string is parsed as a name, any other
// variant value is taken as a number. Booleans come back as a bool so the property write receives
// its own type.
QVariant ReadEnumeration(const TPublishedProperty &property, const Field *field)
{
    int ordinal = 0;
    if (IsTextField(field))
        ordinal = EnumerationOrdinal(property, field->AsString());
    else if (IsOrdinalField(field))
        ordinal = field->AsInteger();
    else if (const Variant value = field->Value(); value.type() == Variant::Type::String)
        ordinal = EnumerationOrdinal(property, value.ToString());
    else
        ordinal = property.Kind() == TPropertyKind::Boolean ? int(value.ToBool()) : value.ToInt();
    if (property.Kind() == TPropertyKind::Boolean)
        return QVariant(ordinal != 0);
    return QVariant(ordinal);
}

// A set as its members' names joined by "," (no brackets), and back.
QString SetText(const TPublishedProperty &property, const QVariant &value)
{
    // The enumerator joins flag names with '|', which is swapped for ','; for example flags A and
    // C give "A,C", and 0 gives an empty text.
    const QByteArray keys = property.Meta().enumerator().valueToKeys(value.toInt());
    return QString::fromLatin1(keys).replace(QLatin1Char('|'), QLatin1Char(','));
}

QVariant SetValue(const TPublishedProperty &property, const QString &text)
{
    // Empty pieces are dropped and names trimmed, so " A, ,C" reads as A|C; a text with no names
    // gives the empty set (0), and an unknown name raises EConvertError.
    QStringList names = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &name : names)
        name = name.trimmed();
    if (names.isEmpty())
        return QVariant(0);
    bool valid = false;
    const int value = property.Meta().enumerator().keysToValue(names.join(QLatin1Char('|')).toLatin1().constData(),
                                                              &valid);
    if (!valid)
        throw EConvertError(PmCoreTexts::SInvalidIdentifier.arg(text, QString::fromLatin1(property.Meta().typeName())));
    return QVariant(value);
}

[[noreturn]] void RaiseKindNotSupported(const TPublishedProperty &property)
{
    throw Exception(PmDataTexts::SPropertyKindNotSupported.arg(QString::fromLatin1(property.Meta().typeName()),
                                                              property.Name()));
}

// Time is stored as the float of its Value and Date through the date-time setter. The walk never
// hands object properties here, so in practice only the Unknown kind reaches
// RaiseKindNotSupported.
void WriteValue(const TPublishedProperty &property, const QObject *object, Field *field)
{
    const QVariant value = property.Read(object);
    switch (property.Kind()) {
    case TPropertyKind::Integer:
        field->SetAsInteger(value.toInt());
        return;
    case TPropertyKind::Char:
    case TPropertyKind::String:
        field->SetAsString(value.toString());
        return;
    case TPropertyKind::Boolean:
    case TPropertyKind::Enumeration:
        WriteEnumeration(property, value, field);
        return;
    case TPropertyKind::Float:
        field->SetAsFloat(value.toDouble());
        return;
    case TPropertyKind::Time:
        field->SetAsFloat(value.value<TTime>().Value);
        return;
    case TPropertyKind::Currency:
        field->SetAsCurrency(value.value<Currency>());
        return;
    case TPropertyKind::Date:
        field->SetAsDateTime(value.value<TDate>());
        return;
    case TPropertyKind::DateTime:
        field->SetAsDateTime(value.value<TDateTime>());
        return;
    case TPropertyKind::Set:
        field->SetAsString(SetText(property, value));
        return;
    case TPropertyKind::Variant:
        field->SetValue(value.value<Variant>());
        return;
    case TPropertyKind::Int64:
        field->SetAsLargeInt(value.toLongLong());
        return;
    case TPropertyKind::Object:
    case TPropertyKind::Unknown:
        break;
    }
    RaiseKindNotSupported(property);
}

// The field's value for the property; nothing for a kind no field gives.
std::optional<QVariant> ReadValue(const TPublishedProperty &property, const Field *field)
{
    // Unlike WriteValue this does not raise for an unsupported kind; the nothing returned makes
    // the reader skip the property.
    switch (property.Kind()) {
    case TPropertyKind::Integer:
        return QVariant(field->AsInteger());
    case TPropertyKind::Char: {
        const QString text = field->AsString();
        // A Char property takes the text's first character, or a null QChar when the field is
        // empty.
        return QVariant(text.isEmpty() ? QChar() : text.at(0));
    }
    case TPropertyKind::String:
        return QVariant(field->AsString());
    case TPropertyKind::Boolean:
    case TPropertyKind::Enumeration:
        return ReadEnumeration(property, field);
    case TPropertyKind::Float:
        return QVariant(field->AsFloat());
    case TPropertyKind::Time:
        return QVariant::fromValue(TTime(field->AsFloat()));
    case TPropertyKind::Currency:
        return QVariant::fromValue(field->AsCurrency());
    case TPropertyKind::Date:
        return QVariant::fromValue(TDate(field->AsDateTime()));
    case TPropertyKind::DateTime:
        return QVariant::fromValue(field->AsDateTime());
    case TPropertyKind::Set:
        return SetValue(property, field->AsString());
    case TPropertyKind::Variant:
        return QVariant::fromValue(field->Value());
    case TPropertyKind::Int64:
        return QVariant(field->AsLargeInt());
    case TPropertyKind::Object:
    case TPropertyKind::Unknown:
        break;
    }
    return std::nullopt;
}

// Runs the work on the record the step put the dataset in, then posts; on
// failure the record is cancelled and the error passes on.
void WithinRecord(DataSet *dataSet, void (DataSet::*step)(), const std::function<void()> &work)
{
    (dataSet->*step)();
    // The step runs outside the try, so if Append or Edit itself throws nothing is cancelled; Post
    // is inside, so a failing post also cancels the record, and the same exception is rethrown.
    try {
        work();
        dataSet->Post();
    } catch (...) {
        dataSet->Cancel();
        throw;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TPmDataSetForClassPrepare

namespace {

// Adds the field definitions of a class's properties; nested objects by the
// classes the sample holds, else by their declared classes. A class met
// again on its own path is not entered a second time.
class TFieldDefsBuilder
{
public:
    TFieldDefsBuilder(FieldDefs &defs, const TStringList *mapping, const QString &separator, int defaultStringSize)
        : m_defs(defs), m_mapping(mapping), m_separator(separator), m_defaultStringSize(defaultStringSize)
    {
    }

    // The path holds classes rather than objects, so a class is skipped whenever an ancestor has
    // the same class. Example: a TNode whose Next property is a TNode gets no definitions for
    // Next's properties.
    void Add(const QMetaObject *cls, const QObject *sample, const QString &prefix)
    {
        m_path.append(cls);
        for (const TPublishedProperty &property : PublishedProperties(cls)) {
            const QString path = prefix + property.Name();
            if (property.Kind() != TPropertyKind::Object) {
                AddDefinition(property, path);
                continue;
            }
            const QObject *nested = sample ? property.Read(sample).value<QObject *>() : nullptr;
            // With a sample and a held object, the runtime class is used and the held object
            // becomes the sample one level down; otherwise the declared ObjectClass is used, and a
            // null class adds nothing.
            const QMetaObject *nestedClass = nested ? nested->metaObject() : property.ObjectClass();
            if (nestedClass && !m_path.contains(nestedClass))
                Add(nestedClass, nested, path + m_separator);
        }
        m_path.removeLast();
    }

private:
    void AddDefinition(const TPublishedProperty &property, const QString &path)
    {
        const std::optional<TFieldSpec> shape = FieldSpecOf(property, m_defaultStringSize);
        if (!shape)
            return;
        // Definitions are added in property order under the mapped name; nothing here checks for a
        // name already present.
        m_defs.Add(FieldNameOf(path, m_mapping), shape->Type, shape->Size);
    }

    FieldDefs &m_defs;
    const TStringList *m_mapping;
    QString m_separator;
    int m_defaultStringSize;
    QList<const QMetaObject *> m_path;
};

} // namespace

void TPmDataSetForClassPrepare::Execute()
{
    // The sample lives only for this call; the separator and default size come from the preparer's
    // settings.
    const std::unique_ptr<QObject> sample = SampleOf(m_sourceClass);
    TFieldDefsBuilder(m_dataSet->GetFieldDefs(), m_mapping, m_separator, m_defaultStringFieldSize)
        .Add(m_sourceClass, sample.get(), QString());
}

void TPmDataSetForClassPrepare::Execute(DataSet *dataSet, const QMetaObject *sourceClass, const TStringList *mapping)
{
    // The static form leaves the separator and default string size at the preparer's defaults.
    TPmDataSetForClassPrepare preparer;
    preparer.SetDataSet(dataSet);
    preparer.SetSourceClass(sourceClass);
    preparer.SetMapping(mapping);
    preparer.Execute();
}

// ---------------------------------------------------------------------------
// TPmDataSetForClassCreate

TPmDataSetForClassCreate::TPmDataSetForClassCreate(TPmDataSetForClassPrepare *preparer)
    : m_preparer(preparer)
    , m_ownsPreparer(false)
{
}

TPmDataSetForClassCreate::~TPmDataSetForClassCreate()
{
    // Only a preparer made by Preparer() is freed; one passed to the constructor stays with its
    // giver.
    if (m_ownsPreparer)
        delete m_preparer;
}

TPmDataSetForClassPrepare *TPmDataSetForClassCreate::Preparer()
{
    if (!m_preparer) {
        m_preparer = new TPmDataSetForClassPrepare;
        m_ownsPreparer = true;
    }
    return m_preparer;
}

// Only the dataset and class are set on the preparer; its mapping, separator and size stay as they
// were.
DataSet *TPmDataSetForClassCreate::Execute(QObject *owner, const QMetaObject *cls,
                                          const IntfPtr<IPmDefaultMemoryDataSet> &creator)
{
    const IntfPtr<IPmDefaultMemoryDataSet> dataSetCreator =
        creator ? creator : GlobalContainer().Resolve<IPmDefaultMemoryDataSet>();
    // Held by unique_ptr so that an exception while adding definitions frees the dataset; release
    // hands the pointer to the caller only on success.
    std::unique_ptr<DataSet> dataSet(dataSetCreator->CreateDataSet(owner));
    TPmDataSetForClassPrepare *preparer = Preparer();
    preparer->SetDataSet(dataSet.get());
    preparer->SetSourceClass(cls);
    preparer->Execute();
    return dataSet.release();
}

// ---------------------------------------------------------------------------
// Writer and reader

void TPmObjectToDataSetWriter::Execute(const QObject *object, DataSet *dataSet, const QString &separator,
                                       const TStringList *mapping)
{
    // The walk only reads the objects.
    VisitObject(const_cast<QObject *>(object), separator,
                [&](const QObject *holder, const TPublishedProperty &property, const QString &path) {
                    // A path with no field, after mapping, is skipped without error.
                    if (Field *field = dataSet->FindField(FieldNameOf(path, mapping)))
                        WriteValue(property, holder, field);
                });
}

void TPmObjectToDataSetWriter::ExecuteAppendAndPost(const QObject *object, DataSet *dataSet,
                                                    const QString &separator, const TStringList *mapping)
{
    // Append adds a new record, whereas ExecuteEditAndPost below overwrites the current one.
    WithinRecord(dataSet, &DataSet::Append, [&] { Execute(object, dataSet, separator, mapping); });
}

void TPmObjectToDataSetWriter::ExecuteEditAndPost(const QObject *object, DataSet *dataSet, const QString &separator,
                                                  const TStringList *mapping)
{
    WithinRecord(dataSet, &DataSet::Edit, [&] { Execute(object, dataSet, separator, mapping); });
}

void TPmObjectFromDataSetReader::Execute(DataSet *dataSet, QObject *object, const QString &separator,
                                         const TStringList *mapping)
{
    VisitObject(object, separator, [&](QObject *holder, const TPublishedProperty &property, const QString &path) {
        // Read-only properties are skipped before any field lookup, so they never raise on
        // conversion.
        if (property.IsReadOnly())
            return;
        const Field *field = dataSet->FindField(FieldNameOf(path, mapping));
        if (!field)
            return;
        // A kind ReadValue cannot give leaves the property untouched.
        if (const std::optional<QVariant> value = ReadValue(property, field))
            property.Write(holder, *value);
    });
}

// ---------------------------------------------------------------------------
// Collections

TPmCollectionReaderFromDataSet::TPmCollectionReaderFromDataSet()
    : m_mapping(new TStringList)
{
}

TPmCollectionReaderFromDataSet::~TPmCollectionReaderFromDataSet()
{
    delete m_mapping;
}

void TPmCollectionReaderFromDataSet::SetFieldsMapping(const TStringList *mapping)
{
    StringsAssignOrClear(m_mapping, mapping);
}

void TPmCollectionReaderFromDataSet::Execute(bool clearFirst)
{
    // Uses the dataset, collection and mapping stored by the setters.
    Execute(m_dataSet, m_collection, m_mapping, clearFirst);
}

void TPmCollectionReaderFromDataSet::Execute(DataSet *dataSet, TCollection *collection, const TStringList *mapping,
                                             bool clearFirst)
{
    // Returns before clearing, so a missing dataset or collection leaves the collection as it was.
    if (!dataSet || !collection)
        return;
    if (clearFirst)
        collection->Clear();
    const IntfPtr<IPmDataSetEnumerator> records = DataSetEnumeratorCreate(dataSet);
    // Each record adds a fresh item and reads into it with "." as separator; a read failure stops
    // the loop, leaving items added so far.
    while (records->MoveNext())
        TPmObjectFromDataSetReader::Execute(dataSet, collection->Add(), QStringLiteral("."), mapping);
}

TPmCollectionWriterToDataSet::TPmCollectionWriterToDataSet(QObject *owner)
    : TPmPersistent(owner)
    , m_fieldsMapping(new TStringList)
{
}

TPmCollectionWriterToDataSet::~TPmCollectionWriterToDataSet()
{
    delete m_fieldsMapping;
}

void TPmCollectionWriterToDataSet::SetFieldsMapping(TStringList *value)
{
    StringsAssignOrClear(m_fieldsMapping, value);
}

void TPmCollectionWriterToDataSet::Execute(const TCollection *collection, DataSet *dataSet) const
{
    Execute(collection, dataSet, m_fieldsMapping, m_clearDataSet);
}

void TPmCollectionWriterToDataSet::Execute(const TCollection *collection, DataSet *dataSet,
                                           const TStringList *mapping, bool clearDataSet)
{
    // Clearing happens before any record is appended.
    if (clearDataSet)
        DataSetDeleteByFilter(dataSet, QString());
    // Every item is appended and posted on its own, so a failure stops the loop with the earlier
    // items already posted.
    for (const TCollectionItem *item : *collection)
        TPmObjectToDataSetWriter::ExecuteAppendAndPost(item, dataSet, QStringLiteral("."), mapping);
}

namespace {

int LongestName(const TCollection *collection)
{
    int longest = 0;
    for (const TCollectionItem *item : *collection)
        longest = qMax(longest, int(item->property("Name").toString().size()));
    return longest;
}

} // namespace

DataSet *TPmEnumerationCollectionToDb::CreateDataSet(const TCollection *collection, QObject *owner,
                                                     int defaultNameLength)
{
    // Example: names "Tak", "Nie" and "Brak" give 4; an empty collection or all-empty names fall
    // back to defaultNameLength.
    int nameLength = LongestName(collection);
    if (nameLength == 0)
        nameLength = defaultNameLength;
    TPmDataSetForClassCreate create;
    // Only a positive length is applied; otherwise the preparer keeps its own default size.
    if (nameLength > 0)
        create.Preparer()->SetDefaultStringFieldSize(nameLength);
    // Held by unique_ptr so that a failure in Open or in writing frees the dataset before the
    // exception passes on.
    std::unique_ptr<DataSet> dataSet(create.Execute(owner, collection->ItemClass()));
    dataSet->Open();
    // Written with no mapping and clearing first, so the dataset holds exactly the collection's
    // items.
    TPmCollectionWriterToDataSet::Execute(collection, dataSet.get(), nullptr, true);
    return dataSet.release();
}
