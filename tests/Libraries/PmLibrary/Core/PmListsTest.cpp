/*
 * Tests TPmList, TPmListEnumeratorTemplate, TPmStringList, the Strings… routines on TStringList,
 * the stream writers and TPmClassToClassList. TCountedRecord keeps a live-instance count, so a
 * test can see which records a list freed. The same count is shared by every test, so tests that
 * may leave records alive read it first and compare against that. Parameterised and table-driven
 * cases pair each operation and flag with its expected result.
 */
#include "Core/PmClasses.h"
#include "Rtl/Exceptions.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Counts the live records so that a test sees which ones a list freed.
struct TCountedRecord : TObject
{
    explicit TCountedRecord(QString name = QString()) : Name(std::move(name)) { ++Live; }
    ~TCountedRecord() override { --Live; }
    QString Name;
    // Shared by all tests in the binary; an inline static so that it needs no separate definition.
    static inline int Live = 0;
};

// Add fires OnChanged once per item, while Clear fires once and frees all three. Pack drops the
// nil entry, and SetItems frees the record it replaces, so the second block sees two changes and
// one survivor.
TEST(PmList, BulkOperationsFireOnceAndFreeWhatTheyDelete)
{
    int changes = 0;
    {
        TPmList list;
        list.SetOnChanged([&changes](TObject *) { ++changes; });
        for (int i = 0; i < 3; ++i)
            list.Add(new TCountedRecord);
        EXPECT_EQ(changes, 3);
        EXPECT_EQ(TCountedRecord::Live, 3);
        changes = 0;
        list.Clear();
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(TCountedRecord::Live, 0);

        list.Add(new TCountedRecord);
        list.Add(nullptr);
        changes = 0;
        list.Pack();
        list.SetItems(0, new TCountedRecord);
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(TCountedRecord::Live, 1) << "the replaced item is freed";
    }
    EXPECT_EQ(TCountedRecord::Live, 0) << "the list frees its items when it goes";
}

// Delete with false removes without freeing by turning FreeOnDelete off for the call. The flag is
// back on afterwards, even when the index is invalid and EListError is raised.
TEST(PmList, DeleteWithoutFreeLeavesTheFlag)
{
    auto *kept = new TCountedRecord;
    TPmList list;
    list.Add(kept);
    list.Add(new TCountedRecord);
    list.Delete(0, false);
    EXPECT_EQ(TCountedRecord::Live, 2);
    EXPECT_TRUE(list.FreeOnDelete());
    EXPECT_THROW(list.Delete(5, false), EListError);
    EXPECT_TRUE(list.FreeOnDelete()) << "restored after a failure too";
    // Default Delete frees again, so Live goes from 2 to 1 and only kept remains, which the test
    // deletes itself.
    list.Delete(0);
    EXPECT_EQ(TCountedRecord::Live, 1);
    delete kept;
}

// On destruction OnDestroy runs while the item is still in the list (count 1); the clearing that
// follows fires OnChanged.
TEST(PmList, DestroyFiresOnDestroyBeforeClearing)
{
    QStringList events;
    {
        TPmList list;
        list.Add(new TCountedRecord);
        list.SetOnDestroy([&events](TObject *sender) {
            events.append(QStringLiteral("destroy with %1").arg(static_cast<TPmList *>(sender)->Count()));
        });
        list.SetOnChanged([&events](TObject *) { events.append(QStringLiteral("changed")); });
    }
    EXPECT_EQ(events, (QStringList{"destroy with 1", "changed"}));
}

class TRecordEnumerator : public TPmListEnumeratorTemplate
{
public:
    using TPmListEnumeratorTemplate::TPmListEnumeratorTemplate;
    // Reads the current item from the list the enumerator walks, at the enumerator's index.
    TCountedRecord *Current() const { return static_cast<TCountedRecord *>(List()->Items(Index())); }
};

TEST(PmListEnumerator, VisitsEachItemOnceInOrder)
{
    // Items are named by position, so the joined names for 0, 1 and 3 items are "", "0" and "012".
    // After the end MoveNext keeps returning false.
    for (int count : {0, 1, 3}) {
        TPmList list;
        for (int i = 0; i < count; ++i)
            list.Add(new TCountedRecord(QString::number(i)));
        TRecordEnumerator enumerator(&list);
        QStringList visited;
        while (enumerator.MoveNext())
            visited.append(enumerator.Current()->Name);
        EXPECT_EQ(visited.size(), count);
        EXPECT_EQ(visited.join(QString()), QStringLiteral("012").left(count));
        EXPECT_FALSE(enumerator.MoveNext());
    }
}

struct ObjectsFreeCase
{
    const char *name;
    bool objectsFree;
    bool clear; // else Delete (0)
    // How many of the two records still exist after the operation.
    int liveAfter;
};

class PmStringListObjects : public ::testing::TestWithParam<ObjectsFreeCase>
{
};

// OnChanging logs Live while every record is alive, and OnChange logs it after any freeing. For
// DeleteFrees that gives before then before − 1. Records the list did not free are deleted by the
// test at the end.
TEST_P(PmStringListObjects, FreedOnlyWhenTheListOwnsThem)
{
    const ObjectsFreeCase &c = GetParam();
    auto *first = new TCountedRecord;
    auto *second = new TCountedRecord;
    const int before = TCountedRecord::Live;
    {
        TPmStringList list;
        list.SetObjectsFree(c.objectsFree);
        list.AddObject(QStringLiteral("a"), first);
        list.AddObject(QStringLiteral("b"), second);
        QStringList events;
        list.SetOnChanging([&](TObject *) { events.append(QStringLiteral("changing %1").arg(TCountedRecord::Live)); });
        list.SetOnChange([&](TObject *) { events.append(QStringLiteral("change %1").arg(TCountedRecord::Live)); });
        if (c.clear)
            list.Clear();
        else
            list.Delete(0);
        EXPECT_EQ(TCountedRecord::Live, before - 2 + c.liveAfter);
        EXPECT_EQ(events, (QStringList{QStringLiteral("changing %1").arg(before),
                                       QStringLiteral("change %1").arg(before - 2 + c.liveAfter)}))
            << "the user's OnChanging comes before the objects go";
    }
    EXPECT_EQ(TCountedRecord::Live, before - 2 + c.liveAfter) << "destroying the list frees nothing";
    if (c.liveAfter == 2) {
        delete first;
        delete second;
    } else if (c.liveAfter == 1) {
        delete second;
    }
}

// ObjectsFree decides alone: when it is true Clear frees both records and Delete(0) frees only
// first; when false, neither frees anything.
INSTANTIATE_TEST_SUITE_P(Cases, PmStringListObjects,
                         ::testing::Values(ObjectsFreeCase{"ClearFrees", true, true, 0},
                                           ObjectsFreeCase{"DeleteFrees", true, false, 1},
                                           ObjectsFreeCase{"ClearKeepsWhenNotOwning", false, true, 2},
                                           ObjectsFreeCase{"DeleteKeepsWhenNotOwning", false, false, 2}),
                         [](const ::testing::TestParamInfo<ObjectsFreeCase> &info) { return std::string(info.param.name); });

// With no SetObjectsFree call the list frees its objects by default, and deleting between
// BeginUpdate and EndUpdate still frees the record.
TEST(PmStringList, FreesTheObjectsAlsoInsideAnUpdate)
{
    TPmStringList list;
    list.AddObject(QStringLiteral("a"), new TCountedRecord);
    const int before = TCountedRecord::Live;
    list.BeginUpdate();
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(TCountedRecord::Live, before - 1);
}

// IndexOfValue compares the part after '=', so "B" has no value. IndexOfText ignores case for
// non-ASCII letters too. LengthOf(3) is the 7 characters of "Żuraw=2", and an index past the end
// raises with the index in the message.
TEST(PmStringList, LookupsAndLengths)
{
    TPmStringList list;
    for (const char *text : {"A=1", "B", "C=1", "Żuraw=2"})
        list.Add(QString::fromUtf8(text));
    EXPECT_EQ(list.IndexOfValue(QStringLiteral("1")), 0);
    EXPECT_EQ(list.IndexOfValue(QStringLiteral("2")), 3);
    EXPECT_EQ(list.IndexOfValue(QStringLiteral("B")), -1) << "an entry without = has no value";
    EXPECT_EQ(list.IndexOfText(QStringLiteral("żuraw=2")), 3);
    EXPECT_EQ(list.LengthOf(3), 7);
    try {
        list.LengthOf(4);
        FAIL() << "no error for an index out of bounds";
    } catch (const EListError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("List index out of bounds (4)"));
    }

    // The test deletes the record itself after NilObjects has cleared the slot.
    auto *record = new TCountedRecord;
    list.SetObjects(1, record);
    list.NilObjects();
    EXPECT_EQ(list.Objects(1), nullptr);
    delete record;
}

// The flags are opposite. StringsDeleteAll with true removes only the first match and with false
// every match, ignoring case ("x" and "X"). StringsDeleteNames with true removes every entry whose
// name matches ("K" against "k=1", "k=2") and with false only the first. An entry without '=' has
// no name, so "x" deletes nothing.
TEST(StringsRoutines, DeleteAllAndDeleteNamesHaveOppositeFlags)
{
    struct Case
    {
        const char *name;
        int (*routine)(TStringList *, const QString &, bool);
        QString argument;
        bool flag;
        int deleted;
        QStringList left;
    };
    const QStringList entries{"x", "k=1", "X", "k=2", "y"};
    const Case cases[] = {
        {"DeleteAllFirstOnly", StringsDeleteAll, QStringLiteral("x"), true, 1, {"k=1", "X", "k=2", "y"}},
        {"DeleteAllEvery", StringsDeleteAll, QStringLiteral("x"), false, 2, {"k=1", "k=2", "y"}},
        {"DeleteNamesFirst", StringsDeleteNames, QStringLiteral("K"), false, 1, {"x", "X", "k=2", "y"}},
        {"DeleteNamesAll", StringsDeleteNames, QStringLiteral("K"), true, 2, {"x", "X", "y"}},
        {"DeleteNamesNone", StringsDeleteNames, QStringLiteral("x"), true, 0, entries},
    };
    for (const Case &c : cases) {
        TStringList list;
        for (const QString &entry : entries)
            list.Add(entry);
        EXPECT_EQ(c.routine(&list, c.argument, c.flag), c.deleted) << c.name;
        EXPECT_EQ(list.ToStringList(), c.left) << c.name;
    }
}

// StringsAssignValues matches names case-insensitively and takes the source spelling, so
// "stacja=B" replaces "Stacja=A". It skips entries without '=', appends new names, and clears dest
// when the source is nil.
TEST(StringsRoutines, AssignsContainsAndFreesObjects)
{
    TStringList dest;
    dest.Add(QStringLiteral("Masa=10"));
    dest.Add(QStringLiteral("Stacja=A"));
    TStringList source;
    source.Add(QStringLiteral("stacja=B"));
    source.Add(QStringLiteral("bez wartości"));
    source.Add(QStringLiteral("Osie=4"));
    StringsAssignValues(&dest, &source);
    EXPECT_EQ(dest.ToStringList(), (QStringList{"Masa=10", "stacja=B", "Osie=4"}));
    StringsAssignValues(&dest, nullptr);
    EXPECT_EQ(dest.Count(), 0);

    StringsAssignOrClear(&dest, &source);
    EXPECT_EQ(dest.ToStringList(), source.ToStringList());
    // Assigning a list to itself keeps its three entries, and nullptr clears it.
    StringsAssignOrClear(&dest, &dest);
    EXPECT_EQ(dest.Count(), 3);
    // The search ignores case, so "OSIE=4" finds "Osie=4".
    EXPECT_TRUE(StringsContainsAny(&dest, {QStringLiteral("nic"), QStringLiteral("OSIE=4")}));
    EXPECT_FALSE(StringsContainsAny(&dest, {QStringLiteral("nic")}));
    TStringList others;
    others.Add(QStringLiteral("BEZ WARTOŚCI"));
    EXPECT_TRUE(StringsContainsAnyOf(&dest, &others));
    StringsAssignOrClear(&dest, nullptr);
    EXPECT_FALSE(StringsContainsAnyOf(&dest, &others));

    const int before = TCountedRecord::Live;
    dest.AddObject(QStringLiteral("a"), new TCountedRecord);
    dest.AddObject(QStringLiteral("b"), new TCountedRecord);
    // Frees every object and leaves nil in its slot.
    StringsFreeObjects(&dest);
    EXPECT_EQ(TCountedRecord::Live, before);
    EXPECT_EQ(dest.Objects(0), nullptr);
    // No entry has '=', so not even an empty value is found.
    EXPECT_EQ(StringsIndexOfValue(&dest, QString()), -1);
}

// Lines are written two bytes per character plus a two-character CR LF. The empty call writes
// nothing, which leaves exactly eight bytes.
TEST(Streams, LinesAreUtf16WithCrLf)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteLineToStream(&buffer, QStringLiteral("Ał"));
    WriteLineToStream(&buffer, QString());
    EXPECT_EQ(buffer.data(), QByteArray("A\0\x42\x01\r\0\n\0", 8));

    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // The default encoding writes these two letters as four bytes and windows-1250 writes them as
    // two; an empty string writes nothing and an unknown encoding name raises EConvertError.
    WriteStringToStream(&encoded, QStringLiteral("ół"));
    WriteStringToStream(&encoded, QStringLiteral("ół"), "windows-1250");
    WriteStringToStream(&encoded, QString(), "windows-1250");
    EXPECT_EQ(encoded.data(), QByteArray("\xC3\xB3\xC5\x82\xF3\xB3"));
    EXPECT_THROW(WriteStringToStream(&encoded, QStringLiteral("x"), "no-such-encoding"), EConvertError);

    // Writing to a buffer that was never opened raises EWriteError.
    QBuffer closed;
    EXPECT_THROW(WriteLineToStream(&closed, QStringLiteral("x")), EWriteError);
}

// IndexOfClass wants an exact match and searches from the last entry back. IndexOfInheritedClass
// also accepts an entry whose class is an ancestor, so TStringList finds entry 2. After entry 2 is
// replaced, TComponent first meets its exact entry 1.
TEST(PmClassToClassList, FindsFromTheLastEntry)
{
    TPmClassToClassList list;
    list.Add(&TPersistent::staticMetaObject, &TStringList::staticMetaObject);
    list.Add(&TComponent::staticMetaObject, &TCollection::staticMetaObject);
    list.Add(&TPersistent::staticMetaObject, &TComponent::staticMetaObject);
    EXPECT_EQ(list.IndexOfClass(&TPersistent::staticMetaObject), 2);
    EXPECT_EQ(list.IndexOfClass(&TStringList::staticMetaObject), -1);
    EXPECT_EQ(list.IndexOfInheritedClass(&TStringList::staticMetaObject), 2) << "TPersistent is its ancestor";
    EXPECT_EQ(list.IndexOfInheritedClass(&TComponent::staticMetaObject), 2);
    EXPECT_EQ(list.IndexOfInheritedClass(&QObject::staticMetaObject), -1);
    list.SetItems(2, TPmClassToClass(&TCollection::staticMetaObject, &TCollection::staticMetaObject));
    EXPECT_EQ(list.IndexOfInheritedClass(&TComponent::staticMetaObject), 1);
    EXPECT_EQ(list.Items(2)->ToClass, &TCollection::staticMetaObject);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
