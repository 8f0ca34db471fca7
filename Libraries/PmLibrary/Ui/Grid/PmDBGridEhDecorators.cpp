/*
 * Decorators that decide, cell by cell, whether a grid cell is restyled (font, font colour,
 * background) from its column, draw state and the current record of the grid's dataset. A plain
 * decorator checks a field-name range and a condition, then passes the cell to view params that
 * hold one text decorator per cell state, the state being worked out by CellStateOf. A group runs
 * its items in collection order and may stop after one that handled the cell; a case decorator
 * reads one value from an evaluator and styles the cell with the first active item whose value
 * equals it. A data-link activity notification makes conditions and evaluators unprepare. The
 * start-up and final functions register and unregister these classes in selectable class lists
 * under display names.
 */
#include "Ui/Grid/PmDBGridEhDecorators.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "DbWidgets/DataSetTableModel.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/Exceptions.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/PmUiTexts.h"

#include <algorithm>

// The grid is the column's host cast to TDBGridEh; a host of any other class gives null, which the
// callers below treat as no data.
TDBGridEh *GridOfColumn(const TColumnEh &column)
{
    return dynamic_cast<TDBGridEh *>(column.Host());
}

::DataSet *DataSetOfGrid(const TDBGridEh *grid)
{
    // The dataset is returned only for an existing grid whose data link is active, so callers
    // never read fields through an inactive link; in every other case the result is null.
    return grid && grid->DataLinkActive() ? grid->GetDataSet() : nullptr;
}

// ------------------------------------------------------------------ conditions

TPmDbGridEhFieldConditionBase::TPmDbGridEhFieldConditionBase(const QString &fieldName, bool negative)
    : m_fieldName(fieldName), m_negative(negative)
{
}

// Negative() flips the test: with the field at 1, the result is true when Negative is false and
// false when it is true; a value of 0 or -3 gives the reverse. Without a dataset the result is
// false whatever Negative is.
bool TPmDbGridEhBoolIntFieldCondition::ValidCondition(TColumnEh &column, TGridDrawState)
{
    const ::DataSet *dataSet = DataSetOfGrid(GridOfColumn(column));
    if (!dataSet)
        return false;
    return (dataSet->FieldByName(FieldName())->AsInteger() > 0) != Negative();
}

TPmDbGridEhDataSetConditionAdapter::TPmDbGridEhDataSetConditionAdapter(const IntfPtr<IPmDataSetCondition> &condition)
    : m_condition(condition)
{
}

bool TPmDbGridEhDataSetConditionAdapter::ValidCondition(TColumnEh &column, TGridDrawState)
{
    const ::Field *field = column.GetField();
    // The wrapped condition is checked against the dataset of the column's own field; a null
    // condition, a column without a field, or a field without a dataset all give false.
    return m_condition && field && field->GetDataSet() && m_condition->Check(field->GetDataSet());
}

// ----------------------------------------------------------------------- range

TPmDBGridEhDecoratorRange::TPmDBGridEhDecoratorRange(QObject *owner)
    : TPmPersistent(owner), m_columnsList(std::make_unique<TStringList>())
{
    // Case-insensitive, so IndexOf in ValidRange finds a column named "KWOTA" when the list holds
    // "Kwota".
    m_columnsList->SetCaseSensitive(false);
}

TPmDBGridEhDecoratorRange::~TPmDBGridEhDecoratorRange() = default;

void TPmDBGridEhDecoratorRange::SetColumnsList(const TStringList *fieldNames)
{
    // A null list empties the range.
    SetFieldNames(fieldNames ? fieldNames->ToStringList() : QStringList());
}

void TPmDBGridEhDecoratorRange::SetFieldNames(const QStringList &fieldNames)
{
    // The list is rebuilt from scratch in case-insensitive order, so names not passed in are
    // dropped.
    QStringList sorted = fieldNames;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_columnsList->BeginUpdate();
    m_columnsList->Clear();
    for (const QString &fieldName : sorted)
        m_columnsList->Add(fieldName);
    m_columnsList->EndUpdate();
}

bool TPmDBGridEhDecoratorRange::ValidRange(const TColumnEh &column) const
{
    // A row range matches every column; otherwise only columns whose field name is listed, so a
    // column range with an empty list matches nothing.
    return m_kind == gdrkRow || m_columnsList->IndexOf(column.FieldName()) >= 0;
}

// ----------------------------------------------------------------- view params

TPmCellState CellStateOf(const TColumnEh &column, TGridDrawState state, int row)
{
    // The order of the checks sets the precedence: the focused cell of a focused grid is
    // highlighted, the current cell of an unfocused grid is current, then rows whose bookmark is
    // selected, then the column and row selection marks.
    const TDBGridEh *grid = GridOfColumn(column);
    const bool gridFocused = grid && grid->hasFocus();
    if (state.testFlag(gdFocused) && gridFocused)
        return cstHighlight;
    if (state.testFlag(gdCurrent) && !gridFocused)
        return cstCurrent;
    const auto *pmGrid = dynamic_cast<const TPmDBGridEh *>(grid);
    // When the grid is not a TPmDBGridEh the cast gives null, so this returns cstNormal just as
    // for an inactive data link.
    if (!DataSetOfGrid(pmGrid))
        return cstNormal;
    const DataSetTableModel &model = *pmGrid->Model();
    // A negative row skips the bookmark lookup, and the count test skips it when nothing is
    // selected.
    if (row >= 0 && pmGrid->SelectedRows().Count() > 0 && pmGrid->SelectedRows().Contains(model.BookmarkOfRow(row)))
        return cstSelected;
    // The column matches only when the selected section maps to this very column object.
    const bool currentColumn = pmGrid->ColumnOfSection(pmGrid->SelectedIndex()) == &column;
    const bool currentRecord = row >= 0 && row == model.CurrentRow();
    // With column selection shown, every cell of the current column outside the current record is
    // current; the next test does the same for the current record's row, and the cell at both is
    // current only while the grid lacks focus.
    if (pmGrid->ShowColSelection() && currentColumn && !currentRecord)
        return cstCurrent;
    if (pmGrid->ShowRowSelection() && currentRecord && !currentColumn)
        return cstCurrent;
    if (currentColumn && currentRecord && !gridFocused)
        return cstCurrent;
    return cstNormal;
}

TPmDbGridEhCellViewParams::TPmDbGridEhCellViewParams(QObject *owner) : TPmCustomDbGridEhCellViewParams(owner)
{
    // One text decorator for each cell state, each created with this object as owner.
    for (auto &params : m_params)
        params = std::make_unique<TPmTextDecorator>(this);
}

TPmDbGridEhCellViewParams::~TPmDbGridEhCellViewParams() = default;

void TPmDbGridEhCellViewParams::GetCellParams(TColumnEh &column, TPmDecoratedCell &cell) const
{
    // The cell's state picks which decorator writes into the cell's font, font colour and
    // background.
    GetParams(CellStateOf(column, cell.State, cell.Row))->SetDecorator(cell.Font, cell.FontColor, cell.Background);
}

void TPmDbGridEhCellViewParams::AssignTo(TPersistent *dest) const
{
    // A target of another class falls back to the base AssignTo; a target of the same class gets
    // each per-state decorator copied by index.
    auto *other = qobject_cast<TPmDbGridEhCellViewParams *>(dest);
    if (!other) {
        TPmCustomDbGridEhCellViewParams::AssignTo(dest);
        return;
    }
    for (size_t i = 0; i < m_params.size(); ++i)
        other->m_params[i]->Assign(m_params[i].get());
}

// ------------------------------------------------------------------- decorator

TPmDBGridEhDecorator::TPmDBGridEhDecorator(QObject *owner)
    : TPmCustomDBGridEhDecorator(owner)
    , m_condition(this)
    , m_range(std::make_unique<TPmDBGridEhDecoratorRange>(this))
    , m_viewParams(this)
{
    // A standard view-params object is installed at construction, so ViewParams() has a value
    // until one is set.
    m_viewParams.Adopt(new TPmDbGridEhCellViewParams(this));
}

void TPmDBGridEhDecorator::SetDataSetCondition(const IntfPtr<IPmDataSetCondition> &condition)
{
    // A null condition is refused with an exception that names the argument.
    if (!condition)
        throw Exception(PmUiTexts::SArgumentNil.arg(QStringLiteral("ADataSetCondition")));
    SetConditionRef(new TPmDbGridEhDataSetConditionAdapter(condition));
}

TPmDBGridEhDecorator *TPmDBGridEhDecorator::PrepareWithFontDecorator(
    const TPmFontDecorator &fontDecorator, const QStringList &fieldNames, TPmCellStates states,
    TPmCustomDBGridEhDecoratorCondition *condition)
{
    // With no condition given, an always-true condition is used, so every record in the range is
    // styled.
    SetConditionRef(condition ? condition : new TPmDBGridEhDecoratorConditionAlwaysTrue);
    m_range->SetFieldNames(fieldNames);
    // An empty name list styles the whole row; {"Kwota"} gives a column range that styles only the
    // Kwota cells.
    m_range->SetKind(fieldNames.isEmpty() ? gdrkRow : gdrkColumn);
    // New view params replace any earlier ones, so states that are not chosen keep the default
    // decorators.
    auto *params = new TPmDbGridEhCellViewParams(this);
    SetViewParamsRef(params);
    for (const TPmCellState state : {cstNormal, cstSelected, cstCurrent, cstHighlight}) {
        // Each state is an enum index and its flag is the bit at that index: a state of value 2 is
        // selected by bit 4.
        if (!states.testFlag(TPmCellStateFlag(1 << state)))
            continue;
        params->GetParams(state)->SetFontClass(&TPmFontDecorator::staticMetaObject);
        params->GetParams(state)->SetFont(&const_cast<TPmFontDecorator &>(fontDecorator));
    }
    return this;
}

TPmDBGridEhDecorator *TPmDBGridEhDecorator::PrepareWithFontDecorator(TFont::TFontStyles addStyles, int sizeChange,
                                                                     const QStringList &fieldNames,
                                                                     TPmCellStates states,
                                                                     TPmCustomDBGridEhDecoratorCondition *condition)
{
    TPmFontDecorator fontDecorator;
    // Each requested style gets dvAdd and every other style dvNone.
    const auto added = [&](TFont::TFontStyle style) { return addStyles.testFlag(style) ? dvAdd : dvNone; };
    fontDecorator.SetStyleBold(added(TFont::fsBold));
    fontDecorator.SetStyleItalic(added(TFont::fsItalic));
    fontDecorator.SetStyleUnderline(added(TFont::fsUnderline));
    fontDecorator.SetStyleStrikeOut(added(TFont::fsStrikeOut));
    // The size change is stored with kind skChange, not as a plain size.
    fontDecorator.SetSize(sizeChange);
    fontDecorator.SetSizeKind(skChange);
    // No states given means all four states.
    return PrepareWithFontDecorator(fontDecorator, fieldNames, states ? states : AllCellStates, condition);
}

namespace {

TPmCustomDBGridEhDecoratorCondition *AdapterOf(const IntfPtr<IPmDataSetCondition> &condition)
{
    // A null interface yields null, which the overload called with it then replaces by the
    // always-true condition.
    return condition ? new TPmDbGridEhDataSetConditionAdapter(condition) : nullptr;
}

} // namespace

TPmDBGridEhDecorator *TPmDBGridEhDecorator::PrepareWithFontDecorator(const TPmFontDecorator &fontDecorator,
                                                                     const QStringList &fieldNames,
                                                                     TPmCellStates states,
                                                                     const IntfPtr<IPmDataSetCondition> &condition)
{
    return PrepareWithFontDecorator(fontDecorator, fieldNames, states, AdapterOf(condition));
}

TPmDBGridEhDecorator *TPmDBGridEhDecorator::PrepareWithFontDecorator(TFont::TFontStyles addStyles, int sizeChange,
                                                                     const QStringList &fieldNames,
                                                                     TPmCellStates states,
                                                                     const IntfPtr<IPmDataSetCondition> &condition)
{
    return PrepareWithFontDecorator(addStyles, sizeChange, fieldNames, states, AdapterOf(condition));
}

bool TPmDBGridEhDecorator::GetCellParams(TColumnEh &column, TPmDecoratedCell &cell)
{
    // The range is checked before the condition. A cell that passes counts as handled even when
    // there are no view params, so a group can still stop on it.
    if (!m_range->ValidRange(column) || !Condition() || !Condition()->ValidCondition(column, cell.State))
        return false;
    if (ViewParams())
        ViewParams()->GetCellParams(column, cell);
    return true;
}

void TPmDBGridEhDecorator::ObserverNotification(QObject *, const QString &message, const IntfPtr<IInterface> &)
{
    // Only a data-link activity change reaches the condition, which then unprepares; every other
    // message is ignored.
    if (message == DataLinkActiveChanged && Condition())
        Condition()->Unprepare();
}

// ----------------------------------------------------------------------- group

TPmDBGridEhDecoratorItem::TPmDBGridEhDecoratorItem(QObject *collection)
    : TPmCollectionItemID(collection), m_decorator(this)
{
    // A new item takes the default decorator class name of its collection, but only when the
    // collection is a TPmDBGridEhDecoratorsColl and that name is set.
    if (auto *owner = qobject_cast<TPmDBGridEhDecoratorsColl *>(collection);
        owner && !owner->DecoratorDefaultClassName.isEmpty())
        SetDecoratorClassName(owner->DecoratorDefaultClassName);
}

QString TPmDBGridEhDecoratorItem::DisplayName() const
{
    return m_name.isEmpty() ? TPmCollectionItemID::DisplayName() : m_name;
}

void TPmDBGridEhDecoratorItem::ObserverNotification(QObject *notifier, const QString &message,
                                                    const IntfPtr<IInterface> &data)
{
    // Only decorators that implement the listener interface receive the notification.
    if (auto *listener = qobject_cast<IPmObserverListener *>(Decorator()))
        listener->ObserverNotification(notifier, message, data);
}

TPmDBGridEhDecoratorItem *TPmDBGridEhDecoratorsColl::Add(TPmCustomDBGridEhDecorator *decorator, const QString &name,
                                                         bool active)
{
    TPmDBGridEhDecoratorItem *item = Add();
    item->SetDecoratorRef(decorator);
    item->SetName(name);
    item->SetActive(active);
    return item;
}

bool TPmDBGridEhDecoratorsColl::GetCellParams(TColumnEh &column, TPmDecoratedCell &cell) const
{
    // Every active item runs in order, so later items can overwrite what earlier ones set. With A
    // handled, B handled and breaking, and C after them, A and B apply and C is skipped; the
    // result is true if any item handled the cell.
    bool handled = false;
    for (int i = 0; i < Count(); ++i) {
        TPmDBGridEhDecoratorItem *item = Items(i);
        if (!item->Active() || !item->Decorator() || !item->Decorator()->GetCellParams(column, cell))
            continue;
        handled = true;
        if (item->BreakIfHandled())
            break;
    }
    return handled;
}

TPmDBGridEhDecoratorGroup::TPmDBGridEhDecoratorGroup(QObject *owner)
    : TPmCustomDBGridEhDecorator(owner), m_collection(std::make_unique<TPmDBGridEhDecoratorsColl>(this))
{
}

bool TPmDBGridEhDecoratorGroup::GetCellParams(TColumnEh &column, TPmDecoratedCell &cell)
{
    // The group's answer is the collection's: true when at least one item handled the cell.
    return m_collection->GetCellParams(column, cell);
}

void TPmDBGridEhDecoratorGroup::ObserverNotification(QObject *notifier, const QString &message,
                                                     const IntfPtr<IInterface> &data)
{
    for (int i = 0; i < m_collection->Count(); ++i)
        m_collection->Items(i)->ObserverNotification(notifier, message, data);
}

// ------------------------------------------------------------------------ case

void TPmCustomDBGridEhCaseDecoratorEvaluator::SetGrid(TDBGridEh *grid)
{
    // Setting the same grid keeps what was prepared; a different grid unprepares first.
    if (grid == m_grid)
        return;
    m_grid = grid;
    Unprepare();
}

void TPmDbGridEhCaseDecoratorEvaluatorFieldValue::SetFieldName(const QString &name)
{
    m_fieldName = name;
    // A new field name lets a missing field be reported again.
    m_missingReported = false;
}

Variant TPmDbGridEhCaseDecoratorEvaluatorFieldValue::GetValue()
{
    const ::DataSet *dataSet = DataSetOfGrid(Grid());
    if (!dataSet)
        return Variant();
    if (const ::Field *field = dataSet->FindField(m_fieldName))
        return field->Value();
    if (m_missingReported)
        return Variant();
    m_missingReported = true;
    // Only the first miss for a field name goes through FieldByName; later misses return an empty
    // Variant until the name changes.
    return dataSet->FieldByName(m_fieldName)->Value();
}

TPmCaseValueViewParamsItem::TPmCaseValueViewParamsItem(QObject *collection)
    : TCollectionItem(collection), m_viewParams(this)
{
}

bool TPmCaseValueViewParamsItem::CheckValue(const Variant &value) const
{
    // A comparison that raises EVariantTypeCastError, as between values of types that cannot be
    // converted, counts as no match.
    try {
        return m_value == value;
    } catch (const EVariantTypeCastError &) {
        return false;
    }
}

QString TPmCaseValueViewParamsItem::DisplayName() const
{
    return m_name.isEmpty() ? TCollectionItem::DisplayName() : m_name;
}

TPmCaseValueViewParamsItem *TPmCaseValueViewParamsColl::FindValue(const Variant &value) const
{
    // The first active item that has view params and an equal value wins, so the collection order
    // settles duplicate values.
    for (int i = 0; i < Count(); ++i) {
        TPmCaseValueViewParamsItem *item = Items(i);
        if (item->Active() && item->ViewParams() && item->CheckValue(value))
            return item;
    }
    return nullptr;
}

TPmDBGridEhCaseDecorator::TPmDBGridEhCaseDecorator(QObject *owner)
    : TPmCustomDBGridEhDecorator(owner)
    , m_evaluator(this)
    , m_range(std::make_unique<TPmDBGridEhDecoratorRange>(this))
    , m_viewParams(std::make_unique<TPmCaseValueViewParamsColl>(this))
{
}

bool TPmDBGridEhCaseDecorator::GetCellParams(TColumnEh &column, TPmDecoratedCell &cell)
{
    TPmCustomDBGridEhCaseDecoratorEvaluator *evaluator = Evaluator();
    if (!evaluator)
        return false;
    // The grid is set and the value read before the range check, so the evaluator runs even for
    // cells outside the range.
    evaluator->SetGrid(GridOfColumn(column));
    const Variant value = evaluator->GetValue();
    if (!m_range->ValidRange(column))
        return false;
    const TPmCaseValueViewParamsItem *item = m_viewParams->FindValue(value);
    if (!item)
        return false;
    item->ViewParams()->GetCellParams(column, cell);
    return true;
}

void TPmDBGridEhCaseDecorator::ObserverNotification(QObject *, const QString &message, const IntfPtr<IInterface> &)
{
    // As in the plain decorator, a data-link activity change makes the evaluator unprepare.
    if (message == DataLinkActiveChanged && Evaluator())
        Evaluator()->Unprepare();
}

// ------------------------------------------------------------------- start-up

void PmDBGridEhDecoratorsInitialize()
{
    // Each list is registered with its base class first, then each concrete class with the name
    // shown for it.
    RegisterSelectableClassList(PmDbGridEhDecoratorsClassListId, &TPmCustomDBGridEhDecorator::staticMetaObject);
    RegisterSelectableClass<TPmDBGridEhDecoratorGroup>(PmDbGridEhDecoratorsClassListId,
                                                       QStringLiteral("Grupa dekoratorów"));
    RegisterSelectableClass<TPmDBGridEhDecorator>(PmDbGridEhDecoratorsClassListId, QStringLiteral("Dekorator komórki"));
    RegisterSelectableClass<TPmDBGridEhCaseDecorator>(PmDbGridEhDecoratorsClassListId,
                                                      QStringLiteral("Dekorator komórki typu case"));

    RegisterSelectableClassList(PmDbGridEhDecoratorConditionClassListId,
                                &TPmCustomDBGridEhDecoratorCondition::staticMetaObject);
    RegisterSelectableClass<TPmDBGridEhDecoratorConditionAlwaysTrue>(PmDbGridEhDecoratorConditionClassListId,
                                                                     QStringLiteral("Zawsze True"));
    RegisterSelectableClass<TPmDbGridEhBoolIntFieldCondition>(PmDbGridEhDecoratorConditionClassListId,
                                                              QStringLiteral("Pole logiczne typu Integer"));

    RegisterSelectableClassList(PmDbGridEhCellViewParamsClassListId,
                                &TPmCustomDbGridEhCellViewParams::staticMetaObject);
    RegisterSelectableClass<TPmDbGridEhCellViewParams>(PmDbGridEhCellViewParamsClassListId, QStringLiteral("Standard"));

    RegisterSelectableClassList(PmDbGridEhCaseDecoratorEvaluatorClassListId,
                                &TPmCustomDBGridEhCaseDecoratorEvaluator::staticMetaObject);
    RegisterSelectableClass<TPmDbGridEhCaseDecoratorEvaluatorProperty>(PmDbGridEhCaseDecoratorEvaluatorClassListId,
                                                                       QStringLiteral("Wartość z własności"));
    RegisterSelectableClass<TPmDbGridEhCaseDecoratorEvaluatorFieldValue>(
        PmDbGridEhCaseDecoratorEvaluatorClassListId, QStringLiteral("Wartość z pola"));
}

void PmDBGridEhDecoratorsFinalize()
{
    // The lists are removed in the reverse order of their registration, then each concrete class
    // is unregistered.
    UnregisterSelectableClassList(PmDbGridEhCaseDecoratorEvaluatorClassListId);
    UnregisterSelectableClassList(PmDbGridEhCellViewParamsClassListId);
    UnregisterSelectableClassList(PmDbGridEhDecoratorConditionClassListId);
    UnregisterSelectableClassList(PmDbGridEhDecoratorsClassListId);
    for (const QMetaObject *cls :
         {&TPmDbGridEhCaseDecoratorEvaluatorFieldValue::staticMetaObject,
          &TPmDbGridEhCaseDecoratorEvaluatorProperty::staticMetaObject, &TPmDbGridEhCellViewParams::staticMetaObject,
          &TPmDbGridEhBoolIntFieldCondition::staticMetaObject,
          &TPmDBGridEhDecoratorConditionAlwaysTrue::staticMetaObject, &TPmDBGridEhDecoratorGroup::staticMetaObject,
          &TPmDBGridEhDecorator::staticMetaObject, &TPmDBGridEhCaseDecorator::staticMetaObject})
        UnregisterClass(cls);
}
