#pragma once
// The document's input data file to where -o names: a file saved as the window saves it, or a
// stream (standard output, a device, a FIFO) written in place.

#include <optional>
#include <string>

#include "session/document.h"

namespace offdesign::cli {

// The whole message of a failure, or nothing. A saved file becomes the document's file.
std::optional<std::string> writeInputDataFile(Document& document, const std::string& name);

}  // namespace offdesign::cli
