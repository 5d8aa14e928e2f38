// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of an Award 4.51PG image as far as writing it back needs: the row of modules from
// offset 0, the filler bytes after each module, the free space up to the decompression block,
// and the 8-bit checksums the boot block tests.
//
//   0 ............ module, filler, module, filler, ... free space (0xFF) | decompression block | rest
//   the decompression block is the 8 KB at size - 24 KB; its last byte (size - 16 KB - 1) holds
//   the sum of its other bytes; the byte before it, where an image has one, the sum of every
//   byte from 0 up to it (modules, free space and the decompression block's code).
// The first module (the system BIOS) is followed by 00 and the sum of its bytes and that 00.
// Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bios/module_scanner.h"

namespace bios {

constexpr std::uint8_t kFreeByte = 0xFF;
// The most filler bytes seen after a module is two: 00 and a checksum.
constexpr std::size_t kMaxFiller = 8;
// All modules together may claim at most this many original bytes.
constexpr std::size_t kMaxRowOriginalBytes = 16u << 20;

struct RowEntry {
    Module module;
    std::size_t filler = 0;       // bytes after the module, up to the next one or the free space
    bool fillerChecksum = false;  // the filler is 00 and the sum of the module's bytes and that 00
    std::size_t End() const { return module.offset + module.totalLength + filler; }
};

struct AwardLayout {
    std::vector<RowEntry> row;
    std::size_t freeStart = 0;      // the free space: kFreeByte from here ...
    std::size_t freeEnd = 0;        // ... up to the decompression block
    std::size_t blockChecksum = 0;  // the decompression block's checksum byte
    bool areaChecksum = false;      // the byte before it sums everything from 0
    std::string error;              // why the image is not of this layout; empty when it is
    bool ok() const { return error.empty(); }
    std::size_t AreaChecksumAt() const { return blockChecksum - 1; }
};

AwardLayout ReadAwardLayout(const std::uint8_t* image, std::size_t size);
inline AwardLayout ReadAwardLayout(const std::vector<std::uint8_t>& image) {
    return ReadAwardLayout(image.data(), image.size());
}

// Sets every checksum that `layout` found in the image it was read from, on the bytes `image`
// now holds; `row` gives the modules where they now lie.
void MakeChecksumsGood(std::vector<std::uint8_t>& image, const AwardLayout& layout, const std::vector<RowEntry>& row);

// The checksums of `layout` that `image` fails, named; empty when all hold.
std::string FailedChecksums(const std::vector<std::uint8_t>& image, const AwardLayout& layout,
                            const std::vector<RowEntry>& row);

}  // namespace bios
