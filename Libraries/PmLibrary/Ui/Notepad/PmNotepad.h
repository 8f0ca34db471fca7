#pragma once

#include "Data/PmDBDelegates.h"
#include "Data/PmDaneKryteriow.h"
#include "Data/PmNotepadBase.h"
#include "DbWidgets/DBGridEhColumns.h"
#include "Rtl/Collections.h"
#include "Rtl/PublishedProperties.h"
#include "Ui/Controls/Font.h"
#include "Ui/Controls/ZmForm.h"
#include "Ui/Notepad/PmNotepadData.h"
#include "Ui/Storage/PmFormStore.h"

#include <QColor>
#include <QIcon>
#include <QPointer>

#include <memory>

class QCheckBox;
class QSplitter;
class QStackedWidget;
class TPmAction;
class TPmActionList;
class TPmDBGridEh;
class TPmFormStore;
class TPmNotepad;
class TPmNotepadGridStyle;
class TPmPropertyConverter;


// A column of the notepad: the field it shows, how, and the value read
// from the chosen record. The field name and kind change only while the
// notepad loads or does not use its default data.
class TNotatnikColumn : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(PmNotepadEnums::TColumnAlignment Alignment READ Alignment WRITE SetAlignment)
    PM_DEFAULT(Alignment, "caDefault")
    Q_PROPERTY(bool BoolValue READ BoolValue WRITE SetBoolValue)
    Q_PROPERTY(Variant DefaultValue READ DefaultValue WRITE SetDefaultValue)
    Q_PROPERTY(QString FieldGetTextDelegateClassName READ FieldGetTextDelegateClassName WRITE
                   SetFieldGetTextDelegateClassName)
    Q_PROPERTY(TPmFieldGetTextDelegate *FieldGetTextDelegate READ FieldGetTextDelegate WRITE SetFieldGetTextDelegate)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(PmNotepadEnums::TFieldKind FieldKind READ FieldKind WRITE SetFieldKind)
    PM_DEFAULT(FieldKind, "fkData")
    Q_PROPERTY(PmNotepadEnums::TSortOrder SortOrder READ SortOrder WRITE SetSortOrder)
    PM_DEFAULT(SortOrder, "nsoNone")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(QString DisplayMask READ DisplayMask WRITE SetDisplayMask)
    Q_PROPERTY(QString CustomConstraint READ CustomConstraint WRITE SetCustomConstraint)
    Q_PROPERTY(QString ConstraintErrorMessage READ ConstraintErrorMessage WRITE SetConstraintErrorMessage)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    PM_DEFAULT(ReadOnly, "False")
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    PM_DEFAULT(Required, "True")
    Q_PROPERTY(bool TitleButton READ TitleButton WRITE SetTitleButton)
    PM_DEFAULT(TitleButton, "True")
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    PM_DEFAULT(Visible, "True")

public:
    Q_INVOKABLE explicit TNotatnikColumn(QObject *collection = nullptr);
    ~TNotatnikColumn() override;

    PmNotepadEnums::TColumnAlignment Alignment() const { return m_alignment; }
    void SetAlignment(PmNotepadEnums::TColumnAlignment value);
    bool BoolValue() const { return m_boolValue; }
    void SetBoolValue(bool value);
    Variant DefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(const Variant &value);
    QString FieldGetTextDelegateClassName() const { return m_getTextDelegate.ClassName(); }
    void SetFieldGetTextDelegateClassName(const QString &name);
    TPmFieldGetTextDelegate *FieldGetTextDelegate() const { return m_getTextDelegate.Get(); }
    void SetFieldGetTextDelegate(const TPmFieldGetTextDelegate *delegate);
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    PmNotepadEnums::TFieldKind FieldKind() const { return m_fieldKind; }
    // At most one column is the key column.
    void SetFieldKind(PmNotepadEnums::TFieldKind kind);
    PmNotepadEnums::TSortOrder SortOrder() const { return m_sortOrder; }
    void SetSortOrder(PmNotepadEnums::TSortOrder order);
    QString Title() const { return m_title; }
    void SetTitle(const QString &title);
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString &mask);
    QString DisplayMask() const { return m_displayMask; }
    void SetDisplayMask(const QString &mask);
    QString CustomConstraint() const { return m_customConstraint; }
    void SetCustomConstraint(const QString &condition);
    QString ConstraintErrorMessage() const { return m_constraintErrorMessage; }
    void SetConstraintErrorMessage(const QString &message);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool Required() const { return m_required; }
    void SetRequired(bool value);
    bool TitleButton() const { return m_titleButton; }
    void SetTitleButton(bool value);
    int Width() const { return m_width; }
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    // Read from the chosen record.
    Variant Value;

    // The column supplies its field's text: through OnGetText, else its
    // text delegate.
    bool SuppliesText() const;
    void GetText(Field &field, QString &text, bool displayText) const;
    // Gives the field of the column its formats, constraint, caption, text
    // handlers and requirement.
    void SetFieldProperties(Field &field) const;

    QString DisplayName() const override { return m_fieldName; }

    TPmFieldGetTextEvent OnGetText;
    TPmFieldSetTextEvent OnSetText;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    friend class TNotatnikColumns;
    // Whether the field name and kind may change now.
    bool Changeable() const;
    TPmNotepad *Notepad() const;

    PmNotepadEnums::TColumnAlignment m_alignment = PmNotepadEnums::caDefault;
    bool m_boolValue = false;
    Variant m_defaultValue;
    TPmOwnedDelegate<TPmFieldGetTextDelegate> m_getTextDelegate{nullptr};
    QString m_fieldName;
    PmNotepadEnums::TFieldKind m_fieldKind = PmNotepadEnums::fkData;
    PmNotepadEnums::TSortOrder m_sortOrder = PmNotepadEnums::nsoNone;
    QString m_title;
    QString m_editMask;
    QString m_displayMask;
    QString m_customConstraint;
    QString m_constraintErrorMessage;
    bool m_readOnly = false;
    bool m_required = true;
    bool m_titleButton = true;
    int m_width = 0;
    bool m_visible = true;
};

// The notepad's columns; any change of a column makes the notepad check
// Modyfikacja again.
class TNotatnikColumns : public TOwnedCollection
{
    Q_OBJECT

public:
    explicit TNotatnikColumns(TPmNotepad *notepad);

    TPmNotepad *Notepad() const { return m_notepad; }
    TNotatnikColumn *Items(int index) const { return static_cast<TNotatnikColumn *>(TCollection::Items(index)); }
    TNotatnikColumn *Add() { return static_cast<TNotatnikColumn *>(TCollection::Add()); }
    TNotatnikColumn *Add(const QString &fieldName, const QString &title, PmNotepadEnums::TFieldKind kind, int width);
    // A column with all its settings in one call, at the position.
    TNotatnikColumn *Insert(int index, const QString &fieldName, const QString &title,
                            PmNotepadEnums::TFieldKind kind, int width, PmNotepadEnums::TColumnAlignment alignment,
                            const QString &displayMask, bool readOnly, bool required, bool visible);
    // By field name, ignoring case, from the last column; nullptr when none.
    TNotatnikColumn *FindColumn(const QString &fieldName) const;
    // Raises PmException when none.
    TNotatnikColumn *ColumnByFieldName(const QString &fieldName) const;
    TNotatnikColumn *GetFieldID() const;
    QString GetIdFieldNames() const;
    // The data columns (fkData) alone, by their own index.
    int DataCount() const;
    TNotatnikColumn *DataItems(int index) const;
    void ValuesClear();
    // The key and data columns take their field's value, or the text the
    // column supplies (nothing without the field).
    void ReadFieldValues(DataSet &dataSet);

protected:
    void Update(TCollectionItem *item) override;

private:
    TPmNotepad *m_notepad;
};

// How the notepad's grid looks: its fonts, record numbers and the column
// dialog. An option counts only when assigned; an option not assigned on a
// notepad comes from the program-wide defaults.
class TPmNotepadGridOptions : public TPmPersistent
{
    Q_OBJECT
    Q_PROPERTY(PmNotepadEnums::TPmNotepadGridOptionsValues AssignedValues READ AssignedValues WRITE SetAssignedValues)
    Q_PROPERTY(bool DefineColumns READ DefineColumns WRITE SetDefineColumns)
    PM_DEFAULT(DefineColumns, "False")
    Q_PROPERTY(TFont *FontTable READ FontTable WRITE SetFontTable)
    Q_PROPERTY(TFont *FontTitle READ FontTitle WRITE SetFontTitle)
    Q_PROPERTY(bool ShowRecNo READ ShowRecNo WRITE SetShowRecNo)
    PM_DEFAULT(ShowRecNo, "True")

public:
    Q_INVOKABLE explicit TPmNotepadGridOptions(QObject *owner = nullptr);
    ~TPmNotepadGridOptions() override;

    PmNotepadEnums::TPmNotepadGridOptionsValues AssignedValues() const { return m_assigned; }
    void SetAssignedValues(PmNotepadEnums::TPmNotepadGridOptionsValues values) { m_assigned = values; }
    bool Assigned(PmNotepadEnums::TPmNotepadGridOptionsValue value) const { return m_assigned.testFlag(value); }
    bool DefineColumns() const { return m_defineColumns; }
    void SetDefineColumns(bool value);
    TFont *FontTable() const { return m_fontTable.get(); }
    void SetFontTable(const TFont *font) { m_fontTable->Assign(font); }
    TFont *FontTitle() const { return m_fontTitle.get(); }
    void SetFontTitle(const TFont *font) { m_fontTitle->Assign(font); }
    bool ShowRecNo() const { return m_showRecNo; }
    void SetShowRecNo(bool value);

protected:
    // Copies only the assigned values.
    void AssignTo(TPersistent *dest) const override;

private:
    PmNotepadEnums::TPmNotepadGridOptionsValues m_assigned;
    bool m_defineColumns = false;
    std::unique_ptr<TFont> m_fontTable;
    std::unique_ptr<TFont> m_fontTitle;
    bool m_showRecNo = true;
};

// Display options with a parent whose options count where these are not
// assigned.
class IPmNotepadDisplayOptions : public virtual IInterface
{
public:
    virtual TPmNotepadGridOptions *GetGridOptions() = 0;
    virtual IntfPtr<IPmNotepadDisplayOptions> GetParent() = 0;
};
Q_DECLARE_INTERFACE(IPmNotepadDisplayOptions, "{00811382-F37B-47C8-99B1-CD6E9C5444F7}")

class TPmNotepadDisplayOptionsContainer : public TInterfacedObject, public IPmNotepadDisplayOptions
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadDisplayOptions)

public:
    explicit TPmNotepadDisplayOptionsContainer(const IntfPtr<IPmNotepadDisplayOptions> &parent = nullptr);
    ~TPmNotepadDisplayOptionsContainer() override;

    TPmNotepadGridOptions *GetGridOptions() override { return m_gridOptions.get(); }
    IntfPtr<IPmNotepadDisplayOptions> GetParent() override { return m_parent; }

    // The options that count: these where assigned, else the parent's.
    bool ShowRecNo();
    bool DefineColumns();
    const TFont &FontTable();
    const TFont &FontTitle();

private:
    // The nearest options up the parents that have the value assigned,
    // else these.
    TPmNotepadGridOptions &WithValue(PmNotepadEnums::TPmNotepadGridOptionsValue value);

    IntfPtr<IPmNotepadDisplayOptions> m_parent;
    std::unique_ptr<TPmNotepadGridOptions> m_gridOptions;
};

// The program-wide display options every notepad falls back on; made with
// the first notepad.
IntfPtr<IPmNotepadDisplayOptions> PmNotepadDefaultDisplayOptions();

// A filter service of the notepad: it may make the control that filters
// the notepad's data.
class INotepadFilterService : public virtual IInterface
{
public:
    virtual bool GetActive() = 0;
    virtual IntfPtr<IPmNotepadData> GetDataIntf() = 0;
    virtual void SetDataIntf(const IntfPtr<IPmNotepadData> &data) = 0;
    // The control, owned by the owner given; none when the service has none.
    virtual QWidget *CreateFilterControl(QWidget *owner) = 0;
};
Q_DECLARE_INTERFACE(INotepadFilterService, "{70BF5AE0-C97E-447F-A8A3-CC71234E6BE8}")

// What a filter control of the notepad offers: it filters the notepad's
// data.
class INotatnikFiltr : public virtual IInterface
{
public:
    virtual void SetNotepadData(const IntfPtr<IPmNotepadData> &data) = 0;
};
Q_DECLARE_INTERFACE(INotatnikFiltr, "{DD684116-FE40-4008-8846-58A2BD4EEA2D}")

// The base of the notepad's filter services (chosen by class name): active
// from construction, without a control.
class TNotepadFilterServiceBase : public TPmOwnedInterfacedPersistent, public INotepadFilterService
{
    Q_OBJECT
    Q_INTERFACES(INotepadFilterService)

public:
    Q_INVOKABLE explicit TNotepadFilterServiceBase(QObject *owner = nullptr);

    bool GetActive() override { return m_active; }
    void SetActive(bool value) { m_active = value; }
    IntfPtr<IPmNotepadData> GetDataIntf() override { return m_dataIntf; }
    void SetDataIntf(const IntfPtr<IPmNotepadData> &data) override { m_dataIntf = data; }
    QWidget *CreateFilterControl(QWidget *owner) override;

private:
    bool m_active = true;
    IntfPtr<IPmNotepadData> m_dataIntf;
};

// The details panel below the notepad's grid; its height is a stored
// property of the window.
class TNotatnikDetailsPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Height READ Height WRITE SetHeight)

public:
    explicit TNotatnikDetailsPanel(QSplitter *splitter);

    int Height() const { return m_height; }
    // The splitter gives the panel that height.
    void SetHeight(int height);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSplitter *m_splitter;
    int m_height = 100;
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
    QStackedWidget *Pages() const { return m_pages; }
    TPmFormStore *FormStore() const { return m_formStore; }
    QWidget *FilterControl() const { return m_filterControl; }
    QCheckBox *AddFilter() const { return m_addFilter; }
    TNotatnikDetailsPanel *Details() const { return m_details; }
    IntfPtr<IPmNotepadData> Data() const { return m_data; }

    // The window as it opens: the data, the grid's columns and options, the
    // filter and the placement; the data is prepared at once or when the
    // window is first shown.
    void Prepare(const IntfPtr<IPmNotepadData> &data, TPmNotepadDataState state);
    // Prepares the data, searches the notepad's search text and shows the
    // grid; a failure is reported and the window closes.
    void PrepareData();
    // The data goes inactive as the window is let go; a record edited under
    // a lock is cancelled first, which lets the lock go.
    void ReleaseData();
    // The notepad's data takes record locks (through a lock manager).
    bool CanLock() const { return m_canLock; }
    // The colour of the current column's title, the notepad's as the window
    // opened.
    QColor ColorSelFixedBack() const { return m_colorSelFixedBack; }
    TPmNotepadDataState State() const;
    // Shows the page of buttons of the state, switches grid editing and
    // puts only the shown page's shortcuts in force.
    void SetState(TPmNotepadDataState state);
    // Enables the actions as the data, the state and the rights allow.
    void UpdateActions();
    int ModalResult() const { return m_modalResult; }
    // The column that is current when the data is prepared.
    void SetInitActiveFieldName(const QString &name) { m_initActiveFieldName = name; }
    // The grid searches the text (when it differs from what it searched).
    void InplaceSearch(const QString &text);

Q_SIGNALS:
    // The window closed (it may be freed right after).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildActions();
    void BuildLayout();
    void BuildStores();
    void BuildGridColumns();
    void ApplyGridOptions();
    void CreateFilterControl();
    void PlaceWindow();
    TPmAction *NewAction(const QString &name, const QString &caption, const QKeySequence &shortCut,
                         const QString &hint, const std::function<void()> &execute);
    void DataAdd();
    void DataEdit();
    void DataDelete();
    void EditCommit();
    void EditCancel();
    void Choose();
    void ShowDetails(bool shown);
    bool CanChange(bool edit) const;
    // The grid's rows in the print preview.
    void PrintPreview();
    bool GridKeyPress(QKeyEvent *event);
    bool GridMouse(QEvent *event);
    void SortMarkingChanged();

    TPmNotepad &m_notepad;
    IntfPtr<IPmNotepadData> m_data;
    TPmActionList *m_actions;
    QStackedWidget *m_pages;
    QStackedWidget *m_buttonPages;
    QWidget *m_adds;
    QCheckBox *m_addFilter;
    QWidget *m_filterPanel;
    QWidget *m_filterControl = nullptr;
    QSplitter *m_splitter;
    TPmDBGridEh *m_grid;
    TNotatnikDetailsPanel *m_details;
    QWidget *m_detailsControl = nullptr;
    TPmFormStore *m_formStore = nullptr;
    std::unique_ptr<TPmNotepadGridStyle> m_style;
    QColor m_colorSelFixedBack;
    QString m_initActiveFieldName;
    bool m_firstActivate = true;
    bool m_dblClickSelect = false;
    bool m_canLock = false;
    int m_modalResult = 0;
};

// What the notepad's data options hear of the dataset besides the
// notepad's columns and criteria: a new record after its default values were
// filled, and the opened dataset after its fields got their properties.
class TPmNotepadDataOptionsEvents : public TPmOwnedPersistent
{
    Q_OBJECT

public:
    using TDataSetEvent = std::function<void(TPmNotepad &notepad, DataSet &dataSet)>;

    Q_INVOKABLE explicit TPmNotepadDataOptionsEvents(QObject *owner = nullptr) : TPmOwnedPersistent(owner) {}

    TDataSetEvent OnSetDefaultValues;
    TDataSetEvent OnSetFieldProperties;

protected:
    void AssignTo(TPersistent *dest) const override;
};

// Opens a notepad over a dataset: as a child window, or modally as a
// picker whose chosen record's column values the caller reads.
class TPmNotepad : public TCustomNotatnik
{
    Q_OBJECT
    Q_PROPERTY(QColor ColorHighBack READ ColorHighBack WRITE SetColorHighBack)
    Q_PROPERTY(QColor ColorHighFont READ ColorHighFont WRITE SetColorHighFont)
    Q_PROPERTY(QColor ColorNormalBack READ ColorNormalBack WRITE SetColorNormalBack)
    Q_PROPERTY(QColor ColorNormalFont READ ColorNormalFont WRITE SetColorNormalFont)
    Q_PROPERTY(QColor ColorSelectedBack READ ColorSelectedBack WRITE SetColorSelectedBack)
    Q_PROPERTY(QColor ColorSelectedFont READ ColorSelectedFont WRITE SetColorSelectedFont)
    Q_PROPERTY(QColor ColorSelFixedBack READ ColorSelFixedBack WRITE SetColorSelFixedBack)
    Q_PROPERTY(bool ColorUseDefaultStyle READ ColorUseDefaultStyle WRITE SetColorUseDefaultStyle)
    PM_DEFAULT(ColorUseDefaultStyle, "True")
    Q_PROPERTY(TNotatnikColumns *Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(bool ColumnsDefSetOnLoading READ ColumnsDefSetOnLoading WRITE SetColumnsDefSetOnLoading)
    Q_PROPERTY(TPmDaneKryteriow *ColumnsDef READ ColumnsDef WRITE SetColumnsDef)
    Q_PROPERTY(QString DataOptionsClassName READ DataOptionsClassName WRITE SetDataOptionsClassName)
    Q_PROPERTY(TPmCustomNotepadDataOptions *DataOptions READ DataOptions WRITE SetDataOptions)
    Q_PROPERTY(TPmNotepadDataOptionsEvents *DataOptionsEvents READ DataOptionsEvents WRITE SetDataOptionsEvents)
    Q_PROPERTY(bool DefaultData READ DefaultData WRITE SetDefaultData)
    PM_DEFAULT(DefaultData, "True")
    Q_PROPERTY(bool DesignPos READ DesignPos WRITE SetDesignPos)
    PM_DEFAULT(DesignPos, "True")
    Q_PROPERTY(bool DesignSize READ DesignSize WRITE SetDesignSize)
    PM_DEFAULT(DesignSize, "True")
    Q_PROPERTY(QString FilterOptionsClassName READ FilterOptionsClassName WRITE SetFilterOptionsClassName)
    Q_PROPERTY(TNotepadFilterServiceBase *FilterOptions READ FilterOptions WRITE SetFilterOptions)
    Q_PROPERTY(QString FormIdString READ FormIdString WRITE SetFormIdString)
    Q_PROPERTY(TFormManager *FormManager READ FormManager WRITE SetFormManager)
    Q_PROPERTY(TPmNotepadGridOptions *GridOptions READ GridOptions WRITE SetGridOptions)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    PM_DEFAULT(HelpContext, "0")
    Q_PROPERTY(QIcon ModalIcon READ ModalIcon WRITE SetModalIcon)
    Q_PROPERTY(bool Modyfikacja READ Modyfikacja WRITE SetModyfikacja)
    Q_PROPERTY(PmNotepadEnums::TPmNotepadRights Rights READ Rights WRITE SetRights)
    PM_DEFAULT(Rights, "nrEdit|nrAdd|nrDelete")
    Q_PROPERTY(TPmNotepadDetails *Details READ Details WRITE SetDetails)
    Q_PROPERTY(int ShowLeft READ ShowLeft WRITE SetShowLeft)
    Q_PROPERTY(int ShowTop READ ShowTop WRITE SetShowTop)
    Q_PROPERTY(int ShowWidth READ ShowWidth WRITE SetShowWidth)
    Q_PROPERTY(int ShowHeight READ ShowHeight WRITE SetShowHeight)
    Q_PROPERTY(TPmCustomStoreHost *StoreHost READ StoreHost WRITE SetStoreHost)
    Q_PROPERTY(QString StoreSection READ StoreSection WRITE SetStoreSection)
    Q_PROPERTY(QString WindowTitle READ WindowTitle WRITE SetWindowTitle)

public:
    // What a modal notepad ends with.
    static constexpr int ModalOk = 1;
    static constexpr int ModalCancel = 2;

    using TOnNotepadDataSetEvent = std::function<void(TPmNotepad &notepad, DataSet &dataSet)>;
    using TSetQueryParams = std::function<void(QObject &sender, DataSet &dataSet)>;

    Q_INVOKABLE explicit TPmNotepad(QObject *owner = nullptr);
    ~TPmNotepad() override;

    QColor ColorHighBack() const { return m_colorHighBack; }
    void SetColorHighBack(const QColor &color) { m_colorHighBack = color; }
    QColor ColorHighFont() const { return m_colorHighFont; }
    void SetColorHighFont(const QColor &color) { m_colorHighFont = color; }
    QColor ColorNormalBack() const { return m_colorNormalBack; }
    void SetColorNormalBack(const QColor &color) { m_colorNormalBack = color; }
    QColor ColorNormalFont() const { return m_colorNormalFont; }
    void SetColorNormalFont(const QColor &color) { m_colorNormalFont = color; }
    QColor ColorSelectedBack() const { return m_colorSelectedBack; }
    void SetColorSelectedBack(const QColor &color) { m_colorSelectedBack = color; }
    QColor ColorSelectedFont() const { return m_colorSelectedFont; }
    void SetColorSelectedFont(const QColor &color) { m_colorSelectedFont = color; }
    QColor ColorSelFixedBack() const { return m_colorSelFixedBack; }
    void SetColorSelFixedBack(const QColor &color) { m_colorSelFixedBack = color; }
    // False: the grid takes the notepad's colours.
    bool ColorUseDefaultStyle() const { return m_colorUseDefaultStyle; }
    void SetColorUseDefaultStyle(bool value) { m_colorUseDefaultStyle = value; }

    TNotatnikColumns *Columns() const { return m_columns; }
    // With DefaultData only while loading.
    void SetColumns(const TNotatnikColumns *columns);
    bool ColumnsDefSetOnLoading() const { return m_columnsDefSetOnLoading; }
    void SetColumnsDefSetOnLoading(bool value) { m_columnsDefSetOnLoading = value; }
    TPmDaneKryteriow *ColumnsDef() const { return m_columnsDef; }
    // Outside loading (or with ColumnsDefSetOnLoading) the columns follow
    // the criteria (cdkUpdateAndAdd).
    void SetColumnsDef(TPmDaneKryteriow *criteria);
    QString DataOptionsClassName() const;
    // Another class makes new options with the old settings copied in.
    void SetDataOptionsClassName(const QString &name);
    TPmCustomNotepadDataOptions *DataOptions() const { return m_dataOptions.get(); }
    void SetDataOptions(const TPmCustomNotepadDataOptions *options);
    // The data options of the class, or nullptr.
    template <class T>
    T *DataOptionsAs() const
    {
        return qobject_cast<T *>(m_dataOptions.get());
    }
    TPmNotepadDataOptionsEvents *DataOptionsEvents() const { return m_dataOptionsEvents.get(); }
    void SetDataOptionsEvents(const TPmNotepadDataOptionsEvents *events) { m_dataOptionsEvents->Assign(events); }
    bool DefaultData() const { return m_defaultData; }
    void SetDefaultData(bool value) { m_defaultData = value; }
    bool DesignPos() const { return m_designPos; }
    void SetDesignPos(bool value) { m_designPos = value; }
    bool DesignSize() const { return m_designSize; }
    void SetDesignSize(bool value) { m_designSize = value; }
    QString FilterOptionsClassName() const;
    // Empty: no filter service; another name must name a filter service.
    void SetFilterOptionsClassName(const QString &name);
    TNotepadFilterServiceBase *FilterOptions() const;
    void SetFilterOptions(const TNotepadFilterServiceBase *options);
    // Empty: the component's name.
    QString FormIdString() const;
    void SetFormIdString(const QString &id) { m_formIdString = id; }
    TFormManager *FormManager() const { return m_formManager; }
    void SetFormManager(TFormManager *manager) { m_formManager = manager; }
    TPmNotepadGridOptions *GridOptions() const { return m_displayOptions->GetGridOptions(); }
    void SetGridOptions(const TPmNotepadGridOptions *options) { GridOptions()->Assign(options); }
    // The grid options that count: the notepad's where assigned, else the
    // program-wide ones.
    TPmNotepadDisplayOptionsContainer &DisplayOptions() const { return *m_displayOptions; }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }
    // The icon of the notepad's window; none: the program's.
    QIcon ModalIcon() const { return m_modalIcon; }
    void SetModalIcon(const QIcon &icon) { m_modalIcon = icon; }
    bool Modyfikacja() const { return m_modyfikacja; }
    // Only with a key column (or while loading).
    void SetModyfikacja(bool value);
    // Which of adding, editing and deleting the user may do; all by default.
    PmNotepadEnums::TPmNotepadRights Rights() const { return m_rights; }
    void SetRights(PmNotepadEnums::TPmNotepadRights rights) { m_rights = rights; }
    TPmNotepadDetails *Details() const { return m_details.get(); }
    void SetDetails(const TPmNotepadDetails *details) { m_details->Assign(details); }
    int ShowLeft() const { return m_showLeft; }
    void SetShowLeft(int value) { m_showLeft = value; }
    int ShowTop() const { return m_showTop; }
    void SetShowTop(int value) { m_showTop = value; }
    int ShowWidth() const { return m_showWidth; }
    void SetShowWidth(int value) { m_showWidth = value; }
    int ShowHeight() const { return m_showHeight; }
    void SetShowHeight(int value) { m_showHeight = value; }
    TPmCustomStoreHost *StoreHost() const { return m_storeHost; }
    void SetStoreHost(TPmCustomStoreHost *host) { m_storeHost = host; }
    // The window's section in the store host; empty: "FNotatnik".
    QString StoreSection() const { return m_storeSection; }
    void SetStoreSection(const QString &section) { m_storeSection = section; }
    QString WindowTitle() const { return m_windowTitle; }
    // With DefaultData only while loading.
    void SetWindowTitle(const QString &title);

    // Columns from the criteria marked for notepads; raises PmException
    // without criteria.
    void ColumnsDefine(PmNotepadEnums::TColumnDefineKind kind);
    // The window as a child of the program's window area (brought to the
    // front when it exists).
    void Execute();
    // The window as a modal picker positioned on the key; its modal result.
    // The window stays until FormRelease.
    int ExecuteModal(const Variant &keyValue, const QString &activeFieldName, bool chooseOnly,
                     const QString &keyFields = QString());
    int ExecuteModal(bool chooseOnly, int keyValue, const QString &activeFieldName);
    // Reads the columns' values from the record with the key; whether
    // there was one. Runs the action on the dataset positioned there.
    bool FieldValuesRead(const Variant &key, const std::function<void(DataSet &)> &action = {});
    Variant ColumnValue(const QString &fieldName) const;
    Variant Pobierz(const QString &fieldName) const { return ColumnValue(fieldName); }
    // A procedure that gives the notepad's query its parameters after
    // SetQueryParams did; registering another replaces it, an empty one
    // takes it away.
    using TQueryParamsRef = std::function<void(DataSet &dataSet)>;
    void RegisterQueryParamsRef(const TQueryParamsRef &reference) { m_queryParamsRef = reference; }
    const TQueryParamsRef &QueryParamsRef() const { return m_queryParamsRef; }
    // The fields of the current record into the same-named fields of the
    // dataset (only while the window exists).
    void GetSelectedData(DataSet &target) const;
    DataSet *GetDataSet() const;
    // The field names of the columns.
    QStringList GetFieldNamesList() const;
    // The text the grid searches when the window opens (at once while it is
    // open).
    QString InplaceSearchText() const { return m_inplaceSearchText; }
    void SetInplaceSearchText(const QString &text);
    TFNotatnik *Form() const { return m_form; }
    // Releases the window; the data becomes inactive.
    void FormRelease();
    // Reads a value stored under an old property name into the property
    // that took its place; whether the name was an old one.
    bool ReadLegacyProperty(const QString &name, const QVariant &value);

    void Notification(QObject *component, TOperation operation) override;

    std::function<void(TPmNotepad &notepad, DataSet &dataSet, bool &canEdit, bool &canDelete)> OnCanChangeData;
    std::function<void(TPmNotepad &notepad, QWidget *&control)> OnFilterCreate;
    std::function<void(TPmNotepad &notepad, TColumnEh &column, TColCellParamsEh &params)> OnGetCellParams;
    TOnNotepadDataSetEvent OnQueryAfterClose;
    TOnNotepadDataSetEvent OnQueryAfterOpen;
    TOnNotepadDataSetEvent OnQueryBeforeClose;
    TOnNotepadDataSetEvent OnQueryBeforeOpen;
    std::function<void(TPmNotepad &notepad)> OnPrint;
    std::function<void(TPmNotepad &notepad, TPmDBGridEh &grid)> OnSetGridParams;
    std::function<void(TPmNotepad &notepad, const QString &fieldName, QString &searchText, bool display)>
        OnInplaceSearchTextFormat;
    // The add-filter box: its caption and state; shown only with this.
    std::function<void(TPmNotepad &notepad, QString &caption, bool &state)> SetAddFilter;
    TSetQueryParams SetQueryParams;

private:
    TFNotatnik *CreateForm(const Variant &keyValue, const QString &keyFields, TPmNotepadDataState state);
    IntfPtr<IPmNotepadData> PrepareDataIntf();
    bool Loading() const { return ComponentState().testFlag(csLoading); }
    bool FieldValuesReadSQL(IPmNotepadSQLDataOptions &sql, const Variant &key,
                            const std::function<void(DataSet &)> &action);

    QColor m_colorHighBack;
    QColor m_colorHighFont;
    QColor m_colorNormalBack;
    QColor m_colorNormalFont;
    QColor m_colorSelectedBack;
    QColor m_colorSelectedFont;
    QColor m_colorSelFixedBack;
    bool m_colorUseDefaultStyle = true;
    TNotatnikColumns *m_columns;
    bool m_columnsDefSetOnLoading = false;
    QPointer<TPmDaneKryteriow> m_columnsDef;
    std::unique_ptr<TPmCustomNotepadDataOptions> m_dataOptions;
    std::unique_ptr<TPmNotepadDataOptionsEvents> m_dataOptionsEvents;
    bool m_defaultData = true;
    bool m_designPos = true;
    bool m_designSize = true;
    TPmOwnedStrategy m_filterOptions;
    QString m_formIdString;
    QPointer<TFormManager> m_formManager;
    IntfPtr<TPmNotepadDisplayOptionsContainer> m_displayOptions;
    int m_helpContext = 0;
    QIcon m_modalIcon;
    bool m_modyfikacja = false;
    PmNotepadEnums::TPmNotepadRights m_rights =
        PmNotepadEnums::TPmNotepadRights(PmNotepadEnums::nrEdit) | PmNotepadEnums::nrAdd | PmNotepadEnums::nrDelete;
    std::unique_ptr<TPmNotepadDetails> m_details;
    int m_showLeft = 0;
    int m_showTop = 0;
    int m_showWidth = 0;
    int m_showHeight = 0;
    QPointer<TPmCustomStoreHost> m_storeHost;
    QString m_storeSection;
    QString m_windowTitle;
    QString m_inplaceSearchText;
    IntfPtr<IPmNotepadDataSetSupportClient> m_dataSetSupport;
    IntfPtr<IPmNotepadSQLSupportClient> m_sqlSupport;
    TQueryParamsRef m_queryParamsRef;
    QPointer<TFNotatnik> m_form;
};

// The notepad's help to its data options: field properties and default
// values from its columns and criteria.
class TPmNotepadDataSetSupport : public TInterfacedObject, public IPmNotepadDataSetSupportClient
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadDataSetSupportClient)

public:
    explicit TPmNotepadDataSetSupport(TPmNotepad &notepad) : m_notepad(&notepad) {}

    void SetDefaultValues(DataSet &dataSet) override;
    void SetFieldProperties(DataSet &dataSet) override;

private:
    QPointer<TPmNotepad> m_notepad;
};

// The notepad's help to data options that build their query.
class TPmNotepadSQLSupportClient : public TInterfacedObject, public IPmNotepadSQLSupportClient
{
    Q_OBJECT
    Q_INTERFACES(IPmNotepadSQLSupportClient)

public:
    explicit TPmNotepadSQLSupportClient(TPmNotepad &notepad) : m_notepad(&notepad) {}

    void QueryBeforeOpen(DataSet &dataSet) override;
    void QueryAfterOpen(DataSet &dataSet) override;
    void QueryBeforeClose(DataSet &dataSet) override;
    void QueryAfterClose(DataSet &dataSet) override;
    QString GetIdFieldName() override;
    QString GetFieldNames(const QString &nameTemplate, const QString &separator,
                          const PmNotepadEnums::TFieldKinds &kinds) override;
    QString GetOrderBy() override;
    void ReadParams(DataSet &dataSet) override;

private:
    void Fire(const TPmNotepad::TOnNotepadDataSetEvent &event, DataSet &dataSet);

    QPointer<TPmNotepad> m_notepad;
};

inline const QString PmNotepadFilterOptionsClassListId = QStringLiteral("PM_NOTEPAD_FILTER_OPTIONS_ID");

// The notepad's converter of old property names, filled at start-up.
TPmPropertyConverter *PmNotepadPropertyConverter();

// Start-up and end of the notepad: the class list of filter services, the
// class of notepads and the property converter.
void PmNotepadInitialize();
void PmNotepadFinalize();
