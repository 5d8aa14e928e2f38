// SPDX-License-Identifier: GPL-3.0-or-later
// The direct binary search: pixels change colour, or swap colours with a neighbour, while the
// blurred error falls. Each pixel may take only the codes of its mask (bit k: code k).
#pragma once

#include <cstdint>
#include <vector>

#include "fit/blurred_error.h"
#include "fit/canvas.h"

namespace fit {

using CodeMask = std::uint16_t;
constexpr CodeMask kBlackOnly = 1;  // code 0

inline bool Inside(const Placement& p, int x, int y) {
    return x >= p.left && x < p.left + p.width && y >= p.top && y < p.top + p.height;
}

// Passes over the picture until one changes nothing or `maxPasses` are done.
void SearchPixels(BlurredError& error, const std::vector<CodeMask>& masks, int maxPasses);

// Error diffusion (Floyd–Steinberg, serpentine) in CIELAB within each pixel's mask; the
// carried error is capped at `maxCarry` ΔE so that a colour a cell cannot show is not
// pushed on and on. A pixel of one allowed code passes no error on.
std::vector<std::uint8_t> DiffuseError(const std::vector<Lab>& target, const std::vector<CodeMask>& masks,
                                       float maxCarry);

// The code of `mask` nearest to `c` (the lowest of equals).
int NearestInMask(const Lab& c, CodeMask mask);

}  // namespace fit
