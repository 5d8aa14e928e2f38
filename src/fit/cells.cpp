// SPDX-License-Identifier: GPL-3.0-or-later
// EPA 1.0: two colours a character cell, the lower of them one of the eight dark codes.
#include <algorithm>
#include <array>
#include <cmath>

#include "fit/blurred_error.h"
#include "fit/fit.h"
#include "fit/search.h"

namespace fit {

namespace {

constexpr int kCells = logo::kCellColumns * logo::kCellRows;
constexpr int kCellPixels = logo::kCellWidth * logo::kCellHeight;

// Every pair EncodeEpa1 accepts with two codes: low < high, low among codes 0-7. A cell of one
// colour is a pair that uses only one of its codes.
const std::vector<CellPair>& AllowedPairs() {
    static const std::vector<CellPair> pairs = [] {
        std::vector<CellPair> out;
        for (int low = 0; low < 8; ++low)
            for (int high = low + 1; high < logo::kCodeCount; ++high)
                out.push_back({static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high)});
        return out;
    }();
    return pairs;
}

// Pixel index of pixel k (0..111) of cell c.
int CellPixel(int c, int k) {
    const int x = (c % logo::kCellColumns) * logo::kCellWidth + k % logo::kCellWidth;
    const int y = (c / logo::kCellColumns) * logo::kCellHeight + k / logo::kCellWidth;
    return y * logo::kWidth + x;
}

CodeMask MaskOf(const CellPair& pair) { return static_cast<CodeMask>((1u << pair.low) | (1u << pair.high)); }

// Each pixel may take its cell's pair; around the placed picture only black.
std::vector<CodeMask> PixelMasks(const std::vector<CellPair>& pairs, const Placement& placement) {
    std::vector<CodeMask> masks(static_cast<std::size_t>(logo::kWidth * logo::kHeight));
    for (int c = 0; c < kCells; ++c)
        for (int k = 0; k < kCellPixels; ++k) {
            const int p = CellPixel(c, k);
            masks[static_cast<std::size_t>(p)] = Inside(placement, p % logo::kWidth, p / logo::kWidth)
                                                     ? MaskOf(pairs[static_cast<std::size_t>(c)])
                                                     : kBlackOnly;
        }
    return masks;
}

// Whether cell c holds pixels outside the placed picture: its pair must then hold black.
bool NeedsBlack(int c, const Placement& placement) {
    for (int k = 0; k < kCellPixels; ++k) {
        const int p = CellPixel(c, k);
        if (!Inside(placement, p % logo::kWidth, p / logo::kWidth)) return true;
    }
    return false;
}

// What dithering between two colours can show after the blur is the line between them in
// CIELAB; a pair's score is the squared distance of the cell's colours (averaged over 2×2
// pixels) to that line. The best `count` pairs, best first.
std::vector<CellPair> PairsByReach(const std::vector<Lab>& target, int c, std::size_t count, bool withBlack) {
    std::array<Lab, kCellPixels / 4> samples{};
    for (int k = 0; k < kCellPixels / 4; ++k) {
        const int sx = (k % 4) * 2, sy = (k / 4) * 2;
        Lab s;
        for (int d = 0; d < 4; ++d) {
            const Lab& t = target[static_cast<std::size_t>(CellPixel(c, (sy + d / 2) * logo::kCellWidth + sx + d % 2))];
            s.l += t.l / 4;
            s.a += t.a / 4;
            s.b += t.b / 4;
        }
        samples[static_cast<std::size_t>(k)] = s;
    }
    const auto& labs = CodeLabs();
    const auto& pairs = AllowedPairs();
    std::vector<std::pair<float, std::size_t>> scored;
    scored.reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (withBlack && pairs[i].low != 0) continue;
        const Lab& a = labs[pairs[i].low];
        const Lab& b = labs[pairs[i].high];
        const float vl = b.l - a.l, va = b.a - a.a, vb = b.b - a.b;
        const float vv = vl * vl + va * va + vb * vb;
        float score = 0;
        for (const Lab& s : samples) {
            const float sl = s.l - a.l, sa = s.a - a.a, sb = s.b - a.b;
            const float t = std::clamp((sl * vl + sa * va + sb * vb) / vv, 0.0f, 1.0f);
            const float el = sl - t * vl, ea = sa - t * va, eb = sb - t * vb;
            score += el * el + ea * ea + eb * eb;
        }
        scored.emplace_back(score, i);
    }
    count = std::min(count, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(count), scored.end());
    // Pairs that reach the colours far worse than the best are not worth trying.
    std::vector<CellPair> out;
    for (std::size_t i = 0; i < count && (i == 0 || scored[i].first <= 2.0f * scored[0].first + 50.0f); ++i)
        out.push_back(pairs[scored[i].second]);
    return out;
}

// Tries `pair` for cell c: its pixels take the better of the two codes one by one, then change
// while the error falls. Kept only when the error fell; returns whether it was kept.
bool TryPair(BlurredError& error, int c, const CellPair& pair, const std::vector<CodeMask>& masks) {
    std::array<std::uint8_t, kCellPixels> old{};
    float total = 0;
    for (int k = 0; k < kCellPixels; ++k) {
        const int p = CellPixel(c, k);
        old[static_cast<std::size_t>(k)] = error.Code(p);
        if (masks[static_cast<std::size_t>(p)] == kBlackOnly) continue;
        const float low = error.Change(p, pair.low), high = error.Change(p, pair.high);
        const int code = low <= high ? pair.low : pair.high;
        total += std::min(low, high);
        if (code != old[static_cast<std::size_t>(k)]) error.Set(p, code);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < kCellPixels; ++k) {
            const int p = CellPixel(c, k);
            if (masks[static_cast<std::size_t>(p)] == kBlackOnly) continue;
            const int other = error.Code(p) == pair.low ? pair.high : pair.low;
            const float change = error.Change(p, other);
            if (change < 0) {
                total += change;
                error.Set(p, other);
            }
        }
    }
    if (total < -1e-2f) return true;
    for (int k = 0; k < kCellPixels; ++k) {
        const int p = CellPixel(c, k);
        if (error.Code(p) != old[static_cast<std::size_t>(k)]) error.Set(p, old[static_cast<std::size_t>(k)]);
    }
    return false;
}

}  // namespace

std::vector<CellPair> BestUnditheredPairs(const std::vector<Lab>& target) {
    const auto& labs = CodeLabs();
    const auto& pairs = AllowedPairs();
    std::vector<CellPair> best(static_cast<std::size_t>(kCells));
    std::array<std::array<float, logo::kCodeCount>, kCellPixels> distance{};
    for (int c = 0; c < kCells; ++c) {
        for (int k = 0; k < kCellPixels; ++k)
            for (int code = 0; code < logo::kCodeCount; ++code)
                distance[static_cast<std::size_t>(k)][static_cast<std::size_t>(code)] =
                    DeltaE(target[static_cast<std::size_t>(CellPixel(c, k))], labs[static_cast<std::size_t>(code)]);
        float bestSum = INFINITY;
        for (const CellPair& pair : pairs) {
            float sum = 0;
            for (const auto& d : distance) sum += std::min(d[pair.low], d[pair.high]);
            if (sum < bestSum) {
                bestSum = sum;
                best[static_cast<std::size_t>(c)] = pair;
            }
        }
    }
    return best;
}

std::vector<std::uint8_t> CodesWithinPairs(const std::vector<Lab>& target, const std::vector<CellPair>& pairs) {
    const auto& labs = CodeLabs();
    std::vector<std::uint8_t> codes(target.size(), 0);
    for (int c = 0; c < kCells; ++c) {
        const CellPair& pair = pairs[static_cast<std::size_t>(c)];
        for (int k = 0; k < kCellPixels; ++k) {
            const std::size_t p = static_cast<std::size_t>(CellPixel(c, k));
            // ΔE, as the pair was chosen by: the nearer of the two, the low code on a tie.
            codes[p] = DeltaE(target[p], labs[pair.high]) < DeltaE(target[p], labs[pair.low]) ? pair.high : pair.low;
        }
    }
    return codes;
}

std::vector<std::uint8_t> DitherEpa1(const std::vector<Lab>& target, const Placement& placement) {
    constexpr std::size_t kTried = 4;  // the pairs each cell may end with
    std::vector<CellPair> pairs(static_cast<std::size_t>(kCells));
    std::vector<std::vector<CellPair>> candidates(static_cast<std::size_t>(kCells));
    for (int c = 0; c < kCells; ++c) {
        candidates[static_cast<std::size_t>(c)] = PairsByReach(target, c, kTried, NeedsBlack(c, placement));
        pairs[static_cast<std::size_t>(c)] = candidates[static_cast<std::size_t>(c)].front();
    }
    const std::vector<CodeMask> masks = PixelMasks(pairs, placement);
    BlurredError error(target, DiffuseError(target, masks, 40.0f));
    SearchPixels(error, masks, 6);

    // With the neighbouring cells in place, a cell may do better with another pair. One
    // round gains nearly all there is; a second rarely changes a cell.
    bool changed = false;
    for (int c = 0; c < kCells; ++c) {
        for (const CellPair& pair : candidates[static_cast<std::size_t>(c)]) {
            const CellPair current = pairs[static_cast<std::size_t>(c)];
            if ((pair.low != current.low || pair.high != current.high) && TryPair(error, c, pair, masks)) {
                pairs[static_cast<std::size_t>(c)] = pair;
                changed = true;
            }
        }
    }
    if (changed) SearchPixels(error, PixelMasks(pairs, placement), 4);
    return error.Codes();
}

}  // namespace fit
