#pragma once

#include "Core/PmClasses.h"
#include "DbWidgets/DBGridEhColumns.h"
#include "Ui/Storage/PmFormStorage.h"
#include "Ui/Storage/PmFormStore.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;
class TPmCompList;
class TPmDBGridEh;

namespace PmDbGridEhLayoutStoreTypes {
Q_NAMESPACE

enum TPmDbGridEhLayoutStoreOption {
    lsoColumnsAddMissing = 1,    // stored columns the grid lacks are added
    lsoColumnsDeleteNotSaved = 2 // columns the lines do not name are deleted
};
Q_DECLARE_FLAGS(TPmDbGridEhLayoutStoreOptions, TPmDbGridEhLayoutStoreOption)
Q_FLAG_NS(TPmDbGridEhLayoutStoreOptions)

} // namespace PmDbGridEhLayoutStoreTypes
Q_DECLARE_OPERATORS_FOR_FLAGS(PmDbGridEhLayoutStoreTypes::TPmDbGridEhLayoutStoreOptions)
using namespace PmDbGridEhLayoutStoreTypes;

// The section of the column dialog's stored panel width when none is set.
inline const QString PmDbGridEhColumnsDefineSection = QStringLiteral("PmDbGridEhColumnsDefine");

// Keeps a grid's layout between sessions; the grid owns it. The base keeps
// nothing.
class TPmDbGridEhLayoutStoreBase : public TPmInterfacedPersistent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDbGridEhLayoutStoreBase(QObject *grid = nullptr);

    TPmDBGridEh *Grid() const { return m_grid; }

    // The column dialog was created: its stored panel width may be brought.
    virtual void ColumnsDefineFormCreated(QWidget *form);
    virtual void LayoutLoad() {}
    virtual void LayoutSave() {}
    // The grid's form has been built.
    virtual void Loaded() {}

    // Adds the column dialog's stored property.
    static void ColumnsDefineFormStoredProps(TPmCompList &list);

private:
    TPmDBGridEh *m_grid;
};

// A store that keeps the layout lines under a section; where the lines
// live is its descendants' part.
class TPmDbGridEhLayoutStoreSection : public TPmDbGridEhLayoutStoreBase
{
    Q_OBJECT
    Q_PROPERTY(QString ColumnsDefineSection READ ColumnsDefineSection WRITE SetColumnsDefineSection)
    Q_PROPERTY(bool ColumnsDefineStored READ ColumnsDefineStored WRITE SetColumnsDefineStored)
    PM_DEFAULT(ColumnsDefineStored, "True")
    Q_PROPERTY(PmDbGridEhLayoutStoreTypes::TPmDbGridEhLayoutStoreOptions StoreOptions READ StoreOptions WRITE
                   SetStoreOptions)
    PM_DEFAULT(StoreOptions, "lsoColumnsAddMissing|lsoColumnsDeleteNotSaved")
    Q_PROPERTY(DBGridEhTypes::TDBGridEhRestoreParams StoreParams READ StoreParams WRITE SetStoreParams)
    PM_DEFAULT(StoreParams, "255")
    Q_PROPERTY(QString StoreSection READ StoreSection WRITE SetStoreSection)

public:
    explicit TPmDbGridEhLayoutStoreSection(QObject *grid = nullptr);

    QString ColumnsDefineSection() const { return m_columnsDefineSection; }
    void SetColumnsDefineSection(const QString &section) { m_columnsDefineSection = section; }
    // ColumnsDefineSection, else the default section.
    QString EffectiveColumnsDefineSection() const;
    bool ColumnsDefineStored() const { return m_columnsDefineStored; }
    void SetColumnsDefineStored(bool value) { m_columnsDefineStored = value; }
    TPmDbGridEhLayoutStoreOptions StoreOptions() const { return m_storeOptions; }
    void SetStoreOptions(TPmDbGridEhLayoutStoreOptions options) { m_storeOptions = options; }
    TDBGridEhRestoreParams StoreParams() const { return m_storeParams; }
    void SetStoreParams(TDBGridEhRestoreParams params) { m_storeParams = params; }
    QString StoreSection() const { return m_storeSection; }
    void SetStoreSection(const QString &section) { m_storeSection = section; }

    void LayoutLoad() override;
    void LayoutSave() override;
    void Loaded() override;

    // The lines can be read and written.
    virtual bool Active() const { return true; }
    virtual QStringList ReadLines() = 0;
    virtual void WriteLines(const QStringList &lines) = 0;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    void ChangeColumnsToLines(const QStringList &lines);
    void ApplyCriteria();

    QString m_columnsDefineSection;
    bool m_columnsDefineStored = true;
    TPmDbGridEhLayoutStoreOptions m_storeOptions = TPmDbGridEhLayoutStoreOptions(lsoColumnsAddMissing)
                                                   | lsoColumnsDeleteNotSaved;
    TDBGridEhRestoreParams m_storeParams = AllRestoreParams;
    QString m_storeSection;
};

// The layout lines in a section of the program's form store: the form
// store's section, "_" and StoreSection.
class TPmFormStoreDbGridEh : public TPmDbGridEhLayoutStoreSection
{
    Q_OBJECT
    Q_PROPERTY(TPmFormStore *StoreObject READ StoreObject WRITE SetStoreObject)

public:
    Q_INVOKABLE explicit TPmFormStoreDbGridEh(QObject *grid = nullptr);

    TPmFormStore *StoreObject() const { return m_storeObject; }
    void SetStoreObject(TPmFormStore *store) { m_storeObject = store; }
    QString EffectiveSection() const;

    bool Active() const override { return m_storeObject != nullptr; }
    QStringList ReadLines() override;
    void WriteLines(const QStringList &lines) override;
    void ColumnsDefineFormCreated(QWidget *form) override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    QPointer<TPmFormStore> m_storeObject;
};

// The layout lines as a string list ("Count", "Item0"...) of the per-user
// settings under the form storage's path followed by StoreSection.
class TPmDbGridEhJediStore : public TPmDbGridEhLayoutStoreSection
{
    Q_OBJECT
    Q_PROPERTY(TPmFormStorage *StoreObject READ StoreObject WRITE SetStoreObject)

public:
    Q_INVOKABLE explicit TPmDbGridEhJediStore(QObject *grid = nullptr);

    TPmFormStorage *StoreObject() const { return m_storeObject; }
    // A new storage brings the stored layout at once.
    void SetStoreObject(TPmFormStorage *storage);
    QString StoragePath() const;

    bool Active() const override;
    QStringList ReadLines() override;
    void WriteLines(const QStringList &lines) override;
    void ColumnsDefineFormCreated(QWidget *form) override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    QPointer<TPmFormStorage> m_storeObject;
};

// Makes a form storage write its stored properties when the form holding
// its owner is about to go (the form tells NotifyFormDestroying).
class TPmFormDestroyFormStorageSave : public QObject
{
    Q_OBJECT

public:
    explicit TPmFormDestroyFormStorageSave(TPmFormStorage *storage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TPmFormStorage *m_storage;
};

// Gives a browse frame (its grid "dbg" and detail panel "pDetale") the
// grid layout and the detail panel's height and detail switch in the
// per-user settings under the store id.
class IFRQ_SzablonGridStoreInjection : public virtual IInterface
{
public:
    virtual void Execute(QWidget *control, const QString &storeId) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_SzablonGridStoreInjection, "{0B299AD7-4866-408A-8283-31180F4E0689}")

// Gives a window its stored properties in the per-user settings under the
// store id.
class IFRQ_FormPropsStoreInjection : public virtual IInterface
{
public:
    virtual QStringList GetStoredProps() const = 0;
    virtual void SetStoredProps(const QStringList &props) = 0;
    virtual void Execute(QWidget *control, const QString &storeId) = 0;
};
Q_DECLARE_INTERFACE(IFRQ_FormPropsStoreInjection, "{6961038B-48FB-4448-AAF5-B153E90F93DD}")

class TSzablonGridStoreInjection : public TInterfacedObject, public IFRQ_SzablonGridStoreInjection
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_SzablonGridStoreInjection)

public:
    // The owner is ignored: the injection lives by its references.
    Q_INVOKABLE explicit TSzablonGridStoreInjection(QObject *owner = nullptr);

    void Execute(QWidget *control, const QString &storeId) override;
};

class TFormPropsStoreInjection : public TInterfacedObject, public IFRQ_FormPropsStoreInjection
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_FormPropsStoreInjection)

public:
    Q_INVOKABLE explicit TFormPropsStoreInjection(QObject *owner = nullptr);

    QStringList GetStoredProps() const override { return m_storedProps; }
    void SetStoredProps(const QStringList &props) override { m_storedProps = props; }
    // Nothing without stored properties.
    void Execute(QWidget *control, const QString &storeId) override;

private:
    QStringList m_storedProps;
};

// Start-up and program end: the two stores in the layout-store class list,
// the two injections among the object factories.
void PmDBGridEhLayoutStoresRegister();
void PmDBGridEhLayoutStoresUnregister();
