#pragma once
// Keeps the caller's floating-point exception flags as they were.

#include <cfenv>

namespace steam {

// The iterations probe states off the answer (a density inside the loop of an isotherm, a
// pressure beyond a border) where an intermediate square root or logarithm may raise a flag
// that says nothing about the result. The caller reads the flags to report its own faults, so
// each operation lowers on return every flag that it raised and the caller had not; a NaN result
// still reports itself. Reading the flags costs little, writing them much (the x87 environment
// is stored and loaded), so they are written only when a flag has to come down: a caller whose
// arithmetic has already raised "inexact" pays only the two reads.
class FloatingPointFlagsGuard {
  public:
    FloatingPointFlagsGuard() : callersFlags_(std::fetestexcept(FE_ALL_EXCEPT)) {}
    ~FloatingPointFlagsGuard() {
        const int raisedHere = std::fetestexcept(FE_ALL_EXCEPT) & ~callersFlags_;
        if (raisedHere != 0) std::feclearexcept(raisedHere);
    }
    FloatingPointFlagsGuard(const FloatingPointFlagsGuard&) = delete;
    FloatingPointFlagsGuard& operator=(const FloatingPointFlagsGuard&) = delete;

  private:
    int callersFlags_;
};

}  // namespace steam
