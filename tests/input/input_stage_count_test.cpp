// The stage count as every part of the program reads it: one reading, one set of messages.
#include <gtest/gtest.h>

#include <string>

#include "input/stage_count.h"

namespace offdesign {
namespace {

using Problem = StageCount::Problem;

// For a refused text stages is 0, whatever number the text held, and message is the full wording.
struct CountCase {
    const char* text;
    Problem problem;
    int stages;
    const char* message;  // of a calculation; nullptr for a count
};

// The accepted range is tried at both ends, 1 and 100, and just outside it, 0 and 101. The twenty
// nines do not fit a long long, so they count as no integer rather than as too large.
const CountCase kCounts[] = {
    {"6", Problem::None, 6, nullptr},
    {" +1 ", Problem::None, 1, nullptr},
    {"100", Problem::None, 100, nullptr},
    {"6,0", Problem::NotAnInteger, 0, "«6,0» — не целое число: \"Число ступеней в цилиндре\" (z)"},
    {"", Problem::NotAnInteger, 0, "не задано: \"Число ступеней в цилиндре\" (z)"},
    {"99999999999999999999", Problem::NotAnInteger, 0,
     "«99999999999999999999» — не целое число: \"Число ступеней в цилиндре\" (z)"},
    {"0", Problem::BelowOne, 0,
     "«0» — в цилиндре нет ни одной ступени: \"Число ступеней в цилиндре\" (z) должно быть от 1 "
     "до 100"},
    {"-1", Problem::BelowOne, 0,
     "«-1» — в цилиндре нет ни одной ступени: \"Число ступеней в цилиндре\" (z) должно быть от 1 "
     "до 100"},
    {"101", Problem::TooLarge, 0,
     "«101» — больше ступеней, чем вмещают листы: \"Число ступеней в цилиндре\" (z) должно быть "
     "от 1 до 100"},
};

TEST(StageCount, OneReadingOfTheTextWithTheMessageOfACalculation) {
    for (const CountCase& c : kCounts) {
        SCOPED_TRACE(c.text);
        const StageCount count = readStageCount(c.text);
        EXPECT_EQ(count.problem, c.problem);
        EXPECT_EQ(count.stages(), c.stages);
        // Ties validity to the table: a case without a message must be valid, and one with a
        // message must not be.
        EXPECT_EQ(count.valid(), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(stageCountMessage(count, c.text), c.message);
        }
    }
}

// An empty refusal lets the file be read on. That holds for 0 as well as for 6, although a
// calculation rejects 0 with a message of its own. 2000000000 still fits an integer, so it is
// refused as above the limit of 100, while a word gets the same wording as in a calculation.
TEST(StageCount, AFileStopsAtATextThatIsNoWholeNumberOrTooLargeAndReadsOnBelowOne) {
    EXPECT_EQ(stageCountInFileRefusal(readStageCount("2000000000"), "2000000000"),
              "число ступеней 2000000000 больше допустимого (100)");
    EXPECT_EQ(stageCountInFileRefusal(readStageCount("шесть"), "шесть"),
              "«шесть» — не целое число: \"Число ступеней в цилиндре\" (z)");
    EXPECT_FALSE(stageCountInFileRefusal(readStageCount("0"), "0"));
    EXPECT_FALSE(stageCountInFileRefusal(readStageCount("6"), "6"));
}

}  // namespace
}  // namespace offdesign
