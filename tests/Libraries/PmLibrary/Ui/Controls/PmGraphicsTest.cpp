/*
 * Checks colour and rectangle helpers and the decorators cells are drawn with. TPmChangeSupport
 * holds back change notices while disabled and passes one on at the last Enable. TPmFontDecorator
 * adds to or sets a font's size, turns styles on or off and sets a colour. TPmTextDecorator holds
 * a background colour and a font object chosen by class name, forwarding that object's changes to
 * its own client. ChangeCounter is the client that counts notices.
 */
#include "Core/PmClasses.h"
#include "Ui/Controls/Font.h"
#include "Ui/Controls/PmGraphics.h"
#include "Ui/PmUiTexts.h"

#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace PmGraphicsTests {

// Counts the changes a change support passes on.
class ChangeCounter : public TInterfacedObject, public IChangeNotifier
{
    Q_OBJECT
    Q_INTERFACES(IChangeNotifier)

public:
    // A notice's only effect, so count equals the number of notices passed on.
    void Changed() override { ++count; }
    int count = 0;
};

} // namespace PmGraphicsTests

using PmGraphicsTests::ChangeCounter;

namespace {

// A colour, a shift in percent and the colour expected back.
struct ShiftCase
{
    const char *name;
    QRgb color;
    int percent;
    QRgb shifted;
};

class ColorShiftTest : public ::testing::TestWithParam<ShiftCase>
{
};

TEST_P(ColorShiftTest, LightensDarkColoursAndDarkensLightOnes)
{
    const ShiftCase &c = GetParam();
    EXPECT_EQ(ColorShiftByIntensity(QColor(c.color), c.percent).rgb(), QColor(c.shifted).rgb());
}

// The step is percent of 255, rounded: 20% is 51, so white gives 204 and black 51. At 65% the step
// is 166: 10, 36, 106 become 176, 202 and 272 capped at 255. Grey 128 rises to 179, so 128 counts
// as dark. A negative percent reverses direction: 20, 40, 60 lose 51 and floor to 0, 0, 9, while
// 200 gains 51.
const ShiftCase ShiftCases[] = {
    {"WhiteBy20", qRgb(255, 255, 255), 20, qRgb(204, 204, 204)},
    {"BlackBy20", qRgb(0, 0, 0), 20, qRgb(51, 51, 51)},
    {"HighlightBy65CappedAt255", qRgb(10, 36, 106), 65, qRgb(176, 202, 255)},
    {"HighlightBy80", qRgb(10, 36, 106), 80, qRgb(214, 240, 255)},
    {"IntensityOf128CountsAsDark", qRgb(128, 128, 128), 20, qRgb(179, 179, 179)},
    {"NegativeDarkensADarkColourFlooredAt0", qRgb(20, 40, 60), -20, qRgb(0, 0, 9)},
    {"NegativeLightensALightColour", qRgb(200, 200, 200), -20, qRgb(251, 251, 251)},
};

INSTANTIATE_TEST_SUITE_P(Cases, ColorShiftTest, ::testing::ValuesIn(ShiftCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Two rectangles, whether they overlap, and the rectangle expected in the output.
struct IntersectCase
{
    const char *name;
    QRect r1, r2;
    bool overlaps;
    QRect result;
};

class RectIntersectTest : public ::testing::TestWithParam<IntersectCase>
{
};

TEST_P(RectIntersectTest, ClipsTheFirstToTheSecondOrGivesZeros)
{
    const IntersectCase &c = GetParam();
    // Starts nonzero so the test sees the output overwritten, with all-zero corners when the
    // rectangles are apart.
    QRect result(1, 2, 3, 4);
    EXPECT_EQ(RectIntersect(result, c.r1, c.r2), c.overlaps);
    EXPECT_EQ(result, c.result);
}

// Builds a rectangle from inclusive corners, so Corners(10, 0, 10, 10) is one pixel wide.
QRect Corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Rectangles touching along x = 10 share that column and count as overlapping; a one-pixel gap at
// x = 11 or y = 11 does not.
const IntersectCase IntersectCases[] = {
    {"Overlapping", Corners(0, 0, 10, 10), Corners(5, 3, 20, 8), true, Corners(5, 3, 10, 8)},
    {"Inside", Corners(2, 2, 4, 4), Corners(0, 0, 10, 10), true, Corners(2, 2, 4, 4)},
    {"SharedEdgeIsKept", Corners(0, 0, 10, 10), Corners(10, 0, 20, 10), true, Corners(10, 0, 10, 10)},
    {"ApartGivesZeros", Corners(0, 0, 10, 10), Corners(11, 0, 20, 10), false, Corners(0, 0, 0, 0)},
    {"BelowGivesZeros", Corners(0, 0, 10, 10), Corners(0, 12, 10, 20), false, Corners(0, 0, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(Cases, RectIntersectTest, ::testing::ValuesIn(IntersectCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PmChangeSupport, CountsChangesWhileDisabledAndPassesOneOnAtTheLastEnable)
{
    const IntfPtr<TPmChangeSupport> changes(new TPmChangeSupport);
    const IntfPtr<ChangeCounter> counter(new ChangeCounter);
    changes->SetClient(counter.get());

    changes->Changed();
    EXPECT_EQ(counter->count, 1);
    // Disables nest: two Disable calls need two Enable calls. The changes made meanwhile are held
    // back, and only the last Enable passes on one notice for both, taking the count from 1 to 2.
    changes->Disable();
    changes->Disable();
    changes->Changed();
    changes->Changed();
    changes->Enable();
    EXPECT_EQ(counter->count, 1);
    changes->Enable();
    EXPECT_EQ(counter->count, 2);
    changes->Disable();
    changes->Enable();
    EXPECT_EQ(counter->count, 2) << "nothing changed while disabled";
}

// A set-up applied to the decorator, then the font values and colour expected after Apply.
struct FontChangeCase
{
    const char *name;
    std::function<void(TPmFontDecorator &)> setUp;
    int pointSize;
    bool bold;
    bool italic;
    bool underline;
    bool strikeOut;
    QRgb color;
};

class FontDecoratorTest : public ::testing::TestWithParam<FontChangeCase>
{
};

// The font every case starts from: 8 points, italic and underlined, black.
TEST_P(FontDecoratorTest, ChangesOnlyWhatItStores)
{
    const FontChangeCase &c = GetParam();
    TPmFontDecorator decorator;
    c.setUp(decorator);
    QFont font;
    font.setPointSize(8);
    font.setItalic(true);
    font.setUnderline(true);
    QColor color(Qt::black);
    decorator.Apply(font, color);
    EXPECT_EQ(font.pointSize(), c.pointSize);
    EXPECT_EQ(font.bold(), c.bold);
    EXPECT_EQ(font.italic(), c.italic);
    EXPECT_EQ(font.underline(), c.underline);
    EXPECT_EQ(font.strikeOut(), c.strikeOut);
    EXPECT_EQ(color.rgb(), c.color);
}

// Size is added unless skSet is chosen: 8 + 2 = 10, or 2 with skSet. dvAdd turns a style on and
// dvRemove off; untouched styles keep the starting italic and underline, and the colour changes
// only when one is set.
const FontChangeCase FontChangeCases[] = {
    {"Nothing", [](TPmFontDecorator &) {}, 8, false, true, true, false, qRgb(0, 0, 0)},
    {"SizeAdded", [](TPmFontDecorator &d) { d.SetSize(2); }, 10, false, true, true, false, qRgb(0, 0, 0)},
    {"SizeSet",
     [](TPmFontDecorator &d) {
         d.SetSize(2);
         d.SetSizeKind(skSet);
     },
     2, false, true, true, false, qRgb(0, 0, 0)},
    {"StylesOnAndOff",
     [](TPmFontDecorator &d) {
         d.SetStyleBold(dvAdd);
         d.SetStyleItalic(dvRemove);
         d.SetStyleStrikeOut(dvAdd);
         d.SetStyleUnderline(dvRemove);
     },
     8, true, false, false, true, qRgb(0, 0, 0)},
    {"Colour", [](TPmFontDecorator &d) { d.SetColor(Qt::red); }, 8, false, true, true, false, qRgb(255, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(Cases, FontDecoratorTest, ::testing::ValuesIn(FontChangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PmFontDecorator, AssignCopiesTheSevenValuesWithOneChange)
{
    TPmFontDecorator source;
    source.SetColor(Qt::blue);
    source.SetSize(3);
    source.SetSizeKind(skSet);
    source.SetStyleBold(dvAdd);
    source.SetStyleItalic(dvRemove);
    source.SetStyleStrikeOut(dvAdd);
    source.SetStyleUnderline(dvRemove);
    TPmFontDecorator target;
    const IntfPtr<ChangeCounter> counter(new ChangeCounter);
    target.SetChangeClient(counter.get());

    // All seven values are copied, yet the target's client gets a single notice rather than one
    // per value.
    target.Assign(&source);

    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(target.Color(), QColor(Qt::blue));
    EXPECT_EQ(target.Size(), 3);
    EXPECT_EQ(target.SizeKind(), skSet);
    EXPECT_EQ(target.StyleBold(), dvAdd);
    EXPECT_EQ(target.StyleItalic(), dvRemove);
    EXPECT_EQ(target.StyleStrikeOut(), dvAdd);
    EXPECT_EQ(target.StyleUnderline(), dvRemove);
}

// A cell as the grid draws it: a font, its colour and the background.
struct Cell
{
    QFont font;
    QColor fontColor{Qt::black};
    QColor background{Qt::white};
};

// Applies the decorator to a cell whose font starts at 8 points, black on white.
Cell Decorated(const TPmTextDecorator &decorator)
{
    Cell cell;
    cell.font.setPointSize(8);
    decorator.SetDecorator(cell.font, cell.fontColor, cell.background);
    return cell;
}

TEST(PmTextDecorator, TheDefaultColourLeavesTheBackground)
{
    TPmTextDecorator decorator;
    EXPECT_EQ(Decorated(decorator).background, QColor(Qt::white));
    decorator.SetColor(Qt::yellow);
    EXPECT_EQ(Decorated(decorator).background, QColor(Qt::yellow));
}

TEST(PmTextDecorator, AnUnknownFontClassGivesNoFontAndOnlyTheBackgroundChanges)
{
    TPmTextDecorator decorator;
    decorator.SetColor(Qt::green);
    // A class name with no registered class is dropped: no font, an empty name, nothing stored.
    decorator.SetFontClassName(QStringLiteral("TNoSuchFont"));
    EXPECT_EQ(decorator.Font(), nullptr);
    EXPECT_EQ(decorator.FontClassName(), QString());
    EXPECT_FALSE(decorator.FontClassNameStored());
    const Cell cell = Decorated(decorator);
    EXPECT_EQ(cell.background, QColor(Qt::green));
    EXPECT_EQ(cell.font.pointSize(), 8);
    EXPECT_EQ(cell.fontColor, QColor(Qt::black));
}

TEST(PmTextDecorator, AWholeFontReplacesTheCellFontAndADecoratorChangesIt)
{
    TPmTextDecorator decorator;
    // With TFont the font object is a whole definition, and its size, style and colour replace the
    // cell's.
    decorator.SetFontClassName(QStringLiteral("TFont"));
    auto *font = qobject_cast<TFont *>(decorator.Font());
    ASSERT_NE(font, nullptr);
    font->SetSize(14);
    font->SetColor(Qt::darkRed);
    font->SetStyle(TFont::fsItalic);
    Cell cell = Decorated(decorator);
    EXPECT_EQ(cell.font.pointSize(), 14);
    EXPECT_TRUE(cell.font.italic());
    EXPECT_EQ(cell.fontColor, QColor(Qt::darkRed));

    // Switching the class replaces the font object; TPmFontDecorator changes the cell's font
    // instead, 8 + 2 = 10 points and bold, while the colour stays black since none was set.
    decorator.SetFontClassName(QStringLiteral("TPmFontDecorator"));
    auto *change = qobject_cast<TPmFontDecorator *>(decorator.Font());
    ASSERT_NE(change, nullptr);
    change->SetSize(2);
    change->SetStyleBold(dvAdd);
    cell = Decorated(decorator);
    EXPECT_EQ(cell.font.pointSize(), 10);
    EXPECT_TRUE(cell.font.bold());
    EXPECT_EQ(cell.fontColor, QColor(Qt::black));
}

TEST(PmTextDecorator, ChangesOfItsFontReachItsClient)
{
    TPmTextDecorator decorator;
    const IntfPtr<ChangeCounter> counter(new ChangeCounter);
    decorator.SetChangeClient(counter.get());
    decorator.SetFontClassName(QStringLiteral("TPmFontDecorator"));
    // Choosing a font class is one notice, and each change of the font object is one more:
    // switching to TFont and resizing make 3 and 4, and setting the same red twice counts once,
    // making 5.
    EXPECT_EQ(counter->count, 1);
    qobject_cast<TPmFontDecorator *>(decorator.Font())->SetSize(4);
    EXPECT_EQ(counter->count, 2);
    decorator.SetFontClassName(QStringLiteral("TFont"));
    qobject_cast<TFont *>(decorator.Font())->SetSize(20);
    EXPECT_EQ(counter->count, 4);
    decorator.SetColor(Qt::red);
    decorator.SetColor(Qt::red);
    EXPECT_EQ(counter->count, 5);
}

TEST(PmTextDecorator, AssignCopiesColourFontClassAndFontWithOneChange)
{
    TPmTextDecorator source;
    source.SetColor(Qt::cyan);
    source.SetFontClassName(QStringLiteral("TPmFontDecorator"));
    qobject_cast<TPmFontDecorator *>(source.Font())->SetSize(5);
    TPmTextDecorator target;
    target.SetFontClassName(QStringLiteral("TFont"));
    const IntfPtr<ChangeCounter> counter(new ChangeCounter);
    target.SetChangeClient(counter.get());

    target.Assign(&source);

    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(target.Color(), QColor(Qt::cyan));
    EXPECT_EQ(target.FontClassName(), QStringLiteral("TPmFontDecorator"));
    // The target gets its own font object, not the source's.
    EXPECT_NE(target.Font(), source.Font());
    EXPECT_EQ(qobject_cast<TPmFontDecorator *>(target.Font())->Size(), 5);
    qobject_cast<TPmFontDecorator *>(target.Font())->SetSize(6);
    EXPECT_EQ(counter->count, 2) << "the copied decorator reports to its new owner";
}

TEST(PmTextDecorator, TheCanvasGetsBackgroundFontAndFontColour)
{
    TPmTextDecorator decorator;
    decorator.SetColor(Qt::blue);
    decorator.SetFontClassName(QStringLiteral("TPmFontDecorator"));
    qobject_cast<TPmFontDecorator *>(decorator.Font())->SetStyleBold(dvAdd);
    qobject_cast<TPmFontDecorator *>(decorator.Font())->SetColor(Qt::white);
    QPixmap canvas(4, 4);
    QPainter painter(&canvas);
    // The background goes to the brush, the bold style to the font and the font colour to the pen.
    decorator.SetCanvasDecorator(&painter);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
    EXPECT_TRUE(painter.font().bold());
    EXPECT_EQ(painter.pen().color(), QColor(Qt::white));
}

TEST(PmRowColor, EvenRowColoursAreShiftedByTheFactor)
{
    // Even-row colours shift the first two by 20%: white loses 51 per channel and the dark
    // selection colour gains 51, giving 61, 87, 157; SetColor recomputes Color2, so black gives
    // 51, 51, 51.
    TRowColor colors(Qt::white, QColor(10, 36, 106), Qt::red, Qt::black, Qt::white, Qt::yellow, 20);
    EXPECT_EQ(colors.Color2(), QColor(204, 204, 204));
    EXPECT_EQ(colors.ColorSel2(), QColor(61, 87, 157));
    colors.SetColor(Qt::black);
    EXPECT_EQ(colors.Color2(), QColor(51, 51, 51));
    EXPECT_EQ(colors.ColorHigh(), QColor(Qt::red));
    EXPECT_EQ(colors.ColorFontHigh(), QColor(Qt::yellow));
}

TEST(PmGraphicsStartUp, TheFontClassListOffersTheDecoratorAndTheFont)
{
    // The font class list is found by its id and maps each class name to its display text;
    // TPmTextDecorator is also registered by name.
    const TStringList *list =
        SelectableClassRegistry().SelectedClass().ClassList().ListById(PmUiTexts::PmFontDecoratorClassListId);
    EXPECT_EQ(list->Values(QStringLiteral("TPmFontDecorator")), QStringLiteral("Dekorator fontu"));
    EXPECT_EQ(list->Values(QStringLiteral("TFont")), QStringLiteral("Definicja fontu"));
    EXPECT_NE(GetClass(u"TPmTextDecorator"), nullptr);
}

} // namespace

#include "PmGraphicsTest.moc"
