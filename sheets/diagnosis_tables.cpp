/*
 * Writes a diagnosis out as text: tables of stages, loads, exit enthalpies, trends and test
 * history, a summary of the deviations, a short overview, a CSV and an aligned plain-text form of
 * a table. Each table builder sizes its grid from the diagnosis, puts the heading in row 0 and
 * fills the rows below through setRow, so the cells of a row must follow the heading in number and
 * order. Fractions become per cent in percentText. Blank cells, dashes and words are kept apart on
 * purpose, since they tell an absent value from one that could not be determined, and alignedText
 * drops columns that are blank throughout.
 */
#include "sheets/diagnosis_tables.h"

#include <algorithm>
#include <vector>

#include "input/number_text.h"
#include "sheets/sheet_csv.h"

namespace offdesign {
namespace {

// Cells go in from column 0 on; a value that does not apply must be passed as an empty string, or
// the ones after it would slide under the wrong heading.
void setRow(TextGrid& table, int row, const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) table.setCell(static_cast<int>(c), row, cells[c]);
}

// One row more than the data needs, for the heading: item i of a list therefore goes to row i + 1.
TextGrid tableWithHeading(const std::vector<std::string>& heading, size_t rows) {
    TextGrid table(static_cast<int>(rows) + 1, static_cast<int>(heading.size()));
    setRow(table, 0, heading);
    return table;
}

// A fraction in per cent with two decimals: "-3,00".
std::string percentText(double fraction, char decimalSeparator) {
    return fixedNumberText(fraction * 100, 2, decimalSeparator);
}

// Adds two cells in every case, so the columns after it keep their places. No estimate gives two
// blanks; an estimate without sigma gives its change and a dash. With a comma as separator, a
// change of -0.03 with a sigma of 0.01 gives "-3,00" and "2,00".
void addEstimate(std::vector<std::string>& cells, const std::optional<FactorEstimate>& e,
                 char decimalSeparator) {
    if (!e) {
        cells.insert(cells.end(), {"", ""});
        return;
    }
    cells.push_back(percentText(e->change, decimalSeparator));
    cells.push_back(e->sigma ? percentText(2 * *e->sigma, decimalSeparator) : "—");
}

// Whether some stage of the answer has its velocity coefficients fitted: the others then say
// that theirs are not determined.
bool velocityFitted(const Diagnosis& diagnosis) {
    return std::any_of(diagnosis.stages.begin(), diagnosis.stages.end(),
                       [](const StageDiagnosis& s) { return s.velocity.has_value(); });
}

const char* kNotDetermined = "не определяется";

}  // namespace

TextGrid diagnosisStageTable(const Diagnosis& diagnosis, char decimalSeparator) {
    TextGrid table = tableWithHeading(
        {"Ступень", "ΔF, %", "±2σ, %", "ΔF1 сопловой, %", "±2σ, %", "ΔF2 рабочей, %", "±2σ, %",
         "Корреляция F1 и F2", "Δφ скорости, %", "±2σ, %", "ΔКПДoi, п.п.", "Оценка"},
        diagnosis.stages.size());
    const bool velocity = velocityFitted(diagnosis);
    for (size_t i = 0; i < diagnosis.stages.size(); ++i) {
        const StageDiagnosis& s = diagnosis.stages[i];
        std::vector<std::string> cells = {std::to_string(s.stage)};
        addEstimate(cells, s.area, decimalSeparator);
        addEstimate(cells, s.nozzle, decimalSeparator);
        addEstimate(cells, s.rotor, decimalSeparator);
        cells.push_back(s.correlation ? fixedNumberText(*s.correlation, 3, decimalSeparator) : "");
        // Three cases: the stage has its own estimate; no stage has one, and both cells stay
        // blank; or others have one and this stage does not, which is said in words. In each case
        // two cells are added.
        if (s.velocity || !velocity) {
            addEstimate(cells, s.velocity, decimalSeparator);
        } else {
            cells.insert(cells.end(), {kNotDetermined, ""});
        }
        // The change is a difference of efficiencies held as a fraction, so times 100 it is in
        // percentage points: 0.012 reads as 1.20.
        cells.push_back(s.efficiencyChange ? percentText(*s.efficiencyChange, decimalSeparator)
                                           : "");
        cells.push_back(s.flagged ? "отклонение" : "");
        setRow(table, static_cast<int>(i) + 1, cells);
    }
    return table;
}

TextGrid diagnosisLoadTable(const Diagnosis& diagnosis, char decimalSeparator) {
    size_t rows = 0;
    // Loads may have different numbers of comparisons, so the rows are counted before the grid is
    // made.
    for (const LoadDiagnosis& load : diagnosis.loads) rows += load.comparisons.size();
    TextGrid table = tableWithHeading({"Нагрузка", "G/G0", "Величина", "Единица", "Измерено",
                                       "Рассчитано", "Невязка, σ", "Примечание"},
                                      rows);
    // Runs on across the loads and is not reset for each; row 0 holds the heading. The load's
    // number and flow ratio are repeated in every row, so a row can be read alone.
    int row = 1;
    for (size_t l = 0; l < diagnosis.loads.size(); ++l) {
        const LoadDiagnosis& load = diagnosis.loads[l];
        // A comparison left out of the fit keeps its row and its residual, and the last column
        // says so.
        for (const ObservationComparison& c : load.comparisons) {
            setRow(
                table, row++,
                {std::to_string(l + 1), significantFixedText(load.flowRatio, 6, decimalSeparator),
                 measurementHeading(c.quantity, c.stage), measurementUnit(c.quantity),
                 measurementValueText(c.quantity, c.measured, decimalSeparator),
                 measurementValueText(c.quantity, c.calculated, decimalSeparator),
                 fixedNumberText(c.residual, 2, decimalSeparator),
                 c.leftOut ? "исключено из подбора" : ""});
        }
    }
    return table;
}

TextGrid diagnosisExitTable(const Diagnosis& diagnosis, char decimalSeparator) {
    TextGrid table =
        tableWithHeading({"Нагрузка", "G/G0", "ik, кДж/кг", "ik"}, diagnosis.loads.size());
    for (size_t l = 0; l < diagnosis.loads.size(); ++l) {
        const LoadDiagnosis& load = diagnosis.loads[l];
        // Every source other than a fitted value or the exit temperature is reported as taken from
        // the input data, so a new kind of source would need its own branch here.
        setRow(table, static_cast<int>(l) + 1,
               {std::to_string(l + 1), significantFixedText(load.flowRatio, 6, decimalSeparator),
                fixedNumberText(load.exitEnthalpy, 2, decimalSeparator),
                load.exitEnthalpySource == ExitEnthalpySource::Fitted ? "подобрана"
                : load.exitEnthalpySource == ExitEnthalpySource::ExitTemperature
                    ? "по Pk и tk"
                    : "из исходных данных"});
    }
    return table;
}

TextGrid diagnosisTrendTable(const Diagnosis& diagnosis, char decimalSeparator) {
    TextGrid table =
        tableWithHeading({"Ступень", "ΔF, % в год", "±2σ, %", "Δφ скорости, % в год", "±2σ, %",
                          "Оценка", "Предел", "Около", "От", "До", "Похоже на"},
                         diagnosis.trends.size());
    // Adds the yearly rate and its two-sigma uncertainty, or two blanks when there is no line. The
    // asterisk marks a rate whose changes do not pass the line's test for being straight.
    const auto rate = [&](std::vector<std::string>& cells, const std::optional<TrendLine>& line) {
        if (!line) {
            cells.insert(cells.end(), {"", ""});
            return;
        }
        cells.push_back(percentText(line->rate, decimalSeparator) + (line->straight() ? "" : "*"));
        cells.push_back(percentText(2 * line->rateSigma(), decimalSeparator));
    };
    for (size_t i = 0; i < diagnosis.trends.size(); ++i) {
        const StageTrend& t = diagnosis.trends[i];
        std::vector<std::string> cells = {std::to_string(t.stage)};
        rate(cells, t.area);
        rate(cells, t.velocity);
        cells.push_back(t.flagged ? "отклонение" : "");
        // The limit and the three dates belong together: without a forecast all four cells are
        // blank, even when the trend has a limit.
        if (t.forecast) {
            cells.push_back(significantFixedText(t.limit * 100, 3, decimalSeparator) + " %");
            cells.push_back(monthText(t.forecast->day));
            cells.push_back(monthText(t.forecast->earliestDay));
            cells.push_back(monthText(t.forecast->latestDay));
        } else {
            cells.insert(cells.end(), {"", "", "", ""});
        }
        cells.push_back(t.pattern ? changePatternText(*t.pattern) : "");
        setRow(table, static_cast<int>(i) + 1, cells);
    }
    return table;
}

TextGrid diagnosisHistoryTable(const Diagnosis& diagnosis, char decimalSeparator) {
    // The columns must suit all the tests: as many stages as the longest test has, and velocity
    // columns as soon as one test has such a coefficient fitted.
    int stages = 0;
    bool velocity = false;
    for (const Diagnosis& test : diagnosis.tests) {
        stages = std::max(stages, static_cast<int>(test.stages.size()));
        velocity = velocity || velocityFitted(test);
    }
    std::vector<std::string> heading = {"Испытание"};
    for (int k = 1; k <= stages; ++k) heading.push_back("ΔF" + std::to_string(k) + ", %");
    if (velocity) {
        for (int k = 1; k <= stages; ++k) heading.push_back("Δφ" + std::to_string(k) + ", %");
    }
    TextGrid table = tableWithHeading(heading, diagnosis.tests.size());
    for (size_t i = 0; i < diagnosis.tests.size(); ++i) {
        const Diagnosis& test = diagnosis.tests[i];
        // A failed or undated test keeps its row, so row i + 1 is always test i.
        std::vector<std::string> cells = {test.date ? testDateText(*test.date) : ""};
        const auto change = [&](int k, bool ofVelocity) -> std::string {
            // A dash means the test failed or has no such stage; a blank means the stage is there
            // without an estimate. If one test has 10 stages and another 8, the second shows
            // dashes under ΔF9 and ΔF10. The check also keeps the index below within the test's
            // stages.
            if (test.error || k > static_cast<int>(test.stages.size())) return "—";
            const StageDiagnosis& s = test.stages[static_cast<size_t>(k - 1)];
            const std::optional<FactorEstimate>& e = ofVelocity ? s.velocity : s.area;
            return e ? percentText(e->change, decimalSeparator) : "";
        };
        for (int k = 1; k <= stages; ++k) cells.push_back(change(k, false));
        if (velocity) {
            for (int k = 1; k <= stages; ++k) cells.push_back(change(k, true));
        }
        setRow(table, static_cast<int>(i) + 1, cells);
    }
    return table;
}

// Collects a sentence for every flagged stage and then for every flagged trend. Only when there is
// none does it go on to say why nothing was found, with the weakest grounds first: no convergence,
// no area determined, some areas open, and last a plain statement that there are no deviations.
std::string diagnosisSummary(const Diagnosis& diagnosis, char decimalSeparator) {
    std::string out;
    // Gives an empty string for an absent estimate, which the joining loop below skips, so no
    // stray comma appears.
    const auto part = [&](const char* what, const std::optional<FactorEstimate>& e) {
        if (!e) return std::string();
        std::string text =
            std::string(what) + " " + percentText(e->change, decimalSeparator) + " %";
        if (e->sigma) text += " ± " + percentText(2 * *e->sigma, decimalSeparator) + " % (2σ)";
        return text;
    };
    std::vector<int> undetermined;
    for (const StageDiagnosis& s : diagnosis.stages) {
        // Only an estimate that is present without a sigma counts as open; an absent one does not
        // count against the stage. Velocity coefficients are not asked about, as the sentences
        // below speak of areas.
        const auto determined = [](const std::optional<FactorEstimate>& e) {
            return !e || e->sigma;
        };
        if (!determined(s.area) || !determined(s.nozzle) || !determined(s.rotor)) {
            undetermined.push_back(s.stage);
        }
        // Must stay after the check above: the list of open areas takes in stages that are not
        // flagged.
        if (!s.flagged) continue;
        std::string line;
        for (const std::string& text :
             {part("площадь", s.area), part("площадь сопловой решётки", s.nozzle),
              part("площадь рабочей решётки", s.rotor),
              part("коэффициенты скорости", s.velocity)}) {
            if (!text.empty()) line += (line.empty() ? "" : ", ") + text;
        }
        if (s.efficiencyChange) {
            line += " (КПДoi " + percentText(*s.efficiencyChange, decimalSeparator) + " п.п.)";
        }
        out += "Ступень " + std::to_string(s.stage) + ": " + line + " — отклонение" +
               (s.pattern ? "; " + changePatternText(*s.pattern) : std::string()) + ".\n";
    }
    for (const StageTrend& trend : diagnosis.trends) {
        if (trend.flagged) out += trendSentence(trend, decimalSeparator) + "\n";
    }
    // Any deviation found ends the summary here, so the reservations below are not added to it.
    if (!out.empty()) return out;
    // "Nothing deviates" only where the fit has shown it: not from an approximation it could
    // not finish, nor for an area that the measurements leave open.
    if (!diagnosis.converged) {
        return "Подбор не сошёлся: об отклонениях площадей судить нельзя.\n";
    }
    // Also the answer for a diagnosis without stages, where both counts are 0.
    if (undetermined.size() == diagnosis.stages.size()) {
        return "Ни одна площадь не определяется измерениями: об отклонениях судить нельзя.\n";
    }
    if (!undetermined.empty()) {
        std::string stages;
        // Stages 2 and 5 give "ступеней 2, 5"; a single stage takes the singular word.
        for (const int k : undetermined) stages += (stages.empty() ? "" : ", ") + std::to_string(k);
        return "Среди площадей, определённых измерениями, отклонений не найдено; не определены "
               "площади " +
               std::string(undetermined.size() == 1 ? "ступени " : "ступеней ") + stages + ".\n";
    }
    // Velocity coefficients are mentioned only if some were fitted; otherwise the sentence would
    // claim a check that was not made.
    return velocityFitted(diagnosis) ? "Отклонений площадей и коэффициентов скорости не найдено.\n"
                                     : "Отклонений площадей не найдено.\n";
}

std::string diagnosisOverview(const Diagnosis& d, char decimalSeparator) {
    // "1 нагрузка", "3 нагрузки", "5 нагрузок".
    const auto counted = [](size_t count, const char* one, const char* few, const char* many) {
        // The numbers ending in 11 to 14 must be tested first, since their last digit alone would
        // choose the wrong form: 21 нагрузка and 22 нагрузки, but 11 and 112 нагрузок.
        const size_t lastTwo = count % 100, last = count % 10;
        const char* word = (lastTwo >= 11 && lastTwo <= 14) ? many
                           : last == 1                      ? one
                           : (last >= 2 && last <= 4)       ? few
                                                            : many;
        return std::to_string(count) + " " + word;
    };
    std::string tests;
    // The span is taken from the first and last tests as they stand, without sorting, and both
    // need a date. The text ends in "последнее", so the loads and counts that follow are read as
    // those of the last test.
    if (d.tests.size() > 1 && d.tests.front().date && d.tests.back().date) {
        tests = counted(d.tests.size(), "испытание", "испытания", "испытаний") + " (" +
                testDateText(*d.tests.front().date) + " – " + testDateText(*d.tests.back().date) +
                "), расчётов " + std::to_string(d.runs) + "; последнее: ";
    }
    // The number of runs appears once: within the part about the tests when there is one,
    // otherwise at the very end.
    return "Диагностика проточной части: " + tests +
           counted(d.loads.size(), "нагрузка", "нагрузки", "нагрузок") + ", измерений " +
           std::to_string(d.measurementCount) + ", неизвестных " + std::to_string(d.unknownCount) +
           ".\nЧисло обусловленности " + significantFixedText(d.condition, 3, decimalSeparator) +
           ", среднеквадратичная невязка " + fixedNumberText(d.rms, 2, decimalSeparator) + " σ" +
           (tests.empty() ? ", расчётов " + std::to_string(d.runs) : std::string()) + ".\n";
}

std::string diagnosisCsv(const Diagnosis& d, char decimalSeparator) {
    // The mark is three bytes long in UTF-8, hence the substr(3) below. It relies on sheetCsv
    // beginning its text with the mark: without one, the first three bytes of the heading would be
    // lost.
    const std::string loads = sheetCsv(diagnosisLoadTable(d, decimalSeparator));
    // The second table without its own byte order mark.
    return sheetCsv(diagnosisStageTable(d, decimalSeparator)) + "\r\n" + loads.substr(3);
}

std::string alignedText(const TextGrid& table) {
    // Widths in characters, not bytes: the texts are UTF-8 with Cyrillic and Greek letters.
    const auto width = [](const std::string& text) {
        // Counts the bytes that begin a character: UTF-8 continuation bytes have the form 10xxxxxx
        // and are skipped. "ΔF" is three bytes but two wide.
        return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    std::vector<size_t> widths(static_cast<size_t>(table.columnCount()), 0);
    // The heading counts towards the width too, so a column is never narrower than its title.
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            widths[static_cast<size_t>(c)] =
                std::max(widths[static_cast<size_t>(c)], width(table.cell(c, r)));
        }
    }
    // A column with nothing below its heading (the rows' factors where no p1 was measured) says
    // nothing: it is left out.
    std::vector<bool> shown(widths.size(), false);
    for (int c = 0; c < table.columnCount(); ++c) {
        // Starts below the heading. A dash counts as content, so a column of dashes stays, and a
        // table without data rows shows no columns at all.
        for (int r = 1; r < table.rowCount(); ++r) {
            if (!table.cell(c, r).empty()) shown[static_cast<size_t>(c)] = true;
        }
    }
    std::string out;
    for (int r = 0; r < table.rowCount(); ++r) {
        std::string line;
        for (int c = 0; c < table.columnCount(); ++c) {
            if (!shown[static_cast<size_t>(c)]) continue;
            const std::string& text = table.cell(c, r);
            // The difference cannot fall below zero, as the column's width is the largest over
            // these same cells.
            const std::string pad(widths[static_cast<size_t>(c)] - width(text), ' ');
            // Numbers and dashes are set to the right so that their digits line up; other texts,
            // and the whole heading row, are set to the left.
            const bool number = r > 0 && (parseReal(text).has_value() || text == "—");
            if (!line.empty()) line += "  ";
            line += number ? pad + text : text + pad;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The padding of the last column has been cut off by now, so lines carry no trailing
        // spaces and may differ in length.
        out += line + "\n";
    }
    return out;
}

}  // namespace offdesign
