// SPDX-License-Identifier: GPL-3.0-or-later
// The boot-screen picture: EPA 1.0 cells in 9×16 character cells in the VGA text colours,
// AWBM logos at 480,16 through the board's colour rules, and the rules a BIOS image gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "bios/award_image.h"
#include "logo/awbm256.h"
#include "logo/colors.h"
#include "logo/epa2.h"
#include "rule_logos.h"
#include "screen/board_rules.h"
#include "screen/boot_screen.h"
#include "support/files.h"

namespace {

using namespace screentest;
using logo::Rgb;
using screen::BoardRules;

Rgb At(const screen::BootScreen& s, int x, int y) { return s.picture.At(x, y); }

// A file that does not render records a non-fatal failure with the renderer's reason and gives a
// default BootScreen, so the test runs on. Tests that depend on the picture's size assert it
// before they read pixels.
screen::BootScreen Render(const Bytes& file, const BoardRules& rules = screen::CommonRules()) {
    const screen::Rendered r = screen::RenderLogoFile(file.data(), file.size(), rules);
    EXPECT_TRUE(r.screen.has_value()) << r.error;
    return r.screen ? *r.screen : screen::BootScreen{};
}

// Where pixel n, m of cell k of the 17-column rule logo lands on the text screen.
struct CellPixel {
    // k counts the cells row by row, 17 to a row, so k = 20 is column 3 of row 1. n is the column
    // in the 9-wide character cell (0..8) and m the row (0..15); the glyph covers only n < 8 and m
    // < 14.
    int k, n, m;
    const char* what;
};

class Epa1Cells : public ::testing::TestWithParam<CellPixel> {};

// Works out the expected colour from the logo file's own bytes, apart from the renderer. For k =
// 152, n = 4, m = 15 the pixel is x = (60 + 16) * 9 + 4 = 688, y = (1 + 8) * 16 + 15 = 159, and
// the background code is 152 / 16 % 8 = 1.
TEST_P(Epa1Cells, ShowAsTheVgaDrawsThem) {
    const CellPixel p = GetParam();
    const screen::BootScreen s = Render(RuleEpa1());
    ASSERT_EQ(s.picture.width, screen::kTextScreenWidth);
    ASSERT_EQ(s.picture.height, screen::kTextScreenHeight);
    const int fore = p.k % 16, back = p.k / 16 % 8;
    const int x = (60 + p.k % 17) * 9 + p.n, y = (1 + p.k / 17) * 16 + p.m;
    // The glyphs follow 2 leading bytes and one attribute byte for each of the 17 * 9 = 153 cells,
    // 14 bytes a glyph: row 13 of cell 20 is byte 2 + 153 + 280 + 13 = 448. Rows 14 and 15 have no
    // byte in the file, so reading on would give the next cell's glyph.
    const std::uint8_t bits =
        p.m < 14 ? RuleEpa1()[2 + 153 + 14 * static_cast<std::size_t>(p.k) + static_cast<std::size_t>(p.m)] : 0;
    const bool lineDrawing = p.k >= 64 && p.k < 96;  // characters C0h..DFh
    int code = back;
    // The highest bit is the leftmost pixel: n = 0 tests bit 7 and n = 7 tests bit 0.
    if (p.m < 14 && p.n < 8) code = bits >> (7 - p.n) & 1 ? fore : back;
    if (p.m < 14 && p.n == 8 && lineDrawing) code = fore;  // column 7 is set on every row
    EXPECT_EQ(At(s, x, y), screen::TextModeColor(code)) << p.what;
}

// The foreground and background codes differ in the cells that test the 9th column, so a wrong
// choice shows: cell 70 has 6 on 4, cell 63 has 15 on 3 and cell 96 has 0 on 6.
INSTANTIATE_TEST_SUITE_P(
    Rules, Epa1Cells,
    ::testing::Values(CellPixel{0, 0, 0, "first cell, top left glyph pixel"},
                      CellPixel{20, 7, 13, "bottom right glyph pixel"}, CellPixel{20, 3, 5, "a background pixel"},
                      CellPixel{20, 8, 4, "9th column: the background"},
                      CellPixel{70, 8, 4, "9th column of a line-drawing character repeats the 8th"},
                      CellPixel{63, 8, 4, "the cell before the line-drawing range"},
                      CellPixel{96, 8, 4, "the cell after it"}, CellPixel{70, 8, 14, "rows 14 and 15: the background"},
                      CellPixel{152, 4, 15, "last cell, last row"}));

// Column 60 of 9-pixel cells begins at 540 and text row 1 of 16-pixel cells at 16. The last check
// keeps the text colours apart from the table that pictures are drawn in, so that one cannot stand
// in for the other unnoticed.
TEST(Epa1Screen, TextColoursAreTheVgaOnesAndTheLogoStandsAtColumn60) {
    const screen::BootScreen s = Render(RuleEpa1());
    EXPECT_EQ(s.logo.x, 540);
    EXPECT_EQ(s.logo.y, 16);
    EXPECT_EQ(s.logo.width, 17 * 9);
    EXPECT_EQ(s.logo.height, 9 * 16);
    EXPECT_EQ(screen::TextModeColor(6), logo::MakeRgb(0xAA, 0x55, 0x00));  // brown, not dark yellow
    EXPECT_EQ(screen::TextModeColor(9), logo::MakeRgb(0x55, 0x55, 0xFF));
    EXPECT_NE(screen::TextModeColor(7), logo::kCodeColors[7]);
}

TEST(Epa1Screen, BitSevenBlinksOrBrightensAsTheBoardSays) {
    const Bytes file = RuleEpa1(true);
    // k = 145 lies in column 9 of row 8. The pixel read is the 9th column of row 15, below the 14
    // glyph rows and outside the line-drawing cells, so it shows the background whatever the glyph
    // is. With blinking, bit 7 is no part of the colour and code 9 shows as 1; without it the full
    // 9 shows.
    const int k = 9 * 16 + 1;  // background code 9
    const int x = (60 + k % 17) * 9 + 8, y = (1 + k / 17) * 16 + 15;
    EXPECT_EQ(At(Render(file), x, y), screen::TextModeColor(1));
    BoardRules bright = screen::CommonRules();
    bright.blink = false;
    EXPECT_EQ(At(Render(file, bright), x, y), screen::TextModeColor(9));
}

// Checks that drawing a picture directly and drawing the file encoded from it agree in every
// pixel. The first cell holds just two codes, 14 on 1, which is what an EPA 1.0 cell can store.
TEST(Epa1Screen, APictureShowsAsItsWriterWouldSaveIt) {
    logo::Picture picture(logo::kCodeColors[1]);
    for (int x = 0; x < 8; ++x) picture.Set(x, 0, logo::kCodeColors[14]);
    const std::vector<std::uint8_t> saved = logo::EncodeEpa1(picture).bytes;
    const screen::BootScreen fromPicture =
        screen::RenderPicture(picture, logo::LogoFormat::Epa1, screen::CommonRules());
    EXPECT_EQ(fromPicture.picture.pixels, Render(saved).picture.pixels);

    // A cell of three codes cannot be saved: its pixels still show, in the text colours.
    picture.Set(3, 3, logo::kCodeColors[4]);
    // The first cell now holds codes 14, 1 and 4, one more than a foreground and a background can
    // carry. Rendering must still give a screen, with each pixel in its own code's text colour;
    // 540 + 8 is the cell's 9th column, which shows the background code 1.
    const screen::BootScreen refused = screen::RenderPicture(picture, logo::LogoFormat::Epa1, screen::CommonRules());
    EXPECT_EQ(At(refused, 540 + 3, 16 + 3), screen::TextModeColor(4));
    EXPECT_EQ(At(refused, 540, 16), screen::TextModeColor(14));
    EXPECT_EQ(At(refused, 540 + 8, 16 + 3), screen::TextModeColor(1));
}

Rgb Level(const std::array<int, 3>& l) { return logo::AwbmLevelsToRgb(l[0], l[1], l[2]); }

// Relies on the levels differing from entry to entry: otherwise code 6 showing entry 4 could not
// be told from code 6 showing its own.
TEST(AwbmScreen, EveryCodeShowsItsEntryButSixShowsFourAndFifteenIsWhite) {
    const auto levels = UniqueLevels();
    const screen::BootScreen s = Render(RuleAwbm(160, 144, levels));
    ASSERT_EQ(s.picture.width, 640);
    ASSERT_EQ(s.picture.height, 480);
    EXPECT_EQ(s.logo.x, 480);
    EXPECT_EQ(s.logo.y, 16);
    for (int x = 0; x < 160; x += 5) {
        const int code = RuleCode(x, 0, 160, 144);
        const Rgb expected = code == 15 ? logo::AwbmLevelsToRgb(63, 63, 63)
                                        : Level(levels[static_cast<std::size_t>(code == 6 ? 4 : code)]);
        EXPECT_EQ(At(s, 480 + x, 16), expected) << "code " << code;
    }
    // The palette is the whole screen's: the background is entry 0, the POST text entry 7.
    EXPECT_EQ(At(s, 300, 300), Level(levels[0]));
    // The wording and place of the text are left open: one pixel in entry 7's colour is enough.
    // The scan runs through the middle of text row 1 and stops at x = 400, short of the logo at
    // 480, whose own code 7 would otherwise satisfy it.
    bool textInSeven = false;
    for (int x = 0; x < 400 && !textInSeven; ++x) textInSeven = At(s, x, 16 + 8) == Level(levels[7]);
    EXPECT_TRUE(textInSeven);
}

TEST(AwbmScreen, ALogoOfAnySizeStandsAtItsPlaceAndTheBoardsRulesAreItsOwn) {
    const auto levels = UniqueLevels();
    const screen::BootScreen s = Render(RuleAwbm(136, 126, levels));
    EXPECT_EQ(s.logo.width, 136);
    EXPECT_EQ(s.logo.height, 126);
    // The last pixel of the logo, then the first one to its right, which is background again. The
    // expected value makes no exception for codes 6 and 15, so the pattern must put neither in
    // this corner.
    EXPECT_EQ(At(s, 480 + 135, 16 + 125), Level(levels[static_cast<std::size_t>(RuleCode(135, 125, 136, 126))]));
    EXPECT_EQ(At(s, 480 + 136, 16), Level(levels[0]));

    // Only the two exceptions of the common rules are undone, so codes 6 and 15 must now show
    // their own entries. In the 160-wide pattern they are read at x = 62 and x = 152 of the top
    // row.
    BoardRules own = screen::CommonRules();
    own.awbmEntry[6] = 6;
    own.awbmWhite[15] = false;
    const screen::BootScreen o = Render(RuleAwbm(160, 144, levels), own);
    EXPECT_EQ(At(o, 480 + 6 * 10 + 2, 16), Level(levels[6]));
    EXPECT_EQ(At(o, 480 + 15 * 10 + 2, 16), Level(levels[15]));
}

// The room is 640 - 480 = 160 pixels across and 480 - 16 - 16 = 448 down, the last 16 rows being
// kept for text. Each dimension is cut by itself: 320x240 loses only width, 160x460 only height,
// and 160x140 nothing.
TEST(AwbmScreen, ALargerLogoIsCutAtTheRightEdgeAndAboveTheLastTextRow) {
    const auto levels = UniqueLevels();
    struct Case {
        int width, height;
        int shownWidth, shownHeight;
    };
    for (const Case c :
         {Case{639, 480, 160, 448}, Case{320, 240, 160, 240}, Case{160, 460, 160, 448}, Case{160, 140, 160, 140}}) {
        const screen::BootScreen s = Render(RuleAwbm(c.width, c.height, levels));
        EXPECT_EQ(s.logo.x, 480);
        EXPECT_EQ(s.logo.y, 16);
        EXPECT_EQ(s.logo.width, c.shownWidth) << c.width << "x" << c.height;
        EXPECT_EQ(s.logo.height, c.shownHeight) << c.width << "x" << c.height;
        // Pixel for pixel from its top left, neither scaled nor centred; code 6 shows entry 4.
        const auto shown = [&](int x, int y) {
            const int code = RuleCode(x, y, c.width, c.height);
            return code == 15 ? logo::AwbmLevelsToRgb(63, 63, 63)
                              : Level(levels[static_cast<std::size_t>(code == 6 ? 4 : code)]);
        };
        // The corner and the right edge at half the file's height are read, because a scaled or
        // centred logo could still match near its top left.
        const int right = c.shownWidth - 1, bottom = c.shownHeight - 1;
        EXPECT_EQ(At(s, 480 + right, 16 + bottom), shown(right, bottom)) << c.width << "x" << c.height;
        EXPECT_EQ(At(s, 480 + right, 16 + c.height / 2), shown(right, c.height / 2)) << c.width << "x" << c.height;
        if (c.shownHeight < c.height) {
            // The logo ends at row 16 + 448 = 464, so row 470 must be background even though the
            // file has more rows to give.
            EXPECT_EQ(At(s, 600, 470), Level(levels[0])) << "the last text row";
        }
    }
}

// A file the board reads without a palette: its pixel bytes as the four planes of each row,
// in the VGA's own colours (entry 0 black, the POST text silver), whatever its palette says.
TEST(AwbmScreen, A256ColourFileShowsItsBytesAsPlanesInTheVgaColours) {
    // 16×4 pixels; each 16-colour row is 8 bytes, two of each plane: FF FF for plane 0, and
    // 0F 0F for plane 3 in the left half's pixels 4..7.
    logo::RgbImage image{16, 4, std::vector<Rgb>(64, logo::MakeRgb(0, 0xFF, 0))};
    // None of these colours may turn up on the screen, and the index bytes FFh and 0Fh used below
    // point past the three entries: the result can only come from the bytes taken as planes.
    const std::vector<Rgb> palette = {logo::MakeRgb(0, 0xFF, 0), logo::MakeRgb(0xFF, 0, 0), logo::MakeRgb(0, 0, 0xFF)};
    std::vector<std::uint8_t> indexes(64, 0);
    // A 16-pixel row takes 4 planes of 2 bytes, so i % 8 is the place within a row: 0 and 1 are
    // plane 0, 6 and 7 plane 3. The four rows shown use the first 32 of the 64 bytes.
    for (std::size_t i = 0; i < 64; ++i) {
        if (i % 8 < 2) indexes[i] = 0xFF;
        if (i % 8 >= 6) indexes[i] = 0x0F;
    }
    const Bytes file = logo::EncodeAwbm256(image, palette, indexes);
    // Makes sure the file is read as the 256-colour layout; otherwise the checks below would
    // exercise another path.
    ASSERT_EQ(logo::DecodeEpa2(file.data(), file.size()).layout, logo::AwbmLayout::Indexed256);
    const screen::BootScreen s = Render(file);
    EXPECT_EQ(s.logo.width, 16);
    EXPECT_EQ(s.logo.height, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) {
            // Plane 0 adds 1 to every pixel, and the low half of each plane 3 byte adds 8 to
            // pixels 4..7 of its eight, giving 9 there and 1 elsewhere.
            const int code = x % 8 >= 4 ? 9 : 1;
            EXPECT_EQ(At(s, 480 + x, 16 + y), screen::TextModeColor(code)) << x << "," << y;
        }
    EXPECT_EQ(At(s, 300, 300), screen::TextModeColor(0));
    bool silverText = false;
    for (int x = 0; x < 400 && !silverText; ++x) silverText = At(s, x, 16 + 8) == screen::TextModeColor(7);
    EXPECT_TRUE(silverText);

    EXPECT_NE(screen::ShownOtherwise(file.data(), file.size(), screen::CommonRules()).find("256-colour"),
              std::string::npos);
}

// 160x448 just fits and gets no note, while one row more does.
TEST(AwbmScreen, WhatTheBoardShowsOtherwiseIsNamed) {
    struct Case {
        Bytes file;
        const char* note;  // part of it; "" for none
    };
    const Case cases[] = {{RuleAwbm(160, 144, UniqueLevels()), ""},
                          {RuleAwbm(160, 448, UniqueLevels()), ""},
                          {RuleAwbm(320, 240, UniqueLevels()), "only its top left 160x240 pixels of 320x240"},
                          {RuleAwbm(160, 449, UniqueLevels()), "160x448 pixels of 160x449"},
                          {RuleEpa1(), ""}};
    for (const Case& c : cases) {
        const std::string note = screen::ShownOtherwise(c.file.data(), c.file.size(), screen::CommonRules());
        // An expected empty note needs its own comparison, since find("") succeeds in any string.
        if (*c.note == '\0')
            EXPECT_EQ(note, "");
        else
            EXPECT_NE(note.find(c.note), std::string::npos) << note;
    }
}

TEST(BootScreen, WhatIsNoLogoGetsAReasonAndNoPicture) {
    const Bytes epa = RuleEpa1();
    // An empty file, a foreign signature, an EPA 1.0 logo that ends within its 153 attribute
    // bytes, and an AWBM beginning with nothing after it. The empty vector may hand over a null
    // pointer with size 0, which the renderer has to accept.
    const std::vector<Bytes> bad = {
        {}, {'M', 'Z', 0, 0}, Bytes(epa.begin(), epa.begin() + 100), {'A', 'W', 'B', 'M', 'B', ' '}};
    for (const Bytes& b : bad) {
        const screen::Rendered r = screen::RenderLogoFile(b.data(), b.size(), screen::CommonRules());
        EXPECT_FALSE(r.screen.has_value());
        EXPECT_FALSE(r.error.empty());
    }
    // A cut AWBM file shows what it has; the rest is code 0.
    const Bytes awbm = RuleAwbm(160, 144, UniqueLevels());
    const Bytes cut(awbm.begin(), awbm.begin() + 20);
    EXPECT_TRUE(screen::RenderLogoFile(cut.data(), cut.size(), screen::CommonRules()).screen.has_value());
}

namespace fs = std::filesystem;

fs::path Firmware() { return fs::path(QUINTREL_SOURCE_DIR) / ".." / "shared" / "firmware"; }

TEST(BoardRules, AMeasuredBoardIsKnownByItsImageAndAnyOtherGetsTheCommonRules) {
    // The defaults are what the common rules give, so a row names entry6 and white15 only where a
    // board departs from them or to reach a later field.
    struct Case {
        const char* image;
        int textColumn, textRow;
        bool known;
        int entry6 = 4;  // the palette entry AWBM code 6 shows
        bool white15 = true;
    };
    const Case cases[] = {{"i430vx-epa1.bin", 60, 1, true},
                          {"ms5119-epa1.bin", 60, 1, true},
                          {"award/p65up5_ND6I0218.AWD", 60, 0, true},
                          {"award/p55xb2_XB20721.BIN", 60, 1, true},
                          {"award/atc7020bxii_7020s102.bin", 63, 1, true},
                          {"award/vei8_r804.bin", 60, 1, true, 4, false},
                          {"award/686bx_6BX.F1", 60, 1, true, 6, true},
                          {"award/ms6117_W617MS32.BIN", 60, 1, false}};
    if (!fs::exists(Firmware())) GTEST_SKIP() << "no test firmware at " << Firmware().string() << ": skipped";
    for (const Case& c : cases) {
        const BoardRules rules = screen::RulesForBios(testsupport::ReadBytes((Firmware() / c.image).string()));
        EXPECT_EQ(rules.textColumn, c.textColumn) << c.image;
        EXPECT_EQ(rules.textRow, c.textRow) << c.image;
        EXPECT_EQ(rules.board != "common", c.known) << c.image << ": " << rules.board;
        EXPECT_EQ(rules.awbmEntry[6], c.entry6) << c.image;
        EXPECT_EQ(rules.awbmWhite[15], c.white15) << c.image;
    }
    // A logo file is no BIOS image, yet asking for its rules gives the common ones.
    EXPECT_EQ(screen::RulesForBios(RuleEpa1()).board, "common");
}

// The board is looked for within the bound every reader of images keeps: modules claiming
// more than 16 MB together end the search (the board's text after them is not reached).
TEST(BoardRules, AnImageOfBombsIsSearchedOnlyWithinTheBound) {
    using namespace biostest;
    const std::string id = "i430VX,UMC8669-2A59GH2BC";
    const Bytes system = Lh5Module("original.tmp", Bytes(id.begin(), id.end()), kSystemType);
    Bytes bombs;
    // Twenty modules of 1 MB unpacked pass the 16 MB bound before the board's module is reached.
    for (int i = 0; i < 20; ++i) Append(bombs, Lh5Module("bomb.bin", Bytes(1u << 20, 0), 0x4001));
    Bytes bombsThenBoard = bombs;
    Append(bombsThenBoard, system);
    // The control: the same module alone is recognised, so the common rules below come from the
    // bombs before it and not from a module that cannot be read.
    EXPECT_NE(screen::RulesForBios(system).board, "common");
    EXPECT_EQ(screen::RulesForBios(bombsThenBoard).board, "common");
}

}  // namespace
