// SPDX-License-Identifier: GPL-3.0-or-later
// The EPA 1.0 cell rule while a picture is drawn: which character cells break it, and those
// cells mended with the fitter's own choice of two colours for a cell.
#pragma once

#include <vector>

#include "logo/picture.h"

namespace fit {

// The cells (row * 17 + column, in order) that EPA 1.0 cannot hold as they stand: a colour
// that is none of the 16 codes, more than two codes, or two codes of which the lower is not
// one of the eight dark ones.
std::vector<int> BrokenCells(const logo::Picture& picture);

// `picture` with each of `cells` given the pair of codes that shows it best (least sum of
// ΔE, as the undithered fit chooses), every pixel taking the nearer of the two; no other
// cell changes. Distances are those of the VGA text colours in which the board shows EPA 1.0.
logo::Picture MendCells(const logo::Picture& picture, const std::vector<int>& cells);

}  // namespace fit
