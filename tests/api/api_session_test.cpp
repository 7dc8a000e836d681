// The front ends' entry point against the session it forwards to: what the JSON says is what the
// document holds, and the commands a page calls give what the window's commands give.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "api/session_api.h"
#include "session/calculate_command.h"
#include "session/input_file_commands.h"
#include "session/sweep_command.h"
#include "sheets/sheet_csv.h"
#include "sheets/sweep_csv.h"

namespace offdesign {
namespace {

using nlohmann::json;

// Binary mode keeps line endings as they are on disk. A path that cannot be opened gives an empty
// string rather than an error, so a missing file shows up in the caller's check of the outcome's
// status.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The grid's texts as the view gives them.
void expectGrid(const json& shown, const TextGrid& grid) {
    // The two size checks guard the indexing below, because reading a const json array past its
    // end is undefined. A failed ASSERT here leaves this helper alone; the calling test goes on
    // with its next statement.
    ASSERT_EQ(shown["columns"], grid.columnCount());
    ASSERT_EQ(shown["rows"].size(), static_cast<size_t>(grid.rowCount()));
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            // The JSON is indexed row first, while TextGrid::cell takes the column first.
            EXPECT_EQ(shown["rows"][row][column], grid.cell(column, row))
                << "column " << column << ", row " << row;
        }
    }
}

// Two independent routes to the same numbers: the API object runs the example through its JSON
// commands, a plain Document runs it through the session's functions, and the sheets of both are
// compared cell by cell.
TEST(SessionApi, ExampleCalculatedShowsTheSheetsTheSessionWrites) {
    SessionApi api;
    EXPECT_EQ(json::parse(api.loadExample(1))["status"], "done");
    const json outcome = json::parse(api.calculate());
    EXPECT_EQ(outcome["status"], "done");
    EXPECT_EQ(outcome["error_kind"], nullptr);

    Document reference;
    loadExample(reference, 1);
    calculate(reference);
    const json view = json::parse(api.view());
    EXPECT_EQ(view["stage_count"], 6);
    EXPECT_EQ(view["title"], "Без имени");
    EXPECT_EQ(view["decimal"], ",");
    expectGrid(view["input"], reference.sheets().inputSheet());
    expectGrid(view["main"], reference.sheets().mainSheet());
    expectGrid(view["additional"], reference.sheets().additionalSheet());
    EXPECT_EQ(view["results"]["state"], "current");
    EXPECT_EQ(view["results"]["notice"], "");
    EXPECT_TRUE(view["results"]["diagrams"]);
    // ASSERT rather than EXPECT, since the lines after it index into the array. The place of "pk"
    // at index 4 is part of what a page may rely on.
    ASSERT_EQ(view["fields"].size(), 11u);
    EXPECT_EQ(view["fields"][4]["key"], "pk");
    EXPECT_EQ(view["fields"][4]["text"], reference.field(InputField::Pk));

    const json diagrams = json::parse(api.diagrams());
    EXPECT_EQ(diagrams["notice"], "");
    EXPECT_EQ(diagrams["charts"]["triangles"].size(), 6u);
    EXPECT_FALSE(diagrams["charts"]["hs"]["series"].empty());
    EXPECT_NE(diagrams["pictures"]["hs"].get<std::string>().find("<svg "), std::string::npos);
    EXPECT_EQ(diagrams["pictures"]["triangles"].size(), 6u);

    // The command-line tool's JSON, written by the same code.
    const json numbers = json::parse(api.calculationJson());
    // The first entry of "columns" is matched to column 4, row 1 of the main sheet. Grid indices
    // count from 0, so columns 0 to 3 stand before it.
    EXPECT_EQ(numbers["stages"], 6);
    EXPECT_EQ(numbers["columns"][0]["main_text"][0], reference.sheets().mainSheet().cell(4, 1));
}

// «абв» in a cell: the run stops there, the message names the cell, and the sheets mark the
// columns of this run against those of the run before.
TEST(SessionApi, ATextThatIsNoNumberIsNamedAndMarked) {
    SessionApi api;
    api.loadExample(1);
    // This first run must succeed before the cell is spoiled: it supplies the earlier results that
    // the failed run's columns are told apart from below.
    api.calculate();
    api.setStageCell(4, 1, "абв");
    EXPECT_EQ(json::parse(api.view())["results"]["state"], "stale");
    const json outcome = json::parse(api.calculate());
    EXPECT_EQ(outcome["status"], "failed");
    EXPECT_EQ(outcome["error_kind"], "not_a_number");
    // The place is given in the same stage and row numbers that setStageCell took, so a front end
    // can lead the user back to the cell.
    EXPECT_EQ(outcome["place"]["stage"], 4);
    EXPECT_EQ(outcome["place"]["row"], 1);
    EXPECT_NE(outcome["message"].get<std::string>().find("«абв» — не число: ступень 4"),
              std::string::npos);
    const json results = json::parse(api.view())["results"];
    EXPECT_EQ(results["state"], "failed");
    // The array is indexed by stage minus 1. The run goes from stage 6 down towards stage 1 and
    // stops at stage 4, so looks[5] belongs to this run, while looks[3] still shows the values of
    // the run before.
    ASSERT_EQ(results["looks"].size(), 6u);
    EXPECT_EQ(results["looks"][5], "this_run");  // stage 6, where the run began
    EXPECT_EQ(results["looks"][3], "earlier_run");
    EXPECT_NE(results["notice"].get<std::string>().find("на жёлтом фоне"), std::string::npos);
    // The sheets still show numbers here, yet no results file is given out after a failed run. The
    // status is "refused", as opposed to the "failed" of a calculation that was tried.
    EXPECT_EQ(json::parse(api.resultsFile().outcome)["status"], "refused");
}

// Setting "z" resizes the stage table at once. A refused edit changes nothing and returns the text
// still in force, so a page can put it back in its field: after "101" the answer carries "3".
TEST(SessionApi, FieldsByKeyWithTheStageCountRule) {
    SessionApi api;
    json edit = json::parse(api.setField("z", "3"));
    EXPECT_EQ(edit["refusal"], nullptr);
    EXPECT_EQ(json::parse(api.view())["stage_count"], 3);
    edit = json::parse(api.setField("z", "101"));
    EXPECT_NE(edit["refusal"], nullptr);
    EXPECT_EQ(edit["text"], "3");
    EXPECT_EQ(json::parse(api.view())["stage_count"], 3);
    EXPECT_NE(json::parse(api.setField("nothing", "1"))["refusal"], nullptr);
    // The text is stored as typed, decimal comma included; it is not turned into a number and
    // back.
    api.setField("flow_ratio", "0,7");
    EXPECT_EQ(api.document().field(InputField::FlowRatio), "0,7");
}

// A block from a spreadsheet lands cell by cell from the current cell, clipped to the stage
// columns shown and the twenty rows.
TEST(SessionApi, PastedBlockFillsTheStageTable) {
    SessionApi api;
    api.setField("z", "2");
    // Stage numbers fall from left to right, so with two stages a block starting at stage 2 has
    // room for two columns, and from row 19 for two rows. Of the nine values 3 and 6 fall past
    // stage 1, and 7, 8 and 9 past row 20; the return value counts the 4 cells written.
    EXPECT_EQ(api.pasteStageBlock(2, 19, "1\t2\t3\r\n4\t5\t6\r\n7\t8\t9\r\n"), 4);
    const Document& document = api.document();
    EXPECT_EQ(document.stageCell(2, 19), "1");
    EXPECT_EQ(document.stageCell(1, 19), "2");
    EXPECT_EQ(document.stageCell(2, 20), "4");
    EXPECT_EQ(document.stageCell(1, 20), "5");
    // Stage 3 does not exist while z is 2, so nothing is written. The undo below also shows that
    // this empty paste left no step in the history: otherwise the first undo would leave "5" in
    // place.
    EXPECT_EQ(api.pasteStageBlock(3, 1, "x"), 0);
    // One step of the history each: undo takes the block back whole, redo brings it again.
    EXPECT_EQ(json::parse(api.view())["undo"], "вставка");
    EXPECT_TRUE(api.undo());
    EXPECT_EQ(document.stageCell(1, 20), "");
    EXPECT_TRUE(api.redo());
    EXPECT_EQ(document.stageCell(1, 20), "5");
    // The arguments are a stage range, then a row range: stages 2 to 1 of row 20. Row 19 must
    // survive.
    api.clearStageCells(2, 1, 20, 20);
    EXPECT_EQ(document.stageCell(2, 20), "");
    EXPECT_EQ(document.stageCell(1, 19), "2");
    api.undo();
    EXPECT_EQ(document.stageCell(2, 20), "4");
    // Copied back, the block pastes as it came.
    EXPECT_EQ(api.copyBlock("input", 4, 5, 19, 20), "1\t2\n4\t5");
    EXPECT_EQ(api.copyBlock("other", 4, 5, 19, 20), "");
}

// Open and save through bytes: the file comes back byte for byte, under its own name.
TEST(SessionApi, InputFileOpenedFromBytesSavesTheSameBytes) {
    SessionApi writer;
    writer.loadExample(2);
    const FileForUser first = writer.saveInputFile();
    EXPECT_EQ(json::parse(first.outcome)["status"], "done");
    EXPECT_EQ(first.name, "Без имени.iqx");
    // Saving clears the modified mark, although the bytes are merely handed to the caller.
    EXPECT_FALSE(json::parse(writer.view())["modified"]);

    // A second session, so that nothing but the bytes and the name can carry over from the writer.
    SessionApi reader;
    EXPECT_EQ(json::parse(reader.openInputFile(first.bytes, "машина.iqx"))["status"], "done");
    const json view = json::parse(reader.view());
    EXPECT_EQ(view["title"], "машина.iqx");
    EXPECT_FALSE(view["modified"]);
    const FileForUser second = reader.saveInputFile();
    EXPECT_EQ(second.name, "машина.iqx");
    EXPECT_EQ(second.bytes, first.bytes);

    const std::string fuzzed =
        fileBytes(OFFDESIGN_SOURCE_DIR "/fuzz/corpus/input_file/bad_count.iqx");
    // A file that cannot be read ends as "failed" with some message; its wording is left open
    // here.
    const json refused = json::parse(reader.openInputFile(fuzzed, "плохой.iqx"));
    EXPECT_EQ(refused["status"], "failed");
    EXPECT_FALSE(refused["message"].get<std::string>().empty());
}

// Unlike openInputFile, the import takes no file name. The document therefore stays untitled and
// counts as modified from the start, as its contents have not been saved in the program's own
// format.
TEST(SessionApi, DetailedFileImportedFromBytesBelongsToNoFile) {
    SessionApi api;
    const std::string bytes =
        fileBytes(OFFDESIGN_SOURCE_DIR "/fuzz/corpus/detailed_import/two_stages.rpd");
    EXPECT_EQ(json::parse(api.importDetailedFile(bytes))["status"], "done");
    const json view = json::parse(api.view());
    EXPECT_EQ(view["stage_count"], 2);
    EXPECT_EQ(view["title"], "Без имени");
    EXPECT_TRUE(view["modified"]);
}

TEST(SessionApi, ResultsFileAndTablesAsTheWindowWritesThem) {
    SessionApi api;
    // This check has to come before the calculation, while there are no results to write. The
    // refusal at the end of the test has another cause: results exist, but the sheet name is
    // unknown.
    EXPECT_EQ(json::parse(api.sheetCsv("main").outcome)["status"], "refused");
    api.loadExample(1);
    api.calculate();
    const FileForUser results = api.resultsFile();
    EXPECT_EQ(results.name, "Без имени.rqx");
    EXPECT_EQ(results.bytes.substr(0, 2), "1 ");
    const FileForUser main = api.sheetCsv("main");
    EXPECT_EQ(main.name, "Без имени_основные_результаты.csv");
    EXPECT_EQ(main.bytes, offdesign::sheetCsv(api.document().sheets().mainSheet()));
    EXPECT_EQ(api.sheetCsv("additional").name, "Без имени_дополнительные_результаты.csv");
    EXPECT_EQ(json::parse(api.sheetCsv("other").outcome)["status"], "refused");
}

// Stepped in the page's worker, the sweep gives the window's threaded sweep; finished early, it
// keeps the modes it ran, as a cancelled sweep does.
TEST(SessionApi, SweepStepByStepIsTheWindowsSweep) {
    SessionApi api;
    api.loadExample(1);
    SweepRequest request;
    // From, to and step: 0.3 + 9 * 0.1 reaches 1.2, which makes the 10 modes expected below.
    request.flow = {0.3, 1.2, 0.1};
    const json started = json::parse(api.startSweep(request));
    ASSERT_EQ(started["refusal"], nullptr);
    EXPECT_EQ(started["total"], 10);
    // A second start while a sweep is under way is refused and leaves the running one untouched,
    // so the stepping below continues it.
    EXPECT_NE(json::parse(api.startSweep(request))["refusal"], nullptr);
    for (;;) {
        const json step = json::parse(api.stepSweep());
        if (step["done"]) break;
    }
    EXPECT_EQ(json::parse(api.finishSweep())["status"], "done");
    const json shown = json::parse(api.characteristics());
    EXPECT_TRUE(shown["current"]);
    EXPECT_EQ(shown["held"], "inlet");
    EXPECT_EQ(shown["pictures"].size(), 4u);

    // The same modes and held state go through the threaded path. Two threads are enough for the
    // comparison, because work units share nothing and the result must not depend on the thread
    // count.
    const SweepJob job =
        sweepJob(api.document(), sweepModesOf({0.3, 1.2, 0.1}, {}, {}).modes, HeldState::Inlet);
    const std::atomic<bool> never{false};
    const SweepResult threaded = runSweepJob(job, 2, never);
    EXPECT_EQ(api.sweepCsv().bytes, sweepCsv(threaded, 6, ','));
    expectGrid(shown["table"], sweepCharts(threaded, ',').table);

    // Finishing the first sweep frees the session for another. Two of the ten modes are run, so
    // finishSweep reports 8 not calculated; the status is still "done", and the message tells of
    // the cancellation.
    api.startSweep(request);
    api.stepSweep();
    api.stepSweep();
    const json cancelled = json::parse(api.finishSweep());
    EXPECT_EQ(cancelled["status"], "done");
    EXPECT_EQ(cancelled["message"], "Не рассчитано режимов: 8 из 10 (расчёт отменён)");

    // A zero step is turned down before any mode runs, and the message is prefixed with the
    // quantity whose range is wrong.
    request.flow.step = 0;
    EXPECT_EQ(json::parse(api.startSweep(request))["refusal"],
              "G/G0: Шаг диапазона не может быть нулевым");
}

TEST(SessionApi, DiagnosisOfTheShippedMeasurements) {
    SessionApi api;
    api.loadExample(1);
    const std::string bytes =
        fileBytes(OFFDESIGN_SOURCE_DIR "/dist/examples/example-1-measurements.csv");
    EXPECT_EQ(json::parse(api.openMeasurementFile(bytes, "example-1-measurements.csv"))["status"],
              "done");
    const json grid = json::parse(api.measurements());
    EXPECT_EQ(grid["loads"], 3);
    const auto headings = grid["headings"].get<std::vector<std::string>>();
    // The column is looked up by its heading instead of being fixed. If the heading is absent, the
    // index equals the number of headings and the assertion below stops the test before it is
    // used.
    const auto flow = std::find(headings.begin(), headings.end(), "G/G0") - headings.begin();
    ASSERT_LT(flow, static_cast<long>(headings.size()));
    EXPECT_EQ(grid["file"], "example-1-measurements.csv");
    int steps = 0;
    // The callback captures the counter by reference, so the count is complete once diagnose
    // returns.
    const json outcome = json::parse(api.diagnose(0.1, 1, false, [&steps](int, int) { ++steps; }));
    EXPECT_EQ(outcome["status"], "done");
    EXPECT_GT(steps, 0);
    const json shown = json::parse(api.diagnosis());
    EXPECT_TRUE(shown["current"]);
    EXPECT_NE(shown["summary"].get<std::string>().find("Ступень 3"), std::string::npos);
    EXPECT_EQ(shown["areas"]["stage_count"], 6);
    EXPECT_NE(shown["pictures"]["areas"].get<std::string>().find("<svg "), std::string::npos);
    EXPECT_FALSE(api.diagnosisCsv().bytes.empty());

    // The surrounding spaces are trimmed and the decimal comma is kept. Any diagnosis made before
    // the edit stops being current, though it can still be read.
    api.setMeasurementCell("G/G0", 0, " 0,61 ");
    EXPECT_EQ(json::parse(api.measurements())["cells"][flow][0], "0,61");
    EXPECT_FALSE(json::parse(api.diagnosis())["current"]);
    // Both values are taken, and the paste extends the table: it held 3 loads before and holds 4
    // after.
    EXPECT_EQ(api.pasteMeasurementBlock(static_cast<int>(flow), 3, "0,9\n0,05"), 2);
    EXPECT_EQ(json::parse(api.measurements())["loads"], 4);
    EXPECT_EQ(api.saveMeasurementFile().name, "example-1-measurements.csv");
}

}  // namespace
}  // namespace offdesign
