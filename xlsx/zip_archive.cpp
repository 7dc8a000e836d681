/*
 * Reads parts of a zip archive held in memory through the libzip function table. open wraps the
 * caller's bytes as a libzip source and puts the opened archive into a Handle, whose destructor
 * discards it. read finds a part by name, unpacks it through one fixed buffer and passes each
 * chunk to consume, after checking it against the part's limit and against remaining_, which all
 * reads of one archive share. libzip's error codes become Russian reasons in reasonOf.
 */
#include "xlsx/zip_archive.h"

#include <array>

#include "xlsx/workbook_libraries.h"

namespace offdesign::xlsx {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// Rounds down to whole mebibytes: 1572864 bytes, one and a half, are shown as 1.
std::string mebibytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " МиБ"; }

// libzip's own texts are English: the reasons a user can act on get words of their own.
std::string reasonOf(const ZipLibrary& zip, int zipError) {
    switch (zipError) {
        case ZIP_ER_NOZIP:
            return "это не файл xlsx (не архив zip); файл .xls или .ods сохраните в электронной "
                   "таблице как «Книга Excel (.xlsx)»";
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
        case ZIP_ER_ENCRNOTSUPP:
            return "файл зашифрован: сохраните его без пароля";
        case ZIP_ER_COMPNOTSUPP:
            return "части файла сжаты неизвестным способом";
        case ZIP_ER_CRC:
            return "файл повреждён: не совпала контрольная сумма сжатых данных";
        case ZIP_ER_MEMORY:
            return "недостаточно памяти";
        default: {
            zip_error_t error;
            // The text may belong to the error object, so it is copied into reason before
            // zip_error_fini releases it.
            zip.zip_error_init_with_code(&error, zipError);
            std::string reason =
                "файл повреждён (" + std::string(zip.zip_error_strerror(&error)) + ")";
            zip.zip_error_fini(&error);
            return reason;
        }
    }
}

}  // namespace

// zip_discard closes the archive without writing anything back, and frees the source the archive
// took over.
struct ZipArchive::Handle {
    const ZipLibrary& zip;
    zip_t* archive = nullptr;
    ~Handle() {
        if (archive != nullptr) zip.zip_discard(archive);
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle, std::size_t budget)
    : handle_(std::move(handle)), budget_(budget), remaining_(budget) {}

// Defaulted here and not in the header, because unique_ptr needs the complete Handle to delete it.
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::open(std::string_view bytes, std::size_t unpackedBudget,
                                             std::string& error) {
    const ZipLibrary* library = zipLibrary(error);
    if (library == nullptr) return nullptr;
    const ZipLibrary& zip = *library;
    zip_error_t zipError;
    zip.zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* source = zip.zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (source == nullptr) {
        error = reasonOf(zip, zip.zip_error_code_zip(&zipError));
        zip.zip_error_fini(&zipError);
        return nullptr;
    }
    zip_t* archive = zip.zip_open_from_source(source, ZIP_RDONLY, &zipError);
    if (archive == nullptr) {
        // A failed open leaves the source with the caller. After a successful one the archive owns
        // it, and freeing it separately would release it twice.
        zip.zip_source_free(source);
        const int code = zip.zip_error_code_zip(&zipError);
        // An archive's beginning without its end: a file cut short (a copy or a download that
        // stopped), not another kind of file.
        error = code == ZIP_ER_NOZIP && bytes.starts_with("PK\x03\x04")
                    ? "файл обрезан или повреждён: у архива нет оглавления (скопируйте файл "
                      "заново)"
                    : reasonOf(zip, code);
        zip.zip_error_fini(&zipError);
        return nullptr;
    }
    zip.zip_error_fini(&zipError);
    std::unique_ptr<Handle> handle(new Handle{zip, archive});
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(handle), unpackedBudget));
}

bool ZipArchive::has(const std::string& name) const {
    return handle_->zip.zip_name_locate(handle_->archive, name.c_str(),
                                        ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS) >= 0;
}

std::optional<std::string> ZipArchive::read(const std::string& name, std::size_t partLimit,
                                            const std::function<bool(std::string_view)>& consume) {
    const ZipLibrary& zip = handle_->zip;
    const zip_int64_t index =
        zip.zip_name_locate(handle_->archive, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (index < 0) return "в файле нет части «" + name + "»";
    zip_file_t* file = zip.zip_fopen_index(handle_->archive, static_cast<zip_uint64_t>(index), 0);
    // An error in opening a part is recorded on the archive, one in reading it on the file; the
    // latter has to be fetched before zip_fclose.
    if (file == nullptr) {
        return "часть «" + name +
               "»: " + reasonOf(zip, zip.zip_error_code_zip(zip.zip_get_error(handle_->archive)));
    }
    std::optional<std::string> failure;
    std::array<char, kChunkBytes> chunk{};
    std::size_t unpacked = 0;
    for (;;) {
        const zip_int64_t got = zip.zip_fread(file, chunk.data(), chunk.size());
        if (got < 0) {
            failure = "часть «" + name +
                      "»: " + reasonOf(zip, zip.zip_error_code_zip(zip.zip_file_get_error(file)));
            break;
        }
        if (got == 0) break;
        const auto size = static_cast<std::size_t>(got);
        unpacked += size;
        // Checked before consume, so the chunk that crosses the limit is not delivered. With a
        // limit of 100000 and full chunks, the first 65536 bytes pass and the second chunk,
        // raising the sum to 131072, is refused. consume has seen the first by then: a returned
        // reason means that its data is partial.
        if (unpacked > partLimit) {
            failure = "часть «" + name + "» распаковывается больше чем в " + mebibytes(partLimit) +
                      ": это не таблица измерений";
            break;
        }
        if (size > remaining_) {
            failure = "части файла распаковываются вместе больше чем в " + mebibytes(budget_) +
                      ": это не таблица измерений";
            break;
        }
        // Not given back when the part ends, so reading a part twice is charged twice. The check
        // above keeps this unsigned subtraction from wrapping.
        remaining_ -= size;
        // An early stop by consume is no failure: the result stays empty, as after a full read.
        if (!consume(std::string_view(chunk.data(), size))) break;
    }
    zip.zip_fclose(file);
    return failure;
}

}  // namespace offdesign::xlsx
