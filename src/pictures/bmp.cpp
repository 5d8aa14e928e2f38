// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/bmp.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "files/file_io.h"
#include "logo/awbm256.h"
#include "logo/colors.h"
#include "pictures/palette_reduction.h"

namespace pictures {

namespace {

// Reads a boot logo from the bytes of a BMP file and writes pictures back as BMP. Reading goes
// from ReadBmpHeader through CheckBmpFit to DecodePixels, joined in Open, and a picture is given
// out only when all of them accept the file. Writing first settles a palette and an index for each
// pixel, then lays out header and rows; PutFileStart serves both the 4-bit and the 8 or 24-bit
// form. Numbers are put together and taken apart byte by byte, lowest first, so the host's byte
// order does not matter.
std::int32_t Int32At(const std::uint8_t* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

std::int16_t Int16At(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

// Lowest byte first, as BMP stores its numbers: 0x1234 becomes 34 12. Bits above the lower 16 are
// dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

// Without the letters BM the result keeps its default status; with them but too few bytes it is
// TooShort. The fields are copied unchecked, so Ok says nothing about whether they make sense:
// that is left to CheckBmpFit and DecodePixels.
BmpHeaderRead ReadBmpHeader(const std::uint8_t* data, std::size_t size) {
    BmpHeaderRead out;
    if (data == nullptr || size < 2 || data[0] != 'B' || data[1] != 'M') return out;
    if (size < kBmpHeaderBytes) {
        out.status = BmpHeaderStatus::TooShort;
        return out;
    }
    out.status = BmpHeaderStatus::Ok;
    out.header.fileSize = Int32At(data + 2);
    out.header.width = Int32At(data + 18);
    out.header.height = Int32At(data + 22);
    out.header.bitsPerPixel = Int16At(data + 28);
    return out;
}

// A file that cannot be read gives the same default result as one that is not a BMP.
BmpHeaderRead ReadBmpHeaderFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (!files::ReadFilePrefix(path, kBmpHeaderBytes, bytes, length)) return {};
    return ReadBmpHeader(bytes.data(), bytes.size());
}

// Size is tested before depth, so a picture that fails both is reported as TooLarge. Negative
// sizes pass here; DecodePixels refuses a negative width and takes a negative height as rows
// stored from the top down.
BmpFit CheckBmpFit(const BmpHeader& header) {
    if (header.height > logo::kHeight || header.width > logo::kWidth) return BmpFit::TooLarge;
    if (header.bitsPerPixel > 4) return BmpFit::TooManyBits;
    return BmpFit::Fits;
}

namespace {

std::uint32_t U32(const std::uint8_t* p) { return static_cast<std::uint32_t>(Int32At(p)); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Files up to this size are read whole; a logo of 1 or 4 bits per pixel is a few KB, and a
// top-down file of that width that holds all its rows stays far below it.
constexpr std::size_t kBmpReadLimit = 4u << 20;

// The bitmap's pixels, as far as they concern the logo (its top-left 136×126), for 1 and 4
// bits per pixel, uncompressed or 4-bit run-length encoded, with a Windows (40 bytes or more)
// or OS/2 (12 bytes) information header. Nothing is allocated from the file's fields.
// `length` is the whole file's length (the data may be a prefix of it).
// A 136×126 BMP of 4 bits in 16 entries at the 6-bit levels of an EPA 2.0 palette, not all of
// them code colours (as the editor writes one), also gives its entries and indexes in `own`.
// One of the code colours alone is a picture in the codes, whatever their order.
std::optional<logo::Picture> DecodePixels(const std::uint8_t* data, std::size_t size, std::uint64_t length,
                                          std::optional<logo::Epa2Codes>& own) {
    // The length of the information header is at bytes 14 to 17, so 18 bytes are needed to tell
    // which layout follows.
    if (size < 18) return std::nullopt;
    const std::uint32_t infoSize = U32(data + 14);
    std::int64_t width = 0, height = 0;
    unsigned bits = 0, compression = 0, colors = 0, entryBytes = 4;
    if (infoSize == 12 && size >= 26) {
        width = U16(data + 18);
        height = U16(data + 20);
        bits = U16(data + 24);
        entryBytes = 3;
    } else if (infoSize >= 40 && infoSize <= 256 && size >= 54) {
        width = Int32At(data + 18);
        height = Int32At(data + 22);
        bits = U16(data + 28);
        compression = U32(data + 30);
        colors = U32(data + 46);
    } else {
        return std::nullopt;
    }
    if (bits != 1 && bits != 4) return std::nullopt;
    const bool rle = compression == 2;
    if (!(compression == 0 || (rle && bits == 4))) return std::nullopt;
    // A colour count of 0 means the full palette of the depth: 2 entries for 1 bit, 16 for 4 bits.
    if (colors == 0) colors = 1u << bits;
    if (colors > 256 || width <= 0 || height == 0) return std::nullopt;
    const bool topDown = height < 0;
    // The format allows run-length encoding only for rows stored from the bottom up.
    if (topDown && rle) return std::nullopt;
    const std::uint64_t rows = static_cast<std::uint64_t>(topDown ? -height : height);

    const std::uint64_t paletteAt = 14 + std::uint64_t{infoSize};
    // The whole palette must lie in the bytes at hand, as the loop below reads it without further
    // tests. The sum is made in 64 bits so that it cannot wrap.
    if (paletteAt + std::uint64_t{colors} * entryBytes > size) return std::nullopt;
    std::array<logo::Rgb, 256> palette;
    // Entries the file does not give stay black, which also lets the test of the first 16 below
    // run on a 2-colour file.
    palette.fill(logo::kBlack);
    for (unsigned i = 0; i < colors; ++i) {
        const std::uint8_t* e = data + paletteAt + std::uint64_t{i} * entryBytes;
        // The file stores blue, green, red.
        palette[i] = logo::MakeRgb(e[2], e[1], e[0]);
    }
    // A colour is at the levels if converting it to them and back changes nothing.
    const bool atLevels = std::all_of(palette.begin(), palette.begin() + logo::kCodeCount, [](logo::Rgb c) {
        const logo::Levels l = logo::RgbToAwbmLevels(c);
        return logo::AwbmLevelsToRgb(l.red, l.green, l.blue) == c;
    });
    // Filling `own` here also switches on the recording of indexes in `put` below. It happens
    // before the remaining checks, so a refused file can leave it filled; Open clears it then.
    if (bits == 4 && colors == 16 && width == logo::kWidth && (height == logo::kHeight || height == -logo::kHeight) &&
        atLevels && !std::all_of(palette.begin(), palette.begin() + logo::kCodeCount, logo::HasCode))
        std::copy_n(palette.begin(), logo::kCodeCount, own.emplace().palette.begin());
    // An offset of 0 is taken as "right after the palette": 14 + 40 + 16 * 4 = 118 for a 40-byte
    // header with 16 colours of 4 bytes.
    const std::uint64_t offset = U32(data + 10) != 0 ? U32(data + 10) : paletteAt + std::uint64_t{colors} * entryBytes;
    if (offset >= size) return std::nullopt;

    // Rows are padded to whole groups of 4 bytes: 136 pixels take (544 + 31) / 32 * 4 = 68 bytes
    // at 4 bits and (136 + 31) / 32 * 4 = 20 at 1 bit.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    // A top-down file passes the size test whatever its number of rows: it is read only when
    // it holds them all.
    if (topDown && offset + rowBytes * rows > length) return std::nullopt;

    logo::Picture picture(logo::kBlack);
    // The one place that writes pixels. It drops positions outside the logo, which the run-length
    // branch relies on because its runs and jumps can pass the right edge, and paints an index
    // beyond the palette black.
    const auto put = [&](std::uint64_t x, std::uint64_t y, unsigned index) {
        if (x < static_cast<std::uint64_t>(logo::kWidth) && y < static_cast<std::uint64_t>(logo::kHeight)) {
            picture.Set(static_cast<int>(x), static_cast<int>(y), index < colors ? palette[index] : logo::kBlack);
            if (own) own->codes[static_cast<std::size_t>(y * logo::kWidth + x)] = static_cast<std::uint8_t>(index);
        }
    };
    const std::uint64_t shownWidth = std::min<std::uint64_t>(static_cast<std::uint64_t>(width), logo::kWidth);
    if (!rle) {
        for (std::uint64_t r = 0; r < rows; ++r) {
            const std::uint64_t y = topDown ? r : rows - 1 - r;
            // Only a top-down file can have more rows than the logo; a taller bottom-up one was
            // refused by CheckBmpFit.
            if (y >= static_cast<std::uint64_t>(logo::kHeight)) continue;
            const std::uint64_t row = offset + r * rowBytes;
            for (std::uint64_t x = 0; x < shownWidth; ++x) {
                const std::uint64_t at = row + x * bits / 8;
                // Pixels past the end of the data read as index 0, so a cut-off bottom-up file
                // still opens.
                const unsigned byte = at < size ? data[at] : 0;
                // The leftmost pixel sits in the highest bits: at 1 bit, pixel 0 is bit 7; at 4
                // bits, even pixels take the upper half of the byte and odd ones the lower.
                put(x, y, bits == 1 ? (byte >> (7 - x % 8)) & 1 : (x % 2 ? byte & 0x0F : byte >> 4));
            }
        }
        return picture;
    }
    // Run-length encoded, bottom row first: (count, two indexes) runs, or 0 and an escape.
    std::uint64_t x = 0, r = 0, at = offset;
    // Each turn needs a pair of bytes and a row still open. A stream that ends early is no
    // failure: whatever was not painted stays black.
    while (at + 1 < size && r < rows) {
        const unsigned count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // The two halves of the byte alternate along the run: 05 12 paints the indexes 1 2 1 2
            // 1.
            for (unsigned i = 0; i < count; ++i, ++x) put(x, rows - 1 - r, i % 2 ? value & 0x0F : value >> 4);
        } else if (value == 0) {
            // Escape 0 ends the row, escape 1 the picture.
            x = 0;
            ++r;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 1 >= size) break;
            // Escape 2 moves right and up by the next two bytes without painting. It can take `r`
            // past the last row, which ends the loop.
            x += data[at];
            r += data[at + 1];
            at += 2;
        } else {
            // From 3 up, the escape is itself the number of indexes that follow unpacked, two to a
            // byte. The loop also stops where the data does.
            for (unsigned i = 0; i < value && at + i / 2 < size; ++i, ++x) {
                const unsigned byte = data[at + i / 2];
                put(x, rows - 1 - r, i % 2 ? byte & 0x0F : byte >> 4);
            }
            // 3 indexes fill 2 bytes, which is a whole word already: (3 + 3) / 4 * 2 = 2. 5
            // indexes fill 3 bytes and are padded to (5 + 3) / 4 * 2 = 4.
            at += (value + 3) / 4 * 2;  // the run's bytes, padded to a whole word
        }
    }
    return picture;
}

// Shared by the file and memory entry points. The header is filled in even when the picture is
// refused, so the caller can still tell its size and depth. Loaded is set last, after decoding has
// succeeded; a file that passes the fit test but cannot be decoded keeps the default status.
BmpOpenResult Open(const BmpHeaderRead& read, const std::uint8_t* data, std::size_t size, std::uint64_t length) {
    BmpOpenResult out;
    if (read.status != BmpHeaderStatus::Ok) return out;
    out.header = read.header;
    switch (CheckBmpFit(read.header)) {
        case BmpFit::TooLarge:
            out.status = BmpOpenStatus::TooLarge;
            return out;
        case BmpFit::TooManyBits:
            out.status = BmpOpenStatus::TooManyBits;
            return out;
        case BmpFit::Fits:
            break;
    }
    std::optional<logo::Picture> picture = DecodePixels(data, size, length, out.ownPalette);
    if (!picture) {
        out.ownPalette.reset();
        return out;
    }
    out.picture = *picture;
    out.status = BmpOpenStatus::Loaded;
    return out;
}

}  // namespace

// At most kBmpReadLimit bytes are read, but the file's full length is passed on, since the test
// for a complete top-down file needs that one.
BmpOpenResult OpenBmpLogo(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    if (!files::ReadFilePrefix(path, kBmpReadLimit, bytes, length)) return BmpOpenResult();
    return Open(ReadBmpHeader(bytes.data(), bytes.size()), bytes.data(), bytes.size(), length);
}

// Here the data is the whole file, so its size serves as the length too.
BmpOpenResult DecodeBmpLogo(const std::uint8_t* data, std::size_t size) {
    return Open(ReadBmpHeader(data, size), data, size, size);
}

namespace {

// The file header, the 40-byte information header (rows from the bottom up, uncompressed,
// 96 dots per inch) and the palette.
void PutFileStart(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height, unsigned bits,
                  std::uint32_t imageBytes, const logo::Rgb* palette, std::size_t colors) {
    // Pixels follow the palette at once, at 4 bytes an entry. The caller must append exactly
    // `imageBytes` bytes for the sizes written here to hold.
    const std::uint32_t pixelOffset = static_cast<std::uint32_t>(14 + 40 + 4 * colors);
    out.push_back('B');
    out.push_back('M');
    Put32(out, pixelOffset + imageBytes);
    Put32(out, 0);  // reserved
    Put32(out, pixelOffset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);  // positive: rows from the bottom up
    Put16(out, 1);       // planes
    Put16(out, bits);
    Put32(out, 0);  // no compression
    Put32(out, imageBytes);
    Put32(out, 3780);  // 96 dots per inch, both ways
    Put32(out, 3780);
    Put32(out, static_cast<std::uint32_t>(colors));  // colours used
    Put32(out, 0);
    for (std::size_t i = 0; i < colors; ++i) {
        out.push_back(static_cast<std::uint8_t>(logo::Blue(palette[i])));
        out.push_back(static_cast<std::uint8_t>(logo::Green(palette[i])));
        out.push_back(static_cast<std::uint8_t>(logo::Red(palette[i])));
        out.push_back(0);
    }
}

// The 4-bit file of `palette` and each pixel's entry in it.
std::vector<std::uint8_t> Bmp4Of(const std::array<logo::Rgb, 16>& palette, const logo::CodeRaster& index) {
    constexpr std::uint32_t kRowBytes = ((logo::kWidth * 4 + 31) / 32) * 4;  // 68
    constexpr std::uint32_t kPixelOffset = 14 + 40 + 16 * 4;
    // 68 * 126 = 8568 bytes of pixels, after 118 bytes of header and palette: 8686 in all.
    constexpr std::uint32_t kImageBytes = kRowBytes * logo::kHeight;
    std::vector<std::uint8_t> out;
    out.reserve(kBmp4FileSize);
    PutFileStart(out, logo::kWidth, logo::kHeight, 4, kImageBytes, palette.data(), palette.size());
    out.resize(kBmp4FileSize, 0);
    std::uint8_t* p = out.data() + kPixelOffset;
    // The logo's last row goes first, matching the positive height in the header.
    for (int y = logo::kHeight - 1; y >= 0; --y, p += kRowBytes) {
        const std::uint8_t* row = index.data() + static_cast<std::size_t>(y) * logo::kWidth;
        // Two pixels to a byte, the left one in the upper half. An index must be below 16, or it
        // would spill into its neighbour.
        for (std::size_t x = 0; x < logo::kWidth / 2; ++x)
            p[x] = static_cast<std::uint8_t>((row[2 * x] << 4) | row[2 * x + 1]);
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp4(const logo::Picture& picture) {
    // Choose the palette and every pixel's index in it.
    std::array<logo::Rgb, 16> palette = logo::kCodeColors;
    logo::CodeRaster index{};
    const auto& pixels = picture.Pixels();
    // When each pixel has one of the code colours, the palette stays in code order and the codes
    // are the indexes. Otherwise three ways are tried in turn: the picture's own colours, a
    // reduction to 16, and the nearest code colour for each pixel.
    if (!logo::ToCodes(picture, index)) {
        // The picture's own colours in the order they first occur, while there are at most 16.
        std::size_t own = 0;
        std::size_t last = 0;
        for (std::size_t i = 0; i < pixels.size() && own <= 16; ++i) {
            // `last` remembers the previous pixel's entry, so runs of one colour skip the search.
            // At the first pixel the palette still holds the code colours, so `own == 0` forces
            // the search.
            if (own == 0 || palette[last] != pixels[i]) {
                last = 0;
                while (last < own && palette[last] != pixels[i]) ++last;
                // A 17th colour is counted but not stored, as the palette has no room for it; the
                // count of 17 ends the loop and sends the picture on to the reduction.
                if (last == own && own++ < 16) palette[last] = pixels[i];
            }
            index[i] = static_cast<std::uint8_t>(last);
        }
        if (own <= 16) {
            // Clears the code colours left over in the unused entries.
            for (std::size_t k = own; k < palette.size(); ++k) palette[k] = logo::kBlack;
        } else if (!ReduceTo16Colors(picture, palette, index)) {
            palette = logo::kCodeColors;
            for (std::size_t i = 0; i < pixels.size(); ++i)
                index[i] = static_cast<std::uint8_t>(logo::NearestCode(pixels[i]));
        }
    }

    return Bmp4Of(palette, index);
}

// Keeps the codes as indexes and puts `palette` in place of the code colours. That needs a code
// for each pixel; a picture with any other colour is written by the overload above, without
// `palette`.
std::vector<std::uint8_t> EncodeBmp4(const logo::Picture& picture, const logo::Epa2Palette& palette) {
    logo::CodeRaster codes{};
    if (!logo::ToCodes(picture, codes) || palette == logo::kCodeColors) return EncodeBmp4(picture);
    return Bmp4Of(palette, codes);
}

// Lossless either way: up to 256 different colours give an 8-bit file with a palette in order of
// first occurrence, more give 24 bits without one. `image.pixels` must hold width * height
// entries.
std::vector<std::uint8_t> EncodeBmp8(const logo::RgbImage& image) {
    const std::size_t w = static_cast<std::size_t>(image.width);
    const std::size_t h = static_cast<std::size_t>(image.height);
    std::vector<logo::Rgb> palette;
    std::unordered_map<logo::Rgb, std::uint8_t> index;
    for (logo::Rgb c : image.pixels) {
        if (index.count(c) != 0) continue;
        // A 257th colour: the emptied palette is the sign for 24 bits further down, and makes the
        // pixel offset come out as 54.
        if (palette.size() == 256) {
            palette.clear();
            break;
        }
        index.emplace(c, static_cast<std::uint8_t>(palette.size()));
        palette.push_back(c);
    }
    // An image without pixels also has an empty palette, but counts as indexed.
    const bool indexed = !palette.empty() || image.pixels.empty();
    const std::size_t bits = indexed ? 8 : 24;
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 8 bytes at 8 bits, and 15 rounded up
    // to 16 at 24 bits.
    const std::size_t stride = (w * bits / 8 + 3) / 4 * 4;
    const std::size_t offset = 14 + 40 + 4 * palette.size();
    std::vector<std::uint8_t> out;
    out.reserve(offset + stride * h);
    PutFileStart(out, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), static_cast<unsigned>(bits),
                 static_cast<std::uint32_t>(stride * h), palette.data(), palette.size());
    // Counts from h - 1 down to 0; testing before the decrement keeps the unsigned `y` from
    // wrapping and handles a height of 0.
    for (std::size_t y = h; y-- > 0;) {
        const std::size_t start = out.size();
        for (std::size_t x = 0; x < w; ++x) {
            const logo::Rgb c = image.pixels[y * w + x];
            if (indexed) {
                out.push_back(index[c]);
            } else {
                out.push_back(static_cast<std::uint8_t>(logo::Blue(c)));
                out.push_back(static_cast<std::uint8_t>(logo::Green(c)));
                out.push_back(static_cast<std::uint8_t>(logo::Red(c)));
            }
        }
        // Fills the row up to the stride with zeros.
        out.resize(start + stride, 0);
    }
    return out;
}

bool SaveBmpLogo(const logo::Picture& picture, const std::string& path) {
    return files::WriteFileAtomically(path, EncodeBmp4(picture));
}

// The result is that of the write alone: encoding has no failure of its own, since a picture that
// does not suit `palette` is written without it.
bool SaveBmpLogo(const logo::Picture& picture, const logo::Epa2Palette& palette, const std::string& path) {
    return files::WriteFileAtomically(path, EncodeBmp4(picture, palette));
}

}  // namespace pictures

namespace pictures {

bool BmpReducesColors(const logo::Picture& picture) { return HasMoreThan16Colors(picture); }

}  // namespace pictures
