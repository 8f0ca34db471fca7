/*
 * Tests TList notifications, its stable sort and reordering, and TStringList's name=value access,
 * update batching and Assign. TRecord is a TObject carrying a number, and TLoggingList turns each
 * Notify call into a short text so a whole sequence of edits can be checked as one log.
 */
#include "Rtl/Exceptions.h"
#include "Rtl/Lists.h"

#include <gtest/gtest.h>

namespace {

struct TRecord : TObject
{
    explicit TRecord(int value) : Value(value) {}
    int Value;
};

// Records what the list reports as "+n", "-n" and "~n".
class TLoggingList : public TList
{
public:
    QStringList Log;

protected:
    // The cast assumes every notified item is a TRecord; the expected log shows a nullptr item is
    // never notified, which keeps the cast valid.
    void Notify(TObject *item, TListNotification action) override
    {
        // Any action other than added or deleted is logged as "~", the extraction case.
        const char *sign = action == TListNotification::lnAdded ? "+" : action == TListNotification::lnDeleted ? "-" : "~";
        Log.append(QLatin1String(sign) + QString::number(static_cast<TRecord *>(item)->Value));
    }
};

TEST(List, NotifiesAdditionsDeletionsAndExtractions)
{
    TRecord one(1), two(2), three(3), four(4);
    TLoggingList list;
    list.Add(&one);
    list.Add(&two);
    // The list is now 3,1,2, and the nullptr added next brings no notification.
    list.Insert(0, &three);
    list.Add(nullptr);
    // Replacing an item reports the old one deleted and then the new one added: "-1", "+4".
    list.SetItems(1, &four);
    EXPECT_EQ(list.Extract(&two), &two);
    // After Extract removes two with "~2", Pack drops the nullptr silently, leaving 3,4, which
    // Clear deletes from the last: "-4", "-3".
    list.Pack();
    list.Clear();
    EXPECT_EQ(list.Log, (QStringList{"+1", "+2", "+3", "-1", "+4", "~2", "-4", "-3"}))
        << "nil is not notified; Clear deletes from the last";
    EXPECT_THROW(list.Items(0), EListError);
    // An insert index greater than Count is refused just like a read past the end.
    EXPECT_THROW(list.Insert(1, &one), EListError);
}

TEST(List, SortKeepsEqualItemsInOrder)
{
    TRecord a(2), b(1), c(2), d(0);
    TList list;
    for (TRecord *record : {&a, &b, &c, &d})
        list.Add(record);
    // The comparator returns the difference of values, negative, zero or positive; values 2,1,2,0
    // sort to d,b,a,c, with a kept ahead of c because they are equal.
    list.Sort([](TObject *x, TObject *y) { return static_cast<TRecord *>(x)->Value - static_cast<TRecord *>(y)->Value; });
    EXPECT_EQ(QList<TObject *>(list.begin(), list.end()), (QList<TObject *>{&d, &b, &a, &c}));
    // Move(0,3) sends d to the end, giving b,a,c,d, and Exchange(0,1) then gives a,b,c,d.
    list.Move(0, 3);
    list.Exchange(0, 1);
    EXPECT_EQ(QList<TObject *>(list.begin(), list.end()), (QList<TObject *>{&a, &b, &c, &d}));
}

TEST(StringList, NamesAndValuesByTheListsComparison)
{
    TStringList list;
    list.Add(QStringLiteral("Stacja=Kraków"));
    list.Add(QStringLiteral("bez separatora"));
    list.Add(QStringLiteral("Odległość=120=km"));
    // A new list compares text ignoring case, for whole strings and for names alike.
    EXPECT_EQ(list.IndexOf(QStringLiteral("BEZ SEPARATORA")), 1);
    EXPECT_EQ(list.Values(QStringLiteral("stacja")), QStringLiteral("Kraków"));
    // Only the first '=' separates name from value, so the value keeps its later '='.
    EXPECT_EQ(list.Values(QStringLiteral("Odległość")), QStringLiteral("120=km"));
    EXPECT_EQ(list.Names(1), QString());
    // A line without a separator has an empty name, so searching by its whole text as a name finds
    // nothing.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("bez separatora")), -1);

    // SetValues replaces an existing value in place, appends an unknown name at the end, and an
    // empty value removes the line, here found by its lowercase name.
    list.SetValues(QStringLiteral("Stacja"), QStringLiteral("Gdynia"));
    list.SetValues(QStringLiteral("Masa"), QStringLiteral("20"));
    list.SetValues(QStringLiteral("odległość"), QString());
    EXPECT_EQ(list.ToStringList(), (QStringList{"Stacja=Gdynia", "bez separatora", "Masa=20"}));

    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(QStringLiteral("BEZ SEPARATORA")), -1);
    // With three lines, index 3 is one past the end.
    EXPECT_THROW(list.Strings(3), EListError);
}

TEST(StringList, EventsWaitForTheOutermostUpdate)
{
    TStringList list;
    QStringList events;
    list.SetOnChanging([&events](TObject *) { events.append(QStringLiteral("changing")); });
    list.SetOnChange([&events](TObject *) { events.append(QStringLiteral("change")); });
    // Outside an update each change fires the changing event before and the change event after it.
    list.Add(QStringLiteral("a"));
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add(QStringLiteral("b"));
    // The inner EndUpdate only lowers the nesting count, so nothing fires; the outer one fires one
    // pair for both edits.
    list.EndUpdate();
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(events, (QStringList{"changing", "change", "changing", "change"}));
}

TEST(StringList, AssignCopiesTextsAndObjects)
{
    TRecord record(5);
    TStringList source;
    source.AddObject(QStringLiteral("a"), &record);
    source.Add(QStringLiteral("b"));
    TStringList dest;
    dest.Add(QStringLiteral("x"));
    // Assign replaces the destination's lines, dropping "x", and copies object pointers without
    // copying the objects.
    dest.Assign(&source);
    EXPECT_EQ(dest.ToStringList(), (QStringList{"a", "b"}));
    EXPECT_EQ(dest.Objects(0), &record);
    EXPECT_THROW(dest.Assign(nullptr), EConvertError);
}

} // namespace
