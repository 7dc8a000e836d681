#pragma once
// The eleven edit fields of the input sheet that the files read and write.

#include <string>
#include <string_view>

#include "calc/input_data.h"

namespace offdesign::files {

enum class Field {
    Project,      // Edit5
    WorkKind,     // Edit9
    Developer,    // Edit7
    TurbineType,  // Edit10
    Pk,           // Edit1, bar
    N0,           // Edit3, 1/s
    StageCount,   // Edit8, z
    Ik,           // Edit4, kJ/kg
    N,            // Edit6, 1/s
    SumdH0,       // Edit2, kJ/kg
    FlowRatio,    // Edit11, G/G0
};

// The field's name in messages: its caption or symbol on the input sheet ("Проект", "Pk").
std::string_view fieldCaption(Field field);

// The text of the field in a data set.
std::string& fieldText(InputDataSet& data, Field field);
const std::string& fieldText(const InputDataSet& data, Field field);

// The symbol of a stage-table row (1..20) on the input sheet ("G0", "Fi01"); "?" outside.
std::string_view stageRowSymbol(int row);

// The grid column that holds stage `stage` (1 = first stage of the cylinder) when the sheet has
// z stages; columns run against the flow.
constexpr int gridColumnOfStage(int stage, int z) { return z + kFirstStageColumn - stage; }
constexpr int stageOfGridColumn(int gridColumn, int z) {
    return z + kFirstStageColumn - gridColumn;
}

// Subjects of messages: "Поле «Проект»", "Ячейка G0 ступени 3".
std::string fieldSubject(Field field);
std::string stageCellSubject(int gridColumn, int row, int z);

}  // namespace offdesign::files
