#pragma once

#include <cstdlib>

// A benchmark's own number of iterations, or one in the smoke run that CTest
// makes of every benchmark (PM_BENCH_SMOKE set): that run shows the
// benchmark still works, not how fast the work is.
inline int BenchIterations(int iterations)
{
    return std::getenv("PM_BENCH_SMOKE") ? 1 : iterations;
}

// A benchmark's amount of work (positions, rows), or the small one in the
// smoke run.
inline int BenchAmount(int amount, int smokeAmount)
{
    return std::getenv("PM_BENCH_SMOKE") ? smokeAmount : amount;
}
