/*
 * Tests TFormManager and TZmiennyForm together. A form joins a manager through SetFormManager and
 * SetFormIdString. The manager finds ids without regard to letter case, tracks the one form in
 * edit, and refuses bad requests with exceptions that carry fixed class names and messages.
 * Further tests store and read the designed size through a TFiler, grow the minimum size to fit
 * the child controls, and swap controls and move focus between them. Each test builds its own
 * manager with two type names through Manager.
 */
#include "Ui/Controls/ZmForm.h"
#include "TestTexts.h"

#include <QLineEdit>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A manager that knows the ids "Notatnik" and "Umowy".
std::unique_ptr<TFormManager> Manager()
{
    auto manager = std::make_unique<TFormManager>();
    // The order of Add fixes the indexes: Items(0) is the Notatnik type and Items(1) the Umowy
    // type, which later checks compare against.
    for (const char *name : {"Notatnik", "Umowy"})
        static_cast<TFormType *>(manager->FormTypes()->Add())->SetName(u(name));
    return manager;
}

// One change of mode: the form is set to From, then to To, and Expected is the mode that must
// remain.
struct TModeCase
{
    const char *Name;
    TRodzajEdycji From;
    TRodzajEdycji To;
    TRodzajEdycji Expected;
};

class ZmiennyFormMode : public ::testing::TestWithParam<TModeCase>
{
};

// Into an edit mode only from reBrak, back only to reBrak; the manager
// follows which window is in edit.
TEST_P(ZmiennyFormMode, ChangesOnlyIntoAndOutOfEdit)
{
    const TModeCase &c = GetParam();
    const auto manager = Manager();
    TZmiennyForm form;
    form.SetFormManager(manager.get());
    // The id is given in lower case, yet EditForm must be set after an edit mode, so it has to
    // match the type named Notatnik.
    form.SetFormIdString(u("notatnik"));
    // Two steps. The first goes from reBrak to From, the second from From to To. For example,
    // EditToAddIgnored stays in reEdycja because a form already in edit cannot switch to
    // reDodanie.
    form.SetTrybEdycji(c.From);
    form.SetTrybEdycji(c.To);
    EXPECT_EQ(form.TrybEdycji(), c.Expected);
    // The form's own flag and the manager's EditForm both follow whether the mode that remains
    // differs from reBrak.
    EXPECT_EQ(form.OknoWEdycji(), c.Expected != reBrak);
    EXPECT_EQ(manager->EditForm() != nullptr, c.Expected != reBrak);
}

const TModeCase ModeCases[] = {
    {"Edit", reBrak, reEdycja, reEdycja},
    {"Add", reBrak, reDodanie, reDodanie},
    {"EditToAddIgnored", reEdycja, reDodanie, reEdycja},
    {"DeleteToNone", reUsuniecie, reBrak, reBrak},
    {"NoneToNone", reBrak, reBrak, reBrak},
};

// Each case's Name becomes the suffix of the generated test name, so each name must be unique and
// made only of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ZmiennyFormMode, ::testing::ValuesIn(ModeCases),
                         [](const ::testing::TestParamInfo<TModeCase> &info) { return std::string(info.param.Name); });

// Action runs against the manager and a second form that is not registered. ExceptionClass and
// Message are what the thrown Exception must report.
struct TManagerCase
{
    const char *Name;
    std::function<void(TFormManager &, TZmiennyForm &)> Action;
    const char *ExceptionClass;
    const char *Message;
};

class FormManagerErrors : public ::testing::TestWithParam<TManagerCase>
{
};

// One window is open as "Notatnik" and in edit.
TEST_P(FormManagerErrors, RefusesWithItsMessage)
{
    const auto manager = Manager();
    TZmiennyForm open;
    open.SetFormManager(manager.get());
    open.SetFormIdString(u("Notatnik"));
    open.SetTrybEdycji(reEdycja);
    TZmiennyForm other;
    // Whatever the action throws, the first window must still be the one GetForm returns
    // afterwards, so a refusal leaves the registrations as they were.
    try {
        GetParam().Action(*manager, other);
        // Reached only when the action throws nothing.
        FAIL() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.ClassName(), u(GetParam().ExceptionClass));
        EXPECT_EQ(error.Message(), u(GetParam().Message));
    }
    EXPECT_EQ(manager->GetForm(u("Notatnik")), &open);
}

// SecondWindowSameId gives the id in capitals, so ids clash regardless of case, and the message
// repeats the id as it was passed. AnotherInEdit is refused because Notatnik is in edit. NotOpen
// names a type that has no window. DuplicateTypeName is refused by the type collection itself,
// hence the plain Exception class.
const TManagerCase ManagerCases[] = {
    {"SecondWindowSameId", [](TFormManager &m, TZmiennyForm &f) { m.RegisterOpenForm(u("NOTATNIK"), &f); }, "EFormExist",
     "Okno o nazwie: NOTATNIK jest już zarejestrowane"},
    {"SecondWindowThroughItsId",
     [](TFormManager &m, TZmiennyForm &f) {
         // Registering through the form's own setters reaches the same duplicate check as
         // RegisterOpenForm.
         f.SetFormManager(&m);
         f.SetFormIdString(u("Notatnik"));
     },
     "EFormExist", "Okno o nazwie: Notatnik jest już zarejestrowane"},
    {"UnknownId", [](TFormManager &m, TZmiennyForm &) { m.GetForm(u("Brak")); }, "EFormNotFound",
     "Nie znaleziono okna o nazwie: Brak"},
    {"AnotherInEdit", [](TFormManager &m, TZmiennyForm &) { m.RegisterEdit(u("Umowy")); }, "EFormInEdit",
     "W trybie edycji jest okno o nazwie: Notatnik"},
    {"NotOpen", [](TFormManager &m, TZmiennyForm &) { m.CheckWindow(u("Umowy")); }, "EFormExist",
     "Okno o nazwie: Umowy nie jest otwarte"},
    {"NoneInEdit",
     [](TFormManager &m, TZmiennyForm &) {
         // The first call ends Notatnik's edit, so the second finds no window in edit.
         m.RegisterEndOfEdit(u("Notatnik"));
         m.RegisterEndOfEdit(u("Umowy"));
     },
     "EFormNotInEdit", "Okno o nazwie: Umowy nie jest w trybie edycji"},
    {"DuplicateTypeName", [](TFormManager &m, TZmiennyForm &) { m.FormTypes()->Items(1)->SetName(u("notatnik")); },
     "Exception", "W kolekcji jest już element o nazwie: notatnik"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormManagerErrors, ::testing::ValuesIn(ManagerCases),
                         [](const ::testing::TestParamInfo<TManagerCase> &info) { return std::string(info.param.Name); });

TEST(FormManager, WindowsComeAndGoWithTheirIds)
{
    const auto manager = Manager();
    {
        TZmiennyForm form;
        form.SetFormManager(manager.get());
        form.SetFormIdString(u("Umowy"));
        EXPECT_EQ(manager->GetForm(u("umowy")), &form);
        form.SetTrybEdycji(reDodanie);
        // While the form is in edit, EditForm gives the form type, not the window: Items(1) is the
        // Umowy type.
        EXPECT_EQ(manager->EditForm(), manager->FormTypes()->Items(1));
        form.SetFormIdString(u("Notatnik")); // leaves edit and the old id
        EXPECT_EQ(manager->GetForm(u("Umowy")), nullptr);
        EXPECT_EQ(manager->GetForm(u("Notatnik")), &form);
        EXPECT_EQ(form.TrybEdycji(), reBrak);
        form.SetTrybEdycji(reEdycja);
        // CheckWindow throws for an id that is not open; here it must pass without throwing.
        manager->CheckWindow(u("Notatnik"));
    }
    // Destroying the form removes its registration and ends its edit.
    EXPECT_EQ(manager->GetForm(u("Notatnik")), nullptr);
    EXPECT_EQ(manager->EditForm(), nullptr);
    // The type itself stays in the manager, with its name unchanged, after its window is gone.
    EXPECT_EQ(manager->FormTypes()->Items(0)->DisplayName(), u("Notatnik"));

    TZmiennyForm form;
    {
        // Here the manager is destroyed first. The form must then drop both its manager pointer
        // and its id, so it keeps no pointer to the freed manager.
        const auto gone = Manager();
        form.SetFormManager(gone.get());
        form.SetFormIdString(u("Umowy"));
    }
    EXPECT_EQ(form.FormManager(), nullptr);
    EXPECT_TRUE(form.FormIdString().isEmpty());
}

// Keeps what the form's definition says of the form's size.
class TTestFiler : public TFiler
{
public:
    // Maps a property name to its text. A stored name is read back; an absent one is written when
    // the form reports data for it.
    QMap<QString, QString> Values;

    // Reading wins over writing. Once a name holds a value, later forms read it instead of
    // overwriting it, which is how the second form in the size test gets the first form's size.
    void DefineProperty(const QString &name, const TReaderProc &readData, const TWriterProc &writeData, bool hasData) override
    {
        if (Values.contains(name)) {
            TValueReader reader(Values.value(name));
            readData(reader);
        } else if (hasData) {
            // Values[name] inserts an empty entry, and the writer then fills it through its
            // reference.
            TValueWriter writer(Values[name]);
            writeData(writer);
        }
    }

private:
    struct TValueReader : TReader
    {
        explicit TValueReader(const QString &value) : Value(value) {}
        QString ReadString() override { return Value; }
        QString Value;
    };
    struct TValueWriter : TWriter
    {
        explicit TValueWriter(QString &value) : Value(value) {}
        void WriteString(const QString &value) override { Value = value; }
        // Refers to the entry in Values, so WriteString fills the map directly.
        QString &Value;
    };
};

TEST(ZmiennyForm, EndsAtItsDesignedSizeWithASingleControlFillingIt)
{
    TTestFiler filer;
    {
        TZmiennyForm designed;
        designed.resize(300, 200);
        // Writes HeightNeeded and WidthNeeded from the current size, 300 by 200.
        designed.DefineProperties(&filer);
    }
    EXPECT_EQ(filer.Values, (QMap<QString, QString>{{u("HeightNeeded"), u("200")}, {u("WidthNeeded"), u("300")}}));

    TZmiennyForm form;
    auto *grid = new QWidget(&form);
    form.resize(250, 150);
    // The second form, sized 250 by 150, reads back 300 and 200; Loaded then applies them, so the
    // form ends at 300 by 200.
    form.DefineProperties(&filer);
    form.Loaded();
    EXPECT_EQ(form.size(), QSize(300, 200));
    EXPECT_EQ(form.HeightNeeded(), 200);
    form.show();
    EXPECT_EQ(grid->geometry(), form.rect());
}

TEST(ZmiennyForm, SizeSettingMakesRoomForEveryControlOnce)
{
    TZmiennyForm form;
    form.resize(100, 50);
    (new QWidget(&form))->setGeometry(10, 10, 200, 30);
    (new QWidget(&form))->setGeometry(0, 60, 50, 40);
    form.SizeSetting();
    // The minimum is the children's furthest right and bottom edges: 10+200 = 210 wide and 60+40 =
    // 100 high. The form grows from 100 by 50 to that size.
    EXPECT_EQ(form.minimumSize(), QSize(210, 100));
    EXPECT_EQ(form.size(), QSize(210, 100));
    (new QWidget(&form))->setGeometry(0, 0, 400, 400);
    // A second call keeps the minimum at 210 by 100 even with a 400 by 400 child, so room is made
    // only once.
    form.SizeSetting();
    EXPECT_EQ(form.minimumSize(), QSize(210, 100));
}

TEST(ZmiennyForm, SwapsControlsAndMovesTheFocus)
{
    TZmiennyForm form;
    auto *first = new QLineEdit(&form);
    auto *skipped = new QLineEdit(&form);
    auto *last = new QLineEdit(&form);
    // With ClickFocus, skipped does not take focus by tabbing, which matters for SelectNext below.
    skipped->setFocusPolicy(Qt::ClickFocus);
    form.show();
    form.activateWindow();
    // With true, first is hidden and disabled and skipped is shown; false turns the swap back and
    // disables skipped.
    form.ZamienKontrolki(first, skipped, true);
    EXPECT_TRUE(first->isHidden());
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(skipped->isVisible());
    form.ZamienKontrolki(first, skipped, false);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(skipped->isEnabled());
    // Makes skipped visible and enabled again, so SelectNext can land on it.
    skipped->setEnabled(true);
    skipped->setVisible(true);

    // From first: with the third argument true, the ClickFocus control is passed over and focus
    // reaches last; with it false, focus stops on skipped. With the second argument false, focus
    // goes the other way and wraps from first to last.
    form.SelectNext(first, true, true);
    EXPECT_EQ(form.focusWidget(), last);
    form.SelectNext(first, true, false);
    EXPECT_EQ(form.focusWidget(), skipped);
    form.SelectNext(first, false, true);
    EXPECT_EQ(form.focusWidget(), last);
}

} // namespace
