#include "steam/saturation_cache.h"

#include "steam/recent_answers.h"

namespace steam {
namespace {

// Enough for a row's exit pressure, and the pressures that wspPHS found for the row, to outlast
// the throat, stagnation and inlet pressures that the iterations try before they come back to
// them (some 54 kB per thread).
thread_local RecentAnswers<1, Saturation, 256> kept;

}  // namespace

std::optional<Saturation> keptSaturation(double p) {
    if (const Saturation* sat = kept.find({p})) return *sat;
    return std::nullopt;
}

void keepSaturation(const Saturation& sat) { kept.keep({sat.p}, sat); }

}  // namespace steam
