// SPDX-License-Identifier: GPL-3.0-or-later
// The BIOS module scanner and the decompression on any bytes: no read past the image, every
// module inside it, no allocation beyond what the bytes really decompress to.
#include <cstddef>
#include <cstdint>

#include "bios/module_scanner.h"

#include "largest_allocation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto modules = bios::ScanModules(data, size);
    std::size_t previousEnd = 0;
    for (const bios::Module& m : modules) {
        if (m.offset < previousEnd || m.offset + m.headerSize > size) __builtin_trap();
        if (!m.cut && m.offset + m.totalLength > size) __builtin_trap();
        previousEnd = m.cut ? m.dataOffset() : m.offset + m.totalLength;
        bios::Decompressed d;
        const std::size_t largest = fuzzing::LargestAllocation([&] { d = bios::Decompress(data, size, m); });
        // The decoder's own tables stay below 1 MB; the output never beyond the bounded claim.
        const std::size_t claim = m.originalSize < bios::kMaxModuleSize ? m.originalSize : bios::kMaxModuleSize;
        if (largest > claim + (1u << 20)) __builtin_trap();
        if (d.ok() && d.bytes.size() != m.originalSize) __builtin_trap();
    }
    return 0;
}
