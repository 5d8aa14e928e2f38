// SPDX-License-Identifier: GPL-3.0-or-later
// An LH5 compressor, for modules written back into BIOS images: LZSS over an 8 KB window
// with Huffman-coded blocks, each block carrying its own tables, in the bit layout every
// "-lh5-" decoder reads (LHA's, liblhasa's, the BIOS's own). Deterministic: the same input
// always gives the same bytes. Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bios {

// The compressed form of `size` bytes at `data`; empty for empty input.
std::vector<std::uint8_t> Lh5Compress(const std::uint8_t* data, std::size_t size);
inline std::vector<std::uint8_t> Lh5Compress(const std::vector<std::uint8_t>& bytes) {
    return Lh5Compress(bytes.data(), bytes.size());
}

}  // namespace bios
