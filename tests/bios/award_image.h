// SPDX-License-Identifier: GPL-3.0-or-later
// Award 4.51PG images made by tests: a row of LZH modules from offset 0 (the first followed
// by 00 and its checksum, the others by 00), free space of 0xFF, the 8 KB decompression block
// at size - 24 KB with its checksum in its last byte and, where asked, the sum of everything
// before it in the byte before; boot-block bytes above.
#pragma once

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bios/award_layout.h"
#include "bios/lh5_encoder.h"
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

struct AwardImage {
    std::size_t size = 128u << 10;
    bool areaChecksum = true;
    std::size_t lead = 0;        // bytes of 0xFF before the first module
    std::vector<Bytes> modules;  // in row order; the first is the system BIOS

    std::size_t BlockStart() const { return size - 0x6000; }

    // The whole image; throws when the modules do not fit before the decompression block.
    Bytes Build() const {
        Bytes image(lead, 0xFF);
        for (std::size_t i = 0; i < modules.size(); ++i) {
            const std::size_t start = image.size();
            image.insert(image.end(), modules[i].begin(), modules[i].end());
            image.push_back(0);
            if (i == 0) image.push_back(bios::Sum8(image.data() + start, image.size() - start));
        }
        if (image.size() > BlockStart()) throw std::length_error("the modules do not fit");
        image.resize(BlockStart(), 0xFF);
        const Bytes block = CodeLike(0x2000, 7);
        image.insert(image.end(), block.begin(), block.end());
        const Bytes top = CodeLike(size - image.size(), 11);
        image.insert(image.end(), top.begin(), top.end());
        const std::size_t blockChecksum = size - 0x4001;
        const std::uint8_t sum = bios::Sum8(image.data(), blockChecksum - 1);
        image[blockChecksum - 1] = areaChecksum ? sum : static_cast<std::uint8_t>(sum + 1);
        image[blockChecksum] = bios::Sum8(image.data() + BlockStart(), blockChecksum - BlockStart());
        return image;
    }
};

}  // namespace biostest
