#include "logo/awbm256.h"

#include <libimagequant.h>

#include <cstring>
#include <memory>
#include <unordered_map>

#include "logo/colors.h"

namespace logo {

namespace {

constexpr std::size_t kMaxColors = 256;

// The palette and indexes of an image of at most 256 colours; false when it has more.
bool ExactPalette(const RgbImage& image, std::vector<Rgb>& palette, std::vector<std::uint8_t>& indexes) {
    std::unordered_map<Rgb, std::uint8_t> seen;
    indexes.resize(image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        auto [it, added] = seen.try_emplace(image.pixels[i], static_cast<std::uint8_t>(palette.size()));
        if (added) {
            if (palette.size() == kMaxColors) return false;
            palette.push_back(image.pixels[i]);
        }
        indexes[i] = it->second;
    }
    return true;
}

// The best 256 colours for the image and each pixel's index, dithered.
bool Quantized(const RgbImage& image, std::vector<Rgb>& palette, std::vector<std::uint8_t>& indexes) {
    std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        rgba[4 * i] = static_cast<std::uint8_t>(Red(image.pixels[i]));
        rgba[4 * i + 1] = static_cast<std::uint8_t>(Green(image.pixels[i]));
        rgba[4 * i + 2] = static_cast<std::uint8_t>(Blue(image.pixels[i]));
        rgba[4 * i + 3] = 255;
    }
    std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), liq_attr_destroy);
    if (!attr) return false;
    liq_set_max_colors(attr.get(), static_cast<int>(kMaxColors));
    // The palette holds 6 bits a channel: let the quantizer pick colours at that precision.
    liq_set_min_posterization(attr.get(), 2);
    std::unique_ptr<liq_image, void (*)(liq_image*)> input(
        liq_image_create_rgba(attr.get(), rgba.data(), image.width, image.height, 0), liq_image_destroy);
    if (!input) return false;
    liq_result* raw = nullptr;
    if (liq_image_quantize(input.get(), attr.get(), &raw) != LIQ_OK) return false;
    std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq_result_destroy);
    liq_set_dithering_level(result.get(), 1.0f);
    indexes.resize(image.pixels.size());
    if (liq_write_remapped_image(result.get(), input.get(), indexes.data(), indexes.size()) != LIQ_OK) return false;
    const liq_palette* p = liq_get_palette(result.get());
    for (unsigned i = 0; i < p->count; ++i) palette.push_back(MakeRgb(p->entries[i].r, p->entries[i].g, p->entries[i].b));
    return true;
}

}  // namespace

Levels RgbToAwbmLevels(Rgb color) {
    for (std::size_t k = 0; k < kCodeCount; ++k)
        if (kCodeColors[k] == color) return {kEpa2Palette[3 * k + 2], kEpa2Palette[3 * k + 1], kEpa2Palette[3 * k]};
    const auto six = [](int v) { return static_cast<std::uint8_t>((v * 63 + 127) / 255); };
    return {six(Red(color)), six(Green(color)), six(Blue(color))};
}

std::vector<std::uint8_t> EncodeAwbm256(const RgbImage& image) {
    const std::size_t w = static_cast<std::size_t>(image.width);
    const std::size_t h = static_cast<std::size_t>(image.height);
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indexes;
    if (!ExactPalette(image, palette, indexes)) {
        palette.clear();
        if (!Quantized(image, palette, indexes)) {
            // The quantizer refused (out of memory): every pixel at its nearest code colour.
            palette.assign(kCodeColors.begin(), kCodeColors.end());
            for (std::size_t i = 0; i < image.pixels.size(); ++i)
                indexes[i] = static_cast<std::uint8_t>(NearestCode(image.pixels[i]));
        }
    }
    std::vector<std::uint8_t> bytes(8 + w * h + 4 + 3 * kMaxColors, 0);
    std::memcpy(bytes.data(), "AWBM", 4);
    bytes[4] = static_cast<std::uint8_t>(w & 0xFF);
    bytes[5] = static_cast<std::uint8_t>(w >> 8);
    bytes[6] = static_cast<std::uint8_t>(h & 0xFF);
    bytes[7] = static_cast<std::uint8_t>(h >> 8);
    std::copy(indexes.begin(), indexes.end(), bytes.begin() + 8);
    std::uint8_t* p = bytes.data() + 8 + w * h;
    std::memcpy(p, "RGB ", 4);
    for (std::size_t i = 0; i < palette.size(); ++i) {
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
