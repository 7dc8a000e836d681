#pragma once
// What the file layer needs of the operating system beyond POSIX: one implementation per kind of
// system (files/platform_linux.cpp, files/platform_portable.cpp), chosen by the build. Only the
// file layer calls it, and only where there is a file system: the page works on bytes.

#include <filesystem>

namespace offdesign::files::platform {

// Whether `folder` (empty: the current folder) lies on Linux's proc file system, whose links
// are the kernel's own; false where there is none.
bool onProcFileSystem(const std::filesystem::path& folder);

}  // namespace offdesign::files::platform
