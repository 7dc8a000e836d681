#pragma once
// A sweep: the calculation of one input data set at many operating modes (the window's
// "Характеристики", the off-design characteristics of the cylinder),
// spread over threads, results in mode order.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "calc/cylinder_totals.h"
#include "calc/iteration_limits.h"
#include "calc/limit_load.h"
#include "input/input_data.h"
#include "sweep/run_sequence.h"

namespace offdesign {

struct OperatingMode {
    OperatingMode(double flowRatio_ = 1, std::optional<double> speed_ = std::nullopt,
                  std::optional<double> exitPressure_ = std::nullopt)
        : flowRatio(flowRatio_), speed(speed_), exitPressure(exitPressure_) {}

    double flowRatio;                    // G/G0
    std::optional<double> speed;         // n, 1/s; empty: the data set's own n text
    std::optional<double> exitPressure;  // Pk, bar; empty: the data set's own Pk text
};

// What a sweep keeps fixed besides the mode's G/G0, n and Pk.
enum class HeldState {
    Inlet,  // the steam before the group: i0торм of stage 1 as in the base mode, ik found
    Exit,   // the exit enthalpy ik as the data set gives it ("ik задано")
};

// The data set of one mode: a copy of `input` with the G/G0 text, and the n and Pk texts when
// the mode gives them, replaced by the number written with 17 significant digits and a decimal
// point, which converts back to the same double.
InputDataSet inputForMode(const InputDataSet& input, const OperatingMode& mode);

// The steam before the first stage of a completed run.
struct InletState {
    double p0 = 0;      // Pa: the static pressure before stage 1
    double T0 = 0;      // K: the temperature of (p0, i0) from the steam library
    double i0torm = 0;  // J/kg: the stagnation enthalpy before stage 1
};
std::optional<InletState> inletState(const CylinderRecords& cylinder);

// The first row, along the flow, whose Mach number (M1 of the nozzle row, M2 of the rotor row)
// is 1 or more: a choked row.
struct ChokedRow {
    int stage = 0;       // 1 = the first stage
    bool rotor = false;  // false: the nozzle row
};
std::optional<ChokedRow> firstChokedRow(const CylinderRecords& cylinder);
// "ступень 3, сопловая решётка" or "ступень 3, рабочая решётка".
std::string chokedRowText(const ChokedRow& row);

struct ModeResult {
    OperatingMode mode;
    bool ran = false;                  // false: cancelled before this mode started
    std::optional<std::string> error;  // the run's or the totals' message; empty on success
    // With `error`, for scripts: what failed (a run's ErrorKind, NotConverged when no ik was
    // found) and the stage (1 = the first) the failing run was calculating, when it says.
    std::optional<ErrorKind> errorKind;
    std::optional<int> errorStage;
    std::optional<CylinderRecords> cylinder;  // the last pass, when the run completed
    std::optional<CylinderTotals> totals;     // when the run completed and the totals exist
    std::optional<double> exitEnthalpy;       // kJ/kg: the ik of the run shown (found or given)
    std::optional<InletState> inlet;          // when the run completed
    std::optional<ChokedRow> choked;          // when the run completed and a row is choked
    int runs = 0;  // whole calculation runs the mode took, an ik search's slope run included
    // With the inlet held, when runs fail where the root lies (the flow is too large): the ik,
    // kJ/kg, of the last trial that ran short of it; runs fail above it (below it when
    // `failsBelow`). `error` says so with a decimal point; failingBandMessage writes it with
    // another separator.
    std::optional<double> failingBeyond;
    bool failsBelow = false;
    // A row at or beyond its limit load: one that a completed run shows there (its axial exit
    // Mach number at 1 or more), or the one the run failed at when the oblique cut could turn
    // the flow no further (then `error` names it). Past it the method's power is too low.
    std::optional<LimitLoad> limitLoad;
};

struct SweepResult {
    std::vector<ModeResult> modes;  // one per requested mode, in the requested order
    bool cancelled = false;         // true when some modes were not run
    HeldState held = HeldState::Exit;
    // The data set as typed, calculated once by the exact method: the mode whose inlet state
    // the others hold and which every chart marks. Its `mode` holds the data set's own G/G0, n
    // and Pk.
    ModeResult base;
    SweepMethod method = SweepMethod::Warm;
    // With the inlet held, when the base mode could not be calculated: why, once, naming the
    // base mode's G/G0 and Pk as typed and what to change; whatever is held, when the data set
    // has no count of stages: the stage count's message. No mode is run then; each carries
    // kBaseModeNotCalculated as its error.
    std::optional<std::string> baseFailure;
    std::optional<ErrorKind> baseFailureKind;  // with baseFailure: the base mode's, for scripts
};

// The error of every mode of a sweep whose base mode failed (SweepResult::baseFailure).
inline constexpr const char* kBaseModeNotCalculated = "Исходный режим не рассчитан";

// The base mode of a data set: its run as typed, with totals, inlet state and choking.
ModeResult runBaseMode(const InputDataSet& input, const IterationLimits& limits = {});

// The n [1/s] and Pk [bar] a mode of the sweep ran at: its own, or else the base mode's (the data
// set's texts); NaN when neither is a number.
double modeSpeed(const ModeResult& mode, const ModeResult& base);
double modeExitPressure(const ModeResult& mode, const ModeResult& base);
// Whether `mode` ran at the base mode's G/G0, n and Pk. runSweep gives such a mode the base
// mode's results.
bool isBaseMode(const ModeResult& mode, const ModeResult& base);

// Called after each finished mode with the number finished so far and the total; from the worker
// threads, one call at a time.
using SweepProgress = std::function<void(std::size_t done, std::size_t total)>;

struct SweepOptions {
    unsigned threads = 0;  // 0: the machine's hardware threads; never more than work units
    HeldState held = HeldState::Inlet;
    SweepMethod method = SweepMethod::Warm;
    IterationLimits limits;
    SweepProgress progress;       // optional
    char decimalSeparator = '.';  // of the numbers in the modes' messages
};

// Runs every mode. The base mode is calculated first by the exact method, whatever is held.
//
// The modes are cut into work units: a curve (consecutive modes that differ only in G/G0) in
// pieces of kModesPerWorkUnit modes. A unit runs its modes in order, each continuing from the
// one before: with the warm method each run begins from the last run's converged iterations
// (the first from the base mode's), and with the inlet held each mode's ik search begins at the
// ik extrapolated through the modes found before it with their slope (the first at the base
// mode's ik, measuring the slope with one extra run). A warm run that fails is repeated from the
// method's guesses before it counts. Units run in parallel and share nothing, so the results do
// not depend on the thread count or timing; they do depend on which modes share a unit.
//
// SweepMethod::Exact makes every run runCalculation and searches ik as earlier versions did
// (each mode on its own, from the base mode's ik, the first step on a slope of one), so that each
// mode equals a single run of its data set at the ik found bit for bit, and the earlier sweep's
// mode wherever that one found its ik. The warm method lies within 5e-5 of it mode by mode (see
// tests/sweep/sweep_warm_test.cpp), but near the edge of what can be calculated the two may
// differ in which modes calculate: warm runs reach modes from their neighbours that a run from the
// method's guesses cannot start (example 1 with the inlet held at G/G0 1.78 to 1.85), and now
// and then miss one that the exact search happens upon (example 2 at G/G0 2.2 and n = 60).
//
// With the inlet held, i0торм of stage 1 of every mode is the base mode's within
// kInletEnthalpyTolerance; a mode whose search fails is a gap with the message, and when the
// base mode fails no mode is run (SweepResult::baseFailure). Setting `cancel` stops the
// workers from starting further modes (a mode already running finishes).
SweepResult runSweep(const InputDataSet& input, std::span<const OperatingMode> modes,
                     const std::atomic<bool>& cancel, const SweepOptions& options = {});

// A sweep run mode by mode on the caller's thread, for a caller that must get back to its event
// loop between modes to see a cancel (a web page's worker, which shares no memory with the page
// that would cancel it). The modes run in runSweep's work units, each unit from the base mode as a
// thread of runSweep starts it, so the result is runSweep's whatever the thread count;
// options.threads is not used, and the progress is called after each mode.
class SweepSteps {
  public:
    // Calculates the base mode.
    SweepSteps(const InputDataSet& input, std::vector<OperatingMode> modes, SweepOptions options);
    SweepSteps(SweepSteps&&) noexcept;
    SweepSteps& operator=(SweepSteps&&) noexcept;
    ~SweepSteps();

    std::size_t total() const;
    std::size_t finished() const;
    bool done() const { return finished() == total(); }
    const ModeResult& base() const;
    // Runs the next mode; nothing once done.
    void runNext();
    // The sweep as runSweep gives it, the modes not run left as a cancelled sweep leaves them.
    SweepResult result() &&;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The form of earlier versions: every mode by the exact method, ik given unless told otherwise.
SweepResult runSweep(const InputDataSet& input, std::span<const OperatingMode> modes,
                     unsigned threadCount, const std::atomic<bool>& cancel,
                     const SweepProgress& progress = {}, const IterationLimits& limits = {},
                     HeldState held = HeldState::Exit);

// The most modes of one curve that a work unit of a sweep takes.
inline constexpr std::size_t kModesPerWorkUnit = 25;

// Upper bound on the modes of one sweep: a larger range is surely a typing slip.
inline constexpr std::size_t kMaxSweepModes = 10000;

struct RangeValues {
    std::vector<double> values;
    std::optional<std::string> error;  // in the program's language
};

// from, from + step, ... up to `to` inclusive (a last value within 1e-9 steps of `to` counts as
// `to`). Each value is from + i * step, so no rounding piles up, rounded to the decimals of `from`
// and `step` (those of the shortest decimal that reads back as each), so that each is the decimal
// value meant: 0.3:1.2:0.1 holds 0.6, not 0.6000000000000001. Refused: a non-finite bound or
// step, bounds whose difference overflows a double, a zero step, a step whose sign leads away
// from `to`, more than kMaxSweepModes values.
RangeValues rangeValues(double from, double to, double step);

// Every flow ratio at every speed and exit pressure: speeds outermost, then exit pressures, so
// that each family's modes stay together in flow order. No speeds (no pressures): the data set's
// own n (Pk). The caller checks the product against kMaxSweepModes.
std::vector<OperatingMode> sweepModes(std::span<const double> flowRatios,
                                      std::span<const double> speeds,
                                      std::span<const double> exitPressures = {});

}  // namespace offdesign
