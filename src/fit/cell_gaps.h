// SPDX-License-Identifier: GPL-3.0-or-later
// EPA 1.0 as the 9×16 character cells lay it out: on the board each 8×14 cell is followed by a
// column and two rows of its background, which the writer takes as 0 for a cell of one code.
// Where the picture there is not black, one pixel of a second code may be worth more than
// the black gaps: it makes the cell's code (or a dark one beside a bright code) the background.
#pragma once

#include <cstdint>
#include <vector>

#include "fit/lab.h"

namespace fit {

// The 9th column and the two rows below a cell: 14 + 2×9 pixels on the screen.
constexpr int kGapPixels = 32;

// Changes, in the cells of one code, at most one pixel each where the layout's error falls
// by it (colours as CodeLabs() gives them); `target` and `codes` are 136×126, row by row.
void FitCellGaps(const std::vector<Lab>& target, std::vector<std::uint8_t>& codes);

}  // namespace fit
