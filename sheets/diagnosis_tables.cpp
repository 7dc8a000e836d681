#include "sheets/diagnosis_tables.h"

#include <algorithm>
#include <vector>

#include "input/number_text.h"
#include "sheets/sheet_csv.h"

namespace offdesign {
namespace {

void setRow(TextGrid& table, int row, const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) table.setCell(static_cast<int>(c), row, cells[c]);
}

TextGrid tableWithHeading(const std::vector<std::string>& heading, size_t rows) {
    TextGrid table(static_cast<int>(rows) + 1, static_cast<int>(heading.size()));
    setRow(table, 0, heading);
    return table;
}

// A fraction in per cent with two decimals: "-3,00".
std::string percentText(double fraction, char separator) {
    return fixedNumberText(fraction * 100, 2, separator);
}

void addEstimate(std::vector<std::string>& cells, const std::optional<AreaEstimate>& e,
                 char separator) {
    if (!e) {
        cells.insert(cells.end(), {"", ""});
        return;
    }
    cells.push_back(percentText(e->change, separator));
    cells.push_back(e->sigma ? percentText(2 * *e->sigma, separator) : "—");
}

bool isPressure(MeasuredQuantity q) {
    return q == MeasuredQuantity::InletPressure || q == MeasuredQuantity::GapPressure;
}

std::string measuredText(double value, MeasuredQuantity q, char separator) {
    return isPressure(q) ? numberText(value, 5, separator) : fixedNumberText(value, 2, separator);
}

}  // namespace

TextGrid diagnosisStageTable(const Diagnosis& diagnosis, char separator) {
    TextGrid table = tableWithHeading({"Ступень", "ΔF, %", "±2σ, %", "ΔF1 сопловой, %", "±2σ, %",
                                       "ΔF2 рабочей, %", "±2σ, %", "Корреляция F1 и F2", "Оценка"},
                                      diagnosis.stages.size());
    for (size_t i = 0; i < diagnosis.stages.size(); ++i) {
        const StageDiagnosis& s = diagnosis.stages[i];
        std::vector<std::string> cells = {std::to_string(s.stage)};
        addEstimate(cells, s.area, separator);
        addEstimate(cells, s.nozzle, separator);
        addEstimate(cells, s.rotor, separator);
        cells.push_back(s.correlation ? fixedNumberText(*s.correlation, 3, separator) : "");
        cells.push_back(s.flagged ? "отклонение" : "");
        setRow(table, static_cast<int>(i) + 1, cells);
    }
    return table;
}

TextGrid diagnosisLoadTable(const Diagnosis& diagnosis, char separator) {
    size_t rows = 0;
    for (const LoadDiagnosis& load : diagnosis.loads) rows += load.comparisons.size();
    TextGrid table = tableWithHeading(
        {"Нагрузка", "G/G0", "Величина", "Единица", "Измерено", "Рассчитано", "Невязка, σ"}, rows);
    int row = 1;
    for (size_t l = 0; l < diagnosis.loads.size(); ++l) {
        const LoadDiagnosis& load = diagnosis.loads[l];
        for (const ObservationComparison& c : load.comparisons) {
            const MeasuredQuantity shown = c.quantity == MeasuredQuantity::InletTemperature
                                               ? MeasuredQuantity::InletEnthalpy
                                               : c.quantity;
            setRow(table, row++,
                   {std::to_string(l + 1), numberText(load.flowRatio, 6, separator),
                    measurementHeading(shown, c.stage), measurementUnit(shown),
                    measuredText(c.measured, shown, separator),
                    measuredText(c.calculated, shown, separator),
                    fixedNumberText(c.residual, 2, separator)});
        }
    }
    return table;
}

TextGrid diagnosisExitTable(const Diagnosis& diagnosis, char separator) {
    TextGrid table =
        tableWithHeading({"Нагрузка", "G/G0", "ik, кДж/кг", "ik"}, diagnosis.loads.size());
    for (size_t l = 0; l < diagnosis.loads.size(); ++l) {
        const LoadDiagnosis& load = diagnosis.loads[l];
        setRow(table, static_cast<int>(l) + 1,
               {std::to_string(l + 1), numberText(load.flowRatio, 6, separator),
                fixedNumberText(load.exitEnthalpy, 2, separator),
                load.exitEnthalpyFitted ? "подобрана" : "из исходных данных"});
    }
    return table;
}

std::string diagnosisSummary(const Diagnosis& diagnosis, char separator) {
    std::string out;
    const auto line = [&](int stage, const char* what, const std::optional<AreaEstimate>& e) {
        if (!e) return;
        out += "Ступень " + std::to_string(stage) + ": " + what + " " +
               percentText(e->change, separator) + " %";
        if (e->sigma) out += " ± " + percentText(2 * *e->sigma, separator) + " % (2σ)";
        out += " — отклонение.\n";
    };
    std::vector<int> undetermined;
    for (const StageDiagnosis& s : diagnosis.stages) {
        const auto determined = [](const std::optional<AreaEstimate>& e) { return !e || e->sigma; };
        if (!determined(s.area) || !determined(s.nozzle) || !determined(s.rotor)) {
            undetermined.push_back(s.stage);
        }
        if (!s.flagged) continue;
        line(s.stage, "площадь", s.area);
        line(s.stage, "площадь сопловой решётки", s.nozzle);
        line(s.stage, "площадь рабочей решётки", s.rotor);
    }
    if (!out.empty()) return out;
    // "Nothing deviates" only where the fit has shown it: not from an approximation it could
    // not finish, nor for an area that the measurements leave open.
    if (!diagnosis.converged) {
        return "Подбор не сошёлся: об отклонениях площадей судить нельзя.\n";
    }
    if (undetermined.size() == diagnosis.stages.size()) {
        return "Ни одна площадь не определяется измерениями: об отклонениях судить нельзя.\n";
    }
    if (!undetermined.empty()) {
        std::string stages;
        for (const int k : undetermined) stages += (stages.empty() ? "" : ", ") + std::to_string(k);
        return "Среди площадей, определённых измерениями, отклонений не найдено; не определены "
               "площади " +
               std::string(undetermined.size() == 1 ? "ступени " : "ступеней ") + stages + ".\n";
    }
    return "Отклонений площадей не найдено.\n";
}

std::string diagnosisOverview(const Diagnosis& d, char separator) {
    const size_t count = d.loads.size(), lastTwo = count % 100, last = count % 10;
    const char* loads = (lastTwo >= 11 && lastTwo <= 14) ? "нагрузок"
                        : last == 1                      ? "нагрузка"
                        : (last >= 2 && last <= 4)       ? "нагрузки"
                                                         : "нагрузок";
    return "Диагностика проточной части: " + std::to_string(count) + " " + loads + ", измерений " +
           std::to_string(d.measurementCount) + ", неизвестных " + std::to_string(d.unknownCount) +
           ".\nЧисло обусловленности " + numberText(d.condition, 3, separator) +
           ", среднеквадратичная невязка " + fixedNumberText(d.rms, 2, separator) +
           " σ, расчётов " + std::to_string(d.runs) + ".\n";
}

std::string diagnosisCsv(const Diagnosis& d, char separator) {
    const std::string loads = sheetCsv(diagnosisLoadTable(d, separator));
    // The second table without its own byte order mark.
    return sheetCsv(diagnosisStageTable(d, separator)) + "\r\n" + loads.substr(3);
}

std::string alignedText(const TextGrid& table) {
    // Widths in characters, not bytes: the texts are UTF-8 with Cyrillic and Greek letters.
    const auto width = [](const std::string& text) {
        return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    std::vector<size_t> widths(static_cast<size_t>(table.columnCount()), 0);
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
            const std::string pad(widths[static_cast<size_t>(c)] - width(text), ' ');
            const bool number = r > 0 && (parseReal(text).has_value() || text == "—");
            if (!line.empty()) line += "  ";
            line += number ? pad + text : text + pad;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

}  // namespace offdesign
