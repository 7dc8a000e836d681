/*
 * Turns two directions of change, a stage's area and its velocity coefficients, into one likely
 * cause, and a cause into its words. changePattern decides by the signs alone, so the caller must
 * have judged the noise beforehand. The text and the key come from one table through the same
 * lookup, which keeps both forms of a cause together.
 */
#include "diagnostics/change_pattern.h"

#include <array>
#include <string_view>

namespace offdesign {
namespace {

struct PatternWords {
    ChangePattern pattern;
    std::string_view key;   // the JSON's
    std::string_view text;  // the answer's
};

constexpr std::array kPatterns = {
    PatternWords{ChangePattern::Deposits, "deposits",
                 "сужение с потерей КПД — похоже на солевые отложения"},
    PatternWords{ChangePattern::Erosion, "erosion",
                 "расширение с потерей КПД — похоже на эрозию или износ уплотнений"},
    PatternWords{ChangePattern::ProfileDamage, "profile_damage",
                 "потеря КПД при той же площади — похоже на повреждение или шероховатость "
                 "профилей"},
    PatternWords{ChangePattern::Narrowing, "narrowing", "сужение — похоже на отложения"},
    PatternWords{ChangePattern::Widening, "widening",
                 "расширение — похоже на эрозию или износ уплотнений"},
    PatternWords{ChangePattern::EfficiencyGain, "efficiency_gain",
                 "КПД выше прежнего — после очистки или ремонта, или погрешность термометров"},
    PatternWords{ChangePattern::FlowMeasurement, "flow_measurement",
                 "все ступени изменились одинаково — похоже на погрешность измерения расхода"},
};

// A value without a row gets the first row's words, so a new pattern needs a row of its own or it
// would read as deposits.
const PatternWords& wordsOf(ChangePattern pattern) {
    for (const PatternWords& words : kPatterns) {
        if (words.pattern == pattern) return words;
    }
    return kPatterns.front();
}

}  // namespace

std::optional<ChangePattern> changePattern(int area, int velocity) {
    // The loss is tested first because it changes the reading of all three area cases. A gain
    // counts only at an unchanged area: (-1, +1) gives Narrowing, (0, +1) EfficiencyGain.
    // FlowMeasurement never comes from here, since one stage alone cannot show it.
    if (velocity < 0) {
        if (area < 0) return ChangePattern::Deposits;
        if (area > 0) return ChangePattern::Erosion;
        return ChangePattern::ProfileDamage;
    }
    if (area < 0) return ChangePattern::Narrowing;
    if (area > 0) return ChangePattern::Widening;
    if (velocity > 0) return ChangePattern::EfficiencyGain;
    return std::nullopt;
}

std::string changePatternText(ChangePattern pattern) { return std::string(wordsOf(pattern).text); }

std::string changePatternKey(ChangePattern pattern) { return std::string(wordsOf(pattern).key); }

}  // namespace offdesign
