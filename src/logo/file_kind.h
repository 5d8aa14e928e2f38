// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the known formats a file holds, judged from its first bytes and its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace logo {

// The numbers are those the settings (epaKind) and the converter's `kind` output use.
enum class LogoFormat { Bmp = 0, Epa1 = 1, Epa2 = 2, None = 9 };

constexpr int FormatNumber(LogoFormat format) { return static_cast<int>(format); }

// The format of the file at `path`. Never fails: a missing, unreadable or empty file, a folder
// or any other non-regular file is None. Opens the file (without blocking) only to read its
// first four bytes.
LogoFormat FileKind(const std::string& path);

// The same test on bytes already in memory: `data` holds the first `available` bytes of a
// file whose whole length is `length` (available <= length).
LogoFormat FileKind(const std::uint8_t* data, std::size_t available, std::uint64_t length);

// The same test on a whole file in memory.
inline LogoFormat FileKind(const std::uint8_t* data, std::size_t length) { return FileKind(data, length, length); }

}  // namespace logo
