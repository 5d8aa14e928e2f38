// SPDX-License-Identifier: GPL-3.0-or-later
// The 136×126 logo picture and its 8×14 character cells.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace logo {

// A colour as the pixel access gives it: red in bits 0-7, green in 8-15, blue in 16-23.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int r, int g, int b) {
    return static_cast<Rgb>(r & 0xFF) | (static_cast<Rgb>(g & 0xFF) << 8) | (static_cast<Rgb>(b & 0xFF) << 16);
}
constexpr int Red(Rgb c) { return static_cast<int>(c & 0xFF); }
constexpr int Green(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int Blue(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr int kWidth = 136;
constexpr int kHeight = 126;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
constexpr int kCellColumns = kWidth / kCellWidth;  // 17
constexpr int kCellRows = kHeight / kCellHeight;   // 9

constexpr Rgb kBlack = MakeRgb(0, 0, 0);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);

class Picture {
public:
    explicit Picture(Rgb fill = kBlack) {
        if (fill == 0)
            std::memset(pixels_.data(), 0, sizeof pixels_);  // black: one pass over the bytes
        else
            pixels_.fill(fill);
    }

    Rgb At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kWidth + x)]; }
    void Set(int x, int y, Rgb c) { pixels_[static_cast<std::size_t>(y * kWidth + x)] = c; }
    static bool Contains(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
    // The kWidth pixels of row y (0..kHeight-1), for codecs that fill whole rows.
    Rgb* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * kWidth; }

    const std::array<Rgb, kWidth * kHeight>& Pixels() const { return pixels_; }
    bool operator==(const Picture&) const = default;

private:
    std::array<Rgb, kWidth * kHeight> pixels_;
};

}  // namespace logo
