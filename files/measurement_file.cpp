#include "files/measurement_file.h"

#include "files/utf8_text.h"

namespace offdesign::files {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "знаком «;»", "табуляцией": how the fields are separated, as a message says it.
std::string separatedBy(char separator) {
    return separator == '\t' ? "табуляцией" : std::string("знаком «") + separator + "»";
}

// What a row that does not fit the headings says about the separator: a comma-separated file
// whose numbers carry decimal commas unquoted, or a row split by another separator than the
// heading row.
std::string separatorHint(char separator, const std::vector<std::string>& fields) {
    if (separator == ',') {
        return " — поля разделены запятой (так в строке заголовков), а запятая стоит и в "
               "числах: при разделителе «,» десятичный разделитель — точка (или числа в "
               "кавычках); либо сохраните файл с разделителем «;»";
    }
    for (const std::string& field : fields) {
        // Not the comma: decimal commas hold it anyway.
        for (const char other : {';', '\t'}) {
            if (other != separator && field.find(other) != std::string::npos) {
                return " — в строке заголовков поля разделены " + separatedBy(separator) +
                       ", а в этой строке, похоже, " + separatedBy(other);
            }
        }
    }
    return {};
}

std::string lineMessage(int line, std::string_view what) {
    return "строка " + std::to_string(line) + ": " + std::string(what);
}

// The field separator of the file: the one of ";", tab and "," that its heading row holds
// outside quotes most often (headings never hold any of them), ";" on a tie or when there is
// none. Quoted fields are skipped whole, line ends inside them included.
char separatorOfHeadingRow(std::string_view text) {
    size_t semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    bool blank = true;  // a blank line before the headings does not count
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n') {
            if (!blank) break;
            semicolons = tabs = commas = 0;
            continue;
        }
        if (c == ';') ++semicolons;
        if (c == '\t') ++tabs;
        if (c == ',') ++commas;
        if (c != ' ' && c != '\t' && c != '\r' && c != ';' && c != ',') blank = false;
    }
    if (tabs > semicolons && tabs >= commas) return '\t';
    if (commas > semicolons && commas > tabs) return ',';
    return ';';
}

// Splits the text into rows of fields. A quoted field may hold the separator and line ends.
struct Splitter {
    std::string_view text;
    char separator = ';';
    size_t at = 0;
    // Counts line feeds, those inside quotes included, so a row after a multi-line field still
    // reports its true line.
    int line = 1;

    // The next row's fields and the line it starts on; false at the end. Sets `error`.
    bool next(std::vector<std::string>& fields, int& startLine, std::optional<std::string>& error) {
        fields.clear();
        if (at >= text.size()) return false;
        startLine = line;
        std::string field;
        bool quoted = false;      // inside quotes
        bool wasQuoted = false;   // the field began with a quote
        bool afterQuote = false;  // its closing quote has been read
        while (at < text.size()) {
            const char c = text[at++];
            if (quoted) {
                if (c == '"') {
                    if (at < text.size() && text[at] == '"') {
                        field += '"';
                        ++at;
                    } else {
                        quoted = false;
                        afterQuote = true;
                    }
                } else {
                    if (c == '\n') ++line;
                    field += c;
                }
                continue;
            }
            if (c == separator || c == '\n') {
                fields.push_back(wasQuoted ? field : std::string(trimmed(field)));
                field.clear();
                wasQuoted = afterQuote = false;
                if (c == '\n') {
                    ++line;
                    return true;
                }
                continue;
            }
            if (c == '\r' && (at == text.size() || text[at] == '\n')) continue;
            if (c == '"' && trimmed(field).empty() && !wasQuoted) {
                field.clear();
                quoted = wasQuoted = true;
                continue;
            }
            if (afterQuote) {
                if (c == ' ' || c == '\t') continue;
                std::string what = "после закрывающей кавычки поля — лишний текст";
                if (c == ';' || c == ',') {
                    what += " «" + std::string(1, c) + "»: в строке заголовков поля разделены " +
                            separatedBy(separator);
                }
                error = lineMessage(startLine, what);
                return false;
            }
            field += c;
        }
        if (quoted) {
            error = lineMessage(startLine, "кавычка поля не закрыта");
            return false;
        }
        fields.push_back(wasQuoted ? field : std::string(trimmed(field)));
        return true;
    }
};

bool isBlank(const std::vector<std::string>& fields) {
    for (const std::string& f : fields) {
        if (!f.empty()) return false;
    }
    return true;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

}  // namespace

MeasurementTableRead readMeasurementTable(std::string_view bytes) {
    MeasurementTableRead read;
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    if (bytes.find('\0') != std::string_view::npos) {
        read.error = "в файле есть нулевой байт: это не текстовый файл";
        return read;
    }
    if (!isValidUtf8(bytes)) {
        read.error = "файл не в кодировке UTF-8 (сохраните его как «CSV, UTF-8»)";
        return read;
    }
    MeasurementTable table;
    table.separator = separatorOfHeadingRow(bytes);
    Splitter splitter{bytes, table.separator};
    std::vector<std::string> fields;
    int line = 0;
    bool headed = false;
    while (splitter.next(fields, line, read.error)) {
        if (isBlank(fields)) continue;
        if (!headed) {
            if (fields.size() > kMaxMeasurementColumns) {
                read.error =
                    lineMessage(line, "столбцов больше " + std::to_string(kMaxMeasurementColumns));
                return read;
            }
            table.headings = fields;
            headed = true;
            continue;
        }
        if (fields.size() > table.headings.size()) {
            read.error =
                lineMessage(line, "полей " + std::to_string(fields.size()) + ", а заголовков " +
                                      std::to_string(table.headings.size()) +
                                      separatorHint(table.separator, fields));
            return read;
        }
        if (table.rows.size() == kMaxMeasuredLoads) {
            read.error = "нагрузок больше " + std::to_string(kMaxMeasuredLoads);
            return read;
        }
        fields.resize(table.headings.size());
        table.rows.push_back(fields);
        table.lines.push_back(line);
    }
    if (read.error) return read;
    if (!headed) {
        read.error = "файл пуст: нет строки заголовков";
        return read;
    }
    read.table = std::move(table);
    return read;
}

std::string measurementTableText(const MeasurementTable& table) {
    std::string out(kByteOrderMark);
    const auto writeRow = [&](const std::vector<std::string>& fields) {
        // The separator goes before each field but the first, so no empty field is added at the
        // row's end.
        for (size_t i = 0; i < fields.size(); ++i) out += (i ? ";" : "") + quoted(fields[i]);
        out += '\n';
    };
    writeRow(table.headings);
    for (const auto& row : table.rows) writeRow(row);
    return out;
}

}  // namespace offdesign::files
