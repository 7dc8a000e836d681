#pragma once
// What the WebAssembly build of the tests cannot do under node, said where a test needs it: such
// a test skips with the reason instead of failing.

#include <gtest/gtest.h>

namespace offdesign::test {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kWebAssembly = true;
#else
inline constexpr bool kWebAssembly = false;
#endif

}  // namespace offdesign::test

// The test starts programs (the command-line tool, a child process).
#define OFFDESIGN_SKIP_WITHOUT_PROCESSES() \
    if (::offdesign::test::kWebAssembly) GTEST_SKIP() << "WebAssembly: no processes to start"

// The test starts threads of its own.
#define OFFDESIGN_SKIP_WITHOUT_THREADS() \
    if (::offdesign::test::kWebAssembly) \
    GTEST_SKIP() << "WebAssembly without its threads, as the page runs: no thread to start"

// The test needs a locale with a decimal comma, which the C library of WebAssembly has not (nor
// does the page need one: it never reads or writes through the C locale).
#define OFFDESIGN_SKIP_WITHOUT_LOCALES() \
    if (::offdesign::test::kWebAssembly) \
    GTEST_SKIP() << "WebAssembly: the C library has the \"C\" locale alone"

// The test needs what only a kernel's file system has: FIFOs, devices, permission bits, the
// links of /proc, files of other processes.
#define OFFDESIGN_SKIP_WITHOUT_KERNEL_FILES()                                            \
    if (::offdesign::test::kWebAssembly)                                                 \
    GTEST_SKIP() << "WebAssembly under node: the file system is node's, without FIFOs, " \
                    "devices, permission bits or /proc"
