// SPDX-License-Identifier: GPL-3.0-or-later
// The fitter on pictures of random sizes and colours: every result must be one the format's
// writer takes, and a picture the format already holds must come back unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fit/fit.h"
#include "logo/colors.h"
#include "logo/epa1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    // Sizes up to 511×511 cover the exact, the smaller and the scaled ways.
    const int width = 1 + (data[0] | (data[1] & 1) << 8);
    const int height = 1 + (data[2] | (data[3] & 1) << 8);
    const fit::FitOptions options{data[4] & 1 ? fit::Target::Epa1 : fit::Target::Epa2,
                                  data[4] & 2 ? fit::Dither::None : fit::Dither::Search};
    // Pixels from the rest of the bytes, repeated; with bit 2 set, each byte picks a code colour.
    const std::uint8_t* rest = data + 5;
    const std::size_t restSize = size - 5;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u);
    for (std::size_t i = 0; restSize > 0 && i < pixels.size(); ++i) {
        if (data[4] & 4) {
            const logo::Rgb c = logo::CodeToColor(rest[i % restSize] & 15);
            pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(logo::Red(c)) << 16 |
                        static_cast<std::uint32_t>(logo::Green(c)) << 8 | static_cast<std::uint32_t>(logo::Blue(c));
        } else {
            std::uint32_t v = 0;
            for (std::size_t k = 0; k < 4; ++k) v = v << 8 | rest[(i * 4 + k) % restSize];
            pixels[i] = v;
        }
    }
    const fit::ImageView view{width, height, pixels.data(), static_cast<std::size_t>(width)};
    const fit::FitResult result = fit::FitPicture(view, options);
    if (!fit::HoldsExactly(result.picture, options.target)) __builtin_trap();
    const auto unchanged = fit::PlaceUnchanged(view);
    if (unchanged && fit::HoldsExactly(*unchanged, options.target) && !(result.exact && result.picture == *unchanged))
        __builtin_trap();
    return 0;
}
