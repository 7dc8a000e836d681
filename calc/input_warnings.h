#pragma once
// The plainly impossible values of an input data set: a negative area, a partial admission above
// one, an angle outside the half turn. The calculation takes every value as entered and may run
// to the end on them; these warnings keep such a result from passing as an ordinary one.

#include <string>
#include <vector>

#include "input/input_data.h"

namespace offdesign {

struct InputWarning {
    TextPlace place;  // the flow-data field or stage cell
    std::string message;  // Russian, whole: "Ступень 4: F2 = -0,5 м² — площадь должна быть
                          // положительной"
};

// A rotor turning at less than this share of its nominal speed is far outside what the method's
// losses and velocity triangles describe (n = 1e-6 1/с once gave 17.8 MW without a word).
inline constexpr double kLowestSpeedRatio = 0.1;

// "не меньше 0,1 номинальной частоты вращения n0": what n is asked beside its own bound.
std::string speedRatioRequirement(char decimalSeparator);

// The plainly impossible values of the data set, in the order the calculation reads them (flow
// data first, n against n0 after them, then the stages from the last to the first, rows 1..20);
// texts that are not numbers are skipped (the run reports them).
// Numbers of the messages' own (a bound) take `decimalSeparator`; the values are quoted as typed.
std::vector<InputWarning> checkInputData(const InputDataSet& input, char decimalSeparator = '.');

}  // namespace offdesign
