/*
 * A workbook is first laid out as a list of named parts, and libzip then packs that list into a
 * string of bytes, so a caller can alter, add or drop parts between the two steps or do both in
 * one call. Nothing is written to disk and no state is kept between calls. The XML fragments are
 * pasted in as given, neither escaped nor checked, so malformed XML reaches the archive unchanged.
 */
#pragma once
// Zip archives made in memory for the tests and the fuzz target of the .xlsx reader, with
// libzip, and the smallest workbook around a worksheet's XML.

#include <zip.h>

#include <cstdio>
#include <string>
#include <vector>

namespace offdesign::test {

struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = false;  // without compression
};

// The archive's bytes; empty when libzip failed (no memory).
inline std::string zipArchive(const std::vector<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (buffer == nullptr) return {};
    // A second reference: the archive takes over one when it opens and drops it on closing or
    // discarding. Without this one the buffer would be gone before its bytes are read back below.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    if (archive == nullptr) {
        zip_source_free(buffer);
        return {};
    }
    for (const ZipEntry& entry : entries) {
        // The final 0 leaves the memory with the caller. libzip reads it only in zip_close, so the
        // entries must stay alive and unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry: two entries named "a"
        // leave one, with the later data.
        const zip_int64_t index = data ? zip_file_add(archive, entry.name.c_str(), data,
                                                      ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                                       : -1;
        // Only a successful zip_file_add takes over the data source, so here it is still ours to
        // free; it may also be null, which zip_source_free accepts.
        if (index < 0) {
            zip_source_free(data);
            zip_discard(archive);
            zip_source_free(buffer);
            return {};
        }
        if (entry.stored) {
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    // The archive is written into the buffer here. A failed close leaves the archive open, so it
    // still has to be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        return {};
    }
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        // The position at the end gives the size, and the read then starts again from the
        // beginning.
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        // A short read gives an empty string, not a truncated archive.
        if (zip_source_read(buffer, bytes.data(), bytes.size()) !=
            static_cast<zip_int64_t>(bytes.size())) {
            bytes.clear();
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

inline constexpr const char* kSpreadsheetNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The parts every workbook has, around the first sheet's XML and, when given, the shared strings
// and the styles.
inline std::vector<ZipEntry> workbookEntries(const std::string& sheet,
                                             const std::string& sharedStrings = {},
                                             const std::string& styles = {},
                                             const std::string& workbookProperties = {}) {
    const std::string relationship =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string links =
        "<?xml version=\"1.0\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        relationship + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // The link and the part it points to are added under the same condition, here and below, so no
    // link is left without its target.
    if (!sharedStrings.empty()) {
        links += "<Relationship Id=\"rId2\" Type=\"" + relationship +
                 "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    }
    if (!styles.empty()) {
        links += "<Relationship Id=\"rId3\" Type=\"" + relationship +
                 "/styles\" Target=\"styles.xml\"/>";
    }
    links += "</Relationships>";
    // The sheet's r:id in xl/workbook.xml must match the worksheet link's rId1. The rId1 in
    // _rels/.rels is separate, as ids are local to each relationships part.
    std::vector<ZipEntry> entries = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             relationship + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kSpreadsheetNamespace +
             "\" xmlns:r=\"" + relationship + "\">" + workbookProperties +
             "<sheets><sheet name=\"Измерения\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", links},
        {"xl/worksheets/sheet1.xml", std::string("<?xml version=\"1.0\"?><worksheet xmlns=\"") +
                                         kSpreadsheetNamespace + "\"><sheetData>" + sheet +
                                         "</sheetData></worksheet>"},
    };
    if (!sharedStrings.empty()) {
        entries.push_back(
            {"xl/sharedStrings.xml", std::string("<?xml version=\"1.0\"?><sst xmlns=\"") +
                                         kSpreadsheetNamespace + "\">" + sharedStrings + "</sst>"});
    }
    if (!styles.empty()) {
        entries.push_back(
            {"xl/styles.xml", std::string("<?xml version=\"1.0\"?><styleSheet xmlns=\"") +
                                  kSpreadsheetNamespace + "\">" + styles + "</styleSheet>"});
    }
    return entries;
}

inline std::string workbookArchive(const std::string& sheet, const std::string& sharedStrings = {},
                                   const std::string& styles = {},
                                   const std::string& workbookProperties = {}) {
    return zipArchive(workbookEntries(sheet, sharedStrings, styles, workbookProperties));
}

}  // namespace offdesign::test
