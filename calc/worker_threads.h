#pragma once
// How many threads a piece of work (a sweep's modes, a diagnosis's loads) runs on.

namespace offdesign {

// `requested`, or the machine's hardware threads for 0 (at least one). Always 1 where the
// program cannot start a thread (WebAssembly built without its threads, as the page is): the work
// then runs on the calling thread, as it does for one thread anywhere.
unsigned workerThreads(unsigned requested);

}  // namespace offdesign
