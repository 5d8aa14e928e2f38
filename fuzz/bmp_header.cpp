// SPDX-License-Identifier: GPL-3.0-or-later
// Open's BMP header checks on any bytes, and the bitmap reader behind them: no crash, no read
// past the data, and no allocation beyond what the data can fill.
#include <cstddef>
#include <cstdint>

#include "pictures/bmp.h"

#include "largest_allocation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pictures::BmpHeaderRead read = pictures::ReadBmpHeader(data, size);
    if ((read.status == pictures::BmpHeaderStatus::Ok) !=
        (size >= pictures::kBmpHeaderBytes && data[0] == 'B' && data[1] == 'M'))
        __builtin_trap();
    pictures::BmpOpenResult open;
    // The reader's own buffers and an image of at most 136x126 pixels at 4 bytes each, or one
    // no larger than twice the rows the file holds.
    constexpr std::size_t kFixed = 16 * 1024 + 4 * 136 * 126;
    if (fuzzing::LargestAllocation([&] { open = pictures::DecodeBmpLogo(data, size); }) > kFixed + 2 * size)
        __builtin_trap();
    if (open.status == pictures::BmpOpenStatus::Loaded && pictures::CheckBmpFit(open.header) != pictures::BmpFit::Fits)
        __builtin_trap();
    return 0;
}
