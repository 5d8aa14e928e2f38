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
    std::string format;               // "EPA 1.0" or "EPA 2.0" (once found); "EPA 1.0 or EPA 2.0" for a placeholder
    std::string method;               // how the logo module is stored: "-lh5-" or "-lh0-" (once found)
    std::size_t packedSize = 0;       // the new module's compressed bytes
    std::size_t freeBytes = 0;        // the free space left in the new image
    // Set when the logo does not fit: the compressed bytes its module may have at most, and
    // how many fewer the logo's need.
    bool doesNotFit = false;
    std::size_t roomBytes = 0;
    std::size_t excessBytes = 0;
};

Replaced ReplaceLogo(const std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& logo);

// What the image's logo module takes, without putting anything in: `format`, `moduleName` and
// `roomBytes` (the compressed bytes a new logo module may have); Refused with `message` when
// the image cannot take a logo at all.
Replaced LogoRoom(const std::vector<std::uint8_t>& image);

// The compressed bytes `logo` takes in a logo module stored with `method` (as ReplaceLogo writes it).
std::size_t PackedLogoSize(const std::string& method, const std::vector<std::uint8_t>& logo);

}  // namespace bios
