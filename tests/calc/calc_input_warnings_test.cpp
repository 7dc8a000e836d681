/*
 * Checks the warnings that checkInputData gives about an example data set after a field or a stage
 * cell has been overwritten with text. Most of the work is table-driven: a case spoils a fresh
 * copy of example 1, and the test compares the single warning's message and place, or expects no
 * warning. The other tests fix what the table cannot show: that the untouched examples are quiet,
 * the order of several warnings at once, and how the stage count limits which columns are looked
 * at. The expected texts quote a value as typed, without its surrounding blanks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/input_warnings.h"
#include "input/examples.h"
#include "input/stage_row.h"

namespace offdesign {
namespace {

// Stage cells and the places of warnings are addressed by a plain int, so the enumerator is
// converted here once for the whole table.
constexpr int row(StageRow r) { return static_cast<int>(r); }

// This is the baseline for the tests below: since the untouched data give no warning with either
// separator, a warning seen after a change comes from that change.
TEST(InputWarnings, BothExamplesAreQuiet) {
    for (const int example : {1, 2}) {
        for (const char separator : {',', '.'}) {
            EXPECT_TRUE(checkInputData(exampleInputData(example, separator)).empty())
                << example << separator;
        }
    }
}

// The change is a function on the whole data set, so one table can hold both stage cells and flow
// fields, and also changes that touch two fields together.
struct WarningCase {
    std::function<void(InputDataSet&)> spoil;
    std::string message;  // empty: no warning
    // Compared only when a message is expected, so the quiet cases leave it default.
    TextPlace place;
};

TEST(InputWarnings, NamesTheStageTheRowAndTheValueAsTyped) {
    // Example 1: six stages.
    const auto cell = [](int stage, StageRow r, std::string text) {
        // The captures must be copies: the returned function runs later, from the table, when the
        // parameters of cell no longer exist.
        return [=](InputDataSet& d) { d.setStageCell(stage, 6, row(r), text); };
    };
    // A stage cell is placed by stage number and row with the field left empty; a flow value is
    // placed by its field alone, as in TextPlace{InputField::Pk}.
    const auto at = [](int stage, StageRow r) { return TextPlace{std::nullopt, stage, row(r)}; };
    // Cases on both sides of a limit pin whether the limit itself is allowed: e = 1 is quiet but
    // 1,01 warns, beta2 = 180 warns but alfa1 = 179,9 is quiet, and a coefficient of 1,05 passes
    // where 1.06 does not. Fdu and s may be zero, while F2 and l2 may not. For the speed, a tenth
    // of n0 = 50 is 5, so n = 4,9 warns and n = 5 does not.
    const std::vector<WarningCase> cases = {
        {cell(4, StageRow::F2, "-0,5"),
         "Ступень 4: F2 = -0,5 м² — площадь должна быть положительной", at(4, StageRow::F2)},
        {cell(6, StageRow::G0, "0"), "Ступень 6: G0 = 0 кг/с — расход должен быть положительным",
         at(6, StageRow::G0)},
        {cell(1, StageRow::F1, "  -1e-3 "),
         "Ступень 1: F1 = -1e-3 м² — площадь должна быть положительной", at(1, StageRow::F1)},
        {cell(5, StageRow::d1, "0"), "Ступень 5: d1 = 0 м — диаметр должен быть положительным",
         at(5, StageRow::d1)},
        {cell(5, StageRow::d2, "-2.2"),
         "Ступень 5: d2 = -2.2 м — диаметр должен быть положительным", at(5, StageRow::d2)},
        {cell(5, StageRow::dk, "0,0"), "Ступень 5: dk = 0,0 м — диаметр должен быть положительным",
         at(5, StageRow::dk)},
        {cell(3, StageRow::l2, "0"),
         "Ступень 3: l2 = 0 мм — высота лопатки должна быть положительной", at(3, StageRow::l2)},
        {cell(3, StageRow::B2, "-36"),
         "Ступень 3: B2 = -36 мм — ширина лопатки должна быть положительной", at(3, StageRow::B2)},
        {cell(2, StageRow::Fdu, "-0,001"),
         "Ступень 2: Fdu = -0,001 м² — площадь не может быть отрицательной", at(2, StageRow::Fdu)},
        {cell(2, StageRow::Fpu, "-1E-5"),
         "Ступень 2: Fpu = -1E-5 м² — площадь не может быть отрицательной", at(2, StageRow::Fpu)},
        {cell(2, StageRow::s, "-1"), "Ступень 2: s = -1 мм — зазор не может быть отрицательным",
         at(2, StageRow::s)},
        {cell(6, StageRow::e, "0"),
         "Ступень 6: e = 0 — парциальность должна быть больше 0 и не больше 1", at(6, StageRow::e)},
        {cell(6, StageRow::e, "1,01"),
         "Ступень 6: e = 1,01 — парциальность должна быть больше 0 и не больше 1",
         at(6, StageRow::e)},
        {cell(6, StageRow::alfa1, "0"),
         "Ступень 6: alfa1 = 0° — угол должен быть больше 0° и меньше 180°",
         at(6, StageRow::alfa1)},
        {cell(6, StageRow::beta2, "180"),
         "Ступень 6: beta2 = 180° — угол должен быть больше 0° и меньше 180°",
         at(6, StageRow::beta2)},
        {cell(6, StageRow::beta2, "-20"),
         "Ступень 6: beta2 = -20° — угол должен быть больше 0° и меньше 180°",
         at(6, StageRow::beta2)},
        {[](InputDataSet& d) { d.flow.pk = "0"; },
         "Pk = 0 бар — давление должно быть положительным", TextPlace{InputField::Pk}},
        {[](InputDataSet& d) { d.flow.n0 = "-50"; },
         "n0 = -50 1/с — частота вращения должна быть положительной", TextPlace{InputField::N0}},
        {[](InputDataSet& d) { d.flow.n = "0"; },
         "n = 0 1/с — частота вращения должна быть положительной", TextPlace{InputField::N}},
        // A rotor far below its nominal speed once gave 17.8 MW without a word.
        {[](InputDataSet& d) { d.flow.n = "1e-6"; },
         "n = 1e-6 1/с — частота вращения меньше 0.1 номинальной n0 = 50 1/с: такой режим метод "
         "не описывает",
         TextPlace{InputField::N}},
        {[](InputDataSet& d) { d.flow.n = " 4,9 "; },
         "n = 4,9 1/с — частота вращения меньше 0.1 номинальной n0 = 50 1/с: такой режим метод "
         "не описывает",
         TextPlace{InputField::N}},
        {[](InputDataSet& d) { d.flow.flowRatio = "-0,6"; },
         "G/G0 = -0,6 — расход должен быть положительным", TextPlace{InputField::FlowRatio}},
        {cell(3, StageRow::Fi01, "1,5"),
         "Ступень 3: Fi01 = 1,5 — коэффициент должен быть больше 0 и не больше 1.05",
         at(3, StageRow::Fi01)},
        {cell(6, StageRow::Psi0, "0"),
         "Ступень 6: Psi0 = 0 — коэффициент должен быть больше 0 и не больше 1.05",
         at(6, StageRow::Psi0)},
        {cell(5, StageRow::Myu02, "1.06"),
         "Ступень 5: Myu02 = 1.06 — коэффициент должен быть больше 0 и не больше 1.05",
         at(5, StageRow::Myu02)},
        // Unusual, possible or not numbers at all: no warning.
        {cell(6, StageRow::Myu01, "1,025"), "", {}},
        {cell(6, StageRow::Fi01, "1,05"), "", {}},
        {cell(6, StageRow::Fdu, "0"), "", {}},
        {cell(6, StageRow::s, "0"), "", {}},
        {cell(6, StageRow::e, "1"), "", {}},
        {cell(6, StageRow::e, "0,05"), "", {}},
        {cell(6, StageRow::alfa1, "179,9"), "", {}},
        {cell(6, StageRow::F2, "abc"), "", {}},
        {cell(6, StageRow::F2, " "), "", {}},
        {cell(6, StageRow::F2, "-0.5.1"), "", {}},
        {[](InputDataSet& d) { d.flow.ik = "-100"; }, "", {}},
        {[](InputDataSet& d) { d.flow.sumdH0 = "-1"; }, "", {}},
        {[](InputDataSet& d) { d.flow.pk = "нуль"; }, "", {}},
        {[](InputDataSet& d) { d.flow.n = "5"; }, "", {}},
        {[](InputDataSet& d) {
             // With n0 unreadable there is no nominal speed to compare with, so the tiny n that
             // warns above is quiet here.
             d.flow.n0 = "x";
             d.flow.n = "1e-6";
         },
         "",
         {}},
    };
    for (const WarningCase& c : cases) {
        // A fresh copy per case keeps one change from leaking into the next, which the count of
        // exactly one warning relies on.
        InputDataSet input = exampleInputData(1, ',');
        c.spoil(input);
        // The '.' sets how the limits in a message are written, such as 1.05 or 0.1; the user's
        // own values keep the comma they were typed with.
        const std::vector<InputWarning> warnings = checkInputData(input, '.');
        if (c.message.empty()) {
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // called on an empty vector.
            EXPECT_TRUE(warnings.empty()) << warnings.front().message;
            continue;
        }
        // An assertion rather than an expectation, because the next lines index the first warning.
        // The count also shows that n = 0 gets only the message about a positive speed and not the
        // one about a tenth of n0 as well.
        ASSERT_EQ(warnings.size(), 1u) << c.message;
        EXPECT_EQ(warnings[0].message, c.message);
        EXPECT_EQ(warnings[0].place, c.place) << c.message;
    }
    // The bound of a coefficient is written as the user's numbers are.
    InputDataSet input = exampleInputData(1, ',');
    input.setStageCell(3, 6, static_cast<int>(StageRow::Fi01), "1,5");
    EXPECT_EQ(checkInputData(input, ',').front().message,
              "Ступень 3: Fi01 = 1,5 — коэффициент должен быть больше 0 и не больше 1,05");
}

// The faults are set in a different order from the expected one, so the result cannot simply echo
// the order of the edits. Flow values come first, then stages from the higher number down: stage 5
// before stage 4, and within stage 5 G0 before s.
TEST(InputWarnings, InTheOrderTheCalculationReads) {
    InputDataSet input = exampleInputData(2, ',');
    input.setStageCell(4, 6, row(StageRow::F2), "0");
    input.setStageCell(5, 6, row(StageRow::s), "-1");
    input.setStageCell(5, 6, row(StageRow::G0), "-20");
    input.flow.flowRatio = "0";
    input.flow.pk = "-1,4";
    std::vector<std::string> messages;
    for (const InputWarning& w : checkInputData(input)) messages.push_back(w.message);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Pk = -1,4 бар — давление должно быть положительным",
                            "G/G0 = 0 — расход должен быть положительным",
                            "Ступень 5: G0 = -20 кг/с — расход должен быть положительным",
                            "Ступень 5: s = -1 мм — зазор не может быть отрицательным",
                            "Ступень 4: F2 = 0 м² — площадь должна быть положительной",
                        }));
}

// Columns run from the last stage to the first, so a column's stage number depends on the count:
// column = z - stage + 1. Stage 4 of 6 is column 3, and with z = 3 the same column is stage 1,
// which is why the message names stage 1 for a cell set as stage 4.
TEST(InputWarnings, OnlyTheStagesTheCountCovers) {
    InputDataSet input = exampleInputData(1, ',');
    input.setStageCell(4, 6, row(StageRow::F2), "0");  // the third column
    input.flow.z = "2";                                // the first two columns only
    EXPECT_TRUE(checkInputData(input).empty());
    input.flow.z = "3";
    ASSERT_EQ(checkInputData(input).size(), 1u);
    EXPECT_EQ(checkInputData(input)[0].message,
              "Ступень 1: F2 = 0 м² — площадь должна быть положительной");
    // None of these texts gives a usable number of stages, so the zero F2 still in the data goes
    // unreported, and the bad count itself draws no warning here either.
    for (const char* count : {"шесть", "0", "-6", "101", ""}) {
        input.flow.z = count;
        EXPECT_TRUE(checkInputData(input).empty()) << count;
    }
    // The count is still the empty text left by the loop, so the single warning can only be about
    // n.
    input.flow.n = "0";
    EXPECT_EQ(checkInputData(input).size(), 1u) << "the flow data are checked whatever z is";
}

}  // namespace
}  // namespace offdesign
