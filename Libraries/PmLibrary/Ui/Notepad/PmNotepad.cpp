#include "Ui/Notepad/PmNotepad.h"

#include "CoreGui/PmDialogs.h"
#include "Core/PmExcept.h"
#include "CoreGui/PmScreenCursor.h"
#include "Data/PmDaneKryteriow.h"
#include "Db/DataSet.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhActions.h"
#include "Ui/PmUiTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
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

void TNotatnikColumn::SetFieldKind(PmNotepadEnums::TFieldKind kind)
{
    if (kind == PmNotepadEnums::fkFieldID)
        if (auto *columns = qobject_cast<TNotatnikColumns *>(Collection()))
            if (TNotatnikColumn *key = columns->GetFieldID(); key && key != this)
                key->m_fieldKind = PmNotepadEnums::fkData;
    m_fieldKind = kind;
}

TNotatnikColumns::TNotatnikColumns(QObject *owner) : TOwnedCollection(owner, &TNotatnikColumn::staticMetaObject)
{
}

TNotatnikColumn *TNotatnikColumns::Add(const QString &fieldName, const QString &title, PmNotepadEnums::TFieldKind kind, int width)
{
    TNotatnikColumn *column = Add();
    column->SetFieldName(fieldName);
    column->SetTitle(title);
    column->SetFieldKind(kind);
    column->SetWidth(width);
    return column;
}

TNotatnikColumn *TNotatnikColumns::FindColumn(const QString &fieldName) const
{
    for (int index = Count() - 1; index >= 0; --index)
        if (Items(index)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return Items(index);
    return nullptr;
}

TNotatnikColumn *TNotatnikColumns::ColumnByFieldName(const QString &fieldName) const
{
    TNotatnikColumn *column = FindColumn(fieldName);
    if (!column)
        throw PmException(PmUiTexts::SNotepadColumnNotFound.arg(fieldName));
    return column;
}

TNotatnikColumn *TNotatnikColumns::GetFieldID() const
{
    for (int index = 0; index < Count(); ++index)
        if (Items(index)->FieldKind() == PmNotepadEnums::fkFieldID)
            return Items(index);
    return nullptr;
}

QString TNotatnikColumns::GetIdFieldNames() const
{
    QStringList names;
    for (int index = 0; index < Count(); ++index)
        if (Items(index)->FieldKind() == PmNotepadEnums::fkFieldID)
            names.append(Items(index)->FieldName());
    return names.join(QLatin1Char(';'));
}

void TNotatnikColumns::ValuesClear()
{
    for (int index = 0; index < Count(); ++index)
        Items(index)->Value = Variant();
}

void TNotatnikColumns::ReadFieldValues(const DataSet &dataSet)
{
    for (int index = 0; index < Count(); ++index) {
        TNotatnikColumn *column = Items(index);
        if (column->FieldKind() == PmNotepadEnums::fkOther)
            continue;
        const Field *field = dataSet.FindField(column->FieldName());
        column->Value = field ? field->Value() : Variant();
    }
}

// ---------------------------------------------------------------- TFNotatnik

namespace {

QToolButton *ActionButton(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QWidget *ButtonPage(const QList<QAction *> &actions, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    for (QAction *action : actions)
        layout->addWidget(ActionButton(action, page));
    layout->addStretch();
    return page;
}

enum TButtonPage { bpBrowse, bpSelect, bpConfirm };

TAlignment GridAlignment(TColumnAlignment alignment)
{
    switch (alignment) {
    case caRight: return taRightJustify;
    case caCenter: return taCenter;
    default: return taLeftJustify;
    }
}

} // namespace

TFNotatnik::TFNotatnik(TPmNotepad &notepad, QWidget *parent)
    : TZmiennyForm(parent), m_notepad(notepad), m_actions(new TPmActionList(this)), m_pages(new QStackedWidget(this)),
      m_buttonPages(new QStackedWidget(this)), m_addFilter(new QCheckBox(this)), m_filterPanel(new QWidget(this)),
      m_grid(new TPmDBGridEh(this)), m_details(new QWidget(this))
{
    setObjectName(QStringLiteral("FNotatnik"));
    setWindowTitle(PmUiTexts::SNotepadCaption);
    setMinimumSize(320, 198);
    resize(423, 345);
    m_grid->setObjectName(QStringLiteral("DBG"));
    m_addFilter->setObjectName(QStringLiteral("CBAddFilter"));
    m_filterPanel->setObjectName(QStringLiteral("pFiltr"));
    m_details->setObjectName(QStringLiteral("pnlDetails"));
    BuildActions();
    BuildLayout();
}

TFNotatnik::~TFNotatnik()
{
    m_grid->SetDataSource(nullptr);
}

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
                  if (m_notepad.OnPrint)
                      m_notepad.OnPrint(m_notepad);
                  else
                      PrintPreview();
              });
    auto *exportAction = new TPmDBGridEhExportAction(this, m_actions, m_grid);
    exportAction->setObjectName(QStringLiteral("AExport"));
    exportAction->SetCaption(QStringLiteral("&Eksportuj"));
    exportAction->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exportAction->SetHint(QStringLiteral("Zapisanie zawartości notatnika w pliku zewnętrznym"));
    addAction(exportAction);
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
    TPmAction *details = NewAction(QStringLiteral("aDetails"), QStringLiteral("Pokaż detale"), QKeySequence(),
                                   QStringLiteral("Wyświetlenie/schowanie detali pozycji notatnika"),
                                   [this] { m_details->setVisible(ActionByName(QStringLiteral("aDetails"))->isChecked()); });
    details->setCheckable(true);
}

void TFNotatnik::BuildLayout()
{
    auto *waitPage = new QLabel(PmUiTexts::SNotepadLoading, m_pages);
    waitPage->setAlignment(Qt::AlignCenter);
    waitPage->setObjectName(QStringLiteral("Wait"));
    auto *workPage = new QWidget(m_pages);
    workPage->setObjectName(QStringLiteral("Work"));
    m_pages->addWidget(waitPage);
    m_pages->addWidget(workPage);

    const auto actions = [this](std::initializer_list<const char *> names) {
        QList<QAction *> list;
        for (const char *name : names)
            list.append(findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly));
        return list;
    };
    m_buttonPages->addWidget(ButtonPage(
        actions({"aDataAdd", "aDataEdit", "aDataDelete", "APrint", "AExport", "AClose"}), m_buttonPages));
    m_buttonPages->addWidget(ButtonPage(actions({"aWybierz", "AClose"}), m_buttonPages));
    m_buttonPages->addWidget(ButtonPage(actions({"aEditCommit", "aEditCancel"}), m_buttonPages));

    auto *adds = new QWidget(workPage);
    adds->setObjectName(QStringLiteral("PAdds"));
    auto *addsLayout = new QHBoxLayout(adds);
    addsLayout->setContentsMargins(2, 0, 2, 0);
    addsLayout->addWidget(m_addFilter);
    adds->hide();
    m_filterPanel->hide();
    m_details->hide();
    new QVBoxLayout(m_details);

    auto *splitter = new QSplitter(Qt::Vertical, workPage);
    splitter->addWidget(m_grid);
    splitter->addWidget(m_details);
    auto *workLayout = new QVBoxLayout(workPage);
    workLayout->setContentsMargins(0, 0, 0, 0);
    workLayout->addWidget(m_buttonPages);
    workLayout->addWidget(adds);
    workLayout->addWidget(m_filterPanel);
    workLayout->addWidget(splitter, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(ActionByName(QStringLiteral("aDetails")));
    m_grid->SetColumnsDef(m_notepad.ColumnsDef());
}

void TFNotatnik::BuildGridColumns()
{
    m_grid->BeginLayout();
    const auto endLayout = qScopeGuard([this] { m_grid->EndLayout(); });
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
        if (source->Width() > 0)
            column->SetWidth(source->Width());
        column->SetDisplayFormat(source->DisplayMask());
        // Ascending shows the down marker.
        if (source->SortOrder() != nsoNone)
            column->Title().SetSortMarker(source->SortOrder() == nsoAscending ? smDownEh : smUpEh);
        column->SetAlignment(source->Alignment() == caDefault && source->BoolValue ? taCenter
                                                                                 : GridAlignment(source->Alignment()));
    }
}

void TFNotatnik::Prepare(const IntfPtr<IPmNotepadData> &data, TPmNotepadDataState state)
{
    m_data = data;
    m_pages->setCurrentIndex(0);
    if (m_notepad.DefineColumns()) {
        auto *columnsAction = new TPmDbGridEhColumnsDefineAction(this);
        columnsAction->Process()->SetGrid(m_grid);
        columnsAction->SetActionList(m_actions);
        m_grid->insertAction(ActionByName(QStringLiteral("aDetails")), columnsAction);
    }
    if (!m_notepad.WindowTitle().isEmpty())
        setWindowTitle(PmUiTexts::SNotepadWindowCaption.arg(m_notepad.WindowTitle()));
    SetFormManager(m_notepad.FormManager);
    SetFormIdString(m_notepad.FormIdString());
    const bool modify = m_notepad.Modyfikacja();
    for (const char *name : {"aDataAdd", "aDataEdit", "aDataDelete"})
        ActionByName(QString::fromLatin1(name))->SetVisible(modify);
    m_data->Prepare();
    auto *source = new DataSource(this);
    source->SetDataSet(m_data->GetDataSet());
    BuildGridColumns();
    m_grid->SetDataSource(source);
    if (m_notepad.OnSetGridParams)
        m_notepad.OnSetGridParams(m_notepad, *m_grid);
    SetState(state);
    m_pages->setCurrentIndex(1);
    m_grid->setFocus();
}

TPmNotepadDataState TFNotatnik::State() const
{
    return m_data ? m_data->GetState() : sInActive;
}

void TFNotatnik::SetState(TPmNotepadDataState state)
{
    if (state == sBrowse && !m_notepad.Modyfikacja())
        state = sSelect;
    m_data->SetState(state);
    const bool editing = state == sEdit || state == sInsert;
    m_buttonPages->setCurrentIndex(editing ? bpConfirm : state == sSelect ? bpSelect : bpBrowse);
    m_grid->SetOptions(editing ? m_grid->Options() | dgEditing : m_grid->Options() & ~TDBGridOptions(dgEditing));
    if (!editing)
        SetTrybEdycji(reBrak);
    // Esc and Enter serve one action at a time: the one on the page shown.
    ActionByName(QStringLiteral("AClose"))->SetShortcutSuspend(editing);
    ActionByName(QStringLiteral("aEditCancel"))->SetShortcutSuspend(!editing);
    ActionByName(QStringLiteral("aDataEdit"))->SetShortcutSuspend(state != sBrowse);
    ActionByName(QStringLiteral("aWybierz"))->SetShortcutSuspend(state != sSelect);
    UpdateActions();
}

bool TFNotatnik::CanChange(bool edit) const
{
    bool canEdit = true;
    bool canDelete = true;
    DataSet *dataSet = m_data->GetDataSet();
    if (m_notepad.OnCanChangeData && dataSet)
        m_notepad.OnCanChangeData(m_notepad, *dataSet, canEdit, canDelete);
    return edit ? canEdit : canDelete;
}

void TFNotatnik::UpdateActions()
{
    DataSet *dataSet = m_data ? m_data->GetDataSet() : nullptr;
    const bool open = dataSet && dataSet->Active();
    const bool withRecords = open && !dataSet->IsEmpty();
    const TPmNotepadDataState state = State();
    const TPmNotepadRights rights = m_notepad.Rights();
    const bool editing = state == sEdit || state == sInsert;
    const auto enable = [this](const char *name, bool value) {
        ActionByName(QString::fromLatin1(name))->SetEnabled(value);
    };
    enable("aDataAdd", open && !m_data->GetReadOnly() && rights.testFlag(nrAdd));
    enable("aWybierz", withRecords && state == sSelect);
    enable("APrint", withRecords);
    enable("aDataEdit", withRecords && state == sBrowse && CanChange(true) && rights.testFlag(nrEdit));
    enable("aDataDelete", withRecords && state == sBrowse && CanChange(false) && rights.testFlag(nrDelete));
    enable("aEditCommit", editing);
    enable("aEditCancel", editing);
    enable("aDetails", false);
}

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
    if (m_data->GetReadOnly())
        throw PmException(PmUiTexts::SNotepadReadOnly);
    SetTrybEdycji(reDodanie);
    if (TrybEdycji() != reDodanie)
        return;
    try {
        SetState(sInsert);
        m_data->StartOfAdd();
        m_grid->SetSelectedIndex(0);
        m_grid->setFocus();
    } catch (...) {
        SetState(sBrowse);
        throw;
    }
}

void TFNotatnik::DataEdit()
{
    if (m_data->GetReadOnly())
        throw PmException(PmUiTexts::SNotepadReadOnly);
    SetTrybEdycji(reEdycja);
    if (TrybEdycji() != reEdycja)
        return;
    try {
        SetState(sEdit);
        m_data->StartOfEdit();
        m_grid->setFocus();
    } catch (...) {
        SetState(sBrowse);
        throw;
    }
}

void TFNotatnik::DataDelete()
{
    SetTrybEdycji(reUsuniecie);
    const auto done = qScopeGuard([this] { SetTrybEdycji(reBrak); });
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
        SetState(previous);
        throw;
    }
    SetState(sBrowse);
}

void TFNotatnik::Choose()
{
    m_notepad.Columns()->ValuesClear();
    m_notepad.Columns()->ReadFieldValues(*m_data->GetDataSet());
    m_modalResult = 1;
    close();
}

void TFNotatnik::closeEvent(QCloseEvent *event)
{
    const TPmNotepadDataState state = State();
    if (state == sEdit || state == sInsert) {
        RunGuarded(this, [this] { EditCancel(); });
        if (State() == sEdit || State() == sInsert) {
            event->ignore();
            return;
        }
    }
    TZmiennyForm::closeEvent(event);
    Q_EMIT closed();
}

// ---------------------------------------------------------------- TPmNotepad

TPmNotepad::TPmNotepad(QObject *owner)
    : TCustomNotatnik(owner), m_columns(new TNotatnikColumns(this)),
      m_dataOptions(new TPmNotepadDataOptionsExternalDataSet(this))
{
    m_columns->setParent(this);
    m_dataOptions->setParent(this);
}

TPmNotepad::~TPmNotepad()
{
    delete m_form;
}

void TPmNotepad::SetColumnsDef(TPmDaneKryteriow *criteria)
{
    m_columnsDef = criteria;
    if (criteria && !ComponentState().testFlag(csLoading))
        ColumnsDefine(cdkUpdateAndAdd);
}

void TPmNotepad::SetDataOptions(const TPmNotepadDataOptionsExternalDataSet *options)
{
    m_dataOptions->SetDataSet(options->GetDataSet());
    m_dataOptions->SetFilter(options->Filter());
    m_dataOptions->SetFiltered(options->Filtered());
    m_dataOptions->SetLockProperties(options->LockProperties());
    m_dataOptions->SetReadOnly(options->ReadOnly());
    m_dataOptions->SetSortLocal(options->SortLocal());
}

QString TPmNotepad::FormIdString() const
{
    return m_formIdString.isEmpty() ? objectName() : m_formIdString;
}

void TPmNotepad::SetModyfikacja(bool value)
{
    m_modyfikacja = value && (m_columns->GetFieldID() || ComponentState().testFlag(csLoading));
}

void TPmNotepad::ColumnsDefine(TColumnDefineKind kind)
{
    if (!m_columnsDef)
        throw PmException(PmUiTexts::SNotepadNoColumnsDef);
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
        if (!column && kind == cdkUpdate)
            continue;
        if (!column) {
            column = m_columns->Add();
            column->SetWidth(50);
        }
        column->SetAlignment(criterion->Alignment() == taRightJustify ? caRight
                             : criterion->Alignment() == taCenter   ? caCenter
                                                                     : caLeft);
        column->BoolValue = criterion->TypPola() == tpBoolean;
        column->SetVisible(criterion->ShowInNotepads());
        column->SetDisplayMask(criterion->DisplayFormat());
        column->SetTitle(criterion->TitleCaption());
        column->SetFieldName(criterion->NazwaPola());
        if (criterion->DefaultWidth() > 0)
            column->SetWidth(criterion->DefaultWidth());
    }
}

TFNotatnik *TPmNotepad::CreateForm(const Variant &keyValue, const QString &keyFields, TPmNotepadDataState state)
{
    if (m_columns->Count() == 0 && m_columnsDef)
        ColumnsDefine(cdkUpdateAndAdd);
    IntfPtr<IPmNotepadData> data = m_dataOptions->DataIntf();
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
    if (m_form) {
        m_form->raise();
        m_form->activateWindow();
        return;
    }
    TFNotatnik *form = CreateForm(Variant::Null(), QString(), sBrowse);
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &TFNotatnik::closed, this, [this] {
        if (IntfPtr<IPmNotepadData> data = m_form ? m_form->Data() : nullptr)
            data->SetState(sInActive);
    });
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
    TFNotatnik *form = CreateForm(keyValue, keyFields, chooseOnly ? sSelect : sBrowse);
    if (!activeFieldName.isEmpty())
        form->DBG()->ColumnSelect(activeFieldName);
    form->setWindowFlag(Qt::Dialog);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(form, &TFNotatnik::closed, &loop, &QEventLoop::quit);
    form->show();
    loop.exec();
    const int result = form->ModalResult() ? form->ModalResult() : 2;
    FormRelease();
    return result;
}

bool TPmNotepad::FieldValuesRead(const Variant &key, const std::function<void(DataSet &)> &action)
{
    m_columns->ValuesClear();
    const TNotatnikColumn *keyColumn = m_columns->GetFieldID();
    if (!keyColumn)
        throw PmException(PmUiTexts::SNotepadNoKeyField.arg(objectName()));
    DataSet *dataSet = GetDataSet();
    if (!dataSet)
        return false;
    const bool wasOpen = dataSet->Active();
    if (!wasOpen)
        dataSet->Open();
    const TBookmark place = wasOpen ? dataSet->GetBookmark() : TBookmark();
    const auto restore = qScopeGuard([&] {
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
    return m_columns->ColumnByFieldName(fieldName)->Value;
}

void TPmNotepad::GetSelectedData(DataSet &target) const
{
    DataSet *dataSet = m_form ? GetDataSet() : nullptr;
    if (!dataSet)
        return;
    for (const Field *field : dataSet->Fields())
        if (Field *destination = target.FindField(field->FieldName()))
            destination->SetValue(field->Value());
}

DataSet *TPmNotepad::GetDataSet() const
{
    return m_dataOptions->GetDataSet();
}

void TPmNotepad::FormRelease()
{
    if (m_form) {
        if (IntfPtr<IPmNotepadData> data = m_form->Data())
            data->SetState(sInActive);
        m_form->deleteLater();
        m_form = nullptr;
    }
}
