// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/post_text.h"

#include <cstring>
#include <string_view>

#include "logo/epa1.h"
#include "screen/post_font.h"

namespace screen {

namespace {

// Paints the imitation start-up text and then the emblem onto an image that already has its
// background. DrawPostText turns a table entry's row and column into pixels for the chosen cell
// width, asks colourOf for the colour and hands glyph bitmaps to DrawGlyph, which sets pixels
// through Put. Only set bits are painted, so the background stays visible between the strokes.
struct Line {
    int row;  // from the top; negative rows count from the bottom (-1 the last)
    int column;
    std::string_view text;
    int code;
};

// The gap after "Press" spans columns 5 to 9, and the separate DEL entry fills 6 to 8 in its own
// colour code, so the two entries must move together.
constexpr Line kLines[] = {
    {1, 3, "Award Modular BIOS v4.51PG, An Energy Star Ally", 7},
    {2, 3, "Copyright (C) 1984-98, Award Software, Inc.", 7},
    {4, 0, "PENTIUM-MMX CPU at 233MHz", 7},
    {5, 0, "Memory Test :   65536K OK", 7},
    {7, 0, "Award Plug and Play BIOS Extension  v1.0A", 7},
    {8, 0, "Copyright (C) 1998, Award Software, Inc.", 7},
    {9, 2, "Detecting IDE Primary Master  ... None", 7},
    {10, 2, "Detecting IDE Primary Slave   ... None", 7},
    {11, 2, "Detecting IDE Secondary Master... None", 7},
    {12, 2, "Detecting IDE Secondary Slave ... None", 7},
    {-2, 0, "Press     to enter SETUP", 7},
    {-2, 6, "DEL", 15},
    {-1, 0, "12/01/98-i430TX-2A59IQ0C-00", 7},
};

// The emblem's five glyphs (the EPA 1.0 trailer's) and their cells.
constexpr int kEmblemCells[5][2] = {{1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
constexpr int kEmblemCode = 9;

// Pixels outside the image are dropped, so callers need not clip.
void Put(logo::RgbImage& image, int x, int y, logo::Rgb color) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
        color;
}

void DrawGlyph(logo::RgbImage& image, int x0, int y0, const std::uint8_t* rows, int count, logo::Rgb color) {
    for (int m = 0; m < count; ++m)
        for (int n = 0; n < 8; ++n)
            if ((rows[m] >> (7 - n)) & 1) Put(image, x0 + n, y0 + m, color);
}

}  // namespace

void DrawPostText(logo::RgbImage& image, PostLayout layout, const std::function<logo::Rgb(int)>& colourOf) {
    const int cellWidth = layout == PostLayout::Text ? 9 : 8;
    const int rows = image.height / kFontHeight;
    for (const Line& line : kLines) {
        // An image 400 pixels high has 25 rows, so -1 becomes 24; at 480 there are 30 and it
        // becomes 29.
        const int row = line.row < 0 ? rows + line.row : line.row;
        const logo::Rgb color = colourOf(line.code);
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const int c = static_cast<unsigned char>(line.text[i]);
            // The space has nothing to paint, and a byte outside the font would index past
            // kPostFont; both still take up a column.
            if (c <= kFontFirst || c >= kFontFirst + kFontGlyphs) continue;
            DrawGlyph(image, (line.column + static_cast<int>(i)) * cellWidth, row * kFontHeight,
                      kPostFont[static_cast<std::size_t>(c - kFontFirst)].data(), kFontHeight, color);
        }
    }
    // Each glyph is 14 bytes, so glyph 3 starts at byte 42 of the trailer.
    for (int g = 0; g < 5; ++g)
        DrawGlyph(image, kEmblemCells[g][0] * cellWidth, kEmblemCells[g][1] * kFontHeight,
                  logo::kEpa1Trailer.data() + 14 * g, 14, colourOf(kEmblemCode));
}

}  // namespace screen
