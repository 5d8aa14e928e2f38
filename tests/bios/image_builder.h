// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS images for tests: filler, the members of real LZH archives (made by an LZH archiver,
// see fixtures/make_fixtures.sh) and hand-made level 1 headers, as a BIOS image holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bios/module_scanner.h"
#include "support/files.h"

namespace biostest {

using namespace testsupport;

inline std::string Fixture(const std::string& name) { return QUINTREL_SOURCE_DIR "/tests/bios/fixtures/" + name; }
inline std::string StarterLogo(const std::string& name) { return QUINTREL_SOURCE_DIR "/dist/logoepa/" + name; }

// The archive's members without its end mark (the 0 byte after the last one).
inline Bytes Members(const std::string& archive) {
    Bytes bytes = ReadBytes(Fixture(archive));
    if (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
    return bytes;
}

inline void Append(Bytes& image, const Bytes& part) { image.insert(image.end(), part.begin(), part.end()); }
inline void Fill(Bytes& image, std::size_t count, std::uint8_t value) { image.insert(image.end(), count, value); }

inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A stored ("-lh0-") module with a level 1 header, checksum and CRC made good, as Award's
// tools write them; `extended` extended headers of 5 bytes each lie between header and data.
inline Bytes StoredModule(const std::string& name, const Bytes& data, int extended = 0) {
    Bytes m(22, 0);
    m[0] = 0;  // set below
    const char* method = "-lh0-";
    for (int i = 0; i < 5; ++i) m[static_cast<std::size_t>(2 + i)] = static_cast<std::uint8_t>(method[i]);
    Put32(m, 7, static_cast<std::uint32_t>(data.size() + 5u * static_cast<unsigned>(extended)));
    Put32(m, 11, static_cast<std::uint32_t>(data.size()));
    m[19] = 0x20;
    m[20] = 1;
    m[21] = static_cast<std::uint8_t>(name.size());
    for (char c : name) m.push_back(static_cast<std::uint8_t>(c));
    const std::uint16_t crc = bios::Crc16(data.data(), data.size());
    m.push_back(static_cast<std::uint8_t>(crc));
    m.push_back(static_cast<std::uint8_t>(crc >> 8));
    m.push_back(' ');  // operating system
    m.push_back(extended > 0 ? 5 : 0);
    m.push_back(0);
    m[0] = static_cast<std::uint8_t>(m.size() - 2);
    unsigned sum = 0;
    for (std::size_t i = 2; i < m.size(); ++i) sum += m[i];
    m[1] = static_cast<std::uint8_t>(sum);
    for (int e = 0; e < extended; ++e) {
        // An empty comment header (type 0x3F), then the size of the next one.
        m.push_back(0x3F);
        m.push_back(0xAA);
        m.push_back(0xBB);
        m.push_back(e + 1 < extended ? 5 : 0);
        m.push_back(0);
    }
    Append(m, data);
    return m;
}

// Boot block filler with a false "-lh5-" in it, the real archives' modules with filler between
// them, and padding up to 64 KB.
inline Bytes TestImage() {
    Bytes image;
    Fill(image, 700, 0xFF);
    const std::string text = "xx-lh5-decompression code";
    image.insert(image.end(), text.begin(), text.end());
    Fill(image, 300, 0x90);
    Append(image, Members("logos-l1.lzh"));
    Fill(image, 2, 0x00);
    Append(image, Members("logo-l2.lzh"));
    Fill(image, 17, 0xFF);
    Append(image, Members("stored-l1.lzh"));
    Fill(image, 65536 - image.size(), 0xFF);
    return image;
}

}  // namespace biostest
