/*
 * Checks widget-tree and drawing helpers. A docked form's parent chain continues through its dock
 * site, and focus moves are confined to one container. List selections are read as a run and a
 * position, and text is fitted, wrapped and drawn. Fixtures build small widget trees under a
 * stack-held root, so every widget is freed when its test ends.
 */
#include "UiTestSupport.h"
#include "Ui/Controls/PmControls.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Collects what the enumerator yields, starting with control itself and going up; IntfPtr owns the
// enumerator and frees it on return.
QList<QWidget *> ParentsOf(QWidget *control)
{
    QList<QWidget *> parents;
    const IntfPtr<IControlParentsEnumerator> enumerator(new TControlParentsEnumerator(control));
    while (enumerator->MoveNext())
        parents.append(enumerator->GetCurrent());
    return parents;
}

// A main window with a panel into which a form (a dialog) is docked.
struct DockedForm
{
    QWidget main;
    QWidget *panel = new QWidget(&main);
    QDialog *form = new QDialog(&main);
    QLineEdit *edit = new QLineEdit(form);

    // Members are initialised in declaration order, so panel and form already exist here; docking
    // reparents the form into panel, as the first test checks.
    DockedForm() { ControlDockClient(form, panel, true); }
};

TEST(PmControls, TheParentsOfADockedFormGoOnWithItsDockSite)
{
    DockedForm window;
    EXPECT_EQ(window.form->parentWidget(), window.panel);
    EXPECT_FALSE(window.form->isWindow());
    // The walk goes on from the docked form through its dock site to the main window.
    EXPECT_EQ(ParentsOf(window.edit), (QList<QWidget *>{window.edit, window.form, window.panel, &window.main}));
    EXPECT_EQ(ControlParentForm(window.edit), &window.main) << "a docked form is passed over";
    // With true the docked form itself counts as the parent form; the main window, having no
    // parent, has none.
    EXPECT_EQ(ControlParentForm(window.edit, true), window.form);
    EXPECT_EQ(ControlParentForm(&window.main), nullptr);
}

TEST(PmControls, DockingShowsOrHidesTheFormInTheSitesClientArea)
{
    QWidget main;
    auto *panel = new QWidget(&main);
    auto *form = new QDialog(&main);
    // With false the form is placed at index 0 of a layout the panel gains, but stays hidden.
    ControlDockClient(form, panel, false);
    ASSERT_NE(panel->layout(), nullptr);
    EXPECT_EQ(panel->layout()->indexOf(form), 0);
    EXPECT_TRUE(form->isHidden());
}

TEST(PmControls, TheHelpContextComesFromTheControlOrItsNearestParentWithOne)
{
    DockedForm window;
    // With no context set anywhere the result is 0; the panel's 42 wins over the main window's 7
    // as the nearer parent, and the edit's own 3 wins over both.
    EXPECT_EQ(ControlHelpContext(window.edit), 0);
    SetControlHelpContext(window.panel, 42);
    SetControlHelpContext(&window.main, 7);
    EXPECT_EQ(ControlHelpContext(window.edit), 42);
    SetControlHelpContext(window.edit, 3);
    EXPECT_EQ(ControlHelpContext(window.edit), 3);
}

// A container of four edits, the second disabled, the third taking the
// focus by click only; an edit outside the container.
struct FocusWindow
{
    QWidget window;
    QWidget *container = new QWidget(&window);
    QLineEdit *first = new QLineEdit(container);
    QLineEdit *disabled = new QLineEdit(container);
    QLineEdit *clickOnly = new QLineEdit(container);
    QLineEdit *last = new QLineEdit(container);
    QLineEdit *outside = new QLineEdit(&window);

    // Layout order gives the tab order first, disabled, clickOnly, last; outside follows the
    // container and is never reached by the routines below.
    FocusWindow()
    {
        auto *layout = new QVBoxLayout(container);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(disabled),
                           static_cast<QWidget *>(clickOnly), static_cast<QWidget *>(last)})
            layout->addWidget(w);
        auto *outer = new QVBoxLayout(&window);
        outer->addWidget(container);
        outer->addWidget(outside);
        disabled->setEnabled(false);
        clickOnly->setFocusPolicy(Qt::ClickFocus);
    }
};

TEST(PmControls, FocusRoutinesFollowTheTabOrderWithinTheContainer)
{
    FocusWindow w;
    ShowActive(w.window);
    EXPECT_TRUE(FocusFirstControl(w.container));
    EXPECT_EQ(QApplication::focusWidget(), w.first);

    // The second argument picks the direction, true forward; with the third true only tab stops
    // count, which skips the click-only edit at the last step.
    EXPECT_TRUE(ControlSelectNext(w.container, true, false));
    EXPECT_EQ(QApplication::focusWidget(), w.clickOnly) << "disabled controls are passed over";
    EXPECT_TRUE(ControlSelectNext(w.container, true, false));
    EXPECT_EQ(QApplication::focusWidget(), w.last);
    EXPECT_TRUE(ControlSelectNext(w.container, true, false));
    EXPECT_EQ(QApplication::focusWidget(), w.first) << "wraps around inside the container";
    EXPECT_TRUE(ControlSelectNext(w.container, false, true));
    EXPECT_EQ(QApplication::focusWidget(), w.last) << "backward";
    EXPECT_TRUE(ControlSelectNext(w.container, false, true));
    EXPECT_EQ(QApplication::focusWidget(), w.first) << "tab stops only pass over the click-only edit";
}

TEST(PmControls, ControlsThatCannotTakeTheFocusAreRefused)
{
    FocusWindow w;
    ShowActive(w.window);
    EXPECT_FALSE(ControlTrySetFocus(nullptr));
    // Null, disabled and hidden controls are all refused.
    EXPECT_FALSE(ControlTrySetFocus(w.disabled));
    w.last->hide();
    EXPECT_FALSE(ControlTrySetFocus(w.last));
    EXPECT_FALSE(ControlSetFocus(w.first, true)) << "no focus service exists";
    EXPECT_TRUE(ControlSetFocus(w.first, false));
    EXPECT_FALSE(ControlVisibleWithParents(w.last));
    w.container->setEnabled(false);
    // A disabled container makes its children count as disabled, while their visibility is
    // unaffected.
    EXPECT_FALSE(ControlEnabledWithParents(w.first));
    EXPECT_TRUE(ControlVisibleWithParents(w.first));
}

// Rows selected in a five-item list, the current row, and what the list
// routines say of it.
struct SelectionCase
{
    const char *name;
    QList<int> selectedRows;
    int currentRow;
    // contiguous: the selected rows form one unbroken run, with no selection counting as
    // contiguous; focusedPosition: the 1-based place of the current row among the selected rows,
    // or -1 when it is not selected.
    bool contiguous;
    int focusedPosition;
};

class ListSelectionTest : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(ListSelectionTest, TellsContiguityAndTheFocusedPosition)
{
    const SelectionCase &c = GetParam();
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                   QStringLiteral("e")});
    // NoUpdate moves the current row without selecting it, so only selectedRows end up selected.
    list.setCurrentRow(c.currentRow, QItemSelectionModel::NoUpdate);
    for (int row : c.selectedRows)
        list.item(row)->setSelected(true);
    EXPECT_EQ(ListBoxSelectionContiguous(&list), c.contiguous);
    EXPECT_EQ(ListBoxFocusedSelectedPosition(&list), c.focusedPosition);
}

// ItemsOneAndThree selects rows 0 and 2 with row 2 current: the gap makes it not contiguous, and
// row 2 is the second selected, giving 2; FirstAndLast gives 2 for row 4 the same way.
const SelectionCase SelectionCases[] = {
    {"NoneSelected", {}, 0, true, -1},
    {"ItemsTwoToFour", {1, 2, 3}, 2, true, 2},
    {"ItemsOneAndThree", {0, 2}, 2, false, 2},
    {"FirstAndLast", {0, 4}, 4, false, 2},
    {"OneItemNotCurrent", {3}, 1, true, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ListSelectionTest, ::testing::ValuesIn(SelectionCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PmControls, FocusingTheNthSelectedItemKeepsTheSelection)
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    list.item(1)->setSelected(true);
    list.item(3)->setSelected(true);
    // Asks for the second selected item: rows 1 and 3 are selected, so row 3 becomes current and
    // both stay selected.
    ListBoxFocusSelected(&list, 2);
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(list.selectedItems().size(), 2);
    EXPECT_EQ(ListBoxFocusedSelectedPosition(&list), 2);
}

TEST(PmControls, TextRoutinesFitAndMeasureTheText)
{
    const QFontMetrics metrics(QApplication::font());
    const QString sentence = QStringLiteral("Zniżka akwizycyjna dla przewoźnego liczona od stawki taryfowej");
    // Ten pixels wider than the sentence, so wide + 4 leaves room for it plus the margins.
    const int wide = metrics.horizontalAdvance(sentence) + 10;

    QString text = sentence;
    TextEllipsisFit(metrics, text, wide + 4, 2);
    EXPECT_EQ(text, sentence);
    // Too narrow: the text is cut and ends with an ellipsis, U+2026, and must fit in the width
    // less 4, twice the last argument.
    TextEllipsisFit(metrics, text, wide / 3, 2);
    EXPECT_TRUE(text.endsWith(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(text), wide / 3 - 4);
    // A width of 4 leaves nothing after the margins, so the text is emptied.
    TextEllipsisFit(metrics, text, 4, 2);
    EXPECT_TRUE(text.isEmpty());

    const int oneLine = TextWrappedHeight(metrics, sentence, wide + 4, 2, Qt::AlignLeft);
    const int wrapped = TextWrappedHeight(metrics, sentence, wide / 3, 2, Qt::AlignLeft);
    // One line's height is exactly the font's line height; at a third of the width the sentence
    // needs more than two lines.
    EXPECT_EQ(oneLine, metrics.height());
    EXPECT_GT(wrapped, 2 * metrics.height());
}

TEST(PmControls, ABoldGroupBoxKeepsDetachedChildrenPlain)
{
    QWidget window;
    auto *detached = new QGroupBox(QStringLiteral("Relacja"), &window);
    auto *childOfDetached = new QLabel(QStringLiteral("Stacja nadania:"), detached);
    auto *following = new QGroupBox(QStringLiteral("Towar"), &window);
    auto *childOfFollowing = new QLabel(QStringLiteral("Klasa RID:"), following);
    // True makes the box bold but keeps its children plain; false lets the children take the bold
    // font.
    GroupBoxFontBold(detached, true);
    GroupBoxFontBold(following, false);
    EXPECT_TRUE(detached->font().bold());
    EXPECT_FALSE(childOfDetached->font().bold());
    EXPECT_TRUE(childOfFollowing->font().bold());
}

TEST(PmControls, CaptionAndBoldValueTakeTheirWidthsFromTwoPixelsOn)
{
    QPixmap canvas(300, 20);
    QPainter painter(&canvas);
    const QString caption = QStringLiteral("Razem: ");
    const QString value = QStringLiteral("1 234,50 zł");
    QFont bold = painter.font();
    bold.setBold(true);
    // The returned width is 2 pixels, then the caption in the painter's font, then the value in
    // bold.
    const int expected =
        2 + QFontMetrics(painter.font()).horizontalAdvance(caption) + QFontMetrics(bold).horizontalAdvance(value);
    EXPECT_EQ(DrawCaptionBoldValue(&painter, QRect(0, 0, 300, 20), caption, value), expected);
    EXPECT_FALSE(painter.font().bold()) << "the painter's font is given back";
}

TEST(PmControls, ACenteredListItemFillsItsRectangleInTheSelectionColour)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Lewa")));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 16);
    option.state = QStyle::State_Selected;
    option.palette.setColor(QPalette::Highlight, Qt::red);
    QImage canvas(60, 16, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    ListDrawItemCenter(&painter, option, model.index(0, 0));
    painter.end();
    // The pixel at the far right, near the top, must be red, so the whole rectangle is filled and
    // not only the part behind the centred text.
    EXPECT_EQ(canvas.pixelColor(59, 1), QColor(Qt::red));
}

TEST(PmControls, AStatusPanelTakesTheWidthTheOtherPanelsLeave)
{
    QStatusBar bar;
    auto *hint = new QLabel(&bar);
    bar.addWidget(hint);
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(&bar);
        panel->setFixedWidth(50);
        bar.addPermanentWidget(panel);
    }
    bar.resize(400, 22);
    bar.show();

    // Index 0 is the hint label; it gets the contents width less the 150 pixels of the three
    // 50-pixel panels, checked again after a resize.
    StatusPanelFillWidth(&bar, 0);
    EXPECT_EQ(hint->width(), bar.contentsRect().width() - 150);
    bar.resize(500, 22);
    StatusPanelFillWidth(&bar, 0);
    EXPECT_EQ(hint->width(), bar.contentsRect().width() - 150);
    // Indexes outside 0 to 3, the four widgets in the bar, change nothing.
    for (const int invalid : {-1, 4})
        StatusPanelFillWidth(&bar, invalid);
    EXPECT_EQ(hint->width(), bar.contentsRect().width() - 150);
}

} // namespace
