#pragma once
// The fields above the stage table, described once: what the input page shows, where the input
// data file and the detailed-calculation file keep them, how the calculation reads them and what
// a plausible value is. The page, the file readers and writers, the examples and the warnings
// all take a field from here.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "input/input_data.h"
#include "input/input_field_id.h"
#include "input/value_bound.h"

namespace offdesign {

// How the calculation converts the text.
enum class TextRule {
    Text,     // never converted: a header text
    Real,     // a decimal number, either separator
    Integer,  // a whole number: the stage count
};

// Where the field stands on the input page.
struct PagePlace {
    enum class Box { Header, Flow };
    Box box;
    int row;     // from 0 at the top of the box
    int column;  // Header: the layout column of the field (1 or 3); Flow: 0 left, 1 right
    int span;    // Header: layout columns the field takes
};

// Where a detailed-calculation file (*.rpd) keeps the field.
struct DetailedSource {
    enum class Kind {
        None,       // the file does not give it
        Tail,       // the text after the first space of the line: a header text
        Value,      // the second field of the line
        LastStage,  // the z-th value of a stage line: the last stage's
    };
    Kind kind = Kind::None;
    int line = 0;
};

struct InputFieldInfo {
    InputField id;
    std::string_view caption;  // the label on the page ("Конечное давление цилиндра")
    std::string_view symbol;     // "Pk"; empty for a header text
    std::string_view unit;       // as the page shows it after the field ("бар"); empty for none
    std::string_view valueUnit;  // as it follows a number in a message (" бар"); empty for none
    std::string HeaderTexts::*headerText;  // exactly one of these two is set
    std::string FlowTexts::*flowText;
    int fileLine;  // the line of the input data file (*.iqx), and of the results file
    DetailedSource detailed;
    TextRule rule;
    ValueBound bound;
    std::string_view requirement;  // what the bound asks, for a warning
    std::string_view textAtStart;  // what the field holds when the program starts
    std::string_view hint;         // the field's tool tip; empty for none
    PagePlace place;
    bool labelled;  // false: the page shows the field without its caption

    // The field's name in a message: its symbol, or a header text's caption.
    std::string_view name() const { return symbol.empty() ? caption : symbol; }
};

// In the order of the input data file's lines 1 to 11 (the order of InputField).
extern const std::array<InputFieldInfo, kInputFieldCount> kInputFields;

const InputFieldInfo& inputField(InputField field);

// The four header texts and the seven flow-data fields, each in file order.
std::span<const InputFieldInfo> headerFields();
std::span<const InputFieldInfo> flowFields();

// "Поле «Pk»", "Поле «Проект»": the subject of a message about the field's text.
std::string fieldSubject(InputField field);

}  // namespace offdesign
