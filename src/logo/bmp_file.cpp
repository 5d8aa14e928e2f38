/*
 * Builds a complete BMP file in memory, choosing between 8-bit indexed and 24-bit pixels by
 * counting the image's colours. The same choice then fixes the row length, the palette size and
 * the offset of the pixels, which must be known before the headers are written. Put16 and Put32
 * append the header numbers low byte first, as BMP requires.
 */
#include "logo/bmp_file.h"

#include <unordered_map>

namespace logo {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp8(const RgbImage& image) {
    const std::size_t w = static_cast<std::size_t>(image.width);
    const std::size_t h = static_cast<std::size_t>(image.height);
    std::vector<Rgb> palette;
    std::unordered_map<Rgb, std::uint8_t> index;
    for (Rgb c : image.pixels) {
        if (index.count(c) != 0) continue;
        if (palette.size() == 256) {
            // The 257th colour empties the palette, which marks the image as 24-bit below; `index`
            // is not consulted after that.
            palette.clear();
            break;
        }
        index.emplace(c, static_cast<std::uint8_t>(palette.size()));
        palette.push_back(c);
    }
    // An image without pixels also has an empty palette, so it is told apart here and stays 8-bit.
    const bool indexed = !palette.empty() || image.pixels.empty();
    const std::size_t bits = indexed ? 8 : 24;
    // Rounds the row up to a multiple of four bytes: 5 pixels take 8 bytes at 8 bits, and 15
    // padded to 16 at 24 bits.
    const std::size_t stride = (w * bits / 8 + 3) / 4 * 4;
    const std::size_t paletteBytes = indexed ? 4 * palette.size() : 0;
    const std::size_t offset = 14 + 40 + paletteBytes;
    std::vector<std::uint8_t> out;
    out.reserve(offset + stride * h);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(offset + stride * h));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(offset));
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);  // no compression
    Put32(out, static_cast<std::uint32_t>(stride * h));
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, indexed ? static_cast<std::uint32_t>(palette.size()) : 0);
    Put32(out, 0);
    for (Rgb c : palette) {
        out.push_back(static_cast<std::uint8_t>(Blue(c)));
        out.push_back(static_cast<std::uint8_t>(Green(c)));
        out.push_back(static_cast<std::uint8_t>(Red(c)));
        out.push_back(0);
    }
    // The test reads y before lowering it, so the unsigned counter runs from h - 1 to 0 and a
    // height of 0 writes no row.
    for (std::size_t y = h; y-- > 0;) {
        const std::size_t start = out.size();
        for (std::size_t x = 0; x < w; ++x) {
            const Rgb c = image.pixels[y * w + x];
            if (indexed) {
                out.push_back(index[c]);
            } else {
                out.push_back(static_cast<std::uint8_t>(Blue(c)));
                out.push_back(static_cast<std::uint8_t>(Green(c)));
                out.push_back(static_cast<std::uint8_t>(Red(c)));
            }
        }
        out.resize(start + stride, 0);
    }
    return out;
}

}  // namespace logo
