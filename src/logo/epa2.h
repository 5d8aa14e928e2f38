// SPDX-License-Identifier: GPL-3.0-or-later
// EPA 2.0 (LAY), or AWBM as files hold it: "AWBM", width and height (unsigned 16-bit), then
// one of two layouts. 16 colours: the pixel rows as four bit planes each, then the palette tag
// "RGB " and 16 entries of blue, green, red. 256 colours: W·H palette indexes, rows top to
// bottom, then "RGB " and 256 entries of red, green, blue. Palette levels are 6-bit. The
// 256-colour layout is told first: "RGB " at 8 + W·H in a file of at least 780 + W·H bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logo/colors.h"
#include "logo/format_sink.h"
#include "logo/picture.h"
#include "logo/properties.h"

namespace logo {

constexpr std::size_t kEpa2PaletteBytes = 48;
// What the writer always writes: 136×126 pixels, 8 + 8568 + 4 + 48 bytes.
constexpr std::size_t kEpa2FileSize = 8 + 4 * 17 * kHeight + 4 + kEpa2PaletteBytes;

// The palette the writer writes: the 16 code colours as blue, green, red from 0 to 63.
constexpr std::array<std::uint8_t, kEpa2PaletteBytes> kEpa2Palette = {
    0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x20, 0x00, 0x20, 0x20, 0x00, 0x00, 0x00, 0x20, 0x20,
    0x00, 0x20, 0x00, 0x20, 0x20, 0x30, 0x30, 0x30, 0x20, 0x20, 0x20, 0x3F, 0x00, 0x00, 0x00, 0x3F,
    0x00, 0x3F, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x3F, 0x00, 0x3F, 0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
};

enum class AwbmLayout { Planar16, Indexed256 };

// The colour each of the 16 palette entries gives (AwbmLevelsToRgb), entry by entry; the
// standard palette gives the code colours.
using Epa2Palette = std::array<Rgb, kCodeCount>;

// A 136×126 picture as an EPA 2.0 file holds it: each pixel's code and the palette they show in.
struct Epa2Codes {
    CodeRaster codes{};
    Epa2Palette palette = kCodeColors;
};

// Why the reader refused a file.
enum class Epa2ReadError {
    None,
    Unreadable,    // the file could not be opened or read
    NoMark,        // the file does not begin with "AWBM"
    EmptyPicture,  // its width or height is 0: it holds no picture
};

// The one sentence for an AWBM file of width or height 0, wherever it is refused.
inline constexpr const char* kAwbmEmptyText = "the AWBM picture has a width or height of 0: it holds no picture";

struct Epa2Decoded {
    std::optional<Picture> picture;  // empty when refused
    Epa2ReadError error = Epa2ReadError::None;
    PropertyTexts properties;  // filled whenever a picture is given
    int width = 0;             // W and H as the file gives them (0..65535)
    int height = 0;
    AwbmLayout layout = AwbmLayout::Planar16;
    int colors = 16;              // 16 or 256
    long long readPosition = -1;  // the bytes counted for the size text; -1 when the file ends early
    int paletteTag = 0;           // 4 for "RGB ", 3 for "RGB", 0 for anything else
    // True when the picture holds only the 16 code colours and the whole file's picture: the
    // editor can take it as it is.
    bool fitsLogo = true;
    // For a 16-colour file of at most 136×126 pixels whose palette is not the standard one:
    // its codes as they are (the rest 0) and its palette, which the editor keeps.
    std::optional<Epa2Codes> ownPalette;
};

// Pure codecs. The picture is the file's top-left 136×126 pixels in the file's own palette
// (a file without a whole palette: the standard one), the rest black. The reader never
// allocates from W or H: it visits at most 136×126 pixels and treats bytes past the end of
// the data as 0.
Epa2Decoded DecodeEpa2(const std::uint8_t* data, std::size_t size);

// A 6-bit palette entry as a colour: v·255/63 rounded, except that an entry of the standard
// palette gives its code colour exactly, so a standard-palette file shows as the codes do.
Rgb AwbmLevelsToRgb(int red, int green, int blue);

// A picture of any size.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row
    Rgb At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// The most pixels a whole AWBM picture may have (4096×4096, 64 MiB of colours; a full-screen
// logo is 640×480). A larger one is refused, never cut.
constexpr std::size_t kAwbmMaxPixels = std::size_t{1} << 24;

// The file's whole picture at its own size in its own palette, read as `DecodeEpa2` reads
// it. Nothing without "AWBM", of width or height 0, or when it has more than `maxPixels`
// pixels: the only allocations are W·H colours and one pixel row.
std::optional<RgbImage> DecodeAwbm(const std::uint8_t* data, std::size_t size, std::size_t maxPixels = kAwbmMaxPixels);

enum class AwbmWholeStatus { Read, Unreadable, NoMark, Empty, TooLarge };
struct AwbmWhole {
    AwbmWholeStatus status = AwbmWholeStatus::Unreadable;
    std::optional<RgbImage> image;  // when Read
    int width = 0, height = 0;      // as the header gives them
};

// The same from the file at `path`, of any length, read a row at a time (the file is never
// held whole); Unreadable also when a read fails on the way.
AwbmWhole DecodeAwbmFile(const std::string& path, std::size_t maxPixels = kAwbmMaxPixels);
std::vector<std::uint8_t> EncodeEpa2(const Picture& picture);
// The same with `palette` (at 6-bit levels) in place of the standard one; `picture` is in
// the code colours. The standard palette writes the bytes EncodeEpa2 writes.
std::vector<std::uint8_t> EncodeEpa2(const Picture& picture, const Epa2Palette& palette);

// A short English reason, for the command-line tool.
const char* Epa2ReadErrorText(Epa2ReadError error);

// Decodes the file at `path`; a file too large to hold is read only where the decoder looks.
Epa2Decoded DecodeEpa2File(const std::string& path);

// Reads the file at `path`. Without the "AWBM" mark: kMsgWrongKind, nothing given. Otherwise sets
// Height, Width, Colors and Size through `sink` and gives the picture.
std::optional<Picture> ReadEpa2(const std::string& path, FormatSink& sink);
// The same; `fitsLogo` tells whether the picture is the whole file in the code colours.
std::optional<Picture> ReadEpa2(const std::string& path, FormatSink& sink, bool& fitsLogo);

// Writes `picture` to `path`: 1 when written; 0 when the file could not be written (the
// editor's line kLineWriteFailed; an old file at `path` stays as it was).
int WriteEpa2(const Picture& picture, const std::string& path, FormatSink& sink);
int WriteEpa2(const Picture& picture, const Epa2Palette& palette, const std::string& path, FormatSink& sink);

}  // namespace logo
