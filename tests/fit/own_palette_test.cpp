// SPDX-License-Identifier: GPL-3.0-or-later
// EPA 2.0 with a palette chosen for the picture: the entries the board needs as they are, the
// picture shown better than in the standard palette, and the file as the reader reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fit/blurred_error.h"
#include "fit/own_palette.h"
#include "logo/colors.h"
#include "logo/epa2.h"

namespace {

// Warm browns and teals, far from the 16 code colours, in smooth ramps.
logo::Picture Sepia() {
    logo::Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const double t = (x + y) / 262.0, u = std::sin(x * 0.07) * 0.5 + 0.5;
            p.Set(x, y,
                  y < 63 ? logo::MakeRgb(static_cast<int>(90 + 120 * t), static_cast<int>(60 + 70 * t), 30 + 20 * u)
                         : logo::MakeRgb(20, static_cast<int>(90 + 80 * u), static_cast<int>(100 + 60 * t)));
        }
    return p;
}

// Smooth fields of every hue: the quantiser's few colours show them worst, the standard
// palette's pure ones best.
logo::Picture EveryHue() {
    logo::Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const auto wave = [&](double fx, double fy, double phase) {
                return static_cast<int>(127.5 + 127.5 * std::sin(x * fx + y * fy + phase));
            };
            p.Set(x, y, logo::MakeRgb(wave(0.05, 0.02, 0), wave(-0.03, 0.045, 2), wave(0.02, -0.05, 4)));
        }
    return p;
}

logo::Picture CodeStripes() {
    logo::Picture stripes;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x)
            stripes.Set(x, y, logo::kCodeColors[static_cast<std::size_t>(x / 9 % 16)]);
    return stripes;
}

// The blurred error of what the board shows for `codes` in `palette`.
double ShownError(const logo::Picture& source, const std::vector<std::uint8_t>& codes,
                  const std::array<logo::Rgb, 16>& palette) {
    const std::array<logo::Rgb, 16> shown = fit::ShownPalette(palette);
    std::vector<fit::Lab> result;
    for (const std::uint8_t c : codes) result.push_back(fit::RgbToLab(shown[c]));
    return fit::MeanBlurredDeltaE(fit::PictureLabs(source), result);
}

TEST(OwnPalette, KeepsTheEntriesTheBoardNeedsAndShowsThePictureBetter) {
    const logo::Picture sepia = Sepia();
    for (const fit::Dither dither : {fit::Dither::Search, fit::Dither::None}) {
        const fit::OwnPaletteFit own = fit::FitOwnPalette(sepia, dither);
        ASSERT_EQ(own.codes.size(), static_cast<std::size_t>(logo::kWidth * logo::kHeight));
        for (const int kept : fit::kKeptEntries)
            EXPECT_EQ(own.palette[static_cast<std::size_t>(kept)], logo::kCodeColors[static_cast<std::size_t>(kept)])
                << "entry " << kept;
        for (const std::uint8_t c : own.codes) ASSERT_NE(c, 6);
        int changed = 0;
        for (std::size_t k = 0; k < 16; ++k) changed += own.palette[k] != logo::kCodeColors[k];
        EXPECT_GE(changed, 8);

        const fit::FitResult standard = fit::FitPicture(sepia, {fit::Target::Epa2, dither});
        const logo::CodeRaster raster = logo::ToCodes(standard.picture);
        const double standardError =
            ShownError(sepia, std::vector<std::uint8_t>(raster.begin(), raster.end()), logo::kCodeColors);
        EXPECT_LT(ShownError(sepia, own.codes, own.palette), 0.6 * standardError);
    }
}

TEST(OwnPalette, TheFileHoldsTheCodesAndThePalette) {
    const fit::OwnPaletteFit own = fit::FitOwnPalette(Sepia(), fit::Dither::Search);
    const std::vector<std::uint8_t> bytes = fit::EncodeOwnPalette(own);
    ASSERT_EQ(bytes.size(), logo::kEpa2FileSize);
    const logo::Epa2Decoded decoded = logo::DecodeEpa2(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded.picture);
    EXPECT_EQ(decoded.paletteTag, 4);
    for (int y = 0; y < logo::kHeight; y += 5)
        for (int x = 0; x < logo::kWidth; x += 3) {
            const std::uint8_t code = own.codes[static_cast<std::size_t>(y * logo::kWidth + x)];
            ASSERT_EQ(decoded.picture->At(x, y), own.palette[code]) << x << "," << y;
        }
}

TEST(OwnPalette, APictureOfTheCodeColoursKeepsTheStandardPalette) {
    const logo::Picture stripes = CodeStripes();
    const fit::OwnPaletteFit own = fit::FitOwnPalette(stripes, fit::Dither::None);
    EXPECT_LT(ShownError(stripes, own.codes, own.palette), 3.0);
}

// The refined palette is taken only where it shows the picture better than the standard
// palette's fit, and the refinement never moves an entry the board needs.
TEST(OwnPalette, NeverWorseThanTheStandardPaletteAndTheKeptEntriesStayExact) {
    const struct {
        const char* name;
        logo::Picture picture;
    } cases[] = {{"sepia", Sepia()}, {"every hue", EveryHue()}, {"code colours", CodeStripes()}};
    for (const auto& c : cases)
        for (const fit::Dither dither : {fit::Dither::Search, fit::Dither::None}) {
            SCOPED_TRACE(std::string(c.name) + (dither == fit::Dither::None ? ", undithered" : ", dithered"));
            const fit::OwnPaletteFit own = fit::FitOwnPalette(c.picture, dither);
            for (const int kept : fit::kKeptEntries)
                EXPECT_EQ(own.palette[static_cast<std::size_t>(kept)],
                          logo::kCodeColors[static_cast<std::size_t>(kept)])
                    << "entry " << kept;
            for (const std::uint8_t code : own.codes) ASSERT_NE(code, 6);
            const logo::CodeRaster raster =
                logo::ToCodes(fit::FitPicture(c.picture, {fit::Target::Epa2, dither}).picture);
            const double standard =
                ShownError(c.picture, std::vector<std::uint8_t>(raster.begin(), raster.end()), logo::kCodeColors);
            EXPECT_LE(ShownError(c.picture, own.codes, own.palette), standard + 1e-9);
        }
}

// Fields of every hue are shown best from near the standard palette: its free entries,
// moved for the dithered picture, still show it better than the standard palette itself.
TEST(OwnPalette, TheStandardPaletteRefinedShowsEveryHueBetter) {
    const logo::Picture hues = EveryHue();
    const fit::OwnPaletteFit own = fit::FitOwnPalette(hues, fit::Dither::Search);
    const logo::CodeRaster raster = logo::ToCodes(fit::FitPicture(hues, {fit::Target::Epa2}).picture);
    const double standard =
        ShownError(hues, std::vector<std::uint8_t>(raster.begin(), raster.end()), logo::kCodeColors);
    EXPECT_LT(ShownError(hues, own.codes, own.palette), 0.97 * standard);
}

// --dither none keeps its meaning with a palette of its own: each pixel the entry nearest to
// it as the board shows the palette.
TEST(OwnPalette, UnditheredEveryPixelTakesTheNearestShownEntry) {
    const logo::Picture sepia = Sepia();
    const fit::OwnPaletteFit own = fit::FitOwnPalette(sepia, fit::Dither::None);
    const std::array<logo::Rgb, 16> shown = fit::ShownPalette(own.palette);
    std::array<fit::Lab, 16> labs{};
    for (std::size_t k = 0; k < labs.size(); ++k) labs[k] = fit::RgbToLab(shown[k]);
    const std::vector<fit::Lab> source = fit::PictureLabs(sepia);
    for (std::size_t p = 0; p < source.size(); ++p) {
        const float taken = fit::SquaredDistance(source[p], labs[own.codes[p]]);
        for (const fit::Lab& entry : labs) ASSERT_LE(taken, fit::SquaredDistance(source[p], entry) + 1e-3f) << p;
    }
}

}  // namespace
