/*
 * Implements a database-bound line edit that stores an id next to its text and fills both from a
 * lookup notepad, opened by a select button or by typing. The edit reads and writes the record
 * through its field link, and TPmNotepadEditDataLink watches the data source and raises
 * dataChanged, which calls ShowField. While the edit writes the record, the data link holds that
 * signal back and sends it once at the end. A chosen notepad record sets the id, the text and any
 * mapped fields, then passes to dependant edits, which get their notepad and select handler from
 * the top of their base chain. Optional sections show other field values or fixed texts in a
 * painted strip to the right of the text, laid out by SectionsLayout from width rules.
 */
#include "Ui/Notepad/PmNotepadEdit.h"

#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Notepad/PmNotepad.h"
#include "Ui/PmUiTexts.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>

#include <algorithm>

// ---------------------------------------------------------------- mappings

QString TPmNotepadEditFieldMapping::DisplayName() const
{
    // The notepad field comes first, so notepad field "Name" and data field "CustName" give "Name
    // -> CustName".
    return QStringLiteral("%1 -> %2").arg(m_notepadFieldName, m_dataFieldName);
}

void TPmNotepadEditFieldMapping::ValueSet(const ::DataSet &source, ::DataSet &destination) const
{
    // Does nothing for an inactive mapping or one whose operations lack fmoSet.
    if (!m_active || !m_operations.testFlag(fmoSet))
        return;
    ::Field *target = destination.FieldByName(m_dataFieldName);
    // A clearing action empties the destination field and reads nothing from the source.
    if (m_action == fmaClear) {
        target->Clear();
        return;
    }
    const ::Field *from = source.FieldByName(m_notepadFieldName);
    // fmskUseText passes the source's text form for the target to parse; otherwise the raw value
    // is copied.
    if (m_setValueKind == fmskUseText)
        target->SetText(from->Text());
    else
        target->SetValue(from->Value());
}

void TPmNotepadEditFieldMapping::ValueClear(::DataSet &destination) const
{
    // Does nothing for an inactive mapping or one whose operations lack fmoClear.
    if (!m_active || !m_operations.testFlag(fmoClear))
        return;
    ::Field *target = destination.FieldByName(m_dataFieldName);
    // An empty or null clear value clears the field; any other value is written as text or as a
    // value, depending on m_clearValueAsText.
    if (m_clearValue.IsEmptyOrNull())
        target->Clear();
    else if (m_clearValueAsText)
        target->SetText(m_clearValue.ToString());
    else
        target->SetValue(m_clearValue);
}

void TPmNotepadEditFieldMapping::AssignTo(TPersistent *dest) const
{
    // Copies every mapping setting when the destination is also a mapping; any other destination
    // is handed to the base class.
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
    // Runs in collection order, so when two mappings target the same data field, the later one's
    // value stays.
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
    // With tags 1, 1 and 2, tag 1, value true and negateOthers, the first two become active and
    // the third inactive; without negateOthers the third keeps its state.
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
    // Only the names, operations and value kind are set here; the other settings keep their
    // defaults.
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
        // Names are compared case-insensitively, and inactive mappings are skipped only when
        // activeOnly is set.
        if (item->DataFieldName().compare(name, Qt::CaseInsensitive) != 0 || (activeOnly && !item->Active()))
            continue;
        // An empty action list accepts any action; otherwise the first match with a listed action
        // is returned.
        if (actions.isEmpty() || actions.contains(item->Action()))
            return item;
    }
    return nullptr;
}

TPmNotepadEditFieldMapping *TPmNotepadEditFieldsMappings::GetByDestFieldName(
    const QString &name, bool activeOnly, QList<TPmFieldMappingAction> actions) const
{
    TPmNotepadEditFieldMapping *item = FindByDestFieldName(name, activeOnly, actions);
    // The not-found exception carries the requested data field name in its message.
    if (!item)
        throw EFieldMappingNotFound(PmUiTexts::SFieldMappingNotFound.arg(name));
    return item;
}

// ---------------------------------------------------------------- section settings

namespace {

void Notify(const std::function<void()> &onChange)
{
    // An unset callback is skipped silently.
    if (onChange)
        onChange();
}

} // namespace

void TPmSectionWidth::SetKind(TPmSectionWidthKind kind)
{
    m_kind = kind;
    Notify(OnChange);
}

void TPmSectionWidth::SetValue(int value)
{
    m_value = value;
    Notify(OnChange);
}

int TPmSectionWidth::Pixels(int whole) const
{
    // A zero or negative value means no limit and yields 0, which Limited treats as "not set".
    if (m_value <= 0)
        return 0;
    // A percentage is taken of whole with integer division: value 25 of whole 410 gives 102.
    return m_kind == swkPixel ? m_value : whole * m_value / 100;
}

TPmNotepadEditSectionWidth::TPmNotepadEditSectionWidth(QObject *owner)
    : TPmPersistent(owner), m_maxWidth(std::make_unique<TPmSectionWidth>()),
      m_minWidth(std::make_unique<TPmSectionWidth>())
{
    // Changes to either nested limit are passed up as a change of the whole width rule.
    m_maxWidth->OnChange = [this] { Changed(); };
    m_minWidth->OnChange = [this] { Changed(); };
}

void TPmNotepadEditSectionWidth::Changed() const
{
    Notify(OnChange);
}

void TPmNotepadEditSectionWidth::SetFitToText(bool value)
{
    m_fitToText = value;
    Changed();
}

void TPmNotepadEditSectionWidth::SetMarginLeft(int value)
{
    m_marginLeft = value;
    Changed();
}

void TPmNotepadEditSectionWidth::SetMarginRight(int value)
{
    m_marginRight = value;
    Changed();
}

int TPmNotepadEditSectionWidth::Limited(int width, int whole) const
{
    // The minimum is applied before the maximum, so when they conflict the maximum wins: width 50,
    // minimum 80, maximum 60 gives 80, then 60.
    if (const int least = m_minWidth->Pixels(whole); least > 0)
        width = std::max(width, least);
    if (const int most = m_maxWidth->Pixels(whole); most > 0)
        width = std::min(width, most);
    return width;
}

void TPmNotepadEditSectionViewSeparator::SetColor(const QColor &color)
{
    m_color = color;
    Notify(OnChange);
}

void TPmNotepadEditSectionViewSeparator::SetVisible(bool value)
{
    m_visible = value;
    Notify(OnChange);
}

void TPmNotepadEditSectionViewSeparator::SetWidth(int value)
{
    m_width = value;
    Notify(OnChange);
}

TPmNotepadEditSectionView::TPmNotepadEditSectionView(QObject *collection)
    : TCollectionItem(collection), m_separator(std::make_unique<TPmNotepadEditSectionViewSeparator>()),
      m_textDecorator(std::make_unique<TPmTextDecorator>()), m_width(std::make_unique<TPmNotepadEditSectionWidth>())
{
    // Separator and width changes are passed on through the item's own Changed, like changes to
    // its text or field name.
    m_separator->OnChange = [this] { Changed(false); };
    m_width->OnChange = [this] { Changed(false); };
}

TPmNotepadEditSectionView::~TPmNotepadEditSectionView() = default;

void TPmNotepadEditSectionView::SetFieldName(const QString &name)
{
    m_fieldName = name;
    Changed(false);
}

void TPmNotepadEditSectionView::SetText(const QString &text)
{
    m_text = text;
    Changed(false);
}

QString TPmNotepadEditSectionView::ShownText(const ::DataSet *dataSet) const
{
    // The field is looked up only when a data set is given and active and a field name is set;
    // otherwise, or when no field is found, the fixed text is shown.
    const ::Field *field = dataSet && dataSet->Active() && !m_fieldName.isEmpty() ? dataSet->FindField(m_fieldName)
                                                                                  : nullptr;
    return field ? field->DisplayText() : m_text;
}

void TPmNotepadEditSectionView::AssignTo(TPersistent *dest) const
{
    // Any destination that is not a section view is handed to the base class.
    auto *view = qobject_cast<TPmNotepadEditSectionView *>(dest);
    if (!view) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    view->m_fieldName = m_fieldName;
    // Nested parts are copied through their own Assign, and a single Changed follows all the
    // copies.
    view->m_separator->Assign(m_separator.get());
    view->m_text = m_text;
    view->m_textDecorator->Assign(m_textDecorator.get());
    view->m_width->Assign(m_width.get());
    view->Changed(false);
}

// ---------------------------------------------------------------- sections

TPmSectionsLayout SectionsLayout(const TPmNotepadEditSectionWidth &textRule, int textWidth,
                                 const QList<const TPmNotepadEditSectionWidth *> &sectionRules,
                                 const QList<int> &sectionTextWidths, const QList<int> &separatorWidths,
                                 int textWhole, int room)
{
    // Without fit-to-text the text width starts at 0, so only the minimum rule can widen it; its
    // percentages are taken of textWhole.
    TPmSectionsLayout layout;
    layout.TextWidth = textRule.Limited(textRule.FitToText() ? textWidth : 0, textWhole);
    // Sections begin after the text and its right margin. For example, text width 120 and margin 4
    // put the first section at 124.
    int left = layout.TextWidth + textRule.MarginRight();
    // Stops once the room is used up, so later sections get no place at all and are not painted.
    for (int index = 0; index < sectionRules.size() && left < room; ++index) {
        const TPmNotepadEditSectionWidth &rule = *sectionRules.at(index);
        // A section asks for its text width when fitting, plus both margins and its separator: 60
        // + 2 + 2 + 1 = 65.
        const int wanted = (rule.FitToText() ? sectionTextWidths.at(index) : 0) + rule.MarginLeft()
                           + rule.MarginRight() + separatorWidths.at(index);
        // Section percentages are taken of room, and the width is cut to what is left: with room
        // 300 and left 189, a wanted width of 150 becomes 111, which ends the loop.
        const int width = std::min(rule.Limited(wanted, room), room - left);
        layout.Sections.append({left, width});
        left += width;
    }
    return layout;
}

namespace {

// Paints the sections of an edit over the edit's right part.
class SectionsView : public QWidget
{
public:
    explicit SectionsView(TPmNotepadEditSections &sections, QWidget *parent)
        : QWidget(parent), m_sections(sections)
    {
        setObjectName(QStringLiteral("NotepadSections"));
        // Mouse events pass through to the edit underneath, so clicks on a section still reach the
        // line edit.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The places are measured from the text's left edge, not from this widget.
    void SetLayout(const QList<TPmSectionPlace> &places) { m_places = places; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const ::DataSet *dataSet = m_sections.Edit()->DataLink()->GetDataSet();
        // Both counts bound the loop because the layout can hold fewer places than there are
        // sections.
        for (int index = 0; index < m_places.size() && index < m_sections.Count(); ++index)
            PaintSection(painter, *m_sections.Items(index), m_places.at(index), dataSet);
    }

private:
    void PaintSection(QPainter &painter, const TPmNotepadEditSectionView &section, const TPmSectionPlace &place,
                      const ::DataSet *dataSet)
    {
        // Shifts by the first place's Left because this widget starts where the first section
        // starts.
        QRect area(place.Left - m_places.first().Left, 0, place.Width, height());
        // save and restore keep each section's clip, font and pen from leaking into the next one.
        painter.save();
        painter.setClipRect(area);
        const TPmNotepadEditSectionViewSeparator &separator = *section.Separator();
        if (separator.Visible()) {
            // An invalid separator color falls back to the palette's text color.
            const QColor color = separator.Color().isValid() ? separator.Color() : palette().color(QPalette::Text);
            painter.fillRect(QRect(area.left(), area.top(), separator.Width(), area.height()), color);
            // The separator takes the area's left pixels, and the background and text start after
            // it.
            area.setLeft(area.left() + separator.Width());
        }
        QFont font = this->font();
        QColor fontColor = palette().color(QPalette::Text);
        QColor background;
        // The decorator may change the font, the color and the background; the background stays
        // invalid, and nothing is filled, unless it sets one.
        section.TextDecorator()->SetDecorator(font, fontColor, background);
        if (background.isValid())
            painter.fillRect(area, background);
        painter.setFont(font);
        painter.setPen(fontColor);
        // The section's left and right margins inset the text inside its area.
        const QRect textArea = area.adjusted(section.Width()->MarginLeft(), 0, -section.Width()->MarginRight(), 0);
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, section.ShownText(dataSet));
        painter.restore();
    }

    TPmNotepadEditSections &m_sections;
    QList<TPmSectionPlace> m_places;
};

} // namespace

TPmNotepadEditSections::TPmNotepadEditSections(TPmCustomDbNotepadEdit *edit)
    : TPmCollectionGeneric<TPmNotepadEditSectionView>(edit), m_edit(edit), m_view(new SectionsView(*this, edit))
{
    // Any change to any section makes the edit refresh the data link's watched names and lay the
    // sections out again.
    SetOnChanged([this](TPmCollectionGeneric *, TPmNotepadEditSectionView *) { m_edit->SectionsChanged(); });
}

TPmNotepadEditSections::~TPmNotepadEditSections()
{
    // The painting widget is removed together with the collection, so no stale strip stays on the
    // edit.
    delete m_view;
}

QStringList TPmNotepadEditSections::FieldNames() const
{
    // Only sections bound to a field count; order is kept and duplicates are not removed.
    QStringList names;
    for (const TPmNotepadEditSectionView *section : *this)
        if (!section->FieldName().isEmpty())
            names.append(section->FieldName());
    return names;
}

// ---------------------------------------------------------------- data link

TPmNotepadEditDataLink::TPmNotepadEditDataLink(FieldDataLink &fieldLink, QObject *parent)
    : QObject(parent), m_fieldLink(fieldLink)
{
    // Each change of the field link's active state may mean a new data source, so Follow rewires
    // the connection.
    connect(&m_fieldLink, &FieldDataLink::activeChanged, this, &TPmNotepadEditDataLink::Follow);
}

void TPmNotepadEditDataLink::Follow()
{
    // An unchanged source keeps its existing connection.
    if (m_source == m_fieldLink.GetDataSource())
        return;
    // The old connection is dropped first, so the previous source no longer triggers refreshes.
    disconnect(m_connection);
    m_source = m_fieldLink.GetDataSource();
    // With no source the link stays unconnected until the next activeChanged.
    if (m_source)
        m_connection = connect(m_source, &DataSource::dataChanged, this, &TPmNotepadEditDataLink::SourceDataChanged);
}

void TPmNotepadEditDataLink::SetIdFieldName(const QString &name)
{
    m_idFieldName = name;
    Changed();
}

void TPmNotepadEditDataLink::SetSectionFieldNames(const QStringList &names)
{
    m_sectionFieldNames = names;
    Changed();
}

QString TPmNotepadEditDataLink::FieldNames() const
{
    // The order is text field, id field, then section fields. Empty trailing names are chopped, so
    // "Name;" becomes "Name", while an empty id before section names stays as an empty slot.
    QString names = (QStringList{m_fieldLink.FieldName(), m_idFieldName} + m_sectionFieldNames).join(QLatin1Char(';'));
    while (names.endsWith(QLatin1Char(';')))
        names.chop(1);
    return names;
}

::DataSet *TPmNotepadEditDataLink::GetDataSet() const
{
    return m_source ? m_source->GetDataSet() : nullptr;
}

::Field *TPmNotepadEditDataLink::IdField() const
{
    // The id is always the second entry: "Name;Id;Sec" yields field "Id", and a lone "Name" gives
    // one entry and no id field.
    const QStringList names = FieldNames().split(QLatin1Char(';'));
    ::DataSet *dataSet = GetDataSet();
    if (names.size() < 2 || !dataSet || !dataSet->Active())
        return nullptr;
    return dataSet->FindField(names.at(1));
}

Variant TPmNotepadEditDataLink::IdValue() const
{
    // In data-independent mode the id lives only in the link, not in any record.
    if (DataIndependent())
        return m_independentId;
    const ::Field *field = IdField();
    // With no id field, the id reads as null.
    return field ? field->Value() : Variant::Null();
}

void TPmNotepadEditDataLink::WriteId(const Variant &id) const
{
    ::Field *field = IdField();
    if (!field)
        return;
    // An empty or null id clears the field; memo fields take the id as a string, and other fields
    // parse its text.
    if (id.IsEmptyOrNull())
        field->Clear();
    else if (field->DataType() == ftMemo || field->DataType() == ftWideMemo)
        field->SetAsString(id.ToString());
    else
        field->SetText(id.ToString());
}

void TPmNotepadEditDataLink::DisableDataChange()
{
    // Nested calls are counted; each needs a matching EnableDataChange.
    ++m_disabled;
}

void TPmNotepadEditDataLink::EnableDataChange()
{
    // Only the outermost enable reports. Two disables, two changes and then two enables give one
    // dataChanged, emitted on the second enable.
    if (--m_disabled > 0)
        return;
    const bool changed = m_changes > 0;
    m_changes = 0;
    if (changed)
        Q_EMIT dataChanged();
}

void TPmNotepadEditDataLink::SourceDataChanged(::Field *field)
{
    // A change to a named field counts only when that field is watched, compared
    // case-insensitively; a null field counts as a change of the whole record.
    if (field && !FieldNames().split(QLatin1Char(';')).contains(field->FieldName(), Qt::CaseInsensitive))
        return;
    Changed();
}

void TPmNotepadEditDataLink::Changed()
{
    // While disabled, changes are only counted for EnableDataChange to report later.
    if (m_disabled > 0)
        ++m_changes;
    else
        Q_EMIT dataChanged();
}

// ---------------------------------------------------------------- buttons

namespace {

QKeySequence DefaultShortCut(TButtonKind kind)
{
    // Select uses Ctrl+Return, delete uses Ctrl+Delete, and helper buttons have no default
    // shortcut.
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
    // Delete buttons get the clear icon; select and helper buttons share the contents-view icon.
    return kind == bkDelete ? QStyle::SP_LineEditClearButton : QStyle::SP_FileDialogContentsView;
}

} // namespace

TPmNotepadEditButton::TPmNotepadEditButton(TPmCustomDbNotepadEdit *edit, TButtonKind kind)
    : QObject(edit)
    , m_edit(edit)
    , m_kind(bkHelper)
    , m_button(new QAction(this))
{
    // The shortcut fires only while a widget the action is added to has focus, so each edit's keys
    // stay its own.
    m_button->setShortcutContext(Qt::WidgetShortcut);
    connect(m_button, &QAction::triggered, this, &TPmNotepadEditButton::Click);
    SetKind(kind);
}

void TPmNotepadEditButton::SetKind(TButtonKind kind)
{
    // An edit may hold at most one select and one delete button; helpers may repeat. The check
    // throws before anything is changed.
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

bool TPmNotepadEditButton::ShortCutStored() const
{
    // Only a shortcut that differs from its kind's default, on a button with no linked action,
    // needs storing.
    return !m_action && ShortCut() != DefaultShortCut(m_kind);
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
    // A linked action replaces the kind's own behavior.
    if (m_action) {
        m_action->trigger();
        return;
    }
    // A helper button with no linked action does nothing when clicked.
    if (m_kind == bkSelect)
        m_edit->ButtonClickSelect();
    else if (m_kind == bkDelete)
        m_edit->ButtonClickDelete();
}

// ---------------------------------------------------------------- the edit

TPmCustomDbNotepadEdit::TPmCustomDbNotepadEdit(QWidget *parent)
    : DbEdit(parent)
    , m_dataLink(new TPmNotepadEditDataLink(m_link, this))
    , m_mappings(std::make_unique<TPmNotepadEditFieldsMappings>(this))
    , m_sectionEdit(std::make_unique<TPmNotepadEditSectionWidth>())
{
    // Each record update writes the id and text through WriteData.
    m_link.OnUpdateData = [this](::Field &field) { WriteData(field); };
    m_sectionEdit->OnChange = [this] { SectionsChanged(); };
    setTextMargins(m_marginLeft, 0, m_marginRight, 0);
    UpdateState();
    // Any watched data change refreshes the shown id, text, empty text, sections and buttons.
    connect(m_dataLink, &TPmNotepadEditDataLink::dataChanged, this, &TPmCustomDbNotepadEdit::ShowField);
}

TPmCustomDbNotepadEdit::~TPmCustomDbNotepadEdit()
{
    // Leaving the base removes this edit from the base's dependants list.
    SetNotepadBase(nullptr);
    // The dependants lose their base with it.
    for (const QPointer<TPmCustomDbNotepadEdit> &dependant : std::as_const(m_dependants))
        if (dependant)
            dependant->m_notepadBase = nullptr;
}

void TPmCustomDbNotepadEdit::SetDataFieldId(const QString &name)
{
    m_dataLink->SetIdFieldName(name);
}

void TPmCustomDbNotepadEdit::SetMarginLeft(int value)
{
    m_marginLeft = value;
    LayoutSections();
}

void TPmCustomDbNotepadEdit::SetMarginRight(int value)
{
    m_marginRight = value;
    LayoutSections();
}

TPmNotepad *TPmCustomDbNotepadEdit::Notepad() const
{
    return m_notepad;
}

void TPmCustomDbNotepadEdit::SetNotepad(TPmNotepad *notepad)
{
    m_notepad = notepad;
}

void TPmCustomDbNotepadEdit::SetNotepadBase(TPmCustomDbNotepadEdit *base)
{
    // Keeps both sides in step: the old base forgets this edit, and the new base lists it.
    if (base == m_notepadBase)
        return;
    if (m_notepadBase)
        m_notepadBase->m_dependants.removeAll(this);
    m_notepadBase = base;
    if (base)
        base->m_dependants.append(this);
}

QList<TPmCustomDbNotepadEdit *> TPmCustomDbNotepadEdit::Dependants() const
{
    QList<TPmCustomDbNotepadEdit *> dependants;
    // Destroyed dependants are left out through the QPointer check.
    for (const QPointer<TPmCustomDbNotepadEdit> &dependant : m_dependants)
        if (dependant)
            dependants.append(dependant);
    return dependants;
}

TPmCustomDbNotepadEdit *TPmCustomDbNotepadEdit::BaseEdit()
{
    TPmCustomDbNotepadEdit *edit = this;
    // Climbs the base chain to its top. A loop back to this edit stops the climb: for A to B to A,
    // starting at A, it returns B.
    while (edit->m_notepadBase && edit->m_notepadBase != this)
        edit = edit->m_notepadBase;
    return edit;
}

TPmNotepad *TPmCustomDbNotepadEdit::FindNotepad() const
{
    // Dependants share the notepad of the top edit in their chain.
    return const_cast<TPmCustomDbNotepadEdit *>(this)->BaseEdit()->m_notepad;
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
    // Created as a helper, which cannot collide; the requested kind comes next, and on a duplicate
    // the button is deleted and the exception passed on.
    auto *button = new TPmNotepadEditButton(this, bkHelper);
    try {
        button->SetKind(kind);
    } catch (...) {
        delete button;
        throw;
    }
    m_buttons.append(button);
    // TrailingPosition puts the button at the right end of the line edit.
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
    // Turning selection off removes the delete button too; turning it on adds only the select
    // button, with the base edit's hint.
    if (value == NotepadCanSelect())
        return;
    if (!value) {
        RemoveButton(bkDelete);
        RemoveButton(bkSelect);
        return;
    }
    AddButton(bkSelect)->SetHint(BaseEdit()->m_hint);
}

void TPmCustomDbNotepadEdit::SetNotepadCanDelete(bool value)
{
    // Nothing changes when the state already matches.
    if (value == NotepadCanDelete())
        return;
    if (value)
        AddButton(bkDelete);
    else
        RemoveButton(bkDelete);
}

void TPmCustomDbNotepadEdit::SetNotepadActive(bool value)
{
    // Select is set before delete so that turning everything off goes through select's removal
    // path.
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
    // Only the select button carries the hint.
    if (TPmNotepadEditButton *button = FindButton(bkSelect))
        button->SetHint(hint);
}

void TPmCustomDbNotepadEdit::SetNotepadTextReadOnly(bool value)
{
    m_textReadOnly = value;
    // Allowing typing ends type-select, except during loading, where the two flags are stored
    // independently so their load order does not matter.
    if (!value && !m_loading)
        m_typeSelect = false;
    UpdateState();
}

void TPmCustomDbNotepadEdit::SetNotepadTypeSelect(bool value)
{
    m_typeSelect = value;
    // Type-select forces read-only text, so typed keys open the notepad instead of editing;
    // loading again skips the coupling.
    if (value && !m_loading)
        m_textReadOnly = true;
    UpdateState();
}

void TPmCustomDbNotepadEdit::Loaded()
{
    m_loading = false;
    UpdateState();
}

TPmNotepadEditSections *TPmCustomDbNotepadEdit::NotepadSectionsView()
{
    // The sections collection and its painting widget are created only on first use.
    if (!m_sections)
        m_sections = std::make_unique<TPmNotepadEditSections>(this);
    return m_sections.get();
}

void TPmCustomDbNotepadEdit::SetNotepadIdValue(int value)
{
    // 0 stands for "no id" and becomes null.
    SetNotepadIdValue(value == 0 ? Variant::Null() : Variant(value));
}

void TPmCustomDbNotepadEdit::SetNotepadIdValue(const Variant &value)
{
    const bool independent = m_dataLink->DataIndependent();
    // A bound edit puts the record into edit mode before changing the id.
    if (!independent)
        m_link.Edit();
    m_notepadIdValue = value;
    // In data-independent mode only the data link keeps the id; nothing is written.
    if (independent) {
        m_dataLink->SetIndependentId(value);
        return;
    }
    m_link.SetModified();
    // Writes at once, unless SetNotepadData is filling several values or a data-link write is in
    // progress; those cases are written by their caller.
    if (!m_notepadDataSetting && !m_dataLink->DataChangeDisabled())
        WriteNow();
}

void TPmCustomDbNotepadEdit::WriteNow()
{
    try {
        m_link.UpdateRecord();
    } catch (...) {
        // On a failed write the link is reset, so the edit shows the record again, and the error
        // is passed on.
        m_link.Reset();
        throw;
    }
}

void TPmCustomDbNotepadEdit::WriteData(::Field &textField)
{
    // The text is the edit's own, not the empty text standing in for it.
    const QString typed = m_showingEmptyText ? QString() : text();
    // The id and text writes each change the record; holding the data link back keeps ShowField
    // from reloading in between, and one dataChanged follows at the end.
    m_dataLink->DisableDataChange();
    const auto resume = ScopeCleanup([this] { m_dataLink->EnableDataChange(); });
    m_dataLink->WriteId(m_notepadIdValue);
    // Empty text clears the field instead of storing an empty string.
    if (typed.isEmpty())
        textField.Clear();
    else
        textField.SetText(typed);
}

bool TPmCustomDbNotepadEdit::InEdit() const
{
    if (ReadOnly())
        return false;
    // A data-independent edit, or a link already editing, counts as in edit; otherwise the link
    // needs an update handler and a modifiable data set.
    if (m_dataLink->DataIndependent() || Link().Editing())
        return true;
    const ::DataSet *dataSet = m_dataLink->GetDataSet();
    return Link().OnUpdateData && dataSet && dataSet->CanModify();
}

void TPmCustomDbNotepadEdit::UpdateState()
{
    DbEdit::UpdateState();
    // The result is kept for UpdateButtons when buttons show only during editing.
    m_notepadInEdit = InEdit();
    // The look stays the field's: only typing is held back.
    if (!m_notepadInEdit || m_textReadOnly)
        setReadOnly(true);
    UpdateButtons();
}

void TPmCustomDbNotepadEdit::UpdateButtons()
{
    // The edit's own flag, or the flag together with its parents'.
    const bool enabled = m_buttonsOnDisabledParent ? !testAttribute(Qt::WA_ForceDisabled) : isEnabled();
    // For example, with buttons only on edit and the record not editable, the buttons hide even
    // though the edit is enabled.
    const bool shown = enabled && !ReadOnly() && (!m_buttonsOnlyOnEdit || m_notepadInEdit);
    for (TPmNotepadEditButton *button : m_buttons)
        button->Button()->setVisible(shown);
}

void TPmCustomDbNotepadEdit::ShowEmptyTextIfNoId()
{
    // Empty text needs all three: no id, an id field configured, and showing turned on. The flag
    // also tells WriteData to write empty text.
    m_showingEmptyText = m_notepadIdValue.IsEmptyOrNull() && !DataFieldId().isEmpty() && m_showEmptyText;
    if (m_showingEmptyText)
        setText(m_emptyText);
}

void TPmCustomDbNotepadEdit::ShowField()
{
    // A write in progress reports its changes once, when it ends.
    if (m_dataLink->DataChangeDisabled())
        return;
    // The id is read before the base class shows the text, so ShowEmptyTextIfNoId tests the
    // current record's id.
    m_notepadIdValue = m_dataLink->IdValue();
    DbEdit::ShowField();
    ShowEmptyTextIfNoId();
    LayoutSections();
    UpdateButtons();
}

void TPmCustomDbNotepadEdit::Clear()
{
    // Into edit first: the record's new state shows the field again.
    if (!m_dataLink->DataIndependent())
        m_link.Edit();
    setText(QString());
    m_showingEmptyText = false;
    // Clearing the id also writes it, unless data change is held back.
    SetNotepadIdValue(Variant::Null());
    ShowEmptyTextIfNoId();
    ::Field *field = Link().GetField();
    // Mappings clear their fields in the data set that holds the edit's text field.
    if (field && m_mappings->Count() > 0)
        m_mappings->ValuesClear(*field->GetDataSet());
}

void TPmCustomDbNotepadEdit::FocusAfterSelect()
{
    // Either moves on to the next control in the window or keeps focus on this edit.
    if (m_selectNext)
        ControlSelectNext(window(), true, true);
    else
        ControlTrySetFocus(this);
}

bool TPmCustomDbNotepadEdit::NotepadSelect()
{
    TPmCustomDbNotepadEdit *base = BaseEdit();
    // A select handler on the base edit replaces the notepad; it gets the edit that was clicked.
    if (!base->OnSelectButton)
        return NotepadShow();
    bool value = false;
    base->OnSelectButton(*this, value);
    FocusAfterSelect();
    return value;
}

bool TPmCustomDbNotepadEdit::NotepadShow()
{
    if (OnNotepadBeforeShow)
        OnNotepadBeforeShow(*this);
    TPmNotepad *notepad = FindNotepad();
    // Throws a message naming this edit when no notepad is found up its chain.
    if (!notepad)
        throw Exception(PmUiTexts::SNotepadMissing.arg(objectName()));
    return RunNotepad(*notepad);
}

bool TPmCustomDbNotepadEdit::RunNotepad(TPmNotepad &notepad)
{
    const TPmNotepad::TSetQueryParams previous = notepad.SetQueryParams;
    // The notepad's own parameter callback runs first, then this edit's, for the length of this
    // run only.
    notepad.SetQueryParams = [previous, this](QObject &sender, ::DataSet &dataSet) {
        if (previous)
            previous(sender, dataSet);
        if (OnSetQueryParams)
            OnSetQueryParams(*this, dataSet);
    };
    IntfPtr<IPmNotepadSQLDataOptions> sql;
    // The where clause is rewritten only when a handler is set and the notepad's data options
    // offer SQL where clauses.
    const bool whereClause = OnGetWhereClause && Supports(notepad.DataOptions(), sql);
    const QString clause = whereClause ? sql->GetWhereClause() : QString();
    QPointer<TPmNotepad> guarded(&notepad);
    // Runs on every exit, including cancel and exceptions. The QPointer skips the restore if the
    // notepad was destroyed while it was open.
    const auto done = ScopeCleanup([&] {
        FocusAfterSelect();
        if (!guarded)
            return;
        guarded->FormRelease();
        guarded->SetQueryParams = previous;
        // A rewritten where clause holds for this choice only.
        if (whereClause)
            sql->SetWhereClause(clause);
    });
    // Text typed in type-select mode becomes the notepad's initial search.
    notepad.SetInplaceSearchText(m_notepadTypeSelectSearchText);
    if (whereClause) {
        QString rewritten = clause;
        OnGetWhereClause(notepad, rewritten);
        sql->SetWhereClause(rewritten);
    }
    // Defaults are the value field, the current id and the key field; OnSetNotepadParamsValues may
    // change all three.
    QString columnField = m_fieldValue;
    Variant keyValues = m_notepadIdValue;
    QString keyFields = m_fieldKey;
    if (OnSetNotepadParamsValues) {
        OnSetNotepadParamsValues(*this, notepad, columnField, keyValues, keyFields);
    } else if (OnSetNotepadParams) {
        // The older handler works with integer ids, 0 meaning none, and a returned 0 becomes null
        // again.
        int id = m_notepadIdValue.IsEmptyOrNull() ? 0 : m_notepadIdValue.ToInt();
        OnSetNotepadParams(*this, notepad, columnField, id);
        keyValues = id == 0 ? Variant::Null() : Variant(id);
    }
    // Anything but an OK result returns false and copies nothing.
    if (notepad.ExecuteModal(keyValues, columnField, true, keyFields) != TPmNotepad::ModalOk)
        return false;
    ControlTrySetFocus(this);
    // A select-data handler replaces the default copy into the edit.
    if (OnNotepadSelectData)
        OnNotepadSelectData(*this, notepad);
    else
        NotepadSetData();
    return true;
}

void TPmCustomDbNotepadEdit::NotepadSetData()
{
    if (TPmNotepad *notepad = FindNotepad())
        SetNotepadData(*notepad);
}

void TPmCustomDbNotepadEdit::SetNotepadData(TPmNotepad &notepad)
{
    ::DataSet *source = notepad.GetDataSet();
    if (!source)
        return;
    if (OnNotepadBeforeSetData)
        OnNotepadBeforeSetData(*this, notepad);
    {
        // The flag keeps SetNotepadIdValue from writing the record for the id alone; the text and
        // mappings are set in the same edit.
        m_notepadDataSetting = true;
        const auto done = qScopeGuard([this] { m_notepadDataSetting = false; });
        const ::Field *key = source->FindField(m_fieldKey);
        // A missing key field gives 0, which is stored as a null id.
        SetNotepadIdValue(key ? key->AsInteger() : 0);
        const ::Field *value = source->FindField(m_fieldValue);
        // A read-only, data-independent edit shows the field's display text instead of its
        // editable text.
        const bool displayText = ReadOnly() && m_dataLink->DataIndependent();
        setText(!value ? QString() : displayText ? value->DisplayText() : value->Text());
        m_showingEmptyText = false;
        // Dependants fill themselves from the same notepad record, each with its own key and value
        // fields.
        for (TPmCustomDbNotepadEdit *dependant : Dependants())
            dependant->SetNotepadData(notepad);
    }
    ::Field *field = Link().GetField();
    // Mappings copy from the notepad's record into the data set that holds the edit's text field.
    if (field && m_mappings->Count() > 0)
        m_mappings->ValuesSet(*source, *field->GetDataSet());
    if (OnNotepadAfterSetData)
        OnNotepadAfterSetData(*this, notepad);
}

bool TPmCustomDbNotepadEdit::FieldValuesRead(bool refresh)
{
    TPmNotepad *notepad = FindNotepad();
    // Throws when no notepad is found up the base chain.
    if (!notepad)
        throw Exception(PmUiTexts::SNotepadEditWithoutNotepad.arg(objectName()));
    // A blank value field leaves the edit untouched and returns false.
    if (m_fieldValue.trimmed().isEmpty())
        return false;
    bool found = true;
    // With refresh, the notepad reads the record for the current id, and mappings apply to what it
    // reads; without refresh, found stays true.
    if (refresh)
        found = notepad->FieldValuesRead(m_notepadIdValue, [this](::DataSet &source) {
            ::Field *field = Link().GetField();
            if (field && m_mappings->Count() > 0)
                m_mappings->ValuesSet(source, *field->GetDataSet());
        });
    if (found) {
        setText(notepad->Pobierz(m_fieldValue).ToString());
        m_showingEmptyText = false;
    } else {
        // A missing record clears the edit, its id and its mapped fields.
        Clear();
    }
    for (TPmCustomDbNotepadEdit *dependant : Dependants())
        dependant->FieldValuesRead(false);
    return found;
}

IntfPtr<IPmIDGetter> TPmCustomDbNotepadEdit::IDGetter()
{
    QPointer<TPmCustomDbNotepadEdit> edit(this);
    // The getter holds a QPointer, so after the edit is destroyed, or while it has no id, it
    // returns 0.
    return IntfPtr<IPmIDGetter>(new TPmIdGetterFunction([edit] {
        return edit && !edit->m_notepadIdValue.IsEmptyOrNull() ? edit->m_notepadIdValue.ToInt() : 0;
    }));
}

IntfPtr<IPmAsceticProcess> TPmCustomDbNotepadEdit::ClearProcess()
{
    QPointer<TPmCustomDbNotepadEdit> edit(this);
    // Clearing is skipped once the edit is destroyed.
    return IntfPtr<IPmAsceticProcess>(new TPmProcedureExecuteAsceticProcess([edit] {
        if (edit)
            edit->Clear();
    }));
}

void TPmCustomDbNotepadEdit::ButtonClickSelect()
{
    // Guards against re-entry: a second click or shortcut while the notepad is open is ignored.
    if (m_selecting.Disabled())
        return;
    m_selecting.Disable();
    const auto done = qScopeGuard([this] { m_selecting.Enable(); });
    NotepadSelect();
}

void TPmCustomDbNotepadEdit::ButtonClickDelete()
{
    ControlTrySetFocus(this);
    // A delete handler replaces the default clearing and the OnDeleteData notice.
    if (OnDeleteButton) {
        OnDeleteButton(*this);
        return;
    }
    Clear();
    if (OnDeleteData)
        OnDeleteData(*this);
}

void TPmCustomDbNotepadEdit::TypedWhileSelecting(const QString &typed)
{
    // Keys typed while the notepad is open extend its search text.
    m_notepadTypeSelectSearchText += typed;
    if (TPmNotepad *notepad = FindNotepad())
        notepad->SetInplaceSearchText(m_notepadTypeSelectSearchText);
}

void TPmCustomDbNotepadEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Printable means one visible character with no Ctrl, Alt or Meta held.
    const bool printable = typed.size() == 1 && typed.front().unicode() >= 32 && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // In type-select mode a key like "a" opens the notepad with search "a"; typing "b" while it is
    // open makes the search "ab".
    if (printable && NotepadCanSelect() && m_typeSelect) {
        event->accept();
        if (m_selecting.Disabled()) {
            TypedWhileSelecting(typed);
            return;
        }
        m_notepadTypeSelectSearchText = typed;
        ButtonClickSelect();
        return;
    }
    // Backspace, Delete, paste and cut change the text too, so read-only text swallows them;
    // navigation and copy still pass.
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
    // Enabling or disabling may change button visibility, and a font change alters the measured
    // text widths.
    if (event->type() == QEvent::EnabledChange)
        UpdateButtons();
    if (event->type() == QEvent::FontChange)
        LayoutSections();
}

void TPmCustomDbNotepadEdit::resizeEvent(QResizeEvent *event)
{
    DbEdit::resizeEvent(event);
    // A new width changes the room for sections.
    LayoutSections();
}

void TPmCustomDbNotepadEdit::SectionsChanged()
{
    // Section fields are added to the watched names so that changes to them repaint the strip.
    m_dataLink->SetSectionFieldNames(m_sections ? m_sections->FieldNames() : QStringList());
    LayoutSections();
}

int TPmCustomDbNotepadEdit::ButtonsWidth() const
{
    int shown = 0;
    for (const TPmNotepadEditButton *button : m_buttons)
        shown += button->Button()->isVisible() ? 1 : 0;
    // Each visible button counts the small icon size plus 8: a 16-pixel icon and two buttons give
    // 48.
    return shown * (style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 8);
}

void TPmCustomDbNotepadEdit::LayoutSections()
{
    // Without sections, only the plain margins apply and the strip is hidden.
    if (!HasSections()) {
        setTextMargins(m_marginLeft, 0, m_marginRight, 0);
        if (m_sections)
            m_sections->View()->hide();
        return;
    }
    const QFontMetrics metrics(font());
    const ::DataSet *dataSet = m_dataLink->GetDataSet();
    QList<const TPmNotepadEditSectionWidth *> specs;
    QList<int> textWidths;
    QList<int> separators;
    for (const TPmNotepadEditSectionView *section : *m_sections) {
        specs.append(section->Width());
        textWidths.append(metrics.horizontalAdvance(section->ShownText(dataSet)));
        separators.append(section->Separator()->Taken());
    }
    // The room excludes the left margin and the trailing buttons.
    const int client = contentsRect().width() - m_marginLeft;
    const int room = client - ButtonsWidth();
    // The text rule's percentages are also taken of room, so text and sections share one measure.
    const TPmSectionsLayout layout = SectionsLayout(*m_sectionEdit, metrics.horizontalAdvance(text()), specs,
                                                    textWidths, separators, room, room);
    const int sectionsLeft = layout.Sections.isEmpty() ? room : layout.Sections.first().Left;
    // The right text margin reserves everything past the text width, so typed text stays left of
    // the sections, but it is never below the configured right margin.
    setTextMargins(m_marginLeft, 0, std::max(m_marginRight, client - layout.TextWidth), 0);
    auto *view = static_cast<SectionsView *>(m_sections->View());
    view->SetLayout(layout.Sections);
    // The strip starts at the first section and runs to the end of the room; with no sections
    // placed its width is 0.
    view->setGeometry(contentsRect().left() + m_marginLeft + sectionsLeft, 0, std::max(0, room - sectionsLeft),
                      height());
    view->show();
    view->update();
}
