#include "Data/PmDataSetCreators.h"

#include "Core/PmPackageManager.h"

#include <memory>

TPmCustomControledDataSetCreator::TPmCustomControledDataSetCreator(QObject *owner)
    : TPmCustomDataSetCreator(owner), FControler(this)
{
}

TPmCustomControledDataSetCreator::~TPmCustomControledDataSetCreator() = default;

TPmCustomDataSetControlerCreator *TPmCustomControledDataSetCreator::Controler() const
{
    return static_cast<TPmCustomDataSetControlerCreator *>(FControler.Object());
}

void TPmCustomControledDataSetCreator::SetControler(const TPmCustomDataSetControlerCreator *controler)
{
    FControler.CopyFrom(controler);
}

void TPmCustomControledDataSetCreator::SetControlerClass(const QMetaObject *cls)
{
    FControler.Recreate(cls);
}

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
    std::unique_ptr<TPmCustomDataSetControler> controler(creator->ControlerCreate(this));
    controler->SetDataSet(dataSet);
    return controler.release();
}

void TPmCustomControledDataSetCreator::AssignTo(TPersistent *dest) const
{
    if (auto *other = qobject_cast<TPmCustomControledDataSetCreator *>(dest))
        other->SetControler(Controler());
    else
        TPmCustomDataSetCreator::AssignTo(dest);
}

TPmCustomStandardDataSetCreator::TPmCustomStandardDataSetCreator(QObject *owner)
    : TPmCustomControledDataSetCreator(owner), FFieldsInfo(new TPmFieldInfoCollection(this))
{
}

TPmCustomStandardDataSetCreator::~TPmCustomStandardDataSetCreator()
{
    delete FFieldsInfo;
}

void TPmCustomStandardDataSetCreator::AssignTo(TPersistent *dest) const
{
    TPmCustomControledDataSetCreator::AssignTo(dest);
    auto *other = qobject_cast<TPmCustomStandardDataSetCreator *>(dest);
    if (!other)
        return;
    other->FActive = FActive;
    other->FAutoCalcFields = FAutoCalcFields;
    other->SetFieldsInfo(FFieldsInfo);
    other->FFieldsOptions = FFieldsOptions;
    other->FFilter = FFilter;
    other->FFiltered = FFiltered;
    other->FFilterOptions = FFilterOptions;
}

TPmCustomDataSetControler *
TPmCustomDataSetControlerCreator::ControlerCreate(const TPmCustomDataSetCreator *dataSetCreator) const
{
    std::unique_ptr<QObject> created(TPmPackageManager::CreateObject(ControlerClass()));
    auto *controler = qobject_cast<TPmCustomDataSetControler *>(created.get());
    ControlerAssign(controler);
    ControlerConfigure(controler, dataSetCreator);
    created.release();
    return controler;
}

TPmCustomStandardDataSetControlerCreator::TPmCustomStandardDataSetControlerCreator(QObject *owner)
    : TPmCustomDataSetControlerCreator(owner), FDelegates(this), FRefreshService(this)
{
}

const QMetaObject *TPmCustomStandardDataSetControlerCreator::ControlerClass() const
{
    return &TPmStandardDataSetControler::staticMetaObject;
}

void TPmCustomStandardDataSetControlerCreator::ControlerAssign(TPmCustomDataSetControler *controler) const
{
    if (auto *standard = qobject_cast<TPmCustomStandardDataSetControler *>(controler)) {
        standard->SetDataSetEventDelegates(FDelegates);
        standard->SetRefreshService(RefreshService());
    }
}

void TPmCustomStandardDataSetControlerCreator::ControlerConfigure(TPmCustomDataSetControler *controler,
                                                                  const TPmCustomDataSetCreator *dataSetCreator) const
{
    auto *standard = qobject_cast<TPmCustomStandardDataSetControler *>(controler);
    auto *settings = qobject_cast<const TPmCustomStandardDataSetCreator *>(dataSetCreator);
    if (!standard || !settings)
        return;
    using Creator = TPmCustomStandardDataSetCreator;
    standard->SetFieldsInfo(settings->FieldsInfo());
    standard->SetFieldsSetEvents(settings->FieldsOptions().testFlag(Creator::foSetEvents));
    standard->SetFieldsSetProperties(settings->FieldsOptions().testFlag(Creator::foSetProperties));
    standard->SetFieldsSetDefaultValues(settings->FieldsOptions().testFlag(Creator::foSetDefaultValues));
}

void TPmCustomStandardDataSetControlerCreator::AssignTo(TPersistent *dest) const
{
    if (auto *other = qobject_cast<TPmCustomStandardDataSetControlerCreator *>(dest)) {
        other->FDelegates.Assign(FDelegates);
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
    UnregisterClass(&TPmStandardDataSetControlerCreator::staticMetaObject);
    UnregisterClass(&TPmStandardDataSetControler::staticMetaObject);
}
