/*
 * Counts the distinct colours of a picture and, through libimagequant, remaps it to a palette of
 * at most 16 with one code per pixel. The count stops early, so it tells no more than whether 16
 * is exceeded. The reduction works on local buffers and hands over palette and codes only once the
 * library calls have succeeded, so a false return leaves the caller's data as it was.
 */
#include "platform/palette_reduction.h"

#include <libimagequant.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

bool HasMoreThan16Colors(const logo::Picture& picture) {
    std::array<logo::Rgb, 17> seen{};
    std::size_t count = 0;
    for (logo::Rgb c : picture.Pixels()) {
        // Shortcut for runs of one colour: it compares with the colour added last, and the full
        // search below still catches the others.
        if (count > 0 && seen[count - 1] == c) continue;
        if (std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(count), c) !=
            seen.begin() + static_cast<std::ptrdiff_t>(count))
            continue;
        // A 17th distinct colour has turned up, so the rest of the picture need not be read.
        if (count == 16) return true;
        seen[count++] = c;
    }
    return false;
}

bool ReduceTo16Colors(const logo::Picture& picture, std::array<logo::Rgb, 16>& palette, logo::CodeRaster& index) {
    std::vector<unsigned char> rgba;
    // The library reads this buffer through the image object, so it must outlive it and stay
    // unchanged.
    rgba.reserve(picture.Pixels().size() * 4);
    for (logo::Rgb c : picture.Pixels()) {
        rgba.push_back(static_cast<unsigned char>(logo::Red(c)));
        rgba.push_back(static_cast<unsigned char>(logo::Green(c)));
        rgba.push_back(static_cast<unsigned char>(logo::Blue(c)));
        rgba.push_back(255);
    }
    const std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), liq_attr_destroy);
    if (!attr || liq_set_max_colors(attr.get(), 16) != LIQ_OK) return false;
    liq_set_speed(attr.get(), 7);  // the slower settings gain little on a picture this small
    const std::unique_ptr<liq_image, void (*)(liq_image*)> image(
        liq_image_create_rgba(attr.get(), rgba.data(), logo::kWidth, logo::kHeight, 0), liq_image_destroy);
    if (!image) return false;
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || !raw) return false;
    const std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq_result_destroy);
    liq_set_dithering_level(result.get(), 1.0f);
    logo::CodeRaster remapped{};
    if (liq_write_remapped_image(result.get(), image.get(), remapped.data(), remapped.size()) != LIQ_OK) return false;
    // Taken after remapping, which can still refine the palette.
    const liq_palette* colors = liq_get_palette(result.get());
    if (!colors || colors->count == 0 || colors->count > 16) return false;
    palette.fill(logo::kBlack);
    for (unsigned i = 0; i < colors->count; ++i)
        palette[i] = logo::MakeRgb(colors->entries[i].r, colors->entries[i].g, colors->entries[i].b);
    index = remapped;
    return true;
}

}  // namespace platform
