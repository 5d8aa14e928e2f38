// SPDX-License-Identifier: GPL-3.0-or-later
// Any picture laid on the 136×126 logo: scaled down to fit keeping its proportions, centred
// on black, transparency laid on black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "fit/lab.h"
#include "logo/picture.h"

namespace fit {

// Pixels as 0xAARRGGBB words (not premultiplied), rows `stride` words apart.
struct ImageView {
    int width = 0;
    int height = 0;
    const std::uint32_t* argb = nullptr;
    std::size_t stride = 0;

    std::uint32_t At(int x, int y) const {
        return argb[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
    }
    bool Empty() const { return width <= 0 || height <= 0 || argb == nullptr; }
};

// Where a picture of `width`×`height` lies on the logo.
struct Placement {
    int left = 0, top = 0, width = 0, height = 0;
    bool scaled = false;  // false: pixel for pixel
};
Placement PlaceOnLogo(int width, int height);

// The logo in linear light, row by row.
struct Canvas {
    Placement placement;
    std::vector<Linear> pixels;  // kWidth × kHeight
};

// Area averaging in linear light when the picture is larger than the logo.
Canvas MakeCanvas(const ImageView& image);

// The picture as it stands on the logo when nothing has to be scaled or blended: every pixel
// opaque or fully transparent (black). Colours are kept as they are, with or without a code.
std::optional<logo::Picture> PlaceUnchanged(const ImageView& image);

}  // namespace fit
