// SPDX-License-Identifier: GPL-3.0-or-later
// Logos made to show a board's rules: every attribute in its own EPA 1.0 cell with glyph bits
// in the first and last column and row, and AWBM bands of every code with palette entries
// that are all different.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "logo/awbm256.h"
#include "logo/epa1.h"

namespace screentest {

using Bytes = std::vector<std::uint8_t>;

// Cell k: foreground k mod 16, background (k div 16) mod 8 (or mod 16 with `brightBacks`);
// rows 0 and 13 full, the rows between the two side columns and one moving pixel.
inline Bytes RuleEpa1(bool brightBacks = false) {
    Bytes b = {logo::kCellColumns, logo::kCellRows};
    constexpr int kCells = logo::kCellColumns * logo::kCellRows;
    for (int k = 0; k < kCells; ++k)
        b.push_back(static_cast<std::uint8_t>((k / 16 % (brightBacks ? 16 : 8)) << 4 | k % 16));
    for (int k = 0; k < kCells; ++k)
        for (int m = 0; m < 14; ++m)
            b.push_back(m == 0 || m == 13 ? 0xFF : static_cast<std::uint8_t>(0x81 | 0x80 >> ((m + k) % 8)));
    b.insert(b.end(), logo::kEpa1Trailer.begin(), logo::kEpa1Trailer.end());
    return b;
}

// 6-bit levels (red, green, blue), no two entries alike.
inline std::array<std::array<int, 3>, 16> UniqueLevels() {
    std::array<std::array<int, 3>, 16> l{};
    for (int i = 0; i < 16; ++i)
        l[static_cast<std::size_t>(i)] = {(i * 17 + 5) % 64, (63 - i * 4) % 64, (i * 37 + 11) % 64};
    return l;
}

// The code of pixel x, y of RuleAwbm: 16 upright bands, the lower half's shifted by 8.
inline int RuleCode(int x, int y, int width, int height) { return ((x * 16) / width + (y >= height / 2 ? 8 : 0)) % 16; }

// A 16-colour AWBM file of RuleCode bands with the palette `levels`.
inline Bytes RuleAwbm(int width, int height, const std::array<std::array<int, 3>, 16>& levels) {
    Bytes b = {'A',
               'W',
               'B',
               'M',
               static_cast<std::uint8_t>(width),
               static_cast<std::uint8_t>(width >> 8),
               static_cast<std::uint8_t>(height),
               static_cast<std::uint8_t>(height >> 8)};
    const int planeBytes = (width + 7) / 8;
    for (int y = 0; y < height; ++y)
        for (int k = 0; k < 4; ++k)
            for (int g = 0; g < planeBytes; ++g) {
                std::uint8_t byte = 0;
                for (int n = 0; n < 8 && 8 * g + n < width; ++n)
                    if (RuleCode(8 * g + n, y, width, height) >> k & 1) byte |= static_cast<std::uint8_t>(0x80 >> n);
                b.push_back(byte);
            }
    for (char c : {'R', 'G', 'B', ' '}) b.push_back(static_cast<std::uint8_t>(c));
    for (const auto& e : levels)
        for (int c = 2; c >= 0; --c) b.push_back(static_cast<std::uint8_t>(e[static_cast<std::size_t>(c)]));
    return b;
}

// A 256-colour AWBM file of 16×16 blocks, block (i, j) of index 16j + i, with 256 palette
// entries all different: read as the 16-colour layout, its bytes give every code somewhere.
inline Bytes RuleAwbm256(int width, int height) {
    logo::RgbImage image{width, height, std::vector<logo::Rgb>(static_cast<std::size_t>(width * height))};
    std::vector<logo::Rgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(logo::MakeRgb(i % 64 * 4, (i / 64 * 20 + i % 3) * 4, (63 - i * 7 % 64) * 4));
    std::vector<std::uint8_t> indexes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indexes.push_back(static_cast<std::uint8_t>(y * 16 / height * 16 + x * 16 / width));
    return logo::EncodeAwbm256(image, palette, indexes);
}

}  // namespace screentest
