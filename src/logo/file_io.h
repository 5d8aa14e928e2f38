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
// write every temporary file first, then rename them all. `temp` receives the temporary
// file's name; the file is removed again on failure.
bool WriteTemporaryBeside(const std::string& path, const std::uint8_t* data, std::size_t size, std::string& temp);
bool ReplaceWithTemporary(const std::string& temp, const std::string& path);
void RemoveTemporary(const std::string& temp);

// Reads a whole regular file, at most `limit` bytes of it. False when it cannot be read.
bool ReadFilePrefix(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                    std::uint64_t& length);

}  // namespace logo
