/*
 * Builds a filter panel (an edit, checkable track-kind, border and junction buttons, and a clear
 * button) above the inherited sort grid, and fills the rows from an attached TWOTStationsList it
 * does not own. Each user change in the edit or buttons runs FilterApply: it resets the list's
 * filter, passes the text as a number or name filter, adds the type set and the border and
 * junction flags, refreshes the filtered flags and the grid, then moves to the first station the
 * text begins. Printable keys typed in the grid are re-sent to the edit in capitals. Enter, Esc,
 * F1 and Ctrl+Del are actions scoped to the frame, but Esc inside the edit clears the filter
 * instead of closing. Sorting reorders the list itself and reselects the previous station by id.
 */
#include "Stations/uFrStacjeGrid.h"

#include "Stations/StationsTexts.h"

#include "CoreGui/PmScreenCursor.h"
#include "Rtl/FormatUtils.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Controls/PmGraphics.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int FilterPanelHeight = 31;
constexpr int RowColorFactor = 3;
constexpr int NoFunctionsFontShift = 40;

// The enumerators index Columns below in the same order, and ColumnCount sizes it.
enum Column { ColLp, ColNumer, ColNazwa, ColCzynnosci, ColCzynna, ColTyp, ColWezel, ColumnCount };

struct ColumnSpec
{
    const char *title;
    int width;
};

const ColumnSpec Columns[ColumnCount] = {
    {"Lp.", 40}, {"Numer", 55}, {"Nazwa", 215}, {"Czynności", 80}, {"Czynna", 200}, {"Typ", 30}, {"Węzeł", 50},
};

bool DigitsOnly(const QString &text)
{
    // Empty text is not a number, so an empty filter goes to the name filter; "0123" is a number,
    // "12a" is not.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// The Polish letters typed with AltGr.
bool IsPolishLetter(QChar c)
{
    return QStringLiteral("ĄąĆćĘęŁłŃńÓóŚśŻżŹź").contains(c);
}

QAction *NewAction(QObject *owner, const QString &caption, const QString &hint, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(caption, owner);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcuts(keys);
    // The keys work only while focus is inside this frame, so another frame's Enter or Esc does
    // not fire them.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

} // namespace

TFrStacjeGrid::TFrStacjeGrid(QWidget *parent) : TFrSortGrid(parent), m_pFilter(new QWidget(this))
{
    m_pFilter->setObjectName(QStringLiteral("PFilter"));
    m_pFilter->setFixedHeight(FilterPanelHeight);
    auto *panel = new QHBoxLayout(m_pFilter);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->setSpacing(2);
    m_eFilter = new QLineEdit(m_pFilter);
    m_eFilter->setObjectName(QStringLiteral("EFilter"));
    m_eFilter->setToolTip(StationsTexts::SFiltrPodpowiedz);
    // The frame sees the edit's key events first; see eventFilter.
    m_eFilter->installEventFilter(this);
    panel->addWidget(m_eFilter, 1);
    m_sbNormal = FilterButton(QStringLiteral("&N"), StationsTexts::SNormalnotorowe);
    m_sbNarrow = FilterButton(QStringLiteral("&W"), StationsTexts::SWaskotorowe);
    m_sbWide = FilterButton(QStringLiteral("L&HS"), StationsTexts::SLHS);
    m_sbBorder = FilterButton(QStringLiteral("&Gr"), StationsTexts::SGraniczne);
    m_sbJunction = FilterButton(QStringLiteral("W&z"), StationsTexts::SWezlowe);
    m_bClear = new QPushButton(m_pFilter);
    m_bClear->setObjectName(QStringLiteral("BClear"));
    panel->addWidget(m_bClear);
    // Index 0 places the panel above the grid in the base frame's layout, which the cast takes to
    // be vertical.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_pFilter);

    m_aSelect = NewAction(this, StationsTexts::SWybierz, StationsTexts::SWybierzPodpowiedz,
                          {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    m_aHelp = NewAction(this, StationsTexts::SPomoc, StationsTexts::SPomocPodpowiedz,
                        {QKeySequence(Qt::Key_F1)});
    m_aClose = NewAction(this, StationsTexts::SZamknij, StationsTexts::SZamknijPodpowiedz,
                         {QKeySequence(Qt::Key_Escape)});
    m_aFilterClear = NewAction(this, StationsTexts::SCzysc, StationsTexts::SCzyscPodpowiedz,
                               {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    // Stays hidden until SetHelpContext gives a non-zero topic.
    m_aHelp->setVisible(false);
    addActions({m_aSelect, m_aHelp, m_aClose, m_aFilterClear});
    m_bClear->setText(m_aFilterClear->text());
    m_bClear->setToolTip(m_aFilterClear->toolTip());
    // The button and Ctrl+Del both go through the action, so both run FilterClear.
    connect(m_bClear, &QPushButton::clicked, m_aFilterClear, &QAction::trigger);
    connect(m_aSelect, &QAction::triggered, this, &TFrStacjeGrid::Selected);
    connect(m_aClose, &QAction::triggered, this, &TFrStacjeGrid::Closed);
    connect(m_aFilterClear, &QAction::triggered, this, &TFrStacjeGrid::FilterClear);
    connect(m_aHelp, &QAction::triggered, this, [this] { ApplicationHelpContext(m_helpContext); });
    connect(SG(), &QAbstractItemView::doubleClicked, m_aSelect, &QAction::trigger);
    // Every edit change refilters, including changes made by setText and clear from code.
    connect(m_eFilter, &QLineEdit::textChanged, this, &TFrStacjeGrid::FilterApplyByUser);

    PopupMenu()->addAction(m_aSelect);
    PopupMenu()->setDefaultAction(m_aSelect);
    PopupMenu()->addAction(m_aFilterClear);
    PopupMenu()->addSeparator();
    PopupMenu()->addAction(m_aHelp);
    PopupMenu()->addSeparator();
    PopupMenu()->addAction(m_aClose);
    // Runs after the actions exist, so the grid set-up happens on a complete frame.
    InitGrid();
}

QToolButton *TFrStacjeGrid::FilterButton(const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(m_pFilter);
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setMinimumWidth(28);
    // clicked is emitted only by the user, so setChecked from SetJunctionsOnly or FilterClear does
    // not refilter by itself.
    connect(button, &QToolButton::clicked, this, &TFrStacjeGrid::FilterApplyByUser);
    m_pFilter->layout()->addWidget(button);
    return button;
}

void TFrStacjeGrid::InitGrid()
{
    TFrSortGrid::InitGrid();
    SG()->SetColCount(ColumnCount);
    for (int col = 0; col < ColumnCount; ++col) {
        // Row 0 holds the headings.
        SG()->SetCells(col, 0, QString::fromUtf8(Columns[col].title));
        SG()->SetColWidths(col, Columns[col].width);
    }
    // The grid starts in the Numer column.
    SG()->SetCol(ColNumer);
}

// Stations without functions are drawn in a colour of their own.
void TFrStacjeGrid::RowColorsPrepare()
{
    TFrSortGrid::RowColorsPrepare();
    const QColor font = ColorShiftByIntensity(ColorSelectedFont(), NoFunctionsFontShift);
    // The same shifted font colour is used for the normal, selected and highlighted states over
    // the usual backgrounds.
    Colors()->Add(new TRowColor(ColorNormalBack(), ColorSelectedBack(), ColorHighBack(), font, font, font, RowColorFactor));
}

void TFrStacjeGrid::RowFill(int gridRow, int dataIndex)
{
    TWOTStationData *station = StationsList()->Items(dataIndex);
    TPmStringGrid *sg = SG();
    // The ordinal counts from the first data row: with one fixed row, grid row 1 shows "1", with
    // thousands grouping.
    sg->SetCells(ColLp, gridRow, FormatFloat(QStringLiteral("###,##0"), gridRow - sg->FixedRows() + 1));
    // The station pointer kept in the Lp cell is what StationOfRow reads back.
    sg->SetObjects(ColLp, gridRow, station);
    sg->SetCells(ColNumer, gridRow, station->NumerAsString());
    sg->SetCells(ColNazwa, gridRow, station->Nazwa());
    sg->SetCells(ColCzynnosci, gridRow, station->CzynnosciAsString());
    sg->SetCells(ColCzynna, gridRow, station->ZakresCzasu());
    sg->SetCells(ColTyp, gridRow, station->TypAsString());
    sg->SetCells(ColWezel, gridRow, station->Wezlowa() ? QStringLiteral("Tak") : QString());
}

void TFrStacjeGrid::SGBeforeDrawCell(int col, int row, TPmCellParams &params)
{
    TFrSortGrid::SGBeforeDrawCell(col, row, params);
    if (col == ColTyp || col == ColWezel)
        params.Alignment = Qt::AlignHCenter;
}

TWOTStationData *TFrStacjeGrid::StationOfRow(int row) const
{
    // Fixed rows, rows past the end and a missing list give null; dynamic_cast also gives null for
    // a cell without a station.
    if (!StationsList() || row < SG()->FixedRows() || row >= SG()->RowCount())
        return nullptr;
    return dynamic_cast<TWOTStationData *>(SG()->Objects(ColLp, row));
}

// Selection

int TFrStacjeGrid::SelectedId() const
{
    const TWOTStationData *station = StationOfRow(SG()->Row());
    return station ? station->Id() : 0;
}

void TFrStacjeGrid::SelectListIndex(int index)
{
    TWOTStationsList *list = StationsList();
    // A station hidden by the filter has no row, so the current row is left as it is.
    if (!list || index < 0 || !list->Items(index)->Filtered())
        return;
    // The list index is turned into a position among the filtered stations; with one fixed row,
    // filtered position 4 becomes grid row 5.
    SG()->SetRow(SG()->FixedRows() + list->IndexToFiltered(index));
}

void TFrStacjeGrid::SetSelectedId(int value)
{
    if (!StationsList())
        return;
    SelectListIndex(StationsList()->IndexOfId(value));
    // Centres the row: row 30 with 20 visible rows gives top row 20. A non-positive top leaves the
    // scroll position unchanged.
    const int top = SG()->Row() - SG()->VisibleRowCount() / 2;
    if (top > 0)
        SG()->SetTopRow(top);
    SG()->viewport()->update();
}

int TFrStacjeGrid::SelectedNumber() const
{
    const TWOTStationData *station = StationOfRow(SG()->Row());
    return station ? station->Numer() : 0;
}

void TFrStacjeGrid::SetSelectedNumber(int value)
{
    // A number of 0 or less means no selection to restore.
    if (value <= 0 || !StationsList())
        return;
    SelectListIndex(StationsList()->IndexOf(value));
    ShowSelectedRow();
}

void TFrStacjeGrid::SetStationsList(TWOTStationsList *list)
{
    // The number is read before the rows are rebuilt, because the new list's rows replace the
    // current one.
    const int number = SelectedNumber();
    WindowUpdateDisable();
    SetDataList(list);
    WindowUpdateEnable();
    if (list)
        SetJunctionsOnly(list->JunctionsOnly());
    FilterApply();
    SetSelectedNumber(number);
}

void TFrStacjeGrid::SetJunctionsOnly(bool value)
{
    if (m_junctionsOnly == value)
        return;
    m_junctionsOnly = value;
    m_sbJunction->setChecked(value);
    // In junction-only mode the junction button is locked on.
    m_sbJunction->setEnabled(!value);
    if (TWOTStationsList *list = StationsList()) {
        list->SetJunctionsOnly(value);
        RefreshData();
    }
}

void TFrStacjeGrid::SetFilterVisible(bool value)
{
    m_filterVisible = value;
    m_pFilter->setVisible(value);
    // The panel is also disabled, and SGKeyDown stops forwarding typed keys while it is hidden.
    m_pFilter->setEnabled(value);
}

void TFrStacjeGrid::SetHelpContext(int value)
{
    m_helpContext = value;
    m_aHelp->setVisible(value != 0);
}

// Filter

void TFrStacjeGrid::FilterApply()
{
    TWOTStationsList *list = StationsList();
    if (!list)
        return;
    // The flags are reset before the new values are set; setting the name clears the number and
    // the other way round.
    list->ClearFilter();
    const QString text = m_eFilter->text();
    if (DigitsOnly(text))
        list->SetFilterNumber(text);
    else
        list->SetFilterName(text);
    TWOTStationTypeSet types;
    // The border and junction buttons are not track kinds; an empty type set does not restrict the
    // list.
    for (const auto &[button, type] :
         {std::pair{m_sbNormal, stNormal}, std::pair{m_sbNarrow, stNarrow}, std::pair{m_sbWide, stWide}})
        if (button->isChecked())
            types.Include(type);
    list->SetFilterType(types);
    list->SetFilterBorder(m_sbBorder->isChecked());
    list->SetFilterJunction(m_sbJunction->isChecked());
    // The filtered flags must be current before RefreshData rebuilds the rows and before Locate
    // checks them.
    list->RefreshFilter();
    WindowUpdateDisable();
    RefreshData();
    WindowUpdateEnable();
    // Locate runs after the refilter, so it only lands on a station that is still shown.
    Locate(text);
}

void TFrStacjeGrid::FilterApplyByUser()
{
    const TPmWaitCursor busy;
    FilterApply();
}

void TFrStacjeGrid::Locate(const QString &AText)
{
    const TWOTStationsList *list = StationsList();
    if (AText.isEmpty() || !list)
        return;
    // A prefix match on the six-digit zero-padded number, or on the name ignoring case, takes the
    // first station in the current order. Typing "01" finds 012345, but "12" does not.
    const int index = DigitsOnly(AText) ? list->IndexOfNumber(AText, true) : list->IndexOf(AText, true);
    // The located station must also pass the filter to be selected.
    if (index < 0 || !list->Items(index)->Filtered())
        return;
    SelectListIndex(index);
    ShowSelectedRow();
}

void TFrStacjeGrid::FilterClear()
{
    if (TWOTStationsList *list = StationsList()) {
        list->ClearFilter();
        list->ClearFilterValues();
    }
    // The junction button is excluded because it must follow the junction-only mode.
    for (QToolButton *button : {m_sbNormal, m_sbNarrow, m_sbWide, m_sbBorder})
        button->setChecked(false);
    m_sbJunction->setChecked(m_junctionsOnly);
    // Clearing a non-empty edit emits textChanged, which refilters once. An empty edit emits
    // nothing, so the refilter is called directly.
    if (m_eFilter->text().isEmpty())
        FilterApplyByUser();
    else
        m_eFilter->clear();
    if (m_eFilter->isVisible() && m_eFilter->isEnabled())
        m_eFilter->setFocus();
}

void TFrStacjeGrid::SetFilterText(const QString &AText, bool AWithSearch)
{
    m_eFilter->setText(AText);
    const TWOTStationsList *list = StationsList();
    // setText has already refiltered. When nothing passes, the text is dropped again, which
    // refilters with an empty edit.
    if (!list || list->FilteredCount() == 0) {
        m_eFilter->clear();
        return;
    }
    // Puts the cursor at the end without selecting the text.
    m_eFilter->end(false);
    if (AWithSearch)
        Locate(AText);
}

// Keys

// The edit types capitals; switching between a number and a name starts a
// new text.
bool TFrStacjeGrid::FilterKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        FilterClear();
        return true;
    }
    const QString typed = event->text();
    // Keys that are not printable, such as Backspace and Delete, fall through to the edit's own
    // handling.
    if (typed.isEmpty() || !typed.front().isPrint())
        return false;
    const QChar c = typed.front();
    const QString current = m_eFilter->text();
    // A letter after a number, or a digit after a name, restarts the text: "123" plus K gives "K",
    // and "KRA" plus 5 gives "5".
    if ((DigitsOnly(current) && c.isLetter()) || (!current.isEmpty() && !DigitsOnly(current) && c.isDigit()))
        m_eFilter->clear();
    m_eFilter->insert(typed.toUpper());
    // Consumed, so the edit does not also insert the lower-case character.
    return true;
}

bool TFrStacjeGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_eFilter) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Esc in the edit clears the filter instead of closing.
        if (event->type() == QEvent::ShortcutOverride && key->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress)
            return FilterKeyPress(key);
    }
    return TFrSortGrid::eventFilter(watched, event);
}

// Typing in the grid types into the filter; the arrows and the other
// navigation keys move in the grid.
bool TFrStacjeGrid::SGKeyDown(QKeyEvent *event)
{
    // The base class handles its own keys first.
    if (TFrSortGrid::SGKeyDown(event))
        return true;
    if (IsArrow(event->key()) || !m_filterVisible)
        return false;
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Polish letters pass even with Ctrl or Alt held, because AltGr can report those modifiers.
    const bool text = !typed.isEmpty() && typed.front().isPrint() && (plain || IsPolishLetter(typed.front()));
    if (!text && !(plain && event->key() == Qt::Key_Backspace))
        return false;
    // The copy has no modifiers and upper-case text. sendEvent delivers it at once, through the
    // edit's filter, which is FilterKeyPress. An empty-text Backspace falls to the edit's own
    // deletion.
    QKeyEvent copy(QEvent::KeyPress, event->key(), Qt::NoModifier, typed.toUpper());
    QCoreApplication::sendEvent(m_eFilter, &copy);
    return true;
}

// Sorting

bool TFrStacjeGrid::SortByColumnAllowed(int column, bool)
{
    // The ordinal, functions and time-range columns are not sortable.
    return column != ColLp && column != ColCzynnosci && column != ColCzynna;
}

void TFrStacjeGrid::SortExecute()
{
    TWOTStationsList *list = StationsList();
    if (!list)
        return;
    const TPmWaitCursor busy;
    WindowUpdateDisable();
    // The id is read before sorting, because the rows are refilled in the new order.
    const int id = SelectedId();
    // Any other sortable column, such as Typ, orders by id.
    TStationsSort order = ssId;
    if (SortedCol() == ColNumer)
        order = ssNumber;
    else if (SortedCol() == ColNazwa)
        order = ssName;
    else if (SortedCol() == ColWezel)
        order = ssIsJunction;
    list->Sort(order, SortedAsc());
    RefreshData();
    // An id of 0 means there was no current station to restore.
    if (id != 0)
        SelectListIndex(list->IndexOfId(id));
    WindowUpdateEnable();
}
