#pragma once

// Qt's painting and image conversion split their work over the threads of
// the global pool and wait for every part. A pool thread that cannot start
// (the address space is used up) never runs its part, and the wait never
// ends: the program hangs with its windows half painted. Started while there
// is room and never let expire, the pool's threads are never started again.
// Called once, as the program starts.
void KeepPoolThreads();
