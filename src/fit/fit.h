// SPDX-License-Identifier: GPL-3.0-or-later
// Any picture fitted to a logo format: scaled and placed on the 136×126 logo, then matched to
// the 16 code colours (EPA 2.0) or to two colours a character cell (EPA 1.0) in CIELAB.
#pragma once

#include <vector>

#include "fit/canvas.h"
#include "fit/lab.h"
#include "logo/epa2.h"
#include "logo/picture.h"

namespace fit {

enum class Target {
    Epa1,
    Epa2,
    AnyColours,  // scaled and placed only; the colours stay as the area averaging gives them
};

enum class Dither {
    Search,  // error diffusion, then a direct binary search against the blurred error
    None,    // each pixel (EPA 1.0: within its cell's best pair) the nearest colour
};

struct FitOptions {
    Target target = Target::Epa2;
    Dither dither = Dither::Search;
    // Matched against the colours the board shows (DisplayedColors), not the code colours.
    bool asDisplayed = true;
};

// The colours the board shows for the 16 codes of `target`: the VGA text colours for EPA 1.0;
// for EPA 2.0 the standard palette in which code 6 shows entry 4 (docs/boot-screen.md), so a
// fit never takes code 6. Code colours for any other target.
std::array<logo::Rgb, logo::kCodeCount> DisplayedColors(Target target);

struct FitResult {
    logo::Picture picture;
    bool exact = false;   // the picture was already one the format holds; nothing changed
    Placement placement;  // where the picture lies on the logo
};

FitResult FitPicture(const ImageView& image, const FitOptions& options);
// A logo picture (136×126, every pixel opaque) fitted to the target.
FitResult FitPicture(const logo::Picture& picture, const FitOptions& options);
// A picture of any size with opaque colours (an AWBM file's whole picture).
FitResult FitPicture(const logo::RgbImage& image, const FitOptions& options);

// True when `picture` is one the target format holds as it stands.
bool HoldsExactly(const logo::Picture& picture, Target target);

// The steps, on the target in CIELAB (136×126, row by row); results are code rasters.
std::vector<Lab> CanvasLabs(const Canvas& canvas);
std::vector<std::uint8_t> NearestCodes(const std::vector<Lab>& target);
// For each cell (row by row) the allowed pair with the least sum of CIE76 ΔE, each pixel
// taking the nearer colour; codes low, high with low <= 7 (low == high: one colour).
struct CellPair {
    std::uint8_t low = 0, high = 0;
};
std::vector<CellPair> BestUnditheredPairs(const std::vector<Lab>& target);
std::vector<std::uint8_t> CodesWithinPairs(const std::vector<Lab>& target, const std::vector<CellPair>& pairs);
// The dithering keeps the black around the placed picture black.
std::vector<std::uint8_t> DitherEpa2(const std::vector<Lab>& target, const Placement& placement);
std::vector<std::uint8_t> DitherEpa1(const std::vector<Lab>& target, const Placement& placement);

logo::Picture CodesToPicture(const std::vector<std::uint8_t>& codes);
// The canvas back in sRGB bytes.
logo::Picture CanvasToPicture(const Canvas& canvas);

}  // namespace fit
