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

#include <string>

namespace desktop {

inline constexpr const char* kVersionStamp = ".version";

// The installed read-only files for an executable in `executableFolder`: that folder itself when
// it holds lang/ (a program folder), else <prefix>/share/quintrel/ for <prefix>/bin/; empty when
// neither is there. Ends in "/".
std::string InstalledFilesFolder(const std::string& executableFolder);

// $XDG_DATA_HOME/quintrel/ (~/.local/share/quintrel/).
std::string UserProgramFolder();

// Whether dotted version `a` ("1.2.0.1") is newer than `b`; a missing part counts as 0, and
// anything is newer than an empty or unreadable version.
bool IsNewerVersion(const std::string& a, const std::string& b);

// Makes `user` a program folder from `installed` as described above, for the program of
// `version`. False with the reason in `error` when it cannot; what was copied stays.
bool FillUserProgramFolder(const std::string& installed, const std::string& user, const std::string& version,
                           std::string& error);

// At start-up: where the executable's folder is not a writable program folder, fills the
// user's own and makes it the program folder (see SetUserProgramFolder). Throws
// std::runtime_error naming the folder and the reason when it cannot be made.
void UseUserProgramFolderWhereNeeded(const std::string& version);

}  // namespace desktop
