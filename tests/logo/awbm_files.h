// SPDX-License-Identifier: GPL-3.0-or-later
// AWBM files of other makers for tests: the 256-colour layout and 16-colour files with their
// own palettes, in any size.
#pragma once

#include <string>

#include "logo/colors.h"
#include "logo/epa2.h"
#include "support/files.h"

namespace awbmfiles {

using testsupport::Bytes;

using logo::Rgb;

inline Bytes Header(int w, int h) {
    return {'A',
            'W',
            'B',
            'M',
            static_cast<std::uint8_t>(w & 0xFF),
            static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(h & 0xFF),
            static_cast<std::uint8_t>(h >> 8)};
}

// A 256-colour file: pixel (x, y) has index (x + 3y) mod 256; palette entry i is
// (i mod 64, 63 - i mod 64, i div 4) in red, green, blue.
inline Bytes Indexed(int w, int h) {
    Bytes b = Header(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.push_back(static_cast<std::uint8_t>((x + 3 * y) % 256));
    for (char c : std::string("RGB ")) b.push_back(static_cast<std::uint8_t>(c));
    for (int i = 0; i < 256; ++i) {
        b.push_back(static_cast<std::uint8_t>(i % 64));
        b.push_back(static_cast<std::uint8_t>(63 - i % 64));
        b.push_back(static_cast<std::uint8_t>(i / 4));
    }
    return b;
}

inline Rgb IndexedColour(int x, int y) {
    const int i = (x + 3 * y) % 256;
    return logo::AwbmLevelsToRgb(i % 64, 63 - i % 64, i / 4);
}

// A 16-colour file whose pixel (x, y) has code (x div 8 + y) mod 16, with `palette` (blue,
// green, red) after "RGB ".
inline Bytes Planar(int w, int h, const Bytes& palette) {
    Bytes b = Header(w, h);
    const int bytes = (w + 7) / 8;
    for (int y = 0; y < h; ++y)
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < bytes; ++i) b.push_back((((i + y) % 16) >> k & 1) ? 0xFF : 0x00);
    for (char c : std::string("RGB ")) b.push_back(static_cast<std::uint8_t>(c));
    b.insert(b.end(), palette.begin(), palette.end());
    return b;
}

// Sixteen greys from 0 to 60 in steps of 4: another maker's palette.
inline Bytes GreyPalette() {
    Bytes p;
    for (int i = 0; i < 16; ++i) p.insert(p.end(), 3, static_cast<std::uint8_t>(4 * i));
    return p;
}

inline Bytes StandardPalette() { return Bytes(logo::kEpa2Palette.begin(), logo::kEpa2Palette.end()); }

}  // namespace awbmfiles
