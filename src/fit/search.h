// The direct binary search: pixels change colour, or swap colours with a neighbour, while the
// blurred error falls. Each pixel may take only the codes of its mask (bit k: code k).
#pragma once

#include <cstdint>
#include <vector>

#include "fit/blurred_error.h"

namespace fit {

using CodeMask = std::uint16_t;

// Passes over the picture until one changes nothing or `maxPasses` are done.
void SearchPixels(BlurredError& error, const std::vector<CodeMask>& masks, int maxPasses);

// Error diffusion (Floyd–Steinberg, serpentine) in CIELAB within each pixel's mask; the
// carried error is capped at `maxCarry` ΔE so that a colour a cell cannot show is not
// pushed on and on.
std::vector<std::uint8_t> DiffuseError(const std::vector<Lab>& target, const std::vector<CodeMask>& masks, float maxCarry);

// The code of `mask` nearest to `c` (the lowest of equals).
int NearestInMask(const Lab& c, CodeMask mask);

}  // namespace fit
