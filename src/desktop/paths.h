// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own paths and the mapping of its Windows-style paths onto Linux.
//
// The program builds paths with backslashes ("a:\install.sys", ProgramFolder() + "logoepa\");
// MapPath turns them into Linux paths at the last moment:
// - a leading "A:" or "a:" is the drive A: folder, $QUINTREL_DRIVE_A, by default
//   $XDG_DATA_HOME/quintrel/drive-a (XDG_DATA_HOME defaults to ~/.local/share); any other
//   drive letter maps below a folder that never exists, so operations on it fail;
// - every "\" becomes "/";
// - a component that does not exist under its exact name is the existing entry whose name
//   differs from it only in case;
// - a name ending in ".lnk" ends in ".desktop" instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// The program folder, ending in "/": the folder of the running executable, or the user's own
// program folder once SetUserProgramFolder named one (an installed program).
std::string ProgramFolder();
// The folder of the running executable (or of the program file the tests set), ending in "/".
std::string ExecutableFolder();
// Makes `folder` the program folder; "" makes it the executable's folder again. Setting the
// program file or folder also undoes it.
void SetUserProgramFolder(const std::string& folder);
// The running executable's full path (Argument(0)).
std::string ProgramFile();
// Tests: make the program file (and so the program folder) another path; "" restores.
void SetProgramFile(const std::string& path);
// Tests: the same, given the folder (with or without a trailing separator); "" restores.
void SetProgramFolder(const std::string& folder);

// The command line: argv[1..] become Argument(1..); argv[0] is not used.
void SetArguments(int argc, const char* const* argv);
// The same, given Argument(1), Argument(2), ...
void SetArguments(const std::vector<std::string>& params);
int ArgumentCount();
// 0 is the executable's path; a number without an argument gives "".
std::string Argument(int index);

// Both "/" and "\" separate; "X:" at the start is a drive.
std::string ExtractFilePath(const std::string& path);               // up to and with the last separator
std::string ExtractFileName(const std::string& path);               // after the last separator
std::string IncludeTrailingPathDelimiter(const std::string& path);  // adds "/" if missing
std::string ExcludeTrailingPathDelimiter(const std::string& path);  // drops one "/" or "\"

// The Linux path for a path the program built.
std::string MapPath(const std::string& programPath);
// The folder that is drive A:.
std::string DriveAFolder();

// The user's home: $HOME, else the account's home folder; empty when neither is known.
std::string HomeFolder();
// An XDG base folder: $variable when it holds an absolute path, else home/fallback; no
// trailing slash; empty without a home (nothing of the desktop's is then written anywhere).
std::string UserXdgFolder(const char* variable, const char* fallback);
// The same for the program's own files (settings, drive A:): without a home, a folder below
// /proc that can never be made, so nothing is read from or written to a shared folder.
std::string XdgFolder(const char* variable, const char* fallback);

// Name comparison without regard to case (Unicode-aware beyond ASCII).
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerCase(std::string_view text);

}  // namespace desktop
