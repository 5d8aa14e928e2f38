// SPDX-License-Identifier: GPL-3.0-or-later
// The safety table (safety.<language>.lang): what the program says when the trash, the disk or
// its own folder lets it down, and when a picture cannot be read whole. Line numbers from 1;
// "%1", "%2" and "%3" in a line are filled in by SafetyText.
#pragma once

#include <string>
#include <vector>

#include "desktop/trash_folder.h"
#include "desktop/user_program_folder.h"

namespace shell {

constexpr int kSafetyTableLines = 18;
constexpr int kSafetyTableBuffer = 800;

constexpr int kLineTrashNotAFolder = 1;    // %1 the entry, %2 the trash folder
constexpr int kLineTrashDanglingLink = 2;  // %1 the entry, %2 the link
constexpr int kLineTrashNotWritable = 3;   // %1 the entry, %2 the folder
constexpr int kLineTrashNoFreeName = 4;    // %1 the entry, %2 files/
constexpr int kLineTrashFailed = 5;        // %1 the entry, %2 the folder, %3 the system's words
constexpr int kLineTrashDiskFull = 6;      // %1 the entry, %2 the disk's mount point
constexpr int kLineDeleteForGood = 7;      // the question that follows lines 1 to 6
constexpr int kLineTrashMoveFailed = 8;    // %1 the entry, %3 the system's words
constexpr int kLineNoHome = 9;
constexpr int kLineFolderNotOwned = 10;      // %1 the program folder
constexpr int kLineFolderOthersWrite = 11;   // %1 the program folder
constexpr int kLineFolderDiskFull = 12;      // %1 the program folder, %2 the disk
constexpr int kLineFolderFailed = 13;        // %1 the program folder, %2 the installed files, %3 why
constexpr int kLineFolderIsAFile = 14;       // %1 the program folder
constexpr int kLineFolderDanglingLink = 15;  // %1 the program folder
constexpr int kLinePictureDamaged = 18;      // a reader's warning of corrupt or missing data

// Line `line` of the table in `langCode` with %1..%3 replaced by `fill`. The table is read from
// the program folder, else from the installed files (before the program folder is set up).
std::string SafetyText(const std::string& langCode, int line, const std::vector<std::string>& fill = {});

// What the library says when the trash did not take `entry` (a Linux path), with the question
// whether to delete it for good where that is what is left; `ask` tells whether to ask.
std::string TrashFaultText(const std::string& langCode, const std::string& entry, const desktop::TrashOutcome& outcome,
                           bool& ask);

// What the start says when the user's program folder cannot be used.
std::string ProgramFolderErrorText(const std::string& langCode, const desktop::ProgramFolderError& error);

}  // namespace shell
