// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/colors.h"

namespace logo {

namespace {

// A multiplicative hash that gives each of the 16 code colours its own slot of 32; the slot's
// entry is then compared whole. This keeps the exact-match lookup cheap in the codecs' loops.
constexpr std::size_t Key(Rgb c) { return static_cast<std::uint32_t>(c * 0x3B1A11DFu) >> 27; }

struct Entry {
    Rgb color = 0xFFFFFFFFu;  // matches no colour once its high byte is cleared
    std::uint8_t code = 0;
};

struct CodeTable {
    std::array<Entry, 32> entries{};
    constexpr CodeTable() {
        for (int c = 0; c < kCodeCount; ++c) {
            const Rgb rgb = kCodeColors[static_cast<std::size_t>(c)];
            entries[Key(rgb)] = Entry{rgb, static_cast<std::uint8_t>(c)};
        }
    }
};

constexpr CodeTable kTable;

// Two code colours sharing a key would make the lookup miss one of them.
constexpr bool KeysAreDistinct() {
    for (int a = 0; a < kCodeCount; ++a)
        for (int b = a + 1; b < kCodeCount; ++b)
            if (Key(kCodeColors[static_cast<std::size_t>(a)]) == Key(kCodeColors[static_cast<std::size_t>(b)]))
                return false;
    return true;
}
static_assert(KeysAreDistinct());

int Lookup(Rgb color) {
    color &= 0x00FFFFFFu;  // only red, green and blue are compared
    const Entry& e = kTable.entries[Key(color)];
    return e.color == color ? e.code : -1;
}

}  // namespace

Rgb CodeToColor(int code) {
    if (code < 0 || code >= kCodeCount) return kBlack;
    return kCodeColors[static_cast<std::size_t>(code)];
}

int ColorToCode(Rgb color) {
    const int code = Lookup(color);
    return code < 0 ? 0 : code;
}

bool HasCode(Rgb color) { return Lookup(color) >= 0; }

Picture FromCodes(const std::uint8_t* codes) {
    Picture picture;
    for (int y = 0; y < kHeight; ++y) {
        Rgb* row = picture.Row(y);
        for (int x = 0; x < kWidth; ++x) row[x] = CodeToColor(codes[static_cast<std::size_t>(y * kWidth + x)]);
    }
    return picture;
}

bool ToCodes(const Picture& picture, CodeRaster& codes) {
    const auto& pixels = picture.Pixels();
    bool all = true;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Rgb color = pixels[i] & 0x00FFFFFFu;
        const Entry& e = kTable.entries[Key(color)];
        const bool hit = e.color == color;
        codes[i] = static_cast<std::uint8_t>(e.code & (0u - hit));  // no branch on a miss
        all &= hit;
    }
    return all;
}

CodeRaster ToCodes(const Picture& picture) {
    CodeRaster codes;
    ToCodes(picture, codes);
    return codes;
}

namespace {

int Distance(Rgb a, Rgb b) {
    const int r = Red(a) - Red(b);
    const int g = Green(a) - Green(b);
    const int bl = Blue(a) - Blue(b);
    return r * r + g * g + bl * bl;
}

}  // namespace

int NearestCode(Rgb color) {
    int best = 0;
    int bestDistance = Distance(color, kCodeColors[0]);
    for (int code = 1; code < kCodeCount; ++code) {
        const int d = Distance(color, kCodeColors[static_cast<std::size_t>(code)]);
        if (d < bestDistance) {
            best = code;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace logo
