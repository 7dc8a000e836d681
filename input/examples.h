#pragma once
// The two built-in example data sets: six stages each, ready for the calculation.
//
// Example 1 is a group of six stages of a "К-800-240 ЛМЗ" turbine, example 2 a group of six
// stages of a "P-8-10" turbine (a Latin P). B2, l2 and s are in millimetres like the rest of the
// sheet's rows 16, 17 and 20.

#include <string>

#include "input/input_data.h"

namespace offdesign {

inline constexpr int kExampleCount = 2;
inline constexpr int kExampleStageCount = 6;

// The example's data set:
// - flow texts: the numbers in the general format with up to 15 significant digits
//   (generalNumberText) and the given decimal separator, as the window writes them in the user's
//   locale;
// - header: the turbine type only, the other three header texts empty (an example leaves the
//   user's header texts alone);
// - stage columns: the six columns' fixed texts, with decimal commas whatever the separator.
// A number other than 1 or 2 gives an empty data set (no texts, no stage column).
//
// An example is loaded in this order, and so should anything that replays it: the stage-table
// blanking, the flow fields Pk, n0, n, z, ik, SumdH0, G/G0, then the turbine type, then the stage
// cells stage by stage from the last, rows 1 to 20 within a stage.
InputDataSet exampleInputData(int number, char decimalSeparator);

}  // namespace offdesign
