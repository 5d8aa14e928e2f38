// SPDX-License-Identifier: GPL-3.0-or-later
// Award images made by tests, of the 4.5x and 6.00PG layouts, and their checksums found and
// made good by the tests' own reading of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bios/award_layout.h"
#include "bios/lh5_encoder.h"
#include "bios/logo_replacer.h"
#include "bios/module_scanner.h"
#include "image_builder.h"
#include "support/files.h"

namespace biostest {

using namespace testsupport;

constexpr std::uint16_t kLogoType = 0x4002;  // where an Award BIOS keeps the EPA logo
constexpr std::uint16_t kSystemType = 0x5000;

inline void Put16At(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32At(Bytes& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A level 1 "-lh5-" module as Award's tools write it: the module type in the time field.
// The header is a stored module's with the method, packed size and type put in.
inline Bytes Lh5Module(const std::string& name, const Bytes& data, std::uint16_t type) {
    const Bytes packed = bios::Lh5Compress(data);
    Bytes m = StoredModule(name, data);
    m.resize(m.size() - data.size());
    m[5] = '5';
    Put32At(m, 7, static_cast<std::uint32_t>(packed.size()));
    Put16At(m, 17, type);
    m[1] = bios::Sum8(m.data() + 2, m.size() - 2);
    m.insert(m.end(), packed.begin(), packed.end());
    return m;
}

// Every member of an LZH archive fixture, one module each.
inline std::vector<Bytes> ArchiveModules(const Bytes& members) {
    std::vector<Bytes> modules;
    for (const bios::Module& m : bios::ScanModules(members))
        modules.emplace_back(members.begin() + static_cast<long>(m.offset),
                             members.begin() + static_cast<long>(m.offset + m.totalLength));
    return modules;
}

// Bytes that look like code: not compressible to nothing, the same on every run.
inline Bytes CodeLike(std::size_t size, std::uint32_t seed) {
    Bytes b(size);
    std::uint32_t x = seed;
    for (std::size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = (i % 7 < 4) ? static_cast<std::uint8_t>("\x66\xB8\x8E\xD8\xE8\xC3\x90"[i % 7])
                           : static_cast<std::uint8_t>(x >> 24);
    }
    return b;
}

// The top-left `columns` × `rows` cells of a 17×9 EPA 1.0 file, as an EPA 1.0 file.
inline Bytes EpaGrid(const Bytes& full, int columns, int rows) {
    const std::size_t cells = 17 * 9;
    Bytes attributes, glyphs;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const std::size_t k = static_cast<std::size_t>(j * 17 + i);
            attributes.push_back(full[2 + k]);
            glyphs.insert(glyphs.end(), full.begin() + static_cast<long>(2 + cells + 14 * k),
                          full.begin() + static_cast<long>(2 + cells + 14 * k + 14));
        }
    }
    Bytes out{static_cast<std::uint8_t>(columns), static_cast<std::uint8_t>(rows)};
    out.insert(out.end(), attributes.begin(), attributes.end());
    out.insert(out.end(), glyphs.begin(), glyphs.end());
    out.insert(out.end(), full.end() - 70, full.end());
    return out;
}

// Bytes nothing compresses, the same on every run.
inline Bytes Noise(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes b(size);
    for (auto& v : b) v = static_cast<std::uint8_t>(rng());
    return b;
}

// Where an image's checksums lie, found as the boot block finds its decompression block: by
// its text, independently of the layout reader.
struct Sums {
    std::size_t text = 0;   // D
    std::size_t area = 0;   // P + 0xFFE: the sum of 0 .. P + 0xFFD, where an image has one
    std::size_t block = 0;  // P + 0xFFF: the sum of D .. P + 0xFFE
    bool found = false;
};

inline Sums FindSums(const Bytes& image) {
    const std::string text = bios::kDecompressionText;
    Sums s;
    const auto at = std::search(image.rbegin(), image.rend(), text.rbegin(), text.rend());
    if (at == image.rend()) return s;
    s.text = static_cast<std::size_t>(image.rend() - at) - text.size();
    const std::size_t p = s.text / 0x1000 * 0x1000;
    s.area = p + 0xFFE;
    s.block = p + 0xFFF;
    s.found = s.block < image.size();
    return s;
}
inline bool AreaSumHolds(const Bytes& b, const Sums& s) { return b[s.area] == bios::Sum8(b.data(), s.area); }
inline bool BlockSumHolds(const Bytes& b, const Sums& s) {
    return b[s.block] == bios::Sum8(b.data() + s.text, s.block - s.text);
}
// Both sums made good again, the area's first (the block's covers it); the area's only where asked.
inline void Resum(Bytes& b, bool area = true) {
    const Sums s = FindSums(b);
    if (area) b[s.area] = bios::Sum8(b.data(), s.area);
    b[s.block] = bios::Sum8(b.data() + s.text, s.block - s.text);
}

// An image as the families lay them out: a row of modules from 0 (the system BIOS first,
// followed by 00 and its sum, the others by 00), free space of 0xFF, 4 KB of code before P,
// the decompression block's text at D (P for 4.5x, P + 0x400 for 6.00PG), boot-block bytes
// above. With `upper` modules, the first row ends at 0x20000 and the upper row (the system
// BIOS first) begins there, as in 256 KB 4.5x images.
struct AwardImage {
    std::size_t size = 128u << 10;
    bool areaChecksum = true;
    bool family600 = false;      // D = P + 0x400
    std::size_t blockAt = 0;     // P; 0 for size - 0x5000
    std::size_t lead = 0;        // bytes of 0xFF before the first module
    std::vector<Bytes> modules;  // the first row, in order
    std::vector<Bytes> upper;    // the row from 0x20000

    std::size_t P() const { return blockAt != 0 ? blockAt : size - 0x5000; }
    // Where the free space of the last row ends.
    std::size_t BlockStart() const { return P() - 0x1000; }

    static void PutRow(Bytes& image, const std::vector<Bytes>& row, bool systemFirst) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::size_t start = image.size();
            image.insert(image.end(), row[i].begin(), row[i].end());
            image.push_back(0);
            if (i == 0 && systemFirst) image.push_back(bios::Sum8(image.data() + start, image.size() - start));
        }
    }

    // The whole image; throws when the modules do not fit.
    Bytes Build() const {
        Bytes image(lead, 0xFF);
        PutRow(image, modules, upper.empty());
        if (!upper.empty()) {
            if (image.size() > 0x20000) throw std::length_error("the lower row does not fit");
            image.resize(0x20000, 0xFF);
            PutRow(image, upper, true);
        }
        if (image.size() > BlockStart()) throw std::length_error("the modules do not fit");
        image.resize(BlockStart(), 0xFF);
        const Bytes code = CodeLike(size - image.size(), 7);
        image.insert(image.end(), code.begin(), code.end());
        const std::string text = bios::kDecompressionText;
        std::copy(text.begin(), text.end(), image.begin() + static_cast<long>(P() + (family600 ? 0x400 : 0)));
        Resum(image);
        if (!areaChecksum) {
            ++image[FindSums(image).area];
            Resum(image, false);
        }
        return image;
    }
};

// `logo` with noise put into its picture bytes [from, to), 16 bytes a step, until its module
// takes more than `packed` bytes compressed.
inline Bytes LargerThan(Bytes logo, std::size_t from, std::size_t to, const std::string& method, std::size_t packed) {
    const Bytes noise = Noise(logo.size(), 3);
    for (std::size_t at = from; at < to && bios::PackedLogoSize(method, logo) <= packed; at += 16)
        std::copy(noise.begin() + static_cast<long>(at), noise.begin() + static_cast<long>(std::min(at + 16, to)),
                  logo.begin() + static_cast<long>(at));
    return logo;
}

}  // namespace biostest
