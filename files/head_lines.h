#pragma once
// Lines 1 to 11 of the input data file, which the results file repeats unchanged: the header
// texts, then the flow data with their trailer words.

#include "files/cp1251_line_writer.h"
#include "input/input_data.h"

namespace offdesign::files {

enum class InnerSpaces {
    Refuse,  // a value with a space inside is an error: a reader would split it (input data file)
    Keep,    // written as it is: nothing reads the file back (results file)
};

// Header texts are written whole, spaces included; flow values as asFieldValue gives them.
void writeHeadLines(const HeaderTexts& header, const FlowTexts& flow, InnerSpaces innerSpaces,
                    Cp1251LineWriter& writer);

// Appends a value field that must not hold a space inside; the error names the subject.
void appendSpacelessValue(std::string_view text, const std::string& subject,
                          Cp1251LineWriter& writer);

}  // namespace offdesign::files
