// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files through libpng, without the toolkit: reading a logo-sized PNG and writing a
// picture of any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "logo/epa2.h"
#include "logo/picture.h"

namespace pictures {

enum class PngStatus { Loaded, TooLarge, Unreadable, NoLibrary };

struct PngRead {
    PngStatus status = PngStatus::Unreadable;
    int width = 0;  // as the header gives them, when it could be read
    int height = 0;
    logo::Picture picture;  // at the top left, the rest black; colours as stored, alpha ignored
};

// A PNG of at most 136×126 pixels. The size is checked before anything is allocated.
PngRead DecodePngLogo(const std::uint8_t* data, std::size_t size);

// `image` as a PNG: a palette image when it has at most 256 colours, else RGB. Empty when
// libpng fails or cannot be loaded.
std::vector<std::uint8_t> EncodePng(const logo::RgbImage& image);
std::vector<std::uint8_t> EncodePng(const logo::Picture& picture);
// Why EncodePng gave nothing, for the command-line tool.
std::string EncodePngFailure();

}  // namespace pictures
