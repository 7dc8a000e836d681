#pragma once
// Items spread over a fixed number of threads, each thread a fixed share of them, so that what
// the items compute never depends on the timing.

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

#include "calc/worker_threads.h"

namespace offdesign {

template <typename Task>
void parallelFor(size_t count, unsigned threads, Task task) {
    const size_t workers = std::min<size_t>(workerThreads(std::max(threads, 1u)), count);
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) task(i);
        return;
    }
    std::vector<std::thread> pool;
    for (size_t w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            for (size_t i = w; i < count; i += workers) task(i);
        });
    }
    for (std::thread& t : pool) t.join();
}

}  // namespace offdesign
