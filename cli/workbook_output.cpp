/*
 * Passes a composed workbook's bytes on to a stream or an atomically replaced file and returns any
 * failure as text.
 */
#include "cli/workbook_output.h"

#include "cli/output_target.h"
#include "files/text_file_io.h"

namespace offdesign::cli {

std::optional<std::string> writeWorkbook(const std::string& name,
                                         const xlsx::WorkbookBytes& workbook) {
    // Returning before the target is looked at leaves an existing file as it was when composing
    // failed.
    if (workbook.error) return workbook.error;
    const OutputTarget target = outputTarget(name);
    if (target.kind != OutputTarget::Kind::File) return writeToStream(target, workbook.bytes);
    return files::writeFileAtomically(files::withForcedExtension(name, ".xlsx"), workbook.bytes);
}

}  // namespace offdesign::cli
