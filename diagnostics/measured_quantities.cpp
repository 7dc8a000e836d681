/*
 * Keeps one constant table of the measured quantities and derives headings, units, value texts and
 * the meaning of a heading from it. The lookups walk the same array that measuredQuantities()
 * hands out, so a row added or changed there reaches the readers and the writers together. Row
 * order is also the order of the listed headings. Going from a quantity to a heading appends the
 * stage to a prefix; going back strips the prefix and accepts just the digits that could have been
 * written so.
 */
#include "diagnostics/measured_quantities.h"

#include <array>
#include <charconv>

#include "input/number_text.h"

namespace offdesign {
namespace {

using Q = MeasuredQuantity;
using U = ReadingUse;

// Significant digits keep the relative resolution of a vacuum of 0.05 bar and of 100 bar alike,
// which a fixed count of decimals would not.
constexpr ValueDigits kPressureDigits{false, 5};
constexpr ValueDigits kFixedTwo{true, 2};
constexpr ValueDigits kSixDigits{false, 6};

// The prefixes of stage quantities end in an underscore, so the bare "t0" does not match "t0_" and
// needs its alias.
constexpr std::array kQuantities = {
    MeasuredQuantityRow{Q::Date, "Дата", false, "", false, "", U::GroupsLoads, kSixDigits,
                        "дата испытания: ДД.ММ.ГГГГ или ГГГГ-ММ-ДД, можно с ЧЧ:ММ"},
    MeasuredQuantityRow{Q::FlowRatio, "G/G0", false, "", true, "", U::SetsTheRun, kSixDigits,
                        "расход в долях от G0"},
    MeasuredQuantityRow{Q::ExitPressure, "Pk", false, "", true, "бар", U::SetsTheRun,
                        kPressureDigits, "конечное давление"},
    MeasuredQuantityRow{Q::Speed, "n", false, "", false, "1/с", U::SetsTheRun, kSixDigits,
                        "частота вращения (по умолчанию — из исходных данных)"},
    MeasuredQuantityRow{Q::InletEnthalpy, "i0", false, "", false, "кДж/кг", U::StagnationEnthalpy,
                        kFixedTwo, "энтальпия торможения перед первой ступенью"},
    MeasuredQuantityRow{Q::ExitTemperature, "tk", false, "", false, "°C", U::ExitTemperature,
                        kFixedTwo, "температура за последней ступенью (с Pk даёт ik)"},
    MeasuredQuantityRow{Q::InletPressure, "p0_", true, "", false, "бар", U::StaticPressure,
                        kPressureDigits, "давление перед ступенью k"},
    MeasuredQuantityRow{Q::InletTemperature, "t0_", true, "t0", false, "°C", U::StaticTemperature,
                        kFixedTwo, "температура перед ступенью k (вместе с p0_k)"},
    MeasuredQuantityRow{Q::GapPressure, "p1_", true, "", false, "бар", U::GapPressure,
                        kPressureDigits, "давление в зазоре между решётками ступени k"},
};

// "12" of "p0_12"; 0 for anything else, a sign or a leading zero included (from_chars would
// read "p0_-1" as -1).
int stageOfDigits(std::string_view digits) {
    // Four digits at most keep the stage within 9999, so the conversion cannot overflow an int.
    if (digits.empty() || digits.front() < '1' || digits.front() > '9' || digits.size() > 4) {
        return 0;
    }
    int stage = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), stage);
    // The end is compared too, because from_chars stops at the first foreign character and would
    // read "12a" as 12.
    return error == std::errc() && end == digits.data() + digits.size() ? stage : 0;
}

}  // namespace

std::span<const MeasuredQuantityRow> measuredQuantities() { return kQuantities; }

const MeasuredQuantityRow& measuredQuantity(MeasuredQuantity quantity) {
    for (const MeasuredQuantityRow& row : kQuantities) {
        if (row.quantity == quantity) return row;
    }
    // Each enumerator has a row, so this is reached just by a value outside the enumeration; it
    // keeps the returned reference valid.
    return kQuantities.front();
}

std::string measurementHeading(MeasuredQuantity quantity, int stage) {
    const MeasuredQuantityRow& row = measuredQuantity(quantity);
    return row.perStage ? std::string(row.heading) + std::to_string(stage)
                        : std::string(row.heading);
}

std::string measurementUnit(MeasuredQuantity quantity) {
    return std::string(measuredQuantity(quantity).unit);
}

std::string measurementValueText(MeasuredQuantity quantity, double value, char decimalSeparator) {
    const ValueDigits digits = measuredQuantity(quantity).digits;
    return digits.fixed ? fixedNumberText(value, digits.count, decimalSeparator)
                        : significantFixedText(value, digits.count, decimalSeparator);
}

std::optional<HeadingMeaning> headingMeaning(std::string_view heading) {
    for (const MeasuredQuantityRow& row : kQuantities) {
        if (!row.perStage) {
            if (heading == row.heading) return HeadingMeaning{row.quantity, 0};
            continue;
        }
        // "t0" and "t0_1" both give stage 1 here, so a table holding both is recognised as a
        // duplicate by comparing meanings.
        if (!row.alias.empty() && heading == row.alias) return HeadingMeaning{row.quantity, 1};
        if (heading.starts_with(row.heading)) {
            // Stage 0 means the digits were refused; the search goes on and "p0_03" ends as no
            // heading.
            if (const int stage = stageOfDigits(heading.substr(row.heading.size()))) {
                return HeadingMeaning{row.quantity, stage};
            }
        }
    }
    return std::nullopt;
}

std::string allowedHeadingsText() {
    std::string out;
    for (size_t i = 0; i < kQuantities.size(); ++i) {
        const MeasuredQuantityRow& row = kQuantities[i];
        // Nothing goes before the first heading, " и " before the last and a comma before the
        // others.
        out += i == 0 ? "" : i + 1 == kQuantities.size() ? " и " : ", ";
        if (!row.perStage) {
            out += row.heading;
            continue;
        }
        out += std::string(row.heading) + "1 … " + std::string(row.heading) + "z";
        if (!row.alias.empty())
            out +=
                " (" + std::string(row.alias) + " — то же, что " + std::string(row.heading) + "1)";
    }
    return out;
}

}  // namespace offdesign
