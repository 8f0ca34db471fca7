#pragma once

#include "Core/PmClasses.h"
#include "DbWidgets/DbEdit.h"
#include "Rtl/Exceptions.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/Variant.h"

#include <QPointer>

#include <functional>

class QAction;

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

class TPmCustomDbNotepadEdit;

// A button of a notepad edit: select, delete or a helper. A button linked
// to an action runs the action.
class TPmNotepadEditButton : public QObject
{
    Q_OBJECT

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

// A data-aware edit that shows a value chosen rather than typed: bound to a
// text field and an id field, with a select button (the owner's
// OnSelectButton chooses), a delete button that clears the value and the
// mapped fields, and typed characters that start the choice with them as
// the search text.
class TPmCustomDbNotepadEdit : public DbEdit
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(TPmCustomDbNotepadEdit &sender)>;
    using TBooleanValueEvent = std::function<void(TPmCustomDbNotepadEdit &sender, bool &value)>;

    explicit TPmCustomDbNotepadEdit(QWidget *parent = nullptr);
    ~TPmCustomDbNotepadEdit() override;

    QString DataFieldId() const { return m_dataFieldId; }
    void SetDataFieldId(const QString &name);

    bool NotepadCanSelect() const { return FindButton(bkSelect) != nullptr; }
    // Removing the select button removes the delete button too.
    void SetNotepadCanSelect(bool value);
    bool NotepadCanDelete() const { return FindButton(bkDelete) != nullptr; }
    void SetNotepadCanDelete(bool value);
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
    QString NotepadFieldValue() const { return m_fieldValue; }
    void SetNotepadFieldValue(const QString &name) { m_fieldValue = name; }
    TPmNotepadEditFieldsMappings *NotepadFieldValuesMapping() const { return m_mappings.get(); }
    QString NotepadHint() const { return m_hint; }
    void SetNotepadHint(const QString &hint);
    bool NotepadSelectNext() const { return m_selectNext; }
    void SetNotepadSelectNext(bool value) { m_selectNext = value; }
    // Coupled: text that may be typed takes no selection by typing, and
    // selection by typing keeps the text read-only.
    bool NotepadTextReadOnly() const { return m_textReadOnly; }
    void SetNotepadTextReadOnly(bool value);
    bool NotepadTypeSelect() const { return m_typeSelect; }
    void SetNotepadTypeSelect(bool value);
    QString TagStr() const { return m_tagStr; }
    void SetTagStr(const QString &value) { m_tagStr = value; }

    // The current id; Null when none.
    Variant NotepadIdValue() const { return m_idValue; }
    // Stores the id and writes it into the id field at once (the dataset
    // goes into edit); a failure resets the edit and raises.
    virtual void SetNotepadIdValue(const Variant &value);
    // The characters typed to start or refine the choice.
    QString NotepadTypeSelectSearchText() const { return m_searchText; }
    // A choice is running.
    bool NotepadSelecting() const { return m_selecting > 0; }

    TPmNotepadEditButton *FindButton(TButtonKind kind) const;
    QList<TPmNotepadEditButton *> Buttons() const { return m_buttons; }
    TPmNotepadEditButton *AddButton(TButtonKind kind);

    void ButtonClickSelect();
    void ButtonClickDelete();
    // Clears the text and the id, shows the empty text and clears the mapped
    // fields of the edited record.
    virtual void Clear();
    // The owner's OnSelectButton, then the focus moves on; raises "W
    // edytorze %s brakuje notatnika." without it.
    bool NotepadSelect();

    TNotifyEvent OnDeleteButton;
    TNotifyEvent OnDeleteData;
    TBooleanValueEvent OnSelectButton;

protected:
    void ShowField() override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TPmNotepadEditButton;
    void RemoveButton(TButtonKind kind);
    void UpdateButtons();
    bool InEdit() const;
    void FocusAfterSelect();
    void ShowEmptyTextIfNoId();

    QString m_dataFieldId;
    QList<TPmNotepadEditButton *> m_buttons;
    bool m_buttonsOnDisabledParent = false;
    bool m_buttonsOnlyOnEdit = false;
    QString m_emptyText;
    bool m_showEmptyText = true;
    QString m_fieldKey;
    QString m_fieldValue;
    std::unique_ptr<TPmNotepadEditFieldsMappings> m_mappings;
    QString m_hint;
    bool m_selectNext = false;
    bool m_textReadOnly = true;
    bool m_typeSelect = true;
    QString m_tagStr;
    Variant m_idValue = Variant::Null();
    QString m_searchText;
    int m_selecting = 0;
};

class TPmDbNotepadEdit : public TPmCustomDbNotepadEdit
{
    Q_OBJECT

public:
    explicit TPmDbNotepadEdit(QWidget *parent = nullptr) : TPmCustomDbNotepadEdit(parent) {}
};
