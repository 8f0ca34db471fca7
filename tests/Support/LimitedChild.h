#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// What a user waits for, run in a child process (a death test of gtest's)
// whose address space is bounded and which a signal ends past a time limit:
// work that reads without bound fails to allocate and aborts, work that
// hangs is ended, and either fails the test without holding it.
namespace LimitedChild {

inline constexpr rlim_t MemoryLimit = 1024ull * 1024 * 1024;
inline constexpr unsigned TimeLimitSeconds = 10;

// Each child runs the test program anew up to its own case, with no thread
// but its own: a child forked from a process with threads may hang.
inline void UseFreshProcesses()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

// The address space the process holds now, in bytes.
inline rlim_t AddressSpaceInUse()
{
    unsigned long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

// Within Run: leaves the work that follows only the given room more than the
// process holds now, so that what needs more fails to allocate there.
inline void LeaveRoom(rlim_t room)
{
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = std::min(limit.rlim_max, AddressSpaceInUse() + room);
    setrlimit(RLIMIT_AS, &limit);
}

// Exits 0 when the check holds and 1 when not.
template <class Check>
[[noreturn]] void Run(Check &&check, unsigned timeLimitSeconds = TimeLimitSeconds)
{
    const rlimit limit{MemoryLimit, MemoryLimit};
    setrlimit(RLIMIT_AS, &limit);
    alarm(timeLimitSeconds);
    std::_Exit(check() ? 0 : 1);
}

} // namespace LimitedChild

// Expects the check to hold within the limits of a child process.
#define EXPECT_WITHIN_LIMITS(check) EXPECT_EXIT(LimitedChild::Run(check), ::testing::ExitedWithCode(0), "")
// The same for work that a loaded machine may take longer over.
#define EXPECT_WITHIN_LIMITS_OF(seconds, check) \
    EXPECT_EXIT(LimitedChild::Run(check, seconds), ::testing::ExitedWithCode(0), "")
