/*
 * Maps the fields and stage rows of the input sheet to their texts and to the names used in
 * messages. Both field switches cover the same enumerators, one giving a caption and the other the
 * string inside the data set. The subject functions build on the captions, row symbols and column
 * arithmetic, so a message names a stage, not a grid column.
 */
#include "files/input_field.h"

#include <array>

namespace offdesign::files {
namespace {

// Indexed by row - 1, so the order is that of the table rows: row 1 is G0, row 20 is s.
constexpr std::array<std::string_view, kStageRowCount> kStageRowSymbols = {
    "G0", "Fi01", "Psi0", "Myu01", "Myu02", "c01", "w02", "Fdu",   "Fpu",   "dk",
    "d1", "d2",   "F1",   "F2",    "e",     "B2",  "l2",  "alfa1", "beta2", "s",
};

}  // namespace

std::string_view fieldCaption(Field field) {
    switch (field) {
        case Field::Project:
            return "Проект";
        case Field::WorkKind:
            return "Вид работы";
        case Field::Developer:
            return "Разработчик";
        case Field::TurbineType:
            return "Тип турбины";
        case Field::Pk:
            return "Pk";
        case Field::N0:
            return "n0";
        case Field::StageCount:
            return "z";
        case Field::Ik:
            return "ik";
        case Field::N:
            return "n";
        case Field::SumdH0:
            return "SumdH0";
        case Field::FlowRatio:
            return "G/G0";
    }
    // Reached only by a value that is no enumerator.
    return "?";
}

// The reference points into `data`, so assigning to it changes the data set.
std::string& fieldText(InputDataSet& data, Field field) {
    switch (field) {
        case Field::Project:
            return data.header.project;
        case Field::WorkKind:
            return data.header.workKind;
        case Field::Developer:
            return data.header.developer;
        case Field::TurbineType:
            return data.header.turbineType;
        case Field::Pk:
            return data.flow.pk;
        case Field::N0:
            return data.flow.n0;
        case Field::StageCount:
            return data.flow.z;
        case Field::Ik:
            return data.flow.ik;
        case Field::N:
            return data.flow.n;
        case Field::SumdH0:
            return data.flow.sumdH0;
        case Field::FlowRatio:
            return data.flow.flowRatio;
    }
    return data.header.project;  // not reached: every enumerator is handled above
}

const std::string& fieldText(const InputDataSet& data, Field field) {
    // The cast only shares the switch: the other overload modifies nothing, and its result becomes
    // const again here.
    return fieldText(const_cast<InputDataSet&>(data), field);
}

std::string_view stageRowSymbol(int row) {
    if (row < 1 || row > kStageRowCount) return "?";
    return kStageRowSymbols[static_cast<std::size_t>(row - 1)];
}

std::string fieldSubject(Field field) { return "Поле «" + std::string(fieldCaption(field)) + "»"; }

std::string stageCellSubject(int gridColumn, int row, int z) {
    // With z = 5, column 4 is named stage 5 and column 8 stage 1.
    return "Ячейка " + std::string(stageRowSymbol(row)) + " ступени " +
           std::to_string(stageOfGridColumn(gridColumn, z));
}

}  // namespace offdesign::files
