#pragma once
// The document behind the window and the command-line tool: the input data set as typed, the
// three sheets, the last calculation with the input it was calculated from, the last sweep, the
// file the input came from and whether it changed since it was saved.
//
// Every change of the input goes through the document, which counts it (the input revision).
// So the document always knows whether what the results sheets, the diagrams and the
// characteristics show was calculated from the input as it stands; views ask it, never guess.
// The commands that work on a document are in this folder's *_command.h files.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/cylinder_records.h"
#include "calc/input_warnings.h"
#include "calc/result_warnings.h"
#include "diagnostics/flow_path_diagnosis.h"
#include "files/measurement_file.h"
#include "input/input_data.h"
#include "input/input_field_id.h"
#include "session/input_history.h"
#include "sheets/sweep_charts.h"
#include "sheets/workbook.h"
#include "sweep/sweep.h"

namespace offdesign {

// What the results sheets show, against the input as it stands.
enum class ResultsState {
    None,     // nothing has been calculated
    Current,  // the last run completed, on the input as it stands
    Stale,    // the input has changed since the last run, completed or not
    Failed,   // the last run, on the input as it stands, ended with an error: its columns stand
              // beside older ones
};

// The last calculation run.
struct LastRun {
    InputDataSet input;  // what it was calculated from
    std::uint64_t inputRevision = 0;
    CalculationOutcome outcome;
    std::vector<InputWarning> warnings;         // of its input, found before it ran
    std::vector<ResultWarning> resultWarnings;  // of its results, when it completed
    // The latest record of every stage the run reported, and the stage count it ran with.
    std::map<int, StageRecord> records;
    int stageCount = 0;
    // The last pass, when the run completed.
    std::optional<CylinderRecords> cylinder;
};

// The last sweep of operating modes ("Характеристики").
struct LastSweep {
    InputDataSet input;  // the data set whose modes it ran
    std::uint64_t inputRevision = 0;
    SweepResult result;
    SweepCharts charts;
};

// The last flow-path diagnosis ("Диагностика проточной части").
struct LastDiagnosis {
    InputDataSet input;  // the data set whose areas it fitted
    std::uint64_t inputRevision = 0;
    Measurements measurements;  // as read from the measurement texts
    std::uint64_t measurementRevision = 0;
    ModelSettings sigmas;
    Diagnosis result;
};

// The answer of a field edit.
struct FieldEdit {
    // Why the text was refused (only the stage count refuses: not a whole number, or more
    // stages than the sheets hold); the sheets did not change then.
    std::optional<std::string> refusal;
    // The text the field holds now: the one given, or for a refused count that is a whole
    // number, the count the sheets show.
    std::string text;
};

class Document {
  public:
    // The input as the program starts: the header's start texts, the stage count 1, empty flow
    // fields and stage table; the sheets laid out. Result texts and the flow texts of the
    // examples are written with `decimalSeparator`.
    explicit Document(char decimalSeparator = ',');

    char decimalSeparator() const { return decimalSeparator_; }

    // ---- the input -----------------------------------------------------------------------
    const std::string& field(InputField field) const;
    // Sets a field's text. The stage count's text goes through the stage-count rule: a whole
    // number from 0 to kMaxStageCount resizes all three sheets; a text that is not a whole number
    // is kept as typed with the sheets unchanged (the calculation reports it); a whole number
    // beyond the sheets' reach is refused and the field keeps the count the sheets show.
    FieldEdit setField(InputField field, std::string text);
    // The text of a stage cell: stage 1..z of the stage count the sheets show (1 = the first stage
    // in the flow direction), row 1..kStageRowCount; empty for any other place.
    const std::string& stageCell(int stage, int row) const;
    // Sets it; other places are ignored.
    void setStageCell(int stage, int row, std::string text);
    // Every stage column the set holds into the stage table, shown or not, as loading a whole
    // data set or an example does; the fields are not touched.
    void writeStageTable(const InputDataSet& input);
    // " " into every stage cell of the kBlankedStageColumnCount columns from the last stage on,
    // as opening a file begins.
    void blankStageTable();
    // The whole input data set: the fields and every stage column the table can hold.
    InputDataSet input() const;

    // Names the input as it stands: a run or a sweep remembers the revision it started from, and
    // is current while the input has it. Every change gives a revision never used before; undo
    // and redo go back to the revision the input had then, so that results calculated then
    // belong to it again.
    std::uint64_t inputRevision() const { return inputRevision_; }

    // The input data file the input was last opened from or saved to; empty for none.
    const std::filesystem::path& inputFile() const { return inputFile_; }
    // Whether the input differs from the file's, as far as the history tells: changed since it
    // was last opened or saved, and not undone back to it.
    bool isModified() const;
    // The input now matches `file` (just opened or saved); an empty path for none.
    void markSaved(const std::filesystem::path& file);
    // The input belongs to no file and is to be saved (an imported design, an example).
    void detachFromFile();

    // ---- the input's history ---------------------------------------------------------------
    // Every change of the input outside a group is a step of its own, keystrokes typed into one
    // field one step until endTyping(). A group gathers every change until its end into one step
    // named `name` ("Открыть «a.iqx»", "вставка"), which undo takes back whole; groups nest, the
    // outermost names the step. A group without a change leaves no step.
    void beginEdit(std::string name);
    void endEdit();
    // Takes back every change of the open group and forgets them: a command that failed half-way
    // leaves the input as it was.
    void cancelEdit();
    // The field being typed into is left: its next change is a step of its own.
    void endTyping();
    bool canUndo() const;
    bool canRedo() const;
    // What undo would take back and redo would do again; empty when there is none.
    std::string undoName() const;
    std::string redoName() const;
    // Take back the last step, or do again the last one taken back; false when there is none
    // (or a group is open).
    bool undo();
    bool redo();

    // ---- the sheets ------------------------------------------------------------------------
    const Workbook& sheets() const { return workbook_; }

    // ---- the results ---------------------------------------------------------------------
    ResultsState resultsState() const;
    // Whether the results sheets show a run that completed on the input as it stands.
    bool resultsCurrent() const { return resultsState() == ResultsState::Current; }
    const std::optional<LastRun>& lastRun() const { return lastRun_; }
    // The last pass of the last run that completed, for the diagrams; it is current only when
    // the results are.
    const std::optional<CylinderRecords>& lastCylinder() const { return lastCylinder_; }
    // Per stage of the results sheets (1 = the first of the last run's stage count): the pass of
    // the last run that wrote its column last, 0 for a column left from an earlier run or never
    // written.
    int columnPass(int stage) const;
    // Whether the last run wrote any results column (one that stops before its first stage
    // leaves the sheets as the run before left them, laid out for its stage count).
    bool lastRunWroteResults() const { return runWroteResults_; }

    // The calculate command's output step and its end: a converged stage into both results
    // sheets (the first laying them out for the run's stage count), then the run as a whole.
    void beginRun();
    void writeStageResults(int stage, int stageCount, int pass, const StageRecord& record);
    void finishRun(LastRun run);

    // ---- the sweep ("Характеристики") ---------------------------------------------------------
    const std::optional<LastSweep>& lastSweep() const { return lastSweep_; }
    // Whether the last sweep ran on the input as it stands.
    bool sweepCurrent() const;
    void setSweep(LastSweep sweep);

    // ---- the flow-path diagnostics -------------------------------------------------------
    // The measurements as typed or read from a file: one row a load, under their headings.
    const files::MeasurementTable& measurementTexts() const { return measurementTexts_; }
    void setMeasurementTexts(files::MeasurementTable texts);
    // Counts every change of the measurement texts, as inputRevision counts the input's.
    std::uint64_t measurementRevision() const { return measurementRevision_; }
    // The measurement file the texts were last read from or written to; empty for none.
    const std::filesystem::path& measurementFile() const { return measurementFile_; }
    // The texts now match `file` (just read or written).
    void markMeasurementsSaved(std::filesystem::path file);
    // Whether measurements were typed since they were last read or written: closing would lose
    // them.
    bool measurementsModified() const { return measurementsModified_; }
    const std::optional<LastDiagnosis>& lastDiagnosis() const { return lastDiagnosis_; }
    // Whether the last diagnosis fitted the input and the measurements as they stand.
    bool diagnosisCurrent() const;
    void setDiagnosis(LastDiagnosis diagnosis);

  private:
    std::string& storedField(InputField field);
    // Sets a field's text through the stage-count rule, without recording it.
    FieldEdit assignField(InputField field, std::string text);
    // A stage table store cell by its column from the last stage on, recorded.
    void setStoredCell(int column, int row, std::string text);
    void record(InputTextChange change);
    void recordFile(std::filesystem::path after, bool endsClean);
    void apply(const InputTextChange& change, const std::string& text);
    void inputChanged();

    char decimalSeparator_;
    HeaderTexts header_;
    FlowTexts flow_;
    Workbook workbook_;
    std::uint64_t inputRevision_ = 0;
    std::uint64_t lastRevision_ = 0;    // the newest ever given
    std::uint64_t revisionBefore_ = 0;  // the input's revision before its last change
    std::filesystem::path inputFile_;
    InputHistory history_;
    std::optional<InputStep> group_;
    int groupDepth_ = 0;
    bool typing_ = false;  // the newest step is being typed and goes on
    std::optional<LastRun> lastRun_;
    std::optional<CylinderRecords> lastCylinder_;
    std::vector<int> columnPasses_;  // stage -> pass of the last run; 0: not this run
    bool runWroteResults_ = false;
    std::optional<LastSweep> lastSweep_;
    files::MeasurementTable measurementTexts_;
    std::uint64_t measurementRevision_ = 0;
    std::filesystem::path measurementFile_;
    bool measurementsModified_ = false;
    std::optional<LastDiagnosis> lastDiagnosis_;
};

}  // namespace offdesign
