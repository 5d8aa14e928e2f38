// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace files {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit
constexpr const char* kTempMark = ".quintrel-";
constexpr const char* kTempEnd = ".tmp";
constexpr std::size_t kTempRandom = 6;

WriteError FromErrno(int error) {
    switch (error) {
        case 0:
            return WriteError::None;
        case ENOENT:
            return WriteError::MissingFolder;
        case ENOTDIR:
            return WriteError::NotAFolder;
        case EISDIR:
            return WriteError::IsFolder;
        case ELOOP:
            return WriteError::LinkLoop;
        case EACCES:
        case EPERM:
            return WriteError::Permission;
        case EROFS:
            return WriteError::ReadOnly;
        case ENOSPC:
        case EDQUOT:
            return WriteError::DiskFull;
        case ENAMETOOLONG:
            return WriteError::NameTooLong;
        case EEXIST:
            return WriteError::Exists;
        default:
            return WriteError::Failed;
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Like the kernel's protected_symlinks: in a sticky folder that everyone may write to, a link
// is followed only when it is the user's own or the folder owner's.
bool MayFollow(const struct stat& link, const std::string& folder) {
    struct stat dir;
    if (stat(folder.c_str(), &dir) != 0) return false;
    const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
    return !shared || link.st_uid == geteuid() || link.st_uid == dir.st_uid;
}

// The file `path` stands for: links are followed to the last one's target, and the folder is
// the kernel's canonical path of the containing folder. `existing` receives lstat of the target
// and `exists` whether there is one.
WriteError Resolve(const std::string& path, std::string& target, struct stat& existing, bool& exists) {
    if (path.empty() || NameOf(path).empty()) return WriteError::IsFolder;
    std::string current = path;
    for (int hops = 0;; ++hops) {
        target = current;  // on failure: the path that failed
        const std::string name = NameOf(current);
        if (name == "." || name == "..") return WriteError::IsFolder;
        char* real = realpath(FolderOf(current).c_str(), nullptr);
        if (real == nullptr) return FromErrno(errno);
        const std::string folder = real;
        std::free(real);
        struct stat dirInfo;
        if (stat(folder.c_str(), &dirInfo) != 0) return FromErrno(errno);
        if (!S_ISDIR(dirInfo.st_mode)) return WriteError::NotAFolder;
        current = Join(folder, name);
        if (lstat(current.c_str(), &existing) != 0) {
            if (errno != ENOENT) return FromErrno(errno);
            exists = false;
            target = current;
            return WriteError::None;
        }
        if (!S_ISLNK(existing.st_mode)) {
            exists = true;
            target = current;
            if (S_ISDIR(existing.st_mode)) return WriteError::IsFolder;
            if (!S_ISREG(existing.st_mode)) return WriteError::NotRegular;
            return WriteError::None;
        }
        if (hops >= kMaxLinkHops) return WriteError::LinkLoop;
        if (!MayFollow(existing, folder)) return WriteError::UnsafeLink;
        std::string link(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t n = readlink(current.c_str(), link.data(), link.size());
        if (n < 0) return FromErrno(errno);
        if (static_cast<std::size_t>(n) >= link.size()) return WriteError::NameTooLong;
        link.resize(static_cast<std::size_t>(n));
        if (link.empty()) return WriteError::MissingFolder;
        while (link.size() > 1 && link.back() == '/') link.pop_back();
        current = link[0] == '/' ? link : Join(folder, link);
    }
}

bool IsOurTemporary(const std::string& name) {
    const std::size_t mark = name.rfind(kTempMark);
    const std::size_t endLength = std::strlen(kTempEnd);
    if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 1) return false;
    const std::size_t random = mark + std::strlen(kTempMark);
    if (name.size() != random + kTempRandom + endLength) return false;
    for (std::size_t i = random; i < random + kTempRandom; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return name.compare(random + kTempRandom, endLength, kTempEnd) == 0;
}

// Cleans each folder once a process: a folder written into again has nothing new to clean.
void RemoveStaleTemporariesOnce(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!cleaned.insert(folder).second) return;
    }
    RemoveStaleTemporaries(folder);
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder, int minimumAgeSeconds) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    const int fd = dirfd(dir);
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsOurTemporary(name)) continue;
        struct stat info;
        if (fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
        // The change time: a write, a rename or a new link all renew it.
        if (now - info.st_ctime < minimumAgeSeconds) continue;
        unlinkat(fd, name.c_str(), 0);
    }
    closedir(dir);
}

namespace {

std::string TemporaryName(const std::string& target) {
    static constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The kernel's random bits: seeding a generator of our own (std::random_device) costs a
    // quick command more than its whole write. Before the kernel has any, early in a boot, the
    // clock and a count stand in; the name is opened with O_EXCL, so a clash means another try.
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        static std::atomic<std::uint64_t> count{0};
        bits = (static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) + ++count) *
               0x9E3779B97F4A7C15u;
    }
    std::string suffix(kTempRandom, '0');
    for (char& c : suffix) {
        c = kChars[bits % (sizeof kChars - 1)];
        bits /= sizeof kChars - 1;
    }
    return Join(FolderOf(target), "." + NameOf(target) + kTempMark + suffix + kTempEnd);
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool Exchange(const std::string& a, const std::string& b) {
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

const char* WriteErrorText(WriteError error) {
    switch (error) {
        case WriteError::None:
            return "written";
        case WriteError::MissingFolder:
            return "its folder does not exist";
        case WriteError::NotAFolder:
            return "a part of the path is not a folder";
        case WriteError::IsFolder:
            return "a folder of that name is in the way";
        case WriteError::NotRegular:
            return "it is not a regular file (a device, fifo or socket); it is never replaced";
        case WriteError::LinkLoop:
            return "the links at the path go round in a loop";
        case WriteError::UnsafeLink:
            return "a link in a shared sticky folder that belongs to someone else is not followed";
        case WriteError::SameFile:
            return "another output of the same command is the same file";
        case WriteError::Exists:
            return "the file exists already";
        case WriteError::Permission:
            return "no permission to write it";
        case WriteError::ReadOnly:
            return "the file system is read-only";
        case WriteError::DiskFull:
            return "the disk is full";
        case WriteError::NameTooLong:
            return "the name is too long";
        case WriteError::Failed:
            return "the write failed";
    }
    return "the write failed";
}

const char* ReadErrorText(ReadError error) {
    switch (error) {
        case ReadError::None:
            return "read";
        case ReadError::Missing:
            return "no such file";
        case ReadError::LinkLoop:
            return "the links at the path go round in a loop";
        case ReadError::IsFolder:
            return "is a folder";
        case ReadError::NotRegular:
            return "not a regular file (a device, fifo or socket)";
        case ReadError::Permission:
            return "no permission to read it";
        case ReadError::Failed:
            return "cannot be read";
    }
    return "cannot be read";
}

struct FileBatch::Entry {
    std::string target;
    std::string temp;
    bool existed = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool exchanged = false;  // the old file now sits under the temporary name
    std::string backup;      // else a hard link to the old file, when one was made
    bool renamed = false;
    bool noReplace = false;
};

FileBatch::FileBatch() = default;

FileBatch::~FileBatch() {
    if (!committed_) Discard();
}

void FileBatch::Discard() {
    for (const auto& entry : entries_) {
        if (!entry->temp.empty()) unlink(entry->temp.c_str());
        if (!entry->backup.empty()) unlink(entry->backup.c_str());
    }
    entries_.clear();
}

WriteError FileBatch::Add(const std::string& path, const std::uint8_t* data, std::size_t size,
                          const WriteOptions& options) {
    return Add(
        path, [data, size](int fd) { return WriteAll(fd, data, size); }, options);
}

WriteError FileBatch::Add(const std::string& path, const FileFiller& fill, const WriteOptions& options) {
    failedPath_ = path;
    auto entry = std::make_unique<Entry>();
    struct stat old {};
    bool exists = false;
    const WriteError resolved = Resolve(path, entry->target, old, exists);
    if (!entry->target.empty()) failedPath_ = entry->target;
    if (resolved != WriteError::None) return resolved;
    if (exists && options.noReplace) return WriteError::Exists;
    entry->existed = exists;
    entry->noReplace = options.noReplace;
    entry->device = old.st_dev;
    entry->inode = old.st_ino;
    for (const auto& other : entries_) {
        const bool sameFile = exists && other->existed && other->device == old.st_dev && other->inode == old.st_ino;
        if (sameFile || other->target == entry->target) return WriteError::SameFile;
    }

    const std::string folder = FolderOf(entry->target);
    RemoveStaleTemporariesOnce(folder);
    const mode_t mode = ((options.mode >= 0 ? static_cast<mode_t>(options.mode)
                          : exists          ? old.st_mode
                                            : 0666) |
                         static_cast<mode_t>(options.addMode)) &
                        07777;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        entry->temp = TemporaryName(entry->target);
        // Never an existing name, never through a link, and with the final permissions (less
        // the umask) from the start.
        fd = open(entry->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const WriteError error = FromErrno(errno);
        entry->temp.clear();
        return error;
    }
    bool ok = fill(fd);
    int error = ok ? 0 : errno;
    if (ok && (exists || options.mode >= 0)) {
        struct stat made;
        // A replaced file keeps its owner where that is allowed and exactly its permissions;
        // the umask may only have taken some away.
        if (exists && geteuid() == 0) (void)!fchown(fd, old.st_uid, old.st_gid);
        if (fstat(fd, &made) == 0 && (made.st_mode & 07777) != mode) fchmod(fd, mode);
    }
    if (ok && options.keepTimes) {
        timespec times[2];
        times[0].tv_sec = static_cast<time_t>(options.atimeNs / 1000000000);
        times[0].tv_nsec = static_cast<long>(options.atimeNs % 1000000000);
        times[1].tv_sec = static_cast<time_t>(options.mtimeNs / 1000000000);
        times[1].tv_nsec = static_cast<long>(options.mtimeNs % 1000000000);
        futimens(fd, times);
    }
    // A file that is replaced is synced before its rename, so that a crash leaves the old file
    // or the new one, never an empty one. A new file is not: a crash that empties it loses
    // nothing that was there (as GLib's g_file_set_contents does).
    if (ok && exists && fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(entry->temp.c_str());
        return error == 0 ? WriteError::Failed : FromErrno(error);
    }
    entries_.push_back(std::move(entry));
    return WriteError::None;
}

WriteError FileBatch::Commit() {
    const bool several = entries_.size() > 1;
    WriteError failure = WriteError::None;
    std::size_t done = 0;
    std::set<std::string> folders;
    for (; done < entries_.size(); ++done) {
        Entry& e = *entries_[done];
        folders.insert(FolderOf(e.target));
        if (several && e.existed) {
            // Keep the old file until the whole batch is in place.
            if (Exchange(e.temp, e.target)) {
                e.exchanged = e.renamed = true;
                continue;
            }
            // Without exchange: a hard link to the old file, or (where the file system has no
            // links, as FAT) the old file renamed aside for the moment of the swap.
            const std::string backup = TemporaryName(e.target);
            if (link(e.target.c_str(), backup.c_str()) == 0) {
                e.backup = backup;
            } else if (rename(e.target.c_str(), backup.c_str()) == 0) {
                e.backup = backup;
                if (rename(e.temp.c_str(), e.target.c_str()) != 0) {
                    const int error = errno;
                    if (rename(backup.c_str(), e.target.c_str()) == 0) e.backup.clear();
                    errno = error;
                    break;
                }
                e.temp.clear();
                e.renamed = true;
                continue;
            }
        }
        // A file that was not there is never replaced by the rename (one made meanwhile stays).
        if (e.existed || (!several && !e.noReplace)) {
            if (rename(e.temp.c_str(), e.target.c_str()) != 0) break;
        } else if (renameat2(AT_FDCWD, e.temp.c_str(), AT_FDCWD, e.target.c_str(), RENAME_NOREPLACE) != 0 &&
                   !((errno == EINVAL || errno == ENOSYS) && rename(e.temp.c_str(), e.target.c_str()) == 0)) {
            break;
        }
        e.temp.clear();
        e.renamed = true;
    }
    if (done < entries_.size()) {
        failure = FromErrno(errno);
        if (failure == WriteError::None) failure = WriteError::Failed;
        failedPath_ = entries_[done]->target;
        // Put back what was already replaced, newest first.
        for (std::size_t k = done; k-- > 0;) {
            Entry& e = *entries_[k];
            if (e.exchanged) {
                if (Exchange(e.temp, e.target)) continue;  // the new file is removed with the temporary
            } else if (!e.backup.empty()) {
                if (rename(e.backup.c_str(), e.target.c_str()) == 0) e.backup.clear();
            } else if (!e.existed) {
                unlink(e.target.c_str());
            }
        }
    }
    // One rename needs no folder sync: after a crash the name holds the old file or the new
    // one. A batch keeps the old files it replaces beside the new ones until all are renamed;
    // its folders are synced before those old files are removed, so that a crash never finds
    // some of the renames undone and their old files gone.
    const bool keptAside =
        std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->exchanged || !e->backup.empty(); });
    if (keptAside)
        for (const std::string& folder : folders) SyncFolder(folder);
    Discard();
    committed_ = true;
    return failure;
}

WriteError ReplaceFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                       const WriteOptions& options) {
    FileBatch batch;
    const WriteError added = batch.Add(path, data, size, options);
    return added != WriteError::None ? added : batch.Commit();
}

WriteError ReplaceFile(const std::string& path, const FileFiller& fill, const WriteOptions& options) {
    FileBatch batch;
    const WriteError added = batch.Add(path, fill, options);
    if (added != WriteError::None) return added;
    return batch.Commit();
}

int OpenRegularFile(const std::string& path, ReadError& error, std::uint64_t* length) {
    error = ReadError::None;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
            case ENOENT:
            case ENOTDIR:
                error = ReadError::Missing;
                break;
            case ELOOP:
                error = ReadError::LinkLoop;
                break;
            case EISDIR:
                error = ReadError::IsFolder;
                break;
            case EACCES:
            case EPERM:
                error = ReadError::Permission;
                break;
            case ENXIO:
                error = ReadError::NotRegular;
                break;  // a fifo's or socket's other end is missing
            default:
                error = ReadError::Failed;
                break;
        }
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        error = ReadError::Failed;
        close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? ReadError::IsFolder : ReadError::NotRegular;
        close(fd);
        return -1;
    }
    // A regular file never blocks; reads go on as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (length) *length = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

ReadError ReadRegularFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                          std::uint64_t& length) {
    bytes.clear();
    length = 0;
    ReadError error;
    std::uint64_t size = 0;
    const int fd = OpenRegularFile(path, error, &size);
    if (fd < 0) return error;
    const std::size_t want = size < limit ? static_cast<std::size_t>(size) : limit;
    bytes.resize(want);
    std::size_t got = 0;
    while (got < want) {
        const ssize_t n = read(fd, bytes.data() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            bytes.clear();
            return ReadError::Failed;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    bytes.resize(got);
    // A file that shrank since it was measured is as long as what was read.
    length = got < want ? got : size;
    return ReadError::None;
}

}  // namespace files
