/*
 * Maps the published properties of classes to dataset fields and back. TPmDataSetForClassCreate
 * builds field definitions from a class and from the runtime classes of the objects it holds,
 * naming nested properties by path; a mapping list can rename them. Writers and readers move a
 * collection or a single object through those fields. An enumeration is stored in the form the
 * field's type takes, and a failed write leaves no record. TPmDbEnumerationNames turns named
 * values into an open dataset. The test classes below give each supported property type one field.
 */
#include "Data/PmObjectDataSet.h"

#include "Core/PmContainer.h"
#include "Db/DbTexts.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/PublishedProperties.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPoint>

#include <memory>

// Mapped classes: a consignment with an address, and a domestic one whose
// address is of a richer class than the one declared.
class TAdres : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Miasto MEMBER m_miasto)
    Q_PROPERTY(QString Kod MEMBER m_kod)
    PM_MAX_LENGTH(Kod, 6)

public:
    // Q_INVOKABLE constructors let the meta-object system create objects of these classes from
    // their QMetaObject, which the reader needs when it adds items.
    Q_INVOKABLE explicit TAdres(QObject *owner = nullptr) : TPmPersistent(owner) {}

private:
    QString m_miasto;
    QString m_kod;
};

// Declared nowhere as a property type; it only appears as the runtime class of the address in
// TPrzesylkaKrajowa, which adds the Gmina field.
class TAdresKrajowy : public TAdres
{
    Q_OBJECT
    Q_PROPERTY(QString Gmina MEMBER m_gmina)

public:
    Q_INVOKABLE explicit TAdresKrajowy(QObject *owner = nullptr) : TAdres(owner) {}

private:
    QString m_gmina;
};

// One property of each kind the mapping handles, plus a held address object and the read-only
// Opis. Uwagi has length -1 and becomes a memo; Nazwa is limited to 20.
class TPrzesylka : public TCollectionItem
{
    Q_OBJECT

public:
    enum TRodzaj { rkList, rkPaczka, rkPaleta };
    Q_ENUM(TRodzaj)
    enum TOpcja { opPriorytet = 1, opOstroznie = 2, opZwrot = 4 };
    Q_DECLARE_FLAGS(TOpcje, TOpcja)
    Q_FLAG(TOpcje)

private:
    Q_PROPERTY(int Numer MEMBER m_numer)
    Q_PROPERTY(QString Nazwa MEMBER m_nazwa)
    PM_MAX_LENGTH(Nazwa, 20)
    Q_PROPERTY(QString Uwagi MEMBER m_uwagi)
    PM_MAX_LENGTH(Uwagi, -1)
    Q_PROPERTY(Currency Kwota MEMBER m_kwota)
    Q_PROPERTY(TDate DataNadania MEMBER m_dataNadania)
    Q_PROPERTY(TDateTime Utworzono MEMBER m_utworzono)
    Q_PROPERTY(TRodzaj Rodzaj MEMBER m_rodzaj)
    Q_PROPERTY(bool Pilna MEMBER m_pilna)
    Q_PROPERTY(TOpcje Opcje READ Opcje WRITE SetOpcje)
    Q_PROPERTY(qint64 MasaGramy MEMBER m_masaGramy)
    Q_PROPERTY(double Wspolczynnik MEMBER m_wspolczynnik)
    Q_PROPERTY(Variant Dodatek MEMBER m_dodatek)
    Q_PROPERTY(QChar Znak MEMBER m_znak)
    Q_PROPERTY(TAdres *Adres READ Adres WRITE SetAdres)
    Q_PROPERTY(QString Opis READ Opis)

public:
    // The item always holds an address object of its own, made without a parent; the destructor
    // frees it.
    Q_INVOKABLE explicit TPrzesylka(QObject *collection = nullptr)
        : TCollectionItem(collection)
        , m_adres(new TAdres)
    {
    }
    ~TPrzesylka() override { delete m_adres; }

    TOpcje Opcje() const { return m_opcje; }
    void SetOpcje(TOpcje value) { m_opcje = value; }
    TAdres *Adres() const { return m_adres; }
    // The given address is copied into the held object instead of replacing it, so the held object
    // keeps its runtime class and stays owned by this item.
    void SetAdres(TAdres *value) { m_adres->Assign(value); }
    // Read-only, but it still gets a field and is written, e.g. "Żółte łóżka nr 00000 nr 0" for
    // numer 0.
    QString Opis() const { return QStringLiteral("%1 nr %2").arg(m_nazwa).arg(m_numer); }

protected:
    // Frees the current address before taking the new one, so the item owns exactly one address.
    void ReplaceAdres(TAdres *adres)
    {
        delete m_adres;
        m_adres = adres;
    }

private:
    int m_numer = 0;
    QString m_nazwa;
    QString m_uwagi;
    Currency m_kwota;
    TDate m_dataNadania;
    TDateTime m_utworzono;
    TRodzaj m_rodzaj = rkList;
    bool m_pilna = false;
    TOpcje m_opcje;
    qint64 m_masaGramy = 0;
    double m_wspolczynnik = 0;
    Variant m_dodatek;
    QChar m_znak;
    TAdres *m_adres;
};
// Q_DECLARE_OPERATORS_FOR_FLAGS is needed so that joining two TOpcja values with | gives TOpcje.
Q_DECLARE_OPERATORS_FOR_FLAGS(TPrzesylka::TOpcje)

class TPrzesylkaKrajowa : public TPrzesylka
{
    Q_OBJECT
    Q_PROPERTY(QString Stacja MEMBER m_stacja)
    PM_MAX_LENGTH(Stacja, 30)

public:
    Q_INVOKABLE explicit TPrzesylkaKrajowa(QObject *collection = nullptr) : TPrzesylka(collection)
    {
        // Replacing the declared TAdres with TAdresKrajowy is what makes the definitions include
        // Adres.Gmina.
        ReplaceAdres(new TAdresKrajowy);
    }

private:
    QString m_stacja;
};

// A named value of an enumeration.
class TNazwanaWartosc : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString IdValue MEMBER m_idValue)
    Q_PROPERTY(QString Name MEMBER m_name)

public:
    Q_INVOKABLE explicit TNazwanaWartosc(QObject *collection = nullptr) : TCollectionItem(collection) {}

private:
    QString m_idValue;
    QString m_name;
};

// QPoint has no field type, so writing Punkt fails; Numer starts at 7, so the object has a value
// to write before the failure.
class TZPunktem : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(int Numer MEMBER m_numer)
    Q_PROPERTY(QPoint Punkt MEMBER m_punkt)

public:
    Q_INVOKABLE explicit TZPunktem(QObject *owner = nullptr) : TPmPersistent(owner) {}

private:
    int m_numer = 7;
    QPoint m_punkt;
};

namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

using TPrzesylki = TPmCollectionGeneric<TPrzesylka>;

// Builds a closed dataset for the class with the default memory creator. With no owner, the
// returned pointer is the only owner. A null mapping leaves the field names as property paths.
std::unique_ptr<DataSet> DataSetFor(const QMetaObject *cls, const TStringList *mapping = nullptr)
{
    TPmDataSetForClassCreate create;
    create.Preparer()->SetMapping(mapping);
    return std::unique_ptr<DataSet>(create.Execute(nullptr, cls, new TPmFDDefaultMemoryDataSetCreator));
}

// Writes through the published property, the same path the readers and writers use, so it also
// reaches properties with only a MEMBER declaration.
void SetProperty(QObject *object, const char *name, const QVariant &value)
{
    FindPublishedProperty(object->metaObject(), QString::fromLatin1(name))->Write(object, value);
}

// --- field definitions ---------------------------------------------------------

struct DefinitionCase
{
    const char *name;
    TFieldType type;
    int size;
};

// Base class properties come first in declaration order, and the held address expands in place
// into Adres.* paths. Derived Stacja comes last. Texts without a limit get 250, enumerations and
// bool get ftInteger, and the flags get a 250 text. The mapped KOD_POCZT keeps the limit 6 of Kod.
TEST(PmDataSetForClassCreate, FieldsFollowTheRuntimeClassesOfTheObjectsAClassHolds)
{
    TStringList mapping;
    // A mapping line reads path=field name.
    mapping.Add(QStringLiteral("Adres.Kod=KOD_POCZT"));
    const std::unique_ptr<DataSet> dataSet = DataSetFor(&TPrzesylkaKrajowa::staticMetaObject, &mapping);

    const std::vector<DefinitionCase> expected = {
        {"Numer", ftInteger, 0},        {"Nazwa", ftWideString, 20},     {"Uwagi", ftWideMemo, -1},
        {"Kwota", ftCurrency, 0},       {"DataNadania", ftDate, 0},     {"Utworzono", ftDateTime, 0},
        {"Rodzaj", ftInteger, 0},       {"Pilna", ftInteger, 0},        {"Opcje", ftString, 250},
        {"MasaGramy", ftLargeint, 0},   {"Wspolczynnik", ftFloat, 0},   {"Dodatek", ftVariant, 0},
        {"Znak", ftWideString, 250},    {"Adres.Miasto", ftWideString, 250}, {"KOD_POCZT", ftWideString, 6},
        {"Adres.Gmina", ftWideString, 250}, {"Opis", ftWideString, 250}, {"Stacja", ftWideString, 30}};
    const FieldDefs &defs = dataSet->GetFieldDefs();
    ASSERT_EQ(defs.Count(), int(expected.size()));
    for (int i = 0; i < defs.Count(); ++i) {
        SCOPED_TRACE(expected[size_t(i)].name);
        EXPECT_EQ(defs.Items(i).Name, QString::fromLatin1(expected[size_t(i)].name));
        EXPECT_EQ(defs.Items(i).DataType, expected[size_t(i)].type);
        EXPECT_EQ(defs.Items(i).Size, expected[size_t(i)].size);
    }
    // Field definitions are made without opening the dataset.
    EXPECT_FALSE(dataSet->Active());
}

// The program registers its default memory dataset at start-up.
void RegisterDefaultMemoryDataSet()
{
    // Registers the memory dataset class in the global container and builds the container, so code
    // that asks it for IPmDefaultMemoryDataSet can get one.
    GlobalContainer().RegisterType<IPmDefaultMemoryDataSet, TPmFDDefaultMemoryDataSetCreator>();
    GlobalContainer().Build();
}

// With no creator passed, Execute gets the memory dataset from the global container and gives it
// the owner as parent; TAdres yields its two fields.
TEST(PmDataSetForClassCreate, WithoutACreatorTheProgramsMemoryDataSetServiceServes)
{
    RegisterDefaultMemoryDataSet();
    QObject owner;

    TPmDataSetForClassCreate create;
    DataSet *dataSet = create.Execute(&owner, &TAdres::staticMetaObject);

    EXPECT_EQ(dataSet->parent(), &owner);
    EXPECT_EQ(dataSet->GetFieldDefs().Count(), 2);
}

// --- a collection there and back -------------------------------------------------

void FillPrzesylka(TPrzesylka *item, int numer)
{
    // The values sit at the edges of their types. Nazwa is exactly 20 characters (15 letters plus
    // 5 digits), Uwagi 1000 characters, and the amount and mass above 32 bits. The date steps a
    // day per numer across the end of February. Rodzaj numer%3 covers each value; numer 0 has no
    // options, numer 1 a null Dodatek; Kod is exactly 6 characters.
    SetProperty(item, "Numer", numer);
    // Exactly the maximum length.
    SetProperty(item, "Nazwa", QStringLiteral("Żółte łóżka nr %1").arg(numer, 5, 10, QLatin1Char('0')));
    SetProperty(item, "Uwagi", QString(1000, QChar(u'ą')));
    SetProperty(item, "Kwota", QVariant::fromValue(Currency::FromRaw(1234567890123456LL + numer)));
    SetProperty(item, "DataNadania", QVariant::fromValue(TDate::FromDate(QDate(2024, 2, 28).addDays(numer))));
    SetProperty(item, "Utworzono",
                QVariant::fromValue(TDateTime::Combine(QDate(1899, 12, 30 - numer), QTime(23, 59, 58, 123))));
    SetProperty(item, "Rodzaj", QVariant::fromValue(TPrzesylka::TRodzaj(numer % 3)));
    SetProperty(item, "Pilna", numer % 2 == 1);
    SetProperty(item, "Opcje",
                QVariant::fromValue(numer == 0 ? TPrzesylka::TOpcje() : TPrzesylka::TOpcje(TPrzesylka::opZwrot | TPrzesylka::opPriorytet)));
    SetProperty(item, "MasaGramy", (qint64(1) << 40) + numer);
    SetProperty(item, "Wspolczynnik", 0.1 * numer);
    SetProperty(item, "Dodatek", QVariant::fromValue(numer == 1 ? Variant::Null() : Variant(QStringLiteral("x%1").arg(numer))));
    SetProperty(item, "Znak", QChar(u'Ź'));
    SetProperty(item, "Stacja", QStringLiteral("Wrocław Brochów"));
    TAdres *adres = item->Adres();
    SetProperty(adres, "Miasto", QStringLiteral("Łódź"));
    SetProperty(adres, "Kod", QStringLiteral("90-%1").arg(numer, 3, 10, QLatin1Char('0')));
    SetProperty(adres, "Gmina", QStringLiteral("Gmina %1").arg(numer));
}

// Every published property of the two objects and of the objects they hold.
void ExpectSameProperties(const QObject *expected, const QObject *actual)
{
    ASSERT_EQ(expected->metaObject(), actual->metaObject());
    for (const TPublishedProperty &property : PublishedProperties(expected->metaObject())) {
        SCOPED_TRACE(property.Name().toStdString());
        if (property.Kind() == TPropertyKind::Object)
            ExpectSameProperties(property.Read(expected).value<QObject *>(), property.Read(actual).value<QObject *>());
        else
            EXPECT_EQ(property.Read(actual), property.Read(expected));
    }
}

// Three derived items go out to a dataset and back, and every property must match, including the
// address's runtime-class fields. An extra record posted beforehand checks that
// SetClearDataSet(true) removes old records, leaving exactly 3.
TEST(PmCollectionWriterToDataSet, ACollectionOfADerivedClassComesBackUnchanged)
{
    TPrzesylki written(nullptr, &TPrzesylkaKrajowa::staticMetaObject);
    for (int numer = 0; numer < 3; ++numer)
        FillPrzesylka(written.Add(), numer);
    const std::unique_ptr<DataSet> dataSet = DataSetFor(written.ItemClass());
    dataSet->Open();
    dataSet->Append();
    dataSet->Post();

    TPmCollectionWriterToDataSet writer;
    writer.SetClearDataSet(true);
    writer.Execute(&written, dataSet.get());
    ASSERT_EQ(dataSet->RecordCount(), 3);
    dataSet->First();
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("Opis"))->AsString(), QStringLiteral("Żółte łóżka nr 00000 nr 0"));
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("Rodzaj"))->AsInteger(), 0);
    dataSet->Next();
    dataSet->Next();
    // The third record has numer 2, whose two options are written as their names joined by a
    // comma.
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("Opcje"))->AsString(), QStringLiteral("opPriorytet,opZwrot"));

    TPrzesylki read(nullptr, &TPrzesylkaKrajowa::staticMetaObject);
    // The item added before reading is not among the 3 read back.
    read.Add();
    const IntfPtr<ICollectionReaderFromDataSet> reader(new TPmCollectionReaderFromDataSet);
    reader->SetDataSet(dataSet.get());
    reader->SetCollection(&read);
    reader->Execute(true);

    ASSERT_EQ(read.Count(), 3);
    for (int i = 0; i < 3; ++i)
        ExpectSameProperties(written.Items(i), read.Items(i));
    // The reader leaves the dataset on the record it was on before, the third after the two Next
    // calls.
    EXPECT_EQ(dataSet->RecNo(), 3) << "the walk puts the dataset back";
}

// A mapping names full paths: Adres.Kod becomes KOD_POCZT, while "Miasto" matches no top-level
// property, so Adres.Miasto keeps its path. The same mapping passed to the reader brings every
// property back.
TEST(PmObjectToDataSetWriter, AMappingRenamesFieldsBothWays)
{
    TStringList mapping;
    mapping.Add(QStringLiteral("Adres.Kod=KOD_POCZT"));
    mapping.Add(QStringLiteral("Miasto=MIASTO"));
    TPrzesylkaKrajowa written;
    FillPrzesylka(&written, 2);
    const std::unique_ptr<DataSet> dataSet = DataSetFor(written.metaObject(), &mapping);
    dataSet->Open();

    TPmObjectToDataSetWriter::ExecuteAppendAndPost(&written, dataSet.get(), QStringLiteral("."), &mapping);
    TPrzesylkaKrajowa read;
    TPmObjectFromDataSetReader::Execute(dataSet.get(), &read, QStringLiteral("."), &mapping);

    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("KOD_POCZT"))->AsString(), QStringLiteral("90-002"));
    EXPECT_EQ(dataSet->FindField(QStringLiteral("MIASTO")), nullptr) << "a mapping line names a path";
    ExpectSameProperties(&written, &read);
}

// --- enumerations by the field's type -----------------------------------------

struct EnumerationFieldCase
{
    // Field type used for both properties, and the values expected in the fields for rkPaleta and
    // true.
    const char *name;
    TFieldType fieldType;
    Variant rodzaj;  // stored for rkPaleta
    Variant pilna;   // stored for true
};

class EnumerationFields : public ::testing::TestWithParam<EnumerationFieldCase>
{
};

// Each field type gets both properties: text fields 20 long, others sized 0. Whatever form is
// stored, reading brings back rkPaleta and true.
TEST_P(EnumerationFields, AnEnumerationTravelsAsTheFieldTakesIt)
{
    MemTable table;
    const int size = IsStringType(GetParam().fieldType) ? 20 : 0;
    table.GetFieldDefs().Add(QStringLiteral("Rodzaj"), GetParam().fieldType, size);
    table.GetFieldDefs().Add(QStringLiteral("Pilna"), GetParam().fieldType, size);
    table.CreateDataSet();
    TPrzesylka written;
    SetProperty(&written, "Rodzaj", QVariant::fromValue(TPrzesylka::rkPaleta));
    SetProperty(&written, "Pilna", true);

    TPmObjectToDataSetWriter::ExecuteAppendAndPost(&written, &table);
    TPrzesylka read;
    TPmObjectFromDataSetReader::Execute(&table, &read);

    EXPECT_EQ(table.FieldValues(QStringLiteral("Rodzaj")), GetParam().rodzaj);
    EXPECT_EQ(table.FieldValues(QStringLiteral("Pilna")), GetParam().pilna);
    EXPECT_EQ(read.property("Rodzaj").toInt(), int(TPrzesylka::rkPaleta));
    EXPECT_TRUE(read.property("Pilna").toBool());
}

// Text fields hold the enumeration's name and "True"; integer fields hold the ordinal 2 and 1, and
// large integers hold the same as qint64. Variant fields keep the name and a real bool.
INSTANTIATE_TEST_SUITE_P(
    FieldTypes, EnumerationFields,
    ::testing::Values(EnumerationFieldCase{"Text", ftString, QStringLiteral("rkPaleta"), QStringLiteral("True")},
                      EnumerationFieldCase{"Integer", ftInteger, 2, 1},
                      EnumerationFieldCase{"Largeint", ftLargeint, qint64(2), qint64(1)},
                      EnumerationFieldCase{"Variant", ftVariant, QStringLiteral("rkPaleta"), true}),
    [](const auto &info) { return std::string(info.param.name); });

// --- failures ----------------------------------------------------------------

TEST(PmObjectToDataSetWriter, AFailedWriteLeavesNoRecord)
{
    // When a property cannot be written, the pending append is cancelled: the table has no record
    // and is back in browse state. A 21-character Nazwa is refused by the 20-length field, and
    // exactly 20 characters are accepted.
    MemTable table;
    table.GetFieldDefs().Add(QStringLiteral("Numer"), ftInteger);
    table.GetFieldDefs().Add(QStringLiteral("Punkt"), ftString, 20);
    table.CreateDataSet();
    TZPunktem withPoint;

    // The exception text names both the unsupported type and the property.
    EXPECT_THAT([&] { TPmObjectToDataSetWriter::ExecuteAppendAndPost(&withPoint, &table); },
                ThrowsMessage<Exception>(HasSubstr("Funkcja nie obsługuje typu: QPoint dla własności: Punkt")));
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.State(), dsBrowse);

    const std::unique_ptr<DataSet> dataSet = DataSetFor(&TPrzesylka::staticMetaObject);
    dataSet->Open();
    TPrzesylka tooLong;
    SetProperty(&tooLong, "Nazwa", QString(21, QLatin1Char('x')));
    EXPECT_THROW(TPmObjectToDataSetWriter::ExecuteAppendAndPost(&tooLong, dataSet.get()), DatabaseError);
    EXPECT_EQ(dataSet->RecordCount(), 0);

    SetProperty(&tooLong, "Nazwa", QString(20, QLatin1Char('x')));
    TPmObjectToDataSetWriter::ExecuteAppendAndPost(&tooLong, dataSet.get());
    EXPECT_EQ(dataSet->RecordCount(), 1) << "a text of the maximum length fits";
}

TEST(PmObjectFromDataSetReader, AnUnknownEnumerationNameIsRefused)
{
    // A stored name that is not a value of the enumeration makes the reader throw EConvertError,
    // not fall back to some value.
    MemTable table;
    table.GetFieldDefs().Add(QStringLiteral("Rodzaj"), ftString, 20);
    table.CreateDataSet();
    table.Append();
    table.FieldByName(QStringLiteral("Rodzaj"))->SetAsString(QStringLiteral("rkKontener"));
    table.Post();
    TPrzesylka read;

    EXPECT_THAT([&] { TPmObjectFromDataSetReader::Execute(&table, &read); },
                ThrowsMessage<EConvertError>(HasSubstr("'rkKontener' nie jest prawidłową wartością typu")));
}

// --- named values --------------------------------------------------------------

struct NamedValuesCase
{
    // The names given to the values, the default length, and the size both fields must get.
    const char *name;
    QStringList names;
    int defaultLength;
    int expectedSize;
};

class EnumerationNames : public ::testing::TestWithParam<NamedValuesCase>
{
protected:
    // Each case registers the memory dataset service before its test body runs.
    void SetUp() override { RegisterDefaultMemoryDataSet(); }
};

// Items get IdValue FRQ_0, FRQ_1, and so on, plus the case's names. The dataset is given the
// owner, opened, and has one record per item in order. Both fields are sized to the longest name,
// e.g. 36 for the second name.
TEST_P(EnumerationNames, NamedValuesBecomeOpenRecordsAsLongAsTheLongestName)
{
    TPmCollectionGeneric<TNazwanaWartosc> values(nullptr);
    for (int i = 0; i < GetParam().names.size(); ++i) {
        TNazwanaWartosc *value = values.Add();
        SetProperty(value, "IdValue", QStringLiteral("FRQ_%1").arg(i));
        SetProperty(value, "Name", GetParam().names.at(i));
    }
    QObject owner;
    // The collection and the default length are passed to the constructor; the default is used
    // when no name has a length.
    const IntfPtr<IPmDbEnumerationNames> names(new TPmDbEnumerationNames(&values, GetParam().defaultLength));

    DataSet *dataSet = names->CreateDataSet(&owner);

    EXPECT_EQ(dataSet->parent(), &owner);
    ASSERT_TRUE(dataSet->Active());
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("Name"))->Size(), GetParam().expectedSize);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("IdValue"))->Size(), GetParam().expectedSize);
    ASSERT_EQ(dataSet->RecordCount(), GetParam().names.size());
    for (int i = 0; i < GetParam().names.size(); ++i) {
        // Record numbers start at 1, so item i is record i+1.
        dataSet->SetRecNo(i + 1);
        EXPECT_EQ(dataSet->FieldByName(QStringLiteral("Name"))->AsString(), GetParam().names.at(i));
    }
}

// Two empty names give the default 10. With no names and default 0, the size falls to 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumerationNames,
    ::testing::Values(NamedValuesCase{"LongestName",
                                      {QStringLiteral("przewoźnika"), QStringLiteral("prywatne (dostarczone przez klienta)"),
                                       QStringLiteral("interfrigo")},
                                      10,
                                      36},
                      NamedValuesCase{"NoNamesTakeTheDefault", {QString(), QString()}, 10, 10},
                      NamedValuesCase{"NoLengthAtAll", {}, 0, 250}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

#include "PmObjectDataSetTest.moc"
