/*
 * Reads the first sheet of a workbook in passes over the parts of its zip archive, each pass an
 * XML handler fed with chunks as they are unpacked. The package's relationships lead to the
 * workbook, and the workbook to its sheet, shared strings and styles. The sheet is read first into
 * raw cells, because these decide which shared strings are kept and whether the styles are needed
 * at all. Only then are the raw cells resolved into texts, numbers and dates. The first failure
 * ends the reading and becomes the result's error.
 */
#include "xlsx/sheet_reader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

#include "input/number_text.h"
#include "xlsx/cell_reference.h"
#include "xlsx/date_cells.h"
#include "xlsx/xml_reader.h"
#include "xlsx/zip_archive.h"

namespace offdesign::xlsx {
namespace {

// More styles and number formats than Excel allows in a workbook (64000): the rest are taken as
// not dates, so that a styles part of any length costs no more than this.
constexpr std::size_t kMaxStyles = 65536;
// Longer format codes and relationship attributes are cut to these lengths, and further
// relationships are ignored; none of this refuses the file.
constexpr std::size_t kMaxFormatCode = 1024;
constexpr std::size_t kMaxRelationships = 4096;
constexpr std::size_t kMaxAttribute = 2048;

// ---- part names ---------------------------------------------------------------------------

// "xl/worksheets/../styles.xml" -> "xl/styles.xml"; a target from "/" is from the archive's root.
std::string resolvedPart(std::string_view folder, std::string_view target) {
    // The folder is expected to end with its slash, as folderOf gives it, or to be empty for the
    // archive's root.
    std::string joined = target.starts_with('/') ? std::string(target.substr(1))
                                                 : std::string(folder) + std::string(target);
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        // Without another slash the segment runs to the end of the text; start then becomes size +
        // 1 and the loop ends.
        const std::size_t slash = std::min(joined.find('/', start), joined.size());
        const std::string segment = joined.substr(start, slash - start);
        if (segment == "..") {
            // A ".." at the root has nothing to remove and is dropped, so the result cannot climb
            // above the archive's root.
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& s : segments) out += (out.empty() ? "" : "/") + s;
    return out;
}

// Keeps the trailing slash, so that a file name can be appended directly; a part at the root gives
// an empty folder.
std::string folderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels", the place where the package format keeps a
// part's relationships.
std::string relationshipsOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folderOf(part) + "_rels/" + file + ".rels";
}

std::optional<long long> wholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "12a", " 12" and an empty text give nothing, and so
    // does a value too large for long long.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// OOXML writes characters XML cannot hold as "_x000D_", and a "_x" that would read as one as
// "_x005F_x".
std::string unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The pattern is seven characters long, so the last of them, at i + 6, must still lie
        // within the text.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            unsigned code = 0;
            const auto [end, error] =
                std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
            // from_chars stops at the first character that is no hex digit, so the end shows
            // whether all four were digits; otherwise the underscore is copied as ordinary text.
            if (error == std::errc() && end == text.data() + i + 6) {
                // Of the control characters only the tab and the line feed are kept; "_x000D_"
                // becomes a space.
                if (code < 0x20) {
                    out += code == '\t' || code == '\n' ? static_cast<char>(code) : ' ';
                } else if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    // From here on the code is written as UTF-8 by hand: 0x41F gives the two bytes
                    // D0 9F, and 0x20AC below gives the three bytes E2 82 AC.
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else if (code < 0xD800 || code > 0xDFFF) {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += ' ';  // half a surrogate pair is no character
                }
                // With the loop's own step this passes all seven characters, and what was decoded
                // is not looked at again: "_x005F_x000D_" gives the literal text "_x000D_".
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// ---- the handlers of the parts ------------------------------------------------------------

struct Relationship {
    std::string id, type, target;
};

// Collects the links of one .rels part. The pointers that ofType and withId return point into the
// vector, so they hold only while the handler lives and takes no more elements.
class RelationshipsHandler final : public XmlHandler {
  public:
    std::vector<Relationship> relationships;
    void start(std::string_view name, const XmlAttributes& a) override {
        if (name != "Relationship" || relationships.size() == kMaxRelationships) return;
        Relationship r;
        r.id = a.get("Id").value_or("").substr(0, kMaxAttribute);
        r.type = a.get("Type").value_or("").substr(0, kMaxAttribute);
        r.target = a.get("Target").value_or("").substr(0, kMaxAttribute);
        relationships.push_back(std::move(r));
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}

    // Compares the end of the type only, since the transitional and strict forms of OOXML begin
    // their type names differently. The first match wins.
    const Relationship* ofType(std::string_view typeEnd) const {
        for (const Relationship& r : relationships) {
            if (r.type.ends_with(typeEnd)) return &r;
        }
        return nullptr;
    }
    const Relationship* withId(std::string_view id) const {
        for (const Relationship& r : relationships) {
            if (r.id == id) return &r;
        }
        return nullptr;
    }
};

// Takes the date system and the first sheet's id. Reading stops at the first sheet, so date1904
// counts only when workbookPr comes before the sheets, as the format orders them.
class WorkbookHandler final : public XmlHandler {
  public:
    std::optional<std::string> firstSheetId;
    bool date1904 = false;
    void start(std::string_view name, const XmlAttributes& a) override {
        if (name == "workbookPr") {
            const std::string_view value = a.get("date1904").value_or("");
            date1904 = value == "1" || value == "true";
        } else if (name == "sheet") {
            // The sheets are listed in the order of their tabs: the first is the first tab.
            firstSheetId = std::string(a.get("id").value_or("").substr(0, kMaxAttribute));
            stopped = true;
        }
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
};

// Works out for each cell format whether it shows a date. The number formats have to come before
// the cell formats in the part, as OOXML orders them, because each xf looks its code up at once.
class StylesHandler final : public XmlHandler {
  public:
    std::vector<bool> dateStyles;  // by the cell's style index
    void start(std::string_view name, const XmlAttributes& a) override {
        if (name == "numFmt" && codes_.size() < kMaxStyles) {
            if (const auto id = wholeNumber(a.get("numFmtId").value_or(""))) {
                codes_[*id] =
                    std::string(a.get("formatCode").value_or("").substr(0, kMaxFormatCode));
            }
        } else if (name == "cellXfs") {
            // xf elements also stand in cellStyleXfs. Counting those would shift the positions,
            // and a cell's style index refers to cellXfs alone.
            inCellFormats_ = true;
        } else if (name == "xf" && inCellFormats_ && dateStyles.size() < kMaxStyles) {
            // A missing or unreadable format id counts as 0, the general format. An entry is still
            // added for it, so that the later styles keep their indexes.
            const auto id = wholeNumber(a.get("numFmtId").value_or("0")).value_or(0);
            const auto code = codes_.find(id);
            // The id is clamped before the cast so that it fits an int: 5000000000 becomes 100000.
            // The code was looked up with the full id; an id without a code of its own is passed
            // with an empty one, leaving the number to decide.
            dateStyles.push_back(isDateFormat(static_cast<int>(std::clamp(id, -1LL, 100000LL)),
                                              code == codes_.end() ? "" : code->second));
        }
    }
    void end(std::string_view name) override {
        if (name == "cellXfs") {
            inCellFormats_ = false;
            stopped = true;  // what follows the cell formats says nothing about dates
        }
    }
    void text(std::string_view) override {}

  private:
    std::map<long long, std::string> codes_;
    bool inCellFormats_ = false;
};

// A cell's value as the sheet holds it, before shared strings and styles are looked up.
struct RawCell {
    // Shared holds an index into the shared strings, Iso a date written as text; Number and Text
    // already carry their value.
    enum class Type { Number, Shared, Text, Iso };
    Type type = Type::Text;
    double number = 0;
    std::size_t shared = 0;
    std::string text;
    long long style = 0;
};

using RawRows = std::map<int, std::map<int, RawCell>>;

// Gathers the cells that have a value into the caller's rows. Start and end tags switch flags that
// tell text() where characters belong; startCell resets the state of a cell and endCell judges it
// once its type, value and formula are all known. The limits and the rows are held by reference
// and must outlive the handler.
class SheetHandler final : public XmlHandler {
  public:
    SheetHandler(const SheetLimits& limits, RawRows& rows) : limits_(limits), rows_(rows) {}

    void start(std::string_view name, const XmlAttributes& a) override {
        if (name == "sheetData") {
            inData_ = true;
        } else if (!inData_) {
            return;
        } else if (name == "row") {
            const auto r = a.get("r");
            // A row without a number follows the one before it; row_ starts at 0, so the first
            // such row is 1. The range is checked before the cast to int below.
            const auto number = r ? wholeNumber(*r) : std::optional<long long>(row_ + 1);
            if (!number || *number < 1 || *number > kMaxSheetRows) {
                return fail("повреждён номер строки «" + std::string(r.value_or("").substr(0, 20)) +
                            "»");
            }
            row_ = static_cast<int>(*number);
            // Cells without a reference are counted from column A again in every row.
            column_ = 0;
        } else if (name == "c") {
            startCell(a);
        } else if (inCell_ && name == "v") {
            inValue_ = true;
        } else if (inCell_ && name == "f") {
            formula_ = true;
        } else if (inCell_ && name == "is") {
            inInline_ = true;
            // inInline_ falls again at the closing tag, while this one stays set for endCell,
            // which has to know that the cell had inline text.
            hasInline_ = true;
        } else if (inInline_ && name == "rPh") {
            inPhonetic_ = true;  // the reading of East Asian text, not part of it
        } else if (inInline_ && !inPhonetic_ && name == "t") {
            inInlineText_ = true;
        }
    }

    void end(std::string_view name) override {
        if (name == "sheetData") {
            stopped = true;  // nothing after the cells is needed
        } else if (name == "c" && inCell_) {
            endCell();
        } else if (name == "v") {
            inValue_ = false;
        } else if (name == "is") {
            inInline_ = false;
        } else if (name == "rPh") {
            inPhonetic_ = false;
        } else if (name == "t") {
            inInlineText_ = false;
        }
    }

    void text(std::string_view text) override {
        // Only characters inside a value or an inline text are kept; those of a formula or between
        // the elements go nowhere.
        std::string* into = inValue_ ? &value_ : inInlineText_ ? &inlineText_ : nullptr;
        if (into == nullptr) return;
        // Checked before appending, over all the pieces so far, so a text that comes in many
        // chunks cannot grow past the limit either.
        if (into->size() + text.size() > limits_.textBytes) {
            return fail(place() + ": текст длиннее " + std::to_string(limits_.textBytes) + " байт");
        }
        into->append(text);
    }

  private:
    // Records the reason and asks for the reading to stop. It does not leave the calling method,
    // so callers return right after it when more steps follow.
    void fail(std::string reason) {
        failure = std::move(reason);
        stopped = true;
    }
    std::string place() const { return "ячейка " + cellName(cellColumn_, cellRow_); }

    void startCell(const XmlAttributes& a) {
        inCell_ = true;
        value_.clear();
        inlineText_.clear();
        formula_ = hasInline_ = inValue_ = inInline_ = inPhonetic_ = inInlineText_ = false;
        // A cell without a type is a number, as OOXML has it. A longer type is cut, since it would
        // match none of the names endCell knows.
        type_ = std::string(a.get("t").value_or("n").substr(0, 16));
        style_ = wholeNumber(a.get("s").value_or("0")).value_or(0);
        if (const auto r = a.get("r")) {
            // The cell's own reference decides both its column and its row, even when the
            // enclosing row element gives another number.
            const auto reference = parseCellReference(*r);
            if (!reference) {
                return fail("повреждена ссылка на ячейку «" + std::string(r->substr(0, 20)) + "»");
            }
            cellColumn_ = reference->column;
            cellRow_ = reference->row;
        } else {
            // Without a reference the cell stands right of the previous one: after C3 comes D3.
            // The max gives row 1 to a cell that comes before any row element.
            cellColumn_ = column_ + 1;
            cellRow_ = std::max(row_, 1);
        }
        // Remembered also for cells that turn out empty, so that a following cell without a
        // reference is still placed correctly.
        column_ = cellColumn_;
        if (column_ > kMaxSheetColumns) fail("ячейка правее последнего столбца листа");
    }

    void endCell() {
        inCell_ = false;
        RawCell cell;
        cell.style = style_;
        const bool hasValue = !value_.empty();
        // Inline text is taken before the check for a missing value, because such a cell holds its
        // text in the is element and has no v.
        if (type_ == "inlineStr" && hasInline_) {
            cell.text = unescaped(inlineText_);
        } else if (!hasValue) {
            if (formula_) {
                return fail(place() +
                            ": у формулы нет сохранённого значения — откройте файл в электронной "
                            "таблице и сохраните его, чтобы значения формул были записаны");
            }
            return;  // an empty cell with a format only
        } else if (type_ == "s") {
            const auto index = wholeNumber(value_);
            // The sign is checked before the cast to size_t, which would turn -1 into a huge
            // index. Whether the string exists is found out later, in readSharedStrings.
            if (!index || *index < 0) {
                return fail(place() + ": повреждён номер строки общей таблицы «" +
                            value_.substr(0, 20) + "»");
            }
            cell.type = RawCell::Type::Shared;
            cell.shared = static_cast<std::size_t>(*index);
        } else if (type_ == "b") {
            cell.text = value_ == "1" ? "ИСТИНА" : "ЛОЖЬ";
        } else if (type_ == "d") {
            cell.type = RawCell::Type::Iso;
            cell.text = value_;
        } else if (type_ == "str" || type_ == "e" || type_ == "inlineStr") {
            cell.text = unescaped(value_);
        } else if (const auto number = parseReal(value_)) {
            cell.type = RawCell::Type::Number;
            cell.number = *number;
        } else {
            cell.text = value_;  // a number that is none: the table's reader names it
        }
        // Blank texts are dropped before store() counts them, so they use up none of the limits.
        // Shared strings are not known yet; resolved() drops the blank ones.
        if (cell.type == RawCell::Type::Text && trimBlanks(cell.text).empty()) return;
        store(std::move(cell));
    }

    // Applies the limits on columns, cells and rows, then keeps the cell. Each limit is itself
    // still allowed: with 1000 rows it is the 1001st that is refused.
    void store(RawCell cell) {
        if (cellColumn_ > limits_.columns) {
            return fail(place() + ": значение правее столбца " + columnName(limits_.columns) +
                        " (столбцов больше " + std::to_string(limits_.columns) + ")");
        }
        // Counts every stored value, so a cell that the file gives twice counts twice, though the
        // later one replaces the earlier in the map.
        if (++cells_ > limits_.cells) {
            return fail(place() + ": ячеек со значениями больше " + std::to_string(limits_.cells));
        }
        auto row = rows_.find(cellRow_);
        if (row == rows_.end()) {
            // Only a new row is measured against the limit; further cells of a row already kept go
            // on being added.
            if (rows_.size() >= static_cast<std::size_t>(limits_.rows)) {
                return fail(place() + ": строк со значениями больше " +
                            std::to_string(limits_.rows));
            }
            row = rows_.emplace(cellRow_, std::map<int, RawCell>()).first;
        }
        row->second[cellColumn_] = std::move(cell);
    }

    const SheetLimits& limits_;
    RawRows& rows_;
    bool inData_ = false;
    int row_ = 0, column_ = 0;  // the row being read and its last cell's column
    int cellRow_ = 0, cellColumn_ = 0;
    bool inCell_ = false, inValue_ = false, formula_ = false, hasInline_ = false;
    bool inInline_ = false, inPhonetic_ = false, inInlineText_ = false;
    std::string type_, value_, inlineText_;
    long long style_ = 0;
    std::size_t cells_ = 0;
};

// Keeps only the strings that the sheet refers to. Its index is the position of the si element,
// counted from 0, and unwanted strings are counted but not stored. `needed` is held by reference
// and must outlive the handler.
class SharedStringsHandler final : public XmlHandler {
  public:
    // `needed`: sorted, without repeats, not empty.
    SharedStringsHandler(const std::vector<std::size_t>& needed, std::size_t textBytes)
        : needed_(needed), textBytes_(textBytes) {}
    std::map<std::size_t, std::string> strings;

    void start(std::string_view name, const XmlAttributes&) override {
        if (name == "si") {
            index_ = count_++;
            // The last needed index is the largest, as the list is sorted: with {2, 5} the strings
            // 0 to 5 are passed and the reading stops at string 6.
            if (index_ > needed_.back()) {
                stopped = true;  // the strings after the last one used are never unpacked
                return;
            }
            inString_ = true;
            wanted_ = std::binary_search(needed_.begin(), needed_.end(), index_);
            text_.clear();
        } else if (name == "rPh") {
            inPhonetic_ = true;
        } else if (name == "t" && inString_ && !inPhonetic_) {
            // A string with mixed formatting is split into runs, each with its own t; text_ is
            // cleared only at si, so the runs join into one text.
            inText_ = true;
        }
    }
    void end(std::string_view name) override {
        if (name == "si" && inString_) {
            inString_ = false;
            if (wanted_) strings[index_] = unescaped(text_);
        } else if (name == "rPh") {
            inPhonetic_ = false;
        } else if (name == "t") {
            inText_ = false;
        }
    }
    void text(std::string_view text) override {
        // Unwanted strings leave here, so the length limit can refuse the file only for a string
        // the sheet uses.
        if (!inText_ || !wanted_) return;
        if (text_.size() + text.size() > textBytes_) {
            failure = "строка № " + std::to_string(index_ + 1) + " общей таблицы строк длиннее " +
                      std::to_string(textBytes_) + " байт";
            stopped = true;
            return;
        }
        text_.append(text);
    }

  private:
    const std::vector<std::size_t>& needed_;
    std::size_t textBytes_;
    std::size_t count_ = 0, index_ = 0;
    bool inString_ = false, inPhonetic_ = false, inText_ = false, wanted_ = false;
    std::string text_;
};

// ---- reading ------------------------------------------------------------------------------

class WorkbookReader {
  public:
    WorkbookReader(ZipArchive& archive, const SheetLimits& limits)
        : archive_(archive), limits_(limits) {}

    // Reads the part through the handler. A failure the handler names (a cell) is given as it
    // is; the XML's and the archive's own faults name the part.
    std::optional<std::string> readXml(const std::string& part, XmlHandler& handler) {
        XmlReader reader(handler);
        if (reader.error()) return reader.error();
        const auto unpacking = archive_.read(
            part, limits_.partBytes, [&](std::string_view chunk) { return reader.feed(chunk); });
        // finish() belongs to a part read to its end. After an unpacking error, an XML error or a
        // handler that stopped early the document is incomplete, and the check would say nothing
        // useful.
        if (!unpacking && !handler.stopped && !reader.error()) reader.finish();
        // The handler's reason comes first, since it can name the cell; then the XML's, and last
        // the archive's, which is empty when all went well.
        if (handler.failure) return handler.failure;
        if (reader.error()) return "часть «" + part + "»: " + *reader.error();
        return unpacking;
    }

    SheetRead read() {
        SheetRead out;
        if (auto failed = locateParts()) {
            out.error = std::move(failed);
            return out;
        }
        RawRows rows;
        SheetHandler sheet(limits_, rows);
        if (auto failed = readXml(sheetPart_, sheet)) {
            out.error = std::move(failed);
            return out;
        }
        std::map<std::size_t, std::string> strings;
        // Comes after the sheet because the raw cells say which strings are needed, and before
        // resolved(), which takes every index as found.
        if (auto failed = readSharedStrings(rows, strings)) {
            out.error = std::move(failed);
            return out;
        }
        std::vector<bool> dateStyles;
        // Only number cells look at their style, so a sheet of texts leaves the styles unread.
        // Without a styles part dateStyles stays empty and numbers remain numbers.
        if (!stylesPart_.empty() && archive_.has(stylesPart_) && hasNumbers(rows)) {
            StylesHandler styles;
            if (auto failed = readXml(stylesPart_, styles)) {
                out.error = std::move(failed);
                return out;
            }
            dateStyles = std::move(styles.dateStyles);
        }
        for (auto& [number, cells] : rows) {
            SheetRow row{number, {}};
            bool any = false;
            for (auto& [column, raw] : cells) {
                SheetCell cell = resolved(std::move(raw), strings, dateStyles);
                // Skipped before the resize, so that a blank shared string at the end does not
                // lengthen the row.
                if (cell.kind == SheetCell::Kind::Empty) continue;
                // Columns come in ascending order, so this only ever grows the row and fills gaps
                // with Empty cells: values in B and D give four cells, with A and C empty.
                row.cells.resize(static_cast<std::size_t>(column));
                row.cells[static_cast<std::size_t>(column - 1)] = std::move(cell);
                any = true;
            }
            // A row whose cells were all blank shared strings is left out here, which keeps the
            // promise that no row is empty.
            if (any) out.rows.push_back(std::move(row));
        }
        return out;
    }

  private:
    // The workbook from the package's relationships, its first sheet and its shared strings and
    // styles from the workbook's; the names every writer uses where a relationship is missing.
    std::optional<std::string> locateParts() {
        std::string workbookPart = "xl/workbook.xml";
        if (archive_.has("_rels/.rels")) {
            RelationshipsHandler package;
            if (auto failed = readXml("_rels/.rels", package)) return failed;
            if (const Relationship* r = package.ofType("/officeDocument")) {
                // The package's own relationships are relative to the archive's root, hence the
                // empty folder.
                workbookPart = resolvedPart("", r->target);
            }
        }
        if (!archive_.has(workbookPart)) {
            return "в файле нет книги («" + workbookPart +
                   "»): это не файл xlsx, а архив другого рода";
        }
        WorkbookHandler workbook;
        if (auto failed = readXml(workbookPart, workbook)) return failed;
        date1904_ = workbook.date1904;
        if (!workbook.firstSheetId) return "в книге нет ни одного листа";

        const std::string folder = folderOf(workbookPart);
        // These names stand when the workbook has no relationships part; the sheet's also stands
        // when no relationship carries its id.
        sheetPart_ = folder + "worksheets/sheet1.xml";
        sharedStringsPart_ = folder + "sharedStrings.xml";
        stylesPart_ = folder + "styles.xml";
        const std::string relationships = relationshipsOf(workbookPart);
        if (archive_.has(relationships)) {
            RelationshipsHandler links;
            if (auto failed = readXml(relationships, links)) return failed;
            if (const Relationship* r = links.withId(*workbook.firstSheetId)) {
                // A chart sheet is listed among the tabs too, but its part holds no cells, so the
                // type of the link is checked before its target is used.
                if (!r->type.ends_with("/worksheet")) {
                    return "первый лист книги — не таблица (диаграмма или макрос): "
                           "поставьте лист с измерениями первым";
                }
                sheetPart_ = resolvedPart(folder, r->target);
            }
            const Relationship* s = links.ofType("/sharedStrings");
            // Once the relationships are there, a missing link means that the workbook has no such
            // part, so the usual name is cleared and not tried.
            sharedStringsPart_ = s ? resolvedPart(folder, s->target) : std::string();
            const Relationship* t = links.ofType("/styles");
            stylesPart_ = t ? resolvedPart(folder, t->target) : std::string();
        }
        if (!archive_.has(sheetPart_)) return "в файле нет первого листа («" + sheetPart_ + "»)";
        return std::nullopt;
    }

    static bool hasNumbers(const RawRows& rows) {
        for (const auto& [number, cells] : rows) {
            for (const auto& [column, cell] : cells) {
                if (cell.type == RawCell::Type::Number) return true;
            }
        }
        return false;
    }

    // Fills `strings` with the texts the sheet refers to and makes sure that none is missing. A
    // sheet without shared cells returns at once, so the part may then be absent.
    std::optional<std::string> readSharedStrings(const RawRows& rows,
                                                 std::map<std::size_t, std::string>& strings) {
        std::vector<std::size_t> needed;
        for (const auto& [number, cells] : rows) {
            for (const auto& [column, cell] : cells) {
                if (cell.type == RawCell::Type::Shared) needed.push_back(cell.shared);
            }
        }
        if (needed.empty()) return std::nullopt;
        // The handler searches this list by halves and takes its last entry as the largest, so it
        // has to be sorted; many cells may share one string, so repeats are removed.
        std::sort(needed.begin(), needed.end());
        needed.erase(std::unique(needed.begin(), needed.end()), needed.end());
        if (sharedStringsPart_.empty() || !archive_.has(sharedStringsPart_)) {
            return "в файле нет общей таблицы строк, на которую ссылаются ячейки листа";
        }
        SharedStringsHandler handler(needed, limits_.textBytes);
        if (auto failed = readXml(sharedStringsPart_, handler)) return failed;
        strings = std::move(handler.strings);
        // Goes through the cells again, not the list of indexes, so that the message can name the
        // first cell whose string is missing. The string's number is given from 1.
        for (const auto& [number, cells] : rows) {
            for (const auto& [column, cell] : cells) {
                if (cell.type == RawCell::Type::Shared && !strings.contains(cell.shared)) {
                    return "ячейка " + cellName(column, number) +
                           ": в общей таблице строк нет "
                           "строки № " +
                           std::to_string(cell.shared + 1);
                }
            }
        }
        return std::nullopt;
    }

    // Makes the final cell from a raw one, with the strings and styles now at hand. A text that is
    // blank after all comes back as Empty, and read() leaves it out.
    SheetCell resolved(RawCell raw, const std::map<std::size_t, std::string>& strings,
                       const std::vector<bool>& dateStyles) const {
        SheetCell cell;
        switch (raw.type) {
            case RawCell::Type::Number: {
                // The style index comes from the file: a negative one, or one past the known
                // styles, means a plain number and is never used to index the vector.
                const bool date = raw.style >= 0 &&
                                  static_cast<std::size_t>(raw.style) < dateStyles.size() &&
                                  dateStyles[static_cast<std::size_t>(raw.style)];
                if (date) {
                    // When dateText gives nothing for the number, the cell falls through and stays
                    // a number despite its date format.
                    if (auto text = dateText(raw.number, date1904_)) {
                        cell.kind = SheetCell::Kind::Date;
                        cell.text = std::move(*text);
                        return cell;
                    }
                }
                cell.kind = SheetCell::Kind::Number;
                cell.number = raw.number;
                return cell;
            }
            case RawCell::Type::Shared:
                // at() finds the string, because readSharedStrings has already refused the file if
                // one was missing.
                cell.text = strings.at(raw.shared);
                break;
            case RawCell::Type::Iso: {
                // "2026-03-14T10:30:00": the date, and the time when it is not midnight.
                cell.kind = SheetCell::Kind::Date;
                const std::string_view iso(raw.text);
                cell.text = std::string(iso.substr(0, 10));
                // The length is tested before position 10 is looked at. The example gives
                // "2026-03-14 10:30": the seconds are dropped, and with "T00:00" the date stands
                // alone.
                if (iso.size() >= 16 && iso[10] == 'T' && iso.substr(11, 5) != "00:00") {
                    cell.text += " " + std::string(iso.substr(11, 5));
                }
                return cell;
            }
            case RawCell::Type::Text:
                cell.text = std::move(raw.text);
                break;
        }
        cell.kind = trimBlanks(cell.text).empty() ? SheetCell::Kind::Empty : SheetCell::Kind::Text;
        return cell;
    }

    ZipArchive& archive_;
    const SheetLimits& limits_;
    std::string sheetPart_, sharedStringsPart_, stylesPart_;
    bool date1904_ = false;
};

}  // namespace

SheetRead readFirstSheet(std::string_view bytes, const SheetLimits& limits) {
    SheetRead out;
    // Checked before the archive is opened, so that a file that is too large costs no unpacking.
    if (bytes.size() > limits.archiveBytes) {
        out.error = "файл больше " + std::to_string(limits.archiveBytes / (1024 * 1024)) +
                    " МиБ: это не таблица измерений";
        return out;
    }
    std::string error;
    const std::unique_ptr<ZipArchive> archive =
        ZipArchive::open(bytes, limits.unpackedBytes, error);
    if (!archive) {
        out.error = std::move(error);
        return out;
    }
    // The archive and the limits are held by reference and live until this call returns; the
    // result owns its texts and does not point into the file's bytes.
    return WorkbookReader(*archive, limits).read();
}

}  // namespace offdesign::xlsx
