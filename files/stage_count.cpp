/*
 * Turns the text of a stage count into a number of stages to read or a Russian or conversion
 * message, and words the refusals of a count that is too large. Whenever a message is set,
 * stagesToRead stays 0.
 */
#include "files/stage_count.h"

#include "input/conversion_messages.h"
#include "input/input_data.h"
#include "input/number_text.h"

namespace offdesign::files {

StageCountReading readStageCount(std::string_view text) {
    StageCountReading reading;
    const std::optional<long long> count = parseInteger(text);
    if (!count) {
        reading.error = notAnIntegerMessage(text, InputField::Z);
    } else if (*count > kMaxStageCount) {
        reading.error = stageCountTooLargeInFileMessage(*count);
        reading.tooLarge = true;
    } else if (*count >= 1) {
        // The upper limit is already checked, so the cast to int loses nothing. A count of 0 or -3
        // skips this branch and gives no stages and no error.
        reading.stagesToRead = static_cast<int>(*count);
    }
    return reading;
}

std::string stageCountTooLargeInFileMessage(long long count) {
    return "Число ступеней " + std::to_string(count) + " в файле больше допустимого (" +
           std::to_string(kMaxStageCount) + ").";
}

std::string stageCountTooLargeToSaveMessage(long long count) {
    return "Число ступеней " + std::to_string(count) + " больше допустимого (" +
           std::to_string(kMaxStageCount) + "); файл не записан.";
}

}  // namespace offdesign::files
