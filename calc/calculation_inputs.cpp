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

[[noreturn]] void refuseStageCount(const StageCount& count, const std::string& text) {
    const ErrorKind kind = count.problem == StageCount::Problem::BelowOne ? ErrorKind::NoStages
                           : count.problem == StageCount::Problem::TooLarge
                               ? ErrorKind::TooManyStages
                               : ErrorKind::NotAnInteger;
    throw InputFault(stageCountMessage(count, text), kind, TextPlace{InputField::Z});
}

}  // namespace

FlowData readFlowData(const FlowTexts& flow) {
    FlowData data;
    data.p2 = readReal(flow.pk, InputField::Pk) * Real(100000);
    data.iexit = readReal(flow.ik, InputField::Ik) * Real(1000);
    data.n0 = readReal(flow.n0, InputField::N0);
    data.n = readReal(flow.n, InputField::N);
    const StageCount z = readStageCount(flow.z);
    if (z.problem == StageCount::Problem::NotAnInteger) refuseStageCount(z, flow.z);
    data.flowRatio = readReal(flow.flowRatio, InputField::FlowRatio);
    if (!z.valid()) refuseStageCount(z, flow.z);
    data.z = z.stages();
    return data;
}

StageData readStage(const InputDataSet& input, int stage, int stageCount) {
    auto row = [&](StageRow r) {
        const int rowNumber = static_cast<int>(r);
        return readReal(input.stageCell(stage, stageCount, rowNumber),
                        TextPlace{std::nullopt, stage, rowNumber});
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
    d.B2 = row(StageRow::B2) / Real(1000);
    d.l2 = row(StageRow::l2) / Real(1000);
    d.alfa1 = row(StageRow::alfa1) * Real(kPi) / Real(180);
    d.beta2 = row(StageRow::beta2) * Real(kPi) / Real(180);
    d.s = row(StageRow::s) / Real(1000);
    return d;
}

Real readSumdH0(const FlowTexts& flow) {
    return readReal(flow.sumdH0, InputField::SumdH0) * Real(1000);
}

}  // namespace offdesign
