#pragma once
// The diagrams of one calculation as plain data: the h-s diagram, the stages' losses and
// efficiencies, the velocity triangles. Everything comes from the last pass's stage records as
// the sheets show them; the steam library adds only the background lines of the h-s diagram and
// the entropies of the states the records give by pressure and enthalpy.

#include <array>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "calc/stage_record.h"
#include "sheets/line_chart.h"

namespace offdesign {

// ---- h-s diagram ---------------------------------------------------------------------------

struct HsPoint {
    double s = 0;  // J/(kg K)
    double h = 0;  // J/kg
};

// A stage's states along the flow. The calculation puts the stagnation and the static inlet
// state on the entropy s1 and the state between the rows on s2; the states behind the rotor row
// (i2) and at the stage exit (iexit) are given by pressure p2 and enthalpy, and their entropy
// comes from the steam library.
struct StageExpansion {
    int stage = 0;                  // 1 = first stage of the cylinder
    HsPoint stagnation;             // (s1, i0торм)
    HsPoint inlet;                  // (s1, i0)
    HsPoint between;                // (s2, i1)
    HsPoint rotorExit;              // (s(p2, i2), i2)
    HsPoint exit;                   // (s(p2, iexit), iexit)
    double p0 = 0, p1 = 0, p2 = 0;  // Pa
};

struct HsCurve {
    double value = 0;             // the pressure [Pa] of an isobar, the dryness of a dryness line
    std::vector<HsPoint> points;  // in the order of increasing entropy
};

struct HsDiagram {
    std::vector<StageExpansion> stages;                     // first stage first
    std::vector<HsPoint> saturatedLiquid, saturatedVapour;  // up to the critical point
    std::vector<HsCurve> drynessLines;                      // x = 0.70 ... 0.95
    std::vector<HsCurve> isobars;  // every stage's p0, p1 and p2, each pressure once
    ChartRange sRange, hRange;     // the cylinder's states with a margin; J/(kg K), J/kg
};

HsDiagram makeHsDiagram(const CylinderRecords& cylinder);

// The diagram in kJ/(kg K) and kJ/kg: background lines in grey, isobars dashed, the expansion
// line through every stage's states (series "Процесс расширения"), stage numbers as labels.
LineChart hsChart(const HsDiagram& diagram, char decimalSeparator);

// ---- stages --------------------------------------------------------------------------------

struct LossPart {
    const char* symbol;
    double StageRecord::*quantity;  // J/kg
};

inline constexpr int kLossPartCount = 8;
extern const std::array<LossPart, kLossPartCount> kStageLossParts;  // dHc, dHp, dHвл ... dHвс

struct StageLossBar {
    int stage = 0;                                // 1 = first stage
    std::array<double, kLossPartCount> losses{};  // J/kg, in the order of kStageLossParts
};

struct StagesDiagram {
    std::vector<StageLossBar> bars;  // first stage first
    LineChart efficiencies;          // КПДол and КПДoi against the stage number
    LineChart power;                 // Pi in kW against the stage number
};

StagesDiagram makeStagesDiagram(const CylinderRecords& cylinder);

// The marks, without points yet, of a stage that takes power (Pi < 0) on a chart of efficiencies:
// by the method КПДoi comes from the stage's losses and hi and Pi from its static enthalpies; in
// such a stage they part, and its efficiencies describe no working stage.
ChartSeries drivenStageMarks();

// ---- velocity triangles --------------------------------------------------------------------

struct Velocity {
    double x = 0;  // m/s along the rotation
    double y = 0;  // m/s along the axis, downstream positive
};

// A triangle drawn to scale, c = w + u. Two sides come from the record as the calculation set
// them (inlet: c1 at alfa1 and u1; exit: w2 at beta2 and u2); the third closes the triangle.
// The labels give the record's magnitudes; the drawn angles equal the record's to within the
// iteration's convergence.
struct VelocityTriangle {
    Velocity c, w, u;
    double cSheet = 0, wSheet = 0, uSheet = 0;  // the record's magnitudes, m/s
    double alphaDrawn = 0, betaDrawn = 0;       // the drawn vectors' angles, rad
};

// Inlet angles are measured from the direction of rotation, exit angles from the opposite
// direction, as the sheets measure them.
struct StageTriangles {
    int stage = 0;  // 1 = first stage
    VelocityTriangle inlet, exit;
};

std::vector<StageTriangles> makeVelocityTriangles(const CylinderRecords& cylinder);

// ---- all three -----------------------------------------------------------------------------

struct DiagramSet {
    HsDiagram hs;
    StagesDiagram stages;
    std::vector<StageTriangles> triangles;
};

DiagramSet makeDiagrams(const CylinderRecords& cylinder);

// A number for a chart's text: `digits` significant digits, the given separator.
std::string chartNumber(double value, int digits, char decimalSeparator);

}  // namespace offdesign
