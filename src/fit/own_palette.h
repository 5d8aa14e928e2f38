// SPDX-License-Identifier: GPL-3.0-or-later
// An EPA 2.0 logo with a palette chosen for its picture. The board loads the file's palette
// for the whole screen and draws some codes its own way (docs/boot-screen.md), so some
// entries stay as the standard palette has them: 0 (black, the POST background and the
// logo's surround), 7 (silver, the POST text), 9 (light blue, the emblem) and 15 (white, the
// keys; most boards show code 15 white whatever the entry says, some the entry). Code 6 shows
// entry 4 on most boards and entry 6 on some, so it is never used and entry 6 keeps its
// standard colour. The other eleven are the picture's.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "fit/fit.h"
#include "logo/colors.h"
#include "logo/picture.h"

namespace fit {

constexpr std::array<int, 5> kKeptEntries = {0, 6, 7, 9, 15};

struct OwnPaletteFit {
    std::vector<std::uint8_t> codes;                    // 136×126, row by row; never 6
    std::array<logo::Rgb, logo::kCodeCount> palette{};  // at the palette's 6-bit levels
};

// `picture` (placed on the logo, any colours) with a palette of its own, dithered or not; it
// never shows the picture worse than the standard palette's fit does.
OwnPaletteFit FitOwnPalette(const logo::Picture& picture, Dither dither);

// The EPA 2.0 file of the fit: the codes' planes and its palette.
std::vector<std::uint8_t> EncodeOwnPalette(const OwnPaletteFit& fitted);

// What the board shows for each code of the fit (code 6 as entry 4, 15 white).
std::array<logo::Rgb, logo::kCodeCount> ShownPalette(const std::array<logo::Rgb, logo::kCodeCount>& palette);

}  // namespace fit
