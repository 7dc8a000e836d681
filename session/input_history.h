#pragma once
// The input's history: every change of the input data set is a step that undo takes back and redo
// does again, as an editor's undo stack does. A step holds what it changed (the texts before and
// after), never a copy of the whole set, so that a thousand typed cells cost a thousand texts.
//
// The document records the steps as its input changes (session/document.h); this is only their
// store and the position in it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "input/input_field_id.h"

namespace offdesign {

// One text of the input, before and after: a field, or a cell of the stage table's store (by its
// column from the last stage on, as InputDataSet::stageColumns holds them, which does not move
// when the stage count changes within a step).
struct InputTextChange {
    std::optional<InputField> field;
    int column = 0;
    int row = 0;
    std::string before;
    std::string after;
};

// The input data file a step moved the input to or from (an open, an import, an example).
struct InputFileChange {
    std::filesystem::path before;
    std::filesystem::path after;
    // The history position that matched the file before the step, if any; whether the step
    // itself ends matching its file (an open does, an import does not).
    std::optional<std::size_t> cleanBefore;
    bool endsClean = false;
};

struct InputStep {
    std::string name;  // what undo takes back: "ввод в ячейку", "Открыть «a.iqx»"
    std::vector<InputTextChange> changes;  // in the order they were made
    std::optional<InputFileChange> file;
    std::uint64_t revisionBefore = 0;
    std::uint64_t revisionAfter = 0;
    // A step of typing into one field, which the next keystroke in that field continues.
    std::optional<InputField> typing;
};

class InputHistory {
  public:
    // Steps beyond this many, or beyond this many texts changed in all, are forgotten from the
    // oldest on (an open records some two thousand cells, the stage table's blanking).
    static constexpr std::size_t kMaxSteps = 1000;
    static constexpr std::size_t kMaxChanges = 200000;

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }
    // The step undo would take back, and the one redo would do again.
    const InputStep& stepToUndo() const { return steps_[position_ - 1]; }
    const InputStep& stepToRedo() const { return steps_[position_]; }
    void stepBack() { --position_; }
    void stepForward() { ++position_; }

    // Appends a step after the current position; the steps that redo could have done again go.
    void push(InputStep step);
    // The newest step when it is the one undo would take back: a step being typed continues there.
    InputStep* continuable();

    // The position, counted in steps from the oldest kept; and the position that matches the
    // input data file, none when no position does (never saved, or the matching step forgotten).
    std::size_t position() const { return position_; }
    const std::optional<std::size_t>& cleanPosition() const { return clean_; }
    void setCleanPosition(std::optional<std::size_t> position) { clean_ = position; }

  private:
    void forgetOldest();

    std::vector<InputStep> steps_;
    std::size_t position_ = 0;
    std::optional<std::size_t> clean_ = 0;
};

}  // namespace offdesign
