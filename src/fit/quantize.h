// SPDX-License-Identifier: GPL-3.0-or-later
// The best palette of at most N colours for a picture, and each pixel's index in it,
// dithered (libimagequant). The one place the program calls the quantiser.
#pragma once

#include <cstdint>
#include <vector>

#include "logo/colors.h"
#include "logo/epa2.h"

namespace fit {

struct QuantizeOptions {
    int maxColors = 256;
    int speed = 4;             // the quantiser's 1 (slowest, best) .. 10
    int minPosterization = 0;  // bits a channel it may drop: 2 for 6-bit palette levels
};

struct Quantized {
    std::vector<logo::Rgb> palette;     // at most maxColors entries
    std::vector<std::uint8_t> indexes;  // one a pixel, row by row
};

// `pixels` holds width×height opaque colours. False only when the quantiser fails
// (out of memory, a size it refuses, the library not installed); `out` is then left empty.
bool Quantize(const logo::Rgb* pixels, int width, int height, const QuantizeOptions& options, Quantized& out);
// The same with colours the palette must hold (counted in maxColors).
bool Quantize(const logo::Rgb* pixels, int width, int height, const QuantizeOptions& options,
              const std::vector<logo::Rgb>& fixed, Quantized& out);

// The 256-colour AWBM file of `image`: its own colours when it has at most 256, else the best
// 256-colour palette for it at the palette's 6-bit levels, dithered.
std::vector<std::uint8_t> EncodeAwbm256(const logo::RgbImage& image);

}  // namespace fit
