// SPDX-License-Identifier: GPL-3.0-or-later
// BMP files for the editor's Open and Save as: the header fields Open judges a file by,
// loading a BMP into a 136×126 picture, and writing a picture as a 4-bit BMP.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logo/epa2.h"
#include "logo/picture.h"

namespace pictures {

// The fields Open reads, little-endian: file size at 2, width at 18, height at 22,
// bits per pixel at 28.
struct BmpHeader {
    std::int32_t fileSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t bitsPerPixel = 0;

    // 2 to the power of the bits per pixel (0 when that is not 0..4).
    int ColorCount() const { return bitsPerPixel >= 0 && bitsPerPixel <= 4 ? 1 << bitsPerPixel : 0; }
};

constexpr std::size_t kBmpHeaderBytes = 30;  // enough for the four fields

enum class BmpHeaderStatus {
    Ok,
    NotBmp,    // does not begin with "BM"
    TooShort,  // begins with "BM" but ends before offset 30
};

struct BmpHeaderRead {
    BmpHeaderStatus status = BmpHeaderStatus::NotBmp;
    BmpHeader header;
};

BmpHeaderRead ReadBmpHeader(const std::uint8_t* data, std::size_t size);
BmpHeaderRead ReadBmpHeaderFile(const std::string& path);  // an unreadable file is NotBmp

// Open's limits, the size test first: wider than 136 or higher than 126 (editor line 13),
// then more than 4 bits per pixel (editor line 12).
enum class BmpFit { Fits, TooLarge, TooManyBits };
BmpFit CheckBmpFit(const BmpHeader& header);

enum class BmpOpenStatus {
    Loaded,
    TooLarge,     // editor line 13, nothing loaded
    TooManyBits,  // editor line 12, nothing loaded
    Unreadable,   // too short for the header or not readable as a bitmap: treat as kind 9 (line 15)
};

struct BmpOpenResult {
    BmpOpenStatus status = BmpOpenStatus::Unreadable;
    BmpHeader header;       // valid unless the header was too short
    logo::Picture picture;  // the image at the top left, the rest black (when Loaded)
    // A 136×126 4-bit BMP whose 16 entries are an EPA 2.0 palette of its own, not only code
    // colours (as Save as BMP writes one): its indexes as codes and its palette, which the
    // editor keeps.
    std::optional<logo::Epa2Codes> ownPalette;
};

// Open's BMP branch: the header checks, then the bitmap reader (1 and 4 bits per pixel,
// uncompressed or RLE; anything else that passes the checks and that the reader takes).
BmpOpenResult OpenBmpLogo(const std::string& path);
// The same on a whole file in memory.
BmpOpenResult DecodeBmpLogo(const std::uint8_t* data, std::size_t size);

// The 4-bit BMP that Save as writes: a 14-byte file header, a 40-byte information header,
// 16 palette entries and 126 rows of 68 bytes from the bottom up (8686 bytes in all).
// The palette is the colour-code table when every pixel has a code, else the picture's own
// colours when it has at most 16, else the 16 colours that show the picture best (dithered).
std::vector<std::uint8_t> EncodeBmp4(const logo::Picture& picture);
// The same for a picture in the code colours shown in `palette`: the palette is the BMP's and
// each code its entry (the standard palette, or other colours in the picture: as above).
std::vector<std::uint8_t> EncodeBmp4(const logo::Picture& picture, const logo::Epa2Palette& palette);
constexpr std::size_t kBmp4FileSize = 14 + 40 + 64 + 68 * logo::kHeight;

// A picture of any size (an AWBM file's whole picture): an 8-bit BMP with the image's own
// colours as its palette when it has at most 256, else a 24-bit one; rows from the bottom up,
// each padded to four bytes.
std::vector<std::uint8_t> EncodeBmp8(const logo::RgbImage& image);

// True when the picture has more than 16 colours, so that EncodeBmp4 reduces them.
bool BmpReducesColors(const logo::Picture& picture);

// Writes EncodeBmp4 to `path` by way of a temporary file; false (an old file kept) on failure.
bool SaveBmpLogo(const logo::Picture& picture, const std::string& path);
bool SaveBmpLogo(const logo::Picture& picture, const logo::Epa2Palette& palette, const std::string& path);

}  // namespace pictures
