#include "files/head_lines.h"

#include "files/field_rules.h"
#include "files/input_file_format.h"

namespace offdesign::files {

void appendSpacelessValue(std::string_view text, const std::string& subject,
                          Cp1251LineWriter& writer) {
    const std::string_view value = asFieldValue(text);
    if (value.find(' ') != std::string_view::npos && !writer.failed()) {
        writer.fail(subject + " содержит пробел внутри значения «" + std::string(value) +
                    "», а в файле пробел разделяет значения; файл не записан.");
        return;
    }
    writer.appendValue(value, subject);
}

void writeHeadLines(const HeaderTexts& header, const FlowTexts& flow, InnerSpaces innerSpaces,
                    Cp1251LineWriter& writer) {
    InputDataSet texts;
    texts.header = header;
    texts.flow = flow;
    int line = input_file::kFirstHeaderLine;
    for (const Field field : input_file::kHeaderFields) {
        writer.appendLineNumber(line++);
        writer.appendValue(fieldText(texts, field), fieldSubject(field));
        writer.endLine();
    }
    for (const input_file::FlowLine& flowLine : input_file::kFlowLines) {
        writer.appendLineNumber(line++);
        const std::string& text = fieldText(texts, flowLine.field);
        if (innerSpaces == InnerSpaces::Refuse) {
            appendSpacelessValue(text, fieldSubject(flowLine.field), writer);
        } else {
            writer.appendValue(asFieldValue(text), fieldSubject(flowLine.field));
        }
        writer.appendText(" ");
        writer.appendText(flowLine.description);
        writer.appendText(" ");
        writer.appendText(flowLine.symbol);
        if (!flowLine.unit.empty()) {
            writer.appendText(" ");
            writer.appendText(flowLine.unit);
        }
        writer.endLine();
    }
}

}  // namespace offdesign::files
