// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of an Award image (4.50PG to 4.60PG, 6.00PG, Phoenix-Award 6.00PG, Medallion 6.0)
// as far as writing it back needs.
//
// The decompression block is found by its text at D; P is D rounded down to 4 KB. Below P lie
// one or more rows of modules: each module followed by a few filler bytes (00, or 00 and the
// sum of the module's bytes and that 00), the row's free space (0xFF) after its last one up to
// the first byte that is not free space. A 256 KB 4.5x image keeps a lower row that ends where
// the system BIOS begins at 0x20000; other data may follow a row's free space.
//   P + 0xFFF  the sum of D .. P + 0xFFE (the decompression block's checksum, always there)
//   P + 0xFFE  where an image has one, the sum of 0 .. P + 0xFFD (covered by the one above)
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
// What marks the decompression block of every Award family.
constexpr const char* kDecompressionText = "= Award Decompression Bios =";
// The module type (header bytes 17 and 18) of the logo module.
constexpr std::uint16_t kLogoModuleType = 0x4002;

struct RowEntry {
    Module module;
    std::size_t filler = 0;       // bytes after the module, up to the next one or the free space
    bool fillerChecksum = false;  // the filler is 00 and the sum of the module's bytes and that 00
    std::size_t End() const { return module.offset + module.totalLength + filler; }
};

// Modules row[first] .. row[end - 1], lying one after the other, and their free space.
struct ModuleRow {
    std::size_t first = 0, end = 0;
    std::size_t freeStart = 0, freeEnd = 0;
};

struct AwardLayout {
    std::vector<RowEntry> row;      // every module below the decompression block, in the order they lie
    std::vector<ModuleRow> rows;    // those modules in their rows, from offset 0 up
    std::size_t freeStart = 0;      // the free space of the first row: kFreeByte from here ...
    std::size_t freeEnd = 0;        // ... up to here
    std::size_t blockStart = 0;     // D, where the decompression block's sum begins
    std::size_t blockChecksum = 0;  // P + 0xFFF
    bool areaChecksum = false;      // the byte before it sums everything from 0
    std::string kind;               // what the image is, in words ("a 256 KB Award 6.00PG image")
    std::string error;              // why the image is not of this layout; empty when it is
    bool ok() const { return error.empty(); }
    std::size_t AreaChecksumAt() const { return blockChecksum - 1; }
    // The row that holds row[index].
    const ModuleRow& RowOf(std::size_t index) const;
};

AwardLayout ReadAwardLayout(const std::uint8_t* image, std::size_t size);
inline AwardLayout ReadAwardLayout(const std::vector<std::uint8_t>& image) {
    return ReadAwardLayout(image.data(), image.size());
}

// The module type of a level 0 or 1 header (its time field); 0 for level 2.
std::uint16_t ModuleType(const std::uint8_t* image, const Module& m);

// Sets every checksum that `layout` found in the image it was read from, on the bytes `image`
// now holds; `row` gives the modules where they now lie.
void MakeChecksumsGood(std::vector<std::uint8_t>& image, const AwardLayout& layout, const std::vector<RowEntry>& row);

// The checksums of `layout` that `image` fails, named; empty when all hold.
std::string FailedChecksums(const std::vector<std::uint8_t>& image, const AwardLayout& layout,
                            const std::vector<RowEntry>& row);

}  // namespace bios
