// SPDX-License-Identifier: GPL-3.0-or-later
// Logos for the benchmarks that run quintrel-logo over many files.
#pragma once

#include "logo/colors.h"
#include "logo/picture.h"

namespace bench {

// A logo that fits EPA 1.0 (a dark colour in every cell), a different one for each seed.
inline logo::Picture SampleLogo(int seed) {
    logo::Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const int cell = (y / 14) * 17 + x / 8 + seed;
            p.Set(x, y, logo::CodeToColor((x + y) % 3 == 0 ? cell % 8 : (cell * 5 + 1) % 16));
        }
    return p;
}

}  // namespace bench
