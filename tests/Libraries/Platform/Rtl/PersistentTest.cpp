/*
 * Tests three persistence rules: Assign failing with a conversion error, watchers being told when
 * a watched object is deleted, and how IsComponent classifies objects. TWatcher is a component
 * that records each object reported as removed.
 */
#include "Wagon.h"

#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class TWatcher : public TComponent
{
    Q_OBJECT

public:
    // Keeps only removals, so Removed lists exactly the deleted objects this watcher was told
    // about.
    void Notification(QObject *component, TOperation operation) override
    {
        if (operation == TOperation::opRemove)
            Removed.append(component);
    }

    QObjectList Removed;
};

TEST(Persistent, AssignWithoutAnAssignToRaisesTheConversionError)
{
    TWagon wagon;
    TTankWagon tank;
    try {
        tank.Assign(&wagon);
        FAIL() << "a plain persistent was assigned";
    } catch (const EConvertError &error) {
        // The message names the source class and then the destination class; a null source is
        // named "nil".
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot assign a TWagon to a TTankWagon"));
    }
    try {
        tank.Assign(nullptr);
        FAIL() << "nil was assigned";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot assign a nil to a TTankWagon"));
    }
}

TEST(Persistent, ComponentsAreToldWhenAWatchedObjectGoes)
{
    TWatcher watcher;
    auto *first = new QObject;
    auto *second = new TComponent;
    FreeNotification(first, &watcher);
    // Watching the same object twice still gives one notice.
    FreeNotification(first, &watcher);
    FreeNotification(second, &watcher);
    // The watch on second is withdrawn before its deletion, so only first is reported, and first
    // is a plain QObject, not a component.
    RemoveFreeNotification(second, &watcher);
    delete second;
    delete first;
    EXPECT_EQ(watcher.Removed, QObjectList{first}) << "told once, and not about a withdrawn watch";

    auto *third = new QObject;
    {
        TWatcher shortLived;
        FreeNotification(third, &shortLived);
    }
    // The watcher ended first, so deleting third must not reach the destroyed watcher.
    delete third; // the watch ended with the watcher
}

TEST(Persistent, ComponentsAreTheNonPersistentObjects)
{
    TWagon wagon;
    TComponent component;
    QObject plain;
    EXPECT_FALSE(IsComponent(&wagon));
    EXPECT_TRUE(IsComponent(&component));
    // A plain QObject counts as a component, while TWagon and null do not.
    EXPECT_TRUE(IsComponent(&plain));
    EXPECT_FALSE(IsComponent(nullptr));
}

} // namespace

#include "PersistentTest.moc"
