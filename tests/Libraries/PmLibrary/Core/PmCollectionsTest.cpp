/*
 * Tests the typed collection template TPmCollectionGeneric, its item base TPmCollectionItem, the
 * ID-carrying TPmCollectionItemID and the GUID hex-digit helpers. The local item classes
 * TCorrection, TDiscount and TPlainItem provide published properties, a Notification hook and a
 * class that lies outside the TCorrection line. TTextFiler acts as reader and writer at once, so
 * DefineProperties can be checked without a stream. Each test builds its own owner and collections
 * on the stack, so the items go when the test ends. The closing moc include is needed because the
 * local classes declare Q_OBJECT.
 */
#include "Core/PmClasses.h"
#include "Rtl/Exceptions.h"
#include "Rtl/PublishedProperties.h"

#include <gtest/gtest.h>

namespace {

// Item with two published properties; AssignTo copies them through AssignProperties, which is what
// the SetItems and Assign paths below rely on.
class TCorrection : public TPmCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Symbol MEMBER m_symbol)
    Q_PROPERTY(int Percent MEMBER m_percent)

public:
    Q_INVOKABLE explicit TCorrection(QObject *collection = nullptr) : TPmCollectionItem(collection) {}

    // Changed(false) reports a change of this one item: the OnChanged test receives this item,
    // shown by its symbol, rather than the null item that stands for the whole collection.
    void SetPercent(int percent)
    {
        m_percent = percent;
        Changed(false);
    }

    // Records only removals, in call order, so a test can see which items
    // CollectionItemsNotification reached.
    void Notification(QObject *component, TOperation operation) override
    {
        if (operation == TOperation::opRemove)
            Removed.append(component);
    }

    QString m_symbol;
    int m_percent = 0;
    // Components passed with opRemove; it stays empty for any other operation.
    QObjectList Removed;

protected:
    // qobject_cast also matches subclasses, so a TDiscount destination takes the properties too;
    // any other destination goes to the base class's AssignTo.
    void AssignTo(TPersistent *dest) const override
    {
        if (qobject_cast<TCorrection *>(dest))
            AssignProperties(this, dest);
        else
            TPmCollectionItem::AssignTo(dest);
    }
};

// Adds no state; it serves as a descendant item class that a TPmCollectionGeneric<TCorrection>
// must accept and create.
class TDiscount : public TCorrection
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TDiscount(QObject *collection = nullptr) : TCorrection(collection) {}
};

// Derives from TCollectionItem and not from TCorrection, so it is the class the typed collection
// refuses and that Assign from a TPmCollectionItemID rejects.
class TPlainItem : public TCollectionItem
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPlainItem(QObject *collection = nullptr) : TCollectionItem(collection) {}
};

using TCorrections = TPmCollectionGeneric<TCorrection>;

// A named collection class over the template, as the application declares them.
class TDiscounts : public TPmCollectionGeneric<TDiscount>
{
    Q_OBJECT

public:
    // Its own Q_OBJECT makes metaObject()->className() report "TDiscounts" rather than the
    // template's class, as the OnChanged test checks.
    explicit TDiscounts(QObject *owner) : TPmCollectionGeneric<TDiscount>(owner) {}
};

// Add appends and returns the typed item; the fields are set directly, so this helper raises no
// Changed notification.
TCorrection *AddCorrection(TCorrections &corrections, const char *symbol, int percent)
{
    TCorrection *item = corrections.Add();
    item->m_symbol = QLatin1String(symbol);
    item->m_percent = percent;
    return item;
}

// The items are ZN/10, UP/20 and ZN/30. IndexOfItem gives the first match, 0, although index 2
// also matches; FindItem with "percent > 15" returns the second item (20) before the third (30);
// FindItem gives nullptr when nothing matches, while GetItem throws EItemNotFound.
TEST(PmCollectionGeneric, TypedAccessAndPredicateSearch)
{
    TComponent owner;
    TCorrections corrections(&owner);
    AddCorrection(corrections, "ZN", 10);
    TCorrection *second = AddCorrection(corrections, "UP", 20);
    AddCorrection(corrections, "ZN", 30);

    const auto isZn = [](TCorrection *item) { return item->m_symbol == QLatin1String("ZN"); };
    EXPECT_EQ(corrections.IndexOfItem(isZn), 0);
    EXPECT_EQ(corrections.FindItem([](TCorrection *item) { return item->m_percent > 15; }), second);
    EXPECT_EQ(corrections.FindItem([](TCorrection *item) { return item->m_percent > 99; }), nullptr);
    EXPECT_EQ(corrections.GetItem([](TCorrection *item) { return item->m_symbol == QLatin1String("UP"); }), second);
    try {
        corrections.GetItem([](TCorrection *) { return false; });
        FAIL() << "no error when nothing is found";
    } catch (const EItemNotFound &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nie znaleziono poszukiwanego elementu kolekcji."));
    }
    EXPECT_EQ(corrections.FindItemID(second->ID()), second);
    EXPECT_EQ(corrections.Items(1), second);
    EXPECT_EQ(corrections.GetOwner(), &owner);

    // The setter copies the content instead of storing the pointer, so item 0 becomes UP/20 while
    // still being a separate object.
    corrections.SetItems(0, second);
    EXPECT_EQ(corrections.Items(0)->m_percent, 20) << "the setter assigns the content";
    // Insert(0) puts a default item, percent 0, in front, which gives the order 0, 20, 20, 30
    // checked below.
    TCorrection *inserted = corrections.Insert(0);
    EXPECT_EQ(corrections.Items(0), inserted);

    QList<int> percents;
    for (TCorrection *item : corrections)
        percents.append(item->m_percent);
    EXPECT_EQ(percents, (QList<int>{0, 20, 20, 30}));
    // The enumerator walks by index; once past the last item MoveNext returns false, and it keeps
    // returning false on later calls.
    auto enumerator = corrections.GetEnumerator();
    int visited = 0;
    while (enumerator.MoveNext())
        EXPECT_EQ(enumerator.Current(), corrections.Items(visited++));
    EXPECT_EQ(visited, 4);
    EXPECT_FALSE(enumerator.MoveNext());
}

// An explicit item class must descend from T: TDiscount is accepted and Add then creates TDiscount
// objects, while TPlainItem makes the constructor throw with both class names in the message.
TEST(PmCollectionGeneric, ItemClassMustDescendFromT)
{
    TComponent owner;
    TCorrections discounts(&owner, &TDiscount::staticMetaObject);
    EXPECT_EQ(discounts.Add()->metaObject(), &TDiscount::staticMetaObject);
    try {
        TCorrections wrong(&owner, &TPlainItem::staticMetaObject);
        FAIL() << "a foreign item class was accepted";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Class TPlainItem is not inherited after: TCorrection"));
    }
}

// Trace: each Add gives "all", the symbol set directly gives nothing, SetIndex gives "all",
// SetPercent(5) gives "A". Between BeginUpdate and EndUpdate, SetPercent(6) and both Deletes
// report nothing; EndUpdate reports one "all". That makes five entries.
TEST(PmCollectionGeneric, OnChangedFollowsEveryUpdate)
{
    TDiscounts discounts(nullptr);
    EXPECT_STREQ(discounts.metaObject()->className(), "TDiscounts");
    QStringList changes;
    // A null item means a change of the whole collection.
    discounts.SetOnChanged([&changes, &discounts](TPmCollectionGeneric<TDiscount> *collection, TDiscount *item) {
        EXPECT_EQ(collection, &discounts);
        changes.append(item ? item->m_symbol : QStringLiteral("all"));
    });
    TDiscount *first = discounts.Add();
    first->m_symbol = QStringLiteral("A");
    discounts.Add();
    first->SetIndex(1);
    first->SetPercent(5);
    discounts.BeginUpdate();
    first->SetPercent(6);
    discounts.Delete(0);
    discounts.Delete(0);
    discounts.EndUpdate();
    EXPECT_EQ(changes, (QStringList{"all", "all", "all", "A", "all"}));
}

// OwnerComponent returns the collection's owner whether it is a TComponent or a plain QObject; the
// test expects a TPmPersistent owner or no owner to throw.
TEST(PmCollectionItem, OwnerComponentAndNotifications)
{
    TComponent owner;
    TCorrections owned(&owner);
    TCorrection *item = owned.Add();
    EXPECT_EQ(item->OwnerComponent(), &owner);
    QObject window;
    TCorrections ownedByWindow(&window);
    EXPECT_EQ(ownedByWindow.Add()->OwnerComponent(), &window);

    TPmPersistent persistent;
    for (QObject *notComponent : {static_cast<QObject *>(&persistent), static_cast<QObject *>(nullptr)}) {
        TCorrections orphaned(notComponent);
        try {
            orphaned.Add()->OwnerComponent();
            FAIL() << "no error for an owner that is no component";
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Właściciel kolekcji nie dziedziczy po klasie TComponent."));
        }
    }

    // Items join through their constructor's collection argument and sit at indices 0 to 2.
    // CollectionValidIndex accepts 0..Count-1, so 2 passes and 3 and -1 fail. Only the two
    // TCorrection-based items override Notification, so only they record the owner.
    TCollection mixed(&TCollectionItem::staticMetaObject);
    auto *first = new TCorrection(&mixed);
    new TPlainItem(&mixed);
    auto *third = new TDiscount(&mixed);
    EXPECT_EQ(CollectionUpdateCount(&mixed), 0);
    EXPECT_TRUE(CollectionValidIndex(&mixed, 2));
    EXPECT_FALSE(CollectionValidIndex(&mixed, 3));
    EXPECT_FALSE(CollectionValidIndex(&mixed, -1));
    CollectionItemsNotification(&mixed, &owner, TOperation::opRemove);
    EXPECT_EQ(first->Removed, QObjectList{&owner});
    EXPECT_EQ(third->Removed, QObjectList{&owner});
}

// A filer that writes defined properties into a map of texts and reads them back.
class TTextFiler : public TFiler, public TReader, public TWriter
{
public:
    // Keyed by property name; holds written values and supplies values to read.
    QMap<QString, QString> Values;
    bool Reading = false;

    // The name is kept because ReadString and WriteString take none. When reading, readData runs
    // only if the map has the key; when writing, writeData runs only if hasData is set.
    void DefineProperty(const QString &name, const TReaderProc &readData, const TWriterProc &writeData,
                        bool hasData) override
    {
        m_name = name;
        if (Reading && Values.contains(name))
            readData(*this);
        else if (!Reading && hasData)
            writeData(*this);
    }
    QString ReadString() override { return Values.value(m_name); }
    void WriteString(const QString &value) override { Values.insert(m_name, value); }

private:
    QString m_name;
};

// New items get distinct, non-null identifiers. DefineProperties writes only "ItemID", as 32 hex
// digits. Reading that entry onto the second item gives it the first item's identity.
TEST(PmCollectionItemID, IdentifiersAreNewStreamedAndAssigned)
{
    TCollection items(&TPmCollectionItemID::staticMetaObject);
    auto *first = static_cast<TPmCollectionItemID *>(items.Add());
    auto *second = static_cast<TPmCollectionItemID *>(items.Add());
    EXPECT_FALSE(first->ItemId().isNull());
    EXPECT_NE(first->ItemId(), second->ItemId());

    TTextFiler filer;
    first->DefineProperties(&filer);
    ASSERT_EQ(filer.Values.keys(), QStringList{"ItemID"});
    EXPECT_EQ(filer.Values.value(QStringLiteral("ItemID")), GuidToHexDigits(first->ItemId()));
    filer.Reading = true;
    second->DefineProperties(&filer);
    EXPECT_EQ(second->ItemId(), first->ItemId());

    first->SetItemLevel(3);
    auto *third = static_cast<TPmCollectionItemID *>(items.Add());
    // While SetItemUpdating(true) is in force, Assign leaves the identifier alone; after it is
    // cleared, Assign copies both the identifier and the level 3.
    third->SetItemUpdating(true);
    third->Assign(first);
    EXPECT_NE(third->ItemId(), first->ItemId()) << "an updating item keeps its identity";
    third->SetItemUpdating(false);
    third->Assign(first);
    EXPECT_EQ(third->ItemId(), first->ItemId());
    EXPECT_EQ(third->ItemLevel(), 3u);

    TCollection plain(&TPlainItem::staticMetaObject);
    EXPECT_THROW(plain.Add()->Assign(first), EConvertError);
}

// GuidToHexDigits gives lowercase digits without braces or dashes. Parsing also accepts uppercase,
// and every listed case, including a freshly created UUID, survives the round trip.
TEST(GuidHexDigits, RoundTripAndFormat)
{
    const QUuid known(QStringLiteral("{4EF5724A-A6C5-46FD-9B57-73A3E99423C9}"));
    EXPECT_EQ(GuidToHexDigits(known), QStringLiteral("4ef5724aa6c546fd9b5773a3e99423c9"));
    const QUuid cases[] = {known, QUuid(), QUuid(QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}")),
                           QUuid(QStringLiteral("{00000001-0002-0003-0405-060708090A0B}")), QUuid::createUuid()};
    for (const QUuid &id : cases)
        EXPECT_EQ(HexDigitsToGuid(GuidToHexDigits(id)), id) << qPrintable(id.toString());
    EXPECT_EQ(HexDigitsToGuid(QStringLiteral("4EF5724AA6C546FD9B5773A3E99423C9")), known);
    // Refused inputs: an empty string, one digit short, and a non-hex character at full length.
    for (const char *bad : {"", "4ef5724aa6c546fd9b5773a3e99423c", "4ef5724aa6c546fd9b5773a3e99423cg"})
        EXPECT_THROW(HexDigitsToGuid(QLatin1String(bad)), EConvertError) << bad;
}

} // namespace

#include "PmCollectionsTest.moc"
