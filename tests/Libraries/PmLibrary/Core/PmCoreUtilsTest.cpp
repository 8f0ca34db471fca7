/*
 * Checks the mapping marks that macros attach to published properties. PM_NESTED_EVENT_INFO gives
 * a property the name of its nested event property, and a subclass can declare it again with a
 * different name. PM_MAX_LENGTH gives a maximum length that FindPublishedProperty exposes, and the
 * subclass inherits it.
 */
#include "Core/PmClasses.h"
#include "Core/PmCoreUtils.h"

#include <gtest/gtest.h>

namespace {

class TMappedWagon : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(TPmPersistent *Owner MEMBER m_owner)
    PM_NESTED_EVENT_INFO(Owner, "Events")
    Q_PROPERTY(QString Symbol MEMBER m_symbol)
    PM_MAX_LENGTH(Symbol, 12)

public:
    TPmPersistent *m_owner = nullptr;
    QString m_symbol;
};

class TMappedTankWagon : public TMappedWagon
{
    Q_OBJECT
    PM_NESTED_EVENT_INFO(Owner, "TankEvents")
};

// A property without a nested-event mark gives an empty name, as the Symbol row expects.
TEST(MappingMarks, NestedEventNamesAndMaximumLengthsOfProperties)
{
    const struct
    {
        const QMetaObject *cls;
        const char *property;
        const char *nestedEvent;
    } cases[] = {
        {&TMappedWagon::staticMetaObject, "Owner", "Events"},
        {&TMappedTankWagon::staticMetaObject, "Owner", "TankEvents"},
        {&TMappedWagon::staticMetaObject, "Symbol", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NestedEventPropertyName(c.cls, QString::fromLatin1(c.property)), QString::fromLatin1(c.nestedEvent))
            << c.cls->className() << "." << c.property;
    EXPECT_EQ(FindPublishedProperty(&TMappedTankWagon::staticMetaObject, u"Symbol")->MaxLength(), 12);
}

} // namespace

#include "PmCoreUtilsTest.moc"
