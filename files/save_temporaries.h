#pragma once
// The temporary files of an atomic save: ".<name>.tmp-<pid>-<number>" beside the file saved.
//
// A save that is killed between creating its temporary and renaming it leaves the temporary
// behind. Hidden, it is easily missed, and no later save of the same name would find it under
// its random number; so every successful save sweeps its folder of the temporaries whose writer
// has ended.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace offdesign::files {

// ".<file name>.tmp-<pid of this process>-<number>" in the folder of `target`.
std::filesystem::path temporaryNameBeside(const std::filesystem::path& target,
                                          unsigned long number);

// The writer's process id when `fileName` (no folder) is a name temporaryNameBeside gives: a
// dot, a name of at least one character, ".tmp-", a process id above 0 and a number, both in
// decimal digits only. Nothing for every other name.
std::optional<pid_t> writerOfTemporary(std::string_view fileName);

// Removes from `folder` the regular files named as temporaries whose writer no longer runs.
// A file whose process id names a running process (this one included, or one of another user)
// is kept, and so are links, folders and every other name. Failures are not reported: the
// sweep only tidies after an earlier save, and the save itself has already succeeded.
void removeTemporariesOfEndedSaves(const std::filesystem::path& folder);

}  // namespace offdesign::files
