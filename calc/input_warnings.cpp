#include "calc/input_warnings.h"

#include <array>
#include <optional>
#include <string_view>

#include "calc/number_text.h"

namespace offdesign {
namespace {

// What a value must be for the data set to describe a real stage.
enum class Bound {
    Positive,          // > 0: flows, areas, diameters, blade sizes, speeds, pressure
    NotNegative,       // >= 0: seal areas and the disc clearance, which may be closed
    PartialAdmission,  // in (0, 1]
    HalfTurn,          // in (0°, 180°): a blade exit angle
};

bool holds(Bound bound, double value) {
    switch (bound) {
        case Bound::Positive:
            return value > 0;
        case Bound::NotNegative:
            return value >= 0;
        case Bound::PartialAdmission:
            return value > 0 && value <= 1;
        case Bound::HalfTurn:
            return value > 0 && value < 180;
    }
    return true;
}

// The symbol and unit as the input sheet shows them (its "кв.м" written "м²", "град" "°"); the
// unit carries its own leading blank, as "°" follows the number directly.
struct Rule {
    Bound bound;
    std::string_view symbol;
    std::string_view unit;
    std::string_view requirement;
};

constexpr std::string_view kPositiveFlow = "расход должен быть положительным";
constexpr std::string_view kPositiveArea = "площадь должна быть положительной";
constexpr std::string_view kNonNegativeArea = "площадь не может быть отрицательной";
constexpr std::string_view kPositiveDiameter = "диаметр должен быть положительным";
constexpr std::string_view kPositiveSpeed = "частота вращения должна быть положительной";
constexpr std::string_view kAngle = "угол должен быть больше 0° и меньше 180°";

struct FlowRule {
    FlowField field;
    std::string FlowTexts::*text;
    Rule rule;
};

// In the order the calculation reads the flow data (Pk, ik, n0, n, z, G/G0).
constexpr std::array<FlowRule, 4> kFlowRules = {{
    {FlowField::Pk,
     &FlowTexts::pk,
     {Bound::Positive, "Pk", " бар", "давление должно быть положительным"}},
    {FlowField::N0, &FlowTexts::n0, {Bound::Positive, "n0", " 1/с", kPositiveSpeed}},
    {FlowField::N, &FlowTexts::n, {Bound::Positive, "n", " 1/с", kPositiveSpeed}},
    {FlowField::FlowRatio, &FlowTexts::flowRatio, {Bound::Positive, "G/G0", "", kPositiveFlow}},
}};

struct StageRule {
    StageRow row;
    Rule rule;
};

// In row order. The velocity and flow coefficients and the nominal velocities have no rule:
// unusual values of them (a flow coefficient of 1.025) are a designer's to choose.
constexpr std::array<StageRule, 14> kStageRules = {{
    {StageRow::G0, {Bound::Positive, "G0", " кг/с", kPositiveFlow}},
    {StageRow::Fdu, {Bound::NotNegative, "Fdu", " м²", kNonNegativeArea}},
    {StageRow::Fpu, {Bound::NotNegative, "Fpu", " м²", kNonNegativeArea}},
    {StageRow::dk, {Bound::Positive, "dk", " м", kPositiveDiameter}},
    {StageRow::d1, {Bound::Positive, "d1", " м", kPositiveDiameter}},
    {StageRow::d2, {Bound::Positive, "d2", " м", kPositiveDiameter}},
    {StageRow::F1, {Bound::Positive, "F1", " м²", kPositiveArea}},
    {StageRow::F2, {Bound::Positive, "F2", " м²", kPositiveArea}},
    {StageRow::e,
     {Bound::PartialAdmission, "e", "", "парциальность должна быть больше 0 и не больше 1"}},
    {StageRow::B2, {Bound::Positive, "B2", " мм", "ширина лопатки должна быть положительной"}},
    {StageRow::l2, {Bound::Positive, "l2", " мм", "высота лопатки должна быть положительной"}},
    {StageRow::alfa1, {Bound::HalfTurn, "alfa1", "°", kAngle}},
    {StageRow::beta2, {Bound::HalfTurn, "beta2", "°", kAngle}},
    {StageRow::s, {Bound::NotNegative, "s", " мм", "зазор не может быть отрицательным"}},
}};

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// "<prefix><symbol> = <text> <unit> — <requirement>" when the text is a number outside its
// bound; nothing for a number inside it and for a text that is not a number.
std::optional<std::string> violation(const Rule& rule, const std::string& text,
                                     std::string_view prefix) {
    const std::optional<double> value = parseReal(text);
    if (!value || holds(rule.bound, *value)) return std::nullopt;
    std::string message(prefix);
    message.append(rule.symbol).append(" = ").append(trimBlanks(text)).append(rule.unit);
    message.append(" — ").append(rule.requirement);
    return message;
}

}  // namespace

std::vector<InputWarning> checkInputData(const InputDataSet& input) {
    std::vector<InputWarning> warnings;
    for (const FlowRule& flowRule : kFlowRules) {
        if (auto message = violation(flowRule.rule, input.flow.*flowRule.text, "")) {
            warnings.push_back({TextPlace{flowRule.field}, std::move(*message)});
        }
    }

    // The stages the run would calculate; a count it refuses calculates none.
    const std::optional<long long> z = parseInteger(input.flow.z);
    if (!z || *z < 1 || *z > kMaxStageCount) return warnings;
    const int stageCount = static_cast<int>(*z);
    for (int column = kFirstStageColumn; column < kFirstStageColumn + stageCount; ++column) {
        const std::string prefix =
            "Ступень " + std::to_string(stageCount + kFirstStageColumn - column) + ": ";
        for (const StageRule& stageRule : kStageRules) {
            const int row = static_cast<int>(stageRule.row);
            if (auto message = violation(stageRule.rule, input.stageCell(column, row), prefix)) {
                warnings.push_back({TextPlace{std::nullopt, column, row}, std::move(*message)});
            }
        }
    }
    return warnings;
}

}  // namespace offdesign
