/*
 * Holds the criteria that describe data fields: their type, captions, formats, statistic
 * functions, text callbacks and ordering or filtering hooks. Each TPmDaneKryterium lives in a
 * TPmDaneKrytColl, which belongs to a TPmDaneKryteriow component. A component can point to a
 * master through SetMasterData. Prepare then copies the master's criteria in as foreign items,
 * renamed through the field alias list, and runs any registered preparators. While the component
 * carries csLoading, type defaults and statistic checks are skipped; Loaded clears the flag and
 * prepares. SetDataSetFieldsProperties pushes captions, formats and text callbacks onto matching
 * DataSet fields.
 */
#include "Data/PmDaneKryteriow.h"

#include "Core/PmExcept.h"
#include "Data/PmDataTexts.h"
#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/Exceptions.h"

#include <QMetaEnum>

namespace PmKryteriaEnum {

// Each kind becomes one bit shifted by its ordinal, so a kind with ordinal 3 gives 8; sets of
// kinds are then built with bitwise or.
TPmStatisticKindFlag StatisticKindFlag(TPmStatisticKind kind)
{
    return TPmStatisticKindFlag(1 << int(kind));
}

QString TypPolaName(TPmTypPola type)
{
    // A value that is no key of the enum yields a null key, which becomes an empty string rather
    // than an error.
    return QString::fromLatin1(QMetaEnum::fromType<TPmTypPola>().valueToKey(type));
}

QString StatisticKindName(TPmStatisticKind kind)
{
    return QString::fromLatin1(QMetaEnum::fromType<TPmStatisticKind>().valueToKey(kind));
}

// This is the set of statistic kinds a field type allows. SetStatisticFunctions checks requests
// against it, and ApplyTypeDefaults uses it as the starting value.
TPmStatisticKinds StatisticFunctionValues(TPmTypPola type)
{
    using F = TPmStatisticKindFlag;
    switch (type) {
    case tpInteger:
    case tpFloat:
        return F::skSum | F::skAvg | F::skMin | F::skMax;
    case tpBoolean:
        return F::skSum;
    case tpList:
    case tpGraphic:
        return {};
    case tpString:
    case tpDate:
    case tpDateTime:
    case tpLongString:
        return F::skMin | F::skMax;
    }
    // Reached only when the type matches no case, for example an integer cast into TPmTypPola
    // outside its declared values.
    throw PmException(PmDataTexts::STypeNotSupportedInFunction.arg(int(type)).arg(u"StatisticFunctionValues"));
}

} // namespace PmKryteriaEnum

void TPmDaneKryteriowPrepareGroup::Prepare(TPmDaneKryteriow *item)
{
    // Preparators run in the order they were added, which is the order PreparatorAdd keeps.
    for (const IntfPtr<IPmDaneKryteriowPrepare> &preparator : m_items)
        preparator->Prepare(item);
}

// ---------------------------------------------------------------------------
// TPmDaneKryterium

TPmDaneKryterium::TPmDaneKryterium(QObject *collection)
    : TPmCollectionItem(collection)
    , m_valueList(new TStringList)
    , m_getTextDelegate(this)
    , m_setTextDelegate(this)
{
    // A new criterion gets its identifier here, as it is composed in code;
    // a loaded criterion reads its own.
    if (!OwnerLoading())
        m_settings.id = QUuid::createUuid();
}

TPmDaneKryterium::~TPmDaneKryterium()
{
    // Drops the watch on the notepad first, so a notepad destroyed during the rest of teardown
    // cannot call SetNotatnik on this item.
    QObject::disconnect(m_notatnikWatch);
    delete m_valueList;
}

TPmDaneKryteriow *TPmDaneKryterium::Kryteria() const
{
    // Gives null when the item is in no TPmDaneKrytColl, or when that collection has no
    // TPmDaneKryteriow owner.
    const auto *collection = qobject_cast<const TPmDaneKrytColl *>(Collection());
    return collection ? collection->Kryteria() : nullptr;
}

// A free-standing item counts as not loading, so it gets a fresh identifier and type defaults like
// any item built in code.
bool TPmDaneKryterium::OwnerLoading() const
{
    const TPmDaneKryteriow *owner = Kryteria();
    return owner && owner->ComponentState().testFlag(TComponent::csLoading);
}

bool TPmDaneKryterium::OwnerDesigning() const
{
    const TPmDaneKryteriow *owner = Kryteria();
    return owner && owner->ComponentState().testFlag(TComponent::csDesigning);
}

void TPmDaneKryterium::SetExistInNotepads(bool value)
{
    m_settings.existInNotepads = value;
    // Keeps the rule that showInNotepads is only true while existInNotepads is; SetShowInNotepads
    // enforces the same from the other side.
    if (!value)
        m_settings.showInNotepads = false;
}

QString TPmDaneKryterium::Id() const
{
    return GUIDToString(m_settings.id);
}

void TPmDaneKryterium::SetId(const QString &value)
{
    // Blank or whitespace-only text clears the identifier to the null uuid instead of failing.
    if (value.trimmed().isEmpty()) {
        m_settings.id = QUuid();
        return;
    }
    const QUuid id = QUuid::fromString(value.trimmed());
    // Parsing gives a null uuid both for bad text and for the null uuid's own text form. Only the
    // latter is accepted; anything else throws and leaves the identifier as it was.
    if (id.isNull() && value.trimmed() != GUIDToString(QUuid()))
        throw EConvertError(PmDataTexts::SInvalidGuid.arg(value));
    m_settings.id = id;
}

void TPmDaneKryterium::SetIdKryterium(int value)
{
    // The number becomes the uuid's first 32-bit part with every other part zero, so 5 and 6 map
    // to distinct identifiers. Zero or negative input leaves the identifier unchanged.
    if (value > 0)
        m_settings.id = QUuid(uint(value), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void TPmDaneKryterium::SetImageList(QObject *value)
{
    m_settings.imageList = value;
}

void TPmDaneKryterium::SetNotatnik(TCustomNotatnik *value)
{
    // Any watch on the previous notepad is dropped first, so only the current notepad can reset
    // this item.
    QObject::disconnect(m_notatnikWatch);
    m_settings.notatnik = value;
    if (!value) {
        // Without a notepad, poleZrodla has nothing to refer to and is emptied.
        m_settings.poleZrodla.clear();
        return;
    }
    // When the notepad is destroyed the item re-enters this setter with null, which also clears
    // poleZrodla.
    m_notatnikWatch = connect(value, &QObject::destroyed, this, [this] { SetNotatnik(nullptr); });
}

QString TPmDaneKryterium::OrderField() const
{
    // A blank orderField means order by nazwaPola.
    return m_settings.orderField.trimmed().isEmpty() ? m_settings.nazwaPola : m_settings.orderField;
}

void TPmDaneKryterium::SetOrderField(const QString &value)
{
    // A value equal to nazwaPola, ignoring case, is stored as empty so the order keeps following
    // nazwaPola. With nazwaPola "Kod", setting "KOD" clears orderField and OrderField returns
    // "Kod".
    if (value.compare(m_settings.nazwaPola, Qt::CaseInsensitive) == 0)
        m_settings.orderField.clear();
    else
        m_settings.orderField = value;
}

void TPmDaneKryterium::SetShowInNotepads(bool value)
{
    m_settings.showInNotepads = value && m_settings.existInNotepads;
}

void TPmDaneKryterium::SetStatisticFunctions(TPmStatisticKinds value)
{
    // Only checked outside loading; during loading the value is stored as read.
    if (!OwnerLoading()) {
        const TPmStatisticKinds allowed = StatisticFunctionValues(m_settings.typPola);
        for (int kind = skNone; kind <= skMax; ++kind) {
            const TPmStatisticKindFlag flag = StatisticKindFlag(TPmStatisticKind(kind));
            // Every requested kind must be allowed for the current type. For tpBoolean only skSum
            // passes, so asking for skAvg throws and the previous set is kept.
            if (value.testFlag(flag) && !allowed.testFlag(flag))
                throw PmException(PmDataTexts::SStatisticFunctionNotAllowed.arg(
                    StatisticKindName(TPmStatisticKind(kind)), m_settings.nazwaPola, TypPolaName(m_settings.typPola)));
        }
    }
    m_settings.statisticFunctions = value;
}

QString TPmDaneKryterium::TitleCaption() const
{
    // A blank titleCaption falls back to nazwaKryterium, so SetPrefixes and the field setup see
    // the criterion name.
    return m_settings.titleCaption.trimmed().isEmpty() ? m_settings.nazwaKryterium : m_settings.titleCaption;
}

void TPmDaneKryterium::SetTypPola(TPmTypPola value)
{
    m_settings.typPola = value;
    // Loading skips the defaults, so the alignment, formats and statistic functions read from the
    // stream are not overwritten whatever order properties arrive in.
    if (!OwnerLoading())
        ApplyTypeDefaults();
}

void TPmDaneKryterium::ApplyTypeDefaults()
{
    // Resets the statistic functions to every kind the type allows. Settings a case below does not
    // touch keep their values, so a string criterion keeps its old displayFormat.
    m_settings.statisticFunctions = StatisticFunctionValues(m_settings.typPola);
    switch (m_settings.typPola) {
    case tpInteger:
    case tpFloat:
        m_settings.alignment = taRightJustify;
        // The integer display format is applied only while the owner is in design mode.
        if (m_settings.typPola == tpInteger && OwnerDesigning())
            m_settings.displayFormat = QStringLiteral(",0");
        break;
    case tpList:
        m_settings.selectOnly = true;
        break;
    case tpGraphic:
        m_settings.showInCritList = false;
        m_settings.alignment = taCenter;
        break;
    case tpBoolean:
        m_settings.alignment = taCenter;
        break;
    case tpString:
    case tpLongString:
        m_settings.alignment = taLeftJustify;
        break;
    case tpDate:
        m_settings.alignment = taLeftJustify;
        m_settings.displayFormat = QStringLiteral("yyyy-mm-dd");
        break;
    case tpDateTime:
        m_settings.alignment = taLeftJustify;
        m_settings.displayFormat = QStringLiteral("yyyy-mm-dd hh:nn");
        break;
    }
}

void TPmDaneKryterium::SetValueList(TStringList *value)
{
    // The item keeps its own list, created in the constructor and deleted in the destructor; the
    // argument's entries are assigned into it and the argument stays with the caller.
    m_valueList->Assign(value);
}

bool TPmDaneKryterium::VisibleInGrid() const
{
    // A criterion with a nazwaTabeliSkoj, or one that cannot be selected, is kept out of the grid.
    return m_settings.nazwaTabeliSkoj.isEmpty() && m_settings.canSelect;
}

QString TPmDaneKryterium::DisplayName() const
{
    return m_settings.nazwaKryterium.isEmpty() ? m_settings.nazwaPola : m_settings.nazwaKryterium;
}

bool TPmDaneKryterium::HasGetTextSupport() const
{
    // SetDataSetFieldsProperties uses this to decide whether to install a get-text callback on the
    // field. A list type always needs one, to turn the stored index into text.
    return FieldGetTextDelegate() || m_settings.typPola == tpList || bool(OnGetText);
}

bool TPmDaneKryterium::HasSetTextSupport() const
{
    return FieldSetTextDelegate() || bool(OnSetText);
}

void TPmDaneKryterium::FieldGetTextSupport(Field &sender, QString &text, bool displayText) const
{
    // A delegate sees the text the field would show, as it does in a
    // field definition.
    text = sender.TextDefault(displayText);
    if (TPmFieldGetTextDelegate *delegate = FieldGetTextDelegate())
        delegate->GetText(&sender, text, displayText);
    // For a list type the index text replaces whatever the delegate produced, and OnGetText is not
    // called.
    if (m_settings.typPola == tpList)
        text = ListText(sender);
    else if (OnGetText)
        OnGetText(sender, text, displayText);
}

QString TPmDaneKryterium::ListText(const Field &field) const
{
    // A null field shows as empty text rather than being treated as index 0.
    if (field.IsNull())
        return {};
    const int index = field.AsInteger();
    // Out-of-range indexes show SZlaWartosc. With three entries, 2 gives the third string, while 3
    // or -1 give SZlaWartosc.
    if (index < 0 || index >= m_valueList->Count())
        return PmDataTexts::SZlaWartosc;
    return m_valueList->Strings(index);
}

void TPmDaneKryterium::FieldSetTextSupport(Field &sender, const QString &text) const
{
    // Both the delegate and OnSetText run when both are set, the delegate first.
    if (TPmFieldSetTextDelegate *delegate = FieldSetTextDelegate())
        delegate->SetText(&sender, text);
    if (OnSetText)
        OnSetText(sender, text);
}

TPmDataItemObjectPrepareByProcBase::TPmDataItemObjectPrepareByProcBase(const QMetaObject *objectClass, TProc proc)
    : m_objectClass(objectClass), m_proc(std::move(proc))
{
}

void TPmDataItemObjectPrepareByProcBase::Prepare(TObject *item, QObject *object)
{
    auto *criterion = dynamic_cast<TPmDaneKryterium *>(item);
    // Does nothing unless a procedure is set, the item is a criterion, and the object is non-null
    // and its class inherits the configured one.
    if (m_proc && criterion && object && object->metaObject()->inherits(m_objectClass))
        m_proc(criterion, object);
}

void TPmDaneKryterium::PrepareObject(QObject *object)
{
    if (m_objectPreparator)
        m_objectPreparator->Prepare(this, object);
}

void TPmDaneKryterium::PrepareOrderValue(QString &value, bool ascending)
{
    // A handler takes over completely and receives the sort direction; without one the value
    // becomes OrderField and the direction is not used.
    if (OnGetOrderValue)
        OnGetOrderValue(this, value, ascending);
    else
        value = OrderField();
}

void TPmDaneKryterium::PrepareWhereValue(QString &value)
{
    // Without a handler the caller's value is left as it was.
    if (OnGetWhereValue)
        OnGetWhereValue(this, value);
}

void TPmDaneKryterium::SetPrefixes(const QString &namePrefix, const QString &titlePrefix,
                                   const QString &titleSeparator, const QString &nameSeparator)
{
    // Adds the separator only to a non-empty prefix that does not already end with it, so "A."
    // with "." stays "A.".
    const auto withSeparator = [](QString prefix, const QString &separator) {
        if (!prefix.isEmpty() && !prefix.endsWith(separator))
            prefix += separator;
        return prefix;
    };
    const QString names = withSeparator(namePrefix, nameSeparator);
    // A missing title prefix falls back to the name prefix.
    const QString titles = withSeparator(titlePrefix.isEmpty() ? namePrefix : titlePrefix, titleSeparator);
    // titleCaption gets its own prefix only when title and name prefixes differ or a caption was
    // set. TitleCaption is read before nazwaKryterium changes, so the prefix is not doubled. With
    // prefix "A", separators " - " and ".", and name "X", the name becomes "A.X" and the caption
    // "A - X".
    if (names != titles || titleSeparator != nameSeparator || !m_settings.titleCaption.trimmed().isEmpty())
        m_settings.titleCaption = titles + TitleCaption();
    m_settings.nazwaKryterium = names + m_settings.nazwaKryterium;
}

bool TPmDaneKryterium::Ignorowane() const
{
    const TPmDaneKryteriow *owner = Kryteria();
    // Ignored means the owner's ignore list holds this criterion's nazwaPola; an item without an
    // owner is never ignored.
    return owner && owner->KryteriumIgnorowane(m_settings.nazwaPola);
}

void TPmDaneKryterium::AssignTo(TPersistent *dest) const
{
    // Other destinations are handed to the base class.
    auto *criterion = qobject_cast<TPmDaneKryterium *>(dest);
    if (!criterion) {
        TPmCollectionItem::AssignTo(dest);
        return;
    }
    criterion->m_settings = m_settings;
    // The notepad goes through its setter so the copy also watches for the notepad's destruction.
    // The object preparator is not copied here; CopyValues sets it separately.
    criterion->SetNotatnik(m_settings.notatnik);
    criterion->m_valueList->Assign(m_valueList);
    criterion->SetFieldGetTextDelegate(FieldGetTextDelegate());
    criterion->SetFieldSetTextDelegate(FieldSetTextDelegate());
    criterion->OnGetOrderValue = OnGetOrderValue;
    criterion->OnGetWhereValue = OnGetWhereValue;
    criterion->OnGetText = OnGetText;
    criterion->OnSetText = OnSetText;
    criterion->m_foreign = m_foreign;
}

// ---------------------------------------------------------------------------
// TPmDaneKrytColl

TPmDaneKrytColl::TPmDaneKrytColl(QObject *owner)
    : TPmCollectionGeneric<TPmDaneKryterium>(owner)
{
}

TPmDaneKryteriow *TPmDaneKrytColl::Kryteria() const
{
    // Null when the owner is not a TPmDaneKryteriow.
    return qobject_cast<TPmDaneKryteriow *>(GetOwner());
}

TPmDaneKryterium *TPmDaneKrytColl::Add(const QString &fieldName, const QString &name, TPmTypPola typPola,
                                       const QString &id)
{
    TPmDaneKryterium *criterion = Add();
    // If any setter throws, for example SetId on bad text, the new item is deleted and the error
    // rethrown, so no half-built criterion stays in the collection.
    try {
        criterion->SetNazwaPola(fieldName);
        criterion->SetNazwaKryterium(name);
        criterion->SetId(id);
        criterion->SetTypPola(typPola);
    } catch (...) {
        delete criterion;
        throw;
    }
    return criterion;
}

TPmDaneKryterium *TPmDaneKrytColl::FindLast(const std::function<bool(const TPmDaneKryterium *)> &condition) const
{
    // Scans from the end, so when several criteria match, the last one is returned.
    for (int i = Count() - 1; i >= 0; --i)
        if (condition(Items(i)))
            return Items(i);
    return nullptr;
}

int TPmDaneKrytColl::FindFirst(const std::function<bool(const TPmDaneKryterium *)> &condition) const
{
    // Unlike FindLast this returns the index of the first match, or -1 when none matches.
    for (int i = 0; i < Count(); ++i)
        if (condition(Items(i)))
            return i;
    return -1;
}

TPmDaneKryterium *TPmDaneKrytColl::FindByFieldName(const QString &fieldName) const
{
    return FindLast([&](const TPmDaneKryterium *criterion) {
        // Field names match ignoring case, while FindByKrytName compares criterion names exactly.
        return criterion->NazwaPola().compare(fieldName, Qt::CaseInsensitive) == 0;
    });
}

TPmDaneKryterium *TPmDaneKrytColl::FindById(const QUuid &id) const
{
    return FindLast([&](const TPmDaneKryterium *criterion) { return criterion->IdGuid() == id; });
}

TPmDaneKryterium *TPmDaneKrytColl::FindByKrytName(const QString &name) const
{
    return FindLast([&](const TPmDaneKryterium *criterion) { return criterion->NazwaKryterium() == name; });
}

int TPmDaneKrytColl::IndexOfByFieldName(const QString &fieldName) const
{
    const TPmDaneKryterium *criterion = FindByFieldName(fieldName);
    // Gives the index of the last criterion with that field name, or -1 when there is none.
    return criterion ? criterion->Index() : -1;
}

int TPmDaneKrytColl::FindFirstForCrits() const
{
    return FindFirst([](const TPmDaneKryterium *criterion) {
        return criterion->ShowInCritList() && !criterion->Ignorowane();
    });
}

int TPmDaneKrytColl::FindFirstSelected() const
{
    return FindFirst([](const TPmDaneKryterium *criterion) {
        return criterion->CanSelect() && !criterion->Ignorowane();
    });
}

void TPmDaneKrytColl::AddKryteriaToList(TStringList *list, bool doSort, bool addObjects, bool skipIgnored) const
{
    for (TPmDaneKryterium *criterion : *this) {
        // With doSort, criteria that have a nazwaTabeliSkoj are left out; with skipIgnored,
        // ignored ones are too. The list is appended to, not cleared.
        if ((doSort && !criterion->NazwaTabeliSkoj().isEmpty()) || (skipIgnored && criterion->Ignorowane()))
            continue;
        list->AddObject(criterion->NazwaKryterium(), addObjects ? criterion : nullptr);
    }
}

void TPmDaneKrytColl::CopyValues(const TPmDaneKrytColl *from, TPmMasterCopyKind kind)
{
    // Earlier copies go first, so repeated preparation does not stack duplicates.
    DeleteForeign();
    const TPmDaneKryteriow *owner = Kryteria();
    int copied = 0;
    for (const TPmDaneKryterium *source : *from) {
        // A criterion whose identifier is already here is skipped, so an own criterion with the
        // master's identifier takes its place. With master items A, B and C where B's identifier
        // exists locally, mckBefore puts A at 0 and C at 1.
        if (FindById(source->IdGuid()))
            continue;
        TPmDaneKryterium *copy = Add();
        copy->Assign(source);
        copy->SetObjectPreparator(source->ObjectPreparator());
        // Placed after the copies before it rather than at the master's
        // index, which a criterion left out would point into this
        // component's own ones.
        if (kind == mckBefore)
            copy->SetIndex(copied);
        ++copied;
        copy->SetForeign(true);
        // Copies are renamed through the alias list, which also consults the master chain.
        if (owner)
            copy->SetNazwaPola(owner->KryteriaAliasPola(copy->NazwaPola()));
    }
}

void TPmDaneKrytColl::DeleteForeign()
{
    // Deletes from the end so removals do not shift items not yet visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Foreign())
            Delete(i);
}

void TPmDaneKrytColl::ShowDefaultClear()
{
    for (TPmDaneKryterium *criterion : *this)
        criterion->SetShowDefault(false);
}

void TPmDaneKrytColl::ShowDefaultSetByFieldName(const QString &fieldName, bool value)
{
    // Only the last criterion with that field name is changed.
    if (TPmDaneKryterium *criterion = FindByFieldName(fieldName))
        criterion->SetShowDefault(value);
}

void TPmDaneKrytColl::ShowDefaultSetByFieldNames(std::initializer_list<QString> fieldNames, bool value)
{
    for (const QString &fieldName : fieldNames)
        ShowDefaultSetByFieldName(fieldName, value);
}

namespace {

// The owning component's name, or the owner's class name when it is no component.
QString OwnerNameOf(const TPmDaneKrytColl *collection)
{
    if (const TPmDaneKryteriow *owner = collection->Kryteria())
        return owner->Name();
    const QObject *owner = collection->GetOwner();
    return owner ? QString::fromLatin1(owner->metaObject()->className()) : QString();
}

} // namespace

void TPmDaneKrytColl::TestIdAgainst(const TPmDaneKryterium *criterion, const TPmDaneKrytColl *other) const
{
    for (int j = 0; j < other->Count(); ++j) {
        const TPmDaneKryterium *candidate = other->Items(j);
        // Any other item with the same identifier fails; the message carries the duplicate's index
        // in the collection searched.
        if (candidate != criterion && candidate->IdGuid() == criterion->IdGuid())
            throw PmException(PmDataTexts::SCriterionIdDuplicate.arg(criterion->NazwaKryterium(), OwnerNameOf(other))
                                  .arg(j));
    }
}

void TPmDaneKrytColl::TestCrits() const
{
    for (int i = 0; i < Count(); ++i) {
        const TPmDaneKryterium *criterion = Items(i);
        // The name is checked first because the later messages identify the criterion by it.
        if (criterion->NazwaKryterium().trimmed().isEmpty())
            throw PmException(PmDataTexts::SCriterionNameMissing.arg(i));
        if (criterion->NazwaPola().trimmed().isEmpty())
            throw PmException(PmDataTexts::SCriterionFieldMissing.arg(criterion->NazwaKryterium()));
        TestIdAgainst(criterion, this);
        // A foreign criterion is a copy of a master's: its identifier is the
        // master's by construction.
        if (criterion->Foreign())
            continue;
        // Climbs every master up the chain; SetMasterData rejects cycles, so the walk ends.
        for (const TPmDaneKryteriow *master = Kryteria() ? Kryteria()->MasterData() : nullptr; master;
             master = master->MasterData())
            TestIdAgainst(criterion, master->ListaKryteriow());
    }
}

// ---------------------------------------------------------------------------
// TPmDaneKryteriow

TPmDaneKryteriow::TPmDaneKryteriow(QObject *owner)
    : TComponent(owner)
    , m_listaKryteriow(new TPmDaneKrytColl(this))
    , m_kryteriaAliasyPol(new TStringList)
    , m_kryteriaIgnorowane(new TPmStringList)
{
}

TPmDaneKryteriow::~TPmDaneKryteriow()
{
    delete m_listaKryteriow;
    delete m_kryteriaAliasyPol;
    delete m_kryteriaIgnorowane;
}

void TPmDaneKryteriow::SetMasterData(TPmDaneKryteriow *value)
{
    if (value == m_masterData)
        return;
    // Walks the proposed master's chain before changing anything. Making A the master of B while
    // A's chain already reaches B throws, and the old master stays in place.
    for (const TPmDaneKryteriow *master = value; master; master = master->MasterData())
        if (master == this)
            throw PmException(PmDataTexts::SMasterDataCycle.arg(Name(), value->Name()));
    // Free notification moves to the new master, so Notification can clear the pointer if that
    // master is removed.
    if (m_masterData)
        RemoveFreeNotification(m_masterData, this);
    m_masterData = value;
    if (m_masterData)
        FreeNotification(m_masterData, this);
    // An already prepared component is prepared again against the new master right away, except
    // during loading, where Loaded does it.
    if (m_prepared && !Loading())
        Prepare();
}

void TPmDaneKryteriow::SetPrepared(bool value)
{
    if (value == m_prepared)
        return;
    m_prepared = value;
    // During loading only the flag is stored; Loaded prepares later.
    if (Loading())
        return;
    if (value)
        Prepare();
    else
        m_listaKryteriow->DeleteForeign();
}

void TPmDaneKryteriow::Loaded()
{
    // The loading flag is cleared before Prepare, so Prepare and the items it creates see the
    // component as loaded.
    SetComponentState(ComponentState() & ~TComponentState(csLoading));
    if (m_prepared)
        Prepare();
}

void TPmDaneKryteriow::Prepare()
{
    // In design mode foreign copies are neither made nor removed; GetKryteriaList lists the
    // master's criteria there instead.
    if (!Designing()) {
        if (m_masterData) {
            // The master is prepared first, so copies it took from its own master are passed on
            // down the chain.
            m_masterData->SetPrepared(true);
            m_listaKryteriow->CopyValues(m_masterData->ListaKryteriow(), m_masterCopyKind);
        } else {
            m_listaKryteriow->DeleteForeign();
        }
    }
    // The preparator runs in every mode, after any copying.
    if (m_preparator)
        m_preparator->Prepare(this);
}

void TPmDaneKryteriow::Notification(QObject *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Only the removal of the current master matters here.
    if (operation != TOperation::opRemove || component != m_masterData)
        return;
    m_masterData = nullptr;
    // With the master gone, preparing again removes its foreign copies.
    if (m_prepared && !Loading())
        Prepare();
}

void TPmDaneKryteriow::ChangeFieldName(const QString &oldName, const QString &newName)
{
    if (TPmDaneKryterium *criterion = FindByFieldName(oldName))
        criterion->SetNazwaPola(newName);
}

void TPmDaneKryteriow::DeleteCrits(const std::function<bool(TPmDaneKryterium *)> &predicate)
{
    // Backwards, so deleting an item does not shift the ones still to be tested.
    for (int i = m_listaKryteriow->Count() - 1; i >= 0; --i)
        if (predicate(m_listaKryteriow->Items(i)))
            m_listaKryteriow->Delete(i);
}

QString TPmDaneKryteriow::KryteriaAliasPola(const QString &nazwaPola) const
{
    // Entries have the form name=value: with "Kod=Symbol" here, "Kod" gives "Symbol". Without an
    // entry the master chain is asked, and the name comes back unchanged at its end.
    const int own = m_kryteriaAliasyPol->IndexOfName(nazwaPola);
    if (own >= 0)
        return m_kryteriaAliasyPol->ValueFromIndex(own);
    return m_masterData ? m_masterData->KryteriaAliasPola(nazwaPola) : nazwaPola;
}

int TPmDaneKryteriow::KryteriaIlosc() const
{
    int count = 0;
    for (const TPmDaneKryterium *criterion : *m_listaKryteriow)
        if (!KryteriumIgnorowane(criterion->NazwaPola()))
            ++count;
    return count;
}

bool TPmDaneKryteriow::KryteriumIgnorowane(const QString &nazwaPola) const
{
    return m_kryteriaIgnorowane->IndexOf(nazwaPola) >= 0;
}

void TPmDaneKryteriow::GetKryteriaList(TStringList *list, bool doSort, bool addComponentName, bool addObjects,
                                       bool skipIgnored) const
{
    list->Clear();
    // In design mode the master's entries come first; that nested call also clears the list.
    if (Designing() && m_masterData)
        m_masterData->GetKryteriaList(list, doSort, addComponentName, addObjects, skipIgnored);
    // The component name goes in as a heading line only when there are own criteria to follow.
    if (addComponentName && m_listaKryteriow->Count() > 0)
        list->Add(Name());
    m_listaKryteriow->AddKryteriaToList(list, doSort, addObjects, skipIgnored);
}

void TPmDaneKryteriow::SetDataSetFieldsProperties(DataSet *dataSet, bool clearGetText, bool clearSetText) const
{
    for (int i = dataSet->FieldCount() - 1; i >= 0; --i) {
        Field *field = dataSet->Fields().at(i);
        TPmDaneKryterium *criterion = FindByFieldName(field->FieldName());
        if (!criterion)
            continue;
        // The field may outlive the criterion: it then shows its own text.
        const QPointer<TPmDaneKryterium> source(criterion);
        if (criterion->HasGetTextSupport())
            field->OnGetText = [source](Field &sender, QString &text, bool displayText) {
                if (source)
                    source->FieldGetTextSupport(sender, text, displayText);
                else
                    text = sender.TextDefault(displayText);
            };
        else if (clearGetText)
            field->OnGetText = nullptr;
        if (criterion->HasSetTextSupport())
            field->OnSetText = [source](Field &sender, const QString &text) {
                if (source)
                    source->FieldSetTextSupport(sender, text);
                else
                    sender.SetTextDefault(text);
            };
        else if (clearSetText)
            field->OnSetText = nullptr;
        field->SetDisplayLabel(criterion->TitleCaption());
        field->SetAlignment(criterion->Alignment());
        field->SetRequired(criterion->Required());
        // Date-time fields take only the display format; numeric fields take both display and edit
        // formats.
        if (field->IsDateTime())
            field->SetDisplayFormat(criterion->DisplayFormat());
        if (field->IsNumeric()) {
            field->SetDisplayFormat(criterion->DisplayFormat());
            field->SetEditFormat(criterion->EditFormat());
        }
    }
}

void TPmDaneKryteriow::SetDataSetFieldsDefaultValues(DataSet *dataSet) const
{
    for (const TPmDaneKryterium *criterion : *m_listaKryteriow) {
        Field *field = dataSet->FindField(criterion->NazwaPola());
        // Criteria without an assigned default, or without a matching field, leave the data set
        // alone.
        if (field && !criterion->DefaultValue().IsUnassigned())
            field->SetValue(criterion->DefaultValue());
    }
}

void TPmDaneKryteriow::PreparatorAdd(const IntfPtr<IPmDaneKryteriowPrepare> &preparator)
{
    // A single preparator is stored directly. The second one wraps the first in a group, so with
    // P1, P2 and P3 added they run in that order.
    if (!m_preparator) {
        m_preparator = preparator;
        return;
    }
    IntfPtr<IPmDaneKryteriowPrepareGroup> group;
    if (!Supports(m_preparator, group)) {
        group = new TPmDaneKryteriowPrepareGroup;
        group->Add(m_preparator);
        m_preparator = group;
    }
    group->Add(preparator);
}
