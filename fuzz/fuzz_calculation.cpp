// The whole calculation on arbitrary input data sets: every run ends with results for every
// stage or with a message, within its iteration bounds, and never shows a number that is not
// finite; the input warnings of every data set name texts of it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/calculation.h"
#include "calc/input_warnings.h"
#include "fuzz/fuzz_check.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "input/stage_count.h"
#include "results/result_sheets.h"

namespace {

using namespace offdesign;

// A text for a value: mostly numbers around the example's own value (scaled, negated, near
// zero, huge), sometimes arbitrary bytes.
std::string mutatedNumber(FuzzedDataProvider& in, const std::string& original) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
        case 1:
        case 2:
            return original;
        case 3: {
            const double scale = in.ConsumeFloatingPointInRange<double>(-3.0, 3.0);
            char text[48];
            const auto base = parseReal(original);
            std::snprintf(text, sizeof text, "%.9g", base ? *base * std::pow(10.0, scale) : scale);
            return text;
        }
        case 4: {
            char text[48];
            std::snprintf(text, sizeof text, "%.9g", in.ConsumeFloatingPoint<double>());
            return text;
        }
        case 5:
            return in.ConsumeBool() ? "0" : "-" + original;
        case 6:
            return in.ConsumeBool() ? "1e-300" : "1e300";
        default:
            return in.ConsumeRandomLengthString(12);
    }
}

class CheckingObserver : public CalculationObserver {
  public:
    void stageCalculated(int stage, int stageCount, const StageRecord& record) override {
        fuzz::require(stage >= 1 && stage <= stageCount, "a reported stage is one of the cylinder");
        for (const ResultRow& row : kMainSheetRows) {
            fuzz::require(std::isfinite(shownValue(row, record)), "main results are finite");
        }
        for (const ResultRow& row : kAdditionalSheetRows) {
            fuzz::require(std::isfinite(shownValue(row, record)), "additional results are finite");
        }
        ++reported;
    }
    int reported = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int example = in.ConsumeBool() ? 1 : 2;
    InputDataSet input = exampleInputData(example, ',');
    // Few stages keep a run inside the per-input time limit; the stage count text itself may be
    // anything, huge ones included.
    const int z = in.ConsumeIntegralInRange<int>(0, 3);
    input.flow.z = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? in.ConsumeRandomLengthString(12)
                                                              : std::to_string(z);
    for (std::string* field : {&input.flow.pk, &input.flow.ik, &input.flow.n0, &input.flow.n,
                               &input.flow.sumdH0, &input.flow.flowRatio}) {
        *field = mutatedNumber(in, *field);
    }
    // The three columns from the last stage on, whichever stages z makes of them.
    for (size_t column = 0; column < 3; ++column) {
        const int changes = in.ConsumeIntegralInRange<int>(0, 4);
        for (int i = 0; i < changes; ++i) {
            const auto row = static_cast<size_t>(in.ConsumeIntegralInRange<int>(1, kStageRowCount));
            std::string& text = input.stageColumns[column][row - 1];
            text = mutatedNumber(in, text);
        }
    }

    for (const InputWarning& warning : checkInputData(input)) {
        fuzz::require(!warning.message.empty(), "a warning has a message");
        const TextPlace& place = warning.place;
        fuzz::require(
            place.field.has_value() || (place.stage >= 1 && place.stage <= kMaxStageCount &&
                                        place.row >= 1 && place.row <= kStageRowCount),
            "a warning names a text of the data set");
    }

    // A tighter bound on a stage's total work than the program's (converging stages need under
    // a thousand nozzle cycles) keeps the slowest failing input inside the per-input time limit.
    IterationLimits limits;
    limits.nozzleCyclesPerStage = 4000;
    CheckingObserver observer;
    const CalculationOutcome outcome = runCalculation(input, observer, limits);
    if (outcome.error) {
        fuzz::require(!outcome.error->empty(), "a failed run has a message");
    } else {
        const StageCount stages = readStageCount(input.flow.z);
        fuzz::require(stages.valid(), "a run that ends well had a count of stages");
        fuzz::require(observer.reported == stages.stages() * kPassCount,
                      "every stage of every pass is reported");
    }
    return 0;
}
