// SPDX-License-Identifier: GPL-3.0-or-later
// File operations with their Windows meaning, on the program's backslash paths (see MapPath).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// The attribute bits of a found file.
constexpr int kAttrReadOnly = 0x01;
constexpr int kAttrHidden = 0x02;       // names starting with "." (but "." and "..")
constexpr int kAttrSpecialFile = 0x04;  // anything that is neither a file nor a folder
constexpr int kAttrVolumeLabel = 0x08;
constexpr int kAttrFolder = 0x10;
constexpr int kAttrPlainFile = 0x20;
constexpr int kAttrAll = 0x3F;

// What StartFileSearch and ContinueFileSearch give when they find nothing (more).
constexpr int kFileNotFound = 2;
constexpr int kNoMoreFiles = 18;

// A search, and the file it found last.
struct FileSearch {
    std::string name;
    int attributes = 0;
    std::int64_t size = 0;

    struct Found {
        std::string name;
        int attributes;
        std::int64_t size;
    };
    std::vector<Found> found_;  // the matches of the search, in the order they are given
    std::size_t next_ = 0;
};

// Searches "folder\pattern" ("*", "*.*", "*.epa", "?" too; without regard to case). An entry
// is given unless its attributes hold kAttrHidden, kAttrSpecialFile or kAttrFolder and
// `attributes` does not (so 16 gives folders and plain files, 63 everything). Like Windows,
// "*" and "*.*" also give "." and ".." in a folder. Entries come in name order.
// StartFileSearch and ContinueFileSearch return 0 when they found a file, else kFileNotFound
// or kNoMoreFiles.
int StartFileSearch(const std::string& pattern, int attributes, FileSearch& search);
int ContinueFileSearch(FileSearch& search);
void EndFileSearch(FileSearch& search);
// The name matches the pattern ("*.*" matches every name), without regard to case.
bool MatchesMask(const std::string& name, const std::string& pattern);

// Copies a plain file. With failIfExists false an existing target is replaced, by way of a
// temporary file and a rename, so nothing is lost when the copy breaks off; a file copied
// onto itself stays as it is and the copy fails.
bool CopyFile(const std::string& source, const std::string& target, bool failIfExists);
// Renames or moves a file or folder; never replaces an existing target.
bool MoveFile(const std::string& source, const std::string& target);
bool DeleteFile(const std::string& path);    // one file, never a folder
bool CreateFolder(const std::string& path);  // one level
bool RemoveFolder(const std::string& path);  // an empty folder only
// A file (not a folder) exists. "<folder>\NUL" exists when the folder does, as the NUL device
// does on a readable drive.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool SetWorkingFolder(const std::string& path);
std::string WorkingFolder();  // the Linux path, no trailing "/"

}  // namespace desktop
