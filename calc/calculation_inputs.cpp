/*
 * Turns the texts of the flow fields and stage cells into finite Real numbers in the units the
 * calculation works in. A text that cannot be used becomes an InputFault with its message, kind
 * and place, and the throw ends the read there. The order of the reads therefore decides which of
 * several bad texts is reported, so the statements in readFlowData and readStage must keep their
 * order.
 */
#include "calc/calculation_inputs.h"

#include "calc/numeric_helpers.h"
#include "input/conversion_messages.h"
#include "input/number_text.h"
#include "input/stage_count.h"
#include "input/stage_row.h"

namespace offdesign {
namespace {

Real readReal(const std::string& text, const TextPlace& place) {
    const auto value = parseReal(text);
    if (!value) {
        throw InputFault(notANumberMessage(text, place), ErrorKind::NotANumber, place);
    }
    return Real(*value);
}

Real readReal(const std::string& text, InputField field) {
    return readReal(text, TextPlace{field});
}

// The value of the text in the calculation's units. A number that the conversion takes beyond
// the largest double (Pk = 1e308 bar in Pa) is refused as its text, not met later as a fault of
// the arithmetic that names no field.
template <typename Conversion>
Real converted(const std::string& text, const TextPlace& place, Conversion conversion) {
    const Real value = readReal(text, place);
    try {
        return conversion(value);
    } catch (const ArithmeticFault&) {
        throw InputFault(tooLargeNumberMessage(text, place), ErrorKind::Overflow, place);
    }
}

[[noreturn]] void refuseStageCount(const StageCount& count, const std::string& text) {
    throw InputFault(stageCountMessage(count, text), stageCountErrorKind(count),
                     TextPlace{InputField::Z});
}

}  // namespace

// Problem::None shares the last return, so the answer means something only for a count that is not
// valid.
ErrorKind stageCountErrorKind(const StageCount& count) {
    switch (count.problem) {
        case StageCount::Problem::BelowOne:
            return ErrorKind::NoStages;
        case StageCount::Problem::TooLarge:
            return ErrorKind::TooManyStages;
        case StageCount::Problem::None:
        case StageCount::Problem::NotAnInteger:
            break;
    }
    return ErrorKind::NotAnInteger;
}

FlowData readFlowData(const FlowTexts& flow) {
    FlowData data;
    data.p2 =
        converted(flow.pk, TextPlace{InputField::Pk}, [](Real bar) { return bar * Real(100000); });
    data.iexit =
        converted(flow.ik, TextPlace{InputField::Ik}, [](Real kj) { return kj * Real(1000); });
    data.n0 = readReal(flow.n0, InputField::N0);
    data.n = readReal(flow.n, InputField::N);
    const StageCount z = readStageCount(flow.z);
    // Only a z that is no integer stops here. With z = 0 and an unreadable G/G0 the read goes on,
    // and the fault reported is that of G/G0.
    if (z.problem == StageCount::Problem::NotAnInteger) refuseStageCount(z, flow.z);
    data.flowRatio = readReal(flow.flowRatio, InputField::FlowRatio);
    // Comes before z.stages() so that a count out of range never reaches data.z.
    if (!z.valid()) refuseStageCount(z, flow.z);
    data.z = z.stages();
    return data;
}

StageData readStage(const InputDataSet& input, int stage, int stageCount) {
    auto place = [stage](StageRow r) {
        return TextPlace{std::nullopt, stage, static_cast<int>(r)};
    };
    // The explicit return type keeps this a reference; a deduced one would copy the cell's text at
    // every read.
    auto text = [&](StageRow r) -> const std::string& {
        return input.stageCell(stage, stageCount, static_cast<int>(r));
    };
    auto row = [&](StageRow r) { return readReal(text(r), place(r)); };
    // The product comes before the division: 90 gives 90 * pi / 180, about 1.5708. An angle so
    // large that the product overflows is reported with its cell, through converted.
    auto degrees = [&](StageRow r) {
        return converted(text(r), place(r),
                         [](Real angle) { return angle * Real(kPi) / Real(180); });
    };
    StageData d;
    // Member by member in row order, so that the first bad cell is the one reported.
    d.G0 = row(StageRow::G0);
    d.Fi01 = row(StageRow::Fi01);
    d.Psi0 = row(StageRow::Psi0);
    d.Myu01 = row(StageRow::Myu01);
    d.Myu02 = row(StageRow::Myu02);
    d.c01 = row(StageRow::c01);
    d.w02 = row(StageRow::w02);
    d.Fdu = row(StageRow::Fdu);
    d.Fpu = row(StageRow::Fpu);
    d.dk = row(StageRow::dk);
    d.d1 = row(StageRow::d1);
    d.d2 = row(StageRow::d2);
    d.F1 = row(StageRow::F1);
    d.F2 = row(StageRow::F2);
    d.e = row(StageRow::e);
    // Dividing a finite number by 1000 cannot overflow, so the plain row read is enough: 25 mm
    // gives 0.025 m.
    d.B2 = row(StageRow::B2) / Real(1000);
    d.l2 = row(StageRow::l2) / Real(1000);
    d.alfa1 = degrees(StageRow::alfa1);
    d.beta2 = degrees(StageRow::beta2);
    d.s = row(StageRow::s) / Real(1000);
    return d;
}

// Kept apart from readFlowData, so a bad SumdH0 text is a fault only for a caller that asks for
// this value.
Real readSumdH0(const FlowTexts& flow) {
    return converted(flow.sumdH0, TextPlace{InputField::SumdH0},
                     [](Real kj) { return kj * Real(1000); });
}

}  // namespace offdesign
