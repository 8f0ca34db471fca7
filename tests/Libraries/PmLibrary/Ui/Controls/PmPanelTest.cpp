/*
 * Checks the proportional panel. A TControlDataItem holds a child's captured box, storing Width
 * and Height as right and bottom edges, along with its move, resize, anchor and tag settings. It
 * computes where the child goes for a TPmPanelScale from the captured size to the new panel size.
 * TPmPanel, once active, captures its children at its current size, kept as BaseWidth, and on
 * later resizes places them again. Children that size themselves keep their own size, decided by
 * an AutoSize property, the handlers in the shared auto-size group, or OnControlIsAutoSize.
 */
#include "UiTestSupport.h"
#include "Core/PmObjectFactory.h"
#include "Rtl/Exceptions.h"
#include "Ui/Controls/PmPanel.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace PmPanelTests {

// Marks the widgets named "autoByRule" as sizing themselves.
class AutoByName : public TInterfacedObject, public IPmControlAutoSizeInfo
{
    Q_OBJECT
    Q_INTERFACES(IPmControlAutoSizeInfo)

public:
    // Sets the flag only for a match and leaves it alone otherwise, so an answer given by another
    // handler stands.
    void IsAutoSize(QWidget *control, bool &autoSize) override
    {
        if (control->objectName() == QLatin1String("autoByRule"))
            autoSize = true;
    }
};

} // namespace PmPanelTests

namespace {

using PmPanelTests::AutoByName;

// A child captured at Left 10, Top 10, right edge 50, bottom edge 30 on a
// 100 x 100 panel, placed again on a panel of another size.
struct BoundsCase
{
    const char *name;
    std::function<void(TControlDataItem &)> setUp;
    QRect captured;
    QSize panel;
    QPoint offsets;
    // When set, a fixed dimension takes the current size instead of the captured one.
    bool autoSize;
    QSize current;
    QRect placed;
};

class ControlDataBoundsTest : public ::testing::TestWithParam<BoundsCase>
{
};

TEST_P(ControlDataBoundsTest, PlacesTheChildProportionally)
{
    const BoundsCase &c = GetParam();
    TControlDataItems items(nullptr);
    TControlDataItem *item = items.Add(QStringLiteral("child"));
    item->SetGeometry(c.captured);
    c.setUp(*item);
    // The box was captured on a 100 x 100 panel and is placed on a panel of c.panel's size.
    const TPmPanelScale scale{100, 100, c.panel.width(), c.panel.height(), c.offsets.x(), c.offsets.y()};
    EXPECT_EQ(item->BoundsFor(scale, c.autoSize, c.current), c.placed);
}

// Left 10, top 10, right edge 50, bottom edge 30.
const QRect Captured(10, 10, 40, 20);
const QSize Twice(200, 200);
const QSize Current(30, 10);

// Doubling maps left 10 to 20 and right edge 50 to 100. A fixed width keeps the current 30 when
// the child sizes itself and the captured 40 otherwise. A right anchor sits flush with 100 (at
// 60), centring puts 30 in the middle of 20..100 (at 45), and an unmoved left edge stays at 10
// while the right edge stretches to 100. Bottom 30 doubles to 60, so a fixed height of 20 anchored
// there starts at 40. At 1.5 times, 1 becomes 1.5 and rounds up to 2.
const BoundsCase BoundsCases[] = {
    {"DoubledWidthMovesAndResizes", [](TControlDataItem &) {}, Captured, {200, 100}, {}, false, Current,
     QRect(20, 10, 80, 20)},
    {"FixedWidthOfAnAutoSizingChildStays", [](TControlDataItem &i) { i.SetResizeOnWidth(false); }, Captured, Twice,
     {}, true, Current, QRect(20, 20, 30, 40)},
    {"FixedWidthOtherwiseTheCapturedOne", [](TControlDataItem &i) { i.SetResizeOnWidth(false); }, Captured, Twice,
     {}, false, Current, QRect(20, 20, 40, 40)},
    {"RightAnchorFlushWithTheScaledRightEdge",
     [](TControlDataItem &i) {
         i.SetResizeOnWidth(false);
         i.SetAnchorHorizontal(ahRight);
     },
     Captured, Twice, {}, false, Current, QRect(60, 20, 40, 40)},
    {"CentredInTheScaledSpan",
     [](TControlDataItem &i) {
         i.SetResizeOnWidth(false);
         i.SetAnchorHorizontal(ahCenter);
     },
     Captured, Twice, {}, true, Current, QRect(45, 20, 30, 40)},
    {"NotMovedHorizontally", [](TControlDataItem &i) { i.SetMoveHorizontal(false); }, Captured, Twice, {}, false,
     Current, QRect(10, 20, 90, 40)},
    {"BottomAnchorWithFixedHeight",
     [](TControlDataItem &i) {
         i.SetResizeOnHeight(false);
         i.SetAnchorVertical(avBottom);
     },
     Captured, Twice, {}, false, Current, QRect(20, 40, 80, 20)},
    {"CentredVertically",
     [](TControlDataItem &i) {
         i.SetResizeOnHeight(false);
         i.SetAnchorVertical(avCenter);
     },
     Captured, Twice, {}, true, Current, QRect(20, 35, 80, 10)},
    {"LeftOfThePanelScaledAroundTheOffset", [](TControlDataItem &) {}, QRect(-10, 10, 40, 20), Twice, {20, 0}, false,
     Current, QRect(0, 20, 60, 40)},
    {"HalvesRoundUp", [](TControlDataItem &) {}, QRect(1, 1, 1, 1), {150, 150}, {}, false, Current,
     QRect(2, 2, 1, 1)},
};

INSTANTIATE_TEST_SUITE_P(Cases, ControlDataBoundsTest, ::testing::ValuesIn(BoundsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ControlDataItem, PositionWithoutResizingKeepsTheAnchors)
{
    TControlDataItems items(nullptr);
    TControlDataItem *item = items.Add(QStringLiteral("child"));
    item->SetGeometry(Captured);
    const TPmPanelScale scale{100, 100, 200, 200, 0, 0};
    // Left 10 and top 10 double to 20. Anchored right and bottom, the current 30 x 10 box ends at
    // the doubled edges 100 and 60, which puts it at 70, 50.
    EXPECT_EQ(item->PositionFor(scale, Current), QPoint(20, 20));
    item->SetAnchorHorizontal(ahRight);
    item->SetAnchorVertical(avBottom);
    EXPECT_EQ(item->PositionFor(scale, Current), QPoint(70, 50));
}

TEST(ControlDataItem, AssignCopiesTheSettingsNotTheGeometry)
{
    TControlDataItems items(nullptr);
    TControlDataItem *source = items.Add(QStringLiteral("source"));
    source->SetGeometry(Captured);
    source->SetMoveHorizontal(false);
    source->SetMoveVertical(false);
    source->SetResizeOnHeight(false);
    source->SetResizeOnWidth(false);
    source->SetAnchorVertical(avCenter);
    source->SetToRightSide(true);
    source->SetTag(7);
    TControlDataItem *target = items.Add(QStringLiteral("target"));
    target->Assign(source);
    // Assign takes the source's control name as well.
    EXPECT_EQ(target->ControlName(), QStringLiteral("source"));
    EXPECT_FALSE(target->MoveHorizontal());
    EXPECT_FALSE(target->MoveVertical());
    EXPECT_FALSE(target->ResizeOnHeight());
    EXPECT_FALSE(target->ResizeOnWidth());
    // SetToRightSide(true) on the source shows up as a right anchor.
    EXPECT_EQ(target->AnchorHorizontal(), ahRight);
    EXPECT_EQ(target->AnchorVertical(), avCenter);
    EXPECT_EQ(target->Tag(), 7);
    // Geometry is not copied, so the right edge is still 0.
    EXPECT_EQ(target->Width(), 0);
    target->SetAnchorHorizontal(ahCenter);
    // Choosing another horizontal anchor clears ToRightSide.
    EXPECT_FALSE(target->ToRightSide());
}

// A shown window holding a 100 x 100 panel with two named labels.
class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 600 x 600 window leaves room for the panel to grow to 400 wide.
        window.resize(600, 600);
        panel = new TPmPanel(&window);
        panel->setGeometry(0, 0, 100, 100);
        first = Label(QStringLiteral("first"), QRect(10, 10, 40, 20));
        second = Label(QStringLiteral("second"), QRect(50, 60, 30, 20));
        ShowActive(window);
    }

    QLabel *Label(const QString &name, const QRect &geometry)
    {
        auto *label = new QLabel(name, panel);
        label->setObjectName(name);
        label->setGeometry(geometry);
        label->show();
        return label;
    }

    QWidget window;
    TPmPanel *panel = nullptr;
    QLabel *first = nullptr;
    QLabel *second = nullptr;
};

TEST_F(PanelTest, AnInactivePanelCapturesNothingAndNeverLaysOut)
{
    panel->resize(200, 200);
    EXPECT_EQ(panel->ControlsData()->Count(), 0);
    EXPECT_EQ(first->geometry(), QRect(10, 10, 40, 20));

    // With no width there is nothing to scale from, so activation captures nothing.
    panel->resize(0, 200);
    panel->SetActive(true);
    EXPECT_EQ(panel->ControlsData()->Count(), 0) << "no capture at a width of 0";
}

TEST_F(PanelTest, ResizingPlacesTheChildrenProportionally)
{
    panel->SetActive(true);
    ASSERT_EQ(panel->ControlsData()->Count(), 2);
    EXPECT_EQ(panel->BaseWidth(), 100);
    panel->ControlsData()->Find(second)->SetResizeOnWidth(false);
    panel->ControlsData()->Find(second)->SetAnchorHorizontal(ahRight);

    panel->resize(200, 100);
    EXPECT_EQ(first->geometry(), QRect(20, 10, 80, 20));
    // second is fixed at 30 wide and anchored right, so it ends at its doubled right edge 160 and
    // starts at 130.
    EXPECT_EQ(second->geometry(), QRect(130, 60, 30, 20));

    first->move(0, 0);
    panel->resize(200, 100);
    EXPECT_EQ(first->pos(), QPoint(0, 0)) << "the same size again lays nothing out";

    panel->ControlsCanChange()->Disable();
    panel->resize(300, 100);
    // Enabling again does not lay out by itself; the next resize does.
    panel->ControlsCanChange()->Enable();
    EXPECT_EQ(first->pos(), QPoint(0, 0)) << "no layout while ControlsCanChange is disabled";
    panel->resize(100, 100);
    // Back at the captured size, the captured box returns.
    EXPECT_EQ(first->geometry(), QRect(10, 10, 40, 20));
}

TEST_F(PanelTest, ChildrenThatSizeThemselvesKeepTheirSize)
{
    auto *byProperty = Label(QStringLiteral("byProperty"), QRect(10, 40, 40, 10));
    byProperty->setProperty("AutoSize", true);
    auto *byRule = Label(QStringLiteral("autoByRule"), QRect(10, 70, 40, 10));
    auto *byEvent = Label(QStringLiteral("byEvent"), QRect(60, 10, 20, 10));
    const IntfPtr<IPmControlAutoSizeInfoGroup> group = FactoryCreateInterface<IPmControlAutoSizeInfoGroup>();
    // The factory hands out the same group that the panel consults.
    EXPECT_EQ(group.get(), PmPanelControlAutoSizeInfoGroup().get());
    group->Add(IntfPtr<IPmControlAutoSizeInfo>(new AutoByName));
    panel->OnControlIsAutoSize = [byEvent](TPmPanel *, QWidget *control, bool &autoSize) {
        if (control == byEvent)
            autoSize = true;
    };
    panel->SetActive(true);
    for (QLabel *label : {byProperty, byRule, byEvent, first}) {
        // Each gets a fixed width, then a width of 15 set after capture. At the next layout a
        // self-sizing child keeps 15, while first returns to its captured 40.
        panel->ControlsData()->Find(label)->SetResizeOnWidth(false);
        label->resize(15, 10);
    }
    panel->resize(200, 100);
    EXPECT_EQ(byProperty->width(), 15);
    EXPECT_EQ(byRule->width(), 15);
    EXPECT_EQ(byEvent->width(), 15);
    EXPECT_EQ(first->width(), 40) << "not sizing itself: the captured width";
}

TEST_F(PanelTest, AChildAddedLaterIsCapturedAtTheSizeItWasPlacedFor)
{
    panel->SetActive(true);
    panel->resize(200, 100);
    QLabel *late = Label(QStringLiteral("late"), QRect(100, 40, 40, 10));
    panel->resize(400, 100);
    // late was captured against the 200 base, so left 100 and right edge 140 double to 200 and
    // 280. first was captured again at 200 (20..100) and doubles to 40..200.
    EXPECT_EQ(late->geometry(), QRect(200, 40, 80, 10));
    EXPECT_EQ(first->geometry(), QRect(40, 10, 160, 20));
    EXPECT_EQ(panel->BaseWidth(), 200);

    delete late;
    panel->resize(200, 100);
    EXPECT_EQ(panel->ControlsData()->Count(), 2) << "the entry of a freed child goes at the next capture";
}

TEST_F(PanelTest, UnnamedChildrenShareOneEntryHeldByTheFirst)
{
    auto *a = new QLabel(panel);
    auto *b = new QLabel(panel);
    panel->SetActive(true);
    // Three entries: first, second, and one entry for both unnamed labels.
    ASSERT_EQ(panel->ControlsData()->Count(), 3);
    TControlDataItem *unnamed = panel->ControlsData()->Find(QString());
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->Control(), a);
    EXPECT_NE(unnamed->Control(), b);
}

TEST_F(PanelTest, EntriesAreSortedByDisplayName)
{
    panel->SetActive(true);
    EXPECT_EQ(panel->ControlsData()->ControlData(0)->DisplayName(), QStringLiteral("QLabel - first"));
    EXPECT_EQ(panel->ControlsData()->ControlData(1)->DisplayName(), QStringLiteral("QLabel - second"));
    // Without a control, the entry shows a generated name instead.
    panel->ControlsData()->ControlData(1)->SetControl(nullptr);
    EXPECT_EQ(panel->ControlsData()->ControlData(1)->DisplayName(), QStringLiteral("Control0001"));
}

TEST_F(PanelTest, ChangeControlDataTakesTheCurrentGeometryOfAKnownChildOnly)
{
    panel->SetActive(true);
    first->setGeometry(5, 6, 7, 8);
    panel->ChangeControlData(first);
    const TControlDataItem *item = panel->ControlsData()->Find(first);
    // Width and height hold the right and bottom edges: 5 + 7 = 12 and 6 + 8 = 14.
    EXPECT_EQ(QRect(item->PosX(), item->PosY(), item->Width(), item->Height()), QRect(5, 6, 12, 14));

    QLabel stranger;
    stranger.setObjectName(QStringLiteral("stranger"));
    // A child the panel has no entry for raises ERangeError naming that child.
    try {
        panel->ChangeControlData(&stranger);
        FAIL() << "no entry for the stranger";
    } catch (const ERangeError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nie znaleziono kontrolki o nazwie: stranger"));
    }
}

TEST_F(PanelTest, AMovedChildTakesItsSettingsAlong)
{
    panel->SetActive(true);
    panel->ControlsData()->Find(first)->SetResizeOnWidth(false);
    panel->ControlsData()->Find(first)->SetTag(3);
    auto *target = new TPmPanel(&window);
    target->setGeometry(200, 0, 100, 100);
    target->show();
    target->SetActive(true);

    // first leaves the source panel with its entry settings, and its right edge 50 comes along as
    // Width.
    target->MoveControlFrom(first, nullptr);
    EXPECT_EQ(first->parentWidget(), target);
    EXPECT_TRUE(first->isVisible());
    const TControlDataItem *moved = target->ControlsData()->Find(first);
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(moved->ResizeOnWidth());
    EXPECT_EQ(moved->Tag(), 3);
    EXPECT_EQ(moved->Width(), 50);

    QFont big;
    big.setPointSize(30);
    // Only children whose entry tag is 3 take the font.
    target->SetFontTag(big, 3);
    EXPECT_EQ(first->font().pointSize(), 30);
    EXPECT_NE(second->font().pointSize(), 30);
}

TEST_F(PanelTest, AFontChangeCapturesAtTheCurrentSize)
{
    panel->SetActive(true);
    panel->resize(200, 100);
    EXPECT_EQ(panel->BaseWidth(), 100);
    QFont font = panel->font();
    font.setPointSize(font.pointSize() + 2);
    panel->setFont(font);
    // The font change captures again at 200 wide without moving anything.
    EXPECT_EQ(panel->BaseWidth(), 200);
    EXPECT_EQ(first->geometry(), QRect(20, 10, 80, 20));
}

TEST_F(PanelTest, SetFocusGoesToTheFirstChildThatTakesIt)
{
    auto *edit = new QWidget(panel);
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->show();
    // The labels take no focus, so focus passes them by and reaches the edit.
    panel->SetFocus();
    EXPECT_EQ(window.focusWidget(), edit);
}

TEST(PmGenericGroupBase, AddHandlerItemGathersHandlersIntoAGroup)
{
    using Group = TPmGenericGroupBase<IPmControlAutoSizeInfo>;
    IntfPtr<IPmControlAutoSizeInfo> current;
    const IntfPtr<IPmControlAutoSizeInfo> one(new AutoByName);
    const IntfPtr<IPmControlAutoSizeInfo> two(new AutoByName);
    const IntfPtr<IPmControlAutoSizeInfo> three(new AutoByName);

    // A first handler is stored as it is. The second replaces it with a group holding both, and
    // later handlers join that same group.
    Group::AddHandlerItem<TPmPanelControlAutoSizeInfoGroup>(current, one);
    EXPECT_EQ(current, one);
    Group::AddHandlerItem<TPmPanelControlAutoSizeInfoGroup>(current, two);
    auto *group = dynamic_cast<TPmPanelControlAutoSizeInfoGroup *>(current.get());
    ASSERT_NE(group, nullptr);
    Group::AddHandlerItem<TPmPanelControlAutoSizeInfoGroup>(current, three);
    EXPECT_EQ(dynamic_cast<TPmPanelControlAutoSizeInfoGroup *>(current.get()), group);
    EXPECT_EQ(group->Items(), (QList<IntfPtr<IPmControlAutoSizeInfo>>{one, two, three}));

    QLabel label;
    label.setObjectName(QStringLiteral("autoByRule"));
    bool autoSize = false;
    // The group asks each handler in turn, so the one that matches by name sets the flag.
    current->IsAutoSize(&label, autoSize);
    EXPECT_TRUE(autoSize);
}

} // namespace

#include "PmPanelTest.moc"
