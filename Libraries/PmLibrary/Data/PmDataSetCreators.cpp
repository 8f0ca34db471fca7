/*
 * Builds the controller that goes with a created dataset. A controlled dataset creator holds a
 * controller creator and asks it for a new controller, which it then attaches to the dataset. The
 * controller creator makes an object of its controller class through the package manager. It first
 * copies its own event delegates and refresh service into the controller (ControlerAssign), then
 * the field definitions and field options of the dataset creator (ControlerConfigure). The
 * AssignTo overrides copy these settings between creators of the same kind and hand any other
 * destination to the base class.
 */
#include "Data/PmDataSetCreators.h"

#include "Core/PmPackageManager.h"

#include <memory>

TPmCustomControledDataSetCreator::TPmCustomControledDataSetCreator(QObject *owner)
    : TPmCustomDataSetCreator(owner), m_controler(this)
{
}

TPmCustomControledDataSetCreator::~TPmCustomControledDataSetCreator() = default;

// The cast is static, so it relies on the strategy holding a controller creator; the name lookup
// in SetControlerClassName asks only for descendants of TPmCustomDataSetControlerCreator.
TPmCustomDataSetControlerCreator *TPmCustomControledDataSetCreator::Controler() const
{
    return static_cast<TPmCustomDataSetControlerCreator *>(m_controler.Object());
}

void TPmCustomControledDataSetCreator::SetControler(const TPmCustomDataSetControlerCreator *controler)
{
    m_controler.CopyFrom(controler);
}

void TPmCustomControledDataSetCreator::SetControlerClass(const QMetaObject *cls)
{
    m_controler.Recreate(cls);
}

// An empty name clears the controller creator by recreating it from nullptr; any other name is
// looked up among TPmCustomDataSetControlerCreator descendants, and whatever FindClass returns
// goes to SetControlerClass.
void TPmCustomControledDataSetCreator::SetControlerClassName(const QString &className)
{
    SetControlerClass(className.isEmpty()
                          ? nullptr
                          : TPmPackageManager::FindClass(className, &TPmCustomDataSetControlerCreator::staticMetaObject));
}

TPmCustomDataSetControler *TPmCustomControledDataSetCreator::ControlerCreate(DataSet *dataSet)
{
    TPmCustomDataSetControlerCreator *creator = Controler();
    if (!creator)
        return nullptr;
    // The unique_ptr keeps the new controller until SetDataSet has returned, so a throwing
    // SetDataSet frees it; on success ownership passes to the caller through release().
    std::unique_ptr<TPmCustomDataSetControler> controler(creator->ControlerCreate(this));
    controler->SetDataSet(dataSet);
    return controler.release();
}

void TPmCustomControledDataSetCreator::AssignTo(TPersistent *dest) const
{
    // Only the controller creator is copied between controlled creators, through SetControler, so
    // the destination gets its own copy; any other destination goes to the base class.
    if (auto *other = qobject_cast<TPmCustomControledDataSetCreator *>(dest))
        other->SetControler(Controler());
    else
        TPmCustomDataSetCreator::AssignTo(dest);
}

TPmCustomStandardDataSetCreator::TPmCustomStandardDataSetCreator(QObject *owner)
    : TPmCustomControledDataSetCreator(owner), m_fieldsInfo(new TPmFieldInfoCollection(this))
{
}

TPmCustomStandardDataSetCreator::~TPmCustomStandardDataSetCreator()
{
    // m_fieldsInfo is created in the constructor and never replaced, since SetFieldsInfo assigns
    // into it, so this delete frees the only collection the creator had.
    delete m_fieldsInfo;
}

void TPmCustomStandardDataSetCreator::AssignTo(TPersistent *dest) const
{
    // The base part copies the controller creator first; the standard settings follow only when
    // the destination is also a standard creator.
    TPmCustomControledDataSetCreator::AssignTo(dest);
    auto *other = qobject_cast<TPmCustomStandardDataSetCreator *>(dest);
    if (!other)
        return;
    other->m_active = m_active;
    other->m_autoCalcFields = m_autoCalcFields;
    // Field definitions are copied into the destination's own collection by SetFieldsInfo, never
    // shared by pointer.
    other->SetFieldsInfo(m_fieldsInfo);
    other->m_fieldsOptions = m_fieldsOptions;
    other->m_filter = m_filter;
    other->m_filtered = m_filtered;
    other->m_filterOptions = m_filterOptions;
}

TPmCustomDataSetControler *
TPmCustomDataSetControlerCreator::ControlerCreate(const TPmCustomDataSetCreator *dataSetCreator) const
{
    // The created object stays owned by the unique_ptr while ControlerAssign and
    // ControlerConfigure run, so an exception from either frees it; it is released only after both
    // succeed.
    std::unique_ptr<QObject> created(TPmPackageManager::CreateObject(ControlerClass()));
    auto *controler = qobject_cast<TPmCustomDataSetControler *>(created.get());
    ControlerAssign(controler);
    ControlerConfigure(controler, dataSetCreator);
    created.release();
    return controler;
}

TPmCustomStandardDataSetControlerCreator::TPmCustomStandardDataSetControlerCreator(QObject *owner)
    : TPmCustomDataSetControlerCreator(owner), m_delegates(this), m_refreshService(this)
{
}

const QMetaObject *TPmCustomStandardDataSetControlerCreator::ControlerClass() const
{
    return &TPmStandardDataSetControler::staticMetaObject;
}

void TPmCustomStandardDataSetControlerCreator::ControlerAssign(TPmCustomDataSetControler *controler) const
{
    // Only standard controllers take the creator's event delegates and refresh service; for other
    // controller classes this step does nothing.
    if (auto *standard = qobject_cast<TPmCustomStandardDataSetControler *>(controler)) {
        standard->SetDataSetEventDelegates(m_delegates);
        standard->SetRefreshService(RefreshService());
    }
}

void TPmCustomStandardDataSetControlerCreator::ControlerConfigure(TPmCustomDataSetControler *controler,
                                                                  const TPmCustomDataSetCreator *dataSetCreator) const
{
    auto *standard = qobject_cast<TPmCustomStandardDataSetControler *>(controler);
    auto *settings = qobject_cast<const TPmCustomStandardDataSetCreator *>(dataSetCreator);
    // Both casts must succeed: the field settings are read only from a standard dataset creator
    // into a standard controller.
    if (!standard || !settings)
        return;
    using Creator = TPmCustomStandardDataSetCreator;
    standard->SetFieldsInfo(settings->FieldsInfo());
    // Each option flag maps to one controller switch, e.g. options foSetEvents |
    // foSetDefaultValues (value 5) give events on, properties off and default values on.
    standard->SetFieldsSetEvents(settings->FieldsOptions().testFlag(Creator::foSetEvents));
    standard->SetFieldsSetProperties(settings->FieldsOptions().testFlag(Creator::foSetProperties));
    standard->SetFieldsSetDefaultValues(settings->FieldsOptions().testFlag(Creator::foSetDefaultValues));
}

void TPmCustomStandardDataSetControlerCreator::AssignTo(TPersistent *dest) const
{
    // The delegates are assigned (copied) and the refresh service is copied through
    // SetRefreshService; other destinations go to the base class.
    if (auto *other = qobject_cast<TPmCustomStandardDataSetControlerCreator *>(dest)) {
        other->m_delegates.Assign(m_delegates);
        other->SetRefreshService(RefreshService());
    } else
        TPmCustomDataSetControlerCreator::AssignTo(dest);
}

void RegisterPmDataSetCreatorsClasses()
{
    RegisterClass<TPmStandardDataSetControler>();
    RegisterClass<TPmStandardDataSetControlerCreator>();
}

void UnregisterPmDataSetCreatorsClasses()
{
    // Unregisters in the reverse order of RegisterPmDataSetCreatorsClasses.
    UnregisterClass(&TPmStandardDataSetControlerCreator::staticMetaObject);
    UnregisterClass(&TPmStandardDataSetControler::staticMetaObject);
}
