// The EPA 1.0 reader on any bytes; a picture read back must encode without trouble.
#include <cstddef>
#include <cstdint>

#include "logo/epa1.h"
#include "logo/file_kind.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)logo::FileKind(data, size);
    const logo::Epa1Decoded decoded = logo::DecodeEpa1(data, size);
    if (decoded.picture) {
        const logo::Epa1Encoded encoded = logo::EncodeEpa1(*decoded.picture);
        if (encoded.refusal == logo::Epa1Refusal::None && encoded.bytes.size() != logo::kEpa1FileSize) __builtin_trap();
    }
    return 0;
}
