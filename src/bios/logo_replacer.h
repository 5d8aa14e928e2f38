// SPDX-License-Identifier: GPL-3.0-or-later
// A logo put into an Award BIOS image: the logo module's content replaced and recompressed,
// the modules after it moved, the free space padded again and every checksum made good; the
// result is checked before anyone gets it (every module decompressed again and compared with
// what it should hold, the rest of the image byte for byte as it was). Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bios {

enum class ReplaceStatus {
    Done,
    WrongFormat,  // the logo is not of the format the image's logo module holds
    Refused,      // a layout not understood, a logo that does not fit, a failed check
};

struct Replaced {
    ReplaceStatus status = ReplaceStatus::Refused;
    std::vector<std::uint8_t> image;  // the new image; empty unless Done
    std::string message;              // why not, one line; empty when Done
    std::string moduleName;           // the logo module's stored name (once found)
    std::string format;               // "EPA 1.0" or "EPA 2.0" (once found)
    std::size_t packedSize = 0;       // the new module's compressed bytes
    std::size_t freeBytes = 0;        // the free space left in the new image
};

Replaced ReplaceLogo(const std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& logo);

}  // namespace bios
