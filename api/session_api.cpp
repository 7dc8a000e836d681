/*
 * Puts one document behind calls that take and return strings, so a front end needs none of the
 * session's types. Commands change the document and mostly answer with an outcome as JSON; views
 * read it and build JSON afresh on each call; file calls return an outcome together with a name
 * and bytes. Besides the document, the object keeps the outcome of the last calculation and the
 * job and steps of a running sweep. A sweep takes several calls in order: startSweep, stepSweep
 * until it reports done, then finishSweep, which puts the result into the document. A diagnosis,
 * by contrast, runs within one call.
 */
#include "api/session_api.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "api/calculation_json.h"
#include "api/json_views.h"
#include "charts/svg_pictures.h"
#include "files/text_file_io.h"
#include "input/input_field.h"
#include "results/json_text.h"
#include "results/sheet_numbering.h"
#include "session/calculate_command.h"
#include "session/diagnosis_command.h"
#include "session/input_file_commands.h"
#include "session/results_marking.h"
#include "session/results_notice.h"
#include "session/results_output_commands.h"
#include "session/stage_table_commands.h"
#include "sheets/diagnosis_charts.h"
#include "sheets/diagnosis_tables.h"
#include "sheets/diagram_data.h"
#include "sheets/mode_row.h"
#include "sheets/sheet_csv.h"
#include "sheets/sweep_csv.h"

namespace offdesign {
namespace {

// Also the title that view() gives while the document has no input file.
constexpr const char* kUntitled = "Без имени";

std::string boolean(bool value) { return value ? "true" : "false"; }

// Reads the bytes as UTF-8 by way of char8_t. A path made from plain char would take them in the
// platform's narrow encoding, which on Windows need not be UTF-8, and Cyrillic names would come
// out garbled.
std::filesystem::path pathOf(std::string_view name) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

// The name a downloaded file takes: the input data file's, else "Без имени", with `extension`.
std::filesystem::path downloadName(const std::filesystem::path& file, std::string_view extension) {
    // Only the last part of the path is kept, without its folders. Replacing the extension also
    // covers adding and removing one: "turbine.iqx" gives "turbine.rqx" with ".rqx" and plain
    // "turbine" with an empty extension.
    std::filesystem::path name = file.empty() ? pathOf(kUntitled) : file.filename();
    return name.replace_extension(pathOf(extension));
}

// Searches the field table through fieldKey, so the keys are spelled in one place. An unknown key
// gives nullptr, which the caller has to check; otherwise the pointer leads into the table itself.
const InputFieldInfo* fieldOfKey(std::string_view key) {
    for (const InputFieldInfo& field : kInputFields) {
        if (fieldKey(field.id) == key) return &field;
    }
    return nullptr;
}

// A look outside the listed ones is given as "plain", the unmarked one.
const char* lookName(ColumnLook look) {
    switch (look) {
        case ColumnLook::Plain:
            return "plain";
        case ColumnLook::Stale:
            return "stale";
        case ColumnLook::ThisRun:
            return "this_run";
        case ColumnLook::EarlierRun:
            return "earlier_run";
    }
    return "plain";
}

// As with the looks, a state outside the listed ones gets a fallback, here "none".
const char* stateName(ResultsState state) {
    switch (state) {
        case ResultsState::None:
            return "none";
        case ResultsState::Current:
            return "current";
        case ResultsState::Stale:
            return "stale";
        case ResultsState::Failed:
            return "failed";
    }
    return "none";
}

std::string notesJson(const CellNotes& notes) {
    std::string out = "[";
    for (const auto& [cell, note] : notes) {
        // The text starts as the opening bracket, so a length above 1 means that an entry is
        // already there and a comma is due.
        if (out.size() > 1) out += ", ";
        out += "{\"stage\": " + std::to_string(cell.first) +
               ", \"row\": " + std::to_string(cell.second) + ", \"note\": " + jsonString(note) +
               "}";
    }
    return out + "]";
}

// Writes each field's fixed description and place on the page together with its present text, in
// the table's order. A front end can lay out the form from this alone; the key is what it sends
// back to setField. A box other than the header is written as "flow".
std::string fieldsJson(const Document& document) {
    std::string out = "[";
    for (const InputFieldInfo& field : kInputFields) {
        if (out.size() > 1) out += ", ";
        const bool header = field.place.box == PagePlace::Box::Header;
        out += "{\"key\": " + jsonString(fieldKey(field.id)) +
               ", \"caption\": " + jsonString(std::string(field.caption)) +
               ", \"symbol\": " + jsonString(std::string(field.symbol)) +
               ", \"unit\": " + jsonString(std::string(field.unit)) +
               ", \"hint\": " + jsonString(std::string(field.hint)) + ", \"box\": \"" +
               (header ? "header" : "flow") + "\", \"row\": " + std::to_string(field.place.row) +
               ", \"column\": " + std::to_string(field.place.column) +
               ", \"span\": " + std::to_string(field.place.span) +
               ", \"labelled\": " + boolean(field.labelled) +
               ", \"text\": " + jsonString(document.field(field.id)) + "}";
    }
    return out + "]";
}

// These are the warnings stored with the document's last run, not those of the latest command.
// Without a run the list is empty, not null.
std::string runWarnings(const Document& document) {
    const auto& run = document.lastRun();
    return jsonStringArray(run ? warningMessages(run->warnings, run->resultWarnings)
                               : std::vector<std::string>{});
}

// A refusal leaves the name and the bytes empty, so a caller has to look at the outcome before it
// offers a file.
FileForUser refusedFile(const CommandOutcome& outcome) { return {outcomeJson(outcome), {}, {}}; }

FileForUser fileForUser(std::filesystem::path name, std::string bytes) {
    return {outcomeJson({}), files::displayName(name), std::move(bytes)};
}

// The pictures under the keys the page names them by, in their order.
std::string picturesJson(const std::vector<SvgPicture>& pictures,
                         const std::vector<const char*>& keys) {
    // Pictures and keys are matched by position alone, and the loop stops at the shorter list: a
    // picture without a key is left out, and a key without a picture does not appear. The keys are
    // written unescaped.
    std::string out = "{";
    for (size_t k = 0; k < pictures.size() && k < keys.size(); ++k) {
        if (k > 0) out += ", ";
        out += std::string("\"") + keys[k] + "\": " + jsonString(pictures[k].svg);
    }
    return out + "}";
}

// Has to follow the order in which sweepPictures returns its pictures; swapping two keys would put
// a picture under the wrong name without any error.
const std::vector<const char*> kSweepPictureKeys = {"efficiency", "power", "stage_efficiency",
                                                    "swallowing"};

}  // namespace

// The document keeps the separator and the other methods ask it back from there, so the texts,
// tables and pictures they make agree on one.
SessionApi::SessionApi(char decimalSeparator) : document_(decimalSeparator) {}

// Defined here because std::unique_ptr needs the complete type to destroy its object, and
// SweepSteps is complete at this point.
SessionApi::~SessionApi() = default;

// Gives the state of the page in one object: title, history, fields, the three sheets, the marking
// of the results, and flags for the sweep and the diagnosis. It changes nothing, so it can be
// called after any command to draw the page anew. The larger views are not included; the flags
// tell whether asking for them is worthwhile.
std::string SessionApi::view() const {
    const Workbook& sheets = document_.sheets();
    // The marking is worked out once, so the looks, the notice and the notes below describe the
    // same state.
    const ResultsMarking marking = resultsMarking(document_);
    std::string looks = "[";
    for (size_t i = 0; i < marking.stages.size(); ++i) {
        if (i > 0) looks += ", ";
        looks += std::string("\"") + lookName(marking.stages[i]) + "\"";
    }
    looks += "]";
    const std::filesystem::path& file = document_.inputFile();
    // An empty undo or redo name means that there is no such step; the names are read only after
    // canUndo or canRedo has agreed. The "diagrams" flag tests the same value as diagrams(), and
    // the "present" flags match the tests in characteristics() and diagnosis(), so a false flag
    // means that the matching call has nothing to give.
    return "{\"title\": " +
           jsonString(file.empty() ? kUntitled : files::displayName(file.filename())) +
           ", \"modified\": " + boolean(document_.isModified()) +
           ", \"undo\": " + jsonString(document_.canUndo() ? document_.undoName() : "") +
           ", \"redo\": " + jsonString(document_.canRedo() ? document_.redoName() : "") +
           ", \"decimal\": " + jsonString(std::string(1, document_.decimalSeparator())) +
           ", \"fields\": " + fieldsJson(document_) +
           ", \"stage_count\": " + std::to_string(sheetStageCount(sheets.mainSheet())) +
           ", \"input\": " + gridJson(sheets.inputSheet()) +
           ", \"main\": " + gridJson(sheets.mainSheet()) +
           ", \"additional\": " + gridJson(sheets.additionalSheet()) +
           ", \"results\": {\"state\": \"" + stateName(document_.resultsState()) +
           "\", \"notice\": " + jsonString(marking.notice) + ", \"looks\": " + looks +
           ", \"main_notes\": " + notesJson(marking.mainNotes) +
           ", \"additional_notes\": " + notesJson(marking.additionalNotes) +
           ", \"warnings\": " + runWarnings(document_) +
           ", \"diagrams\": " + boolean(document_.lastCylinder().has_value()) +
           "}, \"sweep\": {\"present\": " + boolean(document_.lastSweep().has_value()) +
           ", \"current\": " + boolean(document_.sweepCurrent()) +
           ", \"running\": " + boolean(sweepRunning()) +
           "}, \"diagnosis\": {\"present\": " + boolean(document_.lastDiagnosis().has_value()) +
           ", \"current\": " + boolean(document_.diagnosisCurrent()) + "}}";
}

// ---- the input ------------------------------------------------------------------------------

std::string SessionApi::setField(std::string_view key, std::string text) {
    const InputFieldInfo* field = fieldOfKey(key);
    // An unknown key is answered with a refusal of the usual shape and an empty text, and the
    // document is left untouched.
    if (!field) {
        return "{\"refusal\": " + jsonString("Поля «" + std::string(key) + "» нет") +
               ", \"text\": \"\"}";
    }
    // The text is moved into the document, so the reply below takes its text from the edit and not
    // from the argument, which may be empty by then.
    const FieldEdit edit = document_.setField(field->id, std::move(text));
    // A front end hands over a field's whole text: each is a step of the history of its own.
    document_.endTyping();
    return "{\"refusal\": " + (edit.refusal ? jsonString(*edit.refusal) : "null") +
           ", \"text\": " + jsonString(edit.text) + "}";
}

// Gives no answer, unlike setField; a front end sees the effect of the edit in the next view().
void SessionApi::setStageCell(int stage, int row, std::string text) {
    document_.setStageCell(stage, row, std::move(text));
}

// The given stage and row say where the block starts. The block is split by the same function as
// for the measurements, so text copied from a spreadsheet is read alike in both tables.
int SessionApi::pasteStageBlock(int stage, int row, std::string_view block) {
    return pasteIntoStageTable(document_, stage, row, tabSeparatedCells(block));
}

// The two corners may come in either order and both belong to the block, so a selection dragged
// backwards works. Stages 3 to 1 with rows 2 to 2 give the cells (1, 2), (2, 2) and (3, 2).
void SessionApi::clearStageCells(int fromStage, int toStage, int fromRow, int toRow) {
    std::vector<std::pair<int, int>> cells;
    for (int stage = std::min(fromStage, toStage); stage <= std::max(fromStage, toStage); ++stage) {
        for (int row = std::min(fromRow, toRow); row <= std::max(fromRow, toRow); ++row) {
            cells.emplace_back(stage, row);
        }
    }
    // The qualifier is needed: inside the class the bare name finds this member, which takes four
    // numbers, and hides the free function. The cells go over in a single call rather than one at
    // a time.
    offdesign::clearStageCells(document_, cells);
}

bool SessionApi::undo() { return document_.undo(); }

bool SessionApi::redo() { return document_.redo(); }

std::string SessionApi::loadExample(int number) {
    return outcomeJson(offdesign::loadExample(document_, number));
}

// The front end has already read the file, so its contents arrive as bytes and the name only goes
// along as a path; nothing is read from disk in this method.
std::string SessionApi::openInputFile(std::string_view bytes, std::string_view name) {
    return outcomeJson(openInputData(document_, bytes, pathOf(name)));
}

std::string SessionApi::importDetailedFile(std::string_view bytes, std::string_view name) {
    return outcomeJson(importDetailedData(document_, bytes, pathOf(name)));
}

FileForUser SessionApi::saveInputFile() {
    // The proposed name gets the extension .iqx even if the document came from a file with another
    // one. The name handed to the user is the one that comes back with the data, not the proposal.
    InputFileMade made = inputFileData(document_, downloadName(document_.inputFile(), ".iqx"));
    if (!made.outcome.done()) return refusedFile(made.outcome);
    return fileForUser(made.name, std::move(made.bytes));
}

// ---- the calculation ------------------------------------------------------------------------

std::string SessionApi::calculate() {
    // The outcome is kept because calculationJson() needs its warnings and error fields later, and
    // they are asked for in a separate call.
    lastCalculation_ = offdesign::calculate(document_);
    return outcomeJson(lastCalculation_);
}

// Joins the document's last run with the outcome kept by the last calculate(), so calculate() has
// to come first for the two to describe one calculation.
std::string SessionApi::calculationJson() const {
    return offdesign::calculationJson(document_, lastCalculation_);
}

FileForUser SessionApi::resultsFile() const {
    OutputFileMade made = resultsFileData(document_);
    if (!made.outcome.done()) return refusedFile(made.outcome);
    return fileForUser(downloadName(document_.inputFile(), ".rqx"), std::move(made.bytes));
}

FileForUser SessionApi::sheetCsv(std::string_view sheet) const {
    // Whether there are results to give is asked before the sheet's name, so when both are wrong
    // the user hears about the results.
    if (const auto refusal = resultsRefusal(document_)) {
        return refusedFile(CommandOutcome::refused(*refusal));
    }
    // The index is the table's position in the list made below, so it relies on the order input,
    // main, additional. The value 3 marks an unknown name and must not get past the next check, as
    // it is used to index that list.
    const size_t index = sheet == "input" ? 0 : sheet == "main" ? 1 : sheet == "additional" ? 2 : 3;
    if (index == 3)
        return refusedFile(CommandOutcome::refused("Листа «" + std::string(sheet) + "» нет"));
    // The tables are made together and one of them is taken. The base name goes in without an
    // extension, and each table brings its own finished name.
    std::vector<NamedFile> files =
        sheetTablesData(document_, downloadName(document_.inputFile(), ""));
    return fileForUser(files[index].name, std::move(files[index].bytes));
}

std::string SessionApi::copyBlock(std::string_view sheet, int firstColumn, int lastColumn,
                                  int firstRow, int lastRow) const {
    const Workbook& sheets = document_.sheets();
    // An unknown sheet gives a null pointer and then an empty text, not a refusal, since the
    // return value has no room for an outcome. The pointer also avoids copying a whole grid for a
    // small block.
    const TextGrid* grid = sheet == "input"        ? &sheets.inputSheet()
                           : sheet == "main"       ? &sheets.mainSheet()
                           : sheet == "additional" ? &sheets.additionalSheet()
                                                   : nullptr;
    if (!grid) return {};
    return tabSeparatedBlock(*grid, firstColumn, lastColumn, firstRow, lastRow);
}

// Returns the text null until a calculation has left a cylinder in the document. Otherwise it
// gives each diagram twice: as data for a front end that draws by itself and as finished SVG, both
// made from the same diagram set.
std::string SessionApi::diagrams() const {
    const auto& cylinder = document_.lastCylinder();
    if (!cylinder) return "null";
    // The notice is filled only when the results are no longer current; the diagrams are still
    // given then, with the notice to say so.
    const std::string notice = document_.resultsCurrent() ? "" : resultsMarking(document_).notice;
    const DiagramSet diagrams = makeDiagrams(*cylinder);
    const std::vector<SvgPicture> pictures =
        diagramPictures(diagrams, document_.decimalSeparator());
    std::vector<std::string> triangles;
    // The pictures are told apart by position: 0 is the h-s diagram, 1 the stages, and the rest
    // are velocity triangles, so a list of five gives three triangles. The first two are read
    // below without a check, so diagramPictures has to return at least those.
    for (size_t k = 2; k < pictures.size(); ++k) triangles.push_back(pictures[k].svg);
    return "{\"notice\": " + jsonString(notice) +
           ", \"charts\": " + diagramsJson(diagrams, document_.decimalSeparator()) +
           ", \"pictures\": {\"hs\": " + jsonString(pictures[0].svg) +
           ", \"stages\": " + jsonString(pictures[1].svg) +
           ", \"triangles\": " + jsonStringArray(triangles) + "}}";
}

// ---- the characteristics --------------------------------------------------------------------

std::string SessionApi::startSweep(const SweepRequest& request) {
    // A refusal carries the same keys as a success, with a total of 0 and no warnings, so a front
    // end reads one shape in both cases.
    auto refused = [](const std::string& why) {
        return "{\"refusal\": " + jsonString(why) + ", \"total\": 0, \"warnings\": []}";
    };
    // A non-null steps_ is the mark of a sweep in progress. Starting another would replace the job
    // that the present steps were made from, so it is refused until finishSweep has cleared them.
    if (steps_) return refused("Характеристики уже рассчитываются");
    // The speed and the exit pressure are passed on only if the request says that they vary;
    // otherwise nullopt goes in and the request's value is ignored. The flow is always passed.
    SweepModesMade made = sweepModesOf(
        request.flow, request.speedVaries ? std::optional(request.speed) : std::nullopt,
        request.exitPressureVaries ? std::optional(request.exitPressure) : std::nullopt);
    if (made.refusal) return refused(*made.refusal);
    // The job is stored in the member before the steps are made from it, because finishSweep needs
    // the same job again to have the result accepted. It must stay unchanged while the steps run.
    sweepJob_ = sweepJob(document_, std::move(made.modes),
                         request.holdExit ? HeldState::Exit : HeldState::Inlet,
                         request.exact ? SweepMethod::Exact : SweepMethod::Warm);
    steps_ = std::make_unique<SweepSteps>(sweepSteps(*sweepJob_));
    return "{\"refusal\": null, \"total\": " + std::to_string(steps_->total()) +
           ", \"warnings\": " + jsonStringArray(sweepJob_->warnings) + "}";
}

std::string SessionApi::stepSweep() {
    // Without a sweep the answer is done with zero counts, so a front end that keeps stepping
    // until done comes to an end instead of looping.
    if (!steps_) return "{\"finished\": 0, \"total\": 0, \"done\": true}";
    // Each call asks for one step and then returns, which gives the front end a chance to show
    // progress or handle other input before the next.
    steps_->runNext();
    return "{\"finished\": " + std::to_string(steps_->finished()) +
           ", \"total\": " + std::to_string(steps_->total()) +
           ", \"done\": " + boolean(steps_->done()) + "}";
}

std::string SessionApi::finishSweep() {
    if (!steps_) return outcomeJson(CommandOutcome::refused("Характеристики не рассчитываются"));
    // Calling result() on the moved object lets it hand over its contents without a copy. The
    // steps must not be used after that, which is why they are cleared at once; this also allows a
    // new startSweep.
    SweepResult result = std::move(*steps_).result();
    steps_.reset();
    const CommandOutcome outcome = acceptSweep(document_, *sweepJob_, std::move(result));
    // Cleared only now, since acceptSweep above still reads the job.
    sweepJob_.reset();
    return outcomeJson(outcome);
}

// Without a sweep the object holds just "present". An outdated sweep is still given in full, with
// "current" false and a notice, unlike in sweepCsv, which may refuse. The pictures are drawn from
// the same charts as the data, so they can't disagree.
std::string SessionApi::characteristics() const {
    const auto& sweep = document_.lastSweep();
    if (!sweep) return "{\"present\": false}";
    const SweepCharts& charts = sweep->charts;
    return "{\"present\": true, \"current\": " + boolean(document_.sweepCurrent()) +
           ", \"notice\": " + jsonString(sweepNotice(document_)) + ", \"held\": \"" +
           (sweep->result.held == HeldState::Exit ? "exit" : "inlet") +
           "\", \"charts\": {\"efficiency\": " + lineChartJson(charts.efficiency) +
           ", \"power\": " + lineChartJson(charts.power) +
           ", \"stage_efficiency\": " + lineChartJson(charts.stageEfficiency) +
           ", \"swallowing\": " + lineChartJson(charts.swallowing) +
           "}, \"table\": " + gridJson(charts.table) +
           ", \"failures\": " + jsonStringArray(charts.failures) +
           ", \"pictures\": " + picturesJson(sweepPictures(charts), kSweepPictureKeys) + "}";
}

FileForUser SessionApi::sweepCsv() const {
    // This check has to come first: the last sweep is dereferenced right after it without another
    // test, so a document without a sweep must be refused here.
    if (const auto refusal = sweepRefusal(document_)) {
        return refusedFile(CommandOutcome::refused(*refusal));
    }
    const SweepResult& sweep = document_.lastSweep()->result;
    // The old extension is dropped first and the ending is then appended with +=, which adds no
    // separator, while the / operator would make a folder of the name. So "turbine.iqx" becomes
    // "turbine_характеристики.csv".
    std::filesystem::path name = downloadName(document_.inputFile(), "");
    name += pathOf("_характеристики.csv");
    return fileForUser(
        name, offdesign::sweepCsv(sweep, sweepStageCount(sweep), document_.decimalSeparator()));
}

// ---- the flow-path diagnostics ----------------------------------------------------------------

std::string SessionApi::measurements() const {
    // The cells are grouped by heading, then by load, while the stored table has a row per load.
    // Two headings and three loads therefore give two arrays of three texts, which matches the
    // direction in which pasteMeasurementBlock lays out a block.
    const files::MeasurementTable& texts = document_.measurementTexts();
    const std::vector<std::string> headings = measurementHeadings(document_);
    std::string cells = "[";
    for (const std::string& heading : headings) {
        if (cells.size() > 1) cells += ", ";
        std::vector<std::string> row;
        for (size_t load = 0; load < texts.rows.size(); ++load) {
            row.push_back(measurementCell(texts, heading, load));
        }
        cells += jsonStringArray(row);
    }
    cells += "]";
    std::vector<std::string> units;
    for (const std::string& heading : headings) {
        const std::optional<HeadingMeaning> meaning = headingMeaning(heading);
        // A heading whose meaning is not recognised gets an empty unit rather than being skipped,
        // so units and headings stay matched by index.
        units.push_back(meaning ? measurementUnit(meaning->quantity) : std::string());
    }
    const std::filesystem::path& file = document_.measurementFile();
    return "{\"file\": " + jsonString(file.empty() ? "" : files::displayName(file.filename())) +
           ", \"modified\": " + boolean(document_.measurementsModified()) +
           ", \"headings\": " + jsonStringArray(headings) +
           ", \"units\": " + jsonStringArray(units) +
           ", \"loads\": " + std::to_string(texts.rows.size()) + ", \"cells\": " + cells + "}";
}

void SessionApi::setMeasurementCell(std::string_view heading, int load, std::string text) {
    // A negative load would turn into a huge index in the cast to size_t below, so it is ignored.
    if (load < 0) return;
    editMeasurementCells(document_,
                         {{std::string(heading), static_cast<size_t>(load), std::move(text)}});
}

int SessionApi::pasteMeasurementBlock(int headingIndex, int load, std::string_view block) {
    // The headings are read once before the loop, and the block's rows are matched to them by
    // position, starting from the given index.
    const std::vector<std::string> headings = measurementHeadings(document_);
    const auto rows = tabSeparatedCells(block);
    std::vector<MeasurementCellEdit> edits;
    // The block's rows go down the headings, its cells across the loads.
    for (size_t r = 0; r < rows.size(); ++r) {
        const int heading = headingIndex + static_cast<int>(r);
        // Rows that fall outside the headings are dropped, not moved. With three headings and a
        // start at index 1, a block of three rows fills headings 1 and 2, and its third row is
        // skipped.
        if (heading < 0 || heading >= static_cast<int>(headings.size())) continue;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int cellLoad = load + static_cast<int>(c);
            // Loads are checked against the largest number allowed and not against the loads
            // present, so a paste can reach beyond the last filled load.
            if (cellLoad < 0 || cellLoad >= static_cast<int>(files::kMaxMeasuredLoads)) continue;
            edits.push_back({headings[static_cast<size_t>(heading)], static_cast<size_t>(cellLoad),
                             rows[r][c]});
        }
    }
    // The edits are handed over together in one call. The returned count is of the cells that fell
    // inside the table, including those whose text was the same as before.
    editMeasurementCells(document_, edits);
    return static_cast<int>(edits.size());
}

std::string SessionApi::openMeasurementFile(std::string_view bytes, std::string_view name) {
    return outcomeJson(openMeasurementData(document_, bytes, pathOf(name)));
}

FileForUser SessionApi::saveMeasurementFile() {
    // The texts are saved as CSV, also those a workbook gave.
    std::filesystem::path name =
        document_.measurementFile().empty()
            ? pathOf("Измерения.csv")
            : files::withForcedExtension(document_.measurementFile().filename(), ".csv");
    std::string bytes = measurementFileData(document_, name);
    return fileForUser(name, std::move(bytes));
}

std::string SessionApi::diagnose(double pressureSigmaPercent, double enthalpySigma, bool exact,
                                 const std::function<void(int step, int runs)>& progress) {
    // Only the two spreads are set from the arguments; the other settings keep their defaults.
    ModelSettings sigmas;
    sigmas.pressureSigmaPercent = pressureSigmaPercent;
    sigmas.enthalpySigma = enthalpySigma;
    DiagnosisJobMade made = diagnosisJob(
        document_, sigmas, exact ? SweepMethod::Exact : SweepMethod::Warm, LoadPlaces::LoadNumbers);
    // If no job could be made, the reason comes back as an ordinary outcome and the document's
    // last diagnosis is not touched by this method.
    if (!made.job) return outcomeJson(made.refusal);
    // The flag is a local constant that stays false throughout, so a run started here can't be
    // stopped through it and the call returns only when the run has ended.
    const std::atomic<bool> never{false};
    Diagnosis result =
        runDiagnosisJob(*made.job, 1, never, [&progress](const DiagnosisProgress& p) {
            // Calling an empty std::function throws, so a front end that wants no progress may
            // pass an empty one.
            if (progress) progress(p.step, p.runs);
        });
    return outcomeJson(acceptDiagnosis(document_, *made.job, std::move(result)));
}

// Has three shapes: just "present" when nothing has been diagnosed, the error and warnings when
// the diagnosis failed, and the full set of texts, tables and charts when it succeeded.
std::string SessionApi::diagnosis() const {
    const auto& last = document_.lastDiagnosis();
    if (!last) return "{\"present\": false}";
    const Diagnosis& d = last->result;
    const char decimalSeparator = document_.decimalSeparator();
    std::string out = "{\"present\": true, \"current\": " + boolean(document_.diagnosisCurrent()) +
                      ", \"notice\": " + jsonString(diagnosisNotice(document_)) +
                      ", \"error\": " + (d.error ? jsonString(*d.error) : "null");
    // The tables and charts are left out altogether when there is an error, so a reader should
    // test "error" before it looks for them. The warnings are added in both cases.
    if (!d.error) {
        out += ", \"overview\": " + jsonString(diagnosisOverview(d, decimalSeparator)) +
               ", \"summary\": " + jsonString(diagnosisSummary(d, decimalSeparator)) +
               ", \"stages\": " + gridJson(diagnosisStageTable(d, decimalSeparator)) +
               ", \"loads\": " + gridJson(diagnosisLoadTable(d, decimalSeparator)) +
               ", \"exit\": " + gridJson(diagnosisExitTable(d, decimalSeparator)) +
               ", \"areas\": " + areaChangeJson(areaChangeChart(d)) +
               ", \"pressures\": " + lineChartJson(pressureChart(d, decimalSeparator)) +
               ", \"pictures\": " +
               picturesJson(diagnosisPictures(d, decimalSeparator), {"areas", "pressures"});
    }
    return out + ", \"warnings\": " + jsonStringArray(d.warnings) + "}";
}

FileForUser SessionApi::diagnosisCsv() const {
    const auto& last = document_.lastDiagnosis();
    // A missing diagnosis and one that ended in an error get the same refusal. The order matters,
    // as the result may be looked into only once there is one.
    if (!last || last->result.error) {
        return refusedFile(CommandOutcome::refused("Диагностика не выполнена"));
    }
    // An outdated diagnosis can be viewed but not exported: the file would carry no sign of its
    // age, so the notice is given as the refusal instead.
    if (!document_.diagnosisCurrent()) {
        return refusedFile(CommandOutcome::refused(diagnosisNotice(document_)));
    }
    // Built like the sweep's name, so "turbine.iqx" gives "turbine_диагностика.csv".
    std::filesystem::path name = downloadName(document_.inputFile(), "");
    name += pathOf("_диагностика.csv");
    return fileForUser(name, offdesign::diagnosisCsv(last->result, document_.decimalSeparator()));
}

}  // namespace offdesign
