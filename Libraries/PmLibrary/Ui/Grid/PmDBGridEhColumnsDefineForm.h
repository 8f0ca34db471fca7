#pragma once

#include "Ui/Grid/PmDBGridEhColumnsDefine.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

class QComboBox;
class QLabel;
class QMenu;
class TPmAction;
class TPmActionList;
class TPmNumEdit;
class TPmPanel;

// A list of the column dialog that takes entries dragged from either list;
// where they land is the dialog's business.
class TColumnsDefineList : public QListWidget
{
    Q_OBJECT

public:
    explicit TColumnsDefineList(QWidget *parent = nullptr);

    // The row a drop at the point lands on (the end below the last row).
    int DropRow(const QPoint &point) const;
    std::function<void(TColumnsDefineList *source, int dropRow)> OnDropped;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// "Definiowanie kolumn": which criteria become the grid's columns, in which
// order, colour, alignments, font and footer statistic, and how many stay
// frozen at either edge. The lists' logic is the model's.
class TFColumnsDefine : public QDialog
{
    Q_OBJECT

public:
    explicit TFColumnsDefine(TPmDBGridEh &grid);
    // Its stores write what they keep (the chosen panel's width) first.
    ~TFColumnsDefine() override;

    TColumnsDefineModel &Model() { return m_model; }
    // The lists afresh from the model, with the frozen counts.
    void Open();

    TColumnsDefineList *LBWybrane() const { return m_chosen; }
    TColumnsDefineList *LBDostepne() const { return m_available; }
    TPmPanel *PWybrane() const { return m_chosenPanel; }
    QComboBox *CBPodsumowanie() const { return m_summary; }
    QComboBox *CBColors() const { return m_colors; }
    QComboBox *CBAlign() const { return m_align; }
    QComboBox *CBTAlign() const { return m_titleAlign; }
    // The frozen counts at the bottom.
    QWidget *PDodatki() const { return m_extrasPanel; }
    TPmNumEdit *NEKolumnyStaleLewa() const { return m_frozenLeft; }
    TPmNumEdit *NEKolumnyStalePrawa() const { return m_frozenRight; }
    TPmActionList *ALAkcje() const { return m_actions; }
    TPmAction *ActionByName(const QString &name) const;
    QMenu *PMWybrane() const { return m_chosenMenu; }

    // The check of OK; a refusal is reported and the dialog stays.
    void accept() override;
    // The rows selected in the chosen list.
    TColumnsDefineModel::Rows ChosenRows() const;
    // Which actions and boxes can be used now; on every idle update of the
    // actions.
    void UpdateActions();

    // While entries are dragged over the dialog (not over a list), the
    // chosen list scrolls a row every 40 ms when the mouse is above its
    // label or below its bottom: where the mouse is (screen y) and what is
    // dragged, or that the drag left.
    void DragOver(QObject *source, int screenY);
    void DragLeft();
    const QTimer &TDragAndDrop() const { return m_dragAndDrop; }
    // One tick of that timer.
    void DragScroll();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void BuildLayout();
    void BuildActions();
    TPmAction *NewAction(const QString &name, const QString &caption, const QString &hint,
                         const std::function<void()> &execute);
    void Refill(const TColumnsDefineModel::Rows &chosenSelection = {});
    void ChosenSelectionChanged();
    void Dropped(TColumnsDefineList *target, TColumnsDefineList *source, int dropRow);
    void ChooseFont();
    void ChooseSummary(const QString &name);

    TColumnsDefineModel m_model;
    TPmDBGridEh &m_grid;
    TPmPanel *m_chosenPanel;
    QLabel *m_chosenLabel;
    TColumnsDefineList *m_chosen;
    TColumnsDefineList *m_available;
    QComboBox *m_colors;
    QComboBox *m_align;
    QComboBox *m_titleAlign;
    QComboBox *m_summary;
    TPmNumEdit *m_frozenLeft;
    TPmNumEdit *m_frozenRight;
    QWidget *m_extrasPanel;
    TPmActionList *m_actions;
    QMenu *m_chosenMenu;
    bool m_filling = false;
    QTimer m_dragAndDrop;
    QPointer<QObject> m_dragSource;
    int m_dragScreenY = 0;
};
