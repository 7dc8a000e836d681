#pragma once
// The saturated states of regions 1 and 2 at the pressures that this thread met recently.

#include <optional>

#include "steam/saturation.h"

namespace steam {

// A row of the calculation keeps its exit pressure through many iterations, and the states it
// asks for there differ only in enthalpy; the wet ones all need the saturated states at that
// pressure. Every kept entry is exactly what saturationAt(p, SaturationModel::Regions12) computed,
// so a hit returns the bits that a miss would compute: no answer depends on what was asked
// before. Per thread, so that calculations may run in parallel without sharing it.

// The kept saturation at p [Pa], or nothing.
std::optional<Saturation> keptSaturation(double p);

// Keeps sat, which must be saturationAt(sat.p, SaturationModel::Regions12) or a copy of it, in
// place of the entry whose slot it takes.
void keepSaturation(const Saturation& sat);

}  // namespace steam
