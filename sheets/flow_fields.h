#pragma once
// The captions of the flow-data fields as the input page shows them ("Конечное давление
// цилиндра", "Pk=", "бар"), for the window and for the report.

#include <array>
#include <string>

#include "calc/input_data.h"

namespace offdesign {

struct FlowFieldCaption {
    FlowField field;
    const char* caption;
    const char* symbol;  // with its "=", as the label in front of the field
    const char* unit;    // empty for a count or a ratio
};

// In the page's reading order: the left column (Pk, n0, z), then the right (ik, n, SumdH0, G/G0).
extern const std::array<FlowFieldCaption, 7> kFlowFieldCaptions;

// The field's text in the flow texts.
const std::string& flowText(const FlowTexts& flow, FlowField field);

}  // namespace offdesign
