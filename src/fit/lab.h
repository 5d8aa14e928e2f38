// SPDX-License-Identifier: GPL-3.0-or-later
// Colour spaces of the fitter: sRGB bytes, linear light and CIELAB (D65), and CIE76 ΔE.
#pragma once

#include <array>
#include <cstdint>

#include "logo/colors.h"

namespace fit {

struct Lab {
    float l = 0, a = 0, b = 0;
};
// Sums and scalings, for means, blurs and least squares.
inline Lab& operator+=(Lab& x, const Lab& y) {
    x.l += y.l;
    x.a += y.a;
    x.b += y.b;
    return x;
}
inline Lab operator*(float t, const Lab& c) { return {t * c.l, t * c.a, t * c.b}; }

struct Linear {
    float r = 0, g = 0, b = 0;
};

// sRGB byte to linear light 0..1.
float ToLinear(int byte);
// Linear light 0..1 to the nearest sRGB byte.
int ToSrgb(float linear);
// The same unrounded, 0..1.
double ToSrgbLevel(float linear);
// Linear light to CIELAB with the D65 white.
Lab LinearToLab(const Linear& c);
// Its inverse; colours outside the sRGB gamut give values outside 0..1.
Linear LabToLinear(const Lab& c);
inline Lab RgbToLab(logo::Rgb c) {
    return LinearToLab({ToLinear(logo::Red(c)), ToLinear(logo::Green(c)), ToLinear(logo::Blue(c))});
}

inline float SquaredDistance(const Lab& x, const Lab& y) {
    const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return dl * dl + da * da + db * db;
}
// CIE76 ΔE: the distance in CIELAB.
float DeltaE(const Lab& x, const Lab& y);

// The colours the 16 codes show, in CIELAB: the code colours, or while a ScopedDisplayColours
// lives on this thread, the colours it gives.
const std::array<Lab, logo::kCodeCount>& CodeLabs();

// A fit for a screen that shows the codes in other colours (a VGA's text colours, a palette
// in which one code shows another's entry): every match of the thread's fits is made against
// `shown` until it ends. The fitted picture still holds the code colours.
class ScopedDisplayColours {
public:
    explicit ScopedDisplayColours(const std::array<logo::Rgb, logo::kCodeCount>& shown);
    ~ScopedDisplayColours();
    ScopedDisplayColours(const ScopedDisplayColours&) = delete;
    ScopedDisplayColours& operator=(const ScopedDisplayColours&) = delete;

private:
    std::array<Lab, logo::kCodeCount> labs_{};
    const std::array<Lab, logo::kCodeCount>* previous_;
};

}  // namespace fit
