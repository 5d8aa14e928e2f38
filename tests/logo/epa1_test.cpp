// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "logo/colors.h"
#include "logo/epa1.h"
#include "logo/recording_sink.h"
#include "support/files.h"

using namespace testsupport;

namespace {

using logo::Picture;

// The index is not checked: c must be 0 to 15, and a negative one would turn into a huge offset.
constexpr logo::Rgb Code(int c) { return logo::kCodeColors[static_cast<std::size_t>(c)]; }

// Cell (i, j) is column i, row j, 8 pixels wide and 14 high: cell (3, 2) starts at pixel (24, 28).
// It overwrites the whole cell, so single pixels must be set after it.
void FillCell(Picture& p, int i, int j, logo::Rgb c) {
    for (int m = 0; m < 14; ++m)
        for (int n = 0; n < 8; ++n) p.Set(8 * i + n, 14 * j + m, c);
}

// Byte offset of a cell's attribute in a full 17 by 9 file: two size bytes, then one attribute per
// cell, row by row. Cell (3, 2) is number 2 * 17 + 3 = 37, at byte 39.
std::size_t Attribute(int i, int j) { return 2 + static_cast<std::size_t>(j * 17 + i); }
// The glyphs follow all 153 attributes, with a cell's 14 bytes kept together, one byte per pixel
// row. Row 5 of cell (3, 2) is at 155 + 37 * 14 + 5 = 678.
std::size_t Glyph(int i, int j, int m) {
    return 2 + 153 + static_cast<std::size_t>(j * 17 + i) * 14 + static_cast<std::size_t>(m);
}

// A picture whose every cell holds a dark code and a second code, in a pattern.
Picture TwoCodesPerCell() {
    Picture p;
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            const int cell = (y / 14) * 17 + x / 8;
            // Staying below 8 keeps every cell writable: the lower of the two codes becomes the
            // background, which may be 7 at most. Cell 1 holds codes 1 and 10, so 10 is the
            // foreground and 1 the background.
            const int dark = cell % 8;
            const int other = (cell * 7 + 3) % 16;
            p.Set(x, y, Code(((x * 3 + y) % 5 < 2) ? dark : other));
        }
    return p;
}

// A file of w×h cells with a good trailer.
Bytes SmallFile(int w, int h, std::uint8_t attribute, std::uint8_t glyph) {
    // The length is 2 + 15 * w * h + 70, so 102 bytes for 2 by 1 cells. Sizes beyond 17 by 9 are
    // built as well, for the reader to refuse.
    Bytes b = {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h)};
    b.insert(b.end(), static_cast<std::size_t>(w * h), attribute);
    b.insert(b.end(), static_cast<std::size_t>(w * h * 14), glyph);
    b.insert(b.end(), logo::kEpa1Trailer.begin(), logo::kEpa1Trailer.end());
    return b;
}

}  // namespace

TEST(Epa1Writer, WholeFileLayout) {
    const Picture p = TwoCodesPerCell();
    const logo::Epa1Encoded e = logo::EncodeEpa1(p);
    ASSERT_EQ(e.refusal, logo::Epa1Refusal::None);
    // 2 size bytes + 153 attributes + 153 * 14 = 2142 glyph bytes + 70 trailer bytes.
    ASSERT_EQ(e.bytes.size(), 2367u);
    EXPECT_EQ(e.bytes[0], 0x11);
    EXPECT_EQ(e.bytes[1], 0x09);
    EXPECT_TRUE(std::equal(logo::kEpa1Trailer.begin(), logo::kEpa1Trailer.end(), e.bytes.end() - 70));

    // The picture uses table colours only, so reading it back must give the same pixels; any other
    // colour would come back as black.
    const logo::Epa1Decoded d = logo::DecodeEpa1(e.bytes.data(), e.bytes.size());
    ASSERT_TRUE(d.picture);
    EXPECT_EQ(*d.picture, p);
}

TEST(Epa1Writer, OneCodePicturesSetEveryGlyphBit) {
    for (logo::Rgb fill : {logo::kWhite, logo::kBlack}) {
        const logo::Epa1Encoded e = logo::EncodeEpa1(Picture(fill));
        ASSERT_EQ(e.bytes.size(), 2367u);
        // A cell's only code is its foreground and the background stays 0. That holds for black
        // too: its pixels equal foreground 0, so the bits are set and not clear.
        const std::uint8_t attribute = fill == logo::kWhite ? 0x0F : 0x00;
        for (std::size_t k = 2; k < 2 + 153; ++k) ASSERT_EQ(e.bytes[k], attribute);
        for (std::size_t k = 2 + 153; k < 2 + 153 + 2142; ++k) ASSERT_EQ(e.bytes[k], 0xFF);
    }
}

TEST(Epa1Writer, CellRule) {
    struct Case {
        const char* name;
        int a, b;       // the cell's two codes: `a` in the top-left pixel and row 5, `b` elsewhere
        int attribute;  // -1: refused
        int message;
    };
    // The higher code is the foreground, in the low four bits, whichever covers more pixels; the
    // lower is the background, in the high four, and must be below 8. Codes 7 and 15 give 0x7F,
    // while 8 and 15 would need background 8 and are refused with message 3.
    const Case cases[] = {
        {"black and white", 0, 15, 0x0F, 0},  {"few white pixels are still the foreground", 15, 0, 0x0F, 0},
        {"silver and white", 7, 15, 0x7F, 0}, {"navy and maroon", 4, 1, 0x14, 0},
        {"grey and white", 8, 15, -1, 3},     {"blue and red", 9, 12, -1, 3},
        {"grey and silver", 8, 7, 0x78, 0},   {"one code", 9, 9, 0x09, 0},
    };
    for (const Case& c : cases) {
        Picture p;
        FillCell(p, 3, 2, Code(c.b));
        p.Set(24, 28, Code(c.a));
        for (int n = 0; n < 8; ++n) p.Set(24 + n, 28 + 5, Code(c.a));
        const logo::Epa1Encoded e = logo::EncodeEpa1(p);
        if (c.attribute < 0) {
            EXPECT_EQ(e.MessageNumber(), c.message) << c.name;
            EXPECT_EQ(e.column, 3) << c.name;
            EXPECT_EQ(e.row, 2) << c.name;
            EXPECT_TRUE(e.bytes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(e.refusal, logo::Epa1Refusal::None) << c.name;
        EXPECT_EQ(e.bytes[Attribute(3, 2)], c.attribute) << c.name;
        // A set bit means foreground, with the leftmost pixel in 0x80. For codes 4 and 1 the
        // foreground is 4, so row 0 is 0x80, row 5 is 0xFF and the other rows are 0. With equal
        // codes every bit is set.
        const int fore = c.attribute & 0x0F;
        for (int m = 0; m < 14; ++m) {
            std::uint8_t want = 0;
            for (int n = 0; n < 8; ++n) {
                const bool isA = (m == 0 && n == 0) || m == 5;
                if ((isA ? c.a : c.b) == fore) want |= static_cast<std::uint8_t>(0x80 >> n);
            }
            EXPECT_EQ(e.bytes[Glyph(3, 2, m)], want) << c.name << " row " << m;
        }
    }
}

TEST(Epa1Writer, AgreesWithCountingEveryCode) {
    // The rule as written (count each code, the highest is the foreground, the next the
    // background) against the writer, on random cells of one, two and three codes.
    std::mt19937 random(7);
    // Rounds counted by their result, with the refusal's number as the index.
    int outcomes[3] = {};
    for (int round = 0; round < 120; ++round) {
        Picture p;
        for (int cell = 0; cell < 153; ++cell) {
            // Rounds of three kinds: a third code now and then; always writable; now and then
            // two bright codes.
            const int kinds = round % 3 == 0 ? 3 : 2;
            int codes[3];
            for (int& c : codes) c = static_cast<int>(random() % 16);
            if (round % 3 == 1 || (round % 3 == 2 && random() % 64 != 0)) codes[1] = static_cast<int>(random() % 8);
            // About one pixel in 200 takes any of the first `kinds` codes. Otherwise the
            // comparison serves as the index: pixels 0, 5, 10 and so on of the cell get codes[1],
            // the rest codes[0].
            for (int m = 0; m < 14; ++m)
                for (int n = 0; n < 8; ++n)
                    p.Set(8 * (cell % 17) + n, 14 * (cell / 17) + m,
                          Code(codes[random() % 200 == 0 ? random() % kinds : (m * 8 + n) % 5 == 0]));
        }
        const logo::Epa1Encoded e = logo::EncodeEpa1(p);
        // The expected bytes grow only up to the first refused cell. They are then incomplete, and
        // the check below skips them.
        Bytes attributes, glyphs;
        int refusedCell = -1;
        logo::Epa1Refusal refusal = logo::Epa1Refusal::None;
        for (int cell = 0; cell < 153 && refusedCell < 0; ++cell) {
            const int x0 = 8 * (cell % 17), y0 = 14 * (cell / 17);
            int count[16] = {};
            for (int m = 0; m < 14; ++m)
                for (int n = 0; n < 8; ++n) ++count[logo::ColorToCode(p.At(x0 + n, y0 + m))];
            int distinct = 0, fore = -1, back = 0;
            // The count goes up inside the first condition, once per code present, and the else
            // branch relies on the new value. With codes 12, 7 and 3, 12 makes it 1 and is the
            // foreground, 7 makes it 2 and is the background, and 3 only raises it to 3.
            for (int c = 15; c >= 0; --c)
                if (count[c] > 0 && ++distinct == 1)
                    fore = c;
                else if (count[c] > 0 && distinct == 2)
                    back = c;
            // Too many codes goes first: a cell with 15, 9 and 1 also has a bright second code,
            // but counts as TooManyCodes.
            if (distinct > 2 || back > 7) {
                refusal = distinct > 2 ? logo::Epa1Refusal::TooManyCodes : logo::Epa1Refusal::BrightBackground;
                refusedCell = cell;
                break;
            }
            attributes.push_back(static_cast<std::uint8_t>(back * 16 + fore));
            for (int m = 0; m < 14; ++m) {
                std::uint8_t bits = 0;
                for (int n = 0; n < 8; ++n)
                    if (logo::ColorToCode(p.At(x0 + n, y0 + m)) == fore) bits |= static_cast<std::uint8_t>(0x80 >> n);
                glyphs.push_back(bits);
            }
        }
        ASSERT_EQ(e.refusal, refusal) << round;
        ++outcomes[static_cast<int>(refusal)];
        if (refusedCell >= 0) {
            EXPECT_EQ(e.column, refusedCell % 17) << round;
            EXPECT_EQ(e.row, refusedCell / 17) << round;
            continue;
        }
        ASSERT_EQ(e.bytes.size(), 2367u);
        // Bytes 2 to 154 are the attributes and 155 to 2296 the glyphs; the trailer starts at
        // 2297.
        EXPECT_EQ(Bytes(e.bytes.begin() + 2, e.bytes.begin() + 155), attributes) << round;
        EXPECT_EQ(Bytes(e.bytes.begin() + 155, e.bytes.begin() + 2297), glyphs) << round;
    }
    // Without this, a change to the random cells could leave a refusal untried and the test would
    // still pass.
    for (int n : outcomes) EXPECT_GT(n, 10);  // each outcome was tried
}

TEST(Epa1Writer, ThreeCodesRefusedEvenForOnePixel) {
    Picture p;
    FillCell(p, 5, 0, logo::kWhite);
    p.Set(5 * 8, 0, logo::kBlack);
    // The third code sits in the cell's last pixel, so the writer has to look through the whole
    // cell before it accepts it.
    p.Set(5 * 8 + 7, 13, Code(12));
    const logo::Epa1Encoded e = logo::EncodeEpa1(p);
    EXPECT_EQ(e.refusal, logo::Epa1Refusal::TooManyCodes);
    EXPECT_EQ(e.MessageNumber(), 2);
    EXPECT_EQ(e.column, 5);
    EXPECT_EQ(e.row, 0);
}

TEST(Epa1Writer, OnlyTheFirstRefusedCellCounts) {
    Picture p;
    FillCell(p, 16, 8, logo::kWhite);
    p.Set(16 * 8, 8 * 14, Code(12));  // three codes in the last cell
    FillCell(p, 10, 0, Code(8));
    p.Set(80, 0, logo::kWhite);  // two bright codes in row 0
    // Cells are taken row by row, not in drawing order: (10, 0) is number 10 and (16, 8) is number
    // 152, so the first is reported.
    const logo::Epa1Encoded e = logo::EncodeEpa1(p);
    EXPECT_EQ(e.refusal, logo::Epa1Refusal::BrightBackground);
    EXPECT_EQ(e.column, 10);
    EXPECT_EQ(e.row, 0);
}

TEST(Epa1Writer, ColourOutsideTheTableIsBlack) {
    Picture p;
    FillCell(p, 0, 0, logo::MakeRgb(250, 250, 250));
    p.Set(3, 3, logo::kWhite);
    const logo::Epa1Encoded e = logo::EncodeEpa1(p);
    ASSERT_EQ(e.refusal, logo::Epa1Refusal::None);
    EXPECT_EQ(e.bytes[Attribute(0, 0)], 0x0F);
    // The only white pixel of row 3 is in column 3: 0x80 >> 3 = 0x10. The unknown colour counts as
    // code 0, the background, and leaves its bits clear.
    EXPECT_EQ(e.bytes[Glyph(0, 0, 3)], 0x10);
    EXPECT_EQ(e.bytes[Glyph(0, 0, 0)], 0x00);
}

TEST(Epa1Reader, SmallGridFillsTheTopLeft) {
    // Two cells: attribute 0x9E, yellow on blue; glyph rows alternate 0xF0.
    const Bytes file = SmallFile(2, 1, 0x9E, 0xF0);
    ASSERT_EQ(file.size(), 102u);
    const logo::Epa1Decoded d = logo::DecodeEpa1(file.data(), file.size());
    ASSERT_TRUE(d.picture);
    for (int y = 0; y < logo::kHeight; ++y)
        for (int x = 0; x < logo::kWidth; ++x) {
            logo::Rgb want = logo::kBlack;
            // 0xF0 sets the left four pixels of each cell, which take the low half of 0x9E, code
            // 14; the other four take the high half, code 9. Pixels outside the two cells stay
            // black.
            if (x < 16 && y < 14) want = (x % 8) < 4 ? Code(14) : Code(9);
            ASSERT_EQ(d.picture->At(x, y), want) << x << "," << y;
        }
    EXPECT_EQ(d.properties.height, "Height : 14 pixels");
    EXPECT_EQ(d.properties.width, "Width : 16 pixels");
    EXPECT_EQ(d.properties.size, "Size : 102 bytes");
    EXPECT_EQ(d.properties.colors, "Number of Colors : 16");
}

TEST(Epa1Reader, EmptyGridIsABlackPicture) {
    // With no columns there are no cells, so the trailer follows the two size bytes directly. The
    // height is still worked out from the rows: 7 * 14 = 98.
    const Bytes file = SmallFile(0, 7, 0, 0);
    const logo::Epa1Decoded d = logo::DecodeEpa1(file.data(), file.size());
    ASSERT_TRUE(d.picture);
    EXPECT_EQ(*d.picture, Picture(logo::kBlack));
    EXPECT_EQ(d.properties.width, "Width : 0 pixels");
    EXPECT_EQ(d.properties.height, "Height : 98 pixels");
}

TEST(Epa1Reader, Refusals) {
    Bytes badTrailer = SmallFile(17, 9, 0x0F, 0xAA);
    // A cell takes 15 bytes, one attribute and 14 glyph rows, so the trailer begins at 2 + 15 *
    // 153. This changes its fourth byte, the last one the reader compares.
    badTrailer[2 + 15 * 153 + 3] = 0x3E;
    Bytes laterTrailerBytes = SmallFile(17, 9, 0x0F, 0xAA);
    laterTrailerBytes[2 + 15 * 153 + 4] = 0x00;  // not looked at
    // One column or one row too many, with matching length and a good trailer, so that only the
    // grid limit can refuse them.
    Bytes tooWide = SmallFile(18, 1, 0x0F, 0xAA);
    Bytes tooHigh = SmallFile(1, 10, 0x0F, 0xAA);
    Bytes cut = SmallFile(17, 9, 0x0F, 0xAA);
    // The trailer must be there in full, although its later bytes are not compared.
    cut.pop_back();
    struct Case {
        const char* name;
        Bytes bytes;
        logo::Epa1ReadError error;
    };
    const Case cases[] = {
        {"bad trailer", badTrailer, logo::Epa1ReadError::BadTrailer},
        {"later trailer bytes", laterTrailerBytes, logo::Epa1ReadError::None},
        {"18 columns", tooWide, logo::Epa1ReadError::GridTooLarge},
        {"10 rows", tooHigh, logo::Epa1ReadError::GridTooLarge},
        {"trailer cut off", cut, logo::Epa1ReadError::TooShort},
        {"one byte", Bytes{0}, logo::Epa1ReadError::TooShort},
        {"empty", Bytes{}, logo::Epa1ReadError::TooShort},
    };
    for (const Case& c : cases) {
        // An empty vector's data() may be null, so the decoder has to test the length before it
        // reads a byte.
        const logo::Epa1Decoded d = logo::DecodeEpa1(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(d.error, c.error) << c.name;
        EXPECT_EQ(d.picture.has_value(), c.error == logo::Epa1ReadError::None) << c.name;
    }
}

TEST(Epa1Reader, EveryLengthAroundTheBoundaries) {
    const Bytes whole = SmallFile(2, 1, 0x1F, 0x81);
    // Lengths 0 to 105 around a whole file of 102: each shorter one is refused, and zeros after
    // the trailer do no harm.
    for (std::size_t n = 0; n <= whole.size() + 3; ++n) {
        Bytes b(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(std::min(n, whole.size())));
        b.resize(n, 0);
        const logo::Epa1Decoded d = logo::DecodeEpa1(b.data(), b.size());
        EXPECT_EQ(d.picture.has_value(), n >= whole.size()) << n;
    }
}

TEST(Epa1Reader, BrightBackgroundFromElsewhereShowsBright) {
    // Background 9 is one the writer refuses, but the reader takes all four high bits as the
    // colour. With every glyph bit clear the whole cell shows it.
    const Bytes file = SmallFile(1, 1, 0x9F, 0x00);
    const logo::Epa1Decoded d = logo::DecodeEpa1(file.data(), file.size());
    ASSERT_TRUE(d.picture);
    EXPECT_EQ(d.picture->At(0, 0), logo::MakeRgb(0, 0, 255));
    EXPECT_EQ(d.picture->At(7, 13), logo::MakeRgb(0, 0, 255));
}

TEST(Epa1Files, ReadSetsPropertiesThroughTheSink) {
    TempDir dir;
    const std::string path = dir.File("logo.epa");
    WriteBytes(path, SmallFile(2, 1, 0x0F, 0xFF));
    RecordingSink sink;
    const auto picture = logo::ReadEpa1(path, sink);
    ASSERT_TRUE(picture);
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"SetProperty Height : 14 pixels", "SetProperty Width : 16 pixels",
                                        "SetProperty Size : 102 bytes", "SetProperty Number of Colors : 16"}));
}

TEST(Epa1Files, RefusedReadShowsItsLineAndSetsNothing) {
    TempDir dir;
    Bytes file = SmallFile(17, 9, 0x0F, 0xFF);
    // Spoils the first trailer byte. A missing file must end the same way: one message and no
    // property set.
    file[2 + 15 * 153] = 0x06;
    WriteBytes(dir.File("bad.epa"), file);
    for (const std::string& path : {dir.File("bad.epa"), dir.File("missing.epa")}) {
        RecordingSink sink;
        EXPECT_FALSE(logo::ReadEpa1(path, sink));
        EXPECT_EQ(sink.calls, std::vector<std::string>{"ShowMessageText line 14"}) << path;
    }
}

TEST(Epa1Files, RefusalsTalkToTheWindowsInTheirOrderAndWriteNothing) {
    TempDir dir;
    const std::string path = dir.File("logo.epa");
    const Bytes old = {1, 2, 3};
    WriteBytes(path, old);

    Picture three;
    FillCell(three, 4, 6, logo::kWhite);
    three.Set(4 * 8, 6 * 14, Code(12));
    three.Set(4 * 8 + 1, 6 * 14, logo::kBlack);
    RecordingSink sink2;
    EXPECT_EQ(logo::WriteEpa1(three, path, sink2), 0);
    EXPECT_EQ(sink2.calls, (std::vector<std::string>{"ZoomIn", "ShowDrawingWindow", "ProcessPendingEvents",
                                                     "ShowMessageNumber 2", "MarkCell 4,6"}));

    Picture bright;
    FillCell(bright, 16, 8, Code(9));
    // The last pixel of the picture, in cell (16, 8). Codes 12 and 9 make 9 the background, hence
    // message 3.
    bright.Set(135, 125, Code(12));
    RecordingSink sink3;
    EXPECT_EQ(logo::WriteEpa1(bright, path, sink3), 0);
    // Here the message comes before the pending events, for message 2 after them; the exact lists
    // hold both orders fixed.
    EXPECT_EQ(sink3.calls, (std::vector<std::string>{"ZoomIn", "ShowDrawingWindow", "ShowMessageNumber 3",
                                                     "ProcessPendingEvents", "MarkCell 16,8"}));

    // The old bytes are intact and the folder has no second entry, so a refusal leaves no
    // temporary file either.
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(Epa1Files, WriteAndReadBack) {
    TempDir dir;
    const std::string path = dir.File("logo.epa");
    WriteBytes(path, Bytes(5000, 0xEE));  // replaced whole, not written over
    const Picture p = TwoCodesPerCell();
    RecordingSink sink;
    EXPECT_EQ(logo::WriteEpa1(p, path, sink), 1);
    // Checked before the read below, which adds its property calls to the same sink.
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(ReadBytes(path), logo::EncodeEpa1(p).bytes);
    EXPECT_EQ(logo::ReadEpa1(path, sink), p);
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST(Epa1Files, FailedWriteIsReportedAndKeepsTheOldFile) {
    TempDir dir;
    RecordingSink sink;
    // An all-white picture is always writable, so the failure can only come from the path.
    EXPECT_EQ(logo::WriteEpa1(Picture(logo::kWhite), dir.File("no-such-folder/logo.epa"), sink), 0);
    EXPECT_EQ(sink.calls, std::vector<std::string>{"ShowMessageText line 16"});

    // A folder in the target's place cannot be replaced.
    std::filesystem::create_directory(dir.File("taken.epa"));
    RecordingSink sink2;
    EXPECT_EQ(logo::WriteEpa1(Picture(logo::kWhite), dir.File("taken.epa"), sink2), 0);
    EXPECT_EQ(sink2.calls, std::vector<std::string>{"ShowMessageText line 16"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken.epa")));
    // Only the folder itself is left: the failed write cleaned up after itself and did not create
    // the missing folder.
    EXPECT_EQ(dir.EntryCount(), 1u);
}
