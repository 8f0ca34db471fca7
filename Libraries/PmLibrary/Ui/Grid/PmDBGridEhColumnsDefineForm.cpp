/*
 * Runs the dialog in which the user picks, orders and styles a TPmDBGridEh's columns: a chosen
 * list and an available list, combo boxes for colour, alignments and footer statistic, two
 * frozen-column edits and a set of named actions. Every edit goes to TColumnsDefineModel first,
 * then Refill rebuilds both list widgets from the model and restores the chosen selection. That
 * selection then drives the combo boxes and action states through ChosenSelectionChanged and
 * UpdateActions. Open must run before the dialog is shown to load the grid's columns, and accept
 * closes only when the model's CheckOk passes. Drops between the lists reach Dropped through
 * TColumnsDefineList::OnDropped, while the dialog itself only tracks drags so a timer can scroll
 * the chosen list.
 */
#include "Ui/Grid/PmDBGridEhColumnsDefineForm.h"

#include "Ui/Actions/PmActions.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Actions/PmDialogActions.h"
#include "Ui/Controls/PmNmEd.h"
#include "Ui/Controls/PmPanel.h"
#include "Ui/Storage/PmFormStore.h"
#include "Ui/PmUiTexts.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Fixed row height of the chosen list, returned by TChosenItemDelegate::sizeHint whatever the
// entry's font.
constexpr int ItemHeight = 18;
// Interval of the drag-scroll timer; each tick scrolls at most one step, so about 25 steps a
// second while the pointer stays outside the list.
constexpr int DragScrollIntervalMs = 40;
// Item data role holding the entry's TPmStatisticKind as an int, written by Refill and read by the
// delegate.
constexpr int StatisticRole = Qt::UserRole + 1;

struct NamedColor
{
    Qt::GlobalColor color;
    const char *name;
};

// The sixteen standard colours with their names in the colour box.
constexpr std::array<NamedColor, 16> StandardColors{{
    {Qt::black, "Czarny"},         {Qt::darkRed, "Kasztanowy"},  {Qt::darkGreen, "Zielony"},
    {Qt::darkYellow, "Oliwkowy"},  {Qt::darkBlue, "Granatowy"},  {Qt::darkMagenta, "Purpurowy"},
    {Qt::darkCyan, "Zielonomodry"}, {Qt::gray, "Szary"},          {Qt::lightGray, "Srebrny"},
    {Qt::red, "Czerwony"},         {Qt::green, "Limonowy"},      {Qt::yellow, "Żółty"},
    {Qt::blue, "Niebieski"},       {Qt::magenta, "Fuksja"},      {Qt::cyan, "Akwamaryna"},
    {Qt::white, "Biały"},
}};

// Gives the colour stored as item data in the colour box and painted in its swatch.
// ChosenSelectionChanged matches an entry's Color against this data with findData, so a colour not
// produced here falls to the box's last entry.
QColor StandardColor(Qt::GlobalColor color)
{
    // The standard palette's half tones, as the colour names mean them.
    switch (color) {
    case Qt::darkRed: return QColor(128, 0, 0);
    case Qt::darkGreen: return QColor(0, 128, 0);
    case Qt::darkYellow: return QColor(128, 128, 0);
    case Qt::darkBlue: return QColor(0, 0, 128);
    case Qt::darkMagenta: return QColor(128, 0, 128);
    case Qt::darkCyan: return QColor(0, 128, 128);
    case Qt::gray: return QColor(128, 128, 128);
    case Qt::lightGray: return QColor(192, 192, 192);
    default: return QColor(color);
    }
}

// The symbol drawn at the right of a chosen entry with a footer statistic.
QString StatisticSymbol(int kind)
{
    // Indexed by the kind value: index 0 is empty, so an entry without a statistic draws no box,
    // and value() returns an empty string for any index outside the list, which also draws
    // nothing.
    static const QStringList symbols{QString(), QStringLiteral("Σ"), QStringLiteral("x̄"), QStringLiteral("min"),
                                     QStringLiteral("max")};
    return symbols.value(kind);
}

// Paints each chosen entry itself rather than through the style: background from the entry's
// colour, text in the entry's font, and a framed statistic symbol at the right edge.
class TChosenItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // The style option after initStyleOption carries the item's selection, focus, font and
        // text, which the rest of paint uses instead of the default drawing.
        const bool selected = item.state.testFlag(QStyle::State_Selected);
        // An entry without a colour of its own shows the window colour.
        const QColor background = index.data(Qt::BackgroundRole).value<QColor>();
        // Saved and restored around the drawing so the font and pen set here do not carry over to
        // the next item painted.
        painter->save();
        if (selected)
            painter->fillRect(item.rect, item.palette.brush(QPalette::Highlight));
        else
            painter->fillRect(item.rect, background.isValid() ? QBrush(background) : item.palette.brush(QPalette::Base));
        painter->setFont(item.font);
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(item.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, item.text);
        // For example kind 1 draws "Σ" in a 24-pixel box whose right edge sits 4 pixels inside the
        // row.
        const QString symbol = StatisticSymbol(index.data(StatisticRole).toInt());
        if (!symbol.isEmpty()) {
            QFont small = item.font;
            // The symbol font is 80% of the entry's font with a 6-point floor: 9 pt gives 7.2 pt,
            // 7 pt gives 6 pt; a font sized in pixels reports -1 and so also gets 6.
            small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
            painter->setFont(small);
            // The box is 24 pixels wide and 1 pixel shorter than the row at top and bottom.
            const QRect box(item.rect.right() - 4 - 24, item.rect.top() + 1, 24, item.rect.height() - 2);
            painter->drawRect(box.adjusted(0, 0, -1, -1));
            painter->drawText(box, Qt::AlignCenter, symbol);
        }
        // The focus frame is drawn by hand because the base class's painting, which would draw it,
        // is never called.
        if (item.state.testFlag(QStyle::State_HasFocus))
            painter->drawRect(item.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Keeps the style's width but forces every row to ItemHeight, so larger entry fonts do not
        // change the row height.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight);
    }
};

// A 16×12 pixmap filled with the colour; drawRect(0, 0, 15, 11) frames its outermost pixels with
// the default pen.
QPixmap ColorSwatch(const QColor &color)
{
    QPixmap swatch(16, 12);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.drawRect(0, 0, 15, 11);
    return swatch;
}

// The item order must match the index convention of SetAlignment and SetTitleAlignment: 0 left, 1
// right, 2 centre.
QComboBox *AlignmentBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems({QStringLiteral("Lewa"), QStringLiteral("Prawa"), QStringLiteral("Środek")});
    return box;
}

// Inverse of that order; any alignment other than right or centre maps to 0.
int AlignmentIndex(TAlignment alignment)
{
    return alignment == taRightJustify ? 1 : alignment == taCenter ? 2 : 0;
}

// The button only mirrors the action: a click triggers it, and its enabled state follows each
// changed signal of the action.
QPushButton *ActionButton(TPmAction *action, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setToolTip(action->toolTip());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

// Integer edit for a frozen-column count, shown with the "#0" format and right aligned.
TPmNumEdit *FrozenEdit(const QString &hint, QWidget *parent)
{
    auto *edit = new TPmNumEdit(parent);
    edit->SetDisplayFormat(QStringLiteral("#0"));
    edit->SetAlignment(taRightJustify);
    edit->setToolTip(hint);
    edit->setMaximumWidth(60);
    return edit;
}

} // namespace

// ---------------------------------------------------------------- TColumnsDefineList

TColumnsDefineList::TColumnsDefineList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The lists are refilled from the model after a drop: the source must
    // not remove anything itself.
    setDefaultDropAction(Qt::CopyAction);
}

// Row under the point, or count() when the point is below the last item, so a drop on empty space
// means after the end.
int TColumnsDefineList::DropRow(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : count();
}

// Accepts only drags started in a TColumnsDefineList, including this one; other drags are left
// unaccepted and are refused.
void TColumnsDefineList::dragEnterEvent(QDragEnterEvent *event)
{
    if (qobject_cast<TColumnsDefineList *>(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void TColumnsDefineList::dragMoveEvent(QDragMoveEvent *event)
{
    // The base handler runs first for its drop indicator and auto-scroll; the action is then
    // forced back to copy so the source list never deletes its items.
    QListWidget::dragMoveEvent(event);
    if (qobject_cast<TColumnsDefineList *>(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

// The base dropEvent is not called, so the widget never inserts items itself; only the model
// changes, through OnDropped.
void TColumnsDefineList::dropEvent(QDropEvent *event)
{
    auto *source = qobject_cast<TColumnsDefineList *>(event->source());
    if (!source)
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (OnDropped)
        RunGuarded(this, [&] { OnDropped(source, DropRow(event->position().toPoint())); });
}

// ---------------------------------------------------------------- TFColumnsDefine

TFColumnsDefine::TFColumnsDefine(TPmDBGridEh &grid)
    : QDialog(&grid), m_grid(grid), m_chosenPanel(new TPmPanel(this)),
      m_chosenLabel(new QLabel(QStringLiteral("&Wybrane:"), m_chosenPanel)), m_chosen(new TColumnsDefineList(this)),
      m_available(new TColumnsDefineList(this)), m_colors(new QComboBox(this)), m_align(AlignmentBox(this)),
      m_titleAlign(AlignmentBox(this)), m_summary(new QComboBox(this)),
      m_frozenLeft(FrozenEdit(QStringLiteral("Ilość kolumn nieprzesuwanych z lewej strony grida"), this)),
      m_frozenRight(FrozenEdit(QStringLiteral("Ilość kolumn nieprzesuwanych z prawej strony grida"), this)),
      m_extrasPanel(new QWidget(this)), m_actions(new TPmActionList(this)), m_chosenMenu(new QMenu(this))
{
    // The object names set here name the dialog and its controls as children, which ActionByName
    // and findChildren rely on for the actions.
    setObjectName(QStringLiteral("FColumnsDefine"));
    setWindowTitle(PmUiTexts::SColumnsDefineCaption);
    // Title bar without the system buttons, so the dialog is closed through its OK and cancel
    // actions.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(572, 381);
    m_chosen->setObjectName(QStringLiteral("LBWybrane"));
    m_chosen->setItemDelegate(new TChosenItemDelegate(m_chosen));
    m_chosen->setContextMenuPolicy(Qt::CustomContextMenu);
    m_available->setObjectName(QStringLiteral("LBDostepne"));
    m_colors->setObjectName(QStringLiteral("CBColors"));
    m_align->setObjectName(QStringLiteral("CBAlign"));
    m_titleAlign->setObjectName(QStringLiteral("CBTAlign"));
    m_summary->setObjectName(QStringLiteral("CBPodsumowanie"));
    m_frozenLeft->setObjectName(QStringLiteral("NEKolumnyStaleLewa"));
    m_frozenRight->setObjectName(QStringLiteral("NEKolumnyStalePrawa"));
    m_actions->setObjectName(QStringLiteral("ALAkcje"));
    m_chosenMenu->setObjectName(QStringLiteral("PMWybrane"));
    // The drag-scroll timer is a member and is parented here by hand.
    m_dragAndDrop.setParent(this);
    m_dragAndDrop.setObjectName(QStringLiteral("TDragAndDrop"));
    m_summary->setToolTip(QStringLiteral("Funkcja statystyczna, której wartość jest wyświetlana w stopce kolumny"));
    // Sixteen standard entries followed by one with the window's base colour; each item's data is
    // the QColor, and the last entry is the fallback in ChosenSelectionChanged.
    for (const NamedColor &named : StandardColors)
        m_colors->addItem(ColorSwatch(StandardColor(named.color)), QString::fromUtf8(named.name),
                          StandardColor(named.color));
    // The same Base palette colour the delegate paints for entries without a valid colour.
    const QColor windowColor = palette().color(QPalette::Base);
    m_colors->addItem(ColorSwatch(windowColor), QStringLiteral("Domyślny"), windowColor);
    // Actions must exist before the layout, which looks each one up by name and dereferences the
    // result.
    BuildActions();
    BuildLayout();
    m_model.DetailOnly = grid.ColumnsDefOptions().testFlag(cdoDetailOnly);
    m_model.StatisticsEnabled = grid.ColumnsDefOptions().testFlag(cdoStatisticEnabled);
    m_model.FrozenLeft = grid.FrozenCols();
    m_model.FrozenRight = grid.FrozenColsRight();

    // A change of the chosen selection refreshes the combo boxes and actions; a change in the
    // available list only refreshes the actions.
    connect(m_chosen, &QListWidget::itemSelectionChanged, this, &TFColumnsDefine::ChosenSelectionChanged);
    connect(m_available, &QListWidget::itemSelectionChanged, this, &TFColumnsDefine::UpdateActions);
    connect(m_chosen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { m_chosenMenu->popup(m_chosen->viewport()->mapToGlobal(point)); });
    // Action states are recomputed just before the context menu shows, since UpdateActions depends
    // on which list has focus.
    connect(m_chosenMenu, &QMenu::aboutToShow, this, &TFColumnsDefine::UpdateActions);
    setAcceptDrops(true);
    m_dragAndDrop.setInterval(DragScrollIntervalMs);
    connect(&m_dragAndDrop, &QTimer::timeout, this, &TFColumnsDefine::DragScroll);
    // Each list's handler passes its own widget as the target, so Dropped can tell which list the
    // entries landed on.
    m_chosen->OnDropped = [this](TColumnsDefineList *source, int row) { Dropped(m_chosen, source, row); };
    m_available->OnDropped = [this](TColumnsDefineList *source, int row) { Dropped(m_available, source, row); };
    // A colour change refills the lists because the delegate shows the colour; alignment changes
    // do not, as the lists do not show alignment.
    connect(m_colors, &QComboBox::activated, this, [this](int index) {
        m_model.SetColor(ChosenRows(), m_colors->itemData(index).value<QColor>());
        Refill(ChosenRows());
    });
    connect(m_align, &QComboBox::activated, this, [this](int index) { m_model.SetAlignment(ChosenRows(), index); });
    connect(m_titleAlign, &QComboBox::activated, this,
            [this](int index) { m_model.SetTitleAlignment(ChosenRows(), index); });
    // Guarded because the model raises PmException for a name it does not know.
    connect(m_summary, &QComboBox::textActivated, this,
            [this](const QString &name) { RunGuarded(this, [&] { ChooseSummary(name); }); });
}

TFColumnsDefine::~TFColumnsDefine()
{
    NotifyFormDestroying(this);
}

// Creates an action owned by the dialog and registered in m_actions; each action's update hook
// recomputes the states of all actions through UpdateActions.
TPmAction *TFColumnsDefine::NewAction(const QString &name, const QString &caption, const QString &hint,
                                      const std::function<void()> &execute)
{
    auto *action = new TPmAction(this);
    action->setObjectName(name);
    action->SetCaption(caption);
    action->SetHint(hint);
    action->SetActionList(m_actions);
    action->OnExecute = [execute](TCustomAction *) { execute(); };
    action->OnUpdate = [this](TCustomAction *) { UpdateActions(); };
    return action;
}

TPmAction *TFColumnsDefine::ActionByName(const QString &name) const
{
    // Searches direct children only, so it finds the actions made by NewAction; an unknown name
    // gives nullptr, which every caller here dereferences.
    return findChild<TPmAction *>(name, Qt::FindDirectChildrenOnly);
}

void TFColumnsDefine::BuildActions()
{
    NewAction(QStringLiteral("AOk"), QStringLiteral("OK"), QStringLiteral("Zatwierdzenie zmian wprowadzonych w oknie"),
              [this] { accept(); });
    NewAction(QStringLiteral("AAnuluj"), QStringLiteral("Anuluj"),
              QStringLiteral("Anulowanie zmian wprowadzonych w oknie"), [this] { reject(); });
    NewAction(QStringLiteral("ADodaj"), QStringLiteral("< Dodaj"),
              QStringLiteral("Dodanie wybranych pozycji do listy wybranych"), [this] {
                  // Rows come from the widget's selection, which matches the model's available
                  // list because Refill rebuilds the widget from it.
                  QList<int> rows;
                  for (const QModelIndex &index : m_available->selectionModel()->selectedRows())
                      rows.append(index.row());
                  // The insert index is the chosen list's size, so the button appends at the end.
                  Refill(m_model.Add(rows, int(m_model.Chosen().size())));
              });
    NewAction(QStringLiteral("AUsun"), QStringLiteral("Usuń >"),
              QStringLiteral("Usunięcie wybranych pozycji z listy wybranych"), [this] {
                  m_model.Remove(ChosenRows());
                  Refill();
              });
    NewAction(QStringLiteral("AUsunCalosc"), QStringLiteral("Usuń całość"), QString(), [this] {
        m_model.RemoveAll();
        Refill();
    });
    NewAction(QStringLiteral("ACzcionka"), QStringLiteral("&Czcionka"),
              QStringLiteral("Wybór czcionki dla wybranych pozycji"), [this] { ChooseFont(); });
    NewAction(QStringLiteral("ADefault"), QStringLiteral("Do&myślne"), QStringLiteral("Przywrócenie ustawień domyślnych"),
              [this] {
                  m_model.Defaults();
                  Refill();
              });
    NewAction(QStringLiteral("APrzeniesWGore"), QStringLiteral("Przenieś w górę"),
              QStringLiteral("Przeniesienie wybranych pozycji w górę listy"),
              [this] { Refill(m_model.MoveUp(ChosenRows())); })
        ->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    NewAction(QStringLiteral("APrzeniesWDol"), QStringLiteral("Przenieś w dół"),
              QStringLiteral("Przeniesienie wybranych pozycji w dół listy"),
              [this] { Refill(m_model.MoveDown(ChosenRows())); })
        ->SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    // Indexed by kind: entry 0 is the no-statistic action and entries 1 to 4 the statistics; the
    // index is stored as action data and compared with CommonKind in ChosenSelectionChanged.
    static const std::array<std::pair<const char *, const char *>, 5> functions{{
        {"AFunkcjaBrak", "Brak obliczeń dla kolumny"},
        {"AFunkcjaSuma", "Obliczanie sumy wartości w kolumnie"},
        {"AFunkcjaSrednia", "Obliczanie średniej wartości w kolumnie"},
        {"AFunkcjaMinimum", "Wyznaczenie najmniejszej wartości w kolumnie"},
        {"AFunkcjaMaksimum", "Wyznaczenie największej wartości w kolumnie"},
    }};
    for (int kind = 0; kind < int(functions.size()); ++kind) {
        // Kind 0 has a literal caption; the others take their caption from StatisticName.
        const QString caption = kind == 0 ? QStringLiteral("Brak") : StatisticName(TPmStatisticKind(kind));
        TPmAction *action = NewAction(QString::fromLatin1(functions.at(kind).first), caption,
                                      QString::fromUtf8(functions.at(kind).second), [this, kind] {
                                          const QString name = StatisticName(TPmStatisticKind(kind));
                                          // The kind is applied only while the summary combo lists
                                          // its name, that is, while SummaryItems offers it for
                                          // the current selection.
                                          if (m_summary->findText(name) >= 0)
                                              ChooseSummary(name);
                                      });
        action->setData(kind);
        // Checkable so ChosenSelectionChanged can check the action of the selection's common kind.
        action->setCheckable(true);
    }
}

void TFColumnsDefine::BuildLayout()
{
    m_chosenPanel->setObjectName(QStringLiteral("PWybrane"));
    m_chosenLabel->setBuddy(m_chosen);
    auto *moves = new QHBoxLayout;
    // Small arrow buttons under the list: they move the chosen column.
    const std::pair<const char *, QStyle::StandardPixmap> moveButtons[] = {{"APrzeniesWGore", QStyle::SP_ArrowUp},
                                                                           {"APrzeniesWDol", QStyle::SP_ArrowDown}};
    // The move actions get arrow icons here, which also show in the context menu built below.
    for (const auto &[name, arrow] : moveButtons) {
        TPmAction *action = ActionByName(QString::fromLatin1(name));
        action->setIcon(style()->standardIcon(arrow));
        auto *button = new QToolButton(m_chosenPanel);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        moves->addWidget(button);
    }
    moves->addStretch();
    auto *chosenColumn = new QVBoxLayout;
    chosenColumn->addWidget(m_chosenLabel);
    chosenColumn->addWidget(m_chosen);
    chosenColumn->addLayout(moves);

    auto *operations = new QWidget(m_chosenPanel);
    auto *operationsLayout = new QVBoxLayout(operations);
    operationsLayout->setContentsMargins(4, 0, 4, 0);
    // The three list operations sit above the formatting controls in the column between the lists.
    for (const char *name : {"ADodaj", "AUsun", "AUsunCalosc"})
        operationsLayout->addWidget(ActionButton(ActionByName(QString::fromLatin1(name)), operations));
    const auto addLabelled = [operations, operationsLayout](const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption, operations);
        label->setBuddy(control);
        operationsLayout->addWidget(label);
        operationsLayout->addWidget(control);
    };
    addLabelled(QStringLiteral("&Kolor:"), m_colors);
    addLabelled(QStringLiteral("Ustawienie"), m_align);
    addLabelled(QStringLiteral("Ustawienie tytułu:"), m_titleAlign);
    operationsLayout->addWidget(ActionButton(ActionByName(QStringLiteral("ACzcionka")), operations));
    addLabelled(QStringLiteral("&Podsumowanie:"), m_summary);
    operationsLayout->addStretch();

    auto *availablePanel = new QWidget(this);
    availablePanel->setObjectName(QStringLiteral("PDostepne"));
    auto *availableLabel = new QLabel(QStringLiteral("&Dostępne:"), availablePanel);
    availableLabel->setBuddy(m_available);
    auto *availableLayout = new QVBoxLayout(availablePanel);
    availableLayout->setContentsMargins(0, 0, 0, 0);
    availableLayout->addWidget(availableLabel);
    availableLayout->addWidget(m_available);
    // The available list's context menu holds only ADodaj.
    m_available->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_available->addAction(ActionByName(QStringLiteral("ADodaj")));

    auto *chosenLayout = new QHBoxLayout(m_chosenPanel);
    chosenLayout->setContentsMargins(0, 0, 0, 0);
    chosenLayout->addLayout(chosenColumn, 1);
    chosenLayout->addWidget(operations);
    auto *splitter = new QSplitter(this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_chosenPanel);
    splitter->addWidget(availablePanel);

    auto *buttons = new QVBoxLayout;
    QPushButton *ok = ActionButton(ActionByName(QStringLiteral("AOk")), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(ActionButton(ActionByName(QStringLiteral("AAnuluj")), this));
    buttons->addWidget(ActionButton(ActionByName(QStringLiteral("ADefault")), this));
    buttons->addStretch();

    m_extrasPanel->setObjectName(QStringLiteral("PDodatki"));
    auto *extras = new QHBoxLayout(m_extrasPanel);
    extras->setContentsMargins(0, 0, 0, 0);
    extras->addWidget(new QLabel(QStringLiteral("Kolumny stałe (z lewej):"), m_extrasPanel));
    extras->addWidget(m_frozenLeft);
    extras->addSpacing(16);
    extras->addWidget(new QLabel(QStringLiteral("Kolumny stałe (z prawej):"), m_extrasPanel));
    extras->addWidget(m_frozenRight);
    extras->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(splitter, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_extrasPanel);
    // The splitter has its room before the dialog shows, when the panel's
    // stored width comes; two thirds of it for the chosen side at first.
    layout->activate();
    // For example a splitter 400 pixels wide with a 6-pixel handle gives room 394, split 262 and
    // 132; the second part is room minus the first so both always add up to room.
    const int room = splitter->width() - splitter->handleWidth();
    splitter->setSizes({room * 2 / 3, room - room * 2 / 3});

    // Submenu of the chosen list's context menu holding the five AFunkcja actions in kind order.
    auto *functionMenu = new QMenu(QStringLiteral("Funkcja"), m_chosenMenu);
    functionMenu->setToolTip(QStringLiteral("Wybór funkcji statystycznej dla kolumny"));
    for (const char *name : {"AFunkcjaBrak", "AFunkcjaSuma", "AFunkcjaSrednia", "AFunkcjaMinimum", "AFunkcjaMaksimum"})
        functionMenu->addAction(ActionByName(QString::fromLatin1(name)));
    m_chosenMenu->addAction(ActionByName(QStringLiteral("APrzeniesWGore")));
    m_chosenMenu->addAction(ActionByName(QStringLiteral("APrzeniesWDol")));
    m_chosenMenu->addSeparator();
    m_chosenMenu->addMenu(functionMenu);
    m_chosenMenu->addSeparator();
    m_chosenMenu->addAction(ActionByName(QStringLiteral("AUsun")));
    m_chosenMenu->addAction(ActionByName(QStringLiteral("AUsunCalosc")));
    m_chosenMenu->addSeparator();
    m_chosenMenu->addAction(ActionByName(QStringLiteral("ACzcionka")));
    m_chosenMenu->addSeparator();
    m_chosenMenu->addAction(ActionByName(QStringLiteral("ADefault")));
}

// Must run before the dialog is shown: it loads the model from the grid, shows the frozen counts
// and fills both lists.
void TFColumnsDefine::Open()
{
    m_model.Open(m_grid);
    m_frozenLeft->SetValue(m_model.FrozenLeft);
    m_frozenRight->SetValue(m_model.FrozenRight);
    Refill();
}

// Sorted ascending because selectedRows follows selection order; callers take first() as the
// topmost selected entry.
TColumnsDefineModel::Rows TFColumnsDefine::ChosenRows() const
{
    TColumnsDefineModel::Rows rows;
    for (const QModelIndex &index : m_chosen->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// While m_filling is set, selection changes caused by clearing and refilling are ignored; a single
// ChosenSelectionChanged at the end updates the controls once.
void TFColumnsDefine::Refill(const TColumnsDefineModel::Rows &chosenSelection)
{
    m_filling = true;
    // The scroll position is kept across the refill so the chosen list does not jump back to the
    // top.
    const int chosenTop = m_chosen->verticalScrollBar()->value();
    m_chosen->clear();
    for (const TColumnListEntry &entry : m_model.Chosen()) {
        auto *item = new QListWidgetItem(entry.Text, m_chosen);
        // Entries without a definition show plain text, with no colour, font or statistic symbol.
        if (entry.Data) {
            item->setFont(entry.Data->Font);
            item->setData(Qt::BackgroundRole, entry.Data->Color);
            item->setData(StatisticRole, int(entry.Data->StatisticKind));
        }
    }
    m_available->clear();
    for (const TColumnListEntry &entry : m_model.Available())
        m_available->addItem(entry.Text);
    // Rows past the end of the refilled list are skipped, since item() returns nullptr for them.
    for (int row : chosenSelection)
        if (QListWidgetItem *item = m_chosen->item(row))
            item->setSelected(true);
    if (!chosenSelection.isEmpty())
        m_chosen->setCurrentRow(chosenSelection.first(), QItemSelectionModel::NoUpdate);
    m_chosen->verticalScrollBar()->setValue(chosenTop);
    m_filling = false;
    ChosenSelectionChanged();
}

void TFColumnsDefine::ChosenSelectionChanged()
{
    // Ignored while Refill is rebuilding the list.
    if (m_filling)
        return;
    const TColumnsDefineModel::Rows rows = ChosenRows();
    m_summary->clear();
    m_summary->addItems(m_model.SummaryItems(rows));
    m_summary->setCurrentText(m_model.SummaryText(rows));
    const std::optional<TPmStatisticKind> common = m_model.CommonKind(rows);
    for (TPmAction *action : findChildren<TPmAction *>(Qt::FindDirectChildrenOnly))
        if (action->objectName().startsWith(QStringLiteral("AFunkcja")))
            action->setChecked(common && action->data().toInt() == int(*common));
    if (!rows.isEmpty()) {
        // The topmost selected entry's colour and alignments stand for the whole selection; an
        // entry without a definition leaves the boxes as they were.
        const TColumnData *data = m_model.Chosen().at(rows.first()).Data.get();
        if (data) {
            const int colorIndex = m_colors->findData(data->Color);
            // A colour not in the box shows as the last entry, the window colour.
            m_colors->setCurrentIndex(colorIndex >= 0 ? colorIndex : m_colors->count() - 1);
            m_align->setCurrentIndex(AlignmentIndex(data->Alignment));
            m_titleAlign->setCurrentIndex(AlignmentIndex(data->TitleAlignment));
        }
    }
    UpdateActions();
}

void TFColumnsDefine::UpdateActions()
{
    const TColumnsDefineModel::Rows rows = ChosenRows();
    const bool chosenSelected = !rows.isEmpty();
    const auto enable = [this](const char *name, bool value) {
        ActionByName(QString::fromLatin1(name))->SetEnabled(value);
    };
    enable("ACzcionka", chosenSelected);
    enable("AUsun", chosenSelected);
    enable("ADodaj", !m_available->selectedItems().isEmpty());
    enable("AUsunCalosc", !m_model.Chosen().isEmpty());
    // Moving works on the chosen list only while the user is in it.
    const bool movable = m_chosen->hasFocus() && ListBoxSelectionContiguous(m_chosen);
    enable("APrzeniesWGore", movable && m_model.CanMoveUp(rows));
    enable("APrzeniesWDol", movable && m_model.CanMoveDown(rows));
    const TPmStatisticKinds offered = m_model.AvailableFunctions(rows);
    // Kind k uses functionActions[k - 1] and flag bit 1 << k, so kind 1 tests bit 2 and kind 4
    // tests bit 16; AFunkcjaBrak is never disabled here.
    static const std::array functionActions{"AFunkcjaSuma", "AFunkcjaSrednia", "AFunkcjaMinimum", "AFunkcjaMaksimum"};
    for (int kind = 1; kind <= int(skMax); ++kind)
        enable(functionActions.at(kind - 1),
               m_model.StatisticsEnabled && offered.testFlag(TPmStatisticKindFlag(1 << kind)));
    m_colors->setEnabled(chosenSelected);
    m_align->setEnabled(chosenSelected);
    m_titleAlign->setEnabled(chosenSelected);
    // The summary box additionally depends on the grid allowing statistics, like the function
    // actions.
    m_summary->setEnabled(m_model.StatisticsEnabled && chosenSelected);
}

// Records the drag source and the pointer's screen y, and starts the timer again, which restarts
// it if it is already running.
void TFColumnsDefine::DragOver(QObject *source, int screenY)
{
    m_dragSource = source;
    m_dragScreenY = screenY;
    m_dragAndDrop.start();
}

void TFColumnsDefine::DragLeft()
{
    m_dragAndDrop.stop();
}

void TFColumnsDefine::DragScroll()
{
    // Only drags that started in a list scroll the chosen list.
    if (!qobject_cast<QListWidget *>(m_dragSource))
        return;
    QScrollBar *rows = m_chosen->verticalScrollBar();
    // Above the chosen label's top the list scrolls up one step per tick, below the list's bottom
    // down one step; in between nothing moves.
    if (m_dragScreenY < ControlScreenY(m_chosenLabel, 0))
        rows->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_dragScreenY > ControlScreenY(m_chosen, m_chosen->height()))
        rows->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

// The dialog follows a drag of list entries so as to scroll, but takes no
// drop itself.
void TFColumnsDefine::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepting the enter keeps drag move events coming to the dialog, so it can go on tracking
    // the pointer.
    if (!qobject_cast<TColumnsDefineList *>(event->source()))
        return;
    DragOver(event->source(), mapToGlobal(event->position().toPoint()).y());
    event->accept();
}

void TFColumnsDefine::dragMoveEvent(QDragMoveEvent *event)
{
    DragOver(event->source(), mapToGlobal(event->position().toPoint()).y());
    // Ignored so the dialog itself is no drop target; the lists take their own drops.
    event->ignore();
}

void TFColumnsDefine::dragLeaveEvent(QDragLeaveEvent *event)
{
    // The timer stops when the drag leaves the dialog or ends in a drop.
    DragLeft();
    QDialog::dragLeaveEvent(event);
}

void TFColumnsDefine::dropEvent(QDropEvent *event)
{
    DragLeft();
    event->ignore();
}

// Handles three cases: available onto chosen adds at the drop row, chosen onto available removes,
// and a contiguous chosen selection dropped in its own list moves; any other drop changes nothing.
void TFColumnsDefine::Dropped(TColumnsDefineList *target, TColumnsDefineList *source, int dropRow)
{
    if (source == m_available && target == m_chosen) {
        QList<int> rows;
        for (const QModelIndex &index : m_available->selectionModel()->selectedRows())
            rows.append(index.row());
        // The model caps the drop row at the end, so a drop below the last item appends.
        Refill(m_model.Add(rows, dropRow));
    } else if (source == m_chosen && target == m_available) {
        m_model.Remove(ChosenRows());
        Refill();
    } else if (source == m_chosen && target == m_chosen && ListBoxSelectionContiguous(m_chosen)) {
        Refill(m_model.MoveTo(ChosenRows(), dropRow));
    }
}

void TFColumnsDefine::ChooseFont()
{
    const TColumnsDefineModel::Rows rows = ChosenRows();
    if (rows.isEmpty())
        return;
    bool ok = false;
    // The dialog starts from the font of the topmost selected entry.
    const QFont font = QFontDialog::getFont(&ok, m_model.Chosen().at(rows.first()).Data->Font, this);
    if (!ok)
        return;
    m_model.SetFont(rows, font);
    // Refill is needed because the chosen list shows each entry in its font.
    Refill(rows);
}

void TFColumnsDefine::ChooseSummary(const QString &name)
{
    const TColumnsDefineModel::Rows rows = ChosenRows();
    m_model.ChooseSummary(rows, name);
    // The same rows are selected again after the refill so the combo box keeps showing this
    // selection.
    Refill(rows);
}

// The frozen counts are copied into the model first because CheckOk checks the chosen columns
// against them.
void TFColumnsDefine::accept()
{
    m_model.FrozenLeft = m_frozenLeft->AsInteger();
    m_model.FrozenRight = m_frozenRight->AsInteger();
    // When RunGuarded returns false the dialog stays open with its edits intact.
    if (!RunGuarded(this, [this] { m_model.CheckOk(); }))
        return;
    QDialog::accept();
}
