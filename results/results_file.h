#pragma once
// Writer of the results file (*.rqx): a text report of the header, the flow data and the main
// results sheet, written only, never read back.
//
// 37 lines of cp1251 text, each ended by CR LF. Lines 1 to 11 are laid out exactly as lines 1
// to 11 of the input data file (files/input_file_format.h). Line 11 + r holds row r (1..26) of
// the main results sheet: "<n> " + for each stage from the last (z) to the first "<cell> ", then
// the line's label. Cells are written as the sheet holds them, spaces included.

#include <array>
#include <filesystem>
#include <string_view>

#include "files/cp1251_line_writer.h"
#include "files/text_file_io.h"
#include "input/input_data.h"
#include "results/result_sheets.h"
#include "results/text_grid.h"

namespace offdesign {

inline constexpr std::string_view kResultsFileExtension = ".rqx";
inline constexpr int kResultsFileLineCount = 37;

// The file's labels differ from the sheet's captions in places. Look-alike letters: the "с" of
// "с1" and "с2" on lines 12, 13 and 18 is Cyrillic, the "c" of "c2" on line 17 is Latin, as are
// "h0c", "dHc" and "dHp"; the suffixes after "dH" on lines 27 to 33 and "КПД", "ол" are
// Cyrillic, the "oi" of line 36 is Latin.
inline constexpr std::array<std::string_view, kMainSheetRowCount> kResultsLineLabels = {
    "Абсолютная скорость входа потока в СР, с1, м/с",       // line 12
    "Угол направления с1, alfa1, град",                     // line 13
    "Относит. скорость выхода потока из СР, w1, м/с",       // line 14
    "Угол направления w1, beta1, град",                     // line 15
    "Окружная скорость движения потока в СР, u1, м/с",      // line 16
    "Абсол. скорость входа потока в РР, c2, м/с",           // line 17
    "Угол направления с2, alfa2, град",                     // line 18
    "Относит. скорость выхода потока из РР, w2, м/с",       // line 19
    "Угол направления w2, beta2, град",                     // line 20
    "Окружная скорость движения потока в РР, u2, м/с",      // line 21
    "Теплоперепад сопловой решётки, h0c, кДж/кг",           // line 22
    "Теплоперепад рабочей решётки, h0p, кДж/кг",            // line 23
    "Теплоперепад ступени, h0, кДж/кг",                     // line 24
    "Потери в сопловой решётке, dHc, кДж/кг",               // line 25
    "Потери в рабочей решётке, dHp, кДж/кг",                // line 26
    "Энергия входной скорости в ступень, dHвх.с, кДж/кг",   // line 27
    "Потери от влажности, dHвл, кДж/кг",                    // line 28
    "Потери на трение диска о пар, dHтр, кДж/кг",           // line 29
    "Потери от парциального подвода пара, dHпарц, кДж/кг",  // line 30
    "Потери через диафрагменное уплотнение, dHду, кДж/кг",  // line 31
    "Потери через периферийное уплотнение, dHпу, кДж/кг",   // line 32
    "Потери с выходной скоростью, dHвс, кДж/кг",            // line 33
    "Внутренний теплоперепад ступени, hi, кДж/кг",          // line 34
    "Относительный лопаточный КПД, КПДол, доля",            // line 35
    "Внутренний относительный КПД, КПДoi, доля",            // line 36
    "Мощность ступени, Pi, кВт",                            // line 37
};

// The 37 lines for stages z..1 of `mainSheet` (rows 1..26); `z` is the caller's
// conversion of the stage-count field, made before its save dialog opens. A z below 1 writes
// no cells. Flow values lose the blanks at their ends, as in the input data file.
// Errors, naming the field or cell, and no bytes: z above kMaxStageCount; a character that
// cp1251 cannot hold; a line break in any text.
files::ComposedFile composeResultsFile(const HeaderTexts& header, const FlowTexts& flow, int z,
                                       const TextGrid& mainSheet);

// Composes the file and writes it atomically under `chosen` with its extension forced to ".rqx".
files::SaveOutcome saveResultsFile(const std::filesystem::path& chosen, const HeaderTexts& header,
                                   const FlowTexts& flow, int z, const TextGrid& mainSheet);

}  // namespace offdesign
