// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the POST text that the boot-screen picture shows around the logo.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

constexpr int kFontHeight = 16;
constexpr int kFontFirst = 32;   // the space
constexpr int kFontGlyphs = 95;  // ' ' to '~'

// Row by row, the leftmost pixel in bit 7.
extern const std::array<std::array<std::uint8_t, kFontHeight>, kFontGlyphs> kPostFont;

}  // namespace screen
