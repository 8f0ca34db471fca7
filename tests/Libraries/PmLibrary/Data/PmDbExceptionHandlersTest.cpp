/*
 * Checks how an exception-handler group deals with errors thrown from the body it runs in Execute.
 * Handlers are asked from the last added to the first. Asking stops at the first handler that
 * takes the error, and the error passes on only when none does. A recording handler returns a
 * fixed decision and appends one entry per question to a list that the whole test shares, so each
 * case compares the exact order of questions. Errors that are not database errors reach no
 * handler.
 */
#include "Data/PmDbExceptionHandlers.h"

#include "Db/MemTable.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Answers with a fixed decision and writes down that it was asked.
class TRecordingHandler : public TPmDbExceptionHandlerBase
{
public:
    TRecordingHandler(QString name, bool handles, QStringList &asked)
        : m_name(std::move(name)), m_handles(handles), m_asked(asked)
    {
    }

    bool Handle(DataSet *, const DatabaseError &error, TUpdateKind updateKind, TUpdateAction &) override
    {
        // Each question leaves an entry such as "2:klucz:0": handler 2 was asked about the message
        // klucz during a modification.
        m_asked << QStringLiteral("%1:%2:%3").arg(m_name, error.Message()).arg(int(updateKind));
        return m_handles;
    }
    using TPmDbExceptionHandlerBase::Handle;

private:
    QString m_name;
    bool m_handles;
    // The list is held by reference, so it must outlive the handler; each test declares it before
    // the group, which owns the handlers.
    QStringList &m_asked;
};

enum class Raise { Nothing, DatabaseError, OtherError };

struct HandlerCase
{
    const char *name;
    // The decisions of the handlers in the order they are added.
    QList<bool> decisions;
    Raise raise;
    bool passesOn;
    QStringList asked;
};

class DbExceptionHandlerGroupTest : public ::testing::TestWithParam<HandlerCase>
{
};

TEST_P(DbExceptionHandlerGroupTest, AsksTheLastAddedFirstAndSwallowsOnlyHandledDatabaseErrors)
{
    const HandlerCase &c = GetParam();
    QStringList asked;
    IntfPtr<TPmDbExceptionHandlerGroup> group(new TPmDbExceptionHandlerGroup);
    for (int i = 0; i < c.decisions.size(); ++i)
        group->Add(IntfPtr<IPmDbExceptionHandler>(new TRecordingHandler(QString::number(i + 1), c.decisions[i], asked)));
    ASSERT_EQ(group->GetCount(), c.decisions.size());

    MemTable table;
    bool ran = false;
    const auto run = [&] {
        group->Execute(
            [&] {
                ran = true;
                if (c.raise == Raise::DatabaseError)
                    throw DatabaseError(QStringLiteral("klucz"));
                if (c.raise == Raise::OtherError)
                    throw Exception(QStringLiteral("inny"));
            },
            &table);
    };
    // passesOn marks the cases where the group lets the error out of Execute; the body runs in
    // every case, which the ran flag confirms.
    if (c.passesOn)
        EXPECT_THROW(run(), Exception);
    else
        EXPECT_NO_THROW(run());
    EXPECT_TRUE(ran);
    EXPECT_EQ(asked, c.asked);
}

// In FirstAddedHandles, handler 2 declines, so handler 1 is asked next and swallows the error. In
// EmptyGroup, nobody is asked and the error passes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbExceptionHandlerGroupTest,
    ::testing::Values(
        HandlerCase{"NoError", {true}, Raise::Nothing, false, {}},
        // ukModify is 0: the two-argument form asks as for a modification.
        HandlerCase{"LastAddedHandles", {false, true}, Raise::DatabaseError, false, {"2:klucz:0"}},
        HandlerCase{"FirstAddedHandles", {true, false}, Raise::DatabaseError, false, {"2:klucz:0", "1:klucz:0"}},
        HandlerCase{"NobodyHandles", {false, false}, Raise::DatabaseError, true, {"2:klucz:0", "1:klucz:0"}},
        HandlerCase{"EmptyGroup", {}, Raise::DatabaseError, true, {}},
        HandlerCase{"OtherErrorsAreNotAsked", {true}, Raise::OtherError, true, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DbExceptionHandlerGroup, ClearForgetsTheHandlers)
{
    QStringList asked;
    IntfPtr<TPmDbExceptionHandlerGroup> group(new TPmDbExceptionHandlerGroup);
    group->Add(IntfPtr<IPmDbExceptionHandler>(new TRecordingHandler(QStringLiteral("1"), true, asked)));
    group->Clear();
    EXPECT_EQ(group->GetCount(), 0);
    // With no handlers left, the two-argument Handle reports the error as not handled and asks
    // nobody.
    EXPECT_FALSE(group->Handle(DatabaseError(QStringLiteral("x")), nullptr));
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
