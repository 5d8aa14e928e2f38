// Open's BMP header checks on any bytes, and the bitmap reader behind them.
#include <cstddef>
#include <cstdint>

#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::BmpHeaderRead read = platform::ReadBmpHeader(data, size);
    if ((read.status == platform::BmpHeaderStatus::Ok) != (size >= platform::kBmpHeaderBytes && data[0] == 'B' && data[1] == 'M'))
        __builtin_trap();
    const platform::BmpOpenResult open = platform::DecodeBmpLogo(data, size);
    if (open.status == platform::BmpOpenStatus::Loaded && platform::CheckBmpFit(open.header) != platform::BmpFit::Fits)
        __builtin_trap();
    return 0;
}
