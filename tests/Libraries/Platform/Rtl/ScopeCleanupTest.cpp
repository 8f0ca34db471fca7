#include "Rtl/ScopeCleanup.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace {

struct CleanupCase
{
    const char *name;
    bool workFails;
    bool cleanupFails;
    // What leaves the scope: nothing, or the message of the exception.
    const char *leaves;
};

// Runs the work under a cleanup that counts its runs; the message of what
// left the scope, empty when nothing did.
std::string LeavingScope(const CleanupCase &c, int &cleanups)
{
    try {
        const auto cleanup = ScopeCleanup([&] {
            ++cleanups;
            if (c.cleanupFails)
                throw std::bad_alloc();
        });
        if (c.workFails)
            throw std::runtime_error("work failed");
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

// The cleanup runs however the scope ends. Its own failure reaches the
// caller when the work went well; while the work's failure leaves, the
// cleanup's is dropped (a second exception from a destructor would end the
// program) and the work's is the one the caller gets.
TEST(ScopeCleanup, RunsOnceHoweverTheScopeEndsAndTheFirstFailureLeaves)
{
    const CleanupCase cases[] = {
        {"all went well", false, false, ""},
        {"the work failed", true, false, "work failed"},
        {"the cleanup failed", false, true, "std::bad_alloc"},
        {"both failed", true, true, "work failed"},
    };
    for (const CleanupCase &c : cases) {
        int cleanups = 0;
        EXPECT_EQ(LeavingScope(c, cleanups), c.leaves) << c.name;
        EXPECT_EQ(cleanups, 1) << c.name;
    }
}

// A cleanup in a scope left while another exception is already on its way
// (inside a destructor that runs as that one leaves) still raises its own
// failure to the code around it.
TEST(ScopeCleanup, CountsOnlyTheExceptionsThatLeaveItsOwnScope)
{
    struct CleansUpWhileUnwinding
    {
        ~CleansUpWhileUnwinding()
        {
            try {
                const auto cleanup = ScopeCleanup([] { throw std::bad_alloc(); });
            } catch (const std::bad_alloc &) {
                caught = true;
            }
        }
        bool &caught;
    };
    bool caught = false;
    EXPECT_THROW(
        {
            CleansUpWhileUnwinding unwinding{caught};
            throw std::runtime_error("leaving");
        },
        std::runtime_error);
    EXPECT_TRUE(caught);
}

} // namespace
