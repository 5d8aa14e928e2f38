// SPDX-License-Identifier: GPL-3.0-or-later
// The EPA 1.0 cell rule as the editor checks it while drawing, and the mend of broken cells.
#include "fit/cell_mend.h"

#include <gtest/gtest.h>

#include "fit/fit.h"
#include "fit/lab.h"
#include "logo/colors.h"
#include "logo/epa1.h"

namespace {

// Cell (column, row) gets `codes` in its first pixels, the rest stays white.
logo::Picture WithCell(int column, int row, std::vector<logo::Rgb> colors) {
    logo::Picture p(logo::kWhite);
    for (std::size_t i = 0; i < colors.size(); ++i)
        p.Set(column * 8 + static_cast<int>(i) % 8, row * 14 + static_cast<int>(i) / 8, colors[i]);
    return p;
}

TEST(CellRule, BrokenCellsAreThoseTheWriterRefusesAndColoursWithoutACode) {
    const logo::Rgb black = logo::CodeToColor(0), red = logo::CodeToColor(12), grey = logo::CodeToColor(8),
                    silver = logo::CodeToColor(7);
    struct Case {
        const char* name;
        std::vector<logo::Rgb> colors;  // beside white
        bool broken;
    };
    const Case cases[] = {
        {"white alone", {}, false},
        {"white and black", {black}, false},
        {"white and silver (a dark code)", {silver}, false},
        {"white and grey (both bright)", {grey}, true},
        {"three colours", {black, red}, true},
        {"a colour of no code", {logo::MakeRgb(1, 2, 3)}, true},
    };
    for (const Case& c : cases) {
        const logo::Picture p = WithCell(5, 3, c.colors);
        EXPECT_EQ(fit::BrokenCells(p), c.broken ? std::vector<int>{3 * 17 + 5} : std::vector<int>{}) << c.name;
        // What the rule lets through the writer takes.
        if (!c.broken) {
            EXPECT_EQ(logo::EncodeEpa1(p).refusal, logo::Epa1Refusal::None) << c.name;
        }
    }
}

TEST(CellRule, MendingChangesOnlyTheCellsGivenAndMakesThemHoldable) {
    logo::Picture p = WithCell(0, 0, {logo::CodeToColor(0), logo::CodeToColor(12), logo::CodeToColor(14)});
    for (int x = 8; x < 16; ++x) p.Set(x, 0, logo::CodeToColor(1));  // cell 1: holdable, left alone
    p.Set(16 * 8, 8 * 14, logo::CodeToColor(8));                     // the last cell: grey on white
    const std::vector<int> broken = fit::BrokenCells(p);
    ASSERT_EQ(broken, (std::vector<int>{0, 152}));
    const logo::Picture mended = fit::MendCells(p, broken);
    EXPECT_TRUE(fit::BrokenCells(mended).empty());
    EXPECT_EQ(logo::EncodeEpa1(mended).refusal, logo::Epa1Refusal::None);
    for (int y = 0; y < 14; ++y)
        for (int x = 8; x < 16; ++x) EXPECT_EQ(mended.At(x, y), p.At(x, y));
    EXPECT_EQ(fit::MendCells(p, {}), p);
}

// A third code in a cell of two takes the one of them that the board shows nearer to it: the
// VGA text colours decide, not the code colours (they disagree on about one triple in seven).
TEST(CellRule, MendingMatchesTheColoursTheBoardShows) {
    const auto vga = fit::DisplayedColors(fit::Target::Epa1);
    const auto distance = [&](int p, int q) {
        return fit::SquaredDistance(fit::RgbToLab(vga[static_cast<std::size_t>(p)]),
                                    fit::RgbToLab(vga[static_cast<std::size_t>(q)]));
    };
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b) {
            if (a == b || (a > 7 && b > 7)) continue;
            for (int c = 0; c < 16; ++c) {
                if (c == a || c == b) continue;
                // 56 pixels of a, 55 of b and one of c: a and b are the cell's pair.
                logo::Picture p(logo::CodeToColor(a));
                for (int k = 56; k < 111; ++k) p.Set(k % 8, k / 8, logo::CodeToColor(b));
                p.Set(7, 13, logo::CodeToColor(c));
                const int nearer = distance(c, a) <= distance(c, b) ? a : b;
                EXPECT_EQ(fit::MendCells(p, {0}).At(7, 13), logo::CodeToColor(nearer))
                    << "codes " << a << ", " << b << " and " << c;
            }
        }
}

}  // namespace
