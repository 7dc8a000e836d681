#pragma once
// The totals of one calculation of the stage group, as the report's first results page shows them
// under the main results: the quantities the characteristics' table gives per mode, in its units.

#include <string>
#include <vector>

#include "calc/cylinder_records.h"

namespace offdesign {

struct GroupTotalsLine {
    std::string name;    // "Мощность группы ступеней"
    std::string symbol;  // "ΣPi"
    std::string value;   // in fixed notation with the separator, never an exponent
    std::string unit;    // "кВт"; "-" for a ratio, as the sheets mark it
};

// ΣPi (kW, one decimal), the group's internal efficiency КПДoi (four decimals), the used and the
// available heat drops Hi and H0 (kJ/kg, two decimals), then the steam before the group: p0 (bar,
// five significant digits), t0 (°C, one decimal) and i0торм (kJ/kg, two decimals) of stage 1,
// the group's efficiency and heat drops as calc/cylinder_totals.h defines them. A quantity that
// cannot be had (an isentropic end state outside the property range, say) gives its line "—"
// and `unit` the reason.
std::vector<GroupTotalsLine> groupTotals(const CylinderRecords& cylinder, char decimalSeparator);

}  // namespace offdesign
