/*
 * Builds the Russian messages for input text that fails to convert: each message function joins a
 * complaint about the text to the place that textPlaceName words for it.
 */
#include "input/conversion_messages.h"

#include "input/input_field.h"
#include "input/number_text.h"
#include "input/stage_row.h"

namespace offdesign {
namespace {

std::string named(std::string_view caption, std::string_view symbol) {
    return "\"" + std::string(caption) + "\" (" + std::string(symbol) + ")";
}

std::string badText(std::string_view text, const char* expected) {
    // Blanks are trimmed for this test alone: the quote below keeps them, and a blank text drops
    // `expected`.
    if (trimBlanks(text).empty()) return "не задано";
    return "«" + std::string(text) + "» — " + expected;
}

}  // namespace

std::string textPlaceName(const TextPlace& place) {
    // A set field wins; stage and row are then not read.
    if (place.field) {
        const InputFieldInfo& field = inputField(*place.field);
        return named(field.caption, field.name());
    }
    // stageRow is asked only for rows 1 to kStageRowCount; row 0, say, becomes "строка 0" instead.
    const std::string cell = place.row >= 1 && place.row <= kStageRowCount
                                 ? named(stageRow(place.row).name, stageRow(place.row).symbol)
                                 : "строка " + std::to_string(place.row);
    return "ступень " + std::to_string(place.stage) + ", " + cell;
}

std::string notANumberMessage(std::string_view text, const TextPlace& place) {
    return badText(text, "не число") + ": " + textPlaceName(place);
}

std::string tooLargeNumberMessage(std::string_view text, const TextPlace& place) {
    return badText(text, "число слишком велико для расчёта") + ": " + textPlaceName(place);
}

std::string notAnIntegerMessage(std::string_view text, InputField field) {
    return badText(text, "не целое число") + ": " + textPlaceName(TextPlace{field});
}

}  // namespace offdesign
