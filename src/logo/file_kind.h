// Which of the known formats a file holds, judged from its first bytes and its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace logo {

constexpr int kKindBmp = 0;
constexpr int kKindEpa1 = 1;
constexpr int kKindEpa2 = 2;
constexpr int kKindNone = 9;

// The kind of the file at `path`. Never fails: a missing, unreadable or empty file, a folder
// or any other non-regular file is kind 9. Opens the file only to read its first four bytes.
int FileKind(const std::string& path);

// The same test on bytes already in memory: `data` holds the first `available` bytes of a
// file whose whole length is `length` (available <= length).
int FileKind(const std::uint8_t* data, std::size_t available, std::uint64_t length);

// The same test on a whole file in memory.
inline int FileKind(const std::uint8_t* data, std::size_t length) { return FileKind(data, length, length); }

}  // namespace logo
