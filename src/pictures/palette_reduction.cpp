// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/palette_reduction.h"

#include <algorithm>

#include "fit/quantize.h"

namespace pictures {

bool HasMoreThan16Colors(const logo::Picture& picture) {
    std::array<logo::Rgb, 17> seen{};
    std::size_t count = 0;
    for (logo::Rgb c : picture.Pixels()) {
        // A shortcut for runs of one colour: the newest entry is compared before the whole list is
        // searched.
        if (count > 0 && seen[count - 1] == c) continue;
        if (std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(count), c) !=
            seen.begin() + static_cast<std::ptrdiff_t>(count))
            continue;
        // Sixteen colours are stored and this one is not among them, so it is the seventeenth.
        // Exactly sixteen gives false.
        if (count == 16) return true;
        seen[count++] = c;
    }
    return false;
}

bool ReduceTo16Colors(const logo::Picture& picture, std::array<logo::Rgb, 16>& palette, logo::CodeRaster& index) {
    fit::Quantized q;
    // The slower settings gain little on a picture this small.
    if (!fit::Quantize(picture.Pixels().data(), logo::kWidth, logo::kHeight, {.maxColors = 16, .speed = 7}, q))
        return false;
    // The quantiser may return fewer than 16 colours; with 9, entries 9 to 15 stay black.
    palette.fill(logo::kBlack);
    std::copy(q.palette.begin(), q.palette.end(), palette.begin());
    std::copy(q.indexes.begin(), q.indexes.end(), index.begin());
    return true;
}

}  // namespace pictures
