#pragma once
// "Диагностика проточной части": the effective areas of the document's stages fitted to the
// measurements taken on the machine (diagnostics/flow_path_diagnosis.h). Like a sweep, the fit
// runs apart from the document: a job takes a copy of the input and the measurements, runs, and
// its answer is handed back.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/flow_path_diagnosis.h"
#include "session/command_outcome.h"
#include "session/document.h"
#include "sheets/sweep_charts.h"

namespace offdesign {

// ---- the measurement texts ---------------------------------------------------------------

// The headings a cylinder of `stageCount` stages can measure, in the order of
// measuredQuantities(): "Дата", "G/G0", "Pk", "n", "i0", "tk", "p0_1" … "p0_z", "t0_1" … "t0_z"
// ("t0" in place of "t0_1" when the texts name it so), "p1_1" … "p1_z"; then every other heading
// `texts` holds, so that nothing read from a file is hidden (the fit names it as unknown).
std::vector<std::string> measurementHeadings(int stageCount, const files::MeasurementTable& texts);
// Those of the document's measurement texts, for the stage count its field gives as it stands
// (none per stage while it gives no count): the rows of the measurement grid.
std::vector<std::string> measurementHeadings(const Document& document);

// The text of load `load` (0: the first) under `heading`; empty when there is none.
const std::string& measurementCell(const files::MeasurementTable& texts, const std::string& heading,
                                   size_t load);

// The texts with `text` under `heading` in load `load`: a missing heading or load is added with
// empty cells, and the loads left wholly empty at the end are dropped.
files::MeasurementTable withMeasurementCell(files::MeasurementTable texts,
                                            const std::string& heading, size_t load,
                                            std::string text);

// A text typed or pasted into the measurement grid: the load (0: the first) under a heading.
struct MeasurementCellEdit {
    std::string heading;
    size_t load = 0;
    std::string text;
};

// Writes the texts into the document's measurements (withMeasurementCell), each without the
// blanks and tabs at its ends; a text the cell holds already changes nothing. Whether anything
// changed.
bool editMeasurementCells(Document& document, const std::vector<MeasurementCellEdit>& edits);

// Reads a measurement file into the document's texts: CSV, or the first sheet of an Excel
// workbook (xlsx/measurement_workbook.h: a zip archive, or a name ending in ".xlsx"), its numbers
// written with the document's decimal separator. A file that cannot be read or split into a
// table changes nothing and fails with the reason (the numbers are read when the fit runs, where
// a bad cell is named: its line, or a workbook's cell "B3"). Saving the texts always writes CSV.
CommandOutcome openMeasurementFile(Document& document, const std::filesystem::path& path);

// The same for a file's bytes read elsewhere (a browser's file dialog), named `name`.
CommandOutcome openMeasurementData(Document& document, std::string_view bytes,
                                   const std::filesystem::path& name);

// Writes the document's measurement texts to `path` atomically, as openMeasurementFile reads
// them.
CommandOutcome saveMeasurementFile(Document& document, const std::filesystem::path& path);

// The measurement file's bytes for a front end that writes them itself (a browser's download);
// the texts then count as saved under `name`.
std::string measurementFileData(Document& document, const std::filesystem::path& name);

// The document's measurement texts as the loads they read to, for a cylinder of the input's
// stage count; empty when there are none or they do not read (the fit says why).
std::optional<Measurements> documentMeasurements(const Document& document);

// The last sweep's charts (there must be one) with the document's measured p0_k and t0_k
// over the curves of the stages' inlet states, when the measurements read.
SweepCharts sweepChartsWithMeasurements(const Document& document);

// ---- the fit -------------------------------------------------------------------------------

struct DiagnosisJob {
    InputDataSet input;  // the document's input when the job was made
    std::uint64_t inputRevision = 0;
    Measurements measurements;
    std::uint64_t measurementRevision = 0;
    DiagnosisOptions options;  // without threads and progress, which the runner gives
};

struct DiagnosisJobMade {
    std::optional<DiagnosisJob> job;
    CommandOutcome refusal;  // when there is no job: why, naming the load and the column
    // The measurement cell the refusal lies in, when it is one load's: the load (0: the first)
    // and the heading.
    std::optional<size_t> badLoad;
    std::optional<std::string> badHeading;
};

// A job for the document's input and measurements with the sigmas and the method given.
// Refused: a stage count that is not a whole number from 1 to the sheets' limit, no
// measurements, a measurement table that does not read (`places` says how to name a load: by the
// file's line for a file, by its number for the window's grid).
DiagnosisJobMade diagnosisJob(const Document& document, const ModelSettings& sigmas,
                              SweepMethod method, LoadPlaces places);

// Runs the fit: `threadCount` 0 takes the machine's hardware threads (the answer does not depend
// on it); setting `cancel` stops it between runs. Touches no document.
Diagnosis runDiagnosisJob(const DiagnosisJob& job, unsigned threadCount,
                          const std::atomic<bool>& cancel,
                          const std::function<void(const DiagnosisProgress&)>& progress = {});

// Keeps the answer in the document. Failed with the fit's message when it gave no answer (a
// cancelled fit keeps the document's earlier diagnosis); done otherwise.
CommandOutcome acceptDiagnosis(Document& document, const DiagnosisJob& job, Diagnosis result);

}  // namespace offdesign
