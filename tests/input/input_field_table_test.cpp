// The one description of every field and stage row: the page, the files, the examples and the
// warnings all read it, so a slip here shows everywhere at once.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "input/input_field.h"
#include "input/stage_row.h"

namespace offdesign {
namespace {

struct FieldCase {
    InputField field;
    const char* caption;
    const char* symbol;
    const char* unit;
    int fileLine;
    PagePlace::Box box;
    int row, column;
};

// What the page and the input data file show, field by field.
const FieldCase kFields[] = {
    {InputField::Project, "Проект", "", "", 1, PagePlace::Box::Header, 0, 1},
    {InputField::WorkKind, "Вид работы", "", "", 2, PagePlace::Box::Header, 2, 1},
    {InputField::Developer, "Разработчик", "", "", 3, PagePlace::Box::Header, 1, 1},
    {InputField::TurbineType, "Тип турбины", "", "", 4, PagePlace::Box::Header, 1, 3},
    {InputField::Pk, "Конечное давление цилиндра", "Pk", "бар", 5, PagePlace::Box::Flow, 0, 0},
    {InputField::N0, "Частота вращения ротора в номинальном режиме", "n0", "1/с", 6,
     PagePlace::Box::Flow, 1, 0},
    {InputField::Z, "Число ступеней в цилиндре", "z", "", 7, PagePlace::Box::Flow, 2, 0},
    {InputField::Ik, "Конечная энтальпия цилиндра", "ik", "кДж/кг", 8, PagePlace::Box::Flow, 0, 1},
    {InputField::N, "Частота вращения ротора в переменном режиме", "n", "1/с", 9,
     PagePlace::Box::Flow, 1, 1},
    {InputField::SumdH0, "Сумма внутренних потерь в последней ступени", "SumdH0", "кДж/кг", 10,
     PagePlace::Box::Flow, 2, 1},
    {InputField::FlowRatio, "Расход пара в переменном режиме в долях от G0", "G/G0", "", 11,
     PagePlace::Box::Flow, 3, 1},
};

TEST(InputFieldTable, EveryFieldHasItsCaptionUnitFileLineAndPlace) {
    ASSERT_EQ(std::size(kFields), kInputFields.size());
    for (const FieldCase& c : kFields) {
        const InputFieldInfo& info = inputField(c.field);
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(info.id, c.field);
        EXPECT_EQ(info.caption, c.caption);
        EXPECT_EQ(info.symbol, c.symbol);
        EXPECT_EQ(info.unit, c.unit);
        EXPECT_EQ(info.fileLine, c.fileLine);
        EXPECT_EQ(info.place.box, c.box);
        EXPECT_EQ(info.place.row, c.row);
        EXPECT_EQ(info.place.column, c.column);
        // A message names a header text by its caption and a flow value by its symbol.
        EXPECT_EQ(info.name(), *c.symbol ? c.symbol : c.caption);
        // Exactly one text of the data set is the field's.
        EXPECT_NE(info.headerText == nullptr, info.flowText == nullptr);
        EXPECT_EQ(info.headerText != nullptr, c.box == PagePlace::Box::Header);
    }
}

TEST(InputFieldTable, FieldsReachTheirOwnTextOfTheDataSet) {
    InputDataSet data;
    for (const InputFieldInfo& info : kInputFields) data.text(info.id) = info.caption;
    for (const InputFieldInfo& info : kInputFields) EXPECT_EQ(data.text(info.id), info.caption);
    EXPECT_EQ(data.flow.pk, "Конечное давление цилиндра");
    EXPECT_EQ(data.header.developer, "Разработчик");
}

TEST(InputFieldTable, NoTwoFieldsShareAPlaceOrAFileLine) {
    std::set<std::pair<int, std::pair<int, int>>> places;
    std::set<int> lines;
    for (const InputFieldInfo& info : kInputFields) {
        const int box = static_cast<int>(info.place.box);
        EXPECT_TRUE(places.insert({box, {info.place.row, info.place.column}}).second)
            << info.caption;
        EXPECT_TRUE(lines.insert(info.fileLine).second) << info.caption;
    }
}

TEST(StageRowTable, RowsHoldTheirSymbolsUnitsAndFileLinesInSheetOrder) {
    const std::pair<StageRow, const char*> symbols[] = {
        {StageRow::G0, "G0"},       {StageRow::Fi01, "Fi01"},   {StageRow::Psi0, "Psi0"},
        {StageRow::Myu01, "Myu01"}, {StageRow::Myu02, "Myu02"}, {StageRow::c01, "c01"},
        {StageRow::w02, "w02"},     {StageRow::Fdu, "Fdu"},     {StageRow::Fpu, "Fpu"},
        {StageRow::dk, "dk"},       {StageRow::d1, "d1"},       {StageRow::d2, "d2"},
        {StageRow::F1, "F1"},       {StageRow::F2, "F2"},       {StageRow::e, "e"},
        {StageRow::B2, "B2"},       {StageRow::l2, "l2"},       {StageRow::alfa1, "alfa1"},
        {StageRow::beta2, "beta2"}, {StageRow::s, "s"}};
    std::set<int> detailedLines;
    for (const auto& [row, symbol] : symbols) {
        const StageRowInfo& info = stageRow(row);
        SCOPED_TRACE(symbol);
        EXPECT_EQ(info.id, row);
        EXPECT_EQ(info.symbol, symbol);
        EXPECT_FALSE(info.name.empty());
        EXPECT_FALSE(info.unit.empty());
        EXPECT_FALSE(info.fileLabel.empty());
        EXPECT_EQ(stageRowFileLine(static_cast<int>(row)), 11 + static_cast<int>(row));
        if (info.detailedLine > 0) {
            EXPECT_TRUE(detailedLines.insert(info.detailedLine).second);
        }
        // A bound comes with the words of its warning; a coefficient's words name its bound, and
        // the warning writes them with the user's separator.
        EXPECT_EQ(info.bound == ValueBound::None || info.bound == ValueBound::Coefficient,
                  info.requirement.empty());
    }
    // Fpu, dk and e are not in a detailed calculation's output.
    for (const StageRow row : {StageRow::Fpu, StageRow::dk, StageRow::e}) {
        EXPECT_EQ(stageRow(row).detailedLine, 0);
    }
}

TEST(StageRowTable, StageCellsAreNamedByTheirStageNumber) {
    EXPECT_EQ(stageCellSubject(6, 1), "Ячейка G0 ступени 6");
    EXPECT_EQ(stageCellSubject(1, 20), "Ячейка s ступени 1");
}

TEST(InputDataSet, HoldsTheStagesAgainstTheFlowFromTheLastOne) {
    // Six stages: the first column is stage 6, the last of the cylinder, the sixth stage 1.
    InputDataSet data;
    data.setStageCell(6, 6, 1, "last");
    data.setStageCell(1, 6, 20, "first");
    ASSERT_EQ(data.stageColumns.size(), 6u);
    EXPECT_EQ(data.stageColumns[0][0], "last");
    EXPECT_EQ(data.stageColumns[5][19], "first");
    // The same columns are other stages of a cylinder of three.
    EXPECT_EQ(data.stageCell(3, 3, 1), "last");
    EXPECT_EQ(data.stageCell(1, 6, 20), "first");
    EXPECT_EQ(stageColumnIndex(1, 6), 5);
    // Places outside the cylinder read empty and are never stored.
    data.setStageCell(0, 6, 1, "x");
    data.setStageCell(7, 6, 1, "x");
    EXPECT_EQ(data.stageColumns.size(), 6u);
    EXPECT_EQ(data.stageCell(7, 6, 1), "");
    EXPECT_EQ(data.stageCell(1, 6, 21), "");
}

}  // namespace
}  // namespace offdesign
