#pragma once
// Keeps the caller's floating-point exception flags as they were.

#include <cfenv>

namespace steam {

// The iterations probe states off the answer (a density inside the loop of an isotherm, a
// pressure beyond a border) where an intermediate square root or logarithm may raise a flag
// that says nothing about the result. The caller reads the flags to report its own faults, so
// each operation restores them on return; a NaN result still reports itself.
class FloatingPointFlagsGuard {
  public:
    FloatingPointFlagsGuard() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
    ~FloatingPointFlagsGuard() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
    FloatingPointFlagsGuard(const FloatingPointFlagsGuard&) = delete;
    FloatingPointFlagsGuard& operator=(const FloatingPointFlagsGuard&) = delete;

  private:
    std::fexcept_t saved_{};
};

}  // namespace steam
