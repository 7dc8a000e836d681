// The diagnostics as the window and the command line run them on a document: the measurement
// texts as typed, the job's refusals naming the place, the answer current only while neither the
// input nor the measurements change, and the tables that show it.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "session/diagnosis_command.h"
#include "session/input_file_commands.h"
#include "sheets/diagnosis_charts.h"
#include "sheets/diagnosis_tables.h"

namespace offdesign {
namespace {

// Built from the source directory, so the test does not depend on the directory it is run from.
const std::filesystem::path kExampleMeasurements =
    std::filesystem::path(OFFDESIGN_SOURCE_DIR) / "dist/examples/example-1-measurements.csv";

// The example is loaded but not calculated: the diagnosis tests below make their jobs from the
// input and the measurements alone.
Document exampleDocument() {
    Document document(',');
    EXPECT_TRUE(loadExample(document, 1).done());
    return document;
}

// Stands for one edit in the measurement grid: a changed table is made from the current texts and
// set as a whole. Loads count from 0. Each call is a change to the document, even when it puts an
// earlier text back.
void type(Document& document, const std::string& heading, size_t load, const std::string& text) {
    document.setMeasurementTexts(
        withMeasurementCell(document.measurementTexts(), heading, load, text));
}

TEST(MeasurementTexts, TypedCellsMakeLoadsAndEmptyTrailingLoadsGo) {
    Document document = exampleDocument();
    // Typing into load 1 of an empty table creates load 0 as well, which is why two rows are
    // expected below.
    type(document, "G/G0", 1, "0,8");
    type(document, "p0_3", 0, "1,2");
    const files::MeasurementTable& texts = document.measurementTexts();
    ASSERT_EQ(texts.rows.size(), 2u);
    EXPECT_EQ(measurementCell(texts, "G/G0", 1), "0,8");
    EXPECT_EQ(measurementCell(texts, "p0_3", 0), "1,2");
    // A cell nobody typed, a heading the table lacks and a load past its end all read as an empty
    // text.
    EXPECT_EQ(measurementCell(texts, "p0_3", 1), "");
    EXPECT_EQ(measurementCell(texts, "Pk", 7), "");
    // A blank counts as empty, so load 1 has nothing left and is dropped; load 0 stays because it
    // holds p0_3.
    type(document, "G/G0", 1, " ");
    EXPECT_EQ(document.measurementTexts().rows.size(), 1u);

    // The grid's rows: every heading the cylinder can measure, then one the texts hold besides.
    type(document, "p0_9", 0, "1");
    // With six stages the list has six general headings, then p0 at 6 to 11, t0 at 12 to 17 and p1
    // at 18 to 23. Stage 9 is not in the cylinder, so p0_9 comes last, at 24.
    const std::vector<std::string> headings = measurementHeadings(6, document.measurementTexts());
    ASSERT_EQ(headings.size(), 6u + 18u + 1u);
    EXPECT_EQ(headings[0], "Дата");
    EXPECT_EQ(headings[6], "p0_1");
    EXPECT_EQ(headings[12], "t0_1");
    EXPECT_EQ(headings[23], "p1_6");
    EXPECT_EQ(headings[24], "p0_9");
    // A file's "t0" is the row of stage 1's temperature, not a second one.
    type(document, "t0", 0, "280");
    const std::vector<std::string> named = measurementHeadings(6, document.measurementTexts());
    EXPECT_EQ(named.size(), headings.size());
    EXPECT_EQ(named[12], "t0");
}

TEST(DiagnosisJob, RefusesWhatCannotBeFittedAndSaysWhere) {
    Document document = exampleDocument();
    // The first refusal is for a table without a single measurement; the cases after it each add
    // something to go wrong.
    DiagnosisJobMade made = diagnosisJob(document, {}, SweepMethod::Warm, LoadPlaces::LoadNumbers);
    ASSERT_FALSE(made.job);
    EXPECT_EQ(made.refusal.message.rfind("Нет измерений", 0), 0u) << made.refusal.message;

    type(document, "G/G0", 0, "0,6");
    type(document, "Pk", 0, "0,034");
    type(document, "G/G0", 1, "0,8");
    type(document, "Pk", 1, "0,034");
    // Load index 1 is the second load, and the message counts from one: «нагрузка 2».
    type(document, "p0_3", 1, "абв");
    made = diagnosisJob(document, {}, SweepMethod::Warm, LoadPlaces::LoadNumbers);
    ASSERT_FALSE(made.job);
    EXPECT_EQ(made.refusal.message, "Измерения: нагрузка 2, «p0_3»: «абв» — не число.");
    EXPECT_EQ(made.refusal.errorKind, ErrorKind::Measurements);

    // The unreadable p0_3 is still in the table, yet the refusal now has to quote the stage count,
    // so a bad input must be reported even when a reading is bad too.
    document.setField(InputField::Z, "шесть");
    made = diagnosisJob(document, {}, SweepMethod::Warm, LoadPlaces::LoadNumbers);
    ASSERT_FALSE(made.job);
    EXPECT_NE(made.refusal.message.find("«шесть»"), std::string::npos) << made.refusal.message;
}

TEST(DiagnosisJob, TheAnswerIsCurrentUntilTheInputOrTheMeasurementsChange) {
    Document document = exampleDocument();
    ASSERT_TRUE(openMeasurementFile(document, kExampleMeasurements).done());
    EXPECT_EQ(document.measurementFile(), kExampleMeasurements);
    const DiagnosisJobMade made =
        diagnosisJob(document, {}, SweepMethod::Warm, LoadPlaces::FileLines);
    ASSERT_TRUE(made.job) << made.refusal.message;
    const std::atomic<bool> never{false};
    // A diagnosis takes three steps: the job is made from the document, run without it, and its
    // result handed back together with the same job. The flag stays false, so the fit runs to its
    // end.
    ASSERT_TRUE(acceptDiagnosis(document, *made.job, runDiagnosisJob(*made.job, 2, never)).done());
    ASSERT_TRUE(document.diagnosisCurrent());
    const Diagnosis& answer = document.lastDiagnosis()->result;
    // Stages are indexed from 0, so this is stage 3. The change is a fraction: about -0.03 here,
    // which the summary prints as -2,97 %.
    EXPECT_TRUE(answer.stages[2].flagged);
    EXPECT_NEAR(answer.stages[2].area->change, -0.03, 0.002);
    EXPECT_EQ(
        diagnosisSummary(answer, ','),
        "Ступень 3: площадь -2,97 % ± 0,13 % (2σ) — отклонение; сужение — похоже на отложения.\n");

    // Kept so that the same text can be typed back below, where the answer must still count as out
    // of date.
    const std::string reading = measurementCell(document.measurementTexts(), "p0_2", 0);
    type(document, "p0_2", 0, "1,54");
    EXPECT_FALSE(document.diagnosisCurrent());
    type(document, "p0_2", 0, reading);
    EXPECT_FALSE(document.diagnosisCurrent()) << "a revision, not a comparison";

    // A cancelled fit keeps the earlier answer.
    const std::atomic<bool> cancelled{true};
    // A new job is needed because the measurement texts were set again since the first one was
    // made.
    const DiagnosisJobMade again =
        diagnosisJob(document, {}, SweepMethod::Warm, LoadPlaces::FileLines);
    ASSERT_TRUE(again.job);
    const CommandOutcome stopped =
        acceptDiagnosis(document, *again.job, runDiagnosisJob(*again.job, 1, cancelled));
    EXPECT_EQ(stopped.errorKind, ErrorKind::Cancelled);
    EXPECT_TRUE(document.lastDiagnosis()->result.stages[2].flagged);

    document.setField(InputField::Pk, "0,035");
    EXPECT_FALSE(document.diagnosisCurrent());
}

TEST(DiagnosisTables, AlignedTextLeavesOutColumnsWithNothingBelowTheirHeading) {
    Diagnosis d;
    d.stages.resize(2);
    d.stages[0].stage = 1;
    // The change is -0.001 %, which rounds to 0,00 and must not keep its minus sign; a sigma of
    // 0.001 becomes 0,20 as 2σ in percent. The estimate without a sigma below shows a dash. No
    // stage has nozzle or rotor values, so their columns are left out.
    d.stages[0].area = FactorEstimate{-0.00001, 0.001};
    d.stages[1].stage = 2;
    d.stages[1].area = FactorEstimate{-0.0312, std::nullopt};
    EXPECT_EQ(alignedText(diagnosisStageTable(d, ',')),
              "Ступень  ΔF, %  ±2σ, %\n"
              "      1   0,00    0,20\n"
              "      2  -3,12       —\n");
}

// The summary says that nothing deviates only of what the fit has determined: not of an
// approximation it could not finish, nor of an area the measurements leave open.
TEST(DiagnosisTables, SummarySaysNothingDeviatesOnlyOfDeterminedAreas) {
    // Builds a stage with either one area for both rows or separate nozzle and rotor estimates;
    // those not given stay empty.
    const auto stage = [](int k, std::optional<FactorEstimate> area,
                          std::optional<FactorEstimate> nozzle = {},
                          std::optional<FactorEstimate> rotor = {}) {
        StageDiagnosis s;
        s.stage = k;
        s.area = area;
        s.nozzle = nozzle;
        s.rotor = rotor;
        return s;
    };
    // An estimate counts as determined when it has a sigma. This one changes by 0.1 %, within its
    // 2σ of 0.2 %.
    const StageDiagnosis determined = stage(1, FactorEstimate{-0.001, 0.001});
    const StageDiagnosis open = stage(2, FactorEstimate{-0.0312, std::nullopt});
    // The nozzle is determined but the rotor has no sigma, and that is enough to list stage 3
    // among the open ones.
    const StageDiagnosis openRotor =
        stage(3, {}, FactorEstimate{0.001, 0.002}, FactorEstimate{0, std::nullopt});
    struct Case {
        std::vector<StageDiagnosis> stages;
        bool converged;
        const char* summary;
    };
    // A fit that did not converge overrides the rest, even with a determined area. After that the
    // text depends on whether no areas, some or all are determined, and the open stages are named
    // in the singular for 2 and in the plural for 2, 3.
    for (const Case& c : std::vector<Case>{
             {{determined}, true, "Отклонений площадей не найдено.\n"},
             {{determined}, false, "Подбор не сошёлся: об отклонениях площадей судить нельзя.\n"},
             {{open, open},
              true,
              "Ни одна площадь не определяется измерениями: об отклонениях судить нельзя.\n"},
             {{determined, open},
              true,
              "Среди площадей, определённых измерениями, отклонений не найдено; не определены "
              "площади ступени 2.\n"},
             {{determined, open, openRotor},
              true,
              "Среди площадей, определённых измерениями, отклонений не найдено; не определены "
              "площади ступеней 2, 3.\n"}}) {
        Diagnosis d;
        d.stages = c.stages;
        d.converged = c.converged;
        EXPECT_EQ(diagnosisSummary(d, ','), c.summary);
    }
}

// Where p1 separates the rows, each bar says whether its own row changed: a stage flagged for its
// nozzle row leaves its unchanged rotor row unmarked.
TEST(DiagnosisCharts, EachRowIsFlaggedOnItsOwn) {
    Diagnosis d;
    d.stages.resize(2);
    d.stages[0].stage = 1;
    d.stages[0].area = FactorEstimate{0.001, 0.001};
    d.stages[1].stage = 2;
    d.stages[1].nozzle = FactorEstimate{-0.03, 0.0013};
    d.stages[1].rotor = FactorEstimate{0.00001, 0.0022};
    d.stages[1].correlation = 0.09;
    // The flag is set for the whole stage, so the chart must judge each row by its own numbers:
    // the nozzle's 3 % is far outside its 2σ of 0.26 %, the rotor's 0.001 % far inside 0.44 %.
    d.stages[1].flagged = true;
    const AreaChangeChart chart = areaChangeChart(d);
    // Stage 1 has one area and gives one bar, stage 2 gives one for each row, so two stages make
    // three bars.
    ASSERT_EQ(chart.bars.size(), 3u);
    EXPECT_EQ(chart.stageCount, 2);
    EXPECT_FALSE(chart.bars[0].flagged);
    EXPECT_EQ(chart.bars[1].row, AreaRow::Nozzle);
    EXPECT_TRUE(chart.bars[1].flagged);
    EXPECT_DOUBLE_EQ(chart.bars[1].percent, -3);
    EXPECT_DOUBLE_EQ(*chart.bars[1].twoSigmaPercent, 0.26);
    EXPECT_EQ(chart.bars[2].row, AreaRow::Rotor);
    EXPECT_FALSE(chart.bars[2].flagged);
}

}  // namespace
}  // namespace offdesign
