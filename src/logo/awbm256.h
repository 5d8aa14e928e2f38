// Writing the 256-colour AWBM layout (see epa2.h): the picture's own colours when it has at
// most 256, else the best 256-colour palette for it (libimagequant) with dithering.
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

// The whole file, 780 + W·H bytes. `image` is at most 65535×65535 pixels. A picture of at most
// 256 colours reads back exactly when each colour is a code colour or at 6-bit levels
// (v·255/63); others come back at the nearest 6-bit levels.
std::vector<std::uint8_t> EncodeAwbm256(const RgbImage& image);

// A 136×126 logo picture as an image of its size.
RgbImage ToRgbImage(const Picture& picture);

}  // namespace logo
