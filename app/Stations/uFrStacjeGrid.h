#pragma once

#include "Stations/uWOTData.h"

#include "Ui/Lists/FrSortGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// The stations of a station list of the distance module in the program's
// string grid: a filter by number or name typed above it, buttons that
// filter by track kind, border and junction stations, sorting by column,
// and typing in the grid going to the filter. The frame never owns the list.
class TFrStacjeGrid : public TFrSortGrid
{
    Q_OBJECT

public:
    explicit TFrStacjeGrid(QWidget *parent = nullptr);

    QWidget *PFilter() const { return m_pFilter; }
    QLineEdit *EFilter() const { return m_eFilter; }
    QToolButton *SBNormal() const { return m_sbNormal; }
    QToolButton *SBNarrow() const { return m_sbNarrow; }
    QToolButton *SBWide() const { return m_sbWide; }
    QToolButton *SBBorder() const { return m_sbBorder; }
    QToolButton *SBJunction() const { return m_sbJunction; }
    QPushButton *BClear() const { return m_bClear; }
    QAction *ASelect() const { return m_aSelect; }
    QAction *AHelp() const { return m_aHelp; }
    QAction *AClose() const { return m_aClose; }
    QAction *AFilterClear() const { return m_aFilterClear; }

    bool FilterVisible() const { return m_filterVisible; }
    void SetFilterVisible(bool value);
    bool JunctionsOnly() const { return m_junctionsOnly; }
    void SetJunctionsOnly(bool value);
    // The station of the current row; 0 without one.
    int SelectedId() const;
    // Makes the station's row current when it is shown, in the middle.
    void SetSelectedId(int value);
    int SelectedNumber() const;
    void SetSelectedNumber(int value);
    TWOTStationsList *StationsList() const { return static_cast<TWOTStationsList *>(DataList()); }
    // Attaches the list, applies the filter and selects the station of the
    // number selected before.
    void SetStationsList(TWOTStationsList *list);
    // The help topic AHelp opens; no AHelp without one.
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int value);

    void SetFilterText(const QString &AText, bool AWithSearch);
    // The list's filter from the edit and the buttons, then the station the
    // text begins located.
    void FilterApply();
    void FilterClear();

    void InitGrid() override;
    bool SGKeyDown(QKeyEvent *event) override;
    void SGBeforeDrawCell(int col, int row, TPmCellParams &params) override;

Q_SIGNALS:
    // ASelect: Enter, a double click in the grid, the menu.
    void Selected();
    void Closed();

protected:
    void RowColorsPrepare() override;
    void RowFill(int gridRow, int dataIndex) override;
    bool SortByColumnAllowed(int column, bool ascending) override;
    void SortExecute() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *FilterButton(const QString &caption, const QString &hint);
    // Applies the filter with the busy cursor, as the user's changes do.
    void FilterApplyByUser();
    void Locate(const QString &AText);
    void SelectListIndex(int index);
    bool FilterKeyPress(QKeyEvent *event);
    TWOTStationData *StationOfRow(int row) const;

    QWidget *m_pFilter;
    QLineEdit *m_eFilter;
    QToolButton *m_sbNormal;
    QToolButton *m_sbNarrow;
    QToolButton *m_sbWide;
    QToolButton *m_sbBorder;
    QToolButton *m_sbJunction;
    QPushButton *m_bClear;
    QAction *m_aSelect;
    QAction *m_aHelp;
    QAction *m_aClose;
    QAction *m_aFilterClear;
    bool m_filterVisible = true;
    bool m_junctionsOnly = false;
    int m_helpContext = 0;
};
