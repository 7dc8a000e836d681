#pragma once
// The stage count z, read from the text of its field the one way every part of the program reads
// it, and the messages of a text that gives no count of stages.
//
// A count is a whole number of stages from 1 to kMaxStageCount. What a text that is not one does
// depends on where it meets it: the sheets lay out no stage column for a count below 1 and
// refuse one above kMaxStageCount; a file reads no stage values for a count below 1; every
// calculation (a run, a sweep, a diagnosis, a report) refuses the text with stageCountMessage.

#include <optional>
#include <string>
#include <string_view>

namespace offdesign {

struct StageCount {
    enum class Problem {
        None,          // a count from 1 to kMaxStageCount
        NotAnInteger,  // not a whole number: empty, "6,0", beyond the range of a long long
        BelowOne,      // zero or negative: a cylinder without a stage
        TooLarge,      // more stages than the sheets hold
    };
    Problem problem = Problem::NotAnInteger;
    long long value = 0;  // the whole number, unless NotAnInteger

    bool valid() const { return problem == Problem::None; }
    // The stages there are to calculate, lay out, read or write: the count, or 0 for a text that
    // is not one.
    int stages() const { return valid() ? static_cast<int>(value) : 0; }
};

StageCount readStageCount(std::string_view text);

// Why a calculation cannot take the text `text` read as `count` (not valid), and what to type:
//   «6,0» — не целое число: "Число ступеней в цилиндре" (z)
//   «0» — в цилиндре нет ни одной ступени: "Число ступеней в цилиндре" (z) должно быть от 1 до 100
//   «101» — больше ступеней, чем вмещают листы: "Число ступеней в цилиндре" (z) должно быть от 1
//   до 100
std::string stageCountMessage(const StageCount& count, std::string_view text);

// The refusals of a count above kMaxStageCount where the sheets or a file would have to hold it:
// typed in the field ("Число ступеней '101' больше допустимого: не более 100"), found in a file
// being read ("число ступеней 101 больше допустимого (100)", as the reader's message goes on
// after the file's name and the line) or about to be written
// ("Число ступеней 101 больше допустимого (100); файл не записан.").
std::string stageCountTooLargeMessage(std::string_view text);
std::string stageCountTooLargeInFileMessage(long long count);
// What stops reading a file at its count `text`: a text that is not a whole number, or a count
// above kMaxStageCount (which is never assigned: the sheets would be sized by it); nothing for a
// count below 1, which reads no stage values.
std::optional<std::string> stageCountInFileRefusal(const StageCount& count, std::string_view text);
std::string stageCountTooLargeToSaveMessage(long long count);

}  // namespace offdesign
