// The workbook functions of a build without libxlsxwriter, libzip and expat (WebAssembly): every
// workbook is refused, saying why, so that the callers need no build of their own.

#include "xlsx/sheet_reader.h"
#include "xlsx/xlsx_writer.h"

namespace offdesign::xlsx {
namespace {

constexpr const char* kUnavailable = "книги Excel (xlsx) в этой сборке программы недоступны";

}  // namespace

WorkbookBytes workbookOfTexts(const std::vector<WorksheetOfTexts>&) {
    return {{}, std::string("Не удалось составить файл xlsx: ") + kUnavailable + "."};
}

SheetRead readFirstSheet(std::string_view, const SheetLimits&) { return {{}, kUnavailable}; }

}  // namespace offdesign::xlsx
