// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/file_kind.h"

#include "files/file_io.h"

namespace logo {

// Tells a logo's format from its leading marks and, failing those, from whether its length fits
// its first two bytes; the path overload reads four bytes and passes them here with the file's
// full length.
LogoFormat FileKind(const std::uint8_t* data, std::size_t available, std::uint64_t length) {
    if (available > length) available = static_cast<std::size_t>(length);
    if (data == nullptr || available == 0) return LogoFormat::None;
    if (available >= 4 && data[0] == 'A' && data[1] == 'W' && data[2] == 'B' && data[3] == 'M') return LogoFormat::Epa2;
    if (available >= 2 && data[0] == 'B' && data[1] == 'M') return LogoFormat::Bmp;
    if (available >= 2) {
        const std::uint64_t w = data[0];
        const std::uint64_t h = data[1];
        // Bytes 17 and 9 need a length of exactly 15 · 153 + 72 = 2367.
        if (15 * w * h + 72 == length) return LogoFormat::Epa1;
    }
    return LogoFormat::None;
}

LogoFormat FileKind(const std::string& path) {
    std::vector<std::uint8_t> head;
    std::uint64_t length = 0;
    if (!files::ReadFilePrefix(path, 4, head, length) || length == 0) return LogoFormat::None;
    return FileKind(head.data(), head.size(), length);
}

}  // namespace logo
