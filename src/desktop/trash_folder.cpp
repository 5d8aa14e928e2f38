// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/trash_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "desktop/paths.h"

namespace desktop {

namespace {

bool IsDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The device of the path, or of its nearest existing folder above.
bool DeviceOf(std::string path, dev_t& device) {
    for (int depth = 0; depth < 4096 && !path.empty(); ++depth) {
        struct stat info {};
        if (stat(path.c_str(), &info) == 0) {
            device = info.st_dev;
            return true;
        }
        if (path == "/" || path == ".") return false;
        path = ParentOf(path);
    }
    return false;
}

TrashOutcome Fault(TrashFault fault, const std::string& place, int error = 0) {
    TrashOutcome out;
    out.fault = fault;
    out.place = fault == TrashFault::DiskFull ? MountPointOf(place) : place;
    if (error) out.reason = std::strerror(error);
    return out;
}

TrashOutcome Broken(TrashBreak why, const std::string& place, int error = 0) {
    TrashOutcome out = Fault(TrashFault::Broken, place, error);
    out.broken = why;
    return out;
}

// The folders made for this attempt, removed again (when still empty) unless it succeeds.
struct MadeFolders {
    std::vector<std::string> made;
    bool keep = false;
    ~MadeFolders() {
        if (keep) return;
        for (auto it = made.rbegin(); it != made.rend(); ++it) rmdir(it->c_str());
    }
};

// Makes sure `folder` is a writable folder of the trash, making it (0700) when missing.
bool NeedFolder(const std::string& folder, MadeFolders& made, TrashOutcome& fault) {
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            fault = Broken(TrashBreak::Failed, folder, errno);
            return false;
        }
        if (mkdir(folder.c_str(), 0700) != 0) {
            const int error = errno;
            if (IsDiskFull(error))
                fault = Fault(TrashFault::DiskFull, ParentOf(folder), error);
            else if (error == EACCES || error == EPERM || error == EROFS)
                fault = Broken(TrashBreak::NotWritable, ParentOf(folder), error);
            else
                fault = Broken(TrashBreak::Failed, folder, error);
            return false;
        }
        made.made.push_back(folder);
        return true;
    }
    if (S_ISLNK(info.st_mode)) {
        // A link to a folder serves (a trash shared on purpose); a link to nothing is broken.
        if (stat(folder.c_str(), &info) != 0) {
            fault = Broken(TrashBreak::DanglingLink, folder);
            return false;
        }
    }
    if (!S_ISDIR(info.st_mode)) {
        fault = Broken(TrashBreak::NotAFolder, folder);
        return false;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        fault = Broken(TrashBreak::NotWritable, folder, errno);
        return false;
    }
    return true;
}

// The n-th name for `base` in the trash: the name itself, then "stem.2.ext", "stem.3.ext"...
std::string NthName(const std::string& base, int n) {
    if (n == 0) return base;
    const std::size_t dot = base.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? base.substr(0, dot) : base;
    const std::string extension = hasExtension ? base.substr(dot) : std::string();
    return stem + "." + std::to_string(n + 1) + extension;
}

// The path as the info file holds it: percent-encoded except for unreserved characters and "/".
std::string EncodePath(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string InfoText(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + EncodePath(path) + "\nDeletionDate=" + date + "\n";
}

// Writes the whole text and closes; the errno of the first failure otherwise.
int WriteAndClose(int fd, const std::string& text) {
    std::size_t done = 0;
    int error = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!error && fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (close(fd) != 0 && !error && errno != EINTR) error = errno;
    return error;
}

// rename() that never replaces an entry at `to`.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: the check and the rename are then two steps.
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0) return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return path;
    return std::string(cwd) + "/" + path;
}

}  // namespace

std::string HomeTrashFolder() {
    const std::string data = UserXdgFolder("XDG_DATA_HOME", ".local/share");
    return data.empty() ? std::string() : data + "/Trash";
}

std::string MountPointOf(const std::string& path) {
    dev_t device{};
    std::string current = AbsolutePath(path);
    struct stat here {};
    while (current != "/" && stat(current.c_str(), &here) != 0) current = ParentOf(current);
    if (!DeviceOf(current, device)) return current;
    // Up while the parent is on the same device.
    for (int depth = 0; depth < 4096 && current != "/"; ++depth) {
        const std::string parent = ParentOf(current);
        dev_t above{};
        struct stat info {};
        if (stat(parent.c_str(), &info) != 0) break;
        above = info.st_dev;
        if (above != device) break;
        current = parent;
    }
    return current;
}

TrashOutcome TrashEntry(const std::string& given) {
    const std::string path = AbsolutePath(given);
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0) return Fault(TrashFault::MoveFailed, path, errno);
    const std::string trash = HomeTrashFolder();
    if (trash.empty()) return Fault(TrashFault::NoTrash, path);
    // Another disk has no trash here (a rename cannot reach it); a broken trash on another
    // disk is still no trash for this one.
    dev_t trashDevice{};
    if (!DeviceOf(trash, trashDevice) || trashDevice != entry.st_dev) {
        struct stat link {};
        if (lstat(trash.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && stat(trash.c_str(), &link) != 0 &&
            DeviceOf(ParentOf(trash), trashDevice) && trashDevice == entry.st_dev)
            return Broken(TrashBreak::DanglingLink, trash);
        return Fault(TrashFault::NoTrash, path);
    }

    MadeFolders made;
    TrashOutcome fault;
    // The data folder above the trash may be missing too: it is made as a plain folder.
    const std::string data = ParentOf(trash);
    struct stat info {};
    if (lstat(data.c_str(), &info) != 0) {
        std::vector<std::string> missing;
        for (std::string p = data; lstat(p.c_str(), &info) != 0 && p != "/"; p = ParentOf(p)) missing.push_back(p);
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            if (mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
                const int error = errno;
                return IsDiskFull(error) ? Fault(TrashFault::DiskFull, *it, error)
                                         : Broken(TrashBreak::NotWritable, ParentOf(*it), error);
            }
            made.made.push_back(*it);
        }
    }
    const std::string files = trash + "/files", infoFolder = trash + "/info";
    if (!NeedFolder(trash, made, fault) || !NeedFolder(files, made, fault) || !NeedFolder(infoFolder, made, fault))
        return fault;
    dev_t filesDevice{};
    if (!DeviceOf(files, filesDevice) || filesDevice != entry.st_dev) return Fault(TrashFault::NoTrash, path);

    const std::string base = path.substr(path.find_last_of('/') + 1);
    const std::string text = InfoText(path);
    for (int n = 0; n < kTrashNamesTried; ++n) {
        const std::string name = NthName(base, n);
        const std::string target = files + "/" + name;
        if (lstat(target.c_str(), &info) == 0) continue;
        const std::string infoFile = infoFolder + "/" + name + ".trashinfo";
        const int fd = open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            const int error = errno;
            if (error == EEXIST) continue;
            if (IsDiskFull(error)) return Fault(TrashFault::DiskFull, infoFolder, error);
            if (error == ENAMETOOLONG) return Fault(TrashFault::MoveFailed, path, error);
            return Broken(
                error == EACCES || error == EPERM || error == EROFS ? TrashBreak::NotWritable : TrashBreak::Failed,
                infoFolder, error);
        }
        if (const int error = WriteAndClose(fd, text)) {
            unlink(infoFile.c_str());
            return IsDiskFull(error) ? Fault(TrashFault::DiskFull, infoFolder, error)
                                     : Broken(TrashBreak::Failed, infoFile, error);
        }
        const int error = RenameNoReplace(path, target);
        if (error == 0) {
            made.keep = true;
            TrashOutcome out;
            out.inTrash = target;
            return out;
        }
        unlink(infoFile.c_str());
        if (error == EEXIST || error == ENOTEMPTY) continue;
        if (IsDiskFull(error)) return Fault(TrashFault::DiskFull, files, error);
        if (error == EXDEV) return Fault(TrashFault::NoTrash, path);
        return Fault(TrashFault::MoveFailed, path, error);
    }
    return Broken(TrashBreak::NoFreeName, files);
}

}  // namespace desktop
