// SPDX-License-Identifier: GPL-3.0-or-later
// The EPA 2.0 reader on any bytes: no read past the data, no allocation from its sizes; a
// whole 136×126 picture it takes as a logo must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>

#include "logo/epa2.h"
#include "logo/picture.h"

#include "largest_allocation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    logo::Epa2Decoded decoded;
    // The property texts are the only allocations beside the picture's fixed size, whatever
    // W and H claim.
    if (fuzzing::LargestAllocation([&] { decoded = logo::DecodeEpa2(data, size); }, fuzzing::kPictureBytes) > 256)
        __builtin_trap();
    if (!decoded.picture) return 0;
    if (decoded.readPosition > static_cast<long long>(size)) __builtin_trap();
    // A smaller picture or one in other colours gives the writer nothing a whole logo does not;
    // a wrong fitsLogo shows as a colour the writer cannot keep.
    if (!decoded.fitsLogo || decoded.width != logo::kWidth || decoded.height != logo::kHeight) return 0;
    const auto bytes = logo::EncodeEpa2(*decoded.picture);
    const logo::Epa2Decoded again = logo::DecodeEpa2(bytes.data(), bytes.size());
    if (!again.picture || !again.fitsLogo || !(*again.picture == *decoded.picture)) __builtin_trap();
    return 0;
}
