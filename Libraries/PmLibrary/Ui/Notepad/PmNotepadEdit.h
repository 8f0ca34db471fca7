#pragma once

#include "Core/PmClasses.h"
#include "Core/PmProcesses.h"
#include "DbWidgets/DbEdit.h"
#include "Rtl/Exceptions.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"
#include "Ui/Controls/PmGraphics.h"

#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class TPmNotepad;

PM_DECLARE_EXCEPTION(EFieldMappingNotFound, Exception);

namespace PmNotepadEditTypes {
Q_NAMESPACE

enum TButtonKind { bkSelect, bkDelete, bkHelper };
Q_ENUM_NS(TButtonKind)

enum TPmFieldMappingAction { fmaSet, fmaClear };
Q_ENUM_NS(TPmFieldMappingAction)

enum TPmFieldMappingOperation { fmoSet = 1, fmoClear = 2 };
Q_DECLARE_FLAGS(TPmFieldMappingOperations, TPmFieldMappingOperation)
Q_FLAG_NS(TPmFieldMappingOperations)

enum TPmFieldMappingSetValueKind { fmskUseText, fmskUseValue };
Q_ENUM_NS(TPmFieldMappingSetValueKind)

enum TPmSectionWidthKind { swkPercent, swkPixel };
Q_ENUM_NS(TPmSectionWidthKind)

} // namespace PmNotepadEditTypes
Q_DECLARE_OPERATORS_FOR_FLAGS(PmNotepadEditTypes::TPmFieldMappingOperations)

using namespace PmNotepadEditTypes;

// One field a choice fills in the edited record (from a field of the
// chosen record) or clears.
class TPmNotepadEditFieldMapping : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(PmNotepadEditTypes::TPmFieldMappingAction Action READ Action WRITE SetAction)
    PM_DEFAULT(Action, "fmaSet")
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    PM_DEFAULT(Active, "True")
    Q_PROPERTY(Variant ClearValue READ ClearValue WRITE SetClearValue)
    Q_PROPERTY(bool ClearValueAsText READ ClearValueAsText WRITE SetClearValueAsText)
    PM_DEFAULT(ClearValueAsText, "True")
    Q_PROPERTY(QString DataFieldName READ DataFieldName WRITE SetDataFieldName)
    Q_PROPERTY(QString NotepadFieldName READ NotepadFieldName WRITE SetNotepadFieldName)
    Q_PROPERTY(PmNotepadEditTypes::TPmFieldMappingOperations Operations READ Operations WRITE SetOperations)
    PM_DEFAULT(Operations, "fmoSet|fmoClear")
    Q_PROPERTY(PmNotepadEditTypes::TPmFieldMappingSetValueKind SetValueKind READ SetValueKind WRITE SetSetValueKind)
    PM_DEFAULT(SetValueKind, "fmskUseText")
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    PM_DEFAULT(Tag, "0")

public:
    Q_INVOKABLE explicit TPmNotepadEditFieldMapping(QObject *collection = nullptr) : TCollectionItem(collection) {}

    TPmFieldMappingAction Action() const { return m_action; }
    void SetAction(TPmFieldMappingAction action) { m_action = action; }
    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    Variant ClearValue() const { return m_clearValue; }
    void SetClearValue(const Variant &value) { m_clearValue = value; }
    bool ClearValueAsText() const { return m_clearValueAsText; }
    void SetClearValueAsText(bool value) { m_clearValueAsText = value; }
    QString DataFieldName() const { return m_dataFieldName; }
    void SetDataFieldName(const QString &name) { m_dataFieldName = name; }
    QString NotepadFieldName() const { return m_notepadFieldName; }
    void SetNotepadFieldName(const QString &name) { m_notepadFieldName = name; }
    TPmFieldMappingOperations Operations() const { return m_operations; }
    void SetOperations(TPmFieldMappingOperations operations) { m_operations = operations; }
    TPmFieldMappingSetValueKind SetValueKind() const { return m_setValueKind; }
    void SetSetValueKind(TPmFieldMappingSetValueKind kind) { m_setValueKind = kind; }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // "notepad field -> data field".
    QString DisplayName() const override;
    // Fills (or clears) the data field of the destination from the
    // source's notepad field, when active and set is one of its operations.
    void ValueSet(const ::DataSet &source, ::DataSet &destination) const;
    // Clears the data field (or writes ClearValue), when active and clear
    // is one of its operations.
    void ValueClear(::DataSet &destination) const;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    TPmFieldMappingAction m_action = fmaSet;
    bool m_active = true;
    Variant m_clearValue;
    bool m_clearValueAsText = true;
    QString m_dataFieldName;
    QString m_notepadFieldName;
    TPmFieldMappingOperations m_operations = TPmFieldMappingOperations(fmoSet) | fmoClear;
    TPmFieldMappingSetValueKind m_setValueKind = fmskUseText;
    int m_tag = 0;
};

class TPmNotepadEditFieldsMappings : public TPmCollectionGeneric<TPmNotepadEditFieldMapping>
{
    Q_OBJECT

public:
    explicit TPmNotepadEditFieldsMappings(QObject *owner)
        : TPmCollectionGeneric<TPmNotepadEditFieldMapping>(owner)
    {
    }

    void ValuesSet(const ::DataSet &source, ::DataSet &destination) const;
    void ValuesClear(::DataSet &destination) const;
    // The items of the tag become active as the value says; with
    // negateOthers every other item takes the opposite.
    void ActivateByTag(int tag, bool value, bool negateOthers);
    TPmNotepadEditFieldMapping *Add(const QString &dataFieldName, const QString &notepadFieldName,
                                    TPmFieldMappingOperations operations, TPmFieldMappingSetValueKind setValueKind);
    // By the data field's name ignoring case; with activeOnly only active
    // items; an empty action set matches any action. nullptr when none.
    TPmNotepadEditFieldMapping *FindByDestFieldName(const QString &name, bool activeOnly,
                                                    QList<TPmFieldMappingAction> actions = {}) const;
    // As FindByDestFieldName, raising EFieldMappingNotFound when none.
    TPmNotepadEditFieldMapping *GetByDestFieldName(const QString &name, bool activeOnly,
                                                   QList<TPmFieldMappingAction> actions = {}) const;
};

// A width given as a percentage of a whole or in pixels; 0 or less: no
// width given.
class TPmSectionWidth : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(PmNotepadEditTypes::TPmSectionWidthKind Kind READ Kind WRITE SetKind)
    PM_DEFAULT(Kind, "swkPercent")
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    PM_DEFAULT(Value, "0")

public:
    Q_INVOKABLE explicit TPmSectionWidth(QObject *owner = nullptr) : TPmPersistent(owner) {}

    TPmSectionWidthKind Kind() const { return m_kind; }
    void SetKind(TPmSectionWidthKind kind);
    int Value() const { return m_value; }
    void SetValue(int value);
    // In pixels of the whole; 0 when no width is given.
    int Pixels(int whole) const;

    std::function<void()> OnChange;

private:
    TPmSectionWidthKind m_kind = swkPercent;
    int m_value = 0;
};

// How wide a part of the edit is: its text's width (FitToText) within the
// smallest and largest width, and its margins.
class TPmNotepadEditSectionWidth : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(bool FitToText READ FitToText WRITE SetFitToText)
    PM_DEFAULT(FitToText, "False")
    Q_PROPERTY(TPmSectionWidth *MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(TPmSectionWidth *MinWidth READ MinWidth WRITE SetMinWidth)
    Q_PROPERTY(int MarginLeft READ MarginLeft WRITE SetMarginLeft)
    PM_DEFAULT(MarginLeft, "2")
    Q_PROPERTY(int MarginRight READ MarginRight WRITE SetMarginRight)
    PM_DEFAULT(MarginRight, "1")

public:
    Q_INVOKABLE explicit TPmNotepadEditSectionWidth(QObject *owner = nullptr);

    bool FitToText() const { return m_fitToText; }
    void SetFitToText(bool value);
    TPmSectionWidth *MaxWidth() const { return m_maxWidth.get(); }
    void SetMaxWidth(const TPmSectionWidth *width) { m_maxWidth->Assign(width); }
    TPmSectionWidth *MinWidth() const { return m_minWidth.get(); }
    void SetMinWidth(const TPmSectionWidth *width) { m_minWidth->Assign(width); }
    int MarginLeft() const { return m_marginLeft; }
    void SetMarginLeft(int value);
    int MarginRight() const { return m_marginRight; }
    void SetMarginRight(int value);

    // The width within the limits, the limits taken of the whole.
    int Limited(int width, int whole) const;

    std::function<void()> OnChange;

private:
    void Changed() const;

    bool m_fitToText = false;
    std::unique_ptr<TPmSectionWidth> m_maxWidth;
    std::unique_ptr<TPmSectionWidth> m_minWidth;
    int m_marginLeft = 2;
    int m_marginRight = 1;
};

// The line drawn before a section.
class TPmNotepadEditSectionViewSeparator : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    PM_DEFAULT(Visible, "False")
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    PM_DEFAULT(Width, "1")

public:
    Q_INVOKABLE explicit TPmNotepadEditSectionViewSeparator(QObject *owner = nullptr) : TPmPersistent(owner) {}

    // Invalid: the platform's default colour (the window's text colour).
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    int Width() const { return m_width; }
    void SetWidth(int value);
    // The width it takes: its width when visible, else 0.
    int Taken() const { return m_visible ? m_width : 0; }

    std::function<void()> OnChange;

private:
    QColor m_color;
    bool m_visible = false;
    int m_width = 1;
};

// A section drawn after the edit's text: the display text of its field in
// the current record, else its own text.
class TPmNotepadEditSectionView : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(TPmNotepadEditSectionViewSeparator *Separator READ Separator WRITE SetSeparator)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(TPmTextDecorator *TextDecorator READ TextDecorator WRITE SetTextDecorator)
    Q_PROPERTY(TPmNotepadEditSectionWidth *Width READ Width WRITE SetWidth)

public:
    Q_INVOKABLE explicit TPmNotepadEditSectionView(QObject *collection = nullptr);
    ~TPmNotepadEditSectionView() override;

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    TPmNotepadEditSectionViewSeparator *Separator() const { return m_separator.get(); }
    void SetSeparator(const TPmNotepadEditSectionViewSeparator *separator) { m_separator->Assign(separator); }
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    TPmTextDecorator *TextDecorator() const { return m_textDecorator.get(); }
    void SetTextDecorator(const TPmTextDecorator *decorator) { m_textDecorator->Assign(decorator); }
    TPmNotepadEditSectionWidth *Width() const { return m_width.get(); }
    void SetWidth(const TPmNotepadEditSectionWidth *width) { m_width->Assign(width); }

    // What the section shows: its field's display text in the dataset's
    // current record, else its text.
    QString ShownText(const ::DataSet *dataSet) const;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    QString m_fieldName;
    std::unique_ptr<TPmNotepadEditSectionViewSeparator> m_separator;
    QString m_text;
    std::unique_ptr<TPmTextDecorator> m_textDecorator;
    std::unique_ptr<TPmNotepadEditSectionWidth> m_width;
};

class TPmCustomDbNotepadEdit;

// The sections of an edit, painted by a child control of the edit.
class TPmNotepadEditSections : public TPmCollectionGeneric<TPmNotepadEditSectionView>
{
    Q_OBJECT

public:
    explicit TPmNotepadEditSections(TPmCustomDbNotepadEdit *edit);
    ~TPmNotepadEditSections() override;

    TPmCustomDbNotepadEdit *Edit() const { return m_edit; }
    QWidget *View() const { return m_view; }
    // The field names of the sections that name one.
    QStringList FieldNames() const;

private:
    TPmCustomDbNotepadEdit *m_edit;
    QWidget *m_view;
};

// Where the text area of a notepad edit ends and each section stands: the
// text's own width (when it fits to text) within the limits of the edit's
// section width, then each section its text's width (when it fits to
// text) with its margins and separator within its limits, as long as the
// room lasts; the last one cut at the edge.
struct TPmSectionPlace
{
    int Left = 0;
    int Width = 0;
};
struct TPmSectionsLayout
{
    int TextWidth = 0;
    QList<TPmSectionPlace> Sections;
};
TPmSectionsLayout SectionsLayout(const TPmNotepadEditSectionWidth &textRule, int textWidth,
                                 const QList<const TPmNotepadEditSectionWidth *> &sectionRules,
                                 const QList<int> &sectionTextWidths, const QList<int> &separatorWidths,
                                 int textWhole, int room);

// The edit's link to its record: the data field, the id field and the
// section fields as one list of names. It keeps the id of an edit that has
// no data source, and gathers the record's changes while notification is
// suspended into one.
class TPmNotepadEditDataLink : public QObject
{
    Q_OBJECT

public:
    explicit TPmNotepadEditDataLink(FieldDataLink &fieldLink, QObject *parent = nullptr);

    QString IdFieldName() const { return m_idFieldName; }
    void SetIdFieldName(const QString &name);
    void SetSectionFieldNames(const QStringList &names);
    // "data;id;section fields", trailing separators removed.
    QString FieldNames() const;
    // The second of the fields, when there are two or more.
    ::Field *IdField() const;
    ::DataSet *GetDataSet() const;
    // Not bound to a dataset.
    bool DataIndependent() const { return !m_fieldLink.GetDataSource(); }
    Variant IndependentId() const { return m_independentId; }
    void SetIndependentId(const Variant &id) { m_independentId = id; }
    // The id field's value, the independent id, or Null.
    Variant IdValue() const;
    // Into a memo field as a string, into any other field as its text.
    void WriteId(const Variant &id) const;

    void DisableDataChange();
    // The last resume reports one change when any came meanwhile.
    void EnableDataChange();
    bool DataChangeDisabled() const { return m_disabled > 0; }

Q_SIGNALS:
    // A field of the link or the record as a whole changed.
    void dataChanged();

private:
    void Follow();
    void SourceDataChanged(::Field *field);
    void Changed();

    FieldDataLink &m_fieldLink;
    QPointer<::DataSource> m_source;
    QMetaObject::Connection m_connection;
    QString m_idFieldName;
    QStringList m_sectionFieldNames;
    Variant m_independentId = Variant::Null();
    int m_disabled = 0;
    int m_changes = 0;
};

// A button of a notepad edit: select, delete or a helper. A button linked
// to an action runs the action.
class TPmNotepadEditButton : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PmNotepadEditTypes::TButtonKind Kind READ Kind WRITE SetKind)
    PM_DEFAULT(Kind, "bkHelper")
    Q_PROPERTY(QKeySequence ShortCut READ ShortCut WRITE SetShortCut)
    PM_STORED(ShortCut, ShortCutStored)

public:
    TPmNotepadEditButton(TPmCustomDbNotepadEdit *edit, TButtonKind kind);

    TButtonKind Kind() const { return m_kind; }
    // Raises "Przycisk o podanego typu (Integer(%d)) istnieje w notatniku."
    // when another button of the edit is of a select or delete kind already.
    void SetKind(TButtonKind kind);
    QAction *Action() const { return m_action; }
    void SetAction(QAction *action) { m_action = action; }
    QKeySequence ShortCut() const;
    void SetShortCut(const QKeySequence &shortCut);
    // Not when an action gives it or it is the kind's own (Ctrl+Enter to
    // select, Ctrl+Del to delete).
    Q_INVOKABLE bool ShortCutStored() const;
    QString Hint() const;
    void SetHint(const QString &hint);
    // The button as shown in the edit.
    QAction *Button() const { return m_button; }
    void Click();

private:
    TPmCustomDbNotepadEdit *m_edit;
    TButtonKind m_kind;
    QAction *m_button;
    QPointer<QAction> m_action;
};

// An editor that finds the notepad it picks from.
class IPmNotepadEditEditor : public virtual IInterface
{
public:
    virtual TPmNotepad *FindNotepad() const = 0;
};
Q_DECLARE_INTERFACE(IPmNotepadEditEditor, "{C26833F9-0849-48CE-A3DF-1119B5AC36B5}")

// A data-aware edit that shows a value chosen rather than typed: bound to a
// text field and an id field, with a select button, a delete button that
// clears the value and the mapped fields, and typed characters that start
// the choice with them as the search text. The choice is the owner's
// OnSelectButton, or a notepad the edit (or its base edit) has.
class TPmCustomDbNotepadEdit : public DbEdit, public TNoRefCountInterface, public IPmNotepadEditEditor
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadEditEditor)
    Q_MOC_INCLUDE("Ui/Notepad/PmNotepad.h")
    Q_PROPERTY(QString DataFieldId READ DataFieldId WRITE SetDataFieldId)
    Q_PROPERTY(int MarginLeft READ MarginLeft WRITE SetMarginLeft)
    PM_DEFAULT(MarginLeft, "2")
    Q_PROPERTY(int MarginRight READ MarginRight WRITE SetMarginRight)
    PM_DEFAULT(MarginRight, "0")
    Q_PROPERTY(TPmNotepad *Notepad READ Notepad WRITE SetNotepad)
    Q_PROPERTY(TPmCustomDbNotepadEdit *NotepadBase READ NotepadBase WRITE SetNotepadBase)
    Q_PROPERTY(bool NotepadActive READ NotepadActive WRITE SetNotepadActive STORED false)
    Q_PROPERTY(bool NotepadCanSelect READ NotepadCanSelect WRITE SetNotepadCanSelect)
    Q_PROPERTY(bool NotepadCanDelete READ NotepadCanDelete WRITE SetNotepadCanDelete)
    Q_PROPERTY(bool NotepadButtonsOnDisabledParent READ NotepadButtonsOnDisabledParent WRITE
                   SetNotepadButtonsOnDisabledParent)
    PM_DEFAULT(NotepadButtonsOnDisabledParent, "False")
    Q_PROPERTY(bool NotepadButtonsOnlyOnEdit READ NotepadButtonsOnlyOnEdit WRITE SetNotepadButtonsOnlyOnEdit)
    PM_DEFAULT(NotepadButtonsOnlyOnEdit, "False")
    Q_PROPERTY(QString NotepadEmptyText READ NotepadEmptyText WRITE SetNotepadEmptyText)
    Q_PROPERTY(bool NotepadShowEmptyText READ NotepadShowEmptyText WRITE SetNotepadShowEmptyText)
    PM_DEFAULT(NotepadShowEmptyText, "True")
    Q_PROPERTY(QString NotepadFieldKey READ NotepadFieldKey WRITE SetNotepadFieldKey)
    PM_STORED(NotepadFieldKey, NotepadFieldKeyStored)
    Q_PROPERTY(QString NotepadFieldValue READ NotepadFieldValue WRITE SetNotepadFieldValue)
    PM_STORED(NotepadFieldValue, NotepadFieldValueStored)
    Q_PROPERTY(TPmNotepadEditFieldsMappings *NotepadFieldValuesMapping READ NotepadFieldValuesMapping WRITE
                   SetNotepadFieldValuesMapping)
    PM_STORED(NotepadFieldValuesMapping, NotepadFieldValuesMappingStored)
    Q_PROPERTY(QString NotepadHint READ NotepadHint WRITE SetNotepadHint)
    Q_PROPERTY(bool NotepadSelectNext READ NotepadSelectNext WRITE SetNotepadSelectNext)
    PM_DEFAULT(NotepadSelectNext, "False")
    Q_PROPERTY(bool NotepadTextReadOnly READ NotepadTextReadOnly WRITE SetNotepadTextReadOnly)
    PM_DEFAULT(NotepadTextReadOnly, "True")
    Q_PROPERTY(bool NotepadTypeSelect READ NotepadTypeSelect WRITE SetNotepadTypeSelect)
    PM_DEFAULT(NotepadTypeSelect, "True")
    Q_PROPERTY(TPmNotepadEditSectionWidth *NotepadSectionEdit READ NotepadSectionEdit WRITE SetNotepadSectionEdit)
    Q_PROPERTY(TPmNotepadEditSections *NotepadSectionsView READ NotepadSectionsView WRITE SetNotepadSectionsView)
    PM_STORED(NotepadSectionsView, HasSections)
    Q_PROPERTY(QString TagStr READ TagStr WRITE SetTagStr)

public:
    using TNotifyEvent = std::function<void(TPmCustomDbNotepadEdit &sender)>;
    using TBooleanValueEvent = std::function<void(TPmCustomDbNotepadEdit &sender, bool &value)>;
    using TOnNotepadSelectData = std::function<void(TPmCustomDbNotepadEdit &sender, TPmNotepad &notepad)>;
    using TOnSetNotepadParams = std::function<void(TPmCustomDbNotepadEdit &sender, TPmNotepad &notepad,
                                                   QString &columnField, int &idValue)>;
    using TOnSetNotepadParamsValues = std::function<void(TPmCustomDbNotepadEdit &sender, TPmNotepad &notepad,
                                                         QString &columnField, Variant &keyValues, QString &keyFields)>;
    using TSetQueryParams = std::function<void(QObject &sender, ::DataSet &dataSet)>;
    using TOnGetWhereClause = std::function<void(TPmNotepad &notepad, QString &clause)>;

    explicit TPmCustomDbNotepadEdit(QWidget *parent = nullptr);
    ~TPmCustomDbNotepadEdit() override;

    QString DataFieldId() const { return m_dataLink->IdFieldName(); }
    void SetDataFieldId(const QString &name);
    int MarginLeft() const { return m_marginLeft; }
    void SetMarginLeft(int value);
    int MarginRight() const { return m_marginRight; }
    void SetMarginRight(int value);
    TPmNotepadEditDataLink *DataLink() const { return m_dataLink; }

    TPmNotepad *Notepad() const;
    void SetNotepad(TPmNotepad *notepad);
    // The edit whose notepad this one uses; the base lists it among its
    // dependants.
    TPmCustomDbNotepadEdit *NotepadBase() const { return m_notepadBase; }
    void SetNotepadBase(TPmCustomDbNotepadEdit *base);
    QList<TPmCustomDbNotepadEdit *> Dependants() const;

    bool NotepadCanSelect() const { return FindButton(bkSelect) != nullptr; }
    // Removing the select button removes the delete button too.
    void SetNotepadCanSelect(bool value);
    bool NotepadCanDelete() const { return FindButton(bkDelete) != nullptr; }
    void SetNotepadCanDelete(bool value);
    // Set, it gives both buttons; read, whether both are there.
    bool NotepadActive() const { return NotepadCanSelect() && NotepadCanDelete(); }
    void SetNotepadActive(bool value);
    bool NotepadButtonsOnDisabledParent() const { return m_buttonsOnDisabledParent; }
    void SetNotepadButtonsOnDisabledParent(bool value);
    bool NotepadButtonsOnlyOnEdit() const { return m_buttonsOnlyOnEdit; }
    void SetNotepadButtonsOnlyOnEdit(bool value);
    QString NotepadEmptyText() const { return m_emptyText; }
    void SetNotepadEmptyText(const QString &text);
    bool NotepadShowEmptyText() const { return m_showEmptyText; }
    void SetNotepadShowEmptyText(bool value);
    QString NotepadFieldKey() const { return m_fieldKey; }
    void SetNotepadFieldKey(const QString &name) { m_fieldKey = name; }
    Q_INVOKABLE bool NotepadFieldKeyStored() const { return !m_fieldKey.trimmed().isEmpty(); }
    QString NotepadFieldValue() const { return m_fieldValue; }
    void SetNotepadFieldValue(const QString &name) { m_fieldValue = name; }
    Q_INVOKABLE bool NotepadFieldValueStored() const { return !m_fieldValue.trimmed().isEmpty(); }
    TPmNotepadEditFieldsMappings *NotepadFieldValuesMapping() const { return m_mappings.get(); }
    void SetNotepadFieldValuesMapping(const TPmNotepadEditFieldsMappings *mappings) { m_mappings->Assign(mappings); }
    Q_INVOKABLE bool NotepadFieldValuesMappingStored() const { return m_mappings->Count() > 0; }
    QString NotepadHint() const { return m_hint; }
    void SetNotepadHint(const QString &hint);
    bool NotepadSelectNext() const { return m_selectNext; }
    void SetNotepadSelectNext(bool value) { m_selectNext = value; }
    // Coupled (except while loading): text that may be typed takes no
    // selection by typing, and selection by typing keeps the text read-only.
    bool NotepadTextReadOnly() const { return m_textReadOnly; }
    void SetNotepadTextReadOnly(bool value);
    bool NotepadTypeSelect() const { return m_typeSelect; }
    void SetNotepadTypeSelect(bool value);
    TPmNotepadEditSectionWidth *NotepadSectionEdit() const { return m_sectionEdit.get(); }
    void SetNotepadSectionEdit(const TPmNotepadEditSectionWidth *width) { m_sectionEdit->Assign(width); }
    // Made on first use.
    TPmNotepadEditSections *NotepadSectionsView();
    void SetNotepadSectionsView(const TPmNotepadEditSections *sections) { NotepadSectionsView()->Assign(sections); }
    Q_INVOKABLE bool HasSections() const { return m_sections && m_sections->Count() > 0; }
    QString TagStr() const { return m_tagStr; }
    void SetTagStr(const QString &value) { m_tagStr = value; }

    // The edit's properties are being read (as from a form's definition):
    // coupled properties take their values as they come.
    bool Loading() const { return m_loading; }
    void BeginLoading() { m_loading = true; }
    // The edit takes its state and buttons as the properties read give them.
    void Loaded();
    // Not read-only, and data-independent or its link editing; or its link
    // not editing but writing through OnUpdateData into a dataset that may
    // be changed. Worked out at every change of the edit's state.
    bool NotepadInEdit() const { return m_notepadInEdit; }

    // The current id; Null when none.
    Variant NotepadIdValue() const { return m_notepadIdValue; }
    // Stores the id and, unless the record is being posted or notepad data
    // is being set, writes it into the id field at once (the dataset goes
    // into edit); a failure resets the edit and raises.
    virtual void SetNotepadIdValue(const Variant &value);
    // 0 means none.
    void SetNotepadIdValue(int value);
    // The characters typed to start or refine the choice.
    QString NotepadTypeSelectSearchText() const { return m_notepadTypeSelectSearchText; }
    // A choice is running.
    bool NotepadSelecting() const { return m_selecting.Disabled(); }

    TPmNotepadEditButton *FindButton(TButtonKind kind) const;
    QList<TPmNotepadEditButton *> Buttons() const { return m_buttons; }
    TPmNotepadEditButton *AddButton(TButtonKind kind);

    void ButtonClickSelect();
    void ButtonClickDelete();
    // Clears the text and the id, shows the empty text and clears the mapped
    // fields of the edited record.
    virtual void Clear();
    // The base edit's OnSelectButton, then the focus moves on; without one
    // the base edit's notepad chooses.
    bool NotepadSelect();
    // The choice in the notepad; whether it ended with OK. Raises "W
    // edytorze %s brakuje notatnika." without a notepad.
    virtual bool NotepadShow();
    bool ShowNotepad() { return NotepadShow(); }
    // Takes the id, the text and the mapped fields from the notepad's
    // current record; the dependants take theirs too.
    virtual void NotepadSetData();
    // The text for the current id, read by the notepad (with refresh the
    // record is read afresh); whether it was found. Raises "Nie przypisano
    // notatnika do edytora: %s" without a notepad.
    bool FieldValuesRead(bool refresh);
    // The notepad of the base edit.
    TPmNotepad *FindNotepad() const override;
    // The edit's id as an integer while the edit exists, else 0.
    IntfPtr<IPmIDGetter> IDGetter();
    // Runs Clear.
    IntfPtr<IPmAsceticProcess> ClearProcess();

    TNotifyEvent OnDeleteButton;
    TNotifyEvent OnDeleteData;
    TNotifyEvent OnNotepadBeforeShow;
    TOnNotepadSelectData OnNotepadSelectData;
    TOnNotepadSelectData OnNotepadBeforeSetData;
    TOnNotepadSelectData OnNotepadAfterSetData;
    TBooleanValueEvent OnSelectButton;
    TOnSetNotepadParams OnSetNotepadParams;
    TOnSetNotepadParamsValues OnSetNotepadParamsValues;
    TSetQueryParams OnSetQueryParams;
    TOnGetWhereClause OnGetWhereClause;

    // Lays the sections out again.
    void SectionsChanged();

protected:
    void ShowField() override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TPmNotepadEditButton;
    void RemoveButton(TButtonKind kind);
    // The edit state: in edit or not, the inner text read-only unless in
    // edit with text that may be typed, and the buttons.
    void UpdateState() override;
    void UpdateButtons();
    bool InEdit() const;
    void FocusAfterSelect();
    void ShowEmptyTextIfNoId();
    // The base edit: following NotepadBase until none or back to the start.
    TPmCustomDbNotepadEdit *BaseEdit();
    // The id and the text into their fields, with data-change notification
    // suspended.
    void WriteData(::Field &textField);
    void WriteNow();
    bool RunNotepad(TPmNotepad &notepad);
    void SetNotepadData(TPmNotepad &notepad);
    void LayoutSections();
    int ButtonsWidth() const;
    void TypedWhileSelecting(const QString &typed);

    TPmNotepadEditDataLink *m_dataLink;
    int m_marginLeft = 2;
    int m_marginRight = 0;
    QPointer<TPmNotepad> m_notepad;
    QPointer<TPmCustomDbNotepadEdit> m_notepadBase;
    QList<QPointer<TPmCustomDbNotepadEdit>> m_dependants;
    QList<TPmNotepadEditButton *> m_buttons;
    bool m_buttonsOnDisabledParent = false;
    bool m_buttonsOnlyOnEdit = false;
    QString m_emptyText;
    bool m_showEmptyText = true;
    bool m_showingEmptyText = false;
    QString m_fieldKey;
    QString m_fieldValue;
    std::unique_ptr<TPmNotepadEditFieldsMappings> m_mappings;
    QString m_hint;
    bool m_selectNext = false;
    bool m_textReadOnly = true;
    bool m_typeSelect = true;
    std::unique_ptr<TPmNotepadEditSectionWidth> m_sectionEdit;
    std::unique_ptr<TPmNotepadEditSections> m_sections;
    QString m_tagStr;
    bool m_loading = false;
    Variant m_notepadIdValue = Variant::Null();
    QString m_notepadTypeSelectSearchText;
    bool m_notepadInEdit = false;
    bool m_notepadDataSetting = false;
    TPmLockCounter m_selecting;
};

class TPmDbNotepadEdit : public TPmCustomDbNotepadEdit
{
    Q_OBJECT

public:
    explicit TPmDbNotepadEdit(QWidget *parent = nullptr) : TPmCustomDbNotepadEdit(parent) {}
};
