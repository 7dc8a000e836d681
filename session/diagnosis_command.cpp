/*
 * Moves measurement texts between files, the grid and the document, and turns them into a fit.
 * Edits and opened files replace the document's whole table through setMeasurementTexts.
 * diagnosisJob copies the input and the readings together with their revisions, runDiagnosisJob
 * works from that copy alone, and acceptDiagnosis stores the answer under the job's revisions, so
 * that the document can tell whether it still matches.
 */
#include "session/diagnosis_command.h"

#include <algorithm>
#include <cctype>

#include "files/text_file_io.h"
#include "input/number_text.h"
#include "input/stage_count.h"
#include "sheets/workbook.h"
#include "xlsx/measurement_workbook.h"

namespace offdesign {
namespace {

// Finds the first match, so of two columns with the same heading the left one is read and edited.
std::optional<size_t> headingIndex(const files::MeasurementTable& texts,
                                   const std::string& heading) {
    const auto found = std::find(texts.headings.begin(), texts.headings.end(), heading);
    if (found == texts.headings.end()) return std::nullopt;
    return static_cast<size_t>(found - texts.headings.begin());
}

// A row without cells counts as blank too, since all_of holds over an empty range.
bool blankRow(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& text) { return trimBlanks(text).empty(); });
}

}  // namespace

std::vector<std::string> measurementHeadings(int stageCount, const files::MeasurementTable& texts) {
    std::vector<std::string> headings;
    for (const MeasuredQuantityRow& row : measuredQuantities()) {
        if (!row.perStage) {
            headings.emplace_back(row.heading);
            continue;
        }
        for (int k = 1; k <= stageCount; ++k) {
            // The texts' own name of the stage-1 column ("t0"), so that the row edits it.
            const bool alias = k == 1 && !row.alias.empty() &&
                               headingIndex(texts, std::string(row.alias)) &&
                               !headingIndex(texts, measurementHeading(row.quantity, 1));
            // With "t0" alone in the texts, stage 1 is listed as "t0"; with both "t0" and "t0_1"
            // there, stage 1 is "t0_1" and the loop below appends "t0" as a further heading.
            headings.push_back(alias ? std::string(row.alias)
                                     : measurementHeading(row.quantity, k));
        }
    }
    for (const std::string& heading : texts.headings) {
        // The search covers headings appended by this loop as well, so one repeated in the texts
        // is listed once.
        if (std::find(headings.begin(), headings.end(), heading) == headings.end()) {
            headings.push_back(heading);
        }
    }
    return headings;
}

std::vector<std::string> measurementHeadings(const Document& document) {
    return measurementHeadings(readStageCount(document.field(InputField::Z)).stages(),
                               document.measurementTexts());
}

// The result refers into `texts` or to a shared empty string, so a caller must not keep it past a
// change of the table.
const std::string& measurementCell(const files::MeasurementTable& texts, const std::string& heading,
                                   size_t load) {
    static const std::string kEmpty;
    const auto column = headingIndex(texts, heading);
    if (!column || load >= texts.rows.size() || *column >= texts.rows[load].size()) return kEmpty;
    return texts.rows[load][*column];
}

files::MeasurementTable withMeasurementCell(files::MeasurementTable texts,
                                            const std::string& heading, size_t load,
                                            std::string text) {
    auto column = headingIndex(texts, heading);
    if (!column) {
        // Clearing a cell under a heading the table lacks adds no column and leaves the file lines
        // in place.
        if (trimBlanks(text).empty()) return texts;
        texts.headings.push_back(heading);
        for (auto& row : texts.rows) row.emplace_back();
        column = texts.headings.size() - 1;
    }
    // The limit is checked before the rows grow. Load 5 in a table of two rows adds rows 2 to 5,
    // each as wide as the headings.
    if (load >= files::kMaxMeasuredLoads) return texts;
    while (texts.rows.size() <= load) texts.rows.emplace_back(texts.headings.size());
    // Blanking a text can leave the last load empty; the loop that follows drops it along with
    // blank loads directly before it. Blank loads between filled ones stay, so the loads after
    // them keep their numbers.
    texts.rows[load][*column] = std::move(text);
    while (!texts.rows.empty() && blankRow(texts.rows.back())) texts.rows.pop_back();
    // Typed texts have no file lines; a file's lines no longer name the rows once edited.
    texts.lines.clear();
    return texts;
}

bool editMeasurementCells(Document& document, const std::vector<MeasurementCellEdit>& edits) {
    // The edits go into a local copy in order, each seeing the ones before it, and reach the
    // document in one call, so the measurement revision rises once per batch.
    files::MeasurementTable texts = document.measurementTexts();
    bool changed = false;
    for (const MeasurementCellEdit& edit : edits) {
        std::string_view value = edit.text;
        // The cast is needed because isspace is undefined for negative values, which the bytes of
        // Russian text have where char is signed.
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) {
            value.remove_prefix(1);
        }
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) {
            value.remove_suffix(1);
        }
        // A missing cell reads as empty, so a blank typed there compares equal and creates neither
        // a heading nor a load.
        if (measurementCell(texts, edit.heading, edit.load) == value) continue;
        texts = withMeasurementCell(std::move(texts), edit.heading, edit.load, std::string(value));
        changed = true;
    }
    if (changed) document.setMeasurementTexts(std::move(texts));
    return changed;
}

CommandOutcome openMeasurementFile(Document& document, const std::filesystem::path& path) {
    const files::FileContent content = files::readWholeFile(path);
    // An unreadable file returns here, before the document's texts or file name are touched.
    if (content.error) return CommandOutcome::failed(*content.error);
    return openMeasurementData(document, content.bytes, path);
}

CommandOutcome openMeasurementData(Document& document, std::string_view bytes,
                                   const std::filesystem::path& name) {
    const bool workbook = xlsx::isWorkbookFile(bytes, name.string());
    files::MeasurementTableRead read =
        workbook ? xlsx::measurementTableOfWorkbook(bytes, document.decimalSeparator())
                 : files::readMeasurementTable(bytes);
    if (read.error) {
        return CommandOutcome::failed("Файл измерений «" + name.string() + "»: " + *read.error +
                                      ".");
    }
    // The texts must be set before they are marked saved: setMeasurementTexts raises the modified
    // flag, and markMeasurementsSaved clears it. In the other order a freshly opened file would
    // show as modified.
    document.setMeasurementTexts(std::move(*read.table));
    document.markMeasurementsSaved(name);
    return {};
}

CommandOutcome saveMeasurementFile(Document& document, const std::filesystem::path& path) {
    // The texts count as saved after the write has succeeded; a failed write keeps the modified
    // flag and the earlier file name.
    if (const auto error = files::writeFileAtomically(
            path, files::measurementTableText(document.measurementTexts()))) {
        return CommandOutcome::failed(*error);
    }
    document.markMeasurementsSaved(path);
    return {};
}

std::string measurementFileData(Document& document, const std::filesystem::path& name) {
    document.markMeasurementsSaved(name);
    return files::measurementTableText(document.measurementTexts());
}

std::optional<Measurements> documentMeasurements(const Document& document) {
    const StageCount z = readStageCount(document.input().flow.z);
    const files::MeasurementTable& texts = document.measurementTexts();
    if (!z.valid() || texts.headings.empty() || texts.rows.empty()) return std::nullopt;
    MeasurementsRead read = measurementsOf(texts, z.stages(), LoadPlaces::LoadNumbers);
    return std::move(read.measurements);
}

SweepCharts sweepChartsWithMeasurements(const Document& document) {
    // A copy, so the measured points are added for the caller while the stored sweep keeps its
    // calculated curves alone.
    SweepCharts charts = document.lastSweep()->charts;
    if (const std::optional<Measurements> measured = documentMeasurements(document)) {
        addMeasuredReadings(charts.stageInlets, *measured);
    }
    return charts;
}

DiagnosisJobMade diagnosisJob(const Document& document, const ModelSettings& sigmas,
                              SweepMethod method, LoadPlaces places) {
    DiagnosisJobMade made;
    // One gathered copy serves both the stage count check and the job, so the fit gets the input
    // that was checked.
    const InputDataSet input = document.input();
    const StageCount z = readStageCount(input.flow.z);
    if (!z.valid()) {
        made.refusal = CommandOutcome::refused(
            "Диагностика невозможна: " + stageCountMessage(z, input.flow.z) + ".");
        return made;
    }
    const files::MeasurementTable& texts = document.measurementTexts();
    if (texts.headings.empty() || texts.rows.empty()) {
        made.refusal = CommandOutcome::refused(
            "Нет измерений: задайте хотя бы одну нагрузку с G/G0, Pk и давлениями перед "
            "ступенями.");
        return made;
    }
    MeasurementsRead read = measurementsOf(texts, z.stages(), places);
    if (read.error) {
        // The file is named while the rows still carry its line numbers. An edit through
        // withMeasurementCell clears those lines, and the message then begins with the general
        // word for measurements even if the texts came from a file.
        const bool fromFile = places == LoadPlaces::FileLines && !texts.lines.empty() &&
                              !document.measurementFile().empty();
        made.refusal = CommandOutcome::refused(
            (fromFile ? "Файл измерений «" + document.measurementFile().string() + "»: "
                      : std::string("Измерения: ")) +
            *read.error + ".");
        made.refusal.errorKind = ErrorKind::Measurements;
        // The load and the heading are passed on beside the message, so that a caller can find the
        // cell without parsing the text.
        made.badLoad = read.errorLoad;
        made.badHeading = read.errorHeading;
        return made;
    }
    DiagnosisJob job;
    job.input = input;
    job.inputRevision = document.inputRevision();
    job.measurements = std::move(*read.measurements);
    // Both revisions are read in the same call as the data they describe; taken later, they could
    // belong to texts the fit never saw.
    job.measurementRevision = document.measurementRevision();
    job.options.sigmas = sigmas;
    job.options.method = method;
    job.options.decimalSeparator = document.decimalSeparator();
    made.job = std::move(job);
    return made;
}

Diagnosis runDiagnosisJob(const DiagnosisJob& job, unsigned threadCount,
                          const std::atomic<bool>& cancel,
                          const std::function<void(const DiagnosisProgress&)>& progress) {
    // The job is const, so the thread count and the progress callback of this run go into a copy
    // of its options and the job can be run again unchanged.
    DiagnosisOptions options = job.options;
    options.threads = threadCount;
    options.progress = progress;
    return diagnoseFlowPath(job.input, job.measurements, options, cancel);
}

CommandOutcome acceptDiagnosis(Document& document, const DiagnosisJob& job, Diagnosis result) {
    // The outcome takes its message from `result` before `result` is moved into the document
    // below.
    const CommandOutcome outcome =
        result.error ? CommandOutcome::failed(*result.error, result.errorKind) : CommandOutcome{};
    // A cancelled fit keeps the earlier answer; a failed one is shown as the last.
    if (result.errorKind != ErrorKind::Cancelled) {
        // Stored under the job's revisions, not the document's present ones. If the job was made
        // at input revision 7 and the user has since typed up to 8, the answer is kept but
        // diagnosisCurrent returns false.
        document.setDiagnosis({job.input, job.inputRevision, job.measurements,
                               job.measurementRevision, job.options.sigmas, std::move(result)});
    }
    return outcome;
}

}  // namespace offdesign
