// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/epa1.h"

#include <algorithm>
#include <cstring>

#include "files/file_io.h"
#include "logo/colors.h"
#include "logo/words.h"

namespace logo {

namespace {

// The reader compares only these four bytes of the 70-byte trailer; the other 66 may hold
// anything.
constexpr std::uint8_t kTrailerMark[4] = {0x07, 0x1F, 0x1F, 0x3F};
constexpr std::size_t kCells = static_cast<std::size_t>(kCellColumns) * kCellRows;

// Multiplying a code by kOnes copies it into all eight bytes: 5 becomes 0x0505050505050505.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Bit 7 of each byte of `codes` (codes 0..15 a byte) set where the byte equals `code`.
constexpr std::uint64_t Equal(std::uint64_t codes, std::uint64_t codeBytes) {
    // Equal bytes XOR to 0, and 0 + 7Fh leaves bit 7 clear; a difference of 1 to 15 gives 80h to
    // 8Eh, which sets it. No sum exceeds FFh, so nothing carries into the next byte, but this
    // holds only while both operands keep to 0..15 a byte. The inversion then marks the equal
    // bytes.
    return ~((codes ^ codeBytes) + 0x7F7F7F7F7F7F7F7Full) & kHighBits;
}

}  // namespace

Epa1Decoded DecodeEpa1(const std::uint8_t* data, std::size_t size) {
    Epa1Decoded out;
    if (data == nullptr || size < 2) {
        out.error = Epa1ReadError::TooShort;
        return out;
    }
    const std::size_t w = data[0];
    const std::size_t h = data[1];
    // Set before the checks that follow, so a caller can still see the grid of a file refused
    // later.
    out.columns = static_cast<int>(w);
    out.rows = static_cast<int>(h);
    if (w > static_cast<std::size_t>(kCellColumns) || h > static_cast<std::size_t>(kCellRows)) {
        out.error = Epa1ReadError::GridTooLarge;
        return out;
    }
    // For the full 17×9 grid: 153 cells, glyphs from offset 155, trailer from 2297, 2367 bytes in
    // all. A grid with no columns or rows passes too, with its trailer at offset 2, and gives an
    // all-black picture.
    const std::size_t cells = w * h;
    const std::size_t attributes = 2;
    const std::size_t glyphs = attributes + cells;
    const std::size_t trailer = glyphs + kEpa1GlyphBytes * cells;
    // Bytes after the trailer are accepted and ignored. This check must come before the trailer
    // comparison and the cell loop, which read without further checks.
    if (size < trailer + kEpa1TrailerBytes) {
        out.error = Epa1ReadError::TooShort;
        return out;
    }
    if (!std::equal(std::begin(kTrailerMark), std::end(kTrailerMark), data + trailer)) {
        out.error = Epa1ReadError::BadTrailer;
        return out;
    }

    out.properties.height = HeightText(static_cast<long long>(kCellHeight * h));
    out.properties.width = WidthText(static_cast<long long>(kCellWidth * w));
    // The size the grid implies, not `size`, so trailing bytes are not counted.
    out.properties.size = SizeText(static_cast<long long>(trailer + kEpa1TrailerBytes));
    out.properties.colors = ColorsText();

    // A grid smaller than the logo fills the top left corner; the rest stays black.
    Picture& picture = out.picture.emplace(kBlack);
    for (std::size_t j = 0; j < h; ++j) {
        for (std::size_t i = 0; i < w; ++i) {
            const std::size_t cell = j * w + i;
            const std::uint8_t attribute = data[attributes + cell];
            // Attribute 1Eh gives foreground 14 on background 1. All four high bits count, so
            // backgrounds 8 to 15 are read although the writer refuses them.
            const Rgb fore = CodeToColor(attribute & 0x0F);
            const Rgb back = CodeToColor(attribute >> 4);
            const std::uint8_t* glyph = data + glyphs + kEpa1GlyphBytes * cell;
            const int x0 = kCellWidth * static_cast<int>(i);
            for (int m = 0; m < kCellHeight; ++m) {
                const int y = kCellHeight * static_cast<int>(j) + m;
                const unsigned bits = glyph[m];  // read once: the stores below could alias it
                for (int n = 0; n < kCellWidth; ++n) picture.Set(x0 + n, y, (bits >> (7 - n)) & 1 ? fore : back);
            }
        }
    }
    return out;
}

Epa1Encoded EncodeEpa1(const Picture& picture) {
    Epa1Encoded out;
    std::array<std::uint8_t, kCells> attributes{};
    std::array<std::uint8_t, kCells * kEpa1GlyphBytes> glyphs{};
    // A colour outside the 16 becomes code 0 here and is then encoded as black, without a refusal.
    const CodeRaster codes = ToCodes(picture);

    for (int j = 0; j < kCellRows; ++j) {
        for (int i = 0; i < kCellColumns; ++i) {
            // The cell's 14 rows of eight codes, one code a byte, leftmost pixel lowest.
            std::uint64_t rows[kCellHeight];
            for (int m = 0; m < kCellHeight; ++m)
                rows[m] =
                    LoadEight(codes.data() + static_cast<std::size_t>((kCellHeight * j + m) * kWidth + kCellWidth * i));

            // The cell's first code, and the first other code it holds, if any.
            const std::uint64_t first = rows[0] & 0x0F;
            // Equal to `first` means that the cell has one code so far.
            std::uint64_t second = first;
            for (std::uint64_t row : rows) {
                const std::uint64_t differs = ~Equal(row, first * kOnes) & kHighBits;
                if (differs != 0) {
                    // The lowest marked bit belongs to the leftmost differing pixel n, at bit 8n +
                    // 7. For pixel 2 that is bit 23, so the row is shifted by 16 and byte 2 comes
                    // out.
                    second = (row >> (std::countr_zero(differs) - 7)) & 0x0F;
                    // A third code need not be looked for here; the check of all pixels below
                    // finds it.
                    break;
                }
            }
            // Every pixel must hold one of those two codes.
            const std::uint64_t fore = std::max(first, second);
            const std::uint64_t other = std::min(first, second);
            std::uint64_t foreBits[kCellHeight];
            bool tooMany = false;
            for (int m = 0; m < kCellHeight; ++m) {
                foreBits[m] = Equal(rows[m], fore * kOnes);
                // Each pixel must match at least one of the two codes, so the two masks together
                // must cover all eight high bits.
                tooMany |= (foreBits[m] | Equal(rows[m], other * kOnes)) != kHighBits;
            }
            // The highest code is the foreground, the next the background (0 for a one-code cell).
            const std::uint64_t back = first == second ? 0 : other;
            // Codes 3 and 12 give background 3, foreground 12 and attribute 3Ch; codes 9 and 12
            // are refused, since the lower is above 7. A cell wholly of code 15 passes with
            // background 0 and a glyph of all ones.
            if (tooMany || back > 7) {
                out.refusal = tooMany ? Epa1Refusal::TooManyCodes : Epa1Refusal::BrightBackground;
                out.column = i;
                out.row = j;
                // Cells are tried row by row, so this is the first bad one, and `bytes` is still
                // empty.
                return out;
            }
            const std::size_t cell = static_cast<std::size_t>(j * kCellColumns + i);
            attributes[cell] = static_cast<std::uint8_t>(back * 16 + fore);
            for (int m = 0; m < kCellHeight; ++m) {
                // The eight high bits gathered into one byte, pixel n at bit 7 - n.
                glyphs[cell * kEpa1GlyphBytes + static_cast<std::size_t>(m)] = GatherLowBits(foreBits[m] >> 7);
            }
        }
    }

    // DecodeEpa1 computes its offsets from this order: grid size, all attributes, all glyphs,
    // trailer.
    out.bytes.reserve(kEpa1FileSize);
    out.bytes.push_back(static_cast<std::uint8_t>(kCellColumns));
    out.bytes.push_back(static_cast<std::uint8_t>(kCellRows));
    out.bytes.insert(out.bytes.end(), attributes.begin(), attributes.end());
    out.bytes.insert(out.bytes.end(), glyphs.begin(), glyphs.end());
    out.bytes.insert(out.bytes.end(), kEpa1Trailer.begin(), kEpa1Trailer.end());
    return out;
}

const char* Epa1ReadErrorText(Epa1ReadError error) {
    switch (error) {
        case Epa1ReadError::None:
            return "read";
        case Epa1ReadError::Unreadable:
            return "the file cannot be read";
        case Epa1ReadError::TooShort:
            return "the file ends before its cells and trailer";
        case Epa1ReadError::GridTooLarge:
            return "more than 17 columns or 9 rows of cells";
        case Epa1ReadError::BadTrailer:
            return "the trailer does not begin with 07 1F 1F 3F";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

const char* Epa1RefusalText(Epa1Refusal refusal) {
    switch (refusal) {
        case Epa1Refusal::None:
            return "";
        case Epa1Refusal::TooManyCodes:
            return "more than two colours in one character cell";
        case Epa1Refusal::BrightBackground:
            return "both colours of the character cell are bright (8 to 15); one must be dark (0 to 7)";
    }
    return "";
}

Epa1Decoded DecodeEpa1File(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::uint64_t length = 0;
    // No EPA 1.0 file that fits the logo is longer than the writer's.
    if (files::ReadFilePrefix(path, kEpa1FileSize, bytes, length)) return DecodeEpa1(bytes.data(), bytes.size());
    Epa1Decoded decoded;
    decoded.error = Epa1ReadError::Unreadable;
    return decoded;
}

// Every read error ends in the same message, and no property is set unless the whole file decoded.
std::optional<Picture> ReadEpa1(const std::string& path, FormatSink& sink) {
    Epa1Decoded decoded = DecodeEpa1File(path);
    if (!decoded.picture) {
        sink.ShowMessageText(sink.EditorLine(kLineEpa1Refused));
        return std::nullopt;
    }
    sink.SetProperty(Property::Height, decoded.properties.height);
    sink.SetProperty(Property::Width, decoded.properties.width);
    sink.SetProperty(Property::Size, decoded.properties.size);
    sink.SetProperty(Property::Colors, decoded.properties.colors);
    // The move is explicit because a member of a local object is not moved by a plain return.
    return std::move(decoded.picture);
}

int WriteEpa1(const Picture& picture, const std::string& path, FormatSink& sink) {
    // The picture is encoded in full before the file is touched, so a refused cell leaves an
    // existing file alone.
    const Epa1Encoded encoded = EncodeEpa1(picture);
    switch (encoded.refusal) {
        case Epa1Refusal::TooManyCodes:
            // The zoomed view is shown before the message, and the cell is marked last.
            sink.ZoomIn();
            sink.ShowDrawingWindow();
            sink.ProcessPendingEvents();
            sink.ShowMessageNumber(kMsgCellTooManyColours);
            sink.MarkCell(encoded.column, encoded.row);
            return 0;
        case Epa1Refusal::BrightBackground:
            sink.ZoomIn();
            sink.ShowDrawingWindow();
            sink.ShowMessageNumber(kMsgCellBrightBackground);
            sink.ProcessPendingEvents();
            sink.MarkCell(encoded.column, encoded.row);
            return 0;
        case Epa1Refusal::None:
            break;
    }
    // With no refusal, `bytes` holds the complete file.
    if (!files::WriteFileAtomically(path, encoded.bytes)) {
        sink.ShowMessageText(sink.EditorLine(kLineWriteFailed));
        return 0;
    }
    return 1;
}

}  // namespace logo
