// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/own_palette.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fit/blurred_error.h"
#include "fit/quantize.h"
#include "fit/search.h"
#include "logo/awbm256.h"
#include "logo/epa2.h"

namespace fit {

namespace {

using Palette = std::array<logo::Rgb, logo::kCodeCount>;

constexpr int kRounds = 8;            // palette refinements in all, over both starts
constexpr int kRoundPasses = 3;       // search passes after each; the chosen fit is searched to the end
constexpr int kFullPasses = 8;        // as many as DitherEpa2 takes
constexpr double kLeastGain = 0.005;  // a start whose round gains less is settled
constexpr double kHopeless = 2.0;     // a start at this many times the best error is left
constexpr int kMeansRounds = 10;
// Pulls each free entry towards its present colour by one pixel's weight, so that an entry of
// a few scattered pixels does not run off to an extreme.
constexpr double kRidge = 1.0;

bool Kept(int code) { return std::find(kKeptEntries.begin(), kKeptEntries.end(), code) != kKeptEntries.end(); }

// A colour as the 6-bit palette holds it and the board shows it.
logo::Rgb AtPaletteLevels(logo::Rgb c) {
    const logo::Levels l = logo::RgbToAwbmLevels(c);
    return logo::AwbmLevelsToRgb(l.red, l.green, l.blue);
}

// The colour at the palette's levels nearest in CIELAB to `want`, brought into the gamut.
logo::Rgb NearestAtLevels(const Lab& want) {
    const Linear linear = LabToLinear(want);
    const double r = 63 * ToSrgbLevel(linear.r), g = 63 * ToSrgbLevel(linear.g), b = 63 * ToSrgbLevel(linear.b);
    // The eight neighbouring levels, measured against the colour clamped into the gamut.
    const Lab inGamut = LinearToLab(
        {std::clamp(linear.r, 0.0f, 1.0f), std::clamp(linear.g, 0.0f, 1.0f), std::clamp(linear.b, 0.0f, 1.0f)});
    logo::Rgb best = 0;
    float bestDistance = INFINITY;
    for (int k = 0; k < 8; ++k) {
        const auto pick = [&](double v, int bit) { return static_cast<int>(k & bit ? std::ceil(v) : std::floor(v)); };
        const logo::Rgb c = logo::AwbmLevelsToRgb(pick(r, 1), pick(g, 2), pick(b, 4));
        const float d = SquaredDistance(RgbToLab(c), inGamut);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// Solves m·x = rhs (m symmetric positive definite, n×n, rows of n) for the three columns of rhs.
void SolveInPlace(std::vector<double>& m, std::vector<Lab>& rhs) {
    const std::size_t n = rhs.size();
    for (std::size_t j = 0; j < n; ++j) {  // Cholesky: m = L·Lᵀ, L in the lower triangle
        double d = m[j * n + j];
        for (std::size_t k = 0; k < j; ++k) d -= m[j * n + k] * m[j * n + k];
        m[j * n + j] = std::sqrt(std::max(d, 1e-12));
        for (std::size_t i = j + 1; i < n; ++i) {
            double v = m[i * n + j];
            for (std::size_t k = 0; k < j; ++k) v -= m[i * n + k] * m[j * n + k];
            m[i * n + j] = v / m[j * n + j];
        }
    }
    for (float Lab::*channel : {&Lab::l, &Lab::a, &Lab::b}) {
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i) {
            double v = rhs[i].*channel;
            for (std::size_t k = 0; k < i; ++k) v -= m[i * n + k] * x[k];
            x[i] = v / m[i * n + i];
        }
        for (std::size_t i = n; i-- > 0;) {
            double v = x[i];
            for (std::size_t k = i + 1; k < n; ++k) v -= m[k * n + i] * x[k];
            x[i] = v / m[i * n + i];
        }
        for (std::size_t i = 0; i < n; ++i) rhs[i].*channel = static_cast<float>(x[i]);
    }
}

// In eight running sums, so that the compiler can keep them in one vector register.
double Dot(const std::vector<float>& x, const std::vector<float>& y) {
    std::array<float, 8> sums{};
    std::size_t p = 0;
    for (; p + 8 <= x.size(); p += 8)
        for (std::size_t k = 0; k < 8; ++k) sums[k] += x[p + k] * y[p + k];
    double s = 0;
    for (; p < x.size(); ++p) s += x[p] * y[p];
    for (const float v : sums) s += v;
    return s;
}

// With every pixel keeping its code, the free entries that make the squared blurred error
// least: linear least squares in CIELAB, where the error is measured. Blurred indicator B_k
// of each code's pixels: Σ_j ⟨B_i, B_j⟩·c_j = ⟨B_i, blurred target − Σ_kept B_k·c_k⟩.
Palette Refined(const std::vector<Lab>& blurredTarget, const std::vector<std::uint8_t>& codes, const Palette& palette) {
    const Palette shown = ShownPalette(palette);
    const std::size_t size = codes.size();
    std::vector<Lab> rest = blurredTarget;
    std::vector<std::vector<float>> planes;
    std::vector<int> free;
    for (int k = 0; k < logo::kCodeCount; ++k) {
        std::vector<float> plane(size, 0.0f);
        bool used = false;
        for (std::size_t p = 0; p < size; ++p)
            if (codes[p] == k) {
                plane[p] = 1.0f;
                used = true;
            }
        if (!used) continue;
        plane = Blurred(plane);
        if (Kept(k)) {
            const Lab c = RgbToLab(shown[static_cast<std::size_t>(k)]);
            for (std::size_t p = 0; p < size; ++p) rest[p] += -plane[p] * c;
        } else {
            free.push_back(k);
            planes.push_back(std::move(plane));
        }
    }
    const std::size_t n = free.size();
    if (n == 0) return palette;
    std::vector<double> m(n * n);
    std::vector<Lab> rhs(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<float>& bi = planes[i];
        for (std::size_t j = 0; j <= i; ++j) m[i * n + j] = m[j * n + i] = Dot(bi, planes[j]);
        double l = 0, a = 0, b = 0;
        for (std::size_t p = 0; p < size; ++p) {
            l += bi[p] * rest[p].l;
            a += bi[p] * rest[p].a;
            b += bi[p] * rest[p].b;
        }
        const Lab now = RgbToLab(shown[static_cast<std::size_t>(free[i])]);
        m[i * n + i] += kRidge;
        rhs[i] = {static_cast<float>(l + kRidge * now.l), static_cast<float>(a + kRidge * now.a),
                  static_cast<float>(b + kRidge * now.b)};
    }
    SolveInPlace(m, rhs);
    Palette out = palette;
    for (std::size_t i = 0; i < n; ++i) out[static_cast<std::size_t>(free[i])] = NearestAtLevels(rhs[i]);
    return out;
}

// Lloyd's k-means in CIELAB over the picture's pixels, the kept entries fixed: the
// quantiser's colours moved to the centres of the pixels nearest to them.
Palette KMeans(const std::vector<Lab>& target, Palette palette) {
    for (int round = 0; round < kMeansRounds; ++round) {
        const Palette shown = ShownPalette(palette);
        std::array<Lab, logo::kCodeCount> labs{};
        for (std::size_t k = 0; k < labs.size(); ++k) labs[k] = RgbToLab(shown[k]);
        std::array<double, logo::kCodeCount> count{};
        std::array<Lab, logo::kCodeCount> sum{};
        for (const Lab& t : target) {
            std::size_t nearest = 0;
            float distance = INFINITY;
            for (std::size_t k = 0; k < labs.size(); ++k) {
                const float d = SquaredDistance(t, labs[k]);
                if (k != 6 && d < distance) {
                    distance = d;
                    nearest = k;
                }
            }
            count[nearest] += 1;
            sum[nearest] += t;
        }
        for (std::size_t k = 0; k < palette.size(); ++k)
            if (!Kept(static_cast<int>(k)) && count[k] > 0) {
                const auto mean = [&](float v) { return static_cast<float>(v / count[k]); };
                palette[k] = NearestAtLevels({mean(sum[k].l), mean(sum[k].a), mean(sum[k].b)});
            }
    }
    return palette;
}

struct Candidate {
    Palette palette{};
    std::vector<std::uint8_t> codes;
    double error = INFINITY;
};

}  // namespace

std::array<logo::Rgb, logo::kCodeCount> ShownPalette(const std::array<logo::Rgb, logo::kCodeCount>& palette) {
    std::array<logo::Rgb, logo::kCodeCount> shown = palette;
    shown[6] = palette[4];
    shown[15] = logo::kWhite;
    return shown;
}

OwnPaletteFit FitOwnPalette(const logo::Picture& picture, Dither dither) {
    std::vector<std::uint32_t> argb(picture.Pixels().size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const logo::Rgb c = picture.Pixels()[i];
        argb[i] = 0xFF000000u | static_cast<std::uint32_t>(logo::Red(c)) << 16 |
                  static_cast<std::uint32_t>(logo::Green(c)) << 8 | static_cast<std::uint32_t>(logo::Blue(c));
    }
    const std::vector<Lab> target =
        CanvasLabs(MakeCanvas(ImageView{logo::kWidth, logo::kHeight, argb.data(), logo::kWidth}));
    const std::vector<Lab> blurredTarget = Blurred(target);
    const std::vector<CodeMask> anyCode(target.size(), 0xFFFF);
    // The picture against `palette` as it shows; a search goes on from `from`'s codes.
    auto fitWith = [&](const Palette& palette, const std::vector<std::uint8_t>* from, int passes) {
        Candidate c{palette, {}, 0};
        const Palette shown = ShownPalette(palette);
        const ScopedDisplayColours scoped(shown);
        if (dither == Dither::None) {
            c.codes = NearestCodes(target);
        } else if (from) {
            BlurredError error(target, *from);
            SearchPixels(error, anyCode, passes);
            c.codes = error.Codes();
        } else {
            c.codes = DitherEpa2(target, Placement{0, 0, logo::kWidth, logo::kHeight, false});
        }
        // Code 6 shows as entry 4: the same colour, written as 4.
        for (std::uint8_t& code : c.codes)
            if (code == 6) code = 4;
        const auto& labs = CodeLabs();
        std::vector<Lab> result;
        result.reserve(c.codes.size());
        for (const std::uint8_t code : c.codes) result.push_back(labs[code]);
        c.error = MeanDeltaE(blurredTarget, Blurred(result));
        return c;
    };

    std::vector<logo::Rgb> fixed;
    for (const int code : kKeptEntries)
        if (code != 6) fixed.push_back(logo::kCodeColors[static_cast<std::size_t>(code)]);
    const int free = logo::kCodeCount - static_cast<int>(kKeptEntries.size());
    Palette quantized = logo::kCodeColors;
    Quantized q;
    if (Quantize(picture.Pixels().data(), logo::kWidth, logo::kHeight,
                 {.maxColors = free + static_cast<int>(fixed.size()), .speed = 10, .minPosterization = 2}, fixed, q)) {
        // The quantiser's colours that are not the kept ones go to the free entries; a picture
        // of few colours leaves entries over, which keep their standard colours.
        std::size_t next = 0;
        for (const logo::Rgb c : q.palette) {
            if (std::find(fixed.begin(), fixed.end(), c) != fixed.end()) continue;
            while (next < quantized.size() && Kept(static_cast<int>(next))) ++next;
            if (next >= quantized.size()) break;
            quantized[next++] = AtPaletteLevels(c);
        }
    }
    // Two starts: the quantiser's colours, and the standard palette with its free entries
    // movable (colours spread over every hue are shown best from near its pure ones). The
    // standard palette's own fit stays a candidate, so the result is never worse than it.
    const Candidate standard = fitWith(logo::kCodeColors, nullptr, 0);
    std::array<Candidate, 2> starts = {fitWith(KMeans(target, quantized), nullptr, 0), standard};
    std::array<bool, 2> settled{};
    // Palette and codes in turn, on the start that shows the picture best so far, until none
    // gains: each round's codes are a good start for the next round's search.
    for (int round = 0; round < kRounds; ++round) {
        const double lowest = std::min(starts[0].error, starts[1].error);
        std::size_t at = starts.size();
        for (std::size_t i = 0; i < starts.size(); ++i) {
            if (starts[i].error > kHopeless * lowest) settled[i] = true;
            if (!settled[i] && (at == starts.size() || starts[i].error < starts[at].error)) at = i;
        }
        if (at == starts.size()) break;
        Candidate& c = starts[at];
        const Palette next = Refined(blurredTarget, c.codes, c.palette);
        Candidate tried = next == c.palette ? c : fitWith(next, &c.codes, kRoundPasses);
        if (tried.error >= c.error * (1 - kLeastGain)) settled[at] = true;
        if (tried.error < c.error) c = std::move(tried);
    }
    Candidate best = std::move(starts[starts[1].error < starts[0].error ? 1 : 0]);
    if (dither != Dither::None) {
        Candidate searched = fitWith(best.palette, &best.codes, kFullPasses);
        if (searched.error < best.error) best = std::move(searched);
    }
    if (standard.error <= best.error) best = standard;
    return {std::move(best.codes), best.palette};
}

std::vector<std::uint8_t> EncodeOwnPalette(const OwnPaletteFit& fitted) {
    return logo::EncodeEpa2(CodesToPicture(fitted.codes), fitted.palette);
}

}  // namespace fit
