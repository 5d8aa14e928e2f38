// SPDX-License-Identifier: GPL-3.0-or-later
// Eight bytes as one 64-bit word, the first byte lowest, whatever the machine's byte order:
// the codecs handle eight pixels a step this way.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace logo {

constexpr std::uint64_t SwapOnBigEndian(std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int n = 0; n < 8; ++n) swapped |= ((v >> (8 * n)) & 0xFF) << (8 * (7 - n));
        return swapped;
    }
    return v;
}

inline std::uint64_t LoadEight(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return SwapOnBigEndian(v);
}

inline void StoreEight(std::uint8_t* p, std::uint64_t v) {
    v = SwapOnBigEndian(v);
    std::memcpy(p, &v, sizeof v);
}

// Bit 8n of `bits` (n = 0..7) gathered into one byte, n = 0 at bit 7.
constexpr std::uint8_t GatherLowBits(std::uint64_t bits) {
    return static_cast<std::uint8_t>((bits * 0x8040201008040201ull) >> 56);
}

}  // namespace logo
