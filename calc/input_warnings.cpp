/*
 * Holds the texts of a data set against the bounds in the field and row tables and turns each
 * breach into a message tied to its place. checkInputData walks the flow fields, then the stage
 * cells, and passes each bounded text to violation, which answers with a message or nothing. The
 * one check that needs two values, n against n0, sits between the two walks in slowRotor. All
 * warnings go into one vector, so the order of the checks is the order of the result.
 */
#include "calc/input_warnings.h"

#include <optional>
#include <string_view>

#include "input/input_field.h"
#include "input/number_text.h"
#include "input/stage_count.h"
#include "input/stage_row.h"

namespace offdesign {
namespace {

// "<prefix><symbol> = <text><unit> — <requirement>" when the text is a number outside its
// bound; nothing for a number inside it and for a text that is not a number.
std::optional<std::string> violation(ValueBound bound, std::string_view symbol,
                                     std::string_view valueUnit, std::string_view requirement,
                                     const std::string& text, std::string_view prefix) {
    const std::optional<double> value = parseReal(text);
    // The test for a missing value must come first: *value may be read only once the text has
    // parsed.
    if (!value || withinBound(bound, *value)) return std::nullopt;
    std::string message(prefix);
    message.append(symbol).append(" = ").append(trimBlanks(text)).append(valueUnit);
    message.append(" — ").append(requirement);
    return message;
}

// n far below n0, both positive (a speed that is not is warned of as such).
std::optional<std::string> slowRotor(const FlowTexts& flow, char decimalSeparator) {
    const std::optional<double> n = parseReal(flow.n);
    const std::optional<double> n0 = parseReal(flow.n0);
    // Both signs are tested before the division, so n0 = 0 never becomes a divisor, and the
    // negated comparisons turn away NaN too. The limit itself passes: with n0 = 50, n = 5 gives
    // 0.1 and no warning, while n = 4 gives 0.08 and a warning.
    if (!n || !n0 || !(*n > 0) || !(*n0 > 0) || *n / *n0 >= kLowestSpeedRatio) return std::nullopt;
    const std::string_view unit = inputField(InputField::N).valueUnit;
    std::string message = "n = ";
    message.append(trimBlanks(flow.n)).append(unit).append(" — частота вращения меньше ");
    message.append(numberText(kLowestSpeedRatio, 3, decimalSeparator))
        .append(" номинальной n0 = ")
        .append(trimBlanks(flow.n0))
        .append(unit)
        .append(": такой режим метод не описывает");
    return message;
}

}  // namespace

std::string speedRatioRequirement(char decimalSeparator) {
    return "не меньше " + numberText(kLowestSpeedRatio, 3, decimalSeparator) +
           " номинальной частоты вращения n0";
}

std::vector<InputWarning> checkInputData(const InputDataSet& input, char decimalSeparator) {
    std::vector<InputWarning> warnings;
    for (const InputFieldInfo& field : flowFields()) {
        if (field.bound == ValueBound::None) continue;
        if (auto message = violation(field.bound, field.symbol, field.valueUnit, field.requirement,
                                     input.text(field.id), "")) {
            warnings.push_back({TextPlace{field.id}, std::move(*message)});
        }
    }
    if (auto message = slowRotor(input.flow, decimalSeparator)) {
        warnings.push_back({TextPlace{InputField::N}, std::move(*message)});
    }

    // The stages the run would calculate; a count it refuses calculates none.
    const int stageCount = readStageCount(input.flow.z).stages();
    // A count of 3 visits stages 3, 2, 1; a count of 0 skips the loop and leaves only the
    // flow-data warnings.
    for (int stage = stageCount; stage >= 1; --stage) {
        const std::string prefix = "Ступень " + std::to_string(stage) + ": ";
        for (const StageRowInfo& row : kStageRows) {
            if (row.bound == ValueBound::None) continue;
            const int rowNumber = static_cast<int>(row.id);
            // Built for each row because it depends on the decimal separator, and kept in a named
            // string because violation takes only a view of it.
            const std::string requirement = rowRequirement(row, decimalSeparator);
            if (auto message = violation(row.bound, row.symbol, row.valueUnit, requirement,
                                         input.stageCell(stage, stageCount, rowNumber), prefix)) {
                // The empty first member marks the place as a stage cell, not a flow field.
                warnings.push_back(
                    {TextPlace{std::nullopt, stage, rowNumber}, std::move(*message)});
            }
        }
    }
    return warnings;
}

}  // namespace offdesign
