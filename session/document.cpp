/*
 * Holds the input texts with their undo history, and the latest run, sweep and diagnosis. A text
 * edit that changes something takes a new revision in inputChanged and is then handed to record,
 * which makes it a step, merges it into the last one or adds it to the open group. Undo and redo
 * write the texts back through apply, which records nothing, and restore the step's revision, so
 * results made from that input become current again. A run calls beginRun, then writeStageResults
 * per stage, then finishRun.
 */
#include "session/document.h"

#include "input/input_field.h"
#include "input/stage_count.h"
#include "results/result_sheets.h"

namespace offdesign {

Document::Document(char decimalSeparator) : decimalSeparator_(decimalSeparator) {
    InputDataSet start;
    // The starting texts are written directly, without setField, so they leave no undo step and
    // the new document is at its first revision.
    for (const InputFieldInfo& info : kInputFields) start.text(info.id) = info.textAtStart;
    header_ = start.header;
    flow_ = start.flow;
    workbook_.formShow();
}

const std::string& Document::field(InputField field) const {
    // A field lives in either the header or the flow record; its info holds a member pointer for
    // the one that applies.
    const InputFieldInfo& info = inputField(field);
    return info.headerText != nullptr ? header_.*info.headerText : flow_.*info.flowText;
}

std::string& Document::storedField(InputField field) {
    const InputFieldInfo& info = inputField(field);
    return info.headerText != nullptr ? header_.*info.headerText : flow_.*info.flowText;
}

FieldEdit Document::assignField(InputField field, std::string text) {
    FieldEdit edit;
    if (field == InputField::Z) {
        // Applying the stage count may resize the sheets, so the text is offered to the workbook
        // before it is stored. A refusal does not by itself stop the text from being stored.
        edit.refusal = workbook_.applyStageCountText(text);
        // A count the sheets cannot take gives way to the count they show; a text that is not a
        // number stays for the user to finish typing.
        if (edit.refusal && readStageCount(text).problem == StageCount::Problem::TooLarge) {
            text = workbook_.appliedStageCountText();
        }
    }
    storedField(field) = text;
    edit.text = std::move(text);
    return edit;
}

FieldEdit Document::setField(InputField field, std::string text) {
    // Copied, because assignField overwrites the string that field() refers to.
    std::string before = this->field(field);
    FieldEdit edit = assignField(field, std::move(text));
    // Compared with the text actually stored: if a count that is too large gives way to the former
    // text, there is neither a new revision nor a step.
    if (edit.text != before) {
        inputChanged();
        record({field, 0, 0, std::move(before), edit.text});
    }
    return edit;
}

const std::string& Document::stageCell(int stage, int row) const {
    return workbook_.stageCell(stage, row);
}

void Document::setStageCell(int stage, int row, std::string text) {
    // Positions outside the present stages and rows are ignored. The stage count is also needed to
    // turn the stage into its storage column.
    if (stage < 1 || stage > workbook_.stageCount() || row < 1 || row > kStageRowCount) return;
    setStoredCell(stageColumnIndex(stage, workbook_.stageCount()), row, std::move(text));
}

void Document::setStoredCell(int column, int row, std::string text) {
    std::string before = workbook_.replaceStoredCell(column, row, text);
    if (before == text) return;
    // Must come before record, which copies the former revision from revisionBefore_ into the
    // step.
    inputChanged();
    record({std::nullopt, column, row, std::move(before), std::move(text)});
}

void Document::writeStageTable(const InputDataSet& input) {
    beginEdit("ввод таблицы ступеней");
    const int columns = static_cast<int>(input.stageColumns.size());
    // Goes by storage column, not by stage number. Cells that already hold the text add no change,
    // so writing an identical table leaves no step.
    for (int index = 0; index < columns; ++index) {
        for (int row = 1; row <= kStageRowCount; ++row) {
            setStoredCell(
                index, row,
                input.stageColumns[static_cast<size_t>(index)][static_cast<size_t>(row - 1)]);
        }
    }
    endEdit();
}

void Document::blankStageTable() {
    beginEdit("очистка таблицы ступеней");
    // The group exists even when this call is nested in another edit, since beginEdit either opens
    // one or joins the open one.
    group_->changes.reserve(group_->changes.size() + kBlankedStageColumnCount * kStageRowCount);
    for (int column = 0; column < kBlankedStageColumnCount; ++column) {
        // Blanked cells hold one space, so a cell that was empty counts as changed.
        for (int row = 1; row <= kStageRowCount; ++row) setStoredCell(column, row, " ");
    }
    endEdit();
}

InputDataSet Document::input() const { return workbook_.gatherInputData(header_, flow_); }

// Without a clean position the comparison is unequal at each position, so the document stays
// modified until it is saved.
bool Document::isModified() const { return history_.cleanPosition() != history_.position(); }

void Document::markSaved(const std::filesystem::path& file) { recordFile(file, true); }

void Document::detachFromFile() { recordFile({}, false); }

void Document::recordFile(std::filesystem::path after, bool endsClean) {
    typing_ = false;
    // Inside a group the step has no position in the history yet, so the clean mark is noted in
    // the group and endEdit sets it after the push.
    if (group_) {
        // A group that moves the input between files keeps where it came from, for undo.
        if (!group_->file) group_->file = InputFileChange{inputFile_, {}, history_.cleanPosition()};
        group_->file->after = after;
        group_->file->endsClean = endsClean;
    } else {
        history_.setCleanPosition(endsClean ? std::optional(history_.position()) : std::nullopt);
    }
    inputFile_ = std::move(after);
}

// ---- the history ---------------------------------------------------------------------------

void Document::record(InputTextChange change) {
    if (group_) {
        group_->changes.push_back(std::move(change));
        return;
    }
    if (change.field) {
        InputStep* last = history_.continuable();
        if (typing_ && last != nullptr && last->typing == change.field) {
            // The stage count keeps every keystroke: each may have resized the sheets, and a
            // text the rule refuses leaves them as the keystroke before left them.
            if (change.field == InputField::Z) {
                last->changes.push_back(std::move(change));
            } else {
                // The step keeps its first `before` and takes the newest `after`: typing 1, 12,
                // 125 into an empty field is undone to empty in one go.
                last->changes.back().after = std::move(change.after);
            }
            last->revisionAfter = inputRevision_;
            return;
        }
    }
    InputStep step;
    step.name = change.field ? "ввод «" + std::string(inputField(*change.field).name()) + "»"
                             : std::string("ввод в ячейку");
    step.typing = change.field;
    step.revisionBefore = revisionBefore_;
    step.revisionAfter = inputRevision_;
    step.changes.push_back(std::move(change));
    // A cell edit has no typing field, so it ends the merging and the next keystroke in a field
    // starts a new step.
    typing_ = step.typing.has_value();
    history_.push(std::move(step));
}

void Document::beginEdit(std::string name) {
    // A nested edit joins the open group, which keeps the outer name and becomes one undo step.
    if (groupDepth_++ > 0) return;
    typing_ = false;
    group_ = InputStep{};
    group_->name = std::move(name);
    group_->revisionBefore = inputRevision_;
}

void Document::endEdit() {
    // The outermost call closes the group; a call without an open group, as after cancelEdit, does
    // nothing.
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    InputStep step = std::move(*group_);
    group_.reset();
    if (step.changes.empty() && !step.file) return;
    step.revisionAfter = inputRevision_;
    // Copied before the step is moved away, because the clean position can be set only after the
    // push has given the step its place.
    const std::optional<InputFileChange> file = step.file;
    history_.push(std::move(step));
    if (file) {
        history_.setCleanPosition(file->endsClean ? std::optional(history_.position())
                                                  : std::nullopt);
    }
}

void Document::cancelEdit() {
    if (!group_) return;
    // Newest first, so that a cell changed twice in the group ends with its oldest text.
    for (auto change = group_->changes.rbegin(); change != group_->changes.rend(); ++change) {
        apply(*change, change->before);
    }
    // lastRevision_ is not turned back, so numbers are not reused: from revision 4, a group that
    // reached 6 returns to 4 when cancelled, and the next edit gets 7, not 5.
    inputRevision_ = group_->revisionBefore;
    if (group_->file) inputFile_ = group_->file->before;
    group_.reset();
    groupDepth_ = 0;
}

void Document::endTyping() { typing_ = false; }

bool Document::canUndo() const { return !group_ && history_.canUndo(); }

bool Document::canRedo() const { return !group_ && history_.canRedo(); }

std::string Document::undoName() const { return canUndo() ? history_.stepToUndo().name : ""; }

std::string Document::redoName() const { return canRedo() ? history_.stepToRedo().name : ""; }

bool Document::undo() {
    if (!canUndo()) return false;
    typing_ = false;
    const InputStep& step = history_.stepToUndo();
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
        apply(*change, change->before);
    }
    inputRevision_ = step.revisionBefore;
    if (step.file) {
        inputFile_ = step.file->before;
        // Restores the clean mark from before the file change, so isModified answers for the
        // earlier file again.
        history_.setCleanPosition(step.file->cleanBefore);
    }
    history_.stepBack();
    return true;
}

bool Document::redo() {
    if (!canRedo()) return false;
    typing_ = false;
    const InputStep& step = history_.stepToRedo();
    for (const InputTextChange& change : step.changes) apply(change, change.after);
    inputRevision_ = step.revisionAfter;
    // The step forward comes first because a clean end is marked at the position after the step.
    history_.stepForward();
    if (step.file) {
        inputFile_ = step.file->after;
        history_.setCleanPosition(step.file->endsClean ? std::optional(history_.position())
                                                       : std::nullopt);
    }
    return true;
}

void Document::apply(const InputTextChange& change, const std::string& text) {
    if (change.field) {
        // Goes through assignField so that restoring a stage count also resizes the sheets to it.
        assignField(*change.field, text);
    } else {
        workbook_.replaceStoredCell(change.column, change.row, text);
    }
}

void Document::inputChanged() {
    revisionBefore_ = inputRevision_;
    inputRevision_ = ++lastRevision_;
}
ResultsState Document::resultsState() const {
    if (!lastRun_) return ResultsState::None;
    // A run that stopped is told as such only on the input it stopped on: once the input
    // changes, none of its columns, nor those left from before, belong to it.
    if (lastRun_->inputRevision != inputRevision_) return ResultsState::Stale;
    return lastRun_->outcome.error ? ResultsState::Failed : ResultsState::Current;
}

int Document::columnPass(int stage) const {
    // Reads 0 for a stage the present run has not reported, since beginRun empties the list.
    if (stage < 0 || stage >= static_cast<int>(columnPasses_.size())) return 0;
    return columnPasses_[static_cast<size_t>(stage)];
}

void Document::beginRun() {
    typing_ = false;  // an undo after the run returns to the input the run had
    columnPasses_.clear();
    runWroteResults_ = false;
}

void Document::writeStageResults(int stage, int stageCount, int pass, const StageRecord& record) {
    // A run that stops before its first stage leaves the sheets as the run before left them.
    if (!runWroteResults_) workbook_.layOutResults(stageCount);
    runWroteResults_ = true;
    writeStageColumn(workbook_.mainSheet(), workbook_.additionalSheet(), stage, stageCount, record,
                     decimalSeparator_);
    // The list is indexed by the stage number itself. The march starts at the last stage, so for
    // 12 stages the first report already sizes it to 13.
    if (stage >= static_cast<int>(columnPasses_.size())) {
        columnPasses_.resize(static_cast<size_t>(stage) + 1, 0);
    }
    columnPasses_[static_cast<size_t>(stage)] = pass;
}

void Document::finishRun(LastRun run) {
    // Copied before the run is moved. A run without a cylinder leaves the one from an earlier run
    // in place.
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
    // An empty table counts as modified if a file is attached, because the file still holds the
    // former texts; without a file there is nothing to save.
    measurementsModified_ = !measurementTexts_.rows.empty() || !measurementFile_.empty();
}

void Document::markMeasurementsSaved(std::filesystem::path file) {
    measurementFile_ = std::move(file);
    measurementsModified_ = false;
}

bool Document::diagnosisCurrent() const {
    // Both revisions must match. The measurement revision rises with each setMeasurementTexts, so
    // typing the former readings back does not make the diagnosis current again, whereas undoing
    // an input edit does.
    return lastDiagnosis_ && lastDiagnosis_->inputRevision == inputRevision_ &&
           lastDiagnosis_->measurementRevision == measurementRevision_;
}

void Document::setDiagnosis(LastDiagnosis diagnosis) { lastDiagnosis_ = std::move(diagnosis); }

}  // namespace offdesign
