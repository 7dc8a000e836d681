#include "files/platform.h"

namespace offdesign::files::platform {

// No proc file system: a descriptor link there is a plain symbolic link, followed as any other.
bool onProcFileSystem(const std::filesystem::path&) { return false; }

}  // namespace offdesign::files::platform
