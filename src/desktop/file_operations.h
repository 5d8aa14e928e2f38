// File operations with their Windows meaning, on the program's backslash paths (see MapPath).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;    // names starting with "." (but "." and "..")
constexpr int faSysFile = 0x04;   // anything that is neither a file nor a folder
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;   // every plain file
constexpr int faAnyFile = 0x3F;

constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_NO_MORE_FILES = 18;

struct TSearchRec {
    std::string Name;
    int Attr = 0;
    std::int64_t Size = 0;

    struct Found {
        std::string name;
        int attr;
        std::int64_t size;
    };
    std::vector<Found> found_;   // the matches of the search, in the order they are given
    std::size_t next_ = 0;
};

// Searches "folder\pattern" ("*", "*.*", "*.epa", "?" too; without regard to case). An entry
// is given unless its attributes hold faHidden, faSysFile or faDirectory and the mask does
// not (so the mask 16 gives folders and plain files, 63 everything). Like Windows, "*" and
// "*.*" also give "." and ".." in a folder. Entries come in name order.
// FindFirst and FindNext return 0 when they filled the record, else an error number.
int FindFirst(const std::string& pattern, int attr, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);
// The name matches the pattern ("*.*" matches every name), without regard to case.
bool MatchesMask(const std::string& name, const std::string& pattern);

// Copies a plain file. With failIfExists false an existing target is replaced, by way of a
// temporary file and a rename, so nothing is lost when the copy breaks off; a file copied
// onto itself stays as it is and the copy fails.
bool CopyFileA(const std::string& source, const std::string& target, bool failIfExists);
// Renames or moves a file or folder; never replaces an existing target.
bool MoveFileA(const std::string& source, const std::string& target);
bool DeleteFileA(const std::string& path);        // one file, never a folder
bool CreateDir(const std::string& path);          // one level
bool RemoveDirectoryA(const std::string& path);   // an empty folder only
// A file (not a folder) exists. "<folder>\NUL" exists when the folder does, as the NUL device
// does on a readable drive.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool SetCurrentDirectoryA(const std::string& path);
std::string GetCurrentDir();                      // the Linux path, no trailing "/"

}  // namespace desktop
