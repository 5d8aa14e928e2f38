// SPDX-License-Identifier: GPL-3.0-or-later
// An EPA 1.0 logo as the test boards show it on their POST screen: from text column 60, row
// 1, in 9×16 character cells whose top 14 pixel rows and left 8 columns hold the glyph.
#pragma once

#include <QImage>
#include <cstdlib>
#include <vector>

#include "award_image.h"

namespace biostest {

// The colour codes as the VGA shows them.
inline QRgb PostColor(int code) {
    static const QRgb colors[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    return colors[code & 15];
}

// A pixel of a logo as the screen shows it, from the logo's top left corner.
struct PostPixel {
    int x, y;
    QRgb color;
};

// Every glyph pixel of an EPA 1.0 logo in its 9×16 cells (the cells' gaps left out).
inline std::vector<PostPixel> EpaPostPixels(const Bytes& epa) {
    std::vector<PostPixel> pixels;
    const int w = epa[0], h = epa[1];
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::size_t cell = static_cast<std::size_t>(j * w + i);
            const std::uint8_t attribute = epa[2 + cell];
            for (int m = 0; m < 14; ++m) {
                const std::uint8_t glyph =
                    epa[2 + static_cast<std::size_t>(w * h) + 14 * cell + static_cast<std::size_t>(m)];
                for (int n = 0; n < 8; ++n)
                    pixels.push_back(
                        {i * 9 + n, j * 16 + m, PostColor((glyph >> (7 - n) & 1) ? attribute & 15 : attribute >> 4)});
            }
        }
    return pixels;
}

// The logo's pixels that the screen does not show as the EPA 1.0 file says.
inline int WrongPostLogoPixels(const QImage& screen, const Bytes& epa) {
    constexpr int kLeft = 60 * 9, kTop = 1 * 16;
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
               std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    int wrong = 0;
    for (const PostPixel& p : EpaPostPixels(epa)) {
        const int x = kLeft + p.x, y = kTop + p.y;
        if (x >= screen.width() || y >= screen.height() || !near(screen.pixel(x, y), p.color)) ++wrong;
    }
    return wrong;
}

}  // namespace biostest
