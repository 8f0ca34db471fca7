/*
 * Implements a notepad component that shows a dataset in a grid in its own window, where the user
 * browses, picks, adds, edits or deletes records. TPmNotepad holds the column list
 * (TNotatnikColumns), colours, chained display options and swappable data and filter options.
 * CreateForm builds a TFNotatnik and Prepare wires it to the data interface; PrepareData, called
 * by Execute or by showEvent while m_firstActivate is set, opens the data and builds the grid
 * columns. SetState moves the form between select, browse, insert and edit, choosing the button
 * page, grid options and which action owns Esc and Enter. Support clients give the data options
 * the columns' field properties, default values, order and dataset events, and choosing a record
 * copies its values into the columns for ColumnValue and FieldValuesRead.
 */
#include "Ui/Notepad/PmNotepad.h"

#include "Core/PmExcept.h"
#include "CoreGui/PmDialogs.h"
#include "CoreGui/PmScreenCursor.h"
#include "Data/PmComponents.h"
#include "Data/PmDaneKryteriow.h"
#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Controls/PmGraphics.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhActions.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/PmUiTexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PmNotepadEnums;

// ---------------------------------------------------------------- columns

TNotatnikColumn::TNotatnikColumn(QObject *collection) : TCollectionItem(collection)
{
}

TNotatnikColumn::~TNotatnikColumn() = default;

// Reaches the notepad through the owning collection; a column outside any TNotatnikColumns gets
// null.
TPmNotepad *TNotatnikColumn::Notepad() const
{
    auto *columns = qobject_cast<TNotatnikColumns *>(Collection());
    return columns ? columns->Notepad() : nullptr;
}

// Field name and kind are fixed once the notepad has DefaultData, except while it is loading; a
// column with no notepad can always change.
bool TNotatnikColumn::Changeable() const
{
    const TPmNotepad *notepad = Notepad();
    return !notepad || !notepad->DefaultData() || notepad->ComponentState().testFlag(TComponent::csLoading);
}

void TNotatnikColumn::SetAlignment(TColumnAlignment value)
{
    m_alignment = value;
    Changed(false);
}

void TNotatnikColumn::SetBoolValue(bool value)
{
    m_boolValue = value;
    Changed(false);
}

void TNotatnikColumn::SetDefaultValue(const Variant &value)
{
    m_defaultValue = value;
    Changed(false);
}

void TNotatnikColumn::SetFieldGetTextDelegateClassName(const QString &name)
{
    m_getTextDelegate.SetClassName(name);
    Changed(false);
}

void TNotatnikColumn::SetFieldGetTextDelegate(const TPmFieldGetTextDelegate *delegate)
{
    m_getTextDelegate.Set(delegate);
    Changed(false);
}

void TNotatnikColumn::SetFieldName(const QString &name)
{
    if (!Changeable())
        return;
    m_fieldName = name;
    Changed(false);
}

void TNotatnikColumn::SetFieldKind(PmNotepadEnums::TFieldKind kind)
{
    if (!Changeable())
        return;
    // Keeps a single key column: making this one fkFieldID demotes the current key to fkData by
    // writing its field directly, past its Changeable check and without Changed. With A as key and
    // B as data, setting B to fkFieldID leaves A as data and B as key.
    if (kind == PmNotepadEnums::fkFieldID)
        if (auto *columns = qobject_cast<TNotatnikColumns *>(Collection()))
            if (TNotatnikColumn *key = columns->GetFieldID(); key && key != this)
                key->m_fieldKind = PmNotepadEnums::fkData;
    m_fieldKind = kind;
    Changed(false);
}

void TNotatnikColumn::SetSortOrder(TSortOrder order)
{
    m_sortOrder = order;
    Changed(false);
}

void TNotatnikColumn::SetTitle(const QString &title)
{
    m_title = title;
    Changed(false);
}

void TNotatnikColumn::SetEditMask(const QString &mask)
{
    m_editMask = mask;
    Changed(false);
}

void TNotatnikColumn::SetDisplayMask(const QString &mask)
{
    m_displayMask = mask;
    Changed(false);
}

void TNotatnikColumn::SetCustomConstraint(const QString &condition)
{
    m_customConstraint = condition;
    Changed(false);
}

void TNotatnikColumn::SetConstraintErrorMessage(const QString &message)
{
    m_constraintErrorMessage = message;
    Changed(false);
}

void TNotatnikColumn::SetReadOnly(bool value)
{
    m_readOnly = value;
    Changed(false);
}

void TNotatnikColumn::SetRequired(bool value)
{
    m_required = value;
    Changed(false);
}

void TNotatnikColumn::SetTitleButton(bool value)
{
    m_titleButton = value;
    Changed(false);
}

void TNotatnikColumn::SetWidth(int width)
{
    m_width = width;
    Changed(false);
}

void TNotatnikColumn::SetVisible(bool value)
{
    m_visible = value;
    Changed(false);
}

bool TNotatnikColumn::SuppliesText() const
{
    // OnGetText wins over the delegate in GetText; either one makes the column store display text
    // in ReadFieldValues.
    return OnGetText || FieldGetTextDelegate();
}

void TNotatnikColumn::GetText(Field &field, QString &text, bool displayText) const
{
    // With neither handler nor delegate, text is left as the caller passed it.
    if (OnGetText)
        OnGetText(field, text, displayText);
    else if (TPmFieldGetTextDelegate *delegate = FieldGetTextDelegate())
        delegate->GetText(&field, text, displayText);
}

void TNotatnikColumn::SetFieldProperties(Field &field) const
{
    // A display mask only reaches numeric or date-time fields; an edit mask reaches any field.
    if ((field.IsNumeric() || field.IsDateTime()) && !m_displayMask.isEmpty())
        field.SetDisplayFormat(m_displayMask);
    if (!m_editMask.isEmpty())
        field.SetEditMask(m_editMask);
    // A blank or whitespace-only constraint is skipped, and its error message goes with it.
    if (!m_customConstraint.trimmed().isEmpty()) {
        field.SetCustomConstraint(m_customConstraint);
        field.SetConstraintErrorMessage(m_constraintErrorMessage);
    }
    // The title replaces the label only while the label still equals the field name, so a label
    // set elsewhere is kept.
    if (field.DisplayLabel() == field.FieldName() && !m_title.isEmpty())
        field.SetDisplayLabel(m_title);
    if (SuppliesText()) {
        // The field can outlive the column; the QPointer lets the handler fall back to the field's
        // default text once the column is gone.
        QPointer<const TNotatnikColumn> column(this);
        field.OnGetText = [column](Field &sender, QString &text, bool displayText) {
            if (column)
                column->GetText(sender, text, displayText);
            else
                text = sender.TextDefault(displayText);
        };
    }
    if (OnSetText)
        field.OnSetText = OnSetText;
    // Required is always copied, so a column with false clears a required flag set earlier on the
    // field.
    field.SetRequired(m_required);
}

// Published properties go through AssignProperties; field name and kind are written directly so
// they copy even where the target's Changeable would refuse, and the two handlers are copied as
// well.
void TNotatnikColumn::AssignTo(TPersistent *dest) const
{
    auto *column = qobject_cast<TNotatnikColumn *>(dest);
    if (!column) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    AssignProperties(this, column);
    column->m_fieldName = m_fieldName;
    column->m_fieldKind = m_fieldKind;
    column->OnGetText = OnGetText;
    column->OnSetText = OnSetText;
}

TNotatnikColumns::TNotatnikColumns(TPmNotepad *notepad)
    : TOwnedCollection(notepad, &TNotatnikColumn::staticMetaObject), m_notepad(notepad)
{
}

TNotatnikColumn *TNotatnikColumns::Add(const QString &fieldName, const QString &title, PmNotepadEnums::TFieldKind kind, int width)
{
    // Appends with default alignment, no display mask, not read-only, required and visible.
    return Insert(Count(), fieldName, title, kind, width, caDefault, QString(), false, true, true);
}

TNotatnikColumn *TNotatnikColumns::Insert(int index, const QString &fieldName, const QString &title, PmNotepadEnums::TFieldKind kind,
                                          int width, TColumnAlignment alignment, const QString &displayMask,
                                          bool readOnly, bool required, bool visible)
{
    // EndUpdate runs through ScopeCleanup, so the collection leaves update mode even when a setter
    // throws.
    BeginUpdate();
    const auto done = ScopeCleanup([this] { EndUpdate(); });
    auto *column = static_cast<TNotatnikColumn *>(TCollection::Insert(index));
    // A new column takes its field and kind whatever the notepad's data.
    column->m_fieldName = fieldName;
    // The same single-key rule as in SetFieldKind: an existing key column becomes data.
    if (kind == PmNotepadEnums::fkFieldID)
        if (TNotatnikColumn *key = GetFieldID())
            key->m_fieldKind = PmNotepadEnums::fkData;
    column->m_fieldKind = kind;
    column->SetTitle(title);
    column->SetWidth(width);
    column->SetAlignment(alignment);
    column->SetDisplayMask(displayMask);
    column->SetReadOnly(readOnly);
    column->SetRequired(required);
    column->SetVisible(visible);
    return column;
}

TNotatnikColumn *TNotatnikColumns::FindColumn(const QString &fieldName) const
{
    // Case-insensitive and scanning from the end, so with duplicate names the last column wins.
    for (int index = Count() - 1; index >= 0; --index)
        if (Items(index)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return Items(index);
    return nullptr;
}

TNotatnikColumn *TNotatnikColumns::ColumnByFieldName(const QString &fieldName) const
{
    TNotatnikColumn *column = FindColumn(fieldName);
    // Unlike FindColumn, an unknown name is an error.
    if (!column)
        throw PmException(PmUiTexts::SNotepadColumnNotFound.arg(fieldName));
    return column;
}

// Returns the first key column, or null when none exists.
TNotatnikColumn *TNotatnikColumns::GetFieldID() const
{
    for (int index = 0; index < Count(); ++index)
        if (Items(index)->FieldKind() == PmNotepadEnums::fkFieldID)
            return Items(index);
    return nullptr;
}

// Joins the name of every fkFieldID column with ';'; with none the result is empty.
QString TNotatnikColumns::GetIdFieldNames() const
{
    QStringList names;
    for (int index = 0; index < Count(); ++index)
        if (Items(index)->FieldKind() == PmNotepadEnums::fkFieldID)
            names.append(Items(index)->FieldName());
    return names.join(QLatin1Char(';'));
}

int TNotatnikColumns::DataCount() const
{
    int count = 0;
    for (int index = 0; index < Count(); ++index)
        count += Items(index)->FieldKind() == PmNotepadEnums::fkData ? 1 : 0;
    return count;
}

// The index counts data columns only. With kinds key, data, other, data, DataItems(1) skips the
// key, decrements to 0 at the first data column, skips the other without decrementing and returns
// the fourth column; an index past the last data column gives null.
TNotatnikColumn *TNotatnikColumns::DataItems(int index) const
{
    for (int position = 0; position < Count(); ++position)
        if (Items(position)->FieldKind() == PmNotepadEnums::fkData && index-- == 0)
            return Items(position);
    return nullptr;
}

void TNotatnikColumns::ValuesClear()
{
    for (int index = 0; index < Count(); ++index)
        Items(index)->Value = Variant();
}

// Fills each column's Value from the dataset's current record; fkOther columns keep whatever they
// had.
void TNotatnikColumns::ReadFieldValues(DataSet &dataSet)
{
    for (int index = 0; index < Count(); ++index) {
        TNotatnikColumn *column = Items(index);
        if (column->FieldKind() == PmNotepadEnums::fkOther)
            continue;
        Field *field = dataSet.FindField(column->FieldName());
        if (!field) {
            // A column whose field is absent from the dataset gets an empty Variant.
            column->Value = Variant();
        } else if (column->SuppliesText()) {
            // Text-supplying columns start from the field's default display text and store what
            // their handler makes of it.
            QString text = field->TextDefault(true);
            column->GetText(*field, text, true);
            column->Value = text;
        } else {
            column->Value = field->Value();
        }
    }
}

// Each column change re-applies Modyfikacja, so it drops to false once no key column is left
// (outside loading).
void TNotatnikColumns::Update(TCollectionItem *item)
{
    TOwnedCollection::Update(item);
    if (m_notepad)
        m_notepad->SetModyfikacja(m_notepad->Modyfikacja());
}

// ---------------------------------------------------------------- grid options

TPmNotepadGridOptions::TPmNotepadGridOptions(QObject *owner)
    : TPmPersistent(owner), m_fontTable(std::make_unique<TFont>()), m_fontTitle(std::make_unique<TFont>())
{
    // Changing a font marks it as assigned; AssignTo copies and WithValue looks up only assigned
    // values.
    m_fontTable->OnChange = [this](TObject *) { m_assigned |= ngvFontTable; };
    m_fontTitle->OnChange = [this](TObject *) { m_assigned |= ngvFontTitle; };
}

TPmNotepadGridOptions::~TPmNotepadGridOptions() = default;

void TPmNotepadGridOptions::SetDefineColumns(bool value)
{
    m_defineColumns = value;
    m_assigned |= ngvDefineColumns;
}

void TPmNotepadGridOptions::SetShowRecNo(bool value)
{
    m_showRecNo = value;
    m_assigned |= ngvShowRecNo;
}

// Copies only the values assigned in this object, leaving the target's others as they are.
void TPmNotepadGridOptions::AssignTo(TPersistent *dest) const
{
    auto *options = qobject_cast<TPmNotepadGridOptions *>(dest);
    if (!options) {
        TPmPersistent::AssignTo(dest);
        return;
    }
    if (Assigned(ngvDefineColumns))
        options->SetDefineColumns(m_defineColumns);
    if (Assigned(ngvShowRecNo))
        options->SetShowRecNo(m_showRecNo);
    if (Assigned(ngvFontTable))
        options->SetFontTable(m_fontTable.get());
    if (Assigned(ngvFontTitle))
        options->SetFontTitle(m_fontTitle.get());
}

TPmNotepadDisplayOptionsContainer::TPmNotepadDisplayOptionsContainer(const IntfPtr<IPmNotepadDisplayOptions> &parent)
    : m_parent(parent), m_gridOptions(std::make_unique<TPmNotepadGridOptions>())
{
}

TPmNotepadDisplayOptionsContainer::~TPmNotepadDisplayOptionsContainer() = default;

// Walks from this container through its parents and takes the first grid options that assigned the
// value; if none did, this container's own unassigned defaults serve. When a notepad leaves
// ShowRecNo unset and the shared default sets it true, ShowRecNo gives true.
TPmNotepadGridOptions &TPmNotepadDisplayOptionsContainer::WithValue(TPmNotepadGridOptionsValue value)
{
    for (IntfPtr<IPmNotepadDisplayOptions> options(this); options; options = options->GetParent())
        if (options->GetGridOptions()->Assigned(value))
            return *options->GetGridOptions();
    return *m_gridOptions;
}

bool TPmNotepadDisplayOptionsContainer::ShowRecNo()
{
    return WithValue(ngvShowRecNo).ShowRecNo();
}

bool TPmNotepadDisplayOptionsContainer::DefineColumns()
{
    return WithValue(ngvDefineColumns).DefineColumns();
}

const TFont &TPmNotepadDisplayOptionsContainer::FontTable()
{
    return *WithValue(ngvFontTable).FontTable();
}

const TFont &TPmNotepadDisplayOptionsContainer::FontTitle()
{
    return *WithValue(ngvFontTitle).FontTitle();
}

namespace {

// One shared default for the process, created on first request and dropped by PmNotepadFinalize.
IntfPtr<IPmNotepadDisplayOptions> &DefaultDisplayOptions()
{
    static IntfPtr<IPmNotepadDisplayOptions> options;
    return options;
}

} // namespace

// Creates the parentless default on first use; each notepad's container takes it as its parent in
// the TPmNotepad constructor.
IntfPtr<IPmNotepadDisplayOptions> PmNotepadDefaultDisplayOptions()
{
    IntfPtr<IPmNotepadDisplayOptions> &options = DefaultDisplayOptions();
    if (!options)
        options = IntfPtr<IPmNotepadDisplayOptions>(new TPmNotepadDisplayOptionsContainer);
    return options;
}

// ---------------------------------------------------------------- filter service

TNotepadFilterServiceBase::TNotepadFilterServiceBase(QObject *owner) : TPmOwnedInterfacedPersistent(owner)
{
}

// The base service offers no control, so the form shows no filter panel for it.
QWidget *TNotepadFilterServiceBase::CreateFilterControl(QWidget *)
{
    return nullptr;
}

// ---------------------------------------------------------------- data options' events

void TPmNotepadDataOptionsEvents::AssignTo(TPersistent *dest) const
{
    auto *events = qobject_cast<TPmNotepadDataOptionsEvents *>(dest);
    if (!events) {
        TPmOwnedPersistent::AssignTo(dest);
        return;
    }
    // Only the two handlers are copied to another events object.
    events->OnSetDefaultValues = OnSetDefaultValues;
    events->OnSetFieldProperties = OnSetFieldProperties;
}

// ---------------------------------------------------------------- details panel

TNotatnikDetailsPanel::TNotatnikDetailsPanel(QSplitter *splitter) : QWidget(splitter), m_splitter(splitter)
{
}

// The height is remembered even while the panel is hidden or first in the splitter, for
// ShowDetails to apply later.
void TNotatnikDetailsPanel::SetHeight(int height)
{
    m_height = height;
    QList<int> sizes = m_splitter->sizes();
    const int index = m_splitter->indexOf(this);
    if (index < 1 || !isVisible())
        return;
    // The panel and the first pane share their total. With 300 and 100, SetHeight(150) gives 250
    // and 150; SetHeight(500) caps the panel at 400 and leaves 0 above.
    const int whole = sizes.at(0) + sizes.at(index);
    sizes[index] = std::min(height, whole);
    sizes[0] = whole - sizes.at(index);
    m_splitter->setSizes(sizes);
}

void TNotatnikDetailsPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the remembered height in step with the size the user drags while the panel is shown.
    if (isVisible())
        m_height = height();
}

// ---------------------------------------------------------------- the grid's colours

// The notepad's colours of its grid: with the default style the program's
// grid style, else the notepad's own colours; the title of the current
// column in the notepad's fixed selection colour.
class TPmNotepadGridStyle : public TDBGridEhStyle
{
public:
    explicit TPmNotepadGridStyle(const TPmNotepad &notepad, const TFNotatnik &form)
        : m_notepad(notepad), m_form(form),
          m_rows(notepad.ColorNormalBack(), notepad.ColorSelectedBack(), notepad.ColorHighBack(),
                 notepad.ColorNormalFont(), notepad.ColorSelectedFont(), notepad.ColorHighFont(), 3)
    {
    }

    // With the default style the program's grid style decides. Otherwise, in select or browse, the
    // current row takes the selected colours and its current cell the high colours, and only then
    // true is returned. Other rows alternate while browsing, an even RecNo such as 4 getting
    // Color2 and 3 getting Color; while editing every row uses Color.
    bool HighlightDataCellColor(const TDBGridEh &grid, const TDBGridEhCellInfo &cell, QColor &background,
                                QColor &fontColor) const override
    {
        if (m_notepad.ColorUseDefaultStyle())
            return DBGridEhDefaultStyle()->HighlightDataCellColor(grid, cell, background, fontColor);
        const TPmNotepadDataState state = m_form.State();
        const bool browsing = state == sSelect || state == sBrowse;
        if (browsing && cell.CurrentRow) {
            background = cell.CurrentColumn ? m_rows.ColorHigh() : m_rows.ColorSel();
            fontColor = cell.CurrentColumn ? m_rows.ColorFontHigh() : m_rows.ColorFontSel();
            return true;
        }
        fontColor = m_rows.ColorFont();
        background = browsing && cell.RecNo % 2 == 0 ? m_rows.Color2() : m_rows.Color();
        return false;
    }

    void FixedCellParams(const TDBGridEh &grid, int column, QColor &background, QColor &fontColor) const override
    {
        DBGridEhDefaultStyle()->FixedCellParams(grid, column, background, fontColor);
        // Only the title of the selected column changes; a negative column keeps the default
        // colours.
        if (column >= 0 && column == grid.SelectedIndex())
            background = m_form.ColorSelFixedBack();
    }

private:
    const TPmNotepad &m_notepad;
    const TFNotatnik &m_form;
    TRowColor m_rows;
};

// ---------------------------------------------------------------- TFNotatnik

namespace {

// Indices into m_buttonPages; they must follow the order of the pages added in BuildLayout.
enum ButtonPageIndex { bpBrowse, bpSelect, bpConfirm };

QToolButton *ActionButton(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// One text-only button per action, with a stretch after them so the buttons pack to the left.
QWidget *ButtonPage(const QString &name, const QList<QAction *> &actions, QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(name);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    for (QAction *action : actions)
        layout->addWidget(ActionButton(action, page));
    layout->addStretch();
    return page;
}

// caLeft and caDefault both map to left; PrepareData deals with caDefault before calling this.
TAlignment GridAlignment(TColumnAlignment alignment)
{
    switch (alignment) {
    case caRight:
        return taRightJustify;
    case caCenter:
        return taCenter;
    case caLeft:
    case caDefault:
        break;
    }
    return taLeftJustify;
}

bool Editing(TPmNotepadDataState state)
{
    return state == sEdit || state == sInsert;
}

} // namespace

TFNotatnik::TFNotatnik(TPmNotepad &notepad, QWidget *parent)
    : TZmiennyForm(parent), m_notepad(notepad), m_actions(new TPmActionList(this)), m_pages(new QStackedWidget(this)),
      m_buttonPages(new QStackedWidget(this)), m_adds(new QWidget(this)), m_addFilter(new QCheckBox(this)),
      m_filterPanel(new QWidget(this)), m_splitter(new QSplitter(Qt::Vertical, this)),
      m_grid(new TPmDBGridEh(m_splitter)), m_details(new TNotatnikDetailsPanel(m_splitter))
{
    setObjectName(QStringLiteral("FNotatnik"));
    setWindowTitle(PmUiTexts::SNotepadCaption);
    setMinimumSize(320, 198);
    resize(423, 345);
    m_grid->setObjectName(QStringLiteral("DBG"));
    m_adds->setObjectName(QStringLiteral("PAdds"));
    m_addFilter->setObjectName(QStringLiteral("CBAddFilter"));
    m_filterPanel->setObjectName(QStringLiteral("pFiltr"));
    m_details->setObjectName(QStringLiteral("pnlDetails"));
    // Order matters: BuildLayout finds actions by object name, and BuildStores stores aDetails and
    // pnlDetails properties by name.
    BuildActions();
    BuildLayout();
    BuildStores();
}

// m_style is destroyed before the base class deletes the child grid, so the grid drops its
// pointers to the style and the data source first.
TFNotatnik::~TFNotatnik()
{
    m_grid->SetDataSource(nullptr);
    m_grid->SetStyle(nullptr);
}

// Each action joins m_actions and the form, so its shortcut works anywhere in the window; its
// update handler recomputes every action.
TPmAction *TFNotatnik::NewAction(const QString &name, const QString &caption, const QKeySequence &shortCut,
                                 const QString &hint, const std::function<void()> &execute)
{
    auto *action = new TPmAction(this);
    action->setObjectName(name);
    action->SetCaption(caption);
    action->SetShortCut(shortCut);
    action->SetHint(hint);
    action->SetActionList(m_actions);
    action->OnExecute = [execute](TCustomAction *) { execute(); };
    // Every update weighs the data, the state and the rights.
    action->OnUpdate = [this](TCustomAction *) { UpdateActions(); };
    addAction(action);
    return action;
}

TPmAction *TFNotatnik::ActionByName(const QString &name) const
{
    return findChild<TPmAction *>(name, Qt::FindDirectChildrenOnly);
}

void TFNotatnik::BuildActions()
{
    NewAction(QStringLiteral("APrint"), QStringLiteral("&Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P),
              QStringLiteral("Drukowanie zawartości notatnika"), [this] {
                  // A notepad's OnPrint handler replaces the built-in print preview.
                  if (m_notepad.OnPrint)
                      m_notepad.OnPrint(m_notepad);
                  else
                      PrintPreview();
              });
    // The export action writes out the grid's contents.
    auto *exportAction = new TPmDBGridEhExportAction(this, m_actions, m_grid);
    exportAction->setObjectName(QStringLiteral("AExport"));
    exportAction->SetCaption(QStringLiteral("&Eksportuj"));
    exportAction->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exportAction->SetHint(QStringLiteral("Zapisanie zawartości notatnika w pliku zewnętrznym"));
    addAction(exportAction);
    // AClose and aEditCancel share Esc, and aDataEdit and aWybierz share Return; SetState suspends
    // all but one of each pair.
    NewAction(QStringLiteral("AClose"), QStringLiteral("&Zamknij"), QKeySequence(Qt::Key_Escape),
              QStringLiteral("Zamknięcie okna notatnika"), [this] { close(); });
    NewAction(QStringLiteral("aDataAdd"), QStringLiteral("D&odaj"), QKeySequence(Qt::Key_Insert),
              QStringLiteral("Dodanie nowej pozycji"), [this] { DataAdd(); });
    NewAction(QStringLiteral("aDataEdit"), QStringLiteral("Z&mień"), QKeySequence(Qt::Key_F2),
              QStringLiteral("Wprowadzenie zmian w zaznaczonej pozycji"), [this] { DataEdit(); })
        ->SetSecondaryShortCuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    NewAction(QStringLiteral("aDataDelete"), QStringLiteral("&Usuń"), QKeySequence(Qt::Key_Delete),
              QStringLiteral("Usunięcie zaznaczonej pozycji"), [this] { DataDelete(); });
    NewAction(QStringLiteral("aWybierz"), QStringLiteral("&Wybierz"), QKeySequence(Qt::Key_Return),
              QStringLiteral("Wybierz tę pozcyję i zamknij notatnik"), [this] { Choose(); })
        ->SetSecondaryShortCuts({QKeySequence(Qt::Key_Enter)});
    NewAction(QStringLiteral("aEditCommit"), QStringLiteral("&Zatwierdź"), QKeySequence(Qt::CTRL | Qt::Key_Return),
              QStringLiteral("Zatwierdź wprowadzone zmiany"), [this] { EditCommit(); });
    NewAction(QStringLiteral("aEditCancel"), QStringLiteral("&Anuluj"), QKeySequence(Qt::Key_Escape),
              QStringLiteral("Anuluj wprowadzone zmiany"), [this] { EditCancel(); });
    // The action does nothing when executed; its toggled signal drives ShowDetails, and the form
    // store saves its checked state.
    TPmAction *details = NewAction(QStringLiteral("aDetails"), QStringLiteral("Pokaż detale"), QKeySequence(),
                                   QStringLiteral("Wyświetlenie/schowanie detali pozycji notatnika"), [] {});
    details->setCheckable(true);
    connect(details, &QAction::toggled, this, [this](bool shown) { RunGuarded(this, [this, shown] { ShowDetails(shown); }); });

    // The grid's find dialog; F3 finds again in the grid.
    auto *search = new QAction(QStringLiteral("&Szukanie"), this);
    search->setObjectName(QStringLiteral("aSzukanie"));
    search->setToolTip(QStringLiteral("Szukanie (F3)"));
    connect(search, &QAction::triggered, this, [this] {
        m_grid->setFocus();
        m_grid->ShowFindDialog();
    });
    addAction(search);
    // F12 puts the focus into the grid, which searches what is typed.
    auto *toGrid = new QAction(this);
    toGrid->setShortcut(QKeySequence(Qt::Key_F12));
    toGrid->setShortcutContext(Qt::WindowShortcut);
    connect(toGrid, &QAction::triggered, this, [this] { m_grid->setFocus(); });
    addAction(toGrid);
}

// Page 0 of m_pages is the loading label, page 1 the working area; Prepare shows the first and
// PrepareData the second.
void TFNotatnik::BuildLayout()
{
    auto *waitPage = new QLabel(PmUiTexts::SNotepadLoading, m_pages);
    waitPage->setAlignment(Qt::AlignCenter);
    waitPage->setObjectName(QStringLiteral("Wait"));
    auto *workPage = new QWidget(m_pages);
    workPage->setObjectName(QStringLiteral("Work"));
    m_pages->addWidget(waitPage);
    m_pages->addWidget(workPage);

    // Looks actions up among the form's direct children by their object names.
    const auto actions = [this](std::initializer_list<const char *> names) {
        QList<QAction *> list;
        for (const char *name : names)
            list.append(findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly));
        return list;
    };
    m_buttonPages->addWidget(
        ButtonPage(QStringLiteral("Browse"),
                   actions({"aDataAdd", "aDataEdit", "aDataDelete", "APrint", "AExport", "AClose"}), m_buttonPages));
    m_buttonPages->addWidget(
        ButtonPage(QStringLiteral("Select"), actions({"aWybierz", "aSzukanie", "AClose"}), m_buttonPages));
    m_buttonPages->addWidget(
        ButtonPage(QStringLiteral("Confirm"), actions({"aEditCommit", "aEditCancel"}), m_buttonPages));

    auto *addsLayout = new QHBoxLayout(m_adds);
    addsLayout->setContentsMargins(2, 0, 2, 0);
    addsLayout->addWidget(m_addFilter);
    // Each click of the extra filter box refreshes the data, guarded so a failure does not escape
    // the signal.
    connect(m_addFilter, &QCheckBox::clicked, this, [this] {
        RunGuarded(this, [this] {
            if (m_data)
                m_data->Refresh();
        });
    });
    // These parts stay hidden until Prepare, CreateFilterControl or ShowDetails shows them.
    m_adds->hide();
    auto *filterLayout = new QVBoxLayout(m_filterPanel);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    m_filterPanel->hide();
    m_details->hide();
    // The layout lets ShowDetails add the presenter's control through m_details->layout().
    new QVBoxLayout(m_details);

    m_splitter->setParent(workPage);
    // No pane of the splitter can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    auto *workLayout = new QVBoxLayout(workPage);
    workLayout->setContentsMargins(0, 0, 0, 0);
    workLayout->addWidget(m_buttonPages);
    workLayout->addWidget(m_adds);
    workLayout->addWidget(m_filterPanel);
    workLayout->addWidget(m_splitter, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(ActionByName(QStringLiteral("aDetails")));
    m_grid->SetColumnsDef(m_notepad.ColumnsDef());
    // The library's decorator, which OnSetGridParams gives its conditions.
    m_grid->SetDecoratorClass(&TPmDBGridEhDecorator::staticMetaObject);
    // Keys arrive at the grid and mouse events at its viewport, so both are filtered; eventFilter
    // routes them.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    // The grid's hooks only forward to the notepad's handlers when those are set.
    m_grid->OnGetCellParams = [this](TDBGridEh &, TColumnEh &column, TColCellParamsEh &params) {
        if (m_notepad.OnGetCellParams)
            m_notepad.OnGetCellParams(m_notepad, column, params);
    };
    m_grid->OnInplaceSearchTextFormat = [this](TPmDBGridEh &, const QString &fieldName, QString &searchText,
                                               bool display) {
        if (m_notepad.OnInplaceSearchTextFormat)
            m_notepad.OnInplaceSearchTextFormat(m_notepad, fieldName, searchText, display);
    };
    m_grid->OnSortMarkingChanged = [this](TDBGridEh &) { SortMarkingChanged(); };
}

// The section falls back to FNotatnik when the notepad names none; the grid's layout is kept in
// the same store under its own DBG section.
void TFNotatnik::BuildStores()
{
    m_formStore = new TPmFormStore(this);
    m_formStore->setObjectName(QStringLiteral("FormStore"));
    m_formStore->SetSection(m_notepad.StoreSection().isEmpty() ? QStringLiteral("FNotatnik")
                                                               : m_notepad.StoreSection());
    m_formStore->SetStoreHost(m_notepad.StoreHost());
    m_formStore->StoredProps()->Add(QStringLiteral("aDetails.Checked"));
    m_formStore->StoredProps()->Add(QStringLiteral("pnlDetails.Height"));
    m_formStore->Loaded();
    m_grid->SetLayoutStoreClass(&TPmFormStoreDbGridEh::staticMetaObject);
    auto *layoutStore = static_cast<TPmFormStoreDbGridEh *>(m_grid->LayoutStore());
    layoutStore->SetStoreObject(m_formStore);
    layoutStore->SetStoreSection(QStringLiteral("DBG"));
}

// One grid column per visible notepad column, in the same order, so grid indices differ from
// notepad indices when hidden columns exist; EndLayout runs even on an exception.
void TFNotatnik::BuildGridColumns()
{
    m_grid->BeginLayout();
    const auto endLayout = ScopeCleanup([this] { m_grid->EndLayout(); });
    m_grid->Columns()->Clear();
    TNotatnikColumns *columns = m_notepad.Columns();
    for (int index = 0; index < columns->Count(); ++index) {
        const TNotatnikColumn *source = columns->Items(index);
        if (!source->Visible())
            continue;
        TPmDBGridColumnEh *column = m_grid->Columns()->Add();
        column->SetFieldName(source->FieldName());
        if (!source->Title().isEmpty())
            column->Title().SetCaption(source->Title());
        column->Title().SetTitleButton(source->TitleButton());
        column->SetReadOnly(source->ReadOnly());
        column->SetDblClickNextVal(true);
        // Boolean columns show checkboxes with key and pick lists from PmUiTexts.
        if (source->BoolValue()) {
            column->SetKeyList(PmUiTexts::SNotepadBooleanKeys);
            column->SetPickList(PmUiTexts::SNotepadBooleanPicks);
            column->SetCheckboxes(true);
        }
        // A width of 0 or less leaves the grid's own width.
        if (source->Width() > 0)
            column->SetWidth(source->Width());
        column->SetDisplayFormat(source->DisplayMask());
        // Ascending shows the down marker.
        if (source->SortOrder() != nsoNone)
            column->Title().SetSortMarker(source->SortOrder() == nsoAscending ? smDownEh : smUpEh);
    }
}

// Fonts and record numbers come through the display options' parent chain; OnSetGridParams runs
// last and can override everything set here.
void TFNotatnik::ApplyGridOptions()
{
    TPmNotepadDisplayOptionsContainer &options = m_notepad.DisplayOptions();
    m_grid->setFont(options.FontTable().Font());
    m_grid->horizontalHeader()->setFont(options.FontTitle().Font());
    // Only dghShowRecNo is switched; the other flags stay as they are.
    m_grid->SetOptionsEh(options.ShowRecNo() ? m_grid->OptionsEh() | dghShowRecNo
                                             : m_grid->OptionsEh() & ~TDBGridEhOptions(dghShowRecNo));
    m_grid->SetOptionsEh(m_grid->OptionsEh() | dghIncSearch | dghAutoSortMarking | dghRowHighlight | dghDialogFind);
    // The style reads this copy of the colour each time it paints a title.
    m_colorSelFixedBack = m_notepad.ColorSelFixedBack();
    m_style = std::make_unique<TPmNotepadGridStyle>(m_notepad, *this);
    m_grid->SetStyle(m_style.get());
    if (m_notepad.OnSetGridParams)
        m_notepad.OnSetGridParams(m_notepad, *m_grid);
}

// An OnFilterCreate handler takes precedence over the filter service, which is used only while
// active. No control means no filter panel.
void TFNotatnik::CreateFilterControl()
{
    QWidget *control = nullptr;
    if (m_notepad.OnFilterCreate) {
        m_notepad.OnFilterCreate(m_notepad, control);
    } else if (TNotepadFilterServiceBase *service = m_notepad.FilterOptions(); service && service->GetActive()) {
        service->SetDataIntf(m_data);
        control = service->CreateFilterControl(m_filterPanel);
    }
    if (!control)
        return;
    IntfPtr<INotatnikFiltr> filter;
    // A control lacking INotatnikFiltr is deleted before the exception, so it is not left in the
    // panel.
    if (!Supports(control, filter)) {
        delete control;
        throw PmException(PmUiTexts::SNotepadFilterNoInterface);
    }
    m_filterControl = control;
    control->setParent(m_filterPanel);
    m_filterPanel->layout()->addWidget(control);
    // The panel is fixed to the control's preferred height so the splitter keeps the rest.
    m_filterPanel->setFixedHeight(control->sizeHint().height());
    m_filterPanel->show();
    filter->SetNotepadData(m_data);
}

void TFNotatnik::PlaceWindow()
{
    // Position and size come from the notepad unless its DesignPos or DesignSize flag keeps the
    // form's own.
    if (!m_notepad.DesignPos())
        move(m_notepad.ShowLeft(), m_notepad.ShowTop());
    if (!m_notepad.DesignSize())
        resize(m_notepad.ShowWidth(), m_notepad.ShowHeight());
}

// Must run before PrepareData and SetState, since both use m_data. Locking counts only for base
// data options with a lock manager, and ReleaseData relies on it.
void TFNotatnik::Prepare(const IntfPtr<IPmNotepadData> &data, TPmNotepadDataState state)
{
    m_data = data;
    const auto *options = qobject_cast<const TPmCustomNotepadDataOptionsBase *>(m_notepad.DataOptions());
    m_canLock = options && options->LockProperties()->Manager();
    m_pages->setCurrentIndex(0);
    // The columns-define action is added only when the display options allow it, ahead of aDetails
    // in the grid's menu.
    if (m_notepad.DisplayOptions().DefineColumns()) {
        auto *columnsAction = new TPmDbGridEhColumnsDefineAction(this);
        columnsAction->Process()->SetGrid(m_grid);
        columnsAction->SetActionList(m_actions);
        m_grid->insertAction(ActionByName(QStringLiteral("aDetails")), columnsAction);
    }
    SetControlHelpContext(this, m_notepad.HelpContext());
    SetFormManager(m_notepad.FormManager());
    SetFormIdString(m_notepad.FormIdString());
    ApplyGridOptions();
    if (!m_notepad.ModalIcon().isNull())
        setWindowIcon(m_notepad.ModalIcon());
    setWindowTitle(PmUiTexts::SNotepadWindowCaption.arg(m_notepad.WindowTitle()));
    // The extra filter row appears only when a SetAddFilter handler supplies its caption and first
    // state.
    if (m_notepad.SetAddFilter) {
        QString caption;
        bool state = false;
        m_notepad.SetAddFilter(m_notepad, caption, state);
        m_addFilter->setText(caption);
        m_addFilter->setChecked(state);
        m_adds->show();
    }
    // Runs after m_data is set, because the filter service and the control receive it.
    CreateFilterControl();
    PlaceWindow();
    const bool modify = m_notepad.Modyfikacja();
    // Without Modyfikacja the three data actions are hidden; SetState then also turns browse into
    // select.
    for (const char *name : {"aDataAdd", "aDataEdit", "aDataDelete"})
        ActionByName(QString::fromLatin1(name))->SetVisible(modify);
    SetState(state);
}

void TFNotatnik::PrepareData()
{
    // Cleared first so a later show does not prepare again and so the InplaceSearch below is not
    // skipped.
    m_firstActivate = false;
    m_data->Prepare();
    auto *source = new DataSource(this);
    source->SetDataSet(m_data->GetDataSet());
    m_grid->SetSortLocal(m_data->GetSortLocal());
    BuildGridColumns();
    // The data source is attached only after the grid columns exist.
    m_grid->SetDataSource(source);
    m_grid->LoadColumns();
    TNotatnikColumns *columns = m_notepad.Columns();
    for (int index = 0; index < columns->Count(); ++index) {
        const TNotatnikColumn *column = columns->Items(index);
        TPmDBGridColumnEh *shown = m_grid->ColumnByFieldName(column->FieldName());
        // The default leaves the field's alignment, but centres a Boolean.
        if (!shown || (column->Alignment() == caDefault && !column->BoolValue()))
            continue;
        // A Boolean column with caDefault is centred; caRight gives right alignment.
        shown->SetAlignment(column->Alignment() == caDefault ? taCenter : GridAlignment(column->Alignment()));
    }
    // The column chosen by ExecuteModal's activeFieldName gets the focus.
    if (!m_initActiveFieldName.isEmpty())
        m_grid->ColumnSelect(m_initActiveFieldName);
    InplaceSearch(m_notepad.InplaceSearchText());
    m_pages->setCurrentIndex(1);
    m_grid->setFocus();
    UpdateActions();
}

// Nothing to do before Prepare set the data. A pending edit is cancelled only when locking is
// possible, guarded so the state still becomes sInActive if cancelling fails.
void TFNotatnik::ReleaseData()
{
    if (!m_data)
        return;
    if (m_canLock && Editing(State()))
        RunGuarded(this, [this] { m_data->EditCancel(); });
    m_data->SetState(sInActive);
}

void TFNotatnik::InplaceSearch(const QString &text)
{
    // Skipped before the data is prepared and when the grid already holds this text, so repeating
    // it does not restart the search.
    if (m_firstActivate || text == m_grid->InplaceSearchTyped())
        return;
    m_grid->StartInplaceSearch(text);
}

void TFNotatnik::showEvent(QShowEvent *event)
{
    TZmiennyForm::showEvent(event);
    if (!m_firstActivate || !m_data)
        return;
    // A failed preparation closes the form through the event queue, after showEvent has returned.
    if (!RunGuarded(this, [this] { PrepareData(); }))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

TPmNotepadDataState TFNotatnik::State() const
{
    // Reads as sInActive until Prepare sets the data.
    return m_data ? m_data->GetState() : sInActive;
}

void TFNotatnik::SetState(TPmNotepadDataState state)
{
    // A notepad without Modyfikacja cannot browse: Execute's sBrowse becomes sSelect, with the
    // choosing page and aWybierz.
    if (state == sBrowse && !m_notepad.Modyfikacja())
        state = sSelect;
    m_data->SetState(state);
    const bool editing = Editing(state);
    // Insert and edit show the Confirm page, select the Select page, and every other state the
    // Browse page.
    m_buttonPages->setCurrentIndex(editing ? bpConfirm : state == sSelect ? bpSelect : bpBrowse);
    m_grid->SetOptions(editing ? m_grid->Options() | dgEditing : m_grid->Options() & ~TDBGridOptions(dgEditing));
    // Titles sort and rows show their selection only outside editing.
    m_grid->SetOptionsEh(editing ? m_grid->OptionsEh() & ~TDBGridEhOptions(dghAutoSortMarking)
                                 : m_grid->OptionsEh() | dghAutoSortMarking);
    // Leaving editing also clears TrybEdycji.
    m_grid->SetShowRowSelection(!editing);
    if (!editing)
        SetTrybEdycji(reBrak);
    // Esc and Enter serve one action at a time: the one on the page shown.
    ActionByName(QStringLiteral("AClose"))->SetShortcutSuspend(editing);
    ActionByName(QStringLiteral("aEditCancel"))->SetShortcutSuspend(!editing);
    ActionByName(QStringLiteral("aDataEdit"))->SetShortcutSuspend(state != sBrowse);
    ActionByName(QStringLiteral("aWybierz"))->SetShortcutSuspend(state != sSelect);
    UpdateActions();
    m_grid->viewport()->update();
}

// Both answers default to true; OnCanChangeData can veto either for the current record.
bool TFNotatnik::CanChange(bool edit) const
{
    bool canEdit = true;
    bool canDelete = true;
    DataSet *dataSet = m_data->GetDataSet();
    if (m_notepad.OnCanChangeData && dataSet)
        m_notepad.OnCanChangeData(m_notepad, *dataSet, canEdit, canDelete);
    return edit ? canEdit : canDelete;
}

// Example: an open but empty dataset in browse enables only aDataAdd among the data actions (given
// rights and not read-only); edit, delete, choose and print need records.
void TFNotatnik::UpdateActions()
{
    DataSet *dataSet = m_data ? m_data->GetDataSet() : nullptr;
    const bool open = dataSet && dataSet->Active();
    const bool withRecords = open && !dataSet->IsEmpty();
    const TPmNotepadDataState state = State();
    const TPmNotepadRights rights = m_notepad.Rights();
    const auto enable = [this](const char *name, bool value) {
        ActionByName(QString::fromLatin1(name))->SetEnabled(value);
    };
    enable("aDataAdd", open && !m_data->GetReadOnly() && rights.testFlag(nrAdd));
    enable("aWybierz", withRecords && state == sSelect);
    enable("APrint", withRecords);
    enable("aDataEdit", withRecords && state == sBrowse && CanChange(true) && rights.testFlag(nrEdit));
    enable("aDataDelete", withRecords && state == sBrowse && CanChange(false) && rights.testFlag(nrDelete));
    enable("aEditCommit", Editing(state));
    enable("aEditCancel", Editing(state));
    enable("aDetails", m_notepad.Details()->Available());
}

// The HTML is rebuilt from the grid's export table on each paint request of the preview.
void TFNotatnik::PrintPreview()
{
    QPrintPreviewDialog preview(this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(windowTitle());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
        QTextDocument document;
        document.setHtml(GridExportHtml(GridExportTable(*m_grid, false)));
        document.print(printer);
    });
    preview.exec();
}

void TFNotatnik::DataAdd()
{
    // Read-only data refuses adding with an exception before any mode is set.
    if (m_data->GetReadOnly())
        throw PmException(PmUiTexts::SNotepadReadOnly);
    SetTrybEdycji(reDodanie);
    // SetTrybEdycji may refuse the mode; then the method returns silently.
    if (TrybEdycji() != reDodanie)
        return;
    try {
        // Adding scrolls, which the options refuse once the state is set.
        m_data->StartOfAdd();
        SetState(sInsert);
        // Focuses the first grid column whose notepad column holds data, looked up by field name
        // since grid and notepad indices differ; with grid columns ID (key) and Name (data), index
        // 1 is selected.
        for (int index = 0; index < m_grid->Columns()->Count(); ++index) {
            const TNotatnikColumn *column = m_notepad.Columns()->FindColumn(m_grid->Columns()->Items(index)->FieldName());
            if (column && column->FieldKind() == PmNotepadEnums::fkData) {
                m_grid->SetSelectedIndex(index);
                break;
            }
        }
        m_grid->setFocus();
    } catch (...) {
        SetState(sBrowse);
        throw;
    }
}

// Same steps as DataAdd for editing the current record.
void TFNotatnik::DataEdit()
{
    if (m_data->GetReadOnly())
        throw PmException(PmUiTexts::SNotepadReadOnly);
    SetTrybEdycji(reEdycja);
    if (TrybEdycji() != reEdycja)
        return;
    try {
        m_data->StartOfEdit();
        SetState(sEdit);
        m_grid->setFocus();
    } catch (...) {
        SetState(sBrowse);
        throw;
    }
}

void TFNotatnik::DataDelete()
{
    SetTrybEdycji(reUsuniecie);
    // TrybEdycji is reset on every exit, including refusal, a No answer or a failed delete.
    const auto done = ScopeCleanup([this] { SetTrybEdycji(reBrak); });
    if (TrybEdycji() != reUsuniecie)
        return;
    if (MessageDlg(PmUiTexts::SNotepadDeleteConfirm, mtConfirmation, QMessageBox::Yes | QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    TPmWaitCursor busy;
    m_data->DeleteRecord();
    UpdateActions();
}

void TFNotatnik::EditCommit()
{
    TPmWaitCursor busy;
    m_grid->setFocus();
    // When EditSave throws, SetState is not reached and the form stays in its editing state.
    m_data->EditSave();
    SetState(sBrowse);
}

void TFNotatnik::EditCancel()
{
    TPmWaitCursor busy;
    const TPmNotepadDataState previous = State();
    try {
        m_data->EditCancel();
    } catch (...) {
        // A failed cancel re-applies the state it started from, so buttons and grid options match
        // it, then rethrows.
        SetState(previous);
        throw;
    }
    SetState(sBrowse);
}

void TFNotatnik::Choose()
{
    // Clears all column values first, so columns without a field in the dataset end up empty.
    m_notepad.Columns()->ValuesClear();
    m_notepad.Columns()->ReadFieldValues(*m_data->GetDataSet());
    // ExecuteModal returns this result after the close.
    m_modalResult = TPmNotepad::ModalOk;
    close();
}

void TFNotatnik::ShowDetails(bool shown)
{
    TPmNotepadDetails *details = m_notepad.Details();
    // The presenter's control is built once, on the first show with details available.
    if (shown && !m_detailsControl && details->Available()) {
        m_detailsControl = details->DetailPresenter()->PrepareControl(m_details, m_grid->GetDataSource());
        if (m_detailsControl)
            m_details->layout()->addWidget(m_detailsControl);
    }
    // The panel shows only when a control exists; the remembered height is then applied, which
    // SetHeight skips while the panel is hidden.
    m_details->setVisible(shown && m_detailsControl);
    if (m_details->isVisible())
        m_details->SetHeight(m_details->Height());
}

bool TFNotatnik::GridKeyPress(QKeyEvent *event)
{
    // The keypad modifier is ignored so keypad Enter and Insert count as the plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // The grid neither inserts nor deletes records itself.
    if ((event->key() == Qt::Key_Insert && modifiers == Qt::NoModifier)
        || (event->key() == Qt::Key_Delete && modifiers == Qt::ControlModifier))
        return true;
    const bool enterOrTab = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                            || event->key() == Qt::Key_Tab;
    // Enter or Tab in the last grid column while editing commits; the commit is queued so the key
    // event finishes before the state changes.
    if (Editing(State()) && enterOrTab && modifiers == Qt::NoModifier
        && m_grid->SelectedIndex() == m_grid->Columns()->Count() - 1) {
        QMetaObject::invokeMethod(
            this, [this] { RunGuarded(this, [this] { EditCommit(); }); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

bool TFNotatnik::GridMouse(QEvent *event)
{
    // While editing, a double click is the grid's: it steps the cell's value.
    if (Editing(State()))
        return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A double click on a cell is taken and remembered; the action runs on the following
        // button release.
        m_dblClickSelect = m_grid->indexAt(mouse->position().toPoint()).isValid();
        return m_dblClickSelect;
    }
    if (event->type() != QEvent::MouseButtonRelease || !m_dblClickSelect)
        return false;
    m_dblClickSelect = false;
    UpdateActions();
    // Choosing when choosing, editing when browsing.
    TPmAction *action = ActionByName(State() == sSelect ? QStringLiteral("aWybierz") : QStringLiteral("aDataEdit"));
    if (action->isEnabled())
        action->Execute();
    return true;
}

bool TFNotatnik::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress)
        return GridKeyPress(static_cast<QKeyEvent *>(event));
    // Every viewport event goes to GridMouse, which leaves the ones it does not want to the grid.
    if (watched == m_grid->viewport())
        return GridMouse(event);
    return TZmiennyForm::eventFilter(watched, event);
}

void TFNotatnik::SortMarkingChanged()
{
    // When sorting is not local, a changed sort marker refreshes the data so it comes back in the
    // new order.
    if (m_data && !m_data->GetSortLocal())
        RunGuarded(this, [this] { m_data->Refresh(); });
}

void TFNotatnik::closeEvent(QCloseEvent *event)
{
    // Closing while editing cancels first; if the cancel fails and editing remains, the close is
    // refused.
    if (Editing(State())) {
        RunGuarded(this, [this] { EditCancel(); });
        if (Editing(State())) {
            event->ignore();
            return;
        }
    }
    TZmiennyForm::closeEvent(event);
    // ExecuteModal's event loop and Execute's handler both wait for this signal.
    Q_EMIT closed();
}

// ---------------------------------------------------------------- support clients

void TPmNotepadDataSetSupport::SetDefaultValues(DataSet &dataSet)
{
    if (!m_notepad)
        return;
    if (TPmDaneKryteriow *criteria = m_notepad->ColumnsDef())
        criteria->SetDataSetFieldsDefaultValues(&dataSet);
    TNotatnikColumns *columns = m_notepad->Columns();
    for (int index = 0; index < columns->Count(); ++index) {
        const TNotatnikColumn *column = columns->Items(index);
        Field *field = dataSet.FindField(column->FieldName());
        if (field && field->IsNull() && !column->DefaultValue().IsEmptyOrNull())
            field->SetValue(column->DefaultValue());
    }
    if (const auto &event = m_notepad->DataOptionsEvents()->OnSetDefaultValues)
        event(*m_notepad, dataSet);
}

// Criteria properties first, then each column with a matching field, then OnSetFieldProperties, so
// the handler has the last word.
void TPmNotepadDataSetSupport::SetFieldProperties(DataSet &dataSet)
{
    if (!m_notepad)
        return;
    if (TPmDaneKryteriow *criteria = m_notepad->ColumnsDef())
        criteria->SetDataSetFieldsProperties(&dataSet, false, false);
    TNotatnikColumns *columns = m_notepad->Columns();
    for (int index = 0; index < columns->Count(); ++index)
        if (Field *field = dataSet.FindField(columns->Items(index)->FieldName()))
            columns->Items(index)->SetFieldProperties(*field);
    if (const auto &event = m_notepad->DataOptionsEvents()->OnSetFieldProperties)
        event(*m_notepad, dataSet);
}

void TPmNotepadSQLSupportClient::Fire(const TPmNotepad::TOnNotepadDataSetEvent &event, DataSet &dataSet)
{
    if (m_notepad && event)
        event(*m_notepad, dataSet);
}

void TPmNotepadSQLSupportClient::QueryBeforeOpen(DataSet &dataSet)
{
    // Without a notepad or a handler nothing fires.
    Fire(m_notepad ? m_notepad->OnQueryBeforeOpen : nullptr, dataSet);
}

void TPmNotepadSQLSupportClient::QueryAfterOpen(DataSet &dataSet)
{
    Fire(m_notepad ? m_notepad->OnQueryAfterOpen : nullptr, dataSet);
}

void TPmNotepadSQLSupportClient::QueryBeforeClose(DataSet &dataSet)
{
    Fire(m_notepad ? m_notepad->OnQueryBeforeClose : nullptr, dataSet);
}

void TPmNotepadSQLSupportClient::QueryAfterClose(DataSet &dataSet)
{
    Fire(m_notepad ? m_notepad->OnQueryAfterClose : nullptr, dataSet);
}

QString TPmNotepadSQLSupportClient::GetIdFieldName()
{
    // Empty when there is no notepad or no key column.
    const TNotatnikColumn *key = m_notepad ? m_notepad->Columns()->GetFieldID() : nullptr;
    return key ? key->FieldName() : QString();
}

// Each name replaces every "%s" in the template. With template "t.%s", separator ", " and kinds
// {fkData} over data columns A and B, the result is "t.A, t.B".
QString TPmNotepadSQLSupportClient::GetFieldNames(const QString &nameTemplate, const QString &separator,
                                                  const PmNotepadEnums::TFieldKinds &kinds)
{
    QStringList names;
    TNotatnikColumns *columns = m_notepad ? m_notepad->Columns() : nullptr;
    for (int index = 0; columns && index < columns->Count(); ++index)
        if (kinds.contains(columns->Items(index)->FieldKind()))
            names.append(QString(nameTemplate).replace(QStringLiteral("%s"), columns->Items(index)->FieldName()));
    return names.join(separator);
}

QString TPmNotepadSQLSupportClient::GetOrderBy()
{
    // The notepad shows ascending columns with the down marker.
    if (TFNotatnik *form = m_notepad ? m_notepad->Form() : nullptr)
        return form->DBG()->SortMarkersString(QStringLiteral(","), QString(), QStringLiteral(" desc"));
    // Without a form the columns' sort orders do: A ascending and B descending give "A,B desc".
    QStringList order;
    TNotatnikColumns *columns = m_notepad ? m_notepad->Columns() : nullptr;
    for (int index = 0; columns && index < columns->Count(); ++index) {
        const TNotatnikColumn *column = columns->Items(index);
        if (column->SortOrder() != nsoNone)
            order.append(column->FieldName()
                         + (column->SortOrder() == nsoDescending ? QStringLiteral(" desc") : QString()));
    }
    return order.join(QLatin1Char(','));
}

void TPmNotepadSQLSupportClient::ReadParams(DataSet &dataSet)
{
    // The handler and the reference callback can both run, in that order.
    if (m_notepad && m_notepad->SetQueryParams)
        m_notepad->SetQueryParams(*m_notepad, dataSet);
    if (m_notepad && m_notepad->QueryParamsRef())
        m_notepad->QueryParamsRef()(dataSet);
}

// ---------------------------------------------------------------- TPmNotepad

TPmNotepad::TPmNotepad(QObject *owner)
    : TCustomNotatnik(owner), m_colorHighBack(10, 36, 106), m_colorHighFont(Qt::white),
      m_colorNormalBack(Qt::white), m_colorNormalFont(Qt::black),
      m_colorSelectedBack(ColorShiftByIntensity(m_colorHighBack, 80)),
      m_colorSelectedFont(ColorShiftByIntensity(m_colorHighFont, 80)),
      m_colorSelFixedBack(ColorShiftByIntensity(QColor(128, 128, 128), 20)), m_columns(new TNotatnikColumns(this)),
      m_dataOptionsEvents(std::make_unique<TPmNotepadDataOptionsEvents>(this)), m_filterOptions(this),
      m_displayOptions(new TPmNotepadDisplayOptionsContainer(PmNotepadDefaultDisplayOptions())),
      m_details(std::make_unique<TPmNotepadDetails>(this)), m_dataSetSupport(new TPmNotepadDataSetSupport(*this)),
      m_sqlSupport(new TPmNotepadSQLSupportClient(*this))
{
    m_columns->setParent(this);
    m_dataOptions = std::make_unique<TPmNotepadDataOptionsExternalDataSet>(this);
    PrepareDataIntf();
}

TPmNotepad::~TPmNotepad()
{
    // Data is released before the form is deleted.
    if (m_form)
        m_form->ReleaseData();
    delete m_form;
}

// The options take the notepad's help when they offer to.
IntfPtr<IPmNotepadData> TPmNotepad::PrepareDataIntf()
{
    // Each call re-wires the support clients, so options replaced later also get them.
    IntfPtr<IPmNotepadDataSetSupport> support;
    if (Supports(m_dataOptions.get(), support))
        support->SetDataSetSupportClient(m_dataSetSupport);
    IntfPtr<IPmNotepadSQLDataOptions> sql;
    if (Supports(m_dataOptions.get(), sql))
        sql->SetSQLSupportClient(m_sqlSupport);
    return m_dataOptions->DataIntf();
}

void TPmNotepad::SetColumns(const TNotatnikColumns *columns)
{
    // Ignored once the notepad has DefaultData, except while loading.
    if (!m_defaultData || Loading())
        m_columns->Assign(columns);
}

void TPmNotepad::SetColumnsDef(TPmDaneKryteriow *criteria)
{
    m_columnsDef = criteria;
    // Columns are defined at once, except while loading unless m_columnsDefSetOnLoading is set.
    if (criteria && (!Loading() || m_columnsDefSetOnLoading))
        ColumnsDefine(cdkUpdateAndAdd);
}

QString TPmNotepad::DataOptionsClassName() const
{
    return TPmPackageManager::ClassToClassName(m_dataOptions->metaObject());
}

void TPmNotepad::SetDataOptionsClassName(const QString &name)
{
    // Choosing the class already in use keeps the current options.
    const QMetaObject *cls = TPmPackageManager::FindClass(name, &TPmCustomNotepadDataOptions::staticMetaObject);
    if (cls == m_dataOptions->metaObject())
        return;
    std::unique_ptr<TPmCustomNotepadDataOptions> options(
        static_cast<TPmCustomNotepadDataOptions *>(TPmPackageManager::CreateObject(cls, this)));
    // The new options inherit the old properties and, between base options, the cached data;
    // assigning the pointer destroys the old object and the data interface is rewired.
    AssignProperties(m_dataOptions.get(), options.get());
    const auto *from = qobject_cast<TPmCustomNotepadDataOptionsBase *>(m_dataOptions.get());
    if (auto *to = qobject_cast<TPmCustomNotepadDataOptionsBase *>(options.get()); from && to)
        to->SetCacheData(from->CacheData());
    m_dataOptions = std::move(options);
    PrepareDataIntf();
}

void TPmNotepad::SetDataOptions(const TPmCustomNotepadDataOptions *options)
{
    AssignProperties(options, m_dataOptions.get());
}

QString TPmNotepad::FilterOptionsClassName() const
{
    return m_filterOptions.ClassName();
}

void TPmNotepad::SetFilterOptionsClassName(const QString &name)
{
    // An empty name removes the filter service.
    m_filterOptions.Recreate(name.isEmpty()
                                 ? nullptr
                                 : TPmPackageManager::FindClass(name, &TNotepadFilterServiceBase::staticMetaObject));
}

TNotepadFilterServiceBase *TPmNotepad::FilterOptions() const
{
    return static_cast<TNotepadFilterServiceBase *>(m_filterOptions.Object());
}

void TPmNotepad::SetFilterOptions(const TNotepadFilterServiceBase *options)
{
    m_filterOptions.CopyFrom(options);
}

QString TPmNotepad::FormIdString() const
{
    // Falls back to the object name.
    return m_formIdString.isEmpty() ? objectName() : m_formIdString;
}

void TPmNotepad::SetModyfikacja(bool value)
{
    // Requires a key column except while loading: true with no key, outside loading, stores false.
    m_modyfikacja = value && (m_columns->GetFieldID() || Loading());
}

void TPmNotepad::SetWindowTitle(const QString &title)
{
    if (!m_defaultData || Loading())
        m_windowTitle = title;
}

void TPmNotepad::ColumnsDefine(TColumnDefineKind kind)
{
    // Needs criteria; otherwise it throws.
    if (!m_columnsDef)
        throw PmException(PmUiTexts::SNotepadNoColumnsDef);
    m_columns->BeginUpdate();
    const auto done = ScopeCleanup([this] { m_columns->EndUpdate(); });
    // Recreate removes only data columns, key and other columns stay; deleting backwards keeps the
    // remaining indices valid.
    if (kind == cdkRecreate)
        for (int index = m_columns->Count() - 1; index >= 0; --index)
            if (m_columns->Items(index)->FieldKind() == PmNotepadEnums::fkData)
                m_columns->Delete(index);
    const TPmDaneKrytColl *criteria = m_columnsDef->ListaKryteriow();
    for (int index = 0; index < criteria->Count(); ++index) {
        const TPmDaneKryterium *criterion = criteria->Items(index);
        if (!criterion->ExistInNotepads())
            continue;
        TNotatnikColumn *column = m_columns->FindColumn(criterion->NazwaPola());
        // Update only refreshes existing columns; the other kinds add missing ones with width 50.
        if (!column && kind == cdkUpdate)
            continue;
        if (!column)
            column = m_columns->Add(criterion->NazwaPola(), QString(), PmNotepadEnums::fkData, 50);
        // Right and centre map across; any other alignment becomes left.
        column->SetAlignment(criterion->Alignment() == taRightJustify ? caRight
                             : criterion->Alignment() == taCenter   ? caCenter
                                                                     : caLeft);
        column->SetBoolValue(criterion->TypPola() == tpBoolean);
        column->SetVisible(criterion->ShowInNotepads());
        column->SetDisplayMask(criterion->DisplayFormat());
        column->SetEditMask(criterion->EditFormat());
        column->SetTitle(criterion->TitleCaption());
        if (criterion->DefaultWidth() > 0)
            column->SetWidth(criterion->DefaultWidth());
        column->OnGetText = criterion->OnGetText;
        column->SetFieldGetTextDelegate(criterion->FieldGetTextDelegate());
    }
}

// Releases any earlier form, defines columns from the criteria when none exist, and needs a data
// interface. A failing Prepare releases the new form before the exception goes on.
TFNotatnik *TPmNotepad::CreateForm(const Variant &keyValue, const QString &keyFields, TPmNotepadDataState state)
{
    FormRelease();
    if (m_columns->Count() == 0 && m_columnsDef)
        ColumnsDefine(cdkUpdateAndAdd);
    IntfPtr<IPmNotepadData> data = PrepareDataIntf();
    if (!data)
        throw PmException(PmUiTexts::SNotepadNoData.arg(objectName()));
    data->SetInitialKeyFieldNames(keyFields);
    data->SetInitialKeyValues(keyValue);
    auto *form = new TFNotatnik(*this);
    m_form = form;
    try {
        form->Prepare(data, state);
    } catch (...) {
        FormRelease();
        throw;
    }
    return form;
}

void TPmNotepad::Execute()
{
    // A notepad shows one form at a time: an open form is only raised.
    if (m_form) {
        m_form->raise();
        m_form->activateWindow();
        return;
    }
    TFNotatnik *form = CreateForm(Variant::Null(), QString(), sBrowse);
    try {
        form->PrepareData();
    } catch (...) {
        FormRelease();
        throw;
    }
    // The details panel opens when the notepad asks for it and details are available.
    if (m_details->Visible() && m_details->Available())
        form->ActionByName(QStringLiteral("aDetails"))->setChecked(true);
    // The non-modal form deletes itself on close; the handler below sets the data inactive when it
    // closes.
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &TFNotatnik::closed, this, [this] {
        if (IntfPtr<IPmNotepadData> data = m_form ? m_form->Data() : nullptr)
            data->SetState(sInActive);
    });
    // The first top-level main window with an MDI area as central widget hosts the form; with none
    // it is a plain window.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<QMainWindow *>(window))
            if (auto *area = qobject_cast<QMdiArea *>(main->centralWidget())) {
                area->addSubWindow(form)->show();
                return;
            }
    form->show();
}

int TPmNotepad::ExecuteModal(const Variant &keyValue, const QString &activeFieldName, bool chooseOnly,
                             const QString &keyFields)
{
    // The form is kept after the loop; the next CreateForm or the destructor releases it.
    TFNotatnik *form = CreateForm(keyValue, keyFields, chooseOnly ? sSelect : sBrowse);
    form->SetInitActiveFieldName(activeFieldName);
    form->setWindowFlag(Qt::Dialog);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(form, &TFNotatnik::closed, &loop, &QEventLoop::quit);
    form->show();
    if (form->isVisible())
        loop.exec();
    // A form closed without choosing has ModalResult 0, which becomes ModalCancel.
    return form->ModalResult() ? form->ModalResult() : ModalCancel;
}

int TPmNotepad::ExecuteModal(bool chooseOnly, int keyValue, const QString &activeFieldName)
{
    // A key of 0 means no initial record.
    return ExecuteModal(keyValue == 0 ? Variant::Null() : Variant(keyValue), activeFieldName, chooseOnly);
}

// Called only with a key column and a dataset, both checked by FieldValuesRead.
bool TPmNotepad::FieldValuesReadSQL(IPmNotepadSQLDataOptions &sql, const Variant &key,
                                    const std::function<void(DataSet &)> &action)
{
    static const QString KeyParam = QStringLiteral("NOTEPAD_ID");
    DataSet *dataSet = GetDataSet();
    const QString clause = sql.GetWhereClause();
    const QString joint = clause.trimmed().isEmpty() ? QString() : QStringLiteral(" and ");
    // Adds a key condition to the where clause: "a > 1" becomes "a > 1 and ID = :NOTEPAD_ID" for
    // key column ID, and an empty clause just "ID = :NOTEPAD_ID".
    sql.SetWhereClause(clause + QStringLiteral("%1%2 = :%3").arg(joint, m_columns->GetFieldID()->FieldName(), KeyParam));
    // On every exit the dataset is closed and the original clause is restored.
    const auto restore = ScopeCleanup([&] {
        dataSet->Close();
        sql.SetWhereClause(clause);
    });
    sql.SetParamValue(KeyParam, key);
    dataSet->Open();
    if (dataSet->IsEmpty())
        return false;
    m_columns->ReadFieldValues(*dataSet);
    if (action)
        action(*dataSet);
    return true;
}

bool TPmNotepad::FieldValuesRead(const Variant &key, const std::function<void(DataSet &)> &action)
{
    // Values are cleared first, so a failed lookup leaves every column empty.
    m_columns->ValuesClear();
    const TNotatnikColumn *keyColumn = m_columns->GetFieldID();
    if (!keyColumn)
        throw PmException(PmUiTexts::SNotepadNoKeyField.arg(objectName()));
    DataSet *dataSet = GetDataSet();
    if (!dataSet)
        return false;
    IntfPtr<IPmNotepadSQLDataOptions> sql;
    // A closed dataset behind SQL options is read through one keyed query instead of opening it
    // all.
    if (!dataSet->Active() && Supports(m_dataOptions.get(), sql))
        return FieldValuesReadSQL(*sql, key, action);
    const bool wasOpen = dataSet->Active();
    if (!wasOpen)
        dataSet->Open();
    // An open dataset keeps its place: the bookmark is restored afterwards, and a dataset this
    // call opened is closed again.
    const TBookmark place = wasOpen ? dataSet->GetBookmark() : TBookmark();
    const auto restore = ScopeCleanup([&] {
        if (!wasOpen)
            dataSet->Close();
        else if (dataSet->BookmarkValid(place))
            dataSet->GotoBookmark(place);
    });
    // The key goes to the dataset as a value, never as a piece of an
    // expression.
    if (!dataSet->Locate(keyColumn->FieldName(), key))
        return false;
    m_columns->ReadFieldValues(*dataSet);
    if (action)
        action(*dataSet);
    return true;
}

Variant TPmNotepad::ColumnValue(const QString &fieldName) const
{
    // Throws for a field name with no column.
    return m_columns->ColumnByFieldName(fieldName)->Value;
}

void TPmNotepad::GetSelectedData(DataSet &target) const
{
    // Copies only while a form exists, and only into fields of the same name in the target.
    DataSet *dataSet = m_form ? GetDataSet() : nullptr;
    if (!dataSet)
        return;
    for (const Field *field : dataSet->Fields())
        if (Field *destination = target.FindField(field->FieldName()))
            destination->SetValue(field->Value());
}

DataSet *TPmNotepad::GetDataSet() const
{
    IntfPtr<IPmNotepadData> data = m_dataOptions->DataIntf();
    return data ? data->GetDataSet() : nullptr;
}

QStringList TPmNotepad::GetFieldNamesList() const
{
    QStringList names;
    for (int index = 0; index < m_columns->Count(); ++index)
        names.append(m_columns->Items(index)->FieldName());
    return names;
}

void TPmNotepad::SetInplaceSearchText(const QString &text)
{
    // Stored for the next PrepareData and applied to an open form at once.
    m_inplaceSearchText = text;
    if (m_form)
        m_form->InplaceSearch(text);
}

void TPmNotepad::FormRelease()
{
    if (!m_form)
        return;
    m_form->ReleaseData();
    m_form->hide();
    // Deleted later, so a call from within the form's own event handling does not destroy it in
    // the middle.
    m_form->deleteLater();
    m_form = nullptr;
}

bool TPmNotepad::ReadLegacyProperty(const QString &name, const QVariant &value)
{
    // Legacy property names are mapped through the converter that PmNotepadInitialize sets up.
    return PmNotepadPropertyConverter()->Read(this, name, value, Owner());
}

void TPmNotepad::Notification(QObject *component, TOperation operation)
{
    TCustomNotatnik::Notification(component, operation);
    // The data options also hear of removed components.
    m_dataOptions->Notification(component, operation);
}

// ---------------------------------------------------------------- start-up

namespace {

std::unique_ptr<TPmPropertyConverter> &NotepadConverter()
{
    static std::unique_ptr<TPmPropertyConverter> converter;
    return converter;
}

} // namespace

TPmPropertyConverter *PmNotepadPropertyConverter()
{
    return NotepadConverter().get();
}

void PmNotepadInitialize()
{
    RegisterSelectableClassList(PmNotepadFilterOptionsClassListId, &TNotepadFilterServiceBase::staticMetaObject);
    auto converter = std::make_unique<TPmPropertyConverter>();
    const std::pair<const char *, const char *> renamed[] = {
        {"DeleteSQL.Strings", "DataOptions.SQLDelete.Strings"},
        {"InsertSQL.Strings", "DataOptions.SQLInsert.Strings"},
        {"UpdateSQL.Strings", "DataOptions.SQLUpdate.Strings"},
        {"SelectSQL.Strings", "DataOptions.SQL.Strings"},
        {"WhereClause", "DataOptions.SQLWhereBrowse"},
        {"WhereModal", "DataOptions.SQLWhereSelect"},
        {"Tabela", "DataOptions.SQLTableName"},
        {"MainTableAlias", "DataOptions.SQLTableAlias"},
        {"FilterControlClass", "FilterOptionsClassName"},
    };
    // Each old property name is read into its new path.
    for (const auto &[oldName, newName] : renamed)
        converter->AddMap(QString::fromLatin1(oldName), QString::fromLatin1(newName));
    // Ten font maps in all: "FontTable.Color", for example, goes to "GridOptions.FontTable.Color".
    for (const char *font : {"FontTable", "FontTitle"})
        for (const char *part : {"Charset", "Color", "Height", "Name", "Style"}) {
            const QString name = QStringLiteral("%1.%2").arg(QLatin1String(font), QLatin1String(part));
            converter->AddMap(name, QStringLiteral("GridOptions.") + name);
        }
    NotepadConverter() = std::move(converter);
}

// Drops the converter and the shared default display options, and unregisters the filter class
// list.
void PmNotepadFinalize()
{
    NotepadConverter().reset();
    DefaultDisplayOptions().reset();
    UnregisterSelectableClassList(PmNotepadFilterOptionsClassListId);
}
