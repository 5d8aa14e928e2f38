// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/awbm256.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "logo/colors.h"

namespace logo {

namespace {

constexpr std::size_t kMaxColors = 256;

}  // namespace

// `palette` must come in empty: its size is the next index, and it is not cleared here. Pixels A,
// B, A give palette A, B and indexes 0, 1, 0. After false, `indexes` is only partly filled.
bool ExactPalette(const RgbImage& image, std::vector<Rgb>& palette, std::vector<std::uint8_t>& indexes) {
    std::unordered_map<Rgb, std::uint8_t> seen;
    indexes.resize(image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // With 256 colours already held, the cast of the next index wraps to 0, but the function
        // returns before that index is used.
        auto [it, added] = seen.try_emplace(image.pixels[i], static_cast<std::uint8_t>(palette.size()));
        if (added) {
            if (palette.size() == kMaxColors) return false;
            palette.push_back(image.pixels[i]);
        }
        indexes[i] = it->second;
    }
    return true;
}

Levels RgbToAwbmLevels(Rgb color) {
    // The table holds blue, green, red, so the offsets run backwards: k = 1 takes red from byte 5
    // and blue from byte 3.
    for (std::size_t k = 0; k < kCodeCount; ++k)
        if (kCodeColors[k] == color) return {kEpa2Palette[3 * k + 2], kEpa2Palette[3 * k + 1], kEpa2Palette[3 * k]};
    // Adding 127 rounds to the nearest level: 128 gives 8191 / 255 = 32, where plain division
    // would give 31.
    const auto six = [](int v) { return static_cast<std::uint8_t>((v * 63 + 127) / 255); };
    return {six(Red(color)), six(Green(color)), six(Blue(color))};
}

std::vector<std::uint8_t> EncodeAwbm256(const RgbImage& image, const std::vector<Rgb>& palette,
                                        const std::vector<std::uint8_t>& indexes) {
    const std::size_t w = static_cast<std::size_t>(image.width);
    const std::size_t h = static_cast<std::size_t>(image.height);
    // Zero-filled, so pixels without an index get index 0 and unused palette entries stay black. A
    // 136×126 image takes 17136 + 780 = 17916 bytes.
    std::vector<std::uint8_t> bytes(8 + w * h + 4 + 3 * kMaxColors, 0);
    std::memcpy(bytes.data(), "AWBM", 4);
    // Low byte first: a width of 640 is stored as 0x80, 0x02.
    bytes[4] = static_cast<std::uint8_t>(w & 0xFF);
    bytes[5] = static_cast<std::uint8_t>(w >> 8);
    bytes[6] = static_cast<std::uint8_t>(h & 0xFF);
    bytes[7] = static_cast<std::uint8_t>(h >> 8);
    std::copy_n(indexes.begin(), std::min(indexes.size(), w * h), bytes.begin() + 8);
    std::uint8_t* p = bytes.data() + 8 + w * h;
    std::memcpy(p, "RGB ", 4);
    for (std::size_t i = 0; i < palette.size() && i < kMaxColors; ++i) {
        const Levels l = RgbToAwbmLevels(palette[i]);
        p[4 + 3 * i] = l.red;
        p[5 + 3 * i] = l.green;
        p[6 + 3 * i] = l.blue;
    }
    return bytes;
}

RgbImage ToRgbImage(const Picture& picture) {
    RgbImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels.assign(picture.Pixels().begin(), picture.Pixels().end());
    return image;
}

}  // namespace logo
