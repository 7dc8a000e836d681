/*
 * Sorts the text of the stage count into a StageCount and words the refusals. readStageCount comes
 * first; its result then goes, together with the original text, to stageCountMessage for a
 * calculation or to stageCountInFileRefusal for a file. The limit in the messages comes from
 * kMaxStageCount, so they follow a change of it.
 */
#include "input/stage_count.h"

#include "input/conversion_messages.h"
#include "input/input_data.h"
#include "input/number_text.h"

namespace offdesign {

StageCount readStageCount(std::string_view text) {
    StageCount count;
    const std::optional<long long> value = parseInteger(text);
    if (!value) return count;
    // Kept even when the count is out of range, because the file refusal quotes it. It stays a
    // long long here; stages() narrows it to int only once it is known to be within 1 to
    // kMaxStageCount.
    count.value = *value;
    if (*value < 1) {
        count.problem = StageCount::Problem::BelowOne;
    } else if (*value > kMaxStageCount) {
        count.problem = StageCount::Problem::TooLarge;
    } else {
        count.problem = StageCount::Problem::None;
    }
    return count;
}

std::string stageCountMessage(const StageCount& count, std::string_view text) {
    const std::string what = "«" + std::string(text) + "» — ";
    const std::string wanted = ": " + textPlaceName(TextPlace{InputField::Z}) +
                               " должно быть от 1 до " + std::to_string(kMaxStageCount);
    // Each Problem is listed and there is no default, so a compiler can warn here when a new one
    // is added.
    switch (count.problem) {
        case StageCount::Problem::None:
        case StageCount::Problem::NotAnInteger:
            break;
        case StageCount::Problem::BelowOne:
            return what + "в цилиндре нет ни одной ступени" + wanted;
        case StageCount::Problem::TooLarge:
            return what + "больше ступеней, чем вмещают листы" + wanted;
    }
    return notAnIntegerMessage(text, InputField::Z);
}

std::string stageCountTooLargeMessage(std::string_view text) {
    // Quotes the text as typed, so "+101" keeps its plus, while the file messages print the parsed
    // number, 101.
    return "Число ступеней '" + std::string(text) + "' больше допустимого: не более " +
           std::to_string(kMaxStageCount);
}

std::string stageCountTooLargeInFileMessage(long long count) {
    return "число ступеней " + std::to_string(count) + " больше допустимого (" +
           std::to_string(kMaxStageCount) + ")";
}

std::optional<std::string> stageCountInFileRefusal(const StageCount& count, std::string_view text) {
    switch (count.problem) {
        case StageCount::Problem::NotAnInteger:
            return notAnIntegerMessage(text, InputField::Z);
        case StageCount::Problem::TooLarge:
            return stageCountTooLargeInFileMessage(count.value);
        case StageCount::Problem::None:
        case StageCount::Problem::BelowOne:
            break;
    }
    // An empty result means that reading may go on, not that the count is valid: for "0" the
    // caller still has to take the number of stages from stages(), which is 0.
    return std::nullopt;
}

std::string stageCountTooLargeToSaveMessage(long long count) {
    return "Число ступеней " + std::to_string(count) + " больше допустимого (" +
           std::to_string(kMaxStageCount) + "); файл не записан.";
}

}  // namespace offdesign
