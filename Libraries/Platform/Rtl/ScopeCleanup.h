#pragma once

#include <exception>
#include <utility>

// Runs the cleanup as the scope ends, however it ends, for cleanups that may
// fail themselves (they allocate, redraw, or call back into the program).
// When an exception already leaves the scope, a failure of the cleanup is
// dropped: the exception that left first is the one to report, and a second
// one thrown from a destructor meanwhile would end the program. When the
// scope ends normally, the cleanup's failure is raised to the caller.
// A cleanup that only puts back a value of its own can use qScopeGuard.
template <class Cleanup>
class [[nodiscard]] TScopeCleanup
{
public:
    explicit TScopeCleanup(Cleanup cleanup)
        : m_cleanup(std::move(cleanup)), m_exceptionsBefore(std::uncaught_exceptions())
    {
    }
    ~TScopeCleanup() noexcept(false)
    {
        if (std::uncaught_exceptions() == m_exceptionsBefore) {
            m_cleanup();
            return;
        }
        try {
            m_cleanup();
        } catch (...) {
            // The exception on its way out is reported; this one is dropped.
        }
    }
    TScopeCleanup(const TScopeCleanup &) = delete;
    TScopeCleanup &operator=(const TScopeCleanup &) = delete;

private:
    Cleanup m_cleanup;
    int m_exceptionsBefore;
};

template <class Cleanup>
[[nodiscard]] TScopeCleanup<Cleanup> ScopeCleanup(Cleanup cleanup)
{
    return TScopeCleanup<Cleanup>(std::move(cleanup));
}
