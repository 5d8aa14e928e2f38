// AWBM as files hold it: "AWBM", width and height (unsigned 16-bit), then either W·H palette
// indexes followed by "RGB " and 256 entries of red, green, blue (the 256-colour layout), or
// the planar rows of four bit planes followed by "RGB " and 16 entries of blue, green, red.
// Palette levels are 6-bit. The 256-colour layout is recognised first: "RGB " at 8 + W·H in a
// file of at least 780 + W·H bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "logo/picture.h"

namespace logo {

enum class AwbmLayout { Planar16, Indexed256 };

struct AwbmHeader {
    AwbmLayout layout = AwbmLayout::Planar16;
    int width = 0;   // 0..65535
    int height = 0;
    int colors = 16; // 16 or 256
    bool palette = false;  // the palette after the pixels is there whole
};

// Nothing when the bytes do not begin with "AWBM" and a whole width and height.
std::optional<AwbmHeader> ReadAwbmHeader(const std::uint8_t* data, std::size_t size);

// A picture of any size in the colours of its file.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// A 6-bit palette entry as a colour: v·255/63 rounded, except that an entry of the standard
// 16-colour palette gives its code colour exactly (so a standard-palette file shows the 16
// code colours as they are).
Rgb AwbmLevelsToRgb(int red, int green, int blue);

// The most pixels a decoded AWBM picture may have (2048×2048; a full-screen logo is 640×480).
constexpr std::size_t kAwbmMaxPixels = std::size_t{1} << 22;

// The file's pixels at its own size in its own palette. Pixels the file lacks are black; a
// missing palette is the standard one. Nothing when the header is missing or the picture has
// more than `maxPixels` pixels (the only allocation is width·height colours).
std::optional<RgbImage> DecodeAwbm(const std::uint8_t* data, std::size_t size,
                                   std::size_t maxPixels = kAwbmMaxPixels);

}  // namespace logo
