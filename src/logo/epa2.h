// EPA 2.0 (LAY): "AWBM", width and height, the pixel rows as four bit planes each, then the
// palette tag "RGB " and 16 palette entries of blue, green, red in 6-bit intensities.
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

constexpr std::size_t kEpa2PaletteBytes = 48;
// What the writer always writes: 136×126 pixels, 8 + 8568 + 4 + 48 bytes.
constexpr std::size_t kEpa2FileSize = 8 + 4 * 17 * kHeight + 4 + kEpa2PaletteBytes;

// The palette the writer writes: the 16 code colours as blue, green, red from 0 to 63.
constexpr std::array<std::uint8_t, kEpa2PaletteBytes> kEpa2Palette = {
    0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x20, 0x00, 0x20, 0x20, 0x00,
    0x00, 0x00, 0x20, 0x20, 0x00, 0x20, 0x00, 0x20, 0x20, 0x30, 0x30, 0x30,
    0x20, 0x20, 0x20, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x3F, 0x3F, 0x00,
    0x00, 0x00, 0x3F, 0x3F, 0x00, 0x3F, 0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
};

// Why the reader refused a file.
enum class Epa2ReadError {
    None,
    Unreadable,  // the file could not be opened or read
    NoMark,      // the file does not begin with "AWBM"
};

struct Epa2Decoded {
    std::optional<Picture> picture;  // empty when refused
    Epa2ReadError error = Epa2ReadError::None;
    PropertyTexts properties;        // filled whenever a picture is given
    int width = 0;                   // W and H as the file gives them (signed 16-bit)
    int height = 0;
    long long readPosition = -1;     // the bytes counted for the size text; -1 when the file ends early
    int paletteTag = 0;              // 4 for "RGB ", 3 for "RGB", 0 for anything else
};

// Pure codecs. The reader never allocates from W or H: it visits at most 136×126 pixels and
// treats bytes past the end of the data as 0.
Epa2Decoded DecodeEpa2(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> EncodeEpa2(const Picture& picture);

// A short English reason, for the command-line tool.
const char* Epa2ReadErrorText(Epa2ReadError error);

// Decodes the file at `path`; a file too large to hold is read only where the decoder looks.
Epa2Decoded DecodeEpa2File(const std::string& path);

// Reads the file at `path`. Without the "AWBM" mark: message 4, nothing given. Otherwise sets
// Height, Width, Colors and Size through `sink` and gives the picture.
std::optional<Picture> ReadEpa2(const std::string& path, FormatSink& sink);

// Writes `picture` to `path`: 1 when written; 0 when the file could not be written (the
// editor's line kLineWriteFailed; an old file at `path` stays as it was).
int WriteEpa2(const Picture& picture, const std::string& path, FormatSink& sink);

}  // namespace logo
