// SPDX-License-Identifier: GPL-3.0-or-later
// The best 16-colour palette for a picture of more colours (libimagequant), and each pixel's
// index in it, dithered.
#pragma once

#include <array>

#include "logo/colors.h"
#include "logo/picture.h"

namespace pictures {

// More than 16 distinct colours.
bool HasMoreThan16Colors(const logo::Picture& picture);

// False only when the quantiser fails; then `palette` and `index` are untouched.
bool ReduceTo16Colors(const logo::Picture& picture, std::array<logo::Rgb, 16>& palette, logo::CodeRaster& index);

}  // namespace pictures
