// SPDX-License-Identifier: GPL-3.0-or-later
// The EPA 1.0 reader on any bytes: no read past the data, no allocation beyond its size; a
// picture read back must encode without trouble.
#include <cstddef>
#include <cstdint>

#include "logo/epa1.h"
#include "logo/file_kind.h"

#include "largest_allocation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)logo::FileKind(data, size);
    logo::Epa1Decoded decoded;
    // The property texts are the only allocations beside the picture's fixed size.
    if (fuzzing::LargestAllocation([&] { decoded = logo::DecodeEpa1(data, size); }, fuzzing::kPictureBytes) > size + 256)
        __builtin_trap();
    if (decoded.picture) {
        if (size < 15u * static_cast<std::size_t>(decoded.columns * decoded.rows) + 72) __builtin_trap();
        const logo::Epa1Encoded encoded = logo::EncodeEpa1(*decoded.picture);
        if (encoded.refusal == logo::Epa1Refusal::None && encoded.bytes.size() != logo::kEpa1FileSize) __builtin_trap();
    }
    return 0;
}
