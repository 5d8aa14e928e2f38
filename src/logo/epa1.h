// SPDX-License-Identifier: GPL-3.0-or-later
// EPA 1.0: a grid of 8×14 character cells, each with one attribute byte (background code in
// the high four bits, foreground code in the low four) and a 14-byte glyph, then a 70-byte trailer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logo/format_sink.h"
#include "logo/picture.h"
#include "logo/properties.h"

namespace logo {

constexpr std::size_t kEpa1GlyphBytes = 14;
constexpr std::size_t kEpa1TrailerBytes = 70;
// What the writer always writes: 17×9 cells, 2 + 153 + 2142 + 70 bytes.
constexpr std::size_t kEpa1FileSize = 2 + 15 * kCellColumns * kCellRows + kEpa1TrailerBytes;

constexpr std::array<std::uint8_t, kEpa1TrailerBytes> kEpa1Trailer = {
    0x07, 0x1F, 0x1F, 0x3F, 0x3F, 0x7F, 0x7F, 0x7F, 0x3F, 0x3F, 0x1F, 0x1F, 0x07, 0x00, 0x80, 0xE0, 0xE0, 0xF0,
    0xF0, 0xF8, 0xF8, 0xF8, 0xF0, 0xF0, 0xE0, 0xE0, 0x80, 0x00, 0x00, 0x0E, 0x1D, 0x3D, 0x7B, 0xFB, 0x07, 0x07,
    0x0F, 0x0F, 0x1E, 0x18, 0x20, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xC7, 0x03, 0x03, 0x03,
    0x01, 0x00, 0x00, 0xE0, 0xE0, 0xE0, 0xC0, 0xC0, 0xC0, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00, 0x00,
};

// Why the reader refused a file.
enum class Epa1ReadError {
    None,
    Unreadable,    // the file could not be opened or read
    TooShort,      // the file ends before its cells and trailer
    GridTooLarge,  // more than 17 columns or 9 rows of cells: does not fit the logo
    BadTrailer,    // the trailer does not begin 07 1F 1F 3F
};

struct Epa1Decoded {
    std::optional<Picture> picture;  // empty when refused
    PropertyTexts properties;        // filled only when read
    Epa1ReadError error = Epa1ReadError::None;
    int columns = 0;  // w and h as the file gives them
    int rows = 0;
};

// Why the writer refused a picture, and the message it shows.
enum class Epa1Refusal {
    None,
    TooManyCodes,      // more than two colour codes in one cell (kMsgCellTooManyColours)
    BrightBackground,  // the cell's lower code is above 7 (kMsgCellBrightBackground)
};

struct Epa1Encoded {
    std::vector<std::uint8_t> bytes;  // the whole file; empty when refused
    Epa1Refusal refusal = Epa1Refusal::None;
    int column = -1;  // the first refused cell (column 0..16, row 0..8)
    int row = -1;
    int MessageNumber() const {
        return refusal == Epa1Refusal::TooManyCodes       ? kMsgCellTooManyColours
               : refusal == Epa1Refusal::BrightBackground ? kMsgCellBrightBackground
                                                          : 0;
    }
};

// Pure codecs: every offset is checked against `size`; nothing is allocated from the file's fields.
Epa1Decoded DecodeEpa1(const std::uint8_t* data, std::size_t size);
Epa1Encoded EncodeEpa1(const Picture& picture);

// Short English reasons, for the command-line tool.
const char* Epa1ReadErrorText(Epa1ReadError error);
const char* Epa1RefusalText(Epa1Refusal refusal);

// Decodes the file at `path` (Unreadable when it cannot be read).
Epa1Decoded DecodeEpa1File(const std::string& path);

// Reads the file at `path`. On success sets Height, Width, Size and Colors through `sink`;
// on refusal shows the editor's line kLineEpa1Refused and gives nothing.
std::optional<Picture> ReadEpa1(const std::string& path, FormatSink& sink);

// Writes `picture` to `path`. 1 when written; 0 when a cell was refused (zoomed view, message 2
// or 3, the cell marked; nothing written) or the file could not be written (the editor's line
// kLineWriteFailed; an old file at `path` stays as it was).
int WriteEpa1(const Picture& picture, const std::string& path, FormatSink& sink);

}  // namespace logo
