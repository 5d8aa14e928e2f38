// SPDX-License-Identifier: GPL-3.0-or-later
// A program folder of the user's own, for an installed program.
//
// The program keeps its library and the toolset's working files in its program folder, so that
// folder must be writable. Where the executable's folder is not a writable program folder (a
// package puts the executable into /usr/bin and its read-only files into /usr/share/quintrel),
// the program folder is $XDG_DATA_HOME/quintrel/, laid out like the installed files:
// - made and filled from the installed files at the first start;
// - the starter library (logoepa/) copied only into a folder that has none: it is the user's;
// - the program's own files copied again when the installed version is newer than the one
//   that filled the folder (the stamp file kVersionStamp);
// - the toolset's working files (dos/pot.txt, dos/boot.log, dos/bios.bin) and whatever else
//   the user put there are never replaced or removed.
// Nothing is ever written into the installed files' folder.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace desktop {

inline constexpr const char* kVersionStamp = ".version";

// The installed read-only files for an executable in `executableFolder`: that folder itself when
// it holds lang/ (a program folder), else <prefix>/share/quintrel/ for <prefix>/bin/; empty when
// neither is there. Ends in "/".
std::string InstalledFilesFolder(const std::string& executableFolder);

// $XDG_DATA_HOME/quintrel/ (~/.local/share/quintrel/); empty without a home (never a shared
// folder in its place).
std::string UserProgramFolder();

// Why the user's program folder cannot be used.
enum class ProgramFolderFault {
    NoHome,        // no home to hold it
    IsAFile,       // something else than a folder is in its place
    DanglingLink,  // a link to nothing is in its place
    NotOwned,      // it belongs to another user
    OthersWrite,   // other users can write to it
    DiskFull,      // the disk filled while it was filled: `other` is the disk's mount point
    Failed,        // anything else: `other` is the installed files' folder, `reason` says why
};

class ProgramFolderError : public std::runtime_error {
public:
    ProgramFolderError(ProgramFolderFault fault, std::string folder, std::string other, std::string reason);
    ProgramFolderFault fault() const { return fault_; }
    const std::string& folder() const { return folder_; }
    const std::string& other() const { return other_; }
    const std::string& reason() const { return reason_; }

private:
    ProgramFolderFault fault_;
    std::string folder_, other_, reason_;
};

// What makes an existing folder unfit to be the user's program folder (a file or a dangling
// link in its place, another owner, writable by others); nothing when it is fit or missing.
std::optional<ProgramFolderFault> UnsafeProgramFolder(const std::string& folder);

// Whether dotted version `a` ("1.2.0.1") is newer than `b`; a missing part counts as 0, and
// anything is newer than an empty or unreadable version.
bool IsNewerVersion(const std::string& a, const std::string& b);

// Makes `user` a program folder from `installed` as described above, for the program of
// `version`. A folder made at the first start is filled beside it and renamed into place when
// whole; so is a missing library. False with the reason in `error` when it cannot; what a
// refresh copied stays, and the stamp is written last so the next start does it again.
bool FillUserProgramFolder(const std::string& installed, const std::string& user, const std::string& version,
                           std::string& error);

// At start-up: where the executable's folder is not a writable program folder, fills the
// user's own and makes it the program folder (see SetUserProgramFolder). Throws
// ProgramFolderError naming the folder and the reason when it cannot be made or is unfit.
void UseUserProgramFolderWhereNeeded(const std::string& version);

}  // namespace desktop
