/*
 * Asks statfs for the folder's file system type; a failed call, as for a missing folder, gives
 * false.
 */
#include <linux/magic.h>
#include <sys/vfs.h>

#include "files/platform.h"

namespace offdesign::files::platform {

bool onProcFileSystem(const std::filesystem::path& folder) {
    struct statfs system {};
    return ::statfs(folder.empty() ? "." : folder.c_str(), &system) == 0 &&
           system.f_type == PROC_SUPER_MAGIC;
}

}  // namespace offdesign::files::platform
