// The calculation against values worked out independently: the same method in Python with the
// properties of python3-iapws (tests/reference/offdesign_reference.py), and against the
// behaviours of the run that the sheets rely on.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/error_kind.h"
#include "calc/numeric_helpers.h"
#include "input/examples.h"
#include "input/stage_row.h"
#include "results/result_sheets.h"
#include "tests/support/iteration_bounds.h"

namespace offdesign {
namespace {

// Keeps every record the run reports, by pass.
class RecordingObserver : public CalculationObserver {
  public:
    // Passes are not reported by the run, so they are counted here from the order of the stages:
    // each pass starts at the last stage, whose number equals stageCount. With a single stage
    // every call therefore starts a new pass.
    void stageCalculated(int stage, int stageCount, const StageRecord& record) override {
        // The very first report must not count as a second pass, hence the check for an empty
        // list. With six stages, calls 1 to 6 belong to pass 1 and call 7, stage 6 again, raises
        // the counter to 2. Both tests on calls have to come before the push_back.
        if (stage == stageCount && !calls.empty()) ++pass;
        if (calls.empty()) pass = 1;
        calls.push_back({pass, stage, stageCount, record});
        last[stage] = record;
    }
    struct Call {
        int pass;
        int stage;
        int stageCount;
        StageRecord record;
    };
    std::vector<Call> calls;
    // Each pass overwrites the records of the one before, so after a completed run this holds the
    // final pass. After a run that stopped, it can mix stages of two passes.
    std::map<int, StageRecord> last;
    int pass = 0;
};

// A one-stage cylinder whose nozzle and rotor rows both choke: the last stage of example 1
// with F1 = 1.5 m2.
InputDataSet chokedSingleStage() {
    // The stage count and the columns are cut together. The first column belongs to the last
    // stage, so resizing to one keeps what was stage 6 of the example, which from then on is
    // addressed as stage 1 of 1.
    InputDataSet input = exampleInputData(1, ',');
    input.flow.z = "1";
    input.stageColumns.resize(1);
    input.setStageCell(1, 1, static_cast<int>(StageRow::F1), "1,5");
    return input;
}

// Case 3 is not an example number, so it must not reach exampleInputData.
InputDataSet referenceInput(int number) {
    return number == 3 ? chokedSingleStage() : exampleInputData(number, ',');
}

// One expected column of the main sheet. Entries are found by case and stage, not by their
// position in the table, so they can be added in any order.
struct ReferenceColumn {
    int referenceCase;  // 1, 2: the examples; 3: chokedSingleStage()
    int stage;
    std::array<double, kMainSheetRowCount> shown;  // main sheet rows 1..26, sheet units
};

// Pass 5, from tests/reference/offdesign_reference.py.
const ReferenceColumn kReference[] = {
    {1, 6, {339.779212, 20.9,       145.227234,  123.420519,   397.411471, 241.325074,   113.014876,
            378.279619, 35.9568073, 400.553063,  50.8720414,   67.4644458, 118.336487,   3.12282737,
            6.41101618, 9.97587343, 11.2767536,  0.0681453793, 0,          0.0574174329, 1.4374939,
            29.1188957, 66.8433697, 0.698760594, 0.598693771,  2598.87021}},
    {1,
     1,
     {318.147666,   17,         110.259357, 57.5248951,   245.044227, 105.572834,   82.9386542,
      278.483034,   22.1,       245.044227, 53.5667079,   36.4382672, 90.0049751,   2.95774255,
      3.74041852,   0,          0,          0.0346452416, 0,          0.0583426831, 0.762876213,
      0.0842178426, 82.3658964, 0.9246444,  0.915135324,  11608.6494}},
    {2, 6, {251.86982,  15,         83.4346823,  51.3801495,   191.21178,  70.2575919,   112.129168,
            178.367626, 21.4,       192.535962,  30.7992087,   15.5116896, 46.3108983,   1.64746941,
            2.09554901, 2.5674744,  0,           0.0555346465, 0,          0.0814908664, 1.07787044,
            2.46806461, 38.8849234, 0.872927786, 0.848072295,  466.61908}},
    {2, 1, {353.151386,  14,         190.627692, 26.626021,   172.249504, 87.4622984,  68.658171,
            218.411015,  21.9,       170.819388, 67.1023558,  9.35831474, 76.4606705,  4.74437572,
            2.57677502,  0,          0,          0.101009901, 0,          0.467709011, 3.10998621,
            0.506583032, 64.9544934, 0.89762405, 0.849511666, 779.45392}},
    {3, 1, {473.466932, 22.3015633, 184.014561,  77.2409517,   397.411471, 241.154879,  113.163827,
            377.630322, 35.9528232, 400.553063,  118.149366,   82.1108785, 200.260244,  6.05743432,
            6.38902674, 0,          13.0396621,  0.0879856784, 0,          0.167253482, 3.59667087,
            29.0778377, 141.843854, 0.792648316, 0.708300211,  5514.88904}},
};

// Expected values that are compared with the record's own fields instead of through the sheet
// rows. Their order must match the arrays actual and names in the test below, as nothing but the
// position ties a number to its field.
struct ReferenceStates {
    int referenceCase;
    int stage;
    // M1, M2, p1 [bar], p0 [bar], i0 [kJ/kg], x2, k2t, k1t, p2крит [bar], p1крит [bar]
    std::array<double, 10> values;
};

// A critical pressure of zero means that no row of that kind had choked up to that stage. Stage 1
// of example 1 has M2 = 0.558 and still shows 0.0894 bar, because an open row keeps the throat
// state of the last choked one.
const ReferenceStates kReferenceStates[] = {
    {1,
     6,
     {0.91484991, 1.0681018, 0.0576638004, 0.0844275537, 2425.74337, 0.904980697, 1.10655592,
      1.11094389, 0.0364366866, 0}},
    {1,
     1,
     {0.615149331, 0.558011581, 1.81216696, 2.305747, 2924.36683, 1, 1.31183227, 1.31002644,
      0.0893943242, 0}},
    {2,
     6,
     {0.472915665, 0.349783771, 1.49915881, 1.71227026, 2952.30492, 1, 1.30883584, 1.30803038, 0,
      0}},
    {2,
     1,
     {0.602742217, 0.378917701, 4.72262382, 5.93745042, 3237.46796, 1, 1.29366794, 1.29338535, 0,
      0}},
    {3,
     1,
     {1.35032695, 1.06716792, 0.064514738, 0.151947002, 2500.74385, 0.903336246, 1.10648448,
      1.11179481, 0.0364031416, 0.0885121903}},
};

// Two property libraries that both follow IF97 agree far inside the iterations' tolerances, so
// both calculations take the same path; the reference values carry nine digits.
void expectClose(double actual, double expected, double relative, const std::string& what) {
    // The fixed 1e-7 gives an expected zero some room, where the relative part alone would demand
    // an exact match. For 2598.87021 at 1e-5 the allowed difference is about 0.026, and for 0 it
    // is 1e-7.
    EXPECT_NEAR(actual, expected, relative * std::fabs(expected) + 1e-7) << what;
}

// The parameter is a reference case from 1 to 3, as referenceInput takes it.
class ReferenceRun : public ::testing::TestWithParam<int> {};

// Runs one case and compares the records of its final pass with both tables, first in sheet units
// and then field by field.
TEST_P(ReferenceRun, MatchesTheIndependentCalculation) {
    const int referenceCase = GetParam();
    RecordingObserver observer;
    const CalculationOutcome outcome = runCalculation(referenceInput(referenceCase), observer);
    ASSERT_FALSE(outcome.error) << *outcome.error;
    // The reference numbers belong to pass 5, so a run with another number of passes would be
    // compared with the wrong state.
    EXPECT_EQ(outcome.passesCompleted, 5);

    for (const ReferenceColumn& ref : kReference) {
        if (ref.referenceCase != referenceCase) continue;
        // If the run never reported this stage, at() throws and the test fails, where operator[]
        // would quietly compare an empty record.
        const StageRecord& record = observer.last.at(ref.stage);
        for (size_t i = 0; i < kMainSheetRows.size(); ++i) {
            expectClose(shownValue(kMainSheetRows[i], record), ref.shown[i], 1e-5,
                        "stage " + std::to_string(ref.stage) + " row " + std::to_string(i + 1) +
                            " " + kMainSheetRows[i].symbol);
        }
    }
    for (const ReferenceStates& ref : kReferenceStates) {
        if (ref.referenceCase != referenceCase) continue;
        const StageRecord& r = observer.last.at(ref.stage);
        // The record holds pressures in Pa and enthalpies in J/kg, so they are divided by 1e5 and
        // 1e3 to reach the bar and kJ/kg of the table.
        const std::array<double, 10> actual = {
            r.M1, r.M2,  r.p1 / 1e5, r.p0 / 1e5,     r.i0 / 1e3,
            r.x2, r.k2t, r.k1t,      r.p2krit / 1e5, r.p1krit / 1e5};
        const char* names[] = {"M1", "M2",  "p1",  "p0",     "i0",
                               "x2", "k2t", "k1t", "p2krit", "p1krit"};
        for (size_t i = 0; i < actual.size(); ++i) {
            expectClose(actual[i], ref.values[i], 1e-5,
                        "stage " + std::to_string(ref.stage) + " " + names[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReferenceRun, ::testing::Values(1, 2, 3));

// Sets a stage with both rows choked against one with both open, so that the two ways of finding
// the outlet angle are each covered.
TEST(Calculation, ChokedRowsDeflectTheFlowAndOpenRowsKeepTheBladeAngle) {
    RecordingObserver observer;
    ASSERT_FALSE(runCalculation(chokedSingleStage(), observer).error);
    const StageRecord& choked = observer.last.at(1);
    // The checks below mean something only for supersonic flow, so the test stops here if the
    // input no longer chokes the rows.
    ASSERT_GT(choked.M1, 1);
    ASSERT_GT(choked.M2, 1);
    // The nozzle's blade angle from the input, in radians as the record holds it. The reference
    // for this case gives an effective angle of 22.30 degrees, 1.4 more than the blade's 20.9.
    const double alfa1 = 20.9 * kPi / 180;
    EXPECT_GT(choked.alfa1eff, alfa1);  // deflection in the oblique cut
    // A choked row expands further behind its throat: the reference has 0.0885 bar in the nozzle
    // throat and 0.0645 bar after the row.
    EXPECT_GT(choked.p1krit, choked.p1);
    EXPECT_GT(choked.p2krit, 0.034e5);  // above the cylinder's exit pressure

    RecordingObserver open;
    ASSERT_FALSE(runCalculation(exampleInputData(2, ','), open).error);
    const StageRecord& notChoked = open.last.at(1);
    ASSERT_LT(notChoked.M1, 1);
    ASSERT_LT(notChoked.M2, 1);
    // Without deflection the effective angle is the input angle converted to radians, so it has to
    // agree to within rounding, not just to the tolerance of an iteration.
    EXPECT_DOUBLE_EQ(notChoked.alfa1eff, 14 * kPi / 180);
    EXPECT_DOUBLE_EQ(notChoked.beta2eff, 21.9 * kPi / 180);
    // No row of example 2 ever chokes: the throat states keep the record's starting zero.
    EXPECT_EQ(notChoked.p1krit, 0);
    EXPECT_EQ(notChoked.p2krit, 0);
}

// The throat state passes from stage to stage along the walk, which goes from the last stage to
// the first. Stage 6 chokes too, but stage 5 comes after it and replaces its values, so stage 5 is
// the one the open stages must repeat.
TEST(Calculation, AnOpenRowShowsTheThroatStateOfTheLastChokedOne) {
    RecordingObserver observer;
    ASSERT_FALSE(runCalculation(exampleInputData(1, ','), observer).error);
    const StageRecord& stage5 = observer.last.at(5);  // rotor choked
    ASSERT_GT(stage5.M2, 1);
    // Every stage on the way must be open, since a choked one would put its own throat state in
    // place of stage 5's. The values are carried over and not calculated again, so they are
    // compared exactly.
    for (int stage = 4; stage >= 1; --stage) {
        const StageRecord& open = observer.last.at(stage);
        ASSERT_LE(open.M2, 1) << stage;
        EXPECT_EQ(open.p2krit, stage5.p2krit) << stage;
        EXPECT_EQ(open.i2krit, stage5.i2krit) << stage;
        EXPECT_EQ(open.v2krit, stage5.v2krit) << stage;
        EXPECT_EQ(open.x2krit, stage5.x2krit) << stage;
    }
}

// Fixes the order of the reports and the two links between neighbouring stages: the inlet energy,
// which comes from the previous pass, and the inlet enthalpy, which comes from the same pass.
TEST(Calculation, WalksFiveTimesFromTheLastStageToTheFirst) {
    RecordingObserver observer;
    const CalculationOutcome outcome = runCalculation(exampleInputData(2, ','), observer);
    ASSERT_FALSE(outcome.error);
    ASSERT_EQ(observer.calls.size(), 30u);
    for (size_t i = 0; i < observer.calls.size(); ++i) {
        // Reports 0 to 5 give stages 6 to 1, and report 6 starts again at stage 6.
        EXPECT_EQ(observer.calls[i].stage, 6 - static_cast<int>(i % 6));
        EXPECT_EQ(observer.calls[i].stageCount, 6);
    }
    // Pass 1 gives every stage but the first an inlet energy of 5000 J/kg; later passes follow
    // the axial exit energy of the stage before.
    EXPECT_DOUBLE_EQ(observer.calls[0].record.dHvhs, 5000);
    // Report 5 is stage 1, which has no stage before it to bring any energy.
    EXPECT_DOUBLE_EQ(observer.calls[5].record.dHvhs, 0);
    // The walk reaches stage 6 before stage 5, so in pass 2 stage 6 can only use what stage 5 gave
    // in pass 1. That is why report 6 is checked against report 1.
    const StageRecord& before = observer.calls[1].record;  // pass 1, stage 5
    const double axial =
        before.c2 * before.c2 / 2 * std::sin(before.alfa2) * std::sin(before.alfa2);
    // Only the axial part of the exit velocity, c2 times the sine of alfa2, counts as inlet energy
    // of the next stage, so the sine enters squared.
    EXPECT_DOUBLE_EQ(observer.calls[6].record.dHvhs, axial);
    // The exit state of a stage is the inlet state of the stage behind it.
    const StageRecord& last = observer.calls[0].record;
    // Both reports are of pass 1. Stage 6 is calculated first, so its inlet enthalpy is known when
    // stage 5 needs it as its exit enthalpy.
    const StageRecord& beforeLast = observer.calls[1].record;
    EXPECT_DOUBLE_EQ(beforeLast.hi, beforeLast.i0 - last.i0);
    EXPECT_GT(outcome.propertyCalls, 0u);
}

// As the first stage it gets no inlet energy, even after five passes, and as the last it loses the
// whole exit energy c2²/2, not just a part of it.
TEST(Calculation, SingleStageIsBothLastAndFirst) {
    InputDataSet input = exampleInputData(2, ',');
    // Only the count changes: the example's other stage columns stay in the input, and a count
    // smaller than the number of columns is accepted.
    input.flow.z = "1";
    RecordingObserver observer;
    ASSERT_FALSE(runCalculation(input, observer).error);
    ASSERT_EQ(observer.calls.size(), 5u);
    const StageRecord& r = observer.last.at(1);
    EXPECT_EQ(r.dHvhs, 0);
    EXPECT_DOUBLE_EQ(r.dHvs, r.c2 * r.c2 / 2);
}

// A run without a stage once completed with no error and no result.
TEST(Calculation, ACylinderWithoutAStageIsRefusedOnceTheFlowDataAreRead) {
    // The last text does not fit into 32 bits, yet it must be refused as a cylinder without stages
    // and not as text that is no integer.
    for (const char* z : {"0", "-1", "-5000000000"}) {
        InputDataSet input = exampleInputData(1, ',');
        input.flow.z = z;
        RecordingObserver observer;
        CalculationOutcome outcome = runCalculation(input, observer);
        EXPECT_EQ(outcome.error, "«" + std::string(z) +
                                     "» — в цилиндре нет ни одной ступени: \"Число ступеней в "
                                     "цилиндре\" (z) должно быть от 1 до 100");
        EXPECT_EQ(outcome.errorKind, ErrorKind::NoStages);
        EXPECT_EQ(outcome.badText, TextPlace{InputField::Z});
        EXPECT_FALSE(outcome.errorStage);
        EXPECT_TRUE(observer.calls.empty());
        // z is still wrong here, but the message names n: all the flow data are read before the
        // stage count is judged, so unreadable text there is reported first.
        input.flow.n = "abc";
        outcome = runCalculation(input, observer);
        EXPECT_EQ(outcome.error,
                  "«abc» — не число: \"Частота вращения ротора в переменном режиме\" (n)");
    }
}

TEST(Calculation, RefusesMoreStagesThanTheSheetHoldsBeforeCalculating) {
    InputDataSet input = exampleInputData(1, ',');
    // This count fits into 32 bits, so it is read as a number and has to be refused by the upper
    // limit, before any stage is calculated.
    input.flow.z = "2000000000";
    RecordingObserver observer;
    const CalculationOutcome outcome = runCalculation(input, observer);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find("2000000000"), std::string::npos);
    EXPECT_TRUE(observer.calls.empty());
    // Twenty digits exceed even 64 bits, so this text fails earlier, at reading, and gets the
    // message for text that is not an integer.
    input.flow.z = "99999999999999999999";
    EXPECT_EQ(runCalculation(input, observer).error,
              "«99999999999999999999» — не целое число: \"Число ступеней в цилиндре\" (z)");
}

// One way to spoil example 1 and everything the outcome must then say. spoil is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct BadInputCase {
    const char* what;
    void (*spoil)(InputDataSet&);
    const char* message;
    ErrorKind kind;
    size_t stagesReported;             // before the failure
    // Set when a text could not be taken, and empty when the text was read but the calculation
    // failed on its value.
    std::optional<TextPlace> badText;  // the text the window selects
    std::optional<int> errorStage;     // the stage being calculated, and its pass
    std::optional<int> errorPass;
};

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

// An English word in a message: four or more small Latin letters in a row. The symbols the
// messages quote (Pk, SumdH0, dHтр, M1) are short or capitalised.
bool hasEnglishWord(const std::string& message) {
    // Any other character resets the count, including the bytes of Cyrillic letters, which lie
    // outside a to z. In SumdH0 the run "umd" reaches three before the H ends it. A symbol such as
    // beta2 would count as a word, so a message quoting it cannot be checked by this function.
    size_t run = 0;
    for (const char c : message) {
        run = c >= 'a' && c <= 'z' ? run + 1 : 0;
        if (run >= 4) return true;
    }
    return false;
}

// Every field of the outcome that describes a failure is compared, including those that must stay
// empty: an expected nullopt fails if the run names a place.
TEST_P(BadInput, StopsAtTheBadTextAfterTheStagesBeforeItAndSaysWhere) {
    const BadInputCase& c = GetParam();
    InputDataSet input = exampleInputData(1, ',');
    c.spoil(input);
    RecordingObserver observer;
    const CalculationOutcome outcome = runCalculation(input, observer);
    EXPECT_EQ(outcome.error, c.message) << c.what;
    EXPECT_EQ(outcome.errorKind, c.kind) << c.what;
    EXPECT_EQ(observer.calls.size(), c.stagesReported) << c.what;
    EXPECT_EQ(outcome.badText, c.badText) << c.what;
    EXPECT_EQ(outcome.errorStage, c.errorStage) << c.what;
    EXPECT_EQ(outcome.errorPass, c.errorPass) << c.what;
    // value_or keeps this check from dereferencing an empty optional when the run unexpectedly
    // succeeds; the comparison of the message has already failed by then.
    EXPECT_FALSE(hasEnglishWord(outcome.error.value_or(""))) << c.what;
}

constexpr int kRowE = static_cast<int>(StageRow::e);
constexpr int kRowF1 = static_cast<int>(StageRow::F1);

// Texts are read when they are needed, which decides the expected counts. Pk, ik and z fail before
// any stage, so no stage is named. SumdH0 is read while stage 6 is calculated, so it names stage
// 6, pass 1. A bad cell of stage 3 comes after the reports of stages 6, 5 and 4, which makes
// three, and one of stage 2 after four.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadInput,
    ::testing::Values(
        BadInputCase{"flow field", [](InputDataSet& d) { d.flow.pk = "0.034.5"; },
                     "«0.034.5» — не число: \"Конечное давление цилиндра\" (Pk)",
                     ErrorKind::NotANumber, 0, TextPlace{InputField::Pk}, std::nullopt,
                     std::nullopt},
        // A number that overflows in the calculation's units once said only "Исходные данные
        // по потоку: переполнение", the same for Pk and ik.
        BadInputCase{
            "Pk beyond the largest number in Pa", [](InputDataSet& d) { d.flow.pk = "1e308"; },
            "«1e308» — число слишком велико для расчёта: \"Конечное давление цилиндра\" (Pk)",
            ErrorKind::Overflow, 0, TextPlace{InputField::Pk}, std::nullopt, std::nullopt},
        BadInputCase{
            "ik beyond the largest number in J/kg", [](InputDataSet& d) { d.flow.ik = "1e308"; },
            "«1e308» — число слишком велико для расчёта: \"Конечная энтальпия цилиндра\" (ik)",
            ErrorKind::Overflow, 0, TextPlace{InputField::Ik}, std::nullopt, std::nullopt},
        BadInputCase{"SumdH0 beyond the largest number in J/kg",
                     [](InputDataSet& d) { d.flow.sumdH0 = "-1e308"; },
                     "«-1e308» — число слишком велико для расчёта: \"Сумма внутренних потерь в "
                     "последней ступени\" (SumdH0)",
                     ErrorKind::Overflow, 0, TextPlace{InputField::SumdH0}, 6, 1},
        BadInputCase{"stage count", [](InputDataSet& d) { d.flow.z = "6,0"; },
                     "«6,0» — не целое число: \"Число ступеней в цилиндре\" (z)",
                     ErrorKind::NotAnInteger, 0, TextPlace{InputField::Z}, std::nullopt,
                     std::nullopt},
        BadInputCase{"SumdH0", [](InputDataSet& d) { d.flow.sumdH0 = ""; },
                     "не задано: \"Сумма внутренних потерь в последней ступени\" "
                     "(SumdH0)",
                     ErrorKind::NotANumber, 0, TextPlace{InputField::SumdH0}, 6, 1},
        BadInputCase{"blanked cell of stage 3",
                     [](InputDataSet& d) { d.setStageCell(3, 6, kRowE, " "); },
                     "не задано: ступень 3, \"Парциальность ступени\" (e)", ErrorKind::NotANumber,
                     3, TextPlace{std::nullopt, 3, kRowE}, 3, 1},
        BadInputCase{
            "zero nozzle area of stage 2",
            [](InputDataSet& d) { d.setStageCell(2, 6, kRowF1, "0"); },
            "Ступень 2, проход 1: деление на нуль при расчёте числа Маха сопловой решётки M1. "
            "Проверьте исходные данные ступени: площади F1 и F2, диаметры, "
            "высота лопаток l2 и парциальность e не могут быть равны нулю.",
            ErrorKind::DivisionByZero, 4, std::nullopt, 2, 1},
        BadInputCase{"exit pressure outside the steam tables",
                     [](InputDataSet& d) { d.flow.pk = "-1"; },
                     "Ступень 6, проход 1: состояние пара вне области свойств воды и "
                     "пара при расчёте состояния пара за ступенью. Проверьте Pk и ik: "
                     "состояние должно лежать в области свойств воды и пара "
                     "(давление от 1 Па до 100 МПа, температура от 0 до 800 °C).",
                     ErrorKind::InvalidOperation, 0, std::nullopt, 6, 1},
        BadInputCase{"exit pressure below the last stage's limit load",
                     [](InputDataSet& d) {
                         // The pressure is lowered from the example's 0,034 while the flow ratio
                         // is set to 1, which asks the rotor row for more expansion than its
                         // oblique cut can give. The error kind is the same as for a state outside
                         // the steam tables, so the message alone tells the two apart.
                         d.flow.pk = "0,01";
                         d.flow.flowRatio = "1";
                     },
                     "Ступень 6, проход 1: расширение в косом срезе рабочей решётки "
                     "исчерпано, ступень за предельным режимом: давление за ней ниже "
                     "того, до которого поток может расшириться в косом срезе. "
                     "Увеличьте Pk или уменьшите G/G0.",
                     ErrorKind::InvalidOperation, 0, std::nullopt, 6, 1},
        BadInputCase{"zero rotor speed", [](InputDataSet& d) { d.flow.n = "0"; },
                     "Ступень 6, проход 1: логарифм нуля при расчёте потерь на трение "
                     "диска dHтр. Число Рейнольдса диска равно нулю: проверьте "
                     "частоту вращения n и корневой диаметр dk.",
                     ErrorKind::DivisionByZero, 0, std::nullopt, 6, 1}));

// An angle in degrees that overflows in radians names its cell, as any text that cannot be taken.
TEST(Calculation, AnAngleBeyondTheLargestNumberInRadiansNamesItsCell) {
    // Stage 5 is spoiled and not stage 6, so that one good report comes before the failure and
    // shows that the cell is read when its stage is reached.
    InputDataSet input = exampleInputData(1, ',');
    input.setStageCell(5, 6, static_cast<int>(StageRow::beta2), "-1e308");
    RecordingObserver observer;
    const CalculationOutcome outcome = runCalculation(input, observer);
    EXPECT_EQ(outcome.error,
              "«-1e308» — число слишком велико для расчёта: ступень 5, \"Выходной угол рабочей "
              "решетки\" (beta2)");
    EXPECT_EQ(outcome.errorKind, ErrorKind::Overflow);
    // The outer parentheses are needed because braces do not stop the preprocessor from splitting
    // macro arguments at the commas. A TextPlace with a single value does without them.
    EXPECT_EQ(outcome.badText, (TextPlace{std::nullopt, 5, static_cast<int>(StageRow::beta2)}));
    EXPECT_EQ(outcome.errorStage, 5);
    EXPECT_EQ(observer.calls.size(), 1u);
}

// The message was once taken from the exception as a C string and ended at the NUL.
TEST(Calculation, MessageOfATextWithANulIsWhole) {
    InputDataSet input = exampleInputData(1, ',');
    // The length must be given: built from the bare literal, the string would end at the NUL and
    // hold just "0,0". The seven characters are three before the NUL, the NUL itself and three
    // after it. The space also ends the octal escape, which would otherwise take in the digits.
    input.flow.pk = std::string("0,0\0 34", 7);
    RecordingObserver observer;
    const CalculationOutcome outcome = runCalculation(input, observer);
    EXPECT_EQ(outcome.error,
              "«" + input.flow.pk + "» — не число: \"Конечное давление цилиндра\" (Pk)");
    EXPECT_EQ(outcome.badText, TextPlace{InputField::Pk});
}

// The counterpart of the failing cases: a finished run must leave no place behind for the window
// to select.
TEST(Calculation, ACompletedRunNamesNoPlace) {
    RecordingObserver observer;
    const CalculationOutcome outcome = runCalculation(exampleInputData(2, ','), observer);
    ASSERT_FALSE(outcome.error);
    EXPECT_FALSE(outcome.badText);
    EXPECT_FALSE(outcome.errorStage);
    EXPECT_FALSE(outcome.errorPass);
}

TEST(Calculation, AnIterationThatReachesItsBoundEndsTheRunNamingIt) {
    // Each case starts from fresh limits and tightens them in its own way, so no bound carries
    // over to the next iteration under test.
    for (const test::IterationBoundCase& c : test::kIterationBoundCases) {
        IterationLimits limits;
        c.tighten(limits);
        RecordingObserver observer;
        const CalculationOutcome outcome =
            runCalculation(exampleInputData(1, ','), observer, limits);
        ASSERT_TRUE(outcome.error) << c.iteration;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the place. Stage 6 in pass 1 is the first calculated, which is why
        // no stage has been reported.
        EXPECT_EQ(outcome.error->rfind("Ступень 6, проход 1: ", 0), 0u) << *outcome.error;
        EXPECT_NE(outcome.error->find(c.iteration), std::string::npos) << *outcome.error;
        EXPECT_TRUE(observer.calls.empty());
    }
}

// Compares all reports and not just the final pass, so a difference that later passes would smooth
// out still shows. The values must be exactly equal, with no tolerance.
TEST(Calculation, RunningTwiceGivesTheSameRecords) {
    RecordingObserver first;
    RecordingObserver second;
    ASSERT_FALSE(runCalculation(exampleInputData(1, ','), first).error);
    ASSERT_FALSE(runCalculation(exampleInputData(1, ','), second).error);
    ASSERT_EQ(first.calls.size(), second.calls.size());
    for (size_t i = 0; i < first.calls.size(); ++i) {
        for (const ResultRow& row : kAdditionalSheetRows) {
            EXPECT_EQ(shownValue(row, first.calls[i].record),
                      shownValue(row, second.calls[i].record));
        }
    }
}

}  // namespace
}  // namespace offdesign
