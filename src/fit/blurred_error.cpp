// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/blurred_error.h"

#include <algorithm>
#include <cmath>

namespace fit {

// Scores pixel changes of a coded picture against a target from a field C kept in cl_, ca_ and
// cb_, so that trying a code costs a few multiplications instead of a new blur. The constructor
// builds the autocorrelation tables and convolves the first C; Change, BestChange and SwapChange
// only read C, and Set stores a code and corrects C around it. The free functions at the end
// measure whole pictures instead, repeating the border pixels where C takes the difference outside
// as zero.
const std::array<float, 2 * kBlurRadius + 1>& GaussianTaps() {
    static const std::array<float, 2 * kBlurRadius + 1> taps = [] {
        std::array<float, 2 * kBlurRadius + 1> t{};
        double sum = 0;
        // Dividing by this sum makes the seven taps add up to 1, up to rounding, so a flat plane
        // keeps its value when blurred.
        for (int i = -kBlurRadius; i <= kBlurRadius; ++i) sum += std::exp(-0.5 * i * i);
        for (int i = -kBlurRadius; i <= kBlurRadius; ++i)
            t[static_cast<std::size_t>(i + kBlurRadius)] = static_cast<float>(std::exp(-0.5 * i * i) / sum);
        return t;
    }();
    return taps;
}

// Both vectors must hold a full logo, as the loops index them unchecked. C is built from the
// CodeLabs() colours of this moment while Change and Set read them again, so those colours must
// stay the same for the object's lifetime.
BlurredError::BlurredError(const std::vector<Lab>& target, const std::vector<std::uint8_t>& codes) : codes_(codes) {
    const auto& taps = GaussianTaps();
    // Only taps that overlap after a shift by d count: at d = 6 that is the single product of the
    // first and last tap, at d = 0 the sum of all seven squares.
    for (int d = -kReach; d <= kReach; ++d) {
        float s = 0;
        for (int i = -kBlurRadius; i <= kBlurRadius; ++i) {
            const int j = i + d;
            if (j >= -kBlurRadius && j <= kBlurRadius)
                s += taps[static_cast<std::size_t>(i + kBlurRadius)] * taps[static_cast<std::size_t>(j + kBlurRadius)];
        }
        autocorrelation1D_[static_cast<std::size_t>(d + kReach)] = s;
    }
    // Fills 13 of the 16 columns in each row; the other three keep their initial zeros, which Set
    // relies on.
    for (int dy = 0; dy <= 2 * kReach; ++dy)
        for (int dx = 0; dx <= 2 * kReach; ++dx)
            autocorrelation2D_[static_cast<std::size_t>(dy * kRowTaps + dx)] =
                autocorrelation1D_[static_cast<std::size_t>(dy)] * autocorrelation1D_[static_cast<std::size_t>(dx)];

    a0_ = autocorrelation1D_[kReach] * autocorrelation1D_[kReach];

    // C = A·D by rows, then by columns; D is zero outside the picture.
    const auto& labs = CodeLabs();
    // The last row's vector updates reach past the padding by kRowTaps.
    const std::size_t size = static_cast<std::size_t>(kStride * kRows + kRowTaps);
    std::vector<float> dl(size, 0.0f), da(size, 0.0f), db(size, 0.0f);
    for (int p = 0; p < logo::kWidth * logo::kHeight; ++p) {
        const Lab& t = target[static_cast<std::size_t>(p)];
        const Lab& r = labs[codes_[static_cast<std::size_t>(p)]];
        const std::size_t q = static_cast<std::size_t>(Padded(p));
        dl[q] = t.l - r.l;
        da[q] = t.a - r.a;
        db[q] = t.b - r.b;
    }
    auto convolve = [&](const std::vector<float>& in, int step) {
        std::vector<float> out(size, 0.0f);
        // Runs from the first picture pixel, 6·149 = 894, to the last, 19529. The column pass
        // reads up to 6·148 = 888 entries either way, which the padding keeps inside the vector.
        for (int q = kReach * (kStride + 1); q < kStride * kRows - kReach * (kStride + 1); ++q) {
            float s = 0;
            for (int d = -kReach; d <= kReach; ++d)
                s += autocorrelation1D_[static_cast<std::size_t>(d + kReach)] *
                     in[static_cast<std::size_t>(q + d * step)];
            out[static_cast<std::size_t>(q)] = s;
        }
        return out;
    };
    // Every pixel starts dirty, so a first pass that asks Dirty() skips none.
    dirty_.assign(size, 1);
    cl_ = convolve(convolve(dl, 1), kStride);
    ca_ = convolve(convolve(da, 1), kStride);
    cb_ = convolve(convolve(db, 1), kStride);
}

// Pixels more than 6 apart in either direction share no blurred pixel, so their correlation is
// zero; the test also keeps the index inside the table.
float BlurredError::Correlation(int dx, int dy) const {
    if (dx < -kReach || dx > kReach || dy < -kReach || dy > kReach) return 0.0f;
    return autocorrelation2D_[static_cast<std::size_t>((dy + kReach) * kRowTaps + dx + kReach)];
}

// A negative result means the error falls, and the current code gives 0. With a0_ about 0.08, a
// step of 10 in l alone where C is 1 gives −20 + 8 = −12.
float BlurredError::Change(int p, int code) const {
    const auto& labs = CodeLabs();
    const Lab& from = labs[codes_[static_cast<std::size_t>(p)]];
    const Lab& to = labs[static_cast<std::size_t>(code)];
    const float dl = to.l - from.l, da = to.a - from.a, db = to.b - from.b;
    const std::size_t q = static_cast<std::size_t>(Padded(p));
    return -2.0f * (dl * cl_[q] + da * ca_[q] + db * cb_[q]) + a0_ * (dl * dl + da * da + db * db);
}

// `gain` is a signed bound that the change must lie below: 0 accepts any fall, −5 only a fall of
// more than 5. When -1 is returned, `change` is left at `gain`.
int BlurredError::BestChange(int p, std::uint16_t mask, float gain, float& change) const {
    const auto& labs = CodeLabs();
    const int current = codes_[static_cast<std::size_t>(p)];
    const Lab& from = labs[static_cast<std::size_t>(current)];
    const std::size_t q = static_cast<std::size_t>(Padded(p));
    const float l = cl_[q], a = ca_[q], b = cb_[q];
    const float a0 = a0_;
    int best = -1;
    change = gain;
    for (int k = 0; k < logo::kCodeCount; ++k) {
        // The current code would score 0 and could win under a positive `gain`, so it is left out.
        if (!(mask & (1u << k)) || k == current) continue;
        const Lab& to = labs[static_cast<std::size_t>(k)];
        const float dl = to.l - from.l, da = to.a - from.a, db = to.b - from.b;
        const float c = -2.0f * (dl * l + da * a + db * b) + a0 * (dl * dl + da * da + db * db);
        // Strictly less, so the lowest code wins a tie.
        if (c < change) {
            change = c;
            best = k;
        }
    }
    return best;
}

// The two single changes added up, plus a cross term because each pixel's change shifts C at the
// other. That term is −2·A(p−q)·|d|², as the steps are opposite; it vanishes once the pixels are
// out of each other's reach.
float BlurredError::SwapChange(int p, int q) const {
    const auto& labs = CodeLabs();
    const Lab& a = labs[codes_[static_cast<std::size_t>(p)]];
    const Lab& b = labs[codes_[static_cast<std::size_t>(q)]];
    const float dl = b.l - a.l, da = b.a - a.a, db = b.b - a.b;  // p changes by d, q by −d
    const std::size_t pp = static_cast<std::size_t>(Padded(p)), qq = static_cast<std::size_t>(Padded(q));
    const float dd = dl * dl + da * da + db * db;
    const float a0 = a0_;
    const float apq = Correlation(q % logo::kWidth - p % logo::kWidth, q / logo::kWidth - p / logo::kWidth);
    return -2.0f * (dl * (cl_[pp] - cl_[qq]) + da * (ca_[pp] - ca_[qq]) + db * (cb_[pp] - cb_[qq])) + 2.0f * a0 * dd -
           2.0f * apq * dd;
}

// Raising the result by d lowers target − result by d, so C falls by A·d around p. This touches 13
// rows and leaves C as a fresh convolution would give it, up to float rounding.
void BlurredError::Set(int p, int code) {
    const auto& labs = CodeLabs();
    const Lab& from = labs[codes_[static_cast<std::size_t>(p)]];
    const Lab& to = labs[static_cast<std::size_t>(code)];
    const float dl = to.l - from.l, da = to.a - from.a, db = to.b - from.b;
    // `from` was looked up through the old code, so this store must come after it.
    codes_[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(code);
    const int centre = Padded(p);
    for (int dy = -kReach; dy <= kReach; ++dy) {
        const float* __restrict a = &autocorrelation2D_[static_cast<std::size_t>((dy + kReach) * kRowTaps)];
        const std::size_t row = static_cast<std::size_t>(centre + dy * kStride - kReach);
        float* __restrict l = &cl_[row];
        float* __restrict aa = &ca_[row];
        float* __restrict b = &cb_[row];
        // Flags just the 13 real columns; the update below runs over 16, where the last three
        // subtract zero.
        std::fill_n(&dirty_[row], 2 * kReach + 1, std::uint8_t{1});
        for (int i = 0; i < kRowTaps; ++i) {
            l[i] -= a[i] * dl;
            aa[i] -= a[i] * da;
            b[i] -= a[i] * db;
        }
    }
}

namespace {

// T needs a zero value, addition and multiplication by a float, which lets one body serve both Lab
// and float planes.
template <class T>
std::vector<T> BlurredPlane(const std::vector<T>& in) {
    const auto& taps = GaussianTaps();
    const int w = logo::kWidth, h = logo::kHeight;
    auto pass = [&](const std::vector<T>& src, bool across) {
        std::vector<T> out(src.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                T s{};
                for (int d = -kBlurRadius; d <= kBlurRadius; ++d) {
                    // At x = 0 the taps for d = −3 to 0 all read column 0, so the weights still
                    // add up to 1 and the edges do not darken.
                    const int sx = across ? std::clamp(x + d, 0, w - 1) : x;
                    const int sy = across ? y : std::clamp(y + d, 0, h - 1);
                    s += taps[static_cast<std::size_t>(d + kBlurRadius)] * src[static_cast<std::size_t>(sy * w + sx)];
                }
                out[static_cast<std::size_t>(y * w + x)] = s;
            }
        }
        return out;
    };
    return pass(pass(in, true), false);
}

}  // namespace

std::vector<Lab> Blurred(const std::vector<Lab>& in) { return BlurredPlane(in); }
std::vector<float> Blurred(const std::vector<float>& in) { return BlurredPlane(in); }

// `b` must be at least as long as `a`; two empty planes give 0 instead of a division by zero.
double MeanDeltaE(const std::vector<Lab>& a, const std::vector<Lab>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += DeltaE(a[i], b[i]);
    return a.empty() ? 0.0 : sum / static_cast<double>(a.size());
}

double MeanBlurredDeltaE(const std::vector<Lab>& source, const std::vector<Lab>& result) {
    return MeanDeltaE(Blurred(source), Blurred(result));
}

std::vector<Lab> PictureLabs(const logo::Picture& picture) {
    std::vector<Lab> out;
    out.reserve(picture.Pixels().size());
    for (logo::Rgb c : picture.Pixels()) out.push_back(RgbToLab(c));
    return out;
}

}  // namespace fit
