#pragma once
// The limit load of a choked row. Past the throat, a choked row's flow goes on expanding in the
// oblique cut and turns toward the axis; once the axial component of its exit velocity reaches
// the speed of sound, no pressure wave from behind the row reaches back into it: a lower
// pressure behind the stage no longer changes the flow through it, and the further expansion
// happens behind the blades without doing work on them. A turbine's power levels off there (its
// limit vacuum). The method knows nothing of it and goes on turning the flow, its exit loss
// growing, until the oblique cut can turn it no further and the arithmetic fails; the power it
// gives past the limit is too low.

#include <optional>
#include <string>
#include <vector>

namespace offdesign {

struct CylinderRecords;

struct LimitLoad {
    int stage = 0;         // 1 = the first stage of the cylinder
    bool rotor = true;     // false: the nozzle row
    double axialMach = 0;  // the axial component of the row's theoretical exit velocity over the
                           // speed of sound there; 0 for a run that failed at the limit
    bool operator==(const LimitLoad&) const = default;
};

// The axial Mach number of a row's exit in a completed run: the theoretical exit velocity's
// component along the axis, c1t sin(alfa1) or w2t sin(beta2), over the speed of sound of the
// row's isentropic exit state sqrt(k p v). `index` 0 is the first stage.
double axialExitMach(const CylinderRecords& cylinder, int index, bool rotor);

// The rows of a completed run at or beyond their limit load, along the flow.
std::vector<LimitLoad> limitLoads(const CylinderRecords& cylinder);

// "ступень 6 за предельным режимом: расширение в косом срезе рабочей решётки исчерпано",
// beginning "Ступень" at the start of a sentence.
std::string limitLoadText(const LimitLoad& limit, bool sentence = false);

}  // namespace offdesign
