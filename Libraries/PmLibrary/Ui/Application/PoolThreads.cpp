#include "Ui/Application/PoolThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace {

// Painting needs few: each kept thread holds its stack and its allocator's
// arena in the address space for the program's life.
constexpr int KeptPoolThreads = 2;
// A thread starts in well under this; one that has not by then never will.
constexpr int PoolThreadStartMs = 5000;

} // namespace

void KeepPoolThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), KeptPoolThreads));
    // Each task holds its thread until all have started, so that the pool
    // starts a thread for every task.
    const int count = pool->maxThreadCount();
    const auto started = std::make_shared<QSemaphore>();
    const auto allStarted = std::make_shared<QSemaphore>();
    for (int i = 0; i < count; ++i)
        pool->start([started, allStarted] {
            started->release();
            allStarted->acquire();
        });
    started->tryAcquire(count, PoolThreadStartMs);
    allStarted->release(count);
}
