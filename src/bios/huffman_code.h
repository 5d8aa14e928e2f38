// SPDX-License-Identifier: GPL-3.0-or-later
// Huffman codes as LZH archives store them: lengths of at most 16 bits that fill the code
// space exactly (the decoders refuse anything else), and canonical code words, shorter codes
// first and within one length in symbol order. Plain C++.
#pragma once

#include <cstdint>
#include <vector>

namespace bios {

constexpr int kMaxCodeLength = 16;

// A code: lengths (0 for an unused symbol) and code words. A table of fewer than two used
// symbols has every length 0; `single` then names the one symbol (the first when none is used).
struct HuffmanCode {
    std::vector<std::uint8_t> lengths;
    std::vector<std::uint16_t> words;
    int single = -1;
    bool IsSingle() const { return single >= 0; }
};

// The code for symbols 0 .. freq.size() - 1 with those frequencies; deterministic.
HuffmanCode MakeHuffmanCode(const std::vector<std::uint32_t>& freq);

}  // namespace bios
