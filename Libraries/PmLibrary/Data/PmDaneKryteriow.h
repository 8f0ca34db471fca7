#pragma once

#include "Core/PmClasses.h"
#include "Data/PmDBDelegates.h"
#include "Data/PmNotepadBase.h"
#include "Db/DbTypes.h"
#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <QFlags>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <initializer_list>

class DataSet;
class Field;
class TPmDaneKryteriow;
class TPmDaneKryterium;

// The enumerations of the criteria model; the grid and its column dialog
// share them.
namespace PmKryteriaEnum {
Q_NAMESPACE

enum TPmTypPola { tpString, tpInteger, tpDate, tpDateTime, tpBoolean, tpFloat, tpLongString, tpList, tpGraphic };
Q_ENUM_NS(TPmTypPola)

// How grid export writes a column.
enum TPmDataExportKind { dekDefault, dekDisplayText, dekRawData };
Q_ENUM_NS(TPmDataExportKind)

// The footer statistic of a grid column.
enum TPmStatisticKind { skNone, skSum, skAvg, skMin, skMax };
Q_ENUM_NS(TPmStatisticKind)

// A set of statistic kinds: the same names as bits, so that the set reads
// and streams as "skSum|skAvg".
enum class TPmStatisticKindFlag { skNone = 1, skSum = 2, skAvg = 4, skMin = 8, skMax = 16 };
Q_DECLARE_FLAGS(TPmStatisticKinds, TPmStatisticKindFlag)
Q_FLAG_NS(TPmStatisticKinds)

enum TTitleOrientation { toHorizontal, toVertical };
Q_ENUM_NS(TTitleOrientation)

// Where a component puts the criteria it takes from its master.
enum TPmMasterCopyKind { mckBefore, mckAfter };
Q_ENUM_NS(TPmMasterCopyKind)

TPmStatisticKindFlag StatisticKindFlag(TPmStatisticKind kind);
QString TypPolaName(TPmTypPola type);
QString StatisticKindName(TPmStatisticKind kind);
// The footer statistics a field type allows.
TPmStatisticKinds StatisticFunctionValues(TPmTypPola type);
} // namespace PmKryteriaEnum
Q_DECLARE_OPERATORS_FOR_FLAGS(PmKryteriaEnum::TPmStatisticKinds)

using namespace PmKryteriaEnum;

// Prepares an object (a grid column ...) for a data item such as a criterion.
class IPmDataItemObjectPreparator : public virtual IInterface
{
public:
    virtual void Prepare(TObject *item, QObject *object) = 0;
};
Q_DECLARE_INTERFACE(IPmDataItemObjectPreparator, "{6C0F1D2A-3B5E-4E7A-9C41-8D2F0B7A5E13}")

// Hands a criterion's preparation of objects of one class to a plain
// procedure: it runs only when it is set, the item is a criterion and the
// object is of the class. TPmDataItemObjectPrepareByProc<T> gives it its type.
class TPmDataItemObjectPrepareByProcBase : public TInterfacedObject, public IPmDataItemObjectPreparator
{
    Q_OBJECT
    Q_INTERFACES(IPmDataItemObjectPreparator)

public:
    void Prepare(TObject *item, QObject *object) override;

protected:
    using TProc = std::function<void(TPmDaneKryterium *criterion, QObject *object)>;
    TPmDataItemObjectPrepareByProcBase(const QMetaObject *objectClass, TProc proc);

private:
    const QMetaObject *m_objectClass;
    TProc m_proc;
};

template <class T>
class TPmDataItemObjectPrepareByProc : public TPmDataItemObjectPrepareByProcBase
{
public:
    using TObjectProc = std::function<void(TPmDaneKryterium *criterion, T *object)>;

    explicit TPmDataItemObjectPrepareByProc(TObjectProc proc)
        : TPmDataItemObjectPrepareByProcBase(&T::staticMetaObject, Typed(std::move(proc)))
    {
    }

private:
    static TProc Typed(TObjectProc proc)
    {
        if (!proc)
            return nullptr;
        return [proc = std::move(proc)](TPmDaneKryterium *criterion, QObject *object) {
            proc(criterion, static_cast<T *>(object));
        };
    }
};

// Runs when a criteria component has been prepared.
class IPmDaneKryteriowPrepare : public virtual IInterface
{
public:
    virtual void Prepare(TPmDaneKryteriow *item) = 0;
};
Q_DECLARE_INTERFACE(IPmDaneKryteriowPrepare, "{B0CBE57E-9ED2-4D55-80C9-1AF5AB11FAC1}")

class IPmDaneKryteriowPrepareGroup : public virtual IPmDaneKryteriowPrepare
{
public:
    virtual void Add(const IntfPtr<IPmDaneKryteriowPrepare> &item) = 0;
};
Q_DECLARE_INTERFACE(IPmDaneKryteriowPrepareGroup, "{5D65F74C-E881-4A4E-8FEE-B661CEA99F8B}")

// Several preparators run in the order they were added.
class TPmDaneKryteriowPrepareGroup : public TInterfacedObject, public IPmDaneKryteriowPrepareGroup
{
    Q_OBJECT
    Q_INTERFACES(IPmDaneKryteriowPrepare IPmDaneKryteriowPrepareGroup)

public:
    TPmDaneKryteriowPrepareGroup() = default;

    void Prepare(TPmDaneKryteriow *item) override;
    void Add(const IntfPtr<IPmDaneKryteriowPrepare> &item) override { m_items.append(item); }

private:
    QList<IntfPtr<IPmDaneKryteriowPrepare>> m_items;
};

using TPmDaneKrytGetOrderValue = std::function<void(TPmDaneKryterium *sender, QString &value, bool ascending)>;
using TPmDaneKrytGetWhereValue = std::function<void(TPmDaneKryterium *sender, QString &value)>;
using TPmFieldGetTextEvent = std::function<void(Field &sender, QString &text, bool displayText)>;
using TPmFieldSetTextEvent = std::function<void(Field &sender, const QString &text)>;

// The definition of one field of a data window: its caption, type,
// formats, default value, value texts, statistics and visibility.
class TPmDaneKryterium : public TPmCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(DbEnum::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool CanSelect READ CanSelect WRITE SetCanSelect)
    PM_DEFAULT(CanSelect, "True")
    Q_PROPERTY(Variant DefaultValue READ DefaultValue WRITE SetDefaultValue)
    PM_STORED(DefaultValue, IsDefaultValueStored)
    Q_PROPERTY(PmKryteriaEnum::TPmDataExportKind DataExportKind READ DataExportKind WRITE SetDataExportKind)
    PM_DEFAULT(DataExportKind, "dekDefault")
    Q_PROPERTY(int DefaultWidth READ DefaultWidth WRITE SetDefaultWidth)
    PM_DEFAULT(DefaultWidth, "0")
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(QString EditFormat READ EditFormat WRITE SetEditFormat)
    PM_STORED(EditFormat, IsEditFormatStored)
    Q_PROPERTY(bool ExistInNotepads READ ExistInNotepads WRITE SetExistInNotepads)
    PM_DEFAULT(ExistInNotepads, "False")
    Q_PROPERTY(QString FieldGetTextDelegateClassName READ FieldGetTextDelegateClassName WRITE
                   SetFieldGetTextDelegateClassName)
    PM_STORED(FieldGetTextDelegateClassName, HasFieldGetTextDelegate)
    Q_PROPERTY(TPmFieldGetTextDelegate *FieldGetTextDelegate READ FieldGetTextDelegate WRITE SetFieldGetTextDelegate)
    PM_STORED(FieldGetTextDelegate, HasFieldGetTextDelegate)
    Q_PROPERTY(QString FieldSetTextDelegateClassName READ FieldSetTextDelegateClassName WRITE
                   SetFieldSetTextDelegateClassName)
    PM_STORED(FieldSetTextDelegateClassName, HasFieldSetTextDelegate)
    Q_PROPERTY(TPmFieldSetTextDelegate *FieldSetTextDelegate READ FieldSetTextDelegate WRITE SetFieldSetTextDelegate)
    PM_STORED(FieldSetTextDelegate, HasFieldSetTextDelegate)
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    Q_PROPERTY(QObject *ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(QString Maska READ Maska WRITE SetMaska)
    Q_PROPERTY(QString NazwaKlucza READ NazwaKlucza WRITE SetNazwaKlucza)
    Q_PROPERTY(QString NazwaKryterium READ NazwaKryterium WRITE SetNazwaKryterium)
    Q_PROPERTY(QString NazwaNrZapisu READ NazwaNrZapisu WRITE SetNazwaNrZapisu)
    Q_PROPERTY(QString NazwaPola READ NazwaPola WRITE SetNazwaPola)
    Q_PROPERTY(QString NazwaTabeliSkoj READ NazwaTabeliSkoj WRITE SetNazwaTabeliSkoj)
    Q_PROPERTY(TCustomNotatnik *Notatnik READ Notatnik WRITE SetNotatnik)
    Q_PROPERTY(QString OrderField READ OrderField WRITE SetOrderField)
    PM_STORED(OrderField, IsOrderFieldStored)
    Q_PROPERTY(QString PoleZrodla READ PoleZrodla WRITE SetPoleZrodla)
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    PM_DEFAULT(Required, "False")
    Q_PROPERTY(bool SelectOnly READ SelectOnly WRITE SetSelectOnly)
    PM_DEFAULT(SelectOnly, "False")
    Q_PROPERTY(bool ShowDefault READ ShowDefault WRITE SetShowDefault)
    PM_DEFAULT(ShowDefault, "True")
    Q_PROPERTY(bool ShowInCritList READ ShowInCritList WRITE SetShowInCritList)
    PM_DEFAULT(ShowInCritList, "True")
    Q_PROPERTY(bool ShowInDetails READ ShowInDetails WRITE SetShowInDetails)
    PM_DEFAULT(ShowInDetails, "True")
    Q_PROPERTY(bool ShowInNotepads READ ShowInNotepads WRITE SetShowInNotepads)
    PM_DEFAULT(ShowInNotepads, "True")
    Q_PROPERTY(PmKryteriaEnum::TPmStatisticKinds StatisticFunctions READ StatisticFunctions WRITE SetStatisticFunctions)
    Q_PROPERTY(QString TitleCaption READ TitleCaption WRITE SetTitleCaption)
    PM_STORED(TitleCaption, IsTitleCaptionStored)
    Q_PROPERTY(PmKryteriaEnum::TTitleOrientation TitleOrientation READ TitleOrientation WRITE SetTitleOrientation)
    PM_DEFAULT(TitleOrientation, "toHorizontal")
    Q_PROPERTY(PmKryteriaEnum::TPmTypPola TypPola READ TypPola WRITE SetTypPola)
    Q_PROPERTY(TStringList *ValueList READ ValueList WRITE SetValueList)
    Q_PROPERTY(bool VisibleInGrid READ VisibleInGrid)
    Q_PROPERTY(QString WhereField READ WhereField WRITE SetWhereField)

public:
    Q_INVOKABLE explicit TPmDaneKryterium(QObject *collection = nullptr);
    ~TPmDaneKryterium() override;

    TAlignment Alignment() const { return m_settings.alignment; }
    void SetAlignment(TAlignment value) { m_settings.alignment = value; }
    bool CanSelect() const { return m_settings.canSelect; }
    void SetCanSelect(bool value) { m_settings.canSelect = value; }
    Variant DefaultValue() const { return m_settings.defaultValue; }
    void SetDefaultValue(const Variant &value) { m_settings.defaultValue = value; }
    TPmDataExportKind DataExportKind() const { return m_settings.dataExportKind; }
    void SetDataExportKind(TPmDataExportKind value) { m_settings.dataExportKind = value; }
    int DefaultWidth() const { return m_settings.defaultWidth; }
    void SetDefaultWidth(int value) { m_settings.defaultWidth = value; }
    QString DisplayFormat() const { return m_settings.displayFormat; }
    void SetDisplayFormat(const QString &value) { m_settings.displayFormat = value; }
    QString EditFormat() const { return m_settings.editFormat; }
    void SetEditFormat(const QString &value) { m_settings.editFormat = value; }
    bool ExistInNotepads() const { return m_settings.existInNotepads; }
    // Switching it off also takes the field out of the notepads' view.
    void SetExistInNotepads(bool value);
    // The text delegates, each owned by the criterion: a class name (from
    // the delegate lists) creates a new one, an object is copied, a ...Ref
    // object adopted.
    QString FieldGetTextDelegateClassName() const { return m_getTextDelegate.ClassName(); }
    void SetFieldGetTextDelegateClassName(const QString &name) { m_getTextDelegate.SetClassName(name); }
    TPmFieldGetTextDelegate *FieldGetTextDelegate() const { return m_getTextDelegate.Get(); }
    void SetFieldGetTextDelegate(const TPmFieldGetTextDelegate *delegate) { m_getTextDelegate.Set(delegate); }
    void SetFieldGetTextDelegateRef(TPmFieldGetTextDelegate *delegate) { m_getTextDelegate.SetRef(delegate); }
    QString FieldSetTextDelegateClassName() const { return m_setTextDelegate.ClassName(); }
    void SetFieldSetTextDelegateClassName(const QString &name) { m_setTextDelegate.SetClassName(name); }
    TPmFieldSetTextDelegate *FieldSetTextDelegate() const { return m_setTextDelegate.Get(); }
    void SetFieldSetTextDelegate(const TPmFieldSetTextDelegate *delegate) { m_setTextDelegate.Set(delegate); }
    void SetFieldSetTextDelegateRef(TPmFieldSetTextDelegate *delegate) { m_setTextDelegate.SetRef(delegate); }
    // The identifier in its text form.
    QString Id() const;
    // Raises EConvertError for a text that is no GUID.
    void SetId(const QString &value);
    QUuid IdGuid() const { return m_settings.id; }
    void SetIdGuid(const QUuid &value) { m_settings.id = value; }
    // A positive number becomes the identifier whose first group it is (the
    // other groups zero); other numbers are ignored.
    void SetIdKryterium(int value);
    QObject *ImageList() const { return m_settings.imageList; }
    void SetImageList(QObject *value);
    QString Maska() const { return m_settings.maska; }
    void SetMaska(const QString &value) { m_settings.maska = value; }
    QString NazwaKlucza() const { return m_settings.nazwaKlucza; }
    void SetNazwaKlucza(const QString &value) { m_settings.nazwaKlucza = value; }
    QString NazwaKryterium() const { return m_settings.nazwaKryterium; }
    void SetNazwaKryterium(const QString &value) { m_settings.nazwaKryterium = value; }
    QString NazwaNrZapisu() const { return m_settings.nazwaNrZapisu; }
    void SetNazwaNrZapisu(const QString &value) { m_settings.nazwaNrZapisu = value; }
    QString NazwaPola() const { return m_settings.nazwaPola; }
    void SetNazwaPola(const QString &value) { m_settings.nazwaPola = value; }
    QString NazwaTabeliSkoj() const { return m_settings.nazwaTabeliSkoj; }
    void SetNazwaTabeliSkoj(const QString &value) { m_settings.nazwaTabeliSkoj = value; }
    TCustomNotatnik *Notatnik() const { return m_settings.notatnik; }
    // Without a notepad the source field goes too.
    void SetNotatnik(TCustomNotatnik *value);
    // The sort field, the field itself when none is set.
    QString OrderField() const;
    // The field's own name (in any case) leaves the sort field unset.
    void SetOrderField(const QString &value);
    QString PoleZrodla() const { return m_settings.poleZrodla; }
    void SetPoleZrodla(const QString &value) { m_settings.poleZrodla = value; }
    bool Required() const { return m_settings.required; }
    void SetRequired(bool value) { m_settings.required = value; }
    bool SelectOnly() const { return m_settings.selectOnly; }
    void SetSelectOnly(bool value) { m_settings.selectOnly = value; }
    bool ShowDefault() const { return m_settings.showDefault; }
    void SetShowDefault(bool value) { m_settings.showDefault = value; }
    bool ShowInCritList() const { return m_settings.showInCritList; }
    void SetShowInCritList(bool value) { m_settings.showInCritList = value; }
    bool ShowInDetails() const { return m_settings.showInDetails; }
    void SetShowInDetails(bool value) { m_settings.showInDetails = value; }
    bool ShowInNotepads() const { return m_settings.showInNotepads; }
    // Can be switched on only for a field that exists in notepads.
    void SetShowInNotepads(bool value);
    TPmStatisticKinds StatisticFunctions() const { return m_settings.statisticFunctions; }
    // Raises PmException when the set holds a function the field type does
    // not allow (unless the component is being loaded); nothing changes then.
    void SetStatisticFunctions(TPmStatisticKinds value);
    // The column title, the criterion's name when none is set.
    QString TitleCaption() const;
    void SetTitleCaption(const QString &value) { m_settings.titleCaption = value; }
    TTitleOrientation TitleOrientation() const { return m_settings.titleOrientation; }
    void SetTitleOrientation(TTitleOrientation value) { m_settings.titleOrientation = value; }
    TPmTypPola TypPola() const { return m_settings.typPola; }
    // Outside loading the type brings its statistics, alignment and formats.
    void SetTypPola(TPmTypPola value);
    TStringList *ValueList() const { return m_valueList; }
    void SetValueList(TStringList *value);
    bool VisibleInGrid() const;
    QString WhereField() const { return m_settings.whereField; }
    void SetWhereField(const QString &value) { m_settings.whereField = value; }

    // Copied from a master component.
    bool Foreign() const { return m_foreign; }
    void SetForeign(bool value) { m_foreign = value; }
    const IntfPtr<IPmDataItemObjectPreparator> &ObjectPreparator() const { return m_objectPreparator; }
    void SetObjectPreparator(const IntfPtr<IPmDataItemObjectPreparator> &value) { m_objectPreparator = value; }

    TPmDaneKrytGetOrderValue OnGetOrderValue;
    TPmDaneKrytGetWhereValue OnGetWhereValue;
    TPmFieldGetTextEvent OnGetText;
    TPmFieldSetTextEvent OnSetText;

    // NazwaKryterium, else NazwaPola.
    QString DisplayName() const override;
    bool HasGetTextSupport() const;
    bool HasSetTextSupport() const;
    // The handlers a field takes when the criterion formats or parses its text.
    void FieldGetTextSupport(Field &sender, QString &text, bool displayText) const;
    void FieldSetTextSupport(Field &sender, const QString &text) const;
    void PrepareObject(QObject *object);
    void PrepareOrderValue(QString &value, bool ascending);
    void PrepareWhereValue(QString &value);
    void SetPrefixes(const QString &namePrefix, const QString &titlePrefix, const QString &titleSeparator,
                     const QString &nameSeparator);
    // The component the criterion belongs to, nullptr outside one.
    TPmDaneKryteriow *Kryteria() const;
    // The owner component lists the field as ignored.
    bool Ignorowane() const;

    Q_INVOKABLE bool HasFieldGetTextDelegate() const { return FieldGetTextDelegate() != nullptr; }
    Q_INVOKABLE bool HasFieldSetTextDelegate() const { return FieldSetTextDelegate() != nullptr; }
    Q_INVOKABLE bool IsDefaultValueStored() const { return !m_settings.defaultValue.IsUnassigned(); }
    Q_INVOKABLE bool IsEditFormatStored() const { return !m_settings.editFormat.trimmed().isEmpty(); }
    Q_INVOKABLE bool IsOrderFieldStored() const { return !m_settings.orderField.trimmed().isEmpty(); }
    Q_INVOKABLE bool IsTitleCaptionStored() const { return TitleCaption() != NazwaKryterium(); }

protected:
    // Copies every setting, the events, Foreign and the identifier into
    // another criterion, the delegates by class and content.
    void AssignTo(TPersistent *dest) const override;

private:
    // Everything a criterion holds that copies as a value.
    struct Settings
    {
        TAlignment alignment = taLeftJustify;
        bool canSelect = true;
        Variant defaultValue;
        TPmDataExportKind dataExportKind = dekDefault;
        int defaultWidth = 0;
        QString displayFormat;
        QString editFormat;
        bool existInNotepads = false;
        QUuid id;
        QPointer<QObject> imageList;
        QString maska;
        QString nazwaKlucza;
        QString nazwaKryterium;
        QString nazwaNrZapisu;
        QString nazwaPola;
        QString nazwaTabeliSkoj;
        QPointer<TCustomNotatnik> notatnik;
        QString orderField;
        QString poleZrodla;
        bool required = false;
        bool selectOnly = false;
        bool showDefault = true;
        bool showInCritList = true;
        bool showInDetails = true;
        bool showInNotepads = true;
        TPmStatisticKinds statisticFunctions = StatisticFunctionValues(tpString);
        QString titleCaption;
        TTitleOrientation titleOrientation = toHorizontal;
        TPmTypPola typPola = tpString;
        QString whereField;
    };

    bool OwnerLoading() const;
    bool OwnerDesigning() const;
    void ApplyTypeDefaults();
    QString ListText(const Field &field) const;

    Settings m_settings;
    TStringList *m_valueList;
    TPmOwnedDelegate<TPmFieldGetTextDelegate> m_getTextDelegate;
    TPmOwnedDelegate<TPmFieldSetTextDelegate> m_setTextDelegate;
    bool m_foreign = false;
    IntfPtr<IPmDataItemObjectPreparator> m_objectPreparator;
    QMetaObject::Connection m_notatnikWatch;
};

// The criteria of one component.
class TPmDaneKrytColl : public TPmCollectionGeneric<TPmDaneKryterium>
{
    Q_OBJECT

public:
    explicit TPmDaneKrytColl(QObject *owner);

    using TPmCollectionGeneric::Add;
    // A criterion with the field, name, identifier (GUID text) and type;
    // when one of them fails the criterion goes and the error passes on.
    TPmDaneKryterium *Add(const QString &fieldName, const QString &name, TPmTypPola typPola, const QString &id);

    // The searches run from the last criterion to the first: the last match wins.
    TPmDaneKryterium *FindByFieldName(const QString &fieldName) const;
    TPmDaneKryterium *FindById(const QUuid &id) const;
    TPmDaneKryterium *FindByKrytName(const QString &name) const;
    int IndexOfByFieldName(const QString &fieldName) const;
    // The first criterion offered in the criteria list, -1 when none.
    int FindFirstForCrits() const;
    // The first criterion that may be a grid column, -1 when none.
    int FindFirstSelected() const;
    // Appends the names (with the criteria as objects when asked): only
    // those without a joined table when sorting, only those not ignored
    // when skipping.
    void AddKryteriaToList(TStringList *list, bool doSort, bool addObjects, bool skipIgnored) const;
    // Takes copies of the other collection's criteria that this one has no
    // identifier of, marked foreign: before this collection's own criteria
    // (mckBefore) or after them, each naming its field through the aliases.
    void CopyValues(const TPmDaneKrytColl *from, TPmMasterCopyKind kind);
    void DeleteForeign();
    void ShowDefaultClear();
    void ShowDefaultSetByFieldName(const QString &fieldName, bool value);
    void ShowDefaultSetByFieldNames(std::initializer_list<QString> fieldNames, bool value);
    // Raises PmException for a criterion without a name or a field and for
    // an identifier used twice, here or up the master chain.
    void TestCrits() const;

    TPmDaneKryteriow *Kryteria() const;

private:
    int FindFirst(const std::function<bool(const TPmDaneKryterium *)> &condition) const;
    TPmDaneKryterium *FindLast(const std::function<bool(const TPmDaneKryterium *)> &condition) const;
    void TestIdAgainst(const TPmDaneKryterium *criterion, const TPmDaneKrytColl *other) const;
};

// The criteria that define a data window's fields and grid columns. A
// component may take the criteria of a master component, with field-name
// aliases and ignored fields.
class TPmDaneKryteriow : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(int IdOkna READ IdOkna WRITE SetIdOkna)
    PM_DEFAULT(IdOkna, "0")
    Q_PROPERTY(TPmDaneKrytColl *ListaKryteriow READ ListaKryteriow WRITE SetListaKryteriow)
    Q_PROPERTY(TStringList *KryteriaAliasyPol READ KryteriaAliasyPol WRITE SetKryteriaAliasyPol)
    Q_PROPERTY(TPmStringList *KryteriaIgnorowane READ KryteriaIgnorowane WRITE SetKryteriaIgnorowane)
    Q_PROPERTY(PmKryteriaEnum::TPmMasterCopyKind MasterCopyKind READ MasterCopyKind WRITE SetMasterCopyKind)
    PM_DEFAULT(MasterCopyKind, "mckAfter")
    Q_PROPERTY(TPmDaneKryteriow *MasterData READ MasterData WRITE SetMasterData)
    Q_PROPERTY(QString NazwaTabeli READ NazwaTabeli WRITE SetNazwaTabeli)
    Q_PROPERTY(bool Prepared READ Prepared WRITE SetPrepared)
    PM_DEFAULT(Prepared, "True")
    Q_PROPERTY(int ZakresIdOd READ ZakresIdOd WRITE SetZakresIdOd)
    PM_DEFAULT(ZakresIdOd, "0")
    Q_PROPERTY(int ZakresIdDo READ ZakresIdDo WRITE SetZakresIdDo)
    PM_DEFAULT(ZakresIdDo, "0")

public:
    Q_INVOKABLE explicit TPmDaneKryteriow(QObject *owner = nullptr);
    ~TPmDaneKryteriow() override;

    int IdOkna() const { return m_idOkna; }
    void SetIdOkna(int value) { m_idOkna = value; }
    TPmDaneKrytColl *ListaKryteriow() const { return m_listaKryteriow; }
    void SetListaKryteriow(TPmDaneKrytColl *value) { m_listaKryteriow->Assign(value); }
    TStringList *KryteriaAliasyPol() const { return m_kryteriaAliasyPol; }
    void SetKryteriaAliasyPol(TStringList *value) { m_kryteriaAliasyPol->Assign(value); }
    TPmStringList *KryteriaIgnorowane() const { return m_kryteriaIgnorowane; }
    void SetKryteriaIgnorowane(TPmStringList *value) { m_kryteriaIgnorowane->Assign(value); }
    TPmMasterCopyKind MasterCopyKind() const { return m_masterCopyKind; }
    void SetMasterCopyKind(TPmMasterCopyKind value) { m_masterCopyKind = value; }
    TPmDaneKryteriow *MasterData() const { return m_masterData; }
    // Raises PmException when the master is this component or takes its
    // criteria from it; a prepared component takes the new master's criteria.
    void SetMasterData(TPmDaneKryteriow *value);
    QString NazwaTabeli() const { return m_nazwaTabeli; }
    void SetNazwaTabeli(const QString &value) { m_nazwaTabeli = value; }
    bool Prepared() const { return m_prepared; }
    // Switched on, the component prepares; switched off, it drops the
    // master's criteria (neither while loading).
    void SetPrepared(bool value);
    int ZakresIdOd() const { return m_zakresIdOd; }
    void SetZakresIdOd(int value) { m_zakresIdOd = value; }
    int ZakresIdDo() const { return m_zakresIdDo; }
    void SetZakresIdDo(int value) { m_zakresIdDo = value; }

    // Ends loading: a prepared component prepares now.
    void Loaded();

    TPmDaneKryterium *FindByFieldName(const QString &fieldName) const
    {
        return m_listaKryteriow->FindByFieldName(fieldName);
    }
    TPmDaneKryterium *FindById(const QUuid &id) const { return m_listaKryteriow->FindById(id); }
    TPmDaneKryterium *FindByKrytName(const QString &name) const { return m_listaKryteriow->FindByKrytName(name); }
    int FindFirstForCrits() const { return m_listaKryteriow->FindFirstForCrits(); }
    int FindFirstSelected() const { return m_listaKryteriow->FindFirstSelected(); }
    void ChangeFieldName(const QString &oldName, const QString &newName);
    // Deletes every criterion the predicate accepts.
    void DeleteCrits(const std::function<bool(TPmDaneKryterium *)> &predicate);
    // The field's alias: this component's own, else the master's, else the name.
    QString KryteriaAliasPola(const QString &nazwaPola) const;
    // The number of criteria whose field is not ignored.
    int KryteriaIlosc() const;
    bool KryteriumIgnorowane(const QString &nazwaPola) const;
    // Clears the list and adds the criteria's names; while designing with a
    // master the master's names come first, and with addComponentName the
    // component's name heads its own (when it has criteria).
    void GetKryteriaList(TStringList *list, bool doSort, bool addComponentName, bool addObjects,
                         bool skipIgnored) const;
    // Gives each field of the dataset that has a criterion its caption,
    // alignment, requirement, formats and text handlers.
    void SetDataSetFieldsProperties(DataSet *dataSet, bool clearGetText, bool clearSetText) const;
    // Puts the criteria's default values into the dataset's current record.
    void SetDataSetFieldsDefaultValues(DataSet *dataSet) const;
    void PreparatorAdd(const IntfPtr<IPmDaneKryteriowPrepare> &preparator);

    void Notification(QObject *component, TOperation operation) override;

private:
    void Prepare();
    bool Loading() const { return ComponentState().testFlag(csLoading); }
    bool Designing() const { return ComponentState().testFlag(csDesigning); }

    int m_idOkna = 0;
    TPmDaneKrytColl *m_listaKryteriow;
    TStringList *m_kryteriaAliasyPol;
    TPmStringList *m_kryteriaIgnorowane;
    TPmMasterCopyKind m_masterCopyKind = mckAfter;
    TPmDaneKryteriow *m_masterData = nullptr;
    QString m_nazwaTabeli;
    bool m_prepared = true;
    int m_zakresIdOd = 0;
    int m_zakresIdDo = 0;
    IntfPtr<IPmDaneKryteriowPrepare> m_preparator;
};
