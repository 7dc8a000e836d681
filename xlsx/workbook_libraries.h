#pragma once
// libxlsxwriter and libzip, loaded the first time a workbook is written or read. Linked, they
// (and OpenSSL's libcrypto, which libxlsxwriter needs) are loaded and relocated at the start of
// every program that has the tables in it: two thirds of what `offdesign-cli --version` executes
// and a tenth of a whole calculation, paid by every run for the few that touch a workbook.
// Internal to the xlsx library; expat, small and needed by no one else, stays linked.

#include <xlsxwriter.h>
#include <zip.h>

#include <string>

namespace offdesign::xlsx {

// The functions the writer calls, by their C names.
struct XlsxWriterLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_validate_sheet_name) workbook_validate_sheet_name = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
};

// The functions the archive reader calls, by their C names.
struct ZipLibrary {
    decltype(&::zip_source_buffer_create) zip_source_buffer_create = nullptr;
    decltype(&::zip_source_free) zip_source_free = nullptr;
    decltype(&::zip_open_from_source) zip_open_from_source = nullptr;
    decltype(&::zip_discard) zip_discard = nullptr;
    decltype(&::zip_name_locate) zip_name_locate = nullptr;
    decltype(&::zip_fopen_index) zip_fopen_index = nullptr;
    decltype(&::zip_fread) zip_fread = nullptr;
    decltype(&::zip_fclose) zip_fclose = nullptr;
    decltype(&::zip_get_error) zip_get_error = nullptr;
    decltype(&::zip_file_get_error) zip_file_get_error = nullptr;
    decltype(&::zip_error_init) zip_error_init = nullptr;
    decltype(&::zip_error_init_with_code) zip_error_init_with_code = nullptr;
    decltype(&::zip_error_code_zip) zip_error_code_zip = nullptr;
    decltype(&::zip_error_strerror) zip_error_strerror = nullptr;
    decltype(&::zip_error_fini) zip_error_fini = nullptr;
};

// The library, loaded on the first call and kept; nothing, with `error` set to the Russian
// reason (which library could not be loaded, and why), when it is missing or lacks a function.
const XlsxWriterLibrary* xlsxWriterLibrary(std::string& error);
const ZipLibrary* zipLibrary(std::string& error);

}  // namespace offdesign::xlsx
