#pragma once

#include <time.h>

// The processor time the calling thread has used, in seconds. On a machine
// that others share, it moves with the work of the measured code alone far
// more than the clock on the wall does.
inline double CzasWatku()
{
    timespec czas{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &czas);
    return double(czas.tv_sec) + double(czas.tv_nsec) / 1e9;
}
