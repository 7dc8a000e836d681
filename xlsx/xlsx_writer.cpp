/*
 * Turns tables of texts into the bytes of an .xlsx workbook by letting libxlsxwriter write a file
 * in a temporary folder and reading that file back. workbookOfTexts first secures the library, the
 * numeric locale and the folder, then opens the workbook and has writeSheet fill one worksheet per
 * table. The first failing sheet ends the loop, yet the workbook is still closed. A failure comes
 * back as a sentence in error with bytes empty.
 */
#include "xlsx/xlsx_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "files/system_error_text.h"
#include "input/number_text.h"
#include "xlsx/c_numeric_locale.h"
#include "xlsx/workbook_libraries.h"

namespace offdesign::xlsx {
namespace {

// Column widths in characters of the default font: a name of the results sheets fits whole, a
// long warning text does not widen its column beyond a screen.
constexpr double kLeastWidth = 6;
constexpr double kGreatestWidth = 60;

// Code points, not bytes: Cyrillic takes two bytes a letter in UTF-8.
std::size_t characterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so the other bytes number one per code
    // point: "Да" is D0 94 D0 B0, of which the two D0 are counted, giving 2.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// XML 1.0 has no place for the C0 control characters but tab and line feed.
std::string cellText(std::string_view text) {
    std::string out(trimBlanks(text));
    for (char& c : out) {
        // The cast matters where char is signed: a Cyrillic lead byte such as 0xD0 would be
        // negative, compare below 0x20 and turn into a space. A carriage return is replaced too.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') c = ' ';
    }
    return out;
}

std::string failure(std::string_view reason) {
    return "Не удалось составить файл xlsx: " + std::string(reason) + ".";
}

std::string libraryFailure(const XlsxWriterLibrary& lxw, lxw_error error) {
    return failure("ошибка библиотеки xlsxwriter № " + std::to_string(static_cast<int>(error)) +
                   " (" + lxw.lxw_strerror(error) + ")");
}

// A folder of our own for the library's file and its temporaries: the library writes to a file
// name only, and a private folder leaves no name in the shared temporary folder to race for.
class PrivateFolder {
  public:
    PrivateFolder() {
        std::error_code ignored;
        std::string pattern =
            (std::filesystem::temp_directory_path(ignored) / "offdesign-xlsx-XXXXXX").string();
        // mkdtemp fills in the six X in place and creates the folder for its owner alone. On
        // failure path_ stays empty, which is what the caller tests, and errno is saved before
        // another call can change it.
        if (mkdtemp(pattern.data()) == nullptr) {
            error_ = errno;
            return;
        }
        path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the folder while the other object still used it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    int error() const { return error_; }

  private:
    std::filesystem::path path_;
    int error_ = 0;
};

lxw_error writeSheet(const XlsxWriterLibrary& lxw, lxw_workbook* workbook,
                     const WorksheetOfTexts& sheet, lxw_format* heading) {
    // Asked first to get a specific code, such as for a name too long or already taken; a null
    // worksheet after that is reported as lack of memory.
    if (const lxw_error invalid = lxw.workbook_validate_sheet_name(workbook, sheet.name.c_str())) {
        return invalid;
    }
    lxw_worksheet* worksheet = lxw.workbook_add_worksheet(workbook, sheet.name.c_str());
    if (worksheet == nullptr) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    const TextGrid& table = *sheet.table;
    // Going down each column gives its width as soon as it is finished. The library accepts this
    // order because constant_memory stays zero in the options; in that mode rows have to be
    // written from top to bottom.
    for (int column = 0; column < table.columnCount(); ++column) {
        std::size_t widest = 0;
        for (int row = 0; row < table.rowCount(); ++row) {
            const std::string text = cellText(table.cell(column, row));
            widest = std::max(widest, characterCount(text));
            if (text.empty()) continue;
            const auto r = static_cast<lxw_row_t>(row);
            const auto c = static_cast<lxw_col_t>(column);
            // The heading row is never parsed, so a heading such as "2024" stays text and gets the
            // bold format.
            const std::optional<double> number = row > 0 ? parseReal(text) : std::nullopt;
            const lxw_error written =
                number ? lxw.worksheet_write_number(worksheet, r, c, *number, nullptr)
                       : lxw.worksheet_write_string(worksheet, r, c, text.c_str(),
                                                    row == 0 ? heading : nullptr);
            if (written != LXW_NO_ERROR) return written;
        }
        // Two characters of margin are added before clamping: a longest text of 10 gives 12, an
        // empty column gives 2 and so 6, a text of 100 gives 102 and so 60.
        const double width =
            std::clamp(static_cast<double>(widest) + 2, kLeastWidth, kGreatestWidth);
        const auto c = static_cast<lxw_col_t>(column);
        if (const lxw_error set = lxw.worksheet_set_column(worksheet, c, c, width, nullptr)) {
            return set;
        }
    }
    lxw.worksheet_freeze_panes(worksheet, 1, static_cast<lxw_col_t>(sheet.frozenColumns));
    return LXW_NO_ERROR;
}

}  // namespace

WorkbookBytes workbookOfTexts(const std::vector<WorksheetOfTexts>& sheets) {
    WorkbookBytes out;
    std::string notLoaded;
    const XlsxWriterLibrary* library = xlsxWriterLibrary(notLoaded);
    if (library == nullptr) {
        out.error = failure(notLoaded);
        return out;
    }
    const XlsxWriterLibrary& lxw = *library;
    // Stays in scope until the return, so it spans both the cell writes and workbook_close.
    const CNumericLocale numbers;
    if (!numbers.active()) {
        out.error = failure("недостаточно памяти");
        return out;
    }
    // Declared before the input stream and so destroyed after it: the file is closed before its
    // folder is removed.
    const PrivateFolder folder;
    if (folder.path().empty()) {
        out.error = failure("не удалось создать временную папку: " +
                            files::systemErrorText(folder.error()));
        return out;
    }
    const std::string file = (folder.path() / "tables.xlsx").string();
    std::string tmpdir = folder.path().string();
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook* workbook = lxw.workbook_new_opt(file.c_str(), &options);
    if (workbook == nullptr) {
        out.error = failure("недостаточно памяти");
        return out;
    }
    lxw_format* heading = lxw.workbook_add_format(workbook);
    lxw.format_set_bold(heading);
    lxw_error error = LXW_NO_ERROR;
    for (const WorksheetOfTexts& sheet : sheets) {
        error = writeSheet(lxw, workbook, sheet, heading);
        if (error != LXW_NO_ERROR) break;
    }
    // Closing writes the file, and frees the workbook whatever happened before.
    const lxw_error closed = lxw.workbook_close(workbook);
    // A sheet's error came first and takes precedence over what closing reports.
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) {
        out.error = libraryFailure(lxw, error);
        return out;
    }
    std::ifstream written(file, std::ios::binary);
    out.bytes.assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly and leave its state alone, so this catches a
    // file that did not open: failbit is then set without eofbit.
    if (!written.good() && !written.eof()) {
        out.bytes.clear();
        out.error = failure("не удалось прочитать составленный файл");
    } else if (out.bytes.empty()) {
        out.error = failure("составленный файл пуст");
    }
    return out;
}

}  // namespace offdesign::xlsx
