#pragma once
// The help page: the text shipped with the program (help/offdesign-help.html, a resource) with
// its tables of the header fields, the flow data, the stage rows and the checks made from the
// input's own descriptions (input/input_field.h, input/stage_row.h), so that a field or a row
// never goes without its help.

#include <QString>
#include <string_view>

#include "input/input_field_id.h"
#include "input/stage_row.h"

namespace offdesign {

// What the help says of a field or a stage row beyond its caption, symbol and unit.
struct FieldHelp {
    std::string_view meaning;
    std::string_view typical;  // typical values; empty for a header text
};
const FieldHelp& fieldHelp(InputField field);
const FieldHelp& stageRowHelp(StageRow row);

// The whole page as HTML, the installed examples' folder named.
QString helpHtml();

}  // namespace offdesign
