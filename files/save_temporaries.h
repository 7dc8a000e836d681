#pragma once
// The temporary files of an atomic save: ".offdesign-tmp-<pid>-<16 hex digits>-<name>" beside
// the file saved.
//
// A save that is killed between creating its temporary and renaming it leaves the temporary
// behind. Hidden, it is easily missed, and no later save of the same name would find it under
// its random part; so every successful save sweeps its folder of the temporaries whose writer
// has ended. Only names of this program's own form are swept: the prefix no other program uses,
// a process id and a random part of fixed length. A file another program left (an editor's
// ".notes.txt.tmp-4000000-1") is never touched.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace offdesign::files {

// ".offdesign-tmp-<pid of this process>-<random as 16 hex digits>-<file name>" in the folder of
// `target`. The file name is cut (at a character's boundary) where the whole would exceed the
// 255 bytes a name may hold: the temporary of any name that can be saved can be created.
std::filesystem::path temporaryNameBeside(const std::filesystem::path& target,
                                          std::uint64_t random);

// The writer's process id when `fileName` (no folder) is a name temporaryNameBeside gives: the
// prefix, a process id above 0 in decimal digits, "-", 16 lowercase hex digits, "-" and a name
// of at least one byte. Nothing for every other name.
std::optional<pid_t> writerOfTemporary(std::string_view fileName);

// Removes from `folder` the regular files named as temporaries whose writer no longer runs.
// A file whose process id names a running process (this one included, or one of another user)
// is kept, and so are links, folders and every other name. Failures are not reported: the
// sweep only tidies after an earlier save, and the save itself has already succeeded.
void removeTemporariesOfEndedSaves(const std::filesystem::path& folder);

}  // namespace offdesign::files
