#pragma once

#include "Data/PmNotepadBase.h"
#include "Rtl/Collections.h"
#include "Rtl/PublishedProperties.h"
#include "Ui/Notepad/PmNotepadData.h"
#include "Ui/Controls/ZmForm.h"

#include <QPointer>

class QCheckBox;
class QSplitter;
class QStackedWidget;
class TPmAction;
class TPmActionList;
class TPmDaneKryteriow;
class TPmDBGridEh;
class TPmNotepad;

namespace PmNotepadEnums {
Q_NAMESPACE
enum TFieldKind { fkFieldID, fkData, fkOther };
Q_ENUM_NS(TFieldKind)
enum TSortOrder { nsoAscending, nsoDescending, nsoNone };
Q_ENUM_NS(TSortOrder)
enum TColumnAlignment { caLeft, caRight, caCenter, caDefault };
Q_ENUM_NS(TColumnAlignment)
enum TColumnDefineKind { cdkRecreate, cdkUpdateAndAdd, cdkUpdate };
Q_ENUM_NS(TColumnDefineKind)
// What the user may do with the notepad's records.
enum TPmNotepadRight { nrEdit = 1 << 2, nrAdd = 1 << 3, nrDelete = 1 << 4 };
Q_DECLARE_FLAGS(TPmNotepadRights, TPmNotepadRight)
Q_FLAG_NS(TPmNotepadRights)
} // namespace PmNotepadEnums
Q_DECLARE_OPERATORS_FOR_FLAGS(PmNotepadEnums::TPmNotepadRights)

// A column of the notepad: the field it shows, how, and the value read
// from the chosen record.
class TNotatnikColumn : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(PmNotepadEnums::TColumnAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(PmNotepadEnums::TFieldKind FieldKind READ FieldKind WRITE SetFieldKind)
    Q_PROPERTY(PmNotepadEnums::TSortOrder SortOrder READ SortOrder WRITE SetSortOrder)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString DisplayMask READ DisplayMask WRITE SetDisplayMask)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_PROPERTY(bool TitleButton READ TitleButton WRITE SetTitleButton)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    Q_INVOKABLE explicit TNotatnikColumn(QObject *collection = nullptr);

    PmNotepadEnums::TColumnAlignment Alignment() const { return m_alignment; }
    void SetAlignment(PmNotepadEnums::TColumnAlignment value) { m_alignment = value; }
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    PmNotepadEnums::TFieldKind FieldKind() const { return m_fieldKind; }
    // At most one column is the key column.
    void SetFieldKind(PmNotepadEnums::TFieldKind kind);
    PmNotepadEnums::TSortOrder SortOrder() const { return m_sortOrder; }
    void SetSortOrder(PmNotepadEnums::TSortOrder order) { m_sortOrder = order; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    QString DisplayMask() const { return m_displayMask; }
    void SetDisplayMask(const QString &mask) { m_displayMask = mask; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    bool Required() const { return m_required; }
    void SetRequired(bool value) { m_required = value; }
    bool TitleButton() const { return m_titleButton; }
    void SetTitleButton(bool value) { m_titleButton = value; }
    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }
    bool BoolValue = false;
    // Read from the chosen record.
    Variant Value;

    QString DisplayName() const override { return m_fieldName; }

private:
    PmNotepadEnums::TColumnAlignment m_alignment = PmNotepadEnums::caDefault;
    QString m_fieldName;
    PmNotepadEnums::TFieldKind m_fieldKind = PmNotepadEnums::fkData;
    PmNotepadEnums::TSortOrder m_sortOrder = PmNotepadEnums::nsoNone;
    QString m_title;
    QString m_displayMask;
    bool m_readOnly = false;
    bool m_required = true;
    bool m_titleButton = true;
    int m_width = 0;
    bool m_visible = true;
};

class TNotatnikColumns : public TOwnedCollection
{
    Q_OBJECT

public:
    explicit TNotatnikColumns(QObject *owner);

    TNotatnikColumn *Items(int index) const { return static_cast<TNotatnikColumn *>(TCollection::Items(index)); }
    TNotatnikColumn *Add() { return static_cast<TNotatnikColumn *>(TCollection::Add()); }
    TNotatnikColumn *Add(const QString &fieldName, const QString &title, PmNotepadEnums::TFieldKind kind, int width);
    // By field name, ignoring case, from the last column; nullptr when none.
    TNotatnikColumn *FindColumn(const QString &fieldName) const;
    // Raises PmException when none.
    TNotatnikColumn *ColumnByFieldName(const QString &fieldName) const;
    TNotatnikColumn *GetFieldID() const;
    QString GetIdFieldNames() const;
    void ValuesClear();
    // The key and data columns take their field's value (nothing without
    // the field).
    void ReadFieldValues(const DataSet &dataSet);
};

// The notepad window: a grid over the notepad's data in which the user
// browses, chooses, adds, edits and deletes records.
class TFNotatnik : public TZmiennyForm
{
    Q_OBJECT

public:
    explicit TFNotatnik(TPmNotepad &notepad, QWidget *parent = nullptr);
    ~TFNotatnik() override;

    TPmDBGridEh *DBG() const { return m_grid; }
    TPmActionList *Actions() const { return m_actions; }
    TPmAction *ActionByName(const QString &name) const;
    QStackedWidget *ButtonPages() const { return m_buttonPages; }
    IntfPtr<IPmNotepadData> Data() const { return m_data; }

    // The data, the grid's columns, the first page: the window as it opens.
    void Prepare(const IntfPtr<IPmNotepadData> &data, TPmNotepadDataState state);
    TPmNotepadDataState State() const;
    // Shows the page of buttons of the state, switches grid editing and
    // puts only the shown page's shortcuts in force.
    void SetState(TPmNotepadDataState state);
    // Enables the actions as the data, the state and the rights allow.
    void UpdateActions();
    int ModalResult() const { return m_modalResult; }

Q_SIGNALS:
    // The window closed (it may be freed right after).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildActions();
    void BuildLayout();
    void BuildGridColumns();
    TPmAction *NewAction(const QString &name, const QString &caption, const QKeySequence &shortCut,
                         const QString &hint, const std::function<void()> &execute);
    void DataAdd();
    void DataEdit();
    void DataDelete();
    void EditCommit();
    void EditCancel();
    void Choose();
    bool CanChange(bool edit) const;
    // The grid's rows in the print preview.
    void PrintPreview();

    TPmNotepad &m_notepad;
    IntfPtr<IPmNotepadData> m_data;
    TPmActionList *m_actions;
    QStackedWidget *m_pages;
    QStackedWidget *m_buttonPages;
    QCheckBox *m_addFilter;
    QWidget *m_filterPanel;
    TPmDBGridEh *m_grid;
    QWidget *m_details;
    int m_modalResult = 0;
};

// Opens a notepad over a dataset: as a child window, or modally as a
// picker whose chosen record's column values the caller reads.
class TPmNotepad : public TCustomNotatnik
{
    Q_OBJECT
    Q_PROPERTY(TPmDaneKryteriow *ColumnsDef READ ColumnsDef WRITE SetColumnsDef)
    Q_PROPERTY(TPmNotepadDataOptionsExternalDataSet *DataOptions READ DataOptions WRITE SetDataOptions)
    Q_PROPERTY(QString FormIdString READ FormIdString WRITE SetFormIdString)
    Q_PROPERTY(bool Modyfikacja READ Modyfikacja WRITE SetModyfikacja)
    Q_PROPERTY(PmNotepadEnums::TPmNotepadRights Rights READ Rights WRITE SetRights)
    PM_DEFAULT(Rights, "nrEdit|nrAdd|nrDelete")
    Q_PROPERTY(bool DefineColumns READ DefineColumns WRITE SetDefineColumns)
    Q_PROPERTY(QString WindowTitle READ WindowTitle WRITE SetWindowTitle)

public:
    Q_INVOKABLE explicit TPmNotepad(QObject *owner = nullptr);
    ~TPmNotepad() override;

    TNotatnikColumns *Columns() const { return m_columns; }
    TPmDaneKryteriow *ColumnsDef() const { return m_columnsDef; }
    // Outside loading the columns follow the criteria (cdkUpdateAndAdd).
    void SetColumnsDef(TPmDaneKryteriow *criteria);
    TPmNotepadDataOptionsExternalDataSet *DataOptions() const { return m_dataOptions; }
    void SetDataOptions(const TPmNotepadDataOptionsExternalDataSet *options);
    // Empty: the component's name.
    QString FormIdString() const;
    void SetFormIdString(const QString &id) { m_formIdString = id; }
    bool Modyfikacja() const { return m_modyfikacja; }
    // Only with a key column.
    void SetModyfikacja(bool value);
    // Which of adding, editing and deleting the user may do; all by default.
    PmNotepadEnums::TPmNotepadRights Rights() const { return m_rights; }
    void SetRights(PmNotepadEnums::TPmNotepadRights rights) { m_rights = rights; }
    // The grid's pop-up menu offers the column dialog.
    bool DefineColumns() const { return m_defineColumns; }
    void SetDefineColumns(bool value) { m_defineColumns = value; }
    QString WindowTitle() const { return m_windowTitle; }
    void SetWindowTitle(const QString &title) { m_windowTitle = title; }
    TFormManager *FormManager = nullptr;

    // Columns from the criteria marked for notepads; raises PmException
    // without criteria.
    void ColumnsDefine(PmNotepadEnums::TColumnDefineKind kind);
    // The window as a child of the program's window area (brought to the
    // front when it exists).
    void Execute();
    // The window as a modal picker positioned on the key; its modal result.
    int ExecuteModal(const Variant &keyValue, const QString &activeFieldName, bool chooseOnly,
                     const QString &keyFields = QString());
    // Reads the columns' values from the record with the key; whether
    // there was one. Runs the action on the dataset positioned there.
    bool FieldValuesRead(const Variant &key, const std::function<void(DataSet &)> &action = {});
    Variant ColumnValue(const QString &fieldName) const;
    Variant Pobierz(const QString &fieldName) const { return ColumnValue(fieldName); }
    // The fields of the current record into the same-named fields of the
    // dataset (only while the window exists).
    void GetSelectedData(DataSet &target) const;
    DataSet *GetDataSet() const;
    TFNotatnik *Form() const { return m_form; }
    // Releases the window; the data becomes inactive.
    void FormRelease();

    std::function<void(TPmNotepad &notepad, DataSet &dataSet, bool &canEdit, bool &canDelete)> OnCanChangeData;
    std::function<void(TPmNotepad &notepad)> OnPrint;
    std::function<void(TPmNotepad &notepad, TPmDBGridEh &grid)> OnSetGridParams;

private:
    TFNotatnik *CreateForm(const Variant &keyValue, const QString &keyFields, TPmNotepadDataState state);

    TNotatnikColumns *m_columns;
    QPointer<TPmDaneKryteriow> m_columnsDef;
    TPmNotepadDataOptionsExternalDataSet *m_dataOptions;
    QString m_formIdString;
    bool m_modyfikacja = false;
    PmNotepadEnums::TPmNotepadRights m_rights =
        PmNotepadEnums::TPmNotepadRights(PmNotepadEnums::nrEdit) | PmNotepadEnums::nrAdd | PmNotepadEnums::nrDelete;
    bool m_defineColumns = false;
    QString m_windowTitle;
    QPointer<TFNotatnik> m_form;
};
