/*
 * Opens two shared libraries at run time and hands out tables of typed function pointers into
 * them. Each accessor runs load once through a function-local static; load opens the library and
 * passes the handle to a binder, which fills the table symbol by symbol. A table is published only
 * when every symbol was found, so a non-null pointer from an accessor means that each member can
 * be called. The outcome, good or bad, is kept for the run, and a failed load is not tried again.
 */
#include "xlsx/workbook_libraries.h"

#include <dlfcn.h>

#include <cstring>
#include <optional>

namespace offdesign::xlsx {
namespace {

// Either a complete table with an empty error, or no table and the reason.
template <typename Library>
struct Loaded {
    std::optional<Library> library;
    std::string error;
};

// Binds `function` to the library's symbol of that name; false when it has none.
template <typename Function>
bool bind(void* handle, const char* name, Function& function) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) return false;
    static_assert(sizeof function == sizeof symbol);
    // Copying the bytes avoids a cast from an object pointer to a function pointer, which C++
    // supports only conditionally.
    std::memcpy(&function, &symbol, sizeof function);
    return true;
}

std::string notLoaded(const char* soname, const char* package, const char* why) {
    return std::string("не загружена библиотека ") + soname + " (пакет " + package +
           "): " + (why != nullptr ? why : "причина неизвестна");
}

// Opens the library by its soname, as the dynamic linker would have at the start; it stays
// loaded for the rest of the run.
template <typename Library, typename Binder>
Loaded<Library> load(const char* soname, const char* package, Binder bindAll) {
    Loaded<Library> loaded;
    // RTLD_NOW resolves the library's own undefined symbols here, so a missing one is reported as
    // a load error and not in the middle of a later call.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        loaded.error = notLoaded(soname, package, dlerror());
        return loaded;
    }
    Library library;
    if (const char* missing = bindAll(handle, library)) {
        loaded.error = notLoaded(soname, package, (std::string("нет функции ") + missing).c_str());
        return loaded;
    }
    loaded.library = library;
    return loaded;
}

// Each binds one function of the same name, and returns the name of the first one missing.
#define OFFDESIGN_BIND(function) \
    if (!bind(handle, #function, library.function)) return #function

const char* bindXlsxWriter(void* handle, XlsxWriterLibrary& library) {
    OFFDESIGN_BIND(workbook_new_opt);
    OFFDESIGN_BIND(workbook_add_format);
    OFFDESIGN_BIND(workbook_add_worksheet);
    OFFDESIGN_BIND(workbook_validate_sheet_name);
    OFFDESIGN_BIND(workbook_close);
    OFFDESIGN_BIND(format_set_bold);
    OFFDESIGN_BIND(worksheet_write_number);
    OFFDESIGN_BIND(worksheet_write_string);
    OFFDESIGN_BIND(worksheet_set_column);
    OFFDESIGN_BIND(worksheet_freeze_panes);
    OFFDESIGN_BIND(lxw_strerror);
    return nullptr;
}

const char* bindZip(void* handle, ZipLibrary& library) {
    OFFDESIGN_BIND(zip_source_buffer_create);
    OFFDESIGN_BIND(zip_source_free);
    OFFDESIGN_BIND(zip_open_from_source);
    OFFDESIGN_BIND(zip_discard);
    OFFDESIGN_BIND(zip_name_locate);
    OFFDESIGN_BIND(zip_fopen_index);
    OFFDESIGN_BIND(zip_fread);
    OFFDESIGN_BIND(zip_fclose);
    OFFDESIGN_BIND(zip_get_error);
    OFFDESIGN_BIND(zip_file_get_error);
    OFFDESIGN_BIND(zip_error_init);
    OFFDESIGN_BIND(zip_error_init_with_code);
    OFFDESIGN_BIND(zip_error_code_zip);
    OFFDESIGN_BIND(zip_error_strerror);
    OFFDESIGN_BIND(zip_error_fini);
    return nullptr;
}

#undef OFFDESIGN_BIND

}  // namespace

const XlsxWriterLibrary* xlsxWriterLibrary(std::string& error) {
    // Initialisation of a local static is thread-safe: concurrent first callers wait for a single
    // load.
    static const Loaded<XlsxWriterLibrary> loaded =
        load<XlsxWriterLibrary>(OFFDESIGN_XLSXWRITER_SONAME, "libxlsxwriter4", bindXlsxWriter);
    // On success error keeps what the caller had in it, so the outcome is told by the returned
    // pointer.
    if (!loaded.library) error = loaded.error;
    return loaded.library ? &*loaded.library : nullptr;
}

const ZipLibrary* zipLibrary(std::string& error) {
    static const Loaded<ZipLibrary> loaded =
        load<ZipLibrary>(OFFDESIGN_LIBZIP_SONAME, "libzip4", bindZip);
    if (!loaded.library) error = loaded.error;
    return loaded.library ? &*loaded.library : nullptr;
}

}  // namespace offdesign::xlsx
