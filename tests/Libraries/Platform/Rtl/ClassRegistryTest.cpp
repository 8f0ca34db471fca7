/*
 * Tests a registry that maps class names to Qt meta-objects and builds instances from those
 * meta-objects. The fixture registers three classes before each test and unregisters the same
 * meta-objects afterwards, so every test starts from the same registry. Lookups ignore case and
 * any package prefix ending in "::". A class with no constructor of its own is refused at
 * registration. Creation with an owner parents the new object to that owner.
 */
#include "Wagon.h"

#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Inherits the owner constructor but declares none of its own.
class TNoConstructor : public TWagon
{
    Q_OBJECT
};

class ClassRegistryTest : public ::testing::Test
{
protected:
    // TNoConstructor is never registered here, so lookups of it must come back null.
    void SetUp() override
    {
        RegisterClass<TWagon>();
        RegisterClass<TTankWagon>();
        RegisterClass<TComponent>();
    }
    // Each meta-object registered in SetUp is unregistered here, so no registration carries over
    // into the next test.
    void TearDown() override
    {
        UnregisterClass(&TWagon::staticMetaObject);
        UnregisterClass(&TTankWagon::staticMetaObject);
        UnregisterClass(&TComponent::staticMetaObject);
    }
};

TEST_F(ClassRegistryTest, NamesResolveIgnoringCaseAndPackage)
{
    // Each pair holds a name and the meta-object expected for it. nullptr marks a name that must
    // not resolve, including a null QString and a class that was never registered.
    const std::vector<std::pair<QString, const QMetaObject *>> cases = {
        {QStringLiteral("TWagon"), &TWagon::staticMetaObject},
        {QStringLiteral("ttankwagon"), &TTankWagon::staticMetaObject},
        {QStringLiteral("Wagons18.bpl::TTankWagon"), &TTankWagon::staticMetaObject},
        {QStringLiteral("TNoConstructor"), nullptr},
        {QString(), nullptr},
    };
    for (const auto &[name, cls] : cases)
        EXPECT_EQ(GetClass(name), cls) << qPrintable(name);
}

TEST_F(ClassRegistryTest, FindClassNamesTheMissingClass)
{
    // Unlike GetClass, FindClass throws instead of returning null. Its message names the class
    // without the package prefix.
    try {
        FindClass(u"pkg::TMissing");
        FAIL() << "no error for an unknown class";
    } catch (const EClassNotFound &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Class TMissing not found"));
    }
}

TEST_F(ClassRegistryTest, RefusesAClassWithoutItsOwnConstructor)
{
    // Registration throws for a class that only inherits its owner constructor and leaves it
    // unregistered. CreateInstance refuses its meta-object as well.
    EXPECT_THROW(RegisterClass<TNoConstructor>(), Exception);
    EXPECT_EQ(GetClass(u"TNoConstructor"), nullptr);
    EXPECT_THROW(CreateInstance(&TNoConstructor::staticMetaObject), Exception);
}

TEST_F(ClassRegistryTest, CreatesByNameWithAndWithoutOwner)
{
    // Built without an owner, the object belongs to the caller, so unique_ptr deletes it. m_axles
    // must already be 6 once the object is built by name.
    std::unique_ptr<QObject> wagon(CreateInstance(FindClass(u"TTankWagon")));
    ASSERT_TRUE(wagon);
    EXPECT_EQ(wagon->metaObject(), &TTankWagon::staticMetaObject);
    EXPECT_EQ(static_cast<TTankWagon *>(wagon.get())->m_axles, 6);

    TComponent owner;
    // With an owner, the component reports it as Owner and becomes its only Qt child. The owner's
    // destruction then frees it, which is why it is not deleted here.
    auto *component = CreateInstance<TComponent>(FindClass(u"TComponent"), &owner);
    EXPECT_EQ(component->Owner(), &owner);
    EXPECT_EQ(owner.children(), QObjectList{component});
}

} // namespace

#include "ClassRegistryTest.moc"
