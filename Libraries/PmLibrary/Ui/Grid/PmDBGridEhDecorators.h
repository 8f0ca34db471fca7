/*
 * Defines the parts that restyle a data grid's cells. Decorators receive a cell's font, font
 * colour and background by reference, change them in place and return whether they applied. A
 * plain decorator combines a column range, a condition on the current record and view parameters
 * that pick a text decorator by the cell's state. A group runs a collection of decorator items in
 * order, and a case decorator looks an evaluator's value up among value-keyed items. Parts are
 * held through TPmOwnedPart, so each can be chosen by a registered class name, copied or adopted;
 * the class-list ids name the lists those class names come from.
 */
#pragma once

#include "Core/PmClasses.h"
#include "Core/PmDelegates.h"
#include "Core/PmObserver.h"
#include "Core/PmPackageManager.h"
#include "Data/PmDBUtils.h"
#include "DbWidgets/DBGridEh.h"
#include "Rtl/Lists.h"
#include "Rtl/Variant.h"
#include "Ui/Controls/Font.h"
#include "Ui/Controls/PmGraphics.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include <array>

class TPmDBGridEh;

namespace PmDBGridEhDecoratorTypes {
// Makes the enums and flags declared in this namespace known to Qt's meta-object system, so they
// can serve as property types and be read and written by name.
Q_NAMESPACE

enum TPmCellState { cstNormal, cstSelected, cstCurrent, cstHighlight };
Q_ENUM_NS(TPmCellState)
enum TPmCellStateFlag { cstfNormal = 1, cstfSelected = 2, cstfCurrent = 4, cstfHighlight = 8 };
// Makes TPmCellStates a QFlags set over TPmCellStateFlag, so several states can be passed as one
// value.
Q_DECLARE_FLAGS(TPmCellStates, TPmCellStateFlag)
Q_FLAG_NS(TPmCellStates)

enum TPmGridDecoratorRangeKind { gdrkRow, gdrkColumn };
Q_ENUM_NS(TPmGridDecoratorRangeKind)

} // namespace PmDBGridEhDecoratorTypes
// Declared outside the namespace, as Qt requires, so that an expression such as cstfNormal |
// cstfSelected yields TPmCellStates and not a plain int.
Q_DECLARE_OPERATORS_FOR_FLAGS(PmDBGridEhDecoratorTypes::TPmCellStates)
using namespace PmDBGridEhDecoratorTypes;

// 15 = 1 | 2 | 4 | 8, which is every flag set.
inline constexpr TPmCellStates AllCellStates = TPmCellStates(15);

// The class lists of the decorators' parts.
inline const QString PmDbGridEhDecoratorsClassListId = QStringLiteral("PmDbGridEhDecoratorsClassListId");
inline const QString PmDbGridEhDecoratorConditionClassListId =
    QStringLiteral("PmDbGridEhDecoratorConditionClassListId");
inline const QString PmDbGridEhCellViewParamsClassListId = QStringLiteral("PmDbGridEhCellViewParamsClassListId");
inline const QString PmDbGridEhCaseDecoratorEvaluatorClassListId =
    QStringLiteral("PmDbGridEhCaseDecoratorEvaluatorClassListId");

// What a decorator gets of a data cell: its font, the font's colour and the
// background, all to be changed, how the grid draws it and its row in the
// grid (-1: none).
struct TPmDecoratedCell
{
    // These are references into the caller's drawing values, so a decorator's writes reach the
    // caller directly, and the struct must not outlive the values it refers to.
    QFont &Font;
    QColor &FontColor;
    QColor &Background;
    // The grid's draw flags for this cell; together with the grid's focus and selection they
    // decide which of the four looks applies.
    TGridDrawState State;
    int Row = -1;
};

// A part held by its owner, set three ways: by class name (empty: none),
// as a copy of another object, or taking the object itself.
template <class T>
class TPmOwnedPart
{
public:
    // The owner is passed on to the underlying strategy object, which does all three kinds of
    // setting.
    explicit TPmOwnedPart(QObject *owner) : m_part(owner) {}

    // The cast is unchecked. It holds because each setter can only put in a T: a name is looked up
    // against T's meta-object, and CopyFrom and Adopt take a T.
    T *Get() const { return static_cast<T *>(m_part.Object()); }
    QString ClassName() const { return m_part.ClassName(); }
    // An unknown name raises the package manager's error.
    void SetClassName(const QString &name)
    {
        // An empty name recreates the part with no class. Passing T's meta-object with the name
        // keeps what is created in step with the cast in Get.
        m_part.Recreate(name.isEmpty() ? nullptr : TPmPackageManager::FindClass(name, &T::staticMetaObject));
    }
    // CopyFrom copies the source's settings and leaves the source with the caller. Adopt makes the
    // given object itself the part, so later changes made through the caller's pointer show up
    // here.
    void CopyFrom(const T *source) { m_part.CopyFrom(source); }
    void Adopt(T *part) { m_part.Adopt(part); }

private:
    TPmOwnedStrategy m_part;
};

// Adjusts the look of a grid's data cells; whether it applied.
class TPmCustomDBGridEhDecorator : public TPmDelegate
{
    Q_OBJECT

public:
    explicit TPmCustomDBGridEhDecorator(QObject *owner = nullptr) : TPmDelegate(owner) {}

    // The decorator writes only through the cell's references. Returning false marks the item as
    // not handled, so BreakIfHandled in a collection does not stop the run at it.
    virtual bool GetCellParams(TColumnEh &column, TPmDecoratedCell &cell) = 0;
};

// Whether a decorator applies to a cell of the grid's current record.
class TPmCustomDBGridEhDecoratorCondition : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmCustomDBGridEhDecoratorCondition(QObject *owner = nullptr) : TPmPersistent(owner) {}

    // Reads the current record through the column; state is the same draw state the decorator
    // received.
    virtual bool ValidCondition(TColumnEh &column, TGridDrawState state) = 0;
    // Drops whatever was prepared for the grid's dataset.
    virtual void Unprepare() {}
};

// A condition that holds for every cell and every state, leaving the decision to the range alone.
class TPmDBGridEhDecoratorConditionAlwaysTrue : public TPmCustomDBGridEhDecoratorCondition
{
    Q_OBJECT

public:
    // Q_INVOKABLE lets this constructor be called through the meta-object, which creating a part
    // by class name relies on.
    Q_INVOKABLE explicit TPmDBGridEhDecoratorConditionAlwaysTrue(QObject *owner = nullptr)
        : TPmCustomDBGridEhDecoratorCondition(owner)
    {
    }

    bool ValidCondition(TColumnEh &, TGridDrawState) override { return true; }
};

// The shared base for conditions on one named field. Negative turns the result the other way
// round.
class TPmDbGridEhFieldConditionBase : public TPmCustomDBGridEhDecoratorCondition
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(bool Negative READ Negative WRITE SetNegative)
    PM_DEFAULT(Negative, "False")

public:
    explicit TPmDbGridEhFieldConditionBase(QObject *owner = nullptr)
        : TPmCustomDBGridEhDecoratorCondition(owner)
    {
    }
    // Sets the field name and Negative together, for conditions built in code.
    TPmDbGridEhFieldConditionBase(const QString &fieldName, bool negative);

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    bool Negative() const { return m_negative; }
    void SetNegative(bool value) { m_negative = value; }

private:
    QString m_fieldName;
    bool m_negative = false;
};

// The field's integer value is above 0 (the other way round when
// Negative); a missing field raises the dataset's error.
class TPmDbGridEhBoolIntFieldCondition : public TPmDbGridEhFieldConditionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDbGridEhBoolIntFieldCondition(QObject *owner = nullptr)
        : TPmDbGridEhFieldConditionBase(owner)
    {
    }
    TPmDbGridEhBoolIntFieldCondition(const QString &fieldName, bool negative)
        : TPmDbGridEhFieldConditionBase(fieldName, negative)
    {
    }

    bool ValidCondition(TColumnEh &column, TGridDrawState state) override;
};

// A dataset condition given in code, asked about the column's dataset.
class TPmDbGridEhDataSetConditionAdapter : public TPmCustomDBGridEhDecoratorCondition
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPmDbGridEhDataSetConditionAdapter(QObject *owner = nullptr)
        : TPmCustomDBGridEhDecoratorCondition(owner)
    {
    }
    // Wraps a condition built in code. The meta-object constructor above leaves the condition
    // unset.
    explicit TPmDbGridEhDataSetConditionAdapter(const IntfPtr<IPmDataSetCondition> &condition);

    bool ValidCondition(TColumnEh &column, TGridDrawState state) override;

private:
    IntfPtr<IPmDataSetCondition> m_condition;
};

// Which columns a decorator covers: every one, or the listed fields.
class TPmDBGridEhDecoratorRange : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(TStringList *ColumnsList READ ColumnsList WRITE SetColumnsList)
    Q_PROPERTY(PmDBGridEhDecoratorTypes::TPmGridDecoratorRangeKind Kind READ Kind WRITE SetKind)
    PM_DEFAULT(Kind, "gdrkRow")

public:
    // Creatable by class name, like the other Q_INVOKABLE parts.
    Q_INVOKABLE explicit TPmDBGridEhDecoratorRange(QObject *owner = nullptr);
    ~TPmDBGridEhDecoratorRange() override;

    // Field names, sorted and compared ignoring case.
    TStringList *ColumnsList() const { return m_columnsList.get(); }
    void SetColumnsList(const TStringList *fieldNames);
    // Returns a copy in the order the list keeps, which is sorted.
    QStringList FieldNames() const { return m_columnsList->ToStringList(); }
    void SetFieldNames(const QStringList &fieldNames);
    TPmGridDecoratorRangeKind Kind() const { return m_kind; }
    void SetKind(TPmGridDecoratorRangeKind kind) { m_kind = kind; }

    // Decides from Kind and ColumnsList whether the column is covered, without looking at any
    // record.
    bool ValidRange(const TColumnEh &column) const;

private:
    std::unique_ptr<TStringList> m_columnsList;
    // Starts at gdrkRow, in step with the PM_DEFAULT declared above.
    TPmGridDecoratorRangeKind m_kind = gdrkRow;
};

// The abstract look of a cell: given the column and the cell, it writes font, font colour and
// background into the cell's references.
class TPmCustomDbGridEhCellViewParams : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmCustomDbGridEhCellViewParams(QObject *owner = nullptr) : TPmPersistent(owner) {}

    virtual void GetCellParams(TColumnEh &column, TPmDecoratedCell &cell) const = 0;
};

// One text decorator for each state of a cell.
class TPmDbGridEhCellViewParams : public TPmCustomDbGridEhCellViewParams
{
    Q_OBJECT
    Q_PROPERTY(TPmTextDecorator *Normal READ Normal WRITE SetNormal)
    Q_PROPERTY(TPmTextDecorator *Selected READ Selected WRITE SetSelected)
    Q_PROPERTY(TPmTextDecorator *Current READ Current WRITE SetCurrent)
    Q_PROPERTY(TPmTextDecorator *HighLight READ HighLight WRITE SetHighLight)

public:
    Q_INVOKABLE explicit TPmDbGridEhCellViewParams(QObject *owner = nullptr);
    ~TPmDbGridEhCellViewParams() override;

    // The state's value is the array index, so cstNormal to cstHighlight map to slots 0 to 3.
    TPmTextDecorator *GetParams(TPmCellState state) const { return m_params[state].get(); }
    TPmTextDecorator *Normal() const { return GetParams(cstNormal); }
    // Assign copies the given decorator's settings into the held one, so the getter keeps
    // returning the same object and the caller keeps its argument.
    void SetNormal(const TPmTextDecorator *value) { m_params[cstNormal]->Assign(value); }
    TPmTextDecorator *Selected() const { return GetParams(cstSelected); }
    void SetSelected(const TPmTextDecorator *value) { m_params[cstSelected]->Assign(value); }
    TPmTextDecorator *Current() const { return GetParams(cstCurrent); }
    void SetCurrent(const TPmTextDecorator *value) { m_params[cstCurrent]->Assign(value); }
    TPmTextDecorator *HighLight() const { return GetParams(cstHighlight); }
    void SetHighLight(const TPmTextDecorator *value) { m_params[cstHighlight]->Assign(value); }

    void GetCellParams(TColumnEh &column, TPmDecoratedCell &cell) const override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    // The setters dereference every slot, so each of the four decorators must exist from
    // construction on.
    std::array<std::unique_ptr<TPmTextDecorator>, 4> m_params;
};

// The state whose look a cell takes: its draw state, the grid's focus and
// the grid's current and multi-selected records.
TPmCellState CellStateOf(const TColumnEh &column, TGridDrawState state, int row);

// Applies its view parameters where its range and condition say.
class TPmDBGridEhDecorator : public TPmCustomDBGridEhDecorator, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)
    Q_PROPERTY(QString ConditionClassName READ ConditionClassName WRITE SetConditionClassName)
    Q_PROPERTY(TPmCustomDBGridEhDecoratorCondition *Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(TPmDBGridEhDecoratorRange *Range READ Range WRITE SetRange)
    Q_PROPERTY(QString ViewParamsClassName READ ViewParamsClassName WRITE SetViewParamsClassName)
    Q_PROPERTY(TPmCustomDbGridEhCellViewParams *ViewParams READ ViewParams WRITE SetViewParams)

public:
    // Creatable by class name, so a decorator can be chosen from the class list and filled from
    // stored properties.
    Q_INVOKABLE explicit TPmDBGridEhDecorator(QObject *owner = nullptr);

    QString ConditionClassName() const { return m_condition.ClassName(); }
    void SetConditionClassName(const QString &name) { m_condition.SetClassName(name); }
    TPmCustomDBGridEhDecoratorCondition *Condition() const { return m_condition.Get(); }
    void SetCondition(const TPmCustomDBGridEhDecoratorCondition *condition) { m_condition.CopyFrom(condition); }
    // Adopts the condition object itself, whereas SetCondition only copies its settings.
    void SetConditionRef(TPmCustomDBGridEhDecoratorCondition *condition) { m_condition.Adopt(condition); }
    // Raises the argument error for nullptr.
    void SetDataSetCondition(const IntfPtr<IPmDataSetCondition> &condition);

    TPmDBGridEhDecoratorRange *Range() const { return m_range.get(); }
    void SetRange(const TPmDBGridEhDecoratorRange *range) { m_range->Assign(range); }

    QString ViewParamsClassName() const { return m_viewParams.ClassName(); }
    void SetViewParamsClassName(const QString &name) { m_viewParams.SetClassName(name); }
    TPmCustomDbGridEhCellViewParams *ViewParams() const { return m_viewParams.Get(); }
    void SetViewParams(const TPmCustomDbGridEhCellViewParams *params) { m_viewParams.CopyFrom(params); }
    void SetViewParamsRef(TPmCustomDbGridEhCellViewParams *params) { m_viewParams.Adopt(params); }

    // The font decorator for the given states of the named columns (every
    // column without names), where the condition holds (always without).
    TPmDBGridEhDecorator *PrepareWithFontDecorator(const TPmFontDecorator &fontDecorator,
                                                   const QStringList &fieldNames, TPmCellStates states,
                                                   TPmCustomDBGridEhDecoratorCondition *condition);
    // Added styles and a size change; no states means all four.
    TPmDBGridEhDecorator *PrepareWithFontDecorator(TFont::TFontStyles addStyles, int sizeChange,
                                                   const QStringList &fieldNames,
                                                   TPmCellStates states,
                                                   TPmCustomDBGridEhDecoratorCondition *condition);
    // Same as the overloads above, but the condition is a dataset condition given in code.
    TPmDBGridEhDecorator *PrepareWithFontDecorator(const TPmFontDecorator &fontDecorator,
                                                   const QStringList &fieldNames, TPmCellStates states,
                                                   const IntfPtr<IPmDataSetCondition> &condition);
    TPmDBGridEhDecorator *PrepareWithFontDecorator(TFont::TFontStyles addStyles, int sizeChange,
                                                   const QStringList &fieldNames,
                                                   TPmCellStates states,
                                                   const IntfPtr<IPmDataSetCondition> &condition);

    // Returns whether it applied, so an enclosing collection can honour BreakIfHandled.
    bool GetCellParams(TColumnEh &column, TPmDecoratedCell &cell) override;
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

private:
    // Condition and view parameters can be set by class name, copy or adoption. The range is only
    // ever copied into, so it must exist for SetRange to work.
    TPmOwnedPart<TPmCustomDBGridEhDecoratorCondition> m_condition;
    std::unique_ptr<TPmDBGridEhDecoratorRange> m_range;
    TPmOwnedPart<TPmCustomDbGridEhCellViewParams> m_viewParams;
};

// One entry of a decorator collection: the decorator together with switches that say whether it
// runs and whether a hit ends the run.
class TPmDBGridEhDecoratorItem : public TPmCollectionItemID
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(bool BreakIfHandled READ BreakIfHandled WRITE SetBreakIfHandled)
    PM_DEFAULT(BreakIfHandled, "False")
    Q_PROPERTY(QString DecoratorClassName READ DecoratorClassName WRITE SetDecoratorClassName)
    Q_PROPERTY(TPmCustomDBGridEhDecorator *Decorator READ Decorator WRITE SetDecorator)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QString Name READ Name WRITE SetName)

public:
    // The argument is the collection the item belongs to.
    Q_INVOKABLE explicit TPmDBGridEhDecoratorItem(QObject *collection = nullptr);

    bool Active() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    bool BreakIfHandled() const { return m_breakIfHandled; }
    void SetBreakIfHandled(bool value) { m_breakIfHandled = value; }
    QString DecoratorClassName() const { return m_decorator.ClassName(); }
    void SetDecoratorClassName(const QString &name) { m_decorator.SetClassName(name); }
    TPmCustomDBGridEhDecorator *Decorator() const { return m_decorator.Get(); }
    void SetDecorator(const TPmCustomDBGridEhDecorator *decorator) { m_decorator.CopyFrom(decorator); }
    void SetDecoratorRef(TPmCustomDBGridEhDecorator *decorator) { m_decorator.Adopt(decorator); }
    QString Description() const { return m_description; }
    void SetDescription(const QString &value) { m_description = value; }
    QString Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; }

    QString DisplayName() const override;
    // Passes the message on to a decorator that listens.
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data);

private:
    // These defaults match the PM_DEFAULT values declared above.
    bool m_active = true;
    bool m_breakIfHandled = false;
    TPmOwnedPart<TPmCustomDBGridEhDecorator> m_decorator;
    QString m_description;
    QString m_name;
};

class TPmDBGridEhDecoratorsColl : public TPmCollectionGeneric<TPmDBGridEhDecoratorItem>
{
    Q_OBJECT

public:
    explicit TPmDBGridEhDecoratorsColl(QObject *owner = nullptr) : TPmCollectionGeneric(owner) {}

    // A plain public field; the group's DecoratorDefaultClassName property reads and writes it
    // here.
    QString DecoratorDefaultClassName;

    using TPmCollectionGeneric::Add;
    // An item holding the decorator itself.
    TPmDBGridEhDecoratorItem *Add(TPmCustomDBGridEhDecorator *decorator, const QString &name, bool active);
    // Items in turn; a handled item with BreakIfHandled ends the run.
    bool GetCellParams(TColumnEh &column, TPmDecoratedCell &cell) const;
};

// Decorators tried in turn; a later one paints over an earlier one.
class TPmDBGridEhDecoratorGroup : public TPmCustomDBGridEhDecorator, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)
    Q_PROPERTY(TPmDBGridEhDecoratorsColl *Collection READ Collection WRITE SetCollection)
    Q_PROPERTY(QString DecoratorDefaultClassName READ DecoratorDefaultClassName WRITE SetDecoratorDefaultClassName)

public:
    Q_INVOKABLE explicit TPmDBGridEhDecoratorGroup(QObject *owner = nullptr);

    TPmDBGridEhDecoratorsColl *Collection() const { return m_collection.get(); }
    // Copies the items into the collection the group already holds, so Collection() keeps
    // returning the same object.
    void SetCollection(const TPmDBGridEhDecoratorsColl *collection) { m_collection->Assign(collection); }
    QString DecoratorDefaultClassName() const { return m_collection->DecoratorDefaultClassName; }
    // The name is kept on the collection, not on the group itself.
    void SetDecoratorDefaultClassName(const QString &name) { m_collection->DecoratorDefaultClassName = name; }

    bool GetCellParams(TColumnEh &column, TPmDecoratedCell &cell) override;
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

private:
    std::unique_ptr<TPmDBGridEhDecoratorsColl> m_collection;
};

// The value a case decorator looks up among its items, computed for the
// grid's current record.
class TPmCustomDBGridEhCaseDecoratorEvaluator : public TPmPersistent
{
    Q_OBJECT

public:
    explicit TPmCustomDBGridEhCaseDecoratorEvaluator(QObject *owner = nullptr) : TPmPersistent(owner) {}

    // A plain pointer, not owned by the evaluator; it is nullptr until a grid is set.
    TDBGridEh *Grid() const { return m_grid; }
    // Another grid unprepares.
    void SetGrid(TDBGridEh *grid);

    // Called for the grid's current record, each time a case decorator needs the value.
    virtual Variant GetValue() = 0;
    // Does nothing by default; evaluators that prepare something for a dataset override it to drop
    // that.
    virtual void Unprepare() {}

private:
    TDBGridEh *m_grid = nullptr;
};

// Gives the same fixed value for every record, taken from its Value property.
class TPmDbGridEhCaseDecoratorEvaluatorProperty : public TPmCustomDBGridEhCaseDecoratorEvaluator
{
    Q_OBJECT
    Q_PROPERTY(Variant Value READ Value WRITE SetValue)

public:
    Q_INVOKABLE explicit TPmDbGridEhCaseDecoratorEvaluatorProperty(QObject *owner = nullptr)
        : TPmCustomDBGridEhCaseDecoratorEvaluator(owner)
    {
    }

    Variant Value() const { return m_value; }
    void SetValue(const Variant &value) { m_value = value; }

    Variant GetValue() override { return m_value; }

private:
    Variant m_value;
};

// The field's value; a missing field raises once, then gives Unassigned
// until the field name changes.
class TPmDbGridEhCaseDecoratorEvaluatorFieldValue : public TPmCustomDBGridEhCaseDecoratorEvaluator
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)

public:
    Q_INVOKABLE explicit TPmDbGridEhCaseDecoratorEvaluatorFieldValue(QObject *owner = nullptr)
        : TPmCustomDBGridEhCaseDecoratorEvaluator(owner)
    {
    }

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);

    Variant GetValue() override;

private:
    QString m_fieldName;
    // Keeps a missing field to a single raise; a change of field name clears it.
    bool m_missingReported = false;
};

// One case of a case decorator: the value to match and the look to use when it matches.
class TPmCaseValueViewParamsItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(Variant Value READ Value WRITE SetValue)
    Q_PROPERTY(QString ViewParamsClassName READ ViewParamsClassName WRITE SetViewParamsClassName)
    Q_PROPERTY(TPmCustomDbGridEhCellViewParams *ViewParams READ ViewParams WRITE SetViewParams)

public:
    Q_INVOKABLE explicit TPmCaseValueViewParamsItem(QObject *collection = nullptr);

    bool Active() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    QString Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; }
    Variant Value() const { return m_value; }
    void SetValue(const Variant &value) { m_value = value; }
    QString ViewParamsClassName() const { return m_viewParams.ClassName(); }
    void SetViewParamsClassName(const QString &name) { m_viewParams.SetClassName(name); }
    TPmCustomDbGridEhCellViewParams *ViewParams() const { return m_viewParams.Get(); }
    void SetViewParams(const TPmCustomDbGridEhCellViewParams *params) { m_viewParams.CopyFrom(params); }
    void SetViewParamsRef(TPmCustomDbGridEhCellViewParams *params) { m_viewParams.Adopt(params); }

    // Same value; values that cannot be compared are not equal.
    bool CheckValue(const Variant &value) const;
    QString DisplayName() const override;

private:
    bool m_active = true;
    QString m_name;
    Variant m_value;
    TPmOwnedPart<TPmCustomDbGridEhCellViewParams> m_viewParams;
};

// The items are searched in order, so an earlier item wins when several match the same value.
class TPmCaseValueViewParamsColl : public TPmCollectionGeneric<TPmCaseValueViewParamsItem>
{
    Q_OBJECT

public:
    explicit TPmCaseValueViewParamsColl(QObject *owner = nullptr) : TPmCollectionGeneric(owner) {}

    // The first active item with view parameters for the value.
    TPmCaseValueViewParamsItem *FindValue(const Variant &value) const;
};

// Looks the evaluator's value up among its items; the first matching item
// gives the look.
class TPmDBGridEhCaseDecorator : public TPmCustomDBGridEhDecorator, public IPmObserverListener
{
    Q_OBJECT
    Q_INTERFACES(IPmObserverListener)
    Q_PROPERTY(QString EvaluatorClassName READ EvaluatorClassName WRITE SetEvaluatorClassName)
    Q_PROPERTY(TPmCustomDBGridEhCaseDecoratorEvaluator *Evaluator READ Evaluator WRITE SetEvaluator)
    Q_PROPERTY(TPmDBGridEhDecoratorRange *Range READ Range WRITE SetRange)
    Q_PROPERTY(TPmCaseValueViewParamsColl *ViewParams READ ViewParams WRITE SetViewParams)

public:
    // Creatable by class name; the range and the item collection are only ever copied into, so
    // they must exist for the setters to work.
    Q_INVOKABLE explicit TPmDBGridEhCaseDecorator(QObject *owner = nullptr);

    QString EvaluatorClassName() const { return m_evaluator.ClassName(); }
    void SetEvaluatorClassName(const QString &name) { m_evaluator.SetClassName(name); }
    TPmCustomDBGridEhCaseDecoratorEvaluator *Evaluator() const { return m_evaluator.Get(); }
    void SetEvaluator(const TPmCustomDBGridEhCaseDecoratorEvaluator *evaluator) { m_evaluator.CopyFrom(evaluator); }
    void SetEvaluatorRef(TPmCustomDBGridEhCaseDecoratorEvaluator *evaluator) { m_evaluator.Adopt(evaluator); }
    TPmDBGridEhDecoratorRange *Range() const { return m_range.get(); }
    void SetRange(const TPmDBGridEhDecoratorRange *range) { m_range->Assign(range); }
    TPmCaseValueViewParamsColl *ViewParams() const { return m_viewParams.get(); }
    void SetViewParams(const TPmCaseValueViewParamsColl *params) { m_viewParams->Assign(params); }

    bool GetCellParams(TColumnEh &column, TPmDecoratedCell &cell) override;
    void ObserverNotification(QObject *notifier, const QString &message, const IntfPtr<IInterface> &data) override;

private:
    TPmOwnedPart<TPmCustomDBGridEhCaseDecoratorEvaluator> m_evaluator;
    std::unique_ptr<TPmDBGridEhDecoratorRange> m_range;
    std::unique_ptr<TPmCaseValueViewParamsColl> m_viewParams;
};

// The grid that shows the column.
TDBGridEh *GridOfColumn(const TColumnEh &column);
// The grid's dataset while its link is active, else nullptr.
::DataSet *DataSetOfGrid(const TDBGridEh *grid);

void PmDBGridEhDecoratorsInitialize();
void PmDBGridEhDecoratorsFinalize();
