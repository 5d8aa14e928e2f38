// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "logo/colors.h"

using logo::MakeRgb;

// Black is code 0, the answer ColorToCode also gives when nothing matches, so the round trip alone
// can't prove code 0; HasCode does.
TEST(ColorCodes, CodeAndColorAreInverseForAllSixteen) {
    for (int code = 0; code < logo::kCodeCount; ++code) {
        EXPECT_EQ(logo::ColorToCode(logo::CodeToColor(code)), code) << code;
        EXPECT_TRUE(logo::HasCode(logo::CodeToColor(code)));
    }
}

TEST(ColorCodes, ExactMatchOnly) {
    struct Case {
        logo::Rgb color;
        int code;
    };
    // The first six rows are exact table colours. The last six are near misses or mixed levels and
    // give 0: (0, 0, 252) is not rounded to blue's 9.
    const Case cases[] = {
        {MakeRgb(0, 0, 255), 9},     {MakeRgb(255, 0, 0), 12},  {MakeRgb(192, 192, 192), 7},
        {MakeRgb(128, 128, 128), 8}, {MakeRgb(0, 0, 128), 1},   {MakeRgb(255, 255, 0), 14},
        {MakeRgb(0, 0, 252), 0},     {MakeRgb(254, 0, 0), 0},   {MakeRgb(250, 250, 250), 0},
        {MakeRgb(192, 192, 128), 0}, {MakeRgb(128, 192, 0), 0}, {MakeRgb(255, 255, 128), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(logo::ColorToCode(c.color), c.code) << std::hex << c.color;
    EXPECT_FALSE(logo::HasCode(MakeRgb(0, 0, 252)));
}

TEST(ColorCodes, TableIsThePcTextModeOrder) {
    EXPECT_EQ(logo::CodeToColor(0), MakeRgb(0, 0, 0));
    EXPECT_EQ(logo::CodeToColor(4), MakeRgb(128, 0, 0));
    EXPECT_EQ(logo::CodeToColor(6), MakeRgb(128, 128, 0));
    EXPECT_EQ(logo::CodeToColor(11), MakeRgb(0, 255, 255));
    EXPECT_EQ(logo::CodeToColor(13), MakeRgb(255, 0, 255));
    EXPECT_EQ(logo::CodeToColor(15), MakeRgb(255, 255, 255));
    // Blue is the value with only bits 16-23 set.
    EXPECT_EQ(logo::CodeToColor(9), 0x00FF0000u);
    // Codes just past either end, 16 and -1, give black, so a caller may pass a code out of range.
    EXPECT_EQ(logo::CodeToColor(16), logo::kBlack);
    EXPECT_EQ(logo::CodeToColor(-1), logo::kBlack);
}
