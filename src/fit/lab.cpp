// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/lab.h"

#include <algorithm>
#include <cmath>

namespace fit {

namespace {

// Converts colours between sRGB bytes, linear light and CIELAB, and holds the table of Lab colours
// that codes are matched against. The byte curve is computed once and then looked up. The table in
// force is a pointer for each thread, which ScopedDisplayColours sets and puts back and CodeLabs
// reads, falling back to the standard colours when it is null.
struct LinearTable {
    std::array<float, 256> values{};
    LinearTable() {
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            values[static_cast<std::size_t>(i)] =
                static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
    }
};

// The cube root gives way to a straight line near black. Both give 6/29 at the threshold, and t =
// 0 gives 4/29, which makes the lightness of black 116 × 4/29 − 16 = 0.
float LabF(double t) {
    constexpr double kDelta = 6.0 / 29.0;
    return static_cast<float>(t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0);
}

}  // namespace

float ToLinear(int byte) {
    static const LinearTable table;
    // The mask keeps the index inside the table by wrapping, not clamping: 256 reads entry 0.
    return table.values[static_cast<std::size_t>(byte & 0xFF)];
}

double ToSrgbLevel(float linear) {
    // Colours from LabToLinear can lie outside 0..1; the clamp keeps ToSrgb within 0..255.
    const double c = std::clamp(static_cast<double>(linear), 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

int ToSrgb(float linear) { return static_cast<int>(std::lround(ToSrgbLevel(linear) * 255)); }

Lab LinearToLab(const Linear& c) {
    // sRGB primaries to XYZ, divided by the D65 white point.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
    // White has x = y = z = 1, so all three roots are 1 and the result is lightness 100 with a and
    // b 0.
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

Linear LabToLinear(const Lab& c) {
    constexpr double kDelta = 6.0 / 29.0;
    // The threshold here is 6/29 itself, not its cube, since f is already the root.
    const auto inverse = [](double f) { return f > kDelta ? f * f * f : 3 * kDelta * kDelta * (f - 4.0 / 29.0); };
    const double fy = (c.l + 16.0) / 116.0;
    const double x = 0.95047 * inverse(fy + c.a / 500.0), y = inverse(fy), z = 1.08883 * inverse(fy - c.b / 200.0);
    return {static_cast<float>(3.2404542 * x - 1.5371385 * y - 0.4985314 * z),
            static_cast<float>(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z),
            static_cast<float>(0.0556434 * x - 0.2040259 * y + 1.0572252 * z)};
}

float DeltaE(const Lab& x, const Lab& y) { return std::sqrt(SquaredDistance(x, y)); }

namespace {
thread_local const std::array<Lab, logo::kCodeCount>* shownLabs = nullptr;
}

// The table is filled before the pointer is set, and the old pointer is kept so that scopes can
// nest. They must end in reverse order, on the thread that made them.
ScopedDisplayColours::ScopedDisplayColours(const std::array<logo::Rgb, logo::kCodeCount>& shown)
    : previous_(shownLabs) {
    for (std::size_t k = 0; k < shown.size(); ++k) labs_[k] = RgbToLab(shown[k]);
    shownLabs = &labs_;
}

ScopedDisplayColours::~ScopedDisplayColours() { shownLabs = previous_; }

// Within a scope the reference points into that object, so it must not be kept after the scope
// ends.
const std::array<Lab, logo::kCodeCount>& CodeLabs() {
    if (shownLabs) return *shownLabs;
    static const std::array<Lab, logo::kCodeCount> labs = [] {
        std::array<Lab, logo::kCodeCount> out{};
        for (int k = 0; k < logo::kCodeCount; ++k) out[static_cast<std::size_t>(k)] = RgbToLab(logo::CodeToColor(k));
        return out;
    }();
    return labs;
}

}  // namespace fit
