// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the 256-colour AWBM layout (see epa2.h) from a palette and each pixel's index in it.
// fit::EncodeAwbm256 chooses them for any picture.
#pragma once

#include <cstdint>
#include <vector>

#include "logo/epa2.h"

namespace logo {

// A colour as the 6-bit levels a palette entry holds: a code colour as the standard palette
// holds it, any other rounded from 0..255 to 0..63. AwbmLevelsToRgb reads it back.
struct Levels {
    std::uint8_t red, green, blue;
};
Levels RgbToAwbmLevels(Rgb color);

// The palette of an image of at most 256 colours, in the order they first occur, and each
// pixel's index in it; false when it has more.
bool ExactPalette(const RgbImage& image, std::vector<Rgb>& palette, std::vector<std::uint8_t>& indexes);

// The whole file, 780 + W·H bytes, for an image of at most 65535×65535 pixels; `indexes` holds
// one entry of `palette` (at most 256 colours) for each pixel. Each colour reads back exactly
// when it is a code colour or at 6-bit levels (v·255/63), others at the nearest 6-bit levels.
std::vector<std::uint8_t> EncodeAwbm256(const RgbImage& image, const std::vector<Rgb>& palette,
                                        const std::vector<std::uint8_t>& indexes);

// A 136×126 logo picture as an image of its size.
RgbImage ToRgbImage(const Picture& picture);

}  // namespace logo
