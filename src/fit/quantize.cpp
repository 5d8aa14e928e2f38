// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/quantize.h"

#include <memory>

#include "fit/imagequant_library.h"
#include "logo/awbm256.h"

namespace fit {

bool Quantize(const logo::Rgb* pixels, int width, int height, const QuantizeOptions& options, Quantized& out) {
    return Quantize(pixels, width, height, options, {}, out);
}

bool Quantize(const logo::Rgb* pixels, int width, int height, const QuantizeOptions& options,
              const std::vector<logo::Rgb>& fixed, Quantized& out) {
    // Cleared before the first check and filled only after the last one, so each return of false
    // leaves `out` empty.
    out = {};
    if (width <= 0 || height <= 0) return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // libimagequant reads this buffer in place instead of copying it. It is declared before
    // `image`, so it is destroyed after it.
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        rgba[4 * i] = static_cast<std::uint8_t>(logo::Red(pixels[i]));
        rgba[4 * i + 1] = static_cast<std::uint8_t>(logo::Green(pixels[i]));
        rgba[4 * i + 2] = static_cast<std::uint8_t>(logo::Blue(pixels[i]));
        rgba[4 * i + 3] = 255;
    }
    const ImagequantLibrary* liq = Imagequant();
    if (!liq) return false;
    // The three handles free themselves on every early return, in reverse order: result, image,
    // attributes.
    const std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq->attr_create(), liq->attr_destroy);
    if (!attr || liq->set_max_colors(attr.get(), options.maxColors) != LIQ_OK) return false;
    liq->set_speed(attr.get(), options.speed);
    liq->set_min_posterization(attr.get(), options.minPosterization);
    const std::unique_ptr<liq_image, void (*)(liq_image*)> image(
        liq->image_create_rgba(attr.get(), rgba.data(), width, height, 0), liq->image_destroy);
    if (!image) return false;
    // Fixed colours belong to the image and must be added before it is quantised. One refused
    // colour fails the whole call, since the caller relies on finding it in the palette.
    for (const logo::Rgb c : fixed) {
        const liq_color color{static_cast<unsigned char>(logo::Red(c)), static_cast<unsigned char>(logo::Green(c)),
                              static_cast<unsigned char>(logo::Blue(c)), 255};
        if (liq->image_add_fixed_color(image.get(), color) != LIQ_OK) return false;
    }
    liq_result* raw = nullptr;
    if (liq->image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || !raw) return false;
    const std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq->result_destroy);
    // 1.0 is full dithering. It acts during remapping, so it has to be set before
    // write_remapped_image.
    liq->set_dithering_level(result.get(), 1.0f);
    std::vector<std::uint8_t> indexes(count);
    if (liq->write_remapped_image(result.get(), image.get(), indexes.data(), indexes.size()) != LIQ_OK) return false;
    // Asked for after the remapping, which may still refine the palette; these are then the
    // colours the indexes refer to.
    const liq_palette* colors = liq->get_palette(result.get());
    if (!colors || colors->count == 0 || colors->count > static_cast<unsigned>(options.maxColors)) return false;
    for (unsigned i = 0; i < colors->count; ++i)
        out.palette.push_back(logo::MakeRgb(colors->entries[i].r, colors->entries[i].g, colors->entries[i].b));
    out.indexes = std::move(indexes);
    return true;
}

std::vector<std::uint8_t> EncodeAwbm256(const logo::RgbImage& image) {
    std::vector<logo::Rgb> palette;
    std::vector<std::uint8_t> indexes;
    // With few enough colours the picture is stored exactly, and neither quantising nor dithering
    // touches it.
    if (logo::ExactPalette(image, palette, indexes)) return logo::EncodeAwbm256(image, palette, indexes);
    Quantized q;
    // The palette holds 6 bits a channel: the quantiser picks colours at that precision.
    if (Quantize(image.pixels.data(), image.width, image.height, {.maxColors = 256, .minPosterization = 2}, q))
        return logo::EncodeAwbm256(image, q.palette, q.indexes);
    // The quantiser refused (out of memory): every pixel at its nearest code colour.
    palette.assign(logo::kCodeColors.begin(), logo::kCodeColors.end());
    // Here `palette` holds the standard code colours in code order, so a pixel's code serves
    // directly as its index. This path does not dither.
    indexes.resize(image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        indexes[i] = static_cast<std::uint8_t>(logo::NearestCode(image.pixels[i]));
    return logo::EncodeAwbm256(image, palette, indexes);
}

}  // namespace fit
