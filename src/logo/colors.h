// SPDX-License-Identifier: GPL-3.0-or-later
// The 16 colour codes that both EPA formats store, and the way between codes and colours.
#pragma once

#include <array>
#include <cstdint>

#include "logo/picture.h"

namespace logo {

constexpr int kCodeCount = 16;

// Standard PC text-mode order at the intensities of the 16-colour Windows palette.
constexpr std::array<Rgb, kCodeCount> kCodeColors = {
    MakeRgb(0, 0, 0),       MakeRgb(0, 0, 128),   MakeRgb(0, 128, 0),   MakeRgb(0, 128, 128),
    MakeRgb(128, 0, 0),     MakeRgb(128, 0, 128), MakeRgb(128, 128, 0), MakeRgb(192, 192, 192),
    MakeRgb(128, 128, 128), MakeRgb(0, 0, 255),   MakeRgb(0, 255, 0),   MakeRgb(0, 255, 255),
    MakeRgb(255, 0, 0),     MakeRgb(255, 0, 255), MakeRgb(255, 255, 0), MakeRgb(255, 255, 255),
};

// What the codes show in a VGA's text mode (the board's EPA 1.0 screen): 00h, AAh and 55h
// levels, brighter than the code colours, and 6 brown.
constexpr std::array<Rgb, kCodeCount> kTextModeColors = {
    MakeRgb(0x00, 0x00, 0x00), MakeRgb(0x00, 0x00, 0xAA), MakeRgb(0x00, 0xAA, 0x00), MakeRgb(0x00, 0xAA, 0xAA),
    MakeRgb(0xAA, 0x00, 0x00), MakeRgb(0xAA, 0x00, 0xAA), MakeRgb(0xAA, 0x55, 0x00), MakeRgb(0xAA, 0xAA, 0xAA),
    MakeRgb(0x55, 0x55, 0x55), MakeRgb(0x55, 0x55, 0xFF), MakeRgb(0x55, 0xFF, 0x55), MakeRgb(0x55, 0xFF, 0xFF),
    MakeRgb(0xFF, 0x55, 0x55), MakeRgb(0xFF, 0x55, 0xFF), MakeRgb(0xFF, 0xFF, 0x55), MakeRgb(0xFF, 0xFF, 0xFF),
};

// The colour grid's order of the same colours (the Windows palette's): red and blue trade
// places against the text-mode order, and grey comes before silver. The code of grid entry
// 0..15.
constexpr int GridIndexToCode(int index) {
    if (index == 7) return 8;
    if (index == 8) return 7;
    return (index & 0b1010) | ((index & 1) << 2) | ((index >> 2) & 1);
}

// The colour of code 0..15; any other number gives black.
Rgb CodeToColor(int code);

// The code of one of the 16 colours; any other colour (no nearest match) gives 0.
int ColorToCode(Rgb color);

// The code whose colour is nearest to `color` (least sum of squared differences; the lower
// code on a tie).
int NearestCode(Rgb color);

// True when `color` is exactly one of the 16 code colours.
bool HasCode(Rgb color);

// ColorToCode of every pixel, row by row.
using CodeRaster = std::array<std::uint8_t, kWidth * kHeight>;
CodeRaster ToCodes(const Picture& picture);
// The same into `codes`; true when every pixel has one of the 16 colours.
bool ToCodes(const Picture& picture, CodeRaster& codes);
// The way back: the picture of 136×126 codes, row by row, in the code colours.
Picture FromCodes(const std::uint8_t* codes);

}  // namespace logo
