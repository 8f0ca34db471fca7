/*
 * Tests the column-definition feature at two levels. One level is TColumnsDefineModel and
 * BuildColumnList on their own; the other is the modal TFColumnsDefine dialog opened through the
 * grid. The model splits the criteria into a chosen list, which follows the grid's columns, and an
 * available list kept in text order. It moves, adds and removes entries and offers the statistic
 * functions that every selected entry shares. CheckOk refuses choices that are too small for the
 * frozen columns. The dialog tests start their checks from zero-time timers, so they run inside
 * the modal loop. They cover the enabled actions, focus-dependent moves, drag scrolling and the
 * panel width kept by the layout store.
 */
#include "Grid/PmGridTestSupport.h"

#include "Core/PmExcept.h"
#include "Ui/Grid/PmDBGridEhActions.h"
#include "Ui/Grid/PmDBGridEhColumnsDefineForm.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Controls/PmNmEd.h"
#include "Ui/Controls/PmPanel.h"
#include "Ui/Storage/PmFormStore.h"
#include "Ui/PmUiTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A grid over Nr, Nazwa and Kwota with criteria for these three and Uwagi
// (a field the grid has no column for); Nazwa offers no statistic, Nr only
// the sum, Kwota the sum and the average.
struct ColumnsFixture
{
    // Every criterion is added before the grid takes the list. The statistic option lets the model
    // offer summary functions.
    ColumnsFixture()
    {
        AddCriterion("Nr", "Numer", tpInteger, TPmStatisticKindFlag::skSum);
        AddCriterion("Nazwa", "Nazwa pozycji", tpString, {});
        AddCriterion("Kwota", "Kwota", tpFloat,
                     TPmStatisticKinds(TPmStatisticKindFlag::skSum) | TPmStatisticKindFlag::skAvg);
        AddCriterion("Uwagi", "Uwagi", tpString, {});
        shown.grid.SetColumnsDef(&criteria);
        shown.grid.SetColumnsDefOptions(cdoStatisticEnabled);
    }

    // The criterion name is read as UTF-8, so Polish letters survive. The field name is read as
    // Latin-1, which is enough for plain ASCII names.
    void AddCriterion(const char *field, const char *name, TPmTypPola type, TPmStatisticKinds functions)
    {
        TPmDaneKryterium *criterion = criteria.ListaKryteriow()->Add();
        criterion->SetNazwaPola(QString::fromLatin1(field));
        criterion->SetTypPola(type);
        criterion->SetNazwaKryterium(QString::fromUtf8(name));
        criterion->SetStatisticFunctions(functions);
    }

    // Reduces a column list to its display texts, so a whole list can be compared in one
    // expectation.
    QStringList Texts(const TColumnList &list) const
    {
        QStringList texts;
        for (const TColumnListEntry &entry : list)
            texts.append(entry.Text);
        return texts;
    }

    // Members are destroyed in reverse order of declaration. This destroys the grid in shown
    // before the criteria it points to.
    TPmDaneKryteriow criteria;
    ShownPmGrid shown{3};
};

// An empty string means CheckOk accepted the choice; otherwise the text of the PmException is
// returned.
QString RefusalOf(const TColumnsDefineModel &model)
{
    try {
        model.CheckOk();
        return QString();
    } catch (const PmException &e) {
        return e.Message();
    }
}

} // namespace

TEST(ColumnsDefineModel, OpensWithTheGridsColumnsChosenAndTheOtherCriteriaAvailable)
{
    ColumnsFixture f;
    // Brak has no criterion, yet it appears among the chosen entries under its field name. Uwagi
    // is the only criterion left over as available.
    f.shown.grid.Columns()->Add()->SetFieldName(QStringLiteral("Brak"));
    TColumnsDefineModel model;
    model.Open(f.shown.grid);
    EXPECT_EQ(f.Texts(model.Chosen()), (QStringList{"Numer", "Nazwa pozycji", "Kwota", "Brak"}));
    EXPECT_EQ(f.Texts(model.Available()), QStringList{"Uwagi"});
}

struct OkCase
{
    // name becomes the test name's suffix; chosen says how many available entries to add back.
    // frozenLeft and frozenRight are set on the model, and refusal is the expected message, empty
    // when CheckOk should pass.
    const char *name;
    int chosen;
    int frozenLeft;
    int frozenRight;
    const char *refusal;
};

class ColumnsDefineOk : public ::testing::TestWithParam<OkCase>
{
};

TEST_P(ColumnsDefineOk, RefusesTooFewColumnsForTheFrozenOnes)
{
    const OkCase &c = GetParam();
    ColumnsFixture f;
    TColumnsDefineModel model;
    model.Open(f.shown.grid);
    // Removing the three grid columns leaves nothing chosen and all four criteria available.
    model.Remove({0, 1, 2});
    // The first c.chosen entries of the text-sorted available list are inserted at row 0.
    model.Add(c.chosen == 0 ? QList<int>{} : QList<int>{0, 1, 2, 3}.mid(0, c.chosen), 0);
    model.FrozenLeft = c.frozenLeft;
    model.FrozenRight = c.frozenRight;
    EXPECT_EQ(RefusalOf(model), QString::fromUtf8(c.refusal));
}

// The cases put the minimum at frozen left plus frozen right plus one. With one frozen column on
// each side, two chosen entries are refused with "3" in the message and three pass. With no frozen
// columns, one entry is enough, but zero is always refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnsDefineOk,
    ::testing::Values(OkCase{"NoColumn", 0, 0, 0, "W tabeli musi być wybrana co najmniej jedna kolumna."},
                      OkCase{"TwoForTwoFrozen", 2, 1, 1, "Minimalna ilość kolumn wybranych w tabeli to: 3."},
                      OkCase{"ThreeForTwoFrozen", 3, 1, 1, ""}, OkCase{"OneUnfrozen", 1, 0, 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ColumnsDefineModel, AColumnWithoutCriterionIsDiscardedWhenRemoved)
{
    ColumnsFixture f;
    f.shown.grid.Columns()->Add()->SetFieldName(QStringLiteral("Brak"));
    TColumnsDefineModel model;
    model.Open(f.shown.grid);
    // Nazwa pozycji returns to the available list, but Brak has no criterion and simply
    // disappears.
    model.Remove({1, 3});
    EXPECT_EQ(f.Texts(model.Chosen()), (QStringList{"Numer", "Kwota"}));
    EXPECT_EQ(f.Texts(model.Available()), (QStringList{"Nazwa pozycji", "Uwagi"}));
    model.RemoveAll();
    // The available list is re-sorted by text rather than appended, so Kwota comes first.
    EXPECT_EQ(f.Texts(model.Available()), (QStringList{"Kwota", "Nazwa pozycji", "Numer", "Uwagi"}));
}

TEST(ColumnsDefineModel, OffersTheFunctionsEverySelectedColumnOffers)
{
    ColumnsFixture f;
    TColumnsDefineModel model;
    model.Open(f.shown.grid);
    // The items are "< Brak >" plus the functions that every selected row allows. Rows 0 (Nr, sum
    // only) and 2 (Kwota, sum and average) share only Suma.
    EXPECT_EQ(model.SummaryItems({0, 2}), (QStringList{"< Brak >", "Suma"}));
    EXPECT_EQ(model.SummaryItems({2}), (QStringList{"< Brak >", "Suma", "Średnia"}));

    model.ChooseSummary({0}, QStringLiteral("Suma"));
    // Once row 0 has Suma and row 2 has none, the selection disagrees. It then shows "< Różne >",
    // and that entry is added to the end of the items.
    EXPECT_EQ(model.SummaryText({0, 2}), QStringLiteral("< Różne >"));
    EXPECT_EQ(model.SummaryItems({0, 2}).last(), QStringLiteral("< Różne >"));
    // Choosing "< Różne >" leaves each row's own kind as it was, rather than setting a common one.
    model.ChooseSummary({0, 2}, QStringLiteral("< Różne >"));
    EXPECT_EQ(model.Chosen().at(0).Data->StatisticKind, skSum);
    EXPECT_EQ(model.Chosen().at(2).Data->StatisticKind, skNone);
    EXPECT_EQ(model.SummaryText({}), QStringLiteral("< Brak >"));
    // A name outside the offered functions raises PmException naming that function.
    try {
        model.ChooseSummary({0}, QStringLiteral("Mediana"));
        FAIL() << "unknown function";
    } catch (const PmException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nie znaleziono funkcji: Mediana"));
    }
}

struct MoveCase
{
    // rows are the selection. up and down are the expected CanMoveUp and CanMoveDown results, and
    // afterUp is the chosen order after MoveUp, joined with commas.
    const char *name;
    QList<int> rows;
    bool up;
    bool down;
    const char *afterUp;
};

class ColumnsDefineMove : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(ColumnsDefineMove, MovesOnlyAContiguousBlockAwayFromItsEdge)
{
    const MoveCase &c = GetParam();
    ColumnsFixture f;
    // A fourth column, Uwagi, leaves room for a block both above and below.
    f.shown.grid.Columns()->Add()->SetFieldName(QStringLiteral("Uwagi"));
    TColumnsDefineModel model;
    model.Open(f.shown.grid);
    EXPECT_EQ(model.CanMoveUp(c.rows), c.up);
    EXPECT_EQ(model.CanMoveDown(c.rows), c.down);
    model.MoveUp(c.rows);
    EXPECT_EQ(f.Texts(model.Chosen()).join(QLatin1Char(',')), QString::fromUtf8(c.afterUp));
}

// A block can only move if it is contiguous and not already at the edge in that direction. The
// MoveUp calls in AtTheTop and Broken are refused, so they leave the opened order unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnsDefineMove,
    ::testing::Values(MoveCase{"Block", {1, 2}, true, true, "Nazwa pozycji,Kwota,Numer,Uwagi"},
                      MoveCase{"AtTheTop", {0, 1}, false, true, "Numer,Nazwa pozycji,Kwota,Uwagi"},
                      MoveCase{"AtTheBottom", {2, 3}, true, false, "Numer,Kwota,Uwagi,Nazwa pozycji"},
                      MoveCase{"Broken", {0, 2}, false, false, "Numer,Nazwa pozycji,Kwota,Uwagi"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ColumnsDefineModel, ABlockDroppedLowerLandsAboveTheDropRow)
{
    ColumnsFixture f;
    f.shown.grid.Columns()->Add()->SetFieldName(QStringLiteral("Uwagi"));
    TColumnsDefineModel model;
    model.Open(f.shown.grid);
    // Rows 0 and 1 are taken out and reinserted above the row that was 3 (Uwagi). After the
    // removal that row sits at index 1, so the block lands at rows 1 and 2, which MoveTo returns.
    EXPECT_EQ(model.MoveTo({0, 1}, 3), (QList<int>{1, 2}));
    EXPECT_EQ(f.Texts(model.Chosen()).join(QLatin1Char(',')), QStringLiteral("Kwota,Numer,Nazwa pozycji,Uwagi"));
}

TEST(ColumnsDefineModel, DefaultsComeFirstInTheirOrderInDesignState)
{
    ColumnsFixture f;
    TColumnListSource source;
    source.Criteria = &f.criteria;
    source.DefaultColumns = {QStringLiteral("Kwota"), QStringLiteral("Nr")};
    source.DesignState = true;
    TColumnList list;
    BuildColumnList(source, f.shown.grid, list);
    // In design state the default columns lead, in their own order (Kwota and then Nr, shown as
    // Numer). The other criteria follow in criteria order.
    EXPECT_EQ(f.Texts(list), (QStringList{"Kwota", "Numer", "Nazwa pozycji", "Uwagi"}));
}

// ---------------------------------------------------------------- the dialog

namespace {

// Runs the check while the modal dialog is open, then closes it.
void WhileModal(const std::function<void(TFColumnsDefine &)> &work)
{
    // The timer is queued before the caller blocks in the dialog's modal loop, so it fires while
    // the dialog is the active modal widget. work is captured by value, so it outlives the
    // caller's argument. A failed ASSERT_NE only returns from this lambda.
    QTimer::singleShot(0, [work] {
        auto *dialog = qobject_cast<TFColumnsDefine *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        work(*dialog);
    });
}

void AnswerMessage(QString &shown)
{
    // This must be queued just before the call that opens the message box. shown is captured by
    // reference, so the string has to outlive the box. If no message box is active when the timer
    // fires, nothing is recorded.
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
}

} // namespace

TEST(FColumnsDefine, OkRefusesWithoutColumnsAndAppliesTheChoice)
{
    ColumnsFixture f;
    QString refusal;
    bool stayedOpen = false;
    WhileModal([&](TFColumnsDefine &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Definiowanie kolumn"));
        EXPECT_EQ(dialog.LBWybrane()->count(), 3);
        dialog.ActionByName(QStringLiteral("AUsunCalosc"))->trigger();
        EXPECT_EQ(dialog.LBWybrane()->count(), 0);
        EXPECT_EQ(dialog.LBDostepne()->count(), 4);
        AnswerMessage(refusal);
        // The refusal leaves the dialog open, so the checks after it still act on the same dialog.
        dialog.ActionByName(QStringLiteral("AOk"))->trigger();
        stayedOpen = dialog.isVisible();
        // The available list is text-sorted, so after Remove All, item 0 is Kwota and item 3 is
        // Uwagi.
        dialog.LBDostepne()->item(0)->setSelected(true); // Kwota
        dialog.LBDostepne()->item(3)->setSelected(true); // Uwagi
        dialog.ActionByName(QStringLiteral("ADodaj"))->trigger();
        dialog.LBWybrane()->item(0)->setSelected(true);
        // Emitting the signal directly acts as if the user had picked Suma for the selected first
        // entry.
        dialog.CBPodsumowanie()->textActivated(QStringLiteral("Suma"));
        dialog.ActionByName(QStringLiteral("AOk"))->trigger();
    });
    // DefineColumns blocks until the queued work closes the dialog. Only then are the refusal and
    // the applied columns checked.
    f.shown.grid.DefineColumns(0);
    EXPECT_EQ(refusal, QStringLiteral("W tabeli musi być wybrana co najmniej jedna kolumna."));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(f.shown.grid.Columns()->Count(), 2);
    EXPECT_EQ(f.shown.grid.Columns()->Items(0)->FieldName(), QStringLiteral("Kwota"));
    EXPECT_EQ(f.shown.grid.Columns()->Items(0)->StatisticKind(), skSum);
    EXPECT_EQ(f.shown.grid.Columns()->Items(1)->FieldName(), QStringLiteral("Uwagi"));
}

TEST(FColumnsDefine, EnablesWhatTheSelectionAllows)
{
    ColumnsFixture f;
    TFColumnsDefine dialog(f.shown.grid);
    dialog.Open();
    const auto enabled = [&dialog](const char *name) {
        return dialog.ActionByName(QString::fromLatin1(name))->isEnabled();
    };
    EXPECT_FALSE(enabled("AUsun"));
    EXPECT_FALSE(enabled("ADodaj"));
    EXPECT_TRUE(enabled("AUsunCalosc"));
    // Rows 0 and 2 are not contiguous, so no move is allowed. They share only the sum, so the
    // average function is off.
    dialog.LBWybrane()->item(0)->setSelected(true);
    dialog.LBWybrane()->item(2)->setSelected(true);
    EXPECT_TRUE(enabled("AUsun"));
    EXPECT_FALSE(enabled("APrzeniesWGore"));
    EXPECT_FALSE(enabled("APrzeniesWDol"));
    EXPECT_TRUE(enabled("AFunkcjaSuma"));
    EXPECT_FALSE(enabled("AFunkcjaSrednia"));
    EXPECT_TRUE(enabled("AFunkcjaBrak"));
    EXPECT_EQ(dialog.CBPodsumowanie()->currentText(), QStringLiteral("< Brak >"));
    // Triggering a function action also updates the summary box and checks the action, which keeps
    // the two in step.
    dialog.ActionByName(QStringLiteral("AFunkcjaSuma"))->trigger();
    EXPECT_EQ(dialog.CBPodsumowanie()->currentText(), QStringLiteral("Suma"));
    EXPECT_TRUE(dialog.ActionByName(QStringLiteral("AFunkcjaSuma"))->isChecked());
}

// The controls carry their names; the alignment boxes set the alignments
// of the selected entries.
TEST(FColumnsDefine, TheControlsCarryTheirNamesAndTheAlignmentBoxesAlign)
{
    ColumnsFixture f;
    TFColumnsDefine dialog(f.shown.grid);
    // findChild searches the dialog's whole object tree by object name.
    for (const char *name : {"PWybrane", "LBWybrane", "PMWybrane", "CBColors", "CBAlign", "CBTAlign", "CBPodsumowanie",
                             "PDostepne", "LBDostepne", "PDodatki", "NEKolumnyStaleLewa", "NEKolumnyStalePrawa",
                             "ALAkcje", "TDragAndDrop"})
        EXPECT_NE(dialog.findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(dialog.NEKolumnyStaleLewa()->parentWidget(), dialog.PDodatki());
    EXPECT_EQ(dialog.NEKolumnyStalePrawa()->parentWidget(), dialog.PDodatki());

    dialog.Open();
    dialog.LBWybrane()->item(1)->setSelected(true);
    // As the expectations show, index 1 of the alignment box gives right justification. Index 0 of
    // the title alignment box gives left justification.
    Q_EMIT dialog.CBAlign()->activated(1);
    Q_EMIT dialog.CBTAlign()->activated(0);
    const TColumnData &data = *dialog.Model().Chosen().at(1).Data;
    EXPECT_EQ(data.Alignment, taRightJustify);
    EXPECT_EQ(data.TitleAlignment, taLeftJustify);
}

TEST(PmDbGridEhColumnsDefineAction, IsAvailableOnlyForAGridWithCriteria)
{
    ColumnsFixture f;
    TPmActionList list;
    TPmDbGridEhColumnsDefineAction action;
    action.SetActionList(&list);
    EXPECT_EQ(action.text(), QStringLiteral("Kolumny..."));
    action.Process()->SetGrid(&f.shown.grid);
    action.Update();
    EXPECT_TRUE(action.isEnabled());
    // Without criteria the action disables itself on the next Update.
    f.shown.grid.SetColumnsDef(nullptr);
    action.Update();
    EXPECT_FALSE(action.isEnabled());
    TDBGridEh plain;
    TPmDbGridEhColumnsDefineProcess process;
    // The process raises EInvalidCast when its target is a plain TDBGridEh rather than the Pm
    // grid.
    EXPECT_THROW(process.ExecuteTarget(&plain), EInvalidCast);
}


TEST(ColumnsDefineModel, InDesignStateTheMastersCriteriaComeFirstLessTheIgnoredOnes)
{
    ColumnsFixture f;
    TPmDaneKryteriow master;
    for (const char *field : {"Id", "Opis"}) {
        TPmDaneKryterium *criterion = master.ListaKryteriow()->Add();
        criterion->SetNazwaPola(QString::fromLatin1(field));
        criterion->SetNazwaKryterium(QString::fromLatin1(field).toUpper());
    }
    // The master's criteria are merged into the list, minus any whose field is listed as ignored.
    // Here that drops Opis, leaving only ID.
    f.criteria.SetMasterData(&master);
    f.criteria.KryteriaIgnorowane()->Add(QStringLiteral("Opis"));
    TColumnListSource source;
    source.Criteria = &f.criteria;
    TColumnList list;
    BuildColumnList(source, f.shown.grid, list);
    // The criteria list their master's criteria after their own.
    EXPECT_EQ(f.Texts(list), (QStringList{"Numer", "Nazwa pozycji", "Kwota", "Uwagi", "ID"}));
    source.DesignState = true;
    BuildColumnList(source, f.shown.grid, list);
    // In design state the master's criteria move from the end to the front.
    EXPECT_EQ(f.Texts(list), (QStringList{"ID", "Numer", "Nazwa pozycji", "Kwota", "Uwagi"}));
}

TEST(ColumnsDefineModel, KeepsTheAvailableListInTheOrderOfItsTextsInEveryState)
{
    ColumnsFixture f;
    // These texts test the sort order: a lower-case first letter and Polish letters with
    // diacritics.
    f.AddCriterion("Zeton", "Żeton", tpString, {});
    f.AddCriterion("Cma", "Ćma", tpString, {});
    f.AddCriterion("Adres", "adres", tpString, {});
    f.shown.grid.SetDefaultColumns({QStringLiteral("Nazwa")});
    TColumnsDefineModel model;

    model.Open(f.shown.grid);
    // The expectations show a case-insensitive order that places Ć after C and Ż after the Latin
    // letters.
    EXPECT_EQ(f.Texts(model.Available()), (QStringList{"adres", "Ćma", "Uwagi", "Żeton"}));
    model.Remove({0});
    EXPECT_EQ(f.Texts(model.Available()), (QStringList{"adres", "Ćma", "Numer", "Uwagi", "Żeton"}));
    // Rows 1 and 4 of the available list are Ćma and Żeton. Afterwards the list stays sorted.
    model.Add({1, 4}, 0);
    EXPECT_EQ(f.Texts(model.Available()), (QStringList{"adres", "Numer", "Uwagi"}));
    // Defaults resets the chosen list to the grid's default columns and returns everything else to
    // the sorted available list.
    model.Defaults();
    EXPECT_EQ(f.Texts(model.Chosen()), QStringList{"Nazwa pozycji"});
    EXPECT_EQ(f.Texts(model.Available()), (QStringList{"adres", "Ćma", "Kwota", "Numer", "Uwagi", "Żeton"}));
}

namespace {

QStringList ListTexts(const QListWidget &list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts.append(list.item(row)->text());
    return texts;
}

// The dialog of the fixture's grid, shown and active.
struct ShownColumnsDialog
{
    // Open fills the lists before showing. The wait for activation matters because focus changes
    // and key clicks only reach an active window.
    explicit ShownColumnsDialog(ColumnsFixture &f) : dialog(f.shown.grid)
    {
        dialog.Open();
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    TPmAction *Action(const char *name) const { return dialog.ActionByName(QString::fromLatin1(name)); }

    TFColumnsDefine dialog;
};

} // namespace

TEST(FColumnsDefine, MovesOnlyWhileTheChosenListHasTheFocusAndTheIdleUpdateSaysSo)
{
    ColumnsFixture f;
    ShownColumnsDialog shown(f);
    TFColumnsDefine &dialog = shown.dialog;
    const QStringList opened = ListTexts(*dialog.LBWybrane());
    // A selected row in the chosen list is not enough: the moves also need that list to have the
    // focus.
    dialog.LBWybrane()->setCurrentRow(1);
    dialog.LBDostepne()->setFocus();
    dialog.UpdateActions();
    EXPECT_FALSE(shown.Action("APrzeniesWGore")->isEnabled());
    EXPECT_FALSE(shown.Action("APrzeniesWDol")->isEnabled());

    // Neither the key press on the other list nor the trigger of the disabled action may reorder
    // the chosen list.
    QTest::keyClick(dialog.LBDostepne(), Qt::Key_Up, Qt::ControlModifier);
    shown.Action("APrzeniesWGore")->trigger();
    EXPECT_EQ(ListTexts(*dialog.LBWybrane()), opened);

    // Nothing but the focus changes: the idle update enables the moves.
    dialog.LBWybrane()->setFocus();
    // Nothing calls UpdateActions here, so the moves turn on only once the dialog's idle update
    // notices the focus. The wait allows up to 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.Action("APrzeniesWGore")->isEnabled(); }, 2000));
    EXPECT_TRUE(shown.Action("APrzeniesWDol")->isEnabled());
    // Ctrl+Up moves row 1 to the top. Two Ctrl+Down presses then carry Nazwa pozycji down to the
    // end.
    QTest::keyClick(dialog.LBWybrane(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ListTexts(*dialog.LBWybrane()), (QStringList{"Nazwa pozycji", "Numer", "Kwota"}));
    QTest::keyClick(dialog.LBWybrane(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(dialog.LBWybrane(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ListTexts(*dialog.LBWybrane()), (QStringList{"Numer", "Kwota", "Nazwa pozycji"}));
}

TEST(FColumnsDefine, ScrollsTheChosenListEvery40msWhileEntriesAreDraggedAboveOrBelowIt)
{
    ColumnsFixture f;
    // Forty extra columns make the chosen list tall enough to need a scroll bar.
    for (int index = 1; index <= 40; ++index) {
        const QByteArray field = "Pole" + QByteArray::number(index);
        f.AddCriterion(field.constData(), field.constData(), tpString, {});
        f.shown.grid.Columns()->Add()->SetFieldName(QString::fromLatin1(field));
    }
    ShownColumnsDialog shown(f);
    TFColumnsDefine &dialog = shown.dialog;
    QScrollBar *rows = dialog.LBWybrane()->verticalScrollBar();
    ASSERT_GT(rows->maximum(), 3);
    rows->setValue(2);
    // The two points lie 40 pixels above the list's top and 5 pixels below its bottom, in screen
    // coordinates.
    const int aboveTheLabel = ControlScreenY(dialog.LBWybrane(), 0) - 40;
    const int belowTheList = ControlScreenY(dialog.LBWybrane(), dialog.LBWybrane()->height()) + 5;

    // A drag above the list starts the 40 ms timer, which scrolls up until it reaches 0. A drag
    // below scrolls down.
    dialog.DragOver(dialog.LBDostepne(), aboveTheLabel);
    EXPECT_TRUE(dialog.TDragAndDrop().isActive());
    EXPECT_EQ(dialog.TDragAndDrop().interval(), 40);
    EXPECT_TRUE(QTest::qWaitFor([rows] { return rows->value() == 0; }, 2000));
    dialog.DragOver(dialog.LBDostepne(), belowTheList);
    EXPECT_TRUE(QTest::qWaitFor([rows] { return rows->value() >= 3; }, 2000));

    dialog.DragLeft();
    EXPECT_FALSE(dialog.TDragAndDrop().isActive());
    const int kept = rows->value();
    // Once the drag has left, hovering over the dialog itself does not restart scrolling. Waiting
    // 150 ms spans several 40 ms ticks, and the value stays put.
    dialog.DragOver(&dialog, aboveTheLabel);
    QTest::qWait(150);
    EXPECT_EQ(rows->value(), kept);
}

TEST(FColumnsDefine, ThePanelsWidthComesBackWhenTheDialogOpensAgain)
{
    ColumnsFixture f;
    TPmCustomStoreHost host;
    TPmFormStore formStore;
    formStore.SetSection(QStringLiteral("Main"));
    formStore.SetStoreHost(&host);
    // With a form-store layout store, the dialog's sizes are written to and read from the host
    // under their own section.
    f.shown.grid.SetLayoutStoreClass(&TPmFormStoreDbGridEh::staticMetaObject);
    static_cast<TPmFormStoreDbGridEh *>(f.shown.grid.LayoutStore())->SetStoreObject(&formStore);
    int opened = 0;
    int dragged = 0;
    WhileModal([&](TFColumnsDefine &dialog) {
        opened = dialog.PWybrane()->width();
        auto *splitter = dialog.findChild<QSplitter *>();
        const QList<int> sizes = splitter->sizes();
        // Moves 60 pixels from the right pane to the left, so the chosen panel grows.
        splitter->setSizes({sizes.at(0) + 60, sizes.at(1) - 60});
        dragged = dialog.PWybrane()->width();
        dialog.reject();
    });
    f.shown.grid.DefineColumns(0);
    EXPECT_GT(dragged, opened);
    // The width is stored as "PWybrane.Width=<pixels>" in the PmDbGridEhColumnsDefine section when
    // the dialog closes, even when it is rejected.
    EXPECT_TRUE(host.ReadSection(QStringLiteral("PmDbGridEhColumnsDefine"))
                    .contains(QStringLiteral("PWybrane.Width=%1").arg(dragged)));

    int reopened = 0;
    WhileModal([&](TFColumnsDefine &dialog) {
        reopened = dialog.PWybrane()->width();
        dialog.reject();
    });
    f.shown.grid.DefineColumns(0);
    EXPECT_EQ(reopened, dragged);
}
