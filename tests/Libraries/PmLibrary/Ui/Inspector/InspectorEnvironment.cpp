/*
 * Registers the test classes and the inspector's modules once for the whole test program through a
 * gtest global environment, and supplies helpers that the inspector tests share. SetUp registers
 * the classes, initializes the chosen modules, fills the shared finder list and then binds a
 * class-choosing property editor for TInspectedSettings.FinderClassName to that list. TearDown
 * undoes these steps in the opposite order and finalizes the modules last to first. The finder
 * list is a function-local static, so SetUp, TearDown and the tests all see the same object.
 */
#include "Inspector/InspectorEnvironment.h"

#include "Core/PmDxCustomClassProperty.h"
#include "Core/PmXMLSerializerOXml.h"
#include "Rtl/ClassRegistry.h"
#include "Ui/PmUiModules.h"

#include <gtest/gtest.h>

namespace {

const QList<const QMetaObject *> &InspectedClasses()
{
    // A function-local static, so registration and unregistration walk the same list in the same
    // order.
    static const QList<const QMetaObject *> classes = {
        &TInspectedPart::staticMetaObject, &TInspectedFinder::staticMetaObject, &TFastFinder::staticMetaObject,
        &TSlowFinder::staticMetaObject,    &TInspectedRule::staticMetaObject,   &TInspectedNote::staticMetaObject,
        &TInspectedSettings::staticMetaObject, &TInspectedModule::staticMetaObject};
    return classes;
}

// The inspector's modules of the library's start-up list.
QList<TPmModule> InspectorModules()
{
    const QStringList names = {QStringLiteral("fObjectEditor"), QStringLiteral("fObjectTree"),
                               QStringLiteral("PmRTTICollectionEditor")};
    QList<TPmModule> modules;
    for (const TPmModule &module : PmUiModules().Modules) {
        // Modules keep the order of the start-up list, not the order of `names`, so TearDown can
        // undo them in reverse.
        if (names.contains(module.Name))
            modules.append(module);
    }
    return modules;
}

// The start-up registrations of the inspector and of the test classes.
class InspectorEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        for (const QMetaObject *cls : InspectedClasses())
            RegisterClass(cls);
        for (const TPmModule &module : InspectorModules())
            module.Initialize();
        TStringList &finders = InspectedFinders();
        // Entries take the form class=display name; the third entry has only a class name.
        finders.Add(QStringLiteral("TSlowFinder=Wolny"));
        finders.Add(QStringLiteral("TFastFinder=Szybki"));
        finders.Add(QStringLiteral("TInspectedFinder"));
        // Registered after the finder list is filled and after the classes it names are
        // registered.
        RegisterSelectedClassPropertyEditor(&TInspectedSettings::staticMetaObject, QStringLiteral("FinderClassName"),
                                            QStringLiteral("Finder"), {}, &finders,
                                            &TInspectedFinder::staticMetaObject);
    }

    void TearDown() override
    {
        UnregisterSelectedClassPropertyEditor(&InspectedFinders());
        const QList<TPmModule> modules = InspectorModules();
        // Reverse order, so each module is finalized before the modules that were initialized
        // ahead of it.
        for (auto it = modules.crbegin(); it != modules.crend(); ++it)
            it->Finalize();
        for (const QMetaObject *cls : InspectedClasses())
            UnregisterClass(cls);
    }
};

// Adding the environment during static initialization makes gtest run SetUp before the first test
// and TearDown after the last; gtest takes ownership of the object.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new InspectorEnvironment);

} // namespace

TStringList &InspectedFinders()
{
    static TStringList finders;
    return finders;
}

QByteArray StateOf(const QObject *object)
{
    // Comparing these bytes before and after an action shows whether any serialized property
    // changed.
    return TPmXMLSerializer::ObjectSerialize(object)->data();
}

void FillSettings(TInspectedSettings &settings)
{
    settings.m_count = 3;
    // Beyond the 32-bit range, so this checks that the qint64 property is handled at full width.
    settings.m_big = 5000000000;
    settings.m_mark = QLatin1Char('K');
    settings.m_enabled = true;
    settings.m_shade = TInspectedSettings::shDark;
    settings.m_features = TInspectedSettings::ftRound | TInspectedSettings::ftDiscount;
    settings.m_ratio = 0.25;
    settings.m_price = Currency::FromRaw(123400);
    settings.m_validFrom = TDate::FromDate(QDate(2023, 1, 2));
    settings.m_closing = TTime::FromTime(QTime(16, 30));
    settings.m_changed = TDateTime::Combine(QDate(2023, 5, 6), QTime(7, 8, 9));
    // Six characters, within the maximum length of 8 declared for Title.
    settings.m_title = QStringLiteral("Taryfa");
    settings.Part()->m_label = QStringLiteral("Część");
    // Must come before Finder() is used, because the finder is null until a class name creates it.
    settings.SetFinderClassName(QStringLiteral("TFastFinder"));
    settings.Finder()->m_limit = 9;
    // Each Add() appends a new rule; the first rule gets only a text and the second only an
    // amount.
    settings.Rules()->Add()->m_text = QStringLiteral("Pierwsza");
    settings.Rules()->Add()->m_amount = Currency(5);
}
