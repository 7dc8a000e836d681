/*
 * Settles a thread count, taking a nonzero request as it stands, without capping it at the
 * hardware's.
 */
#include "calc/worker_threads.h"

#include <algorithm>
#include <thread>

namespace offdesign {

unsigned workerThreads(unsigned requested) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Starting a std::thread there throws.
    (void)requested;
    return 1;
#else
    // hardware_concurrency() may answer 0 for "unknown".
    return requested != 0 ? requested : std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace offdesign
