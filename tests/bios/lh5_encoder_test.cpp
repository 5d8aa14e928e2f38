// SPDX-License-Identifier: GPL-3.0-or-later
// The LH5 compressor against liblhasa's decoder: every kind of input comes back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "award_image.h"
#include "bios/lh5_encoder.h"
#include "bios/module_scanner.h"
#include "image_builder.h"

namespace {

using namespace biostest;

// What liblhasa makes of compressed bytes, as the decoder of a module that holds them.
bios::Decompressed Expand(const Bytes& packed, const Bytes& original) {
    // The packed bytes stand alone, without a header, so the total length equals the packed size.
    // The CRC is taken from the original data, so the decoder's output is measured against the
    // input and not against itself.
    bios::Module m;
    m.method = "-lh5-";
    m.compressedSize = static_cast<std::uint32_t>(packed.size());
    m.originalSize = static_cast<std::uint32_t>(original.size());
    m.crc = bios::Crc16(original.data(), original.size());
    m.totalLength = packed.size();
    return bios::Decompress(packed, m);
}

// Cuts the last repeat short where the size is not a multiple of the text's length. The text must
// not be empty, as its length is the divisor.
Bytes Repeat(const std::string& text, std::size_t size) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(text[i % text.size()]);
    return b;
}

// Random blocks repeated at distances just inside, at and just beyond the 8 KB window.
Bytes WindowEdges() {
    Bytes b;
    for (std::size_t distance : {8190u, 8191u, 8192u, 8193u}) {
        const Bytes chunk = Noise(300, static_cast<unsigned>(distance));
        b.insert(b.end(), chunk.begin(), chunk.end());
        // The gap is shorter by the 300 bytes of the chunk, so the second copy starts exactly the
        // wanted distance after the first: 300 + 7892 = 8192, the size of the LH5 window.
        const Bytes gap = Noise(distance - 300, static_cast<unsigned>(distance + 1));
        b.insert(b.end(), gap.begin(), gap.end());
        b.insert(b.end(), chunk.begin(), chunk.end());
    }
    return b;
}

TEST(Lh5Encoder, EveryKindOfInputDecompressesAsItWas) {
    Bytes allValues(256 * 3);
    // The cast keeps the low 8 bits, so the 768 bytes run from 0 to 255 three times.
    for (std::size_t i = 0; i < allValues.size(); ++i) allValues[i] = static_cast<std::uint8_t>(i);
    struct Case {
        const char* what;
        Bytes data;
    };
    const Case cases[] = {
        {"one byte (a single code, no offsets)", Bytes{0x41}},
        {"two different bytes", Bytes{0x41, 0x42}},
        {"three equal bytes", Bytes(3, 0x00)},
        {"one byte value, 100 KB (matches of the longest length)", Bytes(100000, 0xFF)},
        {"every byte value three times", allValues},
        {"text", Repeat("Award Modular BIOS v4.51PG, An Energy Star Ally\r\n", 40000)},
        {"random (nothing to match)", Noise(20000, 1)},
        {"several blocks", Noise(70000, 2)},
        {"repeats at the window's edges", WindowEdges()},
        {"EPA 1.0 logo", ReadBytes(StarterLogo("Classic/quintrel.epa"))},
        {"AWBM logo", ReadBytes(StarterLogo("Classic/sunset.lay"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty input compresses to nothing, so a logo file that reads as empty must end the test
        // here.
        ASSERT_FALSE(c.data.empty());
        const Bytes packed = bios::Lh5Compress(c.data);
        const bios::Decompressed back = Expand(packed, c.data);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.bytes, c.data);
        EXPECT_EQ(bios::Lh5Compress(c.data), packed) << "not deterministic";
    }
    EXPECT_TRUE(bios::Lh5Compress(Bytes{}).empty());
}

// Logos must fit the little free space of a 128 KB image: the starter logos shrink well.
TEST(Lh5Encoder, LogosCompressWell) {
    for (const char* name : {"Classic/quintrel.epa", "Classic/sunrise.epa", "Classic/sunset.lay"}) {
        SCOPED_TRACE(name);
        const Bytes logo = ReadBytes(StarterLogo(name));
        ASSERT_FALSE(logo.empty());
        // Both sides are scaled to stay in integers: the packed logo must take less than 30 % of
        // the original size.
        EXPECT_LT(bios::Lh5Compress(logo).size() * 100, logo.size() * 30);
    }
    // An LH5 match covers at most 256 bytes, so about 391 matches are needed; at roughly one bit
    // each they take some 50 bytes, and the rest of the 100 is room for the code tables.
    EXPECT_LT(bios::Lh5Compress(Bytes(100000, 0xFF)).size(), 100u);
    // Noise may grow a little through the code tables, but has to stay below 20000 * 102 / 100 =
    // 20400 bytes.
    EXPECT_LT(bios::Lh5Compress(Noise(20000, 1)).size(), 20000u * 102 / 100);
}

}  // namespace
