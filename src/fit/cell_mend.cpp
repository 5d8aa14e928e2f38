// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/cell_mend.h"

#include <algorithm>
#include <array>

#include "fit/fit.h"
#include "fit/lab.h"
#include "logo/colors.h"

namespace fit {

namespace {

// Finds the character cells that break the two-code rule and redraws chosen cells so that they
// keep it. BrokenCells tests each cell with CellHolds, and its list can go straight to MendCells,
// which fits the whole logo but copies back just the listed cells. Both sides turn cell numbers
// into pixels through EachPixelOf.
template <class F>
void EachPixelOf(int cell, F f) {
    const int left = (cell % logo::kCellColumns) * logo::kCellWidth;
    const int top = (cell / logo::kCellColumns) * logo::kCellHeight;
    for (int y = top; y < top + logo::kCellHeight; ++y)
        for (int x = left; x < left + logo::kCellWidth; ++x) f(x, y);
}

bool CellHolds(const logo::Picture& picture, int cell) {
    int first = -1, second = -1;
    bool holds = true;
    EachPixelOf(cell, [&](int x, int y) {
        // The walk over the pixels cannot be stopped from in here, so the rest are passed over
        // once the cell has failed.
        if (!holds) return;
        const int code = logo::ColorToCode(picture.At(x, y));
        // ColorToCode gives 0 for any other colour; only black itself is code 0.
        if (code == 0 && picture.At(x, y) != logo::kBlack) {
            holds = false;
        } else if (first < 0 || code == first) {
            first = code;
        } else if (second < 0 || code == second) {
            second = code;
        } else {
            holds = false;
        }
    });
    // One code alone holds even when bright: 12 passes, but 12 with 9 fails because the lower is
    // above 7.
    return holds && (second < 0 || std::min(first, second) <= 7);
}

}  // namespace

std::vector<int> BrokenCells(const logo::Picture& picture) {
    std::vector<int> cells;
    for (int c = 0; c < logo::kCellColumns * logo::kCellRows; ++c)
        if (!CellHolds(picture, c)) cells.push_back(c);
    return cells;
}

logo::Picture MendCells(const logo::Picture& picture, const std::vector<int>& cells) {
    if (cells.empty()) return picture;
    // The per-cell choice works on the whole logo in CIELAB, as the board shows EPA 1.0: each
    // code in its VGA text colour, to match and to be matched.
    const std::array<logo::Rgb, logo::kCodeCount> shown = DisplayedColors(Target::Epa1);
    // Held until the function returns, so the conversions and both choices below run while it is
    // in force.
    const ScopedDisplayColours scoped(shown);
    std::vector<Lab> target(static_cast<std::size_t>(logo::kWidth * logo::kHeight));
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const logo::Rgb c = picture.At(x, y);
            target[static_cast<std::size_t>(y * logo::kWidth + x)] =
                RgbToLab(logo::HasCode(c) ? shown[static_cast<std::size_t>(logo::ColorToCode(c))] : c);
        }
    const std::vector<CellPair> pairs = BestUnditheredPairs(target);
    const std::vector<std::uint8_t> codes = CodesWithinPairs(target, pairs);
    logo::Picture out = picture;
    for (int c : cells) {
        // Cell numbers off the logo are ignored, and a repeated one just writes the same pixels
        // again.
        if (c < 0 || c >= logo::kCellColumns * logo::kCellRows) continue;
        EachPixelOf(c, [&](int x, int y) {
            // Writes the logo's own colour for the code, not the text colour used for matching.
            out.Set(x, y, logo::CodeToColor(codes[static_cast<std::size_t>(y * logo::kWidth + x)]));
        });
    }
    return out;
}

}  // namespace fit
