#pragma once

#include "Core/PmClasses.h"
#include "Data/PmComponents.h"
#include "Data/PmDaneKryteriow.h"
#include "DbWidgets/DBGridEh.h"
#include "Rtl/Lists.h"
#include "Ui/Grid/PmDBGridEhColumnsDefine.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/Controls/PmGraphics.h"

#include <QMenu>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class TPmDBGridEh;
class TPmGridDataLinkEh;

namespace PmDBGridEhTypes {
Q_NAMESPACE

enum TPmDBGColumnsDefOption {
    cdoDetailOnly = 1,      // only criteria shown in details become columns
    cdoStatisticEnabled = 2 // the column dialog offers footer statistics
};
Q_DECLARE_FLAGS(TPmDBGColumnsDefOptions, TPmDBGColumnsDefOption)
Q_FLAG_NS(TPmDBGColumnsDefOptions)

enum TPmDbGridEhDecoratorOption {
    gdoColumnColorPriorDecorator = 1 // a column's own colour wins over the decorator's background
};
Q_DECLARE_FLAGS(TPmDbGridEhDecoratorOptions, TPmDbGridEhDecoratorOption)
Q_FLAG_NS(TPmDbGridEhDecoratorOptions)

} // namespace PmDBGridEhTypes
Q_DECLARE_OPERATORS_FOR_FLAGS(PmDBGridEhTypes::TPmDBGColumnsDefOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(PmDBGridEhTypes::TPmDbGridEhDecoratorOptions)
using namespace PmDBGridEhTypes;

// What a grid tells its observer listeners when its dataset becomes active
// or inactive.
inline const QString DataLinkActiveChanged = QStringLiteral("DataLinkActiveChanged");
// The class list of the layout stores.
inline const QString PmDbGridEhLayoutStoreClassListId = QStringLiteral("PmDbGridEhLayoutStoreClassListId");

// A column of the program's grid: its export kind, graphic drawing and
// footer statistic.
class TPmDBGridColumnEh : public TColumnEh
{
    Q_OBJECT
    Q_PROPERTY(PmKryteriaEnum::TPmDataExportKind DataExportKind READ DataExportKind WRITE SetDataExportKind)
    Q_PROPERTY(bool DrawGraphicData READ DrawGraphicData WRITE SetDrawGraphicData)
    Q_PROPERTY(PmKryteriaEnum::TPmStatisticKind StatisticKind READ StatisticKind WRITE SetStatisticKind)

public:
    Q_INVOKABLE explicit TPmDBGridColumnEh(QObject *collection = nullptr);

    TPmDataExportKind DataExportKind() const { return m_dataExportKind; }
    void SetDataExportKind(TPmDataExportKind kind) { m_dataExportKind = kind; }
    bool DrawGraphicData() const { return m_drawGraphicData; }
    void SetDrawGraphicData(bool value);
    TPmStatisticKind StatisticKind() const { return m_statisticKind; }
    // A statistic makes the footer a static text with tooltips, aligned as
    // the column; none takes the footer away.
    void SetStatisticKind(TPmStatisticKind kind);

    TPmDBGridEh *Grid() const;
    // The criterion's order field when the grid's criteria have one for the
    // column's field, else the field name.
    QString SortExpression() const;

    bool DrawsGraphic() const override;
    // The grid's OnColumnGetCellParams comes before the column's own step.
    void GetColCellParams(bool editMode, TColCellParamsEh &params) override;

protected:
    void AssignTo(TPersistent *dest) const override;

private:
    TPmDataExportKind m_dataExportKind = dekDefault;
    bool m_drawGraphicData = false;
    TPmStatisticKind m_statisticKind = skNone;
};

// The columns of the program's grid; tells its callback after every update.
class TPmDbGridColumnsEh : public TDBGridColumnsEh
{
    Q_OBJECT

public:
    TPmDbGridColumnsEh(TPmDBGridEh *grid, TDBGridColumnsHost *host);

    TPmDBGridColumnEh *Items(int index) const { return static_cast<TPmDBGridColumnEh *>(TCollection::Items(index)); }
    TPmDBGridColumnEh *Add() { return static_cast<TPmDBGridColumnEh *>(TCollection::Add()); }

    std::function<void()> OnColumnsChanged;

protected:
    void Update(TCollectionItem *item) override;
};

// Runs a handling once at a time: a call that comes while it runs is
// counted, and any number of such calls brings exactly one more run.
class TPmCollapsedCall
{
public:
    void Run(const std::function<void()> &handling);
    bool Running() const { return m_running; }

private:
    bool m_running = false;
    int m_pending = 0;
};

// The program's data grid: columns from criteria, a layout store chosen by
// class, the record position kept across dataset operations, suppressed
// selection changes and the sort-marker helpers.
class TPmDBGridEh : public TDBGridEh
{
    Q_OBJECT
    Q_PROPERTY(TPmDaneKryteriow *ColumnsDef READ ColumnsDef WRITE SetColumnsDef)
    Q_PROPERTY(PmDBGridEhTypes::TPmDBGColumnsDefOptions ColumnsDefOptions READ ColumnsDefOptions WRITE
                   SetColumnsDefOptions)
    Q_PROPERTY(QString DecoratorClassName READ DecoratorClassName WRITE SetDecoratorClassName)
    Q_PROPERTY(TPmCustomDBGridEhDecorator *Decorator READ Decorator WRITE SetDecorator)
    Q_PROPERTY(bool DecoratorActive READ DecoratorActive WRITE SetDecoratorActive)
    PM_DEFAULT(DecoratorActive, "True")
    Q_PROPERTY(PmDBGridEhTypes::TPmDbGridEhDecoratorOptions DecoratorOptions READ DecoratorOptions WRITE
                   SetDecoratorOptions)
    PM_DEFAULT(DecoratorOptions, "gdoColumnColorPriorDecorator")
    Q_PROPERTY(QStringList DefaultColumns READ DefaultColumns WRITE SetDefaultColumns)
    Q_PROPERTY(QString LayoutStoreClassName READ LayoutStoreClassName WRITE SetLayoutStoreClassName)
    Q_PROPERTY(TPmDbGridEhLayoutStoreBase *LayoutStore READ LayoutStore WRITE SetLayoutStore)
    Q_PROPERTY(bool ShowColSelection READ ShowColSelection WRITE SetShowColSelection)
    Q_PROPERTY(bool ShowFixedSelection READ ShowFixedSelection WRITE SetShowFixedSelection)
    Q_PROPERTY(bool ShowRowSelection READ ShowRowSelection WRITE SetShowRowSelection)

public:
    Q_INVOKABLE explicit TPmDBGridEh(QWidget *parent = nullptr);
    // Saves the layout through the store first.
    ~TPmDBGridEh() override;

    TPmDbGridColumnsEh *Columns() const { return static_cast<TPmDbGridColumnsEh *>(TDBGridEh::Columns()); }

    TPmDaneKryteriow *ColumnsDef() const { return m_columnsDef; }
    void SetColumnsDef(TPmDaneKryteriow *criteria) { m_columnsDef = criteria; }
    TPmDBGColumnsDefOptions ColumnsDefOptions() const { return m_columnsDefOptions; }
    void SetColumnsDefOptions(TPmDBGColumnsDefOptions options) { m_columnsDefOptions = options; }
    QStringList DefaultColumns() const { return m_defaultColumns; }
    void SetDefaultColumns(const QStringList &fieldNames) { m_defaultColumns = fieldNames; }
    bool ShowColSelection() const { return m_showColSelection; }
    void SetShowColSelection(bool value);
    bool ShowFixedSelection() const { return m_showFixedSelection; }
    void SetShowFixedSelection(bool value);
    bool ShowRowSelection() const { return m_showRowSelection; }
    void SetShowRowSelection(bool value);

    // The layout store: by class (nullptr: none), by registered class name
    // (empty: none), or a copy of a store object's settings.
    const QMetaObject *LayoutStoreClass() const;
    void SetLayoutStoreClass(const QMetaObject *cls);
    QString LayoutStoreClassName() const;
    void SetLayoutStoreClassName(const QString &className);
    TPmDbGridEhLayoutStoreBase *LayoutStore() const { return m_layoutStore.get(); }
    void SetLayoutStore(const TPmDbGridEhLayoutStoreBase *store);

    // The cell decorator: by class (nullptr: none), by registered class name
    // (empty: none), as a copy of a decorator, or taking the decorator
    // itself. The grid's decorator listens to the grid.
    const QMetaObject *DecoratorClass() const;
    void SetDecoratorClass(const QMetaObject *cls);
    QString DecoratorClassName() const;
    void SetDecoratorClassName(const QString &className);
    TPmCustomDBGridEhDecorator *Decorator() const { return m_decorator.get(); }
    void SetDecorator(const TPmCustomDBGridEhDecorator *decorator);
    void SetDecoratorRef(TPmCustomDBGridEhDecorator *decorator);
    bool DecoratorActive() const { return m_decoratorActive; }
    void SetDecoratorActive(bool value);
    TPmDbGridEhDecoratorOptions DecoratorOptions() const { return m_decoratorOptions; }
    void SetDecoratorOptions(TPmDbGridEhDecoratorOptions options);

    // The form has been built: the layout is loaded.
    void Loaded();
    void LoadColumns();
    void SaveColumns();

    // Columns by field name (ignoring case; the last one of the name).
    TPmDBGridColumnEh *ColumnByFieldName(const QString &fieldName) const;
    int ColumnNumByFieldName(const QString &fieldName) const;
    void ColumnSelect(const QString &fieldName);
    // Every column's auto-fit flag to the value, the named columns' to the
    // other.
    void ColumnsSetAutoWidth(bool value, const QStringList &revertFieldNames);
    void ClearFooterValue();
    // Any column has a footer statistic.
    bool HasStatistic() const;

    // Applies the list: listed columns take their places in list order
    // (missing ones added with addNotFound), the rest go with deleteNotSaved.
    void ChangeColumns(const TColumnList &columns, bool addNotFound, bool setWidths, bool setFonts,
                       bool deleteNotSaved);

    // The default column set (DefaultColumns, else the criteria shown by
    // default) becomes the grid's columns.
    void DefineColumnsDefault(bool setWidths, bool setFonts);
    // What the grid's column lists are built from: its criteria, default
    // columns, detail-only option and field veto.
    TColumnListSource ColumnListSource(bool useDefaults) const;
    // The column-definition dialog; with OK its choice becomes the grid's
    // columns and frozen counts. Only with ColumnsDef.
    void DefineColumns(int helpContext);
    // The columns kept at the right edge, as the column dialog sets them
    // (the platform grid freezes only at the left).
    int FrozenColsRight() const { return m_frozenColsRight; }
    void SetFrozenColsRight(int count) { m_frozenColsRight = std::max(0, count); }
    std::function<void(TPmDBGridEh &grid)> OnEndColumnsDefine;

    // The record position: how many rows below the top the current record
    // shows is remembered and brought back; nested saves keep the outermost.
    void SaveRecordPos(bool useBookmarks, int offset);
    void RestoreRecordPos();

    // Selects the current row when no row is selected.
    void SelectedRowsSet();
    void SelectionChangedDisable();
    void SelectionChangedEnable();
    bool SelectionChangedEnabled() const { return m_selectionChangedDisabled == 0; }

    void SortMarkersClear();
    // Raises "Nie znaleziono kolumny dla pola: %s" when no column shows the field.
    void SortMarkserSet(const QString &fieldName, TSortMarkerEh order, int index);
    // The sort-marked columns' sort expressions, the descending symbol
    // after a down marker and the ascending one after an up marker.
    QString SortMarkersString(const QString &fieldSeparator, const QString &descSymbol,
                              const QString &ascSymbol) const;
    void SortMarkedColumnsRemoveNilColumns();

    // A bookmark list over the grid's dataset, active when the grid's
    // dataset is.
    std::unique_ptr<BookmarkList> CreateBookmarkList() const;

    // The criterion of a field in ColumnsDef; nullptr when none.
    TPmDaneKryterium *CriterionOfField(const QString &fieldName) const;

    std::function<void(TPmDBGridColumnEh &column, bool editMode, TColCellParamsEh &params)> OnColumnGetCellParams;
    // A field may be vetoed when column lists are built.
    std::function<void(TPmDBGridEh &grid, const QString &fieldName, bool &allowed)> OnColumnsDefFieldsAllowed;
    std::function<void(TPmDBGridEh &grid)> OnInplaceSearchLocated;
    std::function<void(TPmDBGridEh &grid, const QString &fieldName, QString &searchText, bool display)>
        OnInplaceSearchTextFormat;

    bool LocateText(const QString &fieldName, const QString &text) override;
    // A wide-text field takes no more characters than its size either.
    int GetEditLimit() const override;

    // A property stored under its old name ("DataStore", "DecoratorsActive"
    // ...) read into the one that took its place; whether the name was an
    // old one.
    bool ReadLegacyProperty(const QString &name, const QVariant &value);

protected:
    void DataChanged() override;
    void LinkActive(bool value) override;
    void SelectionChanged() override;
    void ColEnter() override;
    // The decorator's say over the cell, unless the column's own colour wins.
    void GetCellParams(TColumnEh &column, TColCellParamsEh &params) override;
    QString InplaceSearchText(const QString &fieldName, const QString &typed) override;
    // The last say over the in-place search text.
    virtual void InplaceSearchTextFormat(const QString &fieldName, QString &searchText, bool display);

private:
    void RestoreRecordPosNow();
    void ReplaceDecorator(TPmCustomDBGridEhDecorator *decorator);
    void DecorateCell(TColumnEh &column, TColCellParamsEh &params);
    void WithLayoutStore(const std::function<void(TPmDbGridEhLayoutStoreBase &)> &work);

    QPointer<TPmDaneKryteriow> m_columnsDef;
    TPmDBGColumnsDefOptions m_columnsDefOptions;
    QStringList m_defaultColumns;
    int m_frozenColsRight = 0;
    bool m_showColSelection = true;
    bool m_showFixedSelection = true;
    bool m_showRowSelection = true;
    int m_recordPosLock = 0;
    int m_recordDistance = 0;
    TPmCollapsedCall m_dataChange;
    int m_selectionChangedDisabled = 0;
    int m_selectionChangedCalls = 0;
    std::unique_ptr<TPmDbGridEhLayoutStoreBase> m_layoutStore;
    std::unique_ptr<TPmCustomDBGridEhDecorator> m_decorator;
    bool m_decoratorActive = true;
    TPmDbGridEhDecoratorOptions m_decoratorOptions = gdoColumnColorPriorDecorator;
    std::unique_ptr<TPmGridDataLinkEh> m_dataLink;
};

// A component bound to one grid column; what it does with the column is
// its descendants' part. The column is let go when its grid goes.
class TPmDbGridEhColumnsDelegateBase : public TComponent
{
    Q_OBJECT

public:
    explicit TPmDbGridEhColumnsDelegateBase(QObject *owner = nullptr);

    TColumnEh *Column() const { return m_column; }
    // Detaches from the column it had, attaches to the new one.
    void SetColumn(TColumnEh *column);

protected:
    virtual void Attach() = 0;
    virtual void Detach() = 0;

private:
    TColumnEh *m_column = nullptr;
    QMetaObject::Connection m_gridGone;
};

// Shows the hints of its column's data cells, keeping the handler the
// column had to put it back when it lets the column go.
class TPmDbGridEhColumnsDataHintShowDelegateBase : public TPmDbGridEhColumnsDelegateBase
{
    Q_OBJECT

public:
    explicit TPmDbGridEhColumnsDataHintShowDelegateBase(QObject *owner = nullptr);
    ~TPmDbGridEhColumnsDataHintShowDelegateBase() override;

protected:
    void Attach() override;
    void Detach() override;
    virtual void DataHintShow(TColumnEh &column, int row, TDBGridEhDataHintParams &params, bool &processed) = 0;

private:
    TDataHintShowEvent m_previous;
};

// The dataset features of the program's grids: columns sort by their sort
// expression.
class TPmDatasetFeaturesEh : public TDatasetFeaturesEh
{
public:
    // A program column's sort expression, else the field name.
    static QString ColumnSortExpression(const TColumnEh &column);
};

// The program's colouring of every grid: rows in alternating colours, the
// current row and column in their own colours, and the title of the
// current column. Until its colours are prepared it colours as the
// platform does.
class TPmDBGridEhStyle : public TDBGridEhStyle
{
public:
    TPmDBGridEhStyle();
    ~TPmDBGridEhStyle() override;

    void ColorsPrepare(const QColor &color, const QColor &colorCurr, const QColor &colorHigh, const QColor &colorSel,
                       const QColor &colorFixSel, const QColor &colorFont, const QColor &colorFontCurr,
                       const QColor &colorFontHigh, const QColor &colorFontSel, const QColor &colorFontFixSel,
                       int factor);
    void ColorsClear();
    const TRowColor *NormalColors() const { return m_normal.get(); }
    const TRowColor *SelectedColors() const { return m_selected.get(); }
    bool Dichromatic() const { return m_dichromatic; }
    void SetDichromatic(bool value);
    // Used for grids that are not the program's.
    bool ShowColSelection = true;
    bool ShowRowSelection = true;
    bool ShowFixedSelection = true;

    bool HighlightDataCellColor(const TDBGridEh &grid, const TDBGridEhCellInfo &cell, QColor &background,
                                QColor &fontColor) const override;
    void FixedCellParams(const TDBGridEh &grid, int column, QColor &background, QColor &fontColor) const override;

private:
    void StyleChanged();

    std::unique_ptr<TRowColor> m_normal;
    std::unique_ptr<TRowColor> m_selected;
    int m_colorFactor = 3;
    QColor m_fixedCurrentColor;
    QColor m_fixedCurrentFontColor;
    bool m_dichromatic = true;
};

// The style every grid shares, created with the program's colours by the
// first program grid and installed as the grids' default; nullptr before.
TPmDBGridEhStyle *PmDBGridEhSharedStyle();

// The program's grid center: the corner of a grid that uses the global menu
// shows the items of IndicatorMenu (a grid action among them acts on that
// grid), then the grid's own drop-down items. Without IndicatorMenu the
// platform's menu is built; nothing in the program sets it.
class TPmDbGridEhCenter : public TComponent, public TDBGridEhCenter
{
    Q_OBJECT
    Q_PROPERTY(QMenu *IndicatorMenu READ IndicatorMenu WRITE SetIndicatorMenu)

public:
    Q_INVOKABLE explicit TPmDbGridEhCenter(QObject *owner = nullptr);

    QMenu *IndicatorMenu() const { return m_indicatorMenu; }
    void SetIndicatorMenu(QMenu *menu) { m_indicatorMenu = menu; }

    void BuildIndicatorTitleMenu(TDBGridEh &grid, QMenu &menu) override;

private:
    QPointer<QMenu> m_indicatorMenu;
};

// The center installed at start-up; nullptr outside.
TPmDbGridEhCenter *PmDbGridEhCenter();

// Maps the grid's old property names to the new ones: the three data-store
// names to the layout store's, giving a grid without a store the form
// store's first, and "DecoratorsActive" to DecoratorActive.
class TPmDBGridEhPropertyConverter : public TPmPropertyConverter
{
public:
    TPmDBGridEhPropertyConverter();

protected:
    void DoConvert(QObject *instance, const QString &oldName, bool &handled, const QString &newName) override;
};

// The converter made at start-up; nullptr outside.
TPmDBGridEhPropertyConverter *PmDBGridEhPropertyConverter();

// Start-up and program end of the grid unit: the layout-store class list,
// the grid center in place of the platform's and the property converter;
// at the end the platform's own style and center back.
void PmDBGridEhInitialize();
void PmDBGridEhFinalize();

// Builds a search text in a field's display form: typed characters are
// matched against the display text of the current record, which supplies
// the formatting characters between them ("12" against "1-2" gives "1-2");
// from the first letter or digit that differs on, the typed text follows
// as it is.
QString InplaceSearchDisplayText(const QString &typed, const QString &display);
