// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/png.h"

#include <cstring>
#include <memory>
#include <span>
#include <unordered_map>

#include "pictures/png_library.h"

namespace pictures {

PngRead DecodePngLogo(const std::uint8_t* data, std::size_t size) {
    PngRead out;
    const PngLibrary* png = Png();
    if (png == nullptr) {
        out.status = PngStatus::NoLibrary;
        return out;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (data == nullptr || !png->image_begin_read_from_memory(&image, data, size)) return out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    if (image.width > static_cast<png_uint_32>(logo::kWidth) ||
        image.height > static_cast<png_uint_32>(logo::kHeight)) {
        png->image_free(&image);
        out.status = PngStatus::TooLarge;
        return out;
    }
    // With alpha kept the colours come as stored, never blended onto a background.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png->image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png->image_free(&image);
        return out;
    }
    for (png_uint_32 y = 0; y < image.height; ++y)
        for (png_uint_32 x = 0; x < image.width; ++x) {
            const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
            out.picture.Set(static_cast<int>(x), static_cast<int>(y), logo::MakeRgb(p[0], p[1], p[2]));
        }
    out.status = PngStatus::Loaded;
    return out;
}

namespace {

std::vector<std::uint8_t> Encode(std::span<const logo::Rgb> source, int width, int height) {
    const PngLibrary* png = Png();
    if (png == nullptr) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);

    // The colours in the order they first occur, while there are at most 256.
    std::vector<std::uint8_t> colormap;
    std::unordered_map<logo::Rgb, std::uint8_t> index;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(source.size());
    // Neighbours mostly share their colour: the last one is tried before the table.
    logo::Rgb last = 0;
    std::uint8_t lastIndex = 0;
    for (logo::Rgb c : source) {
        if (!pixels.empty() && c == last) {
            pixels.push_back(lastIndex);
            continue;
        }
        auto it = index.find(c);
        if (it == index.end()) {
            if (index.size() == 256) {
                colormap.clear();
                break;
            }
            it = index.emplace(c, static_cast<std::uint8_t>(index.size())).first;
            colormap.insert(colormap.end(),
                            {static_cast<std::uint8_t>(logo::Red(c)), static_cast<std::uint8_t>(logo::Green(c)),
                             static_cast<std::uint8_t>(logo::Blue(c))});
        }
        pixels.push_back(it->second);
        last = c;
        lastIndex = it->second;
    }
    if (!colormap.empty()) {
        image.format = PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 3);
    } else {
        image.format = PNG_FORMAT_RGB;
        pixels.clear();
        for (logo::Rgb c : source)
            pixels.insert(pixels.end(),
                          {static_cast<std::uint8_t>(logo::Red(c)), static_cast<std::uint8_t>(logo::Green(c)),
                           static_cast<std::uint8_t>(logo::Blue(c))});
    }
    const void* map = colormap.empty() ? nullptr : colormap.data();
    // Compressed once, into room for the largest PNG these pixels can give (asking for the
    // length first would compress them twice). The room is left unset: a logo's PNG takes a
    // page or two of it, and clearing the rest would only fault in memory that is never used.
    png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(image);
    const auto room = std::make_unique_for_overwrite<std::uint8_t[]>(length);
    if (!png->image_write_to_memory(&image, room.get(), &length, 0, pixels.data(), 0, map)) return {};
    return std::vector<std::uint8_t>(room.get(), room.get() + length);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const logo::RgbImage& image) {
    return Encode(image.pixels, image.width, image.height);
}

std::vector<std::uint8_t> EncodePng(const logo::Picture& picture) {
    return Encode(picture.Pixels(), logo::kWidth, logo::kHeight);
}

std::string EncodePngFailure() {
    const std::string failure = "the PNG could not be made";
    return Png() ? failure : failure + ": " + kPngMissing;
}

}  // namespace pictures
