/*
 * Writes the header texts and then the flow values through a Cp1251LineWriter, taking line numbers
 * and trailer words from the field tables and leaving any error in the writer for the caller to
 * find.
 */
#include "files/head_lines.h"

#include "files/field_rules.h"
#include "files/input_file_format.h"
#include "input/input_field.h"

namespace offdesign::files {

void appendSpacelessValue(std::string_view text, const std::string& subject,
                          Cp1251LineWriter& writer) {
    // Trimmed before the test, so " 12 " passes as "12" while "1 2" is refused.
    const std::string_view value = asFieldValue(text);
    // A writer that has already failed keeps its first error, which names the earliest bad field.
    if (value.find(' ') != std::string_view::npos && !writer.failed()) {
        writer.fail(subject + " содержит пробел внутри значения «" + std::string(value) +
                    "», а в файле пробел разделяет значения; файл не записан.");
        return;
    }
    writer.appendValue(value, subject);
}

void writeHeadLines(const HeaderTexts& header, const FlowTexts& flow, InnerSpaces innerSpaces,
                    Cp1251LineWriter& writer) {
    // Text lookup by field id works on a whole InputDataSet, so both groups are copied into one;
    // its stage table plays no part here.
    InputDataSet texts;
    texts.header = header;
    texts.flow = flow;
    for (const InputFieldInfo& field : headerFields()) {
        writer.appendLineNumber(field.fileLine);
        writer.appendValue(texts.text(field.id), fieldSubject(field.id));
        writer.endLine();
    }
    // "<n> <value> <caption> <symbol>=[ <unit>]": the value's own words, for a human reader.
    for (const InputFieldInfo& field : flowFields()) {
        writer.appendLineNumber(field.fileLine);
        const std::string& text = texts.text(field.id);
        if (innerSpaces == InnerSpaces::Refuse) {
            appendSpacelessValue(text, fieldSubject(field.id), writer);
        } else {
            writer.appendValue(asFieldValue(text), fieldSubject(field.id));
        }
        writer.appendText(" ");
        writer.appendText(field.caption);
        writer.appendText(" ");
        writer.appendText(field.symbol);
        writer.appendText("=");
        if (!field.unit.empty()) {
            writer.appendText(" ");
            writer.appendText(field.unit);
        }
        writer.endLine();
    }
}

}  // namespace offdesign::files
