// SPDX-License-Identifier: GPL-3.0-or-later
// Huffman codes as LZH decoders accept them: complete, at most 16 bits, canonical.
#include <gtest/gtest.h>

#include "bios/huffman_code.h"

namespace {

// The code space the lengths take, in units of 2^-16: exactly 2^16 for a complete code.
std::uint64_t Space(const bios::HuffmanCode& code) {
    std::uint64_t space = 0;
    // A code of length n takes 2^(16 - n) units: lengths 1, 2 and 2 give 32768 + 16384 + 16384 =
    // 65536, a complete code. Length 0 marks an unused symbol; counted, it would add the whole
    // 65536 by itself.
    for (std::uint8_t len : code.lengths)
        if (len > 0) space += std::uint64_t{1} << (bios::kMaxCodeLength - len);
    return space;
}

TEST(HuffmanCode, CompleteCanonicalAndWithinSixteenBits) {
    std::vector<std::uint32_t> fibonacci(25);
    fibonacci[0] = fibonacci[1] = 1;
    // Frequencies 1, 1, 2, 3, 5, 8 merge to 2, 4, 7, 12, 20: each sum stays below the next
    // frequency but one, so the tree grows as a single chain, one level per symbol.
    for (std::size_t i = 2; i < fibonacci.size(); ++i) fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
    struct Case {
        const char* what;
        std::vector<std::uint32_t> freq;
    };
    const Case cases[] = {
        {"two symbols", {5, 0, 0, 9}},
        {"equal frequencies", std::vector<std::uint32_t>(19, 7)},
        {"Fibonacci frequencies: 24 deep without the limit", fibonacci},
        {"Fibonacci among unused symbols",
         [&] {
             // The used symbols are 20 apart, the last at 24 * 20 = 480, with zeros between and
             // after them.
             std::vector<std::uint32_t> f(510, 0);
             for (std::size_t i = 0; i < fibonacci.size(); ++i) f[i * 20] = fibonacci[i];
             return f;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bios::HuffmanCode code = bios::MakeHuffmanCode(c.freq);
        // The checks below hold only for a code with at least two used symbols.
        ASSERT_FALSE(code.IsSingle());
        EXPECT_EQ(Space(code), std::uint64_t{1} << bios::kMaxCodeLength);
        for (std::size_t s = 0; s < c.freq.size(); ++s) {
            EXPECT_EQ(code.lengths[s] == 0, c.freq[s] == 0) << s;
            EXPECT_LE(code.lengths[s], bios::kMaxCodeLength);
        }
        // Canonical: ordered by (length, symbol), each word follows the one before.
        std::uint32_t expect = 0;
        int previousLength = 0;
        for (int len = 1; len <= bios::kMaxCodeLength; ++len) {
            for (std::size_t s = 0; s < c.freq.size(); ++s) {
                if (code.lengths[s] != len) continue;
                // Going to a longer length appends zero bits, also across lengths that no symbol
                // has. For lengths 1, 2, 2 the words are 0, 10 and 11 in binary.
                expect <<= (len - previousLength);
                previousLength = len;
                EXPECT_EQ(code.words[s], expect) << "symbol " << s;
                ++expect;
            }
        }
        // A rarer symbol never gets a shorter code.
        for (std::size_t a = 0; a < c.freq.size(); ++a) {
            // Equal frequencies are left out, since they may need different lengths: 19 equal
            // symbols fill the space with 13 codes of 4 bits and 6 of 5.
            for (std::size_t b = 0; b < c.freq.size(); ++b) {
                if (c.freq[a] > 0 && c.freq[b] > c.freq[a]) {
                    EXPECT_LE(code.lengths[b], code.lengths[a]);
                }
            }
        }
    }
}

// With no used symbol at all, `single` is 0, the same as for symbol 0 alone. Two used symbols
// already make an ordinary code.
TEST(HuffmanCode, FewerThanTwoSymbolsNameTheOne) {
    EXPECT_EQ(bios::MakeHuffmanCode({0, 0, 4, 0}).single, 2);
    EXPECT_EQ(bios::MakeHuffmanCode({0, 0, 0}).single, 0);
    EXPECT_FALSE(bios::MakeHuffmanCode({1, 1}).IsSingle());
}

}  // namespace
