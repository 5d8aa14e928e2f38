// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/own_palette.h"

#include <algorithm>
#include <utility>

#include "fit/blurred_error.h"
#include "fit/quantize.h"
#include "logo/awbm256.h"
#include "logo/epa2.h"

namespace fit {

namespace {

bool Kept(int code) { return std::find(kKeptEntries.begin(), kKeptEntries.end(), code) != kKeptEntries.end(); }

// A colour as the 6-bit palette holds it and the board shows it.
logo::Rgb AtPaletteLevels(logo::Rgb c) {
    const logo::Levels l = logo::RgbToAwbmLevels(c);
    return logo::AwbmLevelsToRgb(l.red, l.green, l.blue);
}

}  // namespace

std::array<logo::Rgb, logo::kCodeCount> ShownPalette(const std::array<logo::Rgb, logo::kCodeCount>& palette) {
    std::array<logo::Rgb, logo::kCodeCount> shown = palette;
    shown[6] = palette[4];
    shown[15] = logo::kWhite;
    return shown;
}

OwnPaletteFit FitOwnPalette(const logo::Picture& picture, Dither dither) {
    OwnPaletteFit out;
    out.palette = logo::kCodeColors;
    std::vector<logo::Rgb> fixed;
    for (const int code : kKeptEntries)
        if (code != 6) fixed.push_back(logo::kCodeColors[static_cast<std::size_t>(code)]);
    const int free = logo::kCodeCount - static_cast<int>(kKeptEntries.size());
    Quantized q;
    if (Quantize(picture.Pixels().data(), logo::kWidth, logo::kHeight,
                 {.maxColors = free + static_cast<int>(fixed.size()), .speed = 3, .minPosterization = 2}, fixed, q)) {
        // The quantiser's colours that are not the kept ones go to the free entries.
        std::size_t next = 0;
        for (const logo::Rgb c : q.palette) {
            if (std::find(fixed.begin(), fixed.end(), c) != fixed.end()) continue;
            while (next < out.palette.size() && Kept(static_cast<int>(next))) ++next;
            if (next >= out.palette.size()) break;
            out.palette[next++] = AtPaletteLevels(c);
        }
    }
    // A picture of few colours leaves entries over: they keep their standard colours.
    std::vector<std::uint32_t> argb(picture.Pixels().size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const logo::Rgb c = picture.Pixels()[i];
        argb[i] = 0xFF000000u | static_cast<std::uint32_t>(logo::Red(c)) << 16 |
                  static_cast<std::uint32_t>(logo::Green(c)) << 8 | static_cast<std::uint32_t>(logo::Blue(c));
    }
    const std::vector<Lab> target =
        CanvasLabs(MakeCanvas(ImageView{logo::kWidth, logo::kHeight, argb.data(), logo::kWidth}));
    auto fitWith = [&](const std::array<logo::Rgb, logo::kCodeCount>& palette) {
        const std::array<logo::Rgb, logo::kCodeCount> shown = ShownPalette(palette);
        const ScopedDisplayColours scoped(shown);
        std::vector<std::uint8_t> codes = dither == Dither::None
                                              ? NearestCodes(target)
                                              : DitherEpa2(target, Placement{0, 0, logo::kWidth, logo::kHeight, false});
        // Code 6 shows as entry 4: the same colour, written as 4.
        for (std::uint8_t& c : codes)
            if (c == 6) c = 4;
        std::vector<Lab> result;
        result.reserve(codes.size());
        for (const std::uint8_t c : codes) result.push_back(RgbToLab(shown[c]));
        return std::make_pair(std::move(codes), MeanBlurredDeltaE(target, result));
    };
    auto [codes, error] = fitWith(out.palette);
    // Colours spread over every hue may be shown better by the standard palette's pure ones.
    auto [standardCodes, standardError] = fitWith(logo::kCodeColors);
    if (standardError < error) {
        out.palette = logo::kCodeColors;
        codes = std::move(standardCodes);
    }
    out.codes = std::move(codes);
    return out;
}

std::vector<std::uint8_t> EncodeOwnPalette(const OwnPaletteFit& fitted) {
    return logo::EncodeEpa2(CodesToPicture(fitted.codes), fitted.palette);
}

}  // namespace fit
