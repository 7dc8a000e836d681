#pragma once
// What the calculation takes from the input data set, converted to working units.
//
// A text that is not a number throws InputFault with the conversion message, at the moment the
// value is read: the caller reads in the order the results depend on.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "calc/checked_real.h"
#include "calc/error_kind.h"
#include "input/input_data.h"
#include "input/stage_count.h"

namespace offdesign {

class InputFault : public std::runtime_error {
  public:
    InputFault(const std::string& message, ErrorKind kind, std::optional<TextPlace> place = {})
        : std::runtime_error(message), message_(message), kind_(kind), place_(std::move(place)) {}
    // The whole message. what() is a C string and ends at the first NUL byte, which a text
    // quoted in the message may hold.
    const std::string& message() const { return message_; }
    // The text that could not be converted; empty for a refusal of the data set as a whole.
    const std::optional<TextPlace>& place() const { return place_; }
    ErrorKind kind() const { return kind_; }

  private:
    std::string message_;
    ErrorKind kind_;
    std::optional<TextPlace> place_;
};

struct FlowData {
    Real p2;         // Pk x 100000 Pa, the first exit pressure of the march
    Real iexit;      // ik x 1000 J/kg
    Real n0;         // 1/s
    Real n;          // 1/s
    int z = 0;       // stage count, 1..kMaxStageCount
    Real flowRatio;  // G/G0
};

struct StageData {
    Real G0, Fi01, Psi0, Myu01, Myu02, c01, w02, Fdu, Fpu, dk, d1, d2, F1, F2, e;
    Real B2, l2;        // m (entered in mm)
    Real alfa1, beta2;  // rad (entered in degrees)
    Real s;             // m (entered in mm)
};

// Reads Pk, ik, n0, n, z and G/G0 in this order. A stage count that is not a whole number is
// refused where it is read; a whole number that is no count of stages (below 1, above
// kMaxStageCount) once all six are read, naming the stage-count field.
FlowData readFlowData(const FlowTexts& flow);

// Reads rows 1 to 20 of stage `stage` of a cylinder of `stageCount` stages, in order.
StageData readStage(const InputDataSet& input, int stage, int stageCount);

// The kind of error of a stage-count text that is no count of stages (not valid): NoStages,
// TooManyStages or NotAnInteger.
ErrorKind stageCountErrorKind(const StageCount& count);

// SumdH0 x 1000 J/kg.
Real readSumdH0(const FlowTexts& flow);

}  // namespace offdesign
