#pragma once
// Results that cannot describe a stage that works as a turbine stage, though the run completed:
// efficiencies outside [0; 1], a loss or a heat drop below zero, a stage that takes power
// instead of giving it, a row past its limit load. They keep such a result from passing as an
// ordinary one.

#include <string>
#include <vector>

#include "calc/cylinder_records.h"

namespace offdesign {

struct ResultWarning {
    int stage = 0;  // 1 = the first stage of the cylinder
    // The results rows the warning is about, by their sheet symbols ("КПДол", "Pi").
    std::vector<std::string> rows;
    // Russian, whole: "Ступень 6 работает в вентиляционном режиме: Pi = -41,5 кВт, ...". Numbers
    // with `decimalSeparator`.
    std::string message;
};

// The warnings of a completed run, in the sheets' order (the last stage first).
std::vector<ResultWarning> checkResults(const CylinderRecords& cylinder, char decimalSeparator);

}  // namespace offdesign
