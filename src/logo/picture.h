// SPDX-License-Identifier: GPL-3.0-or-later
// The 136×126 logo picture and its 8×14 character cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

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
    static constexpr std::size_t kPixels = static_cast<std::size_t>(kWidth) * kHeight;

    explicit Picture(Rgb fill = kBlack);
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    // A move hands the pixels over: a moved-from picture holds none and may only be
    // assigned to or destroyed.
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;

    Rgb At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kWidth + x)]; }
    void Set(int x, int y, Rgb c) { pixels_[static_cast<std::size_t>(y * kWidth + x)] = c; }
    static bool Contains(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
    // The kWidth pixels of row y (0..kHeight-1), for codecs that fill whole rows.
    Rgb* Row(int y) { return pixels_.get() + static_cast<std::size_t>(y) * kWidth; }

    std::span<const Rgb, kPixels> Pixels() const { return std::span<const Rgb, kPixels>(pixels_.get(), kPixels); }
    bool operator==(const Picture& other) const;

private:
    // On the heap, 68 KB: moving a picture costs nothing, and a black one is taken from
    // calloc, whose fresh memory needs no clearing (a quick command never touches the pages
    // it does not draw on).
    struct Free {
        void operator()(Rgb* p) const { std::free(p); }
    };
    std::unique_ptr<Rgb[], Free> pixels_;
};

}  // namespace logo
