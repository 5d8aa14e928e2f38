// SPDX-License-Identifier: GPL-3.0-or-later
// BMP files built byte by byte for tests, so that every header field can be chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/files.h"

namespace testsupport {

struct BmpFields {
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows top-down
    int bitsPerPixel = 4;
    int compression = 0;
    int colorsUsed = 0;           // the header's field at offset 46
    std::int64_t sizeField = -1;  // the field at offset 2; -1: the file's real size
};

// Little-endian fields, as BMP headers hold them.
inline void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// Header, a palette of 2^bitsPerPixel entries (none above 8 bits) whose entry i is
// palette(i) as 0xRRGGBB, then `pixels` as they are.
inline Bytes BmpFile(const BmpFields& f, const std::function<std::uint32_t(int)>& palette, const Bytes& pixels) {
    const int colours = f.bitsPerPixel <= 8 ? 1 << f.bitsPerPixel : 0;
    Bytes b(54 + 4 * static_cast<std::size_t>(colours), 0);
    auto put16 = [&](std::size_t at, std::uint32_t v) { Put16(b, at, v); };
    auto put32 = [&](std::size_t at, std::uint32_t v) { Put32(b, at, v); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(f.sizeField < 0 ? static_cast<std::int64_t>(b.size() + pixels.size())
                                                        : f.sizeField));
    put32(10, static_cast<std::uint32_t>(b.size()));
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(f.width));
    put32(22, static_cast<std::uint32_t>(f.height));
    put16(26, 1);
    put16(28, static_cast<std::uint32_t>(f.bitsPerPixel));
    put32(30, static_cast<std::uint32_t>(f.compression));
    put32(34, static_cast<std::uint32_t>(pixels.size()));
    put32(46, static_cast<std::uint32_t>(f.colorsUsed));
    for (int i = 0; i < colours; ++i) {
        const std::uint32_t c = palette(i);
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        b[at] = static_cast<std::uint8_t>(c & 0xFF);              // blue
        b[at + 1] = static_cast<std::uint8_t>((c >> 8) & 0xFF);   // green
        b[at + 2] = static_cast<std::uint8_t>((c >> 16) & 0xFF);  // red
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Uncompressed rows of 1, 4 or 8 bits per pixel, bottom-up and padded to four bytes; index(x,
// y) gives each pixel's palette entry.
inline Bytes BmpRows(int width, int height, int bitsPerPixel, const std::function<int(int, int)>& index) {
    const int stride = ((width * bitsPerPixel + 31) / 32) * 4;
    Bytes out(static_cast<std::size_t>(stride * height), 0);
    for (int y = 0; y < height; ++y) {
        const int row = (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const int v = index(x, y) & ((1 << bitsPerPixel) - 1);
            const int bit = x * bitsPerPixel;
            auto& byte = out[static_cast<std::size_t>(row + bit / 8)];
            byte = static_cast<std::uint8_t>(byte | (v << (8 - bitsPerPixel - bit % 8)));
        }
    }
    return out;
}

}  // namespace testsupport
