// SPDX-License-Identifier: GPL-3.0-or-later
// The POST text around the logo: the lines an Award BIOS of the time shows, with its emblem
// at the top left, in the colour codes the BIOS uses (7 for the text, 15 for the keys, 9 for
// the emblem).
#pragma once

#include <functional>

#include "logo/epa2.h"

namespace screen {

enum class PostLayout {
    Text,      // 80×25 cells of 9×16 pixels
    Graphics,  // 80×30 cells of 8×16 pixels
};

// Draws the text over `image` (already filled with the background), each code in colourOf(code).
void DrawPostText(logo::RgbImage& image, PostLayout layout, const std::function<logo::Rgb(int)>& colourOf);

}  // namespace screen
