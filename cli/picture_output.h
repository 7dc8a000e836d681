#pragma once
// The pictures of offdesign-cli --svg, written into a folder.

#include <string>
#include <vector>

#include "charts/svg_pictures.h"

namespace offdesign::cli {

// Writes every picture into `folder` under its own file name, each as every file of the tool is
// written (files::writeFileAtomically); the folder is made, with its parents, if it is missing.
// Stops at the first failure and says it on standard error ("Не удалось создать папку «…»: …" or
// the file's own message). True when all are written.
bool writePictures(const std::string& folder, const std::vector<SvgPicture>& pictures);

}  // namespace offdesign::cli
