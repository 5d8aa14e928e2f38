// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/cell_gaps.h"

#include "logo/picture.h"

namespace fit {

namespace {

// Looks at each character cell of one non-black code and recolours one of its pixels if that pays
// for itself in the gaps beside and below the cell. GapTarget averages the target colours around
// those gaps, and FitCellGaps weighs the black gaps against each second code at each pixel. Codes
// change in place, but a cell's choice depends only on its own codes and the target, so the order
// of cells does not matter.
std::size_t At(int x, int y) { return static_cast<std::size_t>(y * logo::kWidth + x); }

// The picture where the gaps of cell cx, cy lie: its last column and row and the next cell's
// first, averaged.
Lab GapTarget(const std::vector<Lab>& target, int cx, int cy) {
    Lab sum;
    int n = 0;
    auto add = [&](int x, int y) {
        // Cells at the right or bottom edge have no neighbour there. Their own last column and row
        // still count, so n is never zero.
        if (x >= logo::kWidth || y >= logo::kHeight) return;
        const Lab& t = target[At(x, y)];
        sum.l += t.l;
        sum.a += t.a;
        sum.b += t.b;
        ++n;
    };
    const int x0 = cx * logo::kCellWidth, y0 = cy * logo::kCellHeight;
    for (int m = 0; m < logo::kCellHeight; ++m) {
        add(x0 + logo::kCellWidth - 1, y0 + m);
        add(x0 + logo::kCellWidth, y0 + m);
    }
    for (int k = 0; k < logo::kCellWidth; ++k) {
        add(x0 + k, y0 + logo::kCellHeight - 1);
        add(x0 + k, y0 + logo::kCellHeight);
    }
    return {sum.l / static_cast<float>(n), sum.a / static_cast<float>(n), sum.b / static_cast<float>(n)};
}

}  // namespace

void FitCellGaps(const std::vector<Lab>& target, std::vector<std::uint8_t>& codes) {
    const auto& labs = CodeLabs();
    for (int cy = 0; cy < logo::kCellRows; ++cy)
        for (int cx = 0; cx < logo::kCellColumns; ++cx) {
            const int x0 = cx * logo::kCellWidth, y0 = cy * logo::kCellHeight;
            const std::uint8_t k = codes[At(x0, y0)];
            bool one = true;
            for (int m = 0; m < logo::kCellHeight && one; ++m)
                for (int n = 0; n < logo::kCellWidth && one; ++n) one = codes[At(x0 + n, y0 + m)] == k;
            // With k = 0 the lower code would stay 0 whatever is added, so the gaps could not
            // change.
            if (!one || k == 0) continue;
            const Lab gap = GapTarget(target, cx, cy);
            // As written: background 0, black gaps.
            float best = kGapPixels * DeltaE(gap, labs[0]);
            int bestCode = -1;
            std::size_t bestPixel = 0;
            // A second code j: the writer's background is the lower of k and j, which must be dark.
            for (int j = 1; j < logo::kCodeCount; ++j) {
                // For k = 12, j = 4 makes the background 4, while j = 9 would make it 9 and is
                // skipped. For k = 3, j = 12 leaves it at 3.
                const int back = j < k ? j : k;
                if (j == k || back > 7) continue;
                const float gapError = kGapPixels * DeltaE(gap, labs[static_cast<std::size_t>(back)]);
                for (int m = 0; m < logo::kCellHeight; ++m)
                    for (int n = 0; n < logo::kCellWidth; ++n) {
                        const std::size_t p = At(x0 + n, y0 + m);
                        // The cell's other pixels stay as they are and cancel out. If the gaps
                        // cost 320 in black and 256 in the new background, a pixel that gets worse
                        // by 50 totals 306 and wins.
                        const float cost = gapError + DeltaE(target[p], labs[static_cast<std::size_t>(j)]) -
                                           DeltaE(target[p], labs[k]);
                        if (cost < best) {
                            best = cost;
                            bestCode = j;
                            bestPixel = p;
                        }
                    }
            }
            if (bestCode >= 0) codes[bestPixel] = static_cast<std::uint8_t>(bestCode);
        }
}

}  // namespace fit
