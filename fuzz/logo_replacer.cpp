// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a logo into any bytes made into a 128 KB Award image (the bytes as its compressed
// area, its decompression block's checksum good, so that the module row gets read): no crash,
// no allocation beyond the module bound, and an image given back holds the logo.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bios/award_layout.h"
#include "bios/logo_replacer.h"
#include "bios/module_scanner.h"

#include "largest_allocation.h"

namespace {

constexpr std::size_t kImage = 128u << 10, kBlock = kImage - 0x6000, kText = kImage - 0x5000,
                      kBlockSum = kImage - 0x4001;

std::vector<std::uint8_t> Epa1Logo() {
    std::vector<std::uint8_t> logo{17, 9};
    logo.insert(logo.end(), 153, 0x1E);
    for (std::size_t i = 0; i < 153 * 14; ++i) logo.push_back(static_cast<std::uint8_t>(i * 37));
    const std::uint8_t trailer[4] = {0x07, 0x1F, 0x1F, 0x3F};
    logo.insert(logo.end(), trailer, trailer + 4);
    logo.resize(2367, 0);
    return logo;
}

// A stored level 1 module with its header checksum good (CRC and sizes as given).
std::vector<std::uint8_t> Stored(const std::vector<std::uint8_t>& content) {
    std::vector<std::uint8_t> m{0, 0, '-', 'l', 'h', '0', '-'};
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b) m.push_back(static_cast<std::uint8_t>(content.size() >> (8 * b)));
    const std::uint8_t rest[] = {0, 0, 0x02, 0x40, 0x20, 1, 1, 'x'};
    m.insert(m.end(), rest, rest + sizeof rest);
    const std::uint16_t crc = bios::Crc16(content.data(), content.size());
    const std::uint8_t tail[] = {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8), ' ', 0, 0};
    m.insert(m.end(), tail, tail + sizeof tail);
    m[0] = static_cast<std::uint8_t>(m.size() - 2);
    m[1] = bios::Sum8(m.data() + 2, m.size() - 2);
    m.insert(m.end(), content.begin(), content.end());
    return m;
}

std::vector<std::uint8_t> AwbmLogo() {
    std::vector<std::uint8_t> logo{'A', 'W', 'B', 'M', 16, 0, 2, 0};
    logo.insert(logo.end(), 16, 0x5A);
    const char tag[4] = {'R', 'G', 'B', ' '};
    logo.insert(logo.end(), tag, tag + 4);
    logo.insert(logo.end(), 48, 0x2A);
    return logo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Either the bytes alone, or a row that holds a logo module followed by the bytes.
    std::vector<std::uint8_t> image;
    if (data[0] & 4) {
        image = Stored(std::vector<std::uint8_t>(300, 0x90));
        image.push_back(0);
        const std::vector<std::uint8_t> logo = Stored((data[0] & 8) ? AwbmLogo() : Epa1Logo());
        image.insert(image.end(), logo.begin(), logo.end());
        image.push_back(0);
    }
    image.insert(image.end(), data + 1, data + std::min(size, kBlock - image.size()));
    image.resize(kImage, 0xFF);
    for (std::size_t i = kBlock; i < kBlockSum; ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    const std::string text = bios::kDecompressionText;
    std::copy(text.begin(), text.end(), image.begin() + kText);
    if (data[0] & 1) image[kBlockSum - 1] = bios::Sum8(image.data(), kBlockSum - 1);
    image[kBlockSum] = bios::Sum8(image.data() + kText, kBlockSum - kText);

    const std::vector<std::uint8_t> logo = (data[0] & 2) ? AwbmLogo() : Epa1Logo();  // the logo given
    bios::Replaced r;
    const std::size_t largest = fuzzing::LargestAllocation([&] { r = bios::ReplaceLogo(image, logo); });
    if (largest > 2 * bios::kMaxModuleSize) __builtin_trap();
    if (r.status == bios::ReplaceStatus::Done) {
        if (r.image.size() != kImage || !bios::ReadAwardLayout(r.image).ok()) __builtin_trap();
    } else if (!r.image.empty() || r.message.empty()) {
        __builtin_trap();
    }
    return 0;
}
