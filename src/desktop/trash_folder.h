// SPDX-License-Identifier: GPL-3.0-or-later
// The move into the home trash ($XDG_DATA_HOME/Trash, the freedesktop layout), done by the
// program itself so that it can tell why the trash could not take something:
// - only the home trash is used, and only for what lies on its file system (a rename reaches
//   it); another disk has no trash here;
// - a trash folder, files/ or info/ that is missing is made (0700); one that is there keeps
//   its mode and owner;
// - a trash that is a file, a dangling link, or not writable is broken, and so told;
// - at most kTrashNamesTried names are tried; an info file is made first (exclusively) and
//   the entry then renamed without replacing anything;
// - a full disk leaves nothing behind: no empty info file, no folder made for the attempt.
#pragma once

#include <string>

namespace desktop {

inline constexpr int kTrashNamesTried = 1000;

enum class TrashFault {
    None,        // in the trash
    NoTrash,     // the entry is on a disk without a trash (or there is no home)
    Broken,      // the trash is there but cannot take it: `place` and `broken` say why
    DiskFull,    // no space (or quota) left on the disk of the trash: `place` is its mount point
    MoveFailed,  // the entry itself could not be moved (missing, no permission): `reason`
};

enum class TrashBreak {
    None,
    NotAFolder,    // `place` is a file (or another non-folder)
    DanglingLink,  // `place` is a link to nothing
    NotWritable,   // `place` cannot be written to
    NoFreeName,    // every name tried is taken
    Failed,        // any other error: `reason`
};

struct TrashOutcome {
    TrashFault fault = TrashFault::None;
    TrashBreak broken = TrashBreak::None;
    std::string place;    // the folder or file of the trash that is at fault
    std::string reason;   // the system's words for the error, where there was one
    std::string inTrash;  // where the entry is now, when it went to the trash
    bool Trashed() const { return fault == TrashFault::None; }
};

// The home trash folder: $XDG_DATA_HOME/Trash (~/.local/share/Trash); empty without a home.
std::string HomeTrashFolder();

// Moves the entry at the Linux path (a link itself, never what it points to) into the home
// trash; on any fault the entry stays where it was and the trash as it was.
TrashOutcome TrashEntry(const std::string& path);

// The mount point of the file system that holds `path` (or its nearest existing folder).
std::string MountPointOf(const std::string& path);

}  // namespace desktop
