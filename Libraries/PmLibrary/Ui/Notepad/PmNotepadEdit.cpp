#include "Ui/Notepad/PmNotepadEdit.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/PmUiTexts.h"

#include <QAction>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStyle>

// ---------------------------------------------------------------- mappings

QString TPmNotepadEditFieldMapping::DisplayName() const
{
    return QStringLiteral("%1 -> %2").arg(m_notepadFieldName, m_dataFieldName);
}

void TPmNotepadEditFieldMapping::ValueSet(const ::DataSet &source, ::DataSet &destination) const
{
    if (!m_active || !m_operations.testFlag(fmoSet))
        return;
    ::Field *target = destination.FieldByName(m_dataFieldName);
    if (m_action == fmaClear) {
        target->Clear();
        return;
    }
    const ::Field *from = source.FieldByName(m_notepadFieldName);
    if (m_setValueKind == fmskUseText)
        target->SetText(from->Text());
    else
        target->SetValue(from->Value());
}

void TPmNotepadEditFieldMapping::ValueClear(::DataSet &destination) const
{
    if (!m_active || !m_operations.testFlag(fmoClear))
        return;
    ::Field *target = destination.FieldByName(m_dataFieldName);
    if (m_clearValue.IsEmptyOrNull())
        target->Clear();
    else if (m_clearValueAsText)
        target->SetText(m_clearValue.ToString());
    else
        target->SetValue(m_clearValue);
}

void TPmNotepadEditFieldMapping::AssignTo(TPersistent *dest) const
{
    auto *item = qobject_cast<TPmNotepadEditFieldMapping *>(dest);
    if (!item) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    item->m_action = m_action;
    item->m_active = m_active;
    item->m_clearValue = m_clearValue;
    item->m_clearValueAsText = m_clearValueAsText;
    item->m_dataFieldName = m_dataFieldName;
    item->m_notepadFieldName = m_notepadFieldName;
    item->m_operations = m_operations;
    item->m_setValueKind = m_setValueKind;
    item->m_tag = m_tag;
}

void TPmNotepadEditFieldsMappings::ValuesSet(const ::DataSet &source, ::DataSet &destination) const
{
    for (const TPmNotepadEditFieldMapping *item : *this)
        item->ValueSet(source, destination);
}

void TPmNotepadEditFieldsMappings::ValuesClear(::DataSet &destination) const
{
    for (const TPmNotepadEditFieldMapping *item : *this)
        item->ValueClear(destination);
}

void TPmNotepadEditFieldsMappings::ActivateByTag(int tag, bool value, bool negateOthers)
{
    for (TPmNotepadEditFieldMapping *item : *this) {
        if (item->Tag() == tag)
            item->SetActive(value);
        else if (negateOthers)
            item->SetActive(!value);
    }
}

TPmNotepadEditFieldMapping *TPmNotepadEditFieldsMappings::Add(const QString &dataFieldName,
                                                              const QString &notepadFieldName,
                                                              TPmFieldMappingOperations operations,
                                                              TPmFieldMappingSetValueKind setValueKind)
{
    TPmNotepadEditFieldMapping *item = TPmCollectionGeneric<TPmNotepadEditFieldMapping>::Add();
    item->SetDataFieldName(dataFieldName);
    item->SetNotepadFieldName(notepadFieldName);
    item->SetOperations(operations);
    item->SetSetValueKind(setValueKind);
    return item;
}

TPmNotepadEditFieldMapping *TPmNotepadEditFieldsMappings::FindByDestFieldName(
    const QString &name, bool activeOnly, QList<TPmFieldMappingAction> actions) const
{
    for (TPmNotepadEditFieldMapping *item : *this) {
        if (item->DataFieldName().compare(name, Qt::CaseInsensitive) != 0 || (activeOnly && !item->Active()))
            continue;
        if (actions.isEmpty() || actions.contains(item->Action()))
            return item;
    }
    return nullptr;
}

TPmNotepadEditFieldMapping *TPmNotepadEditFieldsMappings::GetByDestFieldName(
    const QString &name, bool activeOnly, QList<TPmFieldMappingAction> actions) const
{
    TPmNotepadEditFieldMapping *item = FindByDestFieldName(name, activeOnly, actions);
    if (!item)
        throw EFieldMappingNotFound(PmUiTexts::SFieldMappingNotFound.arg(name));
    return item;
}

// ---------------------------------------------------------------- buttons

namespace {

QKeySequence DefaultShortCut(TButtonKind kind)
{
    switch (kind) {
    case bkSelect:
        return QKeySequence(Qt::CTRL | Qt::Key_Return);
    case bkDelete:
        return QKeySequence(Qt::CTRL | Qt::Key_Delete);
    case bkHelper:
        break;
    }
    return {};
}

QStyle::StandardPixmap Glyph(TButtonKind kind)
{
    return kind == bkDelete ? QStyle::SP_LineEditClearButton : QStyle::SP_FileDialogContentsView;
}

} // namespace

TPmNotepadEditButton::TPmNotepadEditButton(TPmCustomDbNotepadEdit *edit, TButtonKind kind)
    : QObject(edit)
    , m_edit(edit)
    , m_kind(bkHelper)
    , m_button(new QAction(this))
{
    m_button->setShortcutContext(Qt::WidgetShortcut);
    connect(m_button, &QAction::triggered, this, &TPmNotepadEditButton::Click);
    SetKind(kind);
}

void TPmNotepadEditButton::SetKind(TButtonKind kind)
{
    if (kind != bkHelper) {
        const TPmNotepadEditButton *other = m_edit->FindButton(kind);
        if (other && other != this)
            throw Exception(PmUiTexts::SNotepadButtonKindExists.arg(int(kind)));
    }
    m_kind = kind;
    m_button->setIcon(m_edit->style()->standardIcon(Glyph(kind)));
    m_button->setShortcut(DefaultShortCut(kind));
}

QKeySequence TPmNotepadEditButton::ShortCut() const
{
    return m_button->shortcut();
}

void TPmNotepadEditButton::SetShortCut(const QKeySequence &shortCut)
{
    m_button->setShortcut(shortCut);
}

QString TPmNotepadEditButton::Hint() const
{
    return m_button->toolTip();
}

void TPmNotepadEditButton::SetHint(const QString &hint)
{
    m_button->setToolTip(hint);
}

void TPmNotepadEditButton::Click()
{
    if (m_action) {
        m_action->trigger();
        return;
    }
    if (m_kind == bkSelect)
        m_edit->ButtonClickSelect();
    else if (m_kind == bkDelete)
        m_edit->ButtonClickDelete();
}

// ---------------------------------------------------------------- the edit

TPmCustomDbNotepadEdit::TPmCustomDbNotepadEdit(QWidget *parent)
    : DbEdit(parent)
    , m_mappings(std::make_unique<TPmNotepadEditFieldsMappings>(this))
{
    setTextMargins(2, 0, 0, 0);
    connect(&m_link, &FieldDataLink::activeChanged, this, &TPmCustomDbNotepadEdit::UpdateButtons);
}

TPmCustomDbNotepadEdit::~TPmCustomDbNotepadEdit() = default;

void TPmCustomDbNotepadEdit::SetDataFieldId(const QString &name)
{
    m_dataFieldId = name;
    ShowField();
}

TPmNotepadEditButton *TPmCustomDbNotepadEdit::FindButton(TButtonKind kind) const
{
    for (TPmNotepadEditButton *button : m_buttons) {
        if (button->Kind() == kind)
            return button;
    }
    return nullptr;
}

TPmNotepadEditButton *TPmCustomDbNotepadEdit::AddButton(TButtonKind kind)
{
    auto *button = new TPmNotepadEditButton(this, bkHelper);
    try {
        button->SetKind(kind);
    } catch (...) {
        delete button;
        throw;
    }
    m_buttons.append(button);
    addAction(button->Button(), QLineEdit::TrailingPosition);
    UpdateButtons();
    return button;
}

void TPmCustomDbNotepadEdit::RemoveButton(TButtonKind kind)
{
    if (TPmNotepadEditButton *button = FindButton(kind)) {
        m_buttons.removeOne(button);
        delete button;
    }
}

void TPmCustomDbNotepadEdit::SetNotepadCanSelect(bool value)
{
    if (value == NotepadCanSelect())
        return;
    if (!value) {
        RemoveButton(bkDelete);
        RemoveButton(bkSelect);
        return;
    }
    AddButton(bkSelect)->SetHint(m_hint);
}

void TPmCustomDbNotepadEdit::SetNotepadCanDelete(bool value)
{
    if (value == NotepadCanDelete())
        return;
    if (value)
        AddButton(bkDelete);
    else
        RemoveButton(bkDelete);
}

void TPmCustomDbNotepadEdit::SetNotepadActive(bool value)
{
    SetNotepadCanSelect(value);
    SetNotepadCanDelete(value);
}

void TPmCustomDbNotepadEdit::SetNotepadButtonsOnDisabledParent(bool value)
{
    m_buttonsOnDisabledParent = value;
    UpdateButtons();
}

void TPmCustomDbNotepadEdit::SetNotepadButtonsOnlyOnEdit(bool value)
{
    m_buttonsOnlyOnEdit = value;
    UpdateButtons();
}

void TPmCustomDbNotepadEdit::SetNotepadEmptyText(const QString &text)
{
    m_emptyText = text;
    ShowField();
}

void TPmCustomDbNotepadEdit::SetNotepadShowEmptyText(bool value)
{
    m_showEmptyText = value;
    ShowField();
}

void TPmCustomDbNotepadEdit::SetNotepadHint(const QString &hint)
{
    m_hint = hint;
    if (TPmNotepadEditButton *button = FindButton(bkSelect))
        button->SetHint(hint);
}

void TPmCustomDbNotepadEdit::SetNotepadTextReadOnly(bool value)
{
    m_textReadOnly = value;
    if (!value)
        m_typeSelect = false;
}

void TPmCustomDbNotepadEdit::SetNotepadTypeSelect(bool value)
{
    m_typeSelect = value;
    if (value)
        m_textReadOnly = true;
}

void TPmCustomDbNotepadEdit::SetNotepadIdValue(const Variant &value)
{
    FieldDataLink &link = m_link;
    if (link.GetField())
        link.Edit();
    m_idValue = value;
    ::DataSet *dataSet = link.GetField() ? link.GetField()->GetDataSet() : nullptr;
    ::Field *idField = dataSet && !m_dataFieldId.isEmpty() ? dataSet->FindField(m_dataFieldId) : nullptr;
    if (!idField)
        return;
    try {
        idField->SetValue(value);
    } catch (...) {
        link.Reset();
        throw;
    }
}

bool TPmCustomDbNotepadEdit::InEdit() const
{
    return !ReadOnly() && Link().Editing();
}

void TPmCustomDbNotepadEdit::UpdateButtons()
{
    // The edit's own flag, or the flag together with its parents'.
    const bool enabled = m_buttonsOnDisabledParent ? !testAttribute(Qt::WA_ForceDisabled) : isEnabled();
    const bool shown = enabled && !ReadOnly() && (!m_buttonsOnlyOnEdit || InEdit());
    for (TPmNotepadEditButton *button : m_buttons)
        button->Button()->setVisible(shown);
}

void TPmCustomDbNotepadEdit::ShowEmptyTextIfNoId()
{
    if (m_idValue.IsEmptyOrNull() && !m_dataFieldId.isEmpty() && m_showEmptyText)
        setText(m_emptyText);
}

void TPmCustomDbNotepadEdit::ShowField()
{
    const ::Field *field = Link().GetField();
    const ::DataSet *dataSet = field ? field->GetDataSet() : nullptr;
    const ::Field *idField = dataSet && !m_dataFieldId.isEmpty() ? dataSet->FindField(m_dataFieldId) : nullptr;
    m_idValue = idField ? idField->Value() : Variant::Null();
    DbEdit::ShowField();
    ShowEmptyTextIfNoId();
    UpdateButtons();
}

void TPmCustomDbNotepadEdit::Clear()
{
    setText(QString());
    SetNotepadIdValue(Variant::Null());
    ShowEmptyTextIfNoId();
    ::Field *field = Link().GetField();
    if (field && m_mappings->Count() > 0)
        m_mappings->ValuesClear(*field->GetDataSet());
}

void TPmCustomDbNotepadEdit::FocusAfterSelect()
{
    if (m_selectNext)
        ControlSelectNext(window(), true, true);
    else
        ControlTrySetFocus(this);
}

bool TPmCustomDbNotepadEdit::NotepadSelect()
{
    if (!OnSelectButton)
        throw Exception(PmUiTexts::SNotepadMissing.arg(objectName()));
    bool value = false;
    OnSelectButton(*this, value);
    FocusAfterSelect();
    return value;
}

void TPmCustomDbNotepadEdit::ButtonClickSelect()
{
    if (m_selecting > 0)
        return;
    ++m_selecting;
    const auto done = qScopeGuard([this] { --m_selecting; });
    NotepadSelect();
}

void TPmCustomDbNotepadEdit::ButtonClickDelete()
{
    ControlTrySetFocus(this);
    if (OnDeleteButton) {
        OnDeleteButton(*this);
        return;
    }
    Clear();
    if (OnDeleteData)
        OnDeleteData(*this);
}

void TPmCustomDbNotepadEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed.front().unicode() >= 32 && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && NotepadCanSelect() && m_typeSelect) {
        event->accept();
        if (m_selecting > 0) {
            m_searchText += typed;
            return;
        }
        m_searchText = typed;
        ButtonClickSelect();
        return;
    }
    const bool changesText = printable || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
        || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (m_textReadOnly && changesText) {
        event->accept();
        return;
    }
    DbEdit::keyPressEvent(event);
}

void TPmCustomDbNotepadEdit::changeEvent(QEvent *event)
{
    DbEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateButtons();
}
