#pragma once
// Where --format xlsx writes its workbook: the file named by -o, ".xlsx" forced and replaced only
// once the new one is whole, or in place onto standard output ("-o -"), a FIFO or a device, as
// output_target.h sends a command's file.

#include <optional>
#include <string>

#include "xlsx/xlsx_writer.h"

namespace offdesign::cli {

// The workbook's composing failure, or writing's ("Не удалось записать файл «…»: …."), or
// nothing when it is written.
std::optional<std::string> writeWorkbook(const std::string& name,
                                         const xlsx::WorkbookBytes& workbook);

}  // namespace offdesign::cli
