// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS images: the LZH-compressed modules in an Award BIOS image and their decompression.
//
// The compressed part of such an image is a row of LZH members (level 0, 1 or 2 headers) with
// filler between them; the uncompressed boot block and decompression code sit around them.
// `ScanModules` finds every member whose header holds together; `Decompress` gives a member's
// original bytes. Neither allocates from a size in the image without a bound: a module gives
// at most `kMaxModuleSize` bytes. Plain C++; the decompression itself is liblhasa's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bios {

// The largest original size that `Decompress` gives. Real modules are at most a few hundred
// KB (a 640×480 256-colour full-screen logo is 308 KB).
constexpr std::size_t kMaxModuleSize = 16u << 20;
// The largest BIOS image read whole (far above any flash chip of such boards).
constexpr std::size_t kMaxImageSize = 16u << 20;
// The most modules `ScanModules` lists; real images hold a few dozen.
constexpr std::size_t kMaxModules = 4096;

struct Module {
    std::size_t offset = 0;            // first byte of the header in the image
    int headerLevel = 0;               // 0, 1 or 2
    std::size_t headerSize = 0;        // bytes from `offset` to the compressed data, extended headers included
    std::uint8_t headerChecksum = 0;   // byte 1 of a level 0/1 header (sum of its bytes 2..); 0 for level 2
    std::string method;                // "-lh5-", "-lh0-", ...
    std::uint32_t compressedSize = 0;  // bytes of compressed data after the header
    std::uint32_t originalSize = 0;    // bytes the module decompresses to
    std::uint16_t crc = 0;             // CRC-16 of the original bytes, as the header stores it
    std::string name;                  // the stored name, as it stands (may hold a DOS path)
    std::uint8_t attributes = 0;       // byte 19 of the header
    std::size_t totalLength = 0;       // headerSize + compressedSize: the module's bytes in the image
    bool cut = false;                  // the image ends before the module's last byte

    std::size_t dataOffset() const { return offset + headerSize; }
};

// Every module in `image`, in the order they lie. A header counts when its method is
// "-lhN-", its level and sizes are possible and (levels 0 and 1) its checksum matches; the
// scan goes on after the module's last byte. A module that runs past the end of the image is
// listed with `cut` set, and the scan goes on after its header. At most kMaxModules.
std::vector<Module> ScanModules(const std::uint8_t* image, std::size_t size);
inline std::vector<Module> ScanModules(const std::vector<std::uint8_t>& image) {
    return ScanModules(image.data(), image.size());
}
// As above; `more` tells whether modules lie past the kMaxModules listed.
std::vector<Module> ScanModules(const std::uint8_t* image, std::size_t size, bool& more);

struct Decompressed {
    std::vector<std::uint8_t> bytes;  // the original bytes; empty on failure
    std::string error;                // empty on success, else why it failed (English, one line)
    bool ok() const { return error.empty(); }
};

// Decompresses `module` (from `ScanModules` on the same image). Fails with a message for a
// cut module, an unknown method, an original size above `kMaxModuleSize`, data that end early
// or a CRC that does not match.
Decompressed Decompress(const std::uint8_t* image, std::size_t size, const Module& module);
inline Decompressed Decompress(const std::vector<std::uint8_t>& image, const Module& module) {
    return Decompress(image.data(), image.size(), module);
}

// The 8-bit sum of the bytes: the level 0 and 1 header checksum, and the image's own sums.
std::uint8_t Sum8(const std::uint8_t* data, std::size_t size);

// CRC-16 as LZH archives use it (polynomial 0xA001, reflected, start 0).
std::uint16_t Crc16(const std::uint8_t* data, std::size_t size);

}  // namespace bios
