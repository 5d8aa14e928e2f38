/*
 * Decodes AWBM bytes held in memory into an image of colours. ReadAwbmHeader settles the layout
 * and whether a whole palette is present, and DecodeAwbm relies on those answers for its offsets.
 * Both layouts take their palette levels through AwbmLevelsToRgb, then look up each pixel's index
 * in the resulting table.
 */
#include "logo/awbm.h"

#include <cstring>

#include "logo/colors.h"
#include "logo/epa2.h"

namespace logo {

namespace {

constexpr std::size_t kHeaderBytes = 8;

// Adding 31, half of 63 rounded down, rounds to the nearest: level 32 gives (8160 + 31) / 63 =
// 130.
int Scale(int level) { return (level * 255 + 31) / 63; }

}  // namespace

std::optional<AwbmHeader> ReadAwbmHeader(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < kHeaderBytes || std::memcmp(data, "AWBM", 4) != 0) return std::nullopt;
    AwbmHeader h;
    h.width = data[4] | data[5] << 8;
    h.height = data[6] | data[7] << 8;
    const std::uint64_t indexed = static_cast<std::uint64_t>(h.width) * static_cast<std::uint64_t>(h.height);
    // 780 is 8 header bytes, 4 of marker and 768 of palette. The size test must come first, since
    // it keeps memcmp inside the data.
    if (size >= 780 + indexed && std::memcmp(data + kHeaderBytes + indexed, "RGB ", 4) == 0) {
        h.layout = AwbmLayout::Indexed256;
        h.colors = 256;
        h.palette = true;
        return h;
    }
    // A row holds four planes of whole bytes: a width of 136 takes 17 bytes a plane, 68 a row.
    // Short data still passes as planar, with `palette` false.
    const std::uint64_t planar = kHeaderBytes + 4 * static_cast<std::uint64_t>((h.width + 7) / 8) * h.height;
    h.palette = size >= planar + 4 + kEpa2PaletteBytes && std::memcmp(data + planar, "RGB ", 4) == 0;
    return h;
}

Rgb AwbmLevelsToRgb(int red, int green, int blue) {
    for (std::size_t k = 0; k < kCodeCount; ++k)
        if (kEpa2Palette[3 * k] == blue && kEpa2Palette[3 * k + 1] == green && kEpa2Palette[3 * k + 2] == red)
            return kCodeColors[k];
    return MakeRgb(Scale(red & 0x3F), Scale(green & 0x3F), Scale(blue & 0x3F));
}

std::optional<RgbImage> DecodeAwbm(const std::uint8_t* data, std::size_t size, std::size_t maxPixels) {
    const std::optional<AwbmHeader> header = ReadAwbmHeader(data, size);
    if (!header) return std::nullopt;
    const std::size_t w = static_cast<std::size_t>(header->width);
    const std::size_t h = static_cast<std::size_t>(header->height);
    if (w * h > maxPixels) return std::nullopt;
    RgbImage image;
    image.width = header->width;
    image.height = header->height;
    image.pixels.assign(w * h, kBlack);

    if (header->layout == AwbmLayout::Indexed256) {
        std::array<Rgb, 256> palette;
        const std::uint8_t* p = data + kHeaderBytes + w * h + 4;
        for (std::size_t i = 0; i < 256; ++i) palette[i] = AwbmLevelsToRgb(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
        const std::uint8_t* pixels = data + kHeaderBytes;
        for (std::size_t i = 0; i < w * h; ++i) image.pixels[i] = palette[pixels[i]];
        return image;
    }

    std::array<Rgb, kCodeCount> palette = kCodeColors;
    const std::size_t planeBytes = (w + 7) / 8;
    const std::size_t pixelEnd = kHeaderBytes + 4 * planeBytes * h;
    if (header->palette) {
        const std::uint8_t* p = data + pixelEnd + 4;
        for (std::size_t i = 0; i < kCodeCount; ++i) palette[i] = AwbmLevelsToRgb(p[3 * i + 2], p[3 * i + 1], p[3 * i]);
    }
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t row = kHeaderBytes + y * 4 * planeBytes;
        // Rows past the end keep the black they were assigned. A file palette is used only if the
        // pixels are complete, so missing bits give code 0 of the standard palette, also black.
        if (row >= size) break;
        for (std::size_t x = 0; x < w; ++x) {
            int code = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t at = row + k * planeBytes + x / 8;
                // Plane k supplies bit k of the code, leftmost pixel in bit 7: x = 10 reads byte
                // 1, bit 5.
                if (at < size && (data[at] >> (7 - x % 8) & 1)) code |= 1 << k;
            }
            image.pixels[y * w + x] = palette[static_cast<std::size_t>(code)];
        }
    }
    return image;
}

}  // namespace logo
