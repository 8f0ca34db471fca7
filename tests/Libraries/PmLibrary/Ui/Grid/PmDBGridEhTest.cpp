/*
 * Tests TPmDBGridEh on its own. Most tests use a ShownPmGrid with the columns Nr, Nazwa and Kwota
 * over the given number of records. The cases cover restoring the record position after nested
 * update brackets, notifying listeners, rebuilding columns from lists or criteria, statistic
 * footers, and recovering when memory runs out during a column change. They also cover sort-marker
 * order expressions, collapsed calls, postponed selection events, in-place search through display
 * formatting, and the shared style's colours. The rest covers hint delegates, the shared grid
 * center's corner menu, old property names, criterion object preparators, picture drawing and the
 * in-place editor's length limit.
 */
#include "Grid/PmGridTestSupport.h"

#include "Core/PmClasses.h"
#include "Data/PmDataSetUtils.h"
#include "DbWidgets/DataSetTableModel.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/ErrorReport/PmErrorForm.h"
#include "Ui/Grid/PmDBGridEhActions.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/PmUiTexts.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// ---------------------------------------------------------------- record position

struct RecordPosCase
{
    // rowFromTop is the current row's distance below the top row before the brackets, offset goes
    // to the outer Begin, and restoredRowFromTop is the distance expected afterwards.
    const char *name;
    int rowFromTop;
    int offset;
    int restoredRowFromTop;
};

class PmDBGridEhRecordPos : public ::testing::TestWithParam<RecordPosCase>
{
};

// Two nested brackets around an operation that scrolled the grid: the first
// end only counts down, the second brings the record back to its row.
TEST_P(PmDBGridEhRecordPos, BringsTheRecordBackToItsRowBelowTheTop)
{
    const RecordPosCase &c = GetParam();
    ShownPmGrid shown(100);
    TPmDBGridEh &grid = shown.grid;
    shown.table->SetRecNo(50);
    // Record 50 sits in row 49. A top row of 49 - rowFromTop puts it rowFromTop rows below the
    // top, e.g. row 46 for a distance of 3.
    grid.SetTopRow(49 - c.rowFromTop);
    ASSERT_EQ(grid.CurrentRow() - grid.TopRow(), c.rowFromTop);

    // The outer bracket carries the offset and the inner one none. The inner End leaves the top
    // row at 0, and only the outer End restores the position.
    DataSetRecordPosUpdateBegin(shown.table.get(), c.offset);
    DataSetRecordPosUpdateBegin(shown.table.get());
    grid.SetTopRow(0);
    DataSetRecordPosUpdateEnd(shown.table.get());
    EXPECT_EQ(grid.TopRow(), 0);
    DataSetRecordPosUpdateEnd(shown.table.get());

    EXPECT_EQ(grid.CurrentRow() - grid.TopRow(), c.restoredRowFromTop);
    EXPECT_EQ(shown.table->RecNo(), 50);
}

// With a distance of 3, offset 0 keeps 3 and -1 gives 2. On the top row, -1 gives 1 instead of -1.
// An offset of +2, which would give 5, is dropped and 3 stays.
INSTANTIATE_TEST_SUITE_P(Cases, PmDBGridEhRecordPos,
                         ::testing::Values(RecordPosCase{"WithoutOffset", 3, 0, 3},
                                           RecordPosCase{"NegativeOffsetOnTheTopRowTurns", 0, -1, 1},
                                           RecordPosCase{"NegativeOffsetBelowTheTop", 3, -1, 2},
                                           RecordPosCase{"PositiveOffsetAboveTheLastRowIsDropped", 3, 2, 3}),
                         [](const ::testing::TestParamInfo<RecordPosCase> &info) { return std::string(info.param.name); });

TEST(PmDBGridEh, TellsItsListenersWhenItsDataSetOpensOrCloses)
{
    ShownPmGrid shown(3);
    QStringList messages;
    const IntfPtr<TPmObserverNotifierImplementor> listener(new TPmObserverNotifierImplementor(
        [&messages](TObject *, QObject *, const QString &message, const IntfPtr<IInterface> &) {
            messages.append(message);
        }));
    TPmClassHelper::ObserverListenerAdd(&shown.grid, listener.get());

    // Closing and then opening the table gives one DataLinkActiveChanged each, two in all.
    shown.table->Close();
    shown.table->Open();

    EXPECT_EQ(messages, QStringList({DataLinkActiveChanged, DataLinkActiveChanged}));
    // The listener is removed before it and the captured list go out of scope.
    TPmClassHelper::ObserverListenerRemove(&shown.grid, listener.get());
}

// ---------------------------------------------------------------- columns

struct ChangeColumnsCase
{
    const char *name;
    bool addNotFound;
    bool deleteNotSaved;
    const char *columns;
};

class PmDBGridEhChangeColumns : public ::testing::TestWithParam<ChangeColumnsCase>
{
};

// The title caption is the field name in upper case, so the columns that took their data show as
// "KWOTA", "NR" or "BRAK".
std::shared_ptr<TColumnData> ColumnDataOf(const QString &fieldName, int size)
{
    auto data = std::make_shared<TColumnData>();
    data->FieldName = fieldName;
    data->TitleCaption = fieldName.toUpper();
    data->Size = size;
    return data;
}

TEST_P(PmDBGridEhChangeColumns, PutsTheListedColumnsFirstInListOrder)
{
    const ChangeColumnsCase &c = GetParam();
    ShownPmGrid shown(3);
    TPmDBGridEh &grid = shown.grid;
    // One frozen column is set first, and the test checks that rebuilding the columns does not
    // change it.
    grid.SetFrozenCols(1);
    // Pusty has no column data, and Brak is not among the grid's fields. Kwota's size 90 and Nr's
    // size 10 differ from their current width 64.
    const TColumnList list = {{QStringLiteral("Kwota"), ColumnDataOf(QStringLiteral("Kwota"), 90)},
                              {QStringLiteral("Pusty"), nullptr},
                              {QStringLiteral("Brak"), ColumnDataOf(QStringLiteral("Brak"), 33)},
                              {QStringLiteral("Nr"), ColumnDataOf(QStringLiteral("Nr"), 10)}};

    grid.ChangeColumns(list, c.addNotFound, false, false, c.deleteNotSaved);

    QStringList columns;
    for (int index = 0; index < grid.Columns()->Count(); ++index) {
        const TPmDBGridColumnEh *column = grid.Columns()->Items(index);
        columns.append(QStringLiteral("%1:%2").arg(column->Title().Caption()).arg(column->Width()));
    }
    // In every case the listed columns come first in list order and keep their width 64, not the
    // list's sizes, while Pusty is left out. Brak appears, at its size 33, only when missing
    // columns are added. Nazwa, which is not listed, stays last unless unsaved columns are
    // deleted.
    EXPECT_EQ(columns.join(QLatin1Char(',')), QString::fromLatin1(c.columns));
    EXPECT_EQ(grid.FrozenCols(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PmDBGridEhChangeColumns,
    ::testing::Values(ChangeColumnsCase{"AddAndDelete", true, true, "KWOTA:64,BRAK:33,NR:64"},
                      ChangeColumnsCase{"DeleteOnly", false, true, "KWOTA:64,NR:64"},
                      ChangeColumnsCase{"AddOnly", true, false, "KWOTA:64,BRAK:33,NR:64,Nazwa:64"},
                      ChangeColumnsCase{"Neither", false, false, "KWOTA:64,NR:64,Nazwa:64"}),
    [](const ::testing::TestParamInfo<ChangeColumnsCase> &info) { return std::string(info.param.name); });

TEST(PmDBGridEh, AStatisticMakesTheFooterAStaticTextWithTooltips)
{
    ShownPmGrid shown(3);
    TPmDBGridColumnEh *column = shown.grid.Columns()->Items(2);

    // Choosing a sum turns the footer into right-aligned static text with tooltips. Setting skNone
    // turns both back off.
    column->SetStatisticKind(skSum);
    EXPECT_EQ(column->Footer().ValueType(), fvtStaticText);
    EXPECT_TRUE(column->Footer().ToolTips());
    EXPECT_EQ(column->Footer().Alignment(), taRightJustify);
    EXPECT_TRUE(shown.grid.HasStatistic());

    column->Footer().SetValue(QStringLiteral("12,50"));
    // ClearFooterValue empties the value of a statistic footer.
    shown.grid.ClearFooterValue();
    EXPECT_EQ(column->Footer().Value(), QString());

    column->SetStatisticKind(skNone);
    EXPECT_EQ(column->Footer().ValueType(), fvtNon);
    EXPECT_FALSE(column->Footer().ToolTips());
    EXPECT_FALSE(shown.grid.HasStatistic());
}

// ---------------------------------------------------------------- memory running out

// A grid whose footer sums the calculated column Podwojona (twice Kwota),
// with a frozen column and fitted widths. While `failing` is set, reading
// the column fails to allocate, as it does where the memory has run out:
// the grid reads it as it lays its columns out, from a cleanup of the
// change. The memory comes back as the error is reported.
struct GridShortOfMemory
{
    GridShortOfMemory()
    {
        table->GetFieldDefs().Add(QStringLiteral("Nr"), ftInteger);
        table->GetFieldDefs().Add(QStringLiteral("Kwota"), ftCurrency);
        for (const FieldDef &def : table->GetFieldDefs().List())
            def.CreateField(*table);
        // The calculated field is created after the stored fields and before the dataset is
        // created.
        table->CreateField(QStringLiteral("Podwojona"), ftCurrency, 0, fkCalculated);
        table->CreateDataSet();
        table->FieldByName(QStringLiteral("Podwojona"))->SetDisplayFormat(QStringLiteral(",0.00"));
        // FailWhileShort runs before the calculation, so every calculation of Podwojona throws
        // bad_alloc while failing is set.
        table->OnCalcFields = [this](DataSet &dataSet) {
            FailWhileShort();
            dataSet.FieldByName(QStringLiteral("Podwojona"))
                ->SetAsCurrency(dataSet.FieldByName(QStringLiteral("Kwota"))->AsCurrency() * 2);
        };
        for (int nr = 1; nr <= 3; ++nr) {
            table->Append();
            table->FieldByName(QStringLiteral("Nr"))->SetAsInteger(nr);
            // Kwota holds 1, 2 and 3, so Podwojona holds 2, 4 and 6, and the footer sum is 12,
            // shown as "12,00".
            table->FieldByName(QStringLiteral("Kwota"))->SetAsCurrency(Currency::FromDouble(nr));
            table->Post();
        }
        source.SetDataSet(table.get());
        grid.resize(500, 300);
        for (const char *name : {"Nr", "Kwota", "Podwojona"})
            grid.Columns()->Add()->SetFieldName(QString::fromLatin1(name));
        grid.SetFooterRowCount(1);
        grid.Columns()->Items(2)->Footer().SetValueType(fvtSum);
        grid.SetFrozenCols(1);
        grid.SetAutoFitColWidths(true);
        // The data source is bound last, after the footer, the frozen column and fitted widths are
        // set, so the grid lays out columns with all of them in place.
        grid.SetDataSource(&source);
        grid.show();
    }

    void FailWhileShort() const
    {
        if (failing)
            throw std::bad_alloc();
    }

    // The columns' fields as the grid shows them, with the sum of the
    // calculated one.
    QString Shown() const
    {
        QStringList shown;
        for (int section = 0; section < grid.Model()->columnCount(); ++section)
            shown.append(grid.Model()->headerData(section, Qt::Horizontal).toString());
        // The footer is found by field name, so the sum stays checkable after the columns are
        // reordered.
        return shown.join(QLatin1Char(',')) + QStringLiteral(" = ")
            + grid.FooterText(grid.ColumnNumByFieldName(QStringLiteral("Podwojona")), 0);
    }

    std::unique_ptr<MemTable> table = std::make_unique<MemTable>();
    DataSource source;
    TPmDBGridEh grid;
    bool failing = false;
};

struct ShortOfMemoryCase
{
    const char *name;
    // Fails as well at the end of the columns' update.
    bool failingUpdateEnd;
    std::function<void(TPmDBGridEh &grid)> change;
};

// Allocation fails at the grid's column step, once on the way out of a
// change that went well, once again while a first failure leaves it: the
// failure that came first reaches the error report in Polish, and the grid
// goes on as it was set, ready for the next change.
TEST(PmDBGridEh, MemoryRunningOutAtTheColumnStepIsReportedAndTheGridGoesOn)
{
    const TColumnList reordered = {{QStringLiteral("Podwojona"), ColumnDataOf(QStringLiteral("Podwojona"), 80)},
                                   {QStringLiteral("Nr"), ColumnDataOf(QStringLiteral("Nr"), 40)},
                                   {QStringLiteral("Kwota"), ColumnDataOf(QStringLiteral("Kwota"), 80)}};
    // Missing columns are added and unsaved ones deleted, so the grid ends with exactly Podwojona,
    // Nr and Kwota in that order.
    const auto changeColumns = [&reordered](TPmDBGridEh &grid) { grid.ChangeColumns(reordered, true, true, false, true); };
    const ShortOfMemoryCase cases[] = {
        {"columns changed, the layout ends", false, changeColumns},
        {"columns changed, the update and the layout end", true, changeColumns},
        {"widths fitted, and fitting put back", false, [](TPmDBGridEh &grid) { grid.ColumnsSetAutoWidth(true, {}); }},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const ShortOfMemoryCase &c : cases) {
        // Each case gets a fresh grid and error reporter, so a failure in one case cannot affect
        // the next.
        GridShortOfMemory shown;
        TPmExceptionControl reporter;
        reporter.SetLogFileName(folder.filePath(QStringLiteral("FrahtomatTT.log")));
        reporter.ScreenShotsOptions()->SetSavePath(folder.path());
        // The failure stops as soon as the error dialog is created, so the report and everything
        // after it can calculate the field again.
        reporter.SetOnExceptionDialogCreated([&shown](QObject *, QWidget *) { shown.failing = false; });
        reporter.Enable();
        if (c.failingUpdateEnd)
            shown.grid.Columns()->OnColumnsChanged = [&shown] { shown.FailWhileShort(); };
        QStringList reports;
        // Every modal dialog must be the exception dialog. Its description is recorded and it is
        // closed.
        ModalAnswers answers{[&reports](QWidget *modal) {
            auto *dialog = qobject_cast<TFExceptionDlg *>(modal);
            ASSERT_TRUE(dialog);
            reports.append(dialog->MDesc()->toPlainText());
            dialog->close();
        }};

        shown.failing = true;
        // RunGuarded returning false shows that the change raised rather than finishing.
        EXPECT_FALSE(RunGuarded(&shown.grid, [&] { c.change(shown.grid); })) << c.name;

        // Only one report is made, and it begins with the first failure's bad_alloc and the
        // program's out-of-memory text.
        ASSERT_EQ(reports.size(), 1) << c.name;
        EXPECT_TRUE(reports.first().startsWith(QStringLiteral("std::bad_alloc\n--\n") + RtlTexts::SOutOfMemoryStopped))
            << c.name << ": " << reports.first().toStdString();
        // After the failure the grid is out of its layout step and keeps one frozen column and
        // fitted widths.
        EXPECT_FALSE(shown.grid.InLayout()) << c.name;
        EXPECT_EQ(shown.grid.FrozenCols(), 1) << c.name;
        EXPECT_TRUE(shown.grid.AutoFitColWidths()) << c.name;
        // With memory back, the same change succeeds: the order is Podwojona, Nr, Kwota and the
        // sum is 2 + 4 + 6 = 12,00. Moving the first column to the end keeps the sum.
        changeColumns(shown.grid);
        EXPECT_EQ(shown.Shown(), QStringLiteral("Podwojona,Nr,Kwota = 12,00")) << c.name;
        shown.grid.Columns()->Move(0, 2);
        EXPECT_EQ(shown.Shown(), QStringLiteral("Nr,Kwota,Podwojona = 12,00")) << c.name;
    }
}

// ---------------------------------------------------------------- sort markers

TEST(PmDBGridEh, SortMarkersGiveTheCriteriasOrderExpressions)
{
    ShownPmGrid shown(3);
    TPmDBGridEh &grid = shown.grid;
    TPmDaneKryteriow criteria;
    TPmDaneKryterium *name = criteria.ListaKryteriow()->Add();
    name->SetNazwaPola(QStringLiteral("Nazwa"));
    // The criterion's order field replaces the field name in the sort text.
    name->SetOrderField(QStringLiteral("UPPER(NAZWA)"));
    grid.SetColumnsDef(&criteria);

    // The field name matches without regard to case. The sort indexes 1 and 2 give the order of
    // the parts, joined by ", " with DESC or ASC after each.
    grid.SortMarkserSet(QStringLiteral("nazwa"), smDownEh, 1);
    grid.SortMarkserSet(QStringLiteral("Nr"), smUpEh, 2);
    EXPECT_EQ(grid.SortMarkersString(QStringLiteral(", "), QStringLiteral("DESC"), QStringLiteral("ASC")),
              QStringLiteral("UPPER(NAZWA) DESC, Nr ASC"));

    grid.SortMarkersClear();
    EXPECT_EQ(grid.SortMarkersString(QStringLiteral(", "), QStringLiteral("DESC"), QStringLiteral("ASC")), QString());
    // Clearing removes every marker and resets the sort indexes to 0.
    EXPECT_EQ(grid.Columns()->Items(0)->Title().SortMarker(), smNoneEh);
    EXPECT_EQ(grid.Columns()->Items(1)->Title().SortIndex(), 0);

    try {
        // A field with no column throws SNoColumnForField with the field's name.
        grid.SortMarkserSet(QStringLiteral("Brak"), smDownEh, 1);
        FAIL() << "no column for the field";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), PmUiTexts::SNoColumnForField.arg(QStringLiteral("Brak")));
    }
}

// ---------------------------------------------------------------- data and selection changes

TEST(PmCollapsedCall, CallsDuringARunBringExactlyOneMoreRun)
{
    TPmCollapsedCall call;
    int runs = 0;
    std::function<void()> handling = [&] {
        ++runs;
        if (runs == 1) {
            // The two calls made during the first run collapse into one further run, so runs ends
            // at 2, not 3.
            call.Run(handling);
            call.Run(handling);
        }
    };

    call.Run(handling);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(call.Running());

    // An exception passes out of Run, and the call still stops running.
    EXPECT_THROW(call.Run([] { throw Exception(QStringLiteral("x")); }), Exception);
    EXPECT_FALSE(call.Running());
}

TEST(PmDBGridEh, SuppressedSelectionChangesRunOnceWhenEnabledAgain)
{
    ShownPmGrid shown(5);
    TPmDBGridEh &grid = shown.grid;
    grid.SetOptions(grid.Options() | dgMultiSelect);
    int changes = 0;
    grid.OnSelectionChanged = [&changes](TDBGridEh &) { ++changes; };

    // The disables nest: the first enable leaves events off, and the second fires the held change
    // once.
    grid.SelectionChangedDisable();
    grid.SelectionChangedDisable();
    // Selecting the current record gives exactly one selected row.
    grid.SelectedRowsSet();
    grid.SelectedRowsChanged();
    grid.SelectionChangedEnable();
    EXPECT_FALSE(grid.SelectionChangedEnabled());
    EXPECT_EQ(changes, 0);
    grid.SelectionChangedEnable();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid.SelectedRows().Count(), 1);
    EXPECT_EQ(grid.CreateBookmarkList()->GetDataSet(), shown.table.get());

    // An extra enable leaves events on and fires nothing more.
    grid.SelectionChangedEnable();
    EXPECT_TRUE(grid.SelectionChangedEnabled());
    EXPECT_EQ(changes, 1);
}

// ---------------------------------------------------------------- in-place search

struct SearchTextCase
{
    const char *name;
    const char *typed;
    const char *display;
    const char *searched;
};

class InplaceSearchDisplay : public ::testing::TestWithParam<SearchTextCase>
{
};

// The typed characters are matched against the display text, and the separators between them are
// copied in. "1 234" gives "1 2", stopping once "12" is used up, and the separators of "1-0" still
// give "1-2". Text that does not match, as with "x" against "abc", stays as typed, and nothing
// typed gives nothing.
TEST_P(InplaceSearchDisplay, TakesTheFormattingCharactersOfTheDisplayText)
{
    const SearchTextCase &c = GetParam();
    EXPECT_EQ(InplaceSearchDisplayText(QString::fromUtf8(c.typed), QString::fromUtf8(c.display)),
              QString::fromUtf8(c.searched));
}

INSTANTIATE_TEST_SUITE_P(Cases, InplaceSearchDisplay,
                         ::testing::Values(SearchTextCase{"Dash", "12", "1-2", "1-2"},
                                           SearchTextCase{"StopsWhenTypedIsUsedUp", "12", "1 234", "1 2"},
                                           SearchTextCase{"OtherRecordLendsItsSeparators", "12", "1-0", "1-2"},
                                           SearchTextCase{"OtherWordKeepsTheTypedText", "x", "abc", "x"},
                                           SearchTextCase{"Plain", "ab", "abc", "ab"},
                                           SearchTextCase{"NothingTyped", "", "1-2", ""}),
                         [](const ::testing::TestParamInfo<SearchTextCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(PmDBGridEh, TypedDigitsFindARecordShownWithSeparators)
{
    ShownPmGrid shown(30);
    TPmDBGridEh &grid = shown.grid;
    grid.SetOptionsEh(grid.OptionsEh() | dghIncSearch);
    // Numbers from 10 up display with a dash after the first digit, so 12 shows as "1-2".
    shown.table->FieldByName(QStringLiteral("Nr"))->OnGetText = [](Field &field, QString &text, bool) {
        const QString digits = field.AsString();
        text = digits.size() < 2 ? digits : digits.left(1) + QLatin1Char('-') + digits.mid(1);
    };
    QStringList searched;
    grid.OnInplaceSearchTextFormat = [&searched](TPmDBGridEh &, const QString &, QString &text, bool) {
        searched.append(text);
    };
    int located = 0;
    grid.OnInplaceSearchLocated = [&located](TPmDBGridEh &) { ++located; };
    // The search starts from record 10 in column 0, Nr.
    shown.table->SetRecNo(10);
    grid.SetSelectedIndex(0);

    // "12" is turned into "1-2" before the search, one record is located, and it is record Nr 12.
    grid.keyboardSearch(QStringLiteral("12"));

    EXPECT_EQ(searched.last(), QStringLiteral("1-2"));
    EXPECT_EQ(located, 1);
    EXPECT_EQ(shown.table->FieldByName(QStringLiteral("Nr"))->AsInteger(), 12);
}

} // namespace

namespace {

// ---------------------------------------------------------------- style

struct StyleColourCase
{
    const char *name;
    // Points to the getter of TRowColor to check, taken from the selected set when selectedSet is
    // true.
    QColor (TRowColor::*colour)() const;
    bool selectedSet;
    QColor expected;
};

class PmDBGridEhStyleColours : public ::testing::TestWithParam<StyleColourCase>
{
};

TEST_P(PmDBGridEhStyleColours, AreTheProgramsOnceAGridExists)
{
    const StyleColourCase &c = GetParam();
    // A grid is created first. After that the shared style exists and is also the default style.
    const TPmDBGridEh grid;
    const TPmDBGridEhStyle *style = PmDBGridEhSharedStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(DBGridEhDefaultStyle(), style);

    const TRowColor *colours = c.selectedSet ? style->SelectedColors() : style->NormalColors();
    EXPECT_EQ((colours->*c.colour)(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PmDBGridEhStyleColours,
    ::testing::Values(StyleColourCase{"Rows", &TRowColor::Color, false, QColor(255, 255, 255)},
                      StyleColourCase{"CurrentRowAndColumn", &TRowColor::ColorSel, false, QColor(176, 202, 255)},
                      StyleColourCase{"CurrentCell", &TRowColor::ColorHigh, false, QColor(10, 36, 106)},
                      StyleColourCase{"CurrentFont", &TRowColor::ColorFontSel, false, QColor(89, 89, 89)},
                      StyleColourCase{"SelectedRows", &TRowColor::Color, true, QColor(214, 240, 255)},
                      StyleColourCase{"SelectedFont", &TRowColor::ColorFont, true, QColor(51, 51, 51)}),
    [](const ::testing::TestParamInfo<StyleColourCase> &info) { return std::string(info.param.name); });

QColor DataCellBackground(TPmDBGridEh &grid, int row, int column)
{
    TColCellParamsEh params;
    grid.DataCellParams(grid.model()->index(row, column), params);
    return params.Background;
}

// Record 3 is current in the column Nazwa, record 5 is multi-selected.
TEST(PmDBGridEhStyle, ColoursRowsTheCurrentRowAndColumnAndTheSelection)
{
    ShownPmGrid shown(6);
    TPmDBGridEh &grid = shown.grid;
    grid.SetOptions(grid.Options() | dgMultiSelect);
    // Record 5 (row 4) is multi-selected, then record 3 (row 2) is made current in column 1,
    // Nazwa. Focus is cleared before the colours are read.
    shown.table->SetRecNo(5);
    grid.SelectedRowsSet();
    shown.table->SetRecNo(3);
    grid.SetSelectedIndex(1);
    grid.clearFocus();
    const TRowColor &normal = *PmDBGridEhSharedStyle()->NormalColors();
    // Rows 1 and 3 take the grid colour shifted by intensity 3, and row 0 takes the plain grid
    // colour.
    const QColor evenRow = ColorShiftByIntensity(grid.Color(), 3);

    // Both cells of the current row take ColorSel. The current column's cell in another row takes
    // ColorSel2, and the multi-selected row takes the selected set's colour.
    EXPECT_EQ(DataCellBackground(grid, 2, 1), normal.ColorSel());
    EXPECT_EQ(DataCellBackground(grid, 2, 0), normal.ColorSel());
    EXPECT_EQ(DataCellBackground(grid, 3, 1), normal.ColorSel2());
    EXPECT_EQ(DataCellBackground(grid, 0, 0), grid.Color());
    EXPECT_EQ(DataCellBackground(grid, 1, 0), evenRow);
    EXPECT_EQ(DataCellBackground(grid, 4, 0), PmDBGridEhSharedStyle()->SelectedColors()->Color());

    // Without column selection, the cell in row 3 of the current column falls back to its row's
    // shaded colour.
    grid.SetShowColSelection(false);
    EXPECT_EQ(DataCellBackground(grid, 3, 1), evenRow);

    TColCellParamsEh title;
    // Only the current column's title gets a background: the palette's Button colour shifted by
    // 20. The other title has an invalid colour.
    grid.TitleCellParams(1, title);
    EXPECT_EQ(title.Background, ColorShiftByIntensity(QApplication::palette().color(QPalette::Button), 20));
    TColCellParamsEh otherTitle;
    grid.TitleCellParams(0, otherTitle);
    EXPECT_FALSE(otherTitle.Background.isValid());
}

} // namespace

namespace {

// ---------------------------------------------------------------- default columns

struct DefaultColumnsCase
{
    const char *name;
    QStringList defaultColumns;
    bool detailOnly;
    const char *vetoed;
    const char *columns;
};

class PmDBGridEhDefaultColumns : public ::testing::TestWithParam<DefaultColumnsCase>
{
};

// Nr and Kwota show by default, Kwota not in details; Uwagi is ignored.
TEST_P(PmDBGridEhDefaultColumns, ComeFromTheCriteria)
{
    const DefaultColumnsCase &c = GetParam();
    ShownPmGrid shown(3);
    TPmDBGridEh &grid = shown.grid;
    TPmDaneKryteriow criteria;
    // Uwagi is shown by default and allowed in details but is on the ignored list, so no case ever
    // shows it.
    criteria.KryteriaIgnorowane()->Add(QStringLiteral("Uwagi"));
    for (const char *field : {"Nr", "Nazwa", "Kwota", "Uwagi"}) {
        TPmDaneKryterium *criterion = criteria.ListaKryteriow()->Add();
        criterion->SetNazwaPola(QString::fromLatin1(field));
        criterion->SetNazwaKryterium(QString::fromLatin1(field).toUpper());
        criterion->SetShowDefault(criterion->NazwaPola() != QStringLiteral("Nazwa"));
        criterion->SetShowInDetails(criterion->NazwaPola() != QStringLiteral("Kwota"));
        criterion->SetDefaultWidth(50);
    }
    grid.SetColumnsDef(&criteria);
    grid.SetDefaultColumns(c.defaultColumns);
    if (c.detailOnly)
        grid.SetColumnsDefOptions(cdoDetailOnly);
    // The handler vetoes only the case's field. An empty vetoed name never matches, so nothing is
    // vetoed.
    grid.OnColumnsDefFieldsAllowed = [&c](TPmDBGridEh &, const QString &fieldName, bool &allowed) {
        allowed = fieldName != QString::fromLatin1(c.vetoed);
    };

    grid.DefineColumnsDefault(true, false);

    QStringList columns;
    for (int index = 0; index < grid.Columns()->Count(); ++index) {
        const TPmDBGridColumnEh *column = grid.Columns()->Items(index);
        columns.append(QStringLiteral("%1:%2").arg(column->Title().Caption()).arg(column->Width()));
    }
    EXPECT_EQ(columns.join(QLatin1Char(',')), QString::fromLatin1(c.columns));
}

// With no list, the columns shown by default appear: NR and KWOTA. A list sets the order, and "
// Nr" matches with its space. Ignored entries drop out. Details-only drops Kwota, and vetoing Nr
// leaves KWOTA. Every column takes the criteria's width 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, PmDBGridEhDefaultColumns,
    ::testing::Values(DefaultColumnsCase{"ShownByDefault", {}, false, "", "NR:50,KWOTA:50"},
                      DefaultColumnsCase{"DefaultColumnsInTheirOrder", {"Nazwa", " Nr"}, false, "", "NAZWA:50,NR:50"},
                      DefaultColumnsCase{"IgnoredLeftOut", {"Uwagi", "Kwota"}, false, "", "KWOTA:50"},
                      DefaultColumnsCase{"DetailsOnly", {}, true, "", "NR:50"},
                      DefaultColumnsCase{"Vetoed", {}, false, "Nr", "KWOTA:50"}),
    [](const ::testing::TestParamInfo<DefaultColumnsCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// ---------------------------------------------------------------- column delegates

class RowHint : public TPmDbGridEhColumnsDataHintShowDelegateBase
{
protected:
    void DataHintShow(TColumnEh &column, int row, TDBGridEhDataHintParams &params, bool &processed) override
    {
        params.HintStr = QStringLiteral("%1 %2").arg(column.FieldName()).arg(row);
        processed = true;
    }
};

// Calls whatever handler the column holds at the moment and returns "-" when there is none or it
// did not process the hint.
QString HintOf(TColumnEh &column, int row)
{
    TDBGridEhDataHintParams params;
    bool processed = false;
    if (column.OnDataHintShow)
        column.OnDataHintShow(column, row, params, processed);
    return processed ? params.HintStr : QStringLiteral("-");
}

TEST(PmDbGridEhColumnsDataHintShowDelegate, ShowsItsHintsWhileBoundAndPutsTheColumnsOwnBack)
{
    RowHint delegate;
    {
        ShownPmGrid shown(3);
        TPmDBGridColumnEh *column = shown.grid.Columns()->Items(1);
        column->OnDataHintShow = [](TColumnEh &, int, TDBGridEhDataHintParams &params, bool &processed) {
            params.HintStr = QStringLiteral("własna");
            processed = true;
        };

        // While the delegate is bound, its handler replaces the column's own one. Unbinding puts
        // "własna" back.
        delegate.SetColumn(column);
        EXPECT_EQ(HintOf(*column, 2), QStringLiteral("Nazwa 2"));
        delegate.SetColumn(nullptr);
        EXPECT_EQ(HintOf(*column, 2), QStringLiteral("własna"));
        // The delegate is bound again and the grid is destroyed with the block. The delegate then
        // reports no column.
        delegate.SetColumn(column);
    }
    EXPECT_EQ(delegate.Column(), nullptr);
}

// ---------------------------------------------------------------- grid center

// The center of the program's grids: the items of its IndicatorMenu, a grid
// action among them bound to the grid clicked, then the grid's own items;
// the platform's menu without IndicatorMenu or without the global menu.
TEST(PmDbGridEhCenter, ShowsTheIndicatorMenuWithItsGridActionsBoundToTheGrid)
{
    ASSERT_NE(PmDbGridEhCenter(), nullptr);
    EXPECT_EQ(DBGridEhCenter(), PmDbGridEhCenter());
    ShownPmGrid first(2);
    ShownPmGrid second(2);
    // With no indicator menu set, the corner shows the platform's two items.
    EXPECT_EQ(CornerMenuTexts(first.grid), QStringList({"Widoczne kolumny", "Usuń sortowanie"}));

    QMenu indicatorMenu;
    auto *exportAction = new TPmDBGridEhExportAction(&indicatorMenu);
    indicatorMenu.addAction(exportAction);
    indicatorMenu.addAction(QStringLiteral("Odśwież"));
    PmDbGridEhCenter()->SetIndicatorMenu(&indicatorMenu);
    // The center is shared by all grids, so its menu is reset even when an assertion ends the test
    // early.
    const auto restore = qScopeGuard([] { PmDbGridEhCenter()->SetIndicatorMenu(nullptr); });
    EXPECT_EQ(PmDbGridEhCenter()->property("IndicatorMenu").value<QMenu *>(), &indicatorMenu);
    QMenu own;
    own.addAction(QStringLiteral("Własna"));
    second.grid.IndicatorTitle().DropdownMenu = &own;

    // The center's items come first, then a separator and the grid's own menu. The export action
    // is bound to the grid whose menu was built last.
    EXPECT_EQ(CornerMenuTexts(second.grid), QStringList({"Eksportuj", "Odśwież", "-", "Własna"}));
    EXPECT_EQ(exportAction->Grid(), &second.grid);
    EXPECT_EQ(CornerMenuTexts(first.grid), QStringList({"Eksportuj", "Odśwież"}));
    EXPECT_EQ(exportAction->Grid(), &first.grid);
    EXPECT_EQ(indicatorMenu.actions().size(), 2) << "the center's menu keeps its items";

    // With the global menu off, only the grid's own items remain.
    second.grid.IndicatorTitle().UseGlobalMenu = false;
    EXPECT_EQ(CornerMenuTexts(second.grid), QStringList({"Własna"}));
}

// ---------------------------------------------------------------- old property names

TEST(PmDBGridEhPropertyConverter, ReadsTheOldNamesIntoTheNewProperties)
{
    ShownPmGrid shown(1);
    TPmDBGridEh &grid = shown.grid;
    // An old name returns true when it was converted. An unknown name such as "Kolor" returns
    // false.
    EXPECT_TRUE(grid.ReadLegacyProperty(QStringLiteral("DecoratorsActive"), false));
    EXPECT_FALSE(grid.DecoratorActive());
    EXPECT_EQ(grid.LayoutStore(), nullptr);

    // A section given to a grid with no store creates a form-store layout store to hold it.
    EXPECT_TRUE(grid.ReadLegacyProperty(QStringLiteral("DataStoreSection"), QStringLiteral("Towary")));
    auto *store = qobject_cast<TPmFormStoreDbGridEh *>(grid.LayoutStore());
    ASSERT_NE(store, nullptr) << "the form store's layout store comes first";
    EXPECT_EQ(store->StoreSection(), QStringLiteral("Towary"));
    EXPECT_TRUE(grid.ReadLegacyProperty(QStringLiteral("DataStoreParams"), int(grpColWidthsEh)));
    EXPECT_EQ(store->StoreParams(), TDBGridEhRestoreParams(grpColWidthsEh));
    TPmFormStore formStore;
    EXPECT_TRUE(grid.ReadLegacyProperty(QStringLiteral("DataStore"), QVariant::fromValue(&formStore)));
    EXPECT_EQ(grid.LayoutStore(), store) << "a grid with a store keeps it";
    EXPECT_EQ(store->StoreObject(), &formStore);
    // The store lets go of the form store, which is destroyed before the grid at the end of the
    // test.
    store->SetStoreObject(nullptr);

    EXPECT_FALSE(grid.ReadLegacyProperty(QStringLiteral("Kolor"), 1));
}

TEST(PmDBGridEhPropertyConverter, AGridWithAnotherStoreKeepsItsClass)
{
    ShownPmGrid shown(1);
    // The grid already has a settings-file store, so the old section goes into it and no form
    // store is created.
    shown.grid.SetLayoutStoreClass(&TPmDbGridEhJediStore::staticMetaObject);
    EXPECT_TRUE(shown.grid.ReadLegacyProperty(QStringLiteral("DataStoreSection"), QStringLiteral("Wagony")));
    auto *store = qobject_cast<TPmDbGridEhJediStore *>(shown.grid.LayoutStore());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->StoreSection(), QStringLiteral("Wagony"));
}

// ---------------------------------------------------------------- object preparation

// A criterion hands each grid column made for it to a plain procedure;
// other objects, other items and a missing procedure call nothing.
TEST(TPmDataItemObjectPrepareByProc, HandsTheCriterionsColumnsToTheProcedure)
{
    ShownPmGrid shown(2);
    TPmDaneKryteriow criteria;
    TPmDaneKryterium *criterion = criteria.ListaKryteriow()->Add();
    criterion->SetNazwaPola(QStringLiteral("Nazwa"));
    criterion->SetShowDefault(true);
    QStringList prepared;
    const IntfPtr<IPmDataItemObjectPreparator> preparator(new TPmDataItemObjectPrepareByProc<TColumnEh>(
        [&prepared](TPmDaneKryterium *item, TColumnEh *column) {
            prepared.append(item->NazwaPola() + QLatin1Char(':') + column->FieldName());
            column->Title().SetCaption(QStringLiteral("Przygotowana"));
        }));
    criterion->SetObjectPreparator(preparator);
    shown.grid.SetColumnsDef(&criteria);
    // Defining the default columns makes the column for Nazwa and hands it, with its criterion, to
    // the procedure once.
    shown.grid.DefineColumnsDefault(true, false);
    EXPECT_EQ(prepared, QStringList({"Nazwa:Nazwa"}));
    EXPECT_EQ(shown.grid.Columns()->Items(0)->Title().Caption(), QStringLiteral("Przygotowana"));

    QObject notAColumn;
    // An object that is not a column, an item that is not a criterion, and a preparator without a
    // procedure each call nothing, so the list stays at one entry.
    preparator->Prepare(criterion, &notAColumn);
    TObject notACriterion;
    preparator->Prepare(&notACriterion, shown.grid.Columns()->Items(0));
    const IntfPtr<IPmDataItemObjectPreparator> withoutProc(new TPmDataItemObjectPrepareByProc<TColumnEh>(nullptr));
    withoutProc->Prepare(criterion, shown.grid.Columns()->Items(0));
    EXPECT_EQ(prepared.size(), 1);
}

// ---------------------------------------------------------------- graphics

// A picture field is drawn as a picture when its column and the grid both
// ask for it.
TEST(PmDBGridEh, AColumnDrawsItsPicturesWhenTheGridDrawsPicturesToo)
{
    MemTable table;
    table.GetFieldDefs().Add(QStringLiteral("Obraz"), ftBlob);
    table.GetFieldDefs().Add(QStringLiteral("Nr"), ftInteger);
    table.CreateDataSet();
    DataSource source;
    source.SetDataSet(&table);
    TPmDBGridEh grid;
    for (const char *name : {"Obraz", "Nr"})
        grid.Columns()->Add()->SetFieldName(QString::fromLatin1(name));
    grid.SetDataSource(&source);
    TPmDBGridColumnEh *picture = grid.Columns()->Items(0);
    TPmDBGridColumnEh *number = grid.Columns()->Items(1);
    picture->SetDrawGraphicData(true);
    number->SetDrawGraphicData(true);
    // Both the column and the grid must ask for pictures, and the field must hold pictures: the
    // integer column never draws one.
    EXPECT_FALSE(picture->DrawsGraphic()) << "the grid does not draw pictures";
    grid.SetDrawGraphicData(true);
    EXPECT_TRUE(picture->DrawsGraphic());
    EXPECT_FALSE(number->DrawsGraphic()) << "no picture in the field";
    picture->SetDrawGraphicData(false);
    EXPECT_FALSE(picture->DrawsGraphic());
}

// ---------------------------------------------------------------- in-place editor

// A wide-text field's in-place editor takes no more characters than its
// size, as a text field's does.
TEST(PmDBGridEh, TheInPlaceEditorOfAWideTextFieldTakesNoMoreThanItsSize)
{
    MemTable table;
    // Kod is a wide-text field of size 5.
    table.GetFieldDefs().Add(QStringLiteral("Kod"), ftWideString, 5);
    table.GetFieldDefs().Add(QStringLiteral("Nr"), ftInteger);
    table.CreateDataSet();
    table.Append();
    table.FieldByName(QStringLiteral("Kod"))->SetAsString(QStringLiteral("AB"));
    table.Post();
    DataSource source;
    source.SetDataSet(&table);
    TPmDBGridEh grid;
    grid.SetOptions(grid.Options() | dgEditing);
    for (const char *name : {"Kod", "Nr"})
        grid.Columns()->Add()->SetFieldName(QString::fromLatin1(name));
    grid.SetDataSource(&source);
    grid.show();
    // The grid must be exposed before an in-place editor can open on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    EXPECT_EQ(grid.GetEditLimit(), 5);
    grid.edit(grid.currentIndex());
    auto *editor = grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Of the eight typed characters only five fit, "abcde". The integer column has no limit, shown
    // as 0.
    QTest::keyClicks(editor, QStringLiteral("abcdefgh"));
    EXPECT_EQ(editor->text(), QStringLiteral("abcde"));
    grid.setCurrentIndex(grid.model()->index(0, 1));
    EXPECT_EQ(grid.GetEditLimit(), 0);
}

} // namespace
