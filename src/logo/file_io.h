// Reading logo files and replacing them so that a write that breaks off destroys nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace logo {

// Writes `bytes` to a temporary file in the folder of `path`, flushes and checks it, and only
// then renames it over `path`. On failure the temporary file is removed, any old file at
// `path` stays as it was, and the result is false.
bool WriteFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size);

inline bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFileAtomically(path, bytes.data(), bytes.size());
}

// The two halves of the same write, for callers that replace several files together:
// write every temporary file first, then rename them all. The temporary file is removed
// again on failure.
struct PendingFile {
    std::string temp;    // the temporary file beside the target
    std::string target;  // the file it replaces (a link at the given path is followed)
};
bool WriteTemporaryBeside(const std::string& path, const std::uint8_t* data, std::size_t size, PendingFile& pending);
bool ReplaceWithTemporary(const PendingFile& pending);
void RemoveTemporary(const PendingFile& pending);

// Reads a regular file, at most its first `limit` bytes; `length` is the whole file's length.
// False when it is not a regular file or cannot be read.
bool ReadFilePrefix(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                    std::uint64_t& length);

}  // namespace logo
