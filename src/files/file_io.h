// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files without blocking, and replacing files so that neither a broken-off write nor a
// power cut destroys what was there.
//
// Rules for an output path:
// - A link at the output is written through: its target is replaced and the link stays. Links
//   are followed at most 40 deep (a loop is refused), and in a sticky folder that others may
//   write to (such as /tmp) a link is followed only when it belongs to the user or to the
//   folder's owner.
// - An output that exists and is not a regular file (a folder, a device, a fifo, a socket) is
//   refused; nothing is renamed over it.
// - The new contents go to a temporary file ".NAME.quintrel-XXXXXX.tmp" in the target's folder,
//   made with the target's permissions from the start, synced when they replace a file, and
//   renamed over the target. Such files left behind by a killed process are removed by the next
//   write into that folder once they are older than kStaleTemporaryAge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace files {

// Why a file could not be written.
enum class WriteError {
    None,
    MissingFolder,  // the folder of the target (or of a link's target) does not exist
    NotAFolder,     // a part of the path that should be a folder is a file
    IsFolder,       // a folder is in the target's place
    NotRegular,     // a device, fifo or socket is in the target's place
    LinkLoop,       // the links at the path go round in a loop, or are too deep
    UnsafeLink,     // a link in a shared sticky folder that belongs to someone else
    SameFile,       // two outputs of one batch are the same file
    Exists,         // the target exists and was not to be replaced
    Permission,     // no permission to write the file or its folder
    ReadOnly,       // the file system is read-only
    DiskFull,       // no space left, or over quota
    NameTooLong,
    Failed,  // any other input/output error
};
const char* WriteErrorText(WriteError error);

// Why a file could not be read.
enum class ReadError {
    None,
    Missing,   // no such file (or a missing folder on the way)
    LinkLoop,  // the links at the path go round in a loop
    IsFolder,
    NotRegular,  // a device, fifo or socket: never opened for reading
    Permission,
    Failed,
};
const char* ReadErrorText(ReadError error);

// How old one of our temporary files must be before another write may remove it.
constexpr int kStaleTemporaryAgeSeconds = 10 * 60;

// Removes from `folder` the temporary files of ours that a killed process left: regular files
// of this user named ".NAME.quintrel-XXXXXX.tmp" whose last change is at least the given age
// old, so a live write is never touched. Every write does this once a process for its folder.
void RemoveStaleTemporaries(const std::string& folder, int minimumAgeSeconds = kStaleTemporaryAgeSeconds);

struct WriteOptions {
    int mode = -1;           // the new file's permissions; -1: those of the file it replaces,
                             // else 0666 less the umask
    int addMode = 0;         // permission bits added to those (0111: executable)
    bool noReplace = false;  // fail with Exists when the target exists
    bool keepTimes = false;  // give the file the access and change times below
    std::int64_t atimeNs = 0;
    std::int64_t mtimeNs = 0;
};

// Fills the temporary file through `fd`; false when that fails (errno says why).
using FileFiller = std::function<bool(int fd)>;
// Writes all `size` bytes to `fd` (a filler's usual last step); false with errno when it cannot.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size);

// Replaces several files together: Add writes each temporary file, Commit renames them all.
// When a rename fails, the outputs already renamed get their old files back, so the batch
// changes all its files or none. A batch that is destroyed without Commit removes its
// temporary files. A kill during Commit can leave some outputs new and the others old (the
// old contents then stay beside them as temporary files until they are cleaned up).
class FileBatch {
public:
    FileBatch();
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    WriteError Add(const std::string& path, const std::uint8_t* data, std::size_t size,
                   const WriteOptions& options = {});
    WriteError Add(const std::string& path, const FileFiller& fill, const WriteOptions& options = {});
    WriteError Commit();
    // The file a failed Add or Commit was about: the resolved target, or as far as the path
    // was followed (a link's target in a missing folder).
    const std::string& FailedPath() const { return failedPath_; }

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::string failedPath_;
    bool committed_ = false;
    void Discard();
};

// One file replaced on its own.
WriteError ReplaceFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                       const WriteOptions& options = {});
inline WriteError ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                              const WriteOptions& options = {}) {
    return ReplaceFile(path, bytes.data(), bytes.size(), options);
}
WriteError ReplaceFile(const std::string& path, const FileFiller& fill, const WriteOptions& options = {});

inline bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return ReplaceFile(path, bytes) == WriteError::None;
}

// Opens a file for reading without blocking (a fifo or a terminal never holds the caller up)
// and only when it is a regular file. Gives the descriptor (>= 0) or -1 with `error` set.
int OpenRegularFile(const std::string& path, ReadError& error, std::uint64_t* length = nullptr);

// Reads a regular file, at most its first `limit` bytes; `length` is the whole file's length.
ReadError ReadRegularFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                          std::uint64_t& length);
inline bool ReadFilePrefix(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                           std::uint64_t& length) {
    return ReadRegularFile(path, limit, bytes, length) == ReadError::None;
}

}  // namespace files
