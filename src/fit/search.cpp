// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/search.h"

#include <algorithm>
#include <cmath>

namespace fit {

namespace {
// Changes are negative when the error falls, so a swap has to come in below this value. Without
// the margin, rounding could make two states each look better than the other and keep the passes
// going.
constexpr float kGain = -1e-3f;  // a change must lower the error by more than rounding
}

// An empty mask gives code 0. Mask 0x0011 allows codes 0 and 4 only.
int NearestInMask(const Lab& c, CodeMask mask) {
    const auto& labs = CodeLabs();
    int best = 0;
    float bestDistance = INFINITY;
    for (int k = 0; k < logo::kCodeCount; ++k) {
        if (!(mask & (1u << k))) continue;
        const float d = SquaredDistance(c, labs[static_cast<std::size_t>(k)]);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

void SearchPixels(BlurredError& error, const std::vector<CodeMask>& masks, int maxPasses) {
    const int w = logo::kWidth, h = logo::kHeight;
    for (int pass = 0; pass < maxPasses; ++pass) {
        int changes = 0;
        for (int p = 0; p < w * h; ++p) {
            if (!error.Dirty(p)) continue;
            // Marked before any Set of this turn, so the marking cannot wipe out what Set records
            // about the pixel.
            error.MarkSeen(p);
            const CodeMask mask = masks[static_cast<std::size_t>(p)];
            int bestSwap = -1;
            float best = kGain;
            int bestCode = error.BestChange(p, mask, kGain, best);
            // Swaps with the right and lower neighbours keep the colours' amounts.
            const int x = p % w;
            // The left and upper pairs are tried from the other pixel's turn. The test on x keeps
            // the last column from pairing with the first pixel of the next row.
            const int neighbours[2] = {x + 1 < w ? p + 1 : -1, p + w < w * h ? p + w : -1};
            for (int q : neighbours) {
                if (q < 0) continue;
                const int cp = error.Code(p), cq = error.Code(q);
                // Each pixel's mask must allow the code it would receive.
                if (cp == cq || !(mask & (1u << cq)) || !(masks[static_cast<std::size_t>(q)] & (1u << cp))) continue;
                const float change = error.SwapChange(p, q);
                if (change < best) {
                    best = change;
                    bestSwap = q;
                    bestCode = -1;
                }
            }
            if (bestSwap >= 0) {
                // Both codes are read first, because the first Set overwrites the code of p.
                const int cp = error.Code(p), cq = error.Code(bestSwap);
                error.Set(p, cq);
                error.Set(bestSwap, cp);
                ++changes;
            } else if (bestCode >= 0) {
                error.Set(p, bestCode);
                ++changes;
            }
        }
        if (changes == 0) break;
    }
}

std::vector<std::uint8_t> DiffuseError(const std::vector<Lab>& target, const std::vector<CodeMask>& masks,
                                       float maxCarry) {
    const int w = logo::kWidth, h = logo::kHeight;
    const auto& labs = CodeLabs();
    std::vector<std::uint8_t> codes(target.size(), 0);
    // One spare slot at each end: pixel x uses slot x + 1, so error pushed past an edge lands in
    // slot 0 or w + 1, which no pixel reads.
    std::vector<Lab> current(static_cast<std::size_t>(w + 2)), next(static_cast<std::size_t>(w + 2));
    for (int y = 0; y < h; ++y) {
        const bool leftward = y % 2 == 1;
        const int step = leftward ? -1 : 1;
        for (int i = 0; i < w; ++i) {
            const int x = leftward ? w - 1 - i : i;
            const std::size_t p = static_cast<std::size_t>(y * w + x);
            const Lab& carried = current[static_cast<std::size_t>(x + 1)];
            Lab want{target[p].l + carried.l, target[p].a + carried.a, target[p].b + carried.b};
            const int code = NearestInMask(want, masks[p]);
            codes[p] = static_cast<std::uint8_t>(code);
            // m & (m - 1) clears the lowest set bit, so zero means at most one code: 0b0100 &
            // 0b0011 = 0. Error carried into such a pixel ends there.
            if ((masks[p] & (masks[p] - 1)) == 0) continue;
            Lab e{want.l - labs[static_cast<std::size_t>(code)].l, want.a - labs[static_cast<std::size_t>(code)].a,
                  want.b - labs[static_cast<std::size_t>(code)].b};
            const float size = std::sqrt(e.l * e.l + e.a * e.a + e.b * e.b);
            // Scaling all three parts keeps the error's direction: size 20 with a cap of 10 halves
            // each.
            if (size > maxCarry) {
                const float f = maxCarry / size;
                e = {e.l * f, e.a * f, e.b * f};
            }
            auto spread = [](Lab& to, const Lab& e, float share) {
                to.l += e.l * share;
                to.a += e.a * share;
                to.b += e.b * share;
            };
            // The shares add up to 16/16. `step` mirrors them on leftward rows, so 7/16 goes to
            // the pixel visited next.
            spread(current[static_cast<std::size_t>(x + 1 + step)], e, 7.0f / 16);
            spread(next[static_cast<std::size_t>(x + 1 - step)], e, 3.0f / 16);
            spread(next[static_cast<std::size_t>(x + 1)], e, 5.0f / 16);
            spread(next[static_cast<std::size_t>(x + 1 + step)], e, 1.0f / 16);
        }
        // The row below becomes the current one. The old row's buffer must be cleared before it is
        // reused, or its error would count again.
        current.swap(next);
        std::fill(next.begin(), next.end(), Lab{});
    }
    return codes;
}

}  // namespace fit
