#include "session/document.h"

#include "input/input_field.h"
#include "input/stage_count.h"
#include "results/result_sheets.h"

namespace offdesign {

Document::Document(char decimalSeparator) : decimalSeparator_(decimalSeparator) {
    InputDataSet start;
    for (const InputFieldInfo& info : kInputFields) start.text(info.id) = info.textAtStart;
    header_ = start.header;
    flow_ = start.flow;
    workbook_.formShow();
}

const std::string& Document::field(InputField field) const {
    const InputFieldInfo& info = inputField(field);
    return info.headerText != nullptr ? header_.*info.headerText : flow_.*info.flowText;
}

FieldEdit Document::setField(InputField field, std::string text) {
    const InputFieldInfo& info = inputField(field);
    std::string& stored =
        info.headerText != nullptr ? header_.*info.headerText : flow_.*info.flowText;
    FieldEdit edit;
    if (field == InputField::Z) {
        edit.refusal = workbook_.applyStageCountText(text);
        // A count the sheets cannot take gives way to the count they show; a text that is not a
        // number stays for the user to finish typing.
        if (edit.refusal && readStageCount(text).problem == StageCount::Problem::TooLarge) {
            text = workbook_.appliedStageCountText();
        }
    }
    if (stored != text) {
        stored = text;
        inputChanged();
    }
    edit.text = std::move(text);
    return edit;
}

const std::string& Document::stageCell(int stage, int row) const {
    return workbook_.stageCell(stage, row);
}

void Document::setStageCell(int stage, int row, std::string text) {
    if (workbook_.stageCell(stage, row) == text) return;
    if (workbook_.setStageCell(stage, row, std::move(text))) inputChanged();
}

void Document::writeStageTable(const InputDataSet& input) {
    if (workbook_.writeStageTable(input)) inputChanged();
}

void Document::blankStageTable() {
    workbook_.blankStageTable();
    inputChanged();
}

InputDataSet Document::input() const { return workbook_.gatherInputData(header_, flow_); }

void Document::markSaved(const std::filesystem::path& file) {
    inputFile_ = file;
    modified_ = false;
}

void Document::detachFromFile() {
    inputFile_.clear();
    modified_ = true;
}

void Document::inputChanged() {
    ++inputRevision_;
    modified_ = true;
}

ResultsState Document::resultsState() const {
    if (!lastRun_) return ResultsState::None;
    if (lastRun_->outcome.error) return ResultsState::Failed;
    return lastRun_->inputRevision == inputRevision_ ? ResultsState::Current : ResultsState::Stale;
}

int Document::columnPass(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(columnPasses_.size())) return 0;
    return columnPasses_[static_cast<size_t>(stage)];
}

void Document::beginRun() { columnPasses_.clear(); }

void Document::writeStageResults(int stage, int stageCount, int pass, const StageRecord& record) {
    writeStageColumn(workbook_.mainSheet(), workbook_.additionalSheet(), stage, stageCount, record,
                     decimalSeparator_);
    if (stage >= static_cast<int>(columnPasses_.size())) {
        columnPasses_.resize(static_cast<size_t>(stage) + 1, 0);
    }
    columnPasses_[static_cast<size_t>(stage)] = pass;
}

void Document::finishRun(LastRun run) {
    if (run.cylinder) lastCylinder_ = run.cylinder;
    lastRun_ = std::move(run);
}

bool Document::sweepCurrent() const {
    return lastSweep_ && lastSweep_->inputRevision == inputRevision_;
}

void Document::setSweep(LastSweep sweep) { lastSweep_ = std::move(sweep); }

void Document::setMeasurementTexts(files::MeasurementTable texts) {
    measurementTexts_ = std::move(texts);
    ++measurementRevision_;
    measurementsModified_ = !measurementTexts_.rows.empty() || !measurementFile_.empty();
}

void Document::markMeasurementsSaved(std::filesystem::path file) {
    measurementFile_ = std::move(file);
    measurementsModified_ = false;
}

bool Document::diagnosisCurrent() const {
    return lastDiagnosis_ && lastDiagnosis_->inputRevision == inputRevision_ &&
           lastDiagnosis_->measurementRevision == measurementRevision_;
}

void Document::setDiagnosis(LastDiagnosis diagnosis) { lastDiagnosis_ = std::move(diagnosis); }

}  // namespace offdesign
