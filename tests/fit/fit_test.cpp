// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fit/blurred_error.h"
#include "fit/fit.h"
#include "logo/colors.h"
#include "logo/epa1.h"

namespace {

using fit::Dither;
using fit::FitOptions;
using fit::Target;

struct Image {
    int width, height;
    std::vector<std::uint32_t> argb;
    Image(int w, int h, std::uint32_t fill = 0xFF000000u)
        : width(w), height(h), argb(static_cast<std::size_t>(w * h), fill) {}
    std::uint32_t& At(int x, int y) { return argb[static_cast<std::size_t>(y * width + x)]; }
    fit::ImageView View() const { return {width, height, argb.data(), static_cast<std::size_t>(width)}; }
};

std::uint32_t Argb(logo::Rgb c, int alpha = 255) {
    return static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(logo::Red(c)) << 16 |
           static_cast<std::uint32_t>(logo::Green(c)) << 8 | static_cast<std::uint32_t>(logo::Blue(c));
}

// A photo-like picture: smooth colour ramps with a little noise.
Image Photo(int w, int h, unsigned seed) {
    Image image(w, h);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int r = std::clamp(255 * x / std::max(1, w - 1) + noise(random), 0, 255);
            const int g = std::clamp(255 * y / std::max(1, h - 1) + noise(random), 0, 255);
            const int b = std::clamp(128 + static_cast<int>(100 * std::sin((x + y) * 0.07)) + noise(random), 0, 255);
            image.At(x, y) = Argb(logo::MakeRgb(r, g, b));
        }
    return image;
}

logo::Picture Fit(const Image& image, Target target, Dither dither = Dither::Search) {
    return fit::FitPicture(image.View(), FitOptions{target, dither}).picture;
}

TEST(FitExact, PicturesTheFormatHoldsComeOutUnchanged) {
    std::mt19937 random(7);
    // EPA 2.0: any of the 16 colours anywhere.
    Image epa2(logo::kWidth, logo::kHeight);
    for (auto& p : epa2.argb) p = Argb(logo::CodeToColor(static_cast<int>(random() % 16)));
    // EPA 1.0: each cell a dark code and any other.
    Image epa1(logo::kWidth, logo::kHeight);
    for (int cy = 0; cy < logo::kCellRows; ++cy)
        for (int cx = 0; cx < logo::kCellColumns; ++cx) {
            const int low = static_cast<int>(random() % 8), high = static_cast<int>(random() % 16);
            for (int y = 0; y < logo::kCellHeight; ++y)
                for (int x = 0; x < logo::kCellWidth; ++x)
                    epa1.At(cx * 8 + x, cy * 14 + y) = Argb(logo::CodeToColor(random() % 2 ? low : high));
        }
    for (Dither dither : {Dither::Search, Dither::None}) {
        for (Target target : {Target::Epa1, Target::Epa2}) {
            const Image& image = target == Target::Epa1 ? epa1 : epa2;
            const fit::FitResult result = fit::FitPicture(image.View(), FitOptions{target, dither});
            EXPECT_TRUE(result.exact);
            for (int y = 0; y < logo::kHeight; ++y)
                for (int x = 0; x < logo::kWidth; ++x)
                    ASSERT_EQ(Argb(result.picture.At(x, y)),
                              image.argb[static_cast<std::size_t>(y * logo::kWidth + x)]);
        }
    }
    // Without the search, the fit of an exact picture is the picture too.
    EXPECT_EQ(fit::CodesToPicture(fit::NearestCodes(fit::PictureLabs(Fit(epa2, Target::Epa2)))),
              Fit(epa2, Target::Epa2));
}

TEST(FitEpa1, EveryResultIsAcceptedByTheWriter) {
    const Image cases[] = {Photo(136, 126, 1), Photo(400, 300, 2), Photo(37, 90, 3), Photo(136, 126, 4)};
    Image bright(136, 126, Argb(logo::MakeRgb(255, 255, 0)));  // all cells one bright colour
    for (int x = 0; x < 136; x += 3) bright.At(x, 60) = Argb(logo::MakeRgb(255, 0, 255));
    for (Dither dither : {Dither::Search, Dither::None}) {
        for (const Image& image : cases)
            EXPECT_EQ(logo::EncodeEpa1(Fit(image, Target::Epa1, dither)).refusal, logo::Epa1Refusal::None);
        EXPECT_EQ(logo::EncodeEpa1(Fit(bright, Target::Epa1, dither)).refusal, logo::Epa1Refusal::None);
    }
}

// The colours the board shows for the codes of an EPA 1.0 logo (the VGA's text colours).
std::array<fit::Lab, 16> ShownLabs() {
    std::array<fit::Lab, 16> labs{};
    for (int k = 0; k < 16; ++k)
        labs[static_cast<std::size_t>(k)] = fit::RgbToLab(logo::kTextModeColors[static_cast<std::size_t>(k)]);
    return labs;
}

// Sum over a cell of each pixel's CIE76 ΔE to the nearer shown colour of the pair.
double CellSum(const std::vector<fit::Lab>& target, int cx, int cy, int a, int b) {
    const auto labs = ShownLabs();
    double sum = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x) {
            const fit::Lab& t = target[static_cast<std::size_t>((cy * 14 + y) * 136 + cx * 8 + x)];
            sum += std::min(fit::DeltaE(t, labs[static_cast<std::size_t>(a)]),
                            fit::DeltaE(t, labs[static_cast<std::size_t>(b)]));
        }
    return sum;
}

TEST(FitEpa1, UnditheredPairIsTheBruteForceOptimum) {
    // Cells of three to five random colours: the pair must be the best of every pair the writer takes.
    std::mt19937 random(11);
    Image image(136, 126);
    for (int cy = 0; cy < 9; ++cy)
        for (int cx = 0; cx < 17; ++cx) {
            std::vector<std::uint32_t> colours;
            for (int n = 3 + static_cast<int>(random() % 3); n > 0; --n)
                colours.push_back(0xFF000000u | (random() & 0xFFFFFFu));
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 8; ++x) image.At(cx * 8 + x, cy * 14 + y) = colours[random() % colours.size()];
        }
    const std::vector<fit::Lab> target = fit::CanvasLabs(fit::MakeCanvas(image.View()));
    // The pair step, matched against the colours the board shows.
    std::vector<std::uint8_t> codes;
    {
        const fit::ScopedDisplayColours shown(fit::DisplayedColors(Target::Epa1));
        codes = fit::CodesWithinPairs(target, fit::BestUnditheredPairs(target));
    }
    const logo::Picture result = fit::CodesToPicture(codes);
    bool allowed[16][16];  // the writer judges which two codes may share a cell
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b) {
            logo::Picture cell(logo::CodeToColor(b));
            cell.Set(0, 0, logo::CodeToColor(a));
            allowed[a][b] = logo::EncodeEpa1(cell).refusal == logo::Epa1Refusal::None;
        }
    for (int cy = 0; cy < 9; ++cy)
        for (int cx = 0; cx < 17; ++cx) {
            double best = INFINITY;
            for (int a = 0; a < 16; ++a)
                for (int b = 0; b < 16; ++b)
                    if (allowed[a][b]) best = std::min(best, CellSum(target, cx, cy, a, b));
            // The result's own sum, each pixel as the board shows its code.
            double got = 0;
            const auto shown = ShownLabs();
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 8; ++x) {
                    const std::size_t p = static_cast<std::size_t>((cy * 14 + y) * 136 + cx * 8 + x);
                    got += fit::DeltaE(
                        target[p],
                        shown[static_cast<std::size_t>(logo::ColorToCode(result.At(cx * 8 + x, cy * 14 + y)))]);
                }
            EXPECT_NEAR(got, best, 1e-3) << "cell " << cx << "," << cy;
        }
}

TEST(FitPlacement, ScaledDownKeepingProportionsCentredOnBlack) {
    struct Case {
        int width, height, left, top, placedWidth, placedHeight;
        bool scaled;
    };
    const Case cases[] = {
        {136, 126, 0, 0, 136, 126, false}, {10, 20, 63, 53, 10, 20, false},     {272, 126, 0, 31, 136, 63, true},
        {136, 252, 34, 0, 68, 126, true},  {4000, 3000, 0, 12, 136, 102, true}, {1, 5000, 67, 0, 1, 126, true},
        {137, 126, 0, 0, 136, 125, true},
    };
    for (const Case& c : cases) {
        const fit::Placement p = fit::PlaceOnLogo(c.width, c.height);
        EXPECT_EQ(p.left, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(p.top, c.top) << c.width << "x" << c.height;
        EXPECT_EQ(p.width, c.placedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(p.height, c.placedHeight) << c.width << "x" << c.height;
        EXPECT_EQ(p.scaled, c.scaled) << c.width << "x" << c.height;
    }
    // A small white picture is not enlarged: white where it lies, black around it.
    const logo::Picture small = Fit(Image(10, 20, 0xFFFFFFFFu), Target::Epa2);
    for (int y = 0; y < 126; ++y)
        for (int x = 0; x < 136; ++x)
            ASSERT_EQ(small.At(x, y), x >= 63 && x < 73 && y >= 53 && y < 73 ? logo::kWhite : logo::kBlack)
                << x << "," << y;
}

TEST(FitPlacement, DitheringLeavesTheBlackAroundThePictureBlack) {
    // 272×120 is placed as 136×60 at row 33; the EPA 1.0 cells of rows 2 and 6 hold both.
    const Image wide = Photo(272, 120, 8);
    for (Target target : {Target::Epa1, Target::Epa2}) {
        const logo::Picture p = Fit(wide, target);
        for (int y = 0; y < 126; ++y) {
            if (y == 33) y = 93;
            for (int x = 0; x < 136; ++x) ASSERT_EQ(p.At(x, y), logo::kBlack) << x << "," << y;
        }
    }
}

TEST(FitPlacement, AveragesInLinearLightAndLaysTransparencyOnBlack) {
    // Black and white pixels averaged in linear light are half the light: nearer silver (192)
    // than the grey (128) that averaging the bytes would give.
    Image checker(272, 252);
    for (int y = 0; y < 252; ++y)
        for (int x = 0; x < 272; ++x) checker.At(x, y) = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    const logo::Rgb silver = logo::MakeRgb(192, 192, 192);
    EXPECT_EQ(Fit(checker, Target::Epa2, Dither::None), logo::Picture(silver));
    // Half-transparent white is the same half light; fully transparent is black whatever its colour.
    EXPECT_EQ(Fit(Image(136, 126, 0x80FFFFFFu), Target::Epa2, Dither::None), logo::Picture(silver));
    const fit::FitResult clear = fit::FitPicture(Image(136, 126, 0x00FF00FFu).View(), FitOptions{});
    EXPECT_TRUE(clear.exact);
    EXPECT_EQ(clear.picture, logo::Picture());
    // Without a colour target the averaged colour is kept: half the light is sRGB 188.
    EXPECT_EQ(Fit(checker, Target::AnyColours), logo::Picture(logo::MakeRgb(188, 188, 188)));
    // A uniform colour scaled down stays that colour.
    EXPECT_EQ(Fit(Image(1360, 1260, 0xFF0000FFu), Target::Epa2), logo::Picture(logo::MakeRgb(0, 0, 255)));
}

// The fit matches what the board shows: EPA 1.0 in the VGA's text colours (its brown is code
// 6, whose code colour is dark yellow), EPA 2.0 in the standard palette where code 6 shows
// entry 4's dark red, so code 6 is never taken for EPA 2.0.
// On the board an EPA 1.0 cell is followed by a column and two rows of its background, 0 for a
// cell of one code: a brown area gets one other pixel a cell so that brown is the background.
TEST(FitShown, TheGapsBetweenCellsAreFittedToo) {
    for (Dither dither : {Dither::Search, Dither::None}) {
        const logo::Picture brown = Fit(Image(136, 126, 0xFFAA5500u), Target::Epa1, dither);
        const logo::Epa1Encoded file = logo::EncodeEpa1(brown);
        ASSERT_EQ(file.refusal, logo::Epa1Refusal::None);
        for (int k = 0; k < 17 * 9; ++k) EXPECT_EQ(file.bytes[2 + static_cast<std::size_t>(k)] >> 4, 6) << "cell " << k;
        // Black (here nearly) stays black: its gaps are black anyway.
        EXPECT_EQ(Fit(Image(136, 126, 0xFF030303u), Target::Epa1, dither), logo::Picture());
    }
}

TEST(FitShown, ColoursAreMatchedAsTheBoardShowsThem) {
    for (Dither dither : {Dither::Search, Dither::None}) {
        const logo::Picture brown = Fit(Image(136, 126, 0xFFAA5500u), Target::Epa1, dither);
        int other = 0;
        for (logo::Rgb c : brown.Pixels()) other += c != logo::CodeToColor(6);
        EXPECT_LE(other, 17 * 9);  // at most one pixel a cell, for the gaps
        fit::FitOptions asCodes{Target::Epa1, dither};
        asCodes.asDisplayed = false;
        const logo::Picture codeMatched = fit::FitPicture(Image(136, 126, 0xFFAA5500u).View(), asCodes).picture;
        EXPECT_EQ(codeMatched.At(60, 60), logo::CodeToColor(4));  // dark red is the nearer code colour

        const Image photo = Photo(136, 126, 3);
        const logo::Picture lay = Fit(photo, Target::Epa2, dither);
        for (logo::Rgb c : lay.Pixels()) ASSERT_NE(c, logo::CodeToColor(6));
        const logo::Picture nearYellow = Fit(Image(136, 126, 0xFF848000u), Target::Epa2, dither);
        EXPECT_NE(nearYellow.At(60, 60), logo::CodeToColor(6));
    }
}

TEST(FitSearch, DitheringLowersTheBlurredErrorBelowNearestColours) {
    for (Target target : {Target::Epa1, Target::Epa2}) {
        const Image photo = Photo(136, 126, 5);
        const std::vector<fit::Lab> source = fit::CanvasLabs(fit::MakeCanvas(photo.View()));
        const double plain = fit::MeanBlurredDeltaE(source, fit::PictureLabs(Fit(photo, target, Dither::None)));
        const double searched = fit::MeanBlurredDeltaE(source, fit::PictureLabs(Fit(photo, target)));
        EXPECT_LT(searched, plain * 0.8) << (target == Target::Epa1 ? "EPA 1.0" : "EPA 2.0");
    }
}

// The palette fitter solves for colours in CIELAB and brings them back through this inverse:
// dark colours lie on the straight part of the curve, saturated ones at the gamut's edges.
TEST(FitLab, LabToLinearUndoesLinearToLab) {
    const fit::Linear colours[] = {
        {0, 0, 0}, {1, 1, 1},          {0.002f, 0.001f, 0.003f}, {1, 0, 0},           {0, 1, 0},
        {0, 0, 1}, {0.5f, 0.2f, 0.9f}, {0.05f, 0.6f, 0.3f},      {0.9f, 0.85f, 0.1f}, {0.3f, 0.3f, 0.3f}};
    for (const fit::Linear& c : colours) {
        const fit::Linear back = fit::LabToLinear(fit::LinearToLab(c));
        EXPECT_NEAR(back.r, c.r, 1e-4) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(back.g, c.g, 1e-4) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(back.b, c.b, 1e-4) << c.r << "," << c.g << "," << c.b;
    }
}

}  // namespace
