#include "session/input_history.h"

namespace offdesign {

void InputHistory::push(InputStep step) {
    steps_.resize(position_);
    // A file position among the steps just dropped can never be reached again.
    if (clean_ && *clean_ > position_) clean_.reset();
    steps_.push_back(std::move(step));
    ++position_;
    // Counted afresh: a step being typed grows after it was pushed.
    std::size_t changes = 0;
    for (const InputStep& kept : steps_) changes += kept.changes.size();
    while (steps_.size() > 1 && (steps_.size() > kMaxSteps || changes > kMaxChanges)) {
        changes -= steps_.front().changes.size();
        forgetOldest();
    }
}

void InputHistory::forgetOldest() {
    steps_.erase(steps_.begin());
    --position_;
    // Positions count from the oldest step kept: every one kept moves down by one.
    const auto shifted = [](std::optional<std::size_t>& position) {
        if (position) position = *position > 0 ? std::optional(*position - 1) : std::nullopt;
    };
    shifted(clean_);
    for (InputStep& kept : steps_) {
        if (kept.file) shifted(kept.file->cleanBefore);
    }
}

InputStep* InputHistory::continuable() {
    if (position_ == 0 || position_ != steps_.size()) return nullptr;
    return &steps_.back();
}

}  // namespace offdesign
