// SPDX-License-Identifier: GPL-3.0-or-later
// AWBM as other makers' files hold it: the 256-colour layout, own palettes, any size.
#include <gtest/gtest.h>

#include <cstring>

#include "logo/awbm_files.h"
#include "logo/colors.h"
#include "logo/epa2.h"

namespace {

using namespace awbmfiles;
using namespace testsupport;

}  // namespace

// Checks the reading of AWBM files against pictures whose colour at each pixel can be worked out
// from x and y. The Indexed and Planar helpers build the bytes, DecodeEpa2 turns them into a
// logo-sized picture with its properties, and DecodeAwbm gives the same file at its full size. The
// tests go from single colours, through the choice of layout, to own palettes, a pixel limit and a
// cut file.
TEST(AwbmLevels, ScaleSixBitsAndKeepTheStandardColours) {
    // Levels run from 0 to 63 and scale by 255/63 to the nearest whole number: 32 gives 129.5 and
    // so 130, 62 gives 250.95 and so 251. Cutting off the fraction would give 129 and 250.
    EXPECT_EQ(logo::AwbmLevelsToRgb(63, 0, 32), logo::MakeRgb(255, 0, 130));
    EXPECT_EQ(logo::AwbmLevelsToRgb(1, 62, 31), logo::MakeRgb(4, 251, 125));
    // Palette entries are stored blue, green, red, so red is the third byte of an entry.
    for (std::size_t k = 0; k < 16; ++k)
        EXPECT_EQ(logo::AwbmLevelsToRgb(logo::kEpa2Palette[3 * k + 2], logo::kEpa2Palette[3 * k + 1],
                                        logo::kEpa2Palette[3 * k]),
                  logo::kCodeColors[k])
            << k;
}

TEST(AwbmLayouts, TheIndexedLayoutAndItsLimits) {
    struct Case {
        const char* name;
        int w, h;
        long long trim;  // bytes taken off the end
        logo::AwbmLayout layout;
    };
    // A 256-colour file needs 8 header bytes, W*H pixels, a 4-byte tag and 768 palette bytes. For
    // 17x5 that is 865; at 864 the reader falls back to the 16-colour layout, whose rows need just
    // 4*3*5 = 60 bytes.
    const Case cases[] = {
        {"a logo", 136, 126, 0, logo::AwbmLayout::Indexed256},
        {"larger than a logo", 160, 140, 0, logo::AwbmLayout::Indexed256},
        {"one row above 32767 wide", 40000, 1, 0, logo::AwbmLayout::Indexed256},
        {"exactly 780 + W*H bytes", 17, 5, 0, logo::AwbmLayout::Indexed256},
        {"one palette byte short", 17, 5, 1, logo::AwbmLayout::Planar16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = Indexed(c.w, c.h);
        file.resize(file.size() - static_cast<std::size_t>(c.trim));
        const logo::Epa2Decoded d = logo::DecodeEpa2(file.data(), file.size());
        ASSERT_TRUE(d.picture);
        EXPECT_EQ(d.layout, c.layout);
        EXPECT_EQ(d.width, c.w);
        EXPECT_EQ(d.height, c.h);
        if (c.layout != logo::AwbmLayout::Indexed256) continue;
        EXPECT_EQ(d.colors, 256);
        EXPECT_EQ(d.properties.colors, "Number of Colors : 256");
        EXPECT_EQ(d.properties.width, "Width : " + std::to_string(c.w) + " pixels");
        EXPECT_EQ(d.readPosition, 780LL + c.w * c.h);
        // False even for the 136x126 case: the right size alone does not make a file fit.
        EXPECT_FALSE(d.fitsLogo);
        for (int y = 0; y < logo::kHeight; ++y)
            for (int x = 0; x < logo::kWidth; ++x)
                ASSERT_EQ(d.picture->At(x, y), x < c.w && y < c.h ? IndexedColour(x, y) : logo::kBlack)
                    << x << "," << y;
    }
    // "RGB " one byte off is no 256-colour file.
    Bytes shifted = Indexed(16, 8);
    // The tag moves from offset 136 to 137 while the file, at 909 bytes, is longer than the 908
    // needed, so the tag's place decides and not the length.
    shifted.insert(shifted.begin() + 8, 0);
    EXPECT_EQ(logo::DecodeEpa2(shifted.data(), shifted.size()).layout, logo::AwbmLayout::Planar16);
}

TEST(AwbmLayouts, OwnPalettesAndFullSizes) {
    struct Case {
        const char* name;
        Bytes file;
        bool fits;
        bool own;  // the codes and palette are given as they are
        Rgb (*colour)(int x, int y);
    };
    const auto grey = [](int x, int y) {
        return logo::AwbmLevelsToRgb(4 * ((x / 8 + y) % 16), 4 * ((x / 8 + y) % 16), 4 * ((x / 8 + y) % 16));
    };
    const Case cases[] = {
        {"standard palette", Planar(136, 126, StandardPalette()), true, false,
         [](int x, int y) { return logo::kCodeColors[static_cast<std::size_t>((x / 8 + y) % 16)]; }},
        {"grey palette", Planar(136, 84, GreyPalette()), false, true, grey},
        {"160x140, grey palette", Planar(160, 140, GreyPalette()), false, false, grey},
        {"640x480, 16 colours", Planar(640, 480, StandardPalette()), false, false,
         [](int x, int y) { return logo::kCodeColors[static_cast<std::size_t>((x / 8 + y) % 16)]; }},
        {"640x480, 256 colours", Indexed(640, 480), false, false, IndexedColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const logo::Epa2Decoded d = logo::DecodeEpa2(c.file.data(), c.file.size());
        ASSERT_TRUE(d.picture);
        EXPECT_EQ(d.fitsLogo, c.fits);
        ASSERT_EQ(d.ownPalette.has_value(), c.own);
        if (c.own) {
            // In row 0 the code is x/8, so the pixel at x = 8*code shows the palette entry of that
            // code; code 15 sits at x = 120.
            for (int code = 0; code < 16; ++code)
                EXPECT_EQ(d.ownPalette->palette[static_cast<std::size_t>(code)], c.colour(8 * code, 0)) << code;
            // Codes lie row by row, 136 to a row; in the 84-row case the rows from 84 down hold
            // code 0.
            for (int y = 0; y < logo::kHeight; ++y)
                for (int x = 0; x < logo::kWidth; ++x)
                    ASSERT_EQ(d.ownPalette->codes[static_cast<std::size_t>(y * logo::kWidth + x)],
                              y < d.height ? (x / 8 + y) % 16 : 0)
                        << x << "," << y;
        }
        const std::optional<logo::RgbImage> full = logo::DecodeAwbm(c.file.data(), c.file.size());
        ASSERT_TRUE(full);
        ASSERT_EQ(full->width, d.width);
        ASSERT_EQ(full->height, d.height);
        for (int y = 0; y < full->height; ++y)
            for (int x = 0; x < full->width; ++x) {
                ASSERT_EQ(full->At(x, y), c.colour(x, y)) << x << "," << y;
                if (x < logo::kWidth && y < logo::kHeight) {
                    ASSERT_EQ(d.picture->At(x, y), c.colour(x, y));
                }
            }
    }
    const Bytes big = Indexed(640, 480);
    // The third argument limits the pixel count: 307200 pixels against a limit of 307199 are
    // refused.
    EXPECT_FALSE(logo::DecodeAwbm(big.data(), big.size(), 640 * 480 - 1));
    const Bytes none = {'A', 'W', 'B', 'X', 1, 0, 1, 0};
    EXPECT_FALSE(logo::DecodeAwbm(none.data(), none.size()));
    // A cut file: what is there, the rest black, the standard palette.
    Bytes cut = Planar(64, 4, GreyPalette());
    // A row is four planes of 8 bytes, so 72 bytes keep rows 0 and 1 and lose rows 2 and 3 and the
    // palette.
    cut.resize(8 + 4 * 8 * 2);
    const auto part = logo::DecodeAwbm(cut.data(), cut.size());
    ASSERT_TRUE(part);
    EXPECT_EQ(part->At(8, 1), logo::kCodeColors[2]);
    EXPECT_EQ(part->At(8, 3), logo::kBlack);
}
