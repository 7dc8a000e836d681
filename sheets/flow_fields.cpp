/*
 * Ties each flow field to its caption and to its text. A caller can walk the caption table and
 * pass each entry's FlowField to flowText, which returns the matching member of FlowTexts, so the
 * page order lives in the table alone.
 */
#include "sheets/flow_fields.h"

namespace offdesign {

const std::array<FlowFieldCaption, 7> kFlowFieldCaptions = {{
    {FlowField::Pk, "Конечное давление цилиндра", "Pk=", "бар"},
    {FlowField::N0, "Частота вращения ротора в номинальном режиме", "n0=", "1/с"},
    {FlowField::Z, "Число ступеней в цилиндре", "z=", ""},
    {FlowField::Ik, "Конечная энтальпия цилиндра", "ik=", "кДж/кг"},
    {FlowField::N, "Частота вращения ротора в переменном режиме", "n=", "1/с"},
    {FlowField::SumdH0, "Сумма внутренних потерь в последней ступени", "SumdH0=", "кДж/кг"},
    {FlowField::FlowRatio, "Расход пара в переменном режиме в долях от G0", "G/G0=", ""},
}};

// Returns a reference into flow, not a copy: it is valid only while that object lives, so don't
// keep the result of a call on a temporary.
const std::string& flowText(const FlowTexts& flow, FlowField field) {
    switch (field) {
        case FlowField::Pk:
            return flow.pk;
        case FlowField::N0:
            return flow.n0;
        case FlowField::Z:
            return flow.z;
        case FlowField::Ik:
            return flow.ik;
        case FlowField::N:
            return flow.n;
        case FlowField::SumdH0:
            return flow.sumdH0;
        case FlowField::FlowRatio:
            return flow.flowRatio;
    }
    return flow.pk;  // not reached: every field is listed above
}

}  // namespace offdesign
