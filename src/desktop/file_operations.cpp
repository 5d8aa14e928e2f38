// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/file_operations.h"

#include "desktop/paths.h"
#include "files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace desktop {

namespace {

// Wildcard match of lower-cased texts: "*" any run of bytes, "?" one character.
bool Match(const char* name, const char* pattern) {
    // The last "*" seen and the place in the name where the text after it was last tried. Going
    // back to these two is enough, as an earlier "*" never needs another try.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || *pattern == *name) {
            // "?" steps over a whole UTF-8 character: after the first byte, bytes of the form
            // 10xxxxxx are skipped too, so "é" (C3 A9) takes one "?". The closing zero byte does
            // not have that form and ends the skip.
            if (*pattern == '?') do
                    ++name;
                while ((static_cast<unsigned char>(*name) & 0xC0) == 0x80);
            else
                ++name;
            ++pattern;
        } else if (star) {
            // On a mismatch the "*" swallows one more byte and the rest of the pattern starts
            // over. With "*b" and "abcb", the b in the middle matches but leaves "cb" over, so the
            // search resumes and ends on the last b.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

int AttributesOf(const std::string& name, const struct stat& info) {
    int attr = 0;
    if (S_ISDIR(info.st_mode))
        attr |= kAttrFolder;
    else if (S_ISREG(info.st_mode))
        attr |= kAttrPlainFile;
    else
        attr |= kAttrSpecialFile;
    // "." and ".." are not hidden, though they start with a dot.
    if (name.size() > 1 && name[0] == '.' && name != "..") attr |= kAttrHidden;
    // Looks at the owner's write bit alone, whoever runs the program.
    if (!(info.st_mode & S_IWUSR)) attr |= kAttrReadOnly;
    return attr;
}

// Copies the next stored entry to the public fields and moves on. The caller must make sure that
// next_ is below the size of found_.
void Fill(FileSearch& search) {
    const FileSearch::Found& found = search.found_[search.next_++];
    search.name = found.name;
    search.attributes = found.attributes;
    search.size = found.size;
}

// An inode number is unique only within its device, so both must agree.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool CopyBytes(int from, int to) {
    char buffer[65536];
    while (true) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        ssize_t done = 0;
        // write may take less than was asked for; the rest of the buffer must go out before the
        // next read overwrites it.
        while (done < n) {
            const ssize_t w = write(to, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}

// Renames without ever replacing an existing target.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel refuses an existing target in the same step as the rename. On failure errno is
    // left for MoveFile, which looks for EXDEV in it.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that flag: test, then rename.
    struct stat info;
    if (lstat(to.c_str(), &info) == 0) return false;
    return rename(from.c_str(), to.c_str()) == 0;
}

// Copies between Linux paths by way of a synced temporary file beside the target. The source
// is opened without blocking and only when it is a regular file, so a fifo holds nothing up.
bool CopyMapped(const std::string& source, const std::string& target, bool failIfExists) {
    files::ReadError readError;
    const int in = files::OpenRegularFile(source, readError);
    if (in < 0) return false;
    struct stat from;
    if (fstat(in, &from) != 0) {
        close(in);
        return false;
    }
    struct stat to;
    // stat follows links, so a target that is a link or hard link to the source is recognised as
    // the same file and refused.
    if (stat(target.c_str(), &to) == 0 && (S_ISDIR(to.st_mode) || SameFile(from, to) || failIfExists)) {
        close(in);
        return false;
    }
    files::WriteOptions options;
    // Only the permission bits are carried over; set-user-ID, set-group-ID and sticky bits are
    // dropped.
    options.mode = static_cast<int>(from.st_mode & 0777);
    options.noReplace = failIfExists;
    options.keepTimes = true;
    // Widened to 64 bits before multiplying: 5 s and 20 ns become 5000000020.
    options.atimeNs = static_cast<std::int64_t>(from.st_atim.tv_sec) * 1000000000 + from.st_atim.tv_nsec;
    options.mtimeNs = static_cast<std::int64_t>(from.st_mtim.tv_sec) * 1000000000 + from.st_mtim.tv_nsec;
    const bool ok = files::ReplaceFile(
                        target, [in](int out) { return CopyBytes(in, out); }, options) == files::WriteError::None;
    // Closed only now, because the writer's callback reads from it.
    close(in);
    return ok;
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& pattern) {
    // "*.*" matches every name, even one without a dot, which the matcher itself would turn down.
    if (pattern == "*" || pattern == "*.*") return true;
    const std::string lowerName = LowerCase(name);
    const std::string lowerPattern = LowerCase(pattern);
    return Match(lowerName.c_str(), lowerPattern.c_str());
}

// Reads the whole folder at once, keeps the sorted matches in search and fills in the first.
// ContinueFileSearch then walks that list, so files created or deleted in between do not disturb a
// running search. A failed start leaves the list empty.
int StartFileSearch(const std::string& pattern, int attributes, FileSearch& search) {
    EndFileSearch(search);
    const std::string folderPart = ExtractFilePath(pattern);
    const std::string mask = pattern.substr(folderPart.size());
    if (mask.empty()) return kFileNotFound;
    std::string folder = folderPart.empty() ? std::string(".") : MapPath(folderPart);
    if (folder.empty()) folder = ".";
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return kFileNotFound;
    // On success the stream owns dirFd and closedir closes it; on failure it must be closed by
    // hand.
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return kFileNotFound;
    }
    // Hidden, special and folder entries are left out unless asked for. With kAttrFolder alone,
    // hidden and special ones are excluded; read-only entries are not filtered.
    const int excluded = ~attributes & (kAttrHidden | kAttrSpecialFile | kAttrFolder);
    std::vector<FileSearch::Found> found;
    const auto consider = [&](const std::string& name) {
        if (!MatchesMask(name, mask)) return;
        struct stat info;
        // A link is described by what it points to. When that cannot be reached, the link itself
        // is described and counts as a special file.
        if (fstatat(dirFd, name.c_str(), &info, 0) != 0 &&
            fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        const int entryAttributes = AttributesOf(name, info);
        if (entryAttributes & excluded) return;
        found.push_back({name, entryAttributes, S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : 0});
    };
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Sorted without regard to case; names that differ only in case fall back to byte order,
        // so the result does not depend on the order readdir gives.
        const std::string la = LowerCase(a), lb = LowerCase(b);
        return la != lb ? la < lb : a < b;
    });
    // Like a Windows folder other than a drive's root, every folder starts with "." and "..".
    if (folder != "/") {
        consider(".");
        consider("..");
    }
    for (const auto& name : names) consider(name);
    // Only after the last consider call, which still needs dirFd for fstatat.
    closedir(dir);
    if (found.empty()) return kFileNotFound;
    search.found_ = std::move(found);
    search.next_ = 0;
    Fill(search);
    return 0;
}

int ContinueFileSearch(FileSearch& search) {
    if (search.next_ >= search.found_.size()) return kNoMoreFiles;
    Fill(search);
    return 0;
}

void EndFileSearch(FileSearch& search) {
    search.found_.clear();
    search.next_ = 0;
}

bool CopyFile(const std::string& source, const std::string& target, bool failIfExists) {
    return CopyMapped(MapPath(source), MapPath(target), failIfExists);
}

bool MoveFile(const std::string& source, const std::string& target) {
    const std::string from = MapPath(source);
    const std::string to = MapPath(target);
    struct stat info;
    // lstat, so a link is moved as a link, even one that points to nothing.
    if (from.empty() || to.empty() || lstat(from.c_str(), &info) != 0) return false;
    if (RenameNoReplace(from, to)) return true;
    // Only a move to another file system goes on to copying, and only for a regular file; folders
    // and links fail here.
    if (errno != EXDEV || !S_ISREG(info.st_mode)) return false;
    // Another file system: copy, then remove the original.
    if (!CopyMapped(from, to, true)) return false;
    // The original goes only after the copy is complete.
    return unlink(from.c_str()) == 0;
}

bool DeleteFile(const std::string& path) {
    const std::string file = MapPath(path);
    struct stat info;
    // A link to a folder is not a folder for lstat, so the link is removed and its target stays.
    if (file.empty() || lstat(file.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    return unlink(file.c_str()) == 0;
}

bool CreateFolder(const std::string& path) {
    const std::string folder = MapPath(path);
    return !folder.empty() && mkdir(folder.c_str(), 0777) == 0;
}

bool RemoveFolder(const std::string& path) {
    const std::string folder = MapPath(path);
    // rmdir takes only an empty folder, so contents are not deleted.
    return !folder.empty() && rmdir(folder.c_str()) == 0;
}

bool FileExists(const std::string& path) {
    const std::string file = MapPath(path);
    struct stat info;
    if (!file.empty() && stat(file.c_str(), &info) == 0) return !S_ISDIR(info.st_mode);
    const std::string name = ExtractFileName(path);
    // As on Windows, NUL exists in every folder that exists: "folder\NUL" tests the folder. A bare
    // "NUL" has no folder part and gives false.
    if (EqualsNoCase(name, "NUL") && name.size() != path.size()) return DirectoryExists(ExtractFilePath(path));
    return false;
}

bool DirectoryExists(const std::string& path) {
    const std::string folder = MapPath(path);
    struct stat info;
    return !folder.empty() && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SetWorkingFolder(const std::string& path) {
    const std::string folder = MapPath(path);
    return !folder.empty() && chdir(folder.c_str()) == 0;
}

std::string WorkingFolder() {
    char buffer[4096];
    // An empty string stands for failure, such as a path longer than the buffer.
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

}  // namespace desktop
