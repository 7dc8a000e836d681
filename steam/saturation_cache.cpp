#include "steam/saturation_cache.h"

#include <array>
#include <cstdint>
#include <limits>

namespace steam {
namespace {

// Enough for a row's exit pressure to survive the throat and stagnation pressures that the
// iterations inside it try, in turn, before they come back to it.
constexpr std::size_t kEntries = 8;

struct Entry {
    double p = std::numeric_limits<double>::quiet_NaN();  // NaN: empty, never equal to a pressure
    std::uint64_t lastUse = 0;
    Saturation sat{};
};

struct Kept {
    std::array<Entry, kEntries> entries;
    std::uint64_t clock = 0;
};

thread_local Kept kept;

}  // namespace

std::optional<Saturation> keptSaturation(double p) {
    for (Entry& entry : kept.entries) {
        if (entry.p == p) {
            entry.lastUse = ++kept.clock;
            return entry.sat;
        }
    }
    return std::nullopt;
}

void keepSaturation(const Saturation& sat) {
    Entry* oldest = &kept.entries[0];
    for (Entry& entry : kept.entries) {
        if (entry.p == sat.p) return;
        if (entry.lastUse < oldest->lastUse) oldest = &entry;
    }
    *oldest = {sat.p, ++kept.clock, sat};
}

}  // namespace steam
