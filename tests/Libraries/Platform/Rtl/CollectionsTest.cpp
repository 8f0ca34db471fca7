/*
 * Tests an ordered collection whose items carry unique IDs and a link back to their collection.
 * TRoute fixes the item class to TStop and overrides Update and Notify to append text to Log, so
 * each test can check both the item order and the exact sequence of notifications. Items are
 * added, inserted, moved, exchanged, moved to another collection, copied by Assign, and removed by
 * Delete, Clear or deleting the item itself. BeginUpdate and EndUpdate nest and hold back the
 * whole-collection update.
 */
#include "Rtl/Collections.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class TStop : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Station MEMBER m_station)

public:
    Q_INVOKABLE explicit TStop(QObject *collection = nullptr) : TCollectionItem(collection) {}

    QString m_station;

protected:
    // Only a TStop destination receives the station. Any other destination goes to the base class.
    // Assign and SetItems rely on this to copy stations.
    void AssignTo(TPersistent *dest) const override
    {
        if (auto *stop = qobject_cast<TStop *>(dest))
            stop->m_station = m_station;
        else
            TCollectionItem::AssignTo(dest);
    }
};

// A different item class, used to build a collection that must refuse TStop items.
class TOtherItem : public TCollectionItem
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TOtherItem(QObject *collection = nullptr) : TCollectionItem(collection) {}
};

// Records Notify and Update calls as "added 0", "update all", "update 1" ...
class TRoute : public TCollection
{
    Q_OBJECT

public:
    // The collection receives only the item class's meta-object. Add and Insert create TStop items
    // from it.
    TRoute() : TCollection(&TStop::staticMetaObject) {}

    // Items returns the base type. The static_cast holds because every item a TRoute holds is
    // built as a TStop, and a foreign collection refuses to take one.
    TStop *Stop(int index) const { return static_cast<TStop *>(Items(index)); }
    TStop *AddStop(const QString &station)
    {
        auto *stop = static_cast<TStop *>(Add());
        stop->m_station = station;
        return stop;
    }
    QStringList Stations() const
    {
        QStringList stations;
        for (TCollectionItem *item : *this)
            stations.append(static_cast<TStop *>(item)->m_station);
        return stations;
    }

    QStringList Log;

protected:
    // A null item means the whole collection changed and is logged as "update all". Otherwise the
    // item's ID is logged.
    void Update(TCollectionItem *item) override
    {
        Log.append(item ? QStringLiteral("update ") + QString::number(item->ID()) : QStringLiteral("update all"));
    }
    void Notify(TCollectionItem *item, TCollectionNotification action) override
    {
        // The action's integer value picks the word, so this array must list the notifications in
        // their enum order.
        static const char *names[] = {"added", "extracting", "deleting"};
        Log.append(QLatin1String(names[int(action)]) + QLatin1Char(' ') + QString::number(item->ID()));
    }
};

// IDs come from a counter that only grows: after stop 1 is deleted, the next stop gets 2 and ID 1
// no longer resolves. The log shows deleting is notified before extracting, and every change is
// followed by "update all".
TEST(Collection, ItemsJoinWithUniqueIdsThatAreNotReused)
{
    TRoute route;
    route.AddStop(QStringLiteral("Kraków"));
    route.AddStop(QStringLiteral("Tarnów"));
    route.Delete(1);
    TStop *third = route.AddStop(QStringLiteral("Rzeszów"));
    EXPECT_EQ(third->ID(), 2);
    EXPECT_EQ(route.FindItemID(2), third);
    EXPECT_EQ(route.FindItemID(1), nullptr);
    EXPECT_EQ(third->Collection(), &route);
    EXPECT_EQ(third->GetOwner(), &route);
    EXPECT_EQ(route.Log, (QStringList{"added 0", "update all", "added 1", "update all", "deleting 1", "extracting 1",
                                      "update all", "added 2", "update all"}));
}

TEST(Collection, MovingItems)
{
    TRoute route;
    for (const char *station : {"A", "B", "C", "D"})
        route.AddStop(QLatin1String(station));
    // SetIndex(2) takes A out and puts it back at index 2: A,B,C,D becomes B,C,A,D. Then Move(3,0)
    // gives D,B,C,A, and Exchange(1,3) gives D,A,C,B.
    route.Stop(0)->SetIndex(2);
    EXPECT_EQ(route.Stations(), (QStringList{"B", "C", "A", "D"}));
    route.Move(3, 0);
    route.Exchange(1, 3);
    EXPECT_EQ(route.Stations(), (QStringList{"D", "A", "C", "B"}));
    TStop *inserted = static_cast<TStop *>(route.Insert(1));
    inserted->m_station = QStringLiteral("E");
    EXPECT_EQ(route.Stations(), (QStringList{"D", "E", "A", "C", "B"}));
    // With five items, moving to index 5 and inserting at 6 both throw EListError and change
    // nothing.
    EXPECT_THROW(route.Move(0, 5), EListError);
    EXPECT_THROW(route.Insert(6), EListError);

    TRoute other;
    // SetCollection moves the item: the old collection drops to four items and the new one holds
    // it.
    inserted->SetCollection(&other);
    EXPECT_EQ(route.Count(), 4);
    EXPECT_EQ(other.Stations(), QStringList{"E"});
    TCollection foreign(&TOtherItem::staticMetaObject);
    // The foreign collection's item class is TOtherItem, so the TStop is refused.
    EXPECT_THROW(inserted->SetCollection(&foreign), EListError);
    EXPECT_EQ(inserted->Collection(), &other) << "a refused move leaves the item where it was";
}

TEST(Collection, UpdatesWaitForTheOutermostEndUpdate)
{
    TRoute route;
    route.AddStop(QStringLiteral("A"));
    route.Log.clear();
    route.BeginUpdate();
    route.BeginUpdate();
    route.AddStop(QStringLiteral("B"));
    route.Delete(0);
    route.EndUpdate();
    // The inner EndUpdate only lowers the count to 1. Item notifications arrive at once, but the
    // single "update all" waits for the outer EndUpdate.
    EXPECT_EQ(route.UpdateCount(), 1);
    route.EndUpdate();
    EXPECT_EQ(route.Log, (QStringList{"added 1", "deleting 0", "extracting 0", "update all"}));
}

TEST(Collection, AssignCopiesTheItems)
{
    TRoute source;
    source.AddStop(QStringLiteral("Kraków"));
    source.AddStop(QStringLiteral("Gdynia"));
    TRoute dest;
    dest.AddStop(QStringLiteral("Poznań"));
    // Assign replaces dest's own items (Poznań is gone) with new objects carrying the source's
    // stations.
    dest.Assign(&source);
    EXPECT_EQ(dest.Stations(), source.Stations());
    EXPECT_NE(dest.Stop(0), source.Stop(0));
    // SetItems copies stop 1's station into the existing item at index 0 through AssignTo.
    dest.SetItems(0, source.Stop(1));
    EXPECT_EQ(dest.Stations(), (QStringList{"Gdynia", "Gdynia"}));
}

TEST(Collection, FreeingAnItemTakesItOut)
{
    TRoute route;
    TStop *first = route.AddStop(QStringLiteral("A"));
    route.AddStop(QStringLiteral("B"));
    // Deleting an item directly also removes it from its collection, so the list keeps no pointer
    // to the freed item.
    delete first;
    EXPECT_EQ(route.Stations(), QStringList{"B"});
    route.Clear();
    EXPECT_EQ(route.Count(), 0);
}

} // namespace

#include "CollectionsTest.moc"
