// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/boot_screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "logo/colors.h"
#include "logo/epa1.h"
#include "screen/post_text.h"

namespace screen {

namespace {

using logo::Rgb;

constexpr int kTextCellWidth = 9;
constexpr int kTextCellHeight = 16;

logo::RgbImage Blank(int width, int height, Rgb fill) {
    logo::RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    return image;
}

// Pixels outside the image are dropped, so a logo reaching past the screen's edge is clipped
// instead of writing into the next row.
void Put(logo::RgbImage& image, int x, int y, Rgb color) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
        color;
}

// The character the board gives logo cell `k`.
int CellCharacter(int k, const BoardRules& rules) {
    // With highCells 128, cell 127 gets FFh, cell 128 gets 00h, cell 143 gets 0Fh and cell 144
    // gets 12h, two further on than plain counting.
    if (k < rules.highCells) return 0x80 + k;
    const int low = k - rules.highCells;
    return low < 0x10 ? low : low + 2;  // 10h and 11h are left out
}

// One EPA 1.0 cell in its 9×16 character cell; `codes` holds each glyph pixel's code (14 rows
// of 8), `back` the background code.
void DrawTextCell(logo::RgbImage& image, int column, int row, const std::array<std::uint8_t, 8 * 14>& codes, int back,
                  bool lineDrawing) {
    const int x0 = column * kTextCellWidth, y0 = row * kTextCellHeight;
    const Rgb background = TextModeColor(back);
    for (int m = 0; m < kTextCellHeight; ++m) {
        for (int n = 0; n < kTextCellWidth; ++n) {
            // Starts from the background, which is what stays in the two rows below the glyph and
            // in the ninth column, unless a line-drawing character repeats its eighth pixel there.
            Rgb color = background;
            if (m < 14 && n < 8) color = TextModeColor(codes[static_cast<std::size_t>(m * 8 + n)]);
            if (m < 14 && n == 8 && lineDrawing) color = TextModeColor(codes[static_cast<std::size_t>(m * 8 + 7)]);
            Put(image, x0 + n, y0 + m, color);
        }
    }
}

// Builds the text screen without the logo. The POST text goes on first, so cells drawn later cover
// it. The logo region is in pixels: column 60, row 1 and 17×9 cells give 540,16 and 153×144.
BootScreen TextScreen(const BoardRules& rules, int columns, int rows) {
    BootScreen out;
    out.picture = Blank(kTextScreenWidth, kTextScreenHeight, TextModeColor(0));
    DrawPostText(out.picture, PostLayout::Text, [](int code) { return TextModeColor(code); });
    out.logo = {rules.textColumn * kTextCellWidth, rules.textRow * kTextCellHeight, columns * kTextCellWidth,
                rows * kTextCellHeight};
    return out;
}

// With the usual rules these are cells 64 to 95, whose characters run from C0h to DFh.
bool IsLineDrawing(int k, const BoardRules& rules) {
    const int c = CellCharacter(k, rules);
    return c >= rules.lineDrawingFirst && c <= 0xDF;
}

// The file's cells, checked by the reader first.
std::optional<BootScreen> RenderEpa1(const std::uint8_t* data, std::size_t size, const BoardRules& rules) {
    // The decoder's success is what allows the unchecked reads below; its picture is not used, as
    // the board's view is built from the raw attributes and glyphs.
    const logo::Epa1Decoded decoded = logo::DecodeEpa1(data, size);
    if (!decoded.picture) return std::nullopt;
    const int w = decoded.columns, h = decoded.rows;
    BootScreen out = TextScreen(rules, w, h);
    const std::size_t cells = static_cast<std::size_t>(w * h);
    for (int k = 0; k < w * h; ++k) {
        // Two size bytes come first, then one attribute per cell, then 14 glyph bytes per cell.
        // For 17×9 cells the attributes start at 2, the glyphs at 155, and cell 1's glyph at 169.
        const std::uint8_t attribute = data[2 + static_cast<std::size_t>(k)];
        const int fore = attribute & 15;
        // Attribute 9Ch has foreground 12; its background is 1 with blinking on and 9 with it off.
        const int back = rules.blink ? (attribute >> 4) & 7 : attribute >> 4;
        std::array<std::uint8_t, 8 * 14> codes{};
        for (int m = 0; m < 14; ++m) {
            // One byte per glyph row, with bit 7 as the leftmost pixel.
            const std::uint8_t bits = data[2 + cells + 14 * static_cast<std::size_t>(k) + static_cast<std::size_t>(m)];
            for (int n = 0; n < 8; ++n)
                codes[static_cast<std::size_t>(m * 8 + n)] =
                    static_cast<std::uint8_t>((bits >> (7 - n)) & 1 ? fore : back);
        }
        DrawTextCell(out.picture, rules.textColumn + k % w, rules.textRow + k / w, codes, back,
                     IsLineDrawing(k, rules));
    }
    return out;
}

// The most of an AWBM picture the board shows: from its place to the screen's right edge and
// down to the last text row.
int AwbmRoomWidth(const BoardRules& rules) { return kGraphicsScreenWidth - rules.awbmX; }
int AwbmRoomHeight(const BoardRules& rules) { return rules.awbmBottom - rules.awbmY; }

// The 6-bit levels of the 16 palette entries an AWBM file sets.
using Levels16 = std::array<std::array<int, 3>, 16>;

struct Planar {
    int width = 0, height = 0;
    std::vector<std::uint8_t> codes;  // width × height
    Levels16 levels{};
    bool ownPalette = false;  // the palette tag stands where the 16-colour layout has it
};

// The 16-colour layout as codes and levels; bytes past the end of the file read as 0. The
// boards read every AWBM file so, a 256-colour one too.
std::optional<Planar> ReadPlanar(const std::uint8_t* data, std::size_t size, const BoardRules& rules) {
    // Eight bytes cover the tag and both sizes, so the reads below need no further check.
    if (size < 8 || std::memcmp(data, "AWBM", 4) != 0) return std::nullopt;
    Planar p;
    // Sizes are stored low byte first: 88h 00h is 136.
    p.width = data[4] | data[5] << 8;
    p.height = data[6] | data[7] << 8;
    // Rows are padded to whole bytes, so 136 pixels take 17 bytes per plane and 10 pixels take 2.
    const std::size_t planeBytes = (static_cast<std::size_t>(p.width) + 7) / 8;
    // Nothing past the screen's right edge or below the logo's last row is read.
    const int shownWidth = std::clamp(AwbmRoomWidth(rules), 0, p.width);
    // The lower bound of 0 matters when the logo's place lies beyond the limit and the room comes
    // out negative.
    const int shownHeight = std::clamp(AwbmRoomHeight(rules), 0, p.height);
    auto byteAt = [&](std::size_t at) { return at < size ? data[at] : std::uint8_t{0}; };
    p.codes.assign(static_cast<std::size_t>(shownWidth) * static_cast<std::size_t>(shownHeight), 0);
    for (int y = 0; y < shownHeight; ++y)
        for (int x = 0; x < shownWidth; ++x) {
            // Each row holds four planes one after another, and plane k supplies bit k of the
            // code: a pixel set in planes 0 and 2 has code 5. Pixel 9 is in byte 1 of its plane,
            // at bit 6.
            int code = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t at =
                    8 + (static_cast<std::size_t>(y) * 4 + k) * planeBytes + static_cast<std::size_t>(x / 8);
                if ((byteAt(at) >> (7 - x % 8)) & 1) code |= 1 << k;
            }
            p.codes[static_cast<std::size_t>(y) * static_cast<std::size_t>(shownWidth) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(code);
        }
    // Uses the file's full height, not the part shown, or the palette would be sought among the
    // pixels. For 136×126 it is 8 + 4·17·126 = 8576.
    const std::size_t pixelEnd = 8 + 4 * planeBytes * static_cast<std::size_t>(p.height);
    std::size_t paletteAt = 0;
    if (pixelEnd + 3 <= size && std::memcmp(data + pixelEnd, "RGB", 3) == 0) {
        // The tag is "RGB" with or without a space after it. The spaced form is tried first;
        // either needs its full 48 bytes, or the file counts as having no palette.
        if (pixelEnd + 4 + 48 <= size && data[pixelEnd + 3] == ' ')
            paletteAt = pixelEnd + 4;
        else if (pixelEnd + 3 + 48 <= size)
            paletteAt = pixelEnd + 3;
    }
    // 0 can stand for "none" because a palette starts after the header and tag at the earliest.
    p.ownPalette = paletteAt != 0;
    if (p.ownPalette)
        for (std::size_t i = 0; i < 16; ++i)
            for (std::size_t c = 0; c < 3; ++c) p.levels[i][c] = data[paletteAt + 3 * i + 2 - c] & 63;
    // Only now do the sizes become the shown ones, as the plane and palette offsets above need the
    // file's own. From here they match the row length of `codes`.
    p.width = shownWidth;
    p.height = shownHeight;
    return p;
}

BootScreen GraphicsScreen(const Planar& p, const BoardRules& rules) {
    // Gives the colour of a code for the logo, the background and the POST text alike. The white
    // rule comes before the palette: under the common rules code 15 is white whatever entry 15
    // holds, and code 6 takes entry 4. Neither rule applies when the file has no palette.
    auto shown = [&](int code) -> Rgb {
        code &= 15;
        // Without a palette the board leaves the VGA's own 16 colours (those of the text mode).
        if (!p.ownPalette) return TextModeColor(code);
        if (rules.awbmWhite[static_cast<std::size_t>(code)]) return logo::AwbmLevelsToRgb(63, 63, 63);
        const auto& l = p.levels[static_cast<std::size_t>(rules.awbmEntry[static_cast<std::size_t>(code)] & 15)];
        return logo::AwbmLevelsToRgb(l[0], l[1], l[2]);
    };
    BootScreen out;
    // The empty screen shows code 0, so a file whose first entry is not black tints all of it.
    out.picture = Blank(kGraphicsScreenWidth, kGraphicsScreenHeight, shown(0));
    DrawPostText(out.picture, PostLayout::Graphics, shown);
    out.logo = {rules.awbmX, rules.awbmY, p.width, p.height};
    for (int y = 0; y < out.logo.height; ++y)
        for (int x = 0; x < out.logo.width; ++x)
            Put(out.picture, rules.awbmX + x, rules.awbmY + y,
                shown(p.codes[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                              static_cast<std::size_t>(x)]));
    return out;
}

}  // namespace

// The mask keeps any code within the 16 entries of the table.
Rgb TextModeColor(int code) { return logo::kTextModeColors[static_cast<std::size_t>(code & 15)]; }

// Exactly one of `screen` and `error` is filled on each path.
Rendered RenderLogoFile(const std::uint8_t* data, std::size_t size, const BoardRules& rules) {
    Rendered out;
    switch (logo::FileKind(data, size)) {
        case logo::LogoFormat::Epa1:
            out.screen = RenderEpa1(data, size, rules);
            // RenderEpa1 reports only that it failed, so the file is decoded again to learn the
            // reason.
            if (!out.screen) out.error = logo::Epa1ReadErrorText(logo::DecodeEpa1(data, size).error);
            return out;
        case logo::LogoFormat::Epa2:
            if (const std::optional<Planar> p = ReadPlanar(data, size, rules))
                out.screen = GraphicsScreen(*p, rules);
            else
                out.error = "the file ends within its header";
            return out;
        default:
            out.error = "not an EPA 1.0 or EPA 2.0 logo";
            return out;
    }
}

// An empty string means there is nothing to warn about, which includes every file that is not EPA
// 2.0.
std::string ShownOtherwise(const std::uint8_t* data, std::size_t size, const BoardRules& rules) {
    if (logo::FileKind(data, size) != logo::LogoFormat::Epa2) return "";
    const logo::Epa2Decoded decoded = logo::DecodeEpa2(data, size);
    if (decoded.layout == logo::AwbmLayout::Indexed256)
        return "the boards measured read a 256-colour AWBM file as a 16-colour one: it shows as stripes in the "
               "VGA's colours, not as its picture";
    const int width = AwbmRoomWidth(rules), height = AwbmRoomHeight(rules);
    // A logo that just fills the room is not cut. At x 480 the room is 160 pixels wide, so a
    // 200-pixel logo is reported with 160 shown.
    if (decoded.width <= width && decoded.height <= height) return "";
    return "the board draws the logo from " + std::to_string(rules.awbmX) + "," + std::to_string(rules.awbmY) +
           " and shows only its top left " + std::to_string(std::min(decoded.width, width)) + "x" +
           std::to_string(std::min(decoded.height, height)) + " pixels of " + std::to_string(decoded.width) + "x" +
           std::to_string(decoded.height);
}

// Encodes the picture and renders the resulting bytes, so it goes through the same steps as a file
// would. Every format other than EPA 1.0 is drawn as EPA 2.0.
BootScreen RenderPicture(const logo::Picture& picture, logo::LogoFormat format, const BoardRules& rules,
                         const logo::Epa2Palette& palette) {
    if (format != logo::LogoFormat::Epa1) {
        const std::vector<std::uint8_t> bytes = logo::EncodeEpa2(picture, palette);
        // The dereference relies on the encoder's output being recognised as EPA 2.0 with a
        // complete header.
        return *RenderLogoFile(bytes.data(), bytes.size(), rules).screen;
    }
    const logo::Epa1Encoded encoded = logo::EncodeEpa1(picture);
    if (encoded.refusal == logo::Epa1Refusal::None)
        return *RenderEpa1(encoded.bytes.data(), encoded.bytes.size(), rules);
    // A cell the writer would refuse: each pixel in its own code, the gaps in the lower code.
    BootScreen out = TextScreen(rules, logo::kCellColumns, logo::kCellRows);
    const logo::CodeRaster raster = logo::ToCodes(picture);
    for (int k = 0; k < logo::kCellColumns * logo::kCellRows; ++k) {
        // Cells run row by row: with 17 columns, cell 18 is column 1 of row 1, and its pixels
        // start 8 across and 14 down in the raster.
        const int i = k % logo::kCellColumns, j = k / logo::kCellColumns;
        std::array<std::uint8_t, 8 * 14> codes{};
        // Opposite extremes, so the first pixel sets both.
        int low = 15, high = 0;
        for (int m = 0; m < 14; ++m)
            for (int n = 0; n < 8; ++n) {
                const std::uint8_t c = raster[static_cast<std::size_t>((j * 14 + m) * logo::kWidth + i * 8 + n)];
                codes[static_cast<std::size_t>(m * 8 + n)] = c;
                low = std::min<int>(low, c);
                high = std::max<int>(high, c);
            }
        // A cell of one code gets gaps in code 0. Otherwise the lower code is cut to the three
        // bits a blinking background has: codes 9 and 12 give 9 & 7 = 1.
        DrawTextCell(out.picture, rules.textColumn + i, rules.textRow + j, codes, low == high ? 0 : low & 7,
                     IsLineDrawing(k, rules));
    }
    return out;
}

}  // namespace screen
