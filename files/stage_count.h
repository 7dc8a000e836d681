#pragma once
// The stage count as the file readers take it from the text of the stage-count field.

#include <optional>
#include <string>
#include <string_view>

namespace offdesign::files {

struct StageCountReading {
    int stagesToRead = 0;              // 0 for a count below 1: no stage values are read
    std::optional<std::string> error;  // set when the text is not a count the sheet can hold
    bool tooLarge = false;             // a whole number above kMaxStageCount
};

// A text that is not a whole number gives the conversion message "'<text>' is not a valid
// integer value"; a count above kMaxStageCount gives stageCountTooLargeMessage. The count is
// refused rather than trusted: the sheets would otherwise be sized and filled by whatever
// number a file holds.
StageCountReading readStageCount(std::string_view text);

// "Число ступеней <count> в файле больше допустимого (100)."
std::string stageCountTooLargeInFileMessage(long long count);

// "Число ступеней <count> больше допустимого (100); файл не записан."
std::string stageCountTooLargeToSaveMessage(long long count);

}  // namespace offdesign::files
